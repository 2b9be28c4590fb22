#pragma once

#include "core/analytics/IAnalytics.h"

namespace KorvaneModules::UserConsent::UserConsentAnalytics {

// Sent when the user accepts the consent view (Terms of Service and Privacy Policy).
class UserConsentEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "userConsent";
    static constexpr const char* Category = "AgeInfo";
    std::string EventCategory() const override { return Category; }

    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override { return {}; }
};

} // namespace KorvaneModules::UserConsent::UserConsentAnalytics
