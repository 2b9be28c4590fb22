/*
 * Builds up quads as parallel vertex, UV and colour lists plus an index list, then hands all four
 * to a mesh. Each add or combine notes the vertex count before appending and adds it to the new
 * indices, so separate pieces can share one builder. The lists stay filled after a mesh is
 * written, until Clear empties them.
 */
#include "foundation/runtime_tools/MeshBuilder.h"

#include "platform/engine/render/Mesh.h"

void MeshBuilder::Clear() {
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
}

// The UVs follow the order of quadCorners: bottom-left, bottom-right, top-right, top-left.
// Reordering one without the other would twist the texture.
void MeshBuilder::AddQuadUVs(Engine::Rect textureCoords) {
    const float xMin = textureCoords.x;
    const float yMin = textureCoords.y;
    const float xMax = xMin + textureCoords.width;
    const float yMax = yMin + textureCoords.height;
    uvs.push_back({xMin, yMin});
    uvs.push_back({xMax, yMin});
    uvs.push_back({xMax, yMax});
    uvs.push_back({xMin, yMax});
}

void MeshBuilder::AddQuad(const Engine::Matrix4x4& world, Engine::Vector2 size, Engine::Rect textureCoords,
                          Engine::Color color, bool flip) {
    // Must be read before the corners go in. For a second quad it is 4, so the triangle 0, 2, 1 is
    // stored as 4, 6, 5.
    const auto offset = static_cast<std::int32_t>(vertices.size());
    for (const auto& c : quadCorners) {
        vertices.push_back(world.MultiplyPoint({size.x * c.x, size.y * c.y, c.z}));
        colors.push_back(color);
    }
    AddQuadUVs(textureCoords);
    for (std::int32_t index : quadTriangles[flip ? 1 : 0])
        triangles.push_back(index + offset);
}

void MeshBuilder::AddInsetQuad(const Engine::Matrix4x4& world, Engine::Vector2 size,
                               Engine::Rect textureCoords, Engine::Color color, Engine::Color edgeColor,
                               float egdeWidth, bool flip) {
    const auto offset = static_cast<std::int32_t>(vertices.size());
    for (const auto& c : quadCorners) {
        vertices.push_back(world.MultiplyPoint({size.x * c.x, size.y * c.y, c.z}));
        colors.push_back(edgeColor);
    }
    // With size.x 10 and egdeWidth 0.9 the inner corners lie at x = -9 and 9, before world
    // applies.
    for (const auto& c : quadCorners) {
        vertices.push_back(world.MultiplyPoint({size.x * c.x * egdeWidth, size.y * c.y * egdeWidth, c.z}));
        colors.push_back(color);
    }
    // Added twice because the eight vertices need one UV each; both rings get the same four.
    AddQuadUVs(textureCoords);
    AddQuadUVs(textureCoords);
    for (std::int32_t index : insetQuadTriangles[flip ? 1 : 0])
        triangles.push_back(index + offset);
}

void MeshBuilder::Combine(const MeshBuilder& source) {
    // Counts are taken first so that a builder combined into itself doubles exactly once.
    const auto offset = static_cast<std::int32_t>(vertices.size());
    const std::size_t vertexCount = source.vertices.size();
    const std::size_t uvCount = source.uvs.size();
    const std::size_t colorCount = source.colors.size();
    const std::size_t indexCount = source.triangles.size();
    // Elements are reached by index because appending may reallocate the very list being read when
    // source is this builder.
    for (std::size_t i = 0; i < vertexCount; ++i)
        vertices.push_back(Engine::Vector3(source.vertices[i]));
    for (std::size_t i = 0; i < uvCount; ++i)
        uvs.push_back(Engine::Vector2(source.uvs[i]));
    for (std::size_t i = 0; i < colorCount; ++i)
        colors.push_back(Engine::Color(source.colors[i]));
    for (std::size_t i = 0; i < indexCount; ++i)
        triangles.push_back(source.triangles[i] + offset);
}

void MeshBuilder::Combine(const std::vector<MeshBuilder>& sources) {
    for (const auto& source : sources)
        Combine(source);
}

// Moves the vertices held so far; quads added afterwards are not affected.
void MeshBuilder::TransformVertices(const Engine::Matrix4x4& world) {
    for (auto& v : vertices)
        v = world.MultiplyPoint(v);
}

void MeshBuilder::ApplyToMesh(Engine::Mesh& mesh) const {
    mesh.SetVertices(vertices);
    mesh.SetUVs(0, uvs);
    mesh.SetColors(colors);
    mesh.SetTriangles(std::vector<int>(triangles.begin(), triangles.end()));
}
