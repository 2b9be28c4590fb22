#pragma once

#include "board/engine/board/BoardEnvironment.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/level_data/LevelEnums.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace BoardEngine {

namespace Lightning {
struct LightningStormTimings;
}

class AttackSystem;
class BoardCoreAssets;
class BoardInput;
class CageSystem;
class ClusterSystem;
class ConfigSystem;
class IBoardInput;
class IComboMergeTimings;
class IGameBoardClientInputBlocker;
class IGameboardConfig;
class IGoalsTracker;
class IGravitySystem;
class ILevelCompletionCheckerFactory;
class IMinimumMovesProvider;
class IDynamicDifficultyAdjustmentFactory;
class InputBlockingSystem;
class ISpawnerSystem;
class ISuperMagicEvent;
class IVisualPieceOverrideProvider;
class MagicBlockingSystem;
class MagicFlaskChoice;
class TutorialBoosterHandlerSlot;
class MovesBasedBlockingSystem;
class PowerComboSystem;
class PowerHitsCommunicator;
class MovesTracker;
class PieceTrackingListFactory;
class GoalLogicFactoryRegistry;
class HittableSpawnerSystem;
class PortalSystem;
class StabilityMonitoringSystem;
class BoosterSystem;
struct ElementSystemContext;
namespace TargetValueEvaluation {
class ITargetEvaluationSystem;
}
} // namespace BoardEngine
namespace KorvaneModules::DynamicLevelTutorials {
class IDynamicTutorialSystemFactory;
}
namespace BoardEngine {
using KorvaneModules::DynamicLevelTutorials::IDynamicTutorialSystemFactory;

// The engine options of one board.
struct BoardParams {
    bool EnableGravity = true;
    bool EnableHintAndShuffleSystem = true;
    bool DisableGoalsTracking = false;
    LevelType levelType = LevelType::Normal;
};

struct BoardFoundationSystems {
    std::shared_ptr<PieceTrackingListFactory> PieceTrackingListFactory;
    std::shared_ptr<GoalLogicFactoryRegistry> GoalLogicFactoryRegistry;
    BoardEngine::ConfigSystem* ConfigSystem = nullptr;
    IBoardInput* BoardInput = nullptr;
    BoardEngine::MovesTracker* MovesTracker = nullptr;
};

struct BoardCoreSystems {
    IGoalsTracker* GoalsTracker = nullptr;
    IGravitySystem* GravitySystem = nullptr;
    BoardEngine::ClusterSystem* ClusterSystem = nullptr;
    ISpawnerSystem* SpawnerSystem = nullptr;
    BoardEngine::AttackSystem* AttackSystem = nullptr;
    BoardEngine::CageSystem* CageSystem = nullptr; // none without board input
    BoardEngine::InputBlockingSystem* InputBlockingSystem = nullptr;
    BoardEngine::MovesBasedBlockingSystem* MovesBasedBlockingSystem = nullptr;
    BoardEngine::MagicBlockingSystem* MagicBlockingSystem = nullptr;
    BoardEngine::PowerComboSystem* PowerComboSystem = nullptr;
    BoardEngine::PortalSystem* PortalSystem = nullptr; // none when gravity is off
};

struct BoardTargetingSystems {
    StabilityMonitoringSystem* Stability = nullptr;
    BoardEngine::BoosterSystem* BoosterSystem = nullptr;
    TargetValueEvaluation::ITargetEvaluationSystem* TargetEvaluationSystem =
        nullptr; // none when goals are not tracked
};

struct BoardPieceFeatureSystems {
    BoardEngine::HittableSpawnerSystem* HittableSpawnerSystem = nullptr;
};

class ILevelTypeRuntimeGameboardFactory {
public:
    virtual ~ILevelTypeRuntimeGameboardFactory() = default;
    virtual BoardEngine::LevelType levelType() const = 0;
    // Stateless: one factory per level type serves every board.
    virtual std::shared_ptr<IGravitySystem>
    CreateGravitySystem(GameBoard& gameBoard, std::int32_t seed, const BoardParams& boardParams,
                        std::shared_ptr<const IGameboardConfig> configSystem) const = 0;
    virtual std::shared_ptr<ISpawnerSystem> CreateSpawnerSystem(GameBoard& gameBoard,
                                                                ClusterSystem& clusterSystem,
                                                                std::int32_t seed,
                                                                const BoardParams& boardParams) const = 0;
    virtual void AttachCustomSystems(GameBoard& gameBoard, std::int32_t seed,
                                     const BoardParams& boardParams) const = 0;
};

class BaseLevelTypeRuntimeGameboardFactory : public ILevelTypeRuntimeGameboardFactory {
public:
    std::shared_ptr<IGravitySystem>
    CreateGravitySystem(GameBoard& gameBoard, std::int32_t seed, const BoardParams& boardParams,
                        std::shared_ptr<const IGameboardConfig> configSystem) const override;
    std::shared_ptr<ISpawnerSystem> CreateSpawnerSystem(GameBoard& gameBoard, ClusterSystem& clusterSystem,
                                                        std::int32_t seed,
                                                        const BoardParams& boardParams) const override;
    void AttachCustomSystems(GameBoard&, std::int32_t, const BoardParams&) const override {}
};

namespace Factories {
class NormalBaseLevelRuntimeGameboardFactory final : public BaseLevelTypeRuntimeGameboardFactory {
public:
    BoardEngine::LevelType levelType() const override { return LevelType::Normal; }
};
class ChallengeRuntimeGameboardFactory final : public BaseLevelTypeRuntimeGameboardFactory {
public:
    BoardEngine::LevelType levelType() const override { return LevelType::Challenge; }
};
class BonusBaseLevelRuntimeGameboardFactory final : public BaseLevelTypeRuntimeGameboardFactory {
public:
    BoardEngine::LevelType levelType() const override { return LevelType::Bonus; }
};
class TimedBonusBaseLevelRuntimeGameboardFactory final : public BaseLevelTypeRuntimeGameboardFactory {
public:
    BoardEngine::LevelType levelType() const override { return LevelType::TimedBonus; }
};
class TimedGoalsBaseLevelGameBoardFactory final : public BaseLevelTypeRuntimeGameboardFactory {
public:
    BoardEngine::LevelType levelType() const override { return LevelType::TimedGoals; }
};
} // namespace Factories

struct LevelTypeGameboardFactoryRegistry {
    // Raises a not-implemented error for a level type without a factory (Scrolling).
    static const ILevelTypeRuntimeGameboardFactory& GetFactory(LevelType levelType);
};

// Everything a board and its systems take from outside the board. Two boards share only what
// their makers give both; boards that run at once on different threads take their own assets,
// settings, clocks and level assets (each caches what it has read).
struct BoardCollaborators {
    // Tuning objects that stand before what the board reads from the resources (tools and tests
    // set some); none: every one is read.
    std::shared_ptr<const IGameBoardSetupRepository> boardSettings;
    // Where the piece definitions come from; none: the environment's caches' for the resource root,
    // with the game's piece components (and the resources' tuning, shared too when
    // `boardSettings` is none).
    std::shared_ptr<BoardCoreAssets> assets;
    // The board's clock, seed source and the caches it shares with the maker's other boards.
    BoardEnvironment environment;
    std::shared_ptr<IDynamicTutorialSystemFactory> dynamicTutorialsFactory;
    // Where the board's use-booster tutorial steps find the screen's booster handler; none: they
    // use a stand-by handler of their own.
    std::shared_ptr<TutorialBoosterHandlerSlot> tutorialBoosterHandlers;
    // The run's motion tuning (`GameboardConfigSystemComposer`); none: the built-in defaults.
    std::shared_ptr<const IGameboardConfig> gameboardConfig;
    std::shared_ptr<const IMinimumMovesProvider> minimumMovesProvider;
    std::shared_ptr<ILevelCompletionCheckerFactory> levelCompletionCheckerFactory;
    // None: spawner weights stay as the level gives them.
    std::shared_ptr<IDynamicDifficultyAdjustmentFactory> dynamicDifficultyAdjustmentFactory;
    // None: the event is off for the attempt.
    std::shared_ptr<const ISuperMagicEvent> superMagicEvent;
    // A developer's forced flask, read once when the board is built; none: the event decides.
    std::shared_ptr<const MagicFlaskChoice> magicFlaskChoice;
    // The run's single blocker, through which the level flows keep taps off the board while their
    // views are up; none: the board has no client blocking.
    std::shared_ptr<const IGameBoardClientInputBlocker> clientInputBlocker;
    // The run's view overrides, read once when the board is built; none: no overrides.
    std::shared_ptr<const IVisualPieceOverrideProvider> visualPieceOverrideProvider;
    // The combo views' merge lengths, so that a board without views waits them too; none: only
    // views set them.
    std::shared_ptr<const IComboMergeTimings> comboMergeTimings;
    // The lightning view's pacing, so that a storm on a board without views waits it too; none: such
    // a storm lands its strikes at once.
    std::shared_ptr<const Lightning::LightningStormTimings> lightningStormTimings;
};

// One row of the registration table: the order fixes loading, starting and ticking.
struct BoardAssemblyRow {
    int number;
    const char* system;
    bool ticked;
    bool loadsLevelData;
    const char* boundAs; // empty when not bound to an interface
    bool assembled;      // false while the system's class does not exist yet
};

struct RuntimeGameBoardFactory {
    // Registered, neither loaded nor started.
    static std::unique_ptr<GameBoard> CreateEngine(std::int32_t seed, const BoardParams* boardParams,
                                                   std::type_index levelAssetType,
                                                   const BoardCollaborators& collaborators);

    // All 67 rows in registration order: the core's, each element module's system right after the
    // row it names.
    static const std::vector<BoardAssemblyRow>& RegistrationTable();
};

struct BoardFoundationSystemsFactory {
    static BoardFoundationSystems Create(GameBoard& gameBoard, const BoardCollaborators& collaborators,
                                         ElementSystemContext& elements);
};
struct BoardCoreSystemsFactory {
    static BoardCoreSystems Create(GameBoard& gameBoard, const BoardFoundationSystems& foundationSystems,
                                   std::int32_t seed, const BoardParams& boardParams,
                                   const ILevelTypeRuntimeGameboardFactory& levelTypeFactory,
                                   const BoardCollaborators& collaborators, ElementSystemContext& elements);
    static void CreatePowerSystems(GameBoard& gameBoard, const BoardFoundationSystems& foundationSystems,
                                   BoardCoreSystems& systems, bool enableGravity,
                                   const IGameboardConfig& gameboardConfig, ElementSystemContext& elements);
};
struct BoardTargetingSystemsFactory {
    static BoardTargetingSystems Create(GameBoard& gameBoard, const BoardFoundationSystems& foundationSystems,
                                        const BoardCoreSystems& coreSystems, ElementSystemContext& elements);
};
struct BoardPieceFeatureSystemsFactory {
    static BoardPieceFeatureSystems
    Create(GameBoard& gameBoard, const BoardFoundationSystems& foundationSystems,
           const BoardCoreSystems& coreSystems, const BoardTargetingSystems& targetingSystems,
           const BoardCollaborators& collaborators, ElementSystemContext& elements);
};
struct BoardSupportSystemsFactory {
    static void Create(GameBoard& gameBoard, const BoardFoundationSystems& foundationSystems,
                       const BoardCoreSystems& coreSystems, const BoardTargetingSystems& targetingSystems,
                       const BoardPieceFeatureSystems& pieceFeatureSystems, const BoardParams& boardParams,
                       const BoardCollaborators& collaborators, ElementSystemContext& elements);
};

} // namespace BoardEngine
