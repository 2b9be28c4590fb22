/*
 * Fills an outline with one child object that draws one mesh, both reused between rebuilds. Each
 * rebuild first restores whatever is missing of the child, its components and the mesh, then
 * triangulates the outline and refills the mesh. Clearing empties the mesh and keeps the child,
 * while disposing lets go of both; a later rebuild then makes them anew as long as the parent is
 * there.
 */
#include "story/decoration_map/fog/PolygonBodyMesh.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "story/decoration_map/fog/PolygonChildUtilities.h"
#include "story/decoration_map/fog/TriangulatorHelper.h"

namespace KorvaneModules::Map {

PolygonBodyMesh::PolygonBodyMesh(Engine::GameObject& parent) : parent_(&parent) {
    EnsureMeshObject();
}

// Can be called repeatedly: each part is looked up or tested first and created only when absent.
// It returns early without a parent, so callers must test what they use.
void PolygonBodyMesh::EnsureMeshObject() {
    Engine::GameObject* parent = parent_.get();
    if (parent == nullptr) return;
    if (!meshObject_) {
        // A child already there under this name is adopted, not doubled. One that is being
        // destroyed is passed over, so a rebuild right after Dispose gets a new child.
        Engine::GameObject* found = PolygonChildUtilities::FindChild(parent->transform(), ChildName);
        if (found == nullptr) {
            found = Engine::GameObject::Create(ChildName);
            found->transform()->SetParent(parent->transform(), false);
        }
        PolygonChildUtilities::Hide(*found);
        meshObject_ = found;
    }
    Engine::GameObject* object = meshObject_.get();
    filter_ = object->GetComponent<Engine::MeshFilter>();
    if (!filter_) filter_ = object->AddComponent<Engine::MeshFilter>();
    renderer_ = object->GetComponent<Engine::MeshRenderer>();
    if (!renderer_) renderer_ = object->AddComponent<Engine::MeshRenderer>();
    PolygonChildUtilities::ApplyStandardSettings(*renderer_);
    if (!mesh_) {
        mesh_ = std::make_shared<Engine::Mesh>();
        mesh_->SetName(MeshAssetName);
        mesh_->MarkDynamic();
    }
    if (filter_->sharedMesh() != mesh_) filter_->SetSharedMesh(mesh_);
}

void PolygonBodyMesh::Rebuild(const std::vector<Engine::Vector3>& vertices,
                              const std::shared_ptr<Engine::Material>& material,
                              const std::string& sortingLayerName, int sortingOrder) {
    EnsureMeshObject();
    if (!mesh_ || !renderer_) return;
    // Triangulate appends, so the indices of the previous outline have to go first.
    triangles_.clear();
    TriangulatorHelper::Triangulate(vertices, triangles_);
    // Emptied before the refill, so that no old triangle refers to a vertex a shorter outline
    // lacks.
    mesh_->Clear();
    mesh_->SetVertices(vertices);
    // The fill samples the centre of the material's texture.
    mesh_->SetUVs(0, std::vector<Engine::Vector2>(vertices.size(), Engine::Vector2(0.5f, 0.5f)));
    mesh_->SetColors(std::vector<Engine::Color>(vertices.size(), Engine::Color::white));
    mesh_->SetTriangles(triangles_);
    mesh_->RecalculateBounds();
    renderer_->SetSharedMaterial(material);
    renderer_->SetSortingLayerName(sortingLayerName);
    renderer_->SetSortingOrder(sortingOrder);
    PolygonChildUtilities::ApplyStandardSettings(*renderer_);
}

void PolygonBodyMesh::Clear() {
    if (mesh_) mesh_->Clear();
}

void PolygonBodyMesh::Dispose() {
    PolygonChildUtilities::DestroyObject(meshObject_.get());
    // Gives up this object's reference only; the mesh lives on while something else still shares
    // it.
    PolygonChildUtilities::DestroyMesh(mesh_);
    meshObject_ = nullptr;
    filter_ = nullptr;
    renderer_ = nullptr;
}

void PolygonBodyMesh::SetMaterial(const std::shared_ptr<Engine::Material>& material) {
    if (renderer_) renderer_->SetSharedMaterial(material);
}

} // namespace KorvaneModules::Map
