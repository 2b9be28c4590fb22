/*
 * Samples a gradient made of two independent key lists, one for colour and one for alpha. The
 * setters sort each list by time, and Evaluate relies on that order when it runs the same key
 * search over both. The mode decides whether colours step, mix as stored or mix in Oklab; alpha
 * either steps or mixes linearly.
 */
#include "platform/engine/math/Gradient.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

struct Lab {
    float L, a, b;
};

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToGamma(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

Lab ToOklab(Color c) {
    const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // The matrix needs linear light, hence the conversion above. cbrt also accepts negative sums,
    // where pow would give NaN.
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

// Undoes ToOklab step by step, with cubes reversing the cube roots. Nothing is clamped, so a
// channel may end slightly outside [0, 1].
Color FromOklab(Lab lab, float alpha) {
    const float l = lab.L + 0.3963377774f * lab.a + 0.2158037573f * lab.b;
    const float m = lab.L - 0.1055613458f * lab.a - 0.0638541728f * lab.b;
    const float s = lab.L - 0.0894841775f * lab.a - 1.2914855480f * lab.b;
    const float l3 = l * l * l, m3 = m * m * m, s3 = s * s * s;
    return {ToGamma(4.0767416621f * l3 - 3.3077115913f * m3 + 0.2309699292f * s3),
            ToGamma(-1.2684380046f * l3 + 2.6097574011f * m3 - 0.3413193965f * s3),
            ToGamma(-0.0041960863f * l3 - 0.7034186147f * m3 + 1.7076147010f * s3), alpha};
}

Color BlendColors(Color from, Color to, float t, GradientMode mode) {
    // Fixed mode returns from EvaluateKeys before any blending, so this line serves Blend.
    if (mode != GradientMode::PerceptualBlend) return Color::LerpUnclamped(from, to, t);
    const Lab a = ToOklab(from);
    const Lab b = ToOklab(to);
    // The alpha of 1 is a filler that Evaluate overwrites.
    return FromOklab({a.L + (b.L - a.L) * t, a.a + (b.a - a.a) * t, a.b + (b.b - a.b) * t}, 1.0f);
}

// Walks time-ordered keys: the key pair around time and the blend factor between them. Fixed mode
// takes the first key at or after time, so each key's value reaches back to its predecessor.
template <typename Key, typename Value, typename Blend>
Value EvaluateKeys(const std::vector<Key>& keys, float time, GradientMode mode, Value (*valueOf)(const Key&),
                   Blend blend) {
    // The list must not be empty, which Evaluate checks before calling.
    if (time <= keys.front().time) return valueOf(keys.front());
    if (time >= keys.back().time) return valueOf(keys.back());
    // Time now lies strictly between the first and last keys, so next is neither begin() nor end()
    // and has a predecessor.
    const auto next = std::lower_bound(keys.begin(), keys.end(), time,
                                       [](const Key& key, float t) { return key.time < t; });
    // With keys at 0, 0.5 and 1, Fixed mode at 0.3 returns the key at 0.5. An exact hit returns
    // the key's own value, free of blending error.
    if (mode == GradientMode::Fixed || next->time == time) return valueOf(*next);
    const Key& previous = *(next - 1);
    // The divisor is positive because previous.time < time < next->time. Keys at 0.2 and 0.6 give
    // 0.25 at time 0.3.
    const float t = (time - previous.time) / (next->time - previous.time);
    return blend(valueOf(previous), valueOf(*next), t);
}

Color ColorOf(const GradientColorKey& key) {
    return key.color;
}
float AlphaOf(const GradientAlphaKey& key) {
    return key.alpha;
}

} // namespace

Gradient::Gradient()
    : colorKeys_{GradientColorKey(Color::white, 0.0f), GradientColorKey(Color::white, 1.0f)},
      alphaKeys_{GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)} {}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
    // The stable sort keeps the given order of keys that share a time, so a hard edge keeps its
    // direction.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    alphaKeys_ = std::move(keys);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

Color Gradient::Evaluate(float time) const {
    // clamp would let NaN through, so NaN is read as the start.
    time = std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, 1.0f);
    // Without keys a channel group reads as opaque white.
    Color color = Color::white;
    if (!colorKeys_.empty()) {
        color = EvaluateKeys(colorKeys_, time, mode_, &ColorOf,
                             [this](Color a, Color b, float t) { return BlendColors(a, b, t, mode_); });
    }
    // Any alpha stored in the colour keys is discarded; only the alpha keys count.
    color.a = 1.0f;
    if (!alphaKeys_.empty()) {
        color.a = EvaluateKeys(alphaKeys_, time, mode_, &AlphaOf,
                               [](float a, float b, float t) { return a + (b - a) * t; });
    }
    return color;
}

} // namespace Engine
