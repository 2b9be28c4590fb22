#include "liveops/template_features/TemplateMiniGameFeature.h"

#include "liveops/feature_timers/FeatureTimers.h"
#include "platform/engine/core/Debug.h"

namespace Client::TemplateMiniGameFeature {

namespace TF = Client::TemplateFeatures;

std::shared_ptr<TemplateMiniGameFeatureInstanceCustomData> TemplateMiniGameFeaturePersistence::State() {
    return TF::ActiveState<TemplateMiniGameFeatureInstanceCustomData>(*featureManager_, handler_);
}

std::shared_ptr<TemplateMiniGameFeatureInstanceCustomData>
TemplateMiniGameFeaturePersistence::StateFor(const char* write) {
    return TF::ActiveStateFor<TemplateMiniGameFeatureInstanceCustomData>(*featureManager_, handler_,
                                                                         "TemplateMiniGameFeature", write);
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
    return TF::ActiveEndRewards<TemplateMiniGameFeatureMetaData>(*featureManager_, handler_);
}

void TemplateMiniGameFeatureAnalytics::LogInteraction() {
    notifier_->NotifyFeatureInteracted({activation_->FeatureID()});
}

void TemplateMiniGameFeatureAnalytics::LogMilestoneReached(const std::string& milestoneType,
                                                           std::int32_t milestone, bool completed,
                                                           std::int32_t iteration) {
    notifier_->NotifyFeatureMilestoneReached(
        TF::MilestoneData(activation_->FeatureID(), milestoneType, milestone, completed, iteration));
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
