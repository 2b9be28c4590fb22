/*
 * Gathers the profiler's memory, battery, model and clock figures. Memory() and Device() use a
 * source function kept in the engine context when one is set, and otherwise read the process's own
 * figures from the kernel and the allocator. A file that cannot be read leaves a default or
 * fallback value instead of failing the reading. NowMs() has no replaceable source here and
 * follows the engine clock.
 */
#include "boot/profiling/ProfilerReadings.h"

#include "platform/engine/loop/Time.h"
#include "platform/system/Context.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <unistd.h>

namespace KorvaneModules::BootProfiler {

namespace {
// A test's stand-in readings go with its engine context.
struct ReadingSources {
    std::function<MemoryReadings()> memory;
    std::function<DeviceReadings()> device;
};
std::function<MemoryReadings()>& MemorySource() {
    return System::Context::Get<ReadingSources>().memory;
}
std::function<DeviceReadings()>& DeviceSource() {
    return System::Context::Get<ReadingSources>().device;
}

// A file that cannot be opened and one with an empty first line both give an empty string.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return line;
}

MemoryReadings ProcessMemory() {
    MemoryReadings readings;
    // Pages of the whole mapping and of what is resident, as the kernel counts them.
    std::ifstream statm("/proc/self/statm");
    long long sizePages = 0;
    long long residentPages = 0;
    if (statm >> sizePages >> residentPages) {
        // With 4096-byte pages, 1000 resident pages become 4096000 bytes. If either number fails
        // to parse, both totals stay 0.
        const long long page = sysconf(_SC_PAGESIZE);
        readings.TotalReservedMemory = sizePages * page;
        readings.TotalAllocatedMemory = residentPages * page;
    }
    // The heap stands in for the managed heap; textures live in the backend, not counted here.
    const struct mallinfo2 heap = mallinfo2();
    // arena counts the heap malloc has grown, hblkhd the blocks it mapped separately, so the sum
    // counts nothing twice.
    readings.MonoTotalMemory = static_cast<std::int64_t>(heap.arena + heap.hblkhd);
    return readings;
}

DeviceReadings ProcessDevice() {
    DeviceReadings readings;
    const std::string capacity = FirstLine("/sys/class/power_supply/BAT0/capacity");
    if (!capacity.empty()) {
        try {
            // "87" becomes 0.87. Text that is no number throws and leaves the level at -1, but the
            // status is still read.
            readings.BatteryLevel = static_cast<float>(std::stoi(capacity)) / 100.0f;
        } catch (const std::exception&) {
        }
        const std::string status = FirstLine("/sys/class/power_supply/BAT0/status");
        if (status == "Charging" || status == "Discharging" || status == "Full")
            readings.BatteryStatus = status;
        else if (status == "Not charging")
            readings.BatteryStatus = "NotCharging";
    }
    readings.DeviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (readings.DeviceModel.empty()) readings.DeviceModel = "Desktop";
    return readings;
}
} // namespace

MemoryReadings ProfilerReadings::Memory() {
    return MemorySource() ? MemorySource()() : ProcessMemory();
}
DeviceReadings ProfilerReadings::Device() {
    return DeviceSource() ? DeviceSource()() : ProcessDevice();
}
void ProfilerReadings::SetMemorySource(std::function<MemoryReadings()> source) {
    MemorySource() = std::move(source);
}
void ProfilerReadings::SetDeviceSource(std::function<DeviceReadings()> source) {
    DeviceSource() = std::move(source);
}

std::int64_t ProfilerReadings::NowMs() {
    const float ms = Engine::Time::realtimeSinceStartup() * 1000.0f;
    if (!std::isfinite(ms) || ms < 0.0f) return 0;
    // Casting a float beyond the int64 range is undefined, so the limits are checked first; 1.2345
    // s gives 1234.
    if (ms >= 9.2e18f) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(ms);
}

} // namespace KorvaneModules::BootProfiler
