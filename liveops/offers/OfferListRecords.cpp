/*
 * Maps the small offer records to their JSON keys and implements two helpers, the common bucket
 * and the list of texture URLs. Each DescribeJson overload gives the builder a record name and
 * pairs of key and member pointer. The keys are the data format, so a C++ member can be renamed
 * freely but a key cannot.
 */
#include "liveops/offers/OfferListRecords.h"

namespace KorvaneModules::Offers {

// Built once, on the first call, and valid until the program ends. The values follow the
// declaration order of the members, so reordering those changes what each one receives.
const BucketConfig& BucketConfig::Default() {
    static const BucketConfig common{std::string("Default"), true, Unlimited};
    return common;
}

std::vector<std::string> OfferTexturesUrls::GetTexturesUrls() const {
    std::vector<std::string> urls;
    // Pointers avoid copying the strings, and has_value is tested before the dereference. A button
    // "a" with an empty template gives {"a"}; two equal URLs are both kept.
    for (const std::optional<std::string>* url : {&ButtonTextureURL, &TemplateTextureURL})
        if (url->has_value() && !(*url)->empty()) urls.push_back(**url);
    return urls;
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BucketConfig>& r) {
    r.Name("KorvaneModules.Offers.BucketConfig")
        .Field("bucketIdentifier", &BucketConfig::BucketIdentifier)
        .Field("enabled", &BucketConfig::Enabled)
        .Field("maxCapacity", &BucketConfig::MaxCapacity);
}

// Both URL members are inherited, yet listed here, because the records sharing that base use
// different keys for the template image.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FinalPrize>& r) {
    // "templateTextureURL" here, "textureURL" in the template without a prize.
    r.Name("KorvaneModules.Offers.FinalPrize")
        .Field("identifier", &FinalPrize::Identifier)
        .Field("templateTextureURL", &FinalPrize::TemplateTextureURL)
        .Field("buttonTextureURL", &FinalPrize::ButtonTextureURL);
}

// The item id goes under "Type" here but under "id" in PendingRewardItemData, so the two shapes
// are not interchangeable.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OfferReward>& r) {
    r.Name("KorvaneModules.Offers.OfferReward")
        .Field("Type", &OfferReward::ItemId)
        .Field("Amount", &OfferReward::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PendingRewardItemData>& r) {
    r.Name("KorvaneModules.Offers.PendingRewardItemData")
        .Field("id", &PendingRewardItemData::ItemId)
        .Field("a", &PendingRewardItemData::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PendingReward>& r) {
    r.Name("KorvaneModules.Offers.PendingReward")
        .Field("id", &PendingReward::Identifier)
        .Field("rw", &PendingReward::Rewards);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PrizeShown>& r) {
    r.Name("KorvaneModules.Offers.PrizeShown")
        .Field("id", &PrizeShown::PrizeIdentifier)
        .Field("psc", &PrizeShown::PrizeShownCount);
}

// Has no fields; it is the base record that the location types below refer to.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OfferLocationCustomSettings>& r) {
    r.Name("KorvaneModules.Offers.OfferLocationCustomSettings");
}

} // namespace KorvaneModules::Offers

namespace KorvaneModules::OffersForCanvas {

// With no fields to tell the location types apart, the type name has to. It is the class name, not
// the "HomeScreen" that LocationId returns.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<HomeScreenLocationCustomSettings>& r) {
    r.Name("KorvaneModules.OffersForCanvas.HomeScreenLocationCustomSettings")
        .JsonType("HomeScreenLocationCustomSettings")
        .Base<Offers::OfferLocationCustomSettings>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<OutOfLivesLocationCustomSettings>& r) {
    r.Name("KorvaneModules.OffersForCanvas.OutOfLivesLocationCustomSettings")
        .JsonType("OutOfLivesLocationCustomSettings")
        .Base<Offers::OfferLocationCustomSettings>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<OutOfMovesLocationCustomSettings>& r) {
    r.Name("KorvaneModules.OffersForCanvas.OutOfMovesLocationCustomSettings")
        .JsonType("OutOfMovesLocationCustomSettings")
        .Base<Offers::OfferLocationCustomSettings>();
}

} // namespace KorvaneModules::OffersForCanvas
