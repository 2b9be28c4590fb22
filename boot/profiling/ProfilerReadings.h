#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace KorvaneModules::BootProfiler {

// Memory figures in bytes, read when a marker ends and when the report is built.
struct MemoryReadings {
    std::int64_t TotalReservedMemory = 0;
    std::int64_t TotalAllocatedMemory = 0;
    std::int64_t CurrentTextureMemory = 0;
    std::int64_t MonoTotalMemory = 0;
};

// Battery and model, read once for the report. BatteryLevel is 0 to 1, or -1 when unknown.
struct DeviceReadings {
    float BatteryLevel = -1.0f;
    std::string BatteryStatus = "Unknown";
    std::string DeviceModel;
};

// Where the profiler's readings come from: the process's own figures on the desktop, replaceable
// so that tests decide them.
class ProfilerReadings {
public:
    static MemoryReadings Memory();
    static DeviceReadings Device();
    // An empty function restores the default source.
    static void SetMemorySource(std::function<MemoryReadings()> source);
    static void SetDeviceSource(std::function<DeviceReadings()> source);
    // Milliseconds since app start: the engine's real time since start-up, truncated.
    static std::int64_t NowMs();
};

} // namespace KorvaneModules::BootProfiler
