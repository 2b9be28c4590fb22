#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class Camera;
class SpriteRenderer;
} // namespace Engine

namespace KorvaneModules::Foundation {

// The resource qualifier of a display density's bucket; each bound is the lowest density of it.
class AndroidDensity {
public:
    static constexpr std::int32_t DENSITY_DPI_LOW = 0;
    static constexpr std::int32_t DENSITY_DPI_MEDIUM = 140;
    static constexpr std::int32_t DENSITY_DPI_HIGH = 180;
    static constexpr std::int32_t DENSITY_DPI_XHIGH = 260;
    static constexpr std::int32_t DENSITY_DPI_XXHIGH = 340;
    static constexpr std::int32_t DENSITY_DPI_XXXHIGH = 560;
    static constexpr const char* DENSITY_QUALIFIER_LOW = "ldpi";
    static constexpr const char* DENSITY_QUALIFIER_MEDIUM = "mdpi";
    static constexpr const char* DENSITY_QUALIFIER_HIGH = "hdpi";
    static constexpr const char* DENSITY_QUALIFIER_XHIGH = "xhdpi";
    static constexpr const char* DENSITY_QUALIFIER_XXHIGH = "xxhdpi";
    static constexpr const char* DENSITY_QUALIFIER_XXXHIGH = "xxxhdpi";

    std::string GetDensityQualifier(std::int32_t densityDpi) const;
};

// Re-applies the device's rotation settings whenever the window gains or loses focus.
class AndroidRotationLockHelper {
public:
    enum class DeviceRotation : std::int32_t {
        Rotation_0 = 0,
        Rotation_90 = 1,
        Rotation_180 = 2,
        Rotation_270 = 3,
        NotFound = 4
    };

    // Each call adds one more handler, kept for the rest of the run: the engine context holds it,
    // so a run made after this one starts without it.
    static void Initialize();
    static Engine::ScreenOrientation GetScreenOrientation(Engine::ScreenOrientation defaultOrientation,
                                                          bool useAccelerometer);
    static void HandleOnWindowFocusChanged(bool focused);
    static Engine::ScreenOrientation RotationToOrientation(std::int32_t rotation);
    static bool IsOrientationValid(Engine::ScreenOrientation orientation);
};

// Keeps the static splash image on screen for the first frames of a boot, covering the screen
// with the orientation pinned, then hands over to the boot and installs the rotation lock.
class AndroidSplash : public Engine::ScriptBehaviour {
public:
    static constexpr const char* ImageFolder = "Splash";

    static AndroidSplash* Create(Engine::Color splashScreenBackgroundColor);
    // One block per step: the callback comes at the fourth, the splash goes at the fifth.
    Fibers::Routine Show(std::function<void()> splashReady);

    // The screen size as the orientation says it is, even before the engine follows a rotation.
    static Engine::Vector2 GetCorrectedScreenDimensions();
    static std::string ImagePath(const std::string& densityName);

    Engine::Camera* splashScreenCamera() const { return splashScreenCamera_; }
    Engine::SpriteRenderer* spriteRenderer() const { return spriteRenderer_; }

private:
    static Engine::Color& backgroundColor();
    void DisableAutoRotation();
    static bool IsAccelerometerEnabled();
    void RestoreAutoRotation();
    void CreateSplash();
    static std::string GetDensityName();
    void FitImageToScreen();

    Engine::Camera* splashScreenCamera_ = nullptr;
    Engine::SpriteRenderer* spriteRenderer_ = nullptr;
};

} // namespace KorvaneModules::Foundation
