#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"

class VisualSprite;

namespace BoardEngine {

// Lets an animation drive a sprite's colour: the animation writes `color`, and the widget gets
// it whenever it has changed.
class AnimateableColorUIWidget final : public Engine::ScriptBehaviour {
public:
    // Squared distance under which two colours count as equal.
    static constexpr float EqualityThreshold = 9.999999e-11f;

    AnimateableColorUIWidget() = default;
    AnimateableColorUIWidget(const AnimateableColorUIWidget& other)
        : ScriptBehaviour(other), color(other.color), widget(other.widget) {}

    Engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Ref<VisualSprite> widget;

    void UpdateColor();
    Engine::Color LastSetColor() const { return lastSetColor_; }

protected:
    void Start() override { UpdateColor(); }
    // After the frame's animations have written the colour.
    void LateUpdate() override { UpdateColor(); }

private:
    Engine::Color lastSetColor_{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace BoardEngine
