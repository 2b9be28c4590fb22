/*
 * Holds the settings from which a UI rectangle's mesh is built: two sprites, a drawing type and
 * the fill and scale values. The setters only store state and report changes; OnPopulateMesh reads
 * that state later, when it fills the vertices. An override sprite hides the ordinary one while it
 * is set, and both the mesh and the texture are chosen through overrideSprite().
 */
#pragma once

#include "platform/engine/ui/Graphic.h"

#include <memory>

namespace Engine {
class Sprite;
class Texture2D;
} // namespace Engine

namespace Engine::UI {

// A sprite in a rectangle: stretched (Simple), with unstretched borders (Sliced), repeated
// (Tiled) or partly shown by `fillAmount` (Filled). No sprite draws a plain coloured rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };

    Image() = default;
    Image(const Image&) = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) {
        // Compared before the move below empties `s`. While an override is shown, a new base
        // sprite does not alter the effective one, so no measure change is noted.
        if (s != sprite_ && !overrideSprite_) NoteMeasureChange();
        sprite_ = std::move(s);
        SetAllDirty();
    }
    const std::shared_ptr<Sprite>& overrideSprite() const {
        // Both arms are members of the same type, so the result refers to a member and copies
        // nothing. A later setter call can change what the caller sees through it.
        return overrideSprite_ ? overrideSprite_ : sprite_;
    }
    void SetOverrideSprite(std::shared_ptr<Sprite> s) {
        if (s != overrideSprite_) NoteMeasureChange();
        overrideSprite_ = std::move(s);
    }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    int fillOrigin() const { return fillOrigin_; }
    // Stored unchecked, because its meaning depends on the fill method: for Horizontal and
    // Vertical, 1 starts at the right or top; for radial fills it counts quarter turns.
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v) { fillCenter_ = v; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v) {
        // The mesh code divides by this value, so it must stay positive: 0 and -3 both become
        // 0.01, and so does NaN, which fails the comparison.
        const float clamped = v > 0.01f ? v : 0.01f;
        if (clamped != pixelsPerUnitMultiplier_) NoteMeasureChange();
        pixelsPerUnitMultiplier_ = clamped;
    }

    // The rectangle takes the sprite's size in texels.
    void SetNativeSize() override;
    float preferredWidth() const;
    float preferredHeight() const;
    // Every image fills its mesh by its type: simple, sliced, tiled or filled.
    bool HasCustomMesh() const override;
    std::shared_ptr<Texture2D> mainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1.0f;
};

} // namespace Engine::UI
