#include "liveops/feature_manager/InMemoryFeatureManager.h"

#include "base/reflection/TypeRegistry.h"
#include "core/json/JsonSerializer.h"
#include "platform/system/DateTime.h"

#include <algorithm>

namespace KorvaneModules::FeatureManager {

namespace {

System::TimeSpan SecondsUntil(std::int64_t unixTime, std::int64_t now) {
    return System::TimeSpan::FromSeconds(static_cast<double>(std::max<std::int64_t>(0, unixTime - now)));
}

} // namespace

std::shared_ptr<void> DecodeFeatureMetaData(const FeatureData& featureData,
                                            const JSON::TypeDescriptor& type) {
    JSON::Boxed boxed =
        JsonSerializer::GetPartialSerialization().HashtableToObject(type, JSON::Value(featureData.MetaData));
    if (!boxed.object) return nullptr;
    if (boxed.type == &type || type.record == nullptr || boxed.type == nullptr ||
        boxed.type->record == nullptr)
        return boxed.object;
    void* typed = boxed.type->record()->UpcastTo(boxed.object.get(), *type.record());
    if (typed == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    return std::shared_ptr<void>(boxed.object, typed);
}

std::int64_t InMemoryFeatureManager::ServerTime() {
    return System::DateTime::UtcNow().ToUnixTimeSeconds();
}

System::TimeSpan
InMemoryFeatureManager::GetStabilizedTimeLeftToFeatureDurationEnd(const FeatureData& featureData) {
    return featureData.EndUnixTime <= 0 ? System::TimeSpan::Zero
                                        : SecondsUntil(featureData.CorrectedEndUnixTime(), ServerTime());
}

System::TimeSpan InMemoryFeatureManager::GetTimeLeftToFeatureStart(const FeatureData& featureData) {
    return SecondsUntil(featureData.StartUnixTime, ServerTime());
}

System::TimeSpan
InMemoryFeatureManager::GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData& featureData) {
    return GetStabilizedTimeLeftToFeatureDurationEnd(featureData);
}

void InMemoryFeatureManager::RegisterFeatureHandlers(const std::vector<FeatureHandler>& handlers) {
    for (const auto& handler : handlers)
        RegisterFeatureHandler(handler);
}

void InMemoryFeatureManager::RegisterFeatureHandler(const FeatureHandler& handler) {
    if (handler) handlers_.push_back(handler);
}

void InMemoryFeatureManager::UpdateFeatureLists(std::function<void()> callback) {
    onFeatureListUpdated_.Raise();
    if (callback) callback();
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
