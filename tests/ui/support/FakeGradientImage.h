#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Gradient.h"
#include "ui/buttons/IGradientMappedImage.h"

#include <optional>

namespace UiWidgetTests {

// Records the look a button last asked of its gradient-mapped image.
class FakeGradientImage final : public Engine::Behaviour, public Code::UI::IGradientMappedImage {
public:
    void SetGradient(const Engine::Gradient& value) override {
        gradient = value;
        ++gradientSets;
    }
    void SetGradientBlend(const Engine::Gradient& fromValue, const Engine::Gradient& toValue,
                          float t) override {
        from = fromValue;
        to = toValue;
        blend = t;
        ++blendSets;
    }

    std::optional<Engine::Gradient> gradient;
    std::optional<Engine::Gradient> from, to;
    float blend = -1.0f;
    int gradientSets = 0;
    int blendSets = 0;
};

// A gradient that tells one look from another.
inline Engine::Gradient SolidGradient(Engine::Color color) {
    Engine::Gradient gradient;
    gradient.SetColorKeys({{color, 0.0f}, {color, 1.0f}});
    return gradient;
}

} // namespace UiWidgetTests
