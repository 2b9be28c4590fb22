// The offer cards of the out-of-lives and out-of-moves screens over real offers and the placeholder
// templates: which card a location gets, what it shows, when it goes, and what a purchase from it
// does to the level.

#include "game/offers_in_game/OffersInGame.h"

#include "core/fibers/FiberCtrl.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "game/level_end_flow/ContinueFlow.h"
#include "game/level_end_flow/ContinueServices.h"
#include "game/level_flow/LivesRefill.h"
#include "game/level_session/ILevelSessionStarter.h"
#include "liveops/offers/OfferActivation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/liveops/offers/OffersFixture.h"

#include <gtest/gtest.h>
#include <map>

namespace OffersInGameTest {

namespace {

using namespace OffersTesting;
using namespace KorvaneModules::OffersForCanvas;
using Client::OffersInGame::OfferInGameCard;
using Client::OffersInGame::OfferInGameCardLifecycleHandler;
using Client::OffersInGame::OfferInGameCardServices;
using Client::OffersInGame::OutOfLivesPostPurchaseAction;
namespace GI = KorvaneModules::GameItems;

// Stands in for the controller that picks offers: a test files an offer under a location's name,
// and a name without an entry gives null.
struct Locations final : IOfferInGameController {
    std::shared_ptr<IOffer> GetOffer(const std::string& location) override {
        auto found = offers.find(location);
        return found != offers.end() ? found->second : nullptr;
    }
    std::map<std::string, std::shared_ptr<IOffer>> offers;
};

// Each run lasts `frames` frames and buys when told to.
struct Popup final : IOfferInGameFlowRunner {
    // The location and the moves are noted before the first wait, so even an unfinished run is
    // counted. The arguments are taken by value because the coroutine still needs the result after
    // its waits.
    Fibers::Routine Run(std::shared_ptr<IOffer>, std::string location, std::int32_t playOnMoves,
                        std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override {
        runs.push_back(location);
        moves.push_back(playOnMoves);
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        // Read after the waits, so the value of buys at the end of the run decides, not the one at
        // the tap.
        result->value = buys;
    }
    std::vector<std::string> runs;
    std::vector<std::int32_t> moves;
    // Two frames leave a gap in which a second tap can arrive. Tests that tap step four frames,
    // enough for the popup to end and the card to act on its result.
    int frames = 2;
    bool buys = true;
};

// Counts how often the level was told to go on, which is how the tests see that a purchase
// continued it.
struct Continues final : Client::LevelEndFlow::IContinueEventsNotifier {
    void NotifyContinuePurchased() override { ++purchased; }
    int purchased = 0;
};

// The answer is a fixed true, so a true in executed shows that the card passed on what it had
// asked. Execute gives no lives and starts no level; it leaves a trace of the call and of its
// argument.
struct PostPurchase final : IOutOfLivesPostPurchaseAction {
    bool OfferHasLivesReward(IOffer&) override { return true; }
    void Execute(bool hasLivesReward) override { executed.push_back(hasLivesReward); }
    std::vector<bool> executed;
};

// An inventory at rest: nothing is unlimited or regenerating, and its events are never raised. The
// one answer with weight is the cap on lives.
struct Inventory final : KorvaneModules::InventoryItems::IInventoryItems {
    Engine::Subscription
    SubscribeInventoryChanged(KorvaneModules::InventoryItems::InventoryChangedHandler) override {
        return {};
    }
    Engine::Subscription
    SubscribeUnlimitedItemTimeAdded(KorvaneModules::InventoryItems::ItemNameHandler) override {
        return {};
    }
    Engine::Subscription
    SubscribeUnlimitedItemTimerExpired(KorvaneModules::InventoryItems::ItemNameHandler) override {
        return {};
    }
    // The cap that a refill fills up to: with 2 lives in the wallet, 5 - 2 = 3 are missing. Other
    // items get 0.
    std::int32_t GetMaxAllowedAmount(const std::string& item) override { return item == "Life" ? 5 : 0; }
    bool IsItemCurrentlyUnlimited(const std::string&) override { return false; }
    std::int32_t UnlimitedSecondsLeft(const std::string&) override { return 0; }
    bool IsItemRegenerating(const std::string&) override { return false; }
    std::int32_t GetSecondsLeftUntilItemRegenerate(const std::string&) override { return 0; }
    void ConsumeWithoutEconomyEvents(const std::string&, std::int32_t) override {}
};

// Records what is given as text instead of booking it. The number of lives stays as the test set
// it, so a second look after a gift would still find the old amount.
struct Wallet final : KorvaneModules::Items::IItems {
    void Give(const std::vector<GI::GameItemAmount>& items,
              const KorvaneModules::Items::ItemContext& context) override {
        // Three lives arrive as "Life 3 Lives/OfferInGame": item, amount, then source category and
        // location, so one string comparison covers the gift and its bookkeeping.
        for (const auto& item : items)
            given.push_back(item.Id.ItemName() + " " + std::to_string(item.Amount) + " " +
                            context.SourceCategory + "/" + context.Location);
    }
    void Spend(const GI::GameItemAmount&, const KorvaneModules::Items::ItemContext&) override {}
    std::int32_t GetAmount(const GI::GameItemId& id) override { return id.ItemName() == "Life" ? lives : 0; }
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        // Ends at once and leaves the result untouched; the tests here do not buy through the
        // wallet.
        co_return;
    }
    std::int32_t lives = 0;
    std::vector<std::string> given;
};

// A start is counted even while running is true, so a caller that skips the check on the running
// session shows up as one start too many.
struct Starter final : Client::LevelSessionClient::ILevelSessionStarter {
    bool IsLevelSessionRunning() const override { return running; }
    void TryStartLevelSession() override { ++starts; }
    bool running = false;
    int starts = 0;
};

// Builds a reward list with numbered item types, for instance Item0 and Item1 for a count of 2,
// each with the amount 3. The comma goes before each entry but the first, and a count of 0 gives
// an empty list.
std::string Rewards(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + R"({"Type": "Item)" + std::to_string(i) + R"(", "Amount": 3})";
    return text + "]";
}

class OfferCardsTest : public OffersFixture {
protected:
    // The templates are registered before a test can build its first screen, because the cards are
    // made from them.
    OfferCardsTest() {
        Fibers::FiberCtrl::AttachTo(player);
        RegisterOfferViewTemplates();
        Client::OffersInGame::RegisterOfferInGameCardTemplates();
        templates->RegisterTemplate(std::make_shared<TemplateData>("OneOffer", 1, false));
    }
    ~OfferCardsTest() override {
        // The screens go while both handlers still live, so their components can be taken down in
        // order. The handlers follow, and the fibers last. Left to the member destructors, the
        // handlers would go only after the fibers were detached.
        for (auto* object : roots)
            if (object->IsAlive()) Engine::Object::DestroyImmediate(object);
        cardHandler.reset();
        instantiatorHandler.reset();
        Fibers::FiberCtrl::Detach();
    }

    // Lists an offer that began 10 seconds ago and brings it to the state a card needs: activated,
    // content loaded, status current. Tests that call this in a loop number their ids, so that
    // each round works with an offer of its own.
    std::shared_ptr<IOffer> Activated(const std::string& id, const std::string& tier,
                                      std::int64_t secondsLeft = 3600) {
        ListOffer(id, Meta("OneOffer", {tier}), clock->now - 10, clock->now + secondsLeft);
        Offers().offerActivation->EnsureOfferIsActivated(Offer(id));
        auto offer = Offer(id);
        offer->RefreshContent();
        offer->UpdateOfferStatus();
        return offer;
    }
    // A screen with the instantiator for `location`, under `screen` when given.
    OfferInGameCardInstantiator* Screen(OfferInGameLocation location, Engine::GameObject* screen = nullptr) {
        // A screen made here is added to roots for the clean-up; a caller who passes its own
        // screen has to add it itself.
        if (screen == nullptr) {
            screen = Engine::GameObject::Create("Screen");
            roots.push_back(screen);
        }
        screen->SetLayer(5);
        Engine::GameObject* holder = Engine::GameObject::Create("OfferCard");
        holder->transform()->SetParent(screen->transform(), false);
        holder->SetLayer(5);
        Engine::GameObject* pivot = Engine::GameObject::Create("Pivot");
        pivot->transform()->SetParent(holder->transform(), false);
        // The holder stays off until the pivot and the location are set, so the instantiator does
        // not become active with empty fields.
        holder->SetActive(false);
        auto* instantiator = holder->AddComponent<OfferInGameCardInstantiator>();
        instantiator->pivot = pivot;
        instantiator->location = location;
        holder->SetActive(true);
        // Gives the instantiator its frames to create the card, so callers can ask CardOf straight
        // away.
        Frames(2);
        return instantiator;
    }
    // Null covers a pivot that is gone, a pivot without children and a first child that is no
    // card. Tests for a missing card rely on getting null here instead of a crash.
    OfferInGameCard* CardOf(OfferInGameCardInstantiator* instantiator) {
        Engine::GameObject* pivot = instantiator->pivot.get();
        return pivot != nullptr && pivot->transform()->childCount() > 0
                   ? pivot->transform()->GetChild(0)->gameObject()->GetComponent<OfferInGameCard>()
                   : nullptr;
    }
    // Moves the engine on by 0.02 seconds a frame. An offer's end is measured against clock->now,
    // which this leaves alone, so a test of the expiry has to move the clock too.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            player.Step(0.02);
    }

    Engine::Player player;
    std::vector<Engine::GameObject*> roots;
    std::shared_ptr<Locations> locations = std::make_shared<Locations>();
    std::shared_ptr<Popup> popup = std::make_shared<Popup>();
    std::shared_ptr<Continues> continues = std::make_shared<Continues>();
    std::shared_ptr<PostPurchase> postPurchase = std::make_shared<PostPurchase>();
    std::shared_ptr<AssetModel> assets = std::make_shared<AssetModel>();
    // The services go by position: popup, continue and post-purchase step come first, the asset
    // model second to last. It is the same model that the instantiator handler gets below, so both
    // must be built after it.
    std::shared_ptr<OfferInGameCardLifecycleHandler> cardHandler =
        std::make_shared<OfferInGameCardLifecycleHandler>(OfferInGameCardServices{
            popup, continues, postPurchase, nullptr, nullptr, nullptr, nullptr, assets, nullptr});
    std::shared_ptr<OfferInGameCardInstantiatorLifecycleHandler> instantiatorHandler =
        std::make_shared<OfferInGameCardInstantiatorLifecycleHandler>(locations, assets, logger);
};

// The cases sit on the edges of the sizes: one reward is small, two to four are medium, five or
// more are large.
TEST(OfferInGameCardSizeTest, TheRewardCountPicksTheSize) {
    const std::pair<std::size_t, OfferInGameCardSize> cases[] = {{1, OfferInGameCardSize::Small},
                                                                 {2, OfferInGameCardSize::Medium},
                                                                 {4, OfferInGameCardSize::Medium},
                                                                 {5, OfferInGameCardSize::Large},
                                                                 {9, OfferInGameCardSize::Large}};
    for (const auto& [count, size] : cases)
        EXPECT_EQ(CardSizeForRewardCount(count), size) << count << " rewards";
}

TEST_F(OfferCardsTest, EachLocationGetsTheCardOfItsSizeOrNoneWithoutAnOfferWithRewards) {
    const struct {
        const char* name;
        OfferInGameLocation location;
        std::string tier;
        bool card;
        int rewardCells;
    } cases[] = {
        {"out of lives, one reward", OfferInGameLocation::OutOfLives, Tier("a", 1, "100", Rewards(1)), true,
         1},
        {"out of moves, five rewards", OfferInGameLocation::OutOfMoves, Tier("b", 1, "100", Rewards(5)), true,
         5},
        {"no rewards", OfferInGameLocation::OutOfLives, Tier("c", 1, "100", "[]"), false, 0},
        {"undefined location", OfferInGameLocation::Undefined, Tier("d", 1, "100", Rewards(2)), false, 0},
    };
    int index = 0;
    for (const auto& c : cases) {
        const std::string id = "offer" + std::to_string(index++);
        // Takes out the offer of the round before, so a case that expects no card cannot find an
        // older one.
        locations->offers.clear();
        // The offer is filed even for the undefined location, so the missing card there does not
        // come from a lack of offers.
        locations->offers[ToLocationString(c.location)] = Activated(id, c.tier);
        locations->offers[""] = locations->offers[ToLocationString(c.location)];
        OfferInGameCard* card = CardOf(Screen(c.location));
        // Both sides are turned into a yes or no, so one line checks the cases with a card and
        // those without.
        ASSERT_EQ(card != nullptr, c.card) << c.name;
        if (!card) continue;
        EXPECT_EQ(card->gameObject()->layer(), 5) << c.name << ": the screen's layer";
        EXPECT_EQ(card->rewardItemParent->transform()->childCount(), c.rewardCells) << c.name;
        // The first cell stands for the rest, as every reward from Rewards has the same amount.
        auto* cell =
            card->rewardItemParent->transform()->GetChild(0)->gameObject()->GetComponent<OfferRewardItem>();
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_EQ(cell->amountLabel->gameObject()->layer(), 5)
            << c.name << ": a cell's label, made later, too";
        // The 3 comes from Rewards, and Item0 is not a coin, so the amount gets the x in front.
        EXPECT_EQ(cell->amountLabel->text(), "x3") << c.name;
        EXPECT_EQ(card->titleLabel->text(), "") << c.name;
    }
    // Having no rewards or no defined location is a normal state: the instantiator leaves the
    // place empty without writing to the log, unlike the offer without an active tier further
    // down.
    for (const auto& line : logger->lines)
        EXPECT_EQ(line.find("OfferInGameCardInstantiator"), std::string::npos) << line;
}

// Bought out of moves, a pack plays on with the continue's moves as well as its items: the card on
// the out-of-moves view shows those moves first, as the view says them, once the view knows them.
TEST_F(OfferCardsTest, TheOutOfMovesCardShowsTheMovesItPlaysOnWith) {
    locations->offers["OutOfMoves"] = Activated("pack", Tier("p", 1, "900", Rewards(2)));
    Engine::GameObject* screen = Engine::GameObject::Create("OutOfMovesView");
    roots.push_back(screen);
    // The view is on the screen before the instantiator is placed below it, so the card can find
    // it among its parents.
    auto* view = screen->AddComponent<Client::LevelEndFlow::OutOfMovesView>();
    OfferInGameCard* card = CardOf(Screen(OfferInGameLocation::OutOfMoves, screen));
    ASSERT_NE(card, nullptr);
    Engine::Transform* cells = card->rewardItemParent->transform();
    // The cell for the moves exists before the view has been told their number; Refresh comes
    // later and fills in the text.
    ASSERT_EQ(cells->childCount(), 3) << "the moves and the two items";
    Client::LevelEndFlow::ContinueViewData data;
    data.MovesToAdd = 5;
    // The card already stands at this point, so the label has to follow the view: one frame after
    // the refresh with 5 it reads +5.
    view->Refresh(data);
    Frames(1);
    ASSERT_NE(card->movesLabel.get(), nullptr);
    EXPECT_EQ(card->movesLabel->text(), "+5\nmoves");
    EXPECT_EQ(card->movesLabel->transform()->parent(), cells->GetChild(0)) << "the moves come first";
    EXPECT_NE(cells->GetChild(1)->gameObject()->GetComponent<OfferRewardItem>(), nullptr);
    // Its popup is told the same moves, to list them with the items.
    card->OnGetButtonClicked();
    Frames(4);
    EXPECT_EQ(popup->moves, std::vector<std::int32_t>{5});
}

TEST_F(OfferCardsTest, ACardWithoutTheAutomaticLayoutIsThePlainOneAndAnOfferWithNoActiveTierIsLogged) {
    // With automaticRewardLayout off, a card without a parent for reward cells is made, although
    // the offer does have a reward.
    locations->offers["OutOfMoves"] =
        Activated("plain", R"({"_type_": "OfferConfig", "analyticsId": "p", "offerType": 1, "coinPrice": "40",
                     "automaticRewardLayout": false, "reward": [{"Type": "Star", "Amount": 3}]})");
    OfferInGameCard* card = CardOf(Screen(OfferInGameLocation::OutOfMoves));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->rewardItemParent.get(), nullptr) << "the card without rewards";
    EXPECT_EQ(card->priceLabel->text(), "40") << "the coin is drawn, not written";
    Engine::Transform* coin = card->priceLabel->transform()->Find("CoinIcon");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->gameObject()->activeSelf());

    auto bought = Activated("bought", Tier("e", 1, "100", Rewards(1)));
    // Giving the one tier uses it up: the offer stays activated but has no tier left to show. That
    // is the state in which the instantiator makes no card and writes an error.
    bought->GiveOffer(*bought->GetOfferAtIndex(0));
    locations->offers["OutOfLives"] = bought;
    EXPECT_EQ(CardOf(Screen(OfferInGameLocation::OutOfLives)), nullptr);
    // Exactly one line also proves that the plain card above was made without a complaint.
    ASSERT_EQ(logger->lines.size(), 1u);
    // The line names the location and the offer's id, here the "bought" handed to Activated, so
    // the offer can be found from the log alone.
    EXPECT_EQ(logger->lines[0], "error:[Offers] OfferInGameCardInstantiator: activated offer has no active "
                                "sub-offer. Location: OutOfLives, FeatureInstanceId: bought");
}

TEST_F(OfferCardsTest, TheCardShowsPriceTitleAndAmountsAndGoesWhenTheOfferRunsOut) {
    // A coin price is the coin's drawn icon before the amount.
    const struct {
        std::string tier;
        std::string price;
        bool coin;
    } prices[] = {
        {Tier("coins", 1, "250"), "250", true},
        {Tier("zero", 1, "0"), "", false},
        {Tier("free", 2), "FREE", false},
    };
    int index = 0;
    for (const auto& p : prices) {
        // Each round files a new offer under the same location, and the new screen takes up that
        // one. The cards of earlier rounds stay until the fixture ends.
        locations->offers["OutOfMoves"] = Activated("price" + std::to_string(index++), p.tier);
        OfferInGameCard* card = CardOf(Screen(OfferInGameLocation::OutOfMoves));
        ASSERT_NE(card, nullptr) << p.tier;
        EXPECT_EQ(card->priceLabel->text(), p.price) << p.tier;
        const Engine::Transform* coin = card->priceLabel->transform()->Find("CoinIcon");
        // A coin that is missing and a coin that is switched off both count as no coin, so the
        // test does not depend on how the card hides it.
        EXPECT_EQ(coin != nullptr && coin->gameObject()->activeSelf(), p.coin) << p.tier;
    }
    // The offer of the last round is still filed here. Its content does not matter, since the card
    // is used just to format two amounts: 500 coins stay a bare number, 3 stars become x3.
    OfferInGameCard* card = CardOf(Screen(OfferInGameLocation::OutOfMoves));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->RewardAmountText({std::string("Coin"), 500}), "500");
    EXPECT_EQ(card->RewardAmountText({std::string("Star"), 3}), "x3");

    locations->offers["OutOfLives"] = Activated("short", Tier("s", 1, "10"), 30);
    OfferInGameCard* shortCard = CardOf(Screen(OfferInGameLocation::OutOfLives));
    ASSERT_NE(shortCard, nullptr);
    EXPECT_TRUE(shortCard->gameObject()->activeSelf());
    EXPECT_FALSE(shortCard->timerLabel->text().empty());
    // The offer had 30 seconds left, so 60 more put the clock 30 seconds past its end. The card
    // notices on its next frame.
    clock->now += 60;
    Frames(1);
    // The card is switched off, not destroyed, which is why it can still be asked here.
    EXPECT_FALSE(shortCard->gameObject()->activeSelf()) << "the offer ran out: the card is gone";
}

TEST_F(OfferCardsTest, GetRunsOnePurchaseAndABoughtOfferClosesTheLivesViewOrContinuesTheLevel) {
    locations->offers["OutOfLives"] = Activated("lives", Tier("l", 1, "100"));
    // Both locations share one offer, so the differences below come from the location and not from
    // the content.
    locations->offers["OutOfMoves"] = locations->offers["OutOfLives"];
    Engine::GameObject* livesScreen = Engine::GameObject::Create("LivesView");
    roots.push_back(livesScreen);
    auto* livesView = livesScreen->AddComponent<Client::LivesRefill::LivesView>();
    int closed = 0;
    // The subscription is kept for the whole test. It is declared after the counter that its
    // lambda refers to, so it ends first.
    auto closedSubscription = livesView->Closed().Subscribe([&] { ++closed; });
    OfferInGameCard* card = CardOf(Screen(OfferInGameLocation::OutOfLives, livesScreen));
    ASSERT_NE(card, nullptr);

    // Both taps come before a frame has passed, so the second one meets a flow that has already
    // begun.
    card->OnGetButtonClicked();
    card->OnGetButtonClicked();
    EXPECT_TRUE(card->IsRunningFlow());
    Frames(4);
    EXPECT_EQ(popup->runs, (std::vector<std::string>{"OutOfLives"}))
        << "a second tap while it runs is ignored";
    EXPECT_FALSE(card->IsRunningFlow());
    // The lives view closes once, after the popup has reported a purchase.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(postPurchase->executed, (std::vector<bool>{true})) << "asked before the purchase";

    OfferInGameCard* movesCard = CardOf(Screen(OfferInGameLocation::OutOfMoves));
    ASSERT_NE(movesCard, nullptr);
    // A popup closed without buying must leave the level alone. The count of 0 also shows that the
    // purchase on the lives screen did not continue a level. The second tap then proves that the
    // card can be used again after a run without a purchase.
    popup->buys = false;
    movesCard->OnGetButtonClicked();
    Frames(4);
    EXPECT_EQ(continues->purchased, 0) << "nothing bought, nothing changes";
    popup->buys = true;
    movesCard->OnGetButtonClicked();
    Frames(4);
    EXPECT_EQ(continues->purchased, 1);
    EXPECT_EQ(postPurchase->executed.size(), 1u) << "the out-of-moves card continues the level only";
}

TEST_F(OfferCardsTest, OnlyARewardOfTheLifeItemCountsAsLives) {
    // The three services can be null here, because the question is answered from the offer's
    // rewards alone.
    OutOfLivesPostPurchaseAction action(nullptr, nullptr, nullptr);
    // The type must match Life exactly: the lower-case life does not count, nor does
    // UnlimitedLives, even though it is about lives.
    const std::pair<const char*, bool> cases[] = {
        {R"([{"Type": "Coin", "Amount": 100}, {"Type": "Life", "Amount": 2}])", true},
        {R"([{"Type": "life", "Amount": 2}, {"Type": "UnlimitedLives", "Amount": 3600}])", false},
    };
    int index = 0;
    for (const auto& [rewards, hasLives] : cases) {
        auto offer = Activated("rewards" + std::to_string(index++), Tier("r", 1, "10", rewards));
        EXPECT_EQ(action.OfferHasLivesReward(*offer), hasLives) << rewards;
    }
}

// A screen opened before a level (or before a retry) belongs to a running session, which goes on by
// itself once the screen closes: a second start would only be refused.
TEST(OutOfLivesPostPurchaseActionTest, LivesAreFilledUnlessTheOfferBroughtSomeAndTheLevelStartsOnce) {
    // The first row traced: 2 lives out of 5 with none from the offer gives 3 more, and one start
    // follows. At 5 of 5 nothing is given, but the level still starts. When the offer brought
    // lives there is no refill, even at 2 of 5. A running session stops the start, not the refill.
    const struct {
        const char* name;
        std::int32_t lives;
        bool hadLives;
        bool sessionRunning;
        std::vector<std::string> given;
        int starts;
    } cases[] = {
        {"2 of 5 lives", 2, false, false, {"Life 3 Lives/OfferInGame"}, 1},
        {"all lives", 5, false, false, {}, 1},
        {"the offer brought lives", 2, true, false, {}, 1},
        {"bought before a level", 0, true, true, {}, 0},
        {"bought before a level, no lives in it", 0, false, true, {"Life 5 Lives/OfferInGame"}, 0},
    };
    for (const auto& c : cases) {
        // A new wallet and starter for each row keep the gifts and starts of one case out of the
        // next.
        auto wallet = std::make_shared<Wallet>();
        wallet->lives = c.lives;
        auto starter = std::make_shared<Starter>();
        starter->running = c.sessionRunning;
        OutOfLivesPostPurchaseAction action(std::make_shared<Inventory>(), wallet, starter);
        action.Execute(c.hadLives);
        EXPECT_EQ(wallet->given, c.given) << c.name;
        // The starter counts refused attempts too, so 0 means that the action checked for a
        // running session and did not even try.
        EXPECT_EQ(starter->starts, c.starts) << c.name;
    }
}

} // namespace

} // namespace OffersInGameTest
