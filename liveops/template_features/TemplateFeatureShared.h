#pragma once

#include "boot/prerequisites/IPrerequisites.h"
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

// What the three feature templates share: one handler, one way to read the active instance's state
// and end rewards, the self-activation of the two that activate themselves, and the grant of end
// rewards. Each template keeps its own types over these.
namespace Client::TemplateFeatures {

namespace FM = KorvaneModules::FeatureManager;
namespace GI = KorvaneModules::GameItems;

// Version 1 held bare item names; version 2 the "Domain|Item" text form. Qualifies in place.
void QualifyRewardIds(KorvaneModules::JSON::Hashtable& metaData);

// Meta data at version 2 over the one upgrade step; the instance state with the larger Progress
// wins a merge whole, a tie keeps the local copy; the type state stays local.
template <class TInstance, class TMetaData, class TType, std::int32_t TInstance::*Progress>
class TemplateHandlerBase : public FM::IFeatureTypeHandlerOf<TInstance, TMetaData, TType>,
                            public FM::Analytics::IFeatureInteractionNotifier {
public:
    explicit TemplateHandlerBase(std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> analytics)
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

    void NotifyFeatureInteracted(const FM::Analytics::FeatureInteractedData& data) override {
        if (analytics_) analytics_->LogFeatureInteracted(data);
    }
    void NotifyFeatureMilestoneReached(const FM::Analytics::FeatureMilestoneReachedData& data) override {
        if (analytics_) analytics_->LogFeatureMilestoneReached(data);
    }

private:
    std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> analytics_;
};

// The active instance's player state; null while none is active.
template <class TInstance>
std::shared_ptr<TInstance> ActiveState(FM::IFeatureManager& featureManager,
                                       const FM::FeatureHandler& handler) {
    FM::ActivatedFeature active = featureManager.GetActivatedFeature(handler);
    return active ? active->GetCustomInstanceData<TInstance>() : nullptr;
}

// For a write: without an active instance there is no state to hold it, so it is dropped with a
// warning naming the feature and the write.
void WarnDroppedWrite(const std::string& feature, const char* write);

template <class TInstance>
std::shared_ptr<TInstance> ActiveStateFor(FM::IFeatureManager& featureManager,
                                          const FM::FeatureHandler& handler, const std::string& feature,
                                          const char* write) {
    auto state = ActiveState<TInstance>(featureManager, handler);
    if (!state) WarnDroppedWrite(feature, write);
    return state;
}

// Meta data the type cannot read: the refusal is logged under the feature's name.
bool MetaDataDecodes(FM::IFeatureManager& featureManager, const FM::FeatureData& feature,
                     const KorvaneModules::JSON::TypeDescriptor& type, const std::string& featureName);

// Whether the available instance's meta data is readable; true with no available instance or no
// meta data. An instance the type cannot read would run without its rewards.
template <class TMetaData>
bool AvailableMetaDataDecodes(FM::IFeatureManager& featureManager, const FM::FeatureHandler& handler,
                              const std::string& featureName) {
    FM::Feature available = featureManager.GetAvailableFeature(handler);
    if (!available || !available->MetaData || available->MetaData->empty()) return true;
    return MetaDataDecodes(featureManager, *available, KorvaneModules::JSON::TypeOf<TMetaData>(),
                           featureName);
}

// One amount per listed reward of the active instance's meta data, in order; empty without an
// active instance, meta data or list.
template <class TMetaData>
std::vector<GI::GameItemAmount> ActiveEndRewards(FM::IFeatureManager& featureManager,
                                                 const FM::FeatureHandler& handler) {
    std::vector<GI::GameItemAmount> rewards;
    FM::ActivatedFeature active = featureManager.GetActivatedFeature(handler);
    if (!active || !active->GetFeatureData()) return rewards;
    auto metaData = featureManager.GetFeatureInstanceMetaData<TMetaData>(*active->GetFeatureData());
    if (!metaData || !metaData->EndRewards) return rewards;
    for (const auto& item : *metaData->EndRewards) {
        GI::GameItemId id;
        id.SetSerializedId(item.Id.value_or(std::string()));
        rewards.emplace_back(std::move(id), item.Amount);
    }
    return rewards;
}

FM::Analytics::FeatureMilestoneReachedData MilestoneData(std::string featureInstanceId,
                                                         std::string milestoneType, std::int32_t milestone,
                                                         bool completed, std::int32_t iteration);

// The activation of a template that activates itself: server instances only, never local ones;
// an instance whose meta data does not decode is not started.
template <class TMetaData, class TInterface>
class SelfActivation : public FM::FeatureActivationBase<TMetaData>, public TInterface {
public:
    SelfActivation(std::shared_ptr<FM::IFeatureManager> featureManager, FM::FeatureHandler handler,
                   std::string featureName)
        : FM::FeatureActivationBase<TMetaData>(std::move(featureManager), std::move(handler)),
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
    void SetupFeatureInstance(const FM::ActivatedFeature&) override {}

private:
    using Base = FM::FeatureActivationBase<TMetaData>;
    std::string featureName_;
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
                               std::vector<GI::GameItemAmount> rewards, std::string title,
                               std::string sourceCategory, std::function<void()> claim);

} // namespace Client::TemplateFeatures
