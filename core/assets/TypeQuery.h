#pragma once

#include "base/reflection/TypeRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/system/Exceptions.h"

#include <string>

namespace KorvaneModules::AssetDelivery {

class TypeQuery {
public:
    // A scene object (instance or template) answers with its first component that is a T; any
    // other asset answers with itself when it is a T.
    template <class T> static T* FindImplementationOfTypeOnAsset(Engine::Object* asset) {
        if (auto* gameObject = dynamic_cast<Engine::GameObject*>(asset))
            return FindImplementationOfTypeOnPrefab<T>(*gameObject);
        if (auto* found = dynamic_cast<T*>(asset)) return found;
        throw System::InvalidOperationException("Asset does not implement interface " + FullNameOf<T>());
    }

    // The first component of the root, in component order, that is a T; descendants are not
    // searched.
    template <class T> static T* FindImplementationOfTypeOnPrefab(Engine::GameObject& prefab) {
        if (auto* found = prefab.GetComponent<T>()) return found;
        throw System::InvalidOperationException("No component on prefab implements interface " +
                                                FullNameOf<T>());
    }

private:
    template <class T> static std::string FullNameOf() {
        const auto* info = ReflectionUtilities::TypeRegistry::Default().Find(typeid(T));
        return info != nullptr && info->IsRegistered() ? info->FullName()
                                                       : std::string("(unregistered type)");
    }
};

} // namespace KorvaneModules::AssetDelivery
