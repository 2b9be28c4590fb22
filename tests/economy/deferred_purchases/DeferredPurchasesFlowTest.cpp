/*
 * Runs the completed-purchase view flow frame by frame against an in-memory record store and a
 * scripted view factory. Records go into the store, the flow turns their items into reward lines,
 * the factory keeps what it was given, and one log keeps the order of the calls on the view. The
 * tests raise the claim signal by hand and check when the records disappear. The flow and the test
 * share the store and the factory through shared pointers, so a test can inspect both while the
 * flow is suspended.
 */
#include "economy/deferred_purchases/DeferredPurchasesFlow.h"

#include "economy/purchasing/iap/IAPPurchaseHandler.h"
#include "tests/economy/in_app_purchase/StoreTestSupport.h"

#include <gtest/gtest.h>

namespace DeferredPurchasesFlowTest {

namespace {

using namespace KorvaneModules::DeferredPurchases;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::IAPPurchasing::SerializablePurchase;

struct MemoryCompleted final : KorvaneModules::IAPPurchasing::ICompletedDeferredPurchases {
    void Add(std::shared_ptr<SerializablePurchase> r) override { records.push_back(std::move(r)); }
    // Returns a copy, so a caller can walk the result while the store itself is being emptied.
    std::vector<std::shared_ptr<SerializablePurchase>> GetCompletedDeferredIapPurchases() override {
        return records;
    }
    void Remove(const std::shared_ptr<SerializablePurchase>& r) override { std::erase(records, r); }
    // Counts the call even when the list is already empty, so a test can tell a needless clear
    // from no clear.
    void RemoveAll() override {
        records.clear();
        ++removals;
    }
    std::vector<std::shared_ptr<SerializablePurchase>> records;
    int removals = 0;
};

struct ScriptedViews final : IDeferredPurchasesViewFactory {
    struct View final : IRewardsViewInstance {
        Engine::Signal<>& OnClaimButtonClicked() override { return claim; }
        void Show() override { log->push_back("show"); }
        void Close() override { log->push_back("close"); }
        void Destroy() override { log->push_back("destroy"); }
        Engine::Signal<> claim;
        // Borrowed from the factory, which must outlive the calls made on the view; Create sets it
        // before handing the view out.
        std::vector<std::string>* log = nullptr;
    };
    std::shared_ptr<IRewardsViewInstance> Create(const std::vector<RewardLine>& rewards,
                                                 const std::string& viewTitle) override {
        // The input is kept before the template check, so it can be inspected even when the null
        // view is returned.
        shown = rewards;
        title = viewTitle;
        if (missingTemplate) return std::make_shared<NullRewardsViewInstance>();
        view = std::make_shared<View>();
        view->log = &log;
        return view;
    }
    bool missingTemplate = false;
    std::vector<RewardLine> shown;
    std::string title;
    std::shared_ptr<View> view;
    std::vector<std::string> log;
};

// Fills in only the item package; the other fields of the record keep their defaults.
std::shared_ptr<SerializablePurchase> Gave(std::vector<GameItemAmount> items) {
    auto record = std::make_shared<SerializablePurchase>();
    record->GameItems = std::make_shared<KorvaneModules::GameItems::GameItemsPackage>();
    record->GameItems->Items = std::move(items);
    return record;
}

struct FlowWorld {
    std::shared_ptr<System::FakeClock> clock = std::make_shared<System::FakeClock>();
    InAppStoreTests::Frames frames{clock};
    std::shared_ptr<MemoryCompleted> completed = std::make_shared<MemoryCompleted>();
    std::shared_ptr<ScriptedViews> views = std::make_shared<ScriptedViews>();
    // Declared last because its initialiser reads completed and views, and members are initialised
    // in declaration order.
    CompletedDeferredPurchaseViewFlow flow{completed,
                                           std::make_shared<DeferredPurchasesViewController>(views)};
};

TEST(DeferredPurchasesFlowTest, InventoryItemsAreSummedByNameInOrderAndShownUntilClaimed) {
    FlowWorld world;
    world.completed->Add(Gave({GameItemAmount(GameItemId("Inventory", "Coin"), 500),
                               GameItemAmount(GameItemId("Boosters", "Bomb"), 2)}));
    world.completed->Add(Gave({GameItemAmount(GameItemId("Inventory", "Coin"), 1200),
                               GameItemAmount(GameItemId("Inventory", "Hammer"), 3)}));
    ASSERT_TRUE(world.flow.HasCompletedDeferredPurchases());
    world.frames.Start(world.flow.Run());
    // A fixed number of frames, since the flow cannot end before the claim is raised.
    for (int i = 0; i < 5; ++i)
        world.frames.Step();
    ASSERT_EQ(world.views->shown.size(), 2u);
    EXPECT_EQ(world.views->shown[0].ItemId, "Coin");
    // 500 from the first record plus 1200 from the second. The two Bombs are left out because
    // their domain is not Inventory, and Coin comes before Hammer because it was met first.
    EXPECT_EQ(world.views->shown[0].Amount, 1700);
    EXPECT_EQ(world.views->shown[1].ItemId, "Hammer");
    EXPECT_EQ(world.views->title, "Deferred Rewards");
    EXPECT_FALSE(world.frames.fiber.IsTerminated()) << "waits for the claim";
    // The records stay until the claim, so a flow cut short here would still find both of them.
    EXPECT_EQ(world.completed->records.size(), 2u);

    world.views->view->claim.Raise();
    ASSERT_TRUE(world.frames.RunToEnd());
    EXPECT_EQ(world.views->log, (std::vector<std::string>{"show", "close", "destroy"}));
    EXPECT_TRUE(world.completed->records.empty()) << "each purchase is shown once";
}

TEST(DeferredPurchasesFlowTest, NoInventoryItemsNoViewAndAnEmptyListEndsAtOnce) {
    FlowWorld world;
    world.frames.Start(world.flow.Run());
    world.frames.Step();
    EXPECT_TRUE(world.frames.fiber.IsTerminated());
    // An empty list must end the flow without a call to RemoveAll; the counter shows this where
    // the empty list could not.
    EXPECT_EQ(world.completed->removals, 0) << "nothing written";

    world.completed->Add(Gave({GameItemAmount(GameItemId("Boosters", "Bomb"), 2)}));
    world.frames.Start(world.flow.Run());
    ASSERT_TRUE(world.frames.RunToEnd());
    EXPECT_TRUE(world.views->shown.empty());
    // Records without any Inventory item are cleared too, although no view was created; otherwise
    // the same record would be picked up on every run.
    EXPECT_TRUE(world.completed->records.empty());
}

TEST(DeferredPurchasesFlowTest, AMissingTemplateEndsTheFlowAndAZeroAmountShowsNothing) {
    FlowWorld world;
    world.views->missingTemplate = true;
    world.completed->Add(Gave({GameItemAmount(GameItemId("Inventory", "Coin"), 5)}));
    world.frames.Start(world.flow.Run());
    // Nobody raises a claim here, so the run ends only if the flow does not wait on the null view.
    ASSERT_TRUE(world.frames.RunToEnd(20)) << "the home-screen actions go on";
    EXPECT_TRUE(world.completed->records.empty());
    EXPECT_EQ(AmountText(0), "");
    EXPECT_EQ(AmountText(1700), "1700");
}

} // namespace

} // namespace DeferredPurchasesFlowTest
