#include "platform/engine/backend/ScreenMask.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine {
namespace {

// Below this area (square pixels) a cut-off sliver is not worth a triangle.
constexpr float kMinArea = 1e-4f;

using Polygon = std::vector<DrawVertex>;

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float Area(const Polygon& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
        twice += Cross(polygon[0].position, polygon[i].position, polygon[i + 1].position);
    return std::abs(twice) / 2.0f;
}

DrawVertex Between(const DrawVertex& a, const DrawVertex& b, float t) {
    return {Vector2::LerpUnclamped(a.position, b.position, t),
            {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t},
            Vector2::LerpUnclamped(a.uv, b.uv, t)};
}

// The part of `polygon` on the left of a → b (`side` 1) or on its right (`side` −1). Both sides
// compute the same crossing points, bit for bit, so the pieces of a cut meet without a seam.
Polygon ClipToSide(const Polygon& polygon, Vector2 a, Vector2 b, float side) {
    Polygon out;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const DrawVertex& current = polygon[i];
        const DrawVertex& next = polygon[(i + 1) % n];
        const float dc = side * Cross(a, b, current.position);
        const float dn = side * Cross(a, b, next.position);
        if (dc >= 0.0f) out.push_back(current);
        if ((dc > 0.0f && dn < 0.0f) || (dc < 0.0f && dn > 0.0f))
            out.push_back(Between(current, next, dc / (dc - dn)));
    }
    return out;
}

struct Box {
    Vector2 min;
    Vector2 max;
};

Box BoxOf(const Polygon& polygon) {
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

void ScreenMask::Apply(DrawCommand& command, SpriteMaskInteraction interaction) const {
    if (interaction == SpriteMaskInteraction::None || command.kind != DrawCommand::Kind::Geometry) return;
    const bool inside = interaction == SpriteMaskInteraction::VisibleInsideMask;
    if (command.vertices.empty()) return;
    if (empty() || !Overlaps(BoxOf(command.vertices), min_, max_)) {
        // Wholly clear of every mask: all of it shows outside, none of it inside.
        if (inside) command.indices.clear();
        return;
    }
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    const int count = static_cast<int>(command.vertices.size());
    for (std::size_t i = 0; i + 2 < command.indices.size(); i += 3) {
        Polygon triangle;
        for (std::size_t k = 0; k < 3; ++k) {
            const int index = command.indices[i + k];
            if (index < 0 || index >= count) break;
            triangle.push_back(command.vertices[static_cast<std::size_t>(index)]);
        }
        if (triangle.size() < 3) continue;
        const Box box = BoxOf(triangle);
        if (inside) {
            for (const Triangle& mask : triangles_) {
                if (!Overlaps(box, mask.min, mask.max)) continue;
                Polygon piece = triangle;
                for (int e = 0; e < 3 && piece.size() >= 3; ++e)
                    piece = ClipToSide(piece, mask.points[e], mask.points[(e + 1) % 3], 1.0f);
                Emit(piece, vertices, indices);
            }
            continue;
        }
        // Outside: each mask triangle takes its share out of every piece it meets. The share left
        // after each edge's outer part is split off lies further in, and the last of it goes.
        std::vector<Polygon> pieces{triangle};
        for (const Triangle& mask : triangles_) {
            if (!Overlaps(box, mask.min, mask.max)) continue;
            std::vector<Polygon> next;
            for (Polygon& piece : pieces) {
                if (!Overlaps(BoxOf(piece), mask.min, mask.max)) {
                    next.push_back(std::move(piece));
                    continue;
                }
                Polygon rest = std::move(piece);
                for (int e = 0; e < 3 && rest.size() >= 3; ++e) {
                    const Vector2 a = mask.points[e];
                    const Vector2 b = mask.points[(e + 1) % 3];
                    Polygon outer = ClipToSide(rest, a, b, -1.0f);
                    if (outer.size() >= 3 && Area(outer) >= kMinArea) next.push_back(std::move(outer));
                    rest = ClipToSide(rest, a, b, 1.0f);
                }
            }
            pieces = std::move(next);
            if (pieces.empty()) break;
        }
        for (const Polygon& piece : pieces)
            Emit(piece, vertices, indices);
    }
    command.vertices = std::move(vertices);
    command.indices = std::move(indices);
}

} // namespace Engine
