#pragma once

#include "platform/engine/core/Forward.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace Engine

namespace KorvaneModules::Map {

// The filled shape of a fog outline: a hidden child object with the triangulated mesh.
class PolygonBodyMesh {
public:
    static constexpr const char* ChildName = "PolygonMesh";
    static constexpr const char* MeshAssetName = "MapPolygonMesh";

    // Creates or adopts the child object at once.
    explicit PolygonBodyMesh(Engine::GameObject& parent);

    void Rebuild(const std::vector<Engine::Vector3>& vertices,
                 const std::shared_ptr<Engine::Material>& material, const std::string& sortingLayerName,
                 int sortingOrder);
    void Clear();
    void Dispose();
    void SetMaterial(const std::shared_ptr<Engine::Material>& material);

    Engine::GameObject* meshObject() const { return meshObject_.get(); }
    const std::shared_ptr<Engine::Mesh>& mesh() const { return mesh_; }

private:
    void EnsureMeshObject();

    Engine::Ref<Engine::GameObject> parent_;
    Engine::Ref<Engine::GameObject> meshObject_;
    Engine::Ref<Engine::MeshFilter> filter_;
    Engine::Ref<Engine::MeshRenderer> renderer_;
    std::shared_ptr<Engine::Mesh> mesh_;
    std::vector<int> triangles_;
};

} // namespace KorvaneModules::Map
