#include "liveops/template_features/TemplateFeature.h"

#include "liveops/feature_timers/FeatureTimers.h"
#include "platform/engine/core/Debug.h"

namespace Client::TemplateFeature {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

void QualifyRewardIds(Hashtable& metaData) {
    Value* rewards = metaData.Find("EndRewards");
    if (rewards == nullptr || rewards->AsArray() == nullptr) return;
    for (Value& reward : *rewards->AsArray()) {
        Hashtable* item = reward.AsObject();
        if (item == nullptr) continue;
        const Value* id = item->Find("Id");
        const std::string* text = id != nullptr ? id->AsString() : nullptr;
        if (text == nullptr || text->empty() || text->find('|') != std::string::npos) continue;
        item->Set("Id", Value("Inventory|" + *text));
    }
}

std::shared_ptr<Hashtable> TemplateFeatureHandler::UpgradeMetaData(const Hashtable& metaData,
                                                                   std::int32_t fromVersion, std::int32_t) {
    auto upgraded = std::make_shared<Hashtable>(metaData);
    if (fromVersion == 1) QualifyRewardIds(*upgraded);
    return upgraded;
}

void TemplateFeatureHandler::MergeFeatureInstanceStates(
    std::shared_ptr<TemplateFeatureInstanceCustomData>& toMerge,
    const std::shared_ptr<TemplateFeatureInstanceCustomData>& current,
    const std::shared_ptr<TemplateFeatureInstanceCustomData>& cloud) {
    if (!current || !cloud) {
        toMerge = current ? current : cloud;
        return;
    }
    toMerge = cloud->LevelsWon > current->LevelsWon ? cloud : current;
}

void TemplateFeatureHandler::NotifyFeatureInteracted(const FM::Analytics::FeatureInteractedData& data) {
    analytics_->LogFeatureInteracted(data);
}

void TemplateFeatureHandler::NotifyFeatureMilestoneReached(
    const FM::Analytics::FeatureMilestoneReachedData& data) {
    analytics_->LogFeatureMilestoneReached(data);
}

bool TemplateFeatureActivation::ShouldActivateFeature() {
    if (!FeatureActivationBase::ShouldActivateFeature()) return false;
    FM::Feature available = featureManager->GetAvailableFeature(featureHandler);
    if (!available || !available->MetaData || available->MetaData->empty()) return true;
    if (featureManager->GetFeatureInstanceMetaData<TemplateFeatureMetaData>(*available)) return true;
    Engine::Debug::LogWarning("TemplateFeature: the meta data of " + available->Id.value_or("") +
                              " does not decode; it is not activated");
    return false;
}

bool TemplateFeatureActivation::HasExpired() {
    if (!FeatureActivationBase::HasActiveFeature()) return false;
    return featureManager->ShouldDeactivateFeature(featureHandler);
}

std::shared_ptr<TemplateFeatureInstanceCustomData> TemplateFeaturePersistence::State() {
    FM::ActivatedFeature active = featureManager_->GetActivatedFeature(handler_);
    return active ? active->GetCustomInstanceData<TemplateFeatureInstanceCustomData>() : nullptr;
}

std::shared_ptr<TemplateFeatureInstanceCustomData> TemplateFeaturePersistence::StateFor(const char* write) {
    auto state = State();
    if (!state)
        Engine::Debug::LogWarning(std::string("TemplateFeature: no active instance, ") + write +
                                  " is dropped");
    return state;
}

std::int32_t TemplateFeaturePersistence::GetProgress() {
    auto state = State();
    return state ? state->LevelsWon : 0;
}

bool TemplateFeaturePersistence::HaveRewardsBeenClaimed() {
    auto state = State();
    return state && state->RewardsClaimed;
}

bool TemplateFeaturePersistence::GetIntroSeen() {
    auto state = State();
    return state && state->IntroSeen;
}

void TemplateFeaturePersistence::AddProgress(std::int32_t progress) {
    if (auto state = StateFor("AddProgress")) state->LevelsWon += progress;
}

void TemplateFeaturePersistence::MarkRewardsClaimed() {
    if (auto state = StateFor("MarkRewardsClaimed")) state->RewardsClaimed = true;
}

void TemplateFeaturePersistence::MarkIntroSeen() {
    if (auto state = StateFor("MarkIntroSeen")) state->IntroSeen = true;
}

std::vector<GI::GameItemAmount> TemplateFeatureRewardsProvider::GetEndRewards() {
    std::vector<GI::GameItemAmount> rewards;
    FM::ActivatedFeature active = featureManager_->GetActivatedFeature(handler_);
    if (!active || !active->GetFeatureData()) return rewards;
    auto metaData =
        featureManager_->GetFeatureInstanceMetaData<TemplateFeatureMetaData>(*active->GetFeatureData());
    if (!metaData || !metaData->EndRewards) return rewards;
    for (const TemplateFeatureRewardItem& item : *metaData->EndRewards) {
        GI::GameItemId id;
        id.SetSerializedId(item.Id.value_or(std::string()));
        rewards.emplace_back(std::move(id), item.Amount);
    }
    return rewards;
}

void TemplateFeatureAnalytics::LogInteraction() {
    notifier_->NotifyFeatureInteracted({activation_->FeatureID()});
}

void TemplateFeatureAnalytics::LogMilestoneReached(const std::string& milestoneType, std::int32_t milestone,
                                                   bool completed, std::int32_t iteration) {
    FM::Analytics::FeatureMilestoneReachedData data;
    data.FeatureInstanceId = activation_->FeatureID();
    data.MilestoneType = milestoneType;
    data.Milestone = milestone;
    data.Completed = completed;
    data.Iteration = iteration;
    notifier_->NotifyFeatureMilestoneReached(data);
}

TemplateFeatureSystemComposer::TemplateFeatureSystemComposer(
    std::shared_ptr<FM::IFeatureManager> featureManager,
    std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> analytics,
    std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry> timers) {
    featureHandler = std::make_shared<TemplateFeatureHandler>(std::move(analytics));
    featureManager->RegisterFeatureHandler(featureHandler);
    activation = std::make_shared<TemplateFeatureActivation>(featureManager, featureHandler);
    featurePersistence = std::make_shared<TemplateFeaturePersistence>(featureManager, featureHandler);
    rewardsProvider = std::make_shared<TemplateFeatureRewardsProvider>(featureManager, featureHandler);
    if (timers) timers->Register(featureHandler);
}

TemplateFeatureModelSystemComposer::TemplateFeatureModelSystemComposer(
    std::shared_ptr<ITemplateFeatureRewardsProvider> rewardsProvider,
    std::shared_ptr<ITemplateFeaturePersistence> persistence) {
    progression = std::make_shared<TemplateFeatureProgression>(persistence);
    rewards = std::make_shared<TemplateFeatureRewards>(std::move(rewardsProvider), std::move(persistence));
}

} // namespace Client::TemplateFeature
