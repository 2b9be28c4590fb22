#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "economy/ads/AdProviders.h"
#include "economy/ads/AdsClientConfigs.h"
#include "economy/ads/BannerPresenter.h"
#include "economy/ads/InterstitialPresenter.h"
#include "economy/ads/RewardedVideoPresenter.h"
#include "economy/ads/mediation/AdsTargeting.h"
#include "economy/ads/mediation/MediationEvents.h"
#include "economy/ads/mediation/MediationProviders.h"
#include "economy/ads/mediation/PersonalizedAds.h"
#include "services/analytics/MobileMeasurementPartnerUserId.h"
#include "services/platform/attribution/AppsFlyer.h"

#include <map>
#include <memory>
#include <string>

namespace KorvaneModules::AudioSystem {
class IAudioSettings;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::InventoryItems {
class IInventoryItems;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}
namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::Ads {
class IAdConfigurationProvider;
class IGameProgressionProvider;
class IPayingUserProvider;
class IPayingUserUpdater;
} // namespace KorvaneModules::Ads

namespace KorvaneModules::ApplovinMediation {
class ApplovinData;
}

// The game's answers to the ads packages' questions, and the mediation's set-up record.
namespace Client::Ads {

// Silences the game while an ad plays; a second pause keeps the flags of the first.
class MusicControlProvider final : public KorvaneModules::Ads::IMusicControlProvider {
public:
    explicit MusicControlProvider(std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audio);
    void PauseMusic() override;
    void ResumeMusic() override;

private:
    std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audio_;
    bool soundState_ = true;
    bool musicState_ = true;
    bool isPaused_ = false;
};

// There is no loading view while the consent form comes up.
class PersonalizedAdsLoadingViewController final
    : public KorvaneModules::AdsMediation::IPersonalizedAdsLoadingViewController {
public:
    Fibers::Routine ShowLoadingView() override;
    Fibers::Routine CloseLoadingView() override;
};

// The game has no banner area.
class BannerViewProvider final : public KorvaneModules::Ads::IBannerViewProvider {
public:
    void CreateBannerView() override {}
    void HideBannerView() override {}
};

// Banners are off in this game.
class AdAvailabilityProvider final : public KorvaneModules::AdsMediation::IAdAvailabilityProvider {
public:
    bool AreRewardedVideosEnabled() override { return true; }
    bool AreInterstitialsEnabled() override { return true; }
    bool AreBannersEnabled() override { return false; }
};

// A level attempt's start, for the ads' targeting figures.
class AdsLevelEvents final : public KorvaneModules::ClientTargetingForAds::IAdsLevelEvents {
public:
    explicit AdsLevelEvents(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents);
    Engine::Signal<>& AttemptStarted() override { return attemptStarted_; }

private:
    Engine::Signal<> attemptStarted_;
    Engine::Subscription sessionAttemptStarted_;
};

// The game's answers to the ads packages: who pays, what level the player is on, sound, banners,
// the consent form's loading view and which formats are on.
class AdsProvidersSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    AdsProvidersSystemComposer(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents);

    std::shared_ptr<KorvaneModules::Ads::IGameProgressionProvider> gameProgressionProvider;
    std::shared_ptr<KorvaneModules::ClientTargetingForAds::IAdsLevelEvents> adsLevelEvents;
    std::shared_ptr<KorvaneModules::Ads::IMusicControlProvider> musicControlProvider;
    std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUserProvider;
    std::shared_ptr<KorvaneModules::Ads::IPayingUserUpdater> payingUserUpdater;
    std::shared_ptr<KorvaneModules::AdsMediation::IPersonalizedAdsLoadingViewController>
        personalizedAdsLoadingViewController;
    std::shared_ptr<KorvaneModules::Ads::IBannerViewProvider> bannerViewProvider;
    std::shared_ptr<KorvaneModules::AdsMediation::IAdAvailabilityProvider> adAvailabilityProvider;
    // The consent platform over the desktop consent-form stand-in.
    std::shared_ptr<KorvaneModules::AdsMediation::IUserMessagingPlatform> userMessagingPlatform;
};

// The mediation's set-up record, made once from the device id and the configured ad units with
// the built-in default unit ids.
class ApplovinClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    ApplovinClientSystemComposer(
        std::shared_ptr<KorvaneModules::SystemInfoHelperModule::ISystemInfo> systemInfo,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory);

    std::shared_ptr<KorvaneModules::ApplovinMediation::ApplovinData> applovinData;
};

// Something the boot completes.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// Runs the object's Initialize at boot completion.
class InitializeCommand {
public:
    InitializeCommand(
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
        std::shared_ptr<IInitializable> initializable);

private:
    std::shared_ptr<IInitializable> initializable_;
    Engine::Subscription boot_;
};

// Freezes the layout's safe area at the first full-screen ad, so an ad's own cut-out handling
// cannot move the game's layout for the rest of the run. It listens from boot completion on.
class SafeAreaObserver final : public IInitializable {
public:
    SafeAreaObserver(std::shared_ptr<KorvaneModules::Ads::IRewardedVideoEvents> rewardedVideos,
                     std::shared_ptr<KorvaneModules::Ads::IInterstitialEvents> interstitials);
    void Initialize() override;

private:
    void OnFirstImpression();
    std::shared_ptr<KorvaneModules::Ads::IRewardedVideoEvents> rewardedVideos_;
    std::shared_ptr<KorvaneModules::Ads::IInterstitialEvents> interstitials_;
    Engine::Subscription rewardedImpression_, interstitialImpression_;
};

// Asks the presenters for ads once the mediation SDK has started and whenever the active ad
// configuration changes; a paying user is asked only for rewarded videos.
class AdRequester {
public:
    AdRequester(std::shared_ptr<KorvaneModules::AdsMediation::IAdMediationEventsFacade> mediationEvents,
                std::shared_ptr<KorvaneModules::Ads::IInterstitialPresenter> interstitials,
                std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter> rewardedVideos,
                std::shared_ptr<KorvaneModules::Ads::IBannerPresenter> banners,
                std::shared_ptr<KorvaneModules::Ads::IAdConfigurationProvider> configuration,
                std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUser);
    void RequestAds();

private:
    std::shared_ptr<KorvaneModules::Ads::IInterstitialPresenter> interstitials_;
    std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter> rewardedVideos_;
    std::shared_ptr<KorvaneModules::Ads::IBannerPresenter> banners_;
    std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUser_;
    Engine::Subscription sdkInitialized_, configurationChanged_;
};

// The game's wiring around the ads packages; it publishes nothing.
class AdsCommonSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    AdsCommonSystemComposer(
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
        std::shared_ptr<KorvaneModules::AdsMediation::IAdMediationEventsFacade> mediationEvents,
        std::shared_ptr<KorvaneModules::Ads::IInterstitialPresenter> interstitialPresenter,
        std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter,
        std::shared_ptr<KorvaneModules::Ads::IBannerPresenter> bannerPresenter,
        std::shared_ptr<KorvaneModules::Ads::IAdConfigurationProvider> adConfigurationProvider,
        std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUserProvider,
        std::shared_ptr<KorvaneModules::Ads::IRewardedVideoEvents> rewardedVideoEvents,
        std::shared_ptr<KorvaneModules::Ads::IInterstitialEvents> interstitialEvents);

private:
    std::shared_ptr<InitializeCommand> initializeCommand_;
    std::shared_ptr<AdRequester> requester_;
};

// Rewarded-video placement group to the mediation's placement name, from "ApplovinConfig"; a group
// listed twice keeps its first name.
class RewardedVideoPlacementNamesProvider {
public:
    explicit RewardedVideoPlacementNamesProvider(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<Applovin::ApplovinConfig>> configGetter)
        : configGetter_(std::move(configGetter)) {}
    // A new map on every call.
    std::map<std::string, std::string> Get();

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<Applovin::ApplovinConfig>> configGetter_;
};

// The attribution SDK's own id of this installation.
class AppsFlyerMobileMeasurementPartnerId final
    : public KorvaneModules::Analytics::IMobileMeasurementPartnerUserId {
public:
    std::string Get() override;
};

// The attribution partner's set-up for direct monetization. Start-up binds its own; this composer
// is built only when something asks for its products.
class AppsFlyerClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    AppsFlyerClientSystemComposer();

    std::shared_ptr<KorvaneModules::Analytics::IMobileMeasurementPartnerUserId> mobileMeasurementPartnerId;
    std::shared_ptr<KorvaneModules::AppsFlyer::AppsFlyerConfig> appsFlyerConfig;
};

void RegisterAdsClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Ads
