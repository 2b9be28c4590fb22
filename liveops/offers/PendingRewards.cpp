/*
 * Keeps rewards owed to the player until they can be handed out, and works out which free
 * sub-offers are still owed. Registered rewards live in the offer type's custom data and are saved
 * with the user settings; consuming them flattens the list, gives the items through the shop and
 * empties it. The collector stores nothing and derives its answer from an offer's purchase state.
 */
#include "liveops/offers/PendingRewards.h"

#include "economy/purchasing/IShop.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::Offers {

std::string PendingRewardIdentifierBuilder::Build(const IPendingRewardsRegistrar::Data& data) {
    // Instance "a1" with sub-offer id "s2" gives "a1-s2". Register relies on this to recognise
    // duplicates, so a changed format would no longer match entries already saved.
    return data.featureInstanceId + "-" + (data.subOffer ? data.subOffer->GetAnalyticsId() : std::string());
}

void PendingRewardsItemsDistributor::Distribute(const RegisteredPendingRewardsDTO& pendingRewards) {
    std::vector<GameItems::GameItemAmount> items;
    for (const PendingRewardItemData& item : pendingRewards.rewards)
        items.emplace_back(GameItems::GameItemIdSerializer::Deserialize(item.ItemId), item.Amount);
    if (items.empty()) return;
    Purchasing::Context context;
    context.SourceCategory = "Offers";
    context.SourceDetails = "PendingRewards";
    shop_->Give(items, context);
}

void PendingRewards::Register(const Data& data) {
    if (!data.subOffer) return;
    std::vector<PendingRewardItemData> items;
    for (const OfferReward& reward : data.subOffer->GetRewards())
        items.push_back({reward.ItemId, reward.Amount});
    if (items.empty()) return;
    const auto typeData = typeData_->GetCustomData();
    if (!typeData) return;
    const std::string id = identifierBuilder_->Build(data);
    if (!typeData->PendingRewards) typeData->PendingRewards.emplace();
    // A sub-offer already pending for this instance is not added again; the first entry stays as
    // it is and nothing is saved.
    for (const PendingReward& pending : *typeData->PendingRewards)
        if (pending.Identifier && *pending.Identifier == id) return;
    PendingReward reward;
    reward.Identifier = id;
    reward.Rewards = std::move(items);
    typeData->PendingRewards->push_back(std::move(reward));
    userSettings_->SaveLocalSettings();
}

RegisteredPendingRewardsDTO PendingRewards::Get() {
    RegisteredPendingRewardsDTO dto;
    const auto typeData = typeData_->GetCustomData();
    if (!typeData || !typeData->PendingRewards) return dto;
    for (const PendingReward& pending : *typeData->PendingRewards)
        if (pending.Rewards)
            for (const PendingRewardItemData& item : *pending.Rewards)
                dto.rewards.push_back(item);
    return dto;
}

void PendingRewards::Consume() {
    // Get returns copies, so the rewards remain valid when the stored list is replaced below.
    const RegisteredPendingRewardsDTO rewards = Get();
    // Items are given before the list is cleared, so if distribution throws, the rewards are still
    // registered.
    if (!rewards.rewards.empty()) distributor_->Distribute(rewards);
    if (const auto typeData = typeData_->GetCustomData())
        typeData->PendingRewards = std::vector<PendingReward>();
    userSettings_->SaveLocalSettings();
}

bool PendingRewards::HasPendingRewards() {
    const auto typeData = typeData_->GetCustomData();
    return typeData && typeData->PendingRewards && !typeData->PendingRewards->empty();
}

std::vector<SubOfferPtr> PendingClaimableOffersCollector::Collect(const std::string& featureInstanceId) {
    const auto offer = std::dynamic_pointer_cast<IOffer>(factory_->Create(featureInstanceId));
    if (!offer) return {};
    bool boughtSomething = false;
    // Claimed free sub-offers do not count: something that is not free must have been bought
    // before any free one is owed.
    for (const auto& subOffer : offer->GetOffers())
        if (subOffer->GetType() != OfferTypeEnum::Free && offer->IsOfferPurchased(*subOffer))
            boughtSomething = true;
    if (!boughtSomething) return {};
    offer->RefreshContent();
    std::vector<SubOfferPtr> owed;
    if (offer->AreAllOffersActiveFromStart()) {
        for (const auto& subOffer : offer->GetOffers())
            if (subOffer->GetType() == OfferTypeEnum::Free && !offer->IsOfferPurchased(*subOffer))
                owed.push_back(subOffer);
        return owed;
    }
    // Tracks whether the last paid or already claimed sub-offer was purchased. For paid A
    // (bought), free B, free C, paid D (not bought), free E: B and C are owed, D resets the flag,
    // and E is owed only if it is available from the start.
    bool lastDecisivePurchased = false;
    for (const auto& subOffer : offer->GetOffers()) {
        const bool purchased = offer->IsOfferPurchased(*subOffer);
        if (purchased || subOffer->GetType() != OfferTypeEnum::Free) {
            lastDecisivePurchased = purchased;
            continue;
        }
        if (lastDecisivePurchased || subOffer->IsAvailableFromStart()) owed.push_back(subOffer);
    }
    return owed;
}

} // namespace KorvaneModules::Offers
