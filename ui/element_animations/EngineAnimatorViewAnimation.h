#pragma once

#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "platform/engine/core/Component.h"

#include <string>

namespace Engine {
class Animator;
}

namespace KorvaneModules::KorvaneUI {

// A view's reveal animator playing named states of the engine animator on its object.
class EngineAnimatorViewAnimation : public Engine::ScriptBehaviour,
                                    public CanvasViewPresentation::IViewRevealAnimator {
public:
    EngineAnimatorViewAnimation() = default;
    EngineAnimatorViewAnimation(const EngineAnimatorViewAnimation&) = default;

    // Template settings.
    std::string inAnimation = "in";
    std::string outAnimation = "out";

    // Looked up on every use.
    Engine::Animator* Anim() const;

    Fibers::Routine AnimateIn() override { return Play(inAnimation); }
    Fibers::Routine AnimateOut() override { return Play(outAnimation); }

private:
    Fibers::Routine Play(std::string state);
};

} // namespace KorvaneModules::KorvaneUI
