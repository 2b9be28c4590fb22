#pragma once

#include "core/assets/AssetDelivery.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Exceptions.h"
#include "services/user_settings/IUserSettings.h"

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace KorvaneModules::AssetDelivery {

// A type the app's resources can load: it names its file extensions and builds itself from a file.
template <class T>
concept ResourcesAssetType = requires(Engine::ResourceFile file) {
    { T::FromResource(std::move(file)) } -> std::convertible_to<std::shared_ptr<T>>;
    std::span<const std::string_view>(T::Extensions);
};

// An asset type as the location handlers see it, so that they need not be templates: the type's
// id, how a loaded engine object is taken as that type, and how the app's resources load it.
//
// `Of<T>()` follows the component rule: a template answers a component type with the first root
// component that is a T (nothing when there is none) and the scene-object type with itself; any
// other object must itself be a T. `Exact(type)` is for callers that only have a type id: it
// matches an object of exactly that type, or a template root's component of exactly that type.
class AssetType {
public:
    using ObjectView = std::shared_ptr<void> (*)(std::type_index type,
                                                 const std::shared_ptr<Engine::Object>& object);
    using ResourcesLoad = Fibers::Routine (*)(std::string path, IAssetLoader::LoadResult result);

    template <class T> static const AssetType& Of() {
        static const AssetType type(typeid(T), &ViewAs<T>, ResourcesLoadOf<T>());
        return type;
    }
    static AssetType Exact(std::type_index type) { return AssetType(type, &ViewExact, nullptr); }

    std::type_index Type() const { return type_; }
    std::string Name() const { return Korvane::SimpleTypeName(type_.name()); }

    // The object as this type, sharing the object's ownership; null for no object and for a
    // template without the component. An object of another type is an invalid-cast error.
    std::shared_ptr<void> View(const std::shared_ptr<Engine::Object>& object) const {
        return object ? view_(type_, object) : nullptr;
    }

    bool LoadsFromResources() const { return resourcesLoad_ != nullptr; }
    // Loads the resource at the path into the box as this type (left empty when it is missing).
    Fibers::Routine LoadFromResources(std::string path, IAssetLoader::LoadResult result) const {
        return resourcesLoad_(std::move(path), std::move(result));
    }

    [[noreturn]] static void ThrowInvalidCast(const std::string& from, const std::string& to) {
        throw System::InvalidCastException("Unable to cast an asset of type " + from + " to type " + to);
    }

private:
    AssetType(std::type_index type, ObjectView view, ResourcesLoad resourcesLoad)
        : type_(type), view_(view), resourcesLoad_(resourcesLoad) {}

    template <class T>
    static std::shared_ptr<void> ViewAs(std::type_index, const std::shared_ptr<Engine::Object>& object) {
        auto* prefab = dynamic_cast<Engine::GameObject*>(object.get());
        if constexpr (std::is_same_v<T, Engine::GameObject>) {
            if (prefab != nullptr) return std::shared_ptr<void>(object, prefab);
        } else if constexpr (std::is_base_of_v<Engine::Component, T>) {
            if (prefab != nullptr) {
                T* component = prefab->GetComponent<T>();
                return component ? std::shared_ptr<void>(object, static_cast<void*>(component)) : nullptr;
            }
        }
        if (T* asset = dynamic_cast<T*>(object.get()))
            return std::shared_ptr<void>(object, static_cast<void*>(asset));
        ThrowInvalidCast(ObjectTypeName(*object), Korvane::SimpleTypeName(typeid(T).name()));
    }

    static std::shared_ptr<void> ViewExact(std::type_index type,
                                           const std::shared_ptr<Engine::Object>& object) {
        const Engine::Object& asset = *object;
        if (std::type_index(typeid(asset)) == type) return std::shared_ptr<void>(object, object.get());
        if (auto* prefab = dynamic_cast<Engine::GameObject*>(object.get())) {
            for (const auto& component : prefab->components()) {
                const auto* raw = component.get();
                if (raw && std::type_index(typeid(*raw)) == type)
                    return std::shared_ptr<void>(object, component.get());
            }
            return nullptr;
        }
        ThrowInvalidCast(ObjectTypeName(*object), Korvane::SimpleTypeName(type.name()));
    }

    static std::string ObjectTypeName(const Engine::Object& object) {
        return Korvane::SimpleTypeName(typeid(object).name());
    }

    template <class T> static constexpr ResourcesLoad ResourcesLoadOf() {
        if constexpr (ResourcesAssetType<T>)
            return &LoadResource<T>;
        else
            return nullptr;
    }

    template <class T>
    static Fibers::Routine LoadResource(std::string path, IAssetLoader::LoadResult result) {
        auto request = Engine::Resources::LoadAsync<T>(path);
        while (!request->isDone())
            co_yield nullptr;
        if (auto asset = request->asset()) result->value = std::move(asset);
    }

    std::type_index type_;
    ObjectView view_;
    ResourcesLoad resourcesLoad_;
};

} // namespace KorvaneModules::AssetDelivery
