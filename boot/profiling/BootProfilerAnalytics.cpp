/*
 * Builds the boot report and hands it to the analytics service. Log passes its arguments to
 * CreateEvent, which turns the sample containers and a list of properties into one JSON text, and
 * sums matching sample durations into the event's own fields. Memory, battery, download and boot
 * context values are read at that moment, so they describe the time of the report and not that of
 * a sample. The helpers at the top shape the JSON and narrow numbers to 32 bits.
 */
#include "boot/profiling/BootProfilerAnalytics.h"

#include "boot/profiling/ProfilerReadings.h"
#include "core/json/JsonText.h"
#include "core/system_info/SystemInfoHelper.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/system/Guid.h"

#include <cmath>
#include <limits>

namespace KorvaneModules::BootProfiler {

namespace {
using JSON::ArrayList;
using JSON::Hashtable;
using JSON::Value;

const char* PackageTypeName(SystemInfoModule::PackageType type) {
    switch (type) {
    case SystemInfoModule::PackageType::Local:
        return "Local";
    case SystemInfoModule::PackageType::Inhouse:
        return "Inhouse";
    case SystemInfoModule::PackageType::Store:
        return "Store";
    case SystemInfoModule::PackageType::Unknown:
        return "Unknown";
    }
    // A value outside the four cases is reported as "Unknown" as well.
    return "Unknown";
}

// Narrowing of a sum or a reading to 32 bits; out-of-range values saturate instead of wrapping.
std::int32_t ToInt32(double value) {
    // NaN fails both range checks below, and converting it to an integer is undefined, so it has
    // to be caught first.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    // In range by now, so the cast only drops the fraction: 12.9 becomes 12.
    return static_cast<std::int32_t>(value);
}

// Matches by substring, with case, so for "LoadAssets" the samples "LoadAssets" at 200 ms and
// "LoadAssets.UI" at 300 ms give 500. Nested steps whose names both match are counted twice over,
// and a name holding two of the searched texts counts towards both sums. Null containers are
// skipped, and no match gives 0.
std::int32_t SumDurations(const std::vector<std::shared_ptr<SamplesContainer>>& containers,
                          const std::string& text) {
    double total = 0.0;
    for (const auto& container : containers)
        if (container)
            for (const auto& sample : container->Samples)
                if (sample.Name.find(text) != std::string::npos)
                    total += static_cast<double>(sample.DurationMs);
    return ToInt32(total);
}

// The short keys are part of the reported format. Times are in milliseconds and memory in
// kilobytes, as BootMarker::End stored them.
Value SampleJson(const BootProfilerSample& sample) {
    Hashtable json;
    json.Append("n", sample.Name);
    json.Append("s", sample.StartTimeMs);
    json.Append("d", sample.DurationMs);
    json.Append("tam", sample.TotalAllocatedMemoryKb);
    json.Append("ctm", sample.CurrentTextureMemoryKb);
    json.Append("mtm", sample.MonoTotalMemoryKb);
    return json;
}

Value ContainerJson(const SamplesContainer& container) {
    Hashtable json;
    json.Append("Name", container.Name);
    ArrayList samples;
    for (const auto& sample : container.Samples)
        samples.push_back(SampleJson(sample));
    json.Append("Samples", std::move(samples));
    return json;
}

// Properties are written as key and value pairs in an array rather than as members of one object,
// which keeps their order and lets a key occur twice.
Value Property(const std::string& key, const std::string& value) {
    Hashtable json;
    json.Append("k", key);
    json.Append("v", value);
    return json;
}
} // namespace

BootSessionID::BootSessionID() : sessionId_(System::Guid::NewGuid().ToString()) {}

std::string BranchNameReader::GetBranchName() {
    auto asset = Engine::Resources::Load<Engine::TextAsset>(FileName);
    return asset ? asset->text() : std::string();
}

BootProfilerAnalytics::BootProfilerAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics,
                                             std::shared_ptr<IBootSessionID> bootSessionID,
                                             std::shared_ptr<IDownloadsMonitoring> downloadsMonitoring,
                                             std::shared_ptr<IBranchNameReader> branchNameReader,
                                             std::shared_ptr<IBootContextService> bootContextService)
    : analytics_(std::move(analytics)), bootSessionID_(std::move(bootSessionID)),
      downloadsMonitoring_(std::move(downloadsMonitoring)), branchNameReader_(std::move(branchNameReader)),
      bootContextService_(std::move(bootContextService)) {}

void BootProfilerAnalytics::Log(std::int32_t readyToPlayMinusNetworkMs,
                                const std::vector<std::shared_ptr<SamplesContainer>>& samplesContainers,
                                const BootProperties& properties) {
    analytics_->LogEvent(CreateEvent(readyToPlayMinusNetworkMs, samplesContainers, properties));
}

std::shared_ptr<BootProfilerEvent>
BootProfilerAnalytics::CreateEvent(std::int32_t readyToPlayMinusNetworkMs,
                                   const std::vector<std::shared_ptr<SamplesContainer>>& samplesContainers,
                                   const BootProperties& properties) {
    ArrayList containers;
    // The default container is null until a first sample has ended. It is left out here, and the
    // report then goes out with an empty list and sums of 0.
    for (const auto& container : samplesContainers)
        if (container) containers.push_back(ContainerJson(*container));

    // The caller's properties come first and the built-in ones follow. Nothing merges them, so a
    // caller's "BatteryLevel" would stand beside the one added below.
    ArrayList blobProperties;
    for (const auto& [key, value] : properties)
        blobProperties.push_back(Property(key, value));
    const MemoryReadings memory = ProfilerReadings::Memory();
    const DeviceReadings device = ProfilerReadings::Device();
    auto add = [&](const char* key, const std::string& value) {
        blobProperties.push_back(Property(key, value));
    };
    add("DownloadingMs", std::to_string(downloadsMonitoring_->ElapsedMillisecondsDownloading()));
    add("NumDownloadsStarted", std::to_string(downloadsMonitoring_->NumDownloadsStarted()));
    // Whole kilobytes, rounded down before the narrowing: 2,000,000 bytes give "1953". Totals too
    // large for 32 bits are reported as 2147483647.
    add("TotalKilobytesDownloaded",
        std::to_string(ToInt32(static_cast<double>(downloadsMonitoring_->TotalBytesDownloaded() / 1024))));
    add("TotalReservedMemoryKb",
        std::to_string(ToInt32(static_cast<double>(memory.TotalReservedMemory / 1024))));
    add("TotalAllocatedMemoryKb",
        std::to_string(ToInt32(static_cast<double>(memory.TotalAllocatedMemory / 1024))));
    add("TextureMemoryKb", std::to_string(ToInt32(static_cast<double>(memory.CurrentTextureMemory >> 10))));
    // Unlike the other memory values, this one is not limited to 32 bits.
    add("MonoTotalMemoryKb", std::to_string(memory.MonoTotalMemory / 1024));
    // A fraction turned into a whole percentage by cutting off the rest: 0.756 gives "75".
    add("BatteryLevel",
        std::to_string(ToInt32(std::trunc(static_cast<double>(device.BatteryLevel * 100.0f)))));
    add("BatteryStatus", device.BatteryStatus);
    add("DeviceModel", device.DeviceModel);
    // Compares against the version stored by an earlier boot, so the caller may mark the current
    // version only after this event has been built.
    add("BootContext", ToString(bootContextService_->GetContext()));

    Hashtable blob;
    // Both lists are moved into the blob, so anything to be added to them has to come before this
    // point.
    blob.Append("sc", std::move(containers));
    blob.Append("p", std::move(blobProperties));

    auto event = eventFactory_.Create();
    event->BootSessionId = bootSessionID_->GetSessionID();
    event->PackageType =
        std::string(PackageTypeName(SystemInfoHelperModule::SystemInfoHelper::GetPackageType()));
    // Passed on as the caller worked it out; the three durations below are summed from the samples
    // instead.
    event->ReadyToPlayMinusNetworkMs = readyToPlayMinusNetworkMs;
    event->ReadyToPlayMs = SumDurations(samplesContainers, BootProfilerConstants::READY_TO_PLAY);
    event->DIResolverMs = SumDurations(samplesContainers, BootProfilerConstants::DI_RESOLVER);
    event->LoadAssetsMs = SumDurations(samplesContainers, BootProfilerConstants::LOAD_ASSETS);
    // The blob travels as JSON text inside a single string field, so the event's parameters stay
    // flat.
    event->BlobJson = JSON::JsonText::Write(Value(std::move(blob)));
    event->BranchName = branchNameReader_->GetBranchName();
    return event;
}

} // namespace KorvaneModules::BootProfiler
