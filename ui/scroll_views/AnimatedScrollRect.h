#pragma once

#include "core/fibers/Fiber.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ui/scroll_views/IAnimatedScrollRectPositioner.h"

#include <memory>

namespace KorvaneModules::KorvaneUI {

// A scroll view that brings the n-th element of its list to the middle of the viewport, at once
// or animated from the start of the list, and reports whether the player drags it.
class AnimatedScrollRect : public Engine::UI::ScrollRect {
public:
    AnimatedScrollRect() = default;

    // Template settings.
    Engine::Ref<Engine::UI::HorizontalOrVerticalLayoutGroup> layoutGroup;
    float animationDuration = 0.0f;
    Engine::AnimationCurve animationCurve;

    bool IsDragging() const { return isDragging_; }

    void JumpTo(int index);
    void ScrollTo(int index);
    float GetNormalizedElementPosition(int index) const;
    // The content offset that centres element `index` in the viewport.
    float GetElementPosition(int index) const;
    float ToNormalizedPosition(float position) const;

    void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    const IAnimatedScrollRectPositioner& Positioner() const;
    void ApplyAxisPosition(float value);
    void RebuildLayout();
    Fibers::Routine ScrollRoutine(int index);

    Fibers::Fiber scrollFiber_{Fibers::FiberBucket::Manual};
    std::unique_ptr<IAnimatedScrollRectPositioner> positioner_;
    bool isDragging_ = false;
};

} // namespace KorvaneModules::KorvaneUI
