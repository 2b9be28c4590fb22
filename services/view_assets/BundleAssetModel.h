#pragma once

// The part every feature's asset model shares: a feature's model base names its templates and what
// each must carry, over two lookups by sub-path; BundleAssetModel answers those lookups from one
// opened bundle.

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/InstantiateComponent.h"
#include "services/view_assets/AssetLoader.h"

#include <memory>
#include <string>
#include <utility>

namespace KorvaneModules::AssetModels {

// The object templates of a feature's bundle by sub-path (the template itself, not a copy).
class TemplateLookup {
public:
    virtual ~TemplateLookup() = default;

protected:
    template <class T> using Result = std::shared_ptr<Fibers::EnumeratorResult<T*>>;

    virtual Engine::GameObject* GetAsset(const std::string& subPath) = 0;
    virtual Fibers::Routine GetAssetAsync(const std::string& subPath, Result<Engine::GameObject> result) = 0;

    // Engine::InstantiateComponent on the template, loaded over frames.
    template <class T>
    Fibers::Routine InstantiateComponentAsync(const char* subPath, Result<T> result,
                                              bool inChildren = false) {
        auto loaded = std::make_shared<Fibers::EnumeratorResult<Engine::GameObject*>>();
        co_yield GetAssetAsync(subPath, loaded);
        result->value = Engine::InstantiateComponent<T>(loaded->value, inChildren);
    }
};

// Base is a feature's model base, a TemplateLookup; a missing asset raises the loader's error.
template <class Base> class BundleAssetModel : public Base {
public:
    BundleAssetModel(std::shared_ptr<IViewAssetBundle> bundle, PrefabModifierCallback callback)
        : bundle_(std::move(bundle)), callback_(std::move(callback)) {}

protected:
    Engine::GameObject* GetAsset(const std::string& subPath) override {
        return AssetLoader::GetAsset<Engine::GameObject>(*bundle_, subPath, callback_);
    }
    // Not a coroutine itself: the loader's routine takes the path by value, so nothing refers to the
    // caller's string once it is suspended.
    Fibers::Routine
    GetAssetAsync(const std::string& subPath,
                  std::shared_ptr<Fibers::EnumeratorResult<Engine::GameObject*>> result) override {
        return AssetLoader::GetAssetAsync<Engine::GameObject>(bundle_, subPath, std::move(result), callback_);
    }

    std::shared_ptr<IViewAssetBundle> bundle_;
    PrefabModifierCallback callback_;
};

} // namespace KorvaneModules::AssetModels
