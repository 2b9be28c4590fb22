/*
 * Listens to the ad presenters, the mediation and the ad configuration, and logs what they signal
 * as analytics events. The composer builds the reporters and a facade for direct calls, and gives
 * them one transaction id provider, so that the placement, start and end of a rewarded video can
 * carry the same id. Presenter signals leave state behind, such as context, start time and
 * completion, which the mediation handlers read later. The presenter's impression and completion
 * must therefore come before the mediation's close for the closing event to be full. An event
 * source that is null is skipped.
 */
#include "economy/ads/analytics/AdsAnalytics.h"

#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/ads/mediation/AdUnitRegistry.h"
#include "economy/ads/mediation/MediationCore.h"
#include "platform/system/Guid.h"
#include "services/analytics/ExternalAnalytics.h"

#include <chrono>

namespace KorvaneModules::AdsAnalytics {

using Ads::AdFormat;

namespace {

// Reads a monotonic clock, which changes to the wall time do not affect. Its starting point is
// unspecified, so just the difference between two readings has a meaning.
SecondsClock SteadySeconds() {
    return [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
}

// These are keys for transaction ids; the interstitial one is also the reported location. Rewarded
// videos use their own context as the key in the same provider, so a video context spelled like
// one of these would share its entry.
constexpr const char* InterstitialContext = "Interstitial";
constexpr const char* BannerContext = "Banner";

} // namespace

// One id is kept for each context. A second call with the same context replaces the first id, and
// events that look it up afterwards carry the new one.
std::string TransactionIdProvider::CreateAndGetTransactionId(const std::string& context) {
    std::string id = System::Guid::NewGuid().ToString("D");
    ids_[context] = id;
    return id;
}

// An unknown context gives an empty text and not none, so an event built from the result has "" as
// its TransactionId instead of null.
std::string TransactionIdProvider::GetTransactionId(const std::string& context) {
    auto found = ids_.find(context);
    return found == ids_.end() ? std::string() : found->second;
}

// Hands a context out once. It is moved to a local before the entry is erased, because erasing
// destroys the stored object; a second call for the same format gives none until another context
// is stored.
std::optional<AdClientContext> AdClientContextStore::GetAndClear(AdFormat format) {
    auto found = contexts_.find(format);
    if (found == contexts_.end()) return std::nullopt;
    AdClientContext context = std::move(found->second);
    contexts_.erase(found);
    return context;
}

// The saved record is written and read back by these keys, so renaming one leaves that value in an
// existing record unread.
void DescribeJson(JSON::RecordBuilder<ActiveAdConfigurationData>& r) {
    r.Name("KorvaneModules.AdsAnalytics.ActiveAdConfigurationData")
        .Field("configName", &ActiveAdConfigurationData::ConfigName)
        .Field("rewardedVideoLevelBucketName", &ActiveAdConfigurationData::RewardedVideoLevelBucketName)
        .Field("interstitialLevelBucketName", &ActiveAdConfigurationData::InterstitialLevelBucketName)
        .Field("bannerLevelBucketName", &ActiveAdConfigurationData::BannerLevelBucketName);
}

// Looks into the store just on the first call. The result stays in memory_, even when it is an
// empty record, so a later change made to the store by other code is not noticed.
ActiveAdConfigurationData ActiveAdConfigurationStorage::GetPersistedActiveConfiguration() {
    if (!memory_) {
        KorvanePrefs::LocalStorageJSONObject<ActiveAdConfigurationData> record(store_);
        // The condition groups as (store_ && record.Exists()), so Exists is not called without a
        // store, and Load is called just for a record that exists.
        memory_ = store_ && record.Exists() ? record.Load() : ActiveAdConfigurationData{};
    }
    return *memory_;
}

// Memory is updated even without a store; the data then lasts as long as this object.
void ActiveAdConfigurationStorage::SavePersistedActiveConfiguration(const ActiveAdConfigurationData& data) {
    memory_ = data;
    if (store_) KorvanePrefs::LocalStorageJSONObject<ActiveAdConfigurationData>(store_).Save(data);
}

ConfigurationAnalyticsReporter::ConfigurationAnalyticsReporter(
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<Ads::IAdConfigurationProvider> configuration,
    std::shared_ptr<ActiveAdConfigurationStorage> storage)
    : analytics_(std::move(analytics)), configuration_(std::move(configuration)),
      storage_(std::move(storage)) {
    // A null provider means no subscription, and OnConfigurationChanged relies on that when it
    // uses configuration_ unchecked. storage_ is not tested anywhere and must be set.
    if (configuration_)
        changed_ = configuration_->OnConfigurationChanged().Subscribe([this] { OnConfigurationChanged(); });
}

// Logs a change against the last saved configuration, not against the last signal. With "A" saved
// and "A" active nothing happens; with "B" active the event carries "B" and "B" is saved, so a
// further signal with "B" is silent.
void ConfigurationAnalyticsReporter::OnConfigurationChanged() {
    const ActiveAdConfigurationData persisted = storage_->GetPersistedActiveConfiguration();
    auto data = configuration_->GetAdsConfigData();
    // Stays an empty record when the provider has no data. If a configuration was saved before,
    // that counts as a change too, and it is reported once.
    ActiveAdConfigurationData current;
    if (data) {
        const auto& active = data->ActiveConfigurationData;
        // Filled by position, so the order must follow the fields of ActiveAdConfigurationData:
        // name, rewarded video, interstitial, banner. The rule ids become what the event calls
        // level bucket names.
        current = {active.ConfigName, active.RewardedVideosRuleId, active.InterstitialsRuleId,
                   active.BannersRuleId};
    }
    if (current == persisted) return;
    if (analytics_)
        analytics_->LogEvent(std::make_shared<ActiveAdConfigurationChangedEvent>(
            current.ConfigName, current.RewardedVideoLevelBucketName, current.InterstitialLevelBucketName,
            current.BannerLevelBucketName));
    // Saved also when analytics_ is null; the change then counts as seen and is not logged later.
    storage_->SavePersistedActiveConfiguration(current);
}

// Joins two sources: the presenter's signals set the context, start time and close reason, and the
// mediation's signals log the events. The handlers capture this, so the subscriptions must not
// outlive the reporter. An empty clock is replaced by the steady one; transactionIds and contexts
// are used unchecked and must be set when mediationEvents is.
RewardedVideoAnalyticsReporter::RewardedVideoAnalyticsReporter(
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<Ads::IRewardedVideoEvents> presenterEvents,
    std::shared_ptr<AdsMediation::IAdMediationRewardedVideoEvents> mediationEvents,
    std::shared_ptr<ITransactionIdProvider> transactionIds, std::shared_ptr<AdClientContextStore> contexts,
    SecondsClock clock)
    : analytics_(std::move(analytics)), transactionIds_(std::move(transactionIds)),
      contexts_(std::move(contexts)), clock_(clock ? std::move(clock) : SteadySeconds()) {
    if (presenterEvents) {
        subscriptions_.push_back(presenterEvents->OnRewardedVideoImpression().Subscribe(
            [this](const Ads::RewardedVideoEventData& data) {
                // The key under which the facade stored a transaction id when the placement was
                // displayed. Opened and Closed both look the id up with it, so the impression has
                // to arrive before them.
                currentContext_ = data.Context;
                // Drops the reason of the previous video, which Closed leaves in place.
                pendingForceCloseReason_.reset();
                // Time runs from the presenter's impression and not from the mediation's Opened.
                startedAt_ = clock_();
            }));
        subscriptions_.push_back(presenterEvents->OnRewardedVideoCompleted().Subscribe(
            [this](const Ads::RewardedVideoEventData& data) {
                // Held for Closed, which puts it into the event. A reason that arrives after
                // Closed is not reported, and the next impression drops it.
                pendingForceCloseReason_ = data.ForceCloseReason;
            }));
    }
    // Without mediation events the presenter handlers still keep their state, but nothing is
    // logged, as the Log calls are all in the handlers below.
    if (!mediationEvents) return;
    subscriptions_.push_back(mediationEvents->Opened().Subscribe([this](const AdsMediation::AdInfo& info) {
        // The video's client context goes to the impression at once; it carries no rewards.
        contexts_->Store(AdFormat::RewardedVideo, {transactionIds_->GetTransactionId(currentContext_),
                                                   currentContext_, std::nullopt, std::nullopt});
        // Takes the context straight back out, so none is left over for a later video. The local
        // copy lives until the event has been built from its address.
        auto context = contexts_->GetAndClear(AdFormat::RewardedVideo);
        Log(std::make_shared<AdImpressionStartedEvent>(info, context ? &*context : nullptr,
                                                       AdFormat::RewardedVideo));
    }));
    subscriptions_.push_back(mediationEvents->Closed().Subscribe([this](const AdsMediation::AdInfo& info) {
        // An impression at 100.0 and a close at 130.5 give 30.5 seconds. Without a start time the
        // result is 0.0, as for a second Closed with no impression in between, because the start
        // is reset right after this.
        const double seconds = startedAt_ ? clock_() - *startedAt_ : 0.0;
        startedAt_.reset();
        Log(std::make_shared<AdImpressionCompletedEvent>(
            AdFormat::RewardedVideo, info.MediationName, transactionIds_->GetTransactionId(currentContext_),
            currentContext_, info.UniqueIdentifier, pendingForceCloseReason_, info.NetworkName, seconds,
            info.AdUnitIdentifier, info.CreativeId, std::nullopt, std::nullopt));
        // Must follow the building of the event, which still looks up the id. currentContext_
        // itself stays until the next impression replaces it.
        transactionIds_->Clear(currentContext_);
    }));
    // Load events use none of the state of the video being shown, so one may arrive while another
    // video is on screen without disturbing its events.
    subscriptions_.push_back(
        mediationEvents->Loaded().Subscribe([this](const AdsMediation::AdLoadInfo& info) {
            Log(std::make_shared<AdLoadSucceededEvent>(info, AdFormat::RewardedVideo));
        }));
    subscriptions_.push_back(mediationEvents->Clicked().Subscribe([this](const AdsMediation::AdInfo& info) {
        Log(std::make_shared<AdClickedEvent>(info, AdFormat::RewardedVideo));
    }));
    subscriptions_.push_back(
        mediationEvents->LoadError().Subscribe([this](const AdsMediation::ErrorInfo& error) {
            Log(std::make_shared<AdLoadFailedEvent>(error, AdFormat::RewardedVideo));
        }));
    // A failed opening logs the error and nothing else; the start time, context and transaction id
    // are left as they are.
    subscriptions_.push_back(mediationEvents->OpenError().Subscribe(
        [this](const AdsMediation::ErrorInfo& error, const AdsMediation::AdInfo& info) {
            Log(std::make_shared<AdFailedToShowEvent>(error, &info, AdFormat::RewardedVideo));
        }));
}

// Without analytics the event is built and then dropped. The handlers keep their state in either
// case.
void RewardedVideoAnalyticsReporter::Log(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> event) {
    if (analytics_) analytics_->LogEvent(std::move(event));
}

// Follows the rewarded video reporter with two differences: it makes its own transaction id at
// Opened, as the facade makes none for interstitials, and it keeps the completion as a flag
// instead of a reason.
InterstitialAnalyticsReporter::InterstitialAnalyticsReporter(
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<Ads::IInterstitialEvents> presenterEvents,
    std::shared_ptr<AdsMediation::IAdMediationInterstitialEvents> mediationEvents,
    std::shared_ptr<ITransactionIdProvider> transactionIds, std::shared_ptr<AdClientContextStore> contexts,
    SecondsClock clock)
    : analytics_(std::move(analytics)), transactionIds_(std::move(transactionIds)),
      contexts_(std::move(contexts)), clock_(clock ? std::move(clock) : SteadySeconds()) {
    if (presenterEvents) {
        subscriptions_.push_back(
            presenterEvents->OnInterstitialImpression().Subscribe([this](const Ads::InterstitialEventData&) {
                // A new impression starts as not completed, so it counts as force closed until the
                // completion signal says otherwise.
                didComplete_ = false;
                startedAt_ = clock_();
            }));
        subscriptions_.push_back(presenterEvents->OnInterstitialCompleted().Subscribe(
            [this](const Ads::InterstitialEventData&) { didComplete_ = true; }));
    }
    if (!mediationEvents) return;
    subscriptions_.push_back(mediationEvents->Opened().Subscribe([this](const AdsMediation::AdInfo& info) {
        // Closed merely looks up the id, so it has to be created here. Each opening gets a new
        // one, and the location is the fixed context because the presenter's data is not read.
        contexts_->Store(AdFormat::Interstitial,
                         {transactionIds_->CreateAndGetTransactionId(InterstitialContext),
                          InterstitialContext, std::nullopt, std::nullopt});
        auto context = contexts_->GetAndClear(AdFormat::Interstitial);
        Log(std::make_shared<AdImpressionStartedEvent>(info, context ? &*context : nullptr,
                                                       AdFormat::Interstitial));
    }));
    subscriptions_.push_back(mediationEvents->Closed().Subscribe([this](const AdsMediation::AdInfo& info) {
        const double seconds = startedAt_ ? clock_() - *startedAt_ : 0.0;
        startedAt_.reset();
        // The reason depends on order: with a completion before this signal it is none, and
        // without one it is "ForceClose". A completion that arrives after the close is too late to
        // change the event already logged.
        Log(std::make_shared<AdImpressionCompletedEvent>(
            AdFormat::Interstitial, info.MediationName,
            transactionIds_->GetTransactionId(InterstitialContext), std::string(InterstitialContext),
            info.UniqueIdentifier, didComplete_ ? std::nullopt : std::optional<std::string>("ForceClose"),
            info.NetworkName, seconds, info.AdUnitIdentifier, info.CreativeId, std::nullopt, std::nullopt));
        transactionIds_->Clear(InterstitialContext);
        // Cleared here as well as at the impression, so that an interstitial closed without an
        // impression signal does not inherit the completion of the one before it.
        didComplete_ = false;
    }));
    subscriptions_.push_back(
        mediationEvents->Loaded().Subscribe([this](const AdsMediation::AdLoadInfo& info) {
            Log(std::make_shared<AdLoadSucceededEvent>(info, AdFormat::Interstitial));
        }));
    subscriptions_.push_back(
        mediationEvents->LoadError().Subscribe([this](const AdsMediation::ErrorInfo& error) {
            Log(std::make_shared<AdLoadFailedEvent>(error, AdFormat::Interstitial));
        }));
    subscriptions_.push_back(mediationEvents->OpenError().Subscribe(
        [this](const AdsMediation::ErrorInfo& error, const AdsMediation::AdInfo& info) {
            Log(std::make_shared<AdFailedToShowEvent>(error, &info, AdFormat::Interstitial));
        }));
    subscriptions_.push_back(mediationEvents->Clicked().Subscribe([this](const AdsMediation::AdInfo& info) {
        Log(std::make_shared<AdClickedEvent>(info, AdFormat::Interstitial));
    }));
}

void InterstitialAnalyticsReporter::Log(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> event) {
    if (analytics_) analytics_->LogEvent(std::move(event));
}

// Keeps no clock or start time. The presenter supplies the location and tells whether a banner is
// on screen, while the mediation's signals trigger the events.
BannerAnalyticsReporter::BannerAnalyticsReporter(
    std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<Ads::IBannerPresenter> presenter,
    std::shared_ptr<Ads::IBannerEvents> presenterEvents,
    std::shared_ptr<AdsMediation::IAdMediationBannerEvents> mediationEvents,
    std::shared_ptr<ITransactionIdProvider> transactionIds, std::shared_ptr<AdClientContextStore> contexts)
    : analytics_(std::move(analytics)), presenter_(std::move(presenter)),
      transactionIds_(std::move(transactionIds)), contexts_(std::move(contexts)) {
    if (presenterEvents) {
        // Remembered because the mediation's record is not asked for a location: each refresh that
        // follows reports this one until another impression or the hiding of the banner replaces
        // it.
        subscriptions_.push_back(presenterEvents->OnBannerImpression().Subscribe(
            [this](const Ads::BannerEventData& data) { currentLocation_ = data.Location; }));
        subscriptions_.push_back(presenterEvents->OnBannerHidden().Subscribe(
            [this](const Ads::BannerEventData&) { currentLocation_ = std::string(); }));
    }
    if (!mediationEvents) return;
    subscriptions_.push_back(mediationEvents->Displayed().Subscribe([this](const AdsMediation::AdInfo& info) {
        // Every refresh of a banner on screen is an impression; one loaded off screen is not.
        if (!presenter_ || !presenter_->IsBannerActive()) return;
        // Each counted refresh gets a new id in place of the one before, so the id looked up at
        // Hidden belongs to the last counted impression. Three refreshes on screen give three
        // started events with three ids, and the lookup finds the third.
        AdClientContext context{transactionIds_->CreateAndGetTransactionId(BannerContext), currentLocation_,
                                std::nullopt, std::nullopt};
        contexts_->Store(AdFormat::Banner, context);
        Log(std::make_shared<AdImpressionStartedEvent>(info, &context, AdFormat::Banner));
    }));
    subscriptions_.push_back(mediationEvents->Hidden().Subscribe([this](const AdsMediation::AdInfo& info) {
        // One hiding logs one completed event, however many refreshes were counted before it. The
        // duration is 0.0 because this reporter does not measure time.
        Log(std::make_shared<AdImpressionCompletedEvent>(
            AdFormat::Banner, info.MediationName, transactionIds_->GetTransactionId(BannerContext),
            currentLocation_, info.CreativeId, std::string(), info.NetworkName, 0.0, info.AdUnitIdentifier,
            info.CreativeId, std::nullopt, std::nullopt));
    }));
    subscriptions_.push_back(mediationEvents->Clicked().Subscribe([this](const AdsMediation::AdInfo& info) {
        Log(std::make_shared<AdClickedEvent>(info, AdFormat::Banner));
    }));
}

void BannerAnalyticsReporter::Log(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> event) {
    if (analytics_) analytics_->LogEvent(std::move(event));
}

// The handler owns both targets through its captured pointers and does not capture this, so it
// needs nothing from the reporter, which merely holds the subscription.
AdImpressionRevenueReporter::AdImpressionRevenueReporter(
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<Analytics::IExternalAnalytics> externalAnalytics,
    std::shared_ptr<AdsMediation::IAdMediationRevenueEvents> revenueEvents) {
    if (!revenueEvents) return;
    revenue_ = revenueEvents->ImpressionRevenue().Subscribe(
        [analytics = std::move(analytics),
         external = std::move(externalAnalytics)](const AdsMediation::AdInfo& info) {
            // The two targets are independent: without analytics the external record is still
            // sent, and without the external one the event is still logged.
            if (analytics) analytics->LogEvent(std::make_shared<AdImpressionRevenueEvent>(info));
            if (!external) return;
            // Texts that are none become "" in this record, where most texts of the event become
            // null. NetworkName here is the network itself, which the event sends as AdNetwork;
            // the sub-network is not passed on.
            Analytics::AdRevenueDTO revenue;
            revenue.AdPlatform = info.MediationName.value_or("");
            // The currency is fixed and the amount is not converted, so the mediation's revenue
            // has to be in US dollars already.
            revenue.CurrencyCode = "USD";
            revenue.Revenue = info.Revenue;
            revenue.AdUnitId = info.AdUnitIdentifier.value_or("");
            revenue.AdUnitName = info.AdUnitIdentifier.value_or("");
            revenue.ImpressionId = info.CreativeId.value_or("");
            revenue.NetworkName = info.NetworkName.value_or("");
            revenue.AdPlacementName = info.Placement.value_or("");
            revenue.AdType = info.AdFormat.value_or("");
            external->Track("ad_revenue", revenue);
        });
}

AdRequestReporter::AdRequestReporter(std::shared_ptr<Analytics::IAnalytics> analytics,
                                     std::shared_ptr<AdsMediation::IRequestEventsTrigger> trigger,
                                     std::shared_ptr<AdsMediation::IAdMediationDataGetter> data) {
    if (!trigger) return;
    // Builds a handler with its format fixed, as the three request signals share one handler shape
    // and the format is not read from the request. The handlers hold their own pointers and do not
    // capture this.
    auto report = [analytics, data](AdFormat format) {
        return [analytics, data, format](const AdsMediation::AdRequestInfo& request) {
            if (!analytics) return;
            std::optional<std::string> mediation;
            // Asked at each request instead of once at construction, so a name that is known or
            // changed later is the one reported. Without a data source it stays none.
            if (data) mediation = data->MediationName();
            analytics->LogEvent(
                std::make_shared<AdRequestEvent>(format, mediation, request.AdUnitIdentifier));
        };
    };
    subscriptions_.push_back(trigger->RewardedVideoRequest().Subscribe(report(AdFormat::RewardedVideo)));
    subscriptions_.push_back(trigger->InterstitialRequest().Subscribe(report(AdFormat::Interstitial)));
    subscriptions_.push_back(trigger->BannerRequest().Subscribe(report(AdFormat::Banner)));
}

// A provider made here is known to this facade alone. For a video's later events to find the ids
// created here, the rewarded video reporter must be given the same provider, as the composer does.
AdsAnalyticsFacade::AdsAnalyticsFacade(std::shared_ptr<Analytics::IAnalytics> analytics,
                                       std::shared_ptr<Ads::IRewardedVideoPresenter> presenter,
                                       std::shared_ptr<ITransactionIdProvider> transactionIds)
    : analytics_(std::move(analytics)), presenter_(std::move(presenter)),
      transactionIds_(transactionIds ? std::move(transactionIds)
                                     : std::make_shared<TransactionIdProvider>()) {}

// Opens the chain of events for a rewarded video. For a context "shop" it stores a new id under
// "shop"; when the presenter then signals an impression with that context, the started and
// completed events look up the same id. Displaying the placement again before that replaces the
// id.
void AdsAnalyticsFacade::LogVideoPlacementDisplayed(const Ads::RewardedVideoParameters& parameters) {
    std::optional<std::string> uniqueIdentifier, provider;
    if (presenter_)
        if (auto available = presenter_->GetAvailableVideoDataForContext(parameters.adGroupContext)) {
            // Both stay none when there is no presenter or no video available for the context; the
            // placement is logged all the same.
            uniqueIdentifier = available->UniqueIdentifier;
            provider = available->AdProviderDisplayName;
        }
    const std::string& context = parameters.adGroupContext.value;
    // Created before analytics_ is tested, so the id exists for the video's later events even if
    // this one is not logged.
    const std::string transaction = transactionIds_->CreateAndGetTransactionId(context);
    if (analytics_)
        analytics_->LogEvent(std::make_shared<AdPlacementDisplayedEvent>(
            context, parameters.rewards, transaction, provider, uniqueIdentifier, parameters.context));
}

// Creates no transaction id, so a click leaves the id of the displayed placement in force.
void AdsAnalyticsFacade::LogRewardedVideoButtonClicked(const std::string& location) {
    if (analytics_)
        analytics_->LogEvent(std::make_shared<AdPlacementButtonClicked>(AdFormat::RewardedVideo, location));
}

// The format is fixed to interstitial, and no transaction id is made at this point; the
// interstitial reporter creates one when the ad opens.
void AdsAnalyticsFacade::LogAdConditionsMetToDisplay(const std::string& location) {
    if (analytics_)
        analytics_->LogEvent(
            std::make_shared<AdConditionsMetToDisplayEvent>(AdFormat::Interstitial, location));
}

// Builds the reporters and keeps them in members, as their subscriptions depend on them. An
// argument used more than once is copied first and moved at its last use, if at all, so a new use
// must go before the move.
AdsAnalyticsSystemComposer::AdsAnalyticsSystemComposer(
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<Ads::IAdConfigurationProvider> adConfigurationProvider,
    std::shared_ptr<Ads::IRewardedVideoPresenter> rewardedVideoPresenter,
    std::shared_ptr<Ads::IRewardedVideoEvents> rewardedVideoEvents,
    std::shared_ptr<Ads::IInterstitialEvents> interstitialEvents,
    std::shared_ptr<Ads::IBannerPresenter> bannerPresenter, std::shared_ptr<Ads::IBannerEvents> bannerEvents,
    std::shared_ptr<AdsMediation::IAdMediationEventsFacade> mediationEvents,
    std::shared_ptr<AdsMediation::IRequestEventsTrigger> requestEventsTrigger,
    std::shared_ptr<AdsMediation::IAdMediationDataGetter> mediationData,
    std::shared_ptr<Analytics::IExternalAnalytics> externalAnalytics, SecondsClock clock) {
    // The last reported configuration is kept under this pair of names. Changing either one hides
    // the saved record, and the current configuration would then be reported again as a change.
    auto storage = std::make_shared<ActiveAdConfigurationStorage>(
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>("Ads", "ActiveAdConfiguration"));
    configuration_ =
        std::make_shared<ConfigurationAnalyticsReporter>(analytics, adConfigurationProvider, storage);
    // One provider and one context store serve all the reporters. Contexts are kept by ad format
    // and ids by context, so the formats do not overwrite each other as long as their keys differ.
    auto transactionIds = std::make_shared<TransactionIdProvider>();
    auto contexts = std::make_shared<AdClientContextStore>();
    // Null mediation events are passed on as null, which the reporters accept by subscribing to
    // nothing there. The clock is copied, because the interstitial reporter needs it too.
    rewardedVideos_ = std::make_shared<RewardedVideoAnalyticsReporter>(
        analytics, std::move(rewardedVideoEvents),
        mediationEvents ? mediationEvents->RewardedVideoEvents() : nullptr, transactionIds, contexts, clock);
    interstitials_ = std::make_shared<InterstitialAnalyticsReporter>(
        analytics, std::move(interstitialEvents),
        mediationEvents ? mediationEvents->InterstitialEvents() : nullptr, transactionIds, contexts, clock);
    banners_ = std::make_shared<BannerAnalyticsReporter>(
        analytics, std::move(bannerPresenter), std::move(bannerEvents),
        mediationEvents ? mediationEvents->BannerEvents() : nullptr, transactionIds, contexts);
    revenue_ = std::make_shared<AdImpressionRevenueReporter>(
        analytics, std::move(externalAnalytics),
        mediationEvents ? mediationEvents->RevenueEvents() : nullptr);
    requests_ = std::make_shared<AdRequestReporter>(analytics, std::move(requestEventsTrigger),
                                                    std::move(mediationData));
    // Must receive the same provider as the rewarded video reporter, or the ids it creates would
    // not be found when the video opens. As the last user of analytics, it can take it by move.
    adsAnalyticsFacade = std::make_shared<AdsAnalyticsFacade>(
        std::move(analytics), std::move(rewardedVideoPresenter), transactionIds);
}

// Makes the composer known to the type registry, with its constructor and the facade field under
// the names given here.
void RegisterAdsAnalyticsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.adsanalytics");
    // The argument types and the names below are matched by position, eleven of each, so a new
    // constructor argument needs an entry in both lists at the same place. The clock is not
    // listed.
    assembly.Class<AdsAnalyticsSystemComposer>("KorvaneModules.AdsAnalytics.AdsAnalyticsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<Ads::IAdConfigurationProvider>,
                     std::shared_ptr<Ads::IRewardedVideoPresenter>,
                     std::shared_ptr<Ads::IRewardedVideoEvents>, std::shared_ptr<Ads::IInterstitialEvents>,
                     std::shared_ptr<Ads::IBannerPresenter>, std::shared_ptr<Ads::IBannerEvents>,
                     std::shared_ptr<AdsMediation::IAdMediationEventsFacade>,
                     std::shared_ptr<AdsMediation::IRequestEventsTrigger>,
                     std::shared_ptr<AdsMediation::IAdMediationDataGetter>,
                     std::shared_ptr<Analytics::IExternalAnalytics>>(
            {.Parameters = {"analytics", "adConfigurationProvider", "rewardedVideoPresenter",
                            "rewardedVideoEvents", "interstitialEvents", "bannerPresenter", "bannerEvents",
                            "mediationEvents", "requestEventsTrigger", "mediationData", "externalAnalytics"}})
        .Field("adsAnalyticsFacade", &AdsAnalyticsSystemComposer::adsAnalyticsFacade);
}

} // namespace KorvaneModules::AdsAnalytics
