#pragma once

#include "platform/engine/core/Forward.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
class Mesh;
} // namespace Engine

namespace KorvaneModules::Map {

// The stamp objects along a fog outline, children of the renderer's object, all drawing one
// shared quad.
class PolygonStampPool {
public:
    static constexpr const char* StampChildName = "PolygonStamp";
    static constexpr const char* SharedMeshAssetName = "MapPolygonStampMesh";

    explicit PolygonStampPool(Engine::GameObject& parent) : parent_(&parent) {}

    const std::vector<Engine::Ref<Engine::Transform>>& Stamps() const { return stamps_; }
    int Count() const { return static_cast<int>(stamps_.size()); }
    const std::shared_ptr<Engine::Mesh>& sharedMesh() const { return sharedMesh_; }

    // Adopts the direct children named "PolygonStamp", in child order.
    void SyncFromChildren();
    void EnsureCount(int count, const std::shared_ptr<Engine::Material>& material,
                     const std::string& sortingLayerName, int sortingOrder);
    void Clear();
    void Dispose();
    void SetMaterial(const std::shared_ptr<Engine::Material>& material);

    // The quad every stamp draws, centred, one unit wide.
    static std::shared_ptr<Engine::Mesh> MakeQuad();

private:
    void EnsureSharedMesh();

    Engine::Ref<Engine::GameObject> parent_;
    std::vector<Engine::Ref<Engine::Transform>> stamps_;
    std::shared_ptr<Engine::Mesh> sharedMesh_;
};

} // namespace KorvaneModules::Map
