/*
 * Builds a flat ribbon from sampled curve points and shortens it from its far end over time.
 * DrawMesh fills the vertex, normal, uv and triangle arrays, which are the working copy;
 * UpdateMesh pushes them to the engine mesh, and InvokeMeshUpdated tells listeners where the strip
 * now ends. The retraction routine cuts pairs off the same arrays, so a strip must be drawn before
 * there is anything to remove.
 */
#include "board/visuals/hose/CurvedMesh.h"

#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"

#include <algorithm>
#include <cmath>

namespace Sollery::BoardEngine {

using Engine::Vector2;
using Engine::Vector3;

void CurvedMesh::DrawMesh(const std::vector<ConnectedBezierSegment>& segments) {
    Engine::MeshFilter* filter = meshFilter.get();
    if (filter == nullptr) return;
    if (mesh_ == nullptr) mesh_ = std::make_shared<Engine::Mesh>();
    ClearMesh();
    filter->SetMesh(mesh_);
    // Takes back the mesh the filter reports, so that later updates go to the one it holds.
    mesh_ = filter->mesh();
    mesh_->Clear();
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    triangles_.clear();
    for (const ConnectedBezierSegment& segment : segments) {
        // An ignored segment leaves no break in the strip: the next pair added is joined to the
        // last one before it.
        if (segment.Ignore) continue;
        for (std::size_t i = 0; i + 1 < segment.Intervals.size(); ++i) {
            const Vector2 p = segment.Intervals[i];
            const Vector2 q = segment.Intervals[i + 1];
            AddPointPair(Vector3(p.x, p.y, 0.0f), Vector3(q.x, q.y, 0.0f));
        }
    }
    UpdateMesh();
    InvokeMeshUpdated(0);
}

// Adds the two edge vertices of p only; q just gives the direction, so five samples make four
// pairs. For p (0, 0), q (1, 0) and thickness 0.1 they are (0, -0.1) and (0, 0.1).
void CurvedMesh::AddPointPair(Vector3 p, Vector3 q) {
    const Vector3 side = Vector3::Cross(q - p, Vector3(0.0f, 0.0f, 1.0f)).normalized();
    vertices_.push_back(p + side * thickness);
    vertices_.push_back(p - side * thickness);
    normals_.insert(normals_.end(), 2, Vector3(0.0f, 0.0f, 1.0f));
    uvs_.emplace_back(0.0f, 0.0f);
    uvs_.emplace_back(0.0f, 1.0f);
    const auto m = static_cast<int>(vertices_.size());
    if (m < 4) return;
    // Joins this pair to the one before: at m = 4 the triangles are 0, 1, 2 and 1, 3, 2.
    triangles_.insert(triangles_.end(), {m - 4, m - 3, m - 2, m - 3, m - 1, m - 2});
}

void CurvedMesh::ClearMesh() {
    if (mesh_ == nullptr) return;
    mesh_->Clear();
    mesh_->SetVertices({});
    mesh_->SetNormals({});
    mesh_->SetUVs(0, {});
    mesh_->SetTriangles({});
}

void CurvedMesh::UpdateMesh() {
    if (mesh_ == nullptr) return;
    mesh_->Clear();
    mesh_->SetVertices(vertices_);
    mesh_->SetNormals(normals_);
    mesh_->SetUVs(0, uvs_);
    mesh_->SetTriangles(triangles_);
}

void CurvedMesh::InvokeMeshUpdated(std::int32_t verticesRemoved) {
    const std::size_t m = vertices_.size();
    // The direction needs two pairs, so a strip cut below four vertices raises nothing.
    if (m <= 3) return;
    MeshInfo info;
    // A pair is two thicknesses wide, so one thickness from the last vertex towards its partner is
    // the strip's middle.
    info.CurveEndPoint = vertices_[m - 1] + (vertices_[m - 2] - vertices_[m - 1]).normalized() * thickness;
    info.CurveEndPointDirection = (vertices_[m - 1] - vertices_[m - 3]).normalized();
    info.VerticesRemoved = verticesRemoved;
    meshUpdated_.Raise(info);
}

Vector3 CurvedMesh::GetVertexIndexPosition(std::int32_t index) const {
    if (index < 0 || index >= VertexCount()) return Vector3::zero;
    return vertices_[static_cast<std::size_t>(index)];
}

Vector3 CurvedMesh::GetVertexIndexDirection(std::int32_t index) const {
    // Doubled to stay on the same edge of the strip: with an addition of 1 and 8 vertices, index 3
    // compares vertices 5 and 1, and only indices 2 to 5 can give a direction.
    const std::int64_t a = 2 * std::int64_t{indexAdditionForDirectionCalculation};
    if (index < a || index >= VertexCount() - a) return Vector3::zero;
    const Vector3 difference =
        vertices_[static_cast<std::size_t>(index + a)] - vertices_[static_cast<std::size_t>(index - a)];
    return difference.magnitude() > 1e-5f ? difference.normalized() : Vector3::zero;
}

void CurvedMesh::StartReverseAnimation(std::int32_t steps, float duration) {
    retraction_.Terminate();
    retraction_.Run(ReverseAnimateMesh(steps, duration));
}

std::int32_t CurvedMesh::RemoveLastPairs(std::int32_t wanted) {
    std::int32_t pairs = 0;
    for (; pairs < wanted && vertices_.size() >= 2; ++pairs) {
        const auto first = static_cast<int>(vertices_.size()) - 2;
        vertices_.resize(vertices_.size() - 2);
        normals_.resize(std::min(normals_.size(), vertices_.size()));
        uvs_.resize(std::min(uvs_.size(), vertices_.size()));
        // The pair's triangles sit among the last seven entries.
        const std::size_t from = triangles_.size() > 7 ? triangles_.size() - 7 : 0;
        // Goes backwards so that erasing does not shift entries still to be checked. Each cut
        // leaves three entries of a triangle without area, which the next cut clears: with six
        // vertices, 0,1,2,1,3,2,2,3,4,3,5,4 becomes 0,1,2,1,3,2,2,3,3, then 0,1,1, then nothing.
        // Three such entries and four of the next pair's make the seven.
        for (std::size_t i = triangles_.size(); i-- > from;)
            if (triangles_[i] == first || triangles_[i] == first + 1)
                triangles_.erase(triangles_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return pairs;
}

Fibers::Routine CurvedMesh::ReverseAnimateMesh(std::int32_t steps, float duration) {
    if (steps <= 0) co_return;
    const double perSegment = static_cast<double>(duration) / steps;
    std::int32_t removed = 0;
    float elapsed = 0.0f;
    while (removed < steps) {
        elapsed += Engine::Time::deltaTime();
        // Pairs that should be gone by now, in effect the curve's value times steps: 10 steps over
        // 0.5 s on a linear curve give 5 at 0.25 s. The routine ends once the rounded value
        // reaches steps or the vertices run out.
        const double target =
            duration > 0.0f
                ? static_cast<double>(reverseAnimationVelocityCurve.Evaluate(elapsed / duration)) * duration /
                      perSegment
                : static_cast<double>(steps);
        std::int32_t pairs = 0;
        if (std::isfinite(target)) {
            // Negative when the curve dips; pairs already cut are not grown back.
            const double wanted = std::min<double>(std::nearbyint(target), steps) - removed;
            if (wanted > 0) {
                const std::int32_t taken = RemoveLastPairs(static_cast<std::int32_t>(wanted));
                pairs = taken;
                removed = taken < static_cast<std::int32_t>(wanted) ? steps : removed + taken;
            }
        }
        UpdateMesh();
        InvokeMeshUpdated(2 * pairs);
        co_yield nullptr;
    }
}

void CurvedMesh::CleanUp() {
    retraction_.Terminate();
    if (mesh_ == nullptr) return;
    mesh_->Clear();
    // The filter is emptied only if it still shows this mesh, so one set by other code stays.
    if (Engine::MeshFilter* filter = meshFilter.get(); filter != nullptr && filter->sharedMesh() == mesh_)
        filter->SetMesh(nullptr);
    mesh_.reset();
}

} // namespace Sollery::BoardEngine
