#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "services/assets/AssetType.h"
#include "services/assets/ViewAssetBundle.h"

#include <memory>
#include <string>

namespace KorvaneModules::AssetDelivery {

// One opened bundle as asset delivery loads from it. What it hands out keeps the bundle open.
class AssetBundleWrapper {
public:
    explicit AssetBundleWrapper(std::shared_ptr<AssetModels::IViewAssetBundle> bundle)
        : bundle_(std::move(bundle)) {}

    const std::shared_ptr<AssetModels::IViewAssetBundle>& Bundle() const { return bundle_; }

    // The bundle's object of that name (a template answers as its root); null when none.
    Fibers::Routine
    LoadObjectAsync(std::string name,
                    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::Object>>> result) {
        auto request = bundle_->LoadAssetAsync(name);
        while (!request->isDone())
            co_yield nullptr;
        if (Engine::Object* object = request->asset())
            result->value = std::shared_ptr<Engine::Object>(bundle_, object);
    }

    // The asset of that name as `type`: nothing when there is none, an invalid-cast error when it
    // is of another type.
    Fibers::Routine LoadAssetAsync(std::string name, AssetType type, IAssetLoader::LoadResult result) {
        auto object = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Engine::Object>>>();
        co_yield LoadObjectAsync(std::move(name), object);
        if (object->value) result->value = type.View(object->value);
    }

    template <class T>
    Fibers::Routine LoadAssetAsync(std::string name,
                                   std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<T>>> result) {
        auto box = std::make_shared<Fibers::EnumeratorResult<IAssetLoader::LoadedAsset>>();
        co_yield LoadAssetAsync(std::move(name), AssetType::Of<T>(), box);
        if (box->value) result->value = std::static_pointer_cast<T>(box->value);
    }

private:
    std::shared_ptr<AssetModels::IViewAssetBundle> bundle_;
};

} // namespace KorvaneModules::AssetDelivery
