#pragma once

#include "foundation/reflection/TypeRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/system/Exceptions.h"

#include <string>

namespace KorvaneModules::AssetDelivery {

class TypeQuery {
public:
    // A scene object (instance or template) answers with its first component that is a T; any
    // other asset answers with itself when it is a T.
    template <class T> static T* FindImplementationOfTypeOnAsset(Engine::Object* asset) {
        if (auto* gameObject = dynamic_cast<Engine::GameObject*>(asset)) {
            if (auto* found = gameObject->GetComponent<T>()) return found;
            throw System::InvalidOperationException("No component on prefab implements interface " +
                                                    FullNameOf<T>());
        }
        if (auto* found = dynamic_cast<T*>(asset)) return found;
        throw System::InvalidOperationException("Asset does not implement interface " + FullNameOf<T>());
    }

private:
    template <class T> static std::string FullNameOf() {
        const auto* info = ReflectionUtilities::TypeRegistry::Default().Find(typeid(T));
        return info != nullptr && info->IsRegistered() ? info->FullName()
                                                       : std::string("(unregistered type)");
    }
};

} // namespace KorvaneModules::AssetDelivery
