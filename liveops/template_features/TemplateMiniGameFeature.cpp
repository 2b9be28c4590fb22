#include "liveops/template_features/TemplateMiniGameFeature.h"

#include "liveops/feature_timers/FeatureTimers.h"
#include "liveops/template_features/TemplateFeature.h"
#include "platform/engine/core/Debug.h"

namespace Client::TemplateMiniGameFeature {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

std::shared_ptr<Hashtable> TemplateMiniGameFeatureHandler::UpgradeMetaData(const Hashtable& metaData,
                                                                           std::int32_t fromVersion,
                                                                           std::int32_t) {
    auto upgraded = std::make_shared<Hashtable>(metaData);
    if (fromVersion == 1) Client::TemplateFeature::QualifyRewardIds(*upgraded);
    return upgraded;
}

void TemplateMiniGameFeatureHandler::MergeFeatureInstanceStates(
    std::shared_ptr<TemplateMiniGameFeatureInstanceCustomData>& toMerge,
    const std::shared_ptr<TemplateMiniGameFeatureInstanceCustomData>& current,
    const std::shared_ptr<TemplateMiniGameFeatureInstanceCustomData>& cloud) {
    if (!current || !cloud) {
        toMerge = current ? current : cloud;
        return;
    }
    toMerge = cloud->Energy > current->Energy ? cloud : current;
}

void TemplateMiniGameFeatureHandler::NotifyFeatureInteracted(
    const FM::Analytics::FeatureInteractedData& data) {
    analytics_->LogFeatureInteracted(data);
}

void TemplateMiniGameFeatureHandler::NotifyFeatureMilestoneReached(
    const FM::Analytics::FeatureMilestoneReachedData& data) {
    analytics_->LogFeatureMilestoneReached(data);
}

bool TemplateMiniGameFeatureActivation::ShouldActivateFeature() {
    if (!FeatureActivationBase::ShouldActivateFeature()) return false;
    FM::Feature available = featureManager->GetAvailableFeature(featureHandler);
    if (!available || !available->MetaData || available->MetaData->empty()) return true;
    if (featureManager->GetFeatureInstanceMetaData<TemplateMiniGameFeatureMetaData>(*available)) return true;
    Engine::Debug::LogWarning("TemplateMiniGameFeature: the meta data of " + available->Id.value_or("") +
                              " does not decode; it is not activated");
    return false;
}

bool TemplateMiniGameFeatureActivation::HasExpired() {
    if (!FeatureActivationBase::HasActiveFeature()) return false;
    return featureManager->ShouldDeactivateFeature(featureHandler);
}

std::shared_ptr<TemplateMiniGameFeatureInstanceCustomData> TemplateMiniGameFeaturePersistence::State() {
    FM::ActivatedFeature active = featureManager_->GetActivatedFeature(handler_);
    return active ? active->GetCustomInstanceData<TemplateMiniGameFeatureInstanceCustomData>() : nullptr;
}

std::shared_ptr<TemplateMiniGameFeatureInstanceCustomData>
TemplateMiniGameFeaturePersistence::StateFor(const char* write) {
    auto state = State();
    if (!state)
        Engine::Debug::LogWarning(std::string("TemplateMiniGameFeature: no active instance, ") + write +
                                  " is dropped");
    return state;
}

std::int32_t TemplateMiniGameFeaturePersistence::GetEnergy() {
    auto state = State();
    return state ? state->Energy : 0;
}

bool TemplateMiniGameFeaturePersistence::HaveRewardsBeenClaimed() {
    auto state = State();
    return state && state->RewardsClaimed;
}

bool TemplateMiniGameFeaturePersistence::GetIntroSeen() {
    auto state = State();
    return state && state->IntroSeen;
}

void TemplateMiniGameFeaturePersistence::AddEnergy(std::int32_t energy) {
    if (auto state = StateFor("AddEnergy")) state->Energy += energy;
}

void TemplateMiniGameFeaturePersistence::SetEnergy(std::int32_t energy) {
    if (auto state = StateFor("SetEnergy")) state->Energy = energy;
}

void TemplateMiniGameModel::SetEnergy(std::int32_t energy) {
    if (energy == persistence_->GetEnergy()) return;
    persistence_->SetEnergy(energy);
    energyChanged_.Raise();
}

bool TemplateMiniGameGameItemConsumer::TryConsumeGameItem(const GI::GameItemAmount& amount,
                                                          const std::optional<std::string>&) {
    if (!activation_->HasActiveFeature() || amount.Id.ItemName() != EnergyItem) return false;
    model_->SetEnergy(model_->Energy() + amount.Amount);
    return true;
}

bool TemplateMiniGameGameItemConsumer::CanWithdraw(const GI::GameItemAmount& amount) {
    return activation_->HasActiveFeature() && amount.Id.ItemName() == EnergyItem &&
           model_->Energy() >= amount.Amount;
}

void TemplateMiniGameGameItemConsumer::Withdraw(const GI::GameItemAmount& amount) {
    if (CanWithdraw(amount)) model_->SetEnergy(model_->Energy() - amount.Amount);
}

std::vector<GI::GameItemAmount> TemplateMiniGameLevelRewardsProvider::GetRewards() {
    if (!activation_->HasActiveFeature() || activation_->HasExpired()) return {};
    return {GI::GameItemAmount(TemplateMiniGameItemsFactory::CreateEnergyItem(), 1)};
}

void TemplateMiniGameFeaturePersistence::MarkRewardsClaimed() {
    if (auto state = StateFor("MarkRewardsClaimed")) state->RewardsClaimed = true;
}

void TemplateMiniGameFeaturePersistence::MarkIntroSeen() {
    if (auto state = StateFor("MarkIntroSeen")) state->IntroSeen = true;
}

std::vector<GI::GameItemAmount> TemplateMiniGameFeatureRewardsProvider::GetEndRewards() {
    std::vector<GI::GameItemAmount> rewards;
    FM::ActivatedFeature active = featureManager_->GetActivatedFeature(handler_);
    if (!active || !active->GetFeatureData()) return rewards;
    auto metaData = featureManager_->GetFeatureInstanceMetaData<TemplateMiniGameFeatureMetaData>(
        *active->GetFeatureData());
    if (!metaData || !metaData->EndRewards) return rewards;
    for (const TemplateMiniGameFeatureRewardItem& item : *metaData->EndRewards) {
        GI::GameItemId id;
        id.SetSerializedId(item.Id.value_or(std::string()));
        rewards.emplace_back(std::move(id), item.Amount);
    }
    return rewards;
}

void TemplateMiniGameFeatureAnalytics::LogInteraction() {
    notifier_->NotifyFeatureInteracted({activation_->FeatureID()});
}

void TemplateMiniGameFeatureAnalytics::LogMilestoneReached(const std::string& milestoneType,
                                                           std::int32_t milestone, bool completed,
                                                           std::int32_t iteration) {
    FM::Analytics::FeatureMilestoneReachedData data;
    data.FeatureInstanceId = activation_->FeatureID();
    data.MilestoneType = milestoneType;
    data.Milestone = milestone;
    data.Completed = completed;
    data.Iteration = iteration;
    notifier_->NotifyFeatureMilestoneReached(data);
}

TemplateMiniGameFeatureSystemComposer::TemplateMiniGameFeatureSystemComposer(
    std::shared_ptr<FM::IFeatureManager> featureManager,
    std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> analytics,
    std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry> timers) {
    featureHandler = std::make_shared<TemplateMiniGameFeatureHandler>(std::move(analytics));
    featureManager->RegisterFeatureHandler(featureHandler);
    activation = std::make_shared<TemplateMiniGameFeatureActivation>(featureManager, featureHandler);
    featurePersistence = std::make_shared<TemplateMiniGameFeaturePersistence>(featureManager, featureHandler);
    rewardsProvider =
        std::make_shared<TemplateMiniGameFeatureRewardsProvider>(featureManager, featureHandler);
    if (timers) timers->Register(featureHandler);
}

TemplateMiniGameFeatureModelSystemComposer::TemplateMiniGameFeatureModelSystemComposer(
    std::shared_ptr<ITemplateMiniGameFeatureRewardsProvider> rewardsProvider,
    std::shared_ptr<ITemplateMiniGameFeaturePersistence> persistence,
    std::shared_ptr<ITemplateMiniGameFeatureActivation> activation,
    std::shared_ptr<GI::IGameItemConsumerRegistry> consumerRegistry) {
    model = std::make_shared<TemplateMiniGameModel>(persistence);
    rewards =
        std::make_shared<TemplateMiniGameFeatureRewards>(std::move(rewardsProvider), std::move(persistence));
    if (consumerRegistry)
        consumerRegistry->Register(
            std::make_shared<TemplateMiniGameGameItemConsumer>(model, std::move(activation)));
}

} // namespace Client::TemplateMiniGameFeature
