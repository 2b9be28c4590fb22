#include "platform/android/DesktopDevice.h"

#include "platform/android/AndroidJava.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Screen.h"
#include "platform/system/Context.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/utsname.h>

namespace Android {

namespace {

// Android's density buckets; the display reports the nearest one.
std::int32_t DensityBucket(float dpi) {
    static constexpr std::int32_t buckets[] = {120, 160, 213, 240, 280, 320, 360, 400, 420, 480, 560, 640};
    std::int32_t best = buckets[0];
    for (std::int32_t b : buckets)
        if (std::fabs(static_cast<float>(b) - dpi) < std::fabs(static_cast<float>(best) - dpi)) best = b;
    return best;
}

void ReadMemory(DesktopDevice& d) {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string name;
        std::int64_t kilobytes = 0;
        fields >> name >> kilobytes;
        if (name == "MemTotal:") d.totalMem = kilobytes * 1024;
        if (name == "MemAvailable:") d.availMem = kilobytes * 1024;
    }
    // The desktop has no low-memory level of its own; take a sixteenth of the total.
    d.threshold = d.totalMem / 16;
    d.lowMemory = d.totalMem > 0 && d.availMem <= d.threshold;
}

std::string OperatingSystemVersion() {
    utsname name{};
    if (uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

std::filesystem::space_info DataFolderSpace() {
    std::error_code error;
    std::filesystem::path folder = Engine::Application::persistentDataPath();
    if (folder.empty()) folder = std::filesystem::current_path(error);
    auto space = std::filesystem::space(folder, error);
    if (error) return {0, 0, 0};
    return space;
}

std::int64_t Bytes(std::uintmax_t size) {
    // space() reports -1 (all ones) for a figure it cannot read.
    if (size == static_cast<std::uintmax_t>(-1) || size > static_cast<std::uintmax_t>(INT64_MAX)) return 0;
    return static_cast<std::int64_t>(size);
}

// The zone the desktop's /etc/localtime links to, UTC when it is no link into a zoneinfo folder.
std::string TimeZoneId() {
    std::error_code error;
    std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", error);
    if (error) return "UTC";
    const std::string text = target.generic_string();
    const std::string marker = "zoneinfo/";
    auto at = text.find(marker);
    if (at == std::string::npos || at + marker.size() >= text.size()) return "UTC";
    return text.substr(at + marker.size());
}

} // namespace

namespace {
// In the engine's context: each test's context reads the device afresh.
struct CurrentDevice {
    DesktopDevice device;
    bool filled = false;
};
} // namespace

DesktopDevice& DesktopDevice::Current() {
    CurrentDevice& current = System::Context::Get<CurrentDevice>();
    if (!current.filled) {
        current.filled = true;
        Reset();
    }
    return current.device;
}

void DesktopDevice::Reset() {
    DesktopDevice fresh;
    fresh.widthPixels = Engine::Screen::width();
    fresh.heightPixels = Engine::Screen::height();
    fresh.xdpi = fresh.ydpi = Engine::Screen::dpi();
    fresh.densityDpi = DensityBucket(fresh.xdpi);
    fresh.density = static_cast<float>(fresh.densityDpi) / 160.0f;
    ReadMemory(fresh);
    fresh.operatingSystemVersion = OperatingSystemVersion();
    fresh.engineOperatingSystem =
        "Android OS 14 / API-" + std::to_string(fresh.apiLevel) + " (" + fresh.operatingSystemVersion + ")";
    const auto space = DataFolderSpace();
    fresh.availableStorage = Bytes(space.available);
    fresh.availableInternalStorageSize = Bytes(space.available);
    fresh.totalInternalStorageSize = Bytes(space.capacity);
    fresh.standardizedTimeZoneId = TimeZoneId();
    if (!Engine::Application::identifier().empty()) fresh.packageName = Engine::Application::identifier();
    if (!Engine::Application::version().empty()) fresh.packageVersionName = Engine::Application::version();
    Current() = std::move(fresh);
}

} // namespace Android
