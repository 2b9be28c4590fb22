/*
 * Pins down how answers about the app and the device are worked out from the simulated device's
 * fields. Some answers are kept once they are non-empty while others are read afresh, so a test
 * that needs a clean start calls OnAnotherDevice. Version parsing works on plain text and needs no
 * device.
 */
#include "core/system_info/SystemInfoHelper.h"

#include "core/system_info/AndroidSystemInfo.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopDevice.h"
#include "tests/support/EngineRestart.h"

#include <gtest/gtest.h>

namespace SystemInfoHelperTest {

using KorvaneModules::SystemInfoHelperModule::AndroidSystemInfo;
using KorvaneModules::SystemInfoHelperModule::SystemInfoHelper;

namespace {

class SystemInfoHelperTest : public ::testing::Test {
protected:
    // The test's own engine context gives it a fresh device, classes and plugins; OnAnotherDevice()
    // starts the game again on a fresh one.
    void OnAnotherDevice() {
        // The restart comes first, because Current must return the new context's device; the old
        // pointer is not used after it.
        TestSupport::RestartEngine();
        device = &Android::DesktopDevice::Current();
    }
    Android::DesktopDevice* device = &Android::DesktopDevice::Current();
};

TEST(SystemInfoVersionParsing, TakesEachPartAsTheRulesSay) {
    struct Case {
        const char* version;
        int major, minor, patch;
    };
    const Case cases[] = {
        {"1.12.3", 1, 12, 3},  {"1.12", 1, 1, 12}, {"7", 7, 7, 7}, {"2.0.1.5", 2, 1, 5},
        {"1.2.3-rc", 1, 2, 0}, {".5", 0, 0, 0},    {"", 0, 0, 0},  {" 3 . 4 ", 3, 3, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemInfoHelper::ParseMajorVersion(c.version), c.major) << c.version;
        EXPECT_EQ(SystemInfoHelper::ParseMinorVersion(c.version), c.minor) << c.version;
        EXPECT_EQ(SystemInfoHelper::ParsePatchVersion(c.version), c.patch) << c.version;
    }
    // Here the second part is taken from the front, unlike the minor number above.
    EXPECT_EQ(SystemInfoHelper::ParseMajorAndMinorVersion("1.12.9"), "1.12");
}

TEST_F(SystemInfoHelperTest, InstalledVersionMatchesByParts) {
    device->packageVersionName = "1.12.3";
    EXPECT_EQ(SystemInfoHelper::MajorVersion(), 1);
    EXPECT_EQ(SystemInfoHelper::MinorVersion(), 12);
    EXPECT_EQ(SystemInfoHelper::PatchVersion(), 3);
    EXPECT_EQ(SystemInfoHelper::MajorAndMinorVersion(), "1.12");
    // Against the installed 1.12.3 the differing patch is ignored.
    EXPECT_TRUE(SystemInfoHelper::IsMajorAndMinorVersionMatch("1.12.9"));
    EXPECT_TRUE(SystemInfoHelper::IsMajorVersionMatch("1.0.0"));
    EXPECT_FALSE(SystemInfoHelper::IsPatchVersionMatch("1.12.9"));
    // The patch parts agree, but 13 is not 12.
    EXPECT_FALSE(SystemInfoHelper::IsMinorVersionMatch("1.13.3"));
}

TEST_F(SystemInfoHelperTest, NonEmptyAnswersAreCachedAndEmptyOnesAskedAgain) {
    // An empty answer is not kept, so the identifier is found once the device has one. From then
    // on the first non-empty answer stays, even though the device changes.
    device->packageName = "";
    EXPECT_EQ(SystemInfoHelper::BundleIdentifier(), "");
    device->packageName = "com.example.game";
    EXPECT_EQ(SystemInfoHelper::BundleIdentifier(), "com.example.game");
    device->packageName = "com.example.other";
    EXPECT_EQ(SystemInfoHelper::BundleIdentifier(), "com.example.game");

    device->packageVersionCode = 412;
    // The numeric code is returned as text and kept like the identifier.
    EXPECT_EQ(SystemInfoHelper::BundleVersion(), "412");
    device->packageVersionCode = 413;
    EXPECT_EQ(SystemInfoHelper::BundleVersion(), "412");

    device->model = "A";
    EXPECT_EQ(SystemInfoHelper::Model(), "A");
    device->model = "B";
    // The model is not kept; each call sees the device's current one.
    EXPECT_EQ(SystemInfoHelper::Model(), "B");
    // Update reaches the plugin and clears nothing.
    SystemInfoHelper::Update();
    EXPECT_EQ(device->updateCalls, 1);
    EXPECT_EQ(SystemInfoHelper::BundleIdentifier(), "com.example.game");
}

TEST_F(SystemInfoHelperTest, ManufacturerRules) {
    device->manufacturer = "HUAWEI";
    EXPECT_TRUE(SystemInfoHelper::IsHuawei());
    EXPECT_EQ(SystemInfoHelper::DeviceType(), "Android");

    OnAnotherDevice();
    // The model alone would qualify, so this shows that the manufacturer is compared with its
    // exact case.
    device->manufacturer = "amazon";
    device->model = "Amazon KFTRWI";
    EXPECT_FALSE(SystemInfoHelper::IsKindleFire());

    OnAnotherDevice();
    device->manufacturer = "Amazon";
    // Either model text is enough together with "Amazon", and the device type then changes from
    // Android to FireOS.
    for (const char* model : {"Amazon KFTRWI", "Amazon Kindle Fire"}) {
        device->model = model;
        EXPECT_TRUE(SystemInfoHelper::IsKindleFire()) << model;
        EXPECT_EQ(SystemInfoHelper::DeviceType(), "FireOS");
    }
    device->model = "Amazon Echo";
    EXPECT_FALSE(SystemInfoHelper::IsKindleFire());
}

TEST_F(SystemInfoHelperTest, AdvertisingAnswersDependOnAvailability) {
    device->isAdvertisingInfoAvailable = false;
    device->isAdTrackingEnabled = false;
    device->advertisingId = "ad-id";
    // Without advertising info the device's own fields are ignored: tracking counts as enabled
    // although the field says false, and the id is empty although one is set.
    EXPECT_TRUE(SystemInfoHelper::AdTrackingEnabled());
    EXPECT_EQ(SystemInfoHelper::AID(), "");

    device->isAdvertisingInfoAvailable = true;
    EXPECT_FALSE(SystemInfoHelper::AdTrackingEnabled());
    EXPECT_EQ(SystemInfoHelper::AdvertisingId(), "ad-id");
    // A missing id is turned into empty text rather than an error.
    device->advertisingId.reset();
    EXPECT_EQ(SystemInfoHelper::AID(), "");
    EXPECT_FALSE(SystemInfoHelper::IFV().has_value());
    EXPECT_EQ(SystemInfoHelper::IFA(), "");
}

TEST_F(SystemInfoHelperTest, TabletMeansADiagonalAboveSixAndAHalfInches) {
    device->xdpi = device->ydpi = 100.0f;
    device->widthPixels = 390;
    // 390 and 520 pixels at 100 dpi are 3.9 by 5.2 inches, and the root of 15.21 + 27.04 is 6.5.
    // The limit itself does not count as a tablet.
    device->heightPixels = 520; // exactly 6.5 inches
    EXPECT_FALSE(SystemInfoHelper::IsTablet());
    OnAnotherDevice();
    device->xdpi = device->ydpi = 100.0f;
    device->widthPixels = 390;
    // 3.9 by 5.3 inches gives about 6.58, just over the limit.
    device->heightPixels = 530;
    EXPECT_TRUE(SystemInfoHelper::IsTablet());
}

TEST_F(SystemInfoHelperTest, FixedAnswersAndLocale) {
    device->localeCountryCode = "BR";
    device->currentLocale = "pt_BR";
    EXPECT_EQ(SystemInfoHelper::GetLocaleCountryCode(), "BR");
    // Returns the whole locale, language included, and not just the country.
    EXPECT_EQ(SystemInfoHelper::GetPreferredLocaleCountryCode(), "pt_BR");
    EXPECT_EQ(SystemInfoHelper::GetStore(), "google");
    EXPECT_EQ(SystemInfoHelper::GetEnvironment(),
              KorvaneModules::SystemInfoHelperModule::Environment::Production);
    EXPECT_EQ(SystemInfoHelper::GetTrackingAuthorizationStatus(), TrackingAuthorizationStatus::NotSupported);
    EXPECT_FALSE(SystemInfoHelper::IsCheatMode());
    // The test sets no storage size, so only a lower bound can be checked.
    EXPECT_GE(SystemInfoHelper::GetAvailableStorage(), 0);
    EXPECT_FALSE(SystemInfoHelper::GetDeviceOperatingSystemVersion().empty());
}

TEST_F(SystemInfoHelperTest, WithoutAnActivityThePluginCannotBeMade) {
    // Cleared before the first query, so making the plugin fails and Model passes the exception
    // on.
    device->hasActivity = false;
    EXPECT_THROW(SystemInfoHelper::Model(), Android::AndroidJavaException);
}

} // namespace

} // namespace SystemInfoHelperTest
