/*
 * Builds a wheel of reward slots, turns it to a chosen slot and tilts a pointer as pins pass. The
 * first Initialize creates the slots, and each Initialize sets which spin button shows.
 * StartSpinning fixes the landing angle and starts the Spin fiber, which Update steps before it
 * passes the current angle to the indicator. Finished and interrupted spins both end in
 * FinishSpin, which puts the wheel exactly on its target.
 */
#include "liveops/daily_spin_wheel/SpinningWheel.h"

#include "core/fibers/FiberAnimation.h"
#include "core/localization/L.h"
#include "economy/game_items/GameItemAmount.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Client::SpinningWheel {

const SpinReward SpinReward::Empty{};

// Shortest signed turn from a to b, above -180 and up to 180. From 350 to 10 the difference -340
// wraps to 20; from 10 to 350 it is 340, which becomes -20. The clamp keeps rounding from leaving
// the 0 to 360 range.
float SignedAngle(float a, float b) {
    float d = (b - a) - 360.0F * std::floor((b - a) / 360.0F);
    d = std::clamp(d, 0.0F, 360.0F);
    return d > 180.0F ? d - 360.0F : d;
}

namespace {

// The tolerance is a millionth of the larger magnitude. The tiny lower bound matters at zero:
// without it, 0 against 0 would test 0 < 0 and count as different.
bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(0.000001F * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::min() * 8.0F);
}

// A canvas element places itself from its anchored position: after a move that keeps its place,
// that position must say where it now is in the new parent.
void KeepPlaceInParent(Engine::Transform* transform) {
    auto* rect = Engine::UI::RectTransform::Of(transform->gameObject());
    const auto* parent = rect ? rect->parentRect() : nullptr;
    if (parent == nullptr) return;
    const Engine::Rect area = parent->rect();
    // The pivot picks a point between the two anchors. With a parent area from -100 to 100,
    // anchors 0.2 and 0.8 and pivot 0.5, the fraction is 0.5 and the anchor lies at 0, so a local
    // x of 30 stays 30.
    const Engine::Vector2 anchor{
        area.x + area.width *
                     (rect->anchorMin().x + (rect->anchorMax().x - rect->anchorMin().x) * rect->pivot().x),
        area.y + area.height *
                     (rect->anchorMin().y + (rect->anchorMax().y - rect->anchorMin().y) * rect->pivot().y)};
    const Engine::Vector3 local = transform->localPosition();
    rect->SetAnchoredPosition({local.x - anchor.x, local.y - anchor.y});
}

} // namespace

void SpinningWheelRewardWidget::InjectRewardWidget(Rewards::RewardWidget* widget) {
    rewardWidget_ = Engine::Ref<Rewards::RewardWidget>(widget);
    if (!widget) return;
    Engine::Transform* widgetTransform = widget->transform();
    widgetTransform->SetParent(transform(), true);
    widgetTransform->SetLocalScale({rewardWidgetScale, rewardWidgetScale, 1.0F});
    // Build later turns the whole pivot half a turn about Y. This half turn cancels that one, so
    // the prize is not seen from behind.
    widgetTransform->SetEulerAngles({0.0F, 180.0F, 0.0F});
    if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(widgetTransform))
        rect->SetAnchoredPosition({0.0F, 0.0F});
}

void SpinningWheelRewardWidget::Initialize(const SpinReward& reward) {
    const bool empty = reward.Id.empty();
    if (noReward) noReward->SetActive(empty);
    if (rewardWidget_) rewardWidget_->gameObject()->SetActive(!empty);
}

void SpinningWheelIndicator::Initialize(std::int32_t sectionCount) {
    const std::int32_t count = std::max(0, sectionCount) * (extraPinsPerSection + 1);
    pins_.assign(static_cast<std::size_t>(count), 0.0F);
    for (std::int32_t k = 0; k < count; ++k)
        pins_[static_cast<std::size_t>(k)] = 360.0F / static_cast<float>(count) * static_cast<float>(k);
    currentAngle_ = 0.0F;
}

// The speed moves from minDecelerationSpeed at full tilt to maxDecelerationSpeed near rest. A tilt
// of 20 at speed 5 over 0.02 seconds keeps nine tenths, 18. A long frame stops at 0 instead of
// swinging past it.
float SpinningWheelIndicator::SettlingTilt(float deltaTime) const {
    const float k =
        indicatorMaxAngle == 0.0F ? 0.0F : std::clamp(currentAngle_ / indicatorMaxAngle, 0.0F, 1.0F);
    const float speed = maxDecelerationSpeed + k * (minDecelerationSpeed - maxDecelerationSpeed);
    return currentAngle_ * (1.0F - std::clamp(deltaTime * speed, 0.0F, 1.0F));
}

void SpinningWheelIndicator::UpdateIndicator(float wheelRotationZ, bool isSpinning,
                                             std::optional<float> deltaTime) {
    const float frame = deltaTime.value_or(Engine::Time::deltaTime());
    float tilt = SettlingTilt(frame);
    if (isSpinning && !pins_.empty()) {
        float d = SignedAngle(wheelRotationZ, pins_.front());
        for (float pin : pins_) {
            const float candidate = SignedAngle(wheelRotationZ, pin);
            if (std::fabs(candidate) < std::fabs(d)) d = candidate;
        }
        // Maps the distance to the nearest pin onto 0 to 1. With a snap angle of 10, -10 gives 0,
        // 0 gives 0.5 and 5 gives 0.75.
        const float t = pinStartSnapAngle == 0.0F
                            ? 0.0F
                            : std::clamp((pinStartSnapAngle + d) / (2.0F * pinStartSnapAngle), 0.0F, 1.0F);
        const float target = indicatorMaxAngle * t;
        // A pin can hold or raise the tilt but not pull it down; on the way down the settling
        // value applies.
        const bool falling = target < currentAngle_ && !Approximately(target, currentAngle_);
        if (!falling && pinStartDecelerationAngle >= std::fabs(d)) tilt = target;
    }
    currentAngle_ = tilt;
    if (indicatorPivot) indicatorPivot->SetLocalEulerAngles({0.0F, 0.0F, tilt});
}

// Only template settings are copied. Slots, subscriptions and the spin fiber stay with the
// original, so a copy builds its own on its first Initialize.
SpinningWheelWidget::SpinningWheelWidget(const SpinningWheelWidget& other)
    : Engine::ScriptBehaviour(other), rewardTemplate(other.rewardTemplate),
      rewardSpawnPoint(other.rewardSpawnPoint), spinButton(other.spinButton),
      adSpinButton(other.adSpinButton), adSpinLabel(other.adSpinLabel), adSpinText(other.adSpinText),
      enabledSpinPivot(other.enabledSpinPivot), adSpinPivot(other.adSpinPivot),
      disabledSpinPivot(other.disabledSpinPivot), rotablePivot(other.rotablePivot),
      rotationAnimationCurve(other.rotationAnimationCurve), spinDuration(other.spinDuration),
      minimumFullSpins(other.minimumFullSpins), indicator(other.indicator) {}

// A spin's exit step writes into the widget: it runs while the widget is whole.
SpinningWheelWidget::~SpinningWheelWidget() {
    StopSpinning();
}

void SpinningWheelWidget::OnDestroy() {
    StopSpinning();
    spinClick_.Reset();
    adSpinClick_.Reset();
}

void SpinningWheelWidget::InjectDependencies(
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory) {
    rewardWidgetFactory_ = std::move(rewardWidgetFactory);
}

void SpinningWheelWidget::Initialize(const SpinningWheelVisualData& rewardVisualData) {
    if (!initialized_) {
        initialized_ = true;
        Build(rewardVisualData);
    }
    ShowButtonState(rewardVisualData);
}

void SpinningWheelWidget::Build(const SpinningWheelVisualData& data) {
    if (spinButton) spinClick_ = spinButton->onClick().AddListener([this] { onSpinClicked_.Raise(); });
    if (adSpinButton)
        adSpinClick_ = adSpinButton->onClick().AddListener([this] { onAdSpinClicked_.Raise(); });
    // Later Initialize calls do not replace this copy, so StartSpinning's slot angles always match
    // the slots built here.
    rewardVisualData_ = data;
    const auto n = static_cast<float>(data.Rewards.size());
    for (std::size_t i = 0; i < data.Rewards.size(); ++i) {
        // The spawn point stays put while the pivot turns beneath it. With 8 rewards, slot 2 is
        // attached at 90 degrees and keeps that place on the wheel once the pivot turns back.
        if (rotablePivot) rotablePivot->SetEulerAngles({0.0F, 0.0F, 360.0F / n * static_cast<float>(i)});
        if (!rewardTemplate) continue;
        auto* slot = Engine::Object::Instantiate(*rewardTemplate, rewardSpawnPoint.get());
        // The template may sit hidden in the view.
        slot->gameObject()->SetActive(true);
        const SpinReward& reward = data.Rewards[i].Reward();
        if (!reward.Id.empty() && rewardWidgetFactory_) {
            const auto id = KorvaneModules::GameItems::GameItemIdSerializer::Deserialize(reward.Id);
            slot->InjectRewardWidget(rewardWidgetFactory_->GetConfiguredRewardWidget(id, reward.Amount));
        }
        slot->Initialize(reward);
        if (rotablePivot) {
            slot->transform()->SetParent(rotablePivot.get(), true);
            KeepPlaceInParent(slot->transform());
        }
        slots_.push_back(slot);
    }
    if (rotablePivot) rotablePivot->SetEulerAngles({0.0F, 180.0F, 0.0F});
    if (indicator) indicator->Initialize(static_cast<std::int32_t>(data.Rewards.size()));
}

// Exactly one state is on: an available spin wins over an ad spin, and the disabled one shows when
// neither is available.
void SpinningWheelWidget::ShowButtonState(const SpinningWheelVisualData& data) {
    if (enabledSpinPivot) enabledSpinPivot->SetActive(data.IsSpinAvailable);
    if (adSpinPivot) adSpinPivot->SetActive(!data.IsSpinAvailable && data.IsAdSpinAvailable);
    if (disabledSpinPivot) disabledSpinPivot->SetActive(!data.IsSpinAvailable && !data.IsAdSpinAvailable);
}

void SpinningWheelWidget::SayNoVideo(bool none) {
    if (Engine::UI::Text* label = adSpinLabel.get())
        label->SetText(::L::Get(none ? NoVideoText : adSpinText.c_str()));
}

void SpinningWheelWidget::StartSpinning(std::int32_t rewardIndex) {
    // Without slots there is no angle to land on.
    if (!spinFiber_->IsTerminated() || rewardVisualData_.Rewards.empty()) return;
    isSpinning_ = true;
    const float n = static_cast<float>(rewardVisualData_.Rewards.size());
    // The current rotation cancels out, so the target depends only on slot and full turns. With 8
    // rewards, index 2 and 3 full spins it is -(90 + 1080) = -1170.
    targetAngle_ = wheelRotation_ - (360.0F / n * static_cast<float>(rewardIndex) + wheelRotation_ +
                                     static_cast<float>(minimumFullSpins) * 360.0F);
    spinFiber_->Start(Spin(rewardIndex));
}

void SpinningWheelWidget::StopSpinning() {
    if (!spinFiber_->IsTerminated()) spinFiber_->Terminate();
    // A spin stopped before its first step has no exit step yet.
    if (isSpinning_) FinishSpin();
}

// fmod drops whole turns but keeps the sign, so -1170 is stored as -90. The next spin starts from
// the same pose with a small number.
void SpinningWheelWidget::FinishSpin() {
    SetWheelAngle(targetAngle_);
    isSpinning_ = false;
    wheelRotation_ = std::fmod(targetAngle_, 360.0F);
    currentSpinAngle_ = -targetAngle_;
}

void SpinningWheelWidget::SetWheelAngle(float z) {
    if (rotablePivot) rotablePivot->SetEulerAngles({0.0F, -180.0F, -z});
}

Fibers::Routine SpinningWheelWidget::Spin(std::int32_t rewardIndex) {
    const float n = static_cast<float>(rewardVisualData_.Rewards.size());
    const float initialAngle = wheelRotation_;
    const float diffAngles = -(360.0F / n * static_cast<float>(rewardIndex) + wheelRotation_ +
                               static_cast<float>(minimumFullSpins) * 360.0F);
    // Registered before the animation, so a spin terminated midway still lands on its target and
    // clears isSpinning_.
    co_yield Fibers::FiberOnExit{[this] { FinishSpin(); }};
    co_yield FiberAnimation::Animate(
        spinDuration, rotationAnimationCurve,
        [this, initialAngle, diffAngles](float t) {
            const float z = initialAngle + diffAngles * t;
            SetWheelAngle(z);
            currentSpinAngle_ = -z;
        },
        false);
}

// The fiber steps first so that the indicator sees this frame's angle. The indicator keeps
// updating after the spin until its tilt has settled.
void SpinningWheelWidget::Update() {
    if (!spinFiber_->IsTerminated()) spinFiber_->Step();
    if (indicator && (isSpinning_ || !indicator->IsSettled()))
        indicator->UpdateIndicator(currentSpinAngle_, isSpinning_);
}

void RegisterSpinningWheelComponents() {
    Engine::ComponentTypes::Register<SpinningWheelRewardWidget>("SpinningWheelRewardWidget");
    Engine::ComponentTypes::Register<SpinningWheelIndicator>("SpinningWheelIndicator");
    Engine::ComponentTypes::Register<SpinningWheelWidget>("SpinningWheelWidget");
    // A template already registered under this path is kept. Otherwise the slot gets a plain grey
    // marker, which Initialize shows when the reward id is empty.
    if (!Engine::ObjectTemplates::Contains(SpinningWheelSlotPath))
        Engine::ObjectTemplates::Register(SpinningWheelSlotPath, [](Engine::GameObject& root) {
            Client::ViewTemplates::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {180, 180});
            auto* slot = root.AddComponent<SpinningWheelRewardWidget>();
            Engine::GameObject* marker =
                Client::ViewTemplates::Child(root, "NoReward", {0.2f, 0.2f}, {0.8f, 0.8f});
            Client::ViewTemplates::Panel(*marker, Engine::Color(0.6f, 0.6f, 0.62f));
            slot->noReward = marker;
        });
}

} // namespace Client::SpinningWheel
