#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"

#include <functional>

namespace Engine::Skeletal {
class Slot;
}

// Tints the skeleton of its object, or some of its slots.
class SpineColorizer final : public Engine::ScriptBehaviour {
public:
    using SlotFilter = std::function<bool(const Engine::Skeletal::Slot&)>;

    SpineColorizer() = default;
    SpineColorizer(const SpineColorizer&) = default;

    // Template setting.
    Engine::Color color = Engine::Color::white;

    Engine::Color Color() const { return color; }
    // The whole skeleton's colour; the stored colour stays.
    void SetColor(Engine::Color spineColor);
    // Moves the tint from the skeleton to its slots: the skeleton turns white, slots the filter
    // rejects get the stored colour, every other slot `c`.
    void SetSlotsColor(Engine::Color c, const SlotFilter& filter = nullptr);

protected:
    void OnEnable() override;
};

// Pulses the colorizer's slot colours between two colours.
class SpineColorPulsator final : public Engine::ScriptBehaviour {
public:
    SpineColorPulsator() = default;
    SpineColorPulsator(const SpineColorPulsator&) = default;

    // Template settings.
    float speed = 1.0f;
    float bias = 1.0f;
    float phase = 0.0f;

    Engine::Color ColorA() const { return colorA_; }
    void SetColorA(Engine::Color c) { colorA_ = c; }
    Engine::Color ColorB() const { return colorB_; }
    void SetColorB(Engine::Color c) { colorB_ = c; }
    void SetSlotFilter(SpineColorizer::SlotFilter slotFilter) { slotFilter_ = std::move(slotFilter); }
    float Elapsed() const { return elapsed_; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    float elapsed_ = 0.0f;
    Engine::Color colorA_ = Engine::Color(1, 1, 1, 1);
    Engine::Color colorB_ = Engine::Color(1, 1, 1, 0);
    Engine::Ref<SpineColorizer> spineColorizer_;
    Engine::Color startColor_ = Engine::Color::white;
    SpineColorizer::SlotFilter slotFilter_;
};

namespace KorvaneModules::Spine2D::Utils {

// Starts the current animation of track 0 at a fraction of its length when enabled.
class SpineSetTime final : public Engine::ScriptBehaviour {
public:
    SpineSetTime() = default;
    SpineSetTime(const SpineSetTime&) = default;

    // Template setting.
    float startTime = 0.0f;

    void SetSkeletonAnimationStartTime();

protected:
    void OnEnable() override { SetSkeletonAnimationStartTime(); }
};

} // namespace KorvaneModules::Spine2D::Utils
