#pragma once

#include "platform/engine/render/Renderer.h"

namespace Engine {

// Draws its object's MeshFilter mesh, vertex colours times the material colour.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;

    Bounds bounds() const override;
};

} // namespace Engine
