/*
 * Shows a task's cost on a map button and drives its motion. Initialize takes the data, sets text,
 * notification and pulse, and may start the appear animation; Update then steps both fibers, which
 * make no progress without it. Pulse and Appear scale the pivot, while the zoom scales zoomPivot.
 */
#include "story/decoration_map/task_button/MapTaskButton.h"

#include "core/fibers/FiberAnimation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Text.h"
#include "story/decoration_map/camera/MapCamera.h"

#include <algorithm>

namespace KorvaneModules::Map {

// Copies the configured fields only. The copy gets fresh fibers, no data and no zoom subscription,
// so it needs its own Initialize.
MapTaskButton::MapTaskButton(const MapTaskButton& other)
    : Engine::ScriptBehaviour(other), pivot(other.pivot), text(other.text),
      spriteRenderers(other.spriteRenderers), normalColor(other.normalColor),
      notification(other.notification), wobbleIntensity(other.wobbleIntensity),
      wobbleCurve(other.wobbleCurve), wobbleDuration(other.wobbleDuration), cameraZoom(other.cameraZoom),
      zoomPivot(other.zoomPivot), minZoomScale(other.minZoomScale), maxZoomScale(other.maxZoomScale),
      appearCurve(other.appearCurve), appearDuration(other.appearDuration) {}

void MapTaskButton::Awake() {
    // Remembers the resting scale before a pulse changes it.
    if (pivot) startPivotScale_ = pivot->transform()->localScale();
}

void MapTaskButton::Update() {
    fiber_->Step();
    appearFiber_->Step();
}

std::string MapTaskButton::CostText(int currentCurrency, int cost) {
    // Owned currency is capped at the cost: 7 owned for a cost of 5 reads "5/5", and 3 owned reads
    // "3/5".
    return std::to_string(std::min(currentCurrency, cost)) + "/" + std::to_string(cost);
}

void MapTaskButton::Initialize(Data data) {
    // Initialize can run again with new data, so the flag prevents a second subscription.
    if (!subscribed_ && cameraZoom) {
        subscribed_ = true;
        zoomed_ = cameraZoom->SubscribeZoomed([this] { ResizeForZoom(); });
    }
    data_ = std::move(data);
    ResizeForZoom();
    if (data_->shouldHide) {
        Toggle(false);
        return;
    }
    if (text) text->SetText(CostText(data_->currentCurrency, data_->cost));
    if (data_->currentCurrency < data_->cost) {
        if (notification) notification->SetActive(false);
        fiber_->Terminate();
        MarkPulsing(false);
        // A pulse stopped midway leaves the pivot enlarged, so its resting scale is restored.
        if (pivot) pivot->transform()->SetLocalScale(startPivotScale_);
    } else {
        if (notification) notification->SetActive(true);
        // Ends any running pulse first, so repeated calls start one afresh.
        fiber_->Terminate();
        MarkPulsing(true);
        fiber_->Start(Pulse());
    }
    if (data_->shouldAnimate) {
        appearFiber_->Terminate();
        appearFiber_->Start(Appear());
    }
}

void MapTaskButton::Toggle(bool on) {
    if (pivot) pivot->SetActive(on);
}

void MapTaskButton::RefreshPosition(Engine::Vector3 position) {
    // Keeps the button's own depth and ignores the z passed in.
    const float z = transform()->position().z;
    transform()->SetPosition({position.x, position.y, z});
}

void MapTaskButton::Click() {
    for (auto& renderer : spriteRenderers)
        if (renderer) renderer->SetColor(normalColor);
    if (data_ && data_->click) data_->click();
}

void MapTaskButton::ResizeForZoom() {
    if (!zoomPivot) return;
    const float z = cameraZoom ? cameraZoom->GetZoom() : 0.0f;
    // The button grows as the zoom value falls: 1 or more gives the minimum, 0 the maximum. With
    // limits 1 and 1.5, a zoom of 0.6 gives 1.2. Without a camera the maximum applies.
    const float s = minZoomScale + Engine::Mathf::Clamp01(1.0f - z) * (maxZoomScale - minZoomScale);
    zoomPivot->transform()->SetLocalScale({s, s, 1.0f});
}

void MapTaskButton::MarkPulsing(bool pulsing) {
    if (!pivot) return;
    for (Engine::Renderer* renderer : pivot->GetComponentsInChildren<Engine::Renderer>(true))
        renderer->SetAmbientMotion(pulsing);
    for (Engine::UI::Graphic* graphic : pivot->GetComponentsInChildren<Engine::UI::Graphic>(true))
        graphic->SetAmbientMotion(pulsing);
}

Fibers::Routine MapTaskButton::Pulse() {
    while (true) {
        // Checked before each wobble, since the pivot may go away while the routine is suspended;
        // otherwise the loop runs until the fiber is terminated.
        if (!pivot) co_return;
        co_yield FiberAnimation::ScaleTransform(pivot->transform(), startPivotScale_,
                                                startPivotScale_ * wobbleIntensity, wobbleCurve,
                                                wobbleDuration);
    }
}

Fibers::Routine MapTaskButton::Appear() {
    // A button already visible does not pop again.
    if (!pivot || pivot->activeInHierarchy()) co_return;
    // Shrunk before activation, so it does not flash at full size.
    pivot->transform()->SetLocalScale({0, 0, 0});
    pivot->SetActive(true);
    co_yield FiberAnimation::ScaleTransform(pivot->transform(), {0, 0, 0}, {1, 1, 1}, appearCurve,
                                            appearDuration);
}

} // namespace KorvaneModules::Map
