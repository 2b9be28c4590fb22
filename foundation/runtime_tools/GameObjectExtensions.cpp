#include "foundation/runtime_tools/GameObjectExtensions.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/system/Exceptions.h"

#include <vector>

namespace {

std::string PathOf(const Engine::GameObject& obj) {
    std::vector<const std::string*> names;
    for (const Engine::Transform* t = obj.transform(); t != nullptr; t = t->parent()) {
        names.push_back(&t->gameObject()->name());
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty() || it != names.rbegin()) path += '/';
        path += **it;
    }
    return path;
}

void RequireObject(const void* obj) {
    if (obj == nullptr)
        throw System::NullReferenceException("Object reference not set to an instance of an object.");
}

} // namespace

std::string GameObjectExtensions::GetHierarchyPath(const Engine::GameObject* obj) {
    RequireObject(obj);
    return "\"" + PathOf(*obj) + "\"";
}

void GameObjectExtensions::SetLayerRecursively(Engine::GameObject* go, int layer) {
    RequireObject(go);
    go->SetLayer(layer);
    Engine::Transform* transform = go->transform();
    for (int i = 0; i < transform->childCount(); ++i)
        SetLayerRecursively(transform->GetChild(i)->gameObject(), layer);
}

void GameObjectExtensions::SetHideFlagsRecursively(Engine::GameObject* root, int flags) {
    RequireObject(root);
    // The engine stand-in keeps one set of flags per scene object, its transform's included.
    root->SetHideFlags(flags);
    Engine::Transform* transform = root->transform();
    for (int i = 0; i < transform->childCount(); ++i)
        SetHideFlagsRecursively(transform->GetChild(i)->gameObject(), flags);
}

namespace KorvaneModules::RuntimeTools {

std::string GameObjectHierarchy::GetPathFromComponent(const Engine::Component* component) {
    RequireObject(component);
    RequireObject(component->gameObject());
    return PathOf(*component->gameObject());
}

} // namespace KorvaneModules::RuntimeTools
