/*
 * Answers the ads packages' questions from the game's own services, fills the set-up records for
 * mediation and attribution, and asks for ads when events call for them. Three composers build
 * their products in the constructor and leave them in public fields, which RegisterAdsClientTypes
 * publishes by name. The fourth, AdsCommonSystemComposer, publishes none and works through the
 * subscriptions its two private objects hold. One of these leads from boot completion to the
 * safe-area snapshot, the other from SDK start or a configuration change to RequestAds. Handlers
 * capture a bare this, so the subscriptions are kept as members of the object they call.
 */
#include "game/ads/AdsClient.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/constants/Constants.h"
#include "core/system_info/ISystemInfo.h"
#include "economy/ads/AdsClientConfigs.h"
#include "economy/ads/PayingUser.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/ads/mediation/ApplovinMediation.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/audio/IAudioSettings.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/ads/Interstitials.h"
#include "game/ads/NoAds.h"
#include "game/ads/personalized/PersonalizedAds.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/sdk/ads_mediation/ConsentFormSdk.h"
#include "platform/sdk/attribution/AttributionSdk.h"
#include "services/user_settings/IUserSettings.h"
#include "ui/safe_area/SafeArea.h"

namespace Client::Ads {

using namespace KorvaneModules;

// Reads the flags at once so that a resume with no pause before it writes back real settings and
// not the true defaults. Without audio settings the defaults stay and are not written anywhere.
MusicControlProvider::MusicControlProvider(std::shared_ptr<AudioSystem::IAudioSettings> audio)
    : audio_(std::move(audio)) {
    if (!audio_) return;
    soundState_ = audio_->IsAllowedToPlaySoundEffects();
    musicState_ = audio_->IsAllowedToPlayMusic();
}

// With sound on and music off, the first pause saves true and false, then turns both off. If a
// second pause got past the guard it would save false and false, and the resume would leave the
// sound off.
void MusicControlProvider::PauseMusic() {
    if (isPaused_ || !audio_) return;
    // Read again here because the player may have changed the settings since construction. This
    // must come before the two writes below, or the saved flags would be the silenced ones.
    soundState_ = audio_->IsAllowedToPlaySoundEffects();
    musicState_ = audio_->IsAllowedToPlayMusic();
    audio_->SetIsAllowedToPlaySoundEffects(false);
    audio_->SetIsAllowedToPlayMusic(false);
    isPaused_ = true;
}

// Pauses are not counted, so one resume ends any number of them. The flag is cleared even without
// audio settings, and the next pause then saves afresh.
void MusicControlProvider::ResumeMusic() {
    isPaused_ = false;
    if (!audio_) return;
    audio_->SetIsAllowedToPlaySoundEffects(soundState_);
    audio_->SetIsAllowedToPlayMusic(musicState_);
}

::Fibers::Routine PersonalizedAdsLoadingViewController::ShowLoadingView() {
    co_return;
}

::Fibers::Routine PersonalizedAdsLoadingViewController::CloseLoadingView() {
    co_return;
}

// Passes a session's attempt start on as a signal without data, so listeners do not depend on the
// session types. Without session events the signal exists but nothing here raises it. The
// subscription is declared after the signal and is therefore destroyed before it.
AdsLevelEvents::AdsLevelEvents(std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents) {
    if (levelSessionEvents)
        sessionAttemptStarted_ = levelSessionEvents->AddAttemptStarted(
            [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>&) {
                attemptStarted_.Raise();
            });
}

// Apart from the configuration factory, each parameter is moved to the one object that uses it.
// The user settings, items and inventory are needed only in the body, for PayingUser, so an
// initializer that moved them would leave it null pointers.
AdsProvidersSystemComposer::AdsProvidersSystemComposer(
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<AudioSystem::IAudioSettings> audioSettings,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Items::IItems> items, std::shared_ptr<InventoryItems::IInventoryItems> inventoryItems,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents)
    : gameProgressionProvider(
          std::make_shared<KorvaneModules::Ads::GameProgressionProvider>(std::move(mainLevelsProgression))),
      adsLevelEvents(std::make_shared<AdsLevelEvents>(std::move(levelSessionEvents))),
      musicControlProvider(std::make_shared<MusicControlProvider>(std::move(audioSettings))),
      personalizedAdsLoadingViewController(std::make_shared<PersonalizedAdsLoadingViewController>()),
      bannerViewProvider(std::make_shared<BannerViewProvider>()),
      adAvailabilityProvider(std::make_shared<AdAvailabilityProvider>()),
      userMessagingPlatform(std::make_shared<AdsMediation::UserMessagingPlatform>(
          std::make_shared<Sdk::AdsMediation::ConsentFormSdk>())) {
    // A missing "InterstitialConfig" reads as its defaults: no purchase removes interstitials.
    auto payingUser = std::make_shared<KorvaneModules::Ads::PayingUser>(
        configurationGetterFactory ? configurationGetterFactory->GetConfiguration<InterstitialConfig>()
                                   : nullptr,
        std::move(userSettings), std::move(items), std::move(inventoryItems));
    // Both fields share one object, so what comes in through the updater is what the provider
    // answers from. The copy has to come before the move, which empties the local pointer.
    payingUserProvider = payingUser;
    payingUserUpdater = std::move(payingUser);
}

// Turns configuration into one plain record. The "ApplovinConfig" values are read once, here, so a
// later change of that configuration does not reach the record; the ad units are given their
// getter instead of a value.
ApplovinClientSystemComposer::ApplovinClientSystemComposer(
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory) {
    std::shared_ptr<Applovin::ApplovinConfig> config =
        configurationGetterFactory
            ? configurationGetterFactory->GetConfiguration<Applovin::ApplovinConfig>()->Get()
            : nullptr;
    // A default record stands in for a missing one, so the code below need not check config
    // itself. Its interstitial and rewarded sections can still be absent and are checked one by
    // one.
    if (!config) config = std::make_shared<Applovin::ApplovinConfig>();
    // Without system info the device id is the empty string.
    applovinData = std::make_shared<ApplovinMediation::ApplovinData>(systemInfo ? systemInfo->GetDeviceId()
                                                                                : std::string());
    applovinData->mediationName = "Applovin";
    // The three constants go in next to the getter, which is null when there is no configuration
    // factory, so the unit ids do not depend on configuration alone.
    applovinData->adUnitData = std::make_shared<AdsMediation::AdUnitsData>(
        configurationGetterFactory
            ? configurationGetterFactory->GetConfiguration<AdsMediation::AdUnitsConfig>()
            : nullptr,
        ::Constants::INTERSTITIAL_ADUNIT, ::Constants::REWARDED_VIDEO_ADUNIT, ::Constants::BANNER_ADUNIT);
    const auto& interstitial = config->InterstitialConfig;
    // A missing section and a missing ad unit both become the empty string, so the next line has
    // one case to test. A unit configured as "" also gets "DefaultInterstitial", while "Level_End"
    // would be kept as it is.
    const std::string adUnit = interstitial && interstitial->AdUnit ? *interstitial->AdUnit : std::string();
    applovinData->interstitialPlacementName = adUnit.empty() ? "DefaultInterstitial" : adUnit;
    applovinData->initializeSDKAutomatically = true;
    // A missing section gives priority 0, the same as a section that sets 0; the rewarded priority
    // below follows the same rule.
    applovinData->interstitialAdPriority = interstitial ? interstitial->Priority : 0;
    applovinData->rewardedVideoAdPriority =
        config->RewardedVideoConfig ? config->RewardedVideoConfig->Priority : 0;
    applovinData->muteAds = config->MuteAds;
}

// Holds the object until boot completion, so the caller need not keep it. The command itself must
// live until then, because its subscription calls back into it. With no life cycle Initialize is
// not called from here.
InitializeCommand::InitializeCommand(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
    std::shared_ptr<IInitializable> initializable)
    : initializable_(std::move(initializable)) {
    if (lifeCycle)
        boot_ = lifeCycle->BootCompleted().Subscribe([this] {
            if (initializable_) initializable_->Initialize();
        });
}

SafeAreaObserver::SafeAreaObserver(std::shared_ptr<KorvaneModules::Ads::IRewardedVideoEvents> rewardedVideos,
                                   std::shared_ptr<KorvaneModules::Ads::IInterstitialEvents> interstitials)
    : rewardedVideos_(std::move(rewardedVideos)), interstitials_(std::move(interstitials)) {}

// Either source may be null, and the other then works alone. Both lead to the same handler, so it
// does not matter which kind of ad comes first. Calling this again after the first ad would listen
// anew and take another snapshot.
void SafeAreaObserver::Initialize() {
    if (rewardedVideos_)
        rewardedImpression_ = rewardedVideos_->OnRewardedVideoImpression().Subscribe(
            [this](const KorvaneModules::Ads::RewardedVideoEventData&) { OnFirstImpression(); });
    if (interstitials_)
        interstitialImpression_ = interstitials_->OnInterstitialImpression().Subscribe(
            [this](const KorvaneModules::Ads::InterstitialEventData&) { OnFirstImpression(); });
}

// Drops both subscriptions, not just the one that fired: after a rewarded video has frozen the
// area, a later interstitial changes nothing. They go before the snapshot, so an impression raised
// while it is taken cannot come back in here. One of them is dropped from within its own callback.
void SafeAreaObserver::OnFirstImpression() {
    rewardedImpression_.Reset();
    interstitialImpression_.Reset();
    KorvaneUI::SafeAreaGetter::CreateSnapshot();
}

// Subscribes to two triggers that do not wait for each other. The event sources are used only here
// and not stored; the presenters are kept for later requests. A null source just means that its
// trigger is absent.
AdRequester::AdRequester(std::shared_ptr<AdsMediation::IAdMediationEventsFacade> mediationEvents,
                         std::shared_ptr<KorvaneModules::Ads::IInterstitialPresenter> interstitials,
                         std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter> rewardedVideos,
                         std::shared_ptr<KorvaneModules::Ads::IBannerPresenter> banners,
                         std::shared_ptr<KorvaneModules::Ads::IAdConfigurationProvider> configuration,
                         std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUser)
    : interstitials_(std::move(interstitials)), rewardedVideos_(std::move(rewardedVideos)),
      banners_(std::move(banners)), payingUser_(std::move(payingUser)) {
    if (auto sdk = mediationEvents ? mediationEvents->SDKEvents() : nullptr)
        sdkInitialized_ = sdk->SDKInitialized().Subscribe([this](const AdsMediation::SDKInfo& info) {
            // A report of a failed start is ignored, and requests then wait for a later good
            // report or a configuration change.
            if (info.IsInitialized) RequestAds();
        });
    if (configuration)
        configurationChanged_ = configuration->OnConfigurationChanged().Subscribe([this] { RequestAds(); });
}

// Can run many times in one session, so the presenters must accept repeated requests.
void AdRequester::RequestAds() {
    if (rewardedVideos_) rewardedVideos_->RequestVideo();
    // Rewarded videos are asked for above this line because a paying user leaves here, before
    // interstitials and banners. The status is read on each call, so a purchase counts from the
    // next request on. With no provider the user is treated as not paying.
    if (payingUser_ && payingUser_->IsPayingUser()) return;
    if (interstitials_) interstitials_->RequestInterstitial();
    if (rewardedVideos_) rewardedVideos_->RequestVideo();
    if (banners_) banners_->RequestBanner();
}

// The observer and the requester are reached only through the two private members, so the composer
// has to stay alive for as long as their subscriptions should work. Events and presenters for the
// same ad kind are separate parameters: events go to the observer, presenters to the requester.
AdsCommonSystemComposer::AdsCommonSystemComposer(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
    std::shared_ptr<AdsMediation::IAdMediationEventsFacade> mediationEvents,
    std::shared_ptr<KorvaneModules::Ads::IInterstitialPresenter> interstitialPresenter,
    std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter,
    std::shared_ptr<KorvaneModules::Ads::IBannerPresenter> bannerPresenter,
    std::shared_ptr<KorvaneModules::Ads::IAdConfigurationProvider> adConfigurationProvider,
    std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUserProvider,
    std::shared_ptr<KorvaneModules::Ads::IRewardedVideoEvents> rewardedVideoEvents,
    std::shared_ptr<KorvaneModules::Ads::IInterstitialEvents> interstitialEvents)
    : initializeCommand_(std::make_shared<InitializeCommand>(
          std::move(lifeCycle),
          std::make_shared<SafeAreaObserver>(std::move(rewardedVideoEvents), std::move(interstitialEvents)))),
      requester_(std::make_shared<AdRequester>(
          std::move(mediationEvents), std::move(interstitialPresenter), std::move(rewardedVideoPresenter),
          std::move(bannerPresenter), std::move(adConfigurationProvider), std::move(payingUserProvider))) {}

// Reads the getter each time, so a changed configuration shows up in the next map. A missing
// getter, record, rewarded section or unit list gives an empty map. The local config pointer keeps
// the list alive during the loop.
std::map<std::string, std::string> RewardedVideoPlacementNamesProvider::Get() {
    std::map<std::string, std::string> names;
    std::shared_ptr<Applovin::ApplovinConfig> config = configGetter_ ? configGetter_->Get() : nullptr;
    if (!config || !config->RewardedVideoConfig || !config->RewardedVideoConfig->AdUnitConfig) return names;
    // The emplace does not overwrite: units ("shop", "A") and ("shop", "B") leave "shop" with "A".
    // Units without a group share the key "", so only the first of them is kept. A missing
    // placement name is stored as an empty string.
    for (const Applovin::AdUnitConfig& unit : *config->RewardedVideoConfig->AdUnitConfig)
        names.emplace(unit.AdGroupContext.value_or(""), unit.PlacementName.value_or(""));
    return names;
}

// Asks the SDK on each call and keeps no copy, so callers get whatever id it gives at that moment.
std::string AppsFlyerMobileMeasurementPartnerId::Get() {
    return Sdk::Attribution::AppsFlyer::getAppsFlyerId();
}

// Takes only the key and the app id from the built configuration. Any other setting made there is
// not carried over, which is why the debug flag is set again on the new record.
AppsFlyerClientSystemComposer::AppsFlyerClientSystemComposer()
    : mobileMeasurementPartnerId(std::make_shared<AppsFlyerMobileMeasurementPartnerId>()) {
    const AppsFlyer::AppsFlyerConfig built = AppsFlyer::BuildAppsFlyerConfig();
    appsFlyerConfig = std::make_shared<AppsFlyer::AppsFlyerConfig>(
        built.DevKey, built.AppId, Sdk::Attribution::MediationNetwork::DirectMonetization, "", "");
    appsFlyerConfig->IsDebug = false;
}

// Makes the composers and configuration records known to the type registry by name. The names are
// plain strings that the compiler cannot check against the classes, so a renamed class or field
// has to be changed here by hand.
void RegisterAdsClientTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    // The interface type of the mobileMeasurementPartnerId field registered further down.
    game.Interface<Analytics::IMobileMeasurementPartnerUserId>(
        "KorvaneModules.Analytics.IMobileMeasurementPartnerUserId");
    // Registers the record that PayingUser is given. The ApplovinConfig member that is also called
    // InterstitialConfig is read as part of that other record, under its own key.
    Configuration::RegisterConfigurationModule<InterstitialConfig>(game, "Client.Ads.InterstitialConfig",
                                                                   InterstitialConfig::ConfigurationKey);
    Configuration::RegisterConfigurationModule<Applovin::ApplovinConfig>(
        game, "Client.Ads.Applovin.ApplovinConfig", Applovin::ApplovinConfig::ConfigurationKey);
    game.Class<AppsFlyerClientSystemComposer>("Client.Ads.AppsFlyerClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("mobileMeasurementPartnerId", &AppsFlyerClientSystemComposer::mobileMeasurementPartnerId)
        .Field("appsFlyerConfig", &AppsFlyerClientSystemComposer::appsFlyerConfig);
    // C++ keeps no parameter names at run time, so they are listed by hand, in the same order as
    // the constructor's types: seven types, seven names. A new provider needs a Field line here as
    // well as a member, or the registry does not know of it.
    game.Class<AdsProvidersSystemComposer>("Client.Ads.AdsProvidersSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<AudioSystem::IAudioSettings>, std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Items::IItems>, std::shared_ptr<InventoryItems::IInventoryItems>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>>(
            {.Parameters = {"mainLevelsProgression", "audioSettings", "userSettings",
                            "configurationGetterFactory", "items", "inventoryItems", "levelSessionEvents"}})
        .Field("gameProgressionProvider", &AdsProvidersSystemComposer::gameProgressionProvider)
        .Field("adsLevelEvents", &AdsProvidersSystemComposer::adsLevelEvents)
        .Field("musicControlProvider", &AdsProvidersSystemComposer::musicControlProvider)
        .Field("payingUserProvider", &AdsProvidersSystemComposer::payingUserProvider)
        .Field("payingUserUpdater", &AdsProvidersSystemComposer::payingUserUpdater)
        .Field("personalizedAdsLoadingViewController",
               &AdsProvidersSystemComposer::personalizedAdsLoadingViewController)
        .Field("bannerViewProvider", &AdsProvidersSystemComposer::bannerViewProvider)
        .Field("adAvailabilityProvider", &AdsProvidersSystemComposer::adAvailabilityProvider)
        .Field("userMessagingPlatform", &AdsProvidersSystemComposer::userMessagingPlatform);
    // The order of the two names matters as above; the one product is the finished set-up record.
    game.Class<ApplovinClientSystemComposer>("Client.Ads.Applovin.ApplovinClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"systemInfo", "configurationGetterFactory"}})
        .Field("applovinData", &ApplovinClientSystemComposer::applovinData);
    // No Field lines follow because this composer has no products. Its nine names must stay in
    // step with its nine constructor types.
    game.Class<AdsCommonSystemComposer>("Client.Ads.AdsCommonSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<AdsMediation::IAdMediationEventsFacade>,
                     std::shared_ptr<KorvaneModules::Ads::IInterstitialPresenter>,
                     std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter>,
                     std::shared_ptr<KorvaneModules::Ads::IBannerPresenter>,
                     std::shared_ptr<KorvaneModules::Ads::IAdConfigurationProvider>,
                     std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider>,
                     std::shared_ptr<KorvaneModules::Ads::IRewardedVideoEvents>,
                     std::shared_ptr<KorvaneModules::Ads::IInterstitialEvents>>(
            {.Parameters = {"lifeCycle", "mediationEvents", "interstitialPresenter", "rewardedVideoPresenter",
                            "bannerPresenter", "adConfigurationProvider", "payingUserProvider",
                            "rewardedVideoEvents", "interstitialEvents"}});
    // These parts of the game's ads code register themselves with the same registry, so one call
    // to this function covers them too.
    RegisterInterstitialsTypes(registry);
    PersonalizedAds::RegisterPersonalizedAdsTypes(registry);
    NoAds::RegisterNoAdsTypes(registry);
}

} // namespace Client::Ads
