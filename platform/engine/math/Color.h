/*
 * Defines a plain value of four floats whose arithmetic works channel by channel, alpha included,
 * without clamping, so results may leave [0, 1]. It converts implicitly to and from Vector4, and
 * == goes through that conversion to compare approximately, while Equals is exact. The named
 * colours are declared in the struct and defined below it.
 */
#pragma once

#include "platform/engine/math/Vector4.h"

namespace Engine {

// A colour with float channels, usually in [0, 1]; nothing clamps them except where noted.
struct Color {
    // All four start at 0, so a default colour is fully transparent, the same as clear, not opaque
    // black.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    // Leaving alpha out means opaque.
    constexpr Color(float r, float g, float b) : r(r), g(g), b(b), a(1.0f) {}
    constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    float operator[](int index) const;
    float& operator[](int index);

    // A class is incomplete inside its own body and cannot hold constexpr members of its own type,
    // so these are only const here and become constexpr at their definitions.
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color white;
    static const Color black;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // The weights add up to 1, so a grey keeps its level: 0.5 in all three channels gives 0.5.
    // Alpha plays no part.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color linear() const;
    Color gamma() const;

    static constexpr Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside [0, 1] extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8.
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Hue, saturation and value in [0, 1]; alpha 1. Without hdr the channels are clamped to [0, 1].
    static Color HSVToRGB(float H, float S, float V, bool hdr = true);
    // The results come back through the references. Black gives 0 for all three, so its hue does
    // not survive a round trip.
    static void RGBToHSV(Color rgbColor, float& H, float& S, float& V);

    constexpr bool Equals(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Multiplying by white changes nothing, which makes this the operator for tinting.
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Alpha is scaled as well: an opaque colour times 0.5 is half transparent. Use WithAlpha
    // afterwards to restore it.
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return x * d; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    constexpr Color& operator+=(Color o) { return *this = *this + o; }
    constexpr Color& operator*=(Color o) { return *this = *this * o; }
    constexpr Color& operator*=(float d) { return *this = *this * d; }
    // Approximate, as for vectors.
    friend constexpr bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
};

inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
// Not pure (1, 1, 0): green is 235/255 and blue is 4/255.
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
// Its colour channels are 0 too, so blending towards it darkens as well as fades.
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace Engine
