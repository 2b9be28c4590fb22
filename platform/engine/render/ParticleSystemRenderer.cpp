/*
 * Turns a particle system's live state into mesh data on the CPU, one method for the particles and
 * one for their trails. Both clear the target mesh first, gather vertices, UVs, colours and
 * indices in local arrays that grow in step, then move them into the mesh at the end. Neither
 * keeps state between calls, so a bake shows the particles as they are at that moment.
 */
#include "platform/engine/render/ParticleSystemRenderer.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>
#include <vector>

namespace Engine {

void ParticleSystemRenderer::BakeMesh(Mesh& mesh, const Camera& /*camera*/, bool useTransform) const {
    mesh.Clear();
    const auto* system = GetComponent<ParticleSystem>();
    // The mesh is already cleared here, so an object without a particle system yields an empty
    // mesh rather than stale quads.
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
        // Only the centre goes through the transform; the corner offsets are added afterwards, so
        // the object's rotation and scale move the quads but do not turn or resize them.
        const Vector3 centre = useTransform ? own->TransformPoint(p.position) : p.position;
        // Taken before the four corners are added, so the indices point at this particle's own
        // vertices: the second particle has base 4 and gets triangles 4, 5, 6 and 4, 6, 7.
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

void ParticleSystemRenderer::BakeTrailsMesh(Mesh& mesh, const Camera& /*camera*/, bool useTransform) const {
    mesh.Clear();
    const auto* system = GetComponent<ParticleSystem>();
    if (system == nullptr || !system->trails().enabled) return;
    const std::vector<Particle>& particles = system->GetParticles();
    const auto& trails = system->GetTrails();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> triangles;
    const Transform* own = transform();
    std::vector<Vector3> points;
    // Particle i owns trail i; stopping at the shorter list keeps both lookups in range.
    for (std::size_t i = 0; i < particles.size() && i < trails.size(); ++i) {
        const Particle& p = particles[i];
        points.clear();
        for (const auto& point : trails[i])
            points.push_back(useTransform ? own->TransformPoint(point.position) : point.position);
        points.push_back(useTransform ? own->TransformPoint(p.position) : p.position);
        // A particle with no recorded points has only its own position, which makes no ribbon;
        // skipping it also keeps `last` above zero for the division below.
        if (points.size() < 2) continue;
        const float halfWidth = p.startSize * system->trails().widthOverTrail / 2;
        const int base = static_cast<int>(vertices.size());
        const auto last = static_cast<float>(points.size() - 1);
        for (std::size_t k = 0; k < points.size(); ++k) {
            // Across the ribbon: perpendicular to the local direction in the view plane.
            const Vector3 ahead = points[std::min(k + 1, points.size() - 1)];
            const Vector3 behind = points[k == 0 ? 0 : k - 1];
            Vector3 along = ahead - behind;
            along.z = 0.0f;
            const float length = along.magnitude();
            // Rotates the direction a quarter turn: along (3, 4) has length 5 and gives (-0.8,
            // 0.6) times the half width. Coinciding neighbours have no direction, so the ribbon is
            // treated as heading along x, avoiding a division by zero.
            const Vector3 across = length > 0.0f
                                       ? Vector3(-along.y / length, along.x / length, 0.0f) * halfWidth
                                       : Vector3(0.0f, halfWidth, 0.0f);
            const float u = static_cast<float>(k) / last;
            vertices.insert(vertices.end(), {points[k] - across, points[k] + across});
            uvs.insert(uvs.end(), {{u, 0}, {u, 1}});
            Color c = p.startColor;
            // With three points u is 0, 0.5 and 1, so a particle alpha of 0.8 becomes 0, 0.4 and
            // 0.8 towards the head.
            c.a *= u;
            colors.insert(colors.end(), 2, c);
        }
        for (int k = 0; k + 1 < static_cast<int>(points.size()); ++k) {
            // Each point added two vertices, so point k starts at base + 2k; the quad between
            // points 0 and 1 of the first ribbon is 0, 1, 3 and 0, 3, 2.
            const int a = base + 2 * k;
            triangles.insert(triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetUVs(0, std::move(uvs));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(triangles), 0);
}

} // namespace Engine
