#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/PointerEventData.h"

namespace KorvaneModules::KorvaneUI {

class LumaImage;

// Draws nothing but is hit by pointer raycasts like any visible graphic.
class Touchable final : public Engine::UI::Graphic {
public:
    Touchable() = default;
    Touchable(const Touchable&) = default;
    bool HasCustomMesh() const override { return true; }

protected:
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;
};

// A large invisible area that presses, releases, clicks and highlights a smaller button.
class ButtonTouchArea final : public Engine::ScriptBehaviour,
                              public Engine::UI::IPointerDownHandler,
                              public Engine::UI::IPointerUpHandler,
                              public Engine::UI::IPointerClickHandler,
                              public Engine::UI::IPointerEnterHandler,
                              public Engine::UI::IPointerExitHandler {
public:
    ButtonTouchArea() = default;
    ButtonTouchArea(const ButtonTouchArea&) = default;

    // Template setting.
    Engine::Ref<Engine::UI::Button> targetButton;

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::UI::PointerEventData& eventData) override;
    void OnPointerExit(Engine::UI::PointerEventData& eventData) override;

private:
    // The button when it is active and enabled; events for any other are dropped.
    Engine::UI::Button* LiveButton() const;
};

} // namespace KorvaneModules::KorvaneUI

namespace KorvaneModules::Account {

// Swaps a gradient-mapped image between two gradients as its button is pressed and released.
class ButtonPressGradientSwapper final : public Engine::ScriptBehaviour {
public:
    ButtonPressGradientSwapper() = default;
    ButtonPressGradientSwapper(const ButtonPressGradientSwapper&) = default;

    // Template settings.
    Engine::Ref<KorvaneUI::LumaImage> targetImage;
    Engine::Gradient normalGradient;
    Engine::Gradient pressedGradient;

    void SetNormalGradient();
    void SetPressedGradient();
};

// Shows one of two looks while its button is up or down.
class SimpleButtonAnimator final : public Engine::ScriptBehaviour {
public:
    SimpleButtonAnimator() = default;
    SimpleButtonAnimator(const SimpleButtonAnimator&) = default;

    // Template settings.
    Engine::Ref<Engine::GameObject> pointerUpVisual;
    Engine::Ref<Engine::GameObject> pointerDownVisual;

    void OnPointerDown();
    void OnPointerUp();

protected:
    void Awake() override { OnPointerUp(); }
    void OnEnable() override { OnPointerUp(); }

private:
    void Show(bool down);
};

} // namespace KorvaneModules::Account
