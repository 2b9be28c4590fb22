#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class Mesh;
}

#include <array>
#include <cstdint>
#include <vector>

// Collects quads and framed (inset) quads as vertex, UV, colour and index lists, then writes them
// into a mesh. Callers may fill the lists directly too. Unflipped triangles wind clockwise seen
// with x right and y up.
class MeshBuilder {
public:
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uvs;
    std::vector<Engine::Color> colors;
    std::vector<std::int32_t> triangles; // three per triangle, counted from this builder's first vertex

    static constexpr std::array<Engine::Vector3, 4> quadCorners{
        {{-1.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}}};
    // [0] unflipped, [1] flipped.
    static constexpr std::array<std::array<std::int32_t, 6>, 2> quadTriangles{
        {{0, 2, 1, 0, 3, 2}, {0, 1, 2, 0, 2, 3}}};
    // Outer ring 0-3, inner ring 4-7.
    static constexpr std::array<std::array<std::int32_t, 30>, 2> insetQuadTriangles{
        {{0, 4, 5, 0, 5, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3, 3, 7, 4, 3, 4, 0, 4, 7, 6, 4, 6, 5},
         {0, 5, 4, 0, 1, 5, 1, 6, 5, 1, 2, 6, 2, 7, 6, 2, 3, 7, 3, 4, 7, 3, 0, 4, 4, 6, 7, 4, 5, 6}}};

    void Clear();

    // `size` is the half-extent: the quad spans 2 * size before `world` applies.
    void AddQuad(const Engine::Matrix4x4& world, Engine::Vector2 size, Engine::Rect textureCoords,
                 Engine::Color color, bool flip);
    // An outer ring in edgeColor around an inner quad in color; egdeWidth is the inner quad's scale
    // relative to the outer one (0.9 leaves a frame a tenth of the half-extent wide).
    void AddInsetQuad(const Engine::Matrix4x4& world, Engine::Vector2 size, Engine::Rect textureCoords,
                      Engine::Color color, Engine::Color edgeColor, float egdeWidth, bool flip);

    // Appends the source's geometry, its indices shifted past the vertices held so far.
    void Combine(const MeshBuilder& source);
    void Combine(const std::vector<MeshBuilder>& sources);

    void TransformVertices(const Engine::Matrix4x4& world);

    // Vertices first, so that indices never refer to vertices the mesh does not have yet.
    void ApplyToMesh(Engine::Mesh& mesh) const;

private:
    void AddQuadUVs(Engine::Rect textureCoords);
};
