#pragma once

#include "game/games_hub/GameId.h"

#include <map>
#include <memory>
#include <vector>

namespace KorvaneModules::GamesHub {
class IGame;
class IGameAssetDelivery;
} // namespace KorvaneModules::GamesHub

namespace KorvaneModules::GamesHub::GameCore {

class GameCoreInfo;
class GameCoreAssetDelivery;

class IGameCoreInfoRegistry {
public:
    virtual ~IGameCoreInfoRegistry() = default;
    virtual std::shared_ptr<GameCoreInfo> TryGet(const GameId& gameId) const = 0;
    virtual std::shared_ptr<GameCoreAssetDelivery> TryGetDelivery(const GameId& gameId) const = 0;
    // The always-available delivery for a game without a delivery asset.
    virtual std::shared_ptr<IGameAssetDelivery> GetDelivery(const IGame& game) const = 0;
    // Whether the game's content lives in a bundle of its own.
    virtual bool HasContentBundle(const IGame& game) const = 0;
};

// Filled once from the authoring assets; a later asset for the same game id replaces an earlier.
class GameCoreInfoRegistry final : public IGameCoreInfoRegistry {
public:
    // Every info and delivery asset of the whole built-in resource store, in path order.
    GameCoreInfoRegistry();
    GameCoreInfoRegistry(const std::vector<std::shared_ptr<GameCoreInfo>>& infos,
                         const std::vector<std::shared_ptr<GameCoreAssetDelivery>>& deliveries);

    static const std::shared_ptr<IGameAssetDelivery> AlwaysAvailable;

    std::shared_ptr<GameCoreInfo> TryGet(const GameId& gameId) const override;
    std::shared_ptr<GameCoreAssetDelivery> TryGetDelivery(const GameId& gameId) const override;
    std::shared_ptr<IGameAssetDelivery> GetDelivery(const IGame& game) const override;
    bool HasContentBundle(const IGame& game) const override;

private:
    std::map<GameId, std::shared_ptr<GameCoreInfo>> infoByGameId_;
    std::map<GameId, std::shared_ptr<GameCoreAssetDelivery>> deliveryByGameId_;
};

} // namespace KorvaneModules::GamesHub::GameCore
