/*
 * Switches a side button's badges and label by activating their root objects, and animates only
 * their appearance. The Show methods compare the wanted state with the active flags: an already
 * visible badge or label merely gets new text, while a hidden one is reset and its routine started
 * on a fiber. Update steps those fibers and OnDestroy ends them. Hiding changes active flags and
 * leaves a running fiber alone, so the next appearance terminates it first.
 */
#include "liveops/feature_buttons/FeatureButtonNotifications.h"

#include "core/fibers/FiberAnimation.h"
#include "core/localization/L.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "ui/element_animations/UIFadeUtility.h"

namespace Client::CanvasElements {

namespace {

using KorvaneModules::KorvaneUI::UIFadeUtility;

template <typename T> Engine::GameObject* ObjectOf(const Engine::Ref<T>& component) {
    const T* target = component.get();
    return target != nullptr ? target->gameObject() : nullptr;
}

// A component that is missing or has no object counts as inactive, so showing it goes through the
// appearance path on each call.
template <typename T> bool IsActive(const Engine::Ref<T>& component) {
    const Engine::GameObject* object = ObjectOf(component);
    return object != nullptr && object->activeSelf();
}

template <typename T> void SetActive(const Engine::Ref<T>& component, bool active) {
    if (Engine::GameObject* object = ObjectOf(component)) object->SetActive(active);
}

void SetText(const Engine::Ref<Engine::UI::Text>& label, std::string text) {
    if (Engine::UI::Text* target = label.get()) target->SetText(std::move(text));
}

Engine::Ref<Engine::Transform> TransformOf(const Engine::Ref<Engine::UI::Text>& label) {
    Engine::UI::Text* target = label.get();
    return target != nullptr ? Engine::Ref<Engine::Transform>(target->transform()) : nullptr;
}

} // namespace

FeatureButtonNotifications::FeatureButtonNotifications() = default;

FeatureButtonNotifications::~FeatureButtonNotifications() = default;

void FeatureButtonNotifications::ShowAttentionBadge(std::string text, bool show) {
    if (!show) {
        SetActive(notificationPivot, false);
        // The text may still belong to the other badge: hiding the attention badge while a reward
        // of 5 shows must leave the 5 visible.
        ApplyTextRule();
        return;
    }
    SetText(notificationText, std::move(text));
    if (!IsActive(notificationPivot)) PopIn(notificationPivot);
    // The other root is switched off directly, without ApplyTextRule, since the badge just shown
    // still needs the shared text.
    SetActive(rewardNotificationPivot, false);
}

// Zero and negative amounts take the hiding path; 1 is the smallest number displayed.
void FeatureButtonNotifications::ShowRewardBadge(int amount) {
    if (amount < 1) {
        SetActive(rewardNotificationPivot, false);
        ApplyTextRule();
        return;
    }
    SetText(notificationText, std::to_string(amount));
    if (!IsActive(rewardNotificationPivot)) PopIn(rewardNotificationPivot);
    SetActive(notificationPivot, false);
}

// Clears the label as well as both badges. The text is hidden unconditionally, as no badge remains
// to use it.
void FeatureButtonNotifications::HideNotifications() {
    SetActive(notificationText, false);
    SetActive(rewardNotificationPivot, false);
    SetActive(buttonLabelPivot, false);
    SetActive(notificationPivot, false);
}

void FeatureButtonNotifications::ShowLabel(std::optional<std::string> text) {
    if (!text || text->empty()) {
        SetActive(buttonLabelPivot, false);
        return;
    }
    if (!IsActive(buttonLabelPivot)) {
        // HideLabel does not stop a fade in progress, so one may still be running here when the
        // label is shown again quickly.
        buttonLabelFiber_.Terminate();
        buttonLabelFiber_.Start(LabelFadeIn());
    }
    SetText(buttonLabelText, L::Get(*text));
}

void FeatureButtonNotifications::HideLabel() {
    SetActive(buttonLabelPivot, false);
}

void FeatureButtonNotifications::ApplyTextRule() {
    if (!IsActive(notificationPivot) && !IsActive(rewardNotificationPivot))
        SetActive(notificationText, false);
}

// Both scales go to zero before activation, so nothing flashes at full size, and whatever scale an
// interrupted pop-in left behind is overwritten. One fiber serves both badges; terminating it
// keeps an older routine from scaling the shared text at the same time.
void FeatureButtonNotifications::PopIn(const Engine::Ref<Engine::Transform>& badge) {
    if (Engine::Transform* root = badge.get()) root->SetLocalScale(Engine::Vector3::zero);
    if (Engine::UI::Text* text = notificationText.get())
        text->transform()->SetLocalScale(Engine::Vector3::zero);
    SetActive(badge, true);
    SetActive(notificationText, true);
    notificationFiber_.Terminate();
    notificationFiber_.Start(PopInRoutine(badge));
}

Fibers::Routine FeatureButtonNotifications::PopInRoutine(Engine::Ref<Engine::Transform> badge) {
    // The badge grows first, then its text.
    if (const Engine::Transform* root = badge.get())
        co_yield FiberAnimation::ScaleTransform(badge, root->localScale(), Engine::Vector3::one,
                                                badgeAnimationCurve, animationDuration);
    const Engine::Ref<Engine::Transform> text = TransformOf(notificationText);
    if (const Engine::Transform* grown = text.get())
        co_yield FiberAnimation::ScaleTransform(text, grown->localScale(), Engine::Vector3::one,
                                                badgeAnimationCurve, animationDuration);
}

Fibers::Routine FeatureButtonNotifications::LabelFadeIn() {
    // The alpha is cleared before the root is activated, so the label cannot appear opaque ahead
    // of its fade.
    if (Engine::UI::CanvasGroup* group = buttonLabelCanvasGroup.get()) group->SetAlpha(0.0f);
    SetActive(buttonLabelPivot, true);
    co_yield UIFadeUtility::FadeCanvasGroup(buttonLabelCanvasGroup, 0.0f, 1.0f, animationDuration,
                                            std::nullopt);
}

// The fibers are in the manual bucket and advance through these calls; a finished one is skipped.
void FeatureButtonNotifications::Update() {
    if (!buttonLabelFiber_.IsTerminated()) buttonLabelFiber_.Step();
    if (!notificationFiber_.IsTerminated()) notificationFiber_.Step();
}

void FeatureButtonNotifications::OnDestroy() {
    buttonLabelFiber_.Terminate();
    notificationFiber_.Terminate();
}

} // namespace Client::CanvasElements
