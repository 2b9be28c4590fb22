/*
 * Gives the ads packages what they need from the game: a switch that mutes and restores its audio,
 * stub views, availability flags and the mediation's set-up data. MusicControlProvider saves the
 * player's sound and music flags on pause and writes them back on resume. The two composers do
 * their work in their constructors and publish the results as public fields.
 * RegisterAdsClientTypes lists those constructors and fields in the type registry by name.
 */
#include "game/ads_client/AdsClient.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/constants/Constants.h"
#include "core/system_info/ISystemInfo.h"
#include "economy/ads/applovin/ApplovinMediation.h"
#include "foundation/audio/IAudioSettings.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "platform/sdk/ads_mediation/ConsentFormSdk.h"

namespace Client::Ads {

using namespace KorvaneModules;

MusicControlProvider::MusicControlProvider(std::shared_ptr<AudioSystem::IAudioSettings> audio)
    : audio_(std::move(audio)) {
    // Without audio settings both flags stay true and the pause and resume calls change no
    // setting.
    if (!audio_) return;
    // This first reading gives ResumeMusic real values to write even when no pause came before it.
    soundState_ = audio_->IsAllowedToPlaySoundEffects();
    musicState_ = audio_->IsAllowedToPlayMusic();
}

void MusicControlProvider::PauseMusic() {
    // A second pause would read the flags the first one had already set to false. With sound on
    // and music off, the first pause saves true and false; saving again would store false and
    // false, and resuming would leave the sound off.
    if (isPaused_ || !audio_) return;
    // The flags are read again at each new pause, as the player may have changed them since the
    // last one. They must be read before the two calls below overwrite them.
    soundState_ = audio_->IsAllowedToPlaySoundEffects();
    musicState_ = audio_->IsAllowedToPlayMusic();
    audio_->SetIsAllowedToPlaySoundEffects(false);
    audio_->SetIsAllowedToPlayMusic(false);
    isPaused_ = true;
}

void MusicControlProvider::ResumeMusic() {
    // Clearing the mark lets the next PauseMusic take a fresh reading.
    isPaused_ = false;
    if (!audio_) return;
    audio_->SetIsAllowedToPlaySoundEffects(soundState_);
    audio_->SetIsAllowedToPlayMusic(musicState_);
}

::Fibers::Routine PersonalizedAdsLoadingViewController::ShowLoadingView() {
    // The co_return makes this body a coroutine, so callers get a Routine that ends without
    // yielding once.
    co_return;
}

::Fibers::Routine PersonalizedAdsLoadingViewController::CloseLoadingView() {
    co_return;
}

// The audio settings are moved into the music provider, their sole user here. The other providers
// take nothing from the container, and the consent platform gets its own form object.
AdsProvidersSystemComposer::AdsProvidersSystemComposer(
    std::shared_ptr<AudioSystem::IAudioSettings> audioSettings)
    : musicControlProvider(std::make_shared<MusicControlProvider>(std::move(audioSettings))),
      personalizedAdsLoadingViewController(std::make_shared<PersonalizedAdsLoadingViewController>()),
      bannerViewProvider(std::make_shared<BannerViewProvider>()),
      adAvailabilityProvider(std::make_shared<AdAvailabilityProvider>()),
      userMessagingPlatform(std::make_shared<AdsMediation::UserMessagingPlatform>(
          std::make_shared<Sdk::AdsMediation::ConsentFormSdk>())) {}

ApplovinClientSystemComposer::ApplovinClientSystemComposer(
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory) {
    // Without system info the record is still built, with an empty device id.
    applovinData = std::make_shared<ApplovinMediation::ApplovinData>(systemInfo ? systemInfo->GetDeviceId()
                                                                                : std::string());
    applovinData->mediationName = "Applovin";
    // A null factory passes a null configuration on, next to the three built-in ids. Those ids go
    // by position, interstitial, rewarded and then banner, so keep that order.
    applovinData->adUnitData = std::make_shared<AdsMediation::AdUnitsData>(
        configurationGetterFactory
            ? configurationGetterFactory->GetConfiguration<AdsMediation::AdUnitsConfig>()
            : nullptr,
        ::Constants::INTERSTITIAL_ADUNIT, ::Constants::REWARDED_VIDEO_ADUNIT, ::Constants::BANNER_ADUNIT);
    applovinData->interstitialPlacementName = "DefaultInterstitial";
    applovinData->initializeSDKAutomatically = true;
}

// Names in Parameters follow the order of the constructor's types. Change a constructor or a field
// in the header and its entry here must change with it.
void RegisterAdsClientTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Class<AdsProvidersSystemComposer>("Client.Ads.AdsProvidersSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<AudioSystem::IAudioSettings>>({.Parameters = {"audioSettings"}})
        .Field("musicControlProvider", &AdsProvidersSystemComposer::musicControlProvider)
        .Field("personalizedAdsLoadingViewController",
               &AdsProvidersSystemComposer::personalizedAdsLoadingViewController)
        .Field("bannerViewProvider", &AdsProvidersSystemComposer::bannerViewProvider)
        .Field("adAvailabilityProvider", &AdsProvidersSystemComposer::adAvailabilityProvider)
        .Field("userMessagingPlatform", &AdsProvidersSystemComposer::userMessagingPlatform);
    // The registered name has an extra Applovin part that the C++ namespace lacks, so it can't be
    // derived from the class's real scope.
    game.Class<ApplovinClientSystemComposer>("Client.Ads.Applovin.ApplovinClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"systemInfo", "configurationGetterFactory"}})
        .Field("applovinData", &ApplovinClientSystemComposer::applovinData);
}

} // namespace Client::Ads
