/*
 * Declares a common base that holds an event's name and parameters, and one final class for each
 * kind of ad event. Code that logs an event constructs the class, which fills the base through its
 * protected helpers, and passes it on as an AnalyticsEvent. No public method changes an event
 * after construction, so one can be shared behind a pointer to const.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "economy/ads/AdProviders.h"
#include "economy/ads/mediation/MediationEvents.h"

#include <optional>
#include <string>
#include <vector>

// The ads' analytics events, each filled once by its constructor from the records it is given. A
// text whose source is none is sent as null; an optional parameter the table leaves unset is left
// out.
namespace KorvaneModules::AdsAnalytics {

// What the game knew about a full-screen ad when it asked for it.
struct AdClientContext {
    // Found by context in the transaction id provider, which gives an empty text for an unknown
    // context, so this can be set and still be empty.
    std::optional<std::string> TransactionId;
    std::optional<std::string> Location;
    std::optional<std::string> Rewards;
    std::optional<std::string> AdsContext;
};

// Holds everything the analytics reads, so a derived class adds just a constructor and no state of
// its own. The constructor and the helpers are protected, which leaves the filling to derived
// classes.
class AdEvent : public KorvaneAnalytics::AnalyticsEvent {
public:
    std::string EventName() const override { return name_; }
    // Returns a copy of the whole list, so changing the result leaves the event as it was.
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override { return parameters_; }

protected:
    explicit AdEvent(std::string name) : name_(std::move(name)) {}
    void Required(std::string parameter, JSON::Value value);
    void Optional(std::string parameter, JSON::Value value);

private:
    std::string name_;
    // Keeps the order in which the constructor added the entries; names are not checked for
    // duplicates.
    std::vector<KorvaneAnalytics::EventParameter> parameters_;
};

class AdClickedEvent final : public AdEvent {
public:
    AdClickedEvent(const AdsMediation::AdInfo& info, Ads::AdFormat format);
};

class AdConditionsMetToDisplayEvent final : public AdEvent {
public:
    AdConditionsMetToDisplayEvent(Ads::AdFormat format, const std::string& location);
};

// adInfo may be null; the values taken from it are then null, and the mediation name comes from
// the error alone.
class AdFailedToShowEvent final : public AdEvent {
public:
    AdFailedToShowEvent(const AdsMediation::ErrorInfo& error, const AdsMediation::AdInfo* adInfo,
                        Ads::AdFormat format);
};

// Ten of the twelve arguments are optional texts that the compiler cannot tell apart, so check a
// call against this list by position.
class AdImpressionCompletedEvent final : public AdEvent {
public:
    AdImpressionCompletedEvent(Ads::AdFormat format, std::optional<std::string> adProvider,
                               std::optional<std::string> transactionId, std::optional<std::string> location,
                               std::optional<std::string> uniqueIdentifier,
                               std::optional<std::string> forceCloseReason,
                               std::optional<std::string> networkName, double watchDurationSeconds,
                               std::optional<std::string> adUnitId, std::optional<std::string> creativeId,
                               std::optional<std::string> rewards, std::optional<std::string> adsContext);
};

class AdImpressionRevenueEvent final : public AdEvent {
public:
    explicit AdImpressionRevenueEvent(const AdsMediation::AdInfo& revenue);
};

// context may be null, for an impression with nothing known from the game's side.
class AdImpressionStartedEvent final : public AdEvent {
public:
    AdImpressionStartedEvent(const AdsMediation::AdInfo& info, const AdClientContext* context,
                             Ads::AdFormat format);
};

class AdLoadFailedEvent final : public AdEvent {
public:
    AdLoadFailedEvent(const AdsMediation::ErrorInfo& error, Ads::AdFormat format);
};

class AdLoadSucceededEvent final : public AdEvent {
public:
    AdLoadSucceededEvent(const AdsMediation::AdLoadInfo& info, Ads::AdFormat format);
};

class AdPlacementButtonClicked final : public AdEvent {
public:
    AdPlacementButtonClicked(Ads::AdFormat format, const std::string& location);
};

// Carries no ad format, and all six arguments are optional texts told apart by position alone.
class AdPlacementDisplayedEvent final : public AdEvent {
public:
    AdPlacementDisplayedEvent(std::optional<std::string> location, std::optional<std::string> rewards,
                              std::optional<std::string> transactionId, std::optional<std::string> adProvider,
                              std::optional<std::string> uniqueIdentifier,
                              std::optional<std::string> adsContext);
};

class AdRequestEvent final : public AdEvent {
public:
    AdRequestEvent(Ads::AdFormat format, std::optional<std::string> adProvider,
                   std::optional<std::string> adUnit);
};

// Describes the configuration that is active after the change; the previous one is not part of the
// event.
class ActiveAdConfigurationChangedEvent final : public AdEvent {
public:
    ActiveAdConfigurationChangedEvent(std::optional<std::string> configName,
                                      std::optional<std::string> rewardedVideoLevelBucketName,
                                      std::optional<std::string> interstitialLevelBucketName,
                                      std::optional<std::string> bannerLevelBucketName);
};

} // namespace KorvaneModules::AdsAnalytics
