#pragma once

#include "core/json/Record.h"
#include "liveops/feature_manager/FeatureDataClasses.h"
#include "liveops/last_chance_sale/LastChanceConfig.h"
#include "liveops/offers/OfferConfig.h"
#include "liveops/offers/OfferListRecords.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What one scheduled offer is: its overview, template, sub-offers, purchase rules and last chance.
namespace KorvaneModules::Offers {

// The names of the offer templates.
struct OfferTemplate {
    static constexpr std::string_view OneOffer = "OneOffer";
    static constexpr std::string_view OneOfferPlusPrize = "OneOfferPlusPrize";
    static constexpr std::string_view TwoOffers = "TwoOffers";
    static constexpr std::string_view TwoOffersPlusPrize = "TwoOffersPlusPrize";
    static constexpr std::string_view ThreeOffers = "ThreeOffers";
    static constexpr std::string_view ThreeOffersPlusPrize = "ThreeOffersPlusPrize";
    static constexpr std::string_view FourOffers = "FourOffers";

    std::string value;
};

struct OfferOverviewBase {
    std::optional<std::string> AnalyticsId = std::string();
    std::optional<std::string> NotificationDisplayName = std::string();
    // Below 1 the offer sets no level of its own; the configuration's minimum level holds apart.
    std::int32_t LevelRequired = 0;
    // Rank over other active offers when one is shown first.
    std::int32_t Priority = 0;
};

struct OverviewConfig final : OfferOverviewBase {
    // One of the OfferTemplate names; not checked when read.
    std::optional<std::string> OfferTemplate = std::string();
    bool AllAvailableFromStart = false;
};

// The images of a template without a final prize.
struct NoPrizeConfig final : OfferTexturesUrls {};

// Prizes given in turn once every sub-offer is bought.
struct PrizeConfig {
    std::optional<std::vector<FinalPrize>> FinalPrizes = std::vector<FinalPrize>();
};

// A template's custom settings; a template may hold a plain instance.
struct OfferTemplateCustomSettings {
    virtual ~OfferTemplateCustomSettings() = default;
};

struct TemplateConfig {
    std::shared_ptr<Offers::NoPrizeConfig> NoPrizeConfig = std::make_shared<Offers::NoPrizeConfig>();
    std::shared_ptr<PrizeConfig> Prize = std::make_shared<PrizeConfig>();
    std::optional<std::vector<std::shared_ptr<OfferLocationCustomSettings>>> Locations =
        std::vector<std::shared_ptr<OfferLocationCustomSettings>>();
    std::shared_ptr<OfferTemplateCustomSettings> CustomSettings;
};

struct PurchaseCountConfig {
    // Purchases before the offer ends.
    std::int32_t Amount = 1;
    bool UnlimitedPurchases = false;
};

// Buying every sub-offer at once.
struct PurchaseAllConfig {
    bool Enabled = false;
    std::optional<std::string> IapIdentifier = std::string();
    // The product whose price shows as the old price.
    std::optional<std::string> IapPriceBefore = std::string();
    std::optional<std::string> PriceReduction = std::string();
    // The sub-offers show only the buy-all button.
    bool OnlyPurchaseAllEnabled = false;
};

struct OfferCommonMetaData : FeatureManager::DataClasses::FeatureMetaData {
    std::shared_ptr<LastChanceSale::LastChanceConfig> LastChance =
        std::make_shared<LastChanceSale::LastChanceConfig>();
};

struct OfferMetaData final : OfferCommonMetaData {
    std::shared_ptr<OverviewConfig> Overview = std::make_shared<OverviewConfig>();
    std::shared_ptr<TemplateConfig> Template = std::make_shared<TemplateConfig>();
    std::optional<std::vector<OfferConfig>> Offers = std::vector<OfferConfig>();
    std::shared_ptr<PurchaseCountConfig> PurchaseCount = std::make_shared<PurchaseCountConfig>();
    std::shared_ptr<Offers::PurchaseAllConfig> PurchaseAllConfig =
        std::make_shared<Offers::PurchaseAllConfig>();

    // The template's prizes, or null when a part of the way there is missing.
    const std::optional<std::vector<FinalPrize>>* GetFinalPrizes() const;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<OverviewConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<NoPrizeConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PrizeConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OfferTemplateCustomSettings>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PurchaseCountConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PurchaseAllConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OfferMetaData>& r);

} // namespace KorvaneModules::Offers
