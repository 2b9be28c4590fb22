/*
 * Declares a position animation whose in and out directions share one private routine with the
 * pivots swapped. Each direction can have its own length, and the instant setters jump straight to
 * a pivot.
 */
#pragma once

#include "platform/engine/math/Vector3.h"
#include "ui/element_animations/BaseElementAnimation.h"

namespace KorvaneModules::KorvaneUI {

// Moves the element between two anchors along a quadratic path that bulges sideways.
class CurvedPositionAnimation : public BaseTransformAnimation {
public:
    CurvedPositionAnimation() = default;
    CurvedPositionAnimation(const CurvedPositionAnimation&) = default;

    // Template settings.
    Engine::Ref<Engine::Transform> pivotIn;
    Engine::Ref<Engine::Transform> pivotOut;
    // Only the direction counts, as it is normalized before use; the weight below is passed along
    // separately.
    Engine::Vector3 curveMidPointDirection;
    float curveMidpointWeight = 0.0f;
    // Zero or less means the shared duration is used, likewise for the in override.
    float overrideDurationOut = 0.0f;
    float overrideDurationIn = 0.0f;

    Fibers::Routine AnimateIn() override;
    Fibers::Routine AnimateOut() override;
    void SetInstantIn() override;
    void SetInstantOut() override;

private:
    Fibers::Routine Move(Engine::Ref<Engine::Transform> from, Engine::Ref<Engine::Transform> to,
                         Engine::AnimationCurve curve, float seconds);
};

} // namespace KorvaneModules::KorvaneUI
