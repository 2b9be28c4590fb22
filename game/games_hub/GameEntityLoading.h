#pragma once

#include "core/di/SystemComposition.h"
#include "game/games_hub/GameId.h"
#include "game/world/WorldBuilding.h"

#include <map>
#include <memory>
#include <string>

namespace KorvaneModules::GamesHub {
class ISelectedGameProvider;
}

namespace KorvaneModules::GamesHub::EntityLoading {

// Loads nothing and says so when asked for an entity.
class NoGameEntityLoader final : public GameWorld::IEntityLoader {
public:
    static const std::shared_ptr<NoGameEntityLoader>& Instance();

    bool HasId(const std::string&) override { return false; }
    Fibers::Routine PreloadIntoCache(std::string id) override;
    // Logs, and leaves the result box as it was.
    Fibers::Routine
    GetAndCache(std::string id,
                std::shared_ptr<Fibers::EnumeratorResult<GameWorld::Entity*>> result) override;
    bool TryGetFromCache(const std::string& id, GameWorld::Entity*& entityTemplate) override;
    Fibers::Routine UnloadAll() override;
};

// One entity loader per game core.
class IGameEntityLoaderRegistry {
public:
    virtual ~IGameEntityLoaderRegistry() = default;
    // Throws for the none id; an absent loader is stored as the null loader.
    virtual void Register(const GameId& gameId, std::shared_ptr<GameWorld::IEntityLoader> entityLoader) = 0;
    // The registered loader, or the null loader.
    virtual std::shared_ptr<GameWorld::IEntityLoader> Get(const GameId& gameId) const = 0;
    virtual std::shared_ptr<GameWorld::IEntityLoader> TryGet(const GameId& gameId) const = 0;
};

class GameEntityLoaderRegistry final : public IGameEntityLoaderRegistry {
public:
    void Register(const GameId& gameId, std::shared_ptr<GameWorld::IEntityLoader> entityLoader) override;
    std::shared_ptr<GameWorld::IEntityLoader> Get(const GameId& gameId) const override;
    std::shared_ptr<GameWorld::IEntityLoader> TryGet(const GameId& gameId) const override;

private:
    std::map<GameId, std::shared_ptr<GameWorld::IEntityLoader>> loadersByGameId_;
};

// Forwards every call to the selected game's loader, chosen at the call (for a routine, at its
// first step).
class SelectedGameEntityLoader final : public GameWorld::IEntityLoader {
public:
    SelectedGameEntityLoader(std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                             std::shared_ptr<IGameEntityLoaderRegistry> registry)
        : selectedGameProvider_(std::move(selectedGameProvider)), registry_(std::move(registry)) {}

    std::shared_ptr<GameWorld::IEntityLoader> Current() const;

    bool HasId(const std::string& id) override;
    Fibers::Routine PreloadIntoCache(std::string id) override;
    Fibers::Routine
    GetAndCache(std::string id,
                std::shared_ptr<Fibers::EnumeratorResult<GameWorld::Entity*>> result) override;
    bool TryGetFromCache(const std::string& id, GameWorld::Entity*& entityTemplate) override;
    Fibers::Routine UnloadAll() override;

private:
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    std::shared_ptr<IGameEntityLoaderRegistry> registry_;
};

class SelectedGameEntityLoaderSystemComposer : public SystemComposition::ISystemComposer {
public:
    explicit SelectedGameEntityLoaderSystemComposer(
        std::shared_ptr<ISelectedGameProvider> selectedGameProvider);

    std::shared_ptr<IGameEntityLoaderRegistry> gameEntityLoaderRegistry;
    std::shared_ptr<GameWorld::IEntityLoader> entityLoader;
};

} // namespace KorvaneModules::GamesHub::EntityLoading
