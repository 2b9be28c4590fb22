#pragma once

#include "platform/engine/render/Renderer.h"

namespace Engine {

class Camera;
class Mesh;

// Draws the particle system on its object. While it is disabled the system draws nowhere, so a
// canvas graphic can bake the particles into its own mesh instead.
class ParticleSystemRenderer final : public Renderer {
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer&) = default;

    // One camera-facing quad per live particle: positions in the system's simulation space, or
    // through this object's transform when `useTransform` is set. Colours are the particles',
    // UVs span each quad, triangles go in sub-mesh 0.
    void BakeMesh(Mesh& mesh, const Camera& camera, bool useTransform = false) const;
};

} // namespace Engine
