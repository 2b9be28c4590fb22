#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"

namespace KorvaneModules::KorvaneUI {

// An element animation with an "in" and an "out" direction, run as routines inside fibers.
class BaseElementAnimation : public Engine::ScriptBehaviour {
public:
    // Template settings.
    float duration = 0.0f;

    virtual bool IsActive() const = 0;
    virtual Fibers::Routine AnimateIn() = 0;
    virtual Fibers::Routine AnimateOut() = 0;
    virtual void SetInstantIn() = 0;
    virtual void SetInstantOut() = 0;

protected:
    BaseElementAnimation() = default;
    BaseElementAnimation(const BaseElementAnimation&) = default;
};

// An element animation of one transform, eased by a curve per direction.
class BaseTransformAnimation : public BaseElementAnimation {
public:
    // Template settings.
    Engine::Ref<Engine::Transform> toAnimate;
    Engine::AnimationCurve curveIn;
    Engine::AnimationCurve curveOut;

    // Whether the animated object is itself set active.
    bool IsActive() const override;

protected:
    BaseTransformAnimation() = default;
    BaseTransformAnimation(const BaseTransformAnimation&) = default;
};

} // namespace KorvaneModules::KorvaneUI
