#pragma once

#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemAmount.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "platform/engine/core/GameObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::RewardGiver {
class IRewardGiver;
}
namespace KorvaneModules::ViewAssetBundles {
class IViewAssetBundlesFacade;
}
namespace Client::FeatureTimer {
class IFeatureTimerRegistry;
}

// What the three feature templates share: one handler, one way to read the active instance's state
// and end rewards, the self-activation of the two that activate themselves, and the grant of end
// rewards. Each template keeps its own types over these.
namespace Client::TemplateFeatures {

// Version 1 held bare item names; version 2 the "Domain|Item" text form. Qualifies in place.
void QualifyRewardIds(KorvaneModules::JSON::Hashtable& metaData);

// Meta data at version 2 over the one upgrade step; the instance state with the larger Progress
// wins a merge whole, a tie keeps the local copy; the type state stays local.
template <class TInstance, class TMetaData, class TType, std::int32_t TInstance::*Progress>
class TemplateHandlerBase
    : public KorvaneModules::FeatureManager::IFeatureTypeHandlerOf<TInstance, TMetaData, TType>,
      public KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier {
public:
    explicit TemplateHandlerBase(
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics> analytics)
        : analytics_(std::move(analytics)) {}

    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 2; }
    std::shared_ptr<KorvaneModules::JSON::Hashtable>
    UpgradeMetaData(const KorvaneModules::JSON::Hashtable& metaData, std::int32_t fromVersion,
                    std::int32_t) override {
        auto upgraded = std::make_shared<KorvaneModules::JSON::Hashtable>(metaData);
        if (fromVersion == 1) QualifyRewardIds(*upgraded);
        return upgraded;
    }
    void MergeFeatureInstanceStates(std::shared_ptr<TInstance>& toMerge,
                                    const std::shared_ptr<TInstance>& current,
                                    const std::shared_ptr<TInstance>& cloud) override {
        if (!current || !cloud) {
            toMerge = current ? current : cloud;
            return;
        }
        toMerge = (*cloud).*Progress > (*current).*Progress ? cloud : current;
    }
    void MergeFeatureTypeState(std::shared_ptr<TType>& toMerge, const std::shared_ptr<TType>& current,
                               const std::shared_ptr<TType>&) override {
        toMerge = current;
    }

    void NotifyFeatureInteracted(
        const KorvaneModules::FeatureManager::Analytics::FeatureInteractedData& data) override {
        if (analytics_) analytics_->LogFeatureInteracted(data);
    }
    void NotifyFeatureMilestoneReached(
        const KorvaneModules::FeatureManager::Analytics::FeatureMilestoneReachedData& data) override {
        if (analytics_) analytics_->LogFeatureMilestoneReached(data);
    }

private:
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics> analytics_;
};

// The active instance's player state; null while none is active.
template <class TInstance>
std::shared_ptr<TInstance> ActiveState(KorvaneModules::FeatureManager::IFeatureManager& featureManager,
                                       const KorvaneModules::FeatureManager::FeatureHandler& handler) {
    KorvaneModules::FeatureManager::ActivatedFeature active = featureManager.GetActivatedFeature(handler);
    return active ? active->GetCustomInstanceData<TInstance>() : nullptr;
}

// For a write: without an active instance there is no state to hold it, so it is dropped with a
// warning naming the feature and the write.
void WarnDroppedWrite(const std::string& feature, const char* write);

template <class TInstance>
std::shared_ptr<TInstance> ActiveStateFor(KorvaneModules::FeatureManager::IFeatureManager& featureManager,
                                          const KorvaneModules::FeatureManager::FeatureHandler& handler,
                                          const std::string& feature, const char* write) {
    auto state = ActiveState<TInstance>(featureManager, handler);
    if (!state) WarnDroppedWrite(feature, write);
    return state;
}

// A template's persistence: reads and writes the active instance's state each time. Without an
// active instance reads give the defaults and writes are dropped with a warning naming the feature
// and the write: there is no state to hold them.
template <class TInterface, class TInstance> class ActiveStatePersistence : public TInterface {
public:
    ActiveStatePersistence(std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
                           KorvaneModules::FeatureManager::FeatureHandler handler, std::string featureName)
        : featureManager_(std::move(featureManager)), handler_(std::move(handler)),
          featureName_(std::move(featureName)) {}

protected:
    template <class T> T Read(T TInstance::*field) {
        auto state = ActiveState<TInstance>(*featureManager_, handler_);
        return state ? (*state).*field : T{};
    }
    template <class TChange> void Write(const char* write, TChange change) {
        if (auto state = ActiveStateFor<TInstance>(*featureManager_, handler_, featureName_, write))
            change(*state);
    }

private:
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    KorvaneModules::FeatureManager::FeatureHandler handler_;
    std::string featureName_;
};

// Meta data the type cannot read: the refusal is logged under the feature's name.
bool MetaDataDecodes(KorvaneModules::FeatureManager::IFeatureManager& featureManager,
                     const KorvaneModules::FeatureManager::FeatureData& feature,
                     const KorvaneModules::JSON::TypeDescriptor& type, const std::string& featureName);

// Whether the available instance's meta data is readable; true with no available instance or no
// meta data. An instance the type cannot read would run without its rewards.
template <class TMetaData>
bool AvailableMetaDataDecodes(KorvaneModules::FeatureManager::IFeatureManager& featureManager,
                              const KorvaneModules::FeatureManager::FeatureHandler& handler,
                              const std::string& featureName) {
    KorvaneModules::FeatureManager::Feature available = featureManager.GetAvailableFeature(handler);
    if (!available || !available->MetaData || available->MetaData->empty()) return true;
    return MetaDataDecodes(featureManager, *available, KorvaneModules::JSON::TypeOf<TMetaData>(),
                           featureName);
}

// One amount per listed reward of the active instance's meta data, in order; empty without an
// active instance, meta data or list.
template <class TMetaData>
std::vector<KorvaneModules::GameItems::GameItemAmount>
ActiveEndRewards(KorvaneModules::FeatureManager::IFeatureManager& featureManager,
                 const KorvaneModules::FeatureManager::FeatureHandler& handler) {
    std::vector<KorvaneModules::GameItems::GameItemAmount> rewards;
    KorvaneModules::FeatureManager::ActivatedFeature active = featureManager.GetActivatedFeature(handler);
    if (!active || !active->GetFeatureData()) return rewards;
    auto metaData = featureManager.GetFeatureInstanceMetaData<TMetaData>(*active->GetFeatureData());
    if (!metaData || !metaData->EndRewards) return rewards;
    for (const auto& item : *metaData->EndRewards) {
        KorvaneModules::GameItems::GameItemId id;
        id.SetSerializedId(item.Id.value_or(std::string()));
        rewards.emplace_back(std::move(id), item.Amount);
    }
    return rewards;
}

// Gives the type its duration timer, which the side button's timer widget reads; none without timers.
void RegisterTimer(const std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry>& timers,
                   KorvaneModules::FeatureManager::FeatureHandler handler);

KorvaneModules::FeatureManager::Analytics::FeatureMilestoneReachedData
MilestoneData(std::string featureInstanceId, std::string milestoneType, std::int32_t milestone,
              bool completed, std::int32_t iteration);

// The activation of a template that activates itself: server instances only, never local ones;
// an instance whose meta data does not decode is not started.
template <class TMetaData, class TInterface>
class SelfActivation : public KorvaneModules::FeatureManager::FeatureActivationBase<TMetaData>,
                       public TInterface {
public:
    SelfActivation(std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
                   KorvaneModules::FeatureManager::FeatureHandler handler, std::string featureName)
        : KorvaneModules::FeatureManager::FeatureActivationBase<TMetaData>(std::move(featureManager),
                                                                           std::move(handler)),
          featureName_(std::move(featureName)) {}

    // Less than a second of the active instance's duration left; false with none active.
    bool HasExpired() override {
        if (!Base::HasActiveFeature()) return false;
        return this->featureManager->ShouldDeactivateFeature(this->featureHandler);
    }
    std::string FeatureID() override { return Base::FeatureID(); }
    bool HasActiveFeature() override { return Base::HasActiveFeature(); }
    bool ShouldActivateFeature() override {
        return Base::ShouldActivateFeature() &&
               AvailableMetaDataDecodes<TMetaData>(*this->featureManager, this->featureHandler, featureName_);
    }
    void ActivateFeature() override { Base::ActivateFeature(); }
    void DeactivateFeature() override { Base::DeactivateFeature(); }
    bool FeatureEnabled() override { return true; }

protected:
    std::int32_t LocalFeatureDuration() override { return 0; }
    bool ShouldActivateFeatureInternal(const TMetaData*) override { return true; }
    bool ShouldActivateLocalFeatureInternal(std::int32_t) override { return false; }
    void SetupFeatureInstance(const KorvaneModules::FeatureManager::ActivatedFeature&) override {}

private:
    using Base = KorvaneModules::FeatureManager::FeatureActivationBase<TMetaData>;
    std::string featureName_;
};

// What the client of a self-activating template asks of its activation. Each template derives its
// own interface from it, so the container holds one per template.
class ISelfActivation {
public:
    virtual ~ISelfActivation() = default;
    virtual bool HasExpired() = 0;
    virtual std::string FeatureID() = 0;
    virtual bool HasActiveFeature() = 0;
    virtual bool ShouldActivateFeature() = 0;
    virtual void ActivateFeature() = 0;
    virtual void DeactivateFeature() = 0;
};

class IEndRewardsProvider {
public:
    virtual ~IEndRewardsProvider() = default;
    virtual std::vector<KorvaneModules::GameItems::GameItemAmount> GetEndRewards() = 0;
};

// A new list each call, in the meta data's order; empty without an instance or rewards.
template <class TInterface, class TMetaData> class ActiveEndRewardsProvider : public TInterface {
public:
    ActiveEndRewardsProvider(std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
                             KorvaneModules::FeatureManager::FeatureHandler handler)
        : featureManager_(std::move(featureManager)), handler_(std::move(handler)) {}
    std::vector<KorvaneModules::GameItems::GameItemAmount> GetEndRewards() override {
        return ActiveEndRewards<TMetaData>(*featureManager_, handler_);
    }

protected:
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    KorvaneModules::FeatureManager::FeatureHandler handler_;
};

class IClaimableEndRewards {
public:
    virtual ~IClaimableEndRewards() = default;
    virtual bool HasEndRewards() = 0;
    virtual bool HaveRewardsBeenClaimed() = 0;
    virtual std::vector<KorvaneModules::GameItems::GameItemAmount> GetEndRewards() = 0;
    virtual void ClaimRewards() = 0;
};

// The end rewards count only while unclaimed.
template <class TInterface, class TProvider, class TPersistence>
class ClaimableEndRewards : public TInterface {
public:
    ClaimableEndRewards(std::shared_ptr<TProvider> provider, std::shared_ptr<TPersistence> persistence)
        : provider_(std::move(provider)), persistence_(std::move(persistence)) {}
    bool HasEndRewards() override { return !provider_->GetEndRewards().empty() && !HaveRewardsBeenClaimed(); }
    bool HaveRewardsBeenClaimed() override { return persistence_->HaveRewardsBeenClaimed(); }
    std::vector<KorvaneModules::GameItems::GameItemAmount> GetEndRewards() override {
        return provider_->GetEndRewards();
    }
    void ClaimRewards() override { persistence_->MarkRewardsClaimed(); }

private:
    std::shared_ptr<TProvider> provider_;
    std::shared_ptr<TPersistence> persistence_;
};

class IInstanceAnalytics {
public:
    virtual ~IInstanceAnalytics() = default;
    virtual void LogInteraction() = 0;
    virtual void LogMilestoneReached(const std::string& milestoneType, std::int32_t milestone, bool completed,
                                     std::int32_t iteration) = 0;
};

// The interaction and milestone events of the active instance, through the handler.
template <class TInterface, class TActivation> class InstanceAnalytics : public TInterface {
public:
    InstanceAnalytics(
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier,
        std::shared_ptr<TActivation> activation)
        : notifier_(std::move(notifier)), activation_(std::move(activation)) {}
    void LogInteraction() override { notifier_->NotifyFeatureInteracted({activation_->FeatureID()}); }
    void LogMilestoneReached(const std::string& milestoneType, std::int32_t milestone, bool completed,
                             std::int32_t iteration) override {
        notifier_->NotifyFeatureMilestoneReached(
            MilestoneData(activation_->FeatureID(), milestoneType, milestone, completed, iteration));
    }

private:
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier_;
    std::shared_ptr<TActivation> activation_;
};

// The model of a self-activating template, described by its kit: the handler registered with the
// manager and the timers, and the activation, persistence and end rewards over it.
template <class Kit>
class SelfShownFeatureSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    SelfShownFeatureSystemComposer(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics> analytics,
        std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry> timers) {
        featureHandler = std::make_shared<typename Kit::Handler>(std::move(analytics));
        featureManager->RegisterFeatureHandler(featureHandler);
        activation = std::make_shared<typename Kit::Activation>(featureManager, featureHandler);
        featurePersistence = std::make_shared<typename Kit::Persistence>(featureManager, featureHandler);
        rewardsProvider = std::make_shared<typename Kit::RewardsProvider>(featureManager, featureHandler);
        RegisterTimer(timers, featureHandler);
    }

    std::shared_ptr<typename Kit::Handler> featureHandler;
    std::shared_ptr<typename Kit::IActivation> activation;
    std::shared_ptr<typename Kit::IPersistence> featurePersistence;
    std::shared_ptr<typename Kit::IRewardsProvider> rewardsProvider;
};

// Starts an available instance once the bundle is present; ends an expired one unless its end
// rewards are still owed.
template <class TActivation, class TAssets, class TRewards>
class SelfActivator final : public KorvaneModules::FeatureActivation::IFeatureActivator {
public:
    SelfActivator(std::string name, std::shared_ptr<TActivation> activation, std::shared_ptr<TAssets> assets,
                  std::shared_ptr<TRewards> rewards)
        : name_(std::move(name)), activation_(std::move(activation)), assets_(std::move(assets)),
          rewards_(std::move(rewards)) {}
    std::string Name() const override { return name_; }
    void Run() override {
        if (!assets_->AreAssetsAvailable()) return;
        if (activation_->ShouldActivateFeature()) {
            activation_->ActivateFeature();
            return;
        }
        if (rewards_->HasEndRewards()) return;
        if (activation_->HasExpired()) activation_->DeactivateFeature();
    }

private:
    std::string name_;
    std::shared_ptr<TActivation> activation_;
    std::shared_ptr<TAssets> assets_;
    std::shared_ptr<TRewards> rewards_;
};

// One bundle prerequisite per identifier the facade lists for the feature, in its order.
class BundlePrerequisitesProvider final : public KorvaneModules::Prerequisites::IPrerequisitesProvider {
public:
    BundlePrerequisitesProvider(
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade> facade,
        std::string featureId)
        : facade_(std::move(facade)), featureId_(std::move(featureId)) {}
    KorvaneModules::Prerequisites::PrerequisiteList GetAllPrerequisites() override;

private:
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade> facade_;
    std::string featureId_;
};

// A new instance of a view template's component T; raises when the bundle lacks the template or
// the template lacks T.
Engine::GameObject* InstantiateChecked(Engine::GameObject* asset, bool hasComponent);
template <class T> T* Instantiate(Engine::GameObject* asset) {
    return InstantiateChecked(asset, asset != nullptr && asset->GetComponent<T>() != nullptr)
        ->template GetComponent<T>();
}

// Unclaimed end rewards through the reward flow, then the instance's deactivation in every case.
template <class TRewards, class TRewardFlow, class TDeactivate>
Fibers::Routine EndInstance(std::shared_ptr<TRewards> rewards, std::shared_ptr<TRewardFlow> rewardFlow,
                            TDeactivate deactivate) {
    if (rewards->HasEndRewards()) co_yield rewardFlow->Run();
    deactivate();
}

// Grants end rewards through the reward flow. They are claimed (and so saved) before the grant: a
// run cut off mid-presentation has already paid, and a restart must not pay again.
Fibers::Routine GiveEndRewards(std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
                               std::vector<KorvaneModules::GameItems::GameItemAmount> rewards,
                               std::string title, std::string sourceCategory, std::function<void()> claim);

} // namespace Client::TemplateFeatures
