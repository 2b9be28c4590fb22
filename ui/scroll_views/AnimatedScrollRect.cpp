/*
 * Centres a chosen list element by adding up the sizes before it, turning that offset into a
 * fraction of the scrollable range, and writing the fraction to the scroll position. JumpTo writes
 * it at once, while ScrollTo starts a fiber that Update steps. The positioner hides the axis, so
 * the sums are the same for rows and columns.
 */
#include "ui/scroll_views/AnimatedScrollRect.h"

#include "core/fibers/FiberEnvironment.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>

namespace KorvaneModules::KorvaneUI {

void AnimatedScrollRect::Awake() {
    // A missing layout group fails the cast as well and gets the vertical positioner.
    if (dynamic_cast<Engine::UI::HorizontalLayoutGroup*>(layoutGroup.get()) != nullptr) {
        positioner_ = std::make_unique<HorizontalAnimatedScrollRectPositioner>();
    } else {
        positioner_ = std::make_unique<VerticalAnimatedScrollRectPositioner>();
    }
}

const IAnimatedScrollRectPositioner& AnimatedScrollRect::Positioner() const {
    // Serves calls that arrive before Awake has chosen an axis.
    static const VerticalAnimatedScrollRectPositioner fallback;
    if (positioner_) return *positioner_;
    return fallback;
}

void AnimatedScrollRect::Update() {
    if (!scrollFiber_.IsTerminated()) scrollFiber_.Step();
}

float AnimatedScrollRect::GetElementPosition(int index) const {
    const auto* group = layoutGroup.get();
    if (group == nullptr) return 0.0f;
    const Engine::Transform* t = group->transform();
    const int n = t->childCount();
    if (n == 0) return 0.0f;
    // An index out of range means the first or the last element.
    index = std::clamp(index, 0, n - 1);
    const auto* view = viewport();
    const float half = view ? Positioner().GetRectSize(view->rect()) / 2.0f : 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        if (i > 0) sum += group->spacing;
        const auto* rect = Engine::UI::RectTransform::Of(t->GetChild(i)->gameObject());
        const float size = rect ? Positioner().GetRectSize(rect->rect()) : 0.0f;
        // With elements of 100, spacing 10 and a viewport of 300, index 2 gives 220 + 50 - 150 =
        // 120. Index 0 gives -100, which ToNormalizedPosition clamps to the start.
        if (i == index) return sum + size / 2.0f - half;
        sum += size;
    }
    return sum;
}

float AnimatedScrollRect::ToNormalizedPosition(float position) const {
    const auto* c = content();
    const auto* v = viewport();
    if (c == nullptr || v == nullptr) return 0.0f;
    const float range = Positioner().GetRectSize(c->rect()) - Positioner().GetRectSize(v->rect());
    // Content that fits the viewport cannot scroll; returning here also avoids a division by zero.
    if (range <= 0.0f) return 0.0f;
    return std::clamp(position / range, 0.0f, 1.0f);
}

float AnimatedScrollRect::GetNormalizedElementPosition(int index) const {
    return ToNormalizedPosition(GetElementPosition(index));
}

void AnimatedScrollRect::ApplyAxisPosition(float value) {
    SetNormalizedPosition(Positioner().ApplyNormalizedPosition(normalizedPosition(), value));
}

void AnimatedScrollRect::RebuildLayout() {
    // The positions are summed from the rectangles' current sizes, so layout has to be up to date
    // before they are read.
    Engine::UI::Canvas::ForceUpdateCanvases();
    if (auto* c = content()) Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(c);
}

void AnimatedScrollRect::JumpTo(int index) {
    RebuildLayout();
    ApplyAxisPosition(GetNormalizedElementPosition(index));
}

void AnimatedScrollRect::ScrollTo(int index) {
    // Ends a scroll still in progress, so that its routine stops writing the position.
    scrollFiber_.Terminate();
    RebuildLayout();
    scrollFiber_.Start(ScrollRoutine(index));
}

Fibers::Routine AnimatedScrollRect::ScrollRoutine(int index) {
    // Measured once, so elements resized during the animation do not move the target.
    const float target = GetNormalizedElementPosition(index);
    const float start = 0.0f;
    float time = 0.0f;
    // A duration of zero or less skips the loop, and with it the division, and goes straight to
    // the target.
    while (time < animationDuration) {
        time += Fibers::FiberEnvironment::Current().deltaTime();
        // The last step can carry time past the duration; the clamp also cuts off a curve that
        // overshoots.
        const float v = std::clamp(animationCurve.Evaluate(time / animationDuration), 0.0f, 1.0f);
        ApplyAxisPosition(start + (target - start) * v);
        co_yield nullptr;
    }
    // Lands exactly on the target, whatever value the curve ends with.
    ApplyAxisPosition(target);
}

void AnimatedScrollRect::OnBeginDrag(Engine::UI::PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    // Only the left button changes the flag, so releasing another button does not end the drag.
    if (eventData.button == Engine::UI::PointerEventData::InputButton::Left) isDragging_ = true;
}

void AnimatedScrollRect::OnEndDrag(Engine::UI::PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    if (eventData.button == Engine::UI::PointerEventData::InputButton::Left) isDragging_ = false;
}

} // namespace KorvaneModules::KorvaneUI
