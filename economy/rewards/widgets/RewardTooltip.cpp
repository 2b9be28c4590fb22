/*
 * Shows a list of rewards by scaling a pivot object between zero and one, with reward widgets kept
 * in a pool under a separate content object. Refresh fills the pool and does not touch the scale,
 * so it may run before or after Show. Show and Hide flip isShown_ and hand the tween to ScaleTo,
 * where a single fiber serves both directions.
 */
#include "economy/rewards/widgets/RewardTooltip.h"

#include "core/fibers/FiberAnimation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::UI {

// A copy is a new tooltip: it shares the template settings, not the widgets or the tween.
RewardTooltip::RewardTooltip(const RewardTooltip& other)
    : ScriptBehaviour(other), pivot(other.pivot), rewardWidgetTemplate(other.rewardWidgetTemplate),
      rewardWidgetSize(other.rewardWidgetSize), contentPivot(other.contentPivot),
      showAnimationCurve(other.showAnimationCurve), showAnimationDuration(other.showAnimationDuration),
      hideAnimationCurve(other.hideAnimationCurve), hideAnimationDuration(other.hideAnimationDuration) {}

void RewardTooltip::Awake() {
    if (Engine::GameObject* scaled = pivot.get()) scaled->transform()->SetLocalScale(Engine::Vector3::zero);
}

// isShown_ is set when the show tween starts, so a press during that tween already hides the
// tooltip.
void RewardTooltip::Update() {
    if (isShown_ && Engine::Input::anyPressDown()) Hide();
}

void RewardTooltip::OnDestroy() {
    fiber_->Terminate();
}

void RewardTooltip::Refresh(const std::vector<Rewards::RewardWidgetData>& rewards) {
    Engine::GameObject* content = contentPivot.get();
    // With 2 widgets in the pool and 5 rewards, 3 more are made; without a content object the pool
    // stays as it is.
    while (pool_.size() < rewards.size() && content != nullptr) {
        Engine::GameObject* made = Engine::Object::Instantiate(rewardWidgetTemplate, content->transform());
        auto* widget = made != nullptr ? made->GetComponent<Rewards::RewardWidget>() : nullptr;
        if (widget == nullptr) {
            if (made != nullptr) Engine::Object::Destroy(made);
            break; // the template's own error has been logged
        }
        if (auto* rect = made->GetComponent<Engine::UI::RectTransform>())
            rect->SetSizeDelta(rewardWidgetSize);
        pool_.emplace_back(widget);
    }
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        Rewards::RewardWidget* widget = pool_[i].get();
        if (widget == nullptr) continue;
        // The index ties a widget to its reward: with 5 widgets and 3 rewards, 0 to 2 are filled
        // and 3 and 4 are hidden.
        const bool used = i < rewards.size();
        widget->gameObject()->SetActive(used);
        if (used) widget->Refresh(rewards[i]);
    }
}

void RewardTooltip::Show() {
    if (isShown_) return;
    isShown_ = true;
    ScaleTo(1.0f, showAnimationCurve, showAnimationDuration);
}

void RewardTooltip::Hide() {
    if (!isShown_) return;
    isShown_ = false;
    ScaleTo(0.0f, hideAnimationCurve, hideAnimationDuration);
}

// Without a pivot nothing moves, though the caller has already changed isShown_. A tween that
// starts halfway still takes the full duration.
void RewardTooltip::ScaleTo(float target, const Engine::AnimationCurve& curve, float duration) {
    Engine::GameObject* scaled = pivot.get();
    if (scaled == nullptr) return;
    Engine::Transform* transform = scaled->transform();
    // A new tween ends the one that ran, and carries on from the scale it reached.
    fiber_->Terminate();
    fiber_->Start(FiberAnimation::ScaleTransform(Engine::Ref<Engine::Transform>(transform),
                                                 transform->localScale(), Engine::Vector3::one * target,
                                                 curve, duration));
}

} // namespace Client::UI
