#pragma once

#include "platform/engine/core/Forward.h"

#include <memory>
#include <string>

namespace Engine {
class Mesh;
class Renderer;
} // namespace Engine

namespace KorvaneModules::Map {

// Child objects and renderer settings of the fog's helpers.
class PolygonChildUtilities {
public:
    // The first direct child with that name that is not on its way out.
    static Engine::GameObject* FindChild(Engine::Transform* parent, const std::string& name);
    // Direct children, from the last to the first.
    static void DestroyChildrenNamed(Engine::Transform* parent, const std::string& name);
    static void DestroyAllChildren(Engine::Transform* parent);
    // At the end of the frame while the game runs, at once otherwise; none does nothing.
    static void DestroyObject(Engine::GameObject* object);
    static void DestroyMesh(std::shared_ptr<Engine::Mesh>& mesh);
    // No shadows cast or received, no light or reflection probes.
    static void ApplyStandardSettings(Engine::Renderer& renderer);
    // Hidden from the hierarchy and never saved.
    static void Hide(Engine::GameObject& object);
};

} // namespace KorvaneModules::Map
