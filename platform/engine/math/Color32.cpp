/*
 * Turns float colours into bytes, blends byte colours and gives checked access by index.
 * Conversion rounds, while blending drops the fraction.
 */
#include "platform/engine/math/Color32.h"

#include "platform/system/Exceptions.h"

namespace Engine {

namespace {

// Casting a float outside the byte range is undefined, so both ends are settled before the cast.
uint8_t ToByte(float value) {
    if (!(value > 0.0f)) return 0; // also NaN
    if (value >= 255.0f) return 255;
    return static_cast<uint8_t>(value);
}

uint8_t ChannelFromFloat(float c) {
    // 0.25 gives 63.75 and becomes 64.
    return ToByte(Mathf::Round(Mathf::Clamp01(c) * 255.0f));
}

uint8_t LerpChannel(uint8_t a, uint8_t b, float t) {
    // b - a is computed as int and may be negative: from 200 to 100 with t = 0.25 gives 175.
    return ToByte(static_cast<float>(a) + static_cast<float>(b - a) * t);
}

} // namespace

Color32::Color32(Color c)
    : r(ChannelFromFloat(c.r)), g(ChannelFromFloat(c.g)), b(ChannelFromFloat(c.b)), a(ChannelFromFloat(c.a)) {
}

uint8_t Color32::operator[](int index) const {
    return const_cast<Color32&>(*this)[index];
}

uint8_t& Color32::operator[](int index) {
    switch (index) {
    case 0:
        return r;
    case 1:
        return g;
    case 2:
        return b;
    case 3:
        return a;
    default:
        throw System::IndexOutOfRangeException("Invalid Color32 index(" + std::to_string(index) + ")!");
    }
}

Color32 Color32::LerpUnclamped(Color32 x, Color32 y, float t) {
    return {LerpChannel(x.r, y.r, t), LerpChannel(x.g, y.g, t), LerpChannel(x.b, y.b, t),
            LerpChannel(x.a, y.a, t)};
}

} // namespace Engine
