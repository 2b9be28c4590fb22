#pragma once

#include "services/assets/AssetType.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace KorvaneModules::AssetDelivery {

// One loaded asset: an engine object, which every asking type views afresh, or an asset of one
// type that answers that type alone.
struct CachedAsset {
    std::type_index type = typeid(void);
    std::shared_ptr<void> asset;
    std::shared_ptr<Engine::Object> object;

    static CachedAsset OfObject(std::shared_ptr<Engine::Object> object) {
        CachedAsset cached;
        cached.type = typeid(Engine::Object);
        cached.object = std::move(object);
        return cached;
    }
    static CachedAsset OfType(std::type_index type, std::shared_ptr<void> asset) {
        CachedAsset cached;
        cached.type = type;
        cached.asset = std::move(asset);
        return cached;
    }

    // The asset as the asking type; another type is an invalid-cast error.
    std::shared_ptr<void> As(const AssetType& asking) const {
        if (object) return asking.View(object);
        if (type != asking.Type())
            AssetType::ThrowInvalidCast(Korvane::SimpleTypeName(type.name()), asking.Name());
        return asset;
    }
};

// A handler's loaded assets by the key of their location.
class AssetCache {
public:
    bool TryGetAsset(const std::string& key, CachedAsset& asset) const {
        const auto found = assets_.find(key);
        if (found == assets_.end()) return false;
        asset = found->second;
        return true;
    }
    void AddAsset(const std::string& key, CachedAsset asset) { assets_[key] = std::move(asset); }
    void Remove(const std::string& key) { assets_.erase(key); }
    void Clear() { assets_.clear(); }
    std::size_t Count() const { return assets_.size(); }

private:
    std::map<std::string, CachedAsset> assets_;
};

} // namespace KorvaneModules::AssetDelivery
