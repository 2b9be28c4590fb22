#pragma once

#include "core/fibers/Fiber.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace Client::UI {

// Lists rewards, one reward widget each, and scales its pivot in and out. Controls wired in the
// template show and hide it; any press while it is shown hides it.
class RewardTooltip final : public Engine::ScriptBehaviour {
public:
    RewardTooltip() = default;
    RewardTooltip(const RewardTooltip& other);

    // Template settings.
    Engine::Ref<Engine::GameObject> pivot;
    std::string rewardWidgetTemplate = Rewards::RewardWidgetTemplatePath;
    Engine::Vector2 rewardWidgetSize{150.0f, 150.0f};
    Engine::Ref<Engine::GameObject> contentPivot;
    Engine::AnimationCurve showAnimationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float showAnimationDuration = 0.2f;
    Engine::AnimationCurve hideAnimationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float hideAnimationDuration = 0.2f;

    // Widgets are made as needed and kept: surplus ones are only hidden.
    void Refresh(const std::vector<Rewards::RewardWidgetData>& rewards);
    void Show();
    void Hide();

    bool IsShown() const { return isShown_; }
    const std::vector<Engine::Ref<Rewards::RewardWidget>>& Widgets() const { return pool_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ScaleTo(float target, const Engine::AnimationCurve& curve, float duration);

    bool isShown_ = false;
    std::vector<Engine::Ref<Rewards::RewardWidget>> pool_;
    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
};

} // namespace Client::UI
