/*
 * Checks the game clock by stepping a player with chosen frame lengths. Each frame's time is
 * capped, scaled and added to a remainder, from which whole fixed steps of 0.02 s are taken. Hooks
 * on the fixed step count them.
 */
#include "platform/engine/loop/Time.h"

#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>
#include <vector>

namespace TimeTest {

namespace {

using Engine::Player;
using Engine::Time;

struct FixedStepCase {
    const char* name;
    // Frame lengths in seconds; expectedSteps needs one entry for each, since both are read with
    // the same index.
    std::vector<double> frames;
    std::vector<int> expectedSteps;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FixedStepCase& c, std::ostream* os) {
    *os << c.name;
}

class FixedStepTest : public testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepTest, AccumulatesFixedStepsAcrossFrames) {
    Player player;
    int steps = 0;
    auto hook = player.AddHook(Engine::FramePoint::FixedStep, [&] {
        EXPECT_TRUE(Time::inFixedTimeStep());
        // Inside a fixed step deltaTime gives the step's length, not the frame's.
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
        ++steps;
    });
    const auto& c = GetParam();
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        steps = 0;
        player.Step(c.frames[i]);
        EXPECT_EQ(steps, c.expectedSteps[i]) << "frame " << i;
    }
    EXPECT_FALSE(Time::inFixedTimeStep());
}

// In "sixtieths" the time on hand is 0.0167, 0.0333, 0.03 and 0.0267 s, so only the first frame
// falls short of a step.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    testing::Values(FixedStepCase{"exact", {0.02, 0.02, 0.02}, {1, 1, 1}},
                    // 0.01 + 0.01 must add up to a whole step, not fall short by float error.
                    FixedStepCase{"halves", {0.01, 0.01, 0.01, 0.01}, {0, 1, 0, 1}},
                    FixedStepCase{"remainder carried", {0.05, 0.05, 0.03}, {2, 3, 1}},
                    FixedStepCase{"sixtieths", {1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60}, {0, 1, 1, 1}},
                    // A 2 s hitch is cut to maximumDeltaTime (0.3333 s): 16 steps, remainder 0.0133.
                    FixedStepCase{"capped hitch", {2.0, 0.01}, {16, 1}},
                    FixedStepCase{"zero and bad frames", {0.0, -1.0, 0.02}, {0, 0, 1}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "capped hitch" becomes
        // "capped_hitch".
        std::string name = info.param.name;
        for (auto& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(TimeTest, ClockAdvancesOnlyWhenStepped) {
    Player player;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    player.Step(0.1);
    player.Step(0.5); // capped
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_NEAR(Time::time(), 0.4333, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 0.4333, 1e-5);
    // Real time is not capped: it is what the frames really took.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.6, 1e-5);
    EXPECT_NEAR(Time::deltaTime(), 0.3333, 1e-6);
    // 0.4333 s holds 21 whole steps of 0.02 s, which make 0.42.
    EXPECT_NEAR(Time::fixedTime(), 0.42, 1e-6);
}

TEST(TimeTest, TimeScaleScalesGameTimeButNotUnscaledTime) {
    Player player;
    Time::SetTimeScale(0.5f);
    int steps = 0;
    auto hook = player.AddHook(Engine::FramePoint::FixedStep, [&] { ++steps; });
    player.Step(0.08);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.04f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.08f);
    // 0.08 s at half speed is 0.04 s of game time, which is two steps.
    EXPECT_EQ(steps, 2);
    Time::SetTimeScale(0.0f);
    player.Step(0.08);
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(Time::time(), 0.04f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.16f);
}

TEST(TimeTest, BadSettingsAreIgnored) {
    Player player;
    Time::SetFixedDeltaTime(0.0f);
    Time::SetFixedDeltaTime(-1.0f);
    Time::SetTimeScale(-2.0f);
    // NaN compares false with every number, so a plain check for values below zero would let it
    // through.
    Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    Time::SetFixedDeltaTime(0.05f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.05f);
}

} // namespace

} // namespace TimeTest
