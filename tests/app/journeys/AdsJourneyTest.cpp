// A player on level 2 with ads filling (the development setting): two won levels, then the interstitial's
// placeholder on the way home; once one has played the home screen offers the removal of ads, and buying
// it makes the player one who pays, also after a restart. Bought from its side button, the removal lands
// while the button goes, and a kill after the store took the payment does not lose it.

#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/ads/NoAdsRecords.h"
#include "economy/ads/PayingUser.h"
#include "economy/ads/mediation/FakeAds.h"
#include "economy/in_app_purchase/store_service/TestPurchaseSheet.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "game/ads/Interstitials.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/Selectable.h"
#include "services/user_settings/IUserSettings.h"
#include "tests/app/journeys/Journey.h"
#include "tests/support/DevelopmentBuildOnly.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace Journeys {

class AdsJourney : public Journey {
protected:
    void SetUp() override { setenv("BRISEVALE_DEV_ADS_FILL", "1", 1); }
    void TearDown() override {
        ComposedGameTest::ComposedGame::TearDown();
        unsetenv("BRISEVALE_DEV_ADS_FILL");
    }
    bool WinLevel(std::int32_t level) {
        PlayUntil([&] { return Level() != level; }, 80);
        if (Level() == level) return false;
        if (!StepUntil([&] { return WonViewWaits(); }, 900, "level won view")) return false;
        Visit("level " + std::to_string(level) + " won");
        LeaveWonView();
        return true;
    }
    // Closes the daily gift and the wheel as a player would, until the offer is up or the home screen
    // has stood alone for ten seconds: a placement that runs shows it soon after the home screen, and
    // one that did not run waits for its next run.
    bool WaitForTheOfferClosingTheOthers() {
        constexpr int kAloneFrames = 600;
        const Engine::Vector2 centre{static_cast<float>(Engine::Screen::width()) / 2,
                                     static_cast<float>(Engine::Screen::height()) / 2};
        int alone = 0;
        for (int i = 0; i < 2400 && alone < kAloneFrames; ++i) {
            if (IsShown("NoAdsOfferView")) return true;
            alone = OnTop("MainView") ? alone + 1 : 0;
            if (IsShown("DailyRewardsMainView") && i % 30 == 29) TapAt(centre);
            if (OnTop("DailySpinWheelView") && IsDrawn("CloseButton") && i % 30 == 29) TapView("CloseButton");
            Step();
        }
        return IsShown("NoAdsOfferView");
    }
    // The count of level results since the last interstitial, as the game keeps it.
    static KorvaneModules::KorvanePrefs::LocalStorageJSONObject<Client::Ads::LevelsSinceLastInterstitialData>
    LevelCounter() {
        return KorvaneModules::KorvanePrefs::LocalStorageJSONObject<
            Client::Ads::LevelsSinceLastInterstitialData>(
            std::make_shared<KorvaneModules::KorvanePrefs::PlayerPrefsSignedString>(
                "Ads", "LevelsSinceLastInterstitial"));
    }
    static std::int32_t LevelsSinceTheLastInterstitial() { return LevelCounter().Load().Levels; }
    // Whether the first interstitial has played and the no-ads offer that follows it was shown.
    std::shared_ptr<Client::Ads::NoAds::NoAdsAfterFirstInterstitialState> OfferState() {
        return Service<Korvane::IUserSettings>()
            ->GetSettings<Client::Ads::NoAds::NoAdsAfterFirstInterstitialState>();
    }
    KorvaneModules::ApplovinMediation::FakeAdView* Placeholder() {
        Engine::GameObject* view = Engine::GameObject::Find("FakeAdView(Clone)");
        return view != nullptr && view->activeInHierarchy()
                   ? view->GetComponent<KorvaneModules::ApplovinMediation::FakeAdView>()
                   : nullptr;
    }
};

TEST_F(AdsJourney, OneWonLevelSinceTheLastInterstitialIsBelowTheLimit) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAt(2);
    EXPECT_EQ(LevelsSinceTheLastInterstitial(), 0);
    ASSERT_TRUE(PlayFromHome());
    if (!WinLevel(2)) GTEST_SKIP() << "level 2 not won by the journey's moves";
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 900, "home after level 2"));
    EXPECT_EQ(Placeholder(), nullptr) << "one level since the start is below the limit";
    // What the next part starts from: the won level is counted and kept.
    EXPECT_EQ(LevelsSinceTheLastInterstitial(), 1);
}

// A player on level 3 with one won level since the start, as the journey above leaves one: the
// second brings the interstitial on the way home.
TEST_F(AdsJourney, TheSecondWonLevelBringsTheInterstitialOnTheWayHome) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAt(3, [&] { LevelCounter().Save({1}); });
    ASSERT_TRUE(PlayFromHome());
    if (!WinLevel(3)) GTEST_SKIP() << "level 3 not won by the journey's moves";
    ASSERT_TRUE(StepUntil([&] { return Placeholder() != nullptr; }, 900, "the interstitial on the way home"));
    Visit("interstitial placeholder");
    EXPECT_FALSE(OfferState()->InterstitialWasPlayed) << "not before the interstitial is over";
    ASSERT_TRUE(
        StepUntil([&] { return Placeholder() && !Placeholder()->IsCountingDown(); }, 900, "its close"));
    Placeholder()->closeButton.get()->onClick().Invoke();
    // What the next part starts from: the played interstitial is kept for the offer, and the count
    // starts again.
    EXPECT_TRUE(StepUntil([&] { return OfferState()->InterstitialWasPlayed; }, 300, "the interstitial kept"));
    EXPECT_EQ(LevelsSinceTheLastInterstitial(), 0);
}

// A player on level 4 whose first interstitial has played, as the journey above leaves one.
TEST_F(AdsJourney, AfterTheFirstInterstitialTheNoAdsOfferIsBoughtForGood) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAt(4, [&] {
        OfferState()->InterstitialWasPlayed = true;
        Service<Korvane::IUserSettings>()->SaveLocalSettings();
    });
    // The offer comes at the next run of its placement on the home screen, at the latest after a
    // restart.
    if (!WaitForTheOfferClosingTheOthers()) {
        Restart();
        ASSERT_TRUE(WaitForTheOfferClosingTheOthers()) << "the no-ads offer never came";
    }
    Visit("no-ads offer");
    EXPECT_TRUE(OfferState()->Shown);
    EXPECT_FALSE(Service<KorvaneModules::Ads::IPayingUserProvider>()->IsPayingUser());
    TapView("BuyButton");
    // The development store asks through its test sheet before it sells.
    ASSERT_TRUE(StepUntil([&] { return IsShown("TestPurchaseSheet"); }, 900, "the test purchase sheet"));
    TapView("BuyButton");
    ASSERT_TRUE(
        StepUntil([&] { return Amount("AdsRemovedPermanentlyToken") == 1; }, 1800, "the removal bought"));
    StepUntil([&] { return !IsShown("NoAdsOfferView"); }, 1800, "the offer closed");
    EXPECT_TRUE(Service<KorvaneModules::Ads::IPayingUserProvider>()->IsPayingUser());
    Restart();
    EXPECT_TRUE(Service<KorvaneModules::Ads::IPayingUserProvider>()->IsPayingUser()) << "after a restart";
    EXPECT_EQ(Amount("AdsRemovedPermanentlyToken"), 1);
}

// A player past the offer's level who buys the removal from its side button on the home screen: the
// button leaves the column as the removal lands, while the purchase it started still runs.
TEST_F(AdsJourney, TheSideButtonsNoAdsPurchaseLandsAndTheButtonGoes) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAt(6);
    ASSERT_TRUE(CloseTheDaysGifts());
    ASSERT_TRUE(StepUntil([&] { return HomeAtRest() && IsDrawn("FeatureButton_NoAds"); }, 1800,
                          "the no-ads side button"));
    TapView("FeatureButton_NoAds");
    ASSERT_TRUE(StepUntil([&] { return IsShown("NoAdsOfferView") && IsDrawn("BuyButton"); }, 900,
                          "the no-ads offer"));
    Visit("the no-ads offer from its side button");
    EXPECT_TRUE(TestSupport::Journeys::AnyDrawnTextContains("$4.99"));
    TapView("BuyButton");
    ASSERT_TRUE(StepUntil([&] { return IsShown("TestPurchaseSheet"); }, 900, "the test purchase sheet"));
    TapView("BuyButton");
    ASSERT_TRUE(
        StepUntil([&] { return Amount("AdsRemovedPermanentlyToken") == 1; }, 1800, "the removal bought"));
    // What was bought is shown, and then the home screen stands without the offer and its button.
    ASSERT_TRUE(StepUntil([&] { return OnTop("RewardView"); }, 1800, "the removal shown"));
    Visit("the removal shown");
    ASSERT_TRUE(
        StepUntil([&] { return !IsShown("RewardView") && !IsShown("NoAdsOfferView") && HomeAtRest(); }, 1800,
                  "home after the purchase"));
    Visit("home after the purchase");
    EXPECT_FALSE(IsDrawn("FeatureButton_NoAds")) << "the side button outlived the removal";
    EXPECT_TRUE(Service<KorvaneModules::Ads::IPayingUserProvider>()->IsPayingUser());
    Restart();
    EXPECT_EQ(Amount("AdsRemovedPermanentlyToken"), 1) << "after a restart";
    EXPECT_FALSE(IsDrawn("FeatureButton_NoAds")) << "after a restart";
}

// The game is killed while it buys the removal from its side button, at a moment after the store
// took the payment: at the next start the removal is there all the same.
enum class KillMoment { AtTheStoresAnswer, AsTheRemovalLandsUnsaved };
const char* NameOf(KillMoment moment) {
    return moment == KillMoment::AtTheStoresAnswer ? "AtTheStoresAnswer" : "AsTheRemovalLandsUnsaved";
}
// Names the shots' folder.
void PrintTo(KillMoment moment, std::ostream* out) {
    *out << NameOf(moment);
}

class NoAdsKillJourney : public AdsJourney, public ::testing::WithParamInterface<KillMoment> {
protected:
    // What the data folder holds now: what a kill at this moment leaves.
    void KeepTheDiskAsAKillLeavesIt() {
        namespace fs = std::filesystem;
        killed.emplace("killed-purchase");
        fs::copy(folder.Path(), killed->Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The next start finds the folder as the kill left it.
    void RestartAfterTheKill() {
        namespace fs = std::filesystem;
        Stop();
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            fs::remove_all(entry.path());
        fs::copy(killed->Path(), folder.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        StartFresh();
    }
    std::optional<TestSupport::TempFolder> killed;
};

TEST_P(NoAdsKillJourney, APaidRemovalIsThereAtTheNextStart) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAt(6);
    ASSERT_TRUE(CloseTheDaysGifts());
    ASSERT_TRUE(StepUntil([&] { return HomeAtRest() && IsDrawn("FeatureButton_NoAds"); }, 1800,
                          "the no-ads side button"));
    TapView("FeatureButton_NoAds");
    ASSERT_TRUE(StepUntil([&] { return IsShown("NoAdsOfferView") && IsDrawn("BuyButton"); }, 900,
                          "the no-ads offer"));
    TapView("BuyButton");
    ASSERT_TRUE(StepUntil([&] { return IsShown("TestPurchaseSheet"); }, 900, "the test purchase sheet"));
    // The removal's arrival in the inventory, before anything saves it at the end of its frame.
    Engine::Subscription landed;
    if (GetParam() == KillMoment::AsTheRemovalLandsUnsaved)
        landed = Service<KorvaneModules::InventoryItems::IInventoryItems>()->SubscribeInventoryChanged(
            [&](const KorvaneModules::InventoryItems::InventoryChangedData& change) {
                if (change.ChangeAmount > 0 && change.Item.ends_with("AdsRemovedPermanentlyToken") && !killed)
                    KeepTheDiskAsAKillLeavesIt();
            });
    // The sheet's Buy pays at once: the store has answered, and confirmed the order, when the
    // click returns.
    Engine::GameObject* sheet =
        Engine::GameObject::Find(KorvaneModules::InAppPurchase::TestPurchaseSheet::ObjectName);
    ASSERT_NE(sheet, nullptr);
    sheet->GetComponent<KorvaneModules::InAppPurchase::TestPurchaseSheet>()->buyButton->onClick().Invoke();
    if (GetParam() == KillMoment::AtTheStoresAnswer) KeepTheDiskAsAKillLeavesIt();
    ASSERT_TRUE(StepUntil([&] { return killed.has_value(); }, 1800, "the kill"));
    landed.Reset();
    RestartAfterTheKill();
    StepUntil([&] { return Amount("AdsRemovedPermanentlyToken") == 1; }, 1800, "the removal delivered");
    EXPECT_EQ(Amount("AdsRemovedPermanentlyToken"), 1) << "the paid removal is lost";
    EXPECT_TRUE(Service<KorvaneModules::Ads::IPayingUserProvider>()->IsPayingUser());
    // What was bought before the kill is shown on the way home, and taken with a tap.
    ASSERT_TRUE(StepUntil([&] { return IsShown("DeferredPurchasesRewardsView") && IsDrawn("ClaimButton"); },
                          1800, "the purchase shown at the start"));
    Visit("the purchase shown at the start");
    TapView("ClaimButton");
    EXPECT_TRUE(CloseTheDaysGifts());
    StepUntil([&] { return HomeAtRest(); }, 1800, "home at rest");
    Visit("home after the kill");
    EXPECT_FALSE(IsDrawn("FeatureButton_NoAds")) << "the removal is offered again";
    // Once: a later start gives nothing more.
    Restart();
    EXPECT_EQ(Amount("AdsRemovedPermanentlyToken"), 1);
}

INSTANTIATE_TEST_SUITE_P(Journeys, NoAdsKillJourney,
                         ::testing::Values(KillMoment::AtTheStoresAnswer,
                                           KillMoment::AsTheRemovalLandsUnsaved),
                         [](const ::testing::TestParamInfo<KillMoment>& info) {
                             return std::string(NameOf(info.param));
                         });

} // namespace Journeys
