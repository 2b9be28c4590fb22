/*
 * Checks that the screen takes its size from the player's backend, clips the safe area and refuses
 * bad sizes.
 */
#include "platform/engine/loop/Screen.h"

#include "platform/engine/backend/HeadlessBackend.h"
#include "platform/engine/player/Player.h"
#include "tests/platform/engine/core/Recorder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace ScreenTest {

namespace {

using Engine::Rect;
using Engine::Screen;

TEST(ScreenTest, TakesTheBackendSizeAndKeepsTheSafeAreaInside) {
    Engine::Player player(std::make_unique<Engine::HeadlessBackend>(540, 960));
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::orientation(), Engine::ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea().height, 960.0f);

    // Reaches from x -10 to 590, so it is clipped to 0 to 540; y 40 to 920 already fits into 960.
    Screen::SetSafeArea(Rect(-10, 40, 600, 880));
    const Rect area = Screen::safeArea();
    EXPECT_EQ(area.x, 0.0f);
    EXPECT_EQ(area.y, 40.0f);
    EXPECT_EQ(area.width, 540.0f);
    EXPECT_EQ(area.height, 880.0f);

    TestSupport::LogCapture capture;
    // A zero width and a negative DPI are each refused with one logged message, and the old size
    // stays.
    Screen::SetResolution(0, 100);
    Screen::SetDpi(-1.0f);
    EXPECT_EQ(capture.WarningsAndErrors().size(), 2u);
    EXPECT_EQ(Screen::width(), 540);
    Screen::SetResolution(960, 540); // a resize drops the old safe area
    EXPECT_EQ(Screen::orientation(), Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::safeArea().width, 960.0f);
}

} // namespace

} // namespace ScreenTest
