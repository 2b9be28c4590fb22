#include "board/engine/pieces/LevelAssetTypes.h"

#include "board/engine/level_data/LevelAsset.h"

#include <map>

namespace BoardEngine {

namespace {
std::map<std::string, std::type_index>& Table() {
    static std::map<std::string, std::type_index> table{{"LevelAsset", typeid(LevelAsset)},
                                                        {"BoardEngine.LevelAsset", typeid(LevelAsset)}};
    return table;
}
} // namespace

void LevelAssetTypes::Register(const std::string& name, std::type_index type) { Table().insert_or_assign(name, type); }

std::optional<std::type_index> LevelAssetTypes::Find(const std::string& name) {
    auto it = Table().find(name);
    if (it == Table().end()) return std::nullopt;
    return it->second;
}

} // namespace BoardEngine
