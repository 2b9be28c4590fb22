/*
 * Looks the mesh up through the object's MeshFilter on each call, so the mask stores none itself.
 */
#include "platform/engine/render/MeshMask.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshFilter.h"

namespace Engine {

std::shared_ptr<Mesh> MeshMask::sharedMesh() const {
    const auto* filter = GetComponent<MeshFilter>();
    return filter != nullptr ? filter->sharedMesh() : nullptr;
}

} // namespace Engine
