#pragma once

#include "platform/engine/core/GameObject.h"

#include <type_traits>

namespace Engine {

// A fresh copy of an asset's template, for the asset models' factories; none for no asset.
inline GameObject* InstantiateOrNull(const GameObject* asset, Transform* parent = nullptr) {
    return asset != nullptr ? Object::Instantiate(*asset, parent) : nullptr;
}

// The component T on a fresh copy's root (the copy itself when T is GameObject), or in its
// children too when asked. A copy without one is destroyed rather than left in the scene.
template <class T> T* InstantiateComponent(const GameObject* asset, bool inChildren = false) {
    GameObject* copy = InstantiateOrNull(asset);
    if constexpr (std::is_same_v<T, GameObject>) {
        return copy;
    } else {
        if (copy == nullptr) return nullptr;
        T* found = inChildren ? copy->GetComponentInChildren<T>(true) : copy->GetComponent<T>();
        if (found == nullptr) Object::Destroy(copy);
        return found;
    }
}

} // namespace Engine
