#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/render/Renderer.h"

#include <memory>

namespace Engine {

class Sprite;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// Draws a sprite at its object, tinted by `color`. No sprite draws nothing.
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool value) { flipX_ = value; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool value) { flipY_ = value; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    // The drawn size in local units for Sliced and Tiled; the sprite's own size otherwise.
    Vector2 size() const;
    void SetSize(Vector2 size) { size_ = size; }

    Bounds bounds() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white;
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_{1.0f, 1.0f};
};

} // namespace Engine
