#pragma once

#include "core/json/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KorvaneAnalytics {

// One parameter of an event as it is logged: its name, its value in table form, and whether the
// event declares it required.
struct EventParameter {
    std::string name;
    KorvaneModules::JSON::Value value;
    bool required = false;
};

// A required event parameter; a value of T converts to it implicitly.
template <class T> struct RequiredParam {
    RequiredParam(T value) : paramValue(std::move(value)) {}
    T paramValue;
};

// An optional event parameter: absent until set.
template <class T> struct OptionalParam {
    OptionalParam() = default;
    OptionalParam(T value) : paramValue(std::move(value)) {}
    OptionalParam(std::optional<T> value) : paramValue(std::move(value)) {}
    std::optional<T> paramValue;
};

// An analytics event: its name and its marked parameters, in declaration order.
class AnalyticsEvent {
public:
    virtual ~AnalyticsEvent() = default;
    virtual std::string EventName() const = 0;
    // The group the event is reported under; none for most.
    virtual std::string EventCategory() const { return {}; }
    virtual std::vector<EventParameter> Parameters() const = 0;
};

} // namespace KorvaneAnalytics

namespace KorvaneModules::Analytics {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> eventObject) = 0;
};

// Keeps every logged event in order, for tests and headless runs.
class RecordingAnalytics : public IAnalytics {
public:
    void LogEvent(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> eventObject) override {
        events.push_back(std::move(eventObject));
    }
    std::vector<std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent>> events;
};

} // namespace KorvaneModules::Analytics
