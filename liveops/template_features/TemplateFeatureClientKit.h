#pragma once

#include "core/fibers/Routine.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "liveops/template_features/TemplateFeatureShared.h"
#include "platform/engine/core/Ref.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/AssetLoader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace KorvaneModules::RewardGiver {
class IRewardGiver;
}

// The client side the three feature templates share: the asset model over the feature's bundle,
// the bundle's name, the end of an instance with its rewards, and the side button's bounce. Each template
// names its own classes over these, so its views, composers and registrations keep their names.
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

// Bounces the side button once when the number it shows changed since the button was set or last
// bounced.
template <class TButton, class TSource, std::int32_t (TSource::*Read)()>
class BouncingSideButtonAnimator
    : public KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimator {
public:
    explicit BouncingSideButtonAnimator(std::shared_ptr<TSource> source)
        : source_(std::move(source)), lastKnown_(((*source_).*Read)()) {}
    void SetButton(TButton* button) {
        button_ = Engine::Ref<TButton>(button);
        lastKnown_ = ((*source_).*Read)();
    }
    Fibers::Routine PlayAnimations() override {
        lastKnown_ = ((*source_).*Read)();
        if (button_) co_yield button_->AnimateBounce();
    }
    bool HasAnimationsToPlay() override { return ((*source_).*Read)() != lastKnown_; }

private:
    std::shared_ptr<TSource> source_;
    Engine::Ref<TButton> button_;
    std::int32_t lastKnown_;
};

} // namespace Client::TemplateFeatures
