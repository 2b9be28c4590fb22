/*
 * Builds the client error event and lists its fields as event parameters. The constructor checks
 * the two required texts and copies the exception's message, so Parameters() needs nothing but the
 * event's own fields.
 */
#include "core/analytics/ClientErrorEvent.h"

#include "platform/system/Exceptions.h"

namespace KorvaneAnalytics {

namespace {
// Only a missing value throws; an empty string passes.
std::string Require(std::optional<std::string> value, const char* name) {
    if (!value)
        throw System::ArgumentNullException(std::string("Value cannot be null. (Parameter '") + name + "')");
    return std::move(*value);
}
} // namespace

ClientErrorEvent::ClientErrorEvent(std::optional<std::string> errorName,
                                   std::optional<std::string> stackTrace, const std::exception* exception,
                                   std::optional<std::string> data0, std::optional<std::string> data1,
                                   std::optional<std::string> data2, std::optional<std::string> data3,
                                   std::optional<std::string> data4, std::optional<std::string> data5)
    : ErrorName(Require(std::move(errorName), "errorName")),
      StackTrace(Require(std::move(stackTrace), "stackTrace")),
      Data{std::move(data0), std::move(data1), std::move(data2),
           std::move(data3), std::move(data4), std::move(data5)} {
    // The text is copied, so the exception need not outlive the constructor.
    if (exception != nullptr) Exception = exception->what();
}

std::vector<EventParameter> ClientErrorEvent::Parameters() const {
    using KorvaneModules::JSON::Value;
    std::vector<EventParameter> parameters{{"errorName", Value(ErrorName), true},
                                           {"stackTrace", Value(StackTrace), true}};
    // An absent value is still listed, with a default-constructed Value, so the list has nine
    // entries whatever was given: two required, the exception, and data0 to data5.
    auto optional = [&](std::string name, const std::optional<std::string>& value) {
        parameters.push_back({std::move(name), value ? Value(*value) : Value(), false});
    };
    optional("exception", Exception);
    // The bound must match the size of Data.
    for (int i = 0; i < 6; ++i)
        optional("data" + std::to_string(i), Data[i]);
    return parameters;
}

} // namespace KorvaneAnalytics
