#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/game_items/GameItemAmount.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/template_features/TemplateFeatureRecords.h"
#include "liveops/template_features/TemplateFeatureShared.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace FeaturesCommon::ProgressionFeature {
class IProgressionFeatureActivator;
}

// The template feature as a progression feature: the framework activates it once the player's
// level reaches its configured unlock level, and shows its button and intro; the module counts
// the levels won while an instance runs and pays the instance's end rewards once it is over.
namespace Client::TemplateProgressionFeature {

inline constexpr const char* FeatureTypeName = "template-progression-feature";
// The id the framework, the configuration entry and the asset lookup know it by.
inline constexpr const char* Name = "TemplateProgressionFeature";

class TemplateProgressionFeatureHandler final
    : public Client::TemplateFeatures::TemplateHandlerBase<
          TemplateProgressionFeatureInstanceCustomData, TemplateProgressionFeatureMetaData,
          TemplateProgressionFeatureTypeCustomData,
          &TemplateProgressionFeatureInstanceCustomData::LevelsWon> {
public:
    using TemplateHandlerBase::TemplateHandlerBase;
    std::string FeatureType() const override { return FeatureTypeName; }
};

class ITemplateProgressionFeaturePersistence {
public:
    virtual ~ITemplateProgressionFeaturePersistence() = default;
    virtual std::int32_t GetProgress() = 0;
    virtual bool GetRewardsClaimed() = 0;
    virtual void AddProgress(std::int32_t progress) = 0;
    virtual void MarkRewardsClaimed() = 0;
};

// The manager saves the state with the instance.
class TemplateProgressionFeaturePersistence final
    : public Client::TemplateFeatures::ActiveStatePersistence<ITemplateProgressionFeaturePersistence,
                                                              TemplateProgressionFeatureInstanceCustomData> {
public:
    TemplateProgressionFeaturePersistence(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<TemplateProgressionFeatureHandler> handler)
        : ActiveStatePersistence(std::move(featureManager), std::move(handler), Name) {}

    std::int32_t GetProgress() override { return Read(&State::LevelsWon); }
    bool GetRewardsClaimed() override { return Read(&State::RewardsClaimed); }
    void AddProgress(std::int32_t progress) override {
        Write("AddProgress", [progress](State& state) { state.LevelsWon += progress; });
    }
    void MarkRewardsClaimed() override {
        Write("MarkRewardsClaimed", [](State& state) { state.RewardsClaimed = true; });
    }

private:
    using State = TemplateProgressionFeatureInstanceCustomData;
};

class ITemplateProgressionFeatureRewardsProvider : public Client::TemplateFeatures::IEndRewardsProvider {};

class TemplateProgressionFeatureRewardsProvider final
    : public Client::TemplateFeatures::ActiveEndRewardsProvider<ITemplateProgressionFeatureRewardsProvider,
                                                                TemplateProgressionFeatureMetaData> {
public:
    using ActiveEndRewardsProvider::ActiveEndRewardsProvider;
    // False when the available instance's meta data does not decode (logged): such an instance
    // would run without its rewards, so it is not activated and shows no button.
    bool AvailableMetaDataDecodes();
};

class ITemplateProgressionFeatureProgression {
public:
    virtual ~ITemplateProgressionFeatureProgression() = default;
    virtual std::int32_t LevelsWon() = 0;
    virtual void AddProgress() = 0;
};

class TemplateProgressionFeatureProgression final : public ITemplateProgressionFeatureProgression {
public:
    explicit TemplateProgressionFeatureProgression(
        std::shared_ptr<ITemplateProgressionFeaturePersistence> persistence)
        : persistence_(std::move(persistence)) {}
    std::int32_t LevelsWon() override { return persistence_->GetProgress(); }
    void AddProgress() override { persistence_->AddProgress(1); }

private:
    std::shared_ptr<ITemplateProgressionFeaturePersistence> persistence_;
};

class ITemplateProgressionFeatureRewards {
public:
    virtual ~ITemplateProgressionFeatureRewards() = default;
    virtual bool HasEndRewards() = 0;
    virtual bool RewardsClaimed() = 0;
    virtual std::vector<KorvaneModules::GameItems::GameItemAmount> GetEndRewards() = 0;
    virtual void ClaimRewards() = 0;
};

class TemplateProgressionFeatureRewards final : public ITemplateProgressionFeatureRewards {
public:
    TemplateProgressionFeatureRewards(std::shared_ptr<ITemplateProgressionFeatureRewardsProvider> provider,
                                      std::shared_ptr<ITemplateProgressionFeaturePersistence> persistence)
        : provider_(std::move(provider)), persistence_(std::move(persistence)) {}
    // Listed and not yet claimed.
    bool HasEndRewards() override { return !provider_->GetEndRewards().empty() && !RewardsClaimed(); }
    bool RewardsClaimed() override { return persistence_->GetRewardsClaimed(); }
    std::vector<KorvaneModules::GameItems::GameItemAmount> GetEndRewards() override {
        return provider_->GetEndRewards();
    }
    void ClaimRewards() override { persistence_->MarkRewardsClaimed(); }

private:
    std::shared_ptr<ITemplateProgressionFeatureRewardsProvider> provider_;
    std::shared_ptr<ITemplateProgressionFeaturePersistence> persistence_;
};

class ITemplateProgressionFeatureAnalytics {
public:
    virtual ~ITemplateProgressionFeatureAnalytics() = default;
    virtual void LogInteraction() = 0;
    virtual void LogMilestoneReached() = 0;
};

// Both events carry the activator's instance id; the milestone is the feature's one end. The end
// flow deactivates the instance before the milestone is logged, so the id active when these
// analytics were made stands in once the activator has none.
class TemplateProgressionFeatureAnalytics final : public ITemplateProgressionFeatureAnalytics {
public:
    TemplateProgressionFeatureAnalytics(
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator);
    void LogInteraction() override;
    void LogMilestoneReached() override;

private:
    std::string InstanceId();

    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier_;
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator_;
    std::string instanceIdAtCreation_;
};

// The handler is registered by the progression feature factory, not here.
class TemplateProgressionFeatureSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TemplateProgressionFeatureSystemComposer(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics> analytics);

    std::shared_ptr<TemplateProgressionFeatureHandler> featureHandler;
    std::shared_ptr<ITemplateProgressionFeatureRewardsProvider> rewardsProvider;
    std::shared_ptr<ITemplateProgressionFeaturePersistence> featurePersistence;
};

class TemplateProgressionModelSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TemplateProgressionModelSystemComposer(
        std::shared_ptr<ITemplateProgressionFeatureRewardsProvider> rewardsProvider,
        std::shared_ptr<ITemplateProgressionFeaturePersistence> persistence);

    std::shared_ptr<ITemplateProgressionFeatureProgression> progression;
    std::shared_ptr<ITemplateProgressionFeatureRewards> rewards;
};

} // namespace Client::TemplateProgressionFeature
