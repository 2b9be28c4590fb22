#pragma once

#include "board/visuals/rendering/MeshHelper.h"
#include "platform/engine/core/Component.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace BoardEngine {

// Background tiles, borders and region masks, built from the cells they cover: plain squares,
// or edge tiles on the dual grid chosen from a 4×4 atlas by the occupied cells around a corner.
class TileMesh final : public Engine::ScriptBehaviour {
public:
    enum Corners : std::int32_t { TL = 1, TR = 2, BL = 4, BR = 8 };
    enum class RevealMode : std::int32_t { FromCentre = 0, LeftToRight = 1 };
    static constexpr int SPRITES_PER_AXIS = 4;
    // Atlas index → corner mask.
    static constexpr std::array<std::int32_t, 15> permutations{13, 14, 7, 11, 2, 3,  1, 6,
                                                               10, 15, 5, 9,  8, 12, 4};
    struct GridRect {
        std::int32_t x = -1, y = -1, width = 2, height = 2;
        friend bool operator==(const GridRect&, const GridRect&) = default;
    };
    using RevealDeltas = std::vector<std::pair<Point, float>>; // in the order they are given

    TileMesh() = default;
    TileMesh(const TileMesh&) = default;

    float wobbleFactor = 0.0f;
    float wobbleSpeed = 0.0f;
    float wobbleSpread = 1.0f;
    Point cellWorldSize{100, 100};
    float sampleMargin = 0.01f;

    void Build(const std::vector<Point>& occupants, const RevealDeltas* revealDeltas, bool drawEdges,
               float edgeBlend, RevealMode revealMode);
    void Clear();
    void Deform(float secondsSinceLoad);
    static GridRect CalculateGridBounds(const std::vector<Point>& occupants);
    static int AtlasIndex(std::int32_t mask);
    GridRect Grid() const { return grid_; }
    const std::shared_ptr<Engine::Mesh>& CurrentMesh() const { return mesh_; }

protected:
    void Update() override;

private:
    struct BuildState;
    void BuildAnimatingTile(BuildState& state, Point point, float delta) const;
    void BuildIntersection(BuildState& state, Point point) const;

    GridRect grid_;
    std::shared_ptr<Engine::Mesh> mesh_;
    std::vector<Engine::Vector3> orgVerts_;
    std::vector<Engine::Vector3> modifiedVerts_;
};

} // namespace BoardEngine
