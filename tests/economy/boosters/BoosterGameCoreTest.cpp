// The booster services composed for a test game core over the shipped database, with the game's
// real reward presentation: the rows, the refill view from a "+" and the purchase end to end.

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/boosters/BoosterButtons.h"
#include "economy/boosters/GameCoreBoosterFlows.h"
#include "economy/items/inventory_widgets/InventoryWidget.h"
#include "economy/rewards/view/RewardView.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Clock.h"
#include "tests/economy/boosters/BoosterTestWorld.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"

#include <gtest/gtest.h>

namespace BoosterGameCoreTest {

namespace {

using namespace BoosterTests;
using KorvaneModules::Boosters::GameCore::BoostersContainerWidget;
using KorvaneModules::Boosters::GameCore::GameCoreBoosterButton;
using KorvaneModules::Boosters::GameCore::GameCoreRefillBoosterView;

// Returns the first component of the type that is alive and active in the hierarchy, or null.
// Roots waiting to be destroyed are skipped, so a view that is closing is not mistaken for an open
// one.
template <class T> T* FindLive() {
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) {
        if (!root->IsAlive() || root->IsDestroyPending()) continue;
        for (T* component : root->GetComponentsInChildren<T>(true))
            if (component->IsAlive() && component->gameObject()->activeInHierarchy()) return component;
    }
    return nullptr;
}

class BoosterGameCoreTest : public ::testing::Test {
protected:
    // Composes the services over the real reward flow factory instead of the recording one in
    // BoosterWorld. Templates are registered before a row or view is instantiated by path, and the
    // level is raised before boot completes, so whatever runs at boot already sees level 30.
    BoosterGameCoreTest() {
        System::Clock::SetProcess(world.economy.clock);
        // Per-frame fibers step after the updates, as the game's loop steps them.
        fibers =
            player.AddHook(Engine::FramePoint::AfterUpdate, [] { Fibers::FiberCtrl::instance().Update(); });
        RegisterRefillBoosterViewTemplate();
        GameCore::RegisterBoosterButtonTemplates();
        auto database = BoostersDatabase::Load(BoostersDatabase::GameDatabasePath);
        BoosterServicesFactory factory(world.economy.items->items, world.economy.inventory->inventoryItems,
                                       world.runners, ui.viewPresenter, flows.rewardFlowFactory,
                                       world.economy.analytics, world.economy.configuration,
                                       world.economy.lifeCycle, settings);
        services =
            factory.Create(world.level, std::make_shared<DefaultBoosterFreeAmountProvider>(), database);
        core = std::make_unique<GameCore::GameCoreBoosters>(*services->BoosterRegistry());
        world.level->level = 30;
        world.economy.BootCompleted();
    }
    // Stops the flow while the services, UI and world it works on still exist, then uninstalls the
    // clock, which belongs to this fixture's economy and must not stay behind for the next test.
    ~BoosterGameCoreTest() override {
        fiber.Terminate();
        System::Clock::SetProcess(nullptr);
    }
    // One frame at 60 per second: the player steps first, which also updates the shared fibers
    // through the hook, then the test's own flow takes one step and sees what that frame did.
    void Frame() {
        player.Step(1.0 / 60);
        if (!fiber.IsTerminated()) fiber.Step();
    }
    // Builds a row on a fresh canvas and fills it with the given boosters; the last argument is
    // handed to Setup as the button template to use.
    BoostersContainerWidget* Row(const std::vector<std::shared_ptr<IBooster>>& boosters,
                                 const std::string& button) {
        Engine::GameObject* canvas = TestSupport::MakeCanvas("Screen", 10);
        Engine::GameObject* row =
            Engine::Object::Instantiate("Boosters/BoostersContainer", canvas->transform());
        auto* container = row->GetComponent<BoostersContainerWidget>();
        container->Setup(boosters, services->BoosterButtonControllerFactory(), button);
        return container;
    }
    // The id must be among those the row was set up with, as the looked-up transform is used
    // without a null check.
    static GameCoreBoosterButton* ButtonOf(BoostersContainerWidget* row, const std::string& id) {
        return row->GetButtonRectTransform(id)->gameObject()->GetComponent<GameCoreBoosterButton>();
    }

    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    Engine::Player player;
    // No set of its own: the test composes the game core's below.
    BoosterWorld world{{}};
    // The next four members are each built from earlier ones, so their declaration order matters:
    // the item data provider feeds the reward widgets, and those together with the view presenter
    // feed the reward flows.
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    Client::InventoryItems::InventoryClientSystemComposer client{world.economy.items->items,
                                                                 world.economy.inventory->inventoryItems};
    Client::Rewards::RewardWidgetSystem widgets{client.inventoryItemDataProvider};
    Client::RewardGiver::RewardsGiverClientSystemComposer flows{ui.viewPresenter,
                                                                widgets.rewardWidgetFactory};
    std::shared_ptr<FirstTimeSettings> settings = std::make_shared<FirstTimeSettings>();
    // Services and core stay null until the constructor body fills them, since they need the
    // loaded database and the members above.
    std::shared_ptr<BoosterServices> services;
    std::unique_ptr<GameCore::GameCoreBoosters> core;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    // Declared last, so it is destroyed first, while the player it hooks into is still there.
    Engine::Subscription fibers;
};

TEST_F(BoosterGameCoreTest, BothRowsShowTheStartingStock) {
    // The counts come from the shipped database: three boosters chosen before a level and five
    // used within it. Adding or removing one there changes these numbers.
    ASSERT_EQ(core->PreLevel().size(), 3u);
    ASSERT_EQ(core->InGame().size(), 5u);
    auto* preLevel = Row(core->PreLevel(), "");
    auto* inGame = Row(core->InGame(), "Boosters/InGameBoosterButton");
    for (const auto& booster : core->PreLevel())
        EXPECT_EQ(ButtonOf(preLevel, booster->Id())->countLabel->text(), "3") << booster->Id();
    for (const auto& booster : core->InGame())
        EXPECT_EQ(ButtonOf(inGame, booster->Id())->countLabel->text(), "3") << booster->Id();
}

// Follows one purchase from the tap on a booster with no stock to the selected button. The flow
// runs on the fixture's fiber and needs Frame to move on.
TEST_F(BoosterGameCoreTest, BuyingFromThePlusSpendsCoinsShowsTheRewardAndSelects) {
    auto boosters = services->Boosters();
    // Uses up the starting stock of 3, since the add badge and the refill offer apply at zero.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(boosters->TrySpend("BoosterPreLevel2"));
    world.SetCoins(1000);
    auto* row = Row(core->PreLevel(), "");
    auto* button = ButtonOf(row, "BoosterPreLevel2");
    ASSERT_TRUE(button->addPivot->activeSelf());

    // The screen offers the purchase of a booster the player has none of.
    auto result = std::make_shared<Fibers::EnumeratorResult<BoosterPurchaseResult>>();
    // Plays the part of the screen: the row only reports the tap, and the subscriber decides to
    // start the refill. The lambda captures locals by reference, so the subscription must not
    // outlive this test.
    auto onClick = row->BoosterButtonClicked().Subscribe([&](const std::shared_ptr<IBooster>& booster) {
        if (booster->GetAmount() == 0) fiber.Start(services->RefillBoosterFlowRunner()->Run(booster, result));
    });
    button->button->onClick().Invoke();
    // Gives the refill flow a few frames to put its view up.
    for (int i = 0; i < 3; ++i)
        Frame();
    auto* refill = FindLive<GameCoreRefillBoosterView>();
    ASSERT_NE(refill, nullptr);
    refill->purchaseButton->onClick().Invoke();

    Client::RewardGiver::RewardView* reward = nullptr;
    // Waits at most 120 frames, two seconds of game time, and stops as soon as the reward view is
    // active.
    for (int i = 0; i < 120 && reward == nullptr; ++i) {
        Frame();
        reward = FindLive<Client::RewardGiver::RewardView>();
    }
    ASSERT_NE(reward, nullptr) << "the bought boosters are presented";
    Frame();
    EXPECT_EQ(reward->titleLabel->text(), "Bomb Start");
    int clicks = 0;
    // At most 600 frames, ten seconds. The button is tapped in each frame where it is active, so
    // the later check for a single click also shows that it goes inactive once tapped.
    for (int i = 0; i < 600 && !fiber.IsTerminated(); ++i) {
        // Asked first, because the view can be destroyed while the flow is still finishing.
        if (reward->IsAlive() && reward->tapToContinue->activeInHierarchy()) {
            reward->tapToContinue->GetComponent<Engine::UI::Button>()->onClick().Invoke();
            ++clicks;
        }
        Frame();
    }
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(result->value, BoosterPurchaseResult::Purchased);
    // 1000 coins down to 200 means the purchase cost 800, and the stock going from 0 to 3 means it
    // granted three.
    EXPECT_EQ(world.economy.Count("Coin"), 200);
    EXPECT_EQ(boosters->GetAmount("BoosterPreLevel2"), 3);
    // The test never selects the booster itself; the purchase does, and it counts as a normal,
    // paid selection.
    EXPECT_TRUE(services->BoosterSelector()->IsSelected("BoosterPreLevel2"));
    EXPECT_EQ(services->BoosterSelector()->GetSelectionSource("BoosterPreLevel2"),
              BoosterSelectionSource::Normal);
    EXPECT_TRUE(button->selectedPivot->activeSelf());
    EXPECT_EQ(button->countLabel->text(), "3");
}

} // namespace

} // namespace BoosterGameCoreTest
