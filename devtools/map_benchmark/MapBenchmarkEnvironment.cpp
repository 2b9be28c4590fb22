#include "devtools/map_benchmark/MapBenchmarkEnvironment.h"

#include "boot/profiling/ProfilerReadings.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Time.h"
#include "platform/system/DateTime.h"
#include "story/decoration_map/profiler/MapProfiler.h"

namespace Client::Map {

std::shared_ptr<const MapBenchmarkEnvironment> MapBenchmarkEnvironment::FromEngine() {
    auto environment = std::make_shared<MapBenchmarkEnvironment>();
    environment->realTime = [] { return ::Engine::Time::realtimeSinceStartupAsDouble(); };
    environment->frameTime = [] { return ::Engine::Time::unscaledDeltaTime(); };
    environment->residentBytes = [] { return KorvaneModules::Map::MapProfilerCollector::ResidentBytes(); };
    environment->localTimestamp = [] { return System::DateTime::Now().ToString("yyyyMMdd_HHmmss"); };
    environment->deviceModel = [] {
        return KorvaneModules::BootProfiler::ProfilerReadings::Device().DeviceModel;
    };
    environment->dataFolder = [] { return ::Engine::Application::persistentDataPath(); };
    return environment;
}

} // namespace Client::Map
