#pragma once

#include "core/fibers/Routine.h"
#include "liveops/template_features/TemplateFeatureShared.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/AssetLoader.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace KorvaneModules::RewardGiver {
class IRewardGiver;
}

// The client side the three feature templates share: the asset model over the feature's bundle,
// the bundle's name, and the end of an instance with its rewards. Each template names its own
// classes over these, so its views, composers and registrations keep their names.
namespace Client::TemplateFeatures {

// Loads each of the feature's views from its bundle by sub-path.
template <class TAssetModelBase> class BundleAssetModel : public TAssetModelBase {
public:
    BundleAssetModel(std::shared_ptr<KorvaneModules::AssetModels::IViewAssetBundle> bundle,
                     KorvaneModules::AssetModels::PrefabModifierCallback callback)
        : bundle_(std::move(bundle)), callback_(std::move(callback)) {}

protected:
    Engine::GameObject* GetAsset(const std::string& subPathWithExtension) override {
        return KorvaneModules::AssetModels::AssetLoader::GetAsset<Engine::GameObject>(
            *bundle_, subPathWithExtension, callback_);
    }

private:
    std::shared_ptr<KorvaneModules::AssetModels::IViewAssetBundle> bundle_;
    KorvaneModules::AssetModels::PrefabModifierCallback callback_;
};

// The feature's bundle is named by its fixed id.
template <const char* const* Id>
class FixedFeatureIdentification : public KorvaneModules::ViewAssetBundles::IFeatureIdentification {
public:
    std::string FeatureId() const override { return *Id; }
};

// Pays the unclaimed end rewards under the feature's title and source category; nothing when none
// are listed.
template <class TRewards, const char* const* Title, const char* const* SourceCategory> class EndRewardFlow {
public:
    EndRewardFlow(std::shared_ptr<TRewards> rewards,
                  std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver)
        : rewards_(std::move(rewards)), rewardGiver_(std::move(rewardGiver)) {}
    Fibers::Routine Run() {
        if (rewards_->HasEndRewards()) co_yield GiveRewards();
    }
    Fibers::Routine GiveRewards() {
        auto rewards = rewards_;
        co_yield GiveEndRewards(rewardGiver_, rewards_->GetEndRewards(), *Title, *SourceCategory,
                                [rewards] { rewards->ClaimRewards(); });
    }

private:
    std::shared_ptr<TRewards> rewards_;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver_;
};

// Pays unclaimed end rewards, then deactivates the instance in every case.
template <class TEndFlow, class TRewards, class TRewardFlow> class EndFlowOf : public TEndFlow {
public:
    EndFlowOf(std::shared_ptr<TRewards> rewards, std::shared_ptr<TRewardFlow> rewardFlow,
              std::function<void()> deactivate)
        : rewards_(std::move(rewards)), rewardFlow_(std::move(rewardFlow)),
          deactivate_(std::move(deactivate)) {}
    Fibers::Routine Run() override { return EndInstance(rewards_, rewardFlow_, deactivate_); }

private:
    std::shared_ptr<TRewards> rewards_;
    std::shared_ptr<TRewardFlow> rewardFlow_;
    std::function<void()> deactivate_;
};

} // namespace Client::TemplateFeatures
