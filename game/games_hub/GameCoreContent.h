#pragma once

#include "core/assets/AssetDelivery.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace KorvaneModules::GamesHub::GameCore {

// A game core's assets by id, kept until the game's content is unloaded. An asset cached under
// one type answers none when asked for under another.
class IGameCoreContent {
public:
    using LoadResult = AssetDelivery::IAssetLoader::LoadResult;

    virtual ~IGameCoreContent() = default;
    virtual Fibers::Routine LoadAsync(std::string assetId, std::type_index type, LoadResult result) = 0;
    virtual std::shared_ptr<void> GetCached(const std::string& assetId, std::type_index type) const = 0;
    virtual bool IsCached(const std::string& assetId) const = 0;
    virtual Fibers::Routine UnloadAsync() = 0;

    template <class T>
    Fibers::Routine LoadAsync(std::string assetId,
                              std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<T>>> result) {
        auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<void>>>();
        co_yield LoadAsync(std::move(assetId), typeid(T), box);
        result->value = std::static_pointer_cast<T>(box->value);
    }
    template <class T> std::shared_ptr<T> GetCached(const std::string& assetId) const {
        return std::static_pointer_cast<T>(GetCached(assetId, typeid(T)));
    }
};

class GameCoreContent final : public IGameCoreContent {
public:
    explicit GameCoreContent(std::shared_ptr<AssetDelivery::IAssetLoader> loader)
        : loader_(std::move(loader)) {}

    // A failed load is not cached and is tried again at the next call.
    Fibers::Routine LoadAsync(std::string assetId, std::type_index type, LoadResult result) override;
    std::shared_ptr<void> GetCached(const std::string& assetId, std::type_index type) const override;
    bool IsCached(const std::string& assetId) const override { return cache_.contains(assetId); }
    // Forgets every asset, releases each once and unloads what nothing uses.
    Fibers::Routine UnloadAsync() override;

    using IGameCoreContent::GetCached;
    using IGameCoreContent::LoadAsync;

private:
    struct Entry {
        std::shared_ptr<void> asset;
        std::type_index type;
    };
    std::shared_ptr<AssetDelivery::IAssetLoader> loader_;
    std::map<std::string, Entry> cache_;
};

} // namespace KorvaneModules::GamesHub::GameCore
