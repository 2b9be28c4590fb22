/*
 * Declares a scale animation that runs between two settings, one for the shown and one for the
 * hidden end.
 */
#pragma once

#include "platform/engine/math/Vector3.h"
#include "ui/element_animations/BaseElementAnimation.h"

namespace KorvaneModules::KorvaneUI {

// Scales the element between two local scales.
class SimpleScaleAnimation : public BaseTransformAnimation {
public:
    SimpleScaleAnimation() = default;
    SimpleScaleAnimation(const SimpleScaleAnimation&) = default;

    // Template settings.
    Engine::Vector3 scaleIn{1.0f, 1.0f, 1.0f};
    // Serves as the start when animating in and as the end when animating out.
    Engine::Vector3 scaleOut;

    Fibers::Routine AnimateIn() override;
    Fibers::Routine AnimateOut() override;
    void SetInstantIn() override;
    void SetInstantOut() override;
};

} // namespace KorvaneModules::KorvaneUI
