/*
 * Maps a game id to the content object that loads and caches that game's assets. Get builds on
 * TryGet and puts one shared empty content in place of null, so its callers can load, query and
 * unload without a null check.
 */
#include "game/games_hub/GameContentRegistry.h"

namespace KorvaneModules::GamesHub::GameCore {

const std::shared_ptr<GameContentRegistry::NoGameCoreContent>
    GameContentRegistry::NoGameCoreContent::Instance =
        std::make_shared<GameContentRegistry::NoGameCoreContent>();

Fibers::Routine GameContentRegistry::NoGameCoreContent::LoadAsync(std::string, std::type_index,
                                                                  LoadResult result) {
    // Written explicitly so that a result box used before does not keep an older asset.
    result->value = nullptr;
    co_return;
}

Fibers::Routine GameContentRegistry::NoGameCoreContent::UnloadAsync() {
    // This statement alone makes the function a coroutine; without it no Routine would be
    // returned.
    co_return;
}

void GameContentRegistry::Register(const GameId& gameId, std::shared_ptr<IGameCoreContent> content) {
    // A second registration for the same game replaces the first; the replaced content is not
    // unloaded here.
    contentByGame_.insert_or_assign(gameId, std::move(content));
}

std::shared_ptr<IGameCoreContent> GameContentRegistry::TryGet(const GameId& gameId) const {
    const auto it = contentByGame_.find(gameId);
    return it == contentByGame_.end() ? nullptr : it->second;
}

std::shared_ptr<IGameCoreContent> GameContentRegistry::Get(const GameId& gameId) const {
    // A null pointer that was registered counts as no content too, since only the returned pointer
    // is tested.
    if (auto content = TryGet(gameId)) return content;
    return NoGameCoreContent::Instance;
}

} // namespace KorvaneModules::GamesHub::GameCore
