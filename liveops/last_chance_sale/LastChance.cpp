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
    const std::optional<std::int64_t> left =
        WindowLeft(activeFeature, lastChanceConfig.LastChanceDuration, Now());
    return left && *left > 0;
}

// The scheduled end is the server's time, as is the instance's own: the window is judged by the
// same clock, or a device whose clock is days behind the server's keeps an offer that ended long
// ago on sale. The wall clock serves only before the manager has ever heard the server's time.
std::int64_t LastChance::Now() const {
    const std::int32_t server = featureManager_->ServerTime();
    return server > 0 ? server : dateTime_->UtcNow().ToUnixTimeSeconds();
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
