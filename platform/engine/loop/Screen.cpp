/*
 * Keeps the screen's size, density, orientation, auto-rotation permissions, sleep timeout and safe
 * area in one record owned by the current context, which the static getters and setters share.
 * Resolution, density and safe area refuse bad values with a warning and keep the old ones; the
 * remaining setters store what they get. A change of size also drops the safe area and derives the
 * orientation anew, so set those two after the resolution.
 */
#include "platform/engine/loop/Screen.h"

#include "platform/engine/core/Debug.h"
#include "platform/system/Context.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace Engine {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    // Empty means the whole screen. The area is held as given and fitted to the screen only when
    // safeArea() reads it.
    std::optional<Rect> safeArea;
    bool autorotatePortrait = true;
    bool autorotatePortraitUpsideDown = true;
    bool autorotateLandscapeLeft = true;
    bool autorotateLandscapeRight = true;
    int sleepTimeout = Screen::SystemSetting;
};

// In the engine's context: each test's context starts from the defaults.
ScreenState& ScreenData() {
    return System::Context::Get<ScreenState>();
}

} // namespace

int Screen::width() {
    return ScreenData().width;
}
int Screen::height() {
    return ScreenData().height;
}
float Screen::dpi() {
    return ScreenData().dpi;
}
ScreenOrientation Screen::orientation() {
    return ScreenData().orientation;
}
// Width and height are not swapped to match, and the next change of size overwrites this value.
void Screen::SetOrientation(ScreenOrientation orientation) {
    ScreenData().orientation = orientation;
}

bool Screen::autorotateToPortrait() {
    return ScreenData().autorotatePortrait;
}
bool Screen::autorotateToPortraitUpsideDown() {
    return ScreenData().autorotatePortraitUpsideDown;
}
bool Screen::autorotateToLandscapeLeft() {
    return ScreenData().autorotateLandscapeLeft;
}
bool Screen::autorotateToLandscapeRight() {
    return ScreenData().autorotateLandscapeRight;
}
void Screen::SetAutorotate(ScreenOrientation orientation, bool allowed) {
    ScreenState& s = ScreenData();
    switch (orientation) {
    case ScreenOrientation::Portrait:
        s.autorotatePortrait = allowed;
        break;
    case ScreenOrientation::PortraitUpsideDown:
        s.autorotatePortraitUpsideDown = allowed;
        break;
    case ScreenOrientation::LandscapeLeft:
        s.autorotateLandscapeLeft = allowed;
        break;
    case ScreenOrientation::LandscapeRight:
        s.autorotateLandscapeRight = allowed;
        break;
    // Unknown and AutoRotation name no single direction, so no permission changes.
    default:
        break;
    }
}
int Screen::sleepTimeout() {
    return ScreenData().sleepTimeout;
}
void Screen::SetSleepTimeout(int seconds) {
    ScreenData().sleepTimeout = seconds;
}

// On a 1080x1920 screen, a stored area of x -20, y 100, width 1200, height 1900 has its right edge
// at 1180 and its bottom at 2000, and comes back as 0, 100, 1080, 1820.
Rect Screen::safeArea() {
    const ScreenState& s = ScreenData();
    const Rect full(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
    if (!s.safeArea) return full;
    const Rect& a = *s.safeArea;
    const float xMin = std::clamp(a.x, 0.0f, full.width);
    const float yMin = std::clamp(a.y, 0.0f, full.height);
    // The lower bound is xMin, not 0, so a negative width collapses to an empty area instead of an
    // inverted one.
    const float xMax = std::clamp(a.x + a.width, xMin, full.width);
    const float yMax = std::clamp(a.y + a.height, yMin, full.height);
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

void Screen::SetSafeArea(Rect area) {
    // NaN would pass through the clamps in safeArea(), so it has to be stopped here.
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
        !std::isfinite(area.height)) {
        Debug::LogWarning("Screen.safeArea must be finite; ignored");
        return;
    }
    ScreenData().safeArea = area;
}

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Debug::LogWarning("Screen resolution " + std::to_string(width) + "x" + std::to_string(height) +
                          " ignored");
        return;
    }
    ScreenState& s = ScreenData();
    // Setting the same size again keeps the safe area and an orientation chosen by SetOrientation.
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    s.safeArea.reset();
    // A square counts as portrait; 1920x1080 gives LandscapeLeft.
    s.orientation = height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::SetDpi(float dpi) {
    // NaN fails no ordering test, hence the separate finiteness check.
    if (!std::isfinite(dpi) || dpi <= 0.0f) {
        Debug::LogWarning("Screen.dpi must be positive; ignored");
        return;
    }
    ScreenData().dpi = dpi;
}

void Screen::Reset() {
    ScreenData() = ScreenState{};
}

} // namespace Engine
