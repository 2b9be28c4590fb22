#pragma once

#include "platform/engine/math/Color.h"

#include <cstdint>

namespace Engine {

// A colour with byte channels. Conversion from Color clamps to [0, 1] and rounds to the nearest
// byte (NaN becomes 0).
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
    Color32(Color c);
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    uint8_t operator[](int index) const;
    uint8_t& operator[](int index);

    static Color32 Lerp(Color32 a, Color32 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Out-of-range results saturate to [0, 255].
    static Color32 LerpUnclamped(Color32 a, Color32 b, float t);

    friend constexpr bool operator==(Color32 x, Color32 y) = default;
};

} // namespace Engine
