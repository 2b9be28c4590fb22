/*
 * Builds a playable board from a seed, the level's parameters and the caller's collaborators.
 * CreateEngine picks the level type's factory, gathers piece definitions and settings, makes the
 * GameBoard, then runs five steps (foundation, core, targeting, piece features, support) that
 * register systems in a fixed order. That order matters, because level data is read and ticks are
 * run in it. After a core row, registered or skipped, the element modules' systems that name it
 * are placed. The steps pass results on through their returned structs, while one
 * ElementSystemContext, filled as systems come into being, carries the same pointers to the
 * element systems. A separate table describes the resulting order and has to be kept in step by
 * hand.
 */
#include "board/assembly/RuntimeGameBoardFactory.h"

#include "board/assembly/BoardElementModules.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/ProximityCalculatorsTemplate.h"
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
#include "board/rules/boosters/BoosterLightning.h"
#include "board/rules/boosters/BoosterPriorityGroupsSystem.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/FirstRocketDirectionSystem.h"
#include "board/rules/boosters/LightningSettings.h"
#include "board/rules/cage/CageSystem.h"
#include "board/rules/combos/BombComboSettings.h"
#include "board/rules/combos/MagicComboSettingsLoader.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/combos/PropellerComboSettings.h"
#include "board/rules/difficulty/DifficultyServices.h"
#include "board/rules/difficulty/DynamicDifficultyAdjustment.h"
#include "board/rules/dynamic_tutorial/SolleryDynamicTutorialSystem.h"
#include "board/rules/element_support/ClientInputBlocking.h"
#include "board/rules/element_support/ConfigSystem.h"
#include "board/rules/element_support/DisabledGoalsTracker.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/furnace/Furnace.h"
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"
#include "board/rules/layer_hittable_spawner/LayerHittableSpawner.h"
#include "board/rules/power/InputBlockingSystem.h"
#include "board/rules/power/MagicComboDetonatorSystem.h"
#include "board/rules/power/MagicConsoleCommands.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "board/rules/power/SmfMovesAdjustmentSystem.h"
#include "board/rules/proximity/BoardProximitySystem.h"
#include "board/rules/seekers/SeekerSystem.h"
#include "board/rules/spreadable/SpreadableBlocker.h"
#include "board/rules/targets/TargetEvaluationSystem.h"
#include "board/rules/tutorials/BoardTutorialSteps.h"
#include "board/rules/visual_overriding/VisualPieceOverriding.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/storage/Resources.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace BoardEngine {
namespace {

// Gives the number for a value that has no name, so an error about an unknown level type still
// says which one it was. Building a std::string from the null name would be undefined behaviour.
std::string LevelTypeText(LevelType type) {
    const char* name = LevelTypeName(type);
    return name != nullptr ? name : std::to_string(static_cast<int>(type));
}

// The maker's settings with the tuning read from the resources underneath; the maker's own
// objects win, so a test or tool that sets one keeps it.
class LayeredBoardSetup final : public IGameBoardSetupRepository {
public:
    // Find dereferences both pointers without a test, so neither may be null. ReadSetupForBoard
    // sees to this by putting an empty repository in place of missing settings before it builds
    // the layer.
    LayeredBoardSetup(std::shared_ptr<const IGameBoardSetupRepository> base,
                      std::shared_ptr<GameBoardSetupRepository> loaded)
        : base_(std::move(base)), loaded_(std::move(loaded)) {}

protected:
    // The lookup goes by type: the maker's object is returned if there is one, and only a miss
    // reaches the loaded layer. A type that neither layer holds gives whatever the loaded
    // repository answers for a miss.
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
    // With no settings at all, an empty repository stands in, so the lookups below all miss and
    // all nine kinds are read from the resources.
    if (!settings) settings = std::make_shared<GameBoardSetupRepository>();
    auto loaded = std::make_shared<GameBoardSetupRepository>();
    // Remembers whether at least one kind had to be read. If none was, the maker's repository is
    // returned as it is, without a second layer to search through.
    bool any = false;
    // The same pattern repeats for each kind: test the maker's settings, read on a miss, note that
    // something was read. A new kind of setting needs its own block here, or a maker that omits it
    // leaves the board without it. Reading only on a miss also means that a maker who sets a kind
    // doesn't need its resource file to exist.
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
    // Like the formation settings, these are read against the definitions, so the result belongs
    // to this set of pieces and shouldn't be paired with another.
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
    // The layer shares ownership of both repositories, so the maker may let go of its settings
    // while a board still uses them.
    return std::make_shared<LayeredBoardSetup>(settings, std::move(loaded));
}

// A maker that gives no settings gets the tuning read from the resources, which is the same for
// every board of these definitions and root: it is read once and kept with the assets the
// definitions came from, shared, read-only, by their boards (one thread's, as the assets are; some
// settings memoise what they work out).
std::shared_ptr<const IGameBoardSetupRepository>
SetupForBoard(BoardCoreAssets& assets, const std::shared_ptr<const PieceDefinitions>& definitions,
              std::shared_ptr<const IGameBoardSetupRepository> settings) {
    // A maker's own settings go past the cache: what has to be read depends on what this maker
    // left out, so the result can't be shared with boards that have other settings.
    if (settings) return ReadSetupForBoard(*definitions, std::move(settings));
    // Passing null makes the reader load every kind, so the kept result depends on the definitions
    // and resources but on no maker. The lambda holds `definitions` by reference and is therefore
    // good only for the length of this call.
    return assets.ResourceSetup(definitions, [&] { return ReadSetupForBoard(*definitions, nullptr); });
}

// T comes from the static type of the pointer passed in, and the result has that type. A
// shared_ptr to an interface, such as the gravity or target evaluation system, therefore gives
// back an interface pointer and not the concrete class.
template <class T> T* Register(GameBoard& board, std::shared_ptr<T> system) {
    return board.AddSystem(std::move(system));
}

// Every element module's system placed right after `row`, each followed by those placed after it.
void ElementSystemsAfter(std::string_view row, std::vector<const ElementBoardSystem*>& into) {
    // Goes depth first in module order. If A and C name `row`, B names A, and the modules are
    // listed A, C, B, the result is A, B, C: B follows its own anchor and doesn't wait for C. The
    // `after` names must not form a loop, since a loop would make this recursion endless. An
    // element whose `after` matches no row is never reached from a core row, so it wouldn't be
    // registered.
    for (const auto& module : BoardElementModules())
        if (module.system != nullptr && row == module.system->after) {
            into.push_back(module.system);
            ElementSystemsAfter(module.system->system, into);
        }
}

// Each row some element is placed after, with the element systems that come after it in their
// order. The modules are fixed, so this is worked out once: every board asks it of forty rows, and
// walking the modules for each compared every name afresh.
const std::unordered_map<std::string_view, std::vector<const ElementBoardSystem*>>& ElementPlacements() {
    // A function-local static is initialised once, even if several threads ask at the same time.
    // The keys are views of the modules' own names, so that text has to last as long as the
    // program.
    static const auto placements = [] {
        std::unordered_map<std::string_view, std::vector<const ElementBoardSystem*>> rows;
        // One call gathers all followers of an anchor, so a second module with the same anchor is
        // skipped; without the `contains` test its list would be filled twice and its systems
        // registered twice. An element that serves as an anchor gets a list as well, but its
        // followers are already part of its core row's list, so lookups should use core names
        // only.
        for (const auto& module : BoardElementModules())
            if (module.system != nullptr && !rows.contains(module.system->after))
                ElementSystemsAfter(module.system->after, rows[module.system->after]);
        return rows;
    }();
    return placements;
}

// A core row done (registered, or left out for this board): the element systems placed after it
// come now.
void PlaceElementSystemsAfter(std::string_view row, ElementSystemContext& elements) {
    // The caller must have put the row's own pointers into the context first, as the followers may
    // read them while registering. Since this also runs for rows a board leaves out, such as
    // PortalSystem without gravity, a follower has to expect that its anchor's pointer may be
    // null.
    const auto& placements = ElementPlacements();
    const auto found = placements.find(row);
    // Many rows may have no followers. Using `find` keeps the shared map unchanged, where
    // operator[] would add an empty entry for each such row.
    if (found == placements.end()) return;
    for (const ElementBoardSystem* system : found->second)
        system->registerSystem(elements);
}

} // namespace

// ---- level types ------------------------------------------------------------------------------

std::shared_ptr<IGravitySystem> BaseLevelTypeRuntimeGameboardFactory::CreateGravitySystem(
    GameBoard& gameBoard, std::int32_t, const BoardParams& boardParams,
    std::shared_ptr<const IGameboardConfig> configSystem) const {
    // With gravity off, a real object is still returned, not null. The later steps register it and
    // dereference it (the fall-through system takes it by reference) without asking whether
    // gravity is on.
    if (boardParams.EnableGravity)
        return Fibers::MakePooledShared<GravitySystem>(gameBoard, std::move(configSystem));
    return Fibers::MakePooledShared<DisabledGravitySystem>();
}

// The default ignores the cluster system, seed and parameters; they are there for level types that
// choose their spawner by them. Because the cluster system is a parameter, the core step has to
// make it before the spawner.
std::shared_ptr<ISpawnerSystem>
BaseLevelTypeRuntimeGameboardFactory::CreateSpawnerSystem(GameBoard& gameBoard, ClusterSystem&, std::int32_t,
                                                          const BoardParams&) const {
    return Fibers::MakePooledShared<TopSpawnerSystem>(gameBoard);
}

const ILevelTypeRuntimeGameboardFactory& LevelTypeGameboardFactoryRegistry::GetFactory(LevelType levelType) {
    // This list owns the factories and the map below holds raw pointers to them. Both are static
    // and declared in this order, so the list exists before the map is filled and is destroyed
    // after it. A new level type is added here.
    static const std::vector<std::shared_ptr<const ILevelTypeRuntimeGameboardFactory>> factoryList = {
        std::make_shared<Factories::NormalBaseLevelRuntimeGameboardFactory>(),
        std::make_shared<Factories::ChallengeRuntimeGameboardFactory>(),
        std::make_shared<Factories::BonusBaseLevelRuntimeGameboardFactory>(),
        std::make_shared<Factories::TimedBonusBaseLevelRuntimeGameboardFactory>(),
        std::make_shared<Factories::TimedGoalsBaseLevelGameBoardFactory>()};
    // `emplace` reports a key that is already taken, so two factories claiming one level type
    // raise an error instead of the second being dropped unnoticed. When the lambda throws, the
    // static stays uninitialised and the next call tries again.
    static const std::map<LevelType, const ILevelTypeRuntimeGameboardFactory*> factories = [] {
        std::map<LevelType, const ILevelTypeRuntimeGameboardFactory*> map;
        for (const auto& factory : factoryList)
            if (!map.emplace(factory->levelType(), factory.get()).second)
                throw System::ArgumentException("Two level-type factories for " +
                                                LevelTypeText(factory->levelType()));
        return map;
    }();
    // CreateEngine asks for the factory before it loads anything, so a level type without one
    // fails early, with no half-built board behind it.
    auto it = factories.find(levelType);
    if (it == factories.end())
        throw System::NotImplementedException("Missing level ILevelTypeGameboardFactory for " +
                                              LevelTypeText(levelType));
    return *it->second;
}

// ---- the five steps ------------------------------------------------------------------------------

BoardFoundationSystems BoardFoundationSystemsFactory::Create(GameBoard& gameBoard,
                                                             const BoardCollaborators& collaborators,
                                                             ElementSystemContext& elements) {
    // This step provides what the rest leans on: the tracking-list and goal factories, the input,
    // the configuration and the moves count. It must run first, because the later steps
    // dereference most of these without a check.
    BoardFoundationSystems systems;
    systems.PieceTrackingListFactory =
        Fibers::MakePooledShared<PieceTrackingListFactory>(gameBoard.Pieces(), gameBoard.Cells());
    systems.GoalLogicFactoryRegistry = Fibers::MakePooledShared<GoalLogicFactoryRegistry>(gameBoard.Pieces());
    // The two factories aren't systems, so registration doesn't keep them. The returned struct
    // ends with CreateEngine, while the goals tracker is given references to both; handing them to
    // the board lets them live on after the build.
    gameBoard.KeepAlive(systems.PieceTrackingListFactory);
    gameBoard.KeepAlive(systems.GoalLogicFactoryRegistry);
    // The context holds plain pointers and has to be filled before the first element systems are
    // placed, since any of them may ask for a tracking list or register a goal logic.
    elements.trackingLists = systems.PieceTrackingListFactory.get();
    elements.goalLogics = systems.GoalLogicFactoryRegistry.get();

    // Every row below follows one pattern: register the system, publish its pointer where others
    // need it, then place the followers. Swapping the last two would let a follower see a context
    // pointer that isn't set yet.
    auto* overview = Register(gameBoard, Fibers::MakePooledShared<NormalPiecesOverviewSystem>(
                                             gameBoard.Pieces(), gameBoard.Cells())); // 1
    // Makes the system reachable by its interface too, so other code can ask the board for
    // INormalPiecesOverview without naming the concrete class.
    gameBoard.RegisterSystemByInterfaceType<INormalPiecesOverview>(overview);
    PlaceElementSystemsAfter("NormalPiecesOverviewSystem", elements);
    Register(gameBoard, Fibers::MakePooledShared<PowerHitsCommunicator>());
    PlaceElementSystemsAfter("PowerHitsCommunicator", elements);
    systems.ConfigSystem =
        Register(gameBoard, Fibers::MakePooledShared<ConfigSystem>(collaborators.gameboardConfig));
    PlaceElementSystemsAfter("ConfigSystem", elements);
    auto* input = Register(gameBoard, BoardInputFactory::Create(gameBoard));
    systems.BoardInput = input;
    elements.input = input;
    PlaceElementSystemsAfter("BoardInput", elements);
    // Made before the moves adjustment that needs it, registered after it so that the adjustment
    // reads the level data first.
    auto tracker = Fibers::MakePooledShared<MovesTracker>(*input, collaborators.minimumMovesProvider);
    Register(gameBoard,
             Fibers::MakePooledShared<SmfMovesAdjustmentSystem>(collaborators.superMagicEvent, *tracker));
    PlaceElementSystemsAfter("SmfMovesAdjustmentSystem", elements);
    systems.MovesTracker = Register(gameBoard, tracker);
    elements.moves = systems.MovesTracker;
    PlaceElementSystemsAfter("MovesTracker", elements);
    Register(gameBoard,
             Fibers::MakePooledShared<BoosterPriorityGroupsSystem>(gameBoard.Cells(), systems.MovesTracker));
    // The systems after the booster groups come in the core step, once gravity and clusters exist.
    return systems;
}

BoardCoreSystems BoardCoreSystemsFactory::Create(GameBoard& gameBoard,
                                                 const BoardFoundationSystems& foundation, std::int32_t seed,
                                                 const BoardParams& boardParams,
                                                 const ILevelTypeRuntimeGameboardFactory& levelTypeFactory,
                                                 const BoardCollaborators& collaborators,
                                                 ElementSystemContext& elements) {
    BoardCoreSystems systems;
    // Gravity is made here, though its row comes only after the attack system, because the cluster
    // and level region systems need its address earlier. The local shared_ptr keeps it alive until
    // it is registered.
    auto gravity =
        levelTypeFactory.CreateGravitySystem(gameBoard, seed, boardParams, foundation.ConfigSystem->Shared());
    auto cluster = Fibers::MakePooledShared<ClusterSystem>(gameBoard, gravity.get());
    // Both pointers are published before their systems are registered. Element systems placed from
    // here on may store them, but they can't rely on finding these two on the board yet.
    elements.gravity = gravity.get();
    elements.cluster = cluster.get();
    // Before the goals tracker: the factories of the systems placed here (retractable blockers,
    // windows) are registered and their chains linked when goals are made.
    PlaceElementSystemsAfter("BoosterPriorityGroupsSystem", elements);

    IGoalsTracker* goals = nullptr;
    if (boardParams.DisableGoalsTracking)
        goals = Register(gameBoard, Fibers::MakePooledShared<DisabledGoalsTracker>());
    else
        goals = Register(gameBoard, Fibers::MakePooledShared<GoalsTracker>(
                                        gameBoard.Pieces(), *foundation.PieceTrackingListFactory,
                                        *foundation.GoalLogicFactoryRegistry));
    systems.GoalsTracker = goals;
    elements.goals = goals;
    PlaceElementSystemsAfter("GoalsTracker", elements);
    // Both checkers come out of a single factory call but have separate rows. They are held here
    // so that the won checker's followers can be placed before the failed checker is registered.
    std::shared_ptr<ILevelWonChecker> won;
    std::shared_ptr<ILevelFailedChecker> failed;
    if (goals != nullptr && collaborators.levelCompletionCheckerFactory) {
        auto checkers = collaborators.levelCompletionCheckerFactory->Create(*goals, *foundation.MovesTracker);
        won = checkers.WonChecker;
        failed = checkers.FailedChecker;
    }
    if (won) Register(gameBoard, won);
    PlaceElementSystemsAfter("won checker", elements);
    if (failed) Register(gameBoard, failed);
    PlaceElementSystemsAfter("failed checker", elements);
    // Stays null when the maker gives no difficulty factory; the spawner then gets no weight hook
    // further down.
    IDynamicDifficultyAdjustmentSystem* difficulty = nullptr;
    if (goals != nullptr && collaborators.dynamicDifficultyAdjustmentFactory)
        difficulty =
            Register(gameBoard, collaborators.dynamicDifficultyAdjustmentFactory->Create(
                                    gameBoard, gameBoard.CreateRandom(), *goals, *foundation.MovesTracker));
    PlaceElementSystemsAfter("DynamicDifficultyAdjustmentSystem", elements);
    auto* spawner =
        Register(gameBoard, levelTypeFactory.CreateSpawnerSystem(gameBoard, *cluster, seed, boardParams));
    gameBoard.RegisterSystemByInterfaceType<ISpawnerSystem>(spawner);
    // A level type may supply a spawner that isn't a BaseSpawnerSystem, and such a spawner has no
    // hooks to set. The lambda keeps a plain pointer to the difficulty system, so that system must
    // live as long as the spawner can call the hook.
    if (auto* spawnerSystem = dynamic_cast<BaseSpawnerSystem*>(spawner);
        spawnerSystem != nullptr && difficulty)
        spawnerSystem->Hooks.adjustSpawnWeight = [difficulty](const Spawner& s) {
            return difficulty->AdjustSpawnWeight(s);
        };
    // Set whether or not there is a difficulty system. For a piece that carries a
    // LayerHittableSpawner it answers with the id of the piece released; for an id the definitions
    // don't know, or a piece without that component, it answers null. `Contains` is asked first so
    // that `Get` is called only for a known id. The returned pointer refers into the definitions
    // and isn't the caller's to keep beyond them.
    if (auto* spawnerSystem = dynamic_cast<BaseSpawnerSystem*>(spawner))
        spawnerSystem->Hooks.releasedPieceOf =
            [&definitions = gameBoard.Pieces().Definitions()](const std::string& id) -> const std::string* {
            if (!definitions.Contains(id)) return nullptr;
            const auto* layer = definitions.Get(id)->GetComponent<LayerHittableSpawner>();
            return layer != nullptr ? &layer->pieceToSpawn : nullptr;
        };
    systems.SpawnerSystem = spawner;
    PlaceElementSystemsAfter("TopSpawnerSystem", elements);
    Register(gameBoard, Fibers::MakePooledShared<LevelRegionSystem>(gameBoard, gravity.get()));
    PlaceElementSystemsAfter("LevelRegionSystem", elements);
    systems.AttackSystem =
        Register(gameBoard, Fibers::MakePooledShared<AttackSystem>(
                                gameBoard, Fibers::MakePooledShared<CellAttackResolver>(gameBoard)));
    elements.attack = systems.AttackSystem;
    PlaceElementSystemsAfter("AttackSystem", elements);
    // Registration sets gravity's place in the order: after the spawner, regions and attacks,
    // although the object has existed since the start of this step. Moving this line up to where
    // gravity is made would change the tick order.
    auto* gravityRaw = Register(gameBoard, gravity);
    gameBoard.RegisterSystemByInterfaceType<IGravitySystem>(gravityRaw);
    systems.GravitySystem = gravityRaw;
    PlaceElementSystemsAfter("GravitySystem", elements);
    // The cage system needs both the input and the attack system, so its row can't move above
    // theirs. On a board without input it is left out, and the context receives the unset pointer.
    if (foundation.BoardInput != nullptr)
        systems.CageSystem =
            Register(gameBoard, Fibers::MakePooledShared<CageSystem>(
                                    gameBoard.Pieces(), *foundation.BoardInput, *systems.AttackSystem));
    elements.cage = systems.CageSystem;
    PlaceElementSystemsAfter("CageSystem", elements);
    // Blocking needs the concrete BoardInput and not just the interface. The cast gives null for a
    // different kind of input as well as for no input, and both cases skip the system.
    if (auto* input = dynamic_cast<BoardInput*>(foundation.BoardInput))
        systems.InputBlockingSystem =
            Register(gameBoard, Fibers::MakePooledShared<InputBlockingSystem>(*input));
    elements.inputBlocking = systems.InputBlockingSystem;
    PlaceElementSystemsAfter("InputBlockingSystem", elements);
    if (collaborators.clientInputBlocker && foundation.BoardInput != nullptr)
        Register(gameBoard, Fibers::MakePooledShared<ClientInputBlockingSystem>(
                                collaborators.clientInputBlocker, *foundation.BoardInput));
    PlaceElementSystemsAfter("ClientInputBlockingSystem", elements);
    // Taps on power pieces leave caged coordinates out.
    if (systems.CageSystem != nullptr)
        foundation.BoardInput->Runner().RegisterCellBlockerSystem(systems.CageSystem);
    // Takes gravity, goals and spawner as they stand, so it has to come after all three have been
    // made and registered.
    Register(gameBoard, Fibers::MakePooledShared<UnlockableAreasSystem>(gameBoard.Cells(), gravityRaw, goals,
                                                                        spawner, *gameBoard.Clock()));
    PlaceElementSystemsAfter("UnlockableAreasSystem", elements);
    systems.MovesBasedBlockingSystem =
        Register(gameBoard, Fibers::MakePooledShared<MovesBasedBlockingSystem>());
    elements.movesBasedBlocking = systems.MovesBasedBlockingSystem;
    PlaceElementSystemsAfter("MovesBasedBlockingSystem", elements);
    systems.MagicBlockingSystem = Register(gameBoard, Fibers::MakePooledShared<MagicBlockingSystem>());
    PlaceElementSystemsAfter("MagicBlockingSystem", elements);
    // Three outcomes are kept apart: flask forced on, forced off, or no choice made. A missing
    // chooser counts as no choice.
    const std::optional<bool> forcedFlask =
        collaborators.magicFlaskChoice ? collaborators.magicFlaskChoice->UseSuperMagicFlask() : std::nullopt;
    // With an event, the forced choice is handed on as it is, empty or not, next to the event.
    // Without one there is nothing else to go by, so an empty choice becomes false: a chooser
    // answering true gives true, and no chooser gives false.
    if (collaborators.superMagicEvent)
        Register(gameBoard, Fibers::MakePooledShared<SuperMagicEventSystem>(*collaborators.superMagicEvent,
                                                                            forcedFlask));
    else
        Register(gameBoard, Fibers::MakePooledShared<SuperMagicEventSystem>(forcedFlask.value_or(false)));
    PlaceElementSystemsAfter("SuperMagicEventSystem", elements);
    systems.ClusterSystem = cluster.get();
    // The spawner, the match-colour system and others get only plain pointers or references, and
    // the later registration uses a shared_ptr that owns nothing. Without this hold, the cluster
    // system would be destroyed when this step returns and those pointers would dangle.
    gameBoard.KeepAlive(cluster); // registered in the piece-feature step (row 45)
    // Must come after the cluster pointer above is stored, since the match-colour system reads it
    // from `systems`. The call also sets PowerComboSystem, which the next statement dereferences.
    CreatePowerSystems(gameBoard, foundation, systems, boardParams.EnableGravity,
                       foundation.ConfigSystem->Get(), elements);
    systems.PowerComboSystem->SetMergeTimings(collaborators.comboMergeTimings);
    return systems;
}

// Continues the core rows and expects `systems` to hold the attack, magic blocking, goals,
// gravity, spawner and cluster pointers already. It adds the power combo and portal systems to the
// same struct.
void BoardCoreSystemsFactory::CreatePowerSystems(GameBoard& gameBoard, const BoardFoundationSystems&,
                                                 BoardCoreSystems& systems, bool enableGravity,
                                                 const IGameboardConfig& gameboardConfig,
                                                 ElementSystemContext& elements) {
    // The SuperMagicEventSystem is fetched from the board, not passed in, so its row must be
    // registered before this one.
    Register(gameBoard, Fibers::MakePooledShared<MagicAttackingSystem>(
                            *systems.AttackSystem, gameBoard.Cells(), gameBoard.Pieces(),
                            gameBoard.GetSystem<SuperMagicEventSystem>()));
    PlaceElementSystemsAfter("MagicAttackingSystem", elements);
    // The detonator is made before the combo system because that one takes its pointer in the
    // constructor.
    auto* detonator =
        Register(gameBoard, Fibers::MakePooledShared<MagicComboDetonatorSystem>(
                                systems.MagicBlockingSystem, systems.GoalsTracker, gameBoard.Clock()));
    PlaceElementSystemsAfter("MagicComboDetonatorSystem", elements);
    // The combo's merge shows as long as a cluster's merge into its power piece.
    systems.PowerComboSystem = Register(
        gameBoard, Fibers::MakePooledShared<PowerComboSystem>(gameBoard, gameBoard.GetSystem<BoardInput>(),
                                                              gameboardConfig.MergeDuration(), detonator));
    elements.powerCombo = systems.PowerComboSystem;
    PlaceElementSystemsAfter("PowerComboSystem", elements);
    // Portals work on gravity, so a board without gravity has none. The match-colour system below
    // is then given the unset portal pointer, and followers of this row are still placed.
    if (enableGravity)
        systems.PortalSystem =
            Register(gameBoard, Fibers::MakePooledShared<PortalSystem>(gameBoard, *systems.GravitySystem));
    elements.portal = systems.PortalSystem;
    PlaceElementSystemsAfter("PortalSystem", elements);
    // The last core system: it needs the spawner, clusters and portals, which is why it stands
    // behind all of them.
    elements.matchColours = Register(
        gameBoard, Fibers::MakePooledShared<RandomMatchColorsAssignmentSystem>(
                       gameBoard, systems.SpawnerSystem, systems.ClusterSystem, systems.PortalSystem));
    PlaceElementSystemsAfter("RandomMatchColorsAssignmentSystem", elements);
}

BoardTargetingSystems BoardTargetingSystemsFactory::Create(GameBoard& gameBoard,
                                                           const BoardFoundationSystems& foundation,
                                                           const BoardCoreSystems& core,
                                                           ElementSystemContext& elements) {
    BoardTargetingSystems systems;
    // Made before the rest of this step because target evaluation takes it by reference; the
    // tutorials and the proximity system get the same object later through the returned struct.
    auto* stability = Register(gameBoard, Fibers::MakePooledShared<StabilityMonitoringSystem>(gameBoard));
    gameBoard.RegisterSystemByInterfaceType<IBoardStability>(stability);
    systems.Stability = stability;
    elements.stability = stability;
    PlaceElementSystemsAfter("StabilityMonitoringSystem", elements);
    systems.BoosterSystem = Register(gameBoard, Fibers::MakePooledShared<BoosterSystem>(gameBoard));
    elements.booster = systems.BoosterSystem;
    PlaceElementSystemsAfter("BoosterSystem", elements);
    Register(gameBoard, Fibers::MakePooledShared<FirstRocketDirectionSystem>());
    PlaceElementSystemsAfter("FirstRocketDirectionSystem",
                             elements); // the seekers, which the target values read
    // Read only after the followers of the rocket direction row are placed, because one of them
    // puts the seekers into the context. Taken at the top of the function, this pointer would miss
    // them.
    auto* seekers = elements.seekers;
    // Target values follow goals; a board that tracks none has nothing to aim at.
    if (core.GoalsTracker != nullptr) {
        TargetValueEvaluation::TargetEvaluationSystemFactory factory(
            gameBoard, *foundation.PieceTrackingListFactory, *core.GoalsTracker, *stability, seekers,
            core.AttackSystem);
        // Held by its interface type, so Register returns an ITargetEvaluationSystem pointer,
        // which is what the struct, the context and the interface lookup all use.
        std::shared_ptr<TargetValueEvaluation::ITargetEvaluationSystem> targets = factory.Create();
        systems.TargetEvaluationSystem = Register(gameBoard, targets);
        gameBoard.RegisterSystemByInterfaceType<TargetValueEvaluation::ITargetEvaluationSystem>(
            systems.TargetEvaluationSystem);
    }
    elements.targets = systems.TargetEvaluationSystem;
    PlaceElementSystemsAfter("TargetEvaluationSystem", elements);
    return systems;
}

BoardPieceFeatureSystems BoardPieceFeatureSystemsFactory::Create(
    GameBoard& gameBoard, const BoardFoundationSystems& foundation, const BoardCoreSystems& core,
    const BoardTargetingSystems&, const BoardCollaborators& collaborators, ElementSystemContext& elements) {
    // The tutorial's step logics are built when the system calls the lambda, not here. The booster
    // handlers are captured by value, so the lambda doesn't refer back to the collaborators, which
    // belong to the caller and may be gone by then.
    Register(gameBoard, Fibers::MakePooledShared<SwapTutorialSystem>(
                            gameBoard, [boosterHandlers = collaborators.tutorialBoosterHandlers] {
                                return MakeBoardTutorialStepLogics(boosterHandlers);
                            }));
    PlaceElementSystemsAfter("SwapTutorialSystem", elements);
    Register(gameBoard, Fibers::MakePooledShared<LevelUnboxingSystem>(*foundation.BoardInput));
    PlaceElementSystemsAfter("LevelUnboxingSystem", elements);
    // Made in the core step for the spawner, registered here so that it ticks after stability.
    Register(gameBoard, std::shared_ptr<ClusterSystem>(std::shared_ptr<void>(), core.ClusterSystem));
    // One class answers both of the tap's cluster interfaces; it has no row of its own and sits
    // right after the cluster system it reads.
    Register(gameBoard, Fibers::MakePooledShared<ClusterInputSystem>(
                            gameBoard, *core.ClusterSystem, foundation.ConfigSystem->Get().MergeDuration()));
    PlaceElementSystemsAfter("ClusterSystem", elements);
    // Gravity is passed by reference even when it is switched off; this works because the level
    // type then supplies a disabled gravity system and not null.
    Register(gameBoard,
             Fibers::MakePooledShared<FallThroughSystem>(gameBoard, *core.GravitySystem, core.SpawnerSystem));
    // Most elements' systems come here, after the board's own motion.
    PlaceElementSystemsAfter("FallThroughSystem", elements);
    BoardPieceFeatureSystems systems;
    // The hittable spawner system belongs to an element module, so it is known only once the
    // followers above have been placed. The support step tests it for null before use, and a new
    // user of this field must do the same.
    systems.HittableSpawnerSystem = elements.hittableSpawner;
    return systems;
}

void BoardSupportSystemsFactory::Create(GameBoard& gameBoard, const BoardFoundationSystems& foundation,
                                        const BoardCoreSystems& core, const BoardTargetingSystems& targeting,
                                        const BoardPieceFeatureSystems& features,
                                        const BoardParams& boardParams,
                                        const BoardCollaborators& collaborators,
                                        ElementSystemContext& elements) {
    KorvaneModules::DynamicLevelTutorials::DynamicTutorialSystem* tutorials = nullptr;
    // The factory is optional and may also return null; either way `tutorials` stays null and the
    // solving hint system below is skipped. `input` may be null too if the board's input isn't a
    // BoardInput.
    if (collaborators.dynamicTutorialsFactory) {
        auto* input = dynamic_cast<BoardInput*>(foundation.BoardInput);
        if (auto system = collaborators.dynamicTutorialsFactory->Create(gameBoard, targeting.Stability, input,
                                                                        foundation.MovesTracker))
            tutorials = Register(gameBoard, system);
    }
    PlaceElementSystemsAfter("DynamicTutorialSystem", elements);
    if (tutorials != nullptr && foundation.BoardInput != nullptr) // the hint's view runs while taps wait
        Register(gameBoard,
                 Fibers::MakePooledShared<SolleryDynamicTutorialSystem>(*tutorials, *foundation.BoardInput));
    PlaceElementSystemsAfter("SolleryDynamicTutorialSystem", elements);
    // Only the shuffle system itself depends on this flag; its followers are placed after the
    // block in either case. The hook keeps the address of the spawner's damage object, so that
    // object must outlive the shuffle system. One piece still being replaced is enough for the
    // hook to answer true.
    if (boardParams.EnableHintAndShuffleSystem) {
        auto* shuffle = Register(
            gameBoard, Fibers::MakePooledShared<BlastShuffleSystem>(gameBoard, core.ClusterSystem, nullptr));
        // A stuck board waits while hittable spawners still replace pieces.
        if (features.HittableSpawnerSystem != nullptr)
            shuffle->AnyPieceInActiveReplacementHook =
                [damaging = &features.HittableSpawnerSystem->HittableSpawnerDamaging()] {
                    return damaging->GetPieceCountInActiveReplacement() > 0;
                };
    }
    PlaceElementSystemsAfter("BlastShuffleSystem", elements);
    // Proximity takes the moves tracker by reference, so without a tracker the system is left out,
    // and a lookup of IBoardProximity has nothing registered from here.
    if (foundation.MovesTracker != nullptr) {
        namespace Proximity = KorvaneModules::BoardProximityToCompletion;
        // Called for each board that tracks moves. A template already under that path stays in
        // place, so neither a second board nor a test's own template is overwritten.
        Proximity::RegisterBoardProximityCalculatorsTemplate();
        // Static because the proximity system takes it by reference and may use it long after this
        // function has returned; a local object would be gone by then.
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
    PlaceElementSystemsAfter("BoardProximitySystem", elements);
    // The overrides in force now; a change takes effect with the next board.
    const VisualPieceOverriderProviderRegistry noOverrides;
    // The cast gives both arms of the conditional the same interface type, so a reference is bound
    // and no copy is made. `noOverrides` ends with this function, so the system has to take what
    // it needs from the provider while it is being constructed.
    auto* overriding =
        Register(gameBoard, Fibers::MakePooledShared<VisualPieceOverridingSystem>(
                                collaborators.visualPieceOverrideProvider
                                    ? *collaborators.visualPieceOverrideProvider
                                    : static_cast<const IVisualPieceOverrideProvider&>(noOverrides)));
    gameBoard.RegisterSystemByInterfaceType<IVisualPieceOverridingSystem>(overriding);
    PlaceElementSystemsAfter("VisualPieceOverridingSystem", elements);
}

// ---- the board -------------------------------------------------------------------------------

std::unique_ptr<GameBoard> RuntimeGameBoardFactory::CreateEngine(std::int32_t seed,
                                                                 const BoardParams* boardParams,
                                                                 std::type_index levelAssetType,
                                                                 const BoardCollaborators& collaborators) {
    // Null parameters mean the defaults of BoardParams, the default level type included.
    const BoardParams params = boardParams ? *boardParams : BoardParams{};
    const auto& levelTypeFactory = LevelTypeGameboardFactoryRegistry::GetFactory(params.levelType);
    BoardEnvironment environment = collaborators.environment;
    // `environment` is a copy, so new caches made here belong to this board alone and the caller's
    // collaborators stay unchanged. Boards that should share caches need them set by the caller.
    if (!environment.caches) environment.caches = std::make_shared<BoardCaches>();
    // The shared assets are looked up through the caches, so this has to follow the line that
    // fills them in and come before `environment` is moved into the board.
    const auto assets =
        collaborators.assets ? collaborators.assets : SharedBoardCoreAssets(*environment.caches);
    auto definitions = assets->LoadPieceDefinitions(levelAssetType);
    // Must run before the board is made, as that statement moves `definitions` away. The settings
    // and the board are thus tied to the same set of piece definitions.
    auto setup = SetupForBoard(*assets, definitions, collaborators.boardSettings);
    auto board =
        std::make_unique<GameBoard>(std::move(definitions), std::move(setup), seed, std::move(environment));
    // One context serves all five steps and ends with this function. A system that needs a pointer
    // from it later must copy the pointer, not keep a reference to the context.
    ElementSystemContext elements{*board};
    const auto foundation = BoardFoundationSystemsFactory::Create(*board, collaborators, elements);
    auto core = BoardCoreSystemsFactory::Create(*board, foundation, seed, params, levelTypeFactory,
                                                collaborators, elements);
    const auto targeting = BoardTargetingSystemsFactory::Create(*board, foundation, core, elements);
    // Possible only after the targeting step, which makes the booster system. If no lightning
    // booster is registered, or the one found is of another class, the cast gives null and the
    // timings are simply not applied.
    if (collaborators.lightningStormTimings && targeting.BoosterSystem != nullptr)
        if (auto* lightning = dynamic_cast<BoosterLightning*>(
                targeting.BoosterSystem->Registry().TryGetBooster(BoosterLightning::ID)))
            lightning->SetStormTimings(collaborators.lightningStormTimings);
    const auto features =
        BoardPieceFeatureSystemsFactory::Create(*board, foundation, core, targeting, collaborators, elements);
    BoardSupportSystemsFactory::Create(*board, foundation, core, targeting, features, params, collaborators,
                                       elements);
    // Comes last so that a level type's own additions find the systems of all five steps in place.
    // Whatever it adds doesn't appear in the registration table.
    levelTypeFactory.AttachCustomSystems(*board, seed, params);
    return board;
}

namespace {

// The core's rows in registration order; each element module's system comes right after the row it
// names (`ElementBoardSystem::after`). The factory's steps follow these rows.
const std::vector<BoardAssemblyRow>& CoreRows() {
    // After a placeholder number come the system's name, whether it ticks, whether it loads level
    // data and the interface it is listed under, if any. The names must match, letter for letter,
    // the strings given to PlaceElementSystemsAfter, and the order must match the steps; nothing
    // here checks that. "won checker" and "failed checker" are labels used the same way. Rows are
    // listed even if some boards leave them out, as with PortalSystem when gravity is off.
    static const std::vector<BoardAssemblyRow> rows = {
        {0, "NormalPiecesOverviewSystem", true, false, "INormalPiecesOverview", true},
        {0, "PowerHitsCommunicator", false, false, "", true},
        {0, "ConfigSystem", false, false, "", true},
        {0, "BoardInput", false, false, "", true},
        {0, "SmfMovesAdjustmentSystem", false, true, "", true},
        {0, "MovesTracker", false, true, "", true},
        {0, "BoosterPriorityGroupsSystem", false, false, "", true},
        {0, "GoalsTracker", false, true, "", true},
        {0, "won checker", false, false, "", true},
        {0, "failed checker", false, false, "", true},
        {0, "DynamicDifficultyAdjustmentSystem", false, true, "", true},
        {0, "TopSpawnerSystem", true, true, "ISpawnerSystem", true},
        {0, "LevelRegionSystem", true, true, "", true},
        {0, "AttackSystem", true, false, "", true},
        {0, "GravitySystem", true, false, "IGravitySystem", true},
        {0, "CageSystem", false, false, "", true},
        {0, "InputBlockingSystem", false, false, "", true},
        {0, "ClientInputBlockingSystem", false, false, "", true},
        {0, "UnlockableAreasSystem", true, true, "", true},
        {0, "MovesBasedBlockingSystem", false, false, "", true},
        {0, "MagicBlockingSystem", false, false, "", true},
        {0, "SuperMagicEventSystem", false, false, "", true},
        {0, "MagicAttackingSystem", false, false, "", true},
        {0, "MagicComboDetonatorSystem", false, false, "", true},
        {0, "PowerComboSystem", false, false, "", true},
        {0, "PortalSystem", false, false, "", true},
        {0, "RandomMatchColorsAssignmentSystem", false, false, "", true},
        {0, "StabilityMonitoringSystem", true, false, "IBoardStability", true},
        {0, "BoosterSystem", false, false, "", true},
        {0, "FirstRocketDirectionSystem", false, true, "", true},
        {0, "TargetEvaluationSystem", true, false, "", true},
        {0, "SwapTutorialSystem", true, false, "", true},
        {0, "LevelUnboxingSystem", false, true, "", true},
        {0, "ClusterSystem", true, false, "", true}, // followed by ClusterInputSystem, which has no row
        {0, "FallThroughSystem", true, false, "", true},
        {0, "DynamicTutorialSystem", true, false, "", true},
        {0, "SolleryDynamicTutorialSystem", true, false, "", true},
        {0, "BlastShuffleSystem", true, false, "", true},
        {0, "BoardProximitySystem", true, false, "IBoardProximity", true},
        {0, "VisualPieceOverridingSystem", false, false, "IVisualPieceOverridingSystem", true},
    };
    return rows;
}

} // namespace

// Describes the order of registration without building a board. The list is worked out on the
// first call and shared afterwards, so callers get a reference to one unchanging table.
const std::vector<BoardAssemblyRow>& RuntimeGameBoardFactory::RegistrationTable() {
    static const std::vector<BoardAssemblyRow> rows = [] {
        std::vector<BoardAssemblyRow> table;
        // Takes the row by value, since the core rows are constant, and writes the number into the
        // copy. Numbers start at 1 and count element rows too: if two elements follow the first
        // core row, they are 2 and 3, and the second core row becomes 4.
        const auto add = [&table](BoardAssemblyRow row) {
            row.number = static_cast<int>(table.size()) + 1;
            table.push_back(row);
        };
        for (const auto& core : CoreRows()) {
            add(core);
            std::vector<const ElementBoardSystem*> after;
            // Uses the same walk as the placements, so element rows appear here in the order in
            // which they are registered. Their interface column stays empty.
            ElementSystemsAfter(core.system, after);
            for (const ElementBoardSystem* system : after)
                add({0, system->system, system->ticked, system->loadsLevelData, "", true});
        }
        return table;
    }();
    return rows;
}

} // namespace BoardEngine
