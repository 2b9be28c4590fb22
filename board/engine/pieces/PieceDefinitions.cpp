#include "base/logging/Log.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/LevelAssetTypes.h"
#include "board/engine/pieces/LogCategory.h"

namespace BoardEngine {

const IPieceDefinition* PieceDefinitions::Get(const std::string& id) const {
    for (const auto& definition : definitions)
        if (definition && definition->Id() == id) return definition.get();
    KorvaneModules::KorvaneLogging::Log::Error(Logging::PiecesLogCategory::Instance(),
                                               [&] { return "Could not find definition for " + id; });
    return nullptr;
}

bool PieceDefinitions::Contains(const std::string& id) const {
    for (const auto& definition : definitions)
        if (definition && definition->Id() == id) return true;
    return false;
}

std::vector<const IPieceDefinition*> PieceDefinitions::IterateDefinitions() const {
    std::vector<const IPieceDefinition*> result;
    result.reserve(definitions.size());
    for (const auto& definition : definitions)
        if (definition) result.push_back(definition.get());
    return result;
}

std::optional<std::type_index>
PieceDefinitions::ValidForLevelAssetType(const LevelAssetTypes& levelAssetTypes) const {
    return levelAssetTypes.Find(levelAssetTypeString);
}

} // namespace BoardEngine
