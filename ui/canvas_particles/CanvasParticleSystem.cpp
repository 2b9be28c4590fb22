/*
 * Draws particles as ordinary canvas geometry. LateUpdate prepares the references, the scratch
 * mesh and the shared camera, then marks the vertices dirty. OnPopulateMesh bakes the particles,
 * and the trails if enabled, into that mesh and appends the result to the vertex helper. Both
 * bakes reuse one mesh and one set of buffers, so each must be fully appended before the next
 * begins.
 */
#include "ui/canvas_particles/CanvasParticleSystem.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/ui/RectTransform.h"

namespace KorvaneModules::CanvasUtils {

namespace {

// A Ref, so a run that destroys every object (a new run) drops it with them.
Engine::Ref<Engine::Camera>& SharedCameraSlot() {
    static Engine::Ref<Engine::Camera> camera;
    return camera;
}

} // namespace

// Copies the settings only. The mesh, buffers, texture and renderer reference start empty, so the
// copy builds its own in its first LateUpdate instead of sharing the original's.
CanvasParticleSystem::CanvasParticleSystem(const CanvasParticleSystem& other)
    : Engine::UI::Graphic(other), particleSystem(other.particleSystem),
      setShapeToRectSize(other.setShapeToRectSize), simulatesInWorldSpace(other.simulatesInWorldSpace) {}

Engine::Camera* CanvasParticleSystem::SharedCamera() {
    Engine::Ref<Engine::Camera>& slot = SharedCameraSlot();
    if (!slot) {
        auto* host = Engine::GameObject::Create(SharedCameraName);
        // A helper of the renderer, not part of any screen: kept out of the hierarchy and of saves.
        host->SetHideFlags(Engine::GameObject::HideAndDontSave);
        Engine::Object::DontDestroyOnLoad(host);
        auto* camera = host->AddComponent<Engine::Camera>();
        // The camera only supplies a view for baking, so it stays disabled and renders nothing
        // itself.
        camera->SetEnabled(false);
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1.0f);
        slot = camera;
    }
    return slot.get();
}

void CanvasParticleSystem::EnsureReferences() {
    // Once the renderer is held, the setup below is skipped, so its material and texture are read
    // only when it is taken over.
    if (particleSystemRenderer_) return;
    Engine::ParticleSystem* system = particleSystem.get();
    if (system == nullptr) return;
    auto* renderer = system->GetComponent<Engine::ParticleSystemRenderer>();
    if (renderer == nullptr) renderer = system->gameObject()->AddComponent<Engine::ParticleSystemRenderer>();
    particleSystemRenderer_ = renderer;
    // The canvas draws the particles from here on; an enabled renderer would draw them a second
    // time.
    renderer->SetEnabled(false);
    SetMaterial(renderer->sharedMaterial());
    if (const std::shared_ptr<Engine::Material>& shared = material()) {
        currentTexture_ = shared->mainTexture();
        SetMaterialDirty();
        SetVerticesDirty();
    } else {
        currentTexture_ = nullptr;
    }
}

void CanvasParticleSystem::LateUpdate() {
    if (!particleSystem) particleSystem = GetComponent<Engine::ParticleSystem>();
    EnsureReferences();
    if (!mesh_) mesh_ = std::make_unique<Engine::Mesh>();
    SharedCamera();
    if (setShapeToRectSize) {
        if (Engine::ParticleSystem* system = particleSystem.get()) {
            const Engine::Rect r = rectTransform() != nullptr ? rectTransform()->rect() : Engine::Rect{};
            // The emission shape follows the rectangle every frame, so resizing the element also
            // resizes the area; depth stays at 1.
            system->shape().scale = {r.width, r.height, 1.0f};
        }
    }
    // Particles move every frame, so the geometry has to be rebuilt even when nothing else about
    // the graphic changed.
    SetVerticesDirty();
}

void CanvasParticleSystem::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    vh.Clear();
    Engine::ParticleSystemRenderer* renderer = particleSystemRenderer_.get();
    // The helper is already cleared, so leaving here draws nothing instead of keeping old
    // particles.
    if (!particleSystem || renderer == nullptr || !mesh_ || !SharedCameraSlot()) return;
    Bake(vh, [renderer](Engine::Mesh& mesh, const Engine::Camera& camera, bool useTransform) {
        renderer->BakeMesh(mesh, camera, useTransform);
    });
    if (particleSystem->trails().enabled)
        Bake(vh, [renderer](Engine::Mesh& mesh, const Engine::Camera& camera, bool useTransform) {
            renderer->BakeTrailsMesh(mesh, camera, useTransform);
        });
}

void CanvasParticleSystem::Bake(Engine::UI::VertexHelper& vh, const BakeMeshFunction& bake) {
    mesh_->Clear();
    bake(*mesh_, *SharedCameraSlot().get(), false);
    const std::vector<int>& triangles = mesh_->GetTriangles(0);
    indices_.assign(triangles.begin(), triangles.end());
    const std::vector<Engine::Vector2> meshUvs = mesh_->GetUVs(0);
    uvs_.assign(meshUvs.begin(), meshUvs.end());
    colors_.assign(mesh_->colors().begin(), mesh_->colors().end());
    vertices_.assign(mesh_->vertices().begin(), mesh_->vertices().end());

    const Engine::Transform* own = transform();
    const Engine::Color tint = color();
    uiVertices_.clear();
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        Engine::UI::UIVertex v;
        v.normal = {};
        v.tangent = {};
        v.position = simulatesInWorldSpace ? own->InverseTransformPoint(vertices_[i]) : vertices_[i];
        // Colours and UVs may be shorter than the vertex list; missing entries become white and a
        // default UV, so no index runs past the end.
        const Engine::Color c = i < colors_.size() ? colors_[i] : Engine::Color::white;
        // The graphic's colour multiplies each particle's: a particle alpha of 0.5 under a tint
        // alpha of 0.5 gives 0.25.
        v.color = Engine::Color32(Engine::Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a));
        const Engine::Vector2 uv = i < uvs_.size() ? uvs_[i] : Engine::Vector2{};
        v.uv0 = Engine::Vector4(uv.x, uv.y, 0, 0);
        uiVertices_.push_back(v);
    }
    // Baked indices count from 0 in their own mesh, so they are shifted by what the helper already
    // holds. After 8 particle vertices, a trail triangle 0, 1, 2 becomes 8, 9, 10.
    const int start = vh.currentVertCount();
    for (const Engine::UI::UIVertex& v : uiVertices_)
        vh.AddVert(v);
    // Written as i + 2 < size so that an empty list does not wrap around and an incomplete last
    // triple is dropped.
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3)
        vh.AddTriangle(start + indices_[i], start + indices_[i + 1], start + indices_[i + 2]);
}

} // namespace KorvaneModules::CanvasUtils
