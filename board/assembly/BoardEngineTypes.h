#pragma once

#include "base/reflection/Forward.h"

#include <memory>

namespace BoardEngine {

class BoardCaches;
class BoardCoreAssets;
class LevelAssetTypes;
class PieceComponentFactories;

// Adds the state records of every board package above the core to the level reader's, so that a
// level's chains, windows, compasses and the like are read and written. Every board's components
// are made after it; a second call does nothing.
void AddBoardStateRecords();
// Adds the cells finder's classes of the board packages that declare one (spawners, windows and
// the like), so that a designer's filter can name them. Before any board; a second call does
// nothing.
void AddBoardCellsFinderClasses();
// The piece-component readers of every board package, in a table of its own.
std::shared_ptr<PieceComponentFactories> CreateBoardComponentFactories();
// A piece-definition cache that reads with every board package's components; without level asset
// types only the standard one is known.
std::shared_ptr<BoardCoreAssets>
CreateBoardCoreAssets(std::shared_ptr<const LevelAssetTypes> levelAssetTypes = nullptr);
// The assets a board reads when its maker gives none, one per resource root, kept in the caches the
// board shares with its maker's other boards: the definitions are read and parsed once for all of
// them, not once per board. A built definition no longer changes as boards play; one thread's
// boards at a time still, as a few components resolve the piece ids they name on first use and some
// tuning objects memoise what they work out.
std::shared_ptr<BoardCoreAssets> SharedBoardCoreAssets(BoardCaches& caches);
// Registers the board core's types, so that messages name them by their registered names.
void RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine
