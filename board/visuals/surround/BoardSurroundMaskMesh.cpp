/*
 * Builds a mesh with one quad for each mask point that is not an occupant, and gives it to the
 * MeshFilter on the same object. Build stores the points, makes a new mesh and its helper, lets
 * BuildTiles add the quads and then applies them.
 */
#include "board/visuals/surround/BoardSurroundMaskMesh.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"

#include <algorithm>

namespace BoardEngine {

void BoardSurroundMaskMesh::Build(std::vector<Point> occupants, std::vector<Point> maskPoints) {
    occupants_ = std::move(occupants);
    maskPoints_ = std::move(maskPoints);
    auto mesh = std::make_shared<Engine::Mesh>();
    Engine::MeshFilter* filter = gameObject()->GetComponent<Engine::MeshFilter>();
    if (filter == nullptr) filter = gameObject()->AddComponent<Engine::MeshFilter>();
    filter->SetMesh(mesh);
    meshHelper_ = std::make_unique<MeshHelper>(mesh);
    BuildTiles();
    meshHelper_->Apply();
}

// Empties the filter's mesh but keeps the stored points and the helper; without a filter or a mesh
// it does nothing.
void BoardSurroundMaskMesh::Clear() {
    if (auto* filter = gameObject()->GetComponent<Engine::MeshFilter>();
        filter != nullptr && filter->sharedMesh())
        filter->sharedMesh()->Clear();
}

void BoardSurroundMaskMesh::BuildTiles() {
    const auto isOccupant = [this](Point p) {
        return std::find(occupants_.begin(), occupants_.end(), p) != occupants_.end();
    };
    for (const Point p : maskPoints_) {
        if (isOccupant(p)) continue;
        // Just the bottom edge can shrink, when the cell at y - 1 is an occupant. With
        // shrinkAmount 0.92, point (2, 3) over an occupant at (2, 2) spans y 2.54 to 3.5, which
        // leaves a gap of 0.04.
        AddQuad(p, false, isOccupant(p + Point(0, -1)), false, false);
    }
}

void BoardSurroundMaskMesh::AddQuad(Point point, bool shrinkTop, bool shrinkBottom, bool shrinkLeft,
                                    bool shrinkRight) {
    // This method is public and can be called before the first Build has made the helper; the quad
    // is then dropped.
    if (meshHelper_ == nullptr) return;
    const auto extent = [this](bool shrunk) { return shrunk ? shrinkAmount * 0.5f : 0.5f; };
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    meshHelper_->AddQuad(x - extent(shrinkLeft), y - extent(shrinkBottom), x + extent(shrinkRight),
                         y + extent(shrinkTop), texCoords);
}

} // namespace BoardEngine
