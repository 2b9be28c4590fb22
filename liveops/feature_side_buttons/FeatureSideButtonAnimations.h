#pragma once

#include "core/fibers/Routine.h"

#include <memory>

namespace KorvaneModules::FeatureSideButtonAnimations {

// The side button of a live-ops feature on the home screen, with animations it may owe.
class IFeatureSideButtonAnimator {
public:
    virtual ~IFeatureSideButtonAnimator() = default;
    virtual Fibers::Routine PlayAnimations() = 0;
    virtual bool HasAnimationsToPlay() = 0;
};

class IFeatureSideButtonAnimatorRegistry {
public:
    virtual ~IFeatureSideButtonAnimatorRegistry() = default;
    virtual void Register(std::shared_ptr<IFeatureSideButtonAnimator> animator) = 0;
    virtual void Unregister(const std::shared_ptr<IFeatureSideButtonAnimator>& animator) = 0;
};

// Plays the animations the side buttons owe; the game decides how.
class IFeatureSideButtonAnimationsInvoker {
public:
    virtual ~IFeatureSideButtonAnimationsInvoker() = default;
    virtual Fibers::Routine Run() = 0;
};

} // namespace KorvaneModules::FeatureSideButtonAnimations
