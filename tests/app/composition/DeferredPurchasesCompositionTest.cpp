// The deferred purchases' home-screen step as the composer registers it.

#include "app/composition/DeferredPurchasesComposition.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/purchasing/iap/IAPPurchaseHandler.h"

#include <gtest/gtest.h>

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::DeferredPurchases;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::IAPPurchasing::SerializablePurchase;

struct MemoryCompleted final : IAPPurchasing::ICompletedDeferredPurchases {
    void Add(std::shared_ptr<SerializablePurchase> r) override { records.push_back(std::move(r)); }
    std::vector<std::shared_ptr<SerializablePurchase>> GetCompletedDeferredIapPurchases() override {
        return records;
    }
    void Remove(const std::shared_ptr<SerializablePurchase>& r) override { std::erase(records, r); }
    void RemoveAll() override {
        records.clear();
        ++removals;
    }
    std::vector<std::shared_ptr<SerializablePurchase>> records;
    int removals = 0;
};

struct RecordingFacade final : HomeScreenActions::IHomeScreenActionsFacade,
                               HomeScreenActions::IHomeScreenActionsRegisterer {
    HomeScreenActions::IHomeScreenActionsRegisterer& HomeScreenActionsRegisterer() override { return *this; }
    std::shared_ptr<HomeScreenActions::IHomeScreenActionsRunnerHandler>
    HomeScreenActionsRunnerHandler() override {
        return nullptr;
    }
    void Register(std::shared_ptr<HomeScreenActions::IHomeScreenAction> action) override {
        registered.push_back(std::move(action));
    }
    std::vector<std::shared_ptr<HomeScreenActions::IHomeScreenAction>> registered;
};

// Steps the action to its end; false when it still runs after `limit` steps.
bool RunToEnd(HomeScreenActions::IHomeScreenAction& action, int limit) {
    Fibers::Fiber fiber(action.Run(), Fibers::FiberBucket::Manual);
    for (int i = 0; i < limit && !fiber.IsTerminated(); ++i)
        fiber.Step();
    return fiber.IsTerminated();
}

TEST(DeferredPurchasesCompositionTest, TheActionIsRegisteredUnderItsIdAndEndsAtOnceWithNothingToShow) {
    Fibers::FiberCtrl::ResetInstance();
    auto completed = std::make_shared<MemoryCompleted>();
    auto facade = std::make_shared<RecordingFacade>();
    DeferredPurchasesSystemComposer composer(ScreenManagement::ClientUISystemComposer(nullptr).viewPresenter,
                                             nullptr, completed, facade);
    ASSERT_EQ(facade->registered.size(), 1u);
    EXPECT_EQ(facade->registered[0]->Id(), "Process Deferred Purchases");
    EXPECT_EQ(facade->registered[0], composer.Action());

    EXPECT_TRUE(RunToEnd(*composer.Action(), 1)) << "an empty list ends at its first step";
    EXPECT_EQ(completed->removals, 0) << "and writes nothing";

    // Items outside "Inventory": no view, and the list is emptied.
    auto record = std::make_shared<SerializablePurchase>();
    record->GameItems = std::make_shared<GameItems::GameItemsPackage>();
    record->GameItems->Items = {GameItemAmount(GameItemId("Boosters", "Bomb"), 2)};
    completed->Add(record);
    EXPECT_TRUE(RunToEnd(*composer.Action(), 5));
    EXPECT_TRUE(completed->records.empty());
    Fibers::FiberCtrl::ResetInstance();
}

} // namespace
