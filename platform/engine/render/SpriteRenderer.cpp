/*
 * Answers a sprite renderer's size and world bounds, taking them from the sprite where it can.
 */
#include "platform/engine/render/SpriteRenderer.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"

namespace Engine {

Vector2 SpriteRenderer::size() const {
    // Only Simple mode with a sprite uses the sprite's own dimensions; otherwise the stored size
    // applies.
    if (drawMode_ != SpriteDrawMode::Simple || !sprite_) return size_;
    const Vector3 s = sprite_->bounds().size();
    return {s.x, s.y};
}

Bounds SpriteRenderer::bounds() const {
    const Transform* t = transform();
    if (!sprite_ || t == nullptr) return Renderer::bounds();
    const Bounds local = sprite_->bounds();
    const Vector3 lo = t->TransformPoint(local.min());
    const Vector3 hi = t->TransformPoint(local.max());
    Bounds b;
    b.SetMinMax(Vector3::Min(lo, hi), Vector3::Max(lo, hi));
    return b;
}

} // namespace Engine
