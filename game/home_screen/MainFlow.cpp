#include "game/home_screen/MainFlow.h"

#include "base/logging/Log.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "economy/items/lives/ILives.h"
#include "game/home_screen/LogCategory.h"
#include "game/home_screen/MainView.h"
#include "game/level_session/ILevelSessionStarter.h"
#include "game/main_flow/ISkippedHomeScreenActionsHandler.h"
#include "game/main_flow/MainFlowTabs.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevels.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "services/deep_links/DeepLinkPlacements.h"
#include "story/story_facade/StoryFacade.h"
#include "story/view_tutorials/ViewTutorials.h"
#include "ui/transitions/ITransitionController.h"

namespace Client::MainFlow {

using Fibers::Routine;
using KorvaneModules::KorvaneLogging::Log;
using KorvaneModules::PuzzleGames::GameCore::ChangeInfo;
using KorvaneModules::PuzzleGames::GameCore::Hook;

std::shared_ptr<MainFlow> MainFlow::Create(MainFlowCollaborators collaborators) {
    std::shared_ptr<MainFlow> flow(new MainFlow(std::move(collaborators)));
    std::weak_ptr<MainFlow> weak = flow;
    flow->fullScreenManager_.lock()->PostChange().Register(
        Hook<ChangeInfo>(flow.get(), [weak](ChangeInfo info) -> Routine {
            if (auto locked = weak.lock()) return locked->FullScreenManagerPostChangeHandler(std::move(info));
            return Routine();
        }));
    if (flow->c_.homeReturn)
        flow->c_.homeReturn->Answer([weak] {
            auto locked = weak.lock();
            return locked != nullptr && locked->AwaitsHomeScreenActions();
        });
    return flow;
}

Routine MainFlow::Run() {
    c_.tabSwitcher->SwitchToTab(c_.homeTabController);
    if (auto manager = fullScreenManager_.lock()) manager->PushInstantly(shared_from_this());
    if (!ShouldGoStraightToLevelNow()) c_.transitionRunner->HideTransition();
    Log::Info(Logging::LogCategory::Instance(), [] { return std::string("The home screen is shown"); });
    for (;;) {
        if (ShouldGoStraightToLevelNow()) {
            if (!c_.levelSessionStarter->IsLevelSessionRunning()) {
                shouldInvokeMainActionsRunner_ = false;
                c_.levelSessionStarter->TryStartLevelSession();
            }
        } else if (shouldInvokeMainActionsRunner_ && !IsTransitionCoveringScreen() && OwnsScreen() &&
                   !c_.levelSessionStarter->IsLevelSessionRunning()) {
            // A level the player tapped before the actions began goes first: they would show over
            // its pre-level view and take the tap's level away. They run when home is back alone.
            shouldInvokeMainActionsRunner_ = false;
            if (CanInvokeHomeScreenActions()) {
                co_yield c_.homeScreenActionsRunnerHandler->Invoke();
                co_yield nullptr;
            } else {
                c_.skippedHomeScreenActionsHandler->HandleHomeScreenActionsSkipped();
            }
        } else if (!shouldInvokeMainActionsRunner_ && DeepLinkWaitsAtRest()) {
            // A link that came while home stood idle (or while its actions were skipped) opens
            // now, not after the next level: home's actions run again and their placements take it.
            ++runsForWaitingLinks_;
            co_yield c_.homeScreenActionsRunnerHandler->Invoke();
            co_yield nullptr;
        }
        co_yield nullptr;
    }
}

void MainFlow::OnExit() {
    c_.tabSwitcher->HideCurrentTabInstantly();
}

Routine MainFlow::ScreenAcquired() {
    c_.tabSwitcher->ShowCurrentTabInstantly();
    if (!ShouldGoStraightToLevelNow()) c_.transitionRunner->HideTransition();
    co_return;
}

void MainFlow::ScreenLost() {
    c_.tabSwitcher->HideCurrentTabInstantly();
}

Routine MainFlow::FullScreenManagerPostChangeHandler(ChangeInfo info) {
    if (dynamic_cast<IMainFlow*>(info.NextOwner().get()) != nullptr) shouldInvokeMainActionsRunner_ = true;
    co_return;
}

bool MainFlow::ShouldGoStraightToLevelNow() const {
    return c_.straightToMultipleLevels->ShouldGoStraightToLevel() && !c_.lives->IsOutOfLives();
}

bool MainFlow::IsTransitionCoveringScreen() const {
    return c_.transitionRunner->HasActiveTransitionView() || c_.transitionRunner->IsAnimatingTransition();
}

// A return home can be overtaken before its first uncovered frame (a retry pops the board screen
// and pushes the next one at once): the actions wait until home is really what the player sees,
// where the placements they run would otherwise be refused.
bool MainFlow::OwnsScreen() const {
    const auto manager = fullScreenManager_.lock();
    const KorvaneModules::PuzzleGames::GameCore::IFullScreenOwner* self = this;
    return manager == nullptr || manager->Top().get() == self;
}

bool MainFlow::DeepLinkWaitsAtRest() {
    if (!c_.deepLinks || c_.deepLinks->IsEmpty()) {
        runsForWaitingLinks_ = 0;
        return false;
    }
    return runsForWaitingLinks_ <
               KorvaneModules::DeepLinkingThroughPlacements::DeepLinkPlacementQueue::MaxQueued &&
           !IsTransitionCoveringScreen() && OwnsScreen() &&
           !c_.levelSessionStarter->IsLevelSessionRunning() &&
           !c_.homeScreenActionsRunnerHandler->IsAnyActionRunning() && CanInvokeHomeScreenActions();
}

// From the frame home shows until its actions are over or skipped: the actions wait for the
// transition to go, and what they open comes over home a moment after it is seen.
bool MainFlow::AwaitsHomeScreenActions() const {
    return shouldInvokeMainActionsRunner_ && !ShouldGoStraightToLevelNow() &&
           !c_.levelSessionStarter->IsLevelSessionRunning() && CanInvokeHomeScreenActions();
}

bool MainFlow::CanInvokeHomeScreenActions() const {
    return !c_.storyFacade->IsTaskRunning() && c_.tutorials->RunningTutorial() == nullptr;
}

MainFlowSystemComposer::MainFlowSystemComposer(
    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
    std::shared_ptr<IHomeTabController> homeTabController,
    std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
    std::shared_ptr<KorvaneModules::Transitions::ITransitionRunner> transitionRunner,
    std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade,
    std::shared_ptr<StraightToMultipleLevels::IStraightToMultipleLevels> straightToMultipleLevels,
    std::shared_ptr<LevelSessionClient::ILevelSessionStarter> levelSessionStarter,
    std::shared_ptr<KorvaneModules::Lives::ILives> lives, std::shared_ptr<Story::IStoryFacade> storyFacade,
    std::shared_ptr<KorvaneModules::Tutorials::ITutorials> tutorials,
    std::shared_ptr<ISkippedHomeScreenActionsHandler> skippedHomeScreenActionsHandler,
    std::shared_ptr<KorvaneModules::DeepLinkingThroughPlacements::IDeepLinkPlacementQueue> deepLinks,
    std::shared_ptr<HomeReturnStatus> homeReturnStatus) {
    mainFlowFactory = std::make_shared<MainFlowFactory>(MainFlowCollaborators{
        std::move(fullScreenManager), std::move(homeTabController), std::move(tabSwitcher),
        std::move(transitionRunner), homeScreenActionsFacade->HomeScreenActionsRunnerHandler(),
        std::move(straightToMultipleLevels), std::move(levelSessionStarter), std::move(lives),
        std::move(storyFacade), std::move(tutorials), std::move(skippedHomeScreenActionsHandler),
        std::move(deepLinks), std::move(homeReturnStatus)});
}

} // namespace Client::MainFlow
