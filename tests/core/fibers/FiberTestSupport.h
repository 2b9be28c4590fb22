/*
 * Lets a test drive fibers with no engine behind them. The fixture points the callbacks of the
 * shared FiberEnvironment at its own frames member, so a test changes what fibers see by assigning
 * to that struct. SetUp first copies the environment it found, and TearDown puts that copy back.
 */
#pragma once

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace FiberTests {

using Events = std::shared_ptr<std::vector<std::string>>;

inline Events NewEvents() {
    return std::make_shared<std::vector<std::string>>();
}

// Frames under the test's control: a fixed frame time and scripted input.
struct TestFrames {
    float deltaTime = 0.1f;
    float realtime = 0;
    int frameCount = 0;
    bool click = false;
    bool mouseHeld = false;
};

class FiberTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Fibers::FiberEnvironment::Current();
        auto& env = Fibers::FiberEnvironment::Current();
        // Each callback reads frames through this when it is called, so a value set between two
        // steps counts from the next step.
        env.deltaTime = [this] { return frames.deltaTime; };
        env.realtimeSinceStartup = [this] { return frames.realtime; };
        env.frameCount = [this] { return frames.frameCount; };
        env.clickToFinishPressed = [this] { return frames.click; };
        env.primaryMouseHeld = [this] { return frames.mouseHeld; };
    }
    void TearDown() override { Fibers::FiberEnvironment::Current() = saved_; }

    TestFrames frames;

private:
    Fibers::FiberEnvironment saved_;
};

} // namespace FiberTests
