#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "economy/ads/AdProviders.h"
#include "economy/ads/BannerPresenter.h"
#include "economy/ads/mediation/MediationProviders.h"
#include "economy/ads/mediation/PersonalizedAds.h"

#include <memory>

namespace KorvaneModules::AudioSystem {
class IAudioSettings;
}
namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::ApplovinMediation {
class ApplovinData;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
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

class AdsProvidersSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit AdsProvidersSystemComposer(
        std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings);

    std::shared_ptr<KorvaneModules::Ads::IMusicControlProvider> musicControlProvider;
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

void RegisterAdsClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Ads
