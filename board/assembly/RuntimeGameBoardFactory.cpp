#include "board/assembly/RuntimeGameBoardFactory.h"

#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/areas/UnlockableAreasSystem.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardCaches.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/clusters/ClusterInputSystem.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/FormationSettings.h"
#include "board/engine/clusters/NormalPiecesOverviewSystem.h"
#include "board/engine/clusters/RandomMatchColorsAssignmentSystem.h"
#include "board/engine/gravity/FallThroughSystem.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/gravity/GravitySystem.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/level_data/LevelUnboxingSystem.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/recorder/SuperMagicEvent.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/engine/spawning/LevelRegionSystem.h"
#include "board/engine/spawning/SpawnerSystem.h"
#include "board/engine/tutorials/DynamicTutorialSystem.h"
#include "board/engine/tutorials/DynamicTutorialSystemFactory.h"
#include "board/engine/tutorials/SwapTutorialSystem.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectableSystem.h"
#include "board/rules/boosters/BoosterLightning.h"
#include "board/rules/boosters/BoosterPriorityGroupsSystem.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/FirstRocketDirectionSystem.h"
#include "board/rules/boosters/LightningSettings.h"
#include "board/rules/bubbles/Bubbles.h"
#include "board/rules/cage/CageSystem.h"
#include "board/rules/combos/BombComboSettings.h"
#include "board/rules/combos/MagicComboSettingsLoader.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/combos/PropellerComboSettings.h"
#include "board/rules/compass/Compass.h"
#include "board/rules/contiguous_blocker/ContiguousBlocker.h"
#include "board/rules/difficulty/DifficultyServices.h"
#include "board/rules/difficulty/DynamicDifficultyAdjustment.h"
#include "board/rules/drop_collector/DropCollector.h"
#include "board/rules/dynamic_tutorial/SolleryDynamicTutorialSystem.h"
#include "board/rules/element_support/ClientInputBlocking.h"
#include "board/rules/element_support/ConfigSystem.h"
#include "board/rules/element_support/DisabledGoalsTracker.h"
#include "board/rules/endless_collector/EndlessCollector.h"
#include "board/rules/folding_piece/FoldingPiece.h"
#include "board/rules/frog/Frog.h"
#include "board/rules/furnace/Furnace.h"
#include "board/rules/gatherer/Gatherer.h"
#include "board/rules/healable/Healable.h"
#include "board/rules/hidden_compartment/HiddenCompartment.h"
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"
#include "board/rules/layer_hittable_spawner/LayerHittableSpawner.h"
#include "board/rules/mailbox/Mailbox.h"
#include "board/rules/mega_multi_color_blocker/MegaMultiColorBlocker.h"
#include "board/rules/mud_overlay/MudOverlay.h"
#include "board/rules/multi_color_blocker/MultiColorBlocker.h"
#include "board/rules/owl_nest/OwlNest.h"
#include "board/rules/pendant/Pendant.h"
#include "board/rules/popsicles/Popsicles.h"
#include "board/rules/power/InputBlockingSystem.h"
#include "board/rules/power/MagicComboDetonatorSystem.h"
#include "board/rules/power/MagicConsoleCommands.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "board/rules/power/SmfMovesAdjustmentSystem.h"
#include "board/rules/proximity/BoardProximitySystem.h"
#include "board/rules/proximity/ProximityCalculatorsTemplate.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/rules/seekers/SeekerSystem.h"
#include "board/rules/soil_blocker/SoilBlocker.h"
#include "board/rules/spreadable/SpreadableBlocker.h"
#include "board/rules/switch_collectables/SwitchCollectables.h"
#include "board/rules/targets/TargetEvaluationSystem.h"
#include "board/rules/tutorials/BoardTutorialSteps.h"
#include "board/rules/visual_overriding/VisualPieceOverriding.h"
#include "board/rules/window/Window.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/storage/Resources.h"

#include <filesystem>
#include <string>

namespace BoardEngine {
namespace {

std::string LevelTypeText(LevelType type) {
    const char* name = LevelTypeName(type);
    return name != nullptr ? name : std::to_string(static_cast<int>(type));
}

// The maker's settings with the tuning read from the resources underneath; the maker's own
// objects win, so a test or tool that sets one keeps it.
class LayeredBoardSetup final : public IGameBoardSetupRepository {
public:
    LayeredBoardSetup(std::shared_ptr<const IGameBoardSetupRepository> base,
                      std::shared_ptr<GameBoardSetupRepository> loaded)
        : base_(std::move(base)), loaded_(std::move(loaded)) {}

protected:
    void* Find(std::type_index type) const override {
        if (void* own = base_->FindByType(type)) return own;
        return loaded_->FindByType(type);
    }

private:
    std::shared_ptr<const IGameBoardSetupRepository> base_;
    std::shared_ptr<GameBoardSetupRepository> loaded_;
};

// Only what the maker's settings lack is read, each file validated by its own reader. The reward
// table names piece ids, so it is read against the definitions the board will use.
std::shared_ptr<const IGameBoardSetupRepository>
ReadSetupForBoard(const PieceDefinitions& definitions,
                  std::shared_ptr<const IGameBoardSetupRepository> settings) {
    if (!settings) settings = std::make_shared<GameBoardSetupRepository>();
    auto loaded = std::make_shared<GameBoardSetupRepository>();
    bool any = false;
    if (settings->Get<FormationSettings>() == nullptr) {
        loaded->Set(FormationSettings::Load(definitions));
        any = true;
    }
    if (settings->Get<BombComboSettings>() == nullptr) {
        loaded->Set(BombComboSettings::Load());
        any = true;
    }
    if (settings->Get<MagicComboSettings>() == nullptr) {
        loaded->Set(MagicComboSettingsLoader::Load());
        any = true;
    }
    if (settings->Get<PropellerComboSettings>() == nullptr) {
        loaded->Set(PropellerComboSettings::Load());
        any = true;
    }
    if (settings->Get<ShuffleSettings>() == nullptr) {
        loaded->Set(ShuffleSettings::Load(definitions));
        any = true;
    }
    if (settings->Get<BoosterSettings>() == nullptr) {
        loaded->Set(BoosterSettings::Load());
        any = true;
    }
    if (settings->Get<Furnace::FireballSettings>() == nullptr) {
        loaded->Set(Furnace::FireballSettings::Load());
        any = true;
    }
    if (settings->Get<Lightning::LightningSettings>() == nullptr) {
        loaded->Set(Lightning::LightningSettings::Load());
        any = true;
    }
    if (settings->Get<SpreadeableBlockerSystemSetup>() == nullptr) {
        loaded->Set(SpreadeableBlockerSystemSetup::Load());
        any = true;
    }
    if (!any) return settings;
    return std::make_shared<LayeredBoardSetup>(settings, std::move(loaded));
}

// A maker that gives no settings gets the tuning read from the resources, which is the same for
// every board of these definitions and root: it is read once and kept with the assets the
// definitions came from, shared, read-only, by their boards (one thread's, as the assets are; some
// settings memoise what they work out).
std::shared_ptr<const IGameBoardSetupRepository>
SetupForBoard(BoardCoreAssets& assets, const std::shared_ptr<const PieceDefinitions>& definitions,
              std::shared_ptr<const IGameBoardSetupRepository> settings) {
    if (settings) return ReadSetupForBoard(*definitions, std::move(settings));
    return assets.ResourceSetup(definitions, [&] { return ReadSetupForBoard(*definitions, nullptr); });
}

// The maker's setup, else the loaded one; a copy, which the system keeps for the board's life.
std::shared_ptr<const SpreadeableBlockerSystemSetup>
SpreadableBlockerSetupOf(const IGameBoardSetupRepository& setup) {
    if (const auto* stored = setup.Get<SpreadeableBlockerSystemSetup>())
        return Fibers::MakePooledShared<SpreadeableBlockerSystemSetup>(*stored);
    return Fibers::MakePooledShared<SpreadeableBlockerSystemSetup>();
}

template <class T> T* Register(GameBoard& board, std::shared_ptr<T> system) {
    return board.AddSystem(std::move(system));
}

} // namespace

// ---- level types ------------------------------------------------------------------------------

std::shared_ptr<IGravitySystem> BaseLevelTypeRuntimeGameboardFactory::CreateGravitySystem(
    GameBoard& gameBoard, std::int32_t, const BoardParams& boardParams,
    std::shared_ptr<const IGameboardConfig> configSystem) const {
    if (boardParams.EnableGravity)
        return Fibers::MakePooledShared<GravitySystem>(gameBoard, std::move(configSystem));
    return Fibers::MakePooledShared<DisabledGravitySystem>();
}

std::shared_ptr<ISpawnerSystem>
BaseLevelTypeRuntimeGameboardFactory::CreateSpawnerSystem(GameBoard& gameBoard, ClusterSystem&, std::int32_t,
                                                          const BoardParams&) const {
    return Fibers::MakePooledShared<TopSpawnerSystem>(gameBoard);
}

const ILevelTypeRuntimeGameboardFactory& LevelTypeGameboardFactoryRegistry::GetFactory(LevelType levelType) {
    static const std::vector<std::shared_ptr<const ILevelTypeRuntimeGameboardFactory>> factoryList = {
        std::make_shared<Factories::NormalBaseLevelRuntimeGameboardFactory>(),
        std::make_shared<Factories::ChallengeRuntimeGameboardFactory>(),
        std::make_shared<Factories::BonusBaseLevelRuntimeGameboardFactory>(),
        std::make_shared<Factories::TimedBonusBaseLevelRuntimeGameboardFactory>(),
        std::make_shared<Factories::TimedGoalsBaseLevelGameBoardFactory>()};
    static const std::map<LevelType, const ILevelTypeRuntimeGameboardFactory*> factories = [] {
        std::map<LevelType, const ILevelTypeRuntimeGameboardFactory*> map;
        for (const auto& factory : factoryList)
            if (!map.emplace(factory->levelType(), factory.get()).second)
                throw System::ArgumentException("Two level-type factories for " +
                                                LevelTypeText(factory->levelType()));
        return map;
    }();
    auto it = factories.find(levelType);
    if (it == factories.end())
        throw System::NotImplementedException("Missing level ILevelTypeGameboardFactory for " +
                                              LevelTypeText(levelType));
    return *it->second;
}

// ---- the five steps ------------------------------------------------------------------------------

BoardFoundationSystems BoardFoundationSystemsFactory::Create(GameBoard& gameBoard,
                                                             const BoardCollaborators& collaborators) {
    BoardFoundationSystems systems;
    systems.PieceTrackingListFactory =
        Fibers::MakePooledShared<PieceTrackingListFactory>(gameBoard.Pieces(), gameBoard.Cells());
    systems.GoalLogicFactoryRegistry = Fibers::MakePooledShared<GoalLogicFactoryRegistry>(gameBoard.Pieces());
    gameBoard.KeepAlive(systems.PieceTrackingListFactory);
    gameBoard.KeepAlive(systems.GoalLogicFactoryRegistry);

    auto* overview = Register(gameBoard, Fibers::MakePooledShared<NormalPiecesOverviewSystem>(
                                             gameBoard.Pieces(), gameBoard.Cells())); // 1
    gameBoard.RegisterSystemByInterfaceType<INormalPiecesOverview>(overview);
    Register(gameBoard, Fibers::MakePooledShared<EndlessCollectorSystem>(
                            gameBoard.Pieces(), *systems.PieceTrackingListFactory,
                            *systems.GoalLogicFactoryRegistry));            // 2
    Register(gameBoard, Fibers::MakePooledShared<PowerHitsCommunicator>()); // 3
    systems.ConfigSystem =
        Register(gameBoard, Fibers::MakePooledShared<ConfigSystem>(collaborators.gameboardConfig)); // 4
    auto* input = Register(gameBoard, BoardInputFactory::Create(gameBoard));                        // 5
    systems.BoardInput = input;
    // Made before the moves adjustment that needs it, registered after it so that the adjustment
    // reads the level data first.
    auto tracker = Fibers::MakePooledShared<MovesTracker>(*input, collaborators.minimumMovesProvider);
    Register(gameBoard, Fibers::MakePooledShared<SmfMovesAdjustmentSystem>(collaborators.superMagicEvent,
                                                                           *tracker)); // 6
    systems.MovesTracker = Register(gameBoard, tracker);                               // 7
    Register(gameBoard, Fibers::MakePooledShared<BoosterPriorityGroupsSystem>(gameBoard.Cells(),
                                                                              systems.MovesTracker)); // 8
    return systems;
}

BoardCoreSystems BoardCoreSystemsFactory::Create(GameBoard& gameBoard,
                                                 const BoardFoundationSystems& foundation, std::int32_t seed,
                                                 const BoardParams& boardParams,
                                                 const ILevelTypeRuntimeGameboardFactory& levelTypeFactory,
                                                 const BoardCollaborators& collaborators) {
    BoardCoreSystems systems;
    auto gravity =
        levelTypeFactory.CreateGravitySystem(gameBoard, seed, boardParams, foundation.ConfigSystem->Shared());
    auto cluster = Fibers::MakePooledShared<ClusterSystem>(gameBoard, gravity.get());

    // Before the goals tracker: its factory is registered and the chains linked when goals are made.
    Register(gameBoard, Fibers::MakePooledShared<RetractableBlockerSystem>(
                            gameBoard.Pieces(), *foundation.PieceTrackingListFactory,
                            *foundation.GoalLogicFactoryRegistry)); // 9
    Register(gameBoard, Fibers::MakePooledShared<WindowSystem>(gameBoard.Pieces(), gameBoard,
                                                               *foundation.GoalLogicFactoryRegistry)); // 10
    IGoalsTracker* goals = nullptr;                                                                    // 11
    if (boardParams.DisableGoalsTracking)
        goals = Register(gameBoard, Fibers::MakePooledShared<DisabledGoalsTracker>());
    else
        goals = Register(gameBoard, Fibers::MakePooledShared<GoalsTracker>(
                                        gameBoard.Pieces(), *foundation.PieceTrackingListFactory,
                                        *foundation.GoalLogicFactoryRegistry));
    systems.GoalsTracker = goals;
    if (goals != nullptr && collaborators.levelCompletionCheckerFactory) {
        auto checkers = collaborators.levelCompletionCheckerFactory->Create(*goals, *foundation.MovesTracker);
        if (checkers.WonChecker) Register(gameBoard, checkers.WonChecker);       // 12
        if (checkers.FailedChecker) Register(gameBoard, checkers.FailedChecker); // 13
    }
    IDynamicDifficultyAdjustmentSystem* difficulty = nullptr; // 14
    if (goals != nullptr && collaborators.dynamicDifficultyAdjustmentFactory)
        difficulty =
            Register(gameBoard, collaborators.dynamicDifficultyAdjustmentFactory->Create(
                                    gameBoard, gameBoard.CreateRandom(), *goals, *foundation.MovesTracker));
    auto* spawner = Register(
        gameBoard, levelTypeFactory.CreateSpawnerSystem(gameBoard, *cluster, seed, boardParams)); // 15
    gameBoard.RegisterSystemByInterfaceType<ISpawnerSystem>(spawner);
    if (auto* spawnerSystem = dynamic_cast<BaseSpawnerSystem*>(spawner);
        spawnerSystem != nullptr && difficulty)
        spawnerSystem->Hooks.adjustSpawnWeight = [difficulty](const Spawner& s) {
            return difficulty->AdjustSpawnWeight(s);
        };
    if (auto* spawnerSystem = dynamic_cast<BaseSpawnerSystem*>(spawner))
        spawnerSystem->Hooks.releasedPieceOf =
            [&definitions = gameBoard.Pieces().Definitions()](const std::string& id) -> const std::string* {
            if (!definitions.Contains(id)) return nullptr;
            const auto* layer = definitions.Get(id)->GetComponent<LayerHittableSpawner>();
            return layer != nullptr ? &layer->pieceToSpawn : nullptr;
        };
    systems.SpawnerSystem = spawner;
    if (foundation.BoardInput != nullptr)
        Register(gameBoard, Fibers::MakePooledShared<FrogSystem>(
                                *foundation.BoardInput, *foundation.PieceTrackingListFactory, *gravity,
                                gameBoard.Cells(), *cluster, gameBoard)); // 16

    Register(gameBoard, Fibers::MakePooledShared<LevelRegionSystem>(gameBoard, gravity.get())); // 17
    systems.AttackSystem =
        Register(gameBoard, Fibers::MakePooledShared<AttackSystem>(
                                gameBoard, Fibers::MakePooledShared<CellAttackResolver>(gameBoard))); // 18
    Register(gameBoard, Fibers::MakePooledShared<ContiguousBlockerSystem>(gameBoard));                // 19
    auto* gravityRaw = Register(gameBoard, gravity);                                                  // 20
    gameBoard.RegisterSystemByInterfaceType<IGravitySystem>(gravityRaw);
    systems.GravitySystem = gravityRaw;
    if (foundation.BoardInput != nullptr)
        systems.CageSystem = Register(
            gameBoard, Fibers::MakePooledShared<CageSystem>(gameBoard.Pieces(), *foundation.BoardInput,
                                                            *systems.AttackSystem)); // 21
    Register(gameBoard, Fibers::MakePooledShared<SpreadableBlockerSystem>(
                            gameBoard, SpreadableBlockerSetupOf(gameBoard.Setup()), systems.CageSystem,
                            *foundation.PieceTrackingListFactory)); // 22
    if (auto* input = dynamic_cast<BoardInput*>(foundation.BoardInput))
        systems.InputBlockingSystem =
            Register(gameBoard, Fibers::MakePooledShared<InputBlockingSystem>(*input)); // 23
    if (collaborators.clientInputBlocker && foundation.BoardInput != nullptr)
        Register(gameBoard,
                 Fibers::MakePooledShared<ClientInputBlockingSystem>(collaborators.clientInputBlocker,
                                                                     *foundation.BoardInput)); // 24
    // Taps on power pieces leave caged coordinates out.
    if (systems.CageSystem != nullptr)
        foundation.BoardInput->Runner().RegisterCellBlockerSystem(systems.CageSystem);
    Register(gameBoard,
             Fibers::MakePooledShared<UnlockableAreasSystem>(gameBoard.Cells(), gravityRaw, goals, spawner,
                                                             *gameBoard.Clock())); // 25
    systems.MovesBasedBlockingSystem =
        Register(gameBoard, Fibers::MakePooledShared<MovesBasedBlockingSystem>());                      // 26
    systems.MagicBlockingSystem = Register(gameBoard, Fibers::MakePooledShared<MagicBlockingSystem>()); // 27
    const std::optional<bool> forcedFlask =
        collaborators.magicFlaskChoice ? collaborators.magicFlaskChoice->UseSuperMagicFlask() : std::nullopt;
    if (collaborators.superMagicEvent)
        Register(gameBoard, Fibers::MakePooledShared<SuperMagicEventSystem>(*collaborators.superMagicEvent,
                                                                            forcedFlask)); // 28
    else
        Register(gameBoard, Fibers::MakePooledShared<SuperMagicEventSystem>(forcedFlask.value_or(false)));
    systems.ClusterSystem = cluster.get();
    gameBoard.KeepAlive(cluster); // registered in the piece-feature step (row 45)
    CreatePowerSystems(gameBoard, foundation, systems, boardParams.EnableGravity,
                       foundation.ConfigSystem->Get());
    systems.PowerComboSystem->SetMergeTimings(collaborators.comboMergeTimings);
    return systems;
}

void BoardCoreSystemsFactory::CreatePowerSystems(GameBoard& gameBoard,
                                                 const BoardFoundationSystems& foundation,
                                                 BoardCoreSystems& systems, bool enableGravity,
                                                 const IGameboardConfig& gameboardConfig) {
    Register(gameBoard, Fibers::MakePooledShared<MagicAttackingSystem>(
                            *systems.AttackSystem, gameBoard.Cells(), gameBoard.Pieces(),
                            gameBoard.GetSystem<SuperMagicEventSystem>())); // 29
    Register(gameBoard, Fibers::MakePooledShared<GathererSystem>(gameBoard.Pieces(), gameBoard.Cells(),
                                                                 gameBoard)); // 30
    auto* detonator =
        Register(gameBoard, Fibers::MakePooledShared<MagicComboDetonatorSystem>(
                                systems.MagicBlockingSystem, systems.GoalsTracker, gameBoard.Clock())); // 31
    // The combo's merge shows as long as a cluster's merge into its power piece.
    systems.PowerComboSystem = Register(gameBoard, Fibers::MakePooledShared<PowerComboSystem>(
                                                       gameBoard, gameBoard.GetSystem<BoardInput>(),
                                                       gameboardConfig.MergeDuration(), detonator)); // 32
    if (enableGravity)
        systems.PortalSystem = Register(
            gameBoard, Fibers::MakePooledShared<PortalSystem>(gameBoard, *systems.GravitySystem)); // 33
    systems.BubbleAttackSystem =
        Register(gameBoard, Fibers::MakePooledShared<BubbleAttackSystem>(
                                gameBoard.Pieces(), gameBoard.Cells(), *systems.AttackSystem,
                                *foundation.PieceTrackingListFactory,
                                *foundation.GoalLogicFactoryRegistry)); // 34
    auto* colours = Register(gameBoard, Fibers::MakePooledShared<RandomMatchColorsAssignmentSystem>(
                                            gameBoard, systems.SpawnerSystem, systems.ClusterSystem,
                                            systems.PortalSystem));                                  // 35
    Register(gameBoard, Fibers::MakePooledShared<MegaMultiColorBlockerSystem>(gameBoard, *colours)); // 36
}

BoardTargetingSystems BoardTargetingSystemsFactory::Create(GameBoard& gameBoard,
                                                           const BoardFoundationSystems& foundation,
                                                           const BoardCoreSystems& core) {
    BoardTargetingSystems systems;
    auto* stability =
        Register(gameBoard, Fibers::MakePooledShared<StabilityMonitoringSystem>(gameBoard)); // 37
    gameBoard.RegisterSystemByInterfaceType<IBoardStability>(stability);
    systems.Stability = stability;
    systems.BoosterSystem = Register(gameBoard, Fibers::MakePooledShared<BoosterSystem>(gameBoard)); // 38
    Register(gameBoard, Fibers::MakePooledShared<FirstRocketDirectionSystem>());                     // 39
    auto* seekers = Register(gameBoard, Fibers::MakePooledShared<SeekerSystem>(gameBoard));          // 40
    // Target values follow goals; a board that tracks none has nothing to aim at.
    if (core.GoalsTracker != nullptr) {
        TargetValueEvaluation::TargetEvaluationSystemFactory factory(
            gameBoard, *foundation.PieceTrackingListFactory, *core.GoalsTracker, *stability, seekers,
            core.AttackSystem);
        std::shared_ptr<TargetValueEvaluation::ITargetEvaluationSystem> targets = factory.Create();
        systems.TargetEvaluationSystem = Register(gameBoard, targets); // 41
        gameBoard.RegisterSystemByInterfaceType<TargetValueEvaluation::ITargetEvaluationSystem>(
            systems.TargetEvaluationSystem);
    }
    return systems;
}

BoardPieceFeatureSystems BoardPieceFeatureSystemsFactory::Create(GameBoard& gameBoard,
                                                                 const BoardFoundationSystems& foundation,
                                                                 const BoardCoreSystems& core,
                                                                 const BoardTargetingSystems& targeting,
                                                                 const BoardCollaborators& collaborators) {
    Register(gameBoard, Fibers::MakePooledShared<SwapTutorialSystem>(
                            gameBoard, [boosterHandlers = collaborators.tutorialBoosterHandlers] {
                                return MakeBoardTutorialStepLogics(boosterHandlers);
                            })); // 42
    Register(gameBoard,
             Fibers::MakePooledShared<DropCollectorSystem>(gameBoard, gameBoard.Cells(), gameBoard.Pieces(),
                                                           core.GravitySystem));                // 43
    Register(gameBoard, Fibers::MakePooledShared<LevelUnboxingSystem>(*foundation.BoardInput)); // 44
    // Made in the core step for the spawner, registered here so that it ticks after stability.
    Register(gameBoard, std::shared_ptr<ClusterSystem>(std::shared_ptr<void>(), core.ClusterSystem)); // 45
    // One class answers both of the tap's cluster interfaces; it has no row of its own and sits
    // right after the cluster system it reads.
    Register(gameBoard, Fibers::MakePooledShared<ClusterInputSystem>(
                            gameBoard, *core.ClusterSystem, foundation.ConfigSystem->Get().MergeDuration()));
    Register(gameBoard, Fibers::MakePooledShared<FallThroughSystem>(gameBoard, *core.GravitySystem,
                                                                    core.SpawnerSystem)); // 46
    BoardPieceFeatureSystems systems;
    if (foundation.BoardInput != nullptr)
        Register(gameBoard,
                 Fibers::MakePooledShared<HealableSystem>(core.PowerComboSystem, *foundation.BoardInput,
                                                          *foundation.PieceTrackingListFactory,
                                                          core.MovesBasedBlockingSystem)); // 47
    systems.HittableSpawnerSystem =
        Register(gameBoard, Fibers::MakePooledShared<HittableSpawnerSystem>(
                                gameBoard, gameBoard.Cells(), core.GoalsTracker, core.AttackSystem,
                                core.CageSystem, core.GravitySystem,
                                *targeting.Stability)); // 48
    Register(gameBoard, Fibers::MakePooledShared<LayerHittableSpawnerSystem>(
                            gameBoard.Pieces(), gameBoard.Cells(), core.AttackSystem, gameBoard,
                            core.GoalsTracker, core.PortalSystem)); // 49
    Register(gameBoard,
             Fibers::MakePooledShared<HiddenCompartmentSystem>(
                 gameBoard.Pieces(), gameBoard.CreateRandom(), *foundation.PieceTrackingListFactory,
                 *foundation.GoalLogicFactoryRegistry, core.GoalsTracker)); // 50
    Register(gameBoard,
             Fibers::MakePooledShared<AdjacentSwitchCollectableSystem>(
                 *foundation.MovesTracker, core.MovesBasedBlockingSystem, core.InputBlockingSystem,
                 core.PowerComboSystem, gameBoard.Pieces(), gameBoard.Cells(), gameBoard.CreateRandom(),
                 *foundation.PieceTrackingListFactory, *foundation.GoalLogicFactoryRegistry)); // 51
    Register(gameBoard, Fibers::MakePooledShared<SwitchCollectablePrioritySystem>(
                            gameBoard, foundation.MovesTracker, core.MovesBasedBlockingSystem,
                            core.InputBlockingSystem, core.PowerComboSystem, targeting.BoosterSystem)); // 52
    Register(gameBoard,
             Fibers::MakePooledShared<MultiColorBlockerSystem>(*foundation.PieceTrackingListFactory,
                                                               gameBoard.CreateRandom())); // 53
    Register(gameBoard, Fibers::MakePooledShared<SoilBlockerSystem>(*foundation.PieceTrackingListFactory,
                                                                    *core.AttackSystem)); // 54
    Register(gameBoard, Fibers::MakePooledShared<MailboxSystem>(gameBoard));              // 55
    Register(gameBoard, Fibers::MakePooledShared<MudPiecesSystem>(
                            gameBoard.Pieces(), systems.HittableSpawnerSystem, core.PortalSystem,
                            *foundation.PieceTrackingListFactory,
                            *foundation.GoalLogicFactoryRegistry)); // 56
    Register(gameBoard, Fibers::MakePooledShared<FoldingPieceSystem>(
                            gameBoard.Pieces(), gameBoard.Cells(),
                            targeting.BoosterSystem ? &targeting.BoosterSystem->BoosterEvents() : nullptr,
                            std::make_unique<PieceBoundsUtility>(), gameBoard.Clock())); // 57
    Register(gameBoard,
             Fibers::MakePooledShared<OwlNestSystem>(gameBoard.Pieces(), *foundation.GoalLogicFactoryRegistry,
                                                     *foundation.PieceTrackingListFactory,
                                                     *systems.HittableSpawnerSystem)); // 58
    Register(gameBoard, Fibers::MakePooledShared<PopsiclesSystem>(
                            gameBoard.Pieces(), *foundation.GoalLogicFactoryRegistry,
                            *foundation.PieceTrackingListFactory)); // 59
    Register(gameBoard,
             Fibers::MakePooledShared<CompassSystem>(gameBoard.Pieces(), *foundation.GoalLogicFactoryRegistry,
                                                     *foundation.PieceTrackingListFactory)); // 60
    // The pendants hear the spawner system's end of every replacement.
    Register(gameBoard,
             Fibers::MakePooledShared<PendantSystem>(*foundation.PieceTrackingListFactory, core.PortalSystem,
                                                     systems.HittableSpawnerSystem)); // 61
    if (targeting.TargetEvaluationSystem != nullptr) // 62: fireballs aim by the target values
        Register(gameBoard, Furnace::FurnaceSystemFactory(
                                gameBoard.Cells(), *targeting.TargetEvaluationSystem,
                                Furnace::BoardFireballSettings(gameBoard.Setup()), gameBoard.CreateRandom())
                                .Create());
    return systems;
}

void BoardSupportSystemsFactory::Create(GameBoard& gameBoard, const BoardFoundationSystems& foundation,
                                        const BoardCoreSystems& core, const BoardTargetingSystems& targeting,
                                        const BoardPieceFeatureSystems& features,
                                        const BoardParams& boardParams,
                                        const BoardCollaborators& collaborators) {
    if (collaborators.dynamicTutorialsFactory) { // 63
        auto* input = dynamic_cast<BoardInput*>(foundation.BoardInput);
        if (auto system = collaborators.dynamicTutorialsFactory->Create(gameBoard, targeting.Stability, input,
                                                                        foundation.MovesTracker)) {
            auto* tutorials = Register(gameBoard, system);
            if (foundation.BoardInput != nullptr) // 64: the hint's view runs while taps wait
                Register(gameBoard, Fibers::MakePooledShared<SolleryDynamicTutorialSystem>(
                                        *tutorials, *foundation.BoardInput));
        }
    }
    if (boardParams.EnableHintAndShuffleSystem) {
        auto* shuffle = Register(gameBoard, Fibers::MakePooledShared<BlastShuffleSystem>(
                                                gameBoard, core.ClusterSystem, nullptr)); // 65
        // A stuck board waits while hittable spawners still replace pieces.
        if (features.HittableSpawnerSystem != nullptr)
            shuffle->AnyPieceInActiveReplacementHook =
                [damaging = &features.HittableSpawnerSystem->HittableSpawnerDamaging()] {
                    return damaging->GetPieceCountInActiveReplacement() > 0;
                };
    }
    if (foundation.MovesTracker != nullptr) { // 66
        namespace Proximity = KorvaneModules::BoardProximityToCompletion;
        Proximity::RegisterBoardProximityCalculatorsTemplate();
        static const Proximity::NoProximityGoalPieces noGoals;
        const auto* goalPieces = dynamic_cast<const IProximityGoalPieces*>(core.GoalsTracker);
        auto* proximity =
            Register(gameBoard, Fibers::MakePooledShared<Proximity::BoardProximitySystem>(
                                    gameBoard, targeting.Stability, foundation.BoardInput,
                                    goalPieces != nullptr ? *goalPieces : noGoals,
                                    Proximity::BoardProximityToCompletionFactory{},
                                    features.HittableSpawnerSystem != nullptr
                                        ? &features.HittableSpawnerSystem->HittableSpawnerDamaging()
                                        : nullptr,
                                    *foundation.MovesTracker));
        gameBoard.RegisterSystemByInterfaceType<IBoardProximity>(proximity);
    }
    // 67: the overrides in force now; a change takes effect with the next board.
    const VisualPieceOverriderProviderRegistry noOverrides;
    auto* overriding =
        Register(gameBoard, Fibers::MakePooledShared<VisualPieceOverridingSystem>(
                                collaborators.visualPieceOverrideProvider
                                    ? *collaborators.visualPieceOverrideProvider
                                    : static_cast<const IVisualPieceOverrideProvider&>(noOverrides)));
    gameBoard.RegisterSystemByInterfaceType<IVisualPieceOverridingSystem>(overriding);
}

// ---- the board -------------------------------------------------------------------------------

std::unique_ptr<GameBoard> RuntimeGameBoardFactory::CreateEngine(std::int32_t seed,
                                                                 const BoardParams* boardParams,
                                                                 std::type_index levelAssetType,
                                                                 const BoardCollaborators& collaborators) {
    const BoardParams params = boardParams ? *boardParams : BoardParams{};
    const auto& levelTypeFactory = LevelTypeGameboardFactoryRegistry::GetFactory(params.levelType);
    BoardEnvironment environment = collaborators.environment;
    if (!environment.caches) environment.caches = std::make_shared<BoardCaches>();
    const auto assets =
        collaborators.assets ? collaborators.assets : SharedBoardCoreAssets(*environment.caches);
    auto definitions = assets->LoadPieceDefinitions(levelAssetType);
    auto setup = SetupForBoard(*assets, definitions, collaborators.boardSettings);
    auto board =
        std::make_unique<GameBoard>(std::move(definitions), std::move(setup), seed, std::move(environment));
    const auto foundation = BoardFoundationSystemsFactory::Create(*board, collaborators);
    auto core =
        BoardCoreSystemsFactory::Create(*board, foundation, seed, params, levelTypeFactory, collaborators);
    const auto targeting = BoardTargetingSystemsFactory::Create(*board, foundation, core);
    if (collaborators.lightningStormTimings && targeting.BoosterSystem != nullptr)
        if (auto* lightning = dynamic_cast<BoosterLightning*>(
                targeting.BoosterSystem->Registry().TryGetBooster(BoosterLightning::ID)))
            lightning->SetStormTimings(collaborators.lightningStormTimings);
    const auto features =
        BoardPieceFeatureSystemsFactory::Create(*board, foundation, core, targeting, collaborators);
    BoardSupportSystemsFactory::Create(*board, foundation, core, targeting, features, params, collaborators);
    levelTypeFactory.AttachCustomSystems(*board, seed, params);
    return board;
}

const std::vector<BoardAssemblyRow>& RuntimeGameBoardFactory::RegistrationTable() {
    static const std::vector<BoardAssemblyRow> rows = {
        {1, "NormalPiecesOverviewSystem", true, false, "INormalPiecesOverview", true},
        {2, "EndlessCollectorSystem", false, false, "", true},
        {3, "PowerHitsCommunicator", false, false, "", true},
        {4, "ConfigSystem", false, false, "", true},
        {5, "BoardInput", false, false, "", true},
        {6, "SmfMovesAdjustmentSystem", false, true, "", true},
        {7, "MovesTracker", false, true, "", true},
        {8, "BoosterPriorityGroupsSystem", false, false, "", true},
        {9, "RetractableBlockerSystem", true, true, "", true},
        {10, "WindowSystem", false, false, "", true},
        {11, "GoalsTracker", false, true, "", true},
        {12, "won checker", false, false, "", true},
        {13, "failed checker", false, false, "", true},
        {14, "DynamicDifficultyAdjustmentSystem", false, true, "", true},
        {15, "TopSpawnerSystem", true, true, "ISpawnerSystem", true},
        {16, "FrogSystem", true, false, "", true},
        {17, "LevelRegionSystem", true, true, "", true},
        {18, "AttackSystem", true, false, "", true},
        {19, "ContiguousBlockerSystem", true, true, "", true},
        {20, "GravitySystem", true, false, "IGravitySystem", true},
        {21, "CageSystem", false, false, "", true},
        {22, "SpreadableBlockerSystem", true, false, "", true},
        {23, "InputBlockingSystem", false, false, "", true},
        {24, "ClientInputBlockingSystem", false, false, "", true},
        {25, "UnlockableAreasSystem", true, true, "", true},
        {26, "MovesBasedBlockingSystem", false, false, "", true},
        {27, "MagicBlockingSystem", false, false, "", true},
        {28, "SuperMagicEventSystem", false, false, "", true},
        {29, "MagicAttackingSystem", false, false, "", true},
        {30, "GathererSystem", false, false, "", true},
        {31, "MagicComboDetonatorSystem", false, false, "", true},
        {32, "PowerComboSystem", false, false, "", true},
        {33, "PortalSystem", false, false, "", true},
        {34, "BubbleAttackSystem", false, false, "", true},
        {35, "RandomMatchColorsAssignmentSystem", false, false, "", true},
        {36, "MegaMultiColorBlockerSystem", false, false, "", true},
        {37, "StabilityMonitoringSystem", true, false, "IBoardStability", true},
        {38, "BoosterSystem", false, false, "", true},
        {39, "FirstRocketDirectionSystem", false, true, "", true},
        {40, "SeekerSystem", false, false, "", true},
        {41, "TargetEvaluationSystem", true, false, "", true},
        {42, "SwapTutorialSystem", true, false, "", true},
        {43, "DropCollectorSystem", false, false, "", true},
        {44, "LevelUnboxingSystem", false, true, "", true},
        {45, "ClusterSystem", true, false, "", true}, // followed by ClusterInputSystem, which has no row
        {46, "FallThroughSystem", true, false, "", true},
        {47, "HealableSystem", true, false, "", true},
        {48, "HittableSpawnerSystem", true, false, "", true},
        {49, "LayerHittableSpawnerSystem", true, false, "", true},
        {50, "HiddenCompartmentSystem", false, false, "", true},
        {51, "AdjacentSwitchCollectableSystem", true, false, "", true},
        {52, "SwitchCollectablePrioritySystem", true, false, "", true},
        {53, "MultiColorBlockerSystem", false, false, "", true},
        {54, "SoilBlockerSystem", false, false, "", true},
        {55, "MailboxSystem", true, false, "", true},
        {56, "MudPiecesSystem", false, false, "", true},
        {57, "FoldingPieceSystem", true, false, "", true},
        {58, "OwlNestSystem", false, false, "", true},
        {59, "PopsiclesSystem", false, false, "", true},
        {60, "CompassSystem", false, false, "", true},
        {61, "PendantSystem", false, false, "", true},
        {62, "FurnaceSystem", true, false, "", true},
        {63, "DynamicTutorialSystem", true, false, "", true},
        {64, "SolleryDynamicTutorialSystem", true, false, "", true},
        {65, "BlastShuffleSystem", true, false, "", true},
        {66, "BoardProximitySystem", true, false, "IBoardProximity", true},
        {67, "VisualPieceOverridingSystem", false, false, "IVisualPieceOverridingSystem", true},
    };
    return rows;
}

} // namespace BoardEngine
