/*
 * Builds a smooth hose curve through a path of board cells, with Bezier helpers and text dumps
 * beside it. CalculateConnectedCurve places one tile per cell, gives each a start and an end
 * segment, then runs three adjusting passes and samples the result. Tiles are built front to back
 * because a start segment takes its point and tangent from the end segment before it. The passes
 * share the same tiles and also edit neighbouring ones, so the order of passes, and of tiles
 * within a pass, shapes the curve. The exit corners are stored separately and keep their first
 * values whatever the passes move later.
 */
#include "board/rules/retractable_blocker/HoseCurve.h"

#include "base/logging/Log.h"
#include "board/rules/element_support/LogCategory.h"
#include "platform/engine/math/Mathf.h"

#include <sstream>

namespace Sollery::BoardEngine {

using Engine::Vector2;
using Engine::Vector3;

namespace {

Vector2 Normalise(Vector2 v) {
    return v.normalized();
}

bool Near(float a, float b) {
    return Engine::Mathf::Approximately(a, b);
}

bool SamePoint(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

Vector3 To3(Vector2 v) {
    return Vector3(v.x, v.y, 0.0f);
}

std::string Text(Vector2 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

// The comparison with zero is exact, which suits grid steps: two cells in one column get their x
// by the same arithmetic, so the difference is exactly 0 and reads as Same. A diagonal step of
// (0.707, -0.707) reads as Positive and Negative.
GardenHoseCurveCalculator::Direction SignOf(float value) {
    using D = GardenHoseCurveCalculator::Direction;
    return value > 0.0f ? D::Positive : value < 0.0f ? D::Negative : D::Same;
}

} // namespace

// ---- Bezier ------------------------------------------------------------------------------------

Vector3 Bezier::BezierInterpolation(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. t = 0 gives
    // p0 and t = 1 gives p3. t is not clamped, so a value outside 0 to 1 runs on past the ends.
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vector3 Bezier::BezierInterpolation(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

// Takes both ends first and the controls after them, while BezierInterpolation wants the points in
// curve order, so the arguments are reordered here.
Vector3 Bezier::CalculateBezierPoint(Vector3 from, Vector3 to, Vector3 controlA, Vector3 controlB, float t) {
    return BezierInterpolation(from, controlA, controlB, to, t);
}

Vector3 Bezier::CalculateBezierPoint(Vector3 from, Vector3 to, Vector3 controlA, float t) {
    return BezierInterpolation(from, controlA, to, t);
}

Vector3 Bezier::CalculateBezierPoint(Vector3 from, Vector3 to, float weight, float direction, float t) {
    // The same offset is added to both ends, so the curve bows to one side symmetrically. From (0,
    // 0) to (2, 0) with weight 0.5 and direction 1 the controls are (0, -0.5) and (2, -0.5), and
    // the middle of the curve lies at (1, -0.375).
    const Vector3 c = GetPerpendicularControlPoint(from, to, weight, direction);
    return BezierInterpolation(from, from + c, to + c, to, t);
}

// Returns an offset to add to an end, not a position. For positive weight and direction it points
// to the right of the way from one end to the other in the xy plane; a negative direction flips
// it.
Vector3 Bezier::GetPerpendicularControlPoint(Vector3 from, Vector3 to, float weight, float direction) {
    return Vector3::Cross((to - from).normalized(), Vector3(0.0f, 0.0f, 1.0f)).normalized() * weight *
           direction;
}

// ---- calculator --------------------------------------------------------------------------------

bool GardenHoseCurveCalculator::PredefinedStartTile::IsValid(Vector2 direction) const {
    // Only the signs count, so a normalised step and a raw one such as (1, -1) give the same
    // answer.
    return SignOf(direction.x) == xDirection && SignOf(direction.y) == yDirection;
}

std::vector<ConnectedBezierSegment>
GardenHoseCurveCalculator::CalculateConnectedCurve(const std::vector<::BoardEngine::Coord>& orderedPoints) {
    // This return comes before the clearing, so the tiles of the previous path stay readable after
    // a path that is too short.
    if (orderedPoints.size() < 2) return {};
    tiles_.clear();
    endPoints_.clear();
    moveDirections_.clear();
    connectionPointsIsDiagonal_.clear();
    const ::BoardEngine::Coord first = orderedPoints.front();
    const float h = tileSize / 2.0f;
    for (const ::BoardEngine::Coord c : orderedPoints) {
        GardenHoseTile tile;
        // Positions are relative to the first cell, whose centre lands exactly on centerOffset.
        // With tileSize 2 and no offset, a path from cell (3, 5) to (4, 5) gets the centres (0, 0)
        // and (2, 0).
        tile.CenterPoint = Vector2(
            tileSize * static_cast<float>(c.x) - tileSize * static_cast<float>(first.x) + centerOffset.x,
            tileSize * static_cast<float>(c.y) - tileSize * static_cast<float>(first.y) + centerOffset.y);
        const Vector2 p = tile.CenterPoint;
        // BuildFirstTile indexes these corners by number and EndCorner searches them in this
        // order, so reordering them changes which corners the hose uses.
        tile.Corners = {Vector2(p.x - h, p.y + h), Vector2(p.x + h, p.y + h), Vector2(p.x + h, p.y - h),
                        Vector2(p.x - h, p.y - h)};
        tiles_.push_back(tile);
    }
    const std::size_t count = tiles_.size();
    // The flags start as false and only BuildMiddleTile sets them, so the first and last tiles
    // always count as not diagonal in the later passes.
    moveDirections_.resize(count, TileMoveDirection::Vertical);
    connectionPointsIsDiagonal_.resize(count, false);
    endPoints_.resize(count);
    // MoveDirection looks at both neighbours' centres, so every tile must be placed before this
    // loop starts. Direction comes before building because EndCorner switches on it.
    for (std::size_t i = 0; i < count; ++i) {
        moveDirections_[i] = MoveDirection(i);
        if (i == 0) {
            // Without its exit point nothing after the first tile can be placed.
            if (!BuildFirstTile(i)) return {};
        } else if (i + 1 == count) {
            BuildLastTile(i);
        } else {
            BuildMiddleTile(i);
        }
    }
    // Stops before the last tile, since each step also moves the start of the tile after it.
    // Thickness goes first: the next two passes measure directions from the junctions and joints
    // it has moved.
    for (std::size_t i = 0; i + 1 < count; ++i)
        AdjustForThickness(i);
    for (std::size_t i = 1; i + 1 < count; ++i)
        AdjustTurningAndDiagonal(i);
    // Runs last because it reads the tangents the turning pass leaves behind and blends its own
    // into them.
    for (std::size_t i = 1; i + 1 < count; ++i)
        AdjustDiagonalConnectionPoints(i);
    std::vector<ConnectedBezierSegment> segments;
    segments.reserve(2 * count);
    // Gives two segments for each tile, so a path of 3 cells yields 6. The first tile's start and
    // the last tile's end are included with Ignore set and no sampled points, and callers have to
    // skip them.
    for (GardenHoseTile& tile : tiles_) {
        Sample(tile.StartSegment);
        Sample(tile.EndSegment);
        segments.push_back(tile.StartSegment);
        segments.push_back(tile.EndSegment);
    }
    return segments;
}

// Changes the given list in place and returns that same list, so a second call would divide again.
// With tileSize 2 the point (3, 1) becomes (1.5, 0.5). tileSize must not be 0.
std::vector<ConnectedBezierSegment>&
GardenHoseCurveCalculator::ConvertCurvesToSingleUnits(std::vector<ConnectedBezierSegment>& segments) const {
    for (ConnectedBezierSegment& s : segments) {
        s.StartPoint = s.StartPoint / tileSize;
        s.EndPoint = s.EndPoint / tileSize;
        s.StartControlPoint = s.StartControlPoint / tileSize;
        s.EndControlPoint = s.EndControlPoint / tileSize;
        std::vector<Vector2> scaled;
        scaled.reserve(s.Intervals.size());
        for (const Vector2 p : s.Intervals)
            scaled.push_back(p / tileSize);
        s.Intervals = std::move(scaled);
    }
    return segments;
}

// Classifies a tile by how its neighbours lie. A diagonal step ahead wins over everything, and the
// last tile also reports Diagonal as it has no next. After a diagonal step, or on the first tile,
// the way ahead alone decides. Otherwise entering along a column and leaving along a row, or the
// reverse, is Turning: for cells (0, 0), (0, 1), (1, 1) the middle one turns.
GardenHoseCurveCalculator::TileMoveDirection GardenHoseCurveCalculator::MoveDirection(std::size_t i) const {
    const Vector2 c = tiles_[i].CenterPoint;
    auto sameColumn = [&](std::size_t o) { return Near(tiles_[o].CenterPoint.x, c.x); };
    auto sameRow = [&](std::size_t o) { return Near(tiles_[o].CenterPoint.y, c.y); };
    const bool hasNext = i + 1 < tiles_.size();
    const bool hasPrevious = i > 0;
    if (!hasNext || (!sameColumn(i + 1) && !sameRow(i + 1))) return TileMoveDirection::Diagonal;
    if (!hasPrevious || (!sameColumn(i - 1) && !sameRow(i - 1)))
        return sameColumn(i + 1) ? TileMoveDirection::Vertical : TileMoveDirection::Horizontal;
    if (sameColumn(i - 1) && !sameColumn(i + 1)) return TileMoveDirection::Turning;
    if (sameRow(i - 1) && !sameRow(i + 1)) return TileMoveDirection::Turning;
    return sameColumn(i - 1) && sameColumn(i + 1) ? TileMoveDirection::Vertical
                                                  : TileMoveDirection::Horizontal;
}

bool GardenHoseCurveCalculator::BuildFirstTile(std::size_t i) {
    GardenHoseTile& tile = tiles_[i];
    tile.StartSegment.Ignore = true;
    ConnectedBezierSegment& e = tile.EndSegment;
    e.StartPoint = tile.CenterPoint;
    const Vector2 d = Normalise(tiles_[i + 1].CenterPoint - tile.CenterPoint);
    // The first entry that matches the step's signs is used, so order matters when two entries
    // serve one direction. A corner index outside 0 to 3 ends the search and leads to the same
    // failure as no match.
    for (const PredefinedStartTile& entry : predefinedStartTiles) {
        if (!entry.IsValid(d)) continue;
        if (entry.endPointCornerIndex < 0 || entry.endPointCornerIndex > 3) break;
        e.StartPoint = tile.CenterPoint + entry.startPointOffset;
        e.StartControlPoint =
            e.StartPoint + Normalise(entry.startControlPointDirection) * entry.startControlPointLength;
        e.EndPoint = tile.Corners[static_cast<std::size_t>(entry.endPointCornerIndex)];
        e.EndControlPoint =
            e.EndPoint + Normalise(entry.endControlPointDirection) * entry.endControlPointLength;
        // Kept apart from the segment because AdjustForThickness moves the segment's end off the
        // corner, and SharedEdgeDirection still has to recognise it.
        endPoints_[i] = e.EndPoint;
        return true;
    }
    KorvaneModules::KorvaneLogging::Log::Error(
        ::BoardEngine::Logging::BoardElementsLogCategory::Instance(),
        [&] { return "Missing pre-defined start position in direction: " + Text(d); });
    return false;
}

void GardenHoseCurveCalculator::BuildLastTile(std::size_t i) {
    GardenHoseTile& tile = tiles_[i];
    const ConnectedBezierSegment& previous = tiles_[i - 1].EndSegment;
    ConnectedBezierSegment& s = tile.StartSegment;
    s.StartPoint = previous.EndPoint;
    // Mirrors the previous end control through the joint, so the hose passes from tile to tile
    // without a kink. A joint at (0, 1) with its control at (0, 0.7) gives a start control at (0,
    // 1.3).
    s.StartControlPoint = s.StartPoint + (previous.EndPoint - previous.EndControlPoint);
    s.EndPoint = tile.CenterPoint;
    // With the control on the end itself the hose runs into the centre without a direction of its
    // own.
    s.EndControlPoint = tile.CenterPoint;
    tile.EndSegment.Ignore = true;
    endPoints_[i] = tile.CenterPoint;
}

// The tile is crossed in two curves that meet at a junction: entry corner to junction, then
// junction to exit corner. Needs the previous tile's end segment already built and a next tile to
// aim at.
void GardenHoseCurveCalculator::BuildMiddleTile(std::size_t i) {
    GardenHoseTile& tile = tiles_[i];
    const ConnectedBezierSegment& previous = tiles_[i - 1].EndSegment;
    ConnectedBezierSegment& s = tile.StartSegment;
    ConnectedBezierSegment& e = tile.EndSegment;
    const float length = controlPointVectorLength;
    s.StartPoint = previous.EndPoint;
    s.StartControlPoint = s.StartPoint + (previous.EndPoint - previous.EndControlPoint);
    const Vector2 d = Normalise(tiles_[i + 1].CenterPoint - tile.CenterPoint);
    e.EndPoint = EndCorner(i, s.StartPoint);
    endPoints_[i] = e.EndPoint;
    e.EndControlPoint = e.EndPoint - d * length;
    const Vector2 middle = s.StartPoint + (e.EndPoint - s.StartPoint) * 0.5f;
    // Reflects the midpoint between entry and exit through the tile centre, which makes the hose
    // swing to the opposite side. Around centre (0, 0), entry (-0.5, -0.5) and exit (-0.5, 0.5)
    // have the midpoint (-0.5, 0), so the junction is (0.5, 0). For opposite corners the midpoint
    // is the centre, and so is the junction.
    const Vector2 junction = tile.CenterPoint * 2.0f - middle;
    s.EndPoint = junction;
    e.StartPoint = junction;
    const Vector2 g = Normalise(e.EndPoint - s.StartPoint);
    // The two controls lie on one line through the junction, parallel to the way from entry to
    // exit, which keeps both halves smooth where they meet.
    s.EndControlPoint = junction - g * length;
    e.StartControlPoint = junction + g * length;
    // True when entry and exit are opposite corners. It is recorded now because the later passes
    // slide these points off the corners, after which the comparison could give another answer.
    connectionPointsIsDiagonal_[i] =
        !Near(s.StartPoint.x, e.EndPoint.x) && !Near(s.StartPoint.y, e.EndPoint.y);
}

// Picks the corner where the hose leaves a middle tile. Going straight, it is the other end of the
// side the entry lies on: entering at bottom-left and moving vertically leaves at top-left. If no
// corner fits, the entry itself is returned.
Vector2 GardenHoseCurveCalculator::EndCorner(std::size_t i, Vector2 entry) const {
    const GardenHoseTile& tile = tiles_[i];
    switch (moveDirections_[i]) {
    case TileMoveDirection::Vertical:
        for (const Vector2 corner : tile.Corners)
            if (Near(corner.x, entry.x) && !Near(corner.y, entry.y)) return corner;
        break;
    case TileMoveDirection::Horizontal:
        for (const Vector2 corner : tile.Corners)
            if (Near(corner.y, entry.y) && !Near(corner.x, entry.x)) return corner;
        break;
    case TileMoveDirection::Turning: {
        const Vector2 next = tiles_[i + 1].CenterPoint;
        bool found = false;
        Vector2 best = entry;
        float bestDistance = 0.0f;
        for (const Vector2 corner : tile.Corners) {
            // Leaves out the entry and the corner opposite it, so a turn always follows one side
            // of the tile.
            if (!(Near(corner.x, entry.x) || Near(corner.y, entry.y)) || SamePoint(corner, entry)) continue;
            const float distance = (corner - next).sqrMagnitude();
            // Entering at (-0.5, -0.5) with the next centre at (1, 0), the candidates (-0.5, 0.5)
            // and (0.5, -0.5) have squared distances 2.5 and 0.5, so the second is taken. On a tie
            // the earlier corner stays.
            if (!found || distance < bestDistance) {
                best = corner;
                bestDistance = distance;
                found = true;
            }
        }
        if (found) return best;
        break;
    }
    // Tiles that touch diagonally have a single corner in common, and the hose has to pass through
    // it.
    case TileMoveDirection::Diagonal:
        for (const Vector2 corner : tile.Corners)
            for (const Vector2 other : tiles_[i + 1].Corners)
                if (SamePoint(corner, other)) return corner;
        break;
    }
    return entry;
}

// Gives the unit direction from the tile's original exit corner to another corner it shares with
// the other tile. With exit (-0.5, 0.5) and the next tile above, that is (1, 0). When the exit is
// the only shared corner, as between diagonal neighbours, the result is zero and nothing slides.
Vector2 GardenHoseCurveCalculator::SharedEdgeDirection(std::size_t tile, std::size_t other) const {
    const Vector2 end = endPoints_[tile];
    for (const Vector2 corner : tiles_[tile].Corners)
        for (const Vector2 o : tiles_[other].Corners)
            if (SamePoint(corner, o) && !SamePoint(corner, end)) return Normalise(corner - end);
    return Vector2::zero;
}

void GardenHoseCurveCalculator::AdjustForThickness(std::size_t i) {
    // Without a mesh the thickness is 0, so every shift below is zero and the curve keeps to the
    // corners.
    const float thickness = curvedMesh != nullptr ? curvedMesh->Thickness() : 0.0f;
    const float a = thickness * tileSize * adjustForThicknessWeight;
    GardenHoseTile& tile = tiles_[i];
    ConnectedBezierSegment& s = tile.StartSegment;
    ConnectedBezierSegment& e = tile.EndSegment;
    // The first tile's start point comes from its predefined entry and has no junction to move. A
    // diagonal tile's junction is already on the centre, so there is no direction to pull it in.
    if (i > 0 && !connectionPointsIsDiagonal_[i]) {
        const Vector2 shift = Normalise(tile.CenterPoint - s.EndPoint) * a;
        // Points and controls move by the same amount, which leaves the tangents as they were.
        // With a = 0.1 a junction at (0.5, 0) goes to (0.4, 0).
        s.EndPoint += shift;
        s.EndControlPoint += shift;
        e.StartPoint += shift;
        e.StartControlPoint += shift;
    }
    const Vector2 slide = SharedEdgeDirection(i, i + 1) * a;
    ConnectedBezierSegment& next = tiles_[i + 1].StartSegment;
    // The joint is stored twice, as this tile's end and the next tile's start. Both move together,
    // or the hose would show a gap.
    e.EndPoint += slide;
    e.EndControlPoint += slide;
    next.StartPoint += slide;
    next.StartControlPoint += slide;
}

// Reworks the joints around turning and diagonal middle tiles; straight tiles are left alone. It
// writes to the previous tile's end and the next tile's start as well, so the following tile sees
// what this one changed.
void GardenHoseCurveCalculator::AdjustTurningAndDiagonal(std::size_t i) {
    const float length = controlPointVectorLength;
    GardenHoseTile& tile = tiles_[i];
    GardenHoseTile& previous = tiles_[i - 1];
    GardenHoseTile& next = tiles_[i + 1];
    ConnectedBezierSegment& s = tile.StartSegment;
    ConnectedBezierSegment& e = tile.EndSegment;
    ConnectedBezierSegment& ns = next.StartSegment;
    switch (moveDirections_[i]) {
    case TileMoveDirection::Turning: {
        const Vector2 u = SharedEdgeDirection(i, i + 1);
        const Vector2 c = Normalise(e.EndControlPoint - e.EndPoint);
        const Vector2 eDir = Normalise(Normalise(next.CenterPoint - previous.CenterPoint) + c * length);
        e.EndPoint += u;
        e.EndControlPoint = e.EndPoint + eDir * length;
        // The next tile takes over the moved joint, with its control on the opposite side so the
        // curve runs through smoothly.
        ns.StartPoint = e.EndPoint;
        ns.StartControlPoint = ns.StartPoint - Normalise(e.EndControlPoint - e.EndPoint) * length;
        // These three directions run from junction to centre in the previous, this and the next
        // tile, and show to which side each one swings.
        const Vector2 w = Normalise(previous.CenterPoint - previous.StartSegment.EndPoint);
        const Vector2 b = Normalise(tile.CenterPoint - s.EndPoint);
        const Vector2 q = Normalise(next.CenterPoint - ns.EndPoint);
        // Two turns in a row are left as they are, and so are neighbours whose swings differ by 30
        // degrees or less. Otherwise the joint is shifted and its tangent aimed along the line to
        // the neighbour's centre.
        if (moveDirections_[i - 1] != TileMoveDirection::Turning && Vector2::Angle(w, b) > 30.0f) {
            const Vector2 v = SharedEdgeDirection(i, i - 1);
            s.StartPoint -= v * adjustTurningWeight;
            previous.EndSegment.EndPoint -= v * adjustTurningWeight;
            const Vector2 k = Normalise(previous.CenterPoint - s.StartPoint);
            s.StartControlPoint = s.StartPoint - k * length;
            previous.EndSegment.EndControlPoint = previous.EndSegment.EndPoint + k * length;
        }
        if (moveDirections_[i + 1] != TileMoveDirection::Turning && Vector2::Angle(b, q) > 30.0f) {
            const Vector2 v = SharedEdgeDirection(i, i + 1);
            e.EndPoint += v * adjustTurningWeight;
            ns.StartPoint += v * adjustTurningWeight;
            const Vector2 k = Normalise(next.CenterPoint - e.EndPoint);
            e.EndControlPoint = e.EndPoint - k * length;
            ns.StartControlPoint = ns.StartPoint + k * length;
        }
        break;
    }
    case TileMoveDirection::Diagonal: {
        // Aims the tangent at the shared corner along the line from this junction to the next one,
        // with a control on either side of the corner.
        const Vector2 k = Normalise(ns.EndPoint - e.StartPoint);
        e.EndControlPoint = e.EndPoint - k * length;
        ns.StartControlPoint = ns.StartPoint + k * length;
        break;
    }
    case TileMoveDirection::Vertical:
    case TileMoveDirection::Horizontal:
        break;
    }
}

// A tile crossed between opposite corners has its junction on the centre and would look straight,
// so the junction is pushed sideways here. How far and to which side depends on whether the
// previous tile also led off diagonally.
void GardenHoseCurveCalculator::AdjustDiagonalConnectionPoints(std::size_t i) {
    if (!connectionPointsIsDiagonal_[i]) return;
    const float length = controlPointVectorLength;
    GardenHoseTile& tile = tiles_[i];
    GardenHoseTile& previous = tiles_[i - 1];
    GardenHoseTile& next = tiles_[i + 1];
    ConnectedBezierSegment& s = tile.StartSegment;
    ConnectedBezierSegment& e = tile.EndSegment;
    ConnectedBezierSegment& ns = next.StartSegment;
    if (moveDirections_[i - 1] != TileMoveDirection::Diagonal) {
        const Vector2 c = Normalise(next.CenterPoint - tile.CenterPoint);
        // This vector and its negative are the two sides of the way ahead; the one closer to the
        // arriving direction is chosen. Arriving with (0, 1) and leaving with (0.707, 0.707) gives
        // the side (-0.707, 0.707).
        const Vector2 l(c.y, -c.x);
        const Vector2 b = Normalise(tile.CenterPoint - previous.CenterPoint);
        Vector2 side = Vector2::Angle(l, b) < Vector2::Angle(-l, b) ? l : -l;
        const Vector2 s1 = Normalise(s.StartControlPoint - s.StartPoint);
        const Vector2 s2 = Normalise(ns.StartControlPoint - ns.StartPoint);
        // Start tangents of this and the next tile that are nearly parallel switch the junction to
        // the other side.
        if (Vector2::Angle(s1, s2) < 30.0f) side = -side;
        s.EndPoint += side * adjustDiagonalsWeight;
        e.StartPoint += side * adjustDiagonalsWeight;
        const Vector2 k = Normalise(e.EndPoint - e.StartPoint);
        // Here the weight also sets how far the controls reach, in place of
        // controlPointVectorLength.
        s.EndControlPoint = s.EndPoint - k * adjustDiagonalsWeight;
        e.StartControlPoint = e.StartPoint + k * adjustDiagonalsWeight;
        return;
    }
    const Vector2 c = Normalise(tile.CenterPoint - previous.CenterPoint);
    // Mirrors the arriving diagonal in one axis, which gives a vector across it. For c = (0.707,
    // 0.707) the shift goes to (0.707, -0.707) if the next tile is higher, otherwise to (-0.707,
    // 0.707).
    const Vector2 f = next.CenterPoint.y > tile.CenterPoint.y ? Vector2(c.x, -c.y) : Vector2(-c.x, c.y);
    // The helper point and both directions towards it are taken from the junction's old position,
    // so they must be computed before the junction moves below.
    const Vector2 h = e.StartPoint + (e.EndPoint - e.StartPoint) * 0.5f - f * adjustDiagonalTilesWeight;
    const Vector2 m = Normalise(h - e.EndPoint);
    const Vector2 t = Normalise(h - e.StartPoint);
    s.EndPoint += f * adjustDiagonalTilesWeight;
    e.StartPoint += f * adjustDiagonalTilesWeight;
    s.EndControlPoint = s.EndPoint - t * length;
    e.StartControlPoint = e.StartPoint + t * length;
    e.EndControlPoint = e.EndPoint + m * length;
    ConnectedBezierSegment& pe = previous.EndSegment;
    // Averages the two tangents that meet at the entry corner and puts a control on each side of
    // it, which smooths the joint with the previous tile.
    const Vector2 a = Normalise(m + Normalise(pe.EndControlPoint - pe.EndPoint));
    s.StartControlPoint = s.StartPoint - a * length;
    pe.EndControlPoint = pe.EndPoint + a * length;
    // The last tile is never flagged, so the tile before it takes this branch too.
    if (!connectionPointsIsDiagonal_[i + 1]) {
        const Vector2 r = Normalise(m + Normalise(ns.StartControlPoint - ns.EndPoint));
        e.EndControlPoint = e.EndPoint + r * length;
    }
}

void GardenHoseCurveCalculator::Sample(ConnectedBezierSegment& segment) const {
    if (segment.Ignore) return;
    segment.Intervals.clear();
    const std::int32_t n = bezierCurveIntervals;
    if (n <= 0) return;
    segment.Intervals.reserve(static_cast<std::size_t>(n));
    // t stops short of 1: with 8 intervals it runs 0, 0.125 and so on to 0.875. The end point is
    // left out because the next segment starts with it; the final centre is therefore not among
    // the samples.
    for (std::int32_t i = 0; i < n; ++i) {
        const Vector3 p = Bezier::BezierInterpolation(To3(segment.StartPoint), To3(segment.StartControlPoint),
                                                      To3(segment.EndControlPoint), To3(segment.EndPoint),
                                                      static_cast<float>(i) / static_cast<float>(n));
        segment.Intervals.emplace_back(p.x, p.y);
    }
}

// ---- diagnostics -------------------------------------------------------------------------------

std::string GardenHoseCurveCalculator::DebugSegmentedCurve(const ConnectedBezierSegment& segment) {
    return "{\"startPoint\":\"" + Text(segment.StartPoint) + "\",\"endPoint\":\"" + Text(segment.EndPoint) +
           "\",\"startControlPoint\":\"" + Text(segment.StartControlPoint) + "\",\"endControlPoint\":\"" +
           Text(segment.EndControlPoint) + "\"}";
}

std::string GardenHoseCurveCalculator::DebugHoseTile(const GardenHoseTile& tile) {
    std::string corners;
    for (const Vector2 corner : tile.Corners)
        corners += (corners.empty() ? "\"" : ",\"") + Text(corner) + "\"";
    return "{\"centerPoint:\":\"" + Text(tile.CenterPoint) + "\",\"corners:\":[" + corners +
           "],\"startSegment:\":" + DebugSegmentedCurve(tile.StartSegment) +
           ",\"endSegment:\":" + DebugSegmentedCurve(tile.EndSegment) + "}";
}

// The tile data is put together on every call; the lambda only joins it into the message.
void GardenHoseCurveCalculator::DebugAllTiles(const std::string& label) const {
    std::string data;
    for (const GardenHoseTile& tile : tiles_)
        data += (data.empty() ? "" : ",") + DebugHoseTile(tile);
    KorvaneModules::KorvaneLogging::Log::Debug(
        ::BoardEngine::Logging::BoardElementsLogCategory::Instance(), [&] {
            return "%%% " + label + " --> tiles.Count: " + std::to_string(tiles_.size()) + ", data: [" +
                   data + "]";
        });
}

void GardenHoseCurveCalculator::DebugCurveSegments(const std::vector<ConnectedBezierSegment>& segments) {
    std::string data;
    for (const ConnectedBezierSegment& segment : segments)
        data += (data.empty() ? "" : ",") + DebugSegmentedCurve(segment);
    KorvaneModules::KorvaneLogging::Log::Debug(
        ::BoardEngine::Logging::BoardElementsLogCategory::Instance(), [&] {
            return "### Curves count: " + std::to_string(segments.size()) + ", data: {\"curves\":[" + data +
                   "]}";
        });
}

} // namespace Sollery::BoardEngine
