/*
 * Checks what the home screen's level and story buttons show for given data, and how the main
 * view's controller reacts to shows, hides, taps, progress and feature changes. The button tests
 * turn a hand-set progression and level variant into view data and refresh a template-built button
 * with it. The controller tests build on the same fixture, replace the controller's surroundings
 * with counting doubles, and read the outcome from those counts and from the view the controller
 * holds. State that is set as a plain field reaches the buttons only on a refresh or a player
 * step, so the tests change it first and then trigger one of these.
 */
#include "game/home_screen/HomeButtons.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/home_screen/HomeScreenActionImplementations.h"
#include "game/home_screen/MainView.h"
#include "game/level_session/ILevelSessionStarter.h"
#include "game/map_elements_visuals/MapLevelVariantProvider.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "story/story_facade/StoryFacade.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "ui/view_scene_binding/IViewSceneBinder.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace HomeButtonsTest {

using namespace Client::MainFlow;
using namespace KorvaneModules;
using Client::MapElementsVisuals::MapLevelDifficulty;
using Client::MapElementsVisuals::MapLevelType;
using Client::MapElementsVisuals::MapLevelVariant;
using Fibers::Routine;

TEST(LevelRewardMultiplierTest, DifficultyGivesTheMultiplierAndRawValuesBelowTwoReadAsOne) {
    PlaceholderLevelMultiplierDefinition definition;
    const struct {
        MapLevelDifficulty difficulty;
        int value;
    } cases[] = {{MapLevelDifficulty::Undefined, 1},
                 {MapLevelDifficulty::Normal, 1},
                 {MapLevelDifficulty::Hard, 2},
                 {MapLevelDifficulty::SuperHard, 3}};
    // The flag has to agree with the value: Hard gives 2 and a multiplier, while Undefined and
    // Normal give 1 and none.
    for (const auto& c : cases) {
        const auto multiplier =
            definition.GetMultiplier(MapLevelVariant(MapLevelType::Regular, c.difficulty));
        EXPECT_EQ(multiplier.Value(), c.value);
        EXPECT_EQ(multiplier.HasMultiplier(), c.value != 1);
    }
    // Raw values under 2 are raised to 1 rather than kept, so a reward can't be multiplied by 0 or
    // by -4.
    EXPECT_EQ(LevelRewardMultiplier(0).Value(), 1);
    EXPECT_EQ(LevelRewardMultiplier(-4).Value(), 1);
    EXPECT_FALSE(LevelRewardMultiplier::None().HasMultiplier());
}

// A progression the tests move by hand. Setting index or completedAll directly is silent; Advance
// also tells the listener.
class Progression final : public MainLevelsProgression::IMainLevelsProgression {
public:
    // The one function slot is handed out by reference, so whoever listens writes straight into
    // changed, and it is empty until then.
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return index; }
    // The index counts from zero and the number from one: index 6 is level 7.
    std::int32_t CurrentLevelNumber() override { return index + 1; }
    bool CompletedAllAvailableLevels() override { return completedAll; }
    // With 30 levels the valid indices are 0 to 29, so an index of 30 stands one past the last
    // level.
    std::int32_t NumAvailableLevels() override { return 30; }
    // The index moves before the callback runs, so a listener that reads the progression sees the
    // new level. The check is needed because calling an empty std::function throws.
    void Advance() {
        ++index;
        if (changed) changed();
    }
    std::int32_t index = 0;
    bool completedAll = false;
    std::function<void()> changed;
};

// Ignores the level index: every level has the one variant the test has set, so a case can change
// the difficulty without moving the progression.
class Variants final : public Client::MapElementsVisuals::IMapLevelVariantProvider {
public:
    MapLevelVariant GetLevelVariant(std::int32_t) override { return variant; }
    MapLevelVariant variant{MapLevelType::Regular, MapLevelDifficulty::Normal};
};

class HomeButtonsTest : public ::testing::Test {
protected:
    HomeButtonsTest() {
        Fibers::FiberCtrl::AttachTo(player);
        view = MainFlowAssets().CreateMainView();
        button = view->levelButton.get();
    }
    // Detaches while player, a member, still exists; members are destroyed only after this body.
    ~HomeButtonsTest() override { Fibers::FiberCtrl::Detach(); }
    // Builds a new retriever on each call and reads progression and variants as they stand then,
    // so a test sets both first and passes the result to Refresh. The real retriever and
    // multiplier provider run here; only their inputs are doubles.
    LevelButtonViewData State() {
        LevelStateRetriever retriever(progression, variants,
                                      std::make_shared<LevelRewardMultiplierProvider>(
                                          std::make_shared<PlaceholderLevelMultiplierDefinition>()));
        return retriever.GetLevelState();
    }
    std::string Text(const Engine::Ref<Engine::UI::Text>& label) const { return label.get()->text(); }
    bool Active(const Engine::Ref<Engine::GameObject>& object) const { return object.get()->activeSelf(); }

    Engine::Player player;
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<Variants> variants = std::make_shared<Variants>();
    std::shared_ptr<MainView> view;
    // Borrowed from view, which the fixture keeps for as long as the test runs.
    LevelButton* button = nullptr;
};

// One button goes through all the cases in turn, so each refresh also has to clear what the case
// before it left: the Bonus row must remove the label and the x3 tag of Super Hard.
TEST_F(HomeButtonsTest, EachDifficultyShowsItsLabelSetAndMultiplier) {
    const struct {
        MapLevelType type;
        MapLevelDifficulty difficulty;
        const char* label;
        const char* tag;
    } cases[] = {{MapLevelType::Regular, MapLevelDifficulty::Normal, "", nullptr},
                 {MapLevelType::Regular, MapLevelDifficulty::Hard, "Hard", "x2"},
                 {MapLevelType::Regular, MapLevelDifficulty::SuperHard, "Super Hard", "x3"},
                 {MapLevelType::Bonus, MapLevelDifficulty::Undefined, "", nullptr}};
    progression->index = 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        variants->variant = MapLevelVariant(c.type, c.difficulty);
        button->Refresh(State());
        EXPECT_EQ(Text(button->levelNumberLabel), "Level 7");
        EXPECT_EQ(Text(button->difficultyLabel), c.label);
        // An empty difficulty has to switch the label's object off, not just blank its text.
        EXPECT_EQ(button->difficultyLabel.get()->gameObject()->activeSelf(), std::string(c.label) != "");
        // The number alone stands in the middle of the button; above its difficulty, over it.
        const auto* number = Engine::UI::RectTransform::Of(
            button->levelNumberLabel.get()->transform()->parent()->gameObject());
        // The label's parent is what moves. Its lower anchor is expected at 0 exactly when there
        // is no difficulty text, and at another height when there is.
        EXPECT_EQ(number->anchorMin().y == 0.0f, std::string(c.label).empty());
        // A null tag in the table means that the multiplier is hidden; its text is then left
        // unchecked.
        EXPECT_EQ(Active(button->multiplierTag), c.tag != nullptr);
        if (c.tag != nullptr) EXPECT_EQ(Text(button->multiplierLabel), c.tag);
        EXPECT_TRUE(button->EngineButton()->interactable());
    }
}

TEST_F(HomeButtonsTest, EveryLevelDoneShowsMoreLevelsSoonOnTheNormalSetWithTheNumberKept) {
    // Super Hard is chosen on purpose: it would bring a label and an x3 tag, so their absence
    // below shows that the finished state overrides the variant.
    variants->variant = MapLevelVariant(MapLevelType::Regular, MapLevelDifficulty::SuperHard);
    progression->index = 30;
    progression->completedAll = true;
    button->Refresh(State());
    EXPECT_FALSE(Active(button->levelInfoLabels));
    EXPECT_TRUE(Active(button->moreLevelsSoonLabel));
    EXPECT_FALSE(button->EngineButton()->interactable());
    // The text is still written although the group of level labels is inactive: index 30 gives 31.
    EXPECT_EQ(Text(button->levelNumberLabel), "Level 31");
    EXPECT_FALSE(Active(button->multiplierTag));
    EXPECT_EQ(Text(button->difficultyLabel), "");
}

TEST_F(HomeButtonsTest, ADifficultySetWithoutTextMaterialKeepsTheLabelsMaterial) {
    auto hardMaterial = std::make_shared<Engine::Material>(nullptr);
    // Only the hard set is given a material here. Going back to normal must then leave that same
    // object on both labels instead of clearing it to null.
    button->hardTextMaterial = hardMaterial;
    button->SetThemeDifficulty("hard");
    EXPECT_EQ(button->levelNumberLabel.get()->material(), hardMaterial);
    button->SetThemeDifficulty("normal");
    EXPECT_EQ(button->levelNumberLabel.get()->material(), hardMaterial);
    EXPECT_EQ(button->difficultyLabel.get()->material(), hardMaterial);
}

// A finished day is closed by the card: it offers the next day and takes the tap that starts it.
// Only a story with nothing more to start says so and takes no taps.
TEST_F(HomeButtonsTest, ACompletedDayOffersTheNextDayUnlessTheStoryHasNoMore) {
    StoryButton* story = view->storyButton.get();
    const struct {
        StoryButtonViewData data;
        bool progress;
        const char* newChapter;
        bool takesTaps;
    } cases[] = {{{3, 2, 5, false, {}, false}, true, nullptr, true},
                 {{1, 2, 2, true, {}, false}, false, "Start Day 2", true},
                 {{3, 3, 3, true, {}, true}, false, "New chapter soon", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newChapter ? c.newChapter : "a day under way");
        story->Refresh(c.data);
        EXPECT_EQ(Text(story->dayLabel), "Day " + std::to_string(c.data.Day));
        EXPECT_EQ(Active(story->storyProgressPivot), c.progress);
        EXPECT_EQ(Active(story->newChapterPivot), !c.progress);
        // The new chapter text is compared only where that pivot is shown; a day under way makes
        // no claim about it.
        if (c.newChapter != nullptr) EXPECT_EQ(Text(story->newChapterLabel), c.newChapter);
        EXPECT_EQ(story->button.get()->interactable(), c.takesTaps);
    }
}

// Counts only the instant calls. The two coroutines end without waiting a frame and leave the
// counts alone, so a test that reads shows or hides is about ShowInstantly and HideInstantly.
class Presenter final : public CanvasViewPresentation::IViewPresenter {
public:
    Engine::Signal<ViewFramework::IView*>& ViewShown() override { return shown_; }
    Engine::Signal<ViewFramework::IView*>& ViewHidden() override { return hidden_; }
    void ShowInstantly(std::shared_ptr<ViewFramework::IView>) override { ++shows; }
    void HideInstantly(std::shared_ptr<ViewFramework::IView>) override { ++hides; }
    Routine Show(std::shared_ptr<ViewFramework::IView>) override { co_return; }
    Routine Hide(std::shared_ptr<ViewFramework::IView>) override { co_return; }
    int shows = 0;
    int hides = 0;

private:
    Engine::Signal<ViewFramework::IView*> shown_, hidden_;
};

// The count tells a view that is reused from one that is bound a second time.
class Binder final : public Client::Scenes::IViewSceneBinder {
public:
    void BindToScene(Engine::GameObject*) override { ++bound; }
    int bound = 0;
};

// Reports no running session at all times, so a tap is never held back on that account, and counts
// the requests instead of starting anything.
class Starter final : public Client::LevelSessionClient::ILevelSessionStarter {
public:
    bool IsLevelSessionRunning() const override { return false; }
    void TryStartLevelSession() override { ++starts; }
    int starts = 0;
};

// A run of home actions under the test's control: running is set by hand and is cleared by Kill
// alone. Complete raises the signal without touching running, which is the moment between two
// actions, when one is over and the run is not.
class Actions final : public HomeScreenActions::IHomeScreenActionsRunnerHandler {
public:
    Routine Invoke() override { co_return; }
    bool IsAnyActionRunning() const override { return running; }
    // Fixed at false, so while running is set the tests cover the case in which the run can't be
    // cut short.
    bool CanInterrupt() const override { return false; }
    void Interrupt() override {}
    void Kill() override {
        ++kills;
        running = false;
    }
    Engine::Signal<>& OnActionCompleted() override { return completed_; }
    void Complete() { completed_.Raise(); }
    bool running = false;
    int kills = 0;

private:
    Engine::Signal<> completed_;
};

// Counts how often the view is handed over, which differs from how often it is bound.
class StoryControl final : public Client::Story::IMainStoryFlowController {
public:
    void Initialize(std::shared_ptr<IMainView>) override { ++initialized; }
    int initialized = 0;
};

class MainViewControllerTest : public HomeButtonsTest {
protected:
    MainViewControllerTest() {
        // Needed before the next line, which passes the story on in two roles.
        story = std::make_shared<Client::Story::EndOfContentStory>();
        // The same progression goes to this composer and to Gatherer(). With two different ones, a
        // change could be announced on one while the level text was read from the other.
        MainUISystemComposer ui(progression, nullptr, story, story, nullptr);
        // The real gatherer reads the level database; this one reads the progression alone.
        MainViewControllerCollaborators c{presenter,  std::make_shared<MainFlowAssets>(),
                                          Gatherer(), ui.mainViewRefreshTrigger,
                                          starter,    story,
                                          actions,    storyControl,
                                          binder,     sideButtons.containerHost,
                                          nullptr,    homeReturn};
        controller = std::make_shared<MainViewController>(c);
    }
    // Puts together the same level state chain as State(), but lasting, so that the controller can
    // ask it again at each refresh. Its story data comes from two end-of-content stories of its
    // own, not from the fixture's story member.
    std::shared_ptr<IMainViewDataGatherer> Gatherer() {
        return std::make_shared<MainViewDataGatherer>(
            std::make_shared<LevelStateRetriever>(
                progression, variants,
                std::make_shared<LevelRewardMultiplierProvider>(
                    std::make_shared<PlaceholderLevelMultiplierDefinition>())),
            std::make_shared<StoryDataRetriever>(std::make_shared<Client::Story::EndOfContentStory>(),
                                                 std::make_shared<Client::Story::EndOfContentStory>()));
    }
    // Reads the view the controller holds, not the inherited view member, which the controller is
    // never given. It needs a view to exist, so it is called after a show.
    std::string LevelText() { return controller->View()->levelButton.get()->levelNumberLabel.get()->text(); }

    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<Binder> binder = std::make_shared<Binder>();
    std::shared_ptr<Starter> starter = std::make_shared<Starter>();
    std::shared_ptr<Actions> actions = std::make_shared<Actions>();
    std::shared_ptr<StoryControl> storyControl = std::make_shared<StoryControl>();
    std::shared_ptr<HomeReturnStatus> homeReturn = std::make_shared<HomeReturnStatus>();
    std::shared_ptr<Client::Story::EndOfContentStory> story;
    // One container with room for two buttons. Its priority list names Wheel, the id that
    // SideButtonFactory returns; the two strings have to stay the same.
    FeatureSideButtons::FeatureSideButtonsSystem sideButtons{
        std::make_shared<const FeatureSideButtons::FeatureSideButtonsPriorityConfig>(
            FeatureSideButtons::FeatureSideButtonsPriorityConfig{
                .Containers = std::vector<FeatureSideButtons::FeatureSideButtonContainerConfig>{
                    {.Id = "FeaturesLeft", .MaxVisible = 2, .Priorities = {"Wheel"}}}})};
    // Declared last, so it is destroyed first, while the doubles and the side button system it was
    // given are still there.
    std::shared_ptr<MainViewController> controller;
};

TEST_F(MainViewControllerTest, ThePrewarmedViewIsBoundInactiveAndReusedByTheFirstShow) {
    Fibers::Fiber fiber;
    fiber.Start(controller->PrewarmView());
    // PrewarmView is a routine, so the fiber gets a frame to finish in before the view is asked
    // for.
    player.Step(0.02);
    ASSERT_NE(controller->View(), nullptr);
    const auto prewarmed = controller->View();
    EXPECT_FALSE(prewarmed->ViewGameObject()->activeSelf());
    EXPECT_EQ(binder->bound, 1);
    controller->ShowViewInstantly();
    // The second show in a row still reaches the presenter and the story, which is why both counts
    // below are 2 while the binding count stays at 1.
    controller->ShowViewInstantly();
    EXPECT_EQ(controller->View(), prewarmed);
    EXPECT_TRUE(prewarmed->ViewGameObject()->activeSelf());
    EXPECT_EQ(binder->bound, 1);
    EXPECT_EQ(presenter->shows, 2);
    EXPECT_EQ(storyControl->initialized, 2) << "handed to the story on every show";
    EXPECT_TRUE(controller->AreListenersAdded());
}

// A tap taken while an action runs (the button looked ready a frame before it began) is kept: when
// that action is over the run ends and the level starts; with none running the level starts at once.
TEST_F(MainViewControllerTest, ALevelTapWhileAnActionRunsStartsTheLevelWhenTheActionIsOver) {
    controller->ShowViewInstantly();
    // Set after the show and before the tap: the tap has to find a run under way in order to be
    // kept.
    actions->running = true;
    controller->View()->RaiseLevelButtonClicked();
    EXPECT_EQ(starter->starts, 0) << "not over the action under way";
    actions->Complete();
    EXPECT_EQ(actions->kills, 1) << "the rest of the run goes";
    EXPECT_EQ(starter->starts, 1);
    // The kept tap was used up by the first completion, so a further signal must not start a
    // second level.
    actions->Complete();
    EXPECT_EQ(starter->starts, 1) << "one tap, one level";
    // The first tap was raised on the view; this one enters a step earlier, at the engine button.
    // Kill has cleared running by now, so the level starts without another completion and kills
    // stays at 1.
    controller->View()->levelButton.get()->EngineButton()->onClick().Invoke();
    EXPECT_EQ(starter->starts, 2) << "the engine button's click reaches the starter";
    EXPECT_EQ(actions->kills, 1);
}

// What home's due actions open comes over the level button a moment after home shows: until they
// have run, or while one runs, it is drawn faded. While they are only due it still takes a tap (the
// level goes first and they wait for the next return); while one runs that cannot be cut short it
// takes none.
TEST_F(MainViewControllerTest, TheLevelButtonIsNotReadyWhileHomesActionsAreDueOrRunning) {
    controller->ShowViewInstantly();
    LevelButton* button = controller->View()->levelButton.get();
    bool due = false;
    // The answer reads due by reference, so the cases below change it without installing a new
    // one.
    homeReturn->Answer([&] { return due; });
    const struct {
        bool due, running, takesTheTap, looksReady;
    } cases[] = {{true, false, true, false}, {false, true, false, false}, {false, false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.due ? "due" : c.running ? "running" : "neither");
        due = c.due;
        actions->running = c.running;
        // Neither due nor running announces its change, so the button catches up only when a frame
        // passes.
        player.Step(0.02);
        EXPECT_EQ(button->EngineButton()->interactable(), c.takesTheTap);
        // The fade group is optional, and without one only the tap rule is checked. Alpha above
        // 0.9 counts as not faded, which leaves the exact faded value open.
        if (const Engine::UI::CanvasGroup* fade = button->fade.get())
            EXPECT_EQ(fade->alpha() > 0.9f, c.looksReady);
    }
    // The last case left running false, so home's actions are only due here and the click must go
    // through. The loop itself made no clicks, hence the count of 1.
    due = true;
    player.Step(0.02);
    button->EngineButton()->onClick().Invoke();
    EXPECT_EQ(starter->starts, 1) << "a tap while home's actions are due starts the level";
}

TEST_F(MainViewControllerTest, ProgressWhileHiddenIsShownAtTheNextShow) {
    controller->ShowViewInstantly();
    EXPECT_EQ(LevelText(), "Level 1");
    progression->Advance();
    EXPECT_EQ(LevelText(), "Level 2") << "a change while shown refreshes at once";
    controller->HideViewInstantly();
    EXPECT_FALSE(controller->AreListenersAdded());
    EXPECT_EQ(presenter->hides, 1);
    // The listeners are off, so the hidden view keeps the old text until the next show reads the
    // progression again.
    progression->Advance();
    EXPECT_EQ(LevelText(), "Level 2");
    controller->ShowViewInstantly();
    EXPECT_EQ(LevelText(), "Level 3");
    controller->HideViewInstantly();
    // The third hide call in this test but only the second to reach the presenter, as the view is
    // already hidden.
    controller->HideViewInstantly();
    EXPECT_EQ(presenter->hides, 2) << "hiding a hidden view does nothing";
}

// Adds nothing to its base; having a type of its own lets the test find the button by component.
class SideButton final : public FeatureSideButtons::FeatureSideButtonInstance {};

// Makes the Wheel button on demand. The test turns shown on and off to stand for a feature that
// starts or ends, and created counts builds even when the button is gone again.
class SideButtonFactory final : public FeatureSideButtons::IFeatureSideButtonFactory {
public:
    std::string Id() override { return "Wheel"; }
    bool CanBeShown() override { return shown; }
    // The object is made without a parent; the test later finds it under the column, so placing it
    // is left to the side button system.
    FeatureSideButtons::FeatureSideButtonInstance* CreateInstance() override {
        ++created;
        return Engine::GameObject::Create("Wheel")->AddComponent<SideButton>();
    }
    // Destroys at once because the test counts the column's children right after the signal, with
    // no frame in between.
    void DestroyInstance(FeatureSideButtons::FeatureSideButtonInstance* instance) override {
        Engine::Object::DestroyImmediate(instance->gameObject());
    }
    bool shown = true;
    int created = 0;
};

// The features' side buttons sit in the home view's left column while it shows, and a feature
// that starts or ends while it shows rebuilds them at once.
TEST_F(MainViewControllerTest, TheFeaturesSideButtonsShowOnTheHomeViewWhileItShows) {
    auto factory = std::make_shared<SideButtonFactory>();
    sideButtons.registry->Register(factory);
    FeatureManagerTesting::FeatureManagerOverDoubles doubles;
    const std::shared_ptr<FeatureManager::FeatureManager>& features = doubles.manager;
    // Not called again, but the raises below depend on it: it joins the feature manager's signals
    // to the side button refresher.
    Client::MainFlow::FeatureSideButtonsClientSystemComposer refresher(features, sideButtons.refresher);
    controller->ShowViewInstantly();
    Engine::Transform* column = controller->View()->featuresLeft.get();
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->childCount(), 1);
    EXPECT_NE(column->GetChild(0)->GetComponent<SideButton>(), nullptr);

    factory->shown = false;
    // The event data is left empty. What decides whether the button comes back is the factory's
    // shown flag, so it is set before the signal is raised.
    features->OnFeatureDeactivated().Raise(FeatureManager::ActivatedFeatureInstanceData{});
    EXPECT_EQ(column->childCount(), 0) << "an ended feature takes its button away at once";
    factory->shown = true;
    features->OnFeatureActivated().Raise(FeatureManager::ActivatedFeatureInstanceData{});
    EXPECT_EQ(column->childCount(), 1);

    controller->HideViewInstantly();
    EXPECT_EQ(column->childCount(), 0) << "a hidden view holds no buttons";
    // Earlier rebuilds have already raised the count, so the check compares with the value at this
    // point and not with a fixed number.
    const int created = factory->created;
    features->OnFeatureActivated().Raise(FeatureManager::ActivatedFeatureInstanceData{});
    EXPECT_EQ(factory->created, created) << "nothing is built for a view that is not on screen";
    controller->ShowViewInstantly();
    EXPECT_EQ(column->childCount(), 1);
}

// The column's buttons stand one under the other at the column's spacing however few are left: when
// a feature ended, the ones left spread out and its place showed as a gap between them.
TEST_F(MainViewControllerTest, TheSideColumnsButtonsKeepTheirSpacingHoweverFewAreLeft) {
    controller->ShowViewInstantly();
    Engine::Transform* column = controller->View()->featuresLeft.get();
    ASSERT_NE(column, nullptr);
    // A phone's screen in the canvas's units, with room in the column for more than a few buttons.
    Engine::UI::RectTransform* screen = Engine::UI::RectTransform::Of(controller->View()->ViewGameObject());
    // With both anchors on one point the size delta is the size itself; with stretched anchors it
    // would be added to the parent's size.
    screen->SetAnchorMin({0, 0});
    screen->SetAnchorMax({0, 0});
    screen->SetSizeDelta({1080, 1920});
    constexpr float kButton = 100;
    for (const int count : {6, 3, 2}) {
        // Also clears what the show or the round before put there. The loop relies on each child
        // leaving the column at once; otherwise the count would never reach zero.
        while (column->childCount() > 0)
            Engine::Object::DestroyImmediate(column->GetChild(0)->gameObject());
        for (int i = 0; i < count; ++i)
            Client::ViewTemplates::Child(*column->gameObject(), "Button", {0, 1}, {0, 1}, {kButton, kButton});
        // No frame is stepped here, so the layout has to be forced before positions are read.
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(
            Engine::UI::RectTransform::Of(column->gameObject()));
        // Compares neighbours, so 6, 3 and 2 buttons give 5, 2 and 1 gaps. y grows upwards, which
        // makes upper minus lower positive: 100 for the button plus 60 of spacing is 160 each
        // time.
        for (int i = 1; i < count; ++i) {
            const float upper =
                Engine::UI::RectTransform::Of(column->GetChild(i - 1)->gameObject())->anchoredPosition().y;
            const float lower =
                Engine::UI::RectTransform::Of(column->GetChild(i)->gameObject())->anchoredPosition().y;
            EXPECT_FLOAT_EQ(upper - lower, kButton + 60) << "button " << i << " of " << count;
        }
    }
}

} // namespace HomeButtonsTest
