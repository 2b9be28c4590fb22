#pragma once

#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Forward.h"
#include "ui/simple_tooltip/ISimpleToolTip.h"

#include <string>

namespace KorvaneModules::KorvaneUI {

// A speech bubble beside a button: it pops open with a translated text, closes by itself after a
// few seconds or at the next tap anywhere, and draws above its surroundings.
class SimpleToolTip : public Engine::ScriptBehaviour, public MainFlowTabs::ISimpleToolTip {
public:
    enum class AnimState { closed = 0, opening = 1, open = 2, closing = 3 };
    static constexpr int SortingOrder = 1;

    SimpleToolTip() = default;
    SimpleToolTip(const SimpleToolTip& other);

    // Template settings.
    std::string defaultText;
    float autoHideDelay = 5.0f;
    Engine::Ref<Engine::GameObject> rootPivot;
    Engine::Ref<Engine::GameObject> scaleAnimationPivot;
    Engine::AnimationCurve showScaleCurve;
    Engine::AnimationCurve hideScaleCurve;
    Engine::Ref<Engine::UI::Text> textField;

    void Show() override { Show(defaultText); }
    void Show(const std::string& text);
    void Hide();

    AnimState State() const { return animState_; }
    Engine::UI::Canvas* sortingCanvas() const { return sortingCanvas_.get(); }

protected:
    void Awake() override;
    void Update() override;
    // Its animation routines write to this tooltip.
    void OnDestroy() override { animationFiber_.Terminate(); }

private:
    void EnsureRendersOnTop();
    void SetScale(float v);
    Fibers::Routine ShowFlow();
    Fibers::Routine Opening();
    Fibers::Routine WaitOpen();
    Fibers::Routine Closing();

    Fibers::Fiber animationFiber_{Fibers::FiberBucket::Manual};
    AnimState animState_ = AnimState::closed;
    Engine::Ref<Engine::UI::Canvas> sortingCanvas_;
};

} // namespace KorvaneModules::KorvaneUI
