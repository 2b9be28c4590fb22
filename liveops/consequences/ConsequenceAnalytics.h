/*
 * Defines the two analytics events of a consequence widget's time on screen. Each is built with
 * the consequence's identifier and gives its category, name and parameters through the
 * AnalyticsEvent overrides.
 */
#pragma once

#include "core/analytics/IAnalytics.h"

#include <string>
#include <vector>

namespace KorvaneModules::Consequences {

// A consequence widget put on screen at a level end.
class ConsequenceWidgetShownEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    // A class constant, so code can refer to the name without building an event; EventName returns
    // the same value.
    static constexpr const char* Name = "consequenceWidgetShown";
    static constexpr const char* Category = "Consequences";
    std::string EventCategory() const override { return Category; }
    explicit ConsequenceWidgetShownEvent(std::string consequenceId)
        : ConsequenceId(std::move(consequenceId)) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // Moved in from a by-value argument, so the event owns its text and may outlive the string the
    // caller passed.
    std::string ConsequenceId;
};

// A consequence widget taken off screen with its view.
class ConsequenceWidgetDismissedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "consequenceWidgetDismissed";
    static constexpr const char* Category = "Consequences";
    std::string EventCategory() const override { return Category; }
    explicit ConsequenceWidgetDismissedEvent(std::string consequenceId)
        : ConsequenceId(std::move(consequenceId)) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::string ConsequenceId;
};

} // namespace KorvaneModules::Consequences
