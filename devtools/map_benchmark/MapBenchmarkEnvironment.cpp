#include "devtools/map_benchmark/MapBenchmarkEnvironment.h"

#include "boot/profiling/ProfilerReadings.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Time.h"
#include "platform/system/DateTime.h"
#include "story/decoration_map/profiler/MapProfiler.h"

namespace Client::Map {

namespace {

// The real length of the frame being played. The engine's own frame delta stops at its maximum (a
// third of a second), which would cap every slow frame the benchmark is there to measure. Read
// every frame while the benchmark waits or records; after a gap the engine's delta stands in.
float RealFrameSeconds() {
    static int seenFrame = -1;
    static double frameStart = 0.0;
    static double frameEnd = -1.0;
    const int frame = ::Engine::Time::frameCount();
    const double now = ::Engine::Time::realtimeSinceStartupAsDouble();
    if (frame != seenFrame || now != frameEnd) {
        frameStart =
            frame == seenFrame + 1 && frameEnd >= 0.0 ? frameEnd : now - ::Engine::Time::unscaledDeltaTime();
        frameEnd = now;
        seenFrame = frame;
    }
    return static_cast<float>(frameEnd - frameStart);
}

} // namespace

std::shared_ptr<const MapBenchmarkEnvironment> MapBenchmarkEnvironment::FromEngine() {
    auto environment = std::make_shared<MapBenchmarkEnvironment>();
    environment->realTime = [] { return ::Engine::Time::realtimeSinceStartupAsDouble(); };
    environment->frameTime = [] { return RealFrameSeconds(); };
    environment->residentBytes = [] { return KorvaneModules::Map::MapProfilerCollector::ResidentBytes(); };
    environment->localTimestamp = [] { return System::DateTime::Now().ToString("yyyyMMdd_HHmmss"); };
    environment->deviceModel = [] {
        return KorvaneModules::BootProfiler::ProfilerReadings::Device().DeviceModel;
    };
    environment->dataFolder = [] { return ::Engine::Application::persistentDataPath(); };
    return environment;
}

} // namespace Client::Map
