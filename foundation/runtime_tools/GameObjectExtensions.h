#pragma once

#include "platform/engine/core/Forward.h"

#include <string>

// Helpers over a scene object and its hierarchy. A null object is the caller's
// System::NullReferenceException.
class GameObjectExtensions {
public:
    // Root to object, "/"-joined, in double quotes: "Root/Parent/Leaf".
    static std::string GetHierarchyPath(const Engine::GameObject* obj);
    // The object, then each child in order, depth first.
    static void SetLayerRecursively(Engine::GameObject* go, int layer);
    // The same walk for the engine's hide flags, passed through unchanged.
    static void SetHideFlagsRecursively(Engine::GameObject* root, int flags);
};

namespace KorvaneModules::RuntimeTools {

class GameObjectHierarchy {
public:
    // Root to the component's object, "/"-joined, without quotes.
    static std::string GetPathFromComponent(const Engine::Component* component);
};

} // namespace KorvaneModules::RuntimeTools
