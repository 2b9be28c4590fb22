/*
 * Declares an analytics event that carries an error's name, stack trace, optional exception text
 * and six optional data slots. Its fields are filled at construction and turned into a parameter
 * list when Parameters() is called.
 */
#pragma once

#include "core/analytics/IAnalytics.h"

#include <exception>
#include <optional>
#include <string>

namespace KorvaneAnalytics {

// The analytics event of a client error. errorName and stackTrace are required; the exception is
// recorded as its text.
class ClientErrorEvent : public AnalyticsEvent {
public:
    static constexpr const char* Name = "clientError";
    static constexpr const char* Category = "Debug";

    // Throws System::ArgumentNullException when errorName or stackTrace is missing; a null
    // exception just leaves Exception unset.
    ClientErrorEvent(std::optional<std::string> errorName, std::optional<std::string> stackTrace,
                     const std::exception* exception = nullptr,
                     std::optional<std::string> data0 = std::nullopt,
                     std::optional<std::string> data1 = std::nullopt,
                     std::optional<std::string> data2 = std::nullopt,
                     std::optional<std::string> data3 = std::nullopt,
                     std::optional<std::string> data4 = std::nullopt,
                     std::optional<std::string> data5 = std::nullopt);

    std::string EventName() const override { return Name; }
    std::string EventCategory() const override { return Category; }
    std::vector<EventParameter> Parameters() const override;

    std::string ErrorName;
    std::string StackTrace;
    std::optional<std::string> Exception;
    // The index is part of the parameter name: with only Data[1] set, the value is reported as
    // data1 and does not move up to data0.
    std::optional<std::string> Data[6];
};

} // namespace KorvaneAnalytics
