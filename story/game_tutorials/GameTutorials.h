#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"
#include "story/tutorial_blockers/TutorialBlockers.h"
#include "story/view_tutorials/TutorialRegistries.h"
#include "story/view_tutorials/ViewTutorials.h"

#include <functional>
#include <memory>

namespace Fibers {
class Fiber;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::Boosters {
class IBoosterRegistry;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::Transitions {
class ITransitionController;
}
namespace Client::Story {
class IStoryFacade;
class IStoryHomeScreen;
} // namespace Client::Story

namespace Client::GameTutorials {

using KorvaneModules::Tutorials::IViewTutorialTrigger;

// After the first won level, back home with one story task done: point at the story button.
class CompleteFirstLevelTutorialCondition final
    : public KorvaneModules::ViewTutorials::ITutorialCondition,
      public KorvaneModules::ViewTutorials::TutorialConditionIdAttribute {
public:
    CompleteFirstLevelTutorialCondition(
        std::shared_ptr<Story::IStoryFacade> storyFacade, std::shared_ptr<Story::IStoryHomeScreen> straight,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> levels)
        : TutorialConditionIdAttribute("Intro/CompleteFirstLevel"), storyFacade_(std::move(storyFacade)),
          straight_(std::move(straight)), levels_(std::move(levels)) {}
    bool CanRun() override;

private:
    std::shared_ptr<Story::IStoryFacade> storyFacade_;
    std::shared_ptr<Story::IStoryHomeScreen> straight_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> levels_;
};

// After the second task: point at the level button, while it has a level to open (past the last
// level it says more levels come soon and takes no tap, and a step waiting on it would hold home).
class CompleteFirstTaskTutorialCondition final
    : public KorvaneModules::ViewTutorials::ITutorialCondition,
      public KorvaneModules::ViewTutorials::TutorialConditionIdAttribute {
public:
    CompleteFirstTaskTutorialCondition(
        std::shared_ptr<Story::IStoryFacade> storyFacade,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> levels)
        : TutorialConditionIdAttribute("Intro/CompleteFirstTask"), storyFacade_(std::move(storyFacade)),
          levels_(std::move(levels)) {}
    bool CanRun() override;

private:
    std::shared_ptr<Story::IStoryFacade> storyFacade_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> levels_;
};

// Holds on the one level where every pre-level booster unlocks, while none is unlimited.
class PreGameBoostersUnlockedTutorialCondition final
    : public KorvaneModules::ViewTutorials::ITutorialCondition,
      public KorvaneModules::ViewTutorials::TutorialConditionIdAttribute {
public:
    static constexpr const char* ConditionId = "Boosters/PreGameBoostersUnlocked";
    PreGameBoostersUnlockedTutorialCondition(
        std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry> boosters,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> levels)
        : TutorialConditionIdAttribute(ConditionId), boosters_(std::move(boosters)),
          levels_(std::move(levels)) {}
    bool CanRun() override;

private:
    std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry> boosters_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> levels_;
};

// Asks for tutorials once the story runner has ended and no task runs any more.
class StoryRunnerEndedTutorialTrigger final : public IViewTutorialTrigger {
public:
    explicit StoryRunnerEndedTutorialTrigger(std::shared_ptr<Story::IStoryFacade> storyFacade);
    ~StoryRunnerEndedTutorialTrigger() override;
    void Initialize(std::function<void()> onTriggered) override;
    void Dispose() override;

private:
    std::shared_ptr<Story::IStoryFacade> storyFacade_;
    std::unique_ptr<Fibers::Fiber> waitForRunnerToFinishFiber_;
    std::function<void()> onTriggered_;
    Engine::Subscription runnerEnded_;
};

// Asks for tutorials every time the pre-level view is shown (known by its object's name: the story
// sits below the level session and does not see its view class).
class PreLevelViewShownTutorialTrigger final : public IViewTutorialTrigger {
public:
    explicit PreLevelViewShownTutorialTrigger(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter)
        : viewPresenter_(std::move(viewPresenter)) {}
    void Initialize(std::function<void()> onTriggered) override;
    void Dispose() override;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::function<void()> onTriggered_;
    Engine::Subscription viewShown_;
};

// Registered so the game has its places to hold tutorials back; neither does so today.
class LevelSessionTutorialBlocker final : public KorvaneModules::Tutorials::ITutorialBlocker {
public:
    bool ShouldBlockTutorials() override { return false; }
};

class TransitionTutorialBlocker final : public KorvaneModules::Tutorials::ITutorialBlocker {
public:
    explicit TransitionTutorialBlocker(
        std::shared_ptr<KorvaneModules::Transitions::ITransitionController> controller)
        : transitionController_(std::move(controller)) {}
    bool ShouldBlockTutorials() override { return false; }

private:
    std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController_;
};

class MapFtueTutorialsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    MapFtueTutorialsSystemComposer(
        std::shared_ptr<KorvaneModules::ViewTutorials::TutorialConditionRegistry> conditions,
        std::shared_ptr<KorvaneModules::Tutorials::IViewTutorialTriggerRegistry> triggers,
        std::shared_ptr<Story::IStoryFacade> storyFacade, std::shared_ptr<Story::IStoryHomeScreen> straight,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> levels);
};

class PreGameBoostersTutorialsSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    PreGameBoostersTutorialsSystemComposer(
        std::shared_ptr<KorvaneModules::ViewTutorials::TutorialConditionRegistry> conditions,
        std::shared_ptr<KorvaneModules::Tutorials::IViewTutorialTriggerRegistry> triggers,
        std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry> boosters,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> levels,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter);
};

class ViewTutorialBlockersSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    ViewTutorialBlockersSystemComposer(
        std::shared_ptr<KorvaneModules::Tutorials::ITutorialBlockerRegistry> blockers,
        std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController);
};

// The step contents of the shipped tutorials: built-in templates named as "TutorialsDatabase" names
// them.
void RegisterGameTutorialStepContents();

void RegisterGameTutorialsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::GameTutorials
