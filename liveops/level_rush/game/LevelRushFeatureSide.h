#pragma once

#include "core/di/SystemComposition.h"
#include "economy/game_items/GameItemsPackage.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_themes/FeatureThemes.h"
#include "liveops/level_rush/ILevelRush.h"
#include "liveops/level_rush/LevelRushGameRecords.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "platform/engine/core/Signal.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/FeatureAssets.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {
class IUserSettings;
template <class T> class IUserSettingsGetter;
} // namespace Korvane
namespace Korvane {
class IUserSettingsGetterFactory;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}

// The game's side of level rush: what the package asks of the game, and the state its screens
// animate between. The package beside it never includes this folder.
namespace Client::LevelRush {

inline constexpr const char* FeatureId = "LevelRush";
inline constexpr const char* FeatureType = "level-rush-2";

class ILevelRushAssetModel;

// ---- feature type -------------------------------------------------------------------------------------

// Brings the stored meta data up one version through the package's steps.
class LevelRushMetaDataUpgrader final : public KorvaneModules::LevelRush::ILevelRushMetaDataUpgrader {
public:
    KorvaneModules::JSON::Hashtable& Upgrade(KorvaneModules::JSON::Hashtable& metaData,
                                             std::int32_t fromVersion, std::int32_t toVersion) override;
};

class LevelRushFeatureHandler final
    : public KorvaneModules::LevelRush::ILevelRushFeatureTypeHandler,
      public KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier {
public:
    static constexpr std::int32_t CurrentMetaDataVersion = 6;

    LevelRushFeatureHandler(
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
            featureInteractionAnalytics,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushMetaDataUpgrader> metaDataUpgrader)
        : featureInteractionAnalytics_(std::move(featureInteractionAnalytics)),
          metaDataUpgrader_(std::move(metaDataUpgrader)) {}

    std::shared_ptr<KorvaneModules::LevelRush::LevelRushInstanceCustomData>
    NewFeatureInstanceCustomData(const KorvaneModules::FeatureManager::FeatureData&) override;
    std::shared_ptr<KorvaneModules::LevelRush::LevelRushTypeCustomData> NewFeatureTypeCustomData() override {
        return std::make_shared<KorvaneModules::LevelRush::LevelRushTypeCustomData>();
    }
    // The copy further along the ladder wins: the higher tier, then at one tier the more levels
    // won; a tie keeps the local copy. Comparing tiers first means a device switch never moves
    // the player back to an earlier tier.
    void MergeFeatureInstanceStates(
        std::shared_ptr<KorvaneModules::LevelRush::LevelRushInstanceCustomData>& toMerge,
        const std::shared_ptr<KorvaneModules::LevelRush::LevelRushInstanceCustomData>& current,
        const std::shared_ptr<KorvaneModules::LevelRush::LevelRushInstanceCustomData>& cloud) override;
    // The type state holds nothing to merge.
    void MergeFeatureTypeState(
        std::shared_ptr<KorvaneModules::LevelRush::LevelRushTypeCustomData>& toMerge,
        const std::shared_ptr<KorvaneModules::LevelRush::LevelRushTypeCustomData>& current,
        const std::shared_ptr<KorvaneModules::LevelRush::LevelRushTypeCustomData>& cloud) override;
    void FeatureRemovedFromDashboard(
        const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData&) override {}
    std::string FeatureType() const override { return Client::LevelRush::FeatureType; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return CurrentMetaDataVersion; }
    // A step that throws is reported by the feature manager, which then drops the instance.
    std::shared_ptr<KorvaneModules::JSON::Hashtable>
    UpgradeMetaData(const KorvaneModules::JSON::Hashtable& metaData, std::int32_t fromVersion,
                    std::int32_t toVersion) override;

    void NotifyFeatureInteracted(
        const KorvaneModules::FeatureManager::Analytics::FeatureInteractedData& data) override;
    void NotifyFeatureMilestoneReached(
        const KorvaneModules::FeatureManager::Analytics::FeatureMilestoneReachedData& data) override;

private:
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
        featureInteractionAnalytics_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushMetaDataUpgrader> metaDataUpgrader_;
};

class LevelRushFeatureIdentification final : public KorvaneModules::ViewAssetBundles::IFeatureIdentification {
public:
    std::string FeatureId() const override { return Client::LevelRush::FeatureId; }
};

class LevelRushClientAssets final : public KorvaneModules::LevelRush::ILevelRushClientAssets {
public:
    explicit LevelRushClientAssets(
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ILevelRushAssetModel>> assets)
        : assets_(std::move(assets)) {}
    bool AreAssetsAvailable() override { return assets_ && assets_->AreAssetsAvailable(); }

private:
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ILevelRushAssetModel>> assets_;
};

// What the package needs of the game before the feature can be composed.
class LevelRushClientIntegrationSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LevelRushClientIntegrationSystem(
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade> viewAssetBundlesFacade,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics);

    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushClientAssets> clientAssets;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushFeatureTypeHandler> featureTypeHandler;
};

class LevelRushAvailabilityChecker {
public:
    LevelRushAvailabilityChecker(
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgression> progression,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards)
        : activator_(std::move(activator)), progression_(std::move(progression)),
          rewards_(std::move(rewards)) {}

    bool IsAvailable() { return activator_->IsActive() && !IsComplete(); }
    // Every tier won.
    bool IsComplete() { return progression_->CurrentTierIndex() >= rewards_->TierCount(); }

private:
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgression> progression_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards_;
};

class LevelRushThemeNameRetriever final : public FeaturesCommon::ProgressionFeature::IThemeNameRetriever<
                                              KorvaneModules::LevelRush::LevelRushMetaData>,
                                          public KorvaneModules::FeatureThemes::IFeatureThemeNameProvider {
public:
    static constexpr const char* LevelRushThemePrefix = "LevelRush";
    static constexpr const char* LEVEL_RUSH_GENERIC_NAME = "Level Rush";
    static constexpr const char* DefaultTheme = "LevelRushDefault";

    // Held weakly: the theme registry it joins lives as long as the manager it would hold.
    explicit LevelRushThemeNameRetriever(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager)
        : featureManager_(featureManager) {}

    bool CanUseTheme(const KorvaneModules::LevelRush::LevelRushMetaData&) override { return true; }
    // A null or blank theme is the default one; any other text follows the prefix directly.
    std::string GetThemeName(const KorvaneModules::LevelRush::LevelRushMetaData& metaData) override;
    std::string FeatureType() const override { return Client::LevelRush::FeatureType; }
    // Every instance has the same display name, whatever its theme.
    std::string Get(const KorvaneModules::FeatureManager::FeatureData& featureData) override;

private:
    std::weak_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
};

// ---- progression state ---------------------------------------------------------------------------------

// A progression taken at one moment; two snapshots compare by value.
class ViewProgress final : public KorvaneModules::LevelRush::ILevelRushProgression {
public:
    ViewProgress() = default;
    explicit ViewProgress(KorvaneModules::LevelRush::ILevelRushProgression& source);
    ViewProgress(const ViewProgress&) = default;
    ViewProgress& operator=(const ViewProgress&) = default;

    std::int32_t AttemptsRemaining() override { return attemptsRemaining; }
    std::int32_t AttemptsAllowed() override { return attemptsAllowed; }
    std::int32_t CurrentTierIndex() override { return currentTierIndex; }
    std::int32_t SuccessThisTier() override { return successThisTier; }
    std::int32_t SuccessesRequiredThisTier() override { return successesRequiredThisTier; }
    std::int32_t CurrentStage() override { return currentStage; }
    bool MainViewShown() override { return mainViewShown; }
    void SetMainViewShown(bool value) override { mainViewShown = value; }

    bool Equals(KorvaneModules::LevelRush::ILevelRushProgression& other) const;
    bool operator==(const ViewProgress& other) const;

    std::int32_t attemptsRemaining = 0;
    std::int32_t attemptsAllowed = 0;
    std::int32_t currentTierIndex = 0;
    std::int32_t successThisTier = 0;
    std::int32_t successesRequiredThisTier = 0;
    std::int32_t currentStage = 0;
    bool mainViewShown = false;
};

struct ViewReward {
    enum class ClaimState { Locked = 0, Claimable = 1, Claimed = 2 };

    ClaimState Availability = ClaimState::Locked;
    KorvaneModules::GameItems::GameItemsPackage Items;
    std::int32_t SuccessesForCompletion = 0;
    // The stage at which the tier is completed.
    std::int32_t CumulativeSuccessesToUnlock = 0;
    std::int32_t TierIndex = 0;
};

// The progression last shown to the player, and the current one.
class IProgressViewState {
public:
    virtual ~IProgressViewState() = default;
    virtual ViewProgress CurrentProgress() = 0;
    virtual ViewProgress PreviousProgress() = 0;
    virtual std::vector<ViewReward> CurrentRewards() = 0;
    virtual std::vector<ViewReward> PreviousRewards() = 0;
    virtual bool HasShownEndedView() = 0;
    virtual void OverwritePreviousWithCurrent() = 0;
    virtual void MarkEndedViewShown() = 0;
};

class ProgressViewState final : public IProgressViewState {
public:
    ProgressViewState(std::shared_ptr<Korvane::IUserSettings> userSettings,
                      std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator,
                      std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgression> progressionModel,
                      std::shared_ptr<Korvane::IUserSettingsGetter<PersistentProgression>> persistedGetter,
                      std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards,
                      std::shared_ptr<KorvaneModules::LevelRush::ILevelRushTiers> tiers);

    ViewProgress CurrentProgress() override { return ViewProgress(*progressionModel_); }
    // A stored snapshot that cannot be a state of this ladder (negative counts, a tier or stage
    // past the end) is dropped with an error: the screen then animates from the current state.
    ViewProgress PreviousProgress() override;
    // Sums in 64 bits: a ladder of huge tiers never wraps a stage number round to a negative one.
    std::vector<ViewReward> CurrentRewards() override;
    std::vector<ViewReward> PreviousRewards() override;
    bool HasShownEndedView() override;
    void OverwritePreviousWithCurrent() override;
    void MarkEndedViewShown() override;

private:
    std::shared_ptr<PersistentProgression> Stored();
    bool IsPlausible(PersistentProgression& snapshot);

    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgression> progressionModel_;
    std::shared_ptr<Korvane::IUserSettingsGetter<PersistentProgression>> persistedGetter_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushTiers> tiers_;
    std::shared_ptr<PersistentProgression> previousProgress_;
    std::optional<std::vector<ViewReward>> previousRewards_;
    Engine::Subscription deactivated_;
};

// A level the app never finished (killed mid-level) costs the running rush an attempt at the next
// start, as quitting it does; only while that same rush is still on.
class LevelRushUnfinishedLevelAttempt final {
public:
    LevelRushUnfinishedLevelAttempt(
        KorvaneModules::LevelAbstractions::ILevelSessionEvents& levelSessionEvents,
        KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
        std::shared_ptr<Korvane::IUserSettingsGetter<LevelRushAttemptState>> attemptState,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgressionModel> progressionModel);

private:
    bool RushIsOn();
    void Mark(std::optional<std::string> featureInstanceId);
    void OnBootCompleted();

    std::shared_ptr<Korvane::IUserSettingsGetter<LevelRushAttemptState>> attemptState_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgressionModel> progressionModel_;
    std::vector<Engine::Subscription> subscriptions_;
};

class LevelRushUnfinishedLevelSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LevelRushUnfinishedLevelSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
            applicationLifeCycleEvents,
        std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgressionModel> progressionModel);

private:
    std::shared_ptr<LevelRushUnfinishedLevelAttempt> attempt_;
};

} // namespace Client::LevelRush
