#pragma once

#include "core/json/Value.h"
#include "economy/game_items/GameItemsPackage.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "liveops/level_rush/LevelRushFeatureRecords.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::LevelRush {

// The configuration module "LevelRush", read-only.
class ILevelRushConfig {
public:
    virtual ~ILevelRushConfig() = default;
    virtual bool FeatureEnabled() const = 0;
    virtual std::int32_t UnlocksAtLevel() const = 0;
};

// The player's state of the active level rush; without one the getters answer the fresh state's
// values and the setters change nothing.
class ILevelRushPersistedState {
public:
    virtual ~ILevelRushPersistedState() = default;
    virtual std::int32_t AttemptsRemaining() = 0;
    virtual void SetAttemptsRemaining(std::int32_t value) = 0;
    virtual std::int32_t CurrentTierIndex() = 0;
    virtual void SetCurrentTierIndex(std::int32_t value) = 0;
    virtual std::int32_t SuccessCurrentTier() = 0;
    virtual void SetSuccessCurrentTier(std::int32_t value) = 0;
    // In claim order.
    virtual std::vector<std::int32_t> TiersClaimed() = 0;
    virtual void SetTiersClaimed(std::vector<std::int32_t> value) = 0;
    virtual bool MainViewShown() = 0;
    virtual void SetMainViewShown(bool value) = 0;
};

// The ladder of the active level rush: empty without one.
class ILevelRushRewardConfig {
public:
    virtual ~ILevelRushRewardConfig() = default;
    virtual std::vector<LevelRushTier> Tiers() = 0;
};

// Brings older meta data up one version; the game implements it.
class ILevelRushMetaDataUpgrader {
public:
    virtual ~ILevelRushMetaDataUpgrader() = default;
    virtual JSON::Hashtable& Upgrade(JSON::Hashtable& metaData, std::int32_t fromVersion,
                                     std::int32_t toVersion) = 0;
};

// The game's handler of the feature type "level-rush-2".
class ILevelRushFeatureTypeHandler
    : public virtual FeatureManager::IFeatureTypeHandlerOf<LevelRushInstanceCustomData, LevelRushMetaData,
                                                           LevelRushTypeCustomData> {
public:
    static constexpr const char* LevelRushFeatureType = "level-rush-2";
};

class ILevelRushClientAssets {
public:
    virtual ~ILevelRushClientAssets() = default;
    virtual bool AreAssetsAvailable() = 0;
};

class ILevelRushAssetsAvailabilityRegisterer {
public:
    virtual ~ILevelRushAssetsAvailabilityRegisterer() = default;
    virtual void AddAssetsAvailabilityRegisterer(std::shared_ptr<ILevelRushClientAssets> assets) = 0;
};

class ILevelRushActivator {
public:
    virtual ~ILevelRushActivator() = default;
    virtual Engine::Signal<>& FeatureWillActivate() = 0;
    virtual Engine::Signal<const FeatureManager::ActivatedFeatureInstanceData*>& FeatureActivated() = 0;
    virtual Engine::Signal<const FeatureManager::ActivatedFeatureInstanceData*>& FeatureDeactivated() = 0;
    virtual std::shared_ptr<FeatureManager::IFeatureActivation> FeatureActivation() = 0;
    virtual std::string FeatureInstanceId() = 0;
    virtual bool IsActive() = 0;
    virtual bool HasExpired() = 0;
    virtual bool IsScheduled() = 0;
    virtual bool TryActivate() = 0;
    virtual bool ShouldActivate() = 0;
    virtual bool TryDeactivate(bool forceDeactivation) = 0;
    virtual bool ShouldDeactivate() = 0;
};

class ILevelRushProgression {
public:
    virtual ~ILevelRushProgression() = default;
    virtual std::int32_t AttemptsRemaining() = 0;
    virtual std::int32_t AttemptsAllowed() = 0;
    virtual std::int32_t CurrentTierIndex() = 0;
    virtual std::int32_t SuccessThisTier() = 0;
    virtual std::int32_t SuccessesRequiredThisTier() = 0;
    // Levels won towards the whole ladder.
    virtual std::int32_t CurrentStage() = 0;
    virtual bool MainViewShown() = 0;
    virtual void SetMainViewShown(bool value) = 0;
};

class ILevelRushProgressionModel : public virtual ILevelRushProgression {
public:
    virtual void LevelSucceeded() = 0;
    virtual void LevelFailed() = 0;
};

class ILevelRushProgressionEvents {
public:
    virtual ~ILevelRushProgressionEvents() = default;
    virtual Engine::Signal<>& FeatureProgressed() = 0;
    // With the stage at the failure.
    virtual Engine::Signal<std::int32_t>& FeatureRegressed() = 0;
    // With the new tier index: the number of completed tiers.
    virtual Engine::Signal<std::int32_t>& TierCompleted() = 0;
};

class ILevelRushRewards {
public:
    virtual ~ILevelRushRewards() = default;
    virtual Engine::Signal<std::int32_t>& TierClaimed() = 0;
    virtual std::int32_t TierCount() = 0;
    virtual bool HasRewardsForTier(std::int32_t tierIndex) = 0;
    virtual GameItems::GameItemsPackage GetRewardsForTier(std::int32_t tierIndex) = 0;
    // Marks the tier claimed and saves; the caller grants the rewards afterwards, and only when this
    // answers true (a tier not completed or claimed already is refused).
    virtual bool ClaimRewardsForTier(std::int32_t tierIndex) = 0;
    virtual bool HasUnclaimed() = 0;
    virtual bool HasWonAllRewards() = 0;
    virtual std::int32_t GetUnclaimedCount() = 0;
    virtual GameItems::GameItemsPackage GetUnclaimed() = 0;
    virtual void ClaimAll() = 0;
};

class ILevelRushTiers {
public:
    virtual ~ILevelRushTiers() = default;
    virtual std::vector<LevelRushTier> Tiers() = 0;
};

class ILevelRushMetaDataReader {
public:
    virtual ~ILevelRushMetaDataReader() = default;
    virtual bool CanRead() = 0;
    // Null without an active level rush, or when its meta data has no usable ladder.
    virtual std::shared_ptr<LevelRushMetaData> Get() = 0;
};

} // namespace KorvaneModules::LevelRush
