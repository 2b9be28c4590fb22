/*
 * Declares the hose curve calculator, the segment and tile data it fills, and stateless Bezier
 * helpers. A caller sets the public tuning fields, runs CalculateConnectedCurve on the ordered
 * cells, and may then scale the result with ConvertCurvesToSingleUnits. The calculation leaves its
 * working state in the object, where Tiles and MoveDirectionOf read it until the next run. One
 * calculator therefore serves one path at a time.
 */
#pragma once

#include "board/engine/grid/Coord.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Sollery::BoardEngine {

struct Bezier {
    static Engine::Vector3 BezierInterpolation(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2,
                                               Engine::Vector3 p3, float t);
    static Engine::Vector3 BezierInterpolation(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2,
                                               float t);
    static Engine::Vector3 CalculateBezierPoint(Engine::Vector3 from, Engine::Vector3 to,
                                                Engine::Vector3 controlA, Engine::Vector3 controlB, float t);
    static Engine::Vector3 CalculateBezierPoint(Engine::Vector3 from, Engine::Vector3 to,
                                                Engine::Vector3 controlA, float t);
    static Engine::Vector3 CalculateBezierPoint(Engine::Vector3 from, Engine::Vector3 to, float weight,
                                                float direction, float t);
    static Engine::Vector3 GetPerpendicularControlPoint(Engine::Vector3 from, Engine::Vector3 to,
                                                        float weight, float direction);
};

// One cubic curve: start, start control, end control, end.
struct ConnectedBezierSegment {
    // Consecutive segments each hold their own copy of the joint between them, so code that moves
    // an end has to move the next start as well.
    Engine::Vector2 StartPoint;
    Engine::Vector2 EndPoint;
    Engine::Vector2 StartControlPoint;
    Engine::Vector2 EndControlPoint;
    // Sampled points from the start point on, without the end point. Empty on ignored segments.
    std::vector<Engine::Vector2> Intervals;
    // Set on the first tile's start and the last tile's end, which have no curve to draw.
    bool Ignore = false;
};

struct GardenHoseTile {
    Engine::Vector2 CenterPoint;
    // Top-left, top-right, bottom-right, bottom-left.
    std::array<Engine::Vector2, 4> Corners;
    ConnectedBezierSegment StartSegment;
    ConnectedBezierSegment EndSegment;
};

// The hose's half-width, as its mesh draws it.
class IHoseThickness {
public:
    virtual ~IHoseThickness() = default;
    virtual float Thickness() const = 0;
};

// Turns a path of cells into a hose curve of two cubic segments a tile, snaking from corner to
// corner, sampled into points.
class GardenHoseCurveCalculator {
public:
    enum class TileMoveDirection : std::int32_t { Vertical = 0, Horizontal = 1, Turning = 2, Diagonal = 3 };
    // The numbers are not signs: Negative is 1 and Positive is 2.
    enum class Direction : std::int32_t { Same = 0, Negative = 1, Positive = 2 };

    // How the hose leaves its first tile towards the second.
    struct PredefinedStartTile {
        Direction xDirection = Direction::Same;
        Direction yDirection = Direction::Same;
        // Added to the tile centre in the same units as tileSize, and not scaled by it.
        Engine::Vector2 startPointOffset;
        // Both control directions are normalised before use, so just the two lengths below decide
        // how far the controls reach.
        Engine::Vector2 startControlPointDirection;
        Engine::Vector2 endControlPointDirection;
        // Index into GardenHoseTile::Corners, 0 to 3; another value makes the calculation fail for
        // this direction.
        std::int32_t endPointCornerIndex = 0;
        float startControlPointLength = 0.0f;
        float endControlPointLength = 0.0f;

        bool IsValid(Engine::Vector2 direction) const;
    };

    // Not owned: it must outlive the calculations that read it, and copies of the calculator point
    // to the same object. Null means no thickness.
    const IHoseThickness* curvedMesh = nullptr;
    float tileSize = 1.0f;
    std::int32_t bezierCurveIntervals = 8;
    // Distance from a point to its control in middle tiles. At 0 the controls built there fall on
    // their points.
    float controlPointVectorLength = 0.0f;
    float adjustTurningWeight = 0.0f;
    float adjustDiagonalsWeight = 0.0f;
    float adjustForThicknessWeight = 0.0f;
    float adjustDiagonalTilesWeight = 0.0f;
    Engine::Vector2 centerOffset;
    // Empty by default, and without a matching entry every path gives an empty curve, so this list
    // has to be filled before the calculator is of use.
    std::vector<PredefinedStartTile> predefinedStartTiles;

    std::int32_t Intervals() const { return bezierCurveIntervals; }
    // Empty for fewer than two cells, and when no start entry serves the first step.
    std::vector<ConnectedBezierSegment>
    CalculateConnectedCurve(const std::vector<::BoardEngine::Coord>& orderedPoints);
    // Works on the list passed in; Tiles still returns positions scaled by tileSize.
    std::vector<ConnectedBezierSegment>&
    ConvertCurvesToSingleUnits(std::vector<ConnectedBezierSegment>& segments) const;

    const std::vector<GardenHoseTile>& Tiles() const { return tiles_; }
    // The index is not checked and must be below the number of tiles of the last path.
    TileMoveDirection MoveDirectionOf(std::size_t tile) const { return moveDirections_[tile]; }

    static std::string DebugSegmentedCurve(const ConnectedBezierSegment& segment);
    static std::string DebugHoseTile(const GardenHoseTile& tile);
    void DebugAllTiles(const std::string& label) const;
    static void DebugCurveSegments(const std::vector<ConnectedBezierSegment>& segments);

private:
    TileMoveDirection MoveDirection(std::size_t i) const;
    bool BuildFirstTile(std::size_t i);
    void BuildLastTile(std::size_t i);
    void BuildMiddleTile(std::size_t i);
    Engine::Vector2 EndCorner(std::size_t i, Engine::Vector2 entry) const;
    Engine::Vector2 SharedEdgeDirection(std::size_t tile, std::size_t other) const;
    void AdjustForThickness(std::size_t i);
    void AdjustTurningAndDiagonal(std::size_t i);
    void AdjustDiagonalConnectionPoints(std::size_t i);
    void Sample(ConnectedBezierSegment& segment) const;

    std::vector<GardenHoseTile> tiles_;
    std::vector<TileMoveDirection> moveDirections_;
    std::vector<bool> connectionPointsIsDiagonal_;
    // Exit corners before any adjustment, one for each tile; for the last tile its centre.
    std::vector<Engine::Vector2> endPoints_;
};

} // namespace Sollery::BoardEngine
