#include "platform/engine/render/ParticleSystemRenderer.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/ParticleSystem.h"

#include <vector>

namespace Engine {

void ParticleSystemRenderer::BakeMesh(Mesh& mesh, const Camera& /*camera*/, bool useTransform) const {
    mesh.Clear();
    const auto* system = GetComponent<ParticleSystem>();
    if (system == nullptr) return;
    const std::vector<Particle>& particles = system->GetParticles();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> triangles;
    vertices.reserve(particles.size() * 4);
    uvs.reserve(particles.size() * 4);
    colors.reserve(particles.size() * 4);
    triangles.reserve(particles.size() * 6);
    const Transform* own = transform();
    for (const Particle& p : particles) {
        const float h = p.startSize / 2;
        const Vector3 centre = useTransform ? own->TransformPoint(p.position) : p.position;
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {centre + Vector3(-h, -h, 0), centre + Vector3(-h, h, 0),
                                         centre + Vector3(h, h, 0), centre + Vector3(h, -h, 0)});
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        colors.insert(colors.end(), 4, p.startColor);
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetUVs(0, std::move(uvs));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(triangles), 0);
}

} // namespace Engine
