/*
 * Joins the board core and the element modules into what a board needs before it can read a level:
 * state records, cells-finder classes, component factories and registered type names. The module
 * table drives the first three, while the type names are listed by hand. Making component
 * factories also adds the records and finder classes, so a caller who starts from the assets gets
 * them without a separate step. Shared assets are built on first request for a resource root and
 * kept in the caller's caches.
 */
#include "board/assembly/BoardEngineTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardElementModules.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardCaches.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/clusters/ClusterTypes.h"
#include "board/engine/gravity/GravityTypes.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/CellsFinderFilters.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelStateRecords.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/pieces/PieceLocks.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/recorder/RecorderTypes.h"
#include "platform/engine/storage/Resources.h"

#include <filesystem>
#include <map>

namespace BoardEngine {

void AddBoardStateRecords() {
    for (const BoardElementModule& module : BoardElementModules())
        LevelJson::AddStateRecords(module.records);
}

// Modules are not filtered: one that declares no finder class, such as element_support, is passed
// on with its field's default value.
void AddBoardCellsFinderClasses() {
    for (const BoardElementModule& module : BoardElementModules())
        AddCellsFinderComponentClass(module.cellsFinder);
}

std::shared_ptr<PieceComponentFactories> CreateBoardComponentFactories() {
    // Whoever makes a board's components reads its level next, and plays it.
    AddBoardStateRecords();
    AddBoardCellsFinderClasses();
    // A fresh table on every call, so two asset caches do not share factories. Clusters and
    // gravity register first, then the modules in table order.
    auto components = std::make_shared<PieceComponentFactories>();
    RegisterClusterComponents(*components);
    RegisterGravityComponents(*components);
    // The pointer is called without a test, so every module in the table must supply a component
    // registrar.
    for (const BoardElementModule& module : BoardElementModules())
        module.components(*components);
    return components;
}

std::shared_ptr<BoardCoreAssets>
CreateBoardCoreAssets(std::shared_ptr<const LevelAssetTypes> levelAssetTypes) {
    return std::make_shared<BoardCoreAssets>(CreateBoardComponentFactories(), std::move(levelAssetTypes));
}

namespace {
// The caches are asked by type, and this type is local to the file, so other code cannot reach the
// entry by naming it.
struct CoreAssetsByRoot {
    std::map<std::filesystem::path, std::shared_ptr<BoardCoreAssets>> byRoot;
};
} // namespace

std::shared_ptr<BoardCoreAssets> SharedBoardCoreAssets(BoardCaches& caches) {
    // The index operator makes an empty slot for a root not seen before, and the reference lets
    // the next line fill it. Switching from root A to B and back to A finds A's assets again.
    auto& assets = caches.Get<CoreAssetsByRoot>().byRoot[Engine::Resources::Root()];
    if (!assets) assets = CreateBoardCoreAssets();
    return assets;
}

// Records and finder classes are added here as well, so registering the types is enough even where
// no component table has been made yet.
void RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    AddBoardStateRecords();
    AddBoardCellsFinderClasses();
    // Names are spelled out, not derived from the C++ types, so renaming a class leaves its
    // registered name alone until the string is changed too.
    auto a = registry.Assembly("BoardEngine");
    a.Interface<ISystem>("BoardEngine.ISystem");
    a.Interface<ITickableSystem>("BoardEngine.ITickableSystem");
    a.Interface<ILevelDataLoadingSystem>("BoardEngine.ILevelDataLoadingSystem");
    a.Interface<IDestructorSystem>("BoardEngine.IDestructorSystem");
    a.Interface<IAttackSystem>("BoardEngine.IAttackSystem");
    a.Interface<IGoalsTracker>("BoardEngine.IGoalsTracker");
    a.Interface<IProximityGoalPieces>("BoardEngine.IProximityGoalPieces");
    a.Interface<IGoalClassifier>("BoardEngine.IGoalClassifier");
    a.Class<AttackSystem>("BoardEngine.AttackSystem");
    a.Class<AttackScope>("BoardEngine.AttackScope");
    a.Class<GoalsTracker>("BoardEngine.GoalsTracker");
    a.Class<PieceLocks>("BoardEngine.PieceLocks");
    a.Class<GameBoard>("BoardEngine.GameBoard");
    a.Class<LevelAsset>("BoardEngine.LevelAsset");
    a.Class<HealthState>("BoardEngine.HealthState");
    a.Class<TargetLockedState>("BoardEngine.TargetLockedState");
    a.Class<ColorableState>("BoardEngine.ColorableState");
    a.Class<RectangularMultiCellState>("BoardEngine.RectangularMultiCellState");
    a.Class<StaticMultiCellState>("BoardEngine.StaticMultiCellState");
    a.Class<DynamicMultiCellState>("BoardEngine.DynamicMultiCellState");
    a.Class<GoalItemsContainerState>("BoardEngine.GoalItemsContainerState");
    a.Class<PieceCollectedForGoalState>("BoardEngine.PieceCollectedForGoalState");
    a.Class<CellTraitBlockDownwardsGravity>("BoardEngine.CellTraitBlockDownwardsGravity");
    a.Class<CellTraitBlockSpawning>("BoardEngine.CellTraitBlockSpawning");
    a.Class<CellTraitSpawningOverrides>("BoardEngine.CellTraitSpawningOverrides");
    a.Class<CellTraitPortal>("BoardEngine.CellTraitPortal");
    a.Class<CellTraitPreGameBoosterPriority>("BoardEngine.CellTraitPreGameBoosterPriority");
    a.Class<CellTraitPreventColoring>("BoardEngine.CellTraitPreventColoring");
    a.Class<CellTraitPreventHittableSpawn>("BoardEngine.CellTraitPreventHittableSpawn");
    a.Class<CellTraitValueEvaluationOverride>("BoardEngine.CellTraitValueEvaluationOverride");
    // Clusters, gravity and the recorder list their own types in the same registry.
    RegisterClusterTypes(registry);
    RegisterGravityTypes(registry);
    RegisterRecorderTypes(registry);
}

} // namespace BoardEngine
