/*
 * Checks when the game's tutorials may start and whether the shipped tutorial data can be
 * resolved. The condition tests pass shared fakes to a condition, change the fakes' fields between
 * calls and ask CanRun again, so a condition has to read its sources afresh on each call. The
 * trigger test raises the fake story's ended event and then steps frames to see when the callback
 * arrives. The database test works on the real data instead: it fills the registries by hand, then
 * looks up the ids and step contents that the tutorials name.
 */
#include "story/game_tutorials/GameTutorials.h"

#include "economy/booster_services/BoosterServices.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "story/story_facade/StoryFacade.h"
#include "story/story_map/StoryMapGlue.h"
#include "story/view_tutorials/TutorialStepContent.h"
#include "story/view_tutorials/TutorialStepElements.h"
#include "tests/story/StoryTestSupport.h"

#include <gtest/gtest.h>

namespace {

namespace GT = Client::GameTutorials;
namespace VT = KorvaneModules::ViewTutorials;
using KorvaneModules::Boosters::BoosterActivationMode;

// The fields answer for the id "Main". Any other id gets no pending chapter, chapter index -1 and
// zero completed tasks, so a condition that asks with another id doesn't see what a test sets.
class Story final : public Client::Story::IStoryFacade {
public:
    bool IsTaskRunning() const override { return taskRunning; }
    Client::Story::RunnerEndedEvent& RunnerEnded() override { return ended; }
    Client::Story::TaskEndedEvent& TaskEnded() override { return taskEnded; }
    // Staging and step handlers are dropped, so nothing registered on this fake ever runs.
    void RegisterTaskStagingHandler(std::type_index,
                                    std::shared_ptr<Client::Story::ITaskStagingHandler>) override {}
    void RegisterTaskStepActionHandler(std::type_index,
                                       std::shared_ptr<Client::Story::ITaskStepActionHandler>) override {}
    bool HasPendingChapterToStart(const std::string& id) override { return id == "Main" && pendingChapter; }
    int GetCurrentChapterIndex(const std::string& id) override { return id == "Main" ? chapter : -1; }
    int GetCompletedTaskAmount(const std::string& id) override { return id == "Main" ? completedTasks : 0; }
    bool taskRunning = false, pendingChapter = false;
    int chapter = 0, completedTasks = 0;
    Client::Story::RunnerEndedEvent ended;
    Client::Story::TaskEndedEvent taskEnded;
};

class Straight final : public Client::Story::IStoryHomeScreen {
public:
    bool ShouldGoStraightToLevel() override { return straight; }
    void ToggleMainView(Client::MainFlow::IMainView&, bool) override {}
    bool straight = false;
};

// The level number is the index plus one: index 4 reads as level 5. completedAll is independent of
// the index and of the fixed 100 levels, so a test can reach the end of the content by setting one
// flag.
class Levels final : public KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
public:
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return index; }
    std::int32_t CurrentLevelNumber() override { return index + 1; }
    bool CompletedAllAvailableLevels() override { return completedAll; }
    std::int32_t NumAvailableLevels() override { return 100; }
    // No test here invokes this, so the conditions are exercised purely by being asked again after
    // a change.
    std::function<void()> changed;
    std::int32_t index = 0;
    bool completedAll = false;
};

// A booster described by its activation mode, unlock level and unlimited flag. GetIsUnlocked is
// true whatever the unlock level is, so a test that depends on the level has to work through
// GetUnlockLevel. All instances share the id "b", which does no harm because Registry keeps a
// plain list and not a map by id.
class Booster final : public KorvaneModules::Boosters::IBooster {
public:
    Booster(BoosterActivationMode mode, std::int32_t unlock, bool unlimited = false)
        : mode_(mode), unlock_(unlock), unlimited_(unlimited) {}
    std::string Id() const override { return "b"; }
    std::string DisplayName() const override { return ""; }
    std::string Description() const override { return ""; }
    KorvaneModules::Boosters::SpritePtr Icon() const override { return nullptr; }
    KorvaneModules::Boosters::SpritePtr LockedIcon() const override { return nullptr; }
    std::int32_t GetCoinPrice() const override { return 0; }
    std::int32_t GetGrantAmountOnPurchase() const override { return 0; }
    bool GetIsUnlocked() const override { return true; }
    std::int32_t GetUnlockLevel() const override { return unlock_; }
    BoosterActivationMode ActivationMode() const override { return mode_; }
    std::int32_t GetAmount() const override { return 0; }
    std::int32_t GetFreeAmount() const override { return 0; }
    bool HasUnlimited() const override { return unlimited_; }
    float GetUnlimitedTimeRemainingSeconds() const override { return 0; }

private:
    BoosterActivationMode mode_;
    std::int32_t unlock_;
    bool unlimited_;
};

// GetAll is the one query that returns what was registered. Get, Find and FindAll come back empty,
// so a condition passes against this fake only if it filters the full list itself.
class Registry final : public KorvaneModules::Boosters::IBoosterRegistry {
public:
    void Register(std::shared_ptr<KorvaneModules::Boosters::IBooster> b) override {
        all.push_back(std::move(b));
    }
    std::shared_ptr<KorvaneModules::Boosters::IBooster> Get(const std::string&) override { return nullptr; }
    std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>> GetAll() override { return all; }
    std::shared_ptr<KorvaneModules::Boosters::IBooster>
    Find(const KorvaneModules::Boosters::BoosterPredicate&) override {
        return nullptr;
    }
    std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>
    FindAll(const KorvaneModules::Boosters::BoosterPredicate&) override {
        return {};
    }
    std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>> all;
};

TEST(GameTutorialConditions, TheFirstLevelTutorialWaitsForExactlyOneTaskAndAWonLevel) {
    auto story = std::make_shared<Story>();
    auto straight = std::make_shared<Straight>();
    auto levels = std::make_shared<Levels>();
    GT::CompleteFirstLevelTutorialCondition condition(story, straight, levels);
    struct Case {
        const char* name;
        std::function<void()> set;
        bool canRun;
    };
    // The rows run in order and build on each other: each one clears the blocker set by the row
    // before and then sets its own. By the "straight" row, for instance, the level index is still
    // 1 and completedTasks still 1 from the second row, so the straight flag alone decides.
    // Reordering or removing a row changes what the later ones test.
    const std::vector<Case> cases = {
        {"fresh player", [&] {}, false},
        {"first level won, first task done", [&] { levels->index = 1, story->completedTasks = 1; }, true},
        {"a task runs", [&] { story->taskRunning = true; }, false},
        {"a chapter waits to start", [&] { story->taskRunning = false, story->pendingChapter = true; },
         false},
        {"straight to the next level", [&] { story->pendingChapter = false, straight->straight = true; },
         false},
        {"second task done", [&] { straight->straight = false, story->completedTasks = 2; }, false},
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(condition.CanRun(), c.canRun) << c.name;
    }
    EXPECT_EQ(condition.Identifier(), "Intro/CompleteFirstLevel");

    // Uses the state the table left behind: two completed tasks, level index 1, chapter 0, nothing
    // running or pending. The same two tasks that stop the first-level condition don't stop this
    // one.
    GT::CompleteFirstTaskTutorialCondition firstTask(story, levels);
    EXPECT_TRUE(firstTask.CanRun());
    // Past the last level the button it points at opens nothing.
    levels->completedAll = true;
    EXPECT_FALSE(firstTask.CanRun());
    levels->completedAll = false;
    // completedAll is back to false, so the chapter index is all that differs from the passing
    // call above.
    story->chapter = 1;
    EXPECT_FALSE(firstTask.CanRun());
}

TEST(GameTutorialConditions, PreGameBoostersHoldOnTheLevelTheyAllUnlockWhileNoneIsUnlimited) {
    auto registry = std::make_shared<Registry>();
    auto levels = std::make_shared<Levels>();
    levels->index = 4; // level 5
    GT::PreGameBoostersUnlockedTutorialCondition condition(registry, levels);
    EXPECT_FALSE(condition.CanRun()) << "no pre-level booster at all";
    // Has to be ignored because of its mode. If it were counted, its unlock level of 9 would break
    // the match with level 5 and the check below would fail.
    registry->Register(std::make_shared<Booster>(BoosterActivationMode::InGame, 9));
    registry->Register(std::make_shared<Booster>(BoosterActivationMode::PreLevel, 5));
    registry->Register(std::make_shared<Booster>(BoosterActivationMode::PreLevel, 5));
    EXPECT_TRUE(condition.CanRun());
    // Index 5 is level 6, one past the unlock level of 5. The condition compares for equality, not
    // for "at least", so the tutorial isn't offered on later levels.
    levels->index = 5;
    EXPECT_FALSE(condition.CanRun());
    // Back on level 5, and the added booster also unlocks at 5, so its unlimited timer is the sole
    // reason left for the refusal.
    levels->index = 4;
    registry->Register(std::make_shared<Booster>(BoosterActivationMode::PreLevel, 5, true));
    EXPECT_FALSE(condition.CanRun()) << "one is on an unlimited timer";
}

TEST(GameTutorialTriggers, TheStoryTriggerFiresOnceTheRunnerHasEndedAndNoTaskRuns) {
    StoryTestSupport::StoryWorld world;
    auto story = std::make_shared<Story>();
    GT::StoryRunnerEndedTutorialTrigger trigger(story);
    int fired = 0;
    trigger.Initialize([&] { ++fired; });
    story->ended.Raise({});
    EXPECT_EQ(fired, 1) << "no task runs: the same frame";
    // Set before the event is raised, so the trigger finds a task running and has to hold its
    // callback back. Three frames pass without a call.
    story->taskRunning = true;
    story->ended.Raise({});
    world.Frames(3 * StoryTestSupport::Frame);
    EXPECT_EQ(fired, 1);
    // No new event is raised here. The wait begun by the previous one notices that the task is
    // over, and two frames add a single call, so it fires once and then stops.
    story->taskRunning = false;
    world.Frames(2 * StoryTestSupport::Frame);
    EXPECT_EQ(fired, 2) << "the first frame after the task ended";
    // With no task running, an event would fire at once, as the first one did. The unchanged count
    // therefore shows that Dispose cut the link to the story.
    trigger.Dispose();
    story->ended.Raise({});
    EXPECT_EQ(fired, 2);
}

// No shipped tutorial may name an id the game does not register, nor a step content it does not ship.
TEST(ShippedTutorials, EveryIdAndStepContentOfTheDatabaseIsRegistered) {
    StoryTestSupport::StoryWorld world;
    VT::TutorialDatabase database;
    // Stops the test here, because with an empty list the loop below would check nothing and still
    // pass.
    ASSERT_FALSE(database.RegisteredTutorials().empty()) << "the shipped TutorialsDatabase reads";

    VT::TutorialConditionRegistry conditions;
    conditions.AddCondition(std::make_shared<VT::TutorialDisableCondition>());
    // Null sources are enough for the conditions here: they are looked up by id and CanRun isn't
    // called on them.
    conditions.AddCondition(
        std::make_shared<GT::CompleteFirstLevelTutorialCondition>(nullptr, nullptr, nullptr));
    conditions.AddCondition(std::make_shared<GT::CompleteFirstTaskTutorialCondition>(nullptr, nullptr));
    conditions.AddCondition(std::make_shared<GT::PreGameBoostersUnlockedTutorialCondition>(nullptr, nullptr));
    VT::TutorialModelRegistry models;
    models.AddModel(std::make_shared<VT::DefaultTutorialModel>());
    VT::TutorialViewEventHandlerRegistry handlers;
    // Has to come before the loop, which expects the content named by each step to be among the
    // object templates.
    GT::RegisterGameTutorialStepContents();

    std::vector<std::string> persistIds;
    for (const auto& d : database.RegisteredTutorials()) {
        SCOPED_TRACE(d->name);
        EXPECT_FALSE(d->steps.empty());
        EXPECT_FALSE(d->persistId.empty());
        // Counted before the id is added to the list; the other way round each id would find
        // itself and the count would be at least 1.
        EXPECT_EQ(std::count(persistIds.begin(), persistIds.end(), d->persistId), 0)
            << "persist ids are distinct";
        persistIds.push_back(d->persistId);
        // The condition id and the events id may be empty, which means there is nothing to look
        // up. The model id has no such exception and must resolve for each tutorial.
        if (!d->tutorialConditionId.empty())
            EXPECT_NE(conditions.GetConditionById(d->tutorialConditionId), nullptr);
        EXPECT_NE(models.GetModelById(d->tutorialModelId), nullptr);
        if (!d->tutorialEventsId.empty())
            EXPECT_NE(handlers.GetEventHandlerById(d->tutorialEventsId), nullptr);
        for (const auto& step : d->steps) {
            EXPECT_FALSE(step.viewName.empty());
            // An unknown name ends the test before Instantiate is called with it.
            ASSERT_TRUE(Engine::ObjectTemplates::Contains(step.tutorialStepContentName))
                << step.tutorialStepContentName;
            auto* content = Engine::Object::Instantiate(step.tutorialStepContentName);
            ASSERT_NE(content, nullptr);
            auto* root = content->GetComponent<VT::TutorialStepContent>();
            ASSERT_NE(root, nullptr) << "a step content's root carries its rule";
            // Called by hand because the content is instantiated outside a running tutorial; the
            // count below is read from what this gathers.
            root->CollectConditions();
            EXPECT_GE(root->ConditionCount(), 1u)
                << "a step that nothing ends would hold the tutorial for ever";
            // Removed straight away, so contents don't pile up in the scene while the loop goes
            // through the steps.
            Engine::Object::DestroyImmediate(content);
        }
    }
}

} // namespace
