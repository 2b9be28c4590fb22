/*
 * Provides the integer grid arithmetic used for board cells and a builder that turns rectangles
 * into mesh data. Points are small values whose operators work on each axis separately. The
 * builder gathers its lists through the quad calls, and its read-only accessors let a caller copy
 * them before or after Apply sends them to the mesh.
 */
#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
// A declaration is enough, since this header only holds a shared pointer to the mesh.
class Mesh;
}

namespace BoardEngine {

// An integer grid point: x the column, y the row, y upward.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Point() = default;
    constexpr Point(std::int32_t nx, std::int32_t ny) : x(nx), y(ny) {}
    // Fills both axes, so p + 1 moves a point by one column and one row at once.
    constexpr Point(std::int32_t n)
        : x(n), y(n) {} // NOLINT(google-explicit-constructor): points mix with ints

    std::int32_t X() const { return x; }
    std::int32_t Y() const { return y; }
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator*(Point a, Point b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Point operator*(Point a, std::int32_t n) { return {a.x * n, a.y * n}; }
    // Each axis truncates toward zero, and a zero divisor yields 0 on its axis instead of
    // trapping: (-7,5) / (2,0) is (-3,0). Negative coordinates are therefore not rounded down.
    friend constexpr Point operator/(Point a, Point b) {
        return {b.x == 0 ? 0 : a.x / b.x, b.y == 0 ? 0 : a.y / b.y};
    }
    friend constexpr Point operator-(Point a) { return {-a.x, -a.y}; }
    friend constexpr bool operator==(Point a, Point b) = default;

    // Computed unsigned so that large coordinates wrap instead of overflowing a signed type. For
    // (1,2): (527 + 1) * 31 + 2 = 16370.
    std::int32_t GetHashCode() const {
        return static_cast<std::int32_t>((17u * 31u + static_cast<std::uint32_t>(x)) * 31u +
                                         static_cast<std::uint32_t>(y));
    }
    std::string ToString() const { return "x = " + std::to_string(x) + ", y = " + std::to_string(y); }
    // A quarter turn clockwise with y upward: (0,1) becomes (1,0), then (0,-1).
    Point Rotate() const { return {y, -x}; }
    float Length() const;
    // Works per axis, so the result may be neither input: (1,5) and (3,2) give (3,5).
    Point Max(Point o) const { return {std::max(x, o.x), std::max(y, o.y)}; }
    Point Min(Point o) const { return {std::min(x, o.x), std::min(y, o.y)}; }
    static bool AreAdjacent(Point a, Point b);
};

// Texture coordinates of a quad, in the order bottom-left, bottom-right, top-left, top-right.
using QuadUVs = std::array<Engine::Vector2, 4>;

// Builds a mesh quad by quad.
class MeshHelper {
public:
    // The mesh may be null: quads are still collected, while SetColor and Apply do nothing.
    explicit MeshHelper(std::shared_ptr<Engine::Mesh> mesh) : mesh_(std::move(mesh)) {}

    void AddQuad(Engine::Vector3 leftTop, Engine::Vector3 rightTop, Engine::Vector3 leftBottom,
                 Engine::Vector3 rightBottom, const QuadUVs& texCoords, std::optional<Engine::Color> colour);
    void AddQuad(float left, float bottom, float right, float top, const QuadUVs& texCoords,
                 std::optional<Engine::Color> colour = std::nullopt);
    void AddQuadWithZValue(float left, float bottom, float right, float top, float zValue,
                           const QuadUVs& texCoords, Engine::Color colour);
    void SetColor(Engine::Color colour);
    void Apply();

    // These refer to the builder's own lists, so copy them if they must outlive it.
    const std::vector<Engine::Vector3>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    const std::vector<Engine::Vector2>& UVs() const { return uvs_; }
    const std::vector<Engine::Color>& Colors() const { return colors_; }

private:
    std::vector<Engine::Vector3> vertices_;
    std::shared_ptr<Engine::Mesh> mesh_;
    std::vector<Engine::Vector3> normals_;
    std::vector<Engine::Vector2> uvs_;
    // Six entries per quad, each an index into vertices_.
    std::vector<int> triangles_;
    // Stays empty while no quad has a colour, and Apply then sends no colours.
    std::vector<Engine::Color> colors_;
};

} // namespace BoardEngine
