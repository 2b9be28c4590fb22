#include "core/fibers/FiberCtrl.h"
#include "economy/boosters/BoosterButtons.h"
#include "economy/boosters/GameCoreBoosterFlows.h"
#include "economy/boosters/RefillBoosterView.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Clock.h"
#include "tests/economy/boosters/BoosterTestWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"
#include "ui/tooltips/SimpleTooltip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace BoosterViewsTest {

namespace {

using namespace BoosterTests;
using KorvaneModules::Boosters::GameCore::BoostersContainerWidget;
using KorvaneModules::Boosters::GameCore::GameCoreBoosterButton;
using KorvaneModules::Boosters::GameCore::GameCoreRefillBoosterView;
using KorvaneModules::SharedViewControllers::BasicDialogResult;

// Returns the first living component of the type under a root that is not about to be destroyed,
// or null. Activity is not checked, so a hidden component is found too.
template <class T> T* FindLive() {
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) {
        if (!root->IsAlive() || root->IsDestroyPending()) continue;
        for (T* component : root->GetComponentsInChildren<T>(true))
            if (component->IsAlive()) return component;
    }
    return nullptr;
}

// Looks at the object's own flag, not its parents', and counts an unset reference as inactive.
bool Active(const Engine::Ref<Engine::GameObject>& object) {
    return object.get() != nullptr && object->activeSelf();
}

// Answers dialogs with the next scripted result, at once.
class ScriptedDialogs final : public KorvaneModules::SharedViewControllers::IBasicDialogViewController {
public:
    // The other overloads end up here, so each dialog leaves one line, with "-" for a button it
    // lacks: a message with a single button reads "header | message | Okay | -".
    void ShowView(const std::string& header, const std::string& message,
                  const std::optional<std::string>& first,
                  const std::optional<std::string>& second) override {
        shown.push_back(header + " | " + message + " | " + first.value_or("-") + " | " +
                        second.value_or("-"));
    }
    void ShowView(const std::string& header, const std::string& message, const std::string& button) override {
        ShowView(header, message, std::optional<std::string>(button), std::nullopt);
    }
    void ShowView(const std::string& header, const std::string& message) override {
        ShowView(header, message, "Okay");
    }
    Fibers::Routine
    WaitForResultAndClose(std::shared_ptr<Fibers::EnumeratorResult<BasicDialogResult>> result) override {
        // Answers are used up from the front; with none left, the first button is taken, which is
        // the confirming one in these flows.
        result->value = answers.empty() ? BasicDialogResult::FirstButtonClicked : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        co_return;
    }
    std::vector<std::string> shown;
    std::vector<BasicDialogResult> answers;
};

class BoosterViewsTest : public ::testing::Test {
protected:
    BoosterViewsTest() {
        // The unlimited badge's timer reads the process clock: it moves with the economy's.
        System::Clock::SetProcess(world.economy.clock);
        // Per-frame fibers step after the updates, as the game's loop steps them.
        fibers =
            player.AddHook(Engine::FramePoint::AfterUpdate, [] { Fibers::FiberCtrl::instance().Update(); });
        // Rows and the refill view are instantiated by path, so their templates have to be
        // registered before a test creates one.
        RegisterRefillBoosterViewTemplate();
        KorvaneModules::Boosters::GameCore::RegisterBoosterButtonTemplates();
    }
    ~BoosterViewsTest() override {
        // The flow is stopped while the world it uses still exists, and the clock is uninstalled
        // because it belongs to that world's economy.
        fiber.Terminate();
        System::Clock::SetProcess(nullptr);
    }
    // The player's updates and the shared fibers run first, then the flow under test takes one
    // step, so a click fired before a frame is handled within it.
    void Frame() {
        player.Step(1.0 / 60);
        if (!fiber.IsTerminated()) fiber.Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Starts the refill for one booster and runs two frames, after which tests expect the view to
    // be in the scene. The outcome goes to the fixture's result, which tests can preset.
    void StartRefill(const std::string& id) {
        fiber.Start(world.services->RefillBoosterFlowRunner()->Run(world.Get(id), result));
        Frames(2);
    }
    // Builds a row the way a screen does and runs one frame before returning it. Level, stock and
    // free amounts are best set before this call, as the buttons are set up from them.
    BoostersContainerWidget* MakeRow(const std::vector<std::string>& ids) {
        Engine::GameObject* canvas = TestSupport::MakeCanvas("Row", 10);
        Engine::GameObject* row =
            Engine::Object::Instantiate("Boosters/BoostersContainer", canvas->transform());
        auto* container = row->GetComponent<BoostersContainerWidget>();
        std::vector<std::shared_ptr<IBooster>> boosters;
        for (const auto& id : ids)
            boosters.push_back(world.Get(id));
        container->Setup(boosters, world.services->BoosterButtonControllerFactory());
        Frame();
        return container;
    }
    // Gives null for an id the row has no button for.
    GameCoreBoosterButton* ButtonOf(BoostersContainerWidget* row, const std::string& id) {
        Engine::UI::RectTransform* rect = row->GetButtonRectTransform(id);
        return rect ? rect->gameObject()->GetComponent<GameCoreBoosterButton>() : nullptr;
    }
    // Fires the click event directly, without any pointer input.
    static void Click(GameCoreBoosterButton* button) { button->button->onClick().Invoke(); }

    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    Engine::Player player;
    BoosterWorld world{{"BoosterPreLevel1", "BoosterPreLevel2", "BoosterClearRow"}};
    std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result =
        std::make_shared<Fibers::EnumeratorResult<BoosterPurchaseResult>>();
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    // Declared last so that it is destroyed before the player it is hooked into.
    Engine::Subscription fibers;
};

TEST_F(BoosterViewsTest, TheRefillViewShowsTheConfiguredOffer) {
    // The values after the id are unlock level, coin price and amount per purchase: 900 and 3 come
    // back in the labels here, and the locked button test sees the first one.
    world.SetRules({{std::string("BoosterClearRow"), 1, 900, 3}});
    StartRefill("BoosterClearRow");
    auto* view = FindLive<GameCoreRefillBoosterView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->priceLabel->text(), "<sprite name=\"Currency_Coin\"> 900");
    EXPECT_EQ(view->quantityLabel->text(), "x3");
    EXPECT_EQ(view->titleLabel->text(), "BoosterClearRow name");
    EXPECT_EQ(view->descriptionLabel->text(), "BoosterClearRow text");
}

TEST_F(BoosterViewsTest, CancelOnAFreshViewEndsCancelledAndDestroysIt) {
    // Preset to the opposite outcome, so the check below passes only if the flow writes Cancelled
    // itself.
    result->value = BoosterPurchaseResult::Purchased;
    StartRefill("BoosterClearRow");
    auto* view = FindLive<GameCoreRefillBoosterView>();
    ASSERT_NE(view, nullptr);
    view->cancelButton->onClick().Invoke();
    Frames(3);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(result->value, BoosterPurchaseResult::Cancelled);
    EXPECT_EQ(FindLive<GameCoreRefillBoosterView>(), nullptr);
}

TEST_F(BoosterViewsTest, ConfirmWithEnoughCoinsBuysPresentsAndCloses) {
    // At the default price of 100 and 2 per purchase, 150 coins leave 50 and the stock becomes 2.
    world.SetCoins(150);
    StartRefill("BoosterClearRow");
    auto* view = FindLive<GameCoreRefillBoosterView>();
    ASSERT_NE(view, nullptr);
    // All three clicks come before the next frame, so the flow sees them together: the first one
    // decides, and neither a second purchase nor a cancel may follow.
    view->purchaseButton->onClick().Invoke();
    view->purchaseButton->onClick().Invoke();
    view->cancelButton->onClick().Invoke();
    Frames(5);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(result->value, BoosterPurchaseResult::Purchased);
    EXPECT_EQ(world.economy.Count("Coin"), 50) << "one purchase, the further clicks ignored";
    EXPECT_EQ(world.economy.Count("BoosterClearRow"), 2);
    EXPECT_EQ(world.rewardFlows->runs, 1);
}

TEST_F(BoosterViewsTest, ConfirmShortOfCoinsLeavesTheViewOpenForAnotherTry) {
    // 40 coins do not cover the price of 100. The attempt must neither end the flow nor replace
    // the view, which is why the same pointer is compared and clicked again below.
    world.SetCoins(40);
    StartRefill("BoosterClearRow");
    auto* view = FindLive<GameCoreRefillBoosterView>();
    ASSERT_NE(view, nullptr);
    view->purchaseButton->onClick().Invoke();
    Frames(4);
    EXPECT_FALSE(fiber.IsTerminated());
    EXPECT_EQ(FindLive<GameCoreRefillBoosterView>(), view);
    world.SetCoins(100);
    view->purchaseButton->onClick().Invoke();
    Frames(4);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(result->value, BoosterPurchaseResult::Purchased);
}

TEST_F(BoosterViewsTest, AMissingRefillTemplateIsAnErrorAndCancelled) {
    TestSupport::LogCapture logs;
    // The path stays registered but now builds an empty object, so instantiating works and the
    // view component is what cannot be found.
    Engine::ObjectTemplates::Register(AssetModel::RefillBoosterViewPath, [](Engine::GameObject&) {});
    result->value = BoosterPurchaseResult::Purchased;
    StartRefill("BoosterClearRow");
    // The two frames of StartRefill are enough for the flow to give up; no click is needed.
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(result->value, BoosterPurchaseResult::Cancelled);
    EXPECT_EQ(logs.Errors().size(), 1u);
}

TEST_F(BoosterViewsTest, ALockedButtonShowsItsLevelAndTapsOnlyShowTheTooltip) {
    // Level 1 is below the rule's 12, and both are set before the row is made.
    world.level->level = 1;
    world.SetRules({{std::string("BoosterClearRow"), 12, 900, 3}});
    auto* row = MakeRow({"BoosterClearRow"});
    auto* button = ButtonOf(row, "BoosterClearRow");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Active(button->lockedPivot));
    EXPECT_FALSE(Active(button->unlockedPivot));
    EXPECT_EQ(button->unlockLevelLabel->text(), "Lvl 12");
    int clicks = 0;
    auto sub = row->BoosterButtonClicked().Subscribe([&](const std::shared_ptr<IBooster>&) { ++clicks; });
    Click(button);
    EXPECT_EQ(button->unlockLevelTooltipLabel->text(), "Unlocks at Lvl 12");
    // The tap is handled by the button itself: the row's stream stays silent, so a screen
    // listening to it would not offer a purchase.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(world.services->BoosterSelector()->IsSelected("BoosterClearRow"));
}

TEST_F(BoosterViewsTest, ButtonsTogglePaidSelectionsAndOfferPurchaseWhenNoneIsOwned) {
    // Above the made-up database's unlock level of 5, so both buttons are unlocked and differ only
    // in stock.
    world.level->level = 10;
    world.economy.Grant("BoosterPreLevel2", 2);
    auto* row = MakeRow({"BoosterPreLevel1", "BoosterPreLevel2"});
    auto* none = ButtonOf(row, "BoosterPreLevel1");
    auto* two = ButtonOf(row, "BoosterPreLevel2");
    std::vector<std::string> clicked;
    auto sub = row->BoosterButtonClicked().Subscribe(
        [&](const std::shared_ptr<IBooster>& b) { clicked.push_back(b->Id()); });

    EXPECT_TRUE(Active(none->addPivot));
    EXPECT_FALSE(Active(none->amountPivot));
    // The tap is still reported through the row, which is how a screen learns to offer the refill;
    // only the selection stays as it was.
    Click(none);
    EXPECT_FALSE(world.services->BoosterSelector()->IsSelected("BoosterPreLevel1"))
        << "none owned: not toggled";

    EXPECT_TRUE(Active(two->amountPivot));
    EXPECT_EQ(two->countLabel->text(), "2");
    Click(two);
    EXPECT_TRUE(world.services->BoosterSelector()->IsSelected("BoosterPreLevel2"));
    EXPECT_TRUE(Active(two->selectedPivot));
    EXPECT_TRUE(Active(two->selectedCheckmark));
    Click(two);
    EXPECT_FALSE(world.services->BoosterSelector()->IsSelected("BoosterPreLevel2"));
    EXPECT_FALSE(Active(two->selectedCheckmark));
    // One entry per tap in order, including the tap that deselects.
    EXPECT_THAT(clicked, ::testing::ElementsAre("BoosterPreLevel1", "BoosterPreLevel2", "BoosterPreLevel2"));

    // A purchase of the booster selects it at once.
    world.SetCoins(100);
    // Buying directly goes round the refill flow, so the test sends the purchased event by hand.
    // The cast reaches the notifying side of the events object, which the services expose under
    // another type.
    world.services->Boosters()->Purchase(world.Get("BoosterPreLevel1"));
    std::dynamic_pointer_cast<IBoosterEventsNotifier>(world.services->boosterEvents)
        ->NotifyBoosterPurchased(world.Get("BoosterPreLevel1"));
    EXPECT_TRUE(world.services->BoosterSelector()->IsSelected("BoosterPreLevel1"));
    EXPECT_TRUE(Active(none->selectedPivot));
    EXPECT_TRUE(Active(none->amountPivot));
    // The 100 coins bought one pack of two, and the button shows it without a new Setup.
    EXPECT_EQ(none->countLabel->text(), "2");
}

TEST_F(BoosterViewsTest, BadgesFollowTheBadgeTable) {
    world.level->level = 10;
    // One booster is free and the other is in an unlimited period, and neither has ordinary stock;
    // without those states both would show the add badge.
    world.free->freeId = "BoosterPreLevel1";
    world.economy.Grant("BoosterPreLevel2_Unlimited", 120);
    auto* row = MakeRow({"BoosterPreLevel1", "BoosterPreLevel2"});
    auto* free = ButtonOf(row, "BoosterPreLevel1");
    auto* unlimited = ButtonOf(row, "BoosterPreLevel2");

    EXPECT_TRUE(Active(free->freePivot));
    EXPECT_FALSE(Active(free->addPivot));
    EXPECT_FALSE(Active(free->amountPivot));
    Click(free);
    EXPECT_TRUE(world.services->BoosterSelector()->IsSelected("BoosterPreLevel1"));
    EXPECT_FALSE(Active(free->selectedCheckmark)) << "a free booster shows no check mark";

    EXPECT_TRUE(Active(unlimited->unlimitedPivot));
    EXPECT_TRUE(unlimited->unlimitedBoosterTimer->gameObject()->activeSelf());
    EXPECT_FALSE(Active(unlimited->amountPivot));
    EXPECT_FALSE(Active(unlimited->addPivot));
    EXPECT_FALSE(Active(unlimited->freePivot));
    // With an unlimited period running there is nothing to toggle, so the button itself is
    // blocked.
    EXPECT_FALSE(unlimited->button->interactable());
}

TEST_F(BoosterViewsTest, AnExpiredUnlimitedPeriodDeselectsAndRefreshes) {
    world.level->level = 10;
    // The amount of an "_Unlimited" item is the length of the period: 2 here, so advancing the
    // clock by 3 goes past its end.
    world.economy.Grant("BoosterPreLevel2_Unlimited", 2);
    world.services->BoosterSelector()->Select("BoosterPreLevel2", BoosterSelectionSource::Unlimited);
    auto* row = MakeRow({"BoosterPreLevel2"});
    auto* button = ButtonOf(row, "BoosterPreLevel2");
    ASSERT_TRUE(Active(button->unlimitedPivot));
    world.economy.Advance(3);
    // The button notices the expiry while frames run, so this waits for it, for 240 frames at
    // most, or four seconds.
    for (int i = 0; i < 240 && Active(button->unlimitedPivot); ++i)
        Frame();
    EXPECT_FALSE(Active(button->unlimitedPivot));
    // With the period over and no ordinary stock, the button falls back to offering a purchase.
    EXPECT_TRUE(Active(button->addPivot));
    EXPECT_FALSE(world.services->BoosterSelector()->IsSelected("BoosterPreLevel2"));
}

TEST_F(BoosterViewsTest, TheRowBlocksAndRestoresButtonsAndBadges) {
    world.level->level = 10;
    // One owned piece makes the amount badge the one that is hidden and later restored.
    world.economy.Grant("BoosterClearRow", 1);
    auto* row = MakeRow({"BoosterPreLevel1", "BoosterClearRow"});
    row->SetBoosterBadgesHidden("BoosterClearRow", true);
    EXPECT_FALSE(Active(ButtonOf(row, "BoosterClearRow")->amountPivot));
    // The two blocking calls are made one after the other, and the single restore below must undo
    // both and bring back the hidden badge as well.
    row->SetOnlyBoosterInteractable("BoosterClearRow");
    EXPECT_FALSE(ButtonOf(row, "BoosterPreLevel1")->button->interactable());
    EXPECT_TRUE(ButtonOf(row, "BoosterClearRow")->button->interactable());
    row->SetAllBoostersNonInteractable();
    EXPECT_FALSE(ButtonOf(row, "BoosterClearRow")->button->interactable());
    row->RestoreBoosterInteractability();
    EXPECT_TRUE(ButtonOf(row, "BoosterPreLevel1")->button->interactable());
    EXPECT_TRUE(Active(ButtonOf(row, "BoosterClearRow")->amountPivot)) << "badges shown again";
    row->TearDown();
    // After TearDown the row no longer knows its buttons, so a lookup gives null; pointers taken
    // earlier should not be kept across it.
    EXPECT_EQ(row->GetButtonRectTransform("BoosterClearRow"), nullptr);
}

TEST_F(BoosterViewsTest, ARewardFlyingInHoldsTheCountThenCountsUp) {
    world.level->level = 10;
    world.economy.Grant("BoosterClearRow", 2);
    auto* row = MakeRow({"BoosterClearRow"});
    auto* button = ButtonOf(row, "BoosterClearRow");
    auto* target = button->GetComponent<KorvaneModules::Boosters::GameCore::BoosterButtonRewardTarget>();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->SupportsId("BoosterClearRow"));
    // The same button also receives rewards that extend its unlimited period.
    EXPECT_TRUE(target->SupportsId("BoosterClearRow_Unlimited"));

    // Begun before the grant, because the label has to be frozen at 2 by the time the stock rises
    // to 5.
    target->BeginRewardAnimation(KorvaneModules::Rewards::RewardAnimationData::Arriving(
        KorvaneModules::GameItems::GameItemId("Inventory", "BoosterClearRow"), 3));
    world.economy.Grant("BoosterClearRow", 3);
    EXPECT_EQ(button->countLabel->text(), "2") << "held while the reward flies";
    // Half a second is 30 frames at 60 per second; the loop runs 40 to leave some room.
    target->StartCountingReward(0.5f);
    std::vector<std::string> shown;
    for (int i = 0; i < 40; ++i) {
        Frame();
        // Stores a text only when it differs from the last one, so the list holds the steps of the
        // count, such as 2, 3, 4, 5, and not one entry per frame.
        if (shown.empty() || shown.back() != button->countLabel->text())
            shown.push_back(button->countLabel->text());
    }
    EXPECT_EQ(shown.back(), "5");
    EXPECT_GE(shown.size(), 3u) << "counted up through the values between";
    target->EndRewardAnimation();
    EXPECT_EQ(button->countLabel->text(), "5");

    // The amount is a period of time here, not a number of pieces, so it must not alter the count.
    target->BeginRewardAnimation(KorvaneModules::Rewards::RewardAnimationData::Arriving(
        KorvaneModules::GameItems::GameItemId("Inventory", "BoosterClearRow_Unlimited"), 60));
    EXPECT_EQ(button->countLabel->text(), "5") << "an unlimited period holds no count";
    target->EndRewardAnimation();
}

TEST_F(BoosterViewsTest, ARowWithoutATemplateMakesNoButtons) {
    Engine::GameObject* canvas = TestSupport::MakeCanvas("Row", 10);
    // Added in code instead of from the container template, so the row has no button template to
    // copy. Setup must cope with that and leave the canvas without children.
    auto* row = canvas->AddComponent<BoostersContainerWidget>();
    row->Setup({world.Get("BoosterClearRow")}, world.services->BoosterButtonControllerFactory());
    EXPECT_EQ(row->GetButtonRectTransform("BoosterClearRow"), nullptr);
    EXPECT_EQ(canvas->transform()->childCount(), 0);
}

TEST_F(BoosterViewsTest, AnyBoosterTargetKnowsTheRegistrysBoosters) {
    Engine::GameObject* object = TestSupport::MakeCanvas("Target", 10);
    auto* target = object->AddComponent<KorvaneModules::Boosters::GameCore::AnyBoosterRewardTarget>();
    // Until Initialize supplies a registry, the target accepts no id at all.
    EXPECT_FALSE(target->SupportsId("BoosterClearRow")) << "no registry yet";
    target->Initialize(world.services->BoosterRegistry());
    // Ids may carry the "Inventory|" prefix or the "_Unlimited" suffix; both lead back to a
    // registered booster, while the coin has the prefix but is no booster.
    EXPECT_TRUE(target->SupportsId("Inventory|BoosterClearRow"));
    EXPECT_TRUE(target->SupportsId("BoosterClearRow_Unlimited"));
    EXPECT_FALSE(target->SupportsId("Inventory|Coin"));
    EXPECT_FALSE(target->SupportsId(""));
}

TEST_F(BoosterViewsTest, ThePreLevelFlowRunsTheSelectionAndPaysOnlyNormalOnes) {
    auto dialogs = std::make_shared<ScriptedDialogs>();
    // Splits the registry's boosters into pre-level and in-game ones; the placeholders are then
    // registered for both groups.
    GameCore::GameCoreBoosters core(*world.services->BoosterRegistry());
    GameCore::GameCoreBoosterDefaults::RegisterPlaceholderRunnables(
        *world.services->BoosterRunnableRegistry(), core, dialogs);
    world.economy.Grant("BoosterPreLevel1", 1);
    world.economy.Grant("BoosterPreLevel2", 1);
    auto selector = world.services->BoosterSelector();
    selector->Select("BoosterPreLevel1", BoosterSelectionSource::Normal);
    // An in-game booster is selected as well, to show that the flow handles only the list it is
    // given.
    selector->Select("BoosterClearRow", BoosterSelectionSource::Normal);
    selector->Select("BoosterPreLevel2", BoosterSelectionSource::Unlimited);
    GameCore::SelectedPreLevelBoosterActivationFlow flow(world.services->Boosters(), selector,
                                                         core.PreLevel());
    // A fiber of its own without player frames is enough, since the scripted dialogs answer at
    // once.
    ASSERT_TRUE(RunToEnd(flow.Run()));
    // The normal selection costs its one piece, while the unlimited one runs too but leaves its
    // stock at 1.
    EXPECT_EQ(world.economy.Count("BoosterPreLevel1"), 0);
    EXPECT_EQ(world.economy.Count("BoosterPreLevel2"), 1);
    // Boosters that ran are deselected; the in-game one was not in the flow's list and stays
    // selected.
    EXPECT_THAT(selector->GetSelectedBoosters(), ::testing::ElementsAre("BoosterClearRow"));
    EXPECT_THAT(dialogs->shown,
                ::testing::ElementsAre("Booster Activated | BoosterPreLevel1 name | Okay | -",
                                       "Booster Activated | BoosterPreLevel2 name | Okay | -"));
}

TEST_F(BoosterViewsTest, TheInGameFlowRefillsWhenNoneIsOwnedAndConfirmsFirst) {
    // Three runs of the same flow object follow, and each starts from the stock and selection the
    // one before it left.
    auto dialogs = std::make_shared<ScriptedDialogs>();
    GameCore::GameCoreBoosters core(*world.services->BoosterRegistry());
    GameCore::GameCoreBoosterDefaults::RegisterPlaceholderRunnables(
        *world.services->BoosterRunnableRegistry(), core, dialogs);
    auto selector = world.services->BoosterSelector();
    GameCore::InGameBoosterActivationFlow flow(world.services->Boosters(), selector,
                                               world.services->RefillBoosterFlowRunner());
    auto booster = world.Get("BoosterClearRow");

    // None owned, the refill cancelled: nothing runs.
    selector->Select("BoosterClearRow", BoosterSelectionSource::Normal);
    fiber.Start(flow.Run(booster));
    Frames(2);
    // The flow waits on this view; cancelling it ends the whole run and also clears the selection
    // made above.
    FindLive<GameCoreRefillBoosterView>()->cancelButton->onClick().Invoke();
    Frames(4);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_FALSE(selector->IsSelected("BoosterClearRow"));

    // Bought in the refill: the booster runs and one of the two is spent.
    world.SetCoins(100);
    fiber.Start(flow.Run(booster));
    Frames(2);
    // The 100 coins buy two pieces. The confirmation is then accepted by the default answer, and
    // activation spends one, which leaves 1.
    FindLive<GameCoreRefillBoosterView>()->purchaseButton->onClick().Invoke();
    Frames(6);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(world.economy.Count("BoosterClearRow"), 1);
    EXPECT_THAT(dialogs->shown,
                ::testing::ElementsAre("InGame Booster Confirm | Are you sure you want to activate "
                                       "BoosterClearRow name? | Activate | Cancel",
                                       "Booster Activated | BoosterClearRow name | Okay | -"));

    // "Cancel" in the confirmation: the run is cancelled, nothing spent.
    dialogs->answers = {BasicDialogResult::SecondButtonClicked};
    ASSERT_TRUE(RunToEnd(flow.Run(booster)));
    EXPECT_EQ(world.economy.Count("BoosterClearRow"), 1);
}

TEST_F(BoosterViewsTest, ALaterRunnableReplacesThePlaceholder) {
    auto dialogs = std::make_shared<ScriptedDialogs>();
    GameCore::GameCoreBoosters core(*world.services->BoosterRegistry());
    auto registry = world.services->BoosterRunnableRegistry();
    GameCore::GameCoreBoosterDefaults::RegisterPlaceholderRunnables(*registry, core, dialogs);
    // Checked for null first, so the test proves that a registered runnable is replaced and not
    // merely that an empty place is filled.
    auto placeholder = registry->Get("BoosterClearRow");
    ASSERT_NE(placeholder, nullptr);
    auto own = std::make_shared<GameCore::PreLevelBoosterRunnable>(
        std::make_shared<GameCore::BoosterActivatedViewController>(dialogs), "own");
    registry->Register("BoosterClearRow", own);
    // Compared by identity: a second registration under the same id wins, so a game's own
    // runnables have to be registered after the placeholders.
    EXPECT_EQ(registry->Get("BoosterClearRow"), own);
}

} // namespace

} // namespace BoosterViewsTest
