/*
 * Checks that storage sizes, the time zone and installed packages are read through the Android
 * bridge. A test sets fields of the simulated device, calls the static query and compares; nothing
 * is kept between calls, so a changed field must show in the next answer. Errors from the bridge
 * must come out as exceptions.
 */
#include "core/system_info/AndroidSystemInfo.h"
#include "core/system_info/SystemInfoHelper.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopDevice.h"

#include <functional>
#include <gtest/gtest.h>

namespace StorageAndPackagesTest {

using KorvaneModules::SystemInfoHelperModule::AndroidSystemInfo;
using KorvaneModules::SystemInfoHelperModule::SystemInfoHelper;

class StorageAndPackagesTest : public ::testing::Test {
protected:
    // The test's own engine context gives it a fresh device, classes and plugins.
    Android::DesktopDevice& device = Android::DesktopDevice::Current();
};

TEST_F(StorageAndPackagesTest, EachQueryAsksAndroidAfresh) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop set a different device field for each query.
        std::int64_t Android::DesktopDevice::*field;
        std::function<std::int64_t()> query;
    };
    const Case cases[] = {
        {"available internal", &Android::DesktopDevice::availableInternalStorageSize,
         SystemInfoHelper::GetAvailableInternalStorage},
        {"total internal", &Android::DesktopDevice::totalInternalStorageSize,
         SystemInfoHelper::GetTotalInternalStorage},
        {"available external", &Android::DesktopDevice::availableExternalStorageSize,
         SystemInfoHelper::GetAvailableExternalStorage},
        {"total external", &Android::DesktopDevice::totalExternalStorageSize,
         SystemInfoHelper::GetTotalExternalStorage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Beyond 32 bits, as phone storage is.
        device.*c.field = 64LL * 1024 * 1024 * 1024 + 7;
        // The size is 68719476743 bytes. Cut to 32 bits it would read as 7, so a narrowing
        // anywhere on the way would show.
        EXPECT_EQ(c.query(), 64LL * 1024 * 1024 * 1024 + 7);
        // A second value through the same query would expose a cached first answer.
        device.*c.field = 5;
        EXPECT_EQ(c.query(), 5);
    }
    device.standardizedTimeZoneId = "America/Sao_Paulo";
    EXPECT_EQ(SystemInfoHelper::GetTimeZoneId(), "America/Sao_Paulo");
    device.standardizedTimeZoneId = "Asia/Tokyo";
    EXPECT_EQ(SystemInfoHelper::GetTimeZoneId(), "Asia/Tokyo");
    device.externalStorageAvailable = true;
    EXPECT_TRUE(AndroidSystemInfo::externalStorageAvailable());
}

TEST_F(StorageAndPackagesTest, PackageQueryMatchesExactNames) {
    device.installedPackages = {"com.example.messenger"};
    EXPECT_TRUE(AndroidSystemInfo::isPackageInstalled("com.example.messenger"));
    // Differs from the installed name only in the capital M.
    EXPECT_FALSE(AndroidSystemInfo::isPackageInstalled("com.example.Messenger"));
    EXPECT_FALSE(AndroidSystemInfo::isPackageInstalled(""));
}

TEST_F(StorageAndPackagesTest, BridgeFailuresReachTheCaller) {
    // With the plugin's class gone the queries throw, instead of passing off an empty zone, a size
    // of 0 or "not installed" as an answer.
    Android::ClassRegistry::Unregister(Android::DesktopClassNames::SystemInfoPlugin);
    EXPECT_THROW(SystemInfoHelper::GetTimeZoneId(), Android::AndroidJavaException);
    EXPECT_THROW(SystemInfoHelper::GetTotalInternalStorage(), Android::AndroidJavaException);
    EXPECT_THROW(AndroidSystemInfo::isPackageInstalled("com.example.messenger"),
                 Android::AndroidJavaException);
}

TEST_F(StorageAndPackagesTest, DesktopFillsInternalStorageFromTheDataFolder) {
    // The test sets none of these fields itself. Free space may be 0 on a full disk, so only the
    // total has to be positive.
    EXPECT_GT(device.totalInternalStorageSize, 0);
    EXPECT_LE(device.availableInternalStorageSize, device.totalInternalStorageSize);
    EXPECT_FALSE(device.standardizedTimeZoneId.empty());
}

} // namespace StorageAndPackagesTest
