/*
 * Builds simple effect art in code: a ring and a tapering trail as triangle strips laid out in
 * vertex pairs, a round glow texture, and settings for burst and trail particle systems. The mesh
 * and texture builders return new shared objects, while the configure functions overwrite settings
 * on a system the caller owns and leave starting it to the caller, since play on awake is turned
 * off.
 */
#include "board/visuals/effects/PlaceholderEffectArt.h"

#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace BoardEngine::PlaceholderEffectArt {

std::shared_ptr<Engine::Mesh> RingMesh(float innerRadius, float outerRadius, int segments,
                                       Engine::Color tint) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("ShockwaveRing");
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uvs;
    std::vector<int> triangles;
    // Fewer than three segments would enclose no area.
    const int n = std::max(3, segments);
    // Runs to n inclusive, so the last pair lies on the first one but carries u = 1 instead of 0.
    // Sharing the first pair would squeeze the whole texture backwards into the last segment.
    for (int i = 0; i <= n; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        const float c = std::cos(a);
        const float s = std::sin(a);
        vertices.emplace_back(c * innerRadius, s * innerRadius, 0.0f);
        vertices.emplace_back(c * outerRadius, s * outerRadius, 0.0f);
        const float u = static_cast<float>(i) / static_cast<float>(n);
        uvs.emplace_back(u, 0.0f);
        uvs.emplace_back(u, 1.0f);
    }
    for (int i = 0; i < n; ++i) {
        const int k = 2 * i;
        // Even indices are inner and odd ones outer, so k to k + 3 span one segment. With n = 3
        // the last k is 4 and reaches index 7, the last of 8 vertices.
        triangles.insert(triangles.end(), {k, k + 1, k + 3, k + 3, k + 2, k});
    }
    // The inner rim fades into the board, the outer one is the front of the wave.
    std::vector<Engine::Color> colors;
    // Has to run before the vertices are moved into the mesh, because it takes its count from
    // them.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        colors.push_back(i % 2 == 0 ? Engine::Color(tint.r, tint.g, tint.b, 0.0f) : tint);
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(0, std::move(uvs));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

// The trail starts at the origin and runs along negative x, losing width and opacity evenly. With
// length 2, width 1 and two segments, the middle pair sits at x = -1, 0.25 either side of the
// axis, at half the tint's alpha; the last pair meets in one transparent point.
std::shared_ptr<Engine::Mesh> TrailMesh(float length, float width, int segments, Engine::Color tint) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("Trail");
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uvs;
    std::vector<Engine::Color> colors;
    std::vector<int> triangles;
    const int n = std::max(1, segments);
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float half = width * 0.5f * (1.0f - t);
        vertices.emplace_back(-length * t, -half, 0.0f);
        vertices.emplace_back(-length * t, half, 0.0f);
        uvs.emplace_back(t, 0.0f);
        uvs.emplace_back(t, 1.0f);
        const Engine::Color c(tint.r, tint.g, tint.b, tint.a * (1.0f - t));
        colors.push_back(c);
        colors.push_back(c);
    }
    for (int i = 0; i < n; ++i) {
        const int k = 2 * i;
        triangles.insert(triangles.end(), {k, k + 1, k + 3, k + 3, k + 2, k});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(0, std::move(uvs));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Engine::Texture2D> GlowTexture(int size) {
    auto texture = std::make_shared<Engine::Texture2D>(size, size);
    texture->SetName("Glow");
    const float half = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel samples pixel centres, which keeps the glow symmetric. At size 4 the
            // first column gives (0.5 - 2) / 2 = -0.75, and the corner pixels, about 1.06 from the
            // centre, clamp to 0.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Squaring softens the edge: halfway out the alpha is 0.25 rather than 0.5.
            texture->SetPixel(x, y, Engine::Color(1.0f, 0.97f, 0.85f, falloff * falloff));
        }
    }
    texture->Apply();
    return texture;
}

void ConfigureBurst(Engine::ParticleSystem& system, Engine::Color tint, int count, float lifetime,
                    float speed, float size) {
    auto& main = system.main();
    main.loop = false;
    main.playOnAwake = false;
    main.duration = 0.1f;
    // The shortest life is 0.6 of the longest, so the particles of a burst do not all vanish
    // together.
    main.startLifetime = Engine::ParticleValue(lifetime * 0.6f, lifetime);
    main.startSpeed = Engine::ParticleValue(speed * 0.5f, speed);
    main.startSize = Engine::ParticleValue(size * 0.6f, size);
    main.startColor = tint;
    // Thrown up, then falling back like debris.
    main.gravityModifier = 0.4f;
    main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    auto& emission = system.emission();
    // With no continuous rate, the single burst at time 0 is the only source of particles.
    emission.rateOverTime = 0.0f;
    emission.bursts = {{0.0f, count}};
    system.shape().scale = {0.3f, 0.3f, 0.3f};
}

void ConfigureTrail(Engine::ParticleSystem& system, Engine::Color tint, float lifetime, float size,
                    float perUnit) {
    auto& main = system.main();
    main.loop = true;
    main.playOnAwake = false;
    main.duration = 1.0f;
    main.startLifetime = lifetime;
    main.startSpeed = 0.0f;
    main.startSize = Engine::ParticleValue(size * 0.5f, size);
    main.startColor = tint;
    // World space and zero start speed leave each particle where it was dropped; in local space
    // they would travel along with the emitter and form no trail.
    main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    auto& emission = system.emission();
    emission.rateOverTime = 0.0f;
    // Emission depends on distance alone: at 5 per unit, moving 2 units drops 10 particles, and an
    // emitter at rest drops none.
    emission.rateOverDistance = perUnit;
    system.shape().scale = {0.1f, 0.1f, 0.1f};
}

} // namespace BoardEngine::PlaceholderEffectArt
