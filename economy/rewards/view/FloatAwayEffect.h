#pragma once

#include "economy/rewards/view/RewardPresentation.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/ui/Forward.h"

#include <optional>

namespace Client::RewardGiver {

// A reward's widget floating up from a point and fading out; it destroys itself at its end.
class FloatAwayEffect final : public Engine::ScriptBehaviour {
public:
    FloatAwayEffect() = default;
    FloatAwayEffect(const FloatAwayEffect&) = default;

    // Takes the icon into the effect; starts at the icon's own position or at the anchor's.
    void Initialize(Engine::Transform* anchor, Engine::Transform* rewardIcon, float duration,
                    std::optional<float> travelHeight, std::optional<float> iconScale, bool startAtIcon);
    // Waits, floats, then destroys the effect and the widget in it; ends early when it is gone.
    static Fibers::Routine Play(Engine::Ref<FloatAwayEffect> effect, float delay);

    Engine::Ref<Engine::Transform> content;
    Engine::Ref<Engine::Transform> destination;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::AnimationCurve scaleAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve moveAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve fadeAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float animationDuration = 1.0f;
    std::optional<float> travelHeight;
    std::optional<float> iconScale;
};

// Rewards floating away one after another, 0.33 s apart, side by side in a row centred on an anchor.
class FloatAwayRewardFlow final : public KorvaneModules::RewardGiver::IFloatAwayRewardFlow {
public:
    static constexpr float DelayBetweenRewards = 0.33f;

    FloatAwayRewardFlow(std::shared_ptr<IRewardGiverAssets> assets,
                        std::shared_ptr<Rewards::IRewardWidgetFactory> factory,
                        std::vector<RewardEntry> rewards, Engine::Transform* anchor, float duration,
                        std::optional<float> travelHeight, std::optional<float> iconScale)
        : assets_(std::move(assets)), rewardWidgetFactory_(std::move(factory)), rewards_(std::move(rewards)),
          anchor_(anchor), duration_(duration), travelHeight_(travelHeight), iconScale_(iconScale) {}

    Fibers::Routine Run() override;

private:
    static Fibers::Routine RunEntries(std::shared_ptr<IRewardGiverAssets> assets,
                                      std::shared_ptr<Rewards::IRewardWidgetFactory> factory,
                                      std::vector<RewardEntry> rewards, Engine::Ref<Engine::Transform> anchor,
                                      float duration, std::optional<float> travelHeight,
                                      std::optional<float> iconScale);

    std::shared_ptr<IRewardGiverAssets> assets_;
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
    std::vector<RewardEntry> rewards_;
    Engine::Ref<Engine::Transform> anchor_;
    float duration_;
    std::optional<float> travelHeight_, iconScale_;
};

// Makes every maskable graphic of the object and its descendants unmaskable.
void MakeUnmaskable(Engine::GameObject* object);

} // namespace Client::RewardGiver
