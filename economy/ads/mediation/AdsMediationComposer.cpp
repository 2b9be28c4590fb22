/*
 * Builds the whole mediation object graph in one constructor and describes its types to the
 * reflection registry. Objects are made in dependency order, and several are shared on purpose:
 * the event composite, the adapter registry, the request trigger, the limiters and the sequential
 * data must be the same instances for the requesters, providers and facades that use them. Nothing
 * is handed to the presenters during construction. That waits for the SDK's started event, when
 * the listener calls AdUnitsInitializer::Initialize, which picks the sequential or the default
 * providers.
 */
#include "economy/ads/mediation/AdsMediationComposer.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "economy/ads/BannerPresenter.h"
#include "economy/ads/InterstitialPresenter.h"
#include "economy/ads/RewardedVideoPresenter.h"
#include "economy/ads/mediation/MediationConsole.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/timers/TimeTracker.h"
#include "services/ads_mediation/AdsMediationConfig.h"

namespace KorvaneModules::AdsMediation {

// The config getter and the three presenters may be null, as Initialize checks each of them. The
// sequential initializer and the two sequential providers are used without a check once the
// configuration is enabled, so they must be set.
AdUnitsInitializer::AdUnitsInitializer(std::shared_ptr<Configuration::IConfigGetter<AdUnitsConfig>> config,
                                       std::shared_ptr<SequentialAdUnitsInitializer> sequential,
                                       std::shared_ptr<Ads::IInterstitialPresenter> interstitials,
                                       std::shared_ptr<Ads::IRewardedVideoPresenter> videos,
                                       std::shared_ptr<Ads::IBannerPresenter> banners,
                                       std::shared_ptr<DefaultInterstitialProvider> defaultInterstitial,
                                       std::shared_ptr<DefaultRewardedVideoProvider> defaultVideo,
                                       std::shared_ptr<DefaultBannerProvider> defaultBanner,
                                       std::shared_ptr<SequentialInterstitialProvider> sequentialInterstitial,
                                       std::shared_ptr<SequentialRewardedVideoProvider> sequentialVideo)
    : config_(std::move(config)), sequential_(std::move(sequential)),
      interstitials_(std::move(interstitials)), videos_(std::move(videos)), banners_(std::move(banners)),
      defaultInterstitial_(std::move(defaultInterstitial)), defaultVideo_(std::move(defaultVideo)),
      defaultBanner_(std::move(defaultBanner)), sequentialInterstitial_(std::move(sequentialInterstitial)),
      sequentialVideo_(std::move(sequentialVideo)) {}

// Chooses the providers once for the run. A configuration that arrives or changes after the first
// call has no effect, because later calls return early.
void AdUnitsInitializer::Initialize() {
    // The SDK may say it started more than once; the providers are handed over once.
    if (hasRun_) return;
    // Set before any work, so a call that comes back in while a presenter is registering also
    // returns at once.
    hasRun_ = true;
    auto config = config_ ? config_->Get() : nullptr;
    // No getter, no record and a disabled record all lead to the same place: the default
    // providers.
    if (!config || !config->Enabled) {
        // Each presenter is checked by itself, so a missing one does not stop the others from
        // getting their provider.
        if (interstitials_) interstitials_->Register(defaultInterstitial_);
        if (videos_) videos_->RegisterRewardedVideoProvider(defaultVideo_);
        if (banners_) banners_->RegisterProvider(defaultBanner_);
        return;
    }
    // The order counts: the units are set up first, then the providers that draw on them are
    // enabled, and only then do the presenters receive them. Registering earlier would let a
    // presenter use a provider that is not yet enabled.
    sequential_->Initialize();
    sequentialInterstitial_->Enable();
    sequentialVideo_->Enable();
    if (interstitials_) interstitials_->Register(sequentialInterstitial_);
    if (videos_) videos_->RegisterRewardedVideoProvider(sequentialVideo_);
    if (banners_) banners_->RegisterProvider(defaultBanner_);
    KorvaneLogging::Log::Debug(AdsMediationLogCategory::Instance(),
                               [] { return "Multiple ad units initialized."; });
}

AdUnitsInitializationListener::AdUnitsInitializationListener(
    const std::shared_ptr<IAdMediationEventsFacade>& events, std::shared_ptr<AdUnitsInitializer> initializer)
    : initializer_(std::move(initializer)) {
    // Without a facade, or without SDK events on it, there is no subscription, and this listener
    // never starts the initializer.
    if (events && events->SDKEvents())
        initialized_ = events->SDKEvents()->SDKInitialized().Subscribe(
            [this](const SDKInfo&) { initializer_->Initialize(); });
}

// The consent platform, the mediation data and the configuration getters may be null and are
// checked below. The other services are passed on unchecked to the objects that use them.
AdsMediationSystemComposer::AdsMediationSystemComposer(
    std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<IUserMessagingPlatform> consentPlatform,
    std::shared_ptr<IPersonalizedAdsLoadingViewController> loadingView,
    std::shared_ptr<ITrackingStatus> trackingStatus, std::shared_ptr<IAdMediationDataGetter> mediationData,
    std::shared_ptr<Ads::IInterstitialPresenter> interstitialPresenter,
    std::shared_ptr<Ads::IRewardedVideoPresenter> rewardedVideoPresenter,
    std::shared_ptr<Ads::IBannerPresenter> bannerPresenter,
    std::shared_ptr<IAdAvailabilityProvider> adAvailability,
    std::shared_ptr<Ads::IMusicControlProvider> musicControl,
    std::shared_ptr<TimeTracking::ITimeTracker> timers,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetters) {
    // The console command and the public field get the same service, so both act on one state.
    adMediationInitializerService = std::make_shared<AdMediationInitializerService>();
    InitializeMediationsConsoleCommand::InjectDependencies(adMediationInitializerService);
    adMediationAdapterRegistry = std::make_shared<AdMediationAdapterComposite>();
    // Kept by its concrete type because it is published twice, as the registry and as the facade.
    // Both fields point to this one object, so what is registered through one is there for the
    // other.
    auto events = std::make_shared<AdMediationEventsFacadeComposite>();
    adMediationEventsFacadeRegistry = events;
    adMediationEventsFacade = events;
    // The console's commands keep their services from here on.
    [[maybe_unused]] const AdMediationConsoleCommands mediationCommands(adMediationAdapterRegistry, events);
    // Only the construction of these command objects matters. They are locals and are gone when
    // the constructor returns.
    [[maybe_unused]] const AdMediationInterstitialConsoleCommands interstitialCommands(
        mediationData, events, adMediationAdapterRegistry);
    [[maybe_unused]] const AdMediationRewardedVideoCommands rewardedVideoCommands(mediationData, events,
                                                                                  adMediationAdapterRegistry);

    // The form sees the consent platform through the console's cheat, which can count it answered.
    auto cheats = consentPlatform ? std::make_shared<CheatsUserMessagingPlatform>(consentPlatform) : nullptr;
    // Null when there is no consent platform, since the wrapper is made only around a real one.
    OverrideHasShownFormBeforeConsoleCommand::InjectDependencies(cheats);
    auto reporter = std::make_shared<PersonalizedAdsConsentAnalyticsReporter>(analytics);
    // The wrapper is passed when it exists. When it does not, consentPlatform is null as well, so
    // the controller then gets no platform at all.
    personalizedAdsFormController = std::make_shared<PersonalizedAdsFormController>(
        cheats ? std::shared_ptr<IUserMessagingPlatform>(cheats) : consentPlatform, loadingView,
        trackingStatus, reporter);
    // One trigger serves the four requesters, the three default providers and the public field, so
    // a request made through any of them is announced in the same place. The local keeps the
    // concrete type, the field only the interface.
    auto trigger = std::make_shared<RequestEventsTrigger>();
    requestEventsTrigger = trigger;

    // Null without a getter factory, which AdUnitsInitializer reads as the configured units being
    // off.
    auto unitsConfig =
        configurationGetters ? configurationGetters->GetConfiguration<AdUnitsConfig>() : nullptr;
    auto swapConfig =
        configurationGetters ? configurationGetters->GetConfiguration<InterstitialsSwapConfig>() : nullptr;

    // Shared by the provider and the units facade, so both see the same set of created units.
    auto registry = std::make_shared<AdUnitRegistry>();
    auto resetter = std::make_shared<NoFillCountDailyResetter>(timers);
    auto factory =
        std::make_shared<AdUnitFactory>(events, adMediationAdapterRegistry, mediationData, timers, resetter);
    // The default providers, the sequential initializer and the facade all get their units through
    // this one provider.
    auto provider = std::make_shared<AdUnitProvider>(factory, registry);

    // The cache limits are read once, now: a later configuration waits for the next launch.
    auto unitsData = mediationData ? mediationData->AdUnitData() : nullptr;
    // The limit is 0 when there is no unit data. The field and the requesters hold the same
    // limiter, as does the sequential provider built further down.
    rewardedLimiter =
        std::make_shared<AdsFilledLimiter>(unitsData ? unitsData->MaxRewardedVideosCached() : 0);
    interstitialLimiter =
        std::make_shared<AdsFilledLimiter>(unitsData ? unitsData->MaxInterstitialsCached() : 0);

    // Each sequential requester gets the limiter of its own format only, so a full cache of
    // rewarded videos is not counted against interstitials.
    auto rewardedSequential = std::make_shared<RewardedSequentialAdUnitsRequester>(trigger, rewardedLimiter);
    auto interstitialSequential =
        std::make_shared<InterstitialSequentialAdUnitsRequester>(trigger, interstitialLimiter);
    // The standard requesters take both limiters, rewarded first. The two have the same type, so
    // swapping them would still compile.
    auto rewardedStandard =
        std::make_shared<StandardAdUnitRequester>(trigger, rewardedLimiter, interstitialLimiter);
    auto interstitialStandard =
        std::make_shared<StandardAdUnitRequester>(trigger, rewardedLimiter, interstitialLimiter);

    // The facade and both sequential providers share this strategy, so they rank units by the same
    // rule.
    auto strategy = std::make_shared<HighestRevenueSelectionStrategy>();
    // The common ground of the sequential side: the initializer, orchestrator, facade and both
    // sequential providers all hold this object. A second instance would leave some of them
    // looking at different units.
    auto sequentialData = std::make_shared<SequentialAdUnitsData>();
    auto sequentialInitializer =
        std::make_shared<SequentialAdUnitsInitializer>(sequentialData, provider, mediationData);

    auto requestsReporter = std::make_shared<AdRequestsAnalyticsReporter>(analytics);
    // Rewarded requesters come before interstitial ones, and sequential before standard. The two
    // standard requesters share a type, so the compiler would not notice if they traded places.
    auto orchestrator = std::make_shared<AdUnitRequestOrchestrator>(
        sequentialData, requestsReporter, rewardedSequential, rewardedStandard, interstitialSequential,
        interstitialStandard);
    adUnitsFacade =
        std::make_shared<AdUnitsFacade>(events, registry, provider, orchestrator, strategy, sequentialData);
    // Has to follow the units facade, which the replace checker holds, and to come before the
    // video providers, which take the swap facade.
    interstitialSwapFacade = std::make_shared<InterstitialSwapFacade>(
        std::make_shared<InterstitialAdUnitReplaceChecker>(adUnitsFacade, swapConfig));

    auto form = personalizedAdsFormController;
    // The default providers fetch units through the provider and announce requests on the trigger.
    // They take no limiter and no orchestrator.
    auto defaultInterstitial =
        std::make_shared<DefaultInterstitialProvider>(mediationData, adAvailability, form, trigger, provider);
    auto defaultVideo = std::make_shared<DefaultRewardedVideoProvider>(
        mediationData, adAvailability, form, trigger, provider, interstitialSwapFacade);
    auto defaultBanner =
        std::make_shared<DefaultBannerProvider>(mediationData, adAvailability, form, trigger, provider);
    // The sequential providers leave requesting to the orchestrator, so they take no trigger. They
    // also listen to the events of their own format and get the music control.
    auto sequentialInterstitial = std::make_shared<SequentialInterstitialProvider>(
        mediationData, adAvailability, events->InterstitialEvents(), form, musicControl, interstitialLimiter,
        sequentialData, orchestrator, strategy);
    auto sequentialVideo = std::make_shared<SequentialRewardedVideoProvider>(
        mediationData, adAvailability, events->RewardedVideoEvents(), form, musicControl, rewardedLimiter,
        interstitialSwapFacade, sequentialData, orchestrator, strategy);

    // Both sets of providers are passed in, though only one set of full screen providers will be
    // used, because the choice waits for the SDK. The presenters are moved since this is their
    // last use here.
    adUnitsInitializer = std::make_shared<AdUnitsInitializer>(
        unitsConfig, sequentialInitializer, std::move(interstitialPresenter),
        std::move(rewardedVideoPresenter), std::move(bannerPresenter), defaultInterstitial, defaultVideo,
        defaultBanner, sequentialInterstitial, sequentialVideo);
    // Made last: from here on an SDK event can run Initialize, and everything that it reaches must
    // already exist.
    adUnitsInitializationListener =
        std::make_shared<AdUnitsInitializationListener>(events, adUnitsInitializer);
}

// Makes these types known to reflection by name. The names are plain strings, so renaming a C++
// type does not change them and they must be kept in step by hand.
void RegisterAdsMediationTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.adsmediation");
    // Read through the composer's getters: unregistered, they answered no record at all.
    Configuration::RegisterConfigurationModule<AdUnitsConfig>(
        assembly, "KorvaneModules.AdsMediation.AdUnitsConfig", "AdUnitsConfig");
    Configuration::RegisterConfigurationModule<InterstitialsSwapConfig>(
        assembly, "KorvaneModules.AdsMediation.InterstitialsSwapConfig", "InterstitialsSwapConfig");
    assembly.Interface<IUserMessagingPlatform>("KorvaneModules.AdsMediation.IUserMessagingPlatform");
    assembly.Interface<IPersonalizedAdsLoadingViewController>(
        "KorvaneModules.AdsMediation.IPersonalizedAdsLoadingViewController");
    assembly.Interface<IAdMediationDataGetter>("KorvaneModules.AdsMediation.IAdMediationDataGetter");
    assembly.Interface<IAdAvailabilityProvider>("KorvaneModules.AdsMediation.IAdAvailabilityProvider");
    assembly.Interface<IAdMediationInitializerService>(
        "KorvaneModules.AdsMediation.IAdMediationInitializerService");
    assembly.Interface<IAdMediationAdapterRegistry>(
        "KorvaneModules.AdsMediation.IAdMediationAdapterRegistry");
    assembly.Interface<IAdMediationEventsFacadeRegistry>(
        "KorvaneModules.AdsMediation.IAdMediationEventsFacadeRegistry");
    assembly.Interface<IPersonalizedAdsFormController>(
        "KorvaneModules.AdsMediation.IPersonalizedAdsFormController");
    assembly.Interface<IAdMediationEventsFacade>("KorvaneModules.AdsMediation.IAdMediationEventsFacade");
    assembly.Interface<IAdUnitsFacade>("KorvaneModules.AdsMediation.IAdUnitsFacade");
    assembly.Interface<IInterstitialSwapFacade>("KorvaneModules.AdsMediation.IInterstitialSwapFacade");
    assembly.Interface<IRequestEventsTrigger>("KorvaneModules.AdsMediation.IRequestEventsTrigger");
    // The twelve constructor types and the twelve parameter names are matched by position and must
    // follow the C++ constructor's order. The names need not equal the C++ ones: consentPlatform
    // is userMessagingPlatform here. Only the eight products are listed as fields; the limiters,
    // the initializer and its listener are left out.
    assembly.Class<AdsMediationSystemComposer>("KorvaneModules.AdsMediation.AdsMediationSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<IUserMessagingPlatform>,
                     std::shared_ptr<IPersonalizedAdsLoadingViewController>, std::shared_ptr<ITrackingStatus>,
                     std::shared_ptr<IAdMediationDataGetter>, std::shared_ptr<Ads::IInterstitialPresenter>,
                     std::shared_ptr<Ads::IRewardedVideoPresenter>, std::shared_ptr<Ads::IBannerPresenter>,
                     std::shared_ptr<IAdAvailabilityProvider>, std::shared_ptr<Ads::IMusicControlProvider>,
                     std::shared_ptr<TimeTracking::ITimeTracker>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"analytics", "userMessagingPlatform", "personalizedAdsLoadingViewController",
                            "trackingStatus", "adMediationDataGetter", "interstitialPresenter",
                            "rewardedVideoPresenter", "bannerPresenter", "adAvailabilityProvider",
                            "musicControlProvider", "timeTracker", "configurationGetterFactory"}})
        .Field("adMediationInitializerService", &AdsMediationSystemComposer::adMediationInitializerService)
        .Field("adMediationAdapterRegistry", &AdsMediationSystemComposer::adMediationAdapterRegistry)
        .Field("adMediationEventsFacadeRegistry",
               &AdsMediationSystemComposer::adMediationEventsFacadeRegistry)
        .Field("personalizedAdsFormController", &AdsMediationSystemComposer::personalizedAdsFormController)
        .Field("adMediationEventsFacade", &AdsMediationSystemComposer::adMediationEventsFacade)
        .Field("adUnitsFacade", &AdsMediationSystemComposer::adUnitsFacade)
        .Field("interstitialSwapFacade", &AdsMediationSystemComposer::interstitialSwapFacade)
        .Field("requestEventsTrigger", &AdsMediationSystemComposer::requestEventsTrigger);
}

} // namespace KorvaneModules::AdsMediation
