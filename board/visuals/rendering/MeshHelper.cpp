/*
 * Collects quads into parallel lists of vertices, texture coordinates, colours and triangle
 * indices, then hands them to the engine mesh in one go. The overloads taking edges build four
 * corners and pass them to the one taking corners, which is the only place the lists grow. The
 * mesh sees nothing of this until Apply runs. The grid point's length and neighbour test live here
 * too.
 */
#include "board/visuals/rendering/MeshHelper.h"

#include "platform/engine/render/Mesh.h"

#include <cmath>
#include <cstdlib>

namespace BoardEngine {

float Point::Length() const {
    return std::sqrt(static_cast<float>(x) * static_cast<float>(x) +
                     static_cast<float>(y) * static_cast<float>(y));
}

// True for the four direct neighbours only: (2,3) and (2,4) differ by (0,-1) and pass, while (2,3)
// and (3,4), or two equal points, do not.
bool Point::AreAdjacent(Point a, Point b) {
    const Point d = a - b;
    return (d.x == 0 && std::abs(d.y) == 1) || (d.y == 0 && std::abs(d.x) == 1);
}

void MeshHelper::AddQuad(Engine::Vector3 leftTop, Engine::Vector3 rightTop, Engine::Vector3 leftBottom,
                         Engine::Vector3 rightBottom, const QuadUVs& texCoords,
                         std::optional<Engine::Color> colour) {
    // Taken before the insert, so it is the index of this quad's first corner.
    const int i = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {leftTop, rightTop, leftBottom, rightBottom});
    normals_.insert(normals_.end(), 4, Engine::Vector3(0.0f, 0.0f, 1.0f));
    // A quad without a colour adds nothing, so colours line up with vertices only when every quad
    // brings one.
    if (colour) colors_.insert(colors_.end(), 4, *colour);
    // Corners are stored top first but texture coordinates come bottom first, hence the swapped
    // pairs.
    uvs_.insert(uvs_.end(), {texCoords[2], texCoords[3], texCoords[0], texCoords[1]});
    // For i = 4 this gives 4,5,6 and 5,7,6: both triangles wind the same way and share the
    // right-top to left-bottom edge.
    triangles_.insert(triangles_.end(), {i, i + 1, i + 2, i + 1, i + 3, i + 2});
}

void MeshHelper::AddQuad(float left, float bottom, float right, float top, const QuadUVs& texCoords,
                         std::optional<Engine::Color> colour) {
    AddQuad({left, top, 0.0f}, {right, top, 0.0f}, {left, bottom, 0.0f}, {right, bottom, 0.0f}, texCoords,
            colour);
}

void MeshHelper::AddQuadWithZValue(float left, float bottom, float right, float top, float zValue,
                                   const QuadUVs& texCoords, Engine::Color colour) {
    AddQuad({left, top, zValue}, {right, top, zValue}, {left, bottom, zValue}, {right, bottom, zValue},
            texCoords, colour);
}

void MeshHelper::SetColor(Engine::Color colour) {
    if (mesh_) mesh_->SetColors(std::vector<Engine::Color>(vertices_.size(), colour));
}

// The engine's meshes carry no normals; they are kept here for the quads' record only.
void MeshHelper::Apply() {
    if (!mesh_) return;
    mesh_->Clear();
    mesh_->SetVertices(vertices_);
    mesh_->SetUVs(0, uvs_);
    mesh_->SetTriangles(triangles_);
    if (!colors_.empty()) mesh_->SetColors(colors_);
}

} // namespace BoardEngine
