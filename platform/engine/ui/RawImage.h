/*
 * Holds a shared texture and the part of it to show, and hands that texture to the Graphic base
 * through mainTexture(), which returns null until one is set.
 */
#pragma once

#include "platform/engine/math/Rect.h"
#include "platform/engine/ui/Graphic.h"

#include <memory>

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

// A texture (or the part `uvRect` selects) in a rectangle.
class RawImage final : public Graphic {
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    std::shared_ptr<Texture2D> mainTexture() const override { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> t) { texture_ = std::move(t); }
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r) { uvRect_ = r; }
    void SetNativeSize() override;

private:
    std::shared_ptr<Texture2D> texture_;
    // In fractions of the texture: origin 0, 0 and size 1, 1 select all of it.
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Engine::UI
