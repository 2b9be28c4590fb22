#pragma once

#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/ui/Forward.h"

#include <optional>
#include <string>

namespace Client::CanvasElements {

// The decorations of one feature side button: an attention badge with a short text, a reward badge
// with a number (at most one of the two shows, and they share one text), and a label. Badges pop in
// and the label fades in when they appear; hiding is immediate. The animations run on the
// component's own fibers, stepped every rendered frame while it is enabled.
class FeatureButtonNotifications final : public Engine::ScriptBehaviour {
public:
    FeatureButtonNotifications();
    ~FeatureButtonNotifications() override;

    // Template settings. The shared text lies outside both badge roots.
    Engine::Ref<Engine::Transform> notificationPivot;
    Engine::Ref<Engine::Transform> rewardNotificationPivot;
    Engine::Ref<Engine::Transform> buttonLabelPivot;
    Engine::Ref<Engine::UI::Text> notificationText;
    Engine::Ref<Engine::UI::Text> buttonLabelText;
    Engine::Ref<Engine::UI::CanvasGroup> buttonLabelCanvasGroup;
    Engine::AnimationCurve badgeAnimationCurve;
    float animationDuration = 0.25f;

    // The text is shown as given, untranslated.
    void ShowAttentionBadge(std::string text, bool show);
    // Below 1 hides the reward badge.
    void ShowRewardBadge(int amount);
    void HideNotifications();
    // Null or empty hides the label; otherwise the text is translated.
    void ShowLabel(std::optional<std::string> text);
    void HideLabel();

    bool IsBadgeAnimating() const { return !notificationFiber_.IsTerminated(); }
    bool IsLabelFading() const { return !buttonLabelFiber_.IsTerminated(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void PopIn(const Engine::Ref<Engine::Transform>& badge);
    void ApplyTextRule();
    Fibers::Routine PopInRoutine(Engine::Ref<Engine::Transform> badge);
    Fibers::Routine LabelFadeIn();

    Fibers::Fiber notificationFiber_{Fibers::FiberBucket::Manual};
    Fibers::Fiber buttonLabelFiber_{Fibers::FiberBucket::Manual};
};

} // namespace Client::CanvasElements
