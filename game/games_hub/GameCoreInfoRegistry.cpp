/*
 * Indexes the game info and delivery assets by game id once, at construction, and answers lookups
 * from the two maps afterwards. TryGet and TryGetDelivery give null for an unknown game, while
 * GetDelivery falls back to one shared delivery, so HasContentBundle and other callers can use its
 * result without a null check.
 */
#include "game/games_hub/GameCoreInfoRegistry.h"

#include "game/games_hub/GameCoreInfo.h"
#include "game/games_hub/IGame.h"
#include "platform/engine/storage/Resources.h"

namespace KorvaneModules::GamesHub::GameCore {

const std::shared_ptr<IGameAssetDelivery> GameCoreInfoRegistry::AlwaysAvailable =
    std::make_shared<AlwaysAvailableAssetDelivery>();

GameCoreInfoRegistry::GameCoreInfoRegistry()
    : GameCoreInfoRegistry(Engine::Resources::LoadAll<GameCoreInfo>(""),
                           Engine::Resources::LoadAll<GameCoreAssetDelivery>("")) {}

GameCoreInfoRegistry::GameCoreInfoRegistry(
    const std::vector<std::shared_ptr<GameCoreInfo>>& infos,
    const std::vector<std::shared_ptr<GameCoreAssetDelivery>>& deliveries) {
    for (const auto& info : infos) {
        if (info) infoByGameId_.insert_or_assign(GameId(info->GameId()), info);
    }
    for (const auto& delivery : deliveries) {
        // A delivery has no game id of its own and takes it from its info, so one without an info
        // has no key and is skipped.
        if (delivery && delivery->Info())
            deliveryByGameId_.insert_or_assign(GameId(delivery->Info()->GameId()), delivery);
    }
}

std::shared_ptr<GameCoreInfo> GameCoreInfoRegistry::TryGet(const GameId& gameId) const {
    const auto it = infoByGameId_.find(gameId);
    return it == infoByGameId_.end() ? nullptr : it->second;
}

std::shared_ptr<GameCoreAssetDelivery> GameCoreInfoRegistry::TryGetDelivery(const GameId& gameId) const {
    const auto it = deliveryByGameId_.find(gameId);
    return it == deliveryByGameId_.end() ? nullptr : it->second;
}

std::shared_ptr<IGameAssetDelivery> GameCoreInfoRegistry::GetDelivery(const IGame& game) const {
    if (auto delivery = TryGetDelivery(game.Id())) return delivery;
    return AlwaysAvailable;
}

// One valid id is enough. GameContentAvailability relies on this answer to treat a game as present
// without asking the prerequisites.
bool GameCoreInfoRegistry::HasContentBundle(const IGame& game) const {
    // BundleIds returns its vector by value, so the loop keeps the ids alive even after the
    // temporary delivery pointer is gone.
    for (const auto& id : GetDelivery(game)->BundleIds()) {
        if (id.IsValid()) return true;
    }
    return false;
}

} // namespace KorvaneModules::GamesHub::GameCore
