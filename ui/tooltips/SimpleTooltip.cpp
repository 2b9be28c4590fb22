/*
 * Shows tooltips with a scaling animation, moves them onto the screen and lets one be active at a
 * time. Show first raises a signal that the handler answers by granting or refusing the request;
 * only then is the tooltip placed and opened. Opening and closing are fibers that the widget steps
 * from Update. The handler's active slot is freed when a tooltip starts to hide, is reset, opens
 * without content or is torn down, and any path that skipped this would block the other tooltips.
 */
#include "ui/tooltips/SimpleTooltip.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/camera_stacking/ICameraLayer.h"
#include "boot/camera_stacking/ICameraStack.h"
#include "core/fibers/FiberAnimation.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Client::Tooltips {

namespace {

// The correction that brings coordinate `v` inside [0, size), with the margin.
float Correction(float v, float size, float margin) {
    // With size 1000 and margin 20, -30 gives 50 and lands on 20, while 1030 gives -50 and lands
    // on 980.
    if (v < 0) return 0 - v + margin;
    if (v > size) return size - v - margin;
    return 0;
}

} // namespace

// Copies the template settings only. Signals, fibers, open state and camera stack are left out, so
// the copy needs its own Initialize before it can show.
SimpleTooltipWidget::SimpleTooltipWidget(const SimpleTooltipWidget& other)
    : ComponentLifecycleBroadcaster(other), activablePivot(other.activablePivot),
      scalePivot(other.scalePivot), scaleCurveIn(other.scaleCurveIn), scaleCurveOut(other.scaleCurveOut),
      contentRoot(other.contentRoot), baseVisibilityOffsetValue(other.baseVisibilityOffsetValue),
      shouldAutoCloseWithInput(other.shouldAutoCloseWithInput) {}

void SimpleTooltipWidget::Initialize(
    std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack) {
    cameraStack_ = std::move(cameraStack);
    if (Engine::Transform* pivot = scalePivot.get())
        scalePivotRectTransform_ = Engine::UI::RectTransform::Of(pivot->gameObject());
    // A tooltip starts hidden, whatever state the template was saved in.
    SetPivotActive(false);
}

void SimpleTooltipWidget::SetPivotActive(bool active) {
    if (Engine::Transform* pivot = activablePivot.get()) pivot->gameObject()->SetActive(active);
}

void SimpleTooltipWidget::Show() {
    if (cameraStack_ == nullptr) {
        Engine::Debug::LogError(NotInitializedError);
        return;
    }
    // The handler must answer through SetCanShow during this call, because canShow_ is read on the
    // next line.
    if (!tooltipOpen_) showInvoked_.Raise(this);
    if (!canShow_) return;
    // Counting the corners also fills visibilityOffset_, so it has to happen before the offset is
    // applied.
    if (!positionCalculated_ && CountCornersOnScreen() < 4) {
        if (Engine::UI::RectTransform* rect = scalePivotRectTransform_.get())
            rect->SetAnchoredPosition(rect->anchoredPosition() + visibilityOffset_);
    }
    if (openFiber_->IsTerminated() && !tooltipOpen_) {
        openFiber_->Start(OpenRoutine());
        // Stepping right away runs OpenRoutine to its first wait, so tooltipOpen_ is already set
        // when Show returns instead of at the next Update.
        openFiber_->Step();
    }
    // From now on the placement is skipped, so showing again does not shift the tooltip a second
    // time.
    positionCalculated_ = true;
}

void SimpleTooltipWidget::Hide() {
    if (!tooltipOpen_) return;
    closeFiber_->Start(CloseRoutine());
}

// Closes without animation. Terminating the fibers also cuts off the end of CloseRoutine, so the
// pivot and the open flag are put back here.
void SimpleTooltipWidget::Reset() {
    resetInvoked_.Raise(this);
    SetPivotActive(false);
    tooltipOpen_ = false;
    openFiber_->Terminate();
    closeFiber_->Terminate();
}

// Uses the first camera of the last layer in the stack. Without a layer, camera or rectangle it
// returns 0, the same as a tooltip entirely off screen.
int SimpleTooltipWidget::CountCornersOnScreen() {
    const auto& layers = cameraStack_->Layers();
    if (layers.empty() || layers.back() == nullptr) return 0;
    std::vector<Engine::Camera*> cameras;
    layers.back()->Cameras(cameras);
    Engine::UI::RectTransform* rect = scalePivotRectTransform_.get();
    if (cameras.empty() || cameras.front() == nullptr || rect == nullptr) return 0;
    const Engine::Camera& camera = *cameras.front();
    const auto width = static_cast<float>(Engine::Screen::width());
    const auto height = static_cast<float>(Engine::Screen::height());
    int onScreen = 0;
    for (const Engine::Vector3& corner : rect->GetWorldCorners()) {
        const Engine::Vector3 p = camera.WorldToScreenPoint(corner);
        if (p.x >= 0 && p.x < width && p.y >= 0 && p.y < height) {
            ++onScreen;
            continue;
        }
        visibilityOffset_ =
            visibilityOffset_ + Engine::Vector2(Correction(p.x, width, baseVisibilityOffsetValue),
                                                Correction(p.y, height, baseVisibilityOffsetValue));
    }
    return onScreen;
}

Fibers::Routine SimpleTooltipWidget::OpenRoutine() {
    Engine::UI::RectTransform* content = contentRoot.get();
    if (content == nullptr || content->transform()->childCount() == 0) {
        // The slot was granted before the content was checked, so this signal gives it back;
        // tooltipOpen_ stays false.
        openedEmpty_.Raise(this);
        co_return;
    }
    // Set before shown_ is raised and before the animation, so listeners see an open tooltip and
    // Hide works while it is still growing.
    tooltipOpen_ = true;
    SetPivotActive(true);
    shown_.Raise(this);
    co_yield CurveScale(scaleCurveIn);
}

Fibers::Routine SimpleTooltipWidget::CloseRoutine() {
    // Raised before the animation, so another tooltip may open while this one shrinks.
    // tooltipOpen_ stays true until the end, which keeps Show from reopening this one midway.
    hidden_.Raise(this);
    co_yield CurveScale(scaleCurveOut);
    SetPivotActive(false);
    tooltipOpen_ = false;
}

Fibers::Routine SimpleTooltipWidget::CurveScale(Engine::AnimationCurve curve) {
    // The callback captures this handle and not the widget, so it does nothing once the pivot is
    // destroyed.
    Engine::Ref<Engine::Transform> pivot = scalePivot;
    return FiberAnimation::Animate(
        0.0f, curve,
        [pivot](float v) {
            if (Engine::Transform* t = pivot.get()) t->SetLocalScale({v, v, v});
        },
        true);
}

void SimpleTooltipWidget::Update() {
    if (!openFiber_->IsTerminated()) openFiber_->Step();
    if (!closeFiber_->IsTerminated()) closeFiber_->Step();
    // Requiring the close fiber to be idle keeps further presses from restarting a close already
    // under way.
    if (shouldAutoCloseWithInput && tooltipOpen_ && closeFiber_->IsTerminated() &&
        Engine::Input::anyPressDown())
        Hide();
}

// Stops both routines, which use the widget's members, before the widget goes away.
void SimpleTooltipWidget::OnDestroy() {
    ComponentLifecycleBroadcaster::OnDestroy();
    openFiber_->Terminate();
    closeFiber_->Terminate();
}

SimpleTooltipHandler::SimpleTooltipHandler(
    std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack)
    : ComponentLifecycleHandler(InitializationTiming::Creation), cameraStack_(std::move(cameraStack)) {}

// Connects a new widget to the shared slot. The widget is initialized first, as Show refuses to
// work without a camera stack.
void SimpleTooltipHandler::InitializeComponent(SimpleTooltipWidget* widget) {
    widget->Initialize(cameraStack_);
    Subscriptions subs{widget, {}, {}, {}, {}};
    subs.showInvoked = widget->ShowInvoked().Subscribe([this](SimpleTooltipWidget* asking) {
        // The current holder may ask again and is granted; any other widget is refused until the
        // slot is free.
        const bool granted = activeTooltip_ == nullptr || activeTooltip_ == asking;
        asking->SetCanShow(granted);
        if (granted) activeTooltip_ = asking;
    });
    auto release = [this](SimpleTooltipWidget* released) { Release(released); };
    subs.hidden = widget->Hidden().Subscribe(release);
    subs.resetInvoked = widget->ResetInvoked().Subscribe(release);
    subs.openedEmpty = widget->OpenedEmpty().Subscribe(release);
    subscriptions_.push_back(std::move(subs));
}

void SimpleTooltipHandler::TeardownComponent(SimpleTooltipWidget* widget) {
    // Drops the widget's subscriptions before freeing the slot, so neither keeps a pointer to a
    // widget that is going away.
    std::erase_if(subscriptions_, [widget](const Subscriptions& subs) { return subs.widget == widget; });
    Release(widget);
}

void SimpleTooltipHandler::Release(SimpleTooltipWidget* widget) {
    // The comparison matters: a refused tooltip that is reset must not free the slot held by
    // another.
    if (activeTooltip_ == widget) activeTooltip_ = nullptr;
}

void RegisterSimpleTooltipTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("SimpleTooltips");
    package.Class<SimpleTooltipSystem>("Client.Tooltips.SimpleTooltipSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack>>(
            {.Parameters = {"cameraStack"}});
}

} // namespace Client::Tooltips
