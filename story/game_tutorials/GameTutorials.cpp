/*
 * Decides when the game's own tutorials may start and what their steps show. Triggers watch for a
 * moment (a story run ending, the pre-level view appearing) and call back, while conditions answer
 * from the current story, level and booster state whether a tutorial fits. The composers do all
 * their work in their constructors, adding conditions, triggers and blockers to the registries
 * they are given. Step contents are object templates built by one shared helper, and
 * RegisterGameTutorialsTypes describes the composers to the type registry so that they can be
 * constructed by name.
 */
#include "story/game_tutorials/GameTutorials.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/Fiber.h"
#include "economy/booster_services/BoosterServices.h"
#include "foundation/view_framework/IView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "story/game_tutorials/TutorialStepComponents.h"
#include "story/story_facade/StoryFacade.h"
#include "story/story_map/StoryMapGlue.h"
#include "story/view_tutorials/TutorialHighlight.h"
#include "story/view_tutorials/TutorialStepElements.h"
#include "ui/transitions/ITransitionController.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace VT = KorvaneModules::ViewTutorials;

namespace Client::GameTutorials {

namespace {
constexpr const char* MainStory = "Main";
// Compared as a prefix, so an object named "PreLevelView(Clone)" matches and one named
// "OldPreLevelView" does not.
constexpr const char* PreLevelViewName = "PreLevelView";
} // namespace

// Holds only while exactly one main story task is done: with none or with two it refuses. The
// story facade and the level progression are required and their absence refuses too, while a null
// home screen merely skips its own check.
bool CompleteFirstLevelTutorialCondition::CanRun() {
    if (!storyFacade_ || storyFacade_->IsTaskRunning()) return false;
    if (storyFacade_->HasPendingChapterToStart(MainStory)) return false;
    if (storyFacade_->GetCompletedTaskAmount(MainStory) != 1) return false;
    if (straight_ && straight_->ShouldGoStraightToLevel()) return false;
    return levels_ && levels_->CurrentLevelIndex() > 0;
}

// Needs two or more tasks, so it never holds on the same count as the first-level condition, which
// wants exactly one. It goes on holding after a third task as long as the chapter index is 0.
// Without a level progression the check for remaining levels is skipped rather than failed.
bool CompleteFirstTaskTutorialCondition::CanRun() {
    if (!storyFacade_ || storyFacade_->IsTaskRunning()) return false;
    if (levels_ && levels_->CompletedAllAvailableLevels()) return false;
    return storyFacade_->GetCompletedTaskAmount(MainStory) >= 2 &&
           storyFacade_->GetCurrentChapterIndex(MainStory) == 0;
}

bool PreGameBoostersUnlockedTutorialCondition::CanRun() {
    if (!boosters_ || !levels_) return false;
    // Tells "every booster fits" from "there was none to check": with no pre-level booster the
    // loop rejects nothing, and the answer must still be false.
    bool any = false;
    for (const auto& booster : boosters_->GetAll()) {
        if (!booster ||
            booster->ActivationMode() != KorvaneModules::Boosters::BoosterActivationMode::PreLevel)
            continue;
        any = true;
        // One misfit settles it. On level 8, pre-level boosters unlocking at 8 and 8 pass, while 8
        // and 9 fail; so does a pair at 8 when one of them is unlimited.
        if (booster->GetUnlockLevel() != levels_->CurrentLevelNumber() || booster->HasUnlimited())
            return false;
    }
    return any;
}

StoryRunnerEndedTutorialTrigger::StoryRunnerEndedTutorialTrigger(
    std::shared_ptr<Story::IStoryFacade> storyFacade)
    : storyFacade_(std::move(storyFacade)),
      waitForRunnerToFinishFiber_(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update)) {}

StoryRunnerEndedTutorialTrigger::~StoryRunnerEndedTutorialTrigger() {
    // The subscription and the fiber both hold a raw pointer to this object, so they have to stop
    // before its members go.
    Dispose();
}

void StoryRunnerEndedTutorialTrigger::Initialize(std::function<void()> onTriggered) {
    // Stored before subscribing, so the callback is in place for the first event. With no story
    // facade the trigger stays silent for good.
    onTriggered_ = std::move(onTriggered);
    if (!storyFacade_) return;
    runnerEnded_ = storyFacade_->RunnerEnded().Subscribe([this](const std::vector<Story::TaskPreviewData>&) {
        // The coroutine takes the trigger as a parameter and captures nothing. Parameters are
        // copied into the coroutine's frame, but captures live in the lambda object, a temporary
        // that is gone by the time the fiber resumes.
        waitForRunnerToFinishFiber_->Start([](StoryRunnerEndedTutorialTrigger* self) -> Fibers::Routine {
            // The runner can report its end while a task still counts as running, so this polls,
            // yielding between checks. If nothing runs any more, it goes on without yielding.
            while (self->storyFacade_->IsTaskRunning())
                co_yield nullptr;
            if (self->onTriggered_) self->onTriggered_();
        }(this));
    });
}

void StoryRunnerEndedTutorialTrigger::Dispose() {
    // Unsubscribing comes first, so no new event can start the fiber again after it has been
    // terminated. The destructor repeats this call, so it must also work on a trigger that was
    // already disposed.
    runnerEnded_.Reset();
    if (waitForRunnerToFinishFiber_) waitForRunnerToFinishFiber_->Terminate();
    onTriggered_ = nullptr;
}

void PreLevelViewShownTutorialTrigger::Initialize(std::function<void()> onTriggered) {
    onTriggered_ = std::move(onTriggered);
    // A missing presenter leaves the trigger registered but silent.
    if (!viewPresenter_) return;
    viewShown_ = viewPresenter_->ViewShown().Subscribe([this](KorvaneModules::ViewFramework::IView* view) {
        auto* object = view ? view->ViewGameObject() : nullptr;
        // Views with no game object are passed over. There is no once-only guard: each showing
        // calls back again, and it is left to the conditions whether a tutorial fits.
        if (object != nullptr && object->name().rfind(PreLevelViewName, 0) == 0 && onTriggered_)
            onTriggered_();
    });
}

void PreLevelViewShownTutorialTrigger::Dispose() {
    viewShown_.Reset();
    onTriggered_ = nullptr;
}

MapFtueTutorialsSystemComposer::MapFtueTutorialsSystemComposer(
    std::shared_ptr<VT::TutorialConditionRegistry> conditions,
    std::shared_ptr<KorvaneModules::Tutorials::IViewTutorialTriggerRegistry> triggers,
    std::shared_ptr<Story::IStoryFacade> storyFacade, std::shared_ptr<Story::IStoryHomeScreen> straight,
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> levels) {
    // Both this composer and the pre-game boosters one make this call. Registration skips names
    // already present, so either can be built alone, or both in any order.
    RegisterGameTutorialStepContents();
    // The two registries are used unchecked and must not be null. The services handed to the
    // conditions and the trigger may be, since those check for them before use.
    conditions->AddCondition(
        std::make_shared<CompleteFirstLevelTutorialCondition>(storyFacade, straight, levels));
    conditions->AddCondition(std::make_shared<CompleteFirstTaskTutorialCondition>(storyFacade, levels));
    triggers->Register(std::make_shared<StoryRunnerEndedTutorialTrigger>(storyFacade));
}

PreGameBoostersTutorialsSystemComposer::PreGameBoostersTutorialsSystemComposer(
    std::shared_ptr<VT::TutorialConditionRegistry> conditions,
    std::shared_ptr<KorvaneModules::Tutorials::IViewTutorialTriggerRegistry> triggers,
    std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry> boosters,
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> levels,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter) {
    RegisterGameTutorialStepContents();
    // The two halves work together: the trigger below fires on every showing of the pre-level
    // view, and this condition narrows that to the level where the boosters unlock.
    conditions->AddCondition(std::make_shared<PreGameBoostersUnlockedTutorialCondition>(boosters, levels));
    triggers->Register(std::make_shared<PreLevelViewShownTutorialTrigger>(viewPresenter));
}

ViewTutorialBlockersSystemComposer::ViewTutorialBlockersSystemComposer(
    std::shared_ptr<KorvaneModules::Tutorials::ITutorialBlockerRegistry> blockers,
    std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController) {
    blockers->RegisterTutorialBlocker(std::make_shared<LevelSessionTutorialBlocker>());
    blockers->RegisterTutorialBlocker(
        std::make_shared<TransitionTutorialBlocker>(std::move(transitionController)));
}

namespace {
using Client::ViewTemplates::Child;
using Client::ViewTemplates::Label;

// A step that brightens one element, says why and waits: for a tap on its button when
// `tapTarget` is set, for any press otherwise.
void BuildPointingStep(Engine::GameObject& root, const char* element, const char* text, float textTop,
                       bool tapTarget) {
    Client::ViewTemplates::Place(root, {0, 0}, {1, 1});
    root.AddComponent<VT::TutorialStepContent>();
    root.AddComponent<VT::CanvasElementHighlight>()->elementPathToHighlight = {element, false};
    if (tapTarget) {
        // The same path as the highlight above, so the element lit up is also the one whose tap
        // ends the step.
        root.AddComponent<VT::TutorialCompleteStepOnElement>()->triggerStepCompleteViewElementPath = {element,
                                                                                                      false};
        // Whatever the overlay takes outside the button lands here, under the words.
        Client::ViewTemplates::Panel(*Child(root, "RefusedTaps", {0, 0}, {1, 1}), Engine::Color(0, 0, 0, 0))
            ->SetRaycastTarget(true);
        // It looks up the bubble by BubbleName among this object's children, so the bubble created
        // below has to keep that name and stay directly under the root.
        root.AddComponent<TutorialMissedTapNudge>();
    } else {
        root.AddComponent<VT::TutorialCompleteStepOnAnyPress>();
    }
    // Created after the tap catcher, which makes it the later sibling and draws it on top. The
    // bubble is 0.08 of the root's height: a textTop of 0.157 spans 0.157 to 0.237.
    Engine::GameObject* bubble =
        Child(root, TutorialMissedTapNudge::BubbleName, {0.1f, textTop}, {0.9f, textTop + 0.08f});
    Client::ViewTemplates::Panel(*bubble, Engine::Color(1, 1, 1, 0.95f));
    Label(*bubble, "Text", text, 48, Engine::Color(0.2f, 0.15f, 0.1f));
}
} // namespace

void RegisterGameTutorialStepContents() {
    // The builders capture nothing, so they depend on no object that could be gone when a template
    // is built.
    Engine::ObjectTemplates::RegisterIfAbsent("Tutorials/StoryButtonStep", [](Engine::GameObject& root) {
        // Right under the day's card, which alone takes the tap, and away from the star and level
        // buttons above it, which words between them were taken to mean.
        BuildPointingStep(root, "SafeArea/StoryButton", "Spend your stars: tap the story card above!", 0.157f,
                          true);
    });
    Engine::ObjectTemplates::RegisterIfAbsent("Tutorials/NextLevelStep", [](Engine::GameObject& root) {
        // Shown after the second task, to players who may still hold stars for the next one: the
        // words say where the stars come from, not that the player has none.
        BuildPointingStep(root, "SafeArea/LevelButton", "Play on: every level you win earns stars.", 0.54f,
                          true);
    });
    Engine::ObjectTemplates::RegisterIfAbsent("Tutorials/PreGameBoostersStep", [](Engine::GameObject& root) {
        // The words ask for a pick: the tap that ends the step reaches the booster's button and
        // selects it, rather than being spent on closing the step.
        BuildPointingStep(root, "Frame/Boosters", "Boosters unlocked! Pick one before you play.", 0.82f,
                          true);
    });
}

void RegisterGameTutorialsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    // The parameter names are listed by position, one for each constructor type and in the same
    // order. Reordering the constructor means reordering both lists here; the C++ argument names
    // differ and play no part.
    game.Class<MapFtueTutorialsSystemComposer>("Client.Tutorials.MapFtueTutorialsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<VT::TutorialConditionRegistry>,
                     std::shared_ptr<Tutorials::IViewTutorialTriggerRegistry>,
                     std::shared_ptr<Story::IStoryFacade>, std::shared_ptr<Story::IStoryHomeScreen>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>>(
            {.Parameters = {"tutorialConditionRegistry", "tutorialTriggerRegistry", "storyFacade",
                            "storyHomeScreen", "mainLevelsProgression"}});
    game.Class<PreGameBoostersTutorialsSystemComposer>(
            "Client.Tutorials.PreGameBoostersTutorialsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<VT::TutorialConditionRegistry>,
                     std::shared_ptr<Tutorials::IViewTutorialTriggerRegistry>,
                     std::shared_ptr<Boosters::IBoosterRegistry>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>>(
            {.Parameters = {"tutorialConditionRegistry", "tutorialTriggerRegistry", "boosterRegistry",
                            "mainLevelsProgression", "viewPresenter"}});
    game.Class<ViewTutorialBlockersSystemComposer>("Client.Tutorials.ViewTutorialBlockersSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Tutorials::ITutorialBlockerRegistry>,
                     std::shared_ptr<Transitions::ITransitionController>>(
            {.Parameters = {"tutorialBlockerRegistry", "transitionController"}});
}

} // namespace Client::GameTutorials
