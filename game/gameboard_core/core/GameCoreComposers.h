/*
 * Declares the composers that put the board game together, each doing its work in the constructor
 * and leaving its results in public fields. The container supplies the constructor arguments, and
 * a field of one composer can be the argument of another: the progression made by the first is
 * what the last one builds the game on. The fields are plain shared pointers with no accessor, so
 * they are meant to be read after construction and not reassigned.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace Client::LevelProgress {
// Forward declarations are enough throughout, since the composers only hold or pass shared
// pointers to these types. Code that calls a method on one, or converts it to a base, must include
// its full header.
class IMovesAdjustment;
}
namespace BoardEngine {
class IDDALevelAttemptsReader;
class IDDASpawnRatioConfigProvider;
class IDynamicDifficultyAdjustmentFactory;
class IDDASpawnRatioConfigProviderRegistry;
class IGameboardAccess;
class IGameboardConfig;
class IGameBoardClientInputBlocker;
class IGameBoardTickerFactory;
class ILevelCompletionCheckerFactory;
class ILevelRecorder;
class ILevelRecorderMovesAdjustmentFactory;
class ILevelStatsRecorder;
class IMinimumMovesProvider;
class IVisualPieceOverrideProvider;
} // namespace BoardEngine
namespace KorvaneModules::GamesHub {
class IGame;
class IGameRegistry;
namespace Progression {
class IMultiGameMainProgressionModel;
}
} // namespace KorvaneModules::GamesHub
namespace KorvaneModules::PersistentObjectPooling {
class IPersistentObjectPoolsCache;
}
namespace KorvaneModules::TieredPerformance {
class IDeviceTier;
}

namespace BrisevaleGameboardGameCore {

class IBrisevaleGameboardGameCoreProgression;
class ILevelBoardStateReader;

// Registers the game and its main level database with the multi-game progression.
class BrisevaleGameboardGameCoreProgressionSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The model must not be null: the constructor calls it at once to register the game.
    explicit BrisevaleGameboardGameCoreProgressionSystemComposer(
        const std::shared_ptr<KorvaneModules::GamesHub::Progression::IMultiGameMainProgressionModel>& model);

    std::shared_ptr<IBrisevaleGameboardGameCoreProgression> progression;
};

// The game core's difficulty data: the mock, which switches dynamic difficulty off.
class GameboardRuntimeDDASpawnRatioSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Keeps no field; its whole effect is the provider left in the registry, which must not be
    // null.
    explicit GameboardRuntimeDDASpawnRatioSystemComposer(
        const std::shared_ptr<BoardEngine::IDDASpawnRatioConfigProviderRegistry>& registry);
};

// The board engine access every board session of the game core is created through: the engine's
// own, the pre-game booster tester around it, and the tracking the board-state reader reads.
class GameboardRuntimeAccessSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The order of these parameters is repeated in the type registration and has to stay in step
    // with it. The null default for movesAdjustment serves direct calls that leave it out; the
    // adjusting wrapper is built in either case and is handed whatever came in.
    GameboardRuntimeAccessSystemComposer(
        std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolsCache> poolsCache,
        std::shared_ptr<BoardEngine::ILevelRecorder> levelRecorder,
        std::shared_ptr<BoardEngine::ILevelStatsRecorder> levelStatsRecorder,
        std::shared_ptr<BoardEngine::IGameboardConfig> gameboardConfig,
        std::shared_ptr<KorvaneModules::TieredPerformance::IDeviceTier> deviceTier,
        std::shared_ptr<BoardEngine::IDDASpawnRatioConfigProvider> ddaSpawnRatioConfigProvider,
        std::shared_ptr<BoardEngine::IDDALevelAttemptsReader> ddaLevelAttemptsReader,
        std::shared_ptr<BoardEngine::IMinimumMovesProvider> minimumMovesProvider,
        std::shared_ptr<BoardEngine::IGameBoardTickerFactory> gameBoardTickerFactory,
        std::shared_ptr<BoardEngine::IGameBoardClientInputBlocker> clientInputBlocker,
        std::shared_ptr<BoardEngine::ILevelRecorderMovesAdjustmentFactory> movesAdjustmentFactory,
        std::shared_ptr<BoardEngine::IVisualPieceOverrideProvider> visualPieceOverrideProvider,
        std::shared_ptr<BoardEngine::ILevelCompletionCheckerFactory> levelCompletionCheckerFactory,
        std::shared_ptr<BoardEngine::IDynamicDifficultyAdjustmentFactory> dynamicDifficultyAdjustmentFactory,
        std::shared_ptr<Client::LevelProgress::IMovesAdjustment> movesAdjustment = nullptr);

    // The outermost wrapper. Sessions created through an inner access would bypass the tracking
    // and stay unknown to levelBoardStateReader.
    std::shared_ptr<BoardEngine::IGameboardAccess> gameboardAccess;
    std::shared_ptr<ILevelBoardStateReader> levelBoardStateReader;
};

// Makes the game core and registers it with the games hub.
class BrisevaleGameboardGameCoreSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    BrisevaleGameboardGameCoreSystemComposer(
        const std::shared_ptr<KorvaneModules::GamesHub::IGameRegistry>& gameRegistry,
        std::shared_ptr<IBrisevaleGameboardGameCoreProgression> progression);

    // The same object that was registered with the hub, held by its interface.
    std::shared_ptr<KorvaneModules::GamesHub::IGame> brisevaleGameboardGame;
};

// Describes these composers, and the recorder composers they rely on, to the reflection registry.
void RegisterGameboardGameCoreTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BrisevaleGameboardGameCore
