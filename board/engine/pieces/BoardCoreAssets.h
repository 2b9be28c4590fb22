#pragma once

#include "board/engine/pieces/IPieceDefinitionDatabase.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace BoardEngine {

// Finds the piece-definition database for a level asset type among the built-in resources.
struct BoardCoreAssets {
    static constexpr const char* ASSETS_RESOURCE_PATH = "GameBoard";

    // Every database under the folder is registered at the first call; a type no database serves
    // raises "Unable to load a PieceDefinitions asset from type ...".
    static std::shared_ptr<const PieceDefinitions> LoadPieceDefinitions(std::type_index levelAssetType);
    // Forgets the loaded databases (tests that swap the resource root).
    static void ClearCache();
};

} // namespace BoardEngine
