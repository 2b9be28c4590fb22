/*
 * Keeps a list of child objects that matches a wanted number of stamps, and gives them all the
 * same quad, material and sorting. The list can be taken over from existing children with
 * SyncFromChildren; EnsureCount then adds or removes stamps at the end and brings every remaining
 * one up to date. Without the sync, children already under the parent are not counted and new ones
 * are added beside them.
 */
#include "story/decoration_map/fog/PolygonStampPool.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "story/decoration_map/fog/PolygonChildUtilities.h"

namespace KorvaneModules::Map {

std::shared_ptr<Engine::Mesh> PolygonStampPool::MakeQuad() {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName(SharedMeshAssetName);
    mesh->SetVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
    mesh->SetUVs(0, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
    mesh->SetColors(std::vector<Engine::Color>(4, Engine::Color::white));
    // Two triangles share the diagonal from corner 0, bottom left, to corner 2, top right.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    return mesh;
}

void PolygonStampPool::EnsureSharedMesh() {
    if (sharedMesh_) return;
    sharedMesh_ = MakeQuad();
    // Stamps listed before the quad existed, such as adopted ones, are switched to it here.
    for (const auto& stamp : stamps_) {
        if (auto* t = stamp.get()) {
            if (auto* filter = t->gameObject()->GetComponent<Engine::MeshFilter>())
                filter->SetSharedMesh(sharedMesh_);
        }
    }
}

// Rebuilds the list from the hierarchy alone; entries that are no longer children of the parent
// drop out.
void PolygonStampPool::SyncFromChildren() {
    stamps_.clear();
    Engine::GameObject* parent = parent_.get();
    if (parent == nullptr) return;
    Engine::Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Engine::Transform* child = t->GetChild(i);
        // Stamps on their way out (destroyed this frame) are not adopted again.
        if (child->gameObject()->name() == StampChildName && !child->gameObject()->IsDestroyPending()) {
            stamps_.emplace_back(child);
        }
    }
}

// Count must be zero or more; zero removes every stamp. With 5 stamps and a count of 3, the last
// two are destroyed and the first three keep their indices, and so their places in the order along
// the outline.
void PolygonStampPool::EnsureCount(int count, const std::shared_ptr<Engine::Material>& material,
                                   const std::string& sortingLayerName, int sortingOrder) {
    EnsureSharedMesh();
    Engine::GameObject* parent = parent_.get();
    if (parent == nullptr) return;
    // Dead references go first: they would count as stamps, and the loops below use each entry
    // without testing it.
    std::erase_if(stamps_, [](const Engine::Ref<Engine::Transform>& s) { return !s; });
    while (Count() < count) {
        Engine::GameObject* stamp = Engine::GameObject::Create(StampChildName);
        stamp->transform()->SetParent(parent->transform(), false);
        stamp->AddComponent<Engine::MeshFilter>()->SetSharedMesh(sharedMesh_);
        stamp->AddComponent<Engine::MeshRenderer>();
        PolygonChildUtilities::Hide(*stamp);
        stamps_.emplace_back(stamp->transform());
    }
    while (Count() > count) {
        PolygonChildUtilities::DestroyObject(stamps_.back()->gameObject());
        stamps_.pop_back();
    }
    // Runs over old and new stamps alike, since adopted ones may lack a component or carry another
    // material or sorting. New stamps get their material and sorting only here.
    for (const auto& ref : stamps_) {
        Engine::GameObject* stamp = ref->gameObject();
        PolygonChildUtilities::Hide(*stamp);
        auto* filter = stamp->GetComponent<Engine::MeshFilter>();
        if (filter == nullptr) filter = stamp->AddComponent<Engine::MeshFilter>();
        if (filter->sharedMesh() != sharedMesh_) filter->SetSharedMesh(sharedMesh_);
        auto* renderer = stamp->GetComponent<Engine::MeshRenderer>();
        if (renderer == nullptr) renderer = stamp->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
        renderer->SetSortingLayerName(sortingLayerName);
        renderer->SetSortingOrder(sortingOrder);
        PolygonChildUtilities::ApplyStandardSettings(*renderer);
        // The stamps drift and turn on their own while the map waits.
        renderer->SetAmbientMotion(true);
    }
}

// The list is empty at once, even when the objects themselves last until the end of the frame.
void PolygonStampPool::Clear() {
    for (const auto& stamp : stamps_) {
        if (auto* t = stamp.get()) PolygonChildUtilities::DestroyObject(t->gameObject());
    }
    stamps_.clear();
}

void PolygonStampPool::Dispose() {
    Clear();
    // The next EnsureCount makes a new quad.
    PolygonChildUtilities::DestroyMesh(sharedMesh_);
}

// Leaves the number of stamps and their sorting alone. A stamp without a renderer is skipped and
// gets one in EnsureCount.
void PolygonStampPool::SetMaterial(const std::shared_ptr<Engine::Material>& material) {
    for (const auto& stamp : stamps_) {
        if (auto* t = stamp.get()) {
            if (auto* renderer = t->gameObject()->GetComponent<Engine::MeshRenderer>()) {
                renderer->SetSharedMaterial(material);
            }
        }
    }
}

} // namespace KorvaneModules::Map
