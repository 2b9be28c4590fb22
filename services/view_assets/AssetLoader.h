#pragma once

#include "core/assets/TypeQuery.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/system/Exceptions.h"
#include "services/assets/ViewAssetBundle.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace KorvaneModules::AssetModels {

// Runs on every object template a feature asset model loads, before anyone sees it.
using PrefabModifierCallback = std::function<void(Engine::GameObject* prefab)>;

// Typed loads from an opened view bundle. A component type is taken from the root of the object
// template of that name; the scene-object type is the template itself; any other type is loaded
// as the asset itself. Only the file name of the sub-path, without extension, names the asset.
class AssetLoader {
public:
    template <class T>
    static T* GetAsset(IViewAssetBundle& assetBundle, const std::string& subPathWithExtension,
                       const PrefabModifierCallback& prefabModifierCallback = {}) {
        const std::string name = AssetName(subPathWithExtension);
        return Resolve<T>(assetBundle.LoadAsset(name), name, prefabModifierCallback);
    }

    template <class T>
    static Fibers::Routine GetAssetAsync(std::shared_ptr<IViewAssetBundle> assetBundle,
                                         std::string subPathWithExtension,
                                         std::shared_ptr<Fibers::EnumeratorResult<T*>> result,
                                         PrefabModifierCallback prefabModifierCallback = {}) {
        const std::string name = AssetName(subPathWithExtension);
        auto request = assetBundle->LoadAssetAsync(name);
        while (!request->isDone())
            co_yield nullptr;
        result->value = Resolve<T>(request->asset(), name, prefabModifierCallback);
    }

    // Loads by name alone, then finds T on what was loaded (an interface a root component or a
    // data asset implements).
    template <class T>
    static T* GetAssetImplementingType(IViewAssetBundle& assetBundle, const std::string& subPathWithExtension,
                                       const PrefabModifierCallback& prefabModifierCallback = {}) {
        return Implementing<T>(assetBundle.LoadAsset(AssetName(subPathWithExtension)),
                               prefabModifierCallback);
    }

    template <class T>
    static Fibers::Routine GetAssetImplementingTypeAsync(std::shared_ptr<IViewAssetBundle> assetBundle,
                                                         std::string subPathWithExtension,
                                                         std::shared_ptr<Fibers::EnumeratorResult<T*>> result,
                                                         PrefabModifierCallback prefabModifierCallback = {}) {
        auto request = assetBundle->LoadAssetAsync(AssetName(subPathWithExtension));
        while (!request->isDone())
            co_yield nullptr;
        result->value = Implementing<T>(request->asset(), prefabModifierCallback);
    }

    // The file name of a sub-path without its extension.
    static std::string AssetName(const std::string& subPathWithExtension) {
        return AssetNameWithoutExtension(subPathWithExtension);
    }

private:
    template <class T>
    static constexpr bool LoadsAsTemplate =
        std::is_base_of_v<Engine::Component, T> || std::is_same_v<Engine::GameObject, T>;

    template <class T>
    static T* Resolve(Engine::Object* loaded, const std::string& name,
                      const PrefabModifierCallback& prefabModifierCallback) {
        if constexpr (LoadsAsTemplate<T>) {
            auto* prefab = dynamic_cast<Engine::GameObject*>(loaded);
            if (prefab == nullptr)
                throw System::InvalidOperationException("Null object loaded from asset bundle : " + name);
            if (prefabModifierCallback) prefabModifierCallback(prefab);
            if constexpr (std::is_same_v<Engine::GameObject, T>)
                return prefab;
            else
                return prefab->GetComponent<T>();
        } else {
            auto* asset = dynamic_cast<T*>(loaded);
            if (asset == nullptr)
                throw System::InvalidOperationException("Null object loaded from asset bundle : " + name);
            return asset;
        }
    }

    template <class T>
    static T* Implementing(Engine::Object* loaded, const PrefabModifierCallback& prefabModifierCallback) {
        if (auto* prefab = dynamic_cast<Engine::GameObject*>(loaded);
            prefab != nullptr && prefabModifierCallback)
            prefabModifierCallback(prefab);
        return AssetDelivery::TypeQuery::FindImplementationOfTypeOnAsset<T>(loaded);
    }
};

} // namespace KorvaneModules::AssetModels
