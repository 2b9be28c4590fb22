/*
 * Checks colour conversion, colour blending and gradient sampling against values worked out by
 * hand. Float colours go through Near, which allows a small error per channel, while byte colours
 * are compared exactly because their rounding is part of the contract. The gradient tests share
 * one pattern: set a mode if the default does not suit, hand over colour and alpha keys, then
 * evaluate at chosen times. No state passes from one test to the next.
 */
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Gradient.h"

#include <gtest/gtest.h>

namespace ColorTest {

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Gradient;
using Engine::GradientAlphaKey;
using Engine::GradientColorKey;
using Engine::GradientMode;

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 1e-4f) {
    // A NaN channel makes its comparison false, so a NaN result ends in the failure branch instead
    // of passing unnoticed.
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ") != ("
           << expected.r << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

// Hue is a fraction of a full turn, so red, green and blue sit at 0, 1/3 and 2/3. Hue 1/12 is
// halfway from red to yellow at 1/6, hence green 0.5. With s = 0.5 and v = 1 the lowest channel is
// v * (1 - s) = 0.5, which gives the pale cyan row.
TEST(Color, HSVToRGBTable) {
    struct Case {
        float h, s, v;
        // True lets a value above 1 through, false caps the result at 1; the last two rows differ
        // in this flag alone.
        bool hdr;
        Color expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, true, Color::red},
        {1.0f / 3.0f, 1.0f, 1.0f, true, Color::green},
        {2.0f / 3.0f, 1.0f, 1.0f, true, Color::blue},
        {1.0f, 1.0f, 1.0f, true, Color::red}, // hue 1 wraps to red
        {0.5f, 0.5f, 1.0f, true, {0.5f, 1.0f, 1.0f}},
        {1.0f / 12.0f, 1.0f, 1.0f, true, {1.0f, 0.5f, 0.0f}},
        {0.7f, 0.0f, 0.25f, true, {0.25f, 0.25f, 0.25f}}, // no saturation: grey of the value
        {0.3f, 1.0f, 0.0f, true, Color::black},
        {0.0f, 1.0f, 2.0f, true, {2.0f, 0.0f, 0.0f}},
        {0.0f, 1.0f, 2.0f, false, Color::red},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Color::HSVToRGB(c.h, c.s, c.v, c.hdr), c.expected)) << c.h;
}

TEST(Color, RGBToHSVInvertsHSVToRGB) {
    // Starting at -1, outside the valid range, shows that the call really writes all three
    // outputs.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV({1.0f, 1.0f, 0.0f}, h, s, v);
    // Yellow lies midway between red at 0 and green at 1/3.
    EXPECT_FLOAT_EQ(h, 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    // The outputs still hold yellow's 1/6, 1 and 1, so one left unwritten for black would make the
    // sum below non-zero.
    Color::RGBToHSV(Color::black, h, s, v);
    EXPECT_EQ(h + s + v, 0.0f);
    // Each colour has a different greatest channel (blue, red, green), which selects a different
    // hue sector. The second has less green than blue, so its raw hue is negative and must wrap up
    // to just under 1.
    for (const Color c : {Color(0.2f, 0.4f, 0.9f), Color(0.9f, 0.1f, 0.3f), Color(0.3f, 0.8f, 0.3f)}) {
        Color::RGBToHSV(c, h, s, v);
        EXPECT_TRUE(Near(Color::HSVToRGB(h, s, v), c)) << c.r << ", " << c.g << ", " << c.b;
    }
}

TEST(Color, OperatorsAndHelpers) {
    EXPECT_TRUE(Near(Color::Lerp(Color::black, Color::white, 0.25f), {0.25f, 0.25f, 0.25f, 1.0f}));
    EXPECT_TRUE(Near(Color::Lerp(Color::black, Color::white, 3.0f), Color::white));
    // Nothing is clamped here, neither t nor the result: channels and alpha alike go to 0 + 2 * (1
    // - 0) = 2.
    EXPECT_TRUE(Near(Color::LerpUnclamped(Color::clear, Color::red, 2.0f), {2.0f, 0.0f, 0.0f, 2.0f}));
    // Alpha is multiplied like the other channels: 1 * 0.5 = 0.5.
    EXPECT_TRUE(
        Near(Color(0.5f, 0.5f, 1.0f, 1.0f) * Color(0.5f, 1.0f, 0.5f, 0.5f), {0.25f, 0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(Near(Color::white.WithAlpha(0.3f), {1.0f, 1.0f, 1.0f, 0.3f}));
    // White gives 1 only if the channel weights add up to 1.
    EXPECT_FLOAT_EQ(Color(1.0f, 1.0f, 1.0f).grayscale(), 1.0f);
    // The reds differ by about 4e-6, so operator== has to work with a tolerance.
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f, 1.0f) == Color(0.500004f, 0.5f, 0.5f, 1.0f));
    EXPECT_FALSE(Color::red == Color::green);
    EXPECT_TRUE(Near(Color(0.5f, 0.5f, 0.5f).linear().gamma(), {0.5f, 0.5f, 0.5f, 1.0f}));
}

TEST(Color32, ConversionRoundsClampsAndRoundTrips) {
    const Color32 c = Color(0.5f, 1.2f, -1.0f, std::nanf(""));
    EXPECT_EQ(c, Color32(128, 255, 0, 0)); // 127.5 rounds to the even 128; NaN becomes 0
    // Both kinds of tie appear: 0.1 * 255 = 25.5 goes up to the even 26, and 0.3 * 255 = 76.5 goes
    // down to the even 76.
    EXPECT_EQ(Color32(Color(0.1f, 0.2f, 0.3f, 0.4f)), Color32(26, 51, 76, 102));
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<uint8_t>(value);
        ASSERT_EQ(Color32(Color(Color32(byte, byte, byte, byte))), Color32(byte, byte, byte, byte)) << value;
    }
    // Byte interpolation drops the fraction: 127.5 becomes 127 here, whereas the conversion from
    // Color rounds it to 128.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f), Color32(127, 50, 5, 127));
    // 2 * 255 = 510 must stop at 255 and not wrap round to 254.
    EXPECT_EQ(Color32::LerpUnclamped({0, 0, 0, 0}, {255, 100, 10, 255}, 2.0f), Color32(255, 200, 20, 255));
}

TEST(Gradient, DefaultIsOpaqueWhite) {
    const Gradient g;
    EXPECT_TRUE(Near(g.Evaluate(0.0f), Color::white));
    EXPECT_TRUE(Near(g.Evaluate(0.7f), Color::white));
    // Empty key lists are accepted and read as opaque white, so sampling needs at least no key at
    // all.
    Gradient empty;
    empty.SetKeys({}, {});
    EXPECT_TRUE(Near(empty.Evaluate(0.5f), Color::white));
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    Gradient g;
    // Given out of order on purpose.
    g.SetKeys({{Color::blue, 1.0f}, {Color::red, 0.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 1.0f}});
    // Blue at time 1 was passed first, so finding time 0 in front shows that SetKeys sorts.
    EXPECT_FLOAT_EQ(g.colorKeys().front().time, 0.0f);
    // Colour is a quarter of the way from red to blue, while alpha is halfway between its own keys
    // at 0 and 0.5: 1 down to 0 gives 0.5.
    EXPECT_TRUE(Near(g.Evaluate(0.25f), {0.75f, 0.0f, 0.25f, 0.5f}));
    EXPECT_TRUE(Near(g.Evaluate(0.5f), {0.5f, 0.0f, 0.5f, 0.0f}));
    EXPECT_TRUE(Near(g.Evaluate(-3.0f), {1.0f, 0.0f, 0.0f, 1.0f})); // time clamped to [0, 1]
    // A NaN time reads like time 0.
    EXPECT_TRUE(Near(g.Evaluate(std::nanf("")), {1.0f, 0.0f, 0.0f, 1.0f}));

    // Keys inside the range: before the first and after the last the end keys hold.
    g.SetKeys({{Color::red, 0.2f}, {Color::green, 0.8f}}, {{0.5f, 0.3f}});
    // The single alpha key at 0.3 holds over the whole range, so alpha is 0.5 in all three
    // samples.
    EXPECT_TRUE(Near(g.Evaluate(0.1f), {1.0f, 0.0f, 0.0f, 0.5f}));
    // (0.5 - 0.2) / (0.8 - 0.2) = 0.5, an even mix of red and green.
    EXPECT_TRUE(Near(g.Evaluate(0.5f), {0.5f, 0.5f, 0.0f, 0.5f}));
    EXPECT_TRUE(Near(g.Evaluate(0.9f), {0.0f, 1.0f, 0.0f, 0.5f}));
}

TEST(Gradient, FixedModeTakesTheNextKey) {
    Gradient g;
    g.SetMode(GradientMode::Fixed);
    g.SetKeys({{Color::red, 0.5f}, {Color::blue, 1.0f}}, {{1.0f, 0.0f}, {0.2f, 0.6f}});
    // Colour takes the key at 0.5 and alpha the key at 0.6, each the first one not before time
    // 0.3.
    EXPECT_TRUE(Near(g.Evaluate(0.3f), {1.0f, 0.0f, 0.0f, 0.2f}));
    // A time exactly on a key still belongs to that key; blue starts only after 0.5.
    EXPECT_TRUE(Near(g.Evaluate(0.5f), {1.0f, 0.0f, 0.0f, 0.2f}));
    EXPECT_TRUE(Near(g.Evaluate(0.6f), {0.0f, 0.0f, 1.0f, 0.2f}));
    // Alpha has a key right at 0 and takes its 1, while colour still looks ahead to red at 0.5.
    EXPECT_TRUE(Near(g.Evaluate(0.0f), {1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST(Gradient, PerceptualBlendMixesInOklab) {
    Gradient g;
    g.SetMode(GradientMode::PerceptualBlend);
    // Black and white carry no hue, so only lightness changes between them. A plain channel blend
    // would give 0.5 halfway, far outside the tolerance used below.
    g.SetKeys({{Color::black, 0.0f}, {Color::white, 1.0f}}, {{1.0f, 0.0f}});
    EXPECT_TRUE(Near(g.Evaluate(0.0f), Color::black));
    EXPECT_TRUE(Near(g.Evaluate(1.0f), Color::white));
    // Lightness 0.5 halfway: linear 0.5^3 = 0.125, in sRGB 1.055 * 0.125^(1/2.4) - 0.055 = 0.3886.
    EXPECT_TRUE(Near(g.Evaluate(0.5f), {0.3886f, 0.3886f, 0.3886f, 1.0f}, 1e-3f));
}

} // namespace

} // namespace ColorTest
