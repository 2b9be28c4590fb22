#pragma once

#include "board/assembly/GameboardSession.h"
#include "board/rules/boosters/IPreGameBoosterPlacer.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class IGameBoard;

// What the level-testing tool is about to place, as the statistics read it.
struct PreGameBoosterSpawnerConfig {
    std::int32_t winStrikeLevel = 0;
    bool unlimitedBomb = false;
    bool unlimitedMagic = false;
    bool unlimitedRocket = false;
};

// The level-testing tool's choice of pre-game boosters.
class IPreGameBoosterTesterConfiguration {
public:
    virtual ~IPreGameBoosterTesterConfiguration() = default;
    virtual std::vector<std::string> PreGameBoosters() const = 0;
    // Without a win streak of its own: the pre-level item ids of the chosen boosters.
    virtual PreGameBoosterSpawnerConfig SpawnerConfig() const;
};

// A developer tool: once the session's board is initialised and stable it places the configured
// pre-game boosters, once. Without a configuration, a placer or any booster it does nothing.
class PreGameBoosterTester {
public:
    PreGameBoosterTester(const IGameboardSession& session, IGameboardSessionBoard& board,
                         std::shared_ptr<const IPreGameBoosterTesterConfiguration> configuration,
                         std::shared_ptr<IPreGameBoosterPlacer> placer);
    bool HasPlacedBoosters() const { return placed_; }
    // Raised right before a tester places its boosters, with the board they go on: boards side by
    // side each hear only their own. Heard on the tester's thread only.
    static Engine::Signal<const IGameBoard&, const PreGameBoosterSpawnerConfig&>& WillSpawnPGBs();

private:
    void OnTicked();

    const IGameboardSession& session_;
    IGameboardSessionBoard& board_;
    std::shared_ptr<const IPreGameBoosterTesterConfiguration> configuration_;
    std::vector<std::string> boosters_;
    std::shared_ptr<IPreGameBoosterPlacer> placer_;
    bool placed_ = false;
    Engine::Subscription onTicked_;
};

// Attaches a pre-game booster tester to every session the wrapped access makes.
class GameboardAccessWithPGBFeature final : public IGameboardAccess {
public:
    GameboardAccessWithPGBFeature(
        std::shared_ptr<IGameboardAccess> gameboardAccess,
        std::shared_ptr<const IPreGameBoosterTesterConfiguration> configuration = nullptr,
        std::shared_ptr<IPreGameBoosterPlacer> placer = nullptr)
        : gameboardAccess_(std::move(gameboardAccess)), configuration_(std::move(configuration)),
          placer_(std::move(placer)) {}
    using IGameboardAccess::CreateSession;
    std::shared_ptr<IGameboardSession>
    CreateSession(std::shared_ptr<ILevelAsset> levelAsset,
                  std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult,
                  std::shared_ptr<IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
                  std::shared_ptr<const ISuperMagicEvent> superMagicEvent,
                  GameboardInitializationMode gameboardInitializationMode) override;

private:
    std::shared_ptr<IGameboardAccess> gameboardAccess_;
    std::shared_ptr<const IPreGameBoosterTesterConfiguration> configuration_;
    std::shared_ptr<IPreGameBoosterPlacer> placer_;
};

} // namespace BoardEngine
