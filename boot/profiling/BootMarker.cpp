/*
 * Times boot steps and keeps the results by category for the current run. A marker notes the clock
 * in Start; End works out the duration, adds memory readings and files a copy of the sample in
 * SamplesContainers, where the report later finds it. Nothing is filed before End.
 */
#include "boot/profiling/BootMarker.h"

#include "boot/profiling/ProfilerReadings.h"
#include "platform/engine/player/RunState.h"

#include <algorithm>
#include <utility>

namespace KorvaneModules::BootProfiler {

namespace {
// The run's samples: a new run (a new process in the shipped game) starts without any.
struct RunContainers {
    std::vector<std::shared_ptr<SamplesContainer>> containers;
};
std::vector<std::shared_ptr<SamplesContainer>>& Containers() {
    return Engine::RunState::Get<RunContainers>().containers;
}
} // namespace

void SamplesContainers::Reset() {
    Containers().clear();
}

std::shared_ptr<SamplesContainer> SamplesContainers::GetContainer(const std::string& category) {
    const auto& all = Containers();
    // No null check is needed, because EnsureContainer is the only code that adds entries and it
    // adds freshly made ones.
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c->Name == category; });
    return it == all.end() ? nullptr : *it;
}

std::shared_ptr<SamplesContainer> SamplesContainers::EnsureContainer(const std::string& category) {
    if (auto existing = GetContainer(category)) return existing;
    auto container = std::make_shared<SamplesContainer>();
    container->Name = category;
    // Appending keeps the categories in order of first use, and the lookup above keeps them to one
    // container each.
    Containers().push_back(container);
    return container;
}

void SamplesContainers::AddSample(const BootProfilerSample& sample, const std::string& category) {
    EnsureContainer(category)->Samples.push_back(sample);
}

std::vector<std::shared_ptr<SamplesContainer>> SamplesContainers::AllContainers() {
    // The list is copied but the containers are shared, so samples added later show up in a list
    // taken earlier.
    return Containers();
}

BootMarker::BootMarker(std::string name, std::string category) : category_(std::move(category)) {
    sample_.Name = std::move(name);
}

BootMarker& BootMarker::Start() {
    sample_.StartTimeMs = ProfilerReadings::NowMs();
    state_ = State::Started;
    return *this;
}

void BootMarker::End() {
    // The clock is read before the memory, so the cost of the memory readings stays out of the
    // duration.
    sample_.DurationMs = ProfilerReadings::NowMs() - sample_.StartTimeMs;
    const MemoryReadings memory = ProfilerReadings::Memory();
    sample_.TotalAllocatedMemoryKb = memory.TotalAllocatedMemory / 1024;
    sample_.CurrentTextureMemoryKb = memory.CurrentTextureMemory >> 10;
    sample_.MonoTotalMemoryKb = memory.MonoTotalMemory / 1024;
    state_ = State::Ended;
    SamplesContainers::AddSample(sample_, category_);
}

} // namespace KorvaneModules::BootProfiler
