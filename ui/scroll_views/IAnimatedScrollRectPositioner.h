#pragma once

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"

namespace KorvaneModules::KorvaneUI {

// The axis of an animated scroll view. A value of 0 is always the start of the list: its left
// end, or its top.
class IAnimatedScrollRectPositioner {
public:
    virtual ~IAnimatedScrollRectPositioner() = default;
    // The scroll view's normalised position when the axis position should become `value`.
    virtual Engine::Vector2 ApplyNormalizedPosition(Engine::Vector2 current, float value) const = 0;
    virtual float GetRectSize(const Engine::Rect& rect) const = 0;
};

class HorizontalAnimatedScrollRectPositioner final : public IAnimatedScrollRectPositioner {
public:
    Engine::Vector2 ApplyNormalizedPosition(Engine::Vector2 current, float value) const override {
        return {value, current.y};
    }
    float GetRectSize(const Engine::Rect& rect) const override { return rect.width; }
};

class VerticalAnimatedScrollRectPositioner final : public IAnimatedScrollRectPositioner {
public:
    Engine::Vector2 ApplyNormalizedPosition(Engine::Vector2 current, float value) const override {
        return {current.x, 1.0f - value};
    }
    float GetRectSize(const Engine::Rect& rect) const override { return rect.height; }
};

} // namespace KorvaneModules::KorvaneUI
