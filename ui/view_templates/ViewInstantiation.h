#pragma once

#include "core/assets/TypeQuery.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"

#include <memory>
#include <string>

namespace Client::ViewTemplates {

// A new instance of the template at `path` and the first component on its own object that is a
// T, sharing the component's ownership. A template without one fails with the type query's error;
// the instance is then destroyed again.
template <class T> std::shared_ptr<T> InstantiateView(const std::string& path) {
    Engine::GameObject* instance = Engine::Object::Instantiate(path);
    T* view = nullptr;
    try {
        view = KorvaneModules::AssetDelivery::TypeQuery::FindImplementationOfTypeOnAsset<T>(instance);
    } catch (...) {
        if (instance != nullptr) Engine::Object::Destroy(instance);
        throw;
    }
    return std::shared_ptr<T>(dynamic_cast<Engine::Component*>(view)->shared_from_this(), view);
}

} // namespace Client::ViewTemplates
