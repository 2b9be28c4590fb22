#pragma once

#include "platform/engine/math/Rect.h"

namespace Engine {

enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

// The output surface: the window in a windowed run, a phone-sized virtual screen headless.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 420.0f;

    static int width();
    static int height();
    static float dpi();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    // Which orientations auto-rotation may turn to; all four unless the game says otherwise.
    static bool autorotateToPortrait();
    static bool autorotateToPortraitUpsideDown();
    static bool autorotateToLandscapeLeft();
    static bool autorotateToLandscapeRight();
    static void SetAutorotate(ScreenOrientation orientation, bool allowed);
    // Seconds of idle before the display dims; NeverSleep keeps it on.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);
    // The part of the screen not covered by notches or rounded corners; the whole screen unless
    // set, and kept inside the screen.
    static Rect safeArea();
    static void SetSafeArea(Rect area);

    // Backends and tests. Sizes below 1 are refused (logged); a resize resets the safe area.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void Reset();
};

} // namespace Engine
