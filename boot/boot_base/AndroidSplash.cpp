/*
 * Shows a splash image at boot with the screen orientation pinned, and afterwards keeps the
 * orientation in step with the device's rotation settings. Create stores the background colour and
 * makes the component; Show then pins the orientation, builds a camera and a sprite, scales the
 * sprite and waits a few steps before calling back. Once the callback has run, Show lifts the pin,
 * subscribes the focus handler and destroys the splash object. The density table picks which image
 * is read, and the rotation helper serves both the pin and the later focus handler.
 */
#include "boot/boot_base/AndroidSplash.h"

#include "base/logging/Log.h"
#include "boot/boot_base/LogCategory.h"
#include "core/device/DeviceUtilsAndroid.h"
#include "platform/android/ActivityManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Context.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace KorvaneModules::Foundation {

using Engine::ScreenOrientation;
using KorvaneLogging::Log;

namespace {

const Korvane::Logging::FoundationLogCategory& Category() {
    return Korvane::Logging::FoundationLogCategory::Instance();
}

// The rotation lock's focus handlers of this run.
struct RotationLockSubscriptions {
    std::vector<Engine::Subscription> subscriptions;
};

} // namespace

// The bounds are tested from the highest down, so the first one reached names the bucket: 320
// misses 560 and 340 but reaches 260, giving "xhdpi". Anything under 140, negative values
// included, ends as "ldpi". A new bucket has to keep this descending order.
std::string AndroidDensity::GetDensityQualifier(std::int32_t densityDpi) const {
    if (densityDpi >= DENSITY_DPI_XXXHIGH) return DENSITY_QUALIFIER_XXXHIGH;
    if (densityDpi >= DENSITY_DPI_XXHIGH) return DENSITY_QUALIFIER_XXHIGH;
    if (densityDpi >= DENSITY_DPI_XHIGH) return DENSITY_QUALIFIER_XHIGH;
    if (densityDpi >= DENSITY_DPI_HIGH) return DENSITY_QUALIFIER_HIGH;
    if (densityDpi >= DENSITY_DPI_MEDIUM) return DENSITY_QUALIFIER_MEDIUM;
    return DENSITY_QUALIFIER_LOW;
}

// ---- Rotation lock -----------------------------------------------------------------------------

void AndroidRotationLockHelper::Initialize() {
    // The event is asked for first, so that the context drops the handlers before it.
    Engine::Signal<bool>& focusChanged = Android::ActivityManager::onWindowFocusChangedEvent();
    System::Context::Get<RotationLockSubscriptions>().subscriptions.push_back(
        focusChanged.Subscribe(&AndroidRotationLockHelper::HandleOnWindowFocusChanged));
}

// Reads the current rotation when the accelerometer is in use, otherwise the rotation the user has
// locked. A reading of NotFound maps to Unknown, which is never valid, so the caller's default
// comes back. The same happens for an orientation that the screen settings do not allow.
ScreenOrientation AndroidRotationLockHelper::GetScreenOrientation(ScreenOrientation defaultOrientation,
                                                                  bool useAccelerometer) {
    const std::int32_t rotation =
        useAccelerometer
            ? DeviceUtilsAndroid::getRotation()
            : DeviceUtilsAndroid::getUserRotation(static_cast<std::int32_t>(DeviceRotation::NotFound));
    const ScreenOrientation orientation = RotationToOrientation(rotation);
    return IsOrientationValid(orientation) ? orientation : defaultOrientation;
}

// Gained and lost focus are treated alike, since the setting is read afresh each time. With
// auto-rotation off, the current orientation is the default, so an unusable reading leaves the
// screen as it is.
void AndroidRotationLockHelper::HandleOnWindowFocusChanged(bool /*focused*/) {
    if (DeviceUtilsAndroid::getAccelerometerRotation() == 1)
        Engine::Screen::SetOrientation(ScreenOrientation::AutoRotation);
    else
        Engine::Screen::SetOrientation(GetScreenOrientation(Engine::Screen::orientation(), false));
}

ScreenOrientation AndroidRotationLockHelper::RotationToOrientation(std::int32_t rotation) {
    // The enum has a fixed underlying type, so casting any integer to it is well defined; values
    // outside 0 to 3 reach the default case.
    switch (static_cast<DeviceRotation>(rotation)) {
    case DeviceRotation::Rotation_0:
        return ScreenOrientation::Portrait;
    case DeviceRotation::Rotation_90:
        return ScreenOrientation::LandscapeLeft;
    case DeviceRotation::Rotation_180:
        return ScreenOrientation::PortraitUpsideDown;
    case DeviceRotation::Rotation_270:
        return ScreenOrientation::LandscapeRight;
    default:
        return ScreenOrientation::Unknown;
    }
}

// An orientation counts as valid only if the screen may autorotate to it. Unknown and AutoRotation
// have no such flag and fall to false.
bool AndroidRotationLockHelper::IsOrientationValid(ScreenOrientation orientation) {
    switch (orientation) {
    case ScreenOrientation::Portrait:
        return Engine::Screen::autorotateToPortrait();
    case ScreenOrientation::PortraitUpsideDown:
        return Engine::Screen::autorotateToPortraitUpsideDown();
    case ScreenOrientation::LandscapeLeft:
        return Engine::Screen::autorotateToLandscapeLeft();
    case ScreenOrientation::LandscapeRight:
        return Engine::Screen::autorotateToLandscapeRight();
    default:
        return false;
    }
}

// ---- Splash --------------------------------------------------------------------------------------

Engine::Color& AndroidSplash::backgroundColor() {
    static Engine::Color color;
    return color;
}

AndroidSplash* AndroidSplash::Create(Engine::Color splashScreenBackgroundColor) {
    // CreateSplash reads this colour later, so it has to be set before Show runs. It is shared by
    // all splashes, and a second Create overwrites it.
    backgroundColor() = splashScreenBackgroundColor;
    Engine::GameObject* object = Engine::GameObject::Create("AndroidSplash");
    return object->AddComponent<AndroidSplash>();
}

Fibers::Routine AndroidSplash::Show(std::function<void()> splashReady) {
    // The order matters: the pin comes before the screen is measured, and CreateSplash sets the
    // camera and renderer that FitImageToScreen uses unchecked.
    DisableAutoRotation();
    CreateSplash();
    FitImageToScreen();
    co_yield nullptr;
    co_yield nullptr;
    co_yield nullptr;
    if (splashReady) splashReady();
    co_yield nullptr;
    RestoreAutoRotation();
    // Subscribed only after the pin is lifted; earlier, a focus change could have made the handler
    // turn auto-rotation on while the splash was still showing.
    AndroidRotationLockHelper::Initialize();
    Engine::Object::Destroy(gameObject());
}

bool AndroidSplash::IsAccelerometerEnabled() {
    return DeviceUtilsAndroid::getAccelerometerRotation() == 1;
}

void AndroidSplash::DisableAutoRotation() {
    Engine::Screen::SetOrientation(AndroidRotationLockHelper::GetScreenOrientation(
        Engine::Screen::orientation(), IsAccelerometerEnabled()));
}

// With the accelerometer off nothing is undone: the pinned orientation was already taken from the
// user's locked rotation, or left at the current one.
void AndroidSplash::RestoreAutoRotation() {
    if (IsAccelerometerEnabled()) Engine::Screen::SetOrientation(ScreenOrientation::AutoRotation);
}

std::string AndroidSplash::GetDensityName() {
    return AndroidDensity().GetDensityQualifier(DeviceUtilsAndroid::getDensityDpi());
}

std::string AndroidSplash::ImagePath(const std::string& densityName) {
    // For "xhdpi" this gives "Splash/mipmap-xhdpi-v4/engine_static_splash". There is no file
    // extension; the candidates are passed separately when the file is read.
    return std::string(ImageFolder) + "/mipmap-" + densityName + "-v4/engine_static_splash";
}

void AndroidSplash::CreateSplash() {
    Engine::GameObject* screen = Engine::GameObject::Create("SplashScreen", transform());
    splashScreenCamera_ = screen->AddComponent<Engine::Camera>();
    splashScreenCamera_->SetOrthographic(true);
    splashScreenCamera_->SetBackgroundColor(backgroundColor());
    Engine::GameObject* texture = Engine::GameObject::Create("Texture", screen->transform());

    // The image ships with the game's resources, read within this step: no download to wait on.
    const std::string path = ImagePath(GetDensityName());
    Log::Info(Category(), [&] { return "Loading Engine splash screen from: " + path; });
    // Starts as a 1 by 1 texture so that a missing file still leaves something to build a sprite
    // from. Failures are logged and the boot goes on.
    auto image = std::make_shared<Engine::Texture2D>(1, 1);
    const auto file = Engine::Resources::ReadFile(path, Engine::Texture2D::Extensions);
    if (!file)
        Log::Error(Category(), [&] { return "Failed to load engine splash: no resource at " + path; });
    else if (!image->LoadImage(file->data))
        Log::Error(Category(),
                   [&] { return "Failed to load engine splash: " + file->path + " is no image"; });

    spriteRenderer_ = texture->AddComponent<Engine::SpriteRenderer>();
    spriteRenderer_->SetSprite(Engine::Sprite::Create(
        image,
        Engine::Rect(0.0f, 0.0f, static_cast<float>(image->width()), static_cast<float>(image->height())),
        {0.5f, 0.5f}, 100.0f));
    texture->transform()->SetPosition({0.0f, 0.0f, 10.0f});
}

// Swaps the two sizes when they contradict the orientation: Portrait with a reported 1920 by 1080
// gives 1080 by 1920. Orientations other than the four fixed ones return the sizes unchanged.
Engine::Vector2 AndroidSplash::GetCorrectedScreenDimensions() {
    const ScreenOrientation orientation = Engine::Screen::orientation();
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    const bool upright =
        orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
    const bool landscape =
        orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
    if ((upright && height < width) || (landscape && width < height)) return {height, width};
    return {width, height};
}

void AndroidSplash::FitImageToScreen() {
    const Engine::Vector2 screen = GetCorrectedScreenDimensions();
    const float size = splashScreenCamera_->orthographicSize();
    const float visibleHeight = 2.0f * size;
    const float visibleWidth = visibleHeight / screen.y * screen.x;
    const Engine::Bounds bounds = spriteRenderer_->sprite()->bounds();
    const float spriteWidth = bounds.extents.x * 2.0f;
    const float spriteHeight = bounds.extents.y * 2.0f;
    // The larger ratio makes the image cover the screen, cropping what sticks out. With an
    // orthographic size of 5 and a 1080 by 1920 screen, the view is 5.625 by 10; a 4 by 5 sprite
    // gives ratios of about 1.41 and 2, so it is scaled by 2 to 8 by 10 and loses part of its
    // sides. Taking the smaller ratio would leave bars.
    const float scale = std::max(visibleWidth / spriteWidth, visibleHeight / spriteHeight);
    spriteRenderer_->transform()->SetLocalScale({scale, scale, 1.0f});
}

} // namespace KorvaneModules::Foundation
