/*
 * Declares the objects that turn ad callbacks into analytics events. Three reporters, for rewarded
 * videos, interstitials and banners, take the presenter's events and the mediation's events for
 * one format, and share two stores by pointer: the transaction ids, keyed by context text, and the
 * client contexts, keyed by ad format. The revenue, request and configuration reporters work from
 * sources of their own. The composer keeps the reporters in private fields and exposes a facade
 * for what the game reports itself, so the composer has to live as long as events are to be
 * logged.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/ads/BannerPresenter.h"
#include "economy/ads/InterstitialPresenter.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/ads/RewardedVideoPresenter.h"
#include "economy/ads/analytics/AdAnalyticsEvents.h"
#include "economy/ads/mediation/MediationEvents.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Analytics {
// Forward declarations are enough here because std::shared_ptr can hold an incomplete type; a
// source file that calls these interfaces has to include their full headers.
class IAnalytics;
class IExternalAnalytics;
} // namespace KorvaneModules::Analytics
namespace KorvaneModules::KorvanePrefs {
class ILocalStorageString;
}
namespace KorvaneModules::AdsMediation {
class IRequestEventsTrigger;
class IAdMediationDataGetter;
} // namespace KorvaneModules::AdsMediation

// What happens to ads, as analytics events: the mediation's main-thread callbacks and the
// presenters' own events, one ad's events linked by a transaction id, how long a full-screen ad
// stayed open, each impression's revenue (also to the external partners as "ad_revenue") and the
// changes of the active ad configuration.
namespace KorvaneModules::AdsAnalytics {

// A transaction per context text: a rewarded placement's group, "Interstitial" or "Banner".
class ITransactionIdProvider {
public:
    virtual ~ITransactionIdProvider() = default;
    virtual std::string CreateAndGetTransactionId(const std::string& context) = 0;
    // The empty text when the context has none.
    virtual std::string GetTransactionId(const std::string& context) = 0;
    virtual void Clear(const std::string& context) = 0;
};

// Ids live in memory alone, so a new provider starts with no transactions.
class TransactionIdProvider final : public ITransactionIdProvider {
public:
    std::string CreateAndGetTransactionId(const std::string& context) override;
    std::string GetTransactionId(const std::string& context) override;
    // Erasing a context that has no id does nothing, so a second Clear for the same ad is
    // harmless.
    void Clear(const std::string& context) override { ids_.erase(context); }

private:
    // At most one id per context: two rewarded placements of the same group share an entry, while
    // "Interstitial" and "Banner" have one each.
    std::map<std::string, std::string> ids_;
};

// Hands a client context from the code that receives it to the code that logs it. The key is the
// format alone, so there is room for one waiting context per format.
class AdClientContextStore {
public:
    // A second context for the same format replaces the first, even if nobody has fetched it yet.
    void Store(Ads::AdFormat format, AdClientContext context) { contexts_[format] = std::move(context); }
    // The optional result leaves room for a format that has no context waiting, so callers have to
    // check it before use.
    std::optional<AdClientContext> GetAndClear(Ads::AdFormat format);

private:
    std::map<Ads::AdFormat, AdClientContext> contexts_;
};

// The active configuration as last reported on this device ("Ads" / "ActiveAdConfiguration").
struct ActiveAdConfigurationData {
    std::optional<std::string> ConfigName;
    std::optional<std::string> RewardedVideoLevelBucketName;
    std::optional<std::string> InterstitialLevelBucketName;
    std::optional<std::string> BannerLevelBucketName;
    // Compares the four names member by member, and a field added later joins in by itself. An
    // absent name is not equal to an empty one: going from no ConfigName to "" counts as a
    // difference.
    bool operator==(const ActiveAdConfigurationData&) const = default;
};
void DescribeJson(JSON::RecordBuilder<ActiveAdConfigurationData>& r);

class ActiveAdConfigurationStorage {
public:
    explicit ActiveAdConfigurationStorage(std::shared_ptr<KorvanePrefs::ILocalStorageString> store)
        : store_(std::move(store)) {}
    ActiveAdConfigurationData GetPersistedActiveConfiguration();
    void SavePersistedActiveConfiguration(const ActiveAdConfigurationData& data);

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageString> store_;
    // Empty means that no record is held in memory, which is not the same as a held record whose
    // four names are all absent.
    std::optional<ActiveAdConfigurationData> memory_;
};

// Logs "activeAdConfigurationChanged" when the choice differs from the last one reported here.
class ConfigurationAnalyticsReporter {
public:
    ConfigurationAnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics,
                                   std::shared_ptr<Ads::IAdConfigurationProvider> configuration,
                                   std::shared_ptr<ActiveAdConfigurationStorage> storage);

private:
    // Private because it is meant to be reached through the changed_ subscription, not called by
    // owners of the reporter.
    void OnConfigurationChanged();
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<Ads::IAdConfigurationProvider> configuration_;
    std::shared_ptr<ActiveAdConfigurationStorage> storage_;
    // Declared last and therefore destroyed first, while the pointers above still hold their
    // objects. Keep it below them.
    Engine::Subscription changed_;
};

// Seconds on a monotonic clock; tests pass their own.
using SecondsClock = std::function<double()>;

// Needs both event sources, since the presenter and the mediation each know a part of what happens
// to one ad. The fields below carry what one callback learned over to a later one, for a single ad
// at a time.
class RewardedVideoAnalyticsReporter {
public:
    RewardedVideoAnalyticsReporter(
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<Ads::IRewardedVideoEvents> presenterEvents,
        std::shared_ptr<AdsMediation::IAdMediationRewardedVideoEvents> mediationEvents,
        std::shared_ptr<ITransactionIdProvider> transactionIds,
        std::shared_ptr<AdClientContextStore> contexts, SecondsClock clock);

private:
    // The event is passed as a pointer to const, so nothing can alter it through this pointer once
    // it is handed over.
    void Log(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> event);
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<ITransactionIdProvider> transactionIds_;
    std::shared_ptr<AdClientContextStore> contexts_;
    SecondsClock clock_;
    // A reading of clock_, which has meaning only against another reading of the same clock: 12.5
    // and then 42.5 make 30 seconds. It is optional because 0 is a valid reading and cannot stand
    // for "not started".
    std::optional<double> startedAt_;
    std::string currentContext_;
    // Optional, so that "no reason waiting" differs from a reason with empty text.
    std::optional<std::string> pendingForceCloseReason_;
    std::vector<Engine::Subscription> subscriptions_;
};

class InterstitialAnalyticsReporter {
public:
    InterstitialAnalyticsReporter(
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<Ads::IInterstitialEvents> presenterEvents,
        std::shared_ptr<AdsMediation::IAdMediationInterstitialEvents> mediationEvents,
        std::shared_ptr<ITransactionIdProvider> transactionIds,
        std::shared_ptr<AdClientContextStore> contexts, SecondsClock clock);

private:
    void Log(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> event);
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<ITransactionIdProvider> transactionIds_;
    std::shared_ptr<AdClientContextStore> contexts_;
    SecondsClock clock_;
    std::optional<double> startedAt_;
    // One flag for the reporter, not one per ad: its value carries over to the next interstitial
    // until it is written again.
    bool didComplete_ = false;
    std::vector<Engine::Subscription> subscriptions_;
};

// Takes no clock, unlike the two full-screen reporters, but holds the presenter itself besides its
// events.
class BannerAnalyticsReporter {
public:
    BannerAnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics,
                            std::shared_ptr<Ads::IBannerPresenter> presenter,
                            std::shared_ptr<Ads::IBannerEvents> presenterEvents,
                            std::shared_ptr<AdsMediation::IAdMediationBannerEvents> mediationEvents,
                            std::shared_ptr<ITransactionIdProvider> transactionIds,
                            std::shared_ptr<AdClientContextStore> contexts);

private:
    void Log(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> event);
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<Ads::IBannerPresenter> presenter_;
    std::shared_ptr<ITransactionIdProvider> transactionIds_;
    std::shared_ptr<AdClientContextStore> contexts_;
    std::optional<std::string> currentLocation_;
    std::vector<Engine::Subscription> subscriptions_;
};

// One "adImpressionRevenue" and one external "ad_revenue" (in US dollars) per revenue callback.
class AdImpressionRevenueReporter {
public:
    // Neither service has a field here, so the revenue handler has to hold them itself for as long
    // as the subscription lives.
    AdImpressionRevenueReporter(std::shared_ptr<Analytics::IAnalytics> analytics,
                                std::shared_ptr<Analytics::IExternalAnalytics> externalAnalytics,
                                std::shared_ptr<AdsMediation::IAdMediationRevenueEvents> revenueEvents);

private:
    Engine::Subscription revenue_;
};

// "adRequest" per requested ad unit, naming the mediation as its set-up record does.
class AdRequestReporter {
public:
    // As with the revenue reporter, just the subscriptions are kept; handlers need their own
    // references to the services.
    AdRequestReporter(std::shared_ptr<Analytics::IAnalytics> analytics,
                      std::shared_ptr<AdsMediation::IRequestEventsTrigger> trigger,
                      std::shared_ptr<AdsMediation::IAdMediationDataGetter> data);

private:
    std::vector<Engine::Subscription> subscriptions_;
};

// The game's entry: the rewarded-video placement on screen, its button tapped, an interstitial
// that could show.
class AdsAnalyticsFacade final : public Ads::IAdsAnalyticsFacade {
public:
    // The transaction ids may be left out, so transactionIds_ can be null and has to be checked
    // before it is used.
    AdsAnalyticsFacade(std::shared_ptr<Analytics::IAnalytics> analytics,
                       std::shared_ptr<Ads::IRewardedVideoPresenter> presenter,
                       std::shared_ptr<ITransactionIdProvider> transactionIds = nullptr);
    void LogVideoPlacementDisplayed(const Ads::RewardedVideoParameters& parameters) override;
    void LogRewardedVideoButtonClicked(const std::string& location) override;
    void LogAdConditionsMetToDisplay(const std::string& location) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<Ads::IRewardedVideoPresenter> presenter_;
    std::shared_ptr<ITransactionIdProvider> transactionIds_;
};

class AdsAnalyticsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // A nullptr clock becomes an empty std::function, which throws std::bad_function_call when
    // called, so a working clock must take its place before a reporter asks for the time.
    AdsAnalyticsSystemComposer(std::shared_ptr<Analytics::IAnalytics> analytics,
                               std::shared_ptr<Ads::IAdConfigurationProvider> adConfigurationProvider,
                               std::shared_ptr<Ads::IRewardedVideoPresenter> rewardedVideoPresenter,
                               std::shared_ptr<Ads::IRewardedVideoEvents> rewardedVideoEvents,
                               std::shared_ptr<Ads::IInterstitialEvents> interstitialEvents,
                               std::shared_ptr<Ads::IBannerPresenter> bannerPresenter,
                               std::shared_ptr<Ads::IBannerEvents> bannerEvents,
                               std::shared_ptr<AdsMediation::IAdMediationEventsFacade> mediationEvents,
                               std::shared_ptr<AdsMediation::IRequestEventsTrigger> requestEventsTrigger,
                               std::shared_ptr<AdsMediation::IAdMediationDataGetter> mediationData,
                               std::shared_ptr<Analytics::IExternalAnalytics> externalAnalytics,
                               SecondsClock clock = nullptr);

    std::shared_ptr<Ads::IAdsAnalyticsFacade> adsAnalyticsFacade;

private:
    // Nothing outside reaches these reporters; the fields exist to keep them, and with them their
    // subscriptions, alive.
    std::shared_ptr<ConfigurationAnalyticsReporter> configuration_;
    std::shared_ptr<RewardedVideoAnalyticsReporter> rewardedVideos_;
    std::shared_ptr<InterstitialAnalyticsReporter> interstitials_;
    std::shared_ptr<BannerAnalyticsReporter> banners_;
    std::shared_ptr<AdImpressionRevenueReporter> revenue_;
    std::shared_ptr<AdRequestReporter> requests_;
};

void RegisterAdsAnalyticsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AdsAnalytics
