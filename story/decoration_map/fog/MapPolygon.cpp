/*
 * Tells the responders on its object when the polygon changes, and answers bounds and point
 * queries from its vertices. The world box is cached until the transform reports a change, while
 * the box under a matrix and the point test are worked out at each call.
 */
#include "story/decoration_map/fog/MapPolygon.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "story/decoration_map/fog/IMapPolygonResponder.h"

#include <algorithm>

namespace KorvaneModules::Map {
namespace {

// Shared by every polygon, used only while notifying (main thread).
std::vector<IMapPolygonResponder*>& ResponderScratch() {
    static std::vector<IMapPolygonResponder*> responders;
    return responders;
}

Engine::Bounds BoxOf(Engine::Vector3 lo, Engine::Vector3 hi) {
    Engine::Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

} // namespace

void MapPolygon::OnEnable() {
    InvokePolygonChanged();
}

void MapPolygon::InvokePolygonChanged() {
    auto& responders = ResponderScratch();
    responders.clear();
    if (gameObject() != nullptr) responders = gameObject()->GetComponents<IMapPolygonResponder>();
    // A responder may change the object; work on what was there when the change happened.
    const auto snapshot = responders;
    // Emptied before the calls, so a responder that triggers another notification finds the shared
    // list free and cannot disturb this loop.
    responders.clear();
    for (auto* responder : snapshot)
        responder->PolygonChanged(*this);
}

Engine::Bounds MapPolygon::GetBoundingBox() {
    Engine::Transform* t = transform();
    if (t != nullptr && t->hasChanged()) {
        boundsCalculated_ = false;
        // The flag is cleared so that the next call can use the cached box if nothing has moved.
        t->SetHasChanged(false);
    }
    if (!boundsCalculated_ && !vertices_.empty()) {
        Engine::Vector3 lo = vertices_.front();
        Engine::Vector3 hi = lo;
        for (const auto& v : vertices_) {
            lo = Engine::Vector3::Min(lo, v);
            hi = Engine::Vector3::Max(hi, v);
        }
        const Engine::Vector3 a = t ? t->TransformPoint(lo) : lo;
        const Engine::Vector3 b = t ? t->TransformPoint(hi) : hi;
        bounds_.center = (a + b) * 0.5f;
        bounds_.extents = (b - a) * 0.5f;
        boundsCalculated_ = true;
    }
    return bounds_;
}

Engine::Bounds MapPolygon::GetTransformedBoundingBox(const Engine::Matrix4x4& matrix) const {
    if (vertices_.empty()) return {};
    const Engine::Transform* t = transform();
    // Each vertex is transformed before the minimum and maximum are taken, so the box stays tight
    // when the matrix rotates.
    auto world = [&](Engine::Vector3 v) { return matrix.MultiplyPoint(t ? t->TransformPoint(v) : v); };
    Engine::Vector3 lo = world(vertices_.front());
    Engine::Vector3 hi = lo;
    for (const auto& v : vertices_) {
        const Engine::Vector3 p = world(v);
        lo = Engine::Vector3::Min(lo, p);
        hi = Engine::Vector3::Max(hi, p);
    }
    return BoxOf(lo, hi);
}

// Counts the edges crossed by a ray from the point towards larger x; an odd count means inside.
// The point must be in the vertices' own space.
bool MapPolygon::Contains(Engine::Vector2 point) const {
    bool inside = false;
    const std::size_t n = vertices_.size();
    // j trails i and starts at the last vertex, so the closing edge is tested too.
    for (std::size_t i = 0, j = n == 0 ? 0 : n - 1; i < n; j = i++) {
        const auto& vi = vertices_[i];
        const auto& vj = vertices_[j];
        // The first test skips level edges and so rules out a division by zero. In the square
        // (0,0), (4,0), (4,4), (0,4), the point (1,2) passes it on both upright edges, but 1 is
        // less than only the right one's x of 4: one flip, inside.
        if ((point.y < vj.y) != (point.y < vi.y) &&
            point.x < (vj.x - vi.x) * (point.y - vi.y) / (vj.y - vi.y) + vi.x) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace KorvaneModules::Map
