// The deferred purchases' home-screen step as the composer registers it.

#include "app/composition/DeferredPurchasesComposition.h"

#include "ComposedGame.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/purchasing/iap/IAPPurchaseHandler.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/DevelopmentBuildOnly.h"

#include <gtest/gtest.h>

namespace DeferredPurchasesCompositionTest {

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::DeferredPurchases;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::IAPPurchasing::SerializablePurchase;

// Holds the records in a plain vector in the order they were added, and counts calls to RemoveAll,
// so a test can tell a list that was never touched from one that was emptied again.
struct MemoryCompleted final : IAPPurchasing::ICompletedDeferredPurchases {
    void Add(std::shared_ptr<SerializablePurchase> r) override { records.push_back(std::move(r)); }
    // Returns a copy of the list, so a caller can loop over it while removing entries; the records
    // themselves stay shared.
    std::vector<std::shared_ptr<SerializablePurchase>> GetCompletedDeferredIapPurchases() override {
        return records;
    }
    // Compares pointers, not contents: two records with equal items are different entries.
    void Remove(const std::shared_ptr<SerializablePurchase>& r) override { std::erase(records, r); }
    void RemoveAll() override {
        records.clear();
        ++removals;
    }
    std::vector<std::shared_ptr<SerializablePurchase>> records;
    int removals = 0;
};

// Plays both the facade and its registerer by handing out itself, so whatever the composer
// registers lands in the vector below.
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
    // This test runs no FiberCtrl update, so the loop below is what advances the fiber.
    Fibers::Fiber fiber(action.Run(), Fibers::FiberBucket::Manual);
    // The end is checked before each step and once more after the loop, so with a limit of 1 an
    // action that finishes in its single step still counts as ended.
    for (int i = 0; i < limit && !fiber.IsTerminated(); ++i)
        fiber.Step();
    return fiber.IsTerminated();
}

TEST(DeferredPurchasesCompositionTest, TheActionIsRegisteredUnderItsIdAndEndsAtOnceWithNothingToShow) {
    auto completed = std::make_shared<MemoryCompleted>();
    auto facade = std::make_shared<RecordingFacade>();
    DeferredPurchasesSystemComposer composer(ScreenManagement::ClientUISystemComposer(nullptr).viewPresenter,
                                             nullptr, completed, facade);
    // Nothing is called on the composer before this check, so its constructor must do the
    // registering.
    ASSERT_EQ(facade->registered.size(), 1u);
    EXPECT_EQ(facade->registered[0]->Id(), "Process Deferred Purchases");
    // The same object, not an equal one: running the composer's action below exercises the one
    // registered.
    EXPECT_EQ(facade->registered[0], composer.Action());

    EXPECT_TRUE(RunToEnd(*composer.Action(), 1)) << "an empty list ends at its first step";
    // The list is empty either way, so only the counter shows that RemoveAll was not called.
    EXPECT_EQ(completed->removals, 0) << "and writes nothing";

    // Items outside "Inventory": no view, and the list is emptied.
    auto record = std::make_shared<SerializablePurchase>();
    record->GameItems = std::make_shared<GameItems::GameItemsPackage>();
    record->GameItems->Items = {GameItemAmount(GameItemId("Boosters", "Bomb"), 2)};
    completed->Add(record);
    // Runs the same action object a second time, so each Run() must start afresh and read the list
    // anew.
    EXPECT_TRUE(RunToEnd(*composer.Action(), 5));
    EXPECT_TRUE(completed->records.empty());
}

namespace DeferredPurchasesInTheGame {

using namespace ComposedGameTest;

class DeferredPurchasesInTheGameTest : public ComposedGame {
protected:
    DeferredPurchasesInTheGameTest() : ComposedGame("deferred-purchases-in-the-game-test") {}
};

TEST_F(DeferredPurchasesInTheGameTest, APurchaseCompletedOutsideItsSessionIsShownOnceOnTheNextReturnHome) {
    // Leaves the game running on the home screen; a new player would be sent into level 1 instead.
    StartAtLevel(6);
    auto completed = Get<IAPPurchasing::ICompletedDeferredPurchases>();
    ASSERT_NE(completed, nullptr);
    auto record = std::make_shared<SerializablePurchase>();
    record->IapIdentifier = "coins_small";
    record->GameItems = std::make_shared<GameItems::GameItemsPackage>();
    record->GameItems->Items = {GameItemAmount(GameItemId("Inventory", "Coin"), 500)};
    completed->Add(record);
    // The record has to survive on disk from here. The pointer resolved above belongs to the run
    // that ends, which is why the list is resolved again after the claim.
    Stop();
    Start();

    Engine::GameObject* view = StepUntilFound("DeferredPurchasesRewardsView(Clone)", 600);
    ASSERT_NE(view, nullptr) << "shown by the home-screen step";
    auto* rewards = view->GetComponent<DeferredPurchasesRewardsView>();
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->titleLabel->text(), "Deferred Rewards");
    // One child per item entry, not per unit: 500 coins make a single one.
    ASSERT_EQ(rewards->RewardsContainer()->childCount(), 1);
    EXPECT_TRUE(TapView("DeferredPurchasesRewardsView(Clone)/Frame/ClaimButton"));
    Step(5);
    // Eight frames after the tap was queued: three inside TapView and five here.
    EXPECT_EQ(Engine::GameObject::Find("DeferredPurchasesRewardsView(Clone)"), nullptr);
    EXPECT_TRUE(
        Get<IAPPurchasing::ICompletedDeferredPurchases>()->GetCompletedDeferredIapPurchases().empty());

    // A claim that emptied the list only in memory would bring the view back after this restart.
    Stop();
    Start();
    Step(120);
    EXPECT_EQ(Engine::GameObject::Find("DeferredPurchasesRewardsView(Clone)"), nullptr) << "shown once";
}

TEST_F(DeferredPurchasesInTheGameTest, TheStoreIsComposedOverTheEmbeddedProducts) {
    // Stands before the boots, so a skipped run does not pay for the three that StartAtLevel
    // makes.
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAtLevel(6);
    auto products = Get<InAppPurchase::IProducts>();
    ASSERT_NE(products, nullptr);
    std::vector<std::string> ids;
    // A product without an identifier adds an empty string, which fails the comparison below.
    for (const auto& product : products->GetConfigDefinedProducts())
        ids.push_back(product->KorvaneInfo.Identifier.value_or(""));
    // Order counts too: the price check below picks its product by position.
    EXPECT_EQ(ids,
              (std::vector<std::string>{"no_ads", "coins_small", "coins_medium", "coins_large",
                                        "starter_bundle", "value_bundle", "mega_bundle", "offer_triple",
                                        "offer_triple_all", "offer_triple_before", "season_pass_premium"}));
    // A development build's stand-in sells them at their configured prices.
    for (int i = 0; i < 120 && !products->HasStoreReadyProducts(); ++i)
        Step();
    // The loop also ends after 120 frames without a ready store, so readiness is checked here.
    EXPECT_TRUE(products->HasStoreReadyProducts());
    const auto configured = products->GetConfigDefinedProducts();
    ASSERT_EQ(configured.size(), 11u);
    // Index 2 is "coins_medium" in the list above.
    EXPECT_EQ(configured[2]->FormattedPrice(), "$4.99");
}

} // namespace DeferredPurchasesInTheGame

} // namespace

} // namespace DeferredPurchasesCompositionTest
