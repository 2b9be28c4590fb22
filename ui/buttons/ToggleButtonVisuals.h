#pragma once

#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Forward.h"

#include <vector>

namespace Code::UI {

class ToggleGradientImage;

// How a toggle shows its state; the base shows nothing.
class ToggleButtonVisuals : public Engine::ScriptBehaviour {
public:
    virtual void SetState(bool isOn);

protected:
    ToggleButtonVisuals() = default;
};

// One object shown while on, another while off.
class ToggleButtonVisualStates final : public ToggleButtonVisuals {
public:
    ToggleButtonVisualStates() = default;

    // Template settings.
    Engine::Ref<Engine::GameObject> onState;
    Engine::Ref<Engine::GameObject> offState;

    void SetState(bool isOn) override;
};

// Gradient images that jump to the state's look, and an object shown only while off.
class ToggleButtonGradientVisuals final : public ToggleButtonVisuals {
public:
    ToggleButtonGradientVisuals() = default;

    // Template settings.
    std::vector<Engine::Ref<ToggleGradientImage>> gradientImages;
    Engine::Ref<Engine::GameObject> offStateObject;

    void SetState(bool isOn) override;
};

// A pill whose pin slides between two rest positions while the captions cross-fade and the
// gradients blend, on a fiber of its own stepped every rendered frame in unscaled time. The first
// state it gets, and any state it gets while inactive, is shown without animation.
class TogglePillVisuals final : public ToggleButtonVisuals {
public:
    TogglePillVisuals();
    ~TogglePillVisuals() override;

    // Template settings.
    Engine::Ref<Engine::UI::RectTransform> pin;
    Engine::Ref<Engine::UI::RectTransform> onPinPivot;
    Engine::Ref<Engine::UI::RectTransform> offPinPivot;
    std::vector<Engine::Ref<ToggleGradientImage>> gradientImages;
    Engine::Ref<Engine::GameObject> onLabel;
    Engine::Ref<Engine::GameObject> offLabel;
    float transitionDuration = 0.28f;

    void SetState(bool isOn) override;

    bool IsTransitionRunning() const { return !transitionFiber_.IsTerminated(); }
    bool HasTargetState() const { return hasTargetState_; }
    bool IsTargetOn() const { return isTargetOn_; }
    bool CanAnimateTransition() const { return canAnimateTransition_; }

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Fibers::Routine AnimateTransition(bool isOn);
    void ApplyImmediately(bool isOn);
    Engine::Vector2 PivotOf(bool isOn) const;

    // Found on the caption objects when the component awakens.
    Engine::Ref<Engine::UI::Graphic> onLabelGraphic_;
    Engine::Ref<Engine::UI::Graphic> offLabelGraphic_;
    Fibers::Fiber transitionFiber_{Fibers::FiberBucket::Manual};
    bool hasTargetState_ = false;
    bool isTargetOn_ = false;
    bool canAnimateTransition_ = false;
};

} // namespace Code::UI
