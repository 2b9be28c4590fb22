/*
 * Finds, destroys and configures the child objects that the fog's body mesh and stamps are made
 * of. The destroying methods all go through DestroyObject, which picks deferred or immediate
 * destruction. A deferred child can therefore still be listed under its parent, which is why the
 * search by name tests for it.
 */
#include "story/decoration_map/fog/PolygonChildUtilities.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Renderer.h"

namespace KorvaneModules::Map {

Engine::GameObject* PolygonChildUtilities::FindChild(Engine::Transform* parent, const std::string& name) {
    if (parent == nullptr) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        Engine::GameObject* child = parent->GetChild(i)->gameObject();
        if (child->name() == name && !child->IsDestroyPending()) return child;
    }
    return nullptr;
}

void PolygonChildUtilities::DestroyChildrenNamed(Engine::Transform* parent, const std::string& name) {
    if (parent == nullptr) return;
    // Counts down because immediate destruction can take the child out of the list at once;
    // counting up would then skip the one that moves into its place.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        Engine::GameObject* child = parent->GetChild(i)->gameObject();
        if (child->name() == name) DestroyObject(child);
    }
}

void PolygonChildUtilities::DestroyAllChildren(Engine::Transform* parent) {
    if (parent == nullptr) return;
    for (int i = parent->childCount() - 1; i >= 0; --i)
        DestroyObject(parent->GetChild(i)->gameObject());
}

// Callers can pass null, as when a body mesh is disposed twice. Deferred objects remain until the
// frame ends.
void PolygonChildUtilities::DestroyObject(Engine::GameObject* object) {
    if (!Engine::IsAlive(object)) return;
    if (Engine::Application::isPlaying()) {
        Engine::Object::Destroy(object);
    } else {
        Engine::Object::DestroyImmediate(object);
    }
}

void PolygonChildUtilities::DestroyMesh(std::shared_ptr<Engine::Mesh>& mesh) {
    // Meshes are shared values here: forgetting the last reference frees it.
    mesh.reset();
}

void PolygonChildUtilities::ApplyStandardSettings(Engine::Renderer& renderer) {
    renderer.shadowCastingMode = Engine::Renderer::ShadowCastingMode::Off;
    renderer.receiveShadows = false;
    renderer.useLightProbes = false;
    renderer.useReflectionProbes = false;
}

void PolygonChildUtilities::Hide(Engine::GameObject& object) {
    object.SetHideFlags(Engine::GameObject::HideAndDontSave);
}

} // namespace KorvaneModules::Map
