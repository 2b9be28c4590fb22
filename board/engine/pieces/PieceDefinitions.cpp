/*
 * Finds piece definitions by id. IndexById maps each id to its position, and Get trusts that map
 * only while the vector still has the buffer and size it was built from, walking the definitions
 * otherwise. Contains walks them each time, and a missing id is logged by Get but not by Contains.
 * After the vector changes, IndexById has to run again to bring the quick path back.
 */
#include "base/logging/Log.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/LevelAssetTypes.h"
#include "board/engine/pieces/LogCategory.h"

namespace BoardEngine {

void PieceDefinitions::IndexById() {
    indexById_.clear();
    indexById_.reserve(definitions.size());
    // Null entries are left out but still count as positions: in {null, A, B}, A is stored as 1.
    for (std::size_t i = 0; i < definitions.size(); ++i)
        if (definitions[i]) indexById_.try_emplace(definitions[i]->Id(), i); // the first of an id
    indexedData_ = definitions.data();
    indexedSize_ = definitions.size();
}

const IPieceDefinition* PieceDefinitions::FindIndexed(const std::string& id) const {
    if (indexById_.empty() || indexedData_ != definitions.data() || indexedSize_ != definitions.size())
        return nullptr;
    const auto found = indexById_.find(id);
    if (found == indexById_.end()) return nullptr;
    const PieceDefinition* definition = definitions[found->second].get();
    // An element can be replaced, or its id changed, with the buffer and size unchanged, so the id
    // is checked once more.
    return definition != nullptr && definition->Id() == id ? definition : nullptr;
}

const IPieceDefinition* PieceDefinitions::Get(const std::string& id) const {
    if (const IPieceDefinition* indexed = FindIndexed(id)) return indexed;
    // Also reached when a current index lacks the id, which finds a definition whose id was
    // changed after indexing.
    for (const auto& definition : definitions)
        if (definition && definition->Id() == id) return definition.get();
    KorvaneModules::KorvaneLogging::Log::Error(Logging::PiecesLogCategory::Instance(),
                                               [&] { return "Could not find definition for " + id; });
    return nullptr;
}

bool PieceDefinitions::Contains(const std::string& id) const {
    // Ids are a letter or two, many of one length: the first letter settles most comparisons
    // without a call to compare the rest.
    for (const auto& definition : definitions) {
        if (!definition) continue;
        const std::string& other = definition->Id();
        if (other.size() == id.size() && (id.empty() || other[0] == id[0]) && other == id) return true;
    }
    return false;
}

// The pointers are borrowed from `definitions`, and since nulls are dropped a position here need
// not match one there.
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
