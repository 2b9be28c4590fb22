/*
 * Does the parts of the in-memory feature manager that need more than a fixed answer. The time
 * queries share one clamped subtraction against ServerTime, so a moment already past reads as 0.
 * DecodeFeatureMetaData stands outside the class, which reaches it through
 * GetFeatureInstanceMetaData. The system builder creates the manager and holds it in a field that
 * the type registry learns by name.
 */
#include "liveops/feature_manager/InMemoryFeatureManager.h"

#include "base/reflection/TypeRegistry.h"
#include "core/json/JsonSerializer.h"
#include "platform/system/DateTime.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::FeatureManager {

namespace {

// Clamps before narrowing to 32 bits: with now at 1000, a time of 1060 gives 60, 940 gives 0, and
// a gap above 2147483647 stays at 2147483647.
std::int32_t SecondsUntil(std::int64_t unixTime, std::int64_t now) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(unixTime - now, 0, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::shared_ptr<void> DecodeFeatureMetaData(const FeatureData& featureData,
                                            const JSON::TypeDescriptor& type) {
    if (!featureData.MetaData) return nullptr;
    JSON::Boxed boxed =
        JsonSerializer::GetPartialSerialization().HashtableToObject(type, JSON::Value(*featureData.MetaData));
    if (!boxed.object) return nullptr;
    // The object goes out unconverted when it already has the requested type, or when either side
    // has no record to convert through.
    if (boxed.type == &type || type.record == nullptr || boxed.type == nullptr ||
        boxed.type->record == nullptr)
        return boxed.object;
    void* typed = boxed.type->record()->UpcastTo(boxed.object.get(), *type.record());
    if (typed == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    // The pointer may differ from the object's own address, so this form of shared_ptr points at
    // the converted part while owning the whole object.
    return std::shared_ptr<void>(boxed.object, typed);
}

std::int32_t InMemoryFeatureManager::ServerTime() {
    return static_cast<std::int32_t>(System::DateTime::UtcNow().ToUnixTimeSeconds());
}

std::int32_t InMemoryFeatureManager::GetTimeLeftToFeatureStart(const FeatureData& featureData) {
    return SecondsUntil(featureData.StartUnixTime, ServerTime());
}

std::int32_t
InMemoryFeatureManager::GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData& featureData) {
    return SecondsUntil(featureData.CorrectedEndUnixTime(), ServerTime());
}

void InMemoryFeatureManager::RegisterFeatureHandlers(const std::vector<FeatureHandler>& handlers) {
    for (const auto& handler : handlers)
        RegisterFeatureHandler(handler);
}

void InMemoryFeatureManager::RegisterFeatureHandler(const FeatureHandler& handler) {
    // Null handlers are dropped, so the list holds none. A handler registered twice is kept twice.
    if (handler) handlers_.push_back(handler);
}

void InMemoryFeatureManager::UpdateFeatureLists(FeatureListsUpdated callback) {
    // Listeners run first, so they have finished when the caller's callback is told, with an empty
    // optional, that the update is over.
    onFeatureListUpdated_.Raise();
    if (callback) callback(std::nullopt);
}

FeatureManagerSystemBuilder::FeatureManagerSystemBuilder()
    : FeatureManager(std::make_shared<InMemoryFeatureManager>()) {}

void RegisterFeatureManagerTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.featuremanager");
    assembly.Interface<IFeatureManager>("KorvaneModules.FeatureManager.IFeatureManager");
    assembly.Interface<IFeatureTypeHandler>("KorvaneModules.FeatureManager.IFeatureTypeHandler");
    assembly.Class<FeatureManagerSystemBuilder>("KorvaneModules.FeatureManager.FeatureManagerSystemBuilder")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor()
        .Field("FeatureManager", &FeatureManagerSystemBuilder::FeatureManager);
}

} // namespace KorvaneModules::FeatureManager
