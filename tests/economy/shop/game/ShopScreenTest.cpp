// The shop's assets and databases, the popup with its cards, the road that opens it and the
// purchase runners that send a player short of coins there.

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "boot/content/ISystemContentLoader.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/json/JsonSerializer.h"
#include "core/localization/L.h"
#include "core/localization/LocalizationSystem.h"
#include "economy/game_items/GameItemsPackage.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/purchase_runners/PurchaseRunners.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/targets/RewardTargetHolds.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "economy/shop/ShopClientRecords.h"
#include "economy/shop/game/ShopAvailability.h"
#include "economy/shop/game/ShopCatalogue.h"
#include "economy/shop/game/ShopClientAssets.h"
#include "economy/shop/game/ShopScreenFlow.h"
#include "economy/shop/game/ShopTab.h"
#include "economy/shop/game/ShopViews.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/support/economy/ShopStandIns.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace ShopScreenTest {

namespace {

using namespace Client::ShopClient;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
namespace Purchasing = KorvaneModules::Purchasing;

// Gives a sprite for use as a lookup value. The tests below compare the returned pointers, not
// pixels, so a sprite made here has to be kept in a variable and reused when it is the expected
// answer.
std::shared_ptr<Engine::Sprite> Picture(const std::string& name) {
    return Client::InventoryItems::DrawIcon(name, Engine::Color(1, 0.8f, 0.2f), "circle");
}

// ---- databases ----

TEST(ShopClientAssetsTest, TheCoinPileIsTheLargestMinimumNotAboveTheAmountAndTheLaterOfEqualOnes) {
    // The entries test the choice from several sides. Amount 2500 passes the 2000 entry, which has
    // no picture, and falls back to 1000; 100000 reaches both 5000 entries and takes the later
    // one; 999 gets the entry for 0; and -1 lies below every minimum, so there is no answer.
    VisualShopItemDatabase database;
    auto none = Picture("0"), thousand = Picture("1000"), fiveThousand = Picture("5000"),
         laterFiveThousand = Picture("5000b");
    database.coinPileEntries = {
        {0, none}, {1000, thousand}, {5000, fiveThousand}, {5000, laterFiveThousand}, {2000, nullptr}};
    const std::vector<std::pair<int, std::shared_ptr<Engine::Sprite>>> cases = {
        {999, none}, {1000, thousand}, {2500, thousand}, {100000, laterFiveThousand}, {-1, nullptr}};
    for (const auto& [amount, expected] : cases) {
        // The out parameter starts with a picture that is in no entry, so a lookup that fails must
        // actively set it to null. For -1 a leftover sprite would fail the second check even if
        // the return value were right.
        std::shared_ptr<Engine::Sprite> sprite = Picture("stale");
        EXPECT_EQ(database.TryGetCoinPileSprite(amount, sprite), expected != nullptr) << amount;
        EXPECT_EQ(sprite, expected) << amount << ": an entry without a picture is never chosen";
    }
}

TEST(ShopClientAssetsTest, IdLookupsTakeTheFirstEntryAreCaseSensitiveAndAnswerFalseWithoutATemplate) {
    RegisterShopClientTemplates();
    VisualShopItemDatabase database;
    database.packCardEntries = {
        {"Card", "ShopClient/Cards/CoinPackCard"}, {"Card", "ShopClient/Cards/BundleCard"}, {"Unset", ""}};
    database.ribbonEntries = {{"red", "ShopClient/Ribbons/RedRibbon"}};
    ShopPackCard* card = nullptr;
    ASSERT_TRUE(database.TryGetPackCardTemplate("Card", card));
    EXPECT_EQ(dynamic_cast<ShopBundleCard*>(card), nullptr) << "the first entry, the coin-pack card";
    EXPECT_FALSE(database.TryGetPackCardTemplate("card", card));
    // The pointer still held the card found by the lookup for "Card", so this shows that a miss
    // clears the caller's pointer and does not leave the previous template in it.
    EXPECT_EQ(card, nullptr);
    EXPECT_FALSE(database.TryGetPackCardTemplate("Unset", card));
    ShopCardRibbon* ribbon = nullptr;
    EXPECT_TRUE(database.TryGetRibbonTemplate("red", ribbon));
    EXPECT_FALSE(database.TryGetRibbonTemplate("Red", ribbon));
    // The id list mirrors the entries one to one, in their order and with the duplicate kept,
    // although a lookup by id can reach just the first of the two.
    EXPECT_EQ(database.IteratePackCardIds(), (std::vector<std::string>{"Card", "Card", "Unset"}));

    ShopBundleNameDatabase names;
    names.entries = {{"starter", "Starter Pack"}, {"starter", "Other"}, {"empty", ""}};
    std::string name = "stale";
    EXPECT_TRUE(names.TryGetName("starter", name));
    EXPECT_EQ(name, "Starter Pack");
    EXPECT_TRUE(names.TryGetName("empty", name));
    EXPECT_FALSE(names.TryGetName("Starter", name));
    EXPECT_EQ(name, "");
}

TEST(ShopClientAssetsTest, TheBuiltInDatabasesLoadAndAMissingOneThrowsTheTypeQuerysError) {
    RegisterShopClientTemplates();
    ShopClientAssets assets;
    ASSERT_NE(assets.GetVisualShopItemDatabase(), nullptr);
    // The order matters as well as the names, because the vectors are compared element by element.
    // Adding, removing or moving a built-in entry means changing this list too.
    EXPECT_EQ(assets.GetVisualShopItemDatabase()->IteratePackCardIds(),
              (std::vector<std::string>{"BundleSmall", "BundleMedium", "BundleLarge", "CoinPack"}));
    EXPECT_EQ(assets.GetPurchaseLimitConditionDatabase()->ConditionIds(),
              (std::vector<std::string>{"NoAdsEnabled", "MinProgression20"}));
    std::string name;
    EXPECT_TRUE(assets.GetShopBundleNameDatabase()->TryGetName("mega", name));
    EXPECT_EQ(name, "Mega Bundle");

    // A template without the component answers null.
    Engine::ObjectTemplates::Register(ShopClientAssets::ShopBundleNameDatabasePath,
                                      [](Engine::GameObject&) {});
    // The same assets object returned a working database a few lines above, so a null now shows
    // that the template is looked up again on a call and the earlier result is not kept.
    EXPECT_EQ(assets.GetShopBundleNameDatabase(), nullptr);
    // The retriever is stricter than the assets class: where the assets answer null for a template
    // without the component, the retriever turns it into an exception, so its users never get a
    // null database from this case.
    EXPECT_THROW(ShopBundleNameDatabaseRetriever(std::make_shared<ShopClientAssets>()).Get(),
                 std::invalid_argument);
}

TEST(ShopClientAssetsTest, ADatabaseWithNoTemplateAtAllThrowsTheTypeQuerysError) {
    ShopClientAssets assets;
    // EXPECT_THROW would check just the exception's type. The try block allows the exact message
    // to be compared, and the ADD_FAILURE after the call catches the case where nothing is thrown.
    try {
        assets.GetShopBundleNameDatabase();
        ADD_FAILURE() << "expected the type query's error";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Asset does not implement interface Client.ShopClient.IShopBundleNameDatabase");
    }
}

// ---- the popup and the road to it ----

struct Internet final : KorvaneModules::SharedViewControllers::IInternetHelper {
    bool HasInternet() const override { return online; }
    // Records the three texts as one string and ends without suspending, so code that waits for
    // the dialog goes on in the same step and no test has to press a button.
    Fibers::Routine ShowNoInternetDialog(std::string header, std::string message,
                                         std::string button) override {
        dialogs.push_back(header + " / " + message + " / " + button);
        co_return;
    }
    bool online = true;
    std::vector<std::string> dialogs;
};

// Tests flip the flag between steps to make the content become ready while something is waiting
// for it.
struct Content final : IShopContentChecker {
    bool IsContentReady() override { return ready; }
    bool ready = true;
};

// The main flow's command flow without its spinner: steps the command, or gives up at once.
struct CommandFlow final : IShopInternetRequiredFlow {
    // The run is counted before the cancel check, so a cancelled run counts too. On cancel the
    // result is left as the caller set it. Otherwise the command's routine is yielded as a nested
    // one and writes into the caller's own result object, so nothing has to be copied back.
    Fibers::Routine Run(ShopCommand command,
                        std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override {
        ++runs;
        if (cancel) co_return;
        co_yield command(result);
    }
    int runs = 0;
    bool cancel = false;
};

// Null stands for no view on top. A test that wants the shop to count as already open puts the
// shown view here.
struct TopView final : KorvaneModules::CanvasViewPresentation::ITopViewGetter {
    std::shared_ptr<KorvaneModules::ViewFramework::IView> Get() const override { return top; }
    std::shared_ptr<KorvaneModules::ViewFramework::IView> top;
};

// One balance shared by the purchaser, which adds to it, and the affordability check, which reads
// it. Both must be given the same object, or a bought coin pack would never make a wanted purchase
// affordable.
struct Coins {
    int balance = 0;
};

// Buys by the script: each answer in turn; a coin pack's coins land in the balance.
struct ScriptedPurchaser final : IShopPurchaser {
    explicit ScriptedPurchaser(std::shared_ptr<Coins> coins) : coins_(std::move(coins)) {}
    Fibers::Routine Purchase(std::shared_ptr<const ShopPackData> pack,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override {
        // Noted before the routine suspends, so the list holds attempts, not successes: a purchase
        // that fails or is cut off while waiting for the store is still in it.
        bought.push_back(pack->Id());
        co_yield nullptr; // the store answers a frame later
        // An empty script means success, so a test lists just the answers it needs up to its last
        // failure. The answer is copied into a bool before the erase, because the front of a
        // vector of bool is a proxy into the storage that the erase changes.
        const bool ok = answers.empty() ? true : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        // Coins are the one reward that is credited. The bundle "value", for example, raises the
        // balance by 4000 and its two boosters leave no trace here.
        if (ok) coins_->balance += pack->Purchase->Amount(GameItemId("Inventory", "Coin"));
        result->value = ok;
    }
    std::vector<bool> answers;
    std::vector<std::string> bought;

private:
    std::shared_ptr<Coins> coins_;
};

struct EnoughCoins final : IShopEnoughCurrencyProvider {
    explicit EnoughCoins(std::shared_ptr<Coins> coins) : coins_(std::move(coins)) {}
    // Anything that is not a coin purchase counts as affordable, and so does null, since the cast
    // then gives null as well. That is why a wanted store purchase lets the popup close after the
    // first success, whatever the balance.
    bool HasEnoughForPurchase(const Purchasing::Purchase* purchase) override {
        const auto* coins = dynamic_cast<const CoinPurchase*>(purchase);
        return coins == nullptr || coins_->balance >= coins->CoinPrice;
    }

private:
    std::shared_ptr<Coins> coins_;
};

struct RecordingRewardFlow final : IShopRewardFlow {
    // Keeps the number of reward lines, not the rewards: a coin pack gives 1, a null purchase 0.
    // It ends in the step that starts it, so the popup goes straight on to its refresh or its
    // closing.
    Fibers::Routine Run(std::shared_ptr<const Purchasing::Purchase> purchase, bool darken) override {
        shown.push_back(purchase ? purchase->Items().size() : 0u);
        darkened = darken;
        co_return;
    }
    std::vector<std::size_t> shown;
    bool darkened = false;
};

// Holds null until a config is assigned. ShopWorld hands this getter to the catalogue first and
// fills it in its constructor body, so the config must be fetched through Get and not remembered
// at construction.
struct FixedConfig final : KorvaneModules::Configuration::IConfigGetter<Client::Shop::ShopConfig> {
    std::shared_ptr<Client::Shop::ShopConfig> Get() override { return config; }
    std::shared_ptr<Client::Shop::ShopConfig> config;
};

// The version stays 1 and no test raises the signal, so the catalogue sees one unchanging
// configuration for the whole life of a world.
struct Repository final : KorvaneModules::Configuration::IConfigurationRepository {
    std::int32_t GetVersion() override { return 1; }
    Engine::Signal<>& ConfigurationUpdated() override { return updated; }
    Engine::Signal<> updated;
};

// Drops the messages. The tests judge a questionable entry by the card that appears for it, not by
// what was reported.
struct Problems final : IShopConfigProblemReporter {
    void ReportProblem(const std::string&) override {}
};

// Coin packs sold for free here: the popup's road is what is tested, not the store.
const char* const kShop = R"({
  "Bundles": [
    {"BundleId": "value", "StyleIdentifier": "BundleMedium", "NameIdentifier": "value", "Tag": "popular",
     "RibbonIdentifier": "red",
     "Purchase": {"IAPIdentifier": "value_bundle", "Rewards": [{"ItemId": "Inventory|Coin", "Amount": 4000},
                                                              {"ItemId": "Inventory|BoosterPreLevel2", "Amount": 2}]}},
    {"BundleId": "mega", "StyleIdentifier": "BundleLarge", "NameIdentifier": "mega", "Tag": "bestValue",
     "RibbonIdentifier": "gold", "ShowInExtendedView": true,
     "Purchase": {"IAPIdentifier": "mega_bundle", "Rewards": [{"ItemId": "Inventory|Coin", "Amount": 12500},
                                                             {"ItemId": "Inventory|BoosterPreLevel3", "Amount": 3},
                                                             {"ItemId": "Inventory|BoosterShuffle", "Amount": 3},
                                                             {"ItemId": "Inventory|Life_Unlimited", "Amount": 7200}]}}
  ],
  "CoinPacks": [
    {"PackId": "coins_small", "StyleIdentifier": "CoinPack",
     "Purchase": {"IAPIdentifier": "coins_small", "Rewards": [{"ItemId": "Inventory|Coin", "Amount": 100}]}},
    {"PackId": "coins_medium", "StyleIdentifier": "NoSuchStyle",
     "Purchase": {"IAPIdentifier": "coins_medium", "Rewards": [{"ItemId": "Inventory|Coin", "Amount": 3000}]}}
  ]
})";

// With every entry for sale, the number of cards on a page depends on the config alone, which is
// what lets the tests expect fixed counts.
struct NoLimits final : IShopEntryAvailability {
    bool IsForSale(const IShopEntry&) override { return true; }
};

struct Kinds final : IShopRewardKindResolver {
    // The order of the checks decides. "Inventory|Life_Unlimited" is caught by its ending,
    // "Inventory|BoosterPreLevel2" by the part in its middle, and "Inventory|BoosterShuffle" falls
    // through to the in-game kind. An id with both marks would be Unlimited, because the ending is
    // tested first.
    ShopRewardKind Resolve(const std::string& itemId) override {
        if (itemId == "Inventory|Coin" || itemId == "Coin") return ShopRewardKind::Currency;
        if (itemId.ends_with("_Unlimited")) return ShopRewardKind::Unlimited;
        if (itemId.find("PreLevel") != std::string::npos) return ShopRewardKind::PreLevelBooster;
        return ShopRewardKind::InGameBooster;
    }
};

// The same two numbers set the screen's resolution and the size of the compared pictures. Changing
// either means the stored reference pictures no longer fit.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

// The whole popup road wired from real shop classes and the recording helpers above. Members are
// built in the order they stand here, and later ones take earlier ones as arguments, so moving a
// member up past something it uses would pass on an empty pointer. The fiber is declared last and
// is therefore destroyed first, while the objects its routine works with still exist.
struct ShopWorld {
    ShopWorld() {
        // The last argument 0 keeps a value already set in the environment, so a developer can
        // still choose a visible driver. Without one, the tests draw offscreen and need no
        // display.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // From here on the player's frames drive the fibers. Open relies on this: it never steps
        // its fiber itself, it just steps the player.
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        RegisterShopClientTemplates();
        // Runs after all members are built, so the catalogue already exists by now; it reaches
        // this config through the getter it was given.
        config->config = JsonSerializer::Decode<Client::Shop::ShopConfig>(kShop);
        // English, for the thousands separators of the amounts.
        KorvaneModules::Localization::LocalizationSystemBuilder({}).Build();
    }
    ~ShopWorld() { Fibers::FiberCtrl::Detach(); }

    // A frame is a sixtieth of a second of simulated time, so Step(60) is one second, however fast
    // the machine is.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            player.Step(1.0 / 60);
    }
    // The name carries the suffix that instantiating a template adds. Null covers three cases: no
    // such object, an object that is inactive itself or through a parent, and one without the
    // component. A view that is merely hidden therefore counts as not shown.
    static ShopView* Shown() {
        Engine::GameObject* object = Engine::GameObject::Find("ShopView(Clone)");
        return object != nullptr && object->activeInHierarchy() ? object->GetComponent<ShopView>() : nullptr;
    }
    // Runs the opening in a fiber of its own until the popup is on screen or the road has ended.
    void Open(std::shared_ptr<const Purchasing::Purchase> wanted = nullptr) {
        // A second call replaces the fiber of the previous opening, but the result object is
        // shared by all openings of one world and is not reset here, so an earlier answer remains
        // until the new road writes its own.
        opening = std::make_unique<Fibers::Fiber>(runners->Create(std::move(wanted))->Run(result));
        // Three ways out: the popup is visible, the road ended without a popup, as it does
        // offline, or 60 frames have gone by. The limit keeps a road that never finishes from
        // hanging the test.
        for (int i = 0; i < 60 && Shown() == nullptr && !opening->IsTerminated(); ++i)
            Step();
        Step(30); // the popup's entry animation
    }
    // A failed ASSERT leaves this helper but not the test that called it. The 40 frames cover the
    // store's answer one frame later, the presentation and the refresh or closing that follows.
    void Buy(const std::string& packId) {
        ASSERT_NE(Shown(), nullptr);
        Shown()->BuyPackPressed().Raise(packId);
        Step(40);
    }

    TestSupport::GameResources resources;
    Engine::Player player;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter =
        ScreenManagement::ClientUISystemComposer(nullptr).viewPresenter;
    // The reward pictures of the cards' generic widgets.
    Client::Rewards::RewardWidgetSystem rewardWidgets{
        std::make_shared<Client::InventoryItems::InventoryItemDataProvider>(
            std::make_shared<Client::InventoryItems::InventoryAssets>())};
    std::shared_ptr<FixedConfig> config = std::make_shared<FixedConfig>();
    std::shared_ptr<ShopCatalogue> catalogue = std::make_shared<ShopCatalogue>(
        config, std::make_shared<Repository>(),
        std::make_shared<ShopCatalogueValidator>(
            std::make_shared<Problems>(),
            std::make_shared<ShopBundleNameDatabaseRetriever>(std::make_shared<ShopClientAssets>())),
        std::make_shared<ShopPurchaseFactory>());
    std::shared_ptr<Coins> coins = std::make_shared<Coins>();
    std::shared_ptr<ScriptedPurchaser> purchaser = std::make_shared<ScriptedPurchaser>(coins);
    std::shared_ptr<RecordingRewardFlow> rewards = std::make_shared<RecordingRewardFlow>();
    // The final true makes this the popup's gatherer. TabWorld builds a second one with false, and
    // the view it feeds has the footer tabs in place of the close button.
    std::shared_ptr<ShopViewDataGatherer> gatherer = std::make_shared<ShopViewDataGatherer>(
        std::make_shared<NoLimits>(), catalogue, std::make_shared<ShopPackPriceSorter>(nullptr), nullptr,
        std::make_shared<Kinds>(), true);
    std::shared_ptr<Internet> internet = std::make_shared<Internet>();
    std::shared_ptr<Content> content = std::make_shared<Content>();
    std::shared_ptr<CommandFlow> commandFlow = std::make_shared<CommandFlow>();
    std::shared_ptr<TopView> topView = std::make_shared<TopView>();
    std::shared_ptr<ShopOpenGate> gate = std::make_shared<ShopOpenGate>(content, internet, commandFlow);
    // Both gatherer places of the controller factory get the popup's one, because nothing in this
    // world opens the tab. TabWorld passes its own for the second place.
    std::shared_ptr<ShopViewFlowRunnerFactory> runners = std::make_shared<ShopViewFlowRunnerFactory>(
        std::make_shared<ShopViewFlowFactory>(
            std::make_shared<ShopViewInstantiator>(std::make_shared<ShopClientAssets>()),
            std::make_shared<ShopViewControllerFactory>(presenter, gatherer, gatherer, catalogue, purchaser,
                                                        rewards, std::make_shared<EnoughCoins>(coins))),
        topView, gate);
    std::shared_ptr<Fibers::EnumeratorResult<bool>> result =
        std::make_shared<Fibers::EnumeratorResult<bool>>();
    std::unique_ptr<Fibers::Fiber> opening;
};

// The package is empty on purpose: to the popup a wanted purchase is just a price to reach, and
// the goods are not granted on this road.
std::shared_ptr<const Purchasing::Purchase> CoinPrice(int price) {
    return std::make_shared<CoinPurchase>(price,
                                          std::make_shared<KorvaneModules::GameItems::GameItemsPackage>());
}

TEST(ShopOpenGateTest, OfflineShowsTheDialogReadyOpensAtOnceAndOtherwiseWaitsThroughTheCommandFlow) {
    ShopWorld world;
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    world.internet->online = false;
    Fibers::Fiber offline(world.gate->WaitUntilReady(result));
    offline.StepUntilTerminated();
    EXPECT_FALSE(result->value);
    EXPECT_EQ(world.internet->dialogs,
              (std::vector<std::string>{"No internet connection / Please check your internet connection and "
                                        "try again. / OK"}));
    // The content is ready at this point, so being offline is enough on its own to make the shop
    // not ready.
    EXPECT_FALSE(world.gate->IsShopReady());

    world.internet->online = true;
    Fibers::Fiber ready(world.gate->WaitUntilReady(result));
    // A single step, not StepUntilTerminated, because the claim is that the gate ends within it.
    // The check that the command flow ran zero times shows the spinner is skipped altogether.
    ready.Step();
    EXPECT_TRUE(ready.IsTerminated()) << "no frame is waited when the content is ready";
    EXPECT_TRUE(result->value);
    EXPECT_EQ(world.commandFlow->runs, 0);

    // The previous part left true in the shared result. Without this reset the later check would
    // pass even if the waiting gate wrote nothing.
    result->value = false;
    world.content->ready = false;
    Fibers::Fiber waiting(world.gate->WaitUntilReady(result));
    for (int i = 0; i < 5; ++i)
        waiting.Step();
    // Five steps with the content not ready and the routine is still alive: it polls and does not
    // give up. The single run counted at the end shows that all the polling happens inside one
    // command flow.
    EXPECT_FALSE(waiting.IsTerminated());
    world.content->ready = true;
    waiting.StepUntilTerminated();
    EXPECT_TRUE(result->value);
    EXPECT_EQ(world.commandFlow->runs, 1);

    // A cancelled spinner: no shop.
    result->value = false;
    // The content must be unready again, otherwise the gate would open at once and never reach the
    // command flow that is to be cancelled.
    world.content->ready = false;
    world.commandFlow->cancel = true;
    Fibers::Fiber cancelled(world.gate->WaitUntilReady(result));
    cancelled.StepUntilTerminated();
    EXPECT_FALSE(result->value);
}

TEST(ShopViewFlowTest, WithoutAWantedPurchaseThePopupStaysOpenAndTheLastAttemptIsTheAnswer) {
    ShopWorld world;
    // The first purchase succeeds, the second fails, and the script is then used up, so the third
    // one further down succeeds by default.
    world.purchaser->answers = {true, false};
    world.Open();
    ShopView* view = ShopWorld::Shown();
    ASSERT_NE(view, nullptr);
    // The page holds "value", "coins_small" and "coins_medium". The bundle "mega" is marked for
    // the extended view and is missing here; it is the fourth card once more offers are shown.
    EXPECT_EQ(view->PackCards().size(), 3u) << "the basic page: one bundle and two coin packs";

    world.Buy("coins_small");
    EXPECT_TRUE(world.result->value);
    EXPECT_EQ(world.rewards->shown, (std::vector<std::size_t>{1}));
    EXPECT_TRUE(world.rewards->darkened);
    ASSERT_NE(ShopWorld::Shown(), nullptr) << "refreshed, still open";

    world.Buy("coins_medium");
    EXPECT_FALSE(world.result->value) << "the failed second attempt replaces the first";
    EXPECT_EQ(world.rewards->shown.size(), 1u) << "nothing is presented after a failure";

    // Unknown packs are ignored; two fast presses start one purchase.
    ShopWorld::Shown()->BuyPackPressed().Raise("nothing");
    // The first real press starts a purchase, which stays pending until the store answers a frame
    // later. The press that follows arrives in the same frame, finds it running and is dropped,
    // not queued, as the list of bought packs shows after 40 frames.
    ShopWorld::Shown()->BuyPackPressed().Raise("coins_small");
    ShopWorld::Shown()->BuyPackPressed().Raise("coins_medium");
    world.Step(40);
    EXPECT_EQ(world.purchaser->bought,
              (std::vector<std::string>{"coins_small", "coins_medium", "coins_small"}));

    ShopWorld::Shown()->CloseViewTriggered().Raise();
    // Closing takes time, so the frames let the popup leave the screen. Only then has the opening
    // fiber ended and the view's object gone.
    world.Step(60);
    EXPECT_TRUE(world.opening->IsTerminated());
    EXPECT_EQ(Engine::GameObject::Find("ShopView(Clone)"), nullptr) << "the popup's view is destroyed";
}

TEST(ShopViewFlowTest, AWantedCoinPurchaseClosesThePopupOnceAffordableAndAnOpenShopIsNotOpenedAgain) {
    ShopWorld world;
    // The start is chosen so that the first pack is not enough and the second is: 50 + 100 = 150
    // is below the price of 3000, and 150 + 3000 = 3150 is above it.
    world.coins->balance = 50;
    world.Open(CoinPrice(3000));
    world.Buy("coins_small");
    ASSERT_NE(ShopWorld::Shown(), nullptr) << "150 coins: still short, refreshed";
    world.Buy("coins_medium");
    EXPECT_FALSE(world.opening && !world.opening->IsTerminated())
        << "3150 coins: closed after the presentation";
    EXPECT_EQ(world.rewards->shown.size(), 2u);

    // A wanted purchase that is not a coin purchase closes after the first success.
    world.Open(std::make_shared<KorvaneModules::IAPPurchasing::IAPPurchase>("x", nullptr));
    world.Buy("coins_small");
    world.Step(60);
    EXPECT_TRUE(world.opening->IsTerminated());

    // A shop on top: nothing opens and the caller's value stays.
    world.Open();
    ASSERT_NE(ShopWorld::Shown(), nullptr);
    // Puts the popup that is on screen in the place of the top view, which is how the runner
    // learns that a shop is already open.
    world.topView->top = KorvaneModules::CanvasViewPresentation::CanvasView::Shared(
        static_cast<ShopView*>(ShopWorld::Shown()));
    auto second = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // Set to true so that a runner that wrote its own false would be noticed. A road that opens
    // nothing must leave the caller's value as it was.
    second->value = true;
    Fibers::Fiber again(world.runners->Create(nullptr)->Run(second));
    again.Step();
    EXPECT_TRUE(again.IsTerminated());
    EXPECT_TRUE(second->value);
    // Lets go of the shared handle to the view before the world is taken down, so that it does not
    // outlast the view it refers to.
    world.topView->top = nullptr;
}

TEST(ShopViewFlowTest, OfflineTheShopDoesNotOpenAndTheCallersValueStays) {
    ShopWorld world;
    world.internet->online = false;
    // The value is true beforehand, for the same reason as with a shop already open: the refused
    // road must not answer for the caller. Here Open leaves its loop early because the fiber has
    // ended without a popup.
    world.result->value = true;
    world.Open();
    EXPECT_EQ(ShopWorld::Shown(), nullptr);
    EXPECT_TRUE(world.opening->IsTerminated());
    EXPECT_TRUE(world.result->value);
    EXPECT_EQ(world.internet->dialogs.size(), 1u);
}

TEST(ShopRewardFlowTest, APurchaseWithoutPackagePresentsAnEmptyListUnderTheTitle) {
    struct Flows final : KorvaneModules::RewardGiver::IRewardFlowFactory {
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow>
        CreateFlow(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> flowData) override {
            // Keeps what the reward flow was asked to present and then returns no flow at all, so
            // the routine under test must also come to its end when there is nothing to run.
            data = flowData;
            return nullptr;
        }
        std::shared_ptr<KorvaneModules::RewardGiver::IFloatAwayRewardFlow>
        CreateFloatAwayFlow(std::vector<GameItemAmount>, Engine::Transform*, float, std::optional<float>,
                            std::optional<float>) override {
            return nullptr;
        }
        std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data;
    };
    auto flows = std::make_shared<Flows>();
    Fibers::Fiber run(ShopRewardFlow(flows).Run(std::make_shared<Purchasing::FreePurchase>(), false));
    run.StepUntilTerminated();
    ASSERT_NE(flows->data, nullptr);
    // A free purchase carries no package, yet a presentation is still asked for, with an empty
    // list of rewards. The darken flag passed to Run arrives unchanged in the data.
    EXPECT_TRUE(flows->data->Rewards().empty());
    EXPECT_EQ(flows->data->Title(), "Purchase Completed!");
    EXPECT_FALSE(flows->data->ShouldDarkenBackground());
    EXPECT_FALSE(flows->data->RequireClick());
}

// ---- the view and its cards ----

TEST(ShopViewTest, PagesCloseButtonRibbonsAndFallbackCards) {
    ShopWorld world;
    world.Open();
    ShopView* view = ShopWorld::Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->closeButton.get()->gameObject()->activeSelf());
    EXPECT_FALSE(view->footerTabs.get()->activeSelf());

    // The style without a template falls back to its section's card.
    ASSERT_EQ(view->PackCards().size(), 3u);
    // Cards follow the config with bundles before coin packs, so index 2 is the pack whose style
    // has no template. Its object's name shows which template replaced it: the coin-pack card,
    // since it stands among the coin packs.
    EXPECT_EQ(view->PackCards()[2].get()->PackId(), "coins_medium");
    EXPECT_EQ(view->PackCards()[2].get()->gameObject()->name(), "CoinPackCard(Clone)");

    auto* bundle = dynamic_cast<ShopBundleCard*>(view->PackCards()[0].get());
    ASSERT_NE(bundle, nullptr);
    ASSERT_NE(bundle->SpawnedRibbon(), nullptr);
    EXPECT_TRUE(bundle->SpawnedRibbon()->popularLabel.get()->activeSelf());
    EXPECT_FALSE(bundle->SpawnedRibbon()->bestValueLabel.get()->activeSelf());
    EXPECT_EQ(bundle->nameLabel.get()->text(), "Value Bundle");

    // The same ribbon switches its label; tag None removes it.
    ShopBundleViewData data;
    data.PackId = "value";
    data.RibbonId = "red";
    data.Tag = ShopCardTag::BestValue;
    // The pointer is kept from before the refresh so the next check can tell a reused ribbon from
    // a new one. With the ribbon id unchanged, just the visible label switches from popular to
    // best value.
    ShopCardRibbon* ribbon = bundle->SpawnedRibbon();
    bundle->Refresh(data);
    EXPECT_EQ(bundle->SpawnedRibbon(), ribbon);
    EXPECT_TRUE(ribbon->bestValueLabel.get()->activeSelf());
    EXPECT_FALSE(ribbon->popularLabel.get()->activeSelf());
    data.Tag = ShopCardTag::None;
    bundle->Refresh(data);
    EXPECT_EQ(bundle->SpawnedRibbon(), nullptr);
    EXPECT_FALSE(bundle->nameLabel.get()->gameObject()->activeSelf()) << "no name, no label";

    // More offers: the extended page, kept by a refresh; show less goes back.
    view->moreOffersButton.get()->onClick().Invoke();
    EXPECT_TRUE(view->IsExtended());
    EXPECT_EQ(view->PackCards().size(), 4u);
    // Whether the page is extended is the view's own state and not part of the gathered data, so a
    // refresh after a purchase does not throw the player back to the basic page.
    view->Refresh(world.gatherer->Get());
    EXPECT_TRUE(view->IsExtended());
    EXPECT_EQ(view->PackCards().size(), 4u);
    EXPECT_FALSE(view->moreOffersButton.get()->gameObject()->activeSelf());
    view->showLessButton.get()->onClick().Invoke();
    EXPECT_FALSE(view->IsExtended());

    // The tab's data: no close button, the footer shown.
    ShopViewData tab = world.gatherer->Get();
    // One flag drives two parts: without the close button the footer tabs appear, and with it they
    // are hidden, as the checks at the start of this test show. The rest of the data is the same
    // as the popup's.
    tab.ShouldShowCloseButton = false;
    view->Refresh(tab);
    EXPECT_FALSE(view->closeButton.get()->gameObject()->activeSelf());
    EXPECT_TRUE(view->footerTabs.get()->activeSelf());

    // A press on a priced card's buy button reaches the view; a store card without a price (no
    // store in this world) cannot be bought, and a coin-priced card can.
    std::string pressed;
    // The handler writes into a local by reference, so that local is declared first and outlives
    // the subscription handle, which is held to the end of the test.
    auto listening = view->BuyPackPressed().Subscribe([&](const std::string& id) { pressed = id; });
    ShopPackCard* card = view->PackCards()[1].get();
    Engine::UI::Button* buy = card->buyButton.get();
    EXPECT_EQ(card->priceLabel.get()->text(), "Store not available");
    EXPECT_FALSE(buy->interactable());
    auto* face = buy->gameObject()->GetComponent<Engine::UI::Image>();
    // Grey means that red and green are about equal. The colour is copied now because the same
    // image is read again after the refresh, when green must exceed red by more than 0.2.
    const Engine::Color grey = face->color();
    EXPECT_NEAR(grey.r, grey.g, 0.05f) << "a card that cannot be bought has a grey button";
    buy->onClick().Invoke();
    EXPECT_EQ(pressed, "");
    ShopPackViewData priced;
    priced.PackId = "coins_small";
    // A store purchase can be bought once it has a formatted price. The coin-priced data further
    // down leaves this flag alone and its press goes through as well, so the missing store price
    // is what disables the button.
    priced.IsStorePurchase = true;
    priced.FormattedPrice = "$0.99";
    card->Refresh(priced);
    EXPECT_TRUE(buy->interactable());
    EXPECT_GT(face->color().g, face->color().r + 0.2f) << "priced, its face is green again";
    buy->onClick().Invoke();
    EXPECT_EQ(pressed, "coins_small");
    ShopPackViewData forCoins;
    forCoins.PackId = "coins_for_coins";
    forCoins.FormattedPrice = "500";
    card->Refresh(forCoins);
    buy->onClick().Invoke();
    EXPECT_EQ(pressed, "coins_for_coins");
}

TEST(ShopViewTest, ACoinRewardUsesItsPileAndThousandsSeparatorsOtherwiseTheGenericWidget) {
    ShopWorld world;
    RegisterShopClientTemplates();
    Engine::GameObject* made = Engine::Object::Instantiate("ShopClient/Cards/CoinPackCard");
    auto* card = made->GetComponent<ShopPackCard>();
    // The card was made directly from its template, without the popup, and gets one frame before
    // it is refreshed.
    world.Step();
    ShopPackViewData data;
    data.PackId = "p";
    data.IsStorePurchase = true;
    data.Rewards = {{"Inventory|Coin", 12500, ShopRewardKind::Currency},
                    {"Inventory|BoosterShuffle", 2, ShopRewardKind::InGameBooster}};
    card->Refresh(data);
    ASSERT_EQ(card->SpawnedRewards().size(), 2u);
    // The kind of the reward chooses the widget: the Currency line gets the one with a pile and a
    // formatted amount, while the booster's widget lacks that component. The comma in "12,500"
    // depends on the English localization that ShopWorld builds.
    auto* coins = card->SpawnedRewards()[0].get()->GetComponent<ShopCoinRewardWidget>();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->amountLabel.get()->text(), "12,500");
    EXPECT_NE(coins->pile.get()->sprite(), nullptr);
    EXPECT_EQ(card->SpawnedRewards()[1].get()->GetComponent<ShopCoinRewardWidget>(), nullptr);
    EXPECT_EQ(card->priceLabel.get()->text(), "Store not available") << "a store card without a price";
    Engine::Object::Destroy(made);
}

TEST(ShopGroupedBundleCardTest, TheKeyRewardStandsAloneAndTheGroupsAndDividersFollowTheKinds) {
    using K = ShopRewardKind;
    // The first currency reward is the key wherever it stands, here at index 1 behind a booster.
    // Without any currency the first reward is taken, and an empty list has no key. The result
    // points into the vector passed in, so it is valid only as long as that vector is unchanged.
    std::vector<ShopRewardViewData> rewards = {{"a", 1, K::InGameBooster}, {"c", 1, K::Currency}};
    EXPECT_EQ(ShopGroupedBundleCard::FindKeyReward(rewards), &rewards[1]);
    rewards = {{"a", 1, K::InGameBooster}, {"b", 1, K::Other}};
    EXPECT_EQ(ShopGroupedBundleCard::FindKeyReward(rewards), &rewards[0]);
    EXPECT_EQ(ShopGroupedBundleCard::FindKeyReward({}), nullptr);

    ShopWorld world;
    Engine::GameObject* made = Engine::Object::Instantiate("ShopClient/Cards/GroupedBundleCard");
    auto* card = made->GetComponent<ShopGroupedBundleCard>();
    world.Step();
    struct Case {
        std::vector<ShopRewardViewData> rewards;
        std::vector<bool> visible; // key, in-game, pre-level, unlimited, pre-level divider, unlimited divider
    };
    // A reward used as the key is taken out of its group: in the third case "x" is the key, so the
    // pre-level group is empty and hidden. A divider needs its own group and a visible group
    // before it, and the key does not count as one. In the fourth case pre-level comes first and
    // has no divider, while unlimited follows it and has one.
    const std::vector<Case> cases = {
        {{{"Inventory|Coin", 9000, K::Currency},
          {"x", 2, K::PreLevelBooster},
          {"y", 2, K::InGameBooster},
          {"z", 3600, K::Unlimited},
          {"Inventory|Coin", 5, K::Currency}},
         {true, true, true, true, true, true}},
        {{{"Inventory|Coin", 9000, K::Currency}, {"z", 3600, K::Unlimited}},
         {true, false, false, true, false, false}},
        {{{"x", 2, K::PreLevelBooster}, {"z", 3600, K::Unlimited}}, {true, false, false, true, false, false}},
        {{{"Inventory|Coin", 9000, K::Currency}, {"x", 2, K::PreLevelBooster}, {"z", 3600, K::Unlimited}},
         {true, false, true, true, false, true}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ShopBundleViewData data;
        data.Rewards = cases[i].rewards;
        // One card is refreshed through all the cases, so a refresh must also hide what the
        // previous one showed. The first case switches everything on, and the second has to switch
        // four of the six parts off again.
        card->Refresh(data);
        const std::vector<bool> visible = {card->keyRewardContainer.get()->activeSelf(),
                                           card->inGameBoosterContainer.get()->activeSelf(),
                                           card->preLevelBoosterContainer.get()->activeSelf(),
                                           card->unlimitedContainer.get()->activeSelf(),
                                           card->preLevelBoosterDivider.get()->activeSelf(),
                                           card->unlimitedDivider.get()->activeSelf()};
        EXPECT_EQ(visible, cases[i].visible) << "case " << i;
    }
    // The first case's later coin line joins the in-game group, not the key.
    ShopBundleViewData data;
    data.Rewards = cases[0].rewards;
    card->Refresh(data);
    world.Step(); // the earlier refreshes' widgets go at the end of the frame
    EXPECT_EQ(card->keyRewardContainer.get()->transform()->childCount(), 1);
    // The two children are "y" and the later line of 5 coins. The key container holds just the
    // 9000 coins, since a group of its own for further currency does not exist.
    EXPECT_EQ(card->inGameBoosterContainer.get()->transform()->childCount(), 2);
    Engine::Object::Destroy(made);
}

TEST(ShopGroupedBundleCardTest, EachGroupIsAGridOfUpToThreeColumnsWhoseCellsShrinkToFit) {
    struct ScaleCase {
        float width;
        int columns, rows;
        float height, scale;
    };
    // The largest cell is 110 wide and 136 high, and the smaller of the two ratios wins. Three
    // columns need 330, so a width of 165 gives 0.5. Two rows need 272, so a height of 136 gives
    // 0.5. In the last case the width would allow 2 but the height 68 / 136 allows 0.5. A limit of
    // 0 counts as no limit.
    for (const ScaleCase& c : std::vector<ScaleCase>{{165, 3, 1, 0, 0.5f},  // no height limit
                                                     {2000, 1, 1, 2000, 1}, // never above the largest cell
                                                     {0, 2, 2, 136, 0.5f},  // no width limit
                                                     {440, 2, 1, 68, 0.5f}})
        EXPECT_FLOAT_EQ(ShopGroupedBundleCard::GetCellScale(c.width, c.columns, c.rows, c.height), c.scale)
            << c.width << " wide, " << c.columns << "x" << c.rows << ", " << c.height << " high";

    struct GridCase {
        int items, columns;
    };
    // The number of children picks the columns: 4 items make a square of two by two, where three
    // columns would leave a second row with a single cell, and 5 items need the third column.
    for (const GridCase& c : std::vector<GridCase>{{1, 1}, {2, 2}, {4, 2}, {5, 3}}) {
        Engine::GameObject* group = Engine::GameObject::Create("Group");
        Engine::UI::RectTransform::Of(group)->SetSizeWithCurrentAnchors(
            Engine::UI::RectTransform::Axis::Horizontal, 165);
        auto* grid = group->AddComponent<Engine::UI::GridLayoutGroup>();
        // Starts with a visible spacing so that the zero expected afterwards can come only from
        // ApplyGridLayout.
        grid->spacing = Engine::Vector2{8, 8};
        auto* element = group->AddComponent<Engine::UI::LayoutElement>();
        for (int i = 0; i < c.items; ++i)
            Engine::UI::RectTransform::Of(Engine::GameObject::Create("Reward", group->transform()));
        // The height limit is 0, so only the width of 165 set above can shrink the cells.
        ShopGroupedBundleCard::ApplyGridLayout(group, 0);
        // Rounds up: 5 items in 3 columns give (5 + 2) / 3 = 2 rows. Their scale is 165 / 330 =
        // 0.5, so a cell measures 55 by 68 and the group asks for a height of 136. With 4 items in
        // 2 columns the scale is 0.75, the cell 82.5 by 102 and the height 204.
        const int rows = (c.items + c.columns - 1) / c.columns;
        const float scale = std::min(1.0f, 165.0f / (110.0f * static_cast<float>(c.columns)));
        EXPECT_EQ(grid->constraint, Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount);
        EXPECT_EQ(grid->constraintCount, c.columns) << c.items << " items";
        EXPECT_EQ(Engine::Vector2(grid->spacing), (Engine::Vector2{0, 0}));
        EXPECT_FLOAT_EQ(Engine::Vector2(grid->cellSize).x, 110 * scale) << c.items << " items";
        EXPECT_FLOAT_EQ(Engine::Vector2(grid->cellSize).y, 136 * scale) << c.items << " items";
        EXPECT_FLOAT_EQ(element->preferredHeight, 136 * scale * static_cast<float>(rows))
            << c.items << " items";
        // No player runs frames in this test, so the group is destroyed at once and not left for
        // the end of a frame.
        Engine::Object::DestroyImmediate(group);
    }
}

TEST(ShopViewTest, TheShopPopupPicture) {
    ShopWorld world;
    world.Open();
    ASSERT_NE(ShopWorld::Shown(), nullptr);
    // Open has already run 30 frames after the popup appeared, so its entry animation is over and
    // the picture does not depend on when exactly it was taken.
    TestSupport::ExpectScreenMatches("economy/screenshots", "shop_popup.png", kWidth, kHeight);
    ShopWorld::Shown()->CloseViewTriggered().Raise();
    world.Step(60);
}

// More offers: the extended page's cards are made anew, with their rewards and ribbons, from the top.
TEST(ShopViewTest, TheExtendedPagePicture) {
    ShopWorld world;
    world.Open();
    ShopView* view = ShopWorld::Shown();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->moreOffersButton.get(), nullptr);
    view->moreOffersButton->onClick().Invoke();
    // The press replaces the cards, so a few frames pass before the layers are read and the
    // picture is taken.
    world.Step(2);
    ASSERT_TRUE(view->IsExtended());
    // Everything on the page is drawn with the shop: the cards, their rewards and ribbons.
    for (auto* transform : view->gameObject()->GetComponentsInChildren<Engine::Transform>(true))
        EXPECT_EQ(transform->gameObject()->layer(), view->gameObject()->layer())
            << transform->gameObject()->name();
    TestSupport::ExpectScreenMatches("economy/screenshots", "shop_popup_extended.png", kWidth, kHeight);
    view->CloseViewTriggered().Raise();
    world.Step(60);
}

// ---- the shop tab ----

struct Loader final : KorvaneModules::SystemContentLoader::ISystemContentLoader {
    // The routine is stored, not started. TabWorld takes it out and runs it, which lets a test
    // look at the registered name and weight and still have the boot work done.
    void RegisterInitializer(std::string id, Fibers::Routine enumerator, std::int32_t weight) override {
        tasks.push_back({std::move(id), weight});
        routines.push_back(std::move(enumerator));
    }
    void RegisterNetworkTask(std::string, Fibers::Routine, float, std::int32_t) override {}
    Fibers::Routine
    Run(std::shared_ptr<KorvaneModules::SystemContentLoader::SystemContentLoaderProgress>) override {
        co_return;
    }
    std::int32_t NumTasks() const override { return static_cast<std::int32_t>(tasks.size()); }
    std::int32_t CompleteTasks() const override { return 0; }
    std::int32_t TotalTaskWeight() const override { return 0; }
    std::int32_t CompletedTaskWeight() const override { return 0; }
    std::int64_t NetworkBlockingTimeMs() const override { return 0; }
    std::vector<std::pair<std::string, std::int32_t>> tasks;
    std::vector<Fibers::Routine> routines;
};

// The three words keep a request for the tab apart from the actual switch, and one list for all of
// them keeps their order.
struct Switching final : IShopTabSwitching {
    void RequestShopTab() override { calls.push_back("request"); }
    void SwitchToShopTab() override { calls.push_back("shop"); }
    void SwitchToHomeTab() override { calls.push_back("home"); }
    std::vector<std::string> calls;
};

struct Holds final : KorvaneModules::Rewards::IRewardTargetHolds {
    struct Taken final : KorvaneModules::Rewards::IRewardTargetHold {
        void Release() override { released = true; }
        std::size_t items = 0;
        bool released = false;
    };
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold>
    HoldArriving(const std::vector<GameItemAmount>& rewards) override {
        // The test holds its own pointer to each hold, so it can still be examined after the
        // purchase flow has dropped its copy. The flag is set by Release alone; merely letting go
        // of the pointer does not count as a release.
        taken.push_back(std::make_shared<Taken>());
        taken.back()->items = rewards.size();
        return taken.back();
    }
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold>
    Hold(const KorvaneModules::Rewards::RewardAnimationData&) override {
        return nullptr;
    }
    std::vector<std::shared_ptr<Taken>> taken;
};

// A presentation that lasts some frames, as the flying rewards do.
struct SlowRewardFlow final : IShopRewardFlow {
    // The darken flag is recorded at the start and the end is counted only after all frames have
    // passed. A presentation that is cut off therefore shows up in the first list but not in the
    // counter.
    Fibers::Routine Run(std::shared_ptr<const Purchasing::Purchase>, bool darken) override {
        darkened.push_back(darken);
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        ++ended;
    }
    int frames = 10;
    std::vector<bool> darkened;
    int ended = 0;
};

struct TabWorld : ShopWorld {
    TabWorld() {
        // By the time this body runs, building the displayer has registered its boot task, and
        // that is what makes taking the front element valid. The routine is moved out and run to
        // its end here, so every test starts with the hidden view already made.
        Fibers::Fiber boot(std::move(loader.routines.front()));
        boot.StepUntilTerminated();
    }
    // Goes through the displayer's controller and not by searching for a visible object, so unlike
    // Shown it also finds the view while it is hidden. It gives null as long as there is no
    // controller.
    ShopView* TabView() const {
        auto* controller = displayer->Controller();
        return controller != nullptr ? dynamic_cast<ShopView*>(&controller->View()) : nullptr;
    }

    std::shared_ptr<ShopViewDataGatherer> tabGatherer = std::make_shared<ShopViewDataGatherer>(
        std::make_shared<NoLimits>(), catalogue, std::make_shared<ShopPackPriceSorter>(nullptr), nullptr,
        std::make_shared<Kinds>(), false);
    // Declared before the displayer because the displayer is given its address and registers with
    // it while being built.
    Loader loader;
    std::shared_ptr<ShopTabViewDisplayer> displayer = std::make_shared<ShopTabViewDisplayer>(
        std::make_shared<ShopViewInstantiator>(std::make_shared<ShopClientAssets>()),
        std::make_shared<ShopViewControllerFactory>(presenter, gatherer, tabGatherer, catalogue, purchaser,
                                                    rewards, std::make_shared<EnoughCoins>(coins)),
        &loader);
    std::shared_ptr<Switching> switching = std::make_shared<Switching>();
    std::shared_ptr<Holds> holds = std::make_shared<Holds>();
    std::shared_ptr<SlowRewardFlow> slowRewards = std::make_shared<SlowRewardFlow>();
    // Uses the slow reward flow, not the recording one of ShopWorld, so that tests can act in the
    // middle of a presentation. Look in slowRewards for what the tab has presented.
    std::shared_ptr<ShopTabPurchaseFlow> purchases =
        std::make_shared<ShopTabPurchaseFlow>(catalogue, purchaser, slowRewards, holds, switching, displayer);
    ShopTab tab{std::make_shared<ShopTabEntry>(gate, switching), displayer, purchases};
};

TEST(ShopTabTest, TheBootTaskMakesOneHiddenViewThatEachShowingStartsOnItsBasicPage) {
    TabWorld world;
    EXPECT_EQ(world.loader.tasks,
              (std::vector<std::pair<std::string, std::int32_t>>{{"ShopViewController", 1}}));
    ShopView* view = world.TabView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->gameObject()->activeSelf()) << "made hidden";
    // Runs the preparation a second time by hand. The pointer comparison shows that the existing
    // view is kept and not replaced.
    Fibers::Fiber again(world.displayer->Prewarm());
    again.StepUntilTerminated();
    EXPECT_EQ(world.TabView(), view) << "one view for the run";

    world.tab.ShowViewInstantly();
    world.Step();
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_FALSE(view->closeButton->gameObject()->activeSelf()) << "the tab shows the footer tabs, no close";
    EXPECT_TRUE(view->footerTabs->activeSelf());
    EXPECT_EQ(view->PackCards().size(), 3u);
    view->moreOffersButton->onClick().Invoke();
    ASSERT_TRUE(view->IsExtended());

    world.tab.HideViewInstantly();
    EXPECT_FALSE(view->gameObject()->activeSelf());
    world.tab.HideViewInstantly(); // already hidden: nothing happens
    EXPECT_FALSE(view->gameObject()->activeSelf());
    world.tab.ShowViewInstantly();
    // Checked without a frame in between: the return to the basic page is part of showing the tab,
    // so the extended page is not seen even for a moment.
    EXPECT_FALSE(view->IsExtended()) << "shown again on its basic page";
    EXPECT_NE(Engine::GameObject::Find("ShopView(Clone)"), nullptr);
}

TEST(ShopTabTest, TheTabIsEnteredOnceTheGateAnswersAndTwoRequestsWaitOnce) {
    TabWorld world;
    world.content->ready = false;
    EXPECT_FALSE(world.tab.CanEnterTab());
    world.tab.EnterWhenPossible();
    // The first request is still waiting at the gate, as the content is not ready, so this one
    // must join it and not start a second wait. One switch and one run of the command flow are the
    // evidence.
    world.tab.EnterWhenPossible();
    world.Step(5);
    EXPECT_TRUE(world.switching->calls.empty());
    world.content->ready = true;
    EXPECT_TRUE(world.tab.CanEnterTab());
    world.Step(5);
    EXPECT_EQ(world.switching->calls, (std::vector<std::string>{"shop"}));
    EXPECT_EQ(world.commandFlow->runs, 1) << "one wait for both requests";

    // Offline: the gate's dialog, and the current tab stays.
    world.internet->online = false;
    // Being offline, the gate answers no, so the list of switches keeps the single entry from
    // before and the player is told by the dialog.
    world.tab.EnterWhenPossible();
    world.Step(5);
    EXPECT_EQ(world.switching->calls.size(), 1u);
    EXPECT_EQ(world.internet->dialogs.size(), 1u);
}

TEST(ShopTabTest, ACoinPackIsPresentedOverTheShopAndABundleAtHomeWithItsCountersHeld) {
    TabWorld world;
    world.tab.ShowViewInstantly();
    world.Step();
    // A failed purchase presents and refreshes nothing.
    world.purchaser->answers = {false};
    world.TabView()->BuyPackPressed().Raise("coins_small");
    world.Step(5);
    EXPECT_TRUE(world.slowRewards->darkened.empty());
    EXPECT_TRUE(world.holds->taken.empty());

    world.TabView()->BuyPackPressed().Raise("coins_small");
    world.TabView()->BuyPackPressed().Raise("coins_medium"); // while buying: ignored
    // Twenty frames cover the store's answer and the ten frames of the presentation, so the
    // purchase is completely over before the bundle is bought.
    world.Step(20);
    EXPECT_EQ(world.slowRewards->darkened, (std::vector<bool>{true}));
    EXPECT_EQ(world.slowRewards->ended, 1);
    EXPECT_TRUE(world.switching->calls.empty()) << "a coin pack stays in the shop";
    EXPECT_EQ(world.purchaser->bought, (std::vector<std::string>{"coins_small", "coins_small"}));

    world.TabView()->BuyPackPressed().Raise("value");
    world.Step(2); // the store answers, then one frame before home
    ASSERT_EQ(world.holds->taken.size(), 1u);
    EXPECT_EQ(world.holds->taken[0]->items, 2u) << "the bundle's two rewards are held";
    // The hold was taken in the first two frames, and these two bring the switch home and the
    // start of the presentation. It runs for ten frames, so it is still going and the hold must
    // not be released yet.
    world.Step(2);
    EXPECT_EQ(world.switching->calls, (std::vector<std::string>{"home"}));
    EXPECT_EQ(world.slowRewards->darkened.back(), false) << "presented at home without darkening";
    EXPECT_TRUE(world.purchases->IsPresentingAtHome());
    EXPECT_FALSE(world.holds->taken[0]->released);

    // A second bundle ends the first presentation, which lets its hold go.
    world.TabView()->BuyPackPressed().Raise("value");
    // Enough frames for the second bundle to be answered and its hold taken, while the first
    // presentation would still have frames left. The first hold must be released all the same,
    // because ending a presentation early also has to free what it held.
    world.Step(3);
    ASSERT_EQ(world.holds->taken.size(), 2u);
    EXPECT_TRUE(world.holds->taken[0]->released);
    EXPECT_FALSE(world.holds->taken[1]->released);
    world.Step(20);
    EXPECT_FALSE(world.purchases->IsPresentingAtHome());
    EXPECT_TRUE(world.holds->taken[1]->released) << "the hold ends with the presentation";
}

TEST(ShopTabTest, LeavingTheTabCutsOffAPurchaseButNotABundlePresentedAtHome) {
    TabWorld world;
    world.tab.ShowViewInstantly();
    world.Step();
    world.TabView()->BuyPackPressed().Raise("coins_small");
    // The store answers a frame after the press and the presentation lasts ten more, so after
    // three frames the purchase is still running and there is something to cut off.
    world.Step(3); // presenting over the shop
    ASSERT_TRUE(world.purchases->IsPurchaseRunning());
    world.tab.HideViewInstantly();
    EXPECT_FALSE(world.purchases->IsPurchaseRunning());
    // The counter goes up only when a presentation runs through all its frames, so zero means that
    // it was stopped and not just hidden along with the tab.
    EXPECT_EQ(world.slowRewards->ended, 0) << "the presentation over the shop was cut off";

    world.tab.ShowViewInstantly();
    world.TabView()->BuyPackPressed().Raise("value");
    world.Step(4);
    ASSERT_TRUE(world.purchases->IsPresentingAtHome());
    world.tab.HideViewInstantly(); // the switch home hides the shop tab
    EXPECT_TRUE(world.purchases->IsPresentingAtHome());
    world.Step(20);
    // Exactly one of the two presentations has finished: the bundle's at home. The cut-off one of
    // the coin pack did not resume when the tab was shown again.
    EXPECT_EQ(world.slowRewards->ended, 1);
    EXPECT_TRUE(world.holds->taken.back()->released);
}

TEST(ShopTabTest, AnInventoryWidgetAnywhereRequestsTheShopTabForAsLongAsItLives) {
    Engine::Player player;
    auto switching = std::make_shared<Switching>();
    auto make = [](const std::string& name) {
        Engine::GameObject* root = Engine::GameObject::Create(name);
        // The root is inactive while it is put together, so the widget does not come to life
        // before its button is assigned. It also lets a test choose the moment of creation by
        // activating the root.
        root->SetActive(false);
        auto* button = root->AddComponent<Engine::UI::Button>();
        root->AddComponent<ShopTabInventoryWidget>()->inventoryButton = button;
        return root;
    };
    // A widget made while nobody listens is not followed later.
    Engine::GameObject* early = make("Early");
    // Activated before the handler exists, so its creation goes unheard. The handler does not
    // search for widgets already there, and its clicks lead nowhere.
    early->SetActive(true);
    ShopTabLifecycleHandler handler(switching);
    early->GetComponent<Engine::UI::Button>()->onClick().Invoke();
    EXPECT_TRUE(switching->calls.empty());

    Engine::GameObject* first = make("First");
    Engine::GameObject* second = make("Second");
    EXPECT_EQ(handler.WidgetCount(), 0u) << "followed from its creation, which waits for its object";
    first->SetActive(true);
    second->SetActive(true);
    EXPECT_EQ(handler.WidgetCount(), 2u);
    first->GetComponent<Engine::UI::Button>()->onClick().Invoke();
    second->GetComponent<Engine::UI::Button>()->onClick().Invoke();
    EXPECT_EQ(switching->calls, (std::vector<std::string>{"request", "request"}));

    // Hidden is not gone; destroyed is.
    first->SetActive(false);
    // Raises the widget's own signal while its object is inactive. The handler still passes on the
    // request, since it follows a widget until it is destroyed, not until it is hidden.
    first->GetComponent<ShopTabInventoryWidget>()->Clicked().Raise();
    EXPECT_EQ(switching->calls.size(), 3u);
    Engine::Object::DestroyImmediate(second);
    EXPECT_EQ(handler.WidgetCount(), 1u);
    Engine::Object::DestroyImmediate(first);
    Engine::Object::DestroyImmediate(early);
    // The early widget was never counted, so destroying it takes nothing away, and the count must
    // not fall below zero.
    EXPECT_EQ(handler.WidgetCount(), 0u);
}

// ---- purchase runners ----

struct CoinShop final : Purchasing::IShop {
    Fibers::Routine
    Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, Purchasing::Context context,
             std::shared_ptr<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>> result) override {
        // Notes the kind and the source category of each payment. Success is written only when the
        // store answers; otherwise the result stays as the caller made it, and the runner has to
        // read that as a cancelled purchase.
        purchases.push_back(purchase ? purchase->PurchaseTypeName() : "null");
        contexts.push_back(context.SourceCategory);
        if (storeAnswers) result->value.Success = true;
        co_return;
    }
    Purchasing::TransactionResult Spend(const GameItemAmount& item, const Purchasing::Context&) override {
        // A balance equal to the price is enough: 120 coins pay 120 and leave 0. A refused spend
        // changes nothing. The item's id is not looked at, so every spend is taken from the coins.
        if (item.Amount > coins)
            return Purchasing::TransactionResult::Failed(Purchasing::TransactionCode::NotEnoughItems);
        coins -= item.Amount;
        return Purchasing::TransactionResult::Success("spent");
    }
    Purchasing::TransactionResult Give(const std::vector<GameItemAmount>& items,
                                       const Purchasing::Context&) override {
        for (const auto& item : items)
            given.push_back(item.Id.ToString());
        return Purchasing::TransactionResult::Success("given");
    }
    std::int32_t GetAmount(const GameItemId& id) override {
        return id == GameItemId("Inventory", "Coin") ? coins : 0;
    }

    int coins = 0;
    bool storeAnswers = true;
    std::vector<std::string> purchases;
    std::vector<std::string> contexts;
    std::vector<std::string> given;
};

// The shop popup, as the coin runner meets it: the player buys `coinsBought` there.
struct BuyingShop final : Purchasing::IShopViewFlowRunnerFactory {
    explicit BuyingShop(std::shared_ptr<CoinShop> shop) : shop_(std::move(shop)) {}
    std::shared_ptr<Purchasing::IShopViewFlowRunner>
    Create(std::shared_ptr<const Purchasing::Purchase> wanted) override {
        // Records the price that the runner passed on, or -1 when nothing was wanted. The cast is
        // to a reference, so a wanted purchase of another kind throws std::bad_cast and the test
        // notices it.
        wantedPrices.push_back(wanted ? dynamic_cast<const CoinPurchase&>(*wanted).CoinPrice : -1);
        return std::make_shared<Runner>(*this);
    }
    struct Runner final : Purchasing::IShopViewFlowRunner {
        // Refers back to the factory for the coins to add, so the factory must outlive each runner
        // it makes.
        explicit Runner(BuyingShop& owner) : owner_(owner) {}
        Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override {
            co_yield nullptr;
            owner_.shop_->coins += owner_.coinsBought;
            // Reports that something was bought, not that it was enough. With 100 coins and 10
            // bought the answer is true although 110 does not cover 120, so the coin runner has to
            // look at the balance again.
            result->value = owner_.coinsBought > 0;
        }
        BuyingShop& owner_;
    };
    int coinsBought = 0;
    std::vector<int> wantedPrices;

private:
    std::shared_ptr<CoinShop> shop_;
};

Purchasing::PurchaseRunnerResult RunToEnd(Purchasing::IPurchaseRunner& runner, int* steps = nullptr) {
    auto result = std::make_shared<Fibers::EnumeratorResult<Purchasing::PurchaseRunnerResult>>();
    // Starts as Cancelled, so a runner that ends without writing an answer is not mistaken for one
    // that succeeded.
    result->value = Purchasing::PurchaseRunnerResult::Cancelled;
    Fibers::Fiber fiber(runner.Run(result));
    int count = 0;
    // The limit of 100 steps keeps a runner that never ends from hanging the test. The count
    // includes the step in which the routine ends.
    while (!fiber.IsTerminated() && count < 100) {
        fiber.Step();
        ++count;
    }
    if (steps != nullptr) *steps = count;
    return result->value;
}

TEST(PurchaseRunnersTest, CoinsAreSpentAfterTheShopWhenShortAndTheCallerGrantsTheGoods) {
    using R = Purchasing::PurchaseRunnerResult;
    struct Case {
        int balance;
        int bought;
        R expected;
        int balanceAfter;
        int shopVisits;
    };
    // The price is 120 throughout. Exactly 120 is spent without a visit to the shop; 100 + 500 -
    // 120 leaves 480; buying nothing leaves 100; and buying 10 leaves 110, still short, so the
    // purchase is cancelled but the bought coins stay.
    const std::vector<Case> cases = {{120, 0, R::Purchased, 0, 0},
                                     {100, 500, R::Purchased, 480, 1},
                                     {100, 0, R::Cancelled, 100, 1},
                                     {100, 10, R::Cancelled, 110, 1}};
    for (const Case& c : cases) {
        auto shop = std::make_shared<CoinShop>();
        shop->coins = c.balance;
        auto shopViews = std::make_shared<BuyingShop>(shop);
        shopViews->coinsBought = c.bought;
        Purchasing::PurchaseRunnerFactory factory(shop, shopViews);
        auto purchase = std::make_shared<CoinPurchase>(
            120, std::make_shared<KorvaneModules::GameItems::GameItemsPackage>());
        // Puts something to grant into the package, otherwise the later check that the runner gave
        // nothing would prove nothing.
        purchase->Rewards->Items = {GameItemAmount(GameItemId("Inventory", "BoosterShuffle"), 1)};
        auto runner = factory.Create(Purchasing::PurchaseRunnerData(purchase, nullptr, {}));
        EXPECT_EQ(RunToEnd(*runner), c.expected) << c.balance << " + " << c.bought;
        EXPECT_EQ(shop->coins, c.balanceAfter) << c.balance << " + " << c.bought;
        EXPECT_EQ(shopViews->wantedPrices.size(), static_cast<std::size_t>(c.shopVisits));
        if (c.shopVisits > 0) EXPECT_EQ(shopViews->wantedPrices[0], 120) << "the shop is told what is wanted";
        EXPECT_TRUE(shop->given.empty()) << "the rewards are the caller's to grant";
    }
}

struct RecordingCoinSpendAnimator final : Engine::ScriptBehaviour, Purchasing::ICoinSpendAnimator {
    Fibers::Routine AnimateSpend(std::int32_t coinAmount) override {
        spent.push_back(coinAmount);
        co_yield nullptr;
    }
    std::vector<std::int32_t> spent;
};

TEST(PurchaseRunnersTest, TheSpentCoinsFlyFromTheFirstAnimatorOnOrUnderTheSource) {
    auto shop = std::make_shared<CoinShop>();
    shop->coins = 500;
    Purchasing::PurchaseRunnerFactory factory(shop, std::make_shared<BuyingShop>(shop));
    Engine::GameObject* source = Engine::GameObject::Create("ContinueView");
    Engine::GameObject* button = Engine::GameObject::Create("Button", source->transform());
    // The animator sits on a child and not on the source itself, so finding it takes a search of
    // the hierarchy. The second one hangs under a sibling created later, which makes this the
    // first in that search.
    auto* first = button->AddComponent<RecordingCoinSpendAnimator>();
    auto* second =
        Engine::GameObject::Create("Other", source->transform())->AddComponent<RecordingCoinSpendAnimator>();
    // The purchase has no package at all; spending the coins must not depend on there being goods.
    auto purchase = std::make_shared<CoinPurchase>(120, nullptr);
    EXPECT_EQ(RunToEnd(*factory.Create(Purchasing::PurchaseRunnerData(purchase, source->transform(), {}))),
              Purchasing::PurchaseRunnerResult::Purchased);
    EXPECT_EQ(first->spent, std::vector<std::int32_t>{120});
    EXPECT_TRUE(second->spent.empty()) << "only the first animator flies the coins";
    EXPECT_EQ(Purchasing::CoinPurchaseRunner::FindCoinSpendAnimator(nullptr), nullptr);
    Engine::Object::DestroyImmediate(source);
}

TEST(PurchaseRunnersTest, StoreAndFreePurchasesAndAnUnsupportedKind) {
    using R = Purchasing::PurchaseRunnerResult;
    auto shop = std::make_shared<CoinShop>();
    Purchasing::PurchaseRunnerFactory factory(
        shop, std::make_shared<TestSupport::ClosedShopViewFlowRunnerFactory>());
    Purchasing::Context context;
    context.SourceCategory = "Continue";
    auto iap = std::make_shared<KorvaneModules::IAPPurchasing::IAPPurchase>("coins_small", nullptr);
    EXPECT_EQ(RunToEnd(*factory.Create(Purchasing::PurchaseRunnerData(iap, nullptr, context))), R::Purchased);
    // The shop now leaves the success flag unset, and the same purchase comes back as Cancelled.
    // Both attempts reached the shop with the caller's source category.
    shop->storeAnswers = false;
    EXPECT_EQ(RunToEnd(*factory.Create(Purchasing::PurchaseRunnerData(iap, nullptr, context))), R::Cancelled);
    EXPECT_EQ(shop->purchases, (std::vector<std::string>{"IAP", "IAP"}));
    EXPECT_EQ(shop->contexts, (std::vector<std::string>{"Continue", "Continue"}));

    int steps = 0;
    auto free = factory.Create(
        Purchasing::PurchaseRunnerData(std::make_shared<Purchasing::FreePurchase>(), nullptr, {}));
    EXPECT_EQ(RunToEnd(*free, &steps), R::Purchased);
    EXPECT_LE(steps, 1) << "a free purchase ends in its first step";

    auto expectThrows = [&](std::shared_ptr<const Purchasing::Purchase> purchase,
                            const std::string& message) {
        try {
            // The refusal comes when the runner is created, before there is anything to run. The
            // message names the kind by its type name, and a null purchase is reported as "null"
            // and not dereferenced.
            factory.Create(Purchasing::PurchaseRunnerData(std::move(purchase), nullptr, {}));
            ADD_FAILURE() << "expected " << message;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    };
    struct TeamGift final : Purchasing::Purchase {
        std::string PurchaseTypeName() const override { return "TeamGift"; }
    };
    expectThrows(std::make_shared<TeamGift>(), "No runner registered for purchase type: TeamGift");
    expectThrows(nullptr, "No runner registered for purchase type: null");
    // The count is still the two store purchases made above: neither the free purchase nor the
    // refused kinds went through the shop.
    EXPECT_TRUE(shop->purchases.size() == 2u) << "nothing is paid for a refused kind";
}

} // namespace

} // namespace ShopScreenTest
