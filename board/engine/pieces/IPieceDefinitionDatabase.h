#pragma once

#include "board/engine/pieces/IPieceDefinition.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

class LevelAssetTypes;

class IPieceDefinitionDatabase {
public:
    virtual ~IPieceDefinitionDatabase() = default;
    // The first definition with that id (exact text); none is logged as an error.
    virtual const IPieceDefinition* Get(const std::string& id) const = 0;
    virtual std::vector<const IPieceDefinition*> IterateDefinitions() const = 0;
    // Whether an id is known, without logging (for checking outside input first).
    virtual bool Contains(const std::string& id) const = 0;
};

// The piece types that serve one kind of level.
class PieceDefinitions final : public IPieceDefinitionDatabase {
public:
    std::string levelAssetTypeString;
    std::vector<std::shared_ptr<PieceDefinition>> definitions;
    std::string folderAssetPath;

    const IPieceDefinition* Get(const std::string& id) const override;
    std::vector<const IPieceDefinition*> IterateDefinitions() const override;
    // Resolved by name on every read; a name that names no level asset type gives none.
    std::optional<std::type_index> ValidForLevelAssetType(const LevelAssetTypes& levelAssetTypes) const;
    bool Contains(const std::string& id) const override;
    // Indexes the definitions by id, once they are all in: boards ask for types by id as they
    // make pieces and estimate goals. A list changed since is scanned, as without an index.
    void IndexById();

private:
    const IPieceDefinition* FindIndexed(const std::string& id) const;

    std::unordered_map<std::string, std::size_t> indexById_;
    const std::shared_ptr<PieceDefinition>* indexedData_ = nullptr;
    std::size_t indexedSize_ = 0;
};

} // namespace BoardEngine
