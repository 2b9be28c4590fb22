/*
 * Loads a game core's assets through the asset loader and keeps the successful ones by id,
 * together with the type they were loaded as. Later loads and GetCached answer from that cache
 * until UnloadAsync empties it.
 */
#include "game/games_hub/GameCoreContent.h"

#include "base/logging/Log.h"
#include "game/games_hub/LogCategory.h"

#include <vector>

namespace KorvaneModules::GamesHub::GameCore {
namespace {

void LogWrongType(const std::string& assetId) {
    KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
        return "GameCoreContent: '" + assetId + "' is cached as another type than the one asked for.";
    });
}

} // namespace

Fibers::Routine GameCoreContent::LoadAsync(std::string assetId, std::type_index type, LoadResult result) {
    if (const auto it = cache_.find(assetId); it != cache_.end()) {
        // The id alone is the cache key. An asset cached as one type and asked for as another logs
        // an error and gives null; it is not loaded a second time.
        if (it->second.type == type) {
            result->value = it->second.asset;
        } else {
            LogWrongType(assetId);
            result->value = nullptr;
        }
        co_return;
    }
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<void>>>();
    co_yield loader_->LoadAsset(assetId, type, box);
    if (box->value) cache_.insert_or_assign(assetId, Entry{box->value, type});
    // Set on failure too, so the caller sees null rather than an earlier value.
    result->value = box->value;
}

std::shared_ptr<void> GameCoreContent::GetCached(const std::string& assetId, std::type_index type) const {
    const auto it = cache_.find(assetId);
    if (it == cache_.end()) return nullptr;
    if (it->second.type != type) {
        LogWrongType(assetId);
        return nullptr;
    }
    return it->second.asset;
}

// The ids are copied out first because the cache is cleared before the releases. Clearing drops
// the cache's own references, and the unload comes last so that it follows every release. Two
// cached assets mean two releases and one unload.
Fibers::Routine GameCoreContent::UnloadAsync() {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : cache_)
        ids.push_back(id);
    cache_.clear();
    for (const auto& id : ids)
        loader_->ReleaseAsset(id);
    co_yield loader_->UnloadReleasedAssets();
}

} // namespace KorvaneModules::GamesHub::GameCore
