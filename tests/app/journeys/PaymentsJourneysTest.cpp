// What the meta game shows is what it pays: the home screen's coin counter after the first win,
// the won level's video offer, a purchase short of coins without a network, and what the shop
// confirms after a purchase.

#include "economy/ads/mediation/FakeAds.h"
#include "economy/purchase_tracking/PurchaseTrackingRecords.h"
#include "economy/shop/game/ShopViews.h"
#include "game/menu_audio/MenuAudioTriggers.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/analytics/ExternalAnalytics.h"
#include "services/cloud/request/CloudConfiguration.h"
#include "services/user_settings/IUserSettings.h"
#include "tests/app/journeys/Journey.h"
#include "tests/support/DevelopmentBuildOnly.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace Journeys {

namespace {

// The number after the first "+" of a drawn text under `object`; -1 when none shows one.
int PromisedAmount(const Engine::GameObject* object) {
    // Texts are tried in order and the first with digits right after its first plus wins. For
    // "Watch +25" the plus is at 6 and the digits end at 9, so two characters from 7 are read and
    // 25 is returned.
    for (const std::string& text : TestSupport::Journeys::DrawnTexts(object)) {
        const std::size_t plus = text.find('+');
        if (plus == std::string::npos) continue;
        std::size_t end = plus + 1;
        // The cast matters because std::isdigit is undefined for negative values, which a plain
        // char can hold for non-ASCII text.
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        // A plus with no digit behind it leaves end at plus + 1, and the search moves on to the
        // next text.
        if (end > plus + 1) return std::stoi(text.substr(plus + 1, end - plus - 1));
    }
    return -1;
}

} // namespace

// The largest share of the screen one drawn spark of the reward flight covers this frame; -1 when
// none is drawn.
float LargestSparkShare() {
    // Below any real share, so a caller can tell no spark at all from a spark of no size, which
    // gives 0.
    float largest = -1.0f;
    const float screen =
        static_cast<float>(Engine::Screen::width()) * static_cast<float>(Engine::Screen::height());
    // Held in a std::function because the lambda calls itself for nested commands.
    std::function<void(const Engine::DrawCommand&)> visit = [&](const Engine::DrawCommand& command) {
        // Sparks are known by the source name of their draw command; a command without vertices
        // has nothing to measure.
        if ((command.source.find("LevelWinTrail") != std::string::npos ||
             command.source.find("LevelWinImpact") != std::string::npos) &&
            !command.vertices.empty()) {
            // Each spark is a quad of four vertices.
            for (std::size_t i = 0; i + 3 < command.vertices.size(); i += 4) {
                // The box starts at the quad's first corner and grows over the four, so a rotated
                // spark is measured by its upright bounding box, which is larger than the spark
                // itself.
                float minX = command.vertices[i].position.x, maxX = minX;
                float minY = command.vertices[i].position.y, maxY = minY;
                for (std::size_t k = i; k < i + 4; ++k) {
                    minX = std::min(minX, command.vertices[k].position.x);
                    maxX = std::max(maxX, command.vertices[k].position.x);
                    minY = std::min(minY, command.vertices[k].position.y);
                    maxY = std::max(maxY, command.vertices[k].position.y);
                }
                // A spark 100 by 100 on a screen of 1000 by 2000 gives 10000 / 2000000, a share of
                // 0.005.
                largest = std::max(largest, (maxX - minX) * (maxY - minY) / screen);
            }
        }
        // Nested commands are visited whether or not their parent matched, so sparks drawn inside
        // a group are found too.
        for (const Engine::DrawCommand& part : command.parts)
            visit(part);
    };
    for (const Engine::DrawCommand& command : Engine::DrawList::Build().commands)
        visit(command);
    return largest;
}

class CoinCounterJourney : public Journey {};

// Compares the counter's text with the amount the player holds, after first making sure that the
// win paid something; with an unchanged amount, a counter that never moved would pass.
TEST_F(CoinCounterJourney, TheFirstWinsCoinsAreOnTheHomeCounter) {
    StartFresh();
    ASSERT_EQ(Level(), 1);
    ASSERT_TRUE(StepUntil([&] { return IsShown("SimplifiedGameboardTutorialView"); }, 900, "level 1's card"));
    // The card ignores taps at first, so it gets time before the tap in the middle of the screen
    // closes it.
    Step(70);
    TapAt(
        {static_cast<float>(Engine::Screen::width()) / 2, static_cast<float>(Engine::Screen::height()) / 2});
    ASSERT_TRUE(StepUntil([&] { return Board() != nullptr && BoardTakesATap(); }, 900, "level 1's board"));
    // Taken on the board before the first move, so the difference later holds whatever the win
    // paid.
    const int coinsBefore = Amount("Coin");
    // The level number moves on when the win is counted, which makes it the sign to stop playing.
    PlayUntil([&] { return Level() != 1; }, 40);
    ASSERT_EQ(Level(), 2) << "level 1 not won";
    ASSERT_TRUE(StepUntil([&] { return WonViewWaits(); }, 900, "level won view"));
    LeaveWonView();
    ASSERT_TRUE(
        StepUntil([&] { return OnTop("MainView") && IsDrawn("CoinCounter"); }, 900, "home after the win"));
    ASSERT_GT(Amount("Coin"), coinsBefore) << "the win paid no coins";
    // Coins may still be flying to the counter; once they land it shows what the player holds.
    StepUntil([&] { return CounterShows("CoinCounter") == std::to_string(Amount("Coin")); }, 1200,
              "the counter catching up with the won coins");
    // The counter is read again after a rest, so one that passes through the right number and runs
    // on is still caught.
    Step(120);
    Visit("home after level 1");
    EXPECT_EQ(CounterShows("CoinCounter"), std::to_string(Amount("Coin")))
        << "the home screen's coin counter after the first win";
}

class RewardFlightJourney : public Journey {};

// Samples the drawing at each step of the way home and keeps the largest spark seen, as a spark
// too big for a moment would be missed by a look at the end.
TEST_F(RewardFlightJourney, TheWonCoinsFlyHomeAsSparksNotASheet) {
    StartAt(2);
    ASSERT_TRUE(PlayFromHome());
    PlayUntil([&] { return Level() != 2; }, 80);
    // The moves chosen do not guarantee a win here, and without one there is no flight to judge,
    // so the test is skipped and not failed.
    if (Level() == 2) GTEST_SKIP() << "level 2 not won by the journey's moves";
    ASSERT_TRUE(StepUntil([&] { return WonViewWaits(); }, 900, "level won view"));
    LeaveWonView();
    float largest = -1.0f;
    bool shot = false;
    // Ends once home is on top, a spark has been seen and the reward view is gone. The limit of
    // 900 steps ends it when no spark ever comes, and the check below then reports that.
    for (int i = 0; i < 900 && !(OnTop("MainView") && largest >= 0.0f && !IsShown("RewardView")); ++i) {
        Step();
        const float share = LargestSparkShare();
        // One picture is taken, of the first spark over a quarter of the screen. That is far above
        // the limit checked at the end, so it shows a case that fails.
        if (share > largest && !shot && share > 0.25f) {
            Shot("a spark over the screen");
            shot = true;
        }
        largest = std::max(largest, share);
    }
    ASSERT_GE(largest, 0.0f) << "the flight home drew no sparks";
    // On a screen of 1000 by 2000 the limit is 100000 square units: a spark of 300 by 300 passes
    // with 4.5%, one of 330 by 330 fails with about 5.4%.
    EXPECT_LT(largest, 0.05f) << "one spark of the flight covers " << largest * 100 << "% of the screen";
}

// A player with ads filling (the development setting) who wins a level and watches the won
// screen's video.
class WonVideoJourney : public Journey {
protected:
    // The setting goes into the environment before the test body starts the game, so the game
    // finds it from the beginning; the last argument replaces a value that is already set.
    void SetUp() override { setenv("BRISEVALE_DEV_ADS_FILL", "1", 1); }
    void TearDown() override {
        // The game is taken down while the setting still stands, and then the variable is removed,
        // as it would otherwise stay for later tests in the same process.
        ComposedGameTest::ComposedGame::TearDown();
        unsetenv("BRISEVALE_DEV_ADS_FILL");
    }
    // Looked up anew on each call, since the view comes and goes with each video. An inactive view
    // counts as none, so the result also tells whether a video is on.
    KorvaneModules::ApplovinMediation::FakeAdView* Placeholder() {
        Engine::GameObject* view = Engine::GameObject::Find("FakeAdView(Clone)");
        return view != nullptr && view->activeInHierarchy()
                   ? view->GetComponent<KorvaneModules::ApplovinMediation::FakeAdView>()
                   : nullptr;
    }
};

// The promise is read from the button before the tap and compared with the change in coins, so the
// test holds for whatever amount the offer names.
TEST_F(WonVideoJourney, TheVideoPaysTheCoinsItsButtonPromises) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAt(2);
    ASSERT_TRUE(PlayFromHome());
    PlayUntil([&] { return Level() != 2; }, 80);
    if (Level() == 2) GTEST_SKIP() << "level 2 not won by the journey's moves";
    ASSERT_TRUE(StepUntil([&] { return IsShown("LevelWonView") && IsDrawn("WatchButton"); }, 900,
                          "the won level's video offer"));
    Visit("the video offered");
    const int promised = PromisedAmount(TestSupport::Journeys::FindDrawn("WatchButton"));
    // A button without a number gives -1 and stops the test here, before a video is watched for
    // nothing.
    ASSERT_GT(promised, 0) << "the video button names no amount";
    const int coins = Amount("Coin");
    TapView("WatchButton");
    ASSERT_TRUE(StepUntil([&] { return Placeholder() != nullptr; }, 900, "the video"));
    // The view is checked for null again inside the wait, as it may go away between two steps.
    ASSERT_TRUE(StepUntil([&] { return Placeholder() && !Placeholder()->IsCountingDown(); }, 1800,
                          "the video's end"));
    // The button's click event is fired directly, without a tap on the screen.
    Placeholder()->closeButton.get()->onClick().Invoke();
    // Waits for any change and not for the promised amount, so a wrong payment ends the wait and
    // is reported by the comparison: from 100 coins with 25 promised, 125 must follow.
    StepUntil([&] { return Amount("Coin") != coins; }, 900, "the video's coins");
    Visit("after the video");
    EXPECT_EQ(Amount("Coin") - coins, promised) << "the video paid another amount than its button named";
}

// A player short of coins on a device without a network (a phone in flight mode).
class ShortOfCoinsOfflineJourney : public Journey {
protected:
    // Called right before the purchase in each test, so the way there is played with the network
    // as it was.
    static void GoOffline() {
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    }
    // The purchase just tapped: the player is told coins are missing and offered the shop, which
    // then says itself that it needs the network; nothing is taken.
    void ExpectNotEnoughCoinsThenTheShop(int coins) {
        using TestSupport::Journeys::AnyDrawnTextContains;
        // The two messages must come in this order: first the shortage of coins, then, after the
        // shop is chosen, the missing network.
        ASSERT_TRUE(StepUntil([&] { return AnyDrawnTextContains("Not enough coins"); }, 600,
                              "a word that coins are missing"));
        Visit("short of coins");
        // Checked while the first dialog is up, because the same words are expected a moment later
        // from the shop.
        EXPECT_FALSE(AnyDrawnTextContains("No internet")) << "the shortage is told as a missing network";
        // The search is limited to the button's own texts, so the word elsewhere on the screen
        // does not count as an offer.
        EXPECT_TRUE(AnyDrawnTextContains("Shop", TestSupport::Journeys::FindDrawn("FirstButton")))
            << "the shop is not offered";
        TapView("FirstButton");
        ASSERT_TRUE(StepUntil([&] { return AnyDrawnTextContains("No internet connection"); }, 600,
                              "the shop saying it needs the network"));
        Visit("the shop needs the network");
        // The same name as the tap before, but by now the dialog about the network is the one
        // shown.
        TapView("FirstButton");
        StepUntil([&] { return !AnyDrawnTextContains("No internet connection"); }, 600, "the dialog closed");
        EXPECT_EQ(Amount("Coin"), coins) << "coins taken for nothing";
    }
};

// Covers buying a booster in the middle of a level: the offer must answer with the missing coins,
// and neither coins nor booster may change.
TEST_F(ShortOfCoinsOfflineJourney, TheBoostersPlusSaysCoinsAreMissing) {
    StartAt(4);
    ASSERT_TRUE(PlayFromHome());
    // With none left, the booster's button leads to the purchase offer instead of using one up.
    SetAmount("BoosterShuffle", 0);
    SetAmount("Coin", 10);
    GoOffline();
    // Lets the board take in the changed amounts before the button is looked for.
    Step(2);
    Engine::GameObject* button = BoosterButtonToBuy();
    ASSERT_NE(button, nullptr) << "no shuffle booster button on screen";
    TapObject(*button);
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("PurchaseButton"); }, 300, "the shuffle's purchase offer"));
    TapView("PurchaseButton");
    ExpectNotEnoughCoinsThenTheShop(10);
    EXPECT_EQ(Amount("BoosterShuffle"), 0);
}

// The same shortage at the end of a level: the offer to continue costs coins, and a refused
// payment must leave the moves at 0.
TEST_F(ShortOfCoinsOfflineJourney, PlayOnSaysCoinsAreMissing) {
    StartAt(2);
    SetAmount("Coin", 10);
    ASSERT_TRUE(PlayFromHome());
    SpendAllMoves();
    ASSERT_TRUE(
        StepUntil([&] { return IsDrawn("ContinueButton"); }, 900, "continue offer when out of moves"));
    // Cut off after the offer is on screen, so the offer itself does not depend on the missing
    // network.
    GoOffline();
    TapView("ContinueButton");
    ExpectNotEnoughCoinsThenTheShop(10);
    EXPECT_EQ(MovesLeft(), 0) << "moves given without payment";
}

// The daily wheel with ads filling: after the free spin of the day its info's promise holds, one
// more spin for a video.
class WheelVideoJourney : public WonVideoJourney {};

// Goes through both spins of a day, the free one and the one for a video, and then checks that the
// video spin is not offered a second time.
TEST_F(WheelVideoJourney, AVideoGivesOneMoreSpin) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAt(3);
    ASSERT_TRUE(StepUntil([&] { return IsShown("DailySpinWheelView") && IsDrawn("SpinButton"); }, 900,
                          "the daily spin wheel"));
    TapView("SpinButton");
    ASSERT_TRUE(
        StepUntil([&] { return IsShown("RewardView") && IsDrawn("TapToContinue"); }, 1800, "the free prize"));
    TapView("TapToContinue");
    // The prize view has to be gone as well, since the wheel with its new button lies behind it.
    ASSERT_TRUE(StepUntil([&] { return !IsShown("RewardView") && IsDrawn("AdSpinButton"); }, 900,
                          "the video spin offered after the free one"));
    Visit("the video spin offered");
    TapView("AdSpinButton");
    ASSERT_TRUE(StepUntil([&] { return Placeholder() != nullptr; }, 900, "the video"));
    ASSERT_TRUE(StepUntil([&] { return Placeholder() && !Placeholder()->IsCountingDown(); }, 1800,
                          "the video's end"));
    // Closed after the countdown has ended, which is what earns the spin; the next test closes it
    // earlier.
    Placeholder()->closeButton.get()->onClick().Invoke();
    ASSERT_TRUE(StepUntil([&] { return IsShown("RewardView") && IsDrawn("TapToContinue"); }, 1800,
                          "the video spin's prize"));
    Visit("the video spin's prize");
    TapView("TapToContinue");
    ASSERT_TRUE(StepUntil([&] { return !IsShown("RewardView"); }, 900, "the wheel after the video spin"));
    // An absence is checked next, so a button that comes back late gets the time to do so.
    Step(30);
    EXPECT_FALSE(IsDrawn("AdSpinButton")) << "a second video spin on the same day";
}

// The wheel's video spin closed before the video's end: no spin, and the next tap on "Watch ad"
// plays the next video, loaded as after a watched one.
TEST_F(WheelVideoJourney, AfterAVideoClosedEarlyTheNextTapPlaysTheNextVideo) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAt(3);
    ASSERT_TRUE(StepUntil([&] { return IsShown("DailySpinWheelView") && IsDrawn("SpinButton"); }, 900,
                          "the daily spin wheel"));
    TapView("SpinButton");
    ASSERT_TRUE(
        StepUntil([&] { return IsShown("RewardView") && IsDrawn("TapToContinue"); }, 1800, "the free prize"));
    TapView("TapToContinue");
    ASSERT_TRUE(StepUntil([&] { return !IsShown("RewardView") && IsDrawn("AdSpinButton"); }, 900,
                          "the video spin offered after the free one"));
    TapView("AdSpinButton");
    ASSERT_TRUE(StepUntil([&] { return Placeholder() != nullptr; }, 900, "the video"));
    // Makes sure that the close below really comes early; with the countdown over, the spin would
    // be earned and the test would check the wrong case.
    ASSERT_TRUE(Placeholder()->IsCountingDown());
    Placeholder()->closeButton.get()->onClick().Invoke();
    ASSERT_TRUE(StepUntil([&] { return Placeholder() == nullptr; }, 900, "the video closed"));
    // Gives a prize that should not come the time to show itself before its absence is checked.
    Step(60);
    EXPECT_FALSE(IsShown("RewardView")) << "a video closed early gave a spin";
    Visit("after a video closed early");
    ASSERT_TRUE(IsDrawn("AdSpinButton")) << "the video spin went with the closed video";
    TapView("AdSpinButton");
    // The result is kept and judged after the visit, so the screen is recorded even when no video
    // plays.
    const bool played = StepUntil([&] { return Placeholder() != nullptr; }, 900, "the next video");
    Visit("the next video");
    EXPECT_TRUE(played) << "the next video never played";
}

// The third place that sells for coins: with no lives left, the refill is asked for from the home
// screen's counter, and the lives must stay at 0.
TEST_F(ShortOfCoinsOfflineJourney, RefillSaysCoinsAreMissing) {
    StartAt(2);
    SetAmount("Life", 0);
    SetAmount("Coin", 10);
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView") && IsDrawn("LivesCounter"); }, 900, "home"));
    GoOffline();
    TapView("LivesCounter");
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("RefillButton"); }, 600, "the lives view's refill"));
    TapView("RefillButton");
    ExpectNotEnoughCoinsThenTheShop(10);
    EXPECT_EQ(Lives(), 0) << "lives given without payment";
}

// A coin pack bought in the shop tab: the shop shows the balance, and the purchase ends in the
// reward view and the new balance on the shop screen.
class ShopPurchaseJourney : public Journey {
protected:
    // The first drawn buy button of a coin pack card.
    static Engine::GameObject* CoinPackBuyButton() {
        // The name alone is not enough, as other cards and the test sheet have a button so called;
        // the path must run through the coin packs, that section must be drawn, and the button
        // must accept input. Null until then, which lets tests wait on it.
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (auto* button : root->GetComponentsInChildren<Engine::UI::Selectable>())
                if (TestSupport::Journeys::ShortName(*button->gameObject()) == "BuyButton" &&
                    TestSupport::Journeys::PathOf(*button->gameObject()).find("CoinPacks") !=
                        std::string::npos &&
                    TestSupport::Journeys::FindDrawn("CoinPacks") != nullptr && button->IsInteractable())
                    return button->gameObject();
        return nullptr;
    }
    // The daily gift and the wheel, closed as a player would until home stands alone.
    void CloseWhatOpensByItself() {
        const Engine::Vector2 centre{static_cast<float>(Engine::Screen::width()) / 2,
                                     static_cast<float>(Engine::Screen::height()) / 2};
        // Nothing is reported when the steps run out, so callers check afterwards that the home
        // screen is on top.
        for (int i = 0; i < 1800; ++i) {
            // Home can be on top before the gift and the wheel have opened, so the first 300 steps
            // never end the loop.
            if (OnTop("MainView") && i > 300) return;
            // One tap in 30 steps, at 29, 59 and so on, leaves the view time to answer before the
            // next.
            if (IsShown("DailyRewardsMainView") && i % 30 == 29) TapAt(centre);
            if (OnTop("DailySpinWheelView") && IsDrawn("CloseButton") && i % 30 == 29) TapView("CloseButton");
            Step();
        }
    }
};

// Follows one purchase from the shop's card to the new balance, then checks that the card rebuilt
// afterwards still has a working click sound.
TEST_F(ShopPurchaseJourney, ACoinPackEndsInTheRewardViewAndTheNewBalance) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAt(4);
    CloseWhatOpensByItself();
    ASSERT_TRUE(OnTop("MainView")) << "home never stood alone";
    ASSERT_TRUE(TapView("ShopTabButton"));
    ASSERT_TRUE(StepUntil([&] { return CoinPackBuyButton() != nullptr; }, 900, "the shop's coin packs"));
    Visit("the shop");
    ASSERT_TRUE(IsDrawn("CoinCounter")) << "the shop shows no balance";
    // The balance is compared before the purchase too, so a counter that was already wrong is not
    // blamed on the purchase.
    EXPECT_EQ(CounterShows("CoinCounter"), std::to_string(Amount("Coin")));
    const int coins = Amount("Coin");
    TapObject(*CoinPackBuyButton());
    // The development store asks through its test sheet before it sells.
    ASSERT_TRUE(StepUntil([&] { return IsShown("TestPurchaseSheet"); }, 900, "the test purchase sheet"));
    // The sheet's button shares its name with those on the cards, which is why the sheet must be
    // up before this tap.
    TapView("BuyButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("RewardView"); }, 1800, "the purchase confirmed on top"));
    Visit("the purchase confirmed");
    EXPECT_GT(Amount("Coin"), coins);
    // Both conditions are needed: the coins are held before the counter has caught up, and the
    // reward view still covers the shop until it closes.
    StepUntil(
        [&] {
            return !IsShown("RewardView") && CounterShows("CoinCounter") == std::to_string(Amount("Coin"));
        },
        1800, "the new balance in the shop");
    Visit("the shop after the purchase");
    EXPECT_EQ(CounterShows("CoinCounter"), std::to_string(Amount("Coin")))
        << "the shop's balance after the purchase";

    // The purchase built the cards anew: the coin pack's button clicks as it did before.
    Engine::GameObject* again = CoinPackBuyButton();
    ASSERT_NE(again, nullptr);
    auto* click = again->GetComponent<Client::MenuAudio::ButtonSoundTrigger>();
    ASSERT_NE(click, nullptr) << "the rebuilt coin pack's button plays no click";
    // The trigger must point at the button beside it; one still tied to another button would exist
    // but stay silent when this one is tapped.
    ASSERT_EQ(click->button.get(), again->GetComponent<Engine::UI::Button>());
    // The history of played sounds is measured by its length, so any new entry after the click
    // shows that something was heard.
    const std::size_t played = Engine::AudioOutput::History().size();
    click->button->onClick().Invoke();
    EXPECT_GT(Engine::AudioOutput::History().size(), played) << "the click was not heard";
}

// What a paid purchase tells the attribution and ad partners: the purchase, and the player's first.
TEST_F(ShopPurchaseJourney, APaidCoinPackReachesThePartnersAsThePlayersFirstPurchase) {
    // Listens in on the events sent to the partners during one purchase and checks their names,
    // their order and the details of the sale.
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    namespace Partners = KorvaneModules::Analytics;
    struct Recorded final : Partners::IExternalAnalyticsListener {
        void Track(const std::string& name, const std::any& value) override {
            // The pointer form of any_cast gives null for another type instead of throwing, so
            // events that carry no purchase are passed over.
            const auto* purchase = std::any_cast<Partners::InAppPurchaseDTO>(&value);
            if (purchase != nullptr) purchases.emplace_back(name, *purchase);
        }
        std::vector<std::pair<std::string, Partners::InAppPurchaseDTO>> purchases;
    };
    StartAt(4);
    CloseWhatOpensByItself();
    ASSERT_TRUE(OnTop("MainView")) << "home never stood alone";
    // Registered once the game is running and before the shop is opened, so both events of the
    // purchase are caught; the test keeps its own pointer to read them later.
    auto partners = std::make_shared<Recorded>();
    Service<Partners::IExternalAnalytics>()->RegisterListener(partners);
    ASSERT_TRUE(TapView("ShopTabButton"));
    ASSERT_TRUE(StepUntil([&] { return CoinPackBuyButton() != nullptr; }, 900, "the shop's coin packs"));
    TapObject(*CoinPackBuyButton());
    ASSERT_TRUE(StepUntil([&] { return IsShown("TestPurchaseSheet"); }, 900, "the test purchase sheet"));
    TapView("BuyButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("RewardView"); }, 1800, "the purchase confirmed on top"));

    std::vector<std::string> names;
    for (const auto& [eventName, purchase] : partners->purchases)
        names.push_back(eventName);
    // The purchaser's first-purchase check comes before the store hands the purchase out.
    ASSERT_EQ(names, (std::vector<std::string>{"first_purchase", "in_app_purchase"}));
    const auto& record = partners->purchases[1].second;
    EXPECT_NE(record.Identifier.find(".iap."), std::string::npos) << record.Identifier;
    EXPECT_GT(record.LocalPrice, 0.0) << "the pack's price";
    EXPECT_FALSE(record.CurrencyCode.empty());
    EXPECT_FALSE(record.TransactionId.empty());
    // Both events must speak of the same sale, not of two.
    EXPECT_EQ(partners->purchases[0].second.TransactionId, record.TransactionId);
}

// A coin pack bought from the test store is kept as a transaction of its price, at the player's
// level and time, in the saved data, which a restart keeps; the back end's targeting parameters
// carry the player's spending.
TEST_F(ShopPurchaseJourney, ACoinPackIsKeptAsATransactionThatARestartKeeps) {
    // The record is checked twice, right after the purchase and after a restart, with the
    // targeting values compared to it in between.
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    namespace Tracking = KorvaneModules::PurchaseTracking;
    StartAt(4);
    CloseWhatOpensByItself();
    ASSERT_TRUE(OnTop("MainView")) << "home never stood alone";
    // Asks the service again on each call, so it also reads the right data after the restart; a
    // list never written counts as empty.
    const auto transactions = [this] {
        return Service<Korvane::IUserSettings>()
            ->GetSettings<Tracking::PurchaseTrackingPersistableState>()
            ->Transactions.value_or(std::vector<Tracking::TransactionData>{});
    };
    ASSERT_TRUE(transactions().empty());
    ASSERT_TRUE(TapView("ShopTabButton"));
    ASSERT_TRUE(StepUntil([&] { return CoinPackBuyButton() != nullptr; }, 900, "the shop's coin packs"));
    // Taken before the tap and again after the reward, these two times enclose the moment of the
    // purchase.
    const std::int64_t before = System::DateTime::UtcNow().ToUnixTimeSeconds();
    TapObject(*CoinPackBuyButton());
    ASSERT_TRUE(StepUntil([&] { return IsShown("TestPurchaseSheet"); }, 900, "the test purchase sheet"));
    TapView("BuyButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("RewardView"); }, 1800, "the purchase confirmed on top"));
    const std::int64_t after = System::DateTime::UtcNow().ToUnixTimeSeconds();

    const auto kept = transactions();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_GT(kept[0].Value, 0.0f) << "the pack's price";
    EXPECT_EQ(kept[0].Level, Level());
    // One second of slack on each side covers times cut to whole seconds: between 1000 and 1003, a
    // stamp from 999 to 1004 is accepted.
    EXPECT_GE(kept[0].Timestamp.ToUnixTimeSeconds(), before - 1);
    EXPECT_LE(kept[0].Timestamp.ToUnixTimeSeconds(), after + 1);
    const auto parameters =
        Service<KorvaneModules::KorvaneCloud::RequestManagement::ITargetingParametersHandler>()
            ->GetTargetingParameters();
    // A missing key gives an empty optional, so it can be told apart from a value of 0.
    const auto number = [&](const char* key) {
        const auto* value = parameters.Find(key);
        return value != nullptr ? value->AsFiniteNumber() : std::nullopt;
    };
    ASSERT_TRUE(number("highestTransactionUserSyncedDevices").has_value()) << "no purchase targeting";
    EXPECT_FLOAT_EQ(static_cast<float>(*number("highestTransactionUserSyncedDevices")), kept[0].Value);
    // An empty optional is not equal to 0.0, so this fails too when the key is missing.
    EXPECT_EQ(number("levelsCompletedSinceLastTransaction"), 0.0);

    // From here the transaction can be found again just by way of what was saved.
    Restart();
    const auto restarted = transactions();
    ASSERT_EQ(restarted.size(), 1u) << "the transaction did not survive the restart";
    EXPECT_FLOAT_EQ(restarted[0].Value, kept[0].Value);
    EXPECT_EQ(restarted[0].Level, kept[0].Level);
    EXPECT_EQ(restarted[0].Timestamp.ToUnixTimeSeconds(), kept[0].Timestamp.ToUnixTimeSeconds());
}

// The mega bundle's card puts each booster in the group the player uses it in: the pre-level
// booster beside the in-game ones, not among them.
TEST_F(ShopPurchaseJourney, TheMegaBundlesCardGroupsItsBoostersByWhereTheyArePlayed) {
    // The groups are judged by the number of children in the card's containers, one container for
    // each kind of reward.
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAt(25);
    CloseWhatOpensByItself();
    ASSERT_TRUE(OnTop("MainView")) << "home never stood alone";
    ASSERT_TRUE(TapView("ShopTabButton"));
    // The one grouped card with an unlimited reward: the mega bundle (coins, one pre-level booster,
    // two in-game boosters, unlimited lives).
    const auto megaCard = []() -> Client::ShopClient::ShopGroupedBundleCard* {
        // Null as long as no card has a filled unlimited group, so the same lambda serves as the
        // wait's condition and as the lookup after it.
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (auto* card : root->GetComponentsInChildren<Client::ShopClient::ShopGroupedBundleCard>())
                if (Engine::GameObject* unlimited = card->unlimitedContainer.get();
                    unlimited != nullptr && unlimited->transform()->childCount() > 0)
                    return card;
        return nullptr;
    };
    // The shop opens on its first offers; the mega bundle is among the more offers.
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("MoreOffersButton"); }, 900, "the shop's more offers"));
    ASSERT_TRUE(TapView("MoreOffersButton"));
    // The card may be built before it is on screen, so its unlimited part must also be drawn.
    ASSERT_TRUE(StepUntil([&] { return megaCard() != nullptr && IsDrawn("Unlimited"); }, 900,
                          "the mega bundle's card"));
    Visit("the shop with the mega bundle");
    auto* card = megaCard();
    ASSERT_NE(card, nullptr);
    // A group that is missing or switched off counts as 0, whatever it holds, because the player
    // would not see it.
    const auto count = [](const Engine::Ref<Engine::GameObject>& group) {
        Engine::GameObject* object = group.get();
        return object != nullptr && object->activeSelf() ? object->transform()->childCount() : 0;
    };
    // With the pre-level booster put among the in-game ones, the two counts would be 0 and 3
    // instead of 1 and 2.
    EXPECT_EQ(count(card->preLevelBoosterContainer), 1) << "the pre-level booster";
    EXPECT_EQ(count(card->inGameBoosterContainer), 2) << "the lightning and the shuffle";
    EXPECT_EQ(count(card->unlimitedContainer), 1) << "the unlimited lives";
    // The divider belongs to the split between the groups, so it must be there and switched on
    // when the pre-level group is filled.
    EXPECT_TRUE(card->preLevelBoosterDivider.get() != nullptr && card->preLevelBoosterDivider->activeSelf());
}

} // namespace Journeys
