#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/UIEvent.h"

#include <vector>

namespace Engine::UI {

class RectTransform;

// Moves `content` inside `viewport` by dragging. Clamped movement keeps the content covering
// the viewport; the normalised position is 0 at the left / bottom end and 1 at the right / top.
class ScrollRect : public ScriptBehaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;

    RectTransform* content() const;
    void SetContent(RectTransform* c);
    // Its own rectangle when no viewport is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v);
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType t) { movementType_ = t; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float v) { decelerationRate_ = v; }
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2::zero; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    UIEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    // Called when a layout rebuild that covers this view has ended, after its children are placed.
    virtual void LayoutComplete() {}
    // Whether what a layout decides for this view (its own size, its content's size, and the
    // activity, places and sizes of the content's children) differs from the last time this was
    // asked; the first ask after the view is enabled always answers yes. Scrolling moves the
    // content without changing its layout, so it does not count.
    bool TakeLayoutChange();

protected:
    // Its first layout since being enabled is news even when nothing else changed.
    void OnEnable() override;
    void LateUpdate() override;

private:
    // How far the content can move on an axis (content size minus viewport size, at least 0),
    // and where it is along that range.
    float Range(int axis) const;
    float Offset(int axis) const;
    void SetNormalized(int axis, float value);
    void MoveContent(Vector2 delta);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Clamped;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Vector2 velocity_;
    bool dragging_ = false;
    UIEvent<Vector2> onValueChanged_;
    bool laidOut_ = false;
    std::vector<float> layoutShape_;
    std::vector<float> scratchShape_; // reused, so the per-frame check allocates nothing
};

} // namespace Engine::UI
