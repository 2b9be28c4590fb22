/*
 * Turns the optional fields of an offer's configuration into plain values and finds the live
 * records that belong to an offer. Price, product identifier and reward text are worked out on
 * each call from the configuration and not cached. The location checks read the meta data afresh
 * each time, so they follow whatever the getter returns at that moment. The custom data lookups go
 * through the feature manager with the offers handler as the key and give null when nothing of the
 * expected type is there.
 */
#include "liveops/offers/SubOffers.h"

#include "economy/in_app_purchase/InAppProductKorvaneInfo.h"
#include "liveops/offers/OffersHandler.h"
#include "platform/system/Format.h"

#include <charconv>
#include <limits>
#include <typeinfo>

namespace KorvaneModules::Offers {

std::int32_t SubOffer::GetCoinPrice() const {
    if (config_->offerType != OfferTypeEnum::Coins || !config_->CoinPrice || config_->CoinPrice->empty())
        return 0;
    const std::string& text = *config_->CoinPrice;
    std::int32_t value = 0;
    // The whole text must be consumed for the price to count: "250" gives 250, while "12a" stops
    // at the letter and gives -1. A number too large for 32 bits, a leading space or a plus sign
    // also ends as -1.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return -1;
    return value;
}

std::string SubOffer::GetFullIAPIdentifier() const {
    // A missing identifier stays empty instead of becoming the bare prefix, so callers can still
    // test for empty.
    if (!config_->IapIdentifier || config_->IapIdentifier->empty()) return std::string();
    return InAppPurchase::Data::InAppProductKorvaneInfo::IdentifierPrefix() + *config_->IapIdentifier;
}

const std::vector<OfferReward>& SubOffer::GetRewards() const {
    // The method returns a reference, so the empty answer needs an object that outlives the call;
    // this one is shared by all sub-offers without rewards.
    static const std::vector<OfferReward> none;
    return config_->Rewards ? *config_->Rewards : none;
}

// Joins amount and item id in configuration order: 100 of "coin" and 1 of "key" give
// "100xcoin,1xkey". A reward without an id keeps its amount, as in "5x".
std::string SubOffer::GetCommaSeparatedRewardList() const {
    std::string text;
    for (const OfferReward& reward : GetRewards()) {
        if (!text.empty()) text += ",";
        text += std::to_string(reward.Amount) + "x" + reward.ItemId.value_or("");
    }
    return text;
}

bool OfferLocation::IsLocationSupported(const std::optional<std::string>& locationId) {
    const auto metaData = metaDataGetter_->Get();
    // Points into the meta data, which the local metaData keeps alive until the method returns.
    const auto* locations = metaData && metaData->Template && metaData->Template->Locations
                                ? &*metaData->Template->Locations
                                : nullptr;
    // An offer that lists no locations belongs to the default one alone, so a missing location id
    // is refused here as well.
    if (!locations || locations->empty()) return locationId && *locationId == DEFAULT_LOCATION;
    if (!locationId) return false;
    for (const auto& location : *locations)
        if (location && location->LocationId() == *locationId) return true;
    return false;
}

std::shared_ptr<OfferLocationCustomSettings> OfferLocation::GetLocationSettings(const std::type_info& type) {
    const auto metaData = metaDataGetter_->Get();
    if (!metaData || !metaData->Template || !metaData->Template->Locations) return nullptr;
    // Compares the exact type, so an entry of a class derived from the requested one is not found.
    // The first match in list order wins.
    for (const auto& location : *metaData->Template->Locations)
        if (const OfferLocationCustomSettings* entry = location.get(); entry && typeid(*entry) == type)
            return location;
    return nullptr;
}

std::string OfferDataRetriever::GetAnalyticsId() {
    return System::Format("ConsecutiveOffer-{0}-Tier{1}", offer_->GetAnalyticsId(), GetOfferIndex());
}

std::shared_ptr<OffersInstanceCustomData>
OfferInstanceCustomDataGetter::GetInstanceCustomData(const std::string& featureInstanceId) {
    for (const auto& instance : unfilteredFeatures_->GetActiveFeaturesForHandler(offersHandler_))
        if (instance && instance->Id() == featureInstanceId)
            return std::dynamic_pointer_cast<OffersInstanceCustomData>(instance->GetCustomInstanceData());
    return nullptr;
}

std::shared_ptr<OffersTypeCustomData> OffersCustomDataRetriever::GetCustomData() {
    return std::dynamic_pointer_cast<OffersTypeCustomData>(
        featureManager_->GetFeatureTypeCustomData(offersHandler_));
}

} // namespace KorvaneModules::Offers
