// The placeholder the desktop SDK stand-in shows for a full-screen ad: it comes up with the ad,
// counts down five seconds of game time with "Close" there from the start; a close after the
// countdown counts as watched to the end, one before it as closed early.
// The offscreen picture goes to the build folder's "screenshots" for a person to look at.

#include "economy/ads/mediation/FakeAds.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "economy/ads/mediation/ApplovinMediation.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/ads_mediation/MediationSdk.h"
#include "tests/support/ScreenshotCompare.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>

namespace FakeAdsTest {

namespace {

using namespace KorvaneModules::ApplovinMediation;
using Sdk::AdsMediation::MediationSdk;

constexpr int kWidth = 180;
constexpr int kHeight = 390;

// Wires the SDK to the placeholder's player and counts rewards. A test loads and shows an ad
// through the SDK, then steps the engine player so that the placeholder can appear, count down and
// go away.
class FakeAdsTest : public ::testing::Test {
protected:
    FakeAdsTest() {
        // The last argument, 0, keeps a driver that the environment has already chosen.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        Sdk::AdsMediation::SdkCallbacks callbacks;
        callbacks.rewardedReceivedReward.push_back(
            [this](std::string, std::string, std::int32_t, Sdk::AdsMediation::SdkAdInfo) { ++rewards; });
        rewardListener = sdk->Listen(std::move(callbacks));
        sdk->InitializeSdk();
        sdk->SetDefaultFill({.fills = true});
        adPlayer = FakeAdPlayer::Create(sdk, ui.viewPresenter);
    }
    // The reward callback captured this, so pending callbacks must finish while the counter still
    // exists.
    ~FakeAdsTest() override { sdk->WaitForCallbacks(); }
    // A failed ASSERT leaves this helper but not the test that called it, which then goes on
    // without a playing ad.
    void PlayRewardedAd() {
        sdk->LoadRewardedAd("rv");
        sdk->WaitForCallbacks();
        ASSERT_TRUE(sdk->IsRewardedAdReady("rv"));
        sdk->ShowRewardedAd("rv", "Aftermath");
        ASSERT_TRUE(sdk->Playing());
    }
    // Moves game time in steps of a tenth of a second: 2.0 gives 20 steps. The cast cuts off a
    // fraction of a step.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i)
            player.Step(0.1);
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<MediationSdk> sdk = std::make_shared<MediationSdk>();
    FakeAdPlayer* adPlayer = nullptr;
    // Atomic because the SDK runs its callbacks on a thread of its own while the test reads the
    // count.
    std::atomic<int> rewards = 0;
    Sdk::AdsMediation::SdkListener rewardListener;
};

TEST_F(FakeAdsTest, ThePlaceholderCountsDownThenItsCloseFinishesTheAd) {
    PlayRewardedAd();
    player.Step(0.1);
    FakeAdView* view = adPlayer->Showing();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->counter.get(), nullptr);
    EXPECT_EQ(view->counter.get()->text(), "5");
    EXPECT_TRUE(view->closeButton.get()->gameObject()->activeSelf()) << "the player may leave at once";

    // About two of the five seconds are gone after these 20 steps, so the text has gone from 5 to
    // 3.
    Seconds(2.0);
    EXPECT_EQ(view->counter.get()->text(), "3");
    TestSupport::ExpectScreenMatches("economy/screenshots", "fake_ad_view.png", kWidth, kHeight);

    // Together with the steps before, 5.1 seconds have been played since the ad was shown, which
    // brings the countdown to its end. Time alone does not end the ad; the click below does.
    Seconds(3.0);
    EXPECT_FALSE(view->IsCountingDown());
    ASSERT_TRUE(view->closeButton.get()->gameObject()->activeSelf());
    EXPECT_TRUE(sdk->Playing()) << "the ad plays until the player closes it";
    TestSupport::ExpectScreenMatches("economy/screenshots", "fake_ad_view_close.png", kWidth, kHeight);

    view->closeButton.get()->onClick().Invoke();
    // The placeholder goes away by the end of this step, so view must not be used after it.
    player.Step(0.1);
    EXPECT_FALSE(sdk->Playing());
    EXPECT_EQ(adPlayer->Showing(), nullptr);
    // The reward arrives on the SDK's thread; without this wait the count could be read too early.
    sdk->WaitForCallbacks();
    EXPECT_EQ(rewards, 1);
}

TEST_F(FakeAdsTest, ACloseDuringTheCountdownEndsTheAdEarlyWithoutItsReward) {
    // Declared before the listener that refers to it, so it outlives that listener when the test
    // ends.
    std::atomic<int> hidden = 0;
    Sdk::AdsMediation::SdkCallbacks callbacks;
    callbacks.rewardedHidden.push_back([&](std::string, Sdk::AdsMediation::SdkAdInfo) { ++hidden; });
    const auto listener = sdk->Listen(std::move(callbacks));
    PlayRewardedAd();
    player.Step(0.1);
    FakeAdView* view = adPlayer->Showing();
    ASSERT_NE(view, nullptr);
    Seconds(2.0);
    // Guards the case itself: with about three seconds left the close below counts as early. Had
    // the countdown ended, the same click would earn the reward.
    ASSERT_TRUE(view->IsCountingDown());
    view->closeButton.get()->onClick().Invoke();
    player.Step(0.1);
    EXPECT_FALSE(sdk->Playing());
    EXPECT_EQ(adPlayer->Showing(), nullptr);
    sdk->WaitForCallbacks();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(hidden, 1) << "the ad still closes for the game";
}

TEST_F(FakeAdsTest, AnAdClosedElsewhereTakesThePlaceholderWithItAndGivesNoReward) {
    PlayRewardedAd();
    player.Step(0.1);
    ASSERT_NE(adPlayer->Showing(), nullptr);
    // Ends the ad in the SDK without touching the close button. The placeholder has to notice this
    // by itself, which the next step gives it the chance to do.
    sdk->ClosePlaying();
    player.Step(0.1);
    EXPECT_EQ(adPlayer->Showing(), nullptr);
    sdk->WaitForCallbacks();
    EXPECT_EQ(rewards, 0);
}

// The play script sets the setting under the game's prefix; the unprefixed name once read here was never
// set, so no ad ever filled in play.
TEST(DevelopmentAdsFill, OnlyANonEmptyValueOtherThanZeroFillsAndOnlyInADevelopmentBuild) {
    // Clears a value inherited from the shell, which would otherwise decide the first check.
    unsetenv("BRISEVALE_DEV_ADS_FILL");
    setenv("DEV_ADS_FILL", "1", 1);
    EXPECT_FALSE(ApplovinSystemComposer::DevelopmentAdsFill()) << "the unprefixed name is not the setting";
    unsetenv("DEV_ADS_FILL");
    // Finds out which kind of build runs the test. The setting is unset here, so the first call
    // gives false and the lambda tries again with "1"; if that gives false too, this is not a
    // development build and the table below expects false in each row.
    const bool development = ApplovinSystemComposer::DevelopmentAdsFill() || [] {
        setenv("BRISEVALE_DEV_ADS_FILL", "1", 1);
        return ApplovinSystemComposer::DevelopmentAdsFill();
    }();
    for (const auto& [value, fills] :
         std::vector<std::pair<const char*, bool>>{{"", false}, {"0", false}, {"1", true}, {"yes", true}}) {
        setenv("BRISEVALE_DEV_ADS_FILL", value, 1);
        EXPECT_EQ(ApplovinSystemComposer::DevelopmentAdsFill(), fills && development) << '"' << value << '"';
    }
    // Leaves the environment without the setting for tests that run later in the same process.
    unsetenv("BRISEVALE_DEV_ADS_FILL");
    EXPECT_FALSE(ApplovinSystemComposer::DevelopmentAdsFill());
}

} // namespace

} // namespace FakeAdsTest
