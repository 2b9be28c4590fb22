/*
 * Drives the no-ads offer over scripted services: the price lookup, the purchase in the popup, the
 * side button, and the popup after the first interstitial. Offer wires the scene, and its Frames
 * method steps the player, which moves the running flow on. A test sets public fields of the
 * fakes, invokes a button's click, lets enough frames pass for the purchase or the closing to
 * finish, and then reads what the fakes recorded. The placement tests add a saved state with two
 * flags and act out a restart by building new objects over the same state.
 */
#include "game/ads/NoAds.h"

#include "core/fibers/FiberCtrl.h"
#include "economy/ads/InterstitialPresenter.h"
#include "economy/ads/PayingUser.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/InAppProductKorvaneInfo.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/purchasing/Purchase.h"
#include "economy/shop/game/ShopScreenFlow.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/UserSettingsStub.h"
#include "tests/support/views/RecordingViewPresenter.h"

#include <gtest/gtest.h>

namespace NoAdsTest {

namespace {

using namespace Client::Ads::NoAds;
namespace K = KorvaneModules;

class Config final : public INoAdsConfigGetter {
public:
    // Reads the pointer on each call, so a test can change, replace or remove the config after
    // everything is wired up.
    std::shared_ptr<NoAdsConfig> Get() override { return config; }
    std::shared_ptr<NoAdsConfig> config = std::make_shared<NoAdsConfig>();
};

// A store that answers each purchase as scripted, a few frames later.
class ScriptedItems final : public K::Items::IItems {
public:
    void Give(const std::vector<K::GameItems::GameItemAmount>&, const K::Items::ItemContext&) override {}
    void Spend(const K::GameItems::GameItemAmount&, const K::Items::ItemContext&) override {}
    std::int32_t GetAmount(const K::GameItems::GameItemId&) override { return 0; }
    Fibers::Routine Purchase(std::shared_ptr<const K::Items::ItemPurchase> purchase,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>> success) override {
        // Recorded before the first yield, so a purchase shows up here even while its answer is
        // still pending.
        purchases.push_back(purchase);
        for (int i = 0; i < 3; ++i)
            co_yield nullptr;
        // Written only after three yields, so a caller has to wait for the routine to end before
        // it reads the answer.
        success->value = succeeds;
    }
    bool succeeds = true;
    std::vector<std::shared_ptr<const K::Items::ItemPurchase>> purchases;
};

class RewardFlow final : public Client::ShopClient::IShopRewardFlow {
public:
    Fibers::Routine Run(std::shared_ptr<const K::Purchasing::Purchase> purchase, bool darken) override {
        // The darken flag is stored beside the purchase, so one entry tells both what was
        // presented and how.
        runs.emplace_back(purchase, darken);
        co_yield nullptr;
    }
    std::vector<std::pair<std::shared_ptr<const K::Purchasing::Purchase>, bool>> runs;
};

class Products final : public K::InAppPurchase::IProducts {
public:
    Engine::Signal<>& StoreProductsUpdated() override { return updated; }
    bool HasStoreReadyProducts() const override { return product != nullptr; }
    void UpdateFromStoreInfo(const K::InAppPurchase::Results::StoreInfos&) override {}
    void UpdateFromConfig(const K::InAppPurchase::Config::IAPConfig&) override {}
    // A null product means the store does not know the identifier. The list of questions is
    // mutable because this method is const.
    std::shared_ptr<K::InAppPurchase::InAppProduct>
    GetProductFromIdentifier(const std::string& id) const override {
        asked.push_back(id);
        return product;
    }
    std::vector<std::shared_ptr<K::InAppPurchase::InAppProduct>> GetConfigDefinedProducts() const override {
        return {};
    }
    Engine::Signal<> updated;
    std::shared_ptr<K::InAppPurchase::InAppProduct> product;
    mutable std::vector<std::string> asked;
};

class PayingUser final : public K::Ads::IPayingUserProvider {
public:
    bool IsPayingUser() override { return paying; }
    bool paying = false;
};

class Progression final : public K::MainLevelsProgression::IMainLevelsProgression {
public:
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return level - 1; }
    std::int32_t CurrentLevelNumber() override { return level; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 100; }
    std::function<void()> changed;
    std::int32_t level = 1;
};

class Inventory final : public K::InventoryItems::IInventoryItems {
public:
    // Connects for real, unlike the two subscriptions below it, because the side button reacts to
    // gained tokens.
    Engine::Subscription
    SubscribeInventoryChanged(K::InventoryItems::InventoryChangedHandler handler) override {
        return changed.Subscribe(std::move(handler));
    }
    Engine::Subscription SubscribeUnlimitedItemTimeAdded(K::InventoryItems::ItemNameHandler) override {
        return {};
    }
    Engine::Subscription SubscribeUnlimitedItemTimerExpired(K::InventoryItems::ItemNameHandler) override {
        return {};
    }
    std::int32_t GetMaxAllowedAmount(const std::string&) override { return 0; }
    bool IsItemCurrentlyUnlimited(const std::string&) override { return false; }
    std::int32_t UnlimitedSecondsLeft(const std::string&) override { return 0; }
    bool IsItemRegenerating(const std::string&) override { return false; }
    std::int32_t GetSecondsLeftUntilItemRegenerate(const std::string&) override { return 0; }
    void ConsumeWithoutEconomyEvents(const std::string&, std::int32_t) override {}
    Engine::Signal<const K::InventoryItems::InventoryChangedData&> changed;
};

class Refresher final : public K::FeatureSideButtons::IFeatureSideButtonsRefresher {
public:
    void RefreshActiveContainers() override { ++refreshes; }
    int refreshes = 0;
};

class Interstitials final : public K::Ads::IInterstitialEvents {
public:
    Engine::Signal<K::Ads::InterstitialEventData>& OnInterstitialCompleted() override { return completed; }
    // Impression and failure share one signal, since the tests raise only completions and keep
    // those apart.
    Engine::Signal<K::Ads::InterstitialEventData>& OnInterstitialImpression() override { return other; }
    Engine::Signal<K::Ads::InterstitialEventData>& OnInterstitialFailed() override { return other; }
    Engine::Signal<K::Ads::InterstitialEventData> completed, other;
};

// The user settings of one player; `state` survives a "restart" when the test keeps it.
class Settings final : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        return type == typeid(NoAdsAfterFirstInterstitialState) ? state : nullptr;
    }
    // The state is changed in place through the shared pointer, so saving has nothing to copy and
    // only the count matters.
    void SaveLocalSettings() override { ++saves; }
    std::shared_ptr<NoAdsAfterFirstInterstitialState> state =
        std::make_shared<NoAdsAfterFirstInterstitialState>();
    int saves = 0;
};

// Makes a new object on each call. Its text can be compared with another one's, but a check for
// the same purchase has to use the pointer held by the config.
std::shared_ptr<K::IAPPurchasing::IAPPurchase> StorePurchase() {
    auto purchase = std::make_shared<K::IAPPurchasing::IAPPurchase>();
    purchase->IAPIdentifier = "no_ads";
    return purchase;
}

struct Internet final : K::SharedViewControllers::IInternetHelper {
    bool HasInternet() const override { return online; }
    Fibers::Routine ShowNoInternetDialog(std::string header, std::string message, std::string) override {
        // Joins header and message into one line and leaves out the third text; the dialog is over
        // at once, so nobody has to dismiss it.
        said.push_back(header + ": " + message);
        co_return;
    }
    bool online = true;
    std::vector<std::string> said;
};

// The popup and the side button over scripted services, stepped frame by frame.
struct Offer {
    // By now the members are built, so only the steps that need an order are left: the fibers
    // attach first, and the flow factory then takes the finished services.
    Offer() {
        Fibers::FiberCtrl::AttachTo(player);
        config->config->NoAdsPurchase = StorePurchase();
        flows = std::make_shared<NoAdsFlowFactory>(assets, gatherer, presenter, items, rewardFlow, internet);
    }
    ~Offer() {
        // The flow and the side button factory are ended while the fibers are still attached; left
        // to the members' own destruction, they would go only after the detach.
        fiber.Terminate();
        factory.reset();
        Fibers::FiberCtrl::Detach();
    }
    void Frames(int count) {
        // One frame lasts a sixtieth of a second.
        for (int i = 0; i < count; ++i)
            player.Step(1.0 / 60);
    }
    // Gives null when nothing is showing or the first view is another one. The pointer is borrowed
    // from the presenter, so tests ask again instead of keeping it across a close.
    NoAdsOfferView* View() const {
        return presenter->showing.empty() ? nullptr
                                          : dynamic_cast<NoAdsOfferView*>(presenter->showing.front().get());
    }
    void Open() {
        // Kept in a member because the routine may need its flow object for as long as it runs; a
        // temporary would be gone after this call.
        flow = flows->CreateFlow();
        fiber.Start(flow->Run());
        // Two frames give the popup time to appear before a test looks for it.
        Frames(2);
    }
    std::shared_ptr<NoAdsFeatureSideButtonFactory> MakeSideButton() {
        // The factory gets the registry and the refresher besides being registered itself, since a
        // gained token makes it take itself off the list and have the buttons redrawn.
        factory = std::make_shared<NoAdsFeatureSideButtonFactory>(assets, payingUser, config, progression,
                                                                  flows, registry, refresher);
        factory->ListenToInventory(inventory);
        registry->Register(factory);
        return factory;
    }

    Engine::Player player;
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<Products> products = std::make_shared<Products>();
    std::shared_ptr<ScriptedItems> items = std::make_shared<ScriptedItems>();
    std::shared_ptr<RewardFlow> rewardFlow = std::make_shared<RewardFlow>();
    std::shared_ptr<Internet> internet = std::make_shared<Internet>();
    std::shared_ptr<TestSupport::RecordingViewPresenter> presenter =
        std::make_shared<TestSupport::RecordingViewPresenter>();
    std::shared_ptr<AssetModel> assets = std::make_shared<AssetModel>();
    // Uses config and products, so it must stay declared below both.
    std::shared_ptr<NoAdsOfferViewDataGatherer> gatherer =
        std::make_shared<NoAdsOfferViewDataGatherer>(config, products);
    std::shared_ptr<NoAdsFlowFactory> flows;
    std::shared_ptr<PayingUser> payingUser = std::make_shared<PayingUser>();
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();
    std::shared_ptr<K::FeatureSideButtons::FeatureSideButtonsRegistry> registry =
        std::make_shared<K::FeatureSideButtons::FeatureSideButtonsRegistry>();
    std::shared_ptr<Refresher> refresher = std::make_shared<Refresher>();
    std::shared_ptr<NoAdsFeatureSideButtonFactory> factory;
    std::shared_ptr<INoAdsFlow> flow;
    // Declared last and so destroyed first, before the flow whose routine it runs.
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

TEST(NoAdsOfferTest, ThePriceIsTheStoresTextNoneForAnUnknownProductAndTheDefaultForOtherPurchases) {
    Offer offer;
    K::InAppPurchase::Data::InAppProductKorvaneInfo info;
    info.FormattedPrice = "$4.99";
    offer.products->product = std::make_shared<K::InAppPurchase::InAppProduct>(info);
    NoAdsOfferViewData data = offer.gatherer->Get();
    EXPECT_EQ(data.Price, "$4.99");
    EXPECT_EQ(data.NoAdsPurchase, offer.config->config->NoAdsPurchase);
    // The lookup uses the full identifier. A second purchase with the same contents will do here,
    // because only the text is compared.
    EXPECT_EQ(offer.products->asked.back(), StorePurchase()->FullIAPIdentifier());
    offer.products->product = nullptr;
    // An unknown store product gives an empty price and not the default, which is kept for the
    // cases below where there is no store purchase to look up.
    EXPECT_EQ(offer.gatherer->Get().Price, "") << "the store does not know it";
    offer.config->config->NoAdsPurchase = std::make_shared<K::Purchasing::FreePurchase>();
    EXPECT_EQ(offer.gatherer->Get().Price, "$9.99");
    offer.config->config->NoAdsPurchase = nullptr;
    // The default also covers a missing purchase, and the data then carries null for it, so a
    // reader of this data must expect that.
    EXPECT_EQ(offer.gatherer->Get().Price, "$9.99");
    EXPECT_EQ(offer.gatherer->Get().NoAdsPurchase, nullptr);
}

TEST(NoAdsOfferTest, TwoTapsOnBuyMakeOnePurchaseAndASuccessPresentsTheRewardAndCloses) {
    Offer offer;
    offer.Open();
    NoAdsOfferView* view = offer.View();
    ASSERT_NE(view, nullptr);
    view->buyButton->onClick().Invoke();
    // The second tap comes before any frame has passed, while the first purchase cannot have been
    // answered yet, so it has to be dropped and not queued.
    view->buyButton->onClick().Invoke();
    // Ten frames cover the three yields of the purchase, the one of the reward flow and the
    // closing.
    offer.Frames(10);
    ASSERT_EQ(offer.items->purchases.size(), 1u);
    const auto& purchase = *offer.items->purchases.front();
    // Compares pointers: the configured purchase itself is passed on, not a copy with the same
    // contents.
    EXPECT_EQ(purchase.Purchase(), offer.config->config->NoAdsPurchase);
    EXPECT_TRUE(purchase.Items().empty());
    EXPECT_EQ(purchase.Context().SourceCategory, "NoAds");
    EXPECT_EQ(purchase.Context().AnalyticsTag, "NoAds");
    ASSERT_EQ(offer.rewardFlow->runs.size(), 1u);
    EXPECT_TRUE(offer.rewardFlow->runs.front().second) << "the background darkens";
    // Closed without a tap on the close button, so a successful purchase alone ends the flow.
    EXPECT_TRUE(offer.presenter->showing.empty());
    EXPECT_TRUE(offer.fiber.IsTerminated());
}

TEST(NoAdsOfferTest, AFailedPurchaseLeavesThePopupOpenAndTheCloseButtonEndsTheFlow) {
    Offer offer;
    // The purchase still runs its full course; only the answer at the end is no.
    offer.items->succeeds = false;
    offer.Open();
    ASSERT_NE(offer.View(), nullptr);
    offer.View()->buyButton->onClick().Invoke();
    offer.Frames(10);
    EXPECT_EQ(offer.items->purchases.size(), 1u);
    EXPECT_TRUE(offer.rewardFlow->runs.empty()) << "nothing was bought";
    ASSERT_NE(offer.View(), nullptr) << "still open";
    EXPECT_FALSE(offer.fiber.IsTerminated());
    offer.View()->buyButton->onClick().Invoke(); // a retry is allowed once the first ended
    offer.Frames(10);
    // Guards the release of the block against double taps: if a failure left it set, the count
    // would stay at 1.
    EXPECT_EQ(offer.items->purchases.size(), 2u);
    offer.View()->closeButton->onClick().Invoke();
    offer.Frames(2);
    EXPECT_TRUE(offer.presenter->showing.empty());
    EXPECT_TRUE(offer.fiber.IsTerminated());
}

// Offline the store cannot be reached: the player is told so, as the shop tells it, and nothing is
// asked of the store; the popup stays for a try once back online.
TEST(NoAdsOfferTest, OfflineABuySaysThereIsNoConnectionAndAsksNothingOfTheStore) {
    Offer offer;
    offer.internet->online = false;
    offer.Open();
    ASSERT_NE(offer.View(), nullptr);
    offer.View()->buyButton->onClick().Invoke();
    offer.Frames(10);
    EXPECT_TRUE(offer.items->purchases.empty());
    // Comparing the whole list checks the wording and also that the dialog came up exactly once.
    EXPECT_EQ(offer.internet->said,
              std::vector<std::string>{
                  "No internet connection: Please check your internet connection and try again."});
    ASSERT_NE(offer.View(), nullptr) << "still open";
    // The popup is not opened again, so the connection has to be checked at each press and not
    // once on opening.
    offer.internet->online = true;
    offer.View()->buyButton->onClick().Invoke();
    offer.Frames(10);
    EXPECT_EQ(offer.items->purchases.size(), 1u);
}

TEST(NoAdsSideButtonTest, ShownToNonPayersWhileEnabledFromItsLevelOn) {
    struct Case {
        bool paying;
        bool enabled;
        bool configured;
        std::int32_t level;
        bool shown;
    };
    // The limit of 20 includes level 20 itself: 19 hides the button, 20 and 21 show it. The last
    // three rows stay at level 20 and spoil one other condition each.
    const std::vector<Case> cases{
        {false, true, true, 20, true}, {false, true, true, 19, false},  {false, true, true, 21, true},
        {true, true, true, 20, false}, {false, false, true, 20, false}, {false, true, false, 20, false},
    };
    for (const Case& c : cases) {
        Offer offer;
        auto factory = offer.MakeSideButton();
        // All of this is set after the factory was made, so CanBeShown must read the values when
        // it is asked.
        offer.payingUser->paying = c.paying;
        offer.config->config->FeatureEnabled = c.enabled;
        offer.config->config->MinProgression = 20;
        // Comes after the two writes above, which go through this pointer and would fail on null.
        if (!c.configured) offer.config->config = nullptr;
        offer.progression->level = c.level;
        EXPECT_EQ(factory->CanBeShown(), c.shown)
            << "paying " << c.paying << " enabled " << c.enabled << " level " << c.level;
        EXPECT_EQ(factory->Id(), "NoAds");
    }
}

TEST(NoAdsSideButtonTest, APressOpensThePopupOnceAndThePermanentRemovalTakesTheButtonAwayAtOnce) {
    Offer offer;
    auto factory = offer.MakeSideButton();
    // The instance is a plain pointer that goes back to the factory through DestroyInstance at the
    // end; the cast below only gives access to the button.
    auto* instance = factory->CreateInstance();
    auto* button = dynamic_cast<NoAdsFeatureSideButton*>(instance);
    ASSERT_NE(button, nullptr);
    button->button->onClick().Invoke();
    offer.Frames(2);
    button->button->onClick().Invoke(); // ignored while the popup is up
    offer.Frames(2);
    EXPECT_EQ(offer.presenter->showing.size(), 1u);
    EXPECT_TRUE(factory->IsFlowRunning());
    offer.View()->closeButton->onClick().Invoke();
    offer.Frames(2);
    // The running mark has to fall once the popup closes, or later presses would go on being
    // ignored.
    EXPECT_FALSE(factory->IsFlowRunning());

    // Other items and consumed tokens change nothing; a gained token from any source does.
    offer.inventory->changed.Raise({"Coin", 100});
    // A negative change is a consumed token. The name alone is therefore not enough, and the sign
    // has to be checked too.
    offer.inventory->changed.Raise({"AdsRemovedPermanentlyToken", -1});
    EXPECT_EQ(offer.registry->Factories().size(), 1u);
    EXPECT_EQ(offer.refresher->refreshes, 0);
    offer.inventory->changed.Raise({"AdsRemovedPermanentlyToken", 1});
    // No frame passes between the event and this check, so the removal happens inside the event
    // itself.
    EXPECT_TRUE(offer.registry->Factories().empty());
    EXPECT_EQ(offer.refresher->refreshes, 1);
    // Still possible after the removal from the registry, because the test holds the factory too.
    factory->DestroyInstance(instance);
}

TEST(NoAdsPlacementTest, ThePopupComesOnceAfterTheFirstCompletedInterstitialAlsoOverARestart) {
    Offer offer;
    auto settings = std::make_shared<Settings>();
    auto interstitials = std::make_shared<Interstitials>();
    {
        // Must exist before the first completion is raised, as it learns of an interstitial only
        // by listening.
        NoAdsAfterFirstInterstitialHandler handler(interstitials, settings);
        // Shares nothing with the handler but the settings: one writes that an interstitial was
        // played, the other reads it.
        NoAdsPlacementRunnable placement(offer.flows, offer.payingUser, settings);
        EXPECT_EQ(placement.ID(), "NoAdsPlacement");
        EXPECT_FALSE(placement.WillRun()) << "no interstitial yet";
        interstitials->completed.Raise({});
        EXPECT_TRUE(settings->state->InterstitialWasPlayed);
        EXPECT_EQ(settings->saves, 1);
        interstitials->completed.Raise({});
        // The first completion already recorded all there is to know, so a second one must not
        // cause another save.
        EXPECT_EQ(settings->saves, 1) << "it stopped listening";
        offer.payingUser->paying = true;
        EXPECT_FALSE(placement.WillRun()) << "a paying user never gets it";
        offer.payingUser->paying = false;
        // Asserted because the rest makes sense only if the placement is due: an interstitial was
        // played, the user is not paying and the popup has not been shown.
        ASSERT_TRUE(placement.WillRun());
        offer.fiber.Start(placement.Run());
        offer.Frames(2);
        // Already set while the popup is still open, so a player who quits without closing it will
        // not see it again.
        EXPECT_TRUE(settings->state->Shown);
        ASSERT_NE(offer.View(), nullptr);
        offer.View()->closeButton->onClick().Invoke();
        offer.Frames(2);
        EXPECT_TRUE(offer.fiber.IsTerminated());
        // The interstitial mark is still set, so it is the Shown flag that now says no.
        EXPECT_FALSE(placement.WillRun());
    }
    // The next run reads the same saved state.
    NoAdsAfterFirstInterstitialHandler handler(interstitials, settings);
    // The first handler and placement ended with the block above; only the settings and the event
    // source carry over, as they would from a saved game.
    NoAdsPlacementRunnable placement(offer.flows, offer.payingUser, settings);
    EXPECT_FALSE(placement.WillRun());
    // Run is started although WillRun said no, so the routine must check for itself and end
    // without a popup.
    offer.fiber.Start(placement.Run());
    offer.Frames(2);
    EXPECT_TRUE(offer.presenter->showing.empty());
}

TEST(NoAdsPlacementTest, TheSavedFlagsOnlyMoveForwardInAMerge) {
    struct Case {
        // In each pair the first value is InterstitialWasPlayed and the second is Shown, in the
        // order in which the state is filled below.
        bool mine[2];
        bool newest[2];
        bool merged[2];
    };
    // Each flag is merged by itself and is true if either side has it: the last row joins {true,
    // false} and {false, true} into {true, true}. The second row shows that a newer state cannot
    // clear a flag.
    const std::vector<Case> cases{{{false, false}, {true, false}, {true, false}},
                                  {{true, true}, {false, false}, {true, true}},
                                  {{true, false}, {false, true}, {true, true}}};
    for (const Case& c : cases) {
        NoAdsAfterFirstInterstitialState mine{c.mine[0], c.mine[1]};
        const NoAdsAfterFirstInterstitialState newest{c.newest[0], c.newest[1]};
        // The second argument is null, so the merge has to manage with the newest state alone. The
        // result lands in the object the call is made on.
        mine.MergeFromOther(&newest, nullptr);
        EXPECT_EQ(mine.InterstitialWasPlayed, c.merged[0]);
        EXPECT_EQ(mine.Shown, c.merged[1]);
    }
}

} // namespace

} // namespace NoAdsTest
