#pragma once

#include "platform/engine/core/Component.h"

#include <memory>

namespace Engine {

class Mesh;

// Makes its object's mesh (its MeshFilter's) a mask: it draws nothing itself, and every renderer
// whose mask interaction is not None is cut to the inside or the outside of the mesh's triangles,
// for each camera that draws the mask's layer. A mask's triangles are expected not to overlap.
class MeshMask final : public Behaviour {
public:
    MeshMask() = default;
    MeshMask(const MeshMask&) = default;

    // The mesh of the object's MeshFilter, or null.
    std::shared_ptr<Mesh> sharedMesh() const;
};

} // namespace Engine
