#include "devtools/map_benchmark/MapBenchmarkEnvironment.h"

#include "boot/profiling/ProfilerReadings.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Time.h"
#include "platform/system/DateTime.h"
#include "story/decoration_map/profiler/MapProfiler.h"

#include <chrono>
#include <utility>

namespace Client::Map {

namespace {

double SteadySeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The real length of the frame being played, from the wall clock between the first reads of two
// frames in a row. Not the engine's clock: its frame delta stops at its maximum (a third of a
// second), which would cap every slow frame the benchmark is there to measure, and a headless run
// steps it by a made-up sixtieth of a second whatever the frame cost. After a gap of frames the
// engine's delta stands in.
class RealFrameClock {
public:
    explicit RealFrameClock(std::function<double()> wallSeconds) : wallSeconds_(std::move(wallSeconds)) {}

    float FrameSeconds() {
        const int frame = ::Engine::Time::frameCount();
        if (frame != seenFrame_) {
            const double now = wallSeconds_();
            frameSeconds_ = frame == seenFrame_ + 1 && seenFrame_ >= 0
                                ? now - frameStart_
                                : static_cast<double>(::Engine::Time::unscaledDeltaTime());
            frameStart_ = now;
            seenFrame_ = frame;
        }
        return static_cast<float>(frameSeconds_);
    }

private:
    std::function<double()> wallSeconds_;
    int seenFrame_ = -1;
    double frameStart_ = 0.0;
    double frameSeconds_ = 0.0;
};

} // namespace

std::shared_ptr<const MapBenchmarkEnvironment>
MapBenchmarkEnvironment::FromEngine(std::function<double()> wallSeconds) {
    if (!wallSeconds) wallSeconds = &SteadySeconds;
    auto environment = std::make_shared<MapBenchmarkEnvironment>();
    environment->realTime = wallSeconds;
    auto frames = std::make_shared<RealFrameClock>(wallSeconds);
    environment->frameTime = [frames] { return frames->FrameSeconds(); };
    environment->residentBytes = [] { return KorvaneModules::Map::MapProfilerCollector::ResidentBytes(); };
    environment->localTimestamp = [] { return System::DateTime::Now().ToString("yyyyMMdd_HHmmss"); };
    environment->deviceModel = [] {
        return KorvaneModules::BootProfiler::ProfilerReadings::Device().DeviceModel;
    };
    environment->dataFolder = [] { return ::Engine::Application::persistentDataPath(); };
    return environment;
}

} // namespace Client::Map
