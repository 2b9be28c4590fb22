#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The small records the offers feature keeps in lists: buckets, prizes, reward lines, pending
// rewards and the places an offer may be shown.
namespace KorvaneModules::Offers {

// One bucket of concurrently active offers.
struct BucketConfig {
    // -1 never reaches its capacity.
    static constexpr std::int32_t Unlimited = -1;

    std::optional<std::string> BucketIdentifier;
    bool Enabled = true;
    std::int32_t MaxCapacity = 4;

    // The common bucket: "Default", enabled and without limit (not the constructor's 4).
    static const BucketConfig& Default();
};

// The images of a template: its button and its background.
struct OfferTexturesUrls {
    virtual ~OfferTexturesUrls() = 0;

    // The button URL, then the template URL, each only when set and not empty.
    std::vector<std::string> GetTexturesUrls() const;

    std::optional<std::string> ButtonTextureURL = std::string();
    std::optional<std::string> TemplateTextureURL = std::string();
};
inline OfferTexturesUrls::~OfferTexturesUrls() = default;

// A prize given once every sub-offer is bought.
struct FinalPrize final : OfferTexturesUrls {
    std::optional<std::string> Identifier = std::string();
};

// One reward line of a sub-offer; the item id reads "Domain|Item".
struct OfferReward {
    std::optional<std::string> ItemId = std::string();
    std::int32_t Amount = 0;
};

struct PendingRewardItemData {
    std::optional<std::string> ItemId;
    std::int32_t Amount = 0;
};

// Rewards bought or granted but not yet handed out.
struct PendingReward {
    std::optional<std::string> Identifier;
    std::optional<std::vector<PendingRewardItemData>> Rewards = std::vector<PendingRewardItemData>();
};

// How often a final prize has been shown.
struct PrizeShown {
    std::optional<std::string> PrizeIdentifier;
    std::int32_t PrizeShownCount = 0;
};

// A place in the game where an offer may be shown.
struct OfferLocationCustomSettings {
    virtual ~OfferLocationCustomSettings() = default;
    virtual std::string LocationId() const = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BucketConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FinalPrize>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OfferReward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PendingRewardItemData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PendingReward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PrizeShown>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OfferLocationCustomSettings>& r);

} // namespace KorvaneModules::Offers

namespace KorvaneModules::OffersForCanvas {

struct HomeScreenLocationCustomSettings final : Offers::OfferLocationCustomSettings {
    std::string LocationId() const override { return "HomeScreen"; }
};

struct OutOfLivesLocationCustomSettings final : Offers::OfferLocationCustomSettings {
    std::string LocationId() const override { return "OutOfLives"; }
};

struct OutOfMovesLocationCustomSettings final : Offers::OfferLocationCustomSettings {
    std::string LocationId() const override { return "OutOfMoves"; }
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<HomeScreenLocationCustomSettings>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OutOfLivesLocationCustomSettings>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OutOfMovesLocationCustomSettings>& r);

} // namespace KorvaneModules::OffersForCanvas
