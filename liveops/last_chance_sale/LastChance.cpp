#include "liveops/last_chance_sale/LastChance.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/runtime_tools/DateHelper.h"

#include <limits>

namespace KorvaneModules::LastChanceSale {

using FeatureManager::DataClasses::ActivatedFeatureInstanceData;

std::optional<std::int64_t> LastChance::WindowLeft(const ActivatedFeatureInstanceData& activeFeature,
                                                   std::int32_t lastChanceDuration,
                                                   std::int64_t nowUnixSeconds) {
    const auto& featureData = activeFeature.GetFeatureData();
    if (!featureData) return std::nullopt;
    const std::int64_t end = featureData->CorrectedEndUnixTime();
    // An end so late that the window's close leaves 64 bits is an instance that never ends.
    std::int64_t close = 0;
    if (end == std::numeric_limits<std::int64_t>::max() ||
        __builtin_add_overflow(end, lastChanceDuration, &close))
        return std::nullopt;
    std::int64_t left = 0;
    if (__builtin_sub_overflow(close, nowUnixSeconds, &left)) return std::nullopt;
    return left;
}

bool LastChance::HasLastChance(const ActivatedFeatureInstanceData& activeFeature,
                               const LastChanceConfig& lastChanceConfig) {
    if (!lastChanceConfig.LastChanceAvailable) return false;
    const std::optional<std::int64_t> left = WindowLeft(activeFeature, lastChanceConfig.LastChanceDuration,
                                                        dateTime_->UtcNow().ToUnixTimeSeconds());
    return left && *left > 0;
}

bool LastChance::IsLastChance(const ActivatedFeatureInstanceData& activeFeature,
                              const LastChanceConfig& lastChanceConfig) {
    // The window runs from the scheduled end, the instance's own time from its activation: an
    // instance activated late is still running after the scheduled end.
    return HasLastChance(activeFeature, lastChanceConfig) &&
           featureManager_->GetStabilizedTimeLeftToFeatureDurationEnd(activeFeature) < 1;
}

LastChanceSaleSystemComposer::LastChanceSaleSystemComposer(
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager)
    : lastChance(std::make_shared<LastChance>(std::move(featureManager),
                                              std::make_shared<RuntimeTools::KorvaneDateTime>())) {}

void RegisterLastChanceSaleTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.lastchancesale");
    assembly.Interface<ILastChance>("KorvaneModules.LastChanceSale.ILastChance");
    assembly.Class<LastChanceSaleSystemComposer>("KorvaneModules.LastChanceSale.LastChanceSaleSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<FeatureManager::IFeatureManager>>({.Parameters = {"featureManager"}})
        .Field("lastChance", &LastChanceSaleSystemComposer::lastChance);
}

} // namespace KorvaneModules::LastChanceSale
