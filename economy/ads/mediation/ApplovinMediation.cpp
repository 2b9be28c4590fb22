/*
 * Puts the mediation SDK behind the mediation core's interfaces, in both directions. Calls go down
 * through ApplovinAdMediationAdapter, which checks that there is an SDK and, for loads and
 * readiness, that it has started. Callbacks come up through the translator classes: each fills an
 * SdkCallbacks set, queues what arrives on its dispatcher, and there turns the SDK's data into a
 * core payload and raises the matching signal. ApplovinSystemComposer ties it together around one
 * shared SDK, building most translators twice, for main-thread and for immediate delivery.
 * Start-up runs through ApplovinInitializationHandler, either at boot completion or when the core
 * asks.
 */
#include "economy/ads/mediation/ApplovinMediation.h"

#include "base/build/DevelopmentBuild.h"
#include "base/reflection/TypeRegistry.h"
#include "economy/ads/mediation/FakeAds.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/sdk/ads_mediation/MediationSdk.h"

#include <cstdlib>
#include <string>

namespace KorvaneModules::ApplovinMediation {

using Sdk::AdsMediation::SdkAdInfo;
using Sdk::AdsMediation::SdkConfiguration;
using Sdk::AdsMediation::SdkError;

// ---- adapter ----

bool ApplovinAdMediationAdapter::Started() const {
    // Asks the SDK itself rather than the initialization handler, whose flag is set as soon as the
    // start has been requested. A null SDK counts as not started.
    return sdk_ && sdk_->IsInitialized();
}

bool ApplovinAdMediationAdapter::IsVideoReady(const std::string& adUnitId) {
    // Started() has to come first: it also covers the null SDK, so the right-hand side is reached
    // only with a pointer that can be used.
    return Started() && sdk_->IsRewardedAdReady(adUnitId);
}
void ApplovinAdMediationAdapter::RequestRewardedVideo(const std::string& adUnitId) {
    // Nothing is remembered for later, so a caller that asked too early has to ask again once
    // SDKInitialized has been raised.
    if (Started()) sdk_->LoadRewardedAd(adUnitId);
}
void ApplovinAdMediationAdapter::ShowRewardedVideo(const std::string& adUnitId,
                                                   const std::optional<std::string>& placement) {
    // A missing placement becomes an empty string, so the SDK cannot tell "no placement" from an
    // empty one.
    if (sdk_) sdk_->ShowRewardedAd(adUnitId, placement.value_or(""));
}
bool ApplovinAdMediationAdapter::IsInterstitialReady(const std::string& adUnitId) {
    return Started() && sdk_->IsInterstitialReady(adUnitId);
}
void ApplovinAdMediationAdapter::RequestInterstitial(const std::string& adUnitId) {
    if (Started()) sdk_->LoadInterstitial(adUnitId);
}
void ApplovinAdMediationAdapter::ShowInterstitial(const std::string& adUnitId,
                                                  const std::optional<std::string>& placement) {
    if (sdk_) sdk_->ShowInterstitial(adUnitId, placement.value_or(""));
}
// The stand-in has one banner place, bottom centre at the adaptive size, whatever the presenter's
// placement is.
void ApplovinAdMediationAdapter::CreateBanner(const std::string& adUnitId) {
    if (sdk_) sdk_->CreateBanner(adUnitId);
}
void ApplovinAdMediationAdapter::LoadBanner(const std::string& adUnitId) {
    if (Started()) sdk_->LoadBanner(adUnitId);
}
void ApplovinAdMediationAdapter::ShowBanner(const std::string& adUnitId) {
    if (sdk_) sdk_->ShowBanner(adUnitId);
}
void ApplovinAdMediationAdapter::HideBanner(const std::string& adUnitId) {
    if (sdk_) sdk_->HideBanner(adUnitId);
}
void ApplovinAdMediationAdapter::DestroyBanner(const std::string& adUnitId) {
    if (sdk_) sdk_->DestroyBanner(adUnitId);
}
void ApplovinAdMediationAdapter::ShowMediationDebugger() {
    if (sdk_) sdk_->ShowMediationDebugger();
}
void ApplovinAdMediationAdapter::ShowCreativeDebugger() {
    if (sdk_) sdk_->ShowCreativeDebugger();
}

// ---- start-up ----

void ApplovinInitializationHandler::Initialize() {
    // Without an SDK this returns before the flag is set, so IsInitialized() goes on answering
    // false; a second call after a successful one changes nothing.
    if (isInitialized_ || !sdk_) return;
    // Missing data is tolerated: the SDK then starts with an empty user id and with sound on.
    const std::string userId = data_ ? data_->UserID() : std::string();
    const bool mute = data_ && data_->muteAds;
    // The translators move each callback where it belongs.
    sdk_->SetInvokeEventsOnMainThread(false);
    sdk_->SetHasUserConsent(true);
    sdk_->SetDoNotSell(false);
    sdk_->SetUserId(userId);
    sdk_->InitializeSdk();
    sdk_->SetMuted(mute);
    // Means "start requested", not "start finished". IsInitialized() can therefore be true here
    // while the adapter's Started() is still false and loads are being dropped.
    isInitialized_ = true;
}

InitializeOnBootCompletedCommand::InitializeOnBootCompletedCommand(
    std::shared_ptr<ApplovinData> data,
    const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& lifeCycle,
    std::shared_ptr<AdsMediation::IAdMediationInitializer> initializer)
    : data_(std::move(data)), initializer_(std::move(initializer)) {
    // With no life cycle there is no automatic start; the SDK then starts only if someone calls
    // the initializer directly.
    if (!lifeCycle) return;
    // The lambda captures `this`, so the object must stay at one address; the composer holds it by
    // shared_ptr. The automatic-start flag is read when boot completes, not here, so a change to
    // the data before then still counts.
    bootCompleted_ = lifeCycle->BootCompleted().Subscribe([this] {
        if (data_ && data_->initializeSDKAutomatically && initializer_) initializer_->Initialize();
    });
}

// ---- payloads ----

namespace {
// Fills the part common to all ad payloads. It takes the base AdInfo by reference so that
// TranslateAdLoadInfo can pass its AdLoadInfo and add to it afterwards.
void FillAdInfo(AdsMediation::AdInfo& info, const SdkAdInfo& ad) {
    info.MediationName = EventDataTranslation::MEDIATION_NAME;
    // The SDK's own wording for the format; TranslateImpressionData replaces it with the name from
    // FormatName.
    info.AdFormat = ad.format;
    info.Revenue = ad.revenue;
    info.RevenuePrecision = ad.revenuePrecision;
    // The creative's id serves as the unique identifier, so two showings of the same creative
    // carry the same value.
    info.UniqueIdentifier = ad.creativeId;
    info.AdUnitIdentifier = ad.adUnitId;
    info.NetworkName = ad.networkName;
    info.Placement = ad.placement;
    info.DspName = ad.dspName;
}

// Fixed names for revenue events, independent of how the SDK spells its formats. They are plain
// strings that listeners may compare, so renaming one changes the payload.
const char* FormatName(EventDataTranslation::AdFormat format) {
    switch (format) {
    case EventDataTranslation::AdFormat::RewardedVideo:
        return "RewardedVideo";
    case EventDataTranslation::AdFormat::Interstitial:
        return "Interstitial";
    case EventDataTranslation::AdFormat::Banner:
        return "Banner";
    }
    // Reached only by a value outside the enumerators, for instance one made by a cast; a new
    // enumerator without a case would also end here with an empty name.
    return "";
}
} // namespace

AdsMediation::AdInfo EventDataTranslation::TranslateAdInfo(const SdkAdInfo& ad) {
    AdsMediation::AdInfo info;
    FillAdInfo(info, ad);
    return info;
}

AdsMediation::AdLoadInfo EventDataTranslation::TranslateAdLoadInfo(const SdkAdInfo& ad) {
    AdsMediation::AdLoadInfo info;
    FillAdInfo(info, ad);
    // Only the type changes, not the unit: a latency of 850 ms becomes 850.0.
    info.LoadTimeMs = static_cast<double>(ad.latencyMillis);
    return info;
}

AdsMediation::AdInfo EventDataTranslation::TranslateImpressionData(const SdkAdInfo& ad, AdFormat format) {
    AdsMediation::AdInfo info;
    FillAdInfo(info, ad);
    // Has to follow FillAdInfo, which would otherwise overwrite it. A rewarded impression thus
    // reports "RewardedVideo" whatever ad.format says.
    info.AdFormat = FormatName(format);
    info.CreativeId = ad.creativeId;
    return info;
}

// The ad unit id is a separate argument because a failed load comes with no SdkAdInfo to take it
// from.
AdsMediation::ErrorInfo EventDataTranslation::TranslateErrorInfo(const std::string& adUnitId,
                                                                 const SdkError& error) {
    AdsMediation::ErrorInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.MediationName = MEDIATION_NAME;
    info.Code = error.code;
    info.Message = error.message;
    info.MediatedNetworkErrorCode = error.mediatedNetworkErrorCode;
    info.MediatedNetworkErrorMessage = error.mediatedNetworkErrorMessage;
    return info;
}

AdsMediation::SDKInfo EventDataTranslation::TranslateSDKConfiguration(const SdkConfiguration& configuration) {
    // The success flag is passed on as it is, so the event by itself does not prove that the SDK
    // started: listeners have to look at the flag.
    return {MEDIATION_NAME, configuration.isSuccessfullyInitialized};
}

// ---- translators ----
// A listener only queues: the payload is built where the dispatcher runs the handler.

ApplovinSDKEvents::ApplovinSDKEvents(Sdk::AdsMediation::MediationSdk& sdk,
                                     std::shared_ptr<AdsMediation::IEngineMainThreadDispatcher> dispatcher)
    : link_(std::move(dispatcher)) {
    Sdk::AdsMediation::SdkCallbacks callbacks;
    // Written out by hand since this callback brings a configuration instead of an ad. Capturing
    // `this` is sound because TranslatorLink drops a queued action once its life token is gone.
    callbacks.initialized.push_back([this](SdkConfiguration configuration) {
        link_.Queue(
            [this](const SdkConfiguration& c) {
                SDKInitialized().Raise(EventDataTranslation::TranslateSDKConfiguration(c));
            },
            configuration);
    });
    // Comes last because the set is moved into the SDK: a callback added to it afterwards would
    // not be heard.
    link_.Listen(sdk, std::move(callbacks));
}

namespace {
// The listener of a callback with the ad alone, raising `event` with the ad's `AdInfo`.
template <class Set, class Event>
std::function<void(std::string, SdkAdInfo)> OnAd(Set* set, TranslatorLink& link, Event event) {
    // `link` is captured by reference, which holds because it is a member of `set` and takes its
    // callbacks back when destroyed. `event` is a pointer to the method that returns the signal,
    // called only at raise time. The id argument is ignored, as the ad carries its own adUnitId.
    return [set, &link, event](std::string, SdkAdInfo ad) {
        link.Queue(
            [set, event](const SdkAdInfo& a) {
                (set->*event)().Raise(EventDataTranslation::TranslateAdInfo(a));
            },
            ad);
    };
}
// Same path as OnAd, but raises an AdLoadInfo, which adds the load time; use it for signals whose
// handlers take that type.
template <class Set, class Event>
std::function<void(std::string, SdkAdInfo)> OnLoad(Set* set, TranslatorLink& link, Event event) {
    return [set, &link, event](std::string, SdkAdInfo ad) {
        link.Queue(
            [set, event](const SdkAdInfo& a) {
                (set->*event)().Raise(EventDataTranslation::TranslateAdLoadInfo(a));
            },
            ad);
    };
}
// For callbacks with an error and no ad. The id argument matters here, being the only source of
// the payload's ad unit. Both arguments are owned copies, so they can be moved into the queue.
template <class Set, class Event>
std::function<void(std::string, SdkError)> OnLoadError(Set* set, TranslatorLink& link, Event event) {
    return [set, &link, event](std::string id, SdkError error) {
        link.Queue(
            [set, event](const std::string& i, const SdkError& e) {
                (set->*event)().Raise(EventDataTranslation::TranslateErrorInfo(i, e));
            },
            std::move(id), std::move(error));
    };
}
// For an ad that was loaded but could not be shown. The signal takes two arguments, the error
// first and the ad second; the error's ad unit comes from the callback's id, the ad's from its own
// description.
template <class Set, class Event>
std::function<void(std::string, SdkError, SdkAdInfo)> OnOpenError(Set* set, TranslatorLink& link,
                                                                  Event event) {
    return [set, &link, event](std::string id, SdkError error, SdkAdInfo ad) {
        link.Queue(
            [set, event](const std::string& i, const SdkError& e, const SdkAdInfo& a) {
                (set->*event)().Raise(EventDataTranslation::TranslateErrorInfo(i, e),
                                      EventDataTranslation::TranslateAdInfo(a));
            },
            std::move(id), std::move(error), std::move(ad));
    };
}
// The format is fixed when subscribing, because ApplovinRevenueEvents feeds one signal from three
// callbacks and the payload has to say which one it was.
template <class Set, class Event>
std::function<void(std::string, SdkAdInfo)> OnRevenue(Set* set, TranslatorLink& link, Event event,
                                                      EventDataTranslation::AdFormat format) {
    return [set, &link, event, format](std::string, SdkAdInfo ad) {
        link.Queue(
            [set, event, format](const SdkAdInfo& a) {
                (set->*event)().Raise(EventDataTranslation::TranslateImpressionData(a, format));
            },
            ad);
    };
}
} // namespace

ApplovinInterstitialEvents::ApplovinInterstitialEvents(
    Sdk::AdsMediation::MediationSdk& sdk,
    std::shared_ptr<AdsMediation::IEngineMainThreadDispatcher> dispatcher)
    : link_(std::move(dispatcher)) {
    using Self = ApplovinInterstitialEvents;
    // Only the fields filled here are listened to. The helper has to match the signal's payload:
    // OnLoad for Loaded, OnLoadError for LoadError, OnOpenError for OpenError, OnAd for the rest.
    Sdk::AdsMediation::SdkCallbacks callbacks;
    callbacks.interstitialClicked.push_back(OnAd(this, link_, &Self::Clicked));
    callbacks.interstitialHidden.push_back(OnAd(this, link_, &Self::Closed));
    callbacks.interstitialDisplayed.push_back(OnAd(this, link_, &Self::Opened));
    callbacks.interstitialLoaded.push_back(OnLoad(this, link_, &Self::Loaded));
    callbacks.interstitialLoadFailed.push_back(OnLoadError(this, link_, &Self::LoadError));
    callbacks.interstitialDisplayFailed.push_back(OnOpenError(this, link_, &Self::OpenError));
    link_.Listen(sdk, std::move(callbacks));
}

ApplovinRewardedVideoEvents::ApplovinRewardedVideoEvents(
    Sdk::AdsMediation::MediationSdk& sdk,
    std::shared_ptr<AdsMediation::IEngineMainThreadDispatcher> dispatcher)
    : link_(std::move(dispatcher)) {
    using Self = ApplovinRewardedVideoEvents;
    Sdk::AdsMediation::SdkCallbacks callbacks;
    callbacks.rewardedClicked.push_back(OnAd(this, link_, &Self::Clicked));
    callbacks.rewardedLoaded.push_back(OnLoad(this, link_, &Self::Loaded));
    callbacks.rewardedHidden.push_back(OnAd(this, link_, &Self::Closed));
    callbacks.rewardedLoadFailed.push_back(OnLoadError(this, link_, &Self::LoadError));
    callbacks.rewardedDisplayFailed.push_back(OnOpenError(this, link_, &Self::OpenError));
    callbacks.rewardedDisplayed.push_back(OnAd(this, link_, &Self::Opened));
    // The SDK's reward label and amount stay here: the game's rewards are its own.
    auto rewarded = OnAd(this, link_, &Self::Rewarded);
    // This callback has two arguments more than the listener OnAd builds, so the wrapper drops
    // them and forwards the id and the ad. It holds its own copy of `rewarded`, and the queueing
    // still happens once, inside it.
    callbacks.rewardedReceivedReward.push_back(
        [rewarded](std::string id, std::string, std::int32_t, SdkAdInfo ad) {
            rewarded(std::move(id), std::move(ad));
        });
    link_.Listen(sdk, std::move(callbacks));
}

ApplovinBannerEvents::ApplovinBannerEvents(
    Sdk::AdsMediation::MediationSdk& sdk,
    std::shared_ptr<AdsMediation::IEngineMainThreadDispatcher> dispatcher)
    : link_(std::move(dispatcher)) {
    using Self = ApplovinBannerEvents;
    Sdk::AdsMediation::SdkCallbacks callbacks;
    // Both signals are raised from one queued action, so no other queued event can fall between
    // them. They need separate payloads: Loaded carries the load time, Displayed a plain AdInfo.
    callbacks.bannerLoaded.push_back([this](std::string, SdkAdInfo ad) {
        link_.Queue(
            [this](const SdkAdInfo& a) {
                Loaded().Raise(EventDataTranslation::TranslateAdLoadInfo(a));
                Displayed().Raise(EventDataTranslation::TranslateAdInfo(a));
            },
            ad);
    });
    callbacks.bannerLoadFailed.push_back(OnLoadError(this, link_, &Self::LoadError));
    callbacks.bannerClicked.push_back(OnAd(this, link_, &Self::Clicked));
    // The SDK's "collapsed" is the core's "hidden"; HideBanner on the adapter is a separate call
    // that raises nothing in this translator by itself.
    callbacks.bannerCollapsed.push_back(OnAd(this, link_, &Self::Hidden));
    // An expanded banner says nothing yet: its collapse is the event.
    link_.Listen(sdk, std::move(callbacks));
}

ApplovinRevenueEvents::ApplovinRevenueEvents(
    Sdk::AdsMediation::MediationSdk& sdk,
    std::shared_ptr<AdsMediation::IEngineMainThreadDispatcher> dispatcher)
    : link_(std::move(dispatcher)) {
    using Self = ApplovinRevenueEvents;
    using Format = EventDataTranslation::AdFormat;
    Sdk::AdsMediation::SdkCallbacks callbacks;
    // All three formats end in the same ImpressionRevenue signal; a listener tells them apart by
    // AdFormat, which is "Interstitial" for this one.
    callbacks.interstitialRevenuePaid.push_back(
        OnRevenue(this, link_, &Self::ImpressionRevenue, Format::Interstitial));
    callbacks.rewardedRevenuePaid.push_back(
        OnRevenue(this, link_, &Self::ImpressionRevenue, Format::RewardedVideo));
    callbacks.bannerRevenuePaid.push_back(OnRevenue(this, link_, &Self::ImpressionRevenue, Format::Banner));
    link_.Listen(sdk, std::move(callbacks));
}

// ---- composition ----

ApplovinSystemComposer::ApplovinSystemComposer(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
    std::shared_ptr<ApplovinData> data,
    std::shared_ptr<AdsMediation::IAdMediationInitializerService> initializers,
    std::shared_ptr<AdsMediation::IAdMediationAdapterRegistry> adapters,
    std::shared_ptr<AdsMediation::IAdMediationEventsFacadeRegistry> events,
    std::shared_ptr<Sdk::AdsMediation::MediationSdk> sdkGiven,
    std::shared_ptr<AdsMediation::IEngineMainThreadDispatcher> mainThread)
    : sdk(sdkGiven ? std::move(sdkGiven) : std::make_shared<Sdk::AdsMediation::MediationSdk>()) {
    // `sdk` is never null from here on, since the initializer list makes a new one when none is
    // given; the translators below dereference it. The initializer comes first because the boot
    // command needs it.
    initializer = std::make_shared<ApplovinInitializationHandler>(data, sdk);
    bootCommand = std::make_shared<InitializeOnBootCompletedCommand>(data, lifeCycle, initializer);
    // The core gets the same object that the boot command holds. If both start it, the second call
    // returns at once on its flag. A null registry is skipped, while the object is still built and
    // kept as a member.
    if (initializers) initializers->Register(initializer);
    adapter = std::make_shared<ApplovinAdMediationAdapter>(sdk);
    if (adapters) adapters->Register(adapter);

    // Without a given dispatcher, one drained each frame is made. It is shared by all main-thread
    // translators, so their events go through a single queue.
    if (!mainThread) mainThread = AdsMediation::EngineMainThreadDispatcher::CreateDrainedEachFrame();
    // Runs handlers straight away on the calling thread, so listeners of the "NotInMainThread"
    // sets must not touch anything bound to the main thread.
    auto immediate = std::make_shared<AdsMediation::DummyMainThreadDispatcher>();
    // Subscription order is the SDK's call order: for every callback the main-thread copy is
    // queued before the immediate copy runs.
    auto revenue = std::make_shared<ApplovinRevenueEvents>(*sdk, mainThread);
    eventsFacade = std::make_shared<AdsMediation::AdMediationEventsFacade>();
    // Each pair below builds the main-thread translator before its immediate twin, since
    // construction is what subscribes; swapping two lines swaps the order of delivery to the
    // dispatchers.
    eventsFacade->sdk = std::make_shared<ApplovinSDKEvents>(*sdk, mainThread);
    eventsFacade->sdkNotInMainThread = std::make_shared<ApplovinSDKEvents>(*sdk, immediate);
    eventsFacade->interstitial = std::make_shared<ApplovinInterstitialEvents>(*sdk, mainThread);
    eventsFacade->interstitialNotInMainThread = std::make_shared<ApplovinInterstitialEvents>(*sdk, immediate);
    eventsFacade->rewarded = std::make_shared<ApplovinRewardedVideoEvents>(*sdk, mainThread);
    eventsFacade->rewardedNotInMainThread = std::make_shared<ApplovinRewardedVideoEvents>(*sdk, immediate);
    eventsFacade->banner = std::make_shared<ApplovinBannerEvents>(*sdk, mainThread);
    eventsFacade->bannerNotInMainThread = std::make_shared<ApplovinBannerEvents>(*sdk, immediate);
    // Revenue has no immediate twin: its listeners are reached only through the main-thread
    // dispatcher.
    eventsFacade->revenue = revenue;
    // Registered last, so the core receives a facade whose sets are all filled in.
    if (events) events->Register(eventsFacade);
}

ApplovinSystemComposer::ApplovinSystemComposer(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
    std::shared_ptr<ApplovinData> data,
    std::shared_ptr<AdsMediation::IAdMediationInitializerService> initializers,
    std::shared_ptr<AdsMediation::IAdMediationAdapterRegistry> adapters,
    std::shared_ptr<AdsMediation::IAdMediationEventsFacadeRegistry> events,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter)
    : ApplovinSystemComposer(std::move(lifeCycle), std::move(data), std::move(initializers),
                             std::move(adapters), std::move(events), nullptr, nullptr) {
    // The delegated constructor has finished by now, so `sdk` is the newly made one: the two null
    // arguments above ask for an own SDK and the default dispatcher.
    if (DevelopmentAdsFill()) sdk->SetDefaultFill({.fills = true});
    // Given the same SDK as the adapter, so what the adapter shows is what the placeholder
    // presents.
    FakeAdPlayer::Create(sdk, std::move(viewPresenter));
}

bool ApplovinSystemComposer::DevelopmentAdsFill() {
    // Comes before the environment is read, so the variable has no effect outside development
    // builds.
    if (!Brisevale::Build::IsDevelopmentBuild()) return false;
    // Named as every setting is in the environment: the game's prefix, then the setting's name.
    const char* value = std::getenv("BRISEVALE_DEV_ADS_FILL");
    // getenv returns null for an unset variable, so that test has to come first. Unset, "" and "0"
    // give false; "1" gives true, and so do "false" and "00", because only the exact text "0"
    // switches it off.
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

// Describes the types to the registry by name. The names are strings the compiler cannot check, so
// renaming a class or namespace leaves them as they were.
void RegisterApplovinTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.applovin");
    assembly.Class<ApplovinData>("KorvaneModules.ApplovinMediation.ApplovinData")
        .Implements<AdsMediation::IAdMediationDataGetter>();
    // Lists the constructor that ends in the view presenter, not the one taking an SDK and a
    // dispatcher. Types and parameter names pair up by position, six of each, so a change to that
    // constructor has to be made in both lists.
    assembly.Class<ApplovinSystemComposer>("KorvaneModules.ApplovinMediation.ApplovinSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<ApplovinData>,
                     std::shared_ptr<AdsMediation::IAdMediationInitializerService>,
                     std::shared_ptr<AdsMediation::IAdMediationAdapterRegistry>,
                     std::shared_ptr<AdsMediation::IAdMediationEventsFacadeRegistry>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>>(
            {.Parameters = {"applicationLifeCycleEvents", "applovinData", "adMediationInitializerService",
                            "adMediationAdapterRegistry", "adMediationEventsFacadeRegistry",
                            "viewPresenter"}});
}

} // namespace KorvaneModules::ApplovinMediation
