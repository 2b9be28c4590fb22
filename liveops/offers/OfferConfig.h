#pragma once

#include "core/json/Record.h"
#include "liveops/offers/OfferListRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One sub-offer of an offer: its price, its free-button label, its rewards and the presentation's
// custom settings.
namespace KorvaneModules::Offers {

// How a sub-offer is paid for.
enum class OfferTypeEnum : std::int32_t { IAP = 0, Coins = 1, Free = 2 };

// The label of a free sub-offer's button.
enum class FreeOfferPurchaseLabelType : std::int32_t { Free = 0, Great = 1, Claim = 2, Start = 3, Enjoy = 4 };

// Settings of the presentation layer; a sub-offer may hold a plain instance.
struct OfferCustomSettings {
    virtual ~OfferCustomSettings() = default;
};

struct OfferRewards {
    // Lay the rewards out at run time.
    bool AutomaticRewardLayout = true;
    std::optional<std::vector<OfferReward>> Rewards = std::vector<OfferReward>();
};

struct OfferConfig final : OfferRewards {
    std::optional<std::string> Title = std::string();
    // Unique within the feature's offers.
    std::optional<std::string> AnalyticsId = std::string();
    // Available whatever the order of purchase.
    bool AvailableFromStart = false;
    OfferTypeEnum offerType = OfferTypeEnum::IAP;
    // Percent, without the sign.
    std::optional<std::string> PriceReduction = std::string();
    std::optional<std::string> IapIdentifier = std::string();
    // Coins, held as text.
    std::optional<std::string> CoinPrice = std::string();
    Offers::FreeOfferPurchaseLabelType FreeOfferPurchaseButtonLabelType =
        Offers::FreeOfferPurchaseLabelType::Free;
    bool UseClaimedOverlay = true;
    std::shared_ptr<OfferCustomSettings> CustomSettings;
};

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<OfferTypeEnum>& e);
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<FreeOfferPurchaseLabelType>& e);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OfferCustomSettings>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OfferConfig>& r);

} // namespace KorvaneModules::Offers

namespace KorvaneModules::OffersForCanvas {

struct CanvasOfferCustomSettings final : Offers::OfferCustomSettings {
    std::optional<std::string> CardBackgroundTextureURL = std::string();
    std::optional<std::string> CardBackgroundTextureURLForShop = std::string();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CanvasOfferCustomSettings>& r);

} // namespace KorvaneModules::OffersForCanvas
