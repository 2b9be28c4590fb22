/*
 * Checks the frame rate overlay on two levels. The counter is first fed samples by hand to test
 * its average, colours and number format; then the overlay runs inside a headless player, where a
 * Step is one frame of the given length and the drawing is read back from the recorded GUI calls.
 * That record covers the latest frame, so it must be read before the next Step. The overlay is a
 * shared instance, which the fixture fetches once the player exists.
 */
#include "devtools/fps_overlay/FPSOverlay.h"

#include "platform/engine/backend/HeadlessBackend.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/imgui/GUI.h"
#include "platform/engine/player/Player.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace FPSOverlayTest {

namespace {

using namespace BoardEngine::FPSOverlay;
using Engine::Color;
using Engine::GUI;
using Engine::GUICall;

const Color kGreen(0, 1, 0, 1);
const Color kYellow(1, 0.92156863f, 0.015686275f, 1);
const Color kRed(1, 0, 0, 1);

// The thresholds are seconds per frame: about 0.033 for the low one and 0.067 for the high one, so
// larger values are worse.
PerformanceCounter FrameTimeCounter() {
    return PerformanceCounter("Frame Time", 1.0 / 30.0, 1.0 / 15.0, "0.000");
}

// The bars are the last 30 texture calls of the counter's drawing.
std::vector<GUICall> Bars(const std::vector<GUICall>& calls) {
    std::vector<GUICall> bars;
    for (const auto& c : calls)
        if (c.kind == GUICall::Kind::Texture) bars.push_back(c);
    // Counting from the end skips textures drawn before the bars. The frame must hold at least
    // NUM_SAMPLES texture calls, or the start would lie before the vector.
    return {bars.end() - PerformanceCounter::NUM_SAMPLES, bars.end()};
}

TEST(PerformanceCounterTest, AverageCountsOnlyTheFramesSampledSoFarAndTheOldestDropsOut) {
    PerformanceCounter counter = FrameTimeCounter();
    // With no samples yet the average may be zero divided by zero or a plain zero; both are
    // accepted.
    EXPECT_TRUE(std::isnan(counter.Average()) || counter.Average() == 0.0);
    counter.AddSample(0.02);
    counter.AddSample(0.04);
    // The sum 0.06 is divided by the 2 samples taken. Dividing by all 30 slots would give 0.002.
    EXPECT_DOUBLE_EQ(counter.Average(), 0.03);
    EXPECT_DOUBLE_EQ(counter.Samples().back(), 0.04);
    // A full window of new samples pushes out both 0.02 and 0.04, so any remainder of them would
    // lift the average above 0.01.
    for (int i = 0; i < PerformanceCounter::NUM_SAMPLES; ++i)
        counter.AddSample(0.01);
    EXPECT_DOUBLE_EQ(counter.Average(), 0.01);
    EXPECT_DOUBLE_EQ(counter.MaxValue(), 1.0 / 15.0)
        << "the largest sample seen starts at the high threshold";
    // The samples so far stayed below 1/15, so this is the first one to raise the maximum.
    counter.AddSample(0.2);
    EXPECT_DOUBLE_EQ(counter.MaxValue(), 0.2);
}

TEST(PerformanceCounterTest, ColoursAgainstTheThresholds) {
    const PerformanceCounter counter = FrameTimeCounter();
    struct Case {
        double value;
        Color expected;
    };
    // A value equal to a threshold takes the worse colour: exactly 1/30 is already yellow and
    // exactly 1/15 already red.
    for (const Case& c : std::vector<Case>{{0.0, kGreen},
                                           {1.0 / 60.0, kGreen},
                                           {1.0 / 30.0, kYellow},
                                           {0.05, kYellow},
                                           {1.0 / 15.0, kRed},
                                           {0.2, kRed}}) {
        EXPECT_EQ(counter.GetColour(c.value), c.expected) << c.value;
    }
    // With a negative high threshold the counter does not colour at all: 5.0 exceeds both
    // thresholds and still comes out white.
    const PerformanceCounter plain("x", 0.0, -1.0, "0");
    EXPECT_EQ(plain.GetColour(5.0), Color(1, 1, 1, 1));
}

TEST(PerformanceCounterTest, FormatsWithZeroPatterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // Zeros before the point set the least number of whole digits and zeros after it the decimals,
    // so 120 is not cut and 5.25 is padded to 05.2. The value 5.25 is exact in binary, a true tie,
    // and it goes down to the even digit. NaN ignores the pattern.
    for (const Case& c : std::vector<Case>{{60.0, "00.0", "60.0"},
                                           {5.25, "00.0", "05.2"},
                                           {120.0, "00.0", "120.0"},
                                           {1.0 / 60.0, "0.000", "0.017"},
                                           {NAN, "0.000", "NaN"}}) {
        EXPECT_EQ(FormatFixed(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
    }
}

class FPSOverlayTest : public ::testing::Test {
protected:
    // A screen of 1000 by 1000 makes the layout easy to read: 0.075 of the width is 75 pixels and
    // 0.24 is 240. The player is declared first so that it exists before the overlay is fetched.
    Engine::Player player{std::make_unique<Engine::HeadlessBackend>(1000, 1000)};
    FPSOverlay& overlay = FPSOverlay::Instance();
};

TEST_F(FPSOverlayTest, SixtyFramesASecondDrawGreenBarsAndTheLabel) {
    overlay.SetVisible(true);
    for (int i = 0; i < PerformanceCounter::NUM_SAMPLES; ++i)
        player.Step(1.0 / 60.0);
    const auto& calls = GUI::calls();
    // Searches by the kind of call through a projection, so the test does not depend on how many
    // calls come before the label.
    const auto label = std::ranges::find(calls, GUICall::Kind::Label, &GUICall::kind);
    ASSERT_NE(label, calls.end());
    EXPECT_EQ(label->text, " FPS:60.0 Frame Time 0.017");
    EXPECT_EQ(label->style.fontSize, 20);
    EXPECT_EQ(label->style.fontStyle, Engine::UI::FontStyle::Bold);
    // The background panel over (0.075 W, 15, 0.24 W, 0.06 H).
    EXPECT_EQ(calls.front().rect, Engine::Rect(75, 15, 240, 60));
    EXPECT_EQ(calls.front().color, Color(0.2f, 0.2f, 0.2f, 0.5f));
    for (const auto& bar : Bars(calls))
        EXPECT_EQ(bar.color, kGreen);
}

TEST_F(FPSOverlayTest, BarsScaleToOneAndAHalfTimesTheHighThresholdAndStandOnTheBottom) {
    overlay.SetVisible(true);
    // Frames of 0.05, 0.08 and 0.2 s become the last three samples.
    for (double dt : {0.05, 0.08, 0.2})
        player.Step(dt);
    const auto bars = Bars(GUI::calls());
    const float textHeight = 20 * Engine::UI::Text::kLineHeightPerEm;
    // The text line takes the top of the 60 pixel panel and the bars share what is left.
    const float space = 60 - textHeight;
    struct Expected {
        Color color;
        float fraction;
    };
    // Full height stands for 1.5 * 1/15 = 0.1 s. So 0.05 s gives half, 0.08 s gives 0.8, and 0.2 s
    // would give 2 but is held at 1.
    const Expected expected[3] = {{kYellow, 0.5f}, {kRed, 0.8f}, {kRed, 1.0f}};
    for (int k = 0; k < 3; ++k) {
        // The newest sample is the rightmost bar, so the three steps land in slots 27, 28 and 29
        // of 30.
        const GUICall& bar = bars[static_cast<std::size_t>(27 + k)];
        EXPECT_EQ(bar.color, expected[k].color) << k;
        EXPECT_NEAR(bar.rect.height, expected[k].fraction * space, 1e-3) << k;
        // GUI y grows downwards: top plus height must meet the panel's lower edge at 75, whatever
        // the bar's height.
        EXPECT_NEAR(bar.rect.y + bar.rect.height, 15 + 60, 1e-3) << k;
        // The panel's 240 pixels divided by 30 bars make 8 pixels a bar.
        EXPECT_FLOAT_EQ(bar.rect.x, 75 + 8.0f * static_cast<float>(27 + k));
        EXPECT_FLOAT_EQ(bar.rect.width, 8.0f);
    }
    // Frames not sampled yet have no bar height.
    EXPECT_FLOAT_EQ(bars.front().rect.height, 0.0f);
}

TEST_F(FPSOverlayTest, HiddenItNeitherSamplesNorDraws) {
    // Nothing has made the overlay visible in this test, so the step must leave both the GUI and
    // the samples alone.
    player.Step(0.05);
    EXPECT_TRUE(GUI::calls().empty());
    EXPECT_DOUBLE_EQ(overlay.FrametimeCounter().Samples().back(), 0.0);
    overlay.Toggle();
    player.Step(0.05);
    EXPECT_FALSE(GUI::calls().empty());
    overlay.Toggle();
    player.Step(0.05);
    EXPECT_TRUE(GUI::calls().empty());
}

TEST_F(FPSOverlayTest, InfoTextIsDrawnUnderTheCounterAndTheSameTextKeepsTheBox) {
    overlay.SetVisible(true);
    overlay.SetInfoText("1.2.3");
    player.Step(1.0 / 60.0);
    const auto& calls = GUI::calls();
    const GUICall& info = calls.back();
    EXPECT_EQ(info.kind, GUICall::Kind::Label);
    EXPECT_EQ(info.text, "1.2.3");
    EXPECT_FLOAT_EQ(info.rect.x, 75.0f);
    // The panel height with a tenth added, plus the top margin: 66 + 15 = 81.
    EXPECT_FLOAT_EQ(info.rect.y, 60 * 1.1f + 15);
    // Copied by value, because info refers into the call list, which the next Step fills anew.
    const Engine::Rect before = info.rect;
    overlay.SetInfoText("1.2.3");
    player.Step(1.0 / 60.0);
    EXPECT_EQ(GUI::calls().back().rect, before);
    // Without the counter the box moves up to the top margin.
    FPSOverlay::showFPS = false;
    player.Step(1.0 / 60.0);
    // Set back before the assertion below, since the flag is static and a failed ASSERT would
    // leave the test early.
    FPSOverlay::showFPS = true;
    ASSERT_EQ(GUI::calls().size(), 2u);
    EXPECT_FLOAT_EQ(GUI::calls().back().rect.y, 15.0f);
}

TEST_F(FPSOverlayTest, ADestroyedOverlayIsReplacedByAFreshHiddenOne) {
    overlay.SetVisible(true);
    overlay.SetInfoText("x");
    player.Step(0.02);
    // From here on the fixture's overlay reference must not be used, so the checks below go
    // through a newly fetched instance.
    Engine::Object::Destroy(overlay.gameObject());
    player.Step(0.02);
    FPSOverlay& fresh = FPSOverlay::Instance();
    EXPECT_FALSE(fresh.Visible());
    EXPECT_EQ(fresh.Info(), nullptr);
    EXPECT_DOUBLE_EQ(fresh.FrametimeCounter().Samples().back(), 0.0);
}

} // namespace

} // namespace FPSOverlayTest
