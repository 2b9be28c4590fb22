/*
 * Tests when the view before a level is offered, and what a run of its controller does from
 * opening to Play or Back. The fixture wires the controller to in-memory fakes through shared
 * pointers, so a test changes a fake's public field and the run sees it. A fiber carries the
 * controller's routine, and stepping the player frame by frame moves it on. Tests set up titles,
 * rewards or difficulty before Start(), wait with FramesUntilShown, press a button on the view,
 * then wait with FramesUntilEnded. The outcome is read from the shared result box and from what
 * the fakes recorded.
 */
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_rewards/LevelRewards.h"
#include "game/level_session/LevelSessionViews.h"
#include "game/level_session/pre_level/PreLevelViewController.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevels.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/boosters/FakeBoosters.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace PreLevelViewTest {

using namespace KorvaneModules;
using namespace Client::LevelSessionClient;
using Boosters::BoosterActivationMode;
using Boosters::BoosterSelectionSource;
using Boosters::IBooster;
using LevelSessionRunner::PreAttemptResult;

class Progression final : public MainLevelsProgression::IMainLevelsProgression {
public:
    std::function<void()>& ProgressionChanged() override { return changed_; }
    std::int32_t CurrentLevelIndex() override { return level - 1; }
    std::int32_t CurrentLevelNumber() override { return level; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 100; }
    // One-based, while the index is zero-based: 12 gives index 11. The controller tests leave it
    // alone, which is why they expect the title "Level 12".
    std::int32_t level = 12;

private:
    // Holds an empty lambda, not an empty std::function, so calling it does nothing where an empty
    // one would throw std::bad_function_call.
    std::function<void()> changed_ = [] {};
};

class StraightToLevels final : public Client::StraightToMultipleLevels::IStraightToMultipleLevels {
public:
    bool ShouldGoStraightToLevel() override { return active; }
    bool active = false;
};

class Config final : public Configuration::IConfigGetter<PreLevelConfiguration> {
public:
    std::shared_ptr<PreLevelConfiguration> Get() override { return config; }
    // Public so that a test can put null here; Get() then hands out null, which stands for having
    // no configuration at all.
    std::shared_ptr<PreLevelConfiguration> config = std::make_shared<PreLevelConfiguration>();
};

struct AvailabilityCase {
    // The configured first level. No value means there is no configuration object, which differs
    // from an object with default fields.
    std::optional<std::int32_t> from;
    std::int32_t level;
    bool straightToLevels;
    bool shown;
};

class PreLevelViewAvailabilityTest : public ::testing::TestWithParam<AvailabilityCase> {};

TEST_P(PreLevelViewAvailabilityTest, ShownFromTheConfiguredLevel) {
    const AvailabilityCase& c = GetParam();
    auto config = std::make_shared<Config>();
    // Without a value the whole configuration goes, so the availability has to fall back on a
    // threshold of its own. The table's rows for levels 4 and 5 pin that fallback to 5.
    if (c.from)
        config->config->ShowPreLevelViewFromProgression = *c.from;
    else
        config->config = nullptr;
    auto progression = std::make_shared<Progression>();
    progression->level = c.level;
    auto straight = std::make_shared<StraightToLevels>();
    straight->active = c.straightToLevels;
    EXPECT_EQ(PreLevelViewAvailability(config, progression, straight).HasPreLevelView(), c.shown);
}

// -1 hides the view even at level 1000, while 0 shows it from level 1. The pairs at 4 and 5 stand
// on both sides of the threshold, once configured and once by fallback. In the last row level 40
// is well past 5, yet going straight to levels still hides the view.
INSTANTIATE_TEST_SUITE_P(
    Table, PreLevelViewAvailabilityTest,
    ::testing::Values(AvailabilityCase{-1, 1000, false, false}, AvailabilityCase{0, 1, false, true},
                      AvailabilityCase{5, 4, false, false}, AvailabilityCase{5, 5, false, true},
                      AvailabilityCase{std::nullopt, 4, false, false},
                      AvailabilityCase{std::nullopt, 5, false, true}, AvailabilityCase{5, 40, true, false}));

using Booster = TestSupport::FakeBooster;
using Registry = TestSupport::FakeBoosterRegistry;

// Keeps the selection in a map ordered by id, so GetSelectedBoosters lists ids alphabetically
// whatever order they were selected in.
class Selector final : public Boosters::IBoosterSelector {
public:
    // Selecting an id again replaces its source and adds no second entry.
    void Select(const std::string& id, BoosterSelectionSource source) override { selected[id] = source; }
    void Deselect(const std::string& id) override { selected.erase(id); }
    bool IsSelected(const std::string& id) override { return selected.contains(id); }
    // Throws std::out_of_range for an id that is not selected, so a caller has to know that it is.
    BoosterSelectionSource GetSelectionSource(const std::string& id) override { return selected.at(id); }
    std::vector<std::string> GetSelectedBoosters() override {
        std::vector<std::string> ids;
        for (auto& [id, source] : selected)
            ids.push_back(id);
        return ids;
    }
    void Clear() override { selected.clear(); }
    std::map<std::string, BoosterSelectionSource> selected;
};

// A refill that lasts until `finish` is set.
class RefillFlow final : public Boosters::IRefillBoosterFlowRunner {
public:
    // Notes the booster before the first yield, so a test can see that a refill has opened while
    // it is still running. It then gives up one frame per yield until `finish` is set, and ends as
    // cancelled, meaning nothing was bought. The shared pointers are taken by value because a
    // coroutine's frame keeps its own copy of them between steps.
    Fibers::Routine
    Run(std::shared_ptr<IBooster> booster,
        std::shared_ptr<Fibers::EnumeratorResult<Boosters::BoosterPurchaseResult>> result) override {
        refilled.push_back(booster->Id());
        while (!finish)
            co_yield nullptr;
        result->value = Boosters::BoosterPurchaseResult::Cancelled;
    }
    std::vector<std::string> refilled;
    // True from the start, so a refill ends without waiting a frame. A test that wants to hold one
    // open clears this before the click.
    bool finish = true;
};

// Stands in for the booster buttons: a click is raised by the test.
class BoosterButtons final : public IPreLevelBoosterButtons {
public:
    // Records the ids in the order given and ignores the other two arguments. The list is appended
    // to, so a second Setup on the same object adds to what the first one left.
    void Setup(const std::vector<std::shared_ptr<IBooster>>& boosters,
               std::shared_ptr<Boosters::IBoosterButtonControllerFactory>,
               std::shared_ptr<Engine::GameObject>) override {
        for (auto& b : boosters)
            shown.push_back(b->Id());
    }
    BoosterClicked& BoosterButtonClicked() override { return clicked; }
    void TearDown() override { tornDown = true; }
    BoosterClicked clicked;
    std::vector<std::string> shown;
    bool tornDown = false;
};

// Wraps the real assets so the test can hand the view its booster buttons.
class Assets final : public ILevelSessionClientAssets {
public:
    // Swaps the fake buttons in before the view is handed over, so whoever sets the view up finds
    // them there. The view is also kept for the tests to reach its labels and buttons; a later
    // call replaces it.
    std::shared_ptr<PreLevelView> CreatePreLevelView() override {
        view = real.CreatePreLevelView();
        view->boostersContainer = buttons;
        return view;
    }
    // Passes straight through: a view made here keeps its own buttons and is not stored in `view`.
    // The tests read `view`, so they depend on the controller creating its view with the
    // synchronous call.
    Fibers::Routine CreatePreLevelViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<PreLevelView>>> r) override {
        return real.CreatePreLevelViewAsync(std::move(r));
    }
    LevelSessionClientAssets real;
    std::shared_ptr<BoosterButtons> buttons = std::make_shared<BoosterButtons>();
    std::shared_ptr<PreLevelView> view;
};

class Rewards final : public Client::LevelRewards::ILevelRewardsProviderRepository {
public:
    std::vector<GameItems::GameItemAmount> GetAllRewards() override { return rewards; }
    std::vector<GameItems::GameItemAmount> rewards;
};

class WidgetFactory final : public Client::Rewards::IRewardWidgetFactory {
public:
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const GameItems::GameItemId& id,
                                                             std::int32_t) override {
        // An id other than the known one gets null, which lets a test include a reward that has no
        // widget.
        if (GameItems::GameItemIdSerializer::Serialize(id) != known) return nullptr;
        return Engine::GameObject::Create("Reward")->AddComponent<Client::Rewards::RewardWidget>();
    }
    std::string known = "Items|Coins";
};

// The running session's playing context, its difficulty as the test sets it.
class PlayingContext final : public Client::LevelPlayingContext::ICurrentLevelPlayingContextGetter {
public:
    // Built anew on each call, so a difficulty changed between two runs is picked up by the
    // second.
    LevelAbstractions::LevelPlayingContext Get() const override {
        return {"MainLevels", "regular", difficulty};
    }
    std::string difficulty = "Normal";
};

// The real presenter, with an entry animation of a few frames.
class SlowPresenter final : public CanvasViewPresentation::IViewPresenter {
public:
    explicit SlowPresenter(std::shared_ptr<CanvasViewPresentation::IViewPresenter> inner)
        : inner_(std::move(inner)) {}
    // Both signals are those of the wrapped presenter, so a subscriber hears of views shown
    // through either object.
    Engine::Signal<ViewFramework::IView*>& ViewShown() override { return inner_->ViewShown(); }
    Engine::Signal<ViewFramework::IView*>& ViewHidden() override { return inner_->ViewHidden(); }
    void ShowInstantly(std::shared_ptr<ViewFramework::IView> view) override {
        inner_->ShowInstantly(std::move(view));
    }
    void HideInstantly(std::shared_ptr<ViewFramework::IView> view) override {
        inner_->HideInstantly(std::move(view));
    }
    // Runs the real show to its end and then holds the caller for three more frames. In that time
    // the view can already be on top although Show has not returned, a gap in which clicks must
    // not yet open anything.
    Fibers::Routine Show(std::shared_ptr<ViewFramework::IView> view) override {
        co_yield inner_->Show(std::move(view));
        for (int i = 0; i < 3; ++i)
            co_yield nullptr;
    }
    Fibers::Routine Hide(std::shared_ptr<ViewFramework::IView> view) override {
        co_yield inner_->Hide(std::move(view));
    }

private:
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> inner_;
};

class PreLevelViewControllerTest : public ::testing::Test {
protected:
    // The fiber control is attached to the player first, so that stepping the player steps the
    // run, and the view template is registered before a view is created from it.
    PreLevelViewControllerTest() {
        Fibers::FiberCtrl::AttachTo(player);
        RegisterPreLevelViewTemplate();
        // One booster for each case: Rocket is unlimited, Bomb has two in stock, Rainbow has none,
        // and Hammer is activated in the game and so gets no button in this view.
        registry->Register(std::make_shared<Booster>("Rocket", BoosterActivationMode::PreLevel, 0, true));
        registry->Register(std::make_shared<Booster>("Bomb", BoosterActivationMode::PreLevel, 2, false));
        registry->Register(std::make_shared<Booster>("Rainbow", BoosterActivationMode::PreLevel, 0, false));
        registry->Register(std::make_shared<Booster>("Hammer", BoosterActivationMode::InGame, 0, false));
        // The slow presenter wraps the one belonging to `ui`, so `ui.topViewGetter` still reports
        // the views shown through it; FramesUntilShown relies on that.
        controller = std::make_shared<PreLevelViewController>(
            std::make_shared<SlowPresenter>(ui.viewPresenter), assets,
            std::make_shared<PreLevelViewDataGatherer>(progression, rewards, titles, context),
            PreLevelBoosterServices{selector, registry, nullptr, nullptr, refill}, widgets);
    }
    // This body runs before the members are destroyed, so a run left open, for example by a failed
    // assertion, is ended while the fakes and the player still exist. The fiber control is
    // detached after that.
    ~PreLevelViewControllerTest() override {
        fiber.Terminate();
        Fibers::FiberCtrl::Detach();
    }

    // Can be called again once a run has ended. The result box is shared between runs and not
    // reset here, so it holds the last outcome until the next one is written.
    void Start() { fiber.Start(controller->Run(result)); }
    void Frame() { player.Step(1.0 / 60); }
    // Waits up to 120 frames (two seconds) for the view to be on top, then 60 more so that the
    // presenter's Show has returned too. It asserts nothing: if the view does not come up, the
    // checks in the test fail.
    void FramesUntilShown() {
        for (int i = 0; i < 120 && ui.topViewGetter->Get() != assets->view; ++i)
            Frame();
        for (int i = 0; i < 60; ++i)
            Frame();
    }
    // Gives the run up to 120 frames to end. A failed ASSERT leaves this helper but not the
    // calling test, which goes on after being marked as failed.
    void FramesUntilEnded() {
        for (int i = 0; i < 120 && !fiber.IsTerminated(); ++i)
            Frame();
        ASSERT_TRUE(fiber.IsTerminated());
    }
    // Raises the signal directly with the registry's own booster, so no real button and no
    // selection logic behind one takes part.
    void Click(const char* id) { assets->buttons->clicked.Raise(registry->Get(id)); }

    // Members are destroyed in reverse order, so being declared first makes the player outlive the
    // rest, and the fiber, declared last, goes first.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<Assets> assets = std::make_shared<Assets>();
    std::shared_ptr<Registry> registry = std::make_shared<Registry>();
    std::shared_ptr<Selector> selector = std::make_shared<Selector>();
    std::shared_ptr<RefillFlow> refill = std::make_shared<RefillFlow>();
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<Rewards> rewards = std::make_shared<Rewards>();
    std::shared_ptr<WidgetFactory> widgets = std::make_shared<WidgetFactory>();
    std::shared_ptr<LevelTitleProviderRegistry> titles = std::make_shared<LevelTitleProviderRegistry>();
    std::shared_ptr<PlayingContext> context = std::make_shared<PlayingContext>();
    std::shared_ptr<PreLevelViewController> controller;
    // Starts out as Abandoned, so a test that expects this value proves little unless it changes
    // the box first.
    LevelSessionRunner::ResultBox<PreAttemptResult> result =
        std::make_shared<Fibers::EnumeratorResult<PreAttemptResult>>(
            Fibers::EnumeratorResult<PreAttemptResult>{PreAttemptResult::Abandoned});
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

TEST_F(PreLevelViewControllerTest, BackClearsThePreSelectedBoostersAndAbandons) {
    Start();
    // No frame has been stepped yet: Start() alone carries the run through the pre-selection and
    // the setup of the buttons.
    EXPECT_EQ(selector->selected,
              (std::map<std::string, BoosterSelectionSource>{{"Rocket", BoosterSelectionSource::Unlimited}}))
        << "only the unlimited booster is pre-selected";
    // In the order of registration, without Hammer.
    EXPECT_EQ(assets->buttons->shown, (std::vector<std::string>{"Rocket", "Bomb", "Rainbow"}));
    FramesUntilShown();
    // An engine reference reads as null once its object is destroyed, whereas `assets->view` stays
    // valid as a shared pointer and could not show that.
    const Engine::Ref<Engine::GameObject> object = assets->view->ViewGameObject();
    // Puts the opposite outcome in the box, so the check for Abandoned below passes only if the
    // run wrote it.
    result->value = PreAttemptResult::ContinueToLevel;
    assets->view->backButton.get()->onClick().Invoke();
    FramesUntilEnded();
    EXPECT_EQ(result->value, PreAttemptResult::Abandoned);
    EXPECT_TRUE(selector->selected.empty());
    EXPECT_TRUE(assets->buttons->tornDown);
    EXPECT_EQ(object.get(), nullptr) << "the view is destroyed before the run ends";
}

TEST_F(PreLevelViewControllerTest, PlayKeepsEverySelectionAndShowsTheLevelNumber) {
    Start();
    FramesUntilShown();
    EXPECT_EQ(assets->view->titleLabel.get()->text(), "Level 12");
    // The fake buttons select nothing on a click, so the test adds Bomb itself before raising the
    // click that the controller hears.
    selector->Select("Bomb", BoosterSelectionSource::Normal);
    Click("Bomb");
    Frame();
    assets->view->playButton.get()->onClick().Invoke();
    FramesUntilEnded();
    EXPECT_EQ(result->value, PreAttemptResult::ContinueToLevel);
    // Rocket is there from the pre-selection. Bomb was added later but comes first because the
    // selector sorts by id.
    EXPECT_EQ(selector->GetSelectedBoosters(), (std::vector<std::string>{"Bomb", "Rocket"}));
    EXPECT_TRUE(refill->refilled.empty()) << "an owned booster only toggles";
}

// Both answers are set separately, to allow a provider that declines although it has a title, and
// one that accepts but has none.
class Title final : public ILevelTitleProvider {
public:
    Title(bool can, std::optional<std::string> title) : can_(can), title_(std::move(title)) {}
    bool CanProvide() override { return can_; }
    std::optional<std::string> GetTitle() override { return title_; }

private:
    bool can_;
    std::optional<std::string> title_;
};

// A feature that renames the level (a tournament's round) names it on the view; one that cannot
// provide, or provides no title, leaves the level number.
TEST_F(PreLevelViewControllerTest, TheTitleOfTheFirstProviderThatCanProvideReplacesTheLevelNumber) {
    // The declining provider is registered first and does hold a title, so "Round 5" shows that it
    // was passed over and the search went on.
    titles->Register(std::make_shared<Title>(false, "Not asked"));
    titles->Register(std::make_shared<Title>(true, "Round 5"));
    Start();
    FramesUntilShown();
    EXPECT_EQ(assets->view->titleLabel.get()->text(), "Round 5");
    assets->view->backButton.get()->onClick().Invoke();
    FramesUntilEnded();
}

TEST_F(PreLevelViewControllerTest, AProviderWithoutATitleLeavesTheLevelNumber) {
    // Says it can provide and then returns nothing, which is a different path from declining; the
    // title must still come from the progression.
    titles->Register(std::make_shared<Title>(true, std::nullopt));
    Start();
    FramesUntilShown();
    EXPECT_EQ(assets->view->titleLabel.get()->text(), "Level 12");
    assets->view->backButton.get()->onClick().Invoke();
    FramesUntilEnded();
}

// The home button and the board's top bar say a level is hard: the view in between says it too,
// under its title, and a normal level shows no tag.
TEST_F(PreLevelViewControllerTest, AHardLevelSaysSoUnderTheTitle) {
    // Each difficulty with the text expected on its tag, null meaning that the tag is hidden.
    // "SuperHard" gains a space for display, and an empty difficulty counts as normal.
    const std::pair<const char*, const char*> cases[] = {
        {"Hard", "Hard"}, {"SuperHard", "Super Hard"}, {"Normal", nullptr}, {"", nullptr}};
    // The four runs share one fixture, so each has to end before the next Start(); `assets->view`
    // then points to the new view.
    for (const auto& [difficulty, shown] : cases) {
        context->difficulty = difficulty;
        Start();
        FramesUntilShown();
        // The tag object exists on the view even for a normal level and is merely inactive, so its
        // presence and its visibility are checked apart.
        const Engine::GameObject* tag = assets->view->difficultyTag.get();
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->activeInHierarchy(), shown != nullptr) << difficulty;
        if (shown != nullptr) EXPECT_EQ(assets->view->difficultyLabel.get()->text(), shown) << difficulty;
        EXPECT_EQ(assets->view->titleLabel.get()->text(), "Level 12") << difficulty;
        assets->view->backButton.get()->onClick().Invoke();
        FramesUntilEnded();
    }
}

TEST_F(PreLevelViewControllerTest, ABoosterWithNothingOfItOpensTheRefillOnceTheViewIsShown) {
    Start();
    // Raised before a single frame has passed, while the presenter is still showing the view. The
    // click is dropped, not kept for later, as the empty list after the wait shows.
    Click("Rainbow");
    FramesUntilShown();
    EXPECT_TRUE(refill->refilled.empty()) << "a tap before the view finished showing opens nothing";
    // Has to come before the click, or the refill would be over before Play is pressed.
    refill->finish = false;
    Click("Rainbow");
    Frame();
    EXPECT_EQ(refill->refilled, std::vector<std::string>{"Rainbow"});
    assets->view->playButton.get()->onClick().Invoke();
    // Ten frames in which a run that did not wait for the refill would have the chance to end.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FALSE(fiber.IsTerminated()) << "Play waits for the refill to end";
    refill->finish = true;
    FramesUntilEnded();
    EXPECT_EQ(result->value, PreAttemptResult::ContinueToLevel);
}

TEST_F(PreLevelViewControllerTest, TheRewardsPreviewShowsTheRewardsTheFactoryKnows) {
    // The factory knows the first id and returns null for the second, so the preview's container
    // ends up with one child and no empty place.
    rewards->rewards = {{GameItems::GameItemIdSerializer::Deserialize("Items|Coins"), 30},
                        {GameItems::GameItemIdSerializer::Deserialize("Items|Unknown"), 1}};
    Start();
    FramesUntilShown();
    EXPECT_EQ(assets->view->rewardsPreviewWidget.get()->rewardsContainer.get()->childCount(), 1);
    assets->view->backButton.get()->onClick().Invoke();
    FramesUntilEnded();
}

// The run waits on the player; the session may let its controller go meanwhile, and the run still
// ends on its own copies: Back clears the selection and a refill still opens.
TEST_F(PreLevelViewControllerTest, ARunOutlivesTheControllerThatStartedIt) {
    Start();
    FramesUntilShown();
    // Once the fixture's pointer is reset, an expired weak pointer proves that the running routine
    // does not keep the controller alive. From here on the routine must not touch the controller's
    // members.
    const std::weak_ptr<PreLevelViewController> started = controller;
    controller.reset();
    ASSERT_TRUE(started.expired());
    Click("Rainbow");
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(refill->refilled, std::vector<std::string>{"Rainbow"});
    assets->view->backButton.get()->onClick().Invoke();
    FramesUntilEnded();
    EXPECT_EQ(result->value, PreAttemptResult::Abandoned);
    EXPECT_TRUE(selector->selected.empty());
}

TEST_F(PreLevelViewControllerTest, EndingTheRunEarlyEndsTheViewsRoutine) {
    Start();
    FramesUntilShown();
    const Engine::Ref<Engine::GameObject> object = assets->view->ViewGameObject();
    // Ends the routine from outside while it waits for the player, so none of its steps after that
    // wait are run.
    fiber.Terminate();
    // One more frame, so that an object marked for destruction would be gone before the check.
    Frame();
    EXPECT_NE(object.get(), nullptr) << "terminated, the view is neither hidden nor destroyed";
    // The subscription has to go together with the routine's own state; one left behind would let
    // the surviving view signal a run that no longer exists.
    EXPECT_EQ(assets->view->CloseViewTriggered().Count(), 0u) << "but keeps no subscription";
}

} // namespace PreLevelViewTest
