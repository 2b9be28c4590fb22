#pragma once

#include "platform/engine/core/Forward.h"

#include <map>
#include <string>
#include <vector>

namespace BoardEngine {

struct BaseResourcePieceEntry {
    std::string id;
    std::string path;
};
struct VisualPieceEntry : BaseResourcePieceEntry {};
struct OverrideVisualPieceEntry : BaseResourcePieceEntry {
    std::string overrideId;
};

// Which object template shows each piece id, with variants under override ids. Templates load on
// first use and stay cached (a missing one too) for the life of the collection.
class VisualPieceCollection {
public:
    static constexpr const char* PATH = "VisualPieces/";

    struct VisualPieceList {
        VisualPieceEntry defaultEntry;
        std::vector<OverrideVisualPieceEntry> overrides;
    };

    VisualPieceCollection() = default;
    explicit VisualPieceCollection(std::vector<VisualPieceList> pieces) : pieces_(std::move(pieces)) {}

    // Throws for an id without a list; null when the listed template does not exist.
    const Engine::GameObject* GetVisualPiece(const std::string& id);
    const Engine::GameObject* GetVisualPiece(const std::string& id, const std::string& overrideId);
    // The default templates of all lists, loading the missing ones.
    std::vector<const Engine::GameObject*> GetVisualPieces();
    const std::vector<VisualPieceList>& Pieces() const { return pieces_; }
    std::size_t LoadCount() const { return loads_; }

private:
    const VisualPieceList* Find(const std::string& id) const;
    const Engine::GameObject* LoadAndCacheVisualPiece(const std::string& key, const std::string& path);

    std::vector<VisualPieceList> pieces_;
    std::map<std::string, const Engine::GameObject*> cachedVisualPieces_;
    std::size_t loads_ = 0;
};

} // namespace BoardEngine
