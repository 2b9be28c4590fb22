/*
 * Routes entity loading to the loader registered for the currently selected game. The forwarding
 * loader asks the selection provider for the game id and the registry for its loader at each call,
 * so a change of game needs no rewiring. Where no loader is registered, a shared null loader
 * stands in, which lets callers work without null checks.
 */
#include "game/games_hub/GameEntityLoading.h"

#include "game/games_hub/SelectedGameProvider.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::GamesHub::EntityLoading {

// Created at the first call and then shared by every registry, which is enough because the loader
// has no state.
const std::shared_ptr<NoGameEntityLoader>& NoGameEntityLoader::Instance() {
    static const auto instance = std::make_shared<NoGameEntityLoader>();
    return instance;
}

// Finishes without logging, so preloading for a game without a loader is harmless; only
// GetAndCache reports the gap.
Fibers::Routine NoGameEntityLoader::PreloadIntoCache(std::string) {
    co_return;
}

Fibers::Routine
NoGameEntityLoader::GetAndCache(std::string id,
                                std::shared_ptr<Fibers::EnumeratorResult<GameWorld::Entity*>>) {
    Engine::Debug::LogError("[GamesHub] The selected game has no entity loader registered; cannot load '" +
                            id +
                            "'. Register one via IGameEntityLoaderRegistry in the game's world composer.");
    co_return;
}

bool NoGameEntityLoader::TryGetFromCache(const std::string&, GameWorld::Entity*& entityTemplate) {
    // Clears the output so the caller cannot go on using a pointer left from an earlier lookup.
    entityTemplate = nullptr;
    return false;
}

Fibers::Routine NoGameEntityLoader::UnloadAll() {
    co_return;
}

void GameEntityLoaderRegistry::Register(const GameId& gameId,
                                        std::shared_ptr<GameWorld::IEntityLoader> entityLoader) {
    if (gameId == GameId::None)
        throw System::ArgumentException(
            "Cannot register an entity loader without a valid game id. (Parameter 'gameId')");
    // Keeps null out of the map, so a null from TryGet always means the game was never registered.
    if (!entityLoader) entityLoader = NoGameEntityLoader::Instance();
    // A second registration for the same id replaces the first loader.
    loadersByGameId_.insert_or_assign(gameId, std::move(entityLoader));
}

std::shared_ptr<GameWorld::IEntityLoader> GameEntityLoaderRegistry::Get(const GameId& gameId) const {
    if (auto loader = TryGet(gameId)) return loader;
    return NoGameEntityLoader::Instance();
}

std::shared_ptr<GameWorld::IEntityLoader> GameEntityLoaderRegistry::TryGet(const GameId& gameId) const {
    const auto it = loadersByGameId_.find(gameId);
    return it == loadersByGameId_.end() ? nullptr : it->second;
}

// The registry built by the composer falls back to the null loader, which is why the forwarding
// methods use the result unchecked.
std::shared_ptr<GameWorld::IEntityLoader> SelectedGameEntityLoader::Current() const {
    return registry_->Get(selectedGameProvider_->Selected());
}

bool SelectedGameEntityLoader::HasId(const std::string& id) {
    return Current()->HasId(id);
}

bool SelectedGameEntityLoader::TryGetFromCache(const std::string& id, GameWorld::Entity*& entityTemplate) {
    return Current()->TryGetFromCache(id, entityTemplate);
}

Fibers::Routine SelectedGameEntityLoader::PreloadIntoCache(std::string id) {
    // The local reference keeps this loader alive until its routine ends, and the work stays with
    // it even if another game is selected meanwhile.
    const auto loader = Current();
    co_yield loader->PreloadIntoCache(std::move(id));
}

Fibers::Routine
SelectedGameEntityLoader::GetAndCache(std::string id,
                                      std::shared_ptr<Fibers::EnumeratorResult<GameWorld::Entity*>> result) {
    const auto loader = Current();
    co_yield loader->GetAndCache(std::move(id), std::move(result));
}

Fibers::Routine SelectedGameEntityLoader::UnloadAll() {
    // Unloads only the loader of the game selected when this runs; other games' loaders are not
    // touched.
    const auto loader = Current();
    co_yield loader->UnloadAll();
}

// The registry is declared before the entity loader and so is built first; with the members
// swapped, the loader would be given a null registry.
SelectedGameEntityLoaderSystemComposer::SelectedGameEntityLoaderSystemComposer(
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider)
    : gameEntityLoaderRegistry(std::make_shared<GameEntityLoaderRegistry>()),
      entityLoader(std::make_shared<SelectedGameEntityLoader>(std::move(selectedGameProvider),
                                                              gameEntityLoaderRegistry)) {}

} // namespace KorvaneModules::GamesHub::EntityLoading
