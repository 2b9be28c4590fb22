#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"

#include <memory>

namespace Engine {
class Material;
}

namespace Engine::UI {

class Canvas;
class RectTransform;

// Something a canvas draws in its rectangle, and a pointer target while `raycastTarget`.
class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    bool maskable() const { return maskable_; }
    void SetMaskable(bool v) { maskable_ = v; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;
    // Whether a point in the canvas's world space hits this graphic (inside its rectangle and
    // every mask above it).
    virtual bool Raycast(Vector3 canvasWorldPoint) const;
    virtual void SetNativeSize() {}
    void SetAllDirty() {}
    void SetVerticesDirty() {}

    // Colour with the canvas groups' alpha applied.
    Color DrawnColor() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color color_ = Color::white;
    bool raycastTarget_ = true;
    bool maskable_ = true;
    std::shared_ptr<Material> material_;
};

// Clips its children (drawing and pointer hits) to its rectangle. Its own graphic shows only
// when showMaskGraphic.
class Mask final : public Behaviour {
public:
    Mask() = default;
    Mask(const Mask&) = default;
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }
    RectTransform* rectTransform() const;

private:
    bool showMaskGraphic_ = true;
};

// A mask by rectangle only (no graphic needed).
class RectMask2D final : public Behaviour {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
};

} // namespace Engine::UI
