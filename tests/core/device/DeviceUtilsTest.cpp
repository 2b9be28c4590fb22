/*
 * Checks version parsing and comparison, then the device helpers that reach Android through a Java
 * bridge, answered here by a simulated device. A device test sets fields on that device and reads
 * them back through static helpers. Order matters: display metrics are fetched on first use and
 * kept, so they must be set before the first display call, while rotation is asked for on every
 * call. A set-up that failed is remembered in the same way.
 */
#include "core/device/DeviceUtilsAndroid.h"
#include "core/device/VersionName.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopDevice.h"

#include <cmath>
#include <gtest/gtest.h>

namespace DeviceUtilsTest {

using KorvaneModules::DeviceUtils::VersionName;

namespace {

class DeviceUtilsTest : public ::testing::Test {
protected:
    // The test's own engine context gives it a fresh device, classes and plugins.
    Android::DesktopDevice& device = Android::DesktopDevice::Current();
};

TEST(VersionNameTest, ParsesUpToThreePartsAndCountsUnreadablePartsAsZero) {
    struct Case {
        const char* text;
        int major, minor, patch;
        const char* shown;
    };
    // An unreadable part becomes 0 without shifting its neighbours: "1.x.3" keeps 3 as the patch.
    // Spaces around a number and a minus sign are accepted, a fourth part is dropped, and
    // 99999999999, too large for a 32-bit int, counts as unreadable while the 1 after it is still
    // read.
    const Case cases[] = {
        {"1.2.3.4", 1, 2, 3, "1.2.3"},       {"10", 10, 0, 0, "10.0.0"},     {"", 0, 0, 0, "0.0.0"},
        {"1.x.3", 1, 0, 3, "1.0.3"},         {" 2 .-1", 2, -1, 0, "2.-1.0"}, {"1..5", 1, 0, 5, "1.0.5"},
        {"99999999999.1", 0, 1, 0, "0.1.0"},
    };
    for (const Case& c : cases) {
        VersionName v(c.text);
        EXPECT_EQ(v.MajorVersion(), c.major) << c.text;
        EXPECT_EQ(v.MinorVersion(), c.minor) << c.text;
        EXPECT_EQ(v.PatchVersion(), c.patch) << c.text;
        EXPECT_EQ(v.ToString(), c.shown) << c.text;
        // The raw text is kept as given: "10" stays "10" although ToString shows "10.0.0".
        EXPECT_EQ(v.GetRaw(), c.text);
    }
}

TEST(VersionNameTest, ComparesNumbersNotTexts) {
    EXPECT_TRUE(VersionName("2.0.0").IsGreaterThan(VersionName("1.9.9")));
    // As text "1.10.0" would sort before "1.9.0"; as numbers 10 beats 9.
    EXPECT_TRUE(VersionName("1.10.0").IsGreaterThan(VersionName("1.9.0")));
    EXPECT_FALSE(VersionName("1.9.0").IsGreaterThan(VersionName("1.10.0")));
    EXPECT_TRUE(VersionName("1.2.3").IsGreaterThanOrEquals(VersionName("1.2.3")));
    EXPECT_FALSE(VersionName("1.2.3").IsGreaterThan(VersionName("1.2.3")));
    EXPECT_TRUE(VersionName("1.2").Equals(VersionName("1.2.0")));
    EXPECT_TRUE(VersionName("01.2").Equals(VersionName("1.2")));
    // The minor parts decide, 2 against 3, so the larger patch 4 does not count.
    EXPECT_FALSE(VersionName("1.2.4").IsGreaterThanOrEquals(VersionName("1.3")));
}

TEST_F(DeviceUtilsTest, DisplaySizesAndDiagonalComeFromTheMetrics) {
    device.widthPixels = 1080;
    device.heightPixels = 1920;
    device.xdpi = device.ydpi = 400.0f;
    device.densityDpi = 420;
    device.density = 2.625f;
    EXPECT_EQ(DeviceUtilsAndroid::getWidthPixels(), 1080);
    EXPECT_EQ(DeviceUtilsAndroid::getHeightPixels(), 1920);
    // 1080 / 400 = 2.7 and 1920 / 400 = 4.8: inches come from xdpi and ydpi, not from densityDpi,
    // which is set to a different 420 to tell them apart.
    EXPECT_FLOAT_EQ(DeviceUtilsAndroid::getWidthInches(), 2.7f);
    EXPECT_FLOAT_EQ(DeviceUtilsAndroid::getHeightInches(), 4.8f);
    EXPECT_NEAR(DeviceUtilsAndroid::getScreenInches(), std::sqrt(2.7 * 2.7 + 4.8 * 4.8), 1e-4);
    EXPECT_EQ(DeviceUtilsAndroid::getDensityDpi(), 420);
    EXPECT_FLOAT_EQ(DeviceUtilsAndroid::getDensity(), 2.625f);
}

TEST_F(DeviceUtilsTest, DisplayIsReadOnceWhileRotationIsReadEveryCall) {
    device.widthPixels = 1080;
    device.rotation = 0;
    EXPECT_EQ(DeviceUtilsAndroid::getWidthPixels(), 1080);
    EXPECT_EQ(DeviceUtilsAndroid::getRotation(), 0);
    device.widthPixels = 1920;
    device.rotation = 1;
    // Still the first width, although the device now reports 1920.
    EXPECT_EQ(DeviceUtilsAndroid::getWidthPixels(), 1080);
    EXPECT_EQ(DeviceUtilsAndroid::getRotation(), 1);
}

TEST_F(DeviceUtilsTest, ZeroDpiGivesAnInfiniteWidthUnchanged) {
    device.xdpi = 0.0f;
    device.widthPixels = 100;
    // 100 divided by a floating-point zero is infinity, which the caller receives as it is.
    EXPECT_TRUE(std::isinf(DeviceUtilsAndroid::getWidthInches()));
}

TEST_F(DeviceUtilsTest, SystemSettingsAnswerTheStoredValueOrTheDefault) {
    // With nothing stored, the user rotation falls back to the caller's default and the
    // accelerometer setting to 0.
    EXPECT_EQ(DeviceUtilsAndroid::getUserRotation(4), 4);
    EXPECT_EQ(DeviceUtilsAndroid::getAccelerometerRotation(), 0);
    device.systemSettings["accelerometer_rotation"] = 1;
    device.systemSettings["user_rotation"] = 2;
    EXPECT_EQ(DeviceUtilsAndroid::getAccelerometerRotation(), 1);
    EXPECT_EQ(DeviceUtilsAndroid::getUserRotation(4), 2);
}

TEST_F(DeviceUtilsTest, ApiLevelAndMemoryFiguresAreCopied) {
    device.apiLevel = 33;
    // Larger than 2,147,483,647, so a copy through a 32-bit int would show.
    device.availMem = 3'000'000'000;
    device.lowMemory = true;
    device.threshold = 200'000'000;
    device.totalMem = 8'000'000'000;
    EXPECT_EQ(DeviceUtilsAndroid::getAPILevel(), 33);
    auto memory = DeviceUtilsAndroid::getMemoryInfo();
    EXPECT_EQ(memory.availMem, 3'000'000'000);
    EXPECT_TRUE(memory.lowMemory);
    EXPECT_EQ(memory.threshold, 200'000'000);
    EXPECT_EQ(memory.totalMem, 8'000'000'000);
}

TEST_F(DeviceUtilsTest, DesktopMemoryComesFromTheMachine) {
    // No memory figure is set here, so the values differ between hosts and only their relations
    // can be checked.
    auto memory = DeviceUtilsAndroid::getMemoryInfo();
    EXPECT_GT(memory.totalMem, 0);
    EXPECT_GE(memory.totalMem, memory.availMem);
}

TEST_F(DeviceUtilsTest, OpenAppSettingsStartsTheDetailsPageOfThisPackageInANewTask) {
    device.packageName = "com.example.game";
    DeviceUtilsAndroid::openAppSettings();
    // Stops the test before the first element of an empty list is read.
    ASSERT_EQ(device.startedActivities.size(), 1u);
    const auto& started = device.startedActivities[0];
    EXPECT_EQ(started.action, "android.settings.APPLICATION_DETAILS_SETTINGS");
    EXPECT_EQ(started.data, "package:com.example.game");
    EXPECT_EQ(started.categories, std::vector<std::string>{"android.intent.category.DEFAULT"});
    EXPECT_EQ(started.flags, 0x10000000);
}

TEST_F(DeviceUtilsTest, AFailedSetUpIsNotRetried) {
    device.hasActivity = false;
    EXPECT_THROW(DeviceUtilsAndroid::getWidthPixels(), Android::AndroidJavaException);
    device.hasActivity = true;
    // The activity is back, yet the remembered failure still answers, for the API level as well as
    // for the display.
    EXPECT_THROW(DeviceUtilsAndroid::getDensity(), Android::AndroidJavaException);
    EXPECT_THROW(DeviceUtilsAndroid::getAPILevel(), Android::AndroidJavaException);
}

TEST_F(DeviceUtilsTest, AFailingBridgeCallReachesTheCaller) {
    // Completes the set-up while the activity exists, so the failures below come from the later
    // calls themselves.
    DeviceUtilsAndroid::getWidthPixels();
    Android::ClassRegistry::Unregister("android.provider.Settings$System");
    EXPECT_THROW(DeviceUtilsAndroid::getUserRotation(4), Android::AndroidJavaException);
    device.hasActivity = false;
    EXPECT_THROW(DeviceUtilsAndroid::getRotation(), Android::AndroidJavaException);
    // The kept display objects still answer.
    EXPECT_NO_THROW(DeviceUtilsAndroid::getWidthPixels());
}

} // namespace

} // namespace DeviceUtilsTest
