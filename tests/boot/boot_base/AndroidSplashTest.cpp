/*
 * Tests the start-up splash and the rotation lock against a simulated Android device. A test sets
 * density, rotation and system settings on the device, then reads the effect from Screen, the
 * scene or the log. The splash is a routine on the fiber pool, which the fixture attaches to the
 * player, so its later blocks advance as the player steps. The rotation lock is driven by focus
 * events instead and needs no frames.
 */
#include "boot/boot_base/AndroidSplash.h"

#include "BuildPaths.h"
#include "core/device/DeviceUtilsAndroid.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/android/ActivityManager.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopDevice.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Context.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace AndroidSplashTest {

using namespace KorvaneModules::Foundation;
using Engine::Screen;
using Engine::ScreenOrientation;

class AndroidSplashTest : public ::testing::Test {
protected:
    // The resource root and the fiber control are global, so they are pointed at this test's
    // folder and player here and put back in the destructor.
    AndroidSplashTest() {
        Engine::Resources::SetRoot(root.Path());
        Fibers::FiberCtrl::AttachTo(player);
    }
    ~AndroidSplashTest() override {
        // Routines still waiting are ended before the control is detached, and both happen before
        // the player member is destroyed.
        Fibers::FiberCtrl::TerminateAll();
        Fibers::FiberCtrl::Detach();
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    }
    static Android::DesktopDevice& Device() { return Android::DesktopDevice::Current(); }
    // Stores a blank image under the path that the splash itself computes for the density, so the
    // test and the loader cannot disagree on the location.
    void WriteSplash(const std::string& density, int width, int height) {
        Engine::Texture2D image(width, height);
        root.Write(AndroidSplash::ImagePath(density) + ".png", image.EncodeToPNG());
    }

    TestSupport::ResourceRoot root{"splash"};
    Engine::Player player;
};

TEST(AndroidDensityTest, EachDensityFallsIntoTheBucketWhoseLowerBoundItReaches) {
    // The pairs sit on both sides of a bound where possible: 179 is still mdpi and 180 already
    // hdpi. Values below the first bound of 140, even negative ones, fall to ldpi.
    const std::pair<int, const char*> cases[] = {
        {-5, "ldpi"},  {0, "ldpi"},    {139, "ldpi"},   {140, "mdpi"},   {179, "mdpi"},    {180, "hdpi"},
        {259, "hdpi"}, {260, "xhdpi"}, {340, "xxhdpi"}, {559, "xxhdpi"}, {560, "xxxhdpi"}, {640, "xxxhdpi"}};
    for (const auto& [dpi, qualifier] : cases)
        EXPECT_EQ(AndroidDensity().GetDensityQualifier(dpi), qualifier) << dpi;
}

TEST_F(AndroidSplashTest, RotationsMapToOrientationsAndOnlyAllowedOnesPin) {
    // Rotations 0 to 3 are the defined ones; a number on either side of that range maps to Unknown
    // instead of wrapping round.
    const std::pair<int, ScreenOrientation> table[] = {{0, ScreenOrientation::Portrait},
                                                       {1, ScreenOrientation::LandscapeLeft},
                                                       {2, ScreenOrientation::PortraitUpsideDown},
                                                       {3, ScreenOrientation::LandscapeRight},
                                                       {4, ScreenOrientation::Unknown},
                                                       {-1, ScreenOrientation::Unknown}};
    for (const auto& [rotation, orientation] : table)
        EXPECT_EQ(AndroidRotationLockHelper::RotationToOrientation(rotation), orientation) << rotation;
    EXPECT_FALSE(AndroidRotationLockHelper::IsOrientationValid(ScreenOrientation::AutoRotation));

    // No user-rotation setting answers NotFound, which is never valid: the default comes back.
    EXPECT_EQ(AndroidRotationLockHelper::GetScreenOrientation(ScreenOrientation::PortraitUpsideDown, false),
              ScreenOrientation::PortraitUpsideDown);

    Device().systemSettings["accelerometer_rotation"] = 1;
    Device().rotation = 1;
    EXPECT_EQ(AndroidRotationLockHelper::GetScreenOrientation(ScreenOrientation::Portrait, true),
              ScreenOrientation::LandscapeLeft);
    // The device still reports rotation 1, but LandscapeLeft is no longer allowed, so the default
    // passed in is returned.
    Screen::SetAutorotate(ScreenOrientation::LandscapeLeft, false);
    EXPECT_EQ(AndroidRotationLockHelper::GetScreenOrientation(ScreenOrientation::Portrait, true),
              ScreenOrientation::Portrait);
}

TEST_F(AndroidSplashTest, CorrectedDimensionsFollowTheOrientationBeforeTheScreenDoes) {
    Screen::SetResolution(1920, 1080);
    // The resolution stays at 1920 by 1080 while the orientation changes. Portrait swaps the two
    // sides, and landscape or auto-rotation leaves them as they are.
    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(AndroidSplash::GetCorrectedScreenDimensions(), Engine::Vector2(1080, 1920));
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(AndroidSplash::GetCorrectedScreenDimensions(), Engine::Vector2(1920, 1080));
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    EXPECT_EQ(AndroidSplash::GetCorrectedScreenDimensions(), Engine::Vector2(1920, 1080));
}

TEST_F(AndroidSplashTest, TheSplashCoversTheScreenHandsOverAtTheThirdStepAndGoesAtTheFourth) {
    // 420 lies between the bounds 340 and 560, so the splash looks in the xxhdpi folder, where the
    // image is written below.
    Device().densityDpi = 420;
    Device().systemSettings["accelerometer_rotation"] = 1;
    Device().rotation = 0;
    WriteSplash("xxhdpi", 1080, 1920);
    // The screen is narrower in shape than the image. Fitting the width would need 4.5 / 10.8 =
    // 0.417 and the height 0.521; the larger factor is used so that no edge stays uncovered.
    Screen::SetResolution(1080, 2400);
    const Engine::Color background(0.1f, 0.2f, 0.3f, 1.0f);
    AndroidSplash* splash = AndroidSplash::Create(background);
    int readyAtStep = -1;
    // Declared outside the loop because the callback reads it by reference to record the step in
    // which it was called; readyAtStep stays -1 if that does not happen.
    int step = 0;
    Fibers::FiberCtrl::Pool().Run(splash->Show([&] { readyAtStep = step; }), true);

    // The first block ran inside the call: orientation pinned, image fitted.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    ASSERT_NE(splash->splashScreenCamera(), nullptr);
    EXPECT_EQ(splash->splashScreenCamera()->backgroundColor(), background);
    EXPECT_EQ(splash->spriteRenderer()->sprite()->texture()->width(), 1080);
    // Visible 4.5 by 10 world units over a 10.8 by 19.2 image: the height decides, 10 / 19.2.
    EXPECT_NEAR(splash->spriteRenderer()->transform()->localScale().x, 0.5208f, 1e-4f);
    EXPECT_EQ(splash->spriteRenderer()->transform()->position(), Engine::Vector3(0, 0, 10));
    ASSERT_NE(Engine::GameObject::Find("AndroidSplash"), nullptr);

    for (step = 1; step <= 4; ++step)
        player.Step(1.0 / 60.0);
    EXPECT_EQ(readyAtStep, 3);
    EXPECT_EQ(Engine::GameObject::Find("AndroidSplash"), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("SplashScreen"), nullptr);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation) << "auto-rotation comes back";
}

TEST_F(AndroidSplashTest, AMissingImageLeavesTheOnePixelTextureAndAnError) {
    // The capture has to exist before the splash runs, since both messages are logged inside the
    // Run call.
    TestSupport::LogCapture logs;
    // 150 falls into mdpi, and no image was written for it.
    Device().densityDpi = 150;
    AndroidSplash* splash = AndroidSplash::Create(Engine::Color::black);
    // No frame is stepped afterwards: the load and its error belong to the first block, and the
    // fixture ends the waiting routine.
    Fibers::FiberCtrl::Pool().Run(splash->Show(nullptr), true);
    EXPECT_EQ(splash->spriteRenderer()->sprite()->texture()->width(), 1);
    EXPECT_TRUE(logs.Logged(
        "Foundation: Loading Engine splash screen from: Splash/mipmap-mdpi-v4/engine_static_splash"));
    EXPECT_TRUE(logs.Logged(
        "Failed to load engine splash: no resource at Splash/mipmap-mdpi-v4/engine_static_splash"));
}

TEST_F(AndroidSplashTest, TheRotationLockReappliesTheSettingsOnEveryFocusChange) {
    AndroidRotationLockHelper::Initialize();
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    // Auto-rotation off and no user rotation: the orientation stays.
    Android::ActivityManager::OnWindowFocusChanged("1");
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::PortraitUpsideDown);
    // With auto-rotation off the user rotation decides, and 3 maps to LandscapeRight. The event
    // carries "0" this time and the settings are applied all the same.
    Device().systemSettings["user_rotation"] = 3;
    Android::ActivityManager::OnWindowFocusChanged("0");
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
    // The user rotation is still 3, so this also shows that auto-rotation takes precedence over
    // it.
    Device().systemSettings["accelerometer_rotation"] = 1;
    Engine::Application::focusChanged().Raise(true);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation)
        << "the engine's focus reaches the plugin event";
}

TEST_F(AndroidSplashTest, ARunThatEndedLeavesNoRotationLockBehind) {
    // The activity's event outlives the run here, as a process's would.
    Android::ActivityManager::onWindowFocusChangedEvent();
    {
        // The context ends at the closing brace, and the handler that Initialize attached must go
        // with it although the event itself lives on.
        System::Context run;
        AndroidRotationLockHelper::Initialize();
    }
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    // A handler still attached would turn the screen to LandscapeRight here, so an unchanged
    // orientation shows that it is gone.
    Device().systemSettings["user_rotation"] = 3;
    Android::ActivityManager::OnWindowFocusChanged("1");
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::PortraitUpsideDown)
        << "the ended run's handler no longer answers the focus";
}

} // namespace AndroidSplashTest
