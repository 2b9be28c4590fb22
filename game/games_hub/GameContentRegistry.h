/*
 * Declares the lookup from game id to game content, its map-backed implementation and the composer
 * that creates it. Content is registered per game and then fetched either with TryGet, which can
 * answer null, or with Get, which falls back to a do-nothing content.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "game/games_hub/GameCoreContent.h"
#include "game/games_hub/GameId.h"

#include <map>
#include <memory>

namespace KorvaneModules::GamesHub::GameCore {

class IGameContentRegistry {
public:
    virtual ~IGameContentRegistry() = default;
    virtual void Register(const GameId& gameId, std::shared_ptr<IGameCoreContent> content) = 0;
    virtual std::shared_ptr<IGameCoreContent> TryGet(const GameId& gameId) const = 0;
    // The registered content, or the shared empty content.
    virtual std::shared_ptr<IGameCoreContent> Get(const GameId& gameId) const = 0;
};

class GameContentRegistry final : public IGameContentRegistry {
public:
    // Loads nothing and caches nothing.
    class NoGameCoreContent final : public IGameCoreContent {
    public:
        // One object serves every game without content, which works because it has no state. It is
        // set during static initialisation, so static initialisers in other source files must not
        // rely on it.
        static const std::shared_ptr<NoGameCoreContent> Instance;
        // Ends at once with a null result, just as a failed load does. Declaring this override
        // hides the base's typed templates of the same name, and the using lines below bring them
        // back.
        Fibers::Routine LoadAsync(std::string assetId, std::type_index type, LoadResult result) override;
        std::shared_ptr<void> GetCached(const std::string&, std::type_index) const override {
            return nullptr;
        }
        bool IsCached(const std::string&) const override { return false; }
        Fibers::Routine UnloadAsync() override;
        using IGameCoreContent::GetCached;
        using IGameCoreContent::LoadAsync;
    };

    void Register(const GameId& gameId, std::shared_ptr<IGameCoreContent> content) override;
    std::shared_ptr<IGameCoreContent> TryGet(const GameId& gameId) const override;
    std::shared_ptr<IGameCoreContent> Get(const GameId& gameId) const override;

private:
    std::map<GameId, std::shared_ptr<IGameCoreContent>> contentByGame_;
};

class GameContentRegistrySystemComposer : public SystemComposition::ISystemComposer {
public:
    // The registry starts empty and exists as soon as the composer does, so others can take the
    // pointer and register their content later.
    GameContentRegistrySystemComposer() : contentRegistry(std::make_shared<GameContentRegistry>()) {}

    std::shared_ptr<IGameContentRegistry> contentRegistry;
};

} // namespace KorvaneModules::GamesHub::GameCore
