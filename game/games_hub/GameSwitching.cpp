/*
 * Replaces the selected game with another registered one while a transition view covers the
 * screen. A request enters through GameSwitcher, which hands the routine of GameSwitchFlow to its
 * own fiber, and the routine then works step by step across yields. The steps depend on their
 * order: the new content is activated before the selection moves to it, and the old content is
 * released afterwards. The composer at the end builds both objects over one shared flow.
 */
#include "game/games_hub/GameSwitching.h"

#include "game/games_hub/GameContentActivation.h"
#include "game/games_hub/GameContentAvailability.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/IGame.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "game/main_flow/MainFlowTabs.h"
#include "platform/engine/storage/AsyncOperation.h"
#include "platform/engine/storage/Resources.h"

namespace KorvaneModules::GamesHub::Lifetime {

GameSwitchFlow::GameSwitchFlow(std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                               std::shared_ptr<IGameRegistry> gameRegistry,
                               std::shared_ptr<Transitions::ITransitionController> transitionController,
                               std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
                               std::shared_ptr<IGameContentActivationRegistry> activationRegistry,
                               std::shared_ptr<GameCore::GameContentAvailability> contentAvailability)
    : selectedGameProvider_(std::move(selectedGameProvider)), gameRegistry_(std::move(gameRegistry)),
      transitionController_(std::move(transitionController)), tabSwitcher_(std::move(tabSwitcher)),
      activationRegistry_(std::move(activationRegistry)),
      contentAvailability_(std::move(contentAvailability)) {}

Fibers::Routine GameSwitchFlow::SwitchTo(GameId gameId) {
    if (!gameId.IsValid() || gameId == selectedGameProvider_->Selected() || isSwitching_) co_return;
    const auto game = gameRegistry_->TryGet(gameId);
    if (!game || !contentAvailability_->IsAvailable(*game)) co_return;

    // Set after the last refusal, because the handler that clears it is registered just below; a
    // refused request therefore leaves the flag of a running switch alone.
    isSwitching_ = true;
    // Cleared however the switch ends: done, failed or terminated.
    co_yield Fibers::Fiber::OnExit{[this] {
        previousGame_ = GameId::None;
        isSwitching_ = false;
    }};
    co_yield transitionController_->ShowDefaultTransitionView(true);

    // Must be read before Select replaces it. Going from A to B stores A, activates B, selects B,
    // then deactivates A; a later read would give B and deactivate the new content.
    previousGame_ = selectedGameProvider_->Selected();
    // Activators are optional on both sides: a game without one is entered or left with no content
    // step.
    if (auto activator = activationRegistry_->TryGet(gameId)) co_yield activator->ActivateAsync();
    selectedGameProvider_->Select(gameId);
    co_yield nullptr;
    if (auto previous = activationRegistry_->TryGet(previousGame_)) co_yield previous->DeactivateAsync();

    // The same tab is hidden and shown again, so it comes up with the new game already selected.
    tabSwitcher_->HideCurrentTabInstantly();
    tabSwitcher_->ShowCurrentTabInstantly();
    // Comes after the deactivation, since assets the old content still references do not count as
    // unused.
    co_yield Engine::Resources::UnloadUnusedAssets();
    co_yield transitionController_->HideTransition(true);
}

void GameSwitcher::Switch(const GameId& gameId) {
    // A request made during a switch is dropped, not queued: while A to B runs, a call for C
    // leaves B as the target.
    if (!fiber_.IsTerminated()) return;
    fiber_.Start(gameSwitchFlow_->SwitchTo(gameId));
}

GameSwitchFlowSystemComposer::GameSwitchFlowSystemComposer(
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider, std::shared_ptr<IGameRegistry> gameRegistry,
    std::shared_ptr<Transitions::ITransitionController> transitionController,
    std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
    std::shared_ptr<IGameContentActivationRegistry> activationRegistry,
    std::shared_ptr<GameCore::GameContentAvailability> contentAvailability)
    : gameSwitchFlow(std::make_shared<GameSwitchFlow>(
          std::move(selectedGameProvider), std::move(gameRegistry), std::move(transitionController),
          std::move(tabSwitcher), std::move(activationRegistry), std::move(contentAvailability))),
      gameSwitcher(std::make_shared<GameSwitcher>(gameSwitchFlow)) {}

} // namespace KorvaneModules::GamesHub::Lifetime
