#include "platform/engine/backend/ScreenMask.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine {
namespace {

// Below this area (square pixels) a cut-off sliver is not worth a triangle.
constexpr float kMinArea = 1e-4f;
// A mask overlapping a triangle by less than this width (pixels) only touches it.
constexpr float kTouchWidth = 0.01f;

// A convex polygon's corners. A cut adds at most one, so a face (four corners at most) cut by a
// few mask triangles stays in the polygon's own room; more corners than that go to the heap.
class Polygon {
public:
    static constexpr std::size_t kInline = 16;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const DrawVertex* begin() const { return data(); }
    const DrawVertex* end() const { return data() + size_; }
    const DrawVertex& front() const { return data()[0]; }
    const DrawVertex& operator[](std::size_t i) const { return data()[i]; }
    void clear() {
        size_ = 0;
        spilled_.clear();
    }
    void push_back(const DrawVertex& v) {
        if (spilled_.empty() && size_ < kInline) {
            inline_[size_++] = v;
            return;
        }
        if (spilled_.empty())
            spilled_.assign(inline_.begin(), inline_.begin() + static_cast<std::ptrdiff_t>(size_));
        spilled_.push_back(v);
        ++size_;
    }

private:
    const DrawVertex* data() const { return spilled_.empty() ? inline_.data() : spilled_.data(); }

    std::array<DrawVertex, kInline> inline_;
    std::vector<DrawVertex> spilled_;
    std::size_t size_ = 0;
};

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float Area(const Polygon& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
        twice += Cross(polygon[0].position, polygon[i].position, polygon[i + 1].position);
    return std::abs(twice) / 2.0f;
}

float Perimeter(const Polygon& polygon) {
    float length = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        length += Vector2::Distance(polygon[i].position, polygon[(i + 1) % polygon.size()].position);
    return length;
}

DrawVertex Between(const DrawVertex& a, const DrawVertex& b, float t) {
    return {Vector2::LerpUnclamped(a.position, b.position, t),
            {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t},
            Vector2::LerpUnclamped(a.uv, b.uv, t)};
}

// The part of `polygon` on the left of a → b (`side` 1) or on its right (`side` −1). A crossing
// is computed from the edge's ends in one order whichever way the edge is walked, so both sides
// of a cut, and both faces that share an edge, get the same point bit for bit and meet without a
// seam.
Polygon ClipToSide(const Polygon& polygon, Vector2 a, Vector2 b, float side) {
    Polygon out;
    const std::size_t n = polygon.size();
    const auto before = [](const DrawVertex& l, const DrawVertex& r) {
        return l.position.x < r.position.x || (l.position.x == r.position.x && l.position.y < r.position.y);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const DrawVertex& current = polygon[i];
        const DrawVertex& next = polygon[(i + 1) % n];
        const float dc = side * Cross(a, b, current.position);
        const float dn = side * Cross(a, b, next.position);
        if (dc >= 0.0f) out.push_back(current);
        if ((dc > 0.0f && dn < 0.0f) || (dc < 0.0f && dn > 0.0f)) {
            if (before(next, current)) {
                out.push_back(Between(next, current, dn / (dn - dc)));
            } else {
                out.push_back(Between(current, next, dc / (dc - dn)));
            }
        }
    }
    return out;
}

struct Box {
    Vector2 min;
    Vector2 max;
};

template <class Corners> Box BoxOf(const Corners& polygon) {
    Box box{polygon.front().position, polygon.front().position};
    for (const DrawVertex& v : polygon) {
        box.min = Vector2::Min(box.min, v.position);
        box.max = Vector2::Max(box.max, v.position);
    }
    return box;
}

bool Overlaps(const Box& box, Vector2 min, Vector2 max) {
    return box.min.x < max.x && min.x < box.max.x && box.min.y < max.y && min.y < box.max.y;
}

// Whether the six indices from `i` are two triangles (a, b, c), (a, c, d) of a convex quad.
bool IsQuad(const DrawCommand& command, std::size_t i) {
    const auto& x = command.indices;
    if (i + 5 >= x.size() || x[i + 3] != x[i] || x[i + 4] != x[i + 2]) return false;
    const int count = static_cast<int>(command.vertices.size());
    Vector2 p[4];
    const std::size_t at[4] = {i, i + 1, i + 2, i + 5};
    for (int k = 0; k < 4; ++k) {
        if (x[at[k]] < 0 || x[at[k]] >= count) return false;
        p[k] = command.vertices[static_cast<std::size_t>(x[at[k]])].position;
    }
    float sign = 0.0f;
    for (int k = 0; k < 4; ++k) {
        const float turn = Cross(p[k], p[(k + 1) % 4], p[(k + 2) % 4]);
        if (turn == 0.0f || (sign != 0.0f && (turn > 0.0f) != (sign > 0.0f))) return false;
        sign = turn;
    }
    return true;
}

void Emit(const Polygon& polygon, std::vector<DrawVertex>& vertices, std::vector<int>& indices) {
    if (polygon.size() < 3 || Area(polygon) < kMinArea) return;
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

} // namespace

void ScreenMask::AddTriangle(Vector2 a, Vector2 b, Vector2 c) {
    const float twice = Cross(a, b, c);
    if (std::abs(twice) / 2.0f < kMinArea) return;
    if (twice < 0.0f) std::swap(b, c);
    const Vector2 lo = Vector2::Min(a, Vector2::Min(b, c));
    const Vector2 hi = Vector2::Max(a, Vector2::Max(b, c));
    min_ = triangles_.empty() ? lo : Vector2::Min(min_, lo);
    max_ = triangles_.empty() ? hi : Vector2::Max(max_, hi);
    triangles_.push_back({{a, b, c}, lo, hi});
}

// What a cut builds; it changes places with the command's own.
struct ScreenMask::Room {
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<const Triangle*> meeting;
    std::vector<Polygon> overlaps;
    std::vector<Polygon> pieces;
    std::vector<Polygon> next;
};

ScreenMask::ScreenMask() : room_(std::make_unique<Room>()) {}
ScreenMask::~ScreenMask() = default;
ScreenMask::ScreenMask(ScreenMask&&) noexcept = default;
ScreenMask& ScreenMask::operator=(ScreenMask&&) noexcept = default;

void ScreenMask::Apply(DrawCommand& command, SpriteMaskInteraction interaction) {
    if (interaction == SpriteMaskInteraction::None || command.kind != DrawCommand::Kind::Geometry) return;
    const bool inside = interaction == SpriteMaskInteraction::VisibleInsideMask;
    if (command.vertices.empty()) return;
    if (empty() || !Overlaps(BoxOf(command.vertices), min_, max_)) {
        // Wholly clear of every mask: all of it shows outside, none of it inside.
        if (inside) command.indices.clear();
        return;
    }
    if (!room_) room_ = std::make_unique<Room>(); // moved from
    std::vector<DrawVertex>& vertices = room_->vertices;
    std::vector<int>& indices = room_->indices;
    std::vector<const Triangle*>& meeting = room_->meeting;
    std::vector<Polygon>& overlaps = room_->overlaps;
    std::vector<Polygon>& pieces = room_->pieces;
    std::vector<Polygon>& next = room_->next;
    vertices.clear();
    indices.clear();
    bool cut = false;
    const int count = static_cast<int>(command.vertices.size());
    const auto vertex = [&](std::size_t i) -> const DrawVertex* {
        const int index = i < command.indices.size() ? command.indices[i] : -1;
        return index >= 0 && index < count ? &command.vertices[static_cast<std::size_t>(index)] : nullptr;
    };
    for (std::size_t i = 0; i + 2 < command.indices.size();) {
        // A quad of two triangles (a, b, c), (a, c, d) is cut as one face: cutting its diagonal
        // apart would leave a crack along it.
        Polygon face;
        const std::size_t faceStart = i;
        if (IsQuad(command, i)) {
            for (std::size_t k : {0u, 1u, 2u, 5u})
                face.push_back(*vertex(faceStart + k));
            i += 6;
        } else {
            for (std::size_t k = 0; k < 3; ++k)
                if (const DrawVertex* v = vertex(faceStart + k)) face.push_back(*v);
            i += 3;
        }
        if (face.size() < 3) continue;
        // The mask triangles it really overlaps: one that only touches it (a shared edge, a
        // rounding sliver) leaves it whole, so that the back end draws it as it did unmasked.
        const Box box = BoxOf(face);
        meeting.clear();
        overlaps.clear();
        for (const Triangle& mask : triangles_) {
            if (!Overlaps(box, mask.min, mask.max)) continue;
            Polygon overlap = face;
            for (int e = 0; e < 3 && overlap.size() >= 3; ++e)
                overlap = ClipToSide(overlap, mask.points[e], mask.points[(e + 1) % 3], 1.0f);
            if (overlap.size() < 3 || Area(overlap) < kTouchWidth * Perimeter(overlap)) continue;
            meeting.push_back(&mask);
            overlaps.push_back(std::move(overlap));
        }
        if (inside) {
            for (const Polygon& overlap : overlaps)
                Emit(overlap, vertices, indices);
            continue;
        }
        if (meeting.empty()) {
            Emit(face, vertices, indices);
            continue;
        }
        cut = true;
        // Outside: each mask triangle takes its share out of every piece it meets. The share left
        // after each edge's outer part is split off lies further in, and the last of it goes.
        pieces.clear();
        pieces.push_back(face);
        for (const Triangle* mask : meeting) {
            next.clear();
            for (Polygon& piece : pieces) {
                if (!Overlaps(BoxOf(piece), mask->min, mask->max)) {
                    next.push_back(std::move(piece));
                    continue;
                }
                Polygon rest = std::move(piece);
                for (int e = 0; e < 3 && rest.size() >= 3; ++e) {
                    const Vector2 a = mask->points[e];
                    const Vector2 b = mask->points[(e + 1) % 3];
                    Polygon outer = ClipToSide(rest, a, b, -1.0f);
                    if (outer.size() >= 3 && Area(outer) >= kMinArea) next.push_back(std::move(outer));
                    rest = ClipToSide(rest, a, b, 1.0f);
                }
            }
            std::swap(pieces, next);
            if (pieces.empty()) break;
        }
        for (const Polygon& piece : pieces)
            Emit(piece, vertices, indices);
    }
    // Nothing cut: the command stays exactly as it was.
    if (!inside && !cut) return;
    command.vertices.swap(vertices);
    command.indices.swap(indices);
}

} // namespace Engine
