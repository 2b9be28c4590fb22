/*
 * Gives the offer meta data its JSON keys and finds the final prizes inside it. The records nest:
 * OfferMetaData holds the overview, template, sub-offers and purchase rules, and the template
 * holds its images, prizes and locations. Key casing is mixed, "purchaseAllConfig" beside
 * "LastChance", so each key must be kept exactly as spelled.
 */
#include "liveops/offers/OfferMetaData.h"

namespace KorvaneModules::Offers {

// Absence has two layers: null means there is no template or no prize record, while a non-null
// result may still point to an unset optional, so check both before iterating. The pointer leads
// into the PrizeConfig and is valid only as long as that object lives.
const std::optional<std::vector<FinalPrize>>* OfferMetaData::GetFinalPrizes() const {
    if (Template == nullptr || Template->Prize == nullptr) return nullptr;
    return &Template->Prize->FinalPrizes;
}

// The last four members come from OfferOverviewBase and are listed here directly, without a Base
// call.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OverviewConfig>& r) {
    r.Name("KorvaneModules.Offers.OverviewConfig")
        .Field("offerTemplate", &OverviewConfig::OfferTemplate)
        .Field("allAvailableFromStart", &OverviewConfig::AllAvailableFromStart)
        .Field("analyticsId", &OverviewConfig::AnalyticsId)
        .Field("notificationDisplayName", &OverviewConfig::NotificationDisplayName)
        .Field("levelRequired", &OverviewConfig::LevelRequired)
        .Field("priority", &OverviewConfig::Priority);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<NoPrizeConfig>& r) {
    // "textureURL" here, "templateTextureURL" in a final prize.
    r.Name("KorvaneModules.Offers.NoPrizeConfig")
        .Field("textureURL", &NoPrizeConfig::TemplateTextureURL)
        .Field("buttonTextureURL", &NoPrizeConfig::ButtonTextureURL);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PrizeConfig>& r) {
    r.Name("KorvaneModules.Offers.PrizeConfig").Field("finalPrizes", &PrizeConfig::FinalPrizes);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<OfferTemplateCustomSettings>& r) {
    r.Name("KorvaneModules.Offers.OfferTemplateCustomSettings");
}

// Both image variants have a key, and both members start as non-null objects. A non-null Prize
// therefore does not prove that there are prizes: a default one holds an empty list.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateConfig>& r) {
    r.Name("KorvaneModules.Offers.TemplateConfig")
        .Field("noPrize", &TemplateConfig::NoPrizeConfig)
        .Field("prize", &TemplateConfig::Prize)
        .Field("locations", &TemplateConfig::Locations)
        .Field("customSettings", &TemplateConfig::CustomSettings);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PurchaseCountConfig>& r) {
    r.Name("KorvaneModules.Offers.PurchaseCountConfig")
        .Field("Amount", &PurchaseCountConfig::Amount)
        .Field("UnlimitedPurchases", &PurchaseCountConfig::UnlimitedPurchases);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PurchaseAllConfig>& r) {
    r.Name("KorvaneModules.Offers.PurchaseAllConfig")
        .Field("enabled", &PurchaseAllConfig::Enabled)
        .Field("iapIdentifier", &PurchaseAllConfig::IapIdentifier)
        .Field("iapPriceBefore", &PurchaseAllConfig::IapPriceBefore)
        .Field("priceReduction", &PurchaseAllConfig::PriceReduction)
        .Field("onlyPurchaseAllEnabled", &PurchaseAllConfig::OnlyPurchaseAllEnabled);
}

// Base goes straight to FeatureMetaData, passing over OfferCommonMetaData, so the member of that
// middle class, LastChance, has to be listed here.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OfferMetaData>& r) {
    // The inherited last chance comes last; the purchase count goes under "purchaseCountConfig".
    r.Name("KorvaneModules.Offers.OfferMetaData")
        .Field("overview", &OfferMetaData::Overview)
        .Field("template", &OfferMetaData::Template)
        .Field("offers", &OfferMetaData::Offers)
        .Field("purchaseCountConfig", &OfferMetaData::PurchaseCount)
        .Field("purchaseAllConfig", &OfferMetaData::PurchaseAllConfig)
        .Field("LastChance", &OfferMetaData::LastChance)
        .Base<FeatureManager::DataClasses::FeatureMetaData>();
}

} // namespace KorvaneModules::Offers
