#pragma once

#include "platform/engine/math/Color.h"

#include <vector>

namespace Engine {

enum class GradientMode {
    Blend = 0,
    Fixed = 1,
    // Blends in a perceptually uniform colour space (Oklab) instead of plain RGB.
    PerceptualBlend = 2,
};

struct GradientColorKey {
    Color color;
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Color color, float time) : color(color), time(time) {}
    friend constexpr bool operator==(const GradientColorKey& a, const GradientColorKey& b) {
        return a.color.Equals(b.color) && a.time == b.time;
    }
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha, float time) : alpha(alpha), time(time) {}
    friend constexpr bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

// Colour keys and alpha keys over times in [0, 1], each list kept in time order. A new gradient
// is opaque white from 0 to 1.
class Gradient {
public:
    Gradient();

    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    void SetColorKeys(std::vector<GradientColorKey> keys);
    void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    GradientMode mode() const { return mode_; }
    void SetMode(GradientMode mode) { mode_ = mode; }

    friend bool operator==(const Gradient&, const Gradient&) = default;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

} // namespace Engine
