/*
 * Runs a tooltip on a single fiber that Update steps. Show starts a flow of opening, waiting and
 * closing, while Hide cuts that flow short and runs the closing alone. The routines record their
 * progress in animState_, and Show and Hide read it to decide whether a call may start anything.
 */
#include "ui/simple_tooltip/SimpleToolTip.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberEnvironment.h"
#include "core/localization/L.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>

namespace KorvaneModules::KorvaneUI {
namespace {

// The primary pointer (left button or first touch) was let go during this frame.
bool PrimaryPointerReleased() {
    // The count is checked before GetTouch(0), as there may be no first touch. A touch that ends
    // in any phase but Ended does not count as a release.
    if (Engine::Input::GetMouseButtonUp(0)) return true;
    return Engine::Input::touchCount() > 0 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Ended;
}

} // namespace

// A copy has the settings; its fiber and state start afresh.
SimpleToolTip::SimpleToolTip(const SimpleToolTip& other)
    : ScriptBehaviour(other), MainFlowTabs::ISimpleToolTip(other), defaultText(other.defaultText),
      autoHideDelay(other.autoHideDelay), rootPivot(other.rootPivot),
      scaleAnimationPivot(other.scaleAnimationPivot), showScaleCurve(other.showScaleCurve),
      hideScaleCurve(other.hideScaleCurve), textField(other.textField) {}

void SimpleToolTip::Awake() {
    // Matches the initial closed state, whatever the template left active.
    if (auto* root = rootPivot.get()) root->SetActive(false);
}

void SimpleToolTip::Update() {
    if (!animationFiber_.IsTerminated()) animationFiber_.Step();
}

void SimpleToolTip::EnsureRendersOnTop() {
    if (!sortingCanvas_) {
        auto* own = gameObject()->GetComponent<Engine::UI::Canvas>();
        // A canvas already on the object is reused, and the choice is cached for later calls.
        sortingCanvas_ = own != nullptr ? own : gameObject()->AddComponent<Engine::UI::Canvas>();
    }
    sortingCanvas_->SetOverrideSorting(true);
    sortingCanvas_->SetSortingOrder(SortingOrder);
}

void SimpleToolTip::Show(const std::string& text) {
    EnsureRendersOnTop();
    if (auto* label = textField.get()) label->SetText(L::Get(text));
    // While opening or open, a new call just replaces the text: the animation and the running
    // timer go on as they were.
    if (animState_ == AnimState::closed || animState_ == AnimState::closing) {
        animationFiber_.Start(ShowFlow());
    }
}

void SimpleToolTip::Hide() {
    // A tooltip that is closed or already closing is left alone, so repeated calls do not restart
    // the closing animation.
    if (animState_ != AnimState::opening && animState_ != AnimState::open) return;
    animationFiber_.Terminate();
    animationFiber_.Start(Closing());
}

void SimpleToolTip::SetScale(float v) {
    if (auto* pivot = scaleAnimationPivot.get()) pivot->transform()->SetLocalScale({v, v, v});
}

Fibers::Routine SimpleToolTip::ShowFlow() {
    co_yield Opening();
    co_yield WaitOpen();
    co_yield Closing();
}

Fibers::Routine SimpleToolTip::Opening() {
    animState_ = AnimState::opening;
    // Shrunk before the root is activated, so the bubble does not flash at its old size.
    SetScale(0.0f);
    if (auto* root = rootPivot.get()) root->SetActive(true);
    // The clamp cuts any overshoot of the curve: 1.2 is applied as 1.0.
    co_yield FiberAnimation::Animate(
        0.0f, showScaleCurve, [this](float v) { SetScale(std::clamp(v, 0.0f, 1.0f)); }, false);
    SetScale(1.0f);
    animState_ = AnimState::open;
}

Fibers::Routine SimpleToolTip::WaitOpen() {
    float timer = autoHideDelay;
    // With a delay of 5 and frames of 0.5, the tenth pass brings the timer to 0 and yields, and
    // the next step ends the wait. A delay of 0 or less skips the loop, release check included.
    while (timer > 0.0f) {
        timer -= Fibers::FiberEnvironment::Current().deltaTime();
        if (PrimaryPointerReleased()) co_return;
        co_yield nullptr;
    }
}

Fibers::Routine SimpleToolTip::Closing() {
    animState_ = AnimState::closing;
    if (auto* root = rootPivot.get()) root->SetActive(true);
    co_yield FiberAnimation::Animate(
        0.0f, hideScaleCurve, [this](float v) { SetScale(std::clamp(v, 0.0f, 1.0f)); }, false);
    SetScale(0.0f);
    if (auto* root = rootPivot.get()) root->SetActive(false);
    animState_ = AnimState::closed;
}

} // namespace KorvaneModules::KorvaneUI
