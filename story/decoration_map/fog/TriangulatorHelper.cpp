/*
 * Cuts an outline into triangles by taking off one corner at a time until two vertices remain. The
 * vertices are first put in counterclockwise order, which the corner and containment tests rely
 * on, and the finished indices are reversed to turn the triangles clockwise.
 */
#include "story/decoration_map/fog/TriangulatorHelper.h"

#include "platform/engine/math/Mathf.h"

#include <algorithm>

namespace KorvaneModules::Map {
namespace {

float Cross(float ax, float ay, float bx, float by) {
    return ax * by - ay * bx;
}

// Expects a counterclockwise triangle. Points on an edge count as inside, so a vertex touching a
// candidate ear rejects it.
bool InsideTriangle(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c,
                    const Engine::Vector3& p) {
    return Cross(c.x - b.x, c.y - b.y, p.x - b.x, p.y - b.y) >= 0.0f &&
           Cross(a.x - c.x, a.y - c.y, p.x - c.x, p.y - c.y) >= 0.0f &&
           Cross(b.x - a.x, b.y - a.y, p.x - a.x, p.y - a.y) >= 0.0f;
}

bool IsEar(const std::vector<Engine::Vector3>& vertices, const std::vector<int>& V, int u, int v, int w,
           int nv) {
    const auto& a = vertices[static_cast<std::size_t>(V[static_cast<std::size_t>(u)])];
    const auto& b = vertices[static_cast<std::size_t>(V[static_cast<std::size_t>(v)])];
    const auto& c = vertices[static_cast<std::size_t>(V[static_cast<std::size_t>(w)])];
    // Twice the signed area of the corner; reflex, straight and nearly flat corners fail here.
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < Engine::Mathf::Epsilon) return false;
    for (int p = 0; p < nv; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(a, b, c, vertices[static_cast<std::size_t>(V[static_cast<std::size_t>(p)])]))
            return false;
    }
    return true;
}

} // namespace

void TriangulatorHelper::Triangulate(const std::vector<Engine::Vector3>& vertices,
                                     std::vector<int>& indices) {
    const int n = static_cast<int>(vertices.size());
    if (n < 3) return;
    float area = 0.0f;
    for (int p = n - 1, q = 0; q < n; p = q++) {
        const auto& vp = vertices[static_cast<std::size_t>(p)];
        const auto& vq = vertices[static_cast<std::size_t>(q)];
        // Shoelace sum, with p one vertex behind q; positive means counterclockwise.
        area += vp.x * vq.y - vp.y * vq.x;
    }
    area *= 0.5f;
    std::vector<int> V(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        V[static_cast<std::size_t>(i)] = area > 0.0f ? i : n - 1 - i;
    const std::size_t first = indices.size();
    int nv = n;
    // Allows two rounds over the remaining vertices without an ear; each ear found sets it anew.
    int counter = 2 * nv;
    int v = nv - 1;
    while (nv > 2) {
        if (counter-- <= 0) return; // not a simple polygon: keep what was found, unreversed
        int u = v;
        if (u >= nv) u = 0;
        v = u + 1;
        if (v >= nv) v = 0;
        int w = v + 1;
        if (w >= nv) w = 0;
        if (IsEar(vertices, V, u, v, w, nv)) {
            indices.push_back(V[static_cast<std::size_t>(u)]);
            indices.push_back(V[static_cast<std::size_t>(v)]);
            indices.push_back(V[static_cast<std::size_t>(w)]);
            // Position v now holds the following vertex, and the next pass starts from there.
            V.erase(V.begin() + v);
            --nv;
            counter = 2 * nv;
        }
    }
    // For the unit square (0,0), (1,0), (1,1), (0,1) the ears are 3,0,1 and 1,2,3, reversed to
    // 3,2,1,1,0,3. Indices the caller already had stay untouched.
    std::reverse(indices.begin() + static_cast<std::ptrdiff_t>(first), indices.end());
}

} // namespace KorvaneModules::Map
