#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Client::Map {

// What the benchmark reads of the engine and the device, replaceable so that tests step the
// clocks and decide the memory figures.
struct MapBenchmarkEnvironment {
    std::function<double()> realTime;            // real seconds since start-up
    std::function<float()> frameTime;            // this frame's real length, seconds, unclamped
    std::function<std::int64_t()> residentBytes; // the app's resident memory
    std::function<std::string()> localTimestamp; // local time now, "yyyyMMdd_HHmmss"
    std::function<std::string()> deviceModel;
    std::function<std::string()> dataFolder; // the app's persistent data folder

    // Real time is the wall clock's (`wallSeconds`, seconds from any fixed start; the steady clock
    // unless given), in a window and headless alike.
    static std::shared_ptr<const MapBenchmarkEnvironment>
    FromEngine(std::function<double()> wallSeconds = {});
};

} // namespace Client::Map
