#pragma once

#include "board/engine/pieces/IPieceDefinitionDatabase.h"

#include <map>
#include <memory>
#include <typeindex>

namespace BoardEngine {

class LevelAssetTypes;
class PieceComponentFactories;

// Finds the piece-definition database for a level asset type among the built-in resources. The
// databases it has read stay with it, so each owner (a session factory, a tool, a test) keeps its
// own and no board reads another's cache. One thread at a time.
class BoardCoreAssets {
public:
    static constexpr const char* ASSETS_RESOURCE_PATH = "GameBoard";

    // The components the definitions are read with; without level asset types only the standard
    // one is known.
    explicit BoardCoreAssets(std::shared_ptr<const PieceComponentFactories> components,
                             std::shared_ptr<const LevelAssetTypes> levelAssetTypes = nullptr);
    ~BoardCoreAssets();
    BoardCoreAssets(const BoardCoreAssets&) = delete;
    BoardCoreAssets& operator=(const BoardCoreAssets&) = delete;

    // Every database under the folder is registered at the first call; a type no database serves
    // raises "Unable to load a PieceDefinitions asset from type ...".
    std::shared_ptr<const PieceDefinitions> LoadPieceDefinitions(std::type_index levelAssetType);
    const PieceComponentFactories& Components() const { return *components_; }

private:
    std::shared_ptr<const PieceComponentFactories> components_;
    std::shared_ptr<const LevelAssetTypes> levelAssetTypes_;
    std::map<std::type_index, std::shared_ptr<const PieceDefinitions>> cached_;
};

} // namespace BoardEngine
