#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/last_chance_sale/LastChanceConfig.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace KorvaneModules::RuntimeTools {
class IKorvaneDateTime;
}

namespace KorvaneModules::LastChanceSale {

// Whether an offer's instance may still be bought for a while after its scheduled end.
class ILastChance {
public:
    virtual ~ILastChance() = default;
    // The window after the scheduled end is configured and still open.
    virtual bool HasLastChance(const FeatureManager::DataClasses::ActivatedFeatureInstanceData& activeFeature,
                               const LastChanceConfig& lastChanceConfig) = 0;
    // The window is open and the instance's own active time is over.
    virtual bool IsLastChance(const FeatureManager::DataClasses::ActivatedFeatureInstanceData& activeFeature,
                              const LastChanceConfig& lastChanceConfig) = 0;
};

class LastChance final : public ILastChance {
public:
    LastChance(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
               std::shared_ptr<RuntimeTools::IKorvaneDateTime> dateTime)
        : featureManager_(std::move(featureManager)), dateTime_(std::move(dateTime)) {}

    bool HasLastChance(const FeatureManager::DataClasses::ActivatedFeatureInstanceData& activeFeature,
                       const LastChanceConfig& lastChanceConfig) override;
    bool IsLastChance(const FeatureManager::DataClasses::ActivatedFeatureInstanceData& activeFeature,
                      const LastChanceConfig& lastChanceConfig) override;

    // Seconds until the window after the scheduled end closes, at `nowUnixSeconds`; none for an
    // instance without feature data or without an end, which has no time after its end.
    static std::optional<std::int64_t>
    WindowLeft(const FeatureManager::DataClasses::ActivatedFeatureInstanceData& activeFeature,
               std::int32_t lastChanceDuration, std::int64_t nowUnixSeconds);

private:
    std::int64_t Now() const;

    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> dateTime_;
};

class LastChanceSaleSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit LastChanceSaleSystemComposer(std::shared_ptr<FeatureManager::IFeatureManager> featureManager);

    std::shared_ptr<ILastChance> lastChance;
};

void RegisterLastChanceSaleTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::LastChanceSale
