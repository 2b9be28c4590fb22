#pragma once

#include "core/di/SystemComposition.h"
#include "economy/game_items/GameItemAmount.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "liveops/template_features/TemplateFeatureRecords.h"
#include "liveops/template_features/TemplateFeatureShared.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Client::FeatureTimer {
class IFeatureTimerRegistry;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

// The smallest complete server-scheduled feature: counts the levels won while it runs and pays a
// list of end rewards once it is over. New features start as a copy of it.
namespace Client::TemplateFeature {

namespace FM = KorvaneModules::FeatureManager;
namespace GI = KorvaneModules::GameItems;

inline constexpr const char* FeatureTypeName = "template-feature";

using Client::TemplateFeatures::QualifyRewardIds;

class TemplateFeatureHandler final
    : public Client::TemplateFeatures::TemplateHandlerBase<
          TemplateFeatureInstanceCustomData, TemplateFeatureMetaData, TemplateFeatureTypeCustomData,
          &TemplateFeatureInstanceCustomData::LevelsWon> {
public:
    using TemplateHandlerBase::TemplateHandlerBase;
    std::string FeatureType() const override { return FeatureTypeName; }
};

class ITemplateFeatureActivation {
public:
    virtual ~ITemplateFeatureActivation() = default;
    virtual bool HasExpired() = 0;
    virtual std::string FeatureID() = 0;
    virtual bool HasActiveFeature() = 0;
    virtual bool ShouldActivateFeature() = 0;
    virtual void ActivateFeature() = 0;
    virtual void DeactivateFeature() = 0;
};

class TemplateFeatureActivation final
    : public Client::TemplateFeatures::SelfActivation<TemplateFeatureMetaData, ITemplateFeatureActivation> {
public:
    TemplateFeatureActivation(std::shared_ptr<FM::IFeatureManager> featureManager, FM::FeatureHandler handler)
        : SelfActivation(std::move(featureManager), std::move(handler), "TemplateFeature") {}
};

class ITemplateFeaturePersistence {
public:
    virtual ~ITemplateFeaturePersistence() = default;
    virtual std::int32_t GetProgress() = 0;
    virtual bool HaveRewardsBeenClaimed() = 0;
    virtual bool GetIntroSeen() = 0;
    virtual void AddProgress(std::int32_t progress) = 0;
    virtual void MarkRewardsClaimed() = 0;
    virtual void MarkIntroSeen() = 0;
};

// Reads and writes the active instance's state each time. Without an active instance reads give
// the defaults and writes are dropped with a warning: there is no state to hold them.
class TemplateFeaturePersistence final : public ITemplateFeaturePersistence {
public:
    TemplateFeaturePersistence(std::shared_ptr<FM::IFeatureManager> featureManager,
                               std::shared_ptr<TemplateFeatureHandler> handler)
        : featureManager_(std::move(featureManager)), handler_(std::move(handler)) {}

    std::int32_t GetProgress() override;
    bool HaveRewardsBeenClaimed() override;
    bool GetIntroSeen() override;
    void AddProgress(std::int32_t progress) override;
    void MarkRewardsClaimed() override;
    void MarkIntroSeen() override;

private:
    std::shared_ptr<TemplateFeatureInstanceCustomData> State();
    std::shared_ptr<TemplateFeatureInstanceCustomData> StateFor(const char* write);

    std::shared_ptr<FM::IFeatureManager> featureManager_;
    std::shared_ptr<TemplateFeatureHandler> handler_;
};

class ITemplateFeatureRewardsProvider {
public:
    virtual ~ITemplateFeatureRewardsProvider() = default;
    virtual std::vector<GI::GameItemAmount> GetEndRewards() = 0;
};

class TemplateFeatureRewardsProvider final : public ITemplateFeatureRewardsProvider {
public:
    TemplateFeatureRewardsProvider(std::shared_ptr<FM::IFeatureManager> featureManager,
                                   std::shared_ptr<TemplateFeatureHandler> handler)
        : featureManager_(std::move(featureManager)), handler_(std::move(handler)) {}
    // A new list each call, in the meta data's order; empty without an instance or rewards.
    std::vector<GI::GameItemAmount> GetEndRewards() override;

private:
    std::shared_ptr<FM::IFeatureManager> featureManager_;
    std::shared_ptr<TemplateFeatureHandler> handler_;
};

class ITemplateFeatureProgression {
public:
    virtual ~ITemplateFeatureProgression() = default;
    virtual std::int32_t LevelsWon() = 0;
    virtual void AddProgress() = 0;
};

class TemplateFeatureProgression final : public ITemplateFeatureProgression {
public:
    explicit TemplateFeatureProgression(std::shared_ptr<ITemplateFeaturePersistence> persistence)
        : persistence_(std::move(persistence)) {}
    std::int32_t LevelsWon() override { return persistence_->GetProgress(); }
    void AddProgress() override { persistence_->AddProgress(1); }

private:
    std::shared_ptr<ITemplateFeaturePersistence> persistence_;
};

class ITemplateFeatureRewards {
public:
    virtual ~ITemplateFeatureRewards() = default;
    virtual bool HasEndRewards() = 0;
    virtual bool HaveRewardsBeenClaimed() = 0;
    virtual std::vector<GI::GameItemAmount> GetEndRewards() = 0;
    virtual void ClaimRewards() = 0;
};

class TemplateFeatureRewards final : public ITemplateFeatureRewards {
public:
    TemplateFeatureRewards(std::shared_ptr<ITemplateFeatureRewardsProvider> provider,
                           std::shared_ptr<ITemplateFeaturePersistence> persistence)
        : provider_(std::move(provider)), persistence_(std::move(persistence)) {}
    // Only while unclaimed.
    bool HasEndRewards() override { return !provider_->GetEndRewards().empty() && !HaveRewardsBeenClaimed(); }
    bool HaveRewardsBeenClaimed() override { return persistence_->HaveRewardsBeenClaimed(); }
    std::vector<GI::GameItemAmount> GetEndRewards() override { return provider_->GetEndRewards(); }
    void ClaimRewards() override { persistence_->MarkRewardsClaimed(); }

private:
    std::shared_ptr<ITemplateFeatureRewardsProvider> provider_;
    std::shared_ptr<ITemplateFeaturePersistence> persistence_;
};

class ITemplateFeatureAnalytics {
public:
    virtual ~ITemplateFeatureAnalytics() = default;
    virtual void LogInteraction() = 0;
    virtual void LogMilestoneReached(const std::string& milestoneType, std::int32_t milestone, bool completed,
                                     std::int32_t iteration) = 0;
};

class TemplateFeatureAnalytics final : public ITemplateFeatureAnalytics {
public:
    TemplateFeatureAnalytics(std::shared_ptr<FM::Analytics::IFeatureInteractionNotifier> notifier,
                             std::shared_ptr<ITemplateFeatureActivation> activation)
        : notifier_(std::move(notifier)), activation_(std::move(activation)) {}
    void LogInteraction() override;
    void LogMilestoneReached(const std::string& milestoneType, std::int32_t milestone, bool completed,
                             std::int32_t iteration) override;

private:
    std::shared_ptr<FM::Analytics::IFeatureInteractionNotifier> notifier_;
    std::shared_ptr<ITemplateFeatureActivation> activation_;
};

class TemplateFeatureSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TemplateFeatureSystemComposer(std::shared_ptr<FM::IFeatureManager> featureManager,
                                  std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> analytics,
                                  std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry> timers);

    std::shared_ptr<TemplateFeatureHandler> featureHandler;
    std::shared_ptr<ITemplateFeatureActivation> activation;
    std::shared_ptr<ITemplateFeaturePersistence> featurePersistence;
    std::shared_ptr<ITemplateFeatureRewardsProvider> rewardsProvider;
};

class TemplateFeatureModelSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TemplateFeatureModelSystemComposer(std::shared_ptr<ITemplateFeatureRewardsProvider> rewardsProvider,
                                       std::shared_ptr<ITemplateFeaturePersistence> persistence);

    std::shared_ptr<ITemplateFeatureProgression> progression;
    std::shared_ptr<ITemplateFeatureRewards> rewards;
};

} // namespace Client::TemplateFeature
