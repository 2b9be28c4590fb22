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
    // One ribbon per particle with a trail, from its oldest point to the particle, in the view
    // plane: as wide as the particle times the trail's width share, fading in from the tail. UVs
    // run along the ribbon (u) and across it (v); triangles go in sub-mesh 0.
    void BakeTrailsMesh(Mesh& mesh, const Camera& camera, bool useTransform = false) const;
};

} // namespace Engine
