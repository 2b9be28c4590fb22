/*
 * Defines the interface through which log lines are sent by level and transports are registered.
 * Messages arrive as MessageFunc, so an implementation can decide whether a line is wanted before
 * building its text.
 */
#pragma once

#include "base/logging/ITransport.h"
#include "base/logging/MessageFunc.h"

#include <functional>
#include <memory>
#include <string_view>

namespace KorvaneModules::KorvaneLogging {

// The context defaults sit on this interface and are chosen by the static type of the caller's
// expression, so overriders should keep the same values.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Trace(std::string_view category, MessageFunc message, LogContext context = nullptr) = 0;
    virtual void Debug(std::string_view category, MessageFunc message, LogContext context = nullptr) = 0;
    virtual void Info(std::string_view category, MessageFunc message, LogContext context = nullptr) = 0;
    virtual void Warning(std::string_view category, MessageFunc message, LogContext context = nullptr) = 0;
    virtual void Error(std::string_view category, MessageFunc message, LogContext context = nullptr) = 0;
    virtual void AddTransport(std::shared_ptr<ITransport> transport) = 0;

    // True when a registered transport is a T or derives from it.
    template <class T> bool TransportOfTypeExists() const {
        return AnyTransport([](const ITransport& t) { return dynamic_cast<const T*>(&t) != nullptr; });
    }

protected:
    // A template cannot be virtual, so TransportOfTypeExists wraps its type test in a predicate
    // and leaves the walk to the implementation.
    virtual bool AnyTransport(const std::function<bool(const ITransport&)>& predicate) const = 0;
};

} // namespace KorvaneModules::KorvaneLogging
