/*
 * Keeps a renderer's sorting layer and materials consistent. The layer's id and name are stored
 * together and set as a pair, while the first material slot is either shared or this renderer's
 * own copy, as `ownsMaterial_` records.
 */
#include "platform/engine/render/Renderer.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/SortingLayer.h"

namespace Engine {

void Renderer::SetSortingLayerName(const std::string& name) {
    sortingLayerID_ = SortingLayer::NameToID(name);
    // Read back from the id, so an unknown name is stored as Default instead of as given.
    sortingLayerName_ = SortingLayer::IDToName(sortingLayerID_);
}

void Renderer::SetSortingLayerID(int id) {
    const std::string name = SortingLayer::IDToName(id);
    sortingLayerID_ = name.empty() ? 0 : id;
    sortingLayerName_ = name.empty() ? "Default" : name;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.resize(1);
    materials_.front() = std::move(material);
    ownsMaterial_ = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty() || !materials_.front()) SetSharedMaterial(Material::DefaultSprite());
    // Copies once; later calls return the same instance until a setter clears the flag. Only the
    // first slot is copied.
    if (!ownsMaterial_) {
        auto copy = std::make_shared<Material>(*materials_.front());
        copy->SetName(materials_.front()->name() + " (Instance)");
        materials_.front() = std::move(copy);
        ownsMaterial_ = true;
    }
    return materials_.front();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsMaterial_ = false;
}

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    // The base class knows no shape, so this is a zero-sized box at the object's position.
    return Bounds(t ? t->position() : Vector3(), Vector3());
}

} // namespace Engine
