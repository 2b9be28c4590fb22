/*
 * Implements the colour's checked indexing, the sRGB curve in both directions and the conversions
 * to and from HSV. Alpha passes through linear() and gamma() unchanged, HSVToRGB sets it to 1 and
 * RGBToHSV ignores it.
 */
#include "platform/engine/math/Color.h"

#include "platform/system/Exceptions.h"

namespace Engine {

namespace {

float GammaToLinear(float c) {
    // Negative channels take this straight part too, so pow does not get a negative base.
    if (c <= 0.04045f) return c / 12.92f;
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToGamma(float c) {
    if (c <= 0.0031308f) return c * 12.92f;
    return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Hue is counted in sixths of the circle: offset is 0, 2 or 4 for dominant red, green or blue, and
// the other two channels push it up or down by at most 1. For (1, 0, 0.5) that is 0 + (0 - 0.5) /
// 1 = -0.5, then -0.083, which wraps to 0.917.
void RGBToHSVHelper(float offset, float dominant, float colorOne, float colorTwo, float& H, float& S,
                    float& V) {
    V = dominant;
    // Black has no hue or saturation, and S would divide by zero.
    if (V == 0.0f) {
        S = 0.0f;
        H = 0.0f;
        return;
    }
    const float smallest = Mathf::Min(colorOne, colorTwo);
    const float diff = V - smallest;
    if (diff != 0.0f) {
        S = diff / V;
        H = offset + (colorOne - colorTwo) / diff;
    } else {
        S = 0.0f;
        H = offset + (colorOne - colorTwo);
    }
    H /= 6.0f;
    if (H < 0.0f) H += 1.0f;
}

} // namespace

float Color::operator[](int index) const {
    // The cast lets both overloads share one range check; nothing is written through it.
    return const_cast<Color&>(*this)[index];
}

float& Color::operator[](int index) {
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
        throw System::IndexOutOfRangeException("Invalid Color index(" + std::to_string(index) + ")!");
    }
}

Color Color::linear() const {
    return {GammaToLinear(r), GammaToLinear(g), GammaToLinear(b), a};
}
Color Color::gamma() const {
    return {LinearToGamma(r), LinearToGamma(g), LinearToGamma(b), a};
}

Color Color::HSVToRGB(float H, float S, float V, bool hdr) {
    Color result = white;
    if (S == 0.0f) {
        result = {V, V, V, 1.0f};
    } else if (V == 0.0f) {
        result = black;
    } else {
        const float h6 = H * 6.0f;
        const float sector = Mathf::Floor(h6);
        const float t = h6 - sector;
        // Within a sector f1 is the lowest channel, f2 falls and f3 rises. H = 0.5 with S = V = 1
        // gives sector 3, t = 0, f1 = 0 and f2 = 1, which is cyan.
        const float f1 = V * (1.0f - S);
        const float f2 = V * (1.0f - S * t);
        const float f3 = V * (1.0f - S * (1.0f - t));
        // Hue 1 lands in sector 6 and a slightly negative hue in -1: both wrap to the red ends.
        const int index = std::isfinite(sector) ? static_cast<int>(Mathf::Clamp(sector, -1.0f, 6.0f)) : 0;
        // A NaN or infinite hue has become sector 0, as casting it to int would be undefined.
        switch (index) {
        case 0:
            result = {V, f3, f1, 1.0f};
            break;
        case 1:
            result = {f2, V, f1, 1.0f};
            break;
        case 2:
            result = {f1, V, f3, 1.0f};
            break;
        case 3:
            result = {f1, f2, V, 1.0f};
            break;
        case 4:
            result = {f3, f1, V, 1.0f};
            break;
        case 5:
            result = {V, f1, f2, 1.0f};
            break;
        case 6:
            result = {V, f3, f1, 1.0f};
            break;
        // Only sector -1 gets here, and it mixes like sector 5.
        default:
            result = {V, f1, f2, 1.0f};
            break;
        }
        if (!hdr) {
            result.r = Mathf::Clamp01(result.r);
            result.g = Mathf::Clamp01(result.g);
            result.b = Mathf::Clamp01(result.b);
        }
    }
    return result;
}

void Color::RGBToHSV(Color rgbColor, float& H, float& S, float& V) {
    // Ties fall through to a later branch, so greys reach the red one and get hue 0.
    if (rgbColor.b > rgbColor.g && rgbColor.b > rgbColor.r)
        RGBToHSVHelper(4.0f, rgbColor.b, rgbColor.r, rgbColor.g, H, S, V);
    else if (rgbColor.g > rgbColor.r)
        RGBToHSVHelper(2.0f, rgbColor.g, rgbColor.b, rgbColor.r, H, S, V);
    else
        RGBToHSVHelper(0.0f, rgbColor.r, rgbColor.g, rgbColor.b, H, S, V);
}

} // namespace Engine
