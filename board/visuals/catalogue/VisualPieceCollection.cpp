/*
 * Resolves a piece id, with or without an override id, to an object template. Each lookup tries
 * the cache first, then the listed entries, and loads through LoadAndCacheVisualPiece, the one
 * place that fills the cache and counts loads. Default templates are cached under the plain id and
 * variants under a joined key.
 */
#include "board/visuals/catalogue/VisualPieceCollection.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"

#include <stdexcept>

namespace BoardEngine {

namespace {

std::runtime_error NotFound(const std::string& id) {
    return std::runtime_error("Visual piece with id '" + id + "' was not found");
}

} // namespace

// The result points into pieces_, so it must not outlive a change to that vector.
const VisualPieceCollection::VisualPieceList* VisualPieceCollection::Find(const std::string& id) const {
    for (const VisualPieceList& list : pieces_) {
        if (list.defaultEntry.id == id) return &list;
    }
    return nullptr;
}

// Counts the attempt even when no template exists under the full path, so LoadCount is the number
// of cache misses that reached a listed entry, not of templates found.
const Engine::GameObject* VisualPieceCollection::LoadAndCacheVisualPiece(const std::string& key,
                                                                         const std::string& path) {
    ++loads_;
    const std::string full = std::string(PATH) + path;
    const Engine::GameObject* loaded =
        Engine::ObjectTemplates::Contains(full) ? Engine::ObjectTemplates::Load(full) : nullptr;
    cachedVisualPieces_[key] = loaded;
    return loaded;
}

const Engine::GameObject* VisualPieceCollection::GetVisualPiece(const std::string& id) {
    // Tests the iterator, not the stored pointer, so a cached null is returned without another
    // load.
    if (const auto cached = cachedVisualPieces_.find(id); cached != cachedVisualPieces_.end())
        return cached->second;
    const VisualPieceList* list = Find(id);
    if (list == nullptr) throw NotFound(id);
    return LoadAndCacheVisualPiece(id, list->defaultEntry.path);
}

const Engine::GameObject* VisualPieceCollection::GetVisualPiece(const std::string& id,
                                                                const std::string& overrideId) {
    // Id "clb" with override "x" is cached as "clb_x".
    const std::string key = id + "_" + overrideId;
    if (const auto cached = cachedVisualPieces_.find(key); cached != cachedVisualPieces_.end())
        return cached->second;
    const VisualPieceList* list = Find(id);
    if (list == nullptr) throw NotFound(id);
    for (const OverrideVisualPieceEntry& entry : list->overrides) {
        if (entry.overrideId == overrideId) return LoadAndCacheVisualPiece(key, entry.path);
    }
    // An unlisted override falls back to the default, cached under the plain id so that it is
    // shared with the other overload and not loaded once per override.
    if (const auto cached = cachedVisualPieces_.find(id); cached != cachedVisualPieces_.end())
        return cached->second;
    return LoadAndCacheVisualPiece(id, list->defaultEntry.path);
}

// Keeps the order of pieces_, with a null in the place of each template that does not exist.
std::vector<const Engine::GameObject*> VisualPieceCollection::GetVisualPieces() {
    std::vector<const Engine::GameObject*> out;
    out.reserve(pieces_.size());
    for (const VisualPieceList& list : pieces_) {
        const auto cached = cachedVisualPieces_.find(list.defaultEntry.id);
        out.push_back(cached != cachedVisualPieces_.end()
                          ? cached->second
                          : LoadAndCacheVisualPiece(list.defaultEntry.id, list.defaultEntry.path));
    }
    return out;
}

} // namespace BoardEngine
