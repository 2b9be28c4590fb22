#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::BootProfiler {

struct BootProfilerConstants {
    static constexpr const char* READY_TO_PLAY = "ReadyToPlay";
    static constexpr const char* DI_RESOLVER = "DIResolver";
    static constexpr const char* DI_PRE_RESOLVE = "PreResolveInitializations";
    static constexpr const char* LOAD_ASSETS = "LoadAssets";
};

struct BootProfilerSample {
    std::string Name;
    std::int64_t StartTimeMs = 0;
    std::int64_t DurationMs = 0;
    std::int64_t TotalAllocatedMemoryKb = 0;
    std::int64_t CurrentTextureMemoryKb = 0;
    std::int64_t MonoTotalMemoryKb = 0;
};

struct SamplesContainer {
    std::string Name;
    std::vector<BootProfilerSample> Samples;
};

// The samples of the run by category. Lives for the whole run; emptied only at app start (they go
// with the engine's Player at the end of its run).
class SamplesContainers {
public:
    static constexpr const char* DEFAULT_CATEGORY_NAME = "default";

    // Tests only, where no Player's run ends between them: forgets the samples.
    static void Reset();
    static void AddSample(const BootProfilerSample& sample, const std::string& category);
    // Null when no sample of that category has ended yet.
    static std::shared_ptr<SamplesContainer> GetContainer(const std::string& category);
    static std::shared_ptr<SamplesContainer> DefaultContainer() {
        return GetContainer(DEFAULT_CATEGORY_NAME);
    }
    // In the order the categories were first used.
    static std::vector<std::shared_ptr<SamplesContainer>> AllContainers();

private:
    static std::shared_ptr<SamplesContainer> EnsureContainer(const std::string& category);
};

} // namespace KorvaneModules::BootProfiler
