#pragma once

#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

#include <array>
#include <vector>

namespace Engine::UI {

// One vertex of a canvas mesh: position in the graphic's local units, colour and four UV sets
// (shaders read what they need from each).
struct UIVertex {
    Vector3 position;
    Vector3 normal{0.0f, 0.0f, -1.0f};
    Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
    Color32 color{255, 255, 255, 255};
    Vector4 uv0;
    Vector4 uv1;
    Vector4 uv2;
    Vector4 uv3;

    static UIVertex simpleVert() { return {}; }
};

// The mesh a canvas graphic fills: vertices and triangles (three indices each).
class VertexHelper {
public:
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddVert(Vector3 position, Color32 color, Vector4 uv0) {
        UIVertex v;
        v.position = position;
        v.color = color;
        v.uv0 = uv0;
        vertices_.push_back(v);
    }
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Corners in order around the quad: triangles (0, 1, 2) and (2, 3, 0).
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
        const int start = currentVertCount();
        for (const auto& v : quad)
            vertices_.push_back(v);
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }
    // Out-of-range indices leave `v` unchanged.
    void PopulateUIVertex(UIVertex& v, int i) const {
        if (i >= 0 && i < currentVertCount()) v = vertices_[static_cast<std::size_t>(i)];
    }
    void SetUIVertex(const UIVertex& v, int i) {
        if (i >= 0 && i < currentVertCount()) vertices_[static_cast<std::size_t>(i)] = v;
    }
    // The mesh as a triangle list (three vertices per triangle).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const {
        stream.clear();
        stream.reserve(indices_.size());
        for (int i : indices_)
            stream.push_back(vertices_[static_cast<std::size_t>(i)]);
    }
    // Replaces the mesh with a triangle list.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
        const int start = currentVertCount();
        for (std::size_t i = 0; i < stream.size(); ++i) {
            vertices_.push_back(stream[i]);
            indices_.push_back(start + static_cast<int>(i));
        }
    }

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

} // namespace Engine::UI
