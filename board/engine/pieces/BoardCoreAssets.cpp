#include "board/engine/pieces/BoardCoreAssets.h"

#include "board/engine/grid/TypeNames.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/system/Exceptions.h"

#include <map>

namespace BoardEngine {

namespace {
std::map<std::type_index, std::shared_ptr<const PieceDefinitions>>& Cached() {
    static auto* cached = new std::map<std::type_index, std::shared_ptr<const PieceDefinitions>>();
    return *cached;
}
} // namespace

void BoardCoreAssets::ClearCache() { Cached().clear(); }

std::shared_ptr<const PieceDefinitions> BoardCoreAssets::LoadPieceDefinitions(std::type_index levelAssetType) {
    auto& cached = Cached();
    if (auto it = cached.find(levelAssetType); it != cached.end()) return it->second;
    for (const auto& asset : Engine::Resources::LoadAll<Engine::TextAsset>(ASSETS_RESOURCE_PATH)) {
        auto database = PieceDefinitionsReader::Read(asset->text(), asset->name());
        if (!database) continue;
        const auto type = database->ValidForLevelAssetType();
        if (!type) throw System::InvalidOperationException("PieceDefinitions " + asset->name() + " names no known level asset type");
        cached.emplace(*type, std::move(database)); // the first database for a type stays
    }
    if (auto it = cached.find(levelAssetType); it != cached.end()) return it->second;
    throw System::InvalidOperationException("Unable to load a PieceDefinitions asset from type " + TypeNames::ShortName(levelAssetType) +
                                            " at resource path: " + ASSETS_RESOURCE_PATH);
}

} // namespace BoardEngine
