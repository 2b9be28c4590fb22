/*
 * Keeps the registered games in a map for lookup by id and in a list sorted by id, and announces
 * each new one.
 */
#include "game/games_hub/GameRegistry.h"

#include "game/games_hub/IGame.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"

#include <algorithm>

namespace KorvaneModules::GamesHub {

void GameRegistry::Register(std::shared_ptr<IGame> game) {
    if (!game) throw System::ArgumentNullException("Value cannot be null. (Parameter 'game')");
    const GameId id = game->Id();
    if (!id.IsValid()) throw System::ArgumentException("Game has no valid GameId. (Parameter 'game')");
    // The first registration wins: a duplicate is logged and leaves the map, the list and the
    // listeners untouched.
    if (byId_.contains(id)) {
        Engine::Debug::LogError(System::Format(
            "GameRegistry: a game with id '{0}' is already registered. Ignoring duplicate.", id.ToString()));
        return;
    }
    byId_.emplace(id, game);
    // The sort that follows makes the order independent of registration: "b" then "a" is listed as
    // "a", "b".
    games_.push_back(game);
    // Ids are unique here, so a plain sort is as good as a stable one.
    std::sort(
        games_.begin(), games_.end(),
        [](const std::shared_ptr<IGame>& a, const std::shared_ptr<IGame>& b) { return a->Id() < b->Id(); });
    // Raised last, so listeners already find the game in both collections.
    gameRegistered_.Raise(game);
}

std::shared_ptr<IGame> GameRegistry::TryGet(const GameId& id) const {
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

} // namespace KorvaneModules::GamesHub
