#pragma once

#include "platform/engine/core/Component.h"

#include <memory>

namespace Engine {

class Mesh;

// Holds the mesh its object's MeshRenderer draws.
class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter&) = default;

    // Creates an empty mesh on first use, as scripts that build meshes expect.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace Engine
