/*
 * Maps the sub-offer record, its enums and its custom settings to JSON. Each function fills a
 * builder chosen by overload on the described type, giving the type's name, its keys and the
 * members behind them. The strings are the data format: a member can be renamed in C++ freely, but
 * a changed key or enum name no longer matches existing data.
 */
#include "liveops/offers/OfferConfig.h"

namespace KorvaneModules::Offers {

// Ties names to enumerators, so a new enumerator needs its own Member line here.
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<OfferTypeEnum>& e) {
    e.Name("KorvaneModules.Offers.OfferTypeEnum")
        .Member("IAP", OfferTypeEnum::IAP)
        .Member("Coins", OfferTypeEnum::Coins)
        .Member("Free", OfferTypeEnum::Free);
}

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<FreeOfferPurchaseLabelType>& e) {
    e.Name("KorvaneModules.Offers.FreeOfferPurchaseLabelType")
        .Member("Free", FreeOfferPurchaseLabelType::Free)
        .Member("Great", FreeOfferPurchaseLabelType::Great)
        .Member("Claim", FreeOfferPurchaseLabelType::Claim)
        .Member("Start", FreeOfferPurchaseLabelType::Start)
        .Member("Enjoy", FreeOfferPurchaseLabelType::Enjoy);
}

// Has a name but no fields and no type id, unlike the derived canvas settings.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OfferCustomSettings>& r) {
    r.Name("KorvaneModules.Offers.OfferCustomSettings");
}

// The two members inherited from OfferRewards are listed directly, without a Base call, which lets
// them take the last places.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OfferConfig>& r) {
    // The type id is written though no base dispatches on it; the label key is capitalised and the
    // rewards go under the singular "reward", after the sub-offer's own keys.
    r.Name("KorvaneModules.Offers.OfferConfig")
        .JsonType("OfferConfig")
        .Field("title", &OfferConfig::Title)
        .Field("analyticsId", &OfferConfig::AnalyticsId)
        .Field("availableFromStart", &OfferConfig::AvailableFromStart)
        .Field("offerType", &OfferConfig::offerType)
        .Field("priceReduction", &OfferConfig::PriceReduction)
        .Field("iapIdentifier", &OfferConfig::IapIdentifier)
        .Field("coinPrice", &OfferConfig::CoinPrice)
        .Field("FreeOfferPurchaseButtonLabelType", &OfferConfig::FreeOfferPurchaseButtonLabelType)
        .Field("useClaimedOverlay", &OfferConfig::UseClaimedOverlay)
        .Field("customSettings", &OfferConfig::CustomSettings)
        .Field("automaticRewardLayout", &OfferConfig::AutomaticRewardLayout)
        .Field("reward", &OfferConfig::Rewards);
}

} // namespace KorvaneModules::Offers

namespace KorvaneModules::OffersForCanvas {

// OfferConfig holds its settings through a pointer to the base, so the type id and the Base link
// are what tie this record to that field.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CanvasOfferCustomSettings>& r) {
    r.Name("KorvaneModules.OffersForCanvas.CanvasOfferCustomSettings")
        .JsonType("CanvasOfferCustomSettings")
        .Field("cardBackgroundTextureURL", &CanvasOfferCustomSettings::CardBackgroundTextureURL)
        .Field("cardBackgroundTextureURLForShop", &CanvasOfferCustomSettings::CardBackgroundTextureURLForShop)
        .Base<Offers::OfferCustomSettings>();
}

} // namespace KorvaneModules::OffersForCanvas
