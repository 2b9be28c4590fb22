#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "game/games_hub/GameId.h"
#include "game/level_end_flow/ContinueFlow.h"

#include <memory>
#include <unordered_map>

namespace KorvaneModules::GamesHub {
class ISelectedGameProvider;
}

// The play-flow assets a game core may bring; the level end asks the selected game's first.
namespace Client::RaviZezu {

// The assets' one member is the out-of-moves view instantiator the level end reads.
class IRaviZezuAssets : public LevelEndFlow::IOutOfMovesPlayFlowAssets {};

class IRaviZezuAssetsRegistry {
public:
    virtual ~IRaviZezuAssetsRegistry() = default;
    // A second registration for the same game replaces the first.
    virtual void Register(const KorvaneModules::GamesHub::GameId& gameId,
                          std::shared_ptr<IRaviZezuAssets> assets) = 0;
    virtual bool TryGet(const KorvaneModules::GamesHub::GameId& gameId,
                        std::shared_ptr<IRaviZezuAssets>& assets) = 0;
};

class RaviZezuAssetsRegistry final : public IRaviZezuAssetsRegistry {
public:
    void Register(const KorvaneModules::GamesHub::GameId& gameId,
                  std::shared_ptr<IRaviZezuAssets> assets) override {
        assets_[gameId] = std::move(assets);
    }
    bool TryGet(const KorvaneModules::GamesHub::GameId& gameId,
                std::shared_ptr<IRaviZezuAssets>& assets) override;

private:
    std::unordered_map<KorvaneModules::GamesHub::GameId, std::shared_ptr<IRaviZezuAssets>,
                       KorvaneModules::GamesHub::GameIdHash>
        assets_;
};

// The assets of the game selected at the moment of each call; none for a game without any.
class MultiGameRaviZezuAssetsDecorator final : public IRaviZezuAssets {
public:
    MultiGameRaviZezuAssetsDecorator(
        std::shared_ptr<IRaviZezuAssetsRegistry> registry,
        std::shared_ptr<KorvaneModules::GamesHub::ISelectedGameProvider> selectedGame)
        : registry_(std::move(registry)), selectedGame_(std::move(selectedGame)) {}
    std::shared_ptr<LevelEndFlow::IOutOfMovesViewInstantiator> OutOfMovesViewInstantiator() override;

private:
    std::shared_ptr<IRaviZezuAssetsRegistry> registry_;
    std::shared_ptr<KorvaneModules::GamesHub::ISelectedGameProvider> selectedGame_;
};

// A game core's assets that bring no view of their own.
class GameCoreRaviZezuAssets final : public IRaviZezuAssets {
public:
    std::shared_ptr<LevelEndFlow::IOutOfMovesViewInstantiator> OutOfMovesViewInstantiator() override {
        return nullptr;
    }
};

class NullRaviZezuAssets final : public IRaviZezuAssets {
public:
    std::shared_ptr<LevelEndFlow::IOutOfMovesViewInstantiator> OutOfMovesViewInstantiator() override {
        return nullptr;
    }
};

class RaviZezuAssetsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit RaviZezuAssetsSystemComposer(
        std::shared_ptr<KorvaneModules::GamesHub::ISelectedGameProvider> selectedGameProvider);

    std::shared_ptr<IRaviZezuAssetsRegistry> raviZezuAssetsRegistry;
    std::shared_ptr<IRaviZezuAssets> raviZezuAssets;
    // The same decorator, as the level end reads it.
    std::shared_ptr<LevelEndFlow::IOutOfMovesPlayFlowAssets> outOfMovesPlayFlowAssets;
};

void RegisterPlayFlowAssetsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::RaviZezu
