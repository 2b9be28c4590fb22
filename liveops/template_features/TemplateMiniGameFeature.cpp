/*
 * Carries the energy currency between the game item system and the stored state of the feature
 * instance. The level rewards provider names the item to grant, the consumer adds or withdraws it,
 * and the model stores the new total and signals the change.
 */
#include "liveops/template_features/TemplateMiniGameFeature.h"

#include "platform/engine/core/Debug.h"

namespace GI = KorvaneModules::GameItems;

namespace Client::TemplateMiniGameFeature {

namespace TF = Client::TemplateFeatures;

void TemplateMiniGameModel::SetEnergy(std::int32_t energy) {
    // With 5 stored, SetEnergy(5) does nothing, while SetEnergy(4) stores first and raises
    // afterwards, so a listener that reads Energy() sees the new total.
    if (energy == persistence_->GetEnergy()) return;
    persistence_->SetEnergy(energy);
    energyChanged_.Raise();
}

bool TemplateMiniGameGameItemConsumer::TryConsumeGameItem(const GI::GameItemAmount& amount,
                                                          const std::optional<std::string>&) {
    // Expiry is not tested here, unlike in GetRewards: an instance that is still active accepts
    // energy.
    if (!activation_->HasActiveFeature() || amount.Id.ItemName() != EnergyItem) return false;
    model_->SetEnergy(model_->Energy() + amount.Amount);
    return true;
}

bool TemplateMiniGameGameItemConsumer::CanWithdraw(const GI::GameItemAmount& amount) {
    return activation_->HasActiveFeature() && amount.Id.ItemName() == EnergyItem &&
           model_->Energy() >= amount.Amount;
}

void TemplateMiniGameGameItemConsumer::Withdraw(const GI::GameItemAmount& amount) {
    // The check is repeated here, so withdrawing 3 from a total of 2 changes nothing instead of
    // going below zero.
    if (CanWithdraw(amount)) model_->SetEnergy(model_->Energy() - amount.Amount);
}

std::vector<GI::GameItemAmount> TemplateMiniGameLevelRewardsProvider::GetRewards() {
    if (!activation_->HasActiveFeature() || activation_->HasExpired()) return {};
    return {GI::GameItemAmount(TemplateMiniGameItemsFactory::CreateEnergyItem(), 1)};
}

TemplateMiniGameFeatureModelSystemComposer::TemplateMiniGameFeatureModelSystemComposer(
    std::shared_ptr<ITemplateMiniGameFeatureRewardsProvider> rewardsProvider,
    std::shared_ptr<ITemplateMiniGameFeaturePersistence> persistence,
    std::shared_ptr<ITemplateMiniGameFeatureActivation> activation,
    std::shared_ptr<GI::IGameItemConsumerRegistry> consumerRegistry) {
    model = std::make_shared<TemplateMiniGameModel>(persistence);
    // The model above took a copy of persistence, so the pointer can be moved from here on.
    rewards =
        std::make_shared<TemplateMiniGameFeatureRewards>(std::move(rewardsProvider), std::move(persistence));
    // Without a registry the model and rewards are still built, but no consumer is.
    if (consumerRegistry)
        consumerRegistry->Register(
            std::make_shared<TemplateMiniGameGameItemConsumer>(model, std::move(activation)));
}

} // namespace Client::TemplateMiniGameFeature
