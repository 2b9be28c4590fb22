/*
 * Stores a mesh's vertices, texture coordinates and triangle lists, and refuses triangles that do
 * not fit. Vertices go in before triangles, because indices are checked against the vertex count
 * at the moment they are set. Setting vertices also recomputes the bounds. The setters here for
 * vertices, coordinates and triangles raise the revision, which lets a drawer notice that its
 * cached copy is stale.
 */
#include "platform/engine/render/Mesh.h"

#include "platform/engine/core/Debug.h"

#include <algorithm>

namespace Engine {

std::vector<int> Mesh::triangles() const {
    // Sub-meshes index the same vertex list, so their lists join without shifting an index.
    std::vector<int> all;
    for (const auto& s : subMeshes_)
        all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::SetSubMeshCount(int count) {
    // At least one sub-mesh remains, even for a count of 0 or less; a smaller count drops the last
    // lists.
    subMeshes_.resize(static_cast<std::size_t>(std::max(1, count)));
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    ++revision_;
}

void Mesh::CopyVertices(const std::vector<Vector3>& vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    RecalculateBounds();
    ++revision_;
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
    if (channel < 0 || channel > 7) {
        Debug::LogError("Mesh.SetUVs: channel " + std::to_string(channel) + " out of range");
        return;
    }
    if (channel == 0) {
        uv_ = std::move(uvs);
    } else {
        // Channel 0 lives in uv_, so channel n sits at n - 1. Setting channel 3 first grows the
        // list to 3 and leaves channels 1 and 2 empty.
        if (extraUvs_.size() < static_cast<std::size_t>(channel))
            extraUvs_.resize(static_cast<std::size_t>(channel));
        extraUvs_[static_cast<std::size_t>(channel - 1)] = std::move(uvs);
    }
    ++revision_;
}

std::vector<Vector2> Mesh::GetUVs(int channel) const {
    if (channel == 0) return uv_;
    if (channel < 0 || static_cast<std::size_t>(channel) > extraUvs_.size()) return {};
    return extraUvs_[static_cast<std::size_t>(channel - 1)];
}

std::vector<int>* Mesh::TrianglesTarget(const std::vector<int>& triangles, int submesh) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Mesh.SetTriangles: sub-mesh " + std::to_string(submesh) + " out of range");
        return nullptr;
    }
    auto& target = subMeshes_[static_cast<std::size_t>(submesh)];
    // Raised before the check because a refused list still changes the sub-mesh, by emptying it.
    ++revision_;
    const bool badIndex = std::ranges::any_of(triangles, [&](int i) { return i < 0 || i >= vertexCount(); });
    if (triangles.size() % 3 != 0 || badIndex) {
        Debug::LogError("Mesh.SetTriangles: " + std::to_string(triangles.size()) +
                        " indices that do not form triangles of the " + std::to_string(vertexCount()) +
                        " vertices");
        target.clear();
        return nullptr;
    }
    return &target;
}

void Mesh::SetTriangles(std::vector<int> triangles, int submesh) {
    if (auto* target = TrianglesTarget(triangles, submesh)) *target = std::move(triangles);
}

void Mesh::CopyTriangles(const std::vector<int>& triangles, int submesh) {
    if (auto* target = TrianglesTarget(triangles, submesh))
        target->assign(triangles.begin(), triangles.end());
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    // Handed out by reference, so the empty list has to outlive the call.
    static const std::vector<int> none;
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return subMeshes_[static_cast<std::size_t>(submesh)];
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    extraUvs_.clear();
    colors_.clear();
    normals_.clear();
    // The lists are emptied but not removed, so the sub-mesh count survives.
    for (auto& s : subMeshes_)
        s.clear();
    bounds_ = Bounds();
    ++revision_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a vertex rather than zero keeps the origin out of the box: x values 2 and 4
    // give 2 to 4, not 0 to 4.
    Vector3 lo = vertices_.front();
    Vector3 hi = lo;
    for (const auto& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_.SetMinMax(lo, hi);
}

} // namespace Engine
