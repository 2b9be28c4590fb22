#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Bounds.h"

#include <string>
#include <vector>

namespace Engine {

// Triangles built at run time: vertices with optional texture coordinates and colours, and
// triangle lists (one per sub-mesh) of vertex indices.
class Mesh {
public:
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    // All sub-meshes' triangles, in order.
    std::vector<int> triangles() const;
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);

    void SetVertices(std::vector<Vector3> vertices);
    // The same, into the storage the mesh holds: no allocation once it is large enough.
    void CopyVertices(const std::vector<Vector3>& vertices);
    void SetUVs(int channel, std::vector<Vector2> uvs);
    void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
    void SetNormals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
    // Indices outside the vertices, or a count that is not a multiple of 3, are refused with a
    // logged error (the sub-mesh is left empty) instead of drawing garbage.
    void SetTriangles(std::vector<int> triangles, int submesh = 0);
    // The same, into the storage the mesh holds (as CopyVertices).
    void CopyTriangles(const std::vector<int>& triangles, int submesh = 0);
    const std::vector<int>& GetTriangles(int submesh) const;
    std::vector<Vector2> GetUVs(int channel) const;
    void Clear();
    void MarkDynamic() {}
    void RecalculateBounds();
    Bounds bounds() const { return bounds_; }
    void SetBounds(Bounds bounds) { bounds_ = bounds; }
    // Bumped on every change, for drawers that cache.
    unsigned revision() const { return revision_; }

private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<std::vector<Vector2>> extraUvs_;
    std::vector<Color> colors_;
    std::vector<Vector3> normals_;
    // The sub-mesh's list when the triangles fit the vertices; logged and emptied otherwise.
    std::vector<int>* TrianglesTarget(const std::vector<int>& triangles, int submesh);
    std::vector<std::vector<int>> subMeshes_{1};
    Bounds bounds_;
    unsigned revision_ = 0;
};

} // namespace Engine
