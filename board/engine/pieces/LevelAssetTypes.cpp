/*
 * Looks up level asset classes by type name; both spellings of the standard class give the same
 * type.
 */
#include "board/engine/pieces/LevelAssetTypes.h"

#include "board/engine/level_data/LevelAsset.h"

namespace BoardEngine {

LevelAssetTypes::LevelAssetTypes()
    : types_{{"LevelAsset", typeid(LevelAsset)}, {"BoardEngine.LevelAsset", typeid(LevelAsset)}} {}

void LevelAssetTypes::Register(const std::string& name, std::type_index type) {
    // Registering a known name again replaces its type, built-in names included.
    types_.insert_or_assign(name, type);
}

std::optional<std::type_index> LevelAssetTypes::Find(const std::string& name) const {
    auto it = types_.find(name);
    if (it == types_.end()) return std::nullopt;
    return it->second;
}

} // namespace BoardEngine
