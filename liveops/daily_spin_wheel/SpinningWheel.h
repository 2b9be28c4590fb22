#pragma once

#include "core/fibers/Fiber.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::SpinningWheel {

inline constexpr const char* NoVideoText = "No video available right now";

struct SpinReward {
    std::string Id;
    std::int32_t Amount = 0;
    static const SpinReward Empty;
};

struct SpinRewardData {
    std::int32_t RewardIndex = 0;
    std::vector<SpinReward> Rewards;
    const SpinReward& Reward() const { return Rewards.empty() ? SpinReward::Empty : Rewards.front(); }
};

struct SpinningWheelVisualData {
    std::vector<SpinRewardData> Rewards;
    bool IsSpinAvailable = false;
    bool IsAdSpinAvailable = false;
};

// The signed angle from a to b in degrees, in (-180, 180].
float SignedAngle(float a, float b);

// One slot: the prize's widget, or the empty-slot marker.
class SpinningWheelRewardWidget final : public Engine::ScriptBehaviour {
public:
    SpinningWheelRewardWidget() = default;
    SpinningWheelRewardWidget(const SpinningWheelRewardWidget& other)
        : Engine::ScriptBehaviour(other), noReward(other.noReward),
          rewardWidgetScale(other.rewardWidgetScale) {}

    Engine::Ref<Engine::GameObject> noReward;
    float rewardWidgetScale = 1.5F;

    void InjectRewardWidget(Rewards::RewardWidget* widget);
    void Initialize(const SpinReward& reward);
    Rewards::RewardWidget* InjectedRewardWidget() const { return rewardWidget_.get(); }

private:
    Engine::Ref<Rewards::RewardWidget> rewardWidget_;
};

// The pointer at the rim: kicked up by each passing pin, falling back once it has passed.
class SpinningWheelIndicator final : public Engine::ScriptBehaviour {
public:
    SpinningWheelIndicator() = default;
    SpinningWheelIndicator(const SpinningWheelIndicator&) = default;

    Engine::Ref<Engine::Transform> indicatorPivot;
    float indicatorMaxAngle = 30.0F;
    float pinStartSnapAngle = 30.0F;
    float pinStartDecelerationAngle = 40.0F;
    float minDecelerationSpeed = 2.0F;
    float maxDecelerationSpeed = 8.0F;
    std::int32_t extraPinsPerSection = 0;

    void Initialize(std::int32_t sectionCount);
    // `deltaTime` is the last frame's length: the engine's when not given.
    void UpdateIndicator(float wheelRotationZ, bool isSpinning,
                         std::optional<float> deltaTime = std::nullopt);
    bool IsSettled() const { return currentAngle_ < 0.01F; }

    const std::vector<float>& Pins() const { return pins_; }
    float CurrentAngle() const { return currentAngle_; }

private:
    float SettlingTilt(float deltaTime) const;

    std::vector<float> pins_;
    float currentAngle_ = 0.0F;
};

// A ring of prize slots on a turning pivot, its buttons and its pointer. It spins only when told
// to, always landing on the slot it was given.
class SpinningWheelWidget final : public Engine::ScriptBehaviour {
public:
    SpinningWheelWidget() = default;
    SpinningWheelWidget(const SpinningWheelWidget& other);
    ~SpinningWheelWidget() override;

    // Template settings.
    Engine::Ref<SpinningWheelRewardWidget> rewardTemplate;
    Engine::Ref<Engine::Transform> rewardSpawnPoint;
    Engine::Ref<Engine::UI::Button> spinButton;
    Engine::Ref<Engine::UI::Button> adSpinButton;
    // The ad spin button's words; they say so while no video can play.
    Engine::Ref<Engine::UI::Text> adSpinLabel;
    std::string adSpinText = "Watch ad: SPIN!";
    Engine::Ref<Engine::GameObject> enabledSpinPivot;
    Engine::Ref<Engine::GameObject> adSpinPivot;
    Engine::Ref<Engine::GameObject> disabledSpinPivot;
    Engine::Ref<Engine::Transform> rotablePivot;
    Engine::AnimationCurve rotationAnimationCurve;
    float spinDuration = 0.0F;
    std::int32_t minimumFullSpins = 0;
    Engine::Ref<SpinningWheelIndicator> indicator;

    Engine::Signal<>& OnSpinClicked() { return onSpinClicked_; }
    Engine::Signal<>& OnAdSpinClicked() { return onAdSpinClicked_; }

    void InjectDependencies(std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory);
    void Initialize(const SpinningWheelVisualData& rewardVisualData);
    void StartSpinning(std::int32_t rewardIndex);
    void StopSpinning();
    bool IsSpinning() const { return isSpinning_; }
    // The ad spin button says "No video available right now" while `none`, its own words otherwise.
    void SayNoVideo(bool none);

    float WheelRotation() const { return wheelRotation_; }
    float CurrentSpinAngle() const { return currentSpinAngle_; }
    const std::vector<SpinningWheelRewardWidget*>& Slots() const { return slots_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Build(const SpinningWheelVisualData& rewardVisualData);
    void ShowButtonState(const SpinningWheelVisualData& data);
    Fibers::Routine Spin(std::int32_t rewardIndex);
    void SetWheelAngle(float z);
    // Puts the wheel on the spin's final angle and ends it.
    void FinishSpin();

    std::unique_ptr<Fibers::Fiber> spinFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
    SpinningWheelVisualData rewardVisualData_;
    std::vector<SpinningWheelRewardWidget*> slots_;
    float wheelRotation_ = 0.0F;
    float currentSpinAngle_ = 0.0F;
    float targetAngle_ = 0.0F;
    bool initialized_ = false;
    bool isSpinning_ = false;
    Engine::Signal<> onSpinClicked_;
    Engine::Signal<> onAdSpinClicked_;
    Engine::Subscription spinClick_;
    Engine::Subscription adSpinClick_;
};

inline constexpr const char* SpinningWheelSlotPath = "DailySpinWheel/SpinningWheelSlot";

// The components, and the placeholder slot (an empty-slot marker) unless one is registered. A
// wheel's slot template must be an instance of a registered template: copies of it keep their
// own marker.
void RegisterSpinningWheelComponents();

} // namespace Client::SpinningWheel
