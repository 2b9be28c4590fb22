/*
 * Turns a set of occupied cells into a single textured mesh and can make it sway sideways. Build
 * measures the grid, gathers quads through a BuildState passed to the two tile builders, keeps the
 * undisturbed vertices and applies the mesh. A cell can appear as a plain square, possibly part
 * revealed, while edge tiles are laid between cells and picked by which of their four neighbours
 * are filled. Deform then computes moved positions from the kept vertices, once at the end of
 * Build and again on each Update while wobble is on.
 */
#include "board/visuals/rendering/TileMesh.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"

#include <algorithm>
#include <cmath>

namespace BoardEngine {

// Refers to Build's arguments without copying them, so it must not outlive that call.
struct TileMesh::BuildState {
    MeshHelper meshHelper;
    const std::vector<Point>& occupants;
    const RevealDeltas* revealDeltas;
    bool drawEdges = true;
    float edgeBlend = 1.0f;
    Engine::Color intersectionColor = Engine::Color::white;
    RevealMode revealMode = RevealMode::FromCentre;

    // Null means the cell has no reveal entry, which differs from an entry of 0. The first entry
    // wins if a point is listed twice.
    const float* DeltaOf(Point p) const {
        if (revealDeltas == nullptr) return nullptr;
        for (const auto& [point, delta] : *revealDeltas)
            if (point == p) return &delta;
        return nullptr;
    }
    // A reveal entry outranks the occupant list: a listed cell at 0.4 counts as empty for its
    // neighbours' edges until it reaches 1.
    bool Has(Point p) const {
        if (const float* delta = DeltaOf(p)) return *delta >= 1.0f;
        return std::find(occupants.begin(), occupants.end(), p) != occupants.end();
    }
    bool HasPartial(Point p) const {
        const float* delta = DeltaOf(p);
        return delta != nullptr && *delta <= 1.0f;
    }
};

// Needs at least one cell. The rectangle is read with an exclusive right and top: a lone cell
// (0,0) gives x = -1, width 2, so columns -1 and 0 are visited, just the positions whose four-cell
// neighbourhood contains it.
TileMesh::GridRect TileMesh::CalculateGridBounds(const std::vector<Point>& occupants) {
    std::int32_t left = occupants.front().x, right = left, bottom = occupants.front().y, top = bottom;
    for (const Point p : occupants) {
        left = std::min(left, p.x - 1);
        right = std::max(right, p.x + 1);
        bottom = std::min(bottom, p.y - 1);
        top = std::max(top, p.y + 1);
    }
    return {left, bottom, right - left, top - bottom};
}

// The position in the table is the sprite number: mask 15 gives 9, and mask 0, which has no
// sprite, gives -1.
int TileMesh::AtlasIndex(std::int32_t mask) {
    const auto at = std::find(permutations.begin(), permutations.end(), mask);
    return at == permutations.end() ? -1 : static_cast<int>(at - permutations.begin());
}

void TileMesh::Build(const std::vector<Point>& occupants, const RevealDeltas* revealDeltas, bool drawEdges,
                     float edgeBlend, RevealMode revealMode) {
    if (occupants.empty()) return; // callers always pass cells; nothing to bound otherwise
    orgVerts_.clear();
    mesh_ = std::make_shared<Engine::Mesh>();
    if (auto* filter = gameObject() ? gameObject()->GetComponent<Engine::MeshFilter>() : nullptr)
        filter->SetMesh(mesh_);
    grid_ = CalculateGridBounds(occupants);
    BuildState state{MeshHelper(mesh_), occupants, revealDeltas,
                     drawEdges,         edgeBlend, Engine::Color(1.0f, 1.0f, 1.0f, edgeBlend),
                     revealMode};
    // Edge tiles at full blend cover the filled area themselves, so squares for settled cells are
    // needed only below 1.
    const bool edgesCoverCells = drawEdges && edgeBlend >= 1.0f;
    auto eachCorner = [&](auto&& action) {
        for (std::int32_t y = grid_.y; y < grid_.y + grid_.height; ++y)
            for (std::int32_t x = grid_.x; x < grid_.x + grid_.width; ++x)
                action(Point(x, y));
    };
    if (revealDeltas != nullptr) {
        for (const auto& [point, delta] : *revealDeltas)
            BuildAnimatingTile(state, point, delta);
        if (!edgesCoverCells) {
            eachCorner([&](Point p) {
                // Cells with an entry were drawn by the loop above; skipping them avoids a second
                // square in the same place.
                if (state.Has(p) && state.DeltaOf(p) == nullptr) BuildAnimatingTile(state, p, 1.0f);
            });
        }
        // Edge tiles go in after the squares, so their triangles come later in the mesh.
        if (drawEdges) eachCorner([&](Point p) { BuildIntersection(state, p); });
    } else if (drawEdges) {
        eachCorner([&](Point p) { BuildIntersection(state, p); });
    } else {
        eachCorner([&](Point p) {
            if (state.Has(p)) BuildAnimatingTile(state, p, 1.0f);
        });
    }
    // Copied out because the builder ends with this call, while Deform needs the rest positions
    // later.
    orgVerts_ = state.meshHelper.Vertices();
    modifiedVerts_ = orgVerts_;
    state.meshHelper.Apply();
    Deform(Engine::Time::time());
}

void TileMesh::BuildAnimatingTile(BuildState& state, Point point, float delta) const {
    if (delta <= 0.0f) return;
    float left = static_cast<float>(cellWorldSize.x * point.x);
    float right = left + static_cast<float>(cellWorldSize.x);
    float bottom = static_cast<float>(cellWorldSize.y * point.y);
    float top = bottom + static_cast<float>(cellWorldSize.y);
    if (delta < 1.0f) {
        const float d = std::clamp(delta, 0.0f, 1.0f);
        if (state.revealMode == RevealMode::LeftToRight) {
            // Keeps the left edge fixed: with edges 0 and 100, a delta of 0.25 puts the right one
            // at 25.
            right = left + d * (right - left);
        } else if (state.revealMode == RevealMode::FromCentre) {
            const float cx = (left + right) / 2.0f;
            const float cy = (bottom + top) / 2.0f;
            // Shrinks both axes about the middle: edges 0 and 100 at a delta of 0.5 become 25 and
            // 75.
            left = cx + d * (left - cx);
            right = cx + d * (right - cx);
            bottom = cy + d * (bottom - cy);
            top = cy + d * (top - cy);
        }
    }
    // This patch lies in column 1, row 2 of the atlas, index 9, the sprite for mask 15 with all
    // four cells filled.
    const QuadUVs uvs{Engine::Vector2(0.259f, 0.509f), Engine::Vector2(0.49f, 0.509f),
                      Engine::Vector2(0.259f, 0.74f), Engine::Vector2(0.49f, 0.74f)};
    state.meshHelper.AddQuad(left - 0.5f, bottom - 0.5f, right - 0.5f, top - 0.5f, uvs, Engine::Color::white);
}

// The point is the bottom-left of the four cells looked at. If only it and its right neighbour are
// filled, the mask is 4 + 8 = 12, index 13, so column 1 and row 3.
void TileMesh::BuildIntersection(BuildState& state, Point point) const {
    std::int32_t mask = 0;
    if (state.Has(point + Point(0, 1))) mask |= TL;
    if (state.Has(point + Point(1, 1))) mask |= TR;
    if (state.Has(point)) mask |= BL;
    if (state.Has(point + Point(1, 0))) mask |= BR;
    const int b = AtlasIndex(mask);
    if (mask == 0 || b < 0) return;
    // The margin pulls the sampled area in from the sprite's border, so filtering does not pick up
    // neighbouring sprites: column 1 spans 0.26 to 0.49 with a margin of 0.01.
    const float leftU = sampleMargin + static_cast<float>(b % SPRITES_PER_AXIS) * 0.25f;
    const float rightU = static_cast<float>(b % SPRITES_PER_AXIS + 1) * 0.25f - sampleMargin;
    const float bottomV = sampleMargin + static_cast<float>(b / SPRITES_PER_AXIS) * 0.25f;
    const float topV = static_cast<float>(b / SPRITES_PER_AXIS + 1) * 0.25f - sampleMargin;
    const float left = static_cast<float>(cellWorldSize.x * point.x);
    const float bottom = static_cast<float>(cellWorldSize.y * point.y);
    state.meshHelper.AddQuad(left, bottom, left + static_cast<float>(cellWorldSize.x),
                             bottom + static_cast<float>(cellWorldSize.y),
                             {Engine::Vector2(leftU, bottomV), Engine::Vector2(rightU, bottomV),
                              Engine::Vector2(leftU, topV), Engine::Vector2(rightU, topV)},
                             state.intersectionColor);
}

void TileMesh::Clear() {
    if (mesh_) mesh_->Clear();
}

// Starts from the rest positions every time, so offsets never add up over frames. Only x moves, by
// at most wobbleFactor * 0.01, and y shifts the phase so that rows sway out of step.
void TileMesh::Deform(float t) {
    if (!mesh_) return;
    modifiedVerts_.resize(orgVerts_.size());
    for (std::size_t i = 0; i < orgVerts_.size(); ++i) {
        const Engine::Vector3 v = orgVerts_[i];
        modifiedVerts_[i] = {
            v.x + wobbleFactor * std::sin(v.x + v.y * wobbleSpread + t * wobbleSpeed) * 0.01f, v.y, v.z};
    }
    mesh_->SetVertices(modifiedVerts_);
}

void TileMesh::Update() {
    if (mesh_ && wobbleFactor > 0.0f) Deform(Engine::Time::time());
}

} // namespace BoardEngine
