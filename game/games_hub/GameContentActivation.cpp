/*
 * Runs the selected game's content activation as a step of system content loading. The composer
 * creates the registry and registers a routine that fetches the game's content if needed, then
 * runs that game's activator. Several activators for one game are merged into a composite, so the
 * routine deals with a single one.
 */
#include "game/games_hub/GameContentActivation.h"

#include "boot/content/ISystemContentLoader.h"
#include "game/games_hub/GameContentAvailability.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/IGame.h"
#include "game/games_hub/SelectedGameProvider.h"

namespace KorvaneModules::GamesHub::Lifetime {

Fibers::Routine GameContentActivationRegistry::CompositeGameContentActivator::ActivateAsync() {
    co_yield first_->ActivateAsync();
    co_yield second_->ActivateAsync();
}

Fibers::Routine GameContentActivationRegistry::CompositeGameContentActivator::DeactivateAsync() {
    // Reverse of activation, so the second part is taken down while the first, which it may rely
    // on, is still active.
    co_yield second_->DeactivateAsync();
    co_yield first_->DeactivateAsync();
}

void GameContentActivationRegistry::Register(std::shared_ptr<IGameContentActivator> activator) {
    if (!activator) return;
    const GamesHub::GameId id = activator->GameId();
    // Composites nest: registering A, B, C for one game gives ((A, B), C), which activates A, B, C
    // and deactivates C, B, A.
    if (auto existing = TryGet(id)) {
        activatorsByGame_[id] =
            std::make_shared<CompositeGameContentActivator>(id, std::move(existing), std::move(activator));
        return;
    }
    activatorsByGame_[id] = std::move(activator);
}

std::shared_ptr<IGameContentActivator>
GameContentActivationRegistry::TryGet(const GamesHub::GameId& gameId) const {
    const auto it = activatorsByGame_.find(gameId);
    return it == activatorsByGame_.end() ? nullptr : it->second;
}

GameContentActivationSystemComposer::GameContentActivationSystemComposer(
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider, std::shared_ptr<IGameRegistry> gameRegistry,
    std::shared_ptr<GameCore::GameContentAvailability> contentAvailability,
    std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader)
    : activationRegistry(std::make_shared<GameContentActivationRegistry>()) {
    // The registry is shared, not copied, so activators registered later are found if they arrive
    // before the routine's TryGet.
    systemContentLoader->RegisterInitializer(
        TaskId,
        ActivateSelectedGame(std::move(selectedGameProvider), std::move(gameRegistry),
                             std::move(contentAvailability), activationRegistry),
        1);
}

Fibers::Routine GameContentActivationSystemComposer::ActivateSelectedGame(
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider, std::shared_ptr<IGameRegistry> gameRegistry,
    std::shared_ptr<GameCore::GameContentAvailability> contentAvailability,
    std::shared_ptr<IGameContentActivationRegistry> activationRegistry) {
    // Copied once, so a change of selection during the fetch does not switch the game being
    // activated.
    const GamesHub::GameId selected = selectedGameProvider->Selected();
    const auto game = gameRegistry->TryGet(selected);
    if (!game) co_return;
    if (!contentAvailability->IsAvailable(*game)) co_yield contentAvailability->ResolveAsync(game);
    // Activated whether or not the fetch succeeded.
    if (auto activator = activationRegistry->TryGet(selected)) co_yield activator->ActivateAsync();
}

} // namespace KorvaneModules::GamesHub::Lifetime
