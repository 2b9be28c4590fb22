#pragma once

#include <cstdint>
#include <string>

// Questions about the Android device, asked of Android's own classes through the bridge. The
// display metrics and real size are read once, at the first use of any query; a failure of that
// set-up reaches the query that triggered it and every later one (it is not retried). Queries
// have no fallback: a failing bridge call reaches the caller.
class DeviceUtilsAndroid {
public:
    struct MemoryInfo {
        std::int64_t availMem = 0;
        bool lowMemory = false;
        std::int64_t threshold = 0;
        std::int64_t totalMem = 0;
    };

    static std::int32_t getWidthPixels();
    static std::int32_t getHeightPixels();
    static float getXDPI();
    static float getYDPI();
    static float getWidthInches();
    static float getHeightInches();
    static float getScreenInches();
    static std::int32_t getDensityDpi();
    static float getDensity();
    static std::int32_t getRotation();
    static std::int32_t getAccelerometerRotation();
    static std::int32_t getUserRotation(std::int32_t defaultValue);
    static std::int32_t getSystemSetting(const std::string& settingName, std::int32_t defaultValue);
    static void openAppSettings();
    static std::int32_t getAPILevel();
    static MemoryInfo getMemoryInfo();

    // Forgets the kept display objects and the set-up's outcome, so the next query sets up again
    // (tests change the device between cases).
    static void ResetStaticState();
};
