/*
 * Creates a filter's mesh on first request, while the bounds read only a mesh already set and
 * create none.
 */
#include "platform/engine/render/MeshRenderer.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"

namespace Engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    return mesh_;
}

Bounds MeshRenderer::bounds() const {
    const auto* filter = GetComponent<MeshFilter>();
    const Transform* t = transform();
    if (filter == nullptr || !filter->sharedMesh() || t == nullptr) return Renderer::bounds();
    const Bounds local = filter->sharedMesh()->bounds();
    const Vector3 lo = t->TransformPoint(local.min());
    const Vector3 hi = t->TransformPoint(local.max());
    Bounds b;
    // A negative scale swaps the corners: local x from -1 to 2, scaled by -1, gives 1 and -2,
    // sorted here to -2 and 1.
    b.SetMinMax(Vector3::Min(lo, hi), Vector3::Max(lo, hi));
    return b;
}

} // namespace Engine
