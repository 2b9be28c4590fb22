// The game's side of the offers: which item is the coin, the prize answers through the game's
// providers, the refresh on full-screen changes, the coin purchase and the meta-data upgrade.

#include "liveops/offers/game/OffersAdapters.h"

#include "core/fibers/Fiber.h"
#include "core/fullscreen/FullScreenManager.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/prize_presentation/PrizeInterfaces.h"
#include "economy/rewards/prize_presentation/PrizeLoading.h"
#include "economy/shop/ShopClientRecords.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "ui/timers/TimeFormattingUtility.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace OffersCore = KorvaneModules::Offers;

namespace OffersAdaptersTest {

namespace {

using namespace KorvaneModules;
using namespace Client::Offers;
using GameItems::GameItemId;

// An item counts as the coin when both halves of its id match: category "Inventory" and name
// "Coin". The table breaks one half at a time, so a check on the name alone would let "Shop|Coin"
// or an id with an empty category through.
TEST(OffersAdaptersTest, OnlyTheInventorysCoinIsTheCoin) {
    // Built without an inventory, since telling the coin apart depends on the id alone.
    InventoryOfferItemQuerier items;
    struct Case {
        GameItemId id;
        bool coin;
    };
    for (const Case& c : std::vector<Case>{{GameItemId("Inventory", "Coin"), true},
                                           {GameItemId("Shop", "Coin"), false},
                                           {GameItemId("", "Coin"), false},
                                           {GameItemId("Inventory", "Life"), false}})
        EXPECT_EQ(items.IsCoin(c.id), c.coin) << c.id.ToString();
}

// Counts and limits by item name, as the inventory keeps them.
class Held final : public Items::IItems, public InventoryItems::IInventoryItems {
public:
    // Giving and spending change nothing here. Tests set the amounts by writing to counts, so a
    // held amount never moves as a side effect of the code under test.
    void Give(const std::vector<GameItems::GameItemAmount>&, const Items::ItemContext&) override {}
    void Spend(const GameItems::GameItemAmount&, const Items::ItemContext&) override {}
    // Indexing the map inserts a zero for a name it does not have, so an item no test has
    // mentioned reads as "none held" instead of failing.
    std::int32_t GetAmount(const GameItemId& id) override { return counts[id.ItemName()]; }
    Fibers::Routine Purchase(std::shared_ptr<const Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        // The co_return is what makes this body a coroutine. It finishes without buying anything
        // and leaves the result object as it was passed in.
        co_return;
    }
    Engine::Subscription SubscribeInventoryChanged(InventoryItems::InventoryChangedHandler) override {
        return {};
    }
    Engine::Subscription SubscribeUnlimitedItemTimeAdded(InventoryItems::ItemNameHandler) override {
        return {};
    }
    Engine::Subscription SubscribeUnlimitedItemTimerExpired(InventoryItems::ItemNameHandler) override {
        return {};
    }
    // A name without an entry gets the largest 32-bit value, which stands for "no limit". That is
    // how coins and, in the first fit test, the booster always have room.
    std::int32_t GetMaxAllowedAmount(const std::string& item) override {
        const auto found = limits.find(item);
        return found != limits.end() ? found->second : std::numeric_limits<std::int32_t>::max();
    }
    bool IsItemCurrentlyUnlimited(const std::string&) override { return false; }
    std::int32_t UnlimitedSecondsLeft(const std::string&) override { return 0; }
    bool IsItemRegenerating(const std::string&) override { return false; }
    std::int32_t GetSecondsLeftUntilItemRegenerate(const std::string&) override { return 0; }
    void ConsumeWithoutEconomyEvents(const std::string&, std::int32_t) override {}

    std::map<std::string, std::int32_t> counts;
    // Lives start capped at 5, and the fit test below relies on that default. The refusal test
    // replaces the whole map for each of its cases.
    std::map<std::string, std::int32_t> limits{{"Life", 5}};
};

// Room is the limit minus the amount held, and an offer fits when the total it gives of each item
// stays within that room. Partial room counts as no fit, because the surplus would be lost.
TEST(OffersAdaptersTest, AnOfferFitsOnlyWhenEveryRewardIsTakenInFull) {
    auto held = std::make_shared<Held>();
    // One object plays both roles, item service and inventory, so the amounts and the limits the
    // querier reads come from the same place.
    InventoryOfferItemQuerier items(held, held);
    using Rewards = std::vector<Offers::OfferReward>;
    // The booster has no limit and none are held, so it always fits and the verdict for this pair
    // rests on the lives.
    const Rewards livesAndABooster{{"Inventory|Life", 3}, {"Inventory|BoosterClearRow", 1}};
    struct Case {
        std::int32_t lives;
        Rewards rewards;
        bool fits;
    };
    // The last two rows give the same item twice. At 2 lives each reward of 2 would fit by itself
    // (2 + 2 = 4 of 5), but together they reach 6, so checking rewards one by one would wrongly
    // accept the offer. At 1 life the sum is exactly 5, which still fits.
    for (const Case& c : std::vector<Case>{
             {5, livesAndABooster, false},                              // full lives: nothing of them lands
             {3, livesAndABooster, false},                              // two of three would be lost
             {2, livesAndABooster, true},                               // all three land
             {5, {{"Inventory|Coin", 200}}, true},                      // no limit on coins
             {5, {{"Inventory|Life_Unlimited", 3600}}, true},           // time, not lives
             {1, {{"Inventory|Life", 2}, {"Inventory|Life", 2}}, true}, // summed: 4 of 4
             {2, {{"Inventory|Life", 2}, {"Inventory|Life", 2}}, false},
         }) {
        // The fake is shared by all rows, so the lives are set afresh before each check. The other
        // counts stay at zero throughout.
        held->counts["Life"] = c.lives;
        EXPECT_EQ(Offers::RewardsFit(c.rewards, items), c.fits)
            << c.rewards.front().ItemId.value_or("") << " at " << c.lives << " lives";
    }
}

// The dialogs the game shows, as their texts.
class Dialogs final : public SharedViewControllers::ISharedViewControllersFactory {
public:
    // A dialog that records its text instead of drawing it. It writes into the factory's list
    // through a reference, so the factory has to outlive the dialogs it creates.
    struct Dialog final : SharedViewControllers::IBasicDialogViewController {
        explicit Dialog(std::vector<std::string>& said) : said(said) {}
        // The shorter overloads end up here, so each shown dialog adds exactly one line in the
        // form "title | message | button". The fourth argument is dropped and leaves no trace in
        // the recorded line.
        void ShowView(const std::string& h, const std::string& m, const std::optional<std::string>& a,
                      const std::optional<std::string>&) override {
            said.push_back(h + " | " + m + " | " + a.value_or(""));
        }
        void ShowView(const std::string& h, const std::string& m, const std::string& a) override {
            ShowView(h, m, a, std::nullopt);
        }
        // The default label is "Okay" while the expected texts end in "OK", so a refusal shown
        // through this overload, without its own label, would fail the comparison.
        void ShowView(const std::string& h, const std::string& m) override {
            ShowView(h, m, "Okay", std::nullopt);
        }
        // Ends at once and leaves the result unset, so a fiber that waits for the player's answer
        // runs on without a tap.
        Fibers::Routine WaitForResultAndClose(
            std::shared_ptr<Fibers::EnumeratorResult<SharedViewControllers::BasicDialogResult>>) override {
            co_return;
        }
        std::vector<std::string>& said;
    };
    std::shared_ptr<SharedViewControllers::IBasicDialogViewController>
    CreateBasicDialogViewController() override {
        // Each call makes a new dialog, but all of them add to the one list, which keeps the order
        // in which they were shown.
        return std::make_shared<Dialog>(said);
    }
    std::shared_ptr<SharedViewControllers::ISpinnerViewController> CreateSpinnerViewController() override {
        return nullptr;
    }
    std::vector<std::string> said;
};

// An offer the player cannot take is refused in words that say why, with the numbers: the lives
// pack at four of five (or seven of eight with a raised limit) is not refused as "full".
TEST(OffersAdaptersTest, AnOfferThatDoesNotFitIsRefusedInWordsThatSayWhy) {
    auto held = std::make_shared<Held>();
    auto dialogs = std::make_shared<Dialogs>();
    InventoryOfferItemQuerier items(held, held, dialogs);
    const std::vector<Offers::OfferReward> livesPack{{"Inventory|Life", 3}, {"Inventory|BoosterClearRow", 1}};
    struct Case {
        std::string item;
        std::int32_t held, most;
        std::string said;
    };
    // The first three rows vary the room for lives: none (5 of 5), one (4 of 5, singular "life")
    // and two (6 of 8, plural "lives"). The last row leaves the lives empty, so that the booster
    // is what lacks room.
    const std::vector<Case> cases{
        {"Life", 5, 5,
         "Your lives are full | This offer gives 3 lives. Come back for it when 3 lives are missing. | OK"},
        {"Life", 4, 5,
         "Room for 1 more life | This offer gives 3 lives and you have 4 of 5. Come back for it when 3 "
         "lives are missing. | OK"},
        {"Life", 6, 8,
         "Room for 2 more lives | This offer gives 3 lives and you have 6 of 8. Come back for it when 3 "
         "lives are missing. | OK"},
        {"BoosterClearRow", 9, 9,
         "No room for it now | You hold as many as you can. Use some, then come back for this offer. | OK"},
    };
    for (const Case& c : cases) {
        // Both counts go back to zero before the row's own item is set. The booster row needs
        // this: with 0 of 5 lives the 3 on offer fit, so the search passes over the lives and
        // stops at the booster. Lives left at 6 from the row before would be reported first.
        held->counts = {{"Life", 0}, {"BoosterClearRow", 0}};
        held->counts[c.item] = c.held;
        held->limits = {{"Life", 5}, {"BoosterClearRow", 9}};
        // Must follow the reset above it, which would otherwise overwrite the row's own limit,
        // such as 8 for lives.
        held->limits[c.item] = c.most;
        const auto full = Offers::FirstRewardWithoutRoom(livesPack, items);
        // Stops the test here when nothing is found, because the lines below dereference the
        // result.
        ASSERT_TRUE(full.has_value()) << c.item << " at " << c.held;
        EXPECT_EQ(full->ItemName(), c.item);
        dialogs->said.clear();
        // The Manual bucket leaves the stepping to the test, so the loop below drives the refusal
        // until Step returns false.
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        // The refusal is told the amount the pack gives of the refused item, which is the 3 in
        // "This offer gives 3 lives".
        fiber.Start(items.SayNoRoomFor(*full, Offers::AmountOf(livesPack, *full)));
        while (fiber.Step()) {
        }
        // Comparing the whole list also proves that exactly one dialog was shown, which is why the
        // list is cleared before each run.
        EXPECT_EQ(dialogs->said, std::vector<std::string>{c.said}) << c.item << " at " << c.held;
    }
    // Room for some of a booster: how many the offer gives and how many more fit.
    held->counts["BoosterClearRow"] = 8;
    dialogs->said.clear();
    Fibers::Fiber some(Fibers::FiberBucket::Manual);
    // The limit of 9 is still in place from the loop's last row, so 8 held leaves room for 1. The
    // amount of 3 is passed in directly, since the pack above gives just one booster.
    some.Start(items.SayNoRoomFor(GameItemId("Inventory", "BoosterClearRow"), 3));
    while (some.Step()) {
    }
    EXPECT_EQ(dialogs->said, std::vector<std::string>{"No room for it now | This offer gives 3 and you have "
                                                      "room for 1 more. Use some, then come back for this "
                                                      "offer. | OK"});
    // The same querier without a dialog factory: it has nothing to show the refusal with and must
    // cope with that.
    InventoryOfferItemQuerier silent(held, held);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(silent.SayNoRoomFor(GameItemId("Inventory", "Life"), 3));
    EXPECT_FALSE(fiber.Step()) << "without dialogs it ends at once";
}

// A provider that knows a single prize, "chest". The answers the test does not look at are null or
// empty.
class Prize final : public Prize3DModelPresentation::IPrizeAssetProvider {
public:
    bool IsPrizeSupported(const std::string& id) override { return id == "chest"; }
    void DownloadPrizeAssets(const std::string&) override {}
    bool ArePrizeAssetsAvailable(const std::string& id) override { return id == "chest"; }
    std::shared_ptr<Prize3DModelPresentation::IPrize3DModelPresentationStreamingAsset>
    GetPrizeAsset(const std::string&) override {
        return nullptr;
    }
    // Built from the id, without checking it, so the test can recognise that the answer came from
    // this provider and for which prize.
    std::string GetPrizeAnimationName(const std::string& id) override { return id + "-open"; }
    std::string GetPrizeDescriptionForOfferView(const std::string&) override { return ""; }
    std::string GetPrizeDescriptionForCelebrationView(const std::string&) override { return ""; }
    std::string GetLocalizedPrizeLongName(const std::string&) override { return ""; }
    std::string GetLocalizedPrizeSpecificName(const std::string&) override { return ""; }
    std::shared_ptr<Prize3DModelPresentation::IPrize3DModelPresenter>
    GetPrizePresenter(const std::string&) override {
        return nullptr;
    }
    bool IsPrizeAlreadyUnlocked(const std::string& id) override { return id == "chest"; }
    std::shared_ptr<Engine::AnimationClip> GetAnimationClip(const std::string&) override { return nullptr; }
    std::shared_ptr<Engine::AnimationClip> GetShopReactionAnimationClip(const std::string&) override {
        return nullptr;
    }
    std::string GetShopReactionAnimationName(const std::string&) override { return ""; }
};

// The adapter must look up the game's registry on each call and keep no earlier answer, because
// providers may be added after the offers have already fetched it.
TEST(OffersAdaptersTest, ThePrizeRegistryHasOneAdapterThatAsksTheGamesProvidersEachTime) {
    auto game = std::make_shared<Prize3DModelPresentation::PrizeAssetProviderRegistry>();
    // Just the prize registry is supplied; the other game services stay null.
    OffersAdaptersClientSystemComposer adapters(nullptr, nullptr, game, nullptr, nullptr, nullptr);
    auto& registry = *adapters.prizeAssetProviderRegistryForOffers;
    // Fetched before any provider exists and used to the end of the test. The ids passed below,
    // even the empty one, must return this same object.
    const auto adapter = registry.Get("chest");
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(registry.Get(""), adapter);
    EXPECT_EQ(registry.Get("anything"), adapter);
    // Nothing registered yet: unsupported, not a failure.
    EXPECT_FALSE(adapter->IsPrizeSupported("chest"));
    EXPECT_EQ(adapter->GetPrizeAnimationName("chest"), "");
    // Added behind the adapter's back. The answers below change from "unsupported" to the
    // provider's own without fetching the adapter again.
    game->Add(std::make_shared<Prize>());
    EXPECT_TRUE(adapter->IsPrizeSupported("chest"));
    EXPECT_TRUE(adapter->ArePrizeAssetsAvailable("chest"));
    EXPECT_EQ(adapter->GetPrizeAnimationName("chest"), "chest-open");
    // With a provider registered, an id it does not support still gets a plain no.
    EXPECT_FALSE(adapter->IsPrizeSupported("crown"));
    EXPECT_TRUE(adapter->IsPrizeAlreadyUnlocked("chest"));
    EXPECT_FALSE(adapter->IsPrizeAlreadyUnlocked("crown"));
}

// A transition with no duration, so that a screen change can run to its end inside the test.
struct Instant final : PuzzleGames::GameCore::IFullScreenTransition {
    Fibers::Routine TransitionOut() override { co_return; }
    Fibers::Routine TransitionIn() override { co_return; }
    void FullyOut() override {}
};

struct Screen final : PuzzleGames::GameCore::IFullScreenOwner {
    Fibers::Routine ScreenAcquired() override { co_return; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};

TEST(OffersAdaptersTest, EveryFullScreenChangeRefreshesOnceAndTheHookGoesWithTheRefresher) {
    auto manager = std::make_shared<PuzzleGames::GameCore::FullScreenManager>(std::make_shared<Instant>());
    // Runs one screen change to completion before returning, so the changes do not overlap and the
    // count can be read straight afterwards.
    auto run = [&](Fibers::Routine change) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(change));
        fiber.StepUntilTerminated();
    };
    int refreshes = 0;
    {
        // The inner scope ends the composer's life while the manager lives on, which is what the
        // check after it needs.
        OffersAdaptersClientSystemComposer adapters(nullptr, nullptr, nullptr, manager, nullptr, nullptr);
        auto heard = adapters.invalidOffersRefresher->Refresh().Subscribe([&] { ++refreshes; });
        run(manager->Push(std::make_shared<Screen>()));
        run(manager->Push(std::make_shared<Screen>()));
        // Two pushes, two refreshes: a refresher that reacted to several stages of one change
        // would count more.
        EXPECT_EQ(refreshes, 2);
    }
    // After the composer is gone the manager's list of mid-change handlers must be empty. A
    // handler left there would be called on a destroyed refresher at the next screen change.
    EXPECT_TRUE(manager->MidChange().GetEnumerator().empty());
}

// With all the game's services null, the composer must still build its parts, and those that
// depend on an absent service answer with a neutral value.
TEST(OffersAdaptersTest, TheCoinPurchaseAndTheGamesMetaDataVersion) {
    OffersAdaptersClientSystemComposer adapters(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    auto rewards = std::make_shared<GameItems::GameItemsPackage>();
    rewards->Items = {GameItems::GameItemAmount(GameItemId("Inventory", "Life"), 2)};
    const auto purchase = adapters.coinPurchaseFactory->Create(250, rewards);
    // The factory returns a general purchase, so the cast checks the concrete type. A pointer cast
    // gives null on a mismatch, and the assertion stops the test before it is dereferenced.
    const auto* coins = dynamic_cast<const Client::ShopClient::CoinPurchase*>(purchase.get());
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->CoinPrice, 250);
    // Compares pointers: the purchase has to carry the very package it was given, not an equal
    // copy.
    EXPECT_EQ(coins->Rewards, rewards);
    EXPECT_TRUE(adapters.offerMetaDataUpgrader->DoesGameDecideVersion());
    // Pins the meta-data version the game reports, so changing it in the upgrader has to be
    // matched here.
    EXPECT_EQ(adapters.offerMetaDataUpgrader->Version(), 3);
    // No level progression yet: level 0, and no inventory: no item id.
    EXPECT_EQ(adapters.currentLevelProvider->Value(), 0);
    EXPECT_EQ(adapters.offerItemResolver->ResolveInventoryItemId("Coin"), "");
}

} // namespace

namespace {

// The cards' services read the inventory's entry; an item it does not list has no icon and is not
// a duration.
TEST(OffersAdaptersTest, TheCardServicesReadTheInventoryEntryAndTheCoinIsThePrimaryCurrency) {
    struct Catalogue final : Client::InventoryItems::IInventoryItemDataProvider {
        Client::InventoryItems::InventoryItemMetaData GetItemData(const std::string& itemId) override {
            Client::InventoryItems::InventoryItemMetaData data;
            // Other ids fall through with default data, which is how this catalogue says that it
            // does not list an item.
            if (itemId == "Coin" || itemId == "UnlimitedLives") {
                data.ItemId = itemId;
                data.ItemIcon = icon;
                data.IsTimeFormatted = itemId == "UnlimitedLives";
            }
            return data;
        }
        // One sprite shared by all listed items, so the test can recognise the catalogue's icon by
        // pointer identity.
        std::shared_ptr<Engine::Sprite> icon =
            Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4), Engine::Rect(0, 0, 4, 4));
    };
    auto catalogue = std::make_shared<Catalogue>();
    InventoryRewardSpriteProvider sprites(catalogue);
    InventoryItemDataProviderForOffers items(catalogue);
    struct Case {
        std::string item;
        bool icon;
        bool timed;
    };
    for (const Case& c :
         std::vector<Case>{{"Coin", true, false}, {"UnlimitedLives", true, true}, {"Gem", false, false}}) {
        // The comparison is itself the tested value: true when the sprite is the catalogue's own.
        // For "Gem" it must be false.
        EXPECT_EQ(sprites.GetSpriteForReward(OffersCore::OfferReward{c.item, 1}) == catalogue->icon, c.icon)
            << c.item;
        // The shop's deferred-purchase lines get the same icons.
        EXPECT_EQ(sprites.GetSpriteForReward(KorvaneModules::DeferredPurchases::RewardLine{c.item, 1}) ==
                      catalogue->icon,
                  c.icon)
            << c.item;
        EXPECT_EQ(items.IsTimeFormatted(c.item), c.timed) << c.item;
    }
    // A reward without an item id has nothing to look up and gets a null sprite.
    EXPECT_EQ(sprites.GetSpriteForReward(OffersCore::OfferReward{std::nullopt, 1}), nullptr);
    EXPECT_EQ(PrimaryCurrencyIdProvider().Value(), "Coin");
    // Checked against the game's own formatter instead of a fixed text, so the wording can change
    // there without breaking this test, while the two must stay in step.
    EXPECT_EQ(TimeFormattingUtilityForOffers().GetShorthandTimeWithNoZeroValues(3600),
              Code::GameUI::TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(3600));
    // A second value, this time checked just for giving some text at all.
    EXPECT_FALSE(TimeFormattingUtilityForOffers().GetShorthandTimeWithNoZeroValues(90).empty());
}

} // namespace

} // namespace OffersAdaptersTest
