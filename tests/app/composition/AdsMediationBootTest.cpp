// The booted game composes the ad mediation over the SDK stand-in: the set-up record is the game's,
// the presenters are the ads composer's, and once the SDK has started the presenters have their
// providers.

#include "core/di/DIContainer.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/ads/analytics/AdsAnalytics.h"
#include "economy/ads/mediation/AdsMediationComposer.h"
#include "economy/ads/mediation/ApplovinMediation.h"
#include "foundation/audio/IAudioSettings.h"
#include "game/ads/AdsClient.h"
#include "platform/sdk/ads_mediation/MediationSdk.h"
#include "tests/app/composition/BootedGame.h"

#include <gtest/gtest.h>

namespace AdsMediationBootTest {

using namespace KorvaneModules;

// Boots the game once in each of two tests and checks the ad wiring by resolving services from the
// booted container, then tests the pausing of music on its own, without a boot. The boot tests
// first compare resolved objects by identity, which shows that two parts share one presenter or
// one data record, and then step frames until the SDK's start becomes visible. Bindings can be
// read straight after Boot(), but the start's results need those frames.
class AdsMediationBootTest : public BootedGameTesting::BootedGameTest {
protected:
    AdsMediationBootTest() : BootedGameTest("ads-mediation-boot-test") {}
};

TEST_F(AdsMediationBootTest, TheMediationStartsAndHandsThePresentersTheirProviders) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    auto data = resolver.Resolve<AdsMediation::IAdMediationDataGetter>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->MediationName(), "Applovin");
    // The shipped "ApplovinConfig" names the interstitial's placement.
    EXPECT_EQ(data->InterstitialPlacementName(), "LevelEnd");
    EXPECT_NE(data->AdUnitData(), nullptr);
    // One object answers both types, so the name and the placement read above are those of
    // ApplovinData and not of a second record.
    EXPECT_EQ(data, std::static_pointer_cast<AdsMediation::IAdMediationDataGetter>(
                        resolver.Resolve<ApplovinMediation::ApplovinData>()));

    auto availability = resolver.Resolve<AdsMediation::IAdAvailabilityProvider>();
    ASSERT_NE(availability, nullptr);
    EXPECT_TRUE(availability->AreRewardedVideosEnabled());
    EXPECT_TRUE(availability->AreInterstitialsEnabled());
    EXPECT_FALSE(availability->AreBannersEnabled());
    EXPECT_NE(resolver.Resolve<AdsMediation::IUserMessagingPlatform>(), nullptr);

    auto ads = resolver.Resolve<Ads::AdsSystemComposer>();
    ASSERT_NE(ads, nullptr);
    EXPECT_NE(ads->interstitialPresenter, nullptr);
    EXPECT_NE(ads->bannerPresenter, nullptr);
    // Comparing the pointers shows that the container serves the composer's own presenter; a plain
    // null check would also pass for a second, separate instance.
    EXPECT_EQ(resolver.Resolve<Ads::IInterstitialPresenter>(), ads->interstitialPresenter);

    auto mediation = resolver.Resolve<AdsMediation::AdsMediationSystemComposer>();
    ASSERT_NE(mediation, nullptr);
    // A fatal check, because the loop below dereferences the initializer before its first frame.
    ASSERT_NE(mediation->adUnitsInitializer, nullptr);
    EXPECT_NE(resolver.Resolve<ApplovinMediation::ApplovinSystemComposer>(), nullptr);
    // Boot completion starts the SDK on its thread; its answer reaches the main thread a frame later.
    for (int i = 0; i < 120 && !mediation->adUnitsInitializer->HasRun(); ++i)
        Frames(1);
    // The loop ends on the flag or after 120 frames, and this tells the two apart: a start seen
    // after 3 frames stops the wait there, while one that never comes fails here instead of
    // hanging the test.
    EXPECT_TRUE(mediation->adUnitsInitializer->HasRun());
}

TEST_F(AdsMediationBootTest, TheBootResolvesTheAdConfigurationAndTheStartedSdkIsAskedForAdsUnprompted) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    auto& resolver = boot->DIContainer()->Resolver();
    EXPECT_NE(resolver.Resolve<Client::Ads::AdsCommonSystemComposer>(), nullptr);
    // The game's placements log through the analytics package's facade.
    EXPECT_NE(std::dynamic_pointer_cast<AdsAnalytics::AdsAnalyticsFacade>(
                  resolver.Resolve<Ads::IAdsAnalyticsFacade>()),
              nullptr);
    auto ads = resolver.Resolve<Ads::AdsSystemComposer>();
    ASSERT_NE(ads, nullptr);
    // The embedded "AdConfig" is chosen from at boot completion.
    auto data = ads->adConfigurationProvider->GetAdsConfigData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->ActiveConfigurationData.ConfigName.has_value());
    // The cast goes from the presenter's own interface to its events interface, so equality means
    // that both fields lead to one object.
    EXPECT_EQ(ads->rewardedVideoEvents,
              std::dynamic_pointer_cast<Ads::IRewardedVideoEvents>(ads->rewardedVideoPresenter));

    auto applovin = resolver.Resolve<ApplovinMediation::ApplovinSystemComposer>();
    ASSERT_NE(applovin, nullptr);
    ASSERT_NE(applovin->sdk, nullptr);
    // No placement has asked: the requester alone loads once the SDK reports its start.
    for (int i = 0; i < 120 && applovin->sdk->LoadsStarted() == 0; ++i)
        Frames(1);
    // Any count above zero passes, since the test does not fix how many loads have begun by the
    // frame that ends the wait.
    EXPECT_GT(applovin->sdk->LoadsStarted(), 0);
}

TEST(MusicControlProviderTest, TwoPausesAndOneResumeRestoreTheFlagsOfBeforeTheFirstPause) {
    // Keeps the two permission flags in plain members that the test can read directly. The volumes
    // are constant and their setters do nothing, so a pause made by volume alone would fail the
    // checks below.
    class Audio final : public AudioSystem::IAudioSettings {
    public:
        Engine::Signal<>& MusicOn() override { return signal; }
        Engine::Signal<>& MusicOff() override { return signal; }
        Engine::Signal<>& SoundEffectsOn() override { return signal; }
        Engine::Signal<>& SoundEffectsOff() override { return signal; }
        float MusicVolume() const override { return 1; }
        void SetMusicVolume(float) override {}
        float SfxVolume() const override { return 1; }
        void SetSfxVolume(float) override {}
        bool IsAllowedToPlaySoundEffects() const override { return sound; }
        void SetIsAllowedToPlaySoundEffects(bool allowed) override { sound = allowed; }
        bool IsAllowedToPlayMusic() const override { return music; }
        void SetIsAllowedToPlayMusic(bool allowed) override { music = allowed; }
        void Load() override {}
        void Save() override {}
        Engine::Signal<> signal;
        // The flags start unequal on purpose: a resume that turned both on, left both off or
        // swapped them would fail.
        bool sound = true, music = false;
    };
    auto audio = std::make_shared<Audio>();
    Client::Ads::MusicControlProvider control(audio);
    control.PauseMusic();
    EXPECT_FALSE(audio->sound);
    EXPECT_FALSE(audio->music);
    // The second pause finds false and false. Were it to save that pair over the true and false of
    // the first, the single resume would leave the sound effects off.
    control.PauseMusic();
    control.ResumeMusic();
    EXPECT_TRUE(audio->sound);
    EXPECT_FALSE(audio->music); // the player had music off
}

} // namespace AdsMediationBootTest
