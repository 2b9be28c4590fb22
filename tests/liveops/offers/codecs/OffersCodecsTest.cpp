/*
 * Checks how offer records are read from JSON and written back: the meta data, its sub-offers and
 * locations, the general settings and the saved state. Full examples must survive a round trip.
 * The other tests pin what happens at the edges: missing keys, nulls, unknown type ids, bad
 * enumeration values and look-alike keys. The upgrade test changes a raw JSON table in place
 * before it is decoded, the order in which older meta data has to be handled. The expected texts
 * are the stored format itself, so a changed key or default shows up here as a failure.
 */
#include "core/json/JsonException.h"
#include "liveops/offers/OfferConfig.h"
#include "liveops/offers/OfferListRecords.h"
#include "liveops/offers/OfferMetaData.h"
#include "liveops/offers/OfferMetaDataUpgrader.h"
#include "liveops/offers/OffersConfig.h"
#include "platform/system/Exceptions.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace OffersCodecsTest {

namespace {

using namespace KorvaneModules::Offers;
using namespace KorvaneModules::OffersForCanvas;

// Adds nothing of its own; it gives these tests their own suite name over the shared encode and
// decode helpers.
class OffersCodecsTest : public CodecsTest::CodecsFixture {};

// A full meta data example whose values mostly differ from the defaults, so that a member dropped
// on the way shows up: Amount is 3 where the default is 1, and the first offer's useClaimedOverlay
// is false where the default is true. It also holds a null location and a null reward list, which
// must stay null. The final prize test reads "chest" from it too.
constexpr const char* kMetaData = R"({
    "overview": {"offerTemplate": "TwoOffersPlusPrize", "allAvailableFromStart": true, "analyticsId": "spring",
                 "notificationDisplayName": "Spring sale", "levelRequired": 12, "priority": 3},
    "template": {"noPrize": {"textureURL": "https://cdn/bg.png", "buttonTextureURL": "https://cdn/btn.png"},
                 "prize": {"finalPrizes": [{"identifier": "chest", "templateTextureURL": "t.png", "buttonTextureURL": "b.png"}]},
                 "locations": [{"_type_": "HomeScreenLocationCustomSettings"}, {"_type_": "OutOfLivesLocationCustomSettings"},
                               {"_type_": "OutOfMovesLocationCustomSettings"}, null],
                 "customSettings": {}},
    "offers": [
        {"_type_": "OfferConfig", "title": "Starter", "analyticsId": "a1", "availableFromStart": true, "offerType": 0,
         "priceReduction": "40", "iapIdentifier": "starter_pack", "coinPrice": "", "FreeOfferPurchaseButtonLabelType": 0,
         "useClaimedOverlay": false,
         "customSettings": {"_type_": "CanvasOfferCustomSettings", "cardBackgroundTextureURL": "card.png",
                            "cardBackgroundTextureURLForShop": "shop.png"},
         "automaticRewardLayout": false,
         "reward": [{"Type": "Inventory|Coins", "Amount": 500}, {"Type": "Inventory|Moves", "Amount": 1}]},
        {"_type_": "OfferConfig", "title": "Gift", "analyticsId": "a2", "availableFromStart": false, "offerType": 2,
         "priceReduction": "", "iapIdentifier": "", "coinPrice": "", "FreeOfferPurchaseButtonLabelType": 3,
         "useClaimedOverlay": true, "customSettings": {}, "automaticRewardLayout": true, "reward": null}],
    "purchaseCountConfig": {"Amount": 3, "UnlimitedPurchases": true},
    "purchaseAllConfig": {"enabled": true, "iapIdentifier": "all", "iapPriceBefore": "all_before", "priceReduction": "25",
                          "onlyPurchaseAllEnabled": true},
    "LastChance": {"LastChanceAvailable": true, "LastChanceDuration": 3600}})";

TEST_F(OffersCodecsTest, GoldenFormsRoundTrip) {
    ExpectRoundTrip<OfferMetaData>(kMetaData);
    // The second bucket has no identifier. It has to come back without the key, not with an empty
    // text.
    ExpectRoundTrip<OffersConfig>(R"({"GlobalCooldown": 1800, "MinimumLevel": 8, "MaxPrizeShownCount": 2,
        "bucketsConfig": {"runOffersWithoutBucket": false, "bucketConfigs": [
            {"bucketIdentifier": "main", "enabled": true, "maxCapacity": -1}, {"enabled": false, "maxCapacity": 0}]},
        "FeatureNotificationSettings": {"NotificationsEnabled": true, "NotificationTimes": [3600, 600]}})");
    // The time stamp lies just below 2147483647, the largest 32-bit signed value.
    ExpectRoundTrip<OffersInstanceCustomData>(R"({"purchasedOffers": ["a1", "a2"],
        "finalPrize": {"identifier": "chest", "templateTextureURL": "t.png", "buttonTextureURL": "b.png"},
        "fpr": true, "pl": 2, "hbs": true, "DidShowTimeStamp": 2147483000, "sv": 2})");
    // Entries without an id and a reward list that is null are included, because both have to be
    // written back just as they were read.
    ExpectRoundTrip<OffersTypeCustomData>(R"({"ps": [{"id": "chest", "psc": 4}, {"psc": 0}],
        "pr": [{"id": "p1", "rw": [{"id": "Inventory|Coins", "a": 50}, {"a": 1}]}, {"rw": null}],
        "gct": 1700000000, "pendingPurchases": ["offer-7"], "sv": 1})");
}

TEST_F(OffersCodecsTest, ConstructorsAndEmptyObjects) {
    // Three sources are held against this one text: a newly built record, an empty object and one
    // with some empty parts. There is no customSettings under "template", since a null one is left
    // out.
    const std::string metaDefaults = R"({
        "overview": {"offerTemplate": "", "allAvailableFromStart": false, "analyticsId": "", "notificationDisplayName": "",
                     "levelRequired": 0, "priority": 0},
        "template": {"noPrize": {"textureURL": "", "buttonTextureURL": ""}, "prize": {"finalPrizes": []}, "locations": []},
        "offers": [],
        "purchaseCountConfig": {"Amount": 1, "UnlimitedPurchases": false},
        "purchaseAllConfig": {"enabled": false, "iapIdentifier": "", "iapPriceBefore": "", "priceReduction": "",
                              "onlyPurchaseAllEnabled": false},
        "LastChance": {"LastChanceAvailable": false, "LastChanceDuration": 0}})";
    ExpectEncodes(OfferMetaData(), metaDefaults);
    ExpectEncodes(*Decode<OfferMetaData>("{}"), metaDefaults);
    // An empty part keeps its own defaults, so "purchaseCountConfig": {} still gives an Amount of
    // 1 and not 0.
    ExpectEncodes(*Decode<OfferMetaData>(
                      R"({"purchaseCountConfig": {}, "template": {}, "overview": {"levelRequired": 0}})"),
                  metaDefaults);
    // A null member is null, not the constructor's record.
    const auto nulls = Decode<OfferMetaData>(R"({"overview": null, "offers": null, "LastChance": null})");
    EXPECT_EQ(nulls->Overview, nullptr);
    EXPECT_FALSE(nulls->Offers.has_value());
    EXPECT_EQ(nulls->LastChance, nullptr);
    // Null members are not all written alike: the null overview and last chance are left out,
    // while the null offers list is written as null.
    ExpectEncodes(*nulls, R"({"template": {"noPrize": {"textureURL": "", "buttonTextureURL": ""},
        "prize": {"finalPrizes": []}, "locations": []}, "offers": null,
        "purchaseCountConfig": {"Amount": 1, "UnlimitedPurchases": false},
        "purchaseAllConfig": {"enabled": false, "iapIdentifier": "", "iapPriceBefore": "", "priceReduction": "",
                              "onlyPurchaseAllEnabled": false}})");

    // Two flags start as true, useClaimedOverlay and automaticRewardLayout, so an offer that
    // leaves them out has both switched on.
    const std::string offerDefaults = R"({"_type_": "OfferConfig", "title": "", "analyticsId": "",
        "availableFromStart": false, "offerType": 0, "priceReduction": "", "iapIdentifier": "", "coinPrice": "",
        "FreeOfferPurchaseButtonLabelType": 0, "useClaimedOverlay": true, "automaticRewardLayout": true, "reward": []})";
    ExpectEncodes(OfferConfig(), offerDefaults);
    ExpectEncodes(*Decode<OfferConfig>(R"({"_type_": "OfferConfig"})"), offerDefaults);
    // A text without a value is left out when written, whereas an empty one is written as "". The
    // defaults above are empty texts, which is why their keys appear there.
    OfferConfig bare;
    bare.Title = bare.AnalyticsId = bare.PriceReduction = bare.IapIdentifier = bare.CoinPrice = std::nullopt;
    ExpectEncodes(bare, R"({"_type_": "OfferConfig", "availableFromStart": false, "offerType": 0,
        "FreeOfferPurchaseButtonLabelType": 0, "useClaimedOverlay": true, "automaticRewardLayout": true, "reward": []})");

    // The notification settings have no default record, so their key is missing here.
    ExpectEncodes(*Decode<OffersConfig>("{}"),
                  R"({"GlobalCooldown": 0, "MinimumLevel": 0, "MaxPrizeShownCount": 0,
        "bucketsConfig": {"runOffersWithoutBucket": true, "bucketConfigs": []}})");
    // A bucket read from an empty object is enabled and has room for 4; its missing identifier
    // stays missing.
    ExpectEncodes(*Decode<BucketConfig>("{}"), R"({"enabled": true, "maxCapacity": 4})");
    // The three lists start differently: "ps" as null, "pr" and "pendingPurchases" as empty lists.
    ExpectEncodes(OffersTypeCustomData(),
                  R"({"ps": null, "pr": [], "gct": 0, "pendingPurchases": [], "sv": 1})");
    ExpectEncodes(
        *Decode<OffersInstanceCustomData>(R"({"pl": 3})"),
        R"({"purchasedOffers": [], "fpr": false, "pl": 3, "hbs": false, "DidShowTimeStamp": 0, "sv": 1})");
    // The final prize writes its empty identifier, while the two records below leave out the id
    // they do not have. The difference is part of the format.
    ExpectEncodes(*Decode<FinalPrize>("{}"),
                  R"({"identifier": "", "templateTextureURL": "", "buttonTextureURL": ""})");
    ExpectEncodes(*Decode<PendingRewardItemData>("{}"), R"({"a": 0})");
    ExpectEncodes(*Decode<PrizeShown>("{}"), R"({"psc": 0})");

    // A missing list keeps the constructor's, a null one is null.
    EXPECT_TRUE(Decode<PendingReward>("{}")->Rewards.has_value());
    EXPECT_FALSE(Decode<PendingReward>(R"({"rw": null})")->Rewards.has_value());
    // Each list gets the opposite of what the constructor gives it, so a reader that ignored these
    // keys would fail.
    const auto state = Decode<OffersTypeCustomData>(R"({"ps": [], "pr": null, "pendingPurchases": null})");
    EXPECT_TRUE(state->PrizesShown.has_value());
    EXPECT_FALSE(state->PendingRewards.has_value());
    EXPECT_FALSE(state->PendingPurchases.has_value());
    EXPECT_FALSE(Decode<OffersTypeCustomData>(R"({"ps": null})")->PrizesShown.has_value());
    EXPECT_FALSE(Decode<OfferBucketsConfig>(R"({"bucketConfigs": null})")->BucketConfigs.has_value());
    EXPECT_FALSE(
        Decode<OffersInstanceCustomData>(R"({"purchasedOffers": null})")->PurchasedOffers.has_value());
}

// Keys that look alike but belong to one record only.
TEST_F(OffersCodecsTest, EachRecordReadsOnlyItsOwnKeys) {
    // Both records call the member TemplateTextureURL, but FinalPrize reads it from
    // "templateTextureURL" and NoPrizeConfig from "textureURL". Giving each the other's key must
    // leave the text empty.
    EXPECT_EQ(Decode<FinalPrize>(R"({"textureURL": "x.png"})")->TemplateTextureURL, "");
    EXPECT_EQ(Decode<FinalPrize>(R"({"templateTextureURL": "x.png"})")->TemplateTextureURL, "x.png");
    EXPECT_EQ(Decode<NoPrizeConfig>(R"({"templateTextureURL": "x.png"})")->TemplateTextureURL, "");
    EXPECT_EQ(Decode<NoPrizeConfig>(R"({"textureURL": "x.png"})")->TemplateTextureURL, "x.png");
    // The rewards go under "reward" and the purchase count under "purchaseCountConfig" only.
    EXPECT_TRUE(Decode<OfferConfig>(R"({"rewards": [{"Type": "a|b"}]})")->Rewards->empty());
    // The 5 sits under a key that is not read, so the Amount stays at its default of 1.
    EXPECT_EQ(Decode<OfferMetaData>(R"({"purchaseCount": {"Amount": 5}})")->PurchaseCount->Amount, 1);
    // Keys are matched with their case. This one starts with a small f, so the 2 is ignored and
    // the label keeps its default.
    EXPECT_EQ(
        Decode<OfferConfig>(R"({"freeOfferPurchaseButtonLabelType": 2})")->FreeOfferPurchaseButtonLabelType,
        FreeOfferPurchaseLabelType::Free);
    EXPECT_EQ(Decode<OfferMetaData>(R"({"lastChance": {"LastChanceAvailable": true}})")
                  ->LastChance->LastChanceAvailable,
              false);
    // Here the capital B is the wrong case; the flag stays true because the whole object goes
    // unread.
    EXPECT_EQ(Decode<OffersConfig>(R"({"BucketsConfig": {"runOffersWithoutBucket": false}})")
                  ->BucketsConfig->RunOffersWithoutBucket,
              true);
    // The type id of a sub-offer is written but never read.
    EXPECT_EQ(Decode<OfferConfig>(R"({"_type_": "Other", "title": "T"})")->Title, "T");
}

TEST_F(OffersCodecsTest, SubOfferEnumerationsAndTexts) {
    struct Case {
        const char* json;
        OfferTypeEnum type;
    };
    // The type can be given by name, as a number or as a number in text, and a missing one is IAP.
    // Names are matched with their case, so "coins" is among the bad values below.
    for (const Case& c : {Case{R"({"offerType": "Coins"})", OfferTypeEnum::Coins},
                          Case{R"({"offerType": 1})", OfferTypeEnum::Coins},
                          Case{R"({"offerType": "2"})", OfferTypeEnum::Free}, Case{"{}", OfferTypeEnum::IAP}})
        EXPECT_EQ(Decode<OfferConfig>(c.json)->offerType, c.type) << c.json;
    EXPECT_EQ(Decode<OfferConfig>(R"({"FreeOfferPurchaseButtonLabelType": "Enjoy"})")
                  ->FreeOfferPurchaseButtonLabelType,
              FreeOfferPurchaseLabelType::Enjoy);
    // An undefined value fails the sub-offer and the meta data holding it.
    for (const char* bad : {R"({"offerType": 3})", R"({"offerType": "coins"})", R"({"offerType": null})",
                            R"({"FreeOfferPurchaseButtonLabelType": 5})",
                            R"({"FreeOfferPurchaseButtonLabelType": "Unknown"})"}) {
        EXPECT_THROW(Decode<OfferConfig>(bad), System::NullReferenceException) << bad;
        // The same bad offer inside a list: the error must come through, so one bad offer makes
        // the whole meta data fail instead of dropping out of the list.
        EXPECT_THROW(Decode<OfferMetaData>(std::string(R"({"offers": [)") + bad + "]}"),
                     System::NullReferenceException)
            << bad;
    }
    // A coin price stays text both ways.
    EXPECT_EQ(Decode<OfferConfig>(R"({"coinPrice": "250"})")->CoinPrice, "250");
    // A price given as a number is read as text and written as text, so 250 comes back as "250".
    // The value is kept but not its JSON type.
    const auto numeric = Decode<OfferConfig>(R"({"coinPrice": 250})");
    EXPECT_EQ(numeric->CoinPrice, "250");
    EXPECT_EQ(*Encode(*numeric).AsObject()->Find("coinPrice")->AsString(), "250");
    // A number in text is accepted for an integer, but null and true are not, although a missing
    // key would simply give the default.
    EXPECT_EQ(Decode<BucketConfig>(R"({"maxCapacity": "7"})")->MaxCapacity, 7);
    EXPECT_ANY_THROW(Decode<BucketConfig>(R"({"maxCapacity": null})"));
    EXPECT_ANY_THROW(Decode<BucketConfig>(R"({"maxCapacity": true})"));
    EXPECT_ANY_THROW(Decode<OfferMetaData>(R"({"offers": [7]})"));
}

// Locations: abstract, an unknown id gives null, an unlisted type cannot be written.
TEST_F(OffersCodecsTest, LocationSettingsDispatchInOrder) {
    const auto locations = Decode<std::vector<std::shared_ptr<OfferLocationCustomSettings>>>(
        R"([{"_type_": "HomeScreenLocationCustomSettings"}, {"_type_": "Elsewhere"}, {"extra": 1},
            {"_type_": "OutOfMovesLocationCustomSettings", "extra": 1}, {"_type_": "OutOfLivesLocationCustomSettings"},
            {"_type_": "homescreenlocationcustomsettings"}])");
    // Six entries in, six out: an entry that cannot be matched becomes null and keeps its place,
    // so the others do not shift.
    ASSERT_EQ(locations->size(), 6u);
    std::vector<std::string> ids;
    for (const auto& location : *locations)
        ids.push_back(location ? location->LocationId() : "null");
    EXPECT_EQ(ids,
              (std::vector<std::string>{"HomeScreen", "null", "null", "OutOfMoves", "OutOfLives", "null"}));
    // Writing keeps only what was understood. The extra member is gone, and the three entries that
    // were not matched are written as null.
    ExpectEncodes(*locations, R"([{"_type_": "HomeScreenLocationCustomSettings"}, null, null,
        {"_type_": "OutOfMovesLocationCustomSettings"}, {"_type_": "OutOfLivesLocationCustomSettings"}, null])");
    // A type id that is not text is an error, unlike an unknown or a missing one, which gives
    // null.
    EXPECT_ANY_THROW(Decode<TemplateConfig>(R"({"locations": [{"_type_": 3}]})"));

    // A valid subtype in C++ that the codecs have not been told about.
    struct Elsewhere final : OfferLocationCustomSettings {
        std::string LocationId() const override { return "Elsewhere"; }
    };
    OfferMetaData meta;
    // The default locations are an empty list and not null, so an entry can be added at once.
    meta.Template->Locations->push_back(std::make_shared<Elsewhere>());
    EXPECT_THROW(Encode(meta), KorvaneModules::JSON::JsonException);
}

// Sub-offer settings: concrete, an unknown id gives the plain base, an unlisted type writes {}.
// Template settings: no subtypes, "_type_" never read.
TEST_F(OffersCodecsTest, ConcreteCustomSettings) {
    // The settings are read as a member of an offer, so each case takes the same path as real
    // data.
    const auto read = [this](const char* settings) {
        return Decode<OfferConfig>(std::string(R"({"customSettings": )") + settings + "}")->CustomSettings;
    };
    const auto canvas = std::dynamic_pointer_cast<CanvasOfferCustomSettings>(
        read(R"({"_type_": "CanvasOfferCustomSettings", "cardBackgroundTextureURL": "c.png"})"));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->CardBackgroundTextureURL, "c.png");
    EXPECT_EQ(canvas->CardBackgroundTextureURLForShop, "");
    // The last case has a card picture but no type id: the type is chosen by "_type_" alone, never
    // by the members present, so the picture is dropped.
    for (const char* plain :
         {"{}", R"({"_type_": "Elsewhere"})", R"({"cardBackgroundTextureURL": "c.png"})"}) {
        const auto settings = read(plain);
        ASSERT_NE(settings, nullptr) << plain;
        // typeid on the reference gives the type of the object really made. A dynamic cast to the
        // base would also accept a CanvasOfferCustomSettings and prove nothing.
        const OfferCustomSettings& made = *settings;
        EXPECT_EQ(typeid(made), typeid(OfferCustomSettings)) << plain;
    }
    EXPECT_EQ(read("null"), nullptr);

    struct Unlisted final : OfferCustomSettings {};
    OfferConfig offer;
    // An unlisted settings type is written as an empty object and does not throw, unlike an
    // unlisted location. Its members are lost, and reading it back gives the plain base.
    offer.CustomSettings = std::make_shared<Unlisted>();
    EXPECT_TRUE(CodecsTest::SameJson(*Encode(offer).AsObject()->Find("customSettings"), Parse("{}")));
    offer.CustomSettings = std::make_shared<OfferCustomSettings>();
    EXPECT_TRUE(CodecsTest::SameJson(*Encode(offer).AsObject()->Find("customSettings"), Parse("{}")));

    // The type id is one that sub-offer settings do know, which shows that template settings do
    // not look at it at all.
    const auto templated =
        Decode<TemplateConfig>(R"({"customSettings": {"_type_": "CanvasOfferCustomSettings"}})");
    ASSERT_NE(templated->CustomSettings, nullptr);
    const OfferTemplateCustomSettings& plainTemplate = *templated->CustomSettings;
    EXPECT_EQ(typeid(plainTemplate), typeid(OfferTemplateCustomSettings));
    // Missing settings are null, whereas an empty object would have made a plain record.
    EXPECT_EQ(Decode<TemplateConfig>("{}")->CustomSettings, nullptr);
    struct TemplateDerived final : OfferTemplateCustomSettings {};
    TemplateConfig config;
    config.CustomSettings = std::make_shared<TemplateDerived>();
    EXPECT_TRUE(CodecsTest::SameJson(*Encode(config).AsObject()->Find("customSettings"), Parse("{}")));
}

TEST_F(OffersCodecsTest, UpgradeFromVersionOneQualifiesRewardItems) {
    // The rewards mix one item to change with ones to leave alone: an already qualified type, an
    // empty one, a number, a missing one and an entry that is not an object. The offers list
    // likewise holds a null reward, a bare number and an offer without rewards.
    Value table = Parse(R"({"offers": [
        {"reward": [{"Type": "Coins", "Amount": 5}, {"Type": "Inventory|Lives"}, {"Type": ""}, {"Type": 4}, {"Amount": 1}, 3]},
        {"reward": null}, 7, {"title": "no rewards"}]})");
    // The upgrader changes the table in place, so a copy is needed to compare with.
    const Value untouched = table;
    OfferMetaDataUpgrader::UpgradeMetaData(*table.AsObject(), 2, 3);
    EXPECT_TRUE(CodecsTest::SameJson(table, untouched));
    // The result is the very table passed in, hence the comparison of addresses. Only the step
    // from 1 to 2 changes anything here: "Coins" becomes "Inventory|Coins", and everything else
    // stays as it was.
    EXPECT_EQ(&OfferMetaDataUpgrader::UpgradeMetaData(*table.AsObject(), 1, 2), table.AsObject());
    EXPECT_TRUE(CodecsTest::SameJson(table, Parse(R"({"offers": [
        {"reward": [{"Type": "Inventory|Coins", "Amount": 5}, {"Type": "Inventory|Lives"}, {"Type": ""}, {"Type": 4}, {"Amount": 1}, 3]},
        {"reward": null}, 7, {"title": "no rewards"}]})")));

    // An upgraded version-1 table decodes to the current form.
    Value old = Parse(
        R"({"offers": [{"offerType": 1, "coinPrice": "90", "reward": [{"Type": "Coins", "Amount": 5}]}]})");
    // Upgrades go one version at a time up to the current one, so a step added later is run here
    // too.
    for (std::int32_t version = 1; version < OfferMetaDataUpgrader::MetaDataVersion; ++version)
        OfferMetaDataUpgrader::UpgradeMetaData(*old.AsObject(), version, version + 1);
    // The decoder is fetched by type and called directly, because the table is already a parsed
    // value and not text.
    const auto meta =
        std::static_pointer_cast<OfferMetaData>(registry->Decoders().at(typeid(OfferMetaData))(old));
    ASSERT_EQ(meta->Offers->size(), 1u);
    EXPECT_EQ((*meta->Offers)[0].Rewards->at(0).ItemId, "Inventory|Coins");
    // Here "offers" is an object and not a list. The upgrader must leave it alone, even though the
    // item inside looks like one to change.
    Value nonObjectOffers = Parse(R"({"offers": {"reward": [{"Type": "Coins"}]}})");
    const Value before = nonObjectOffers;
    OfferMetaDataUpgrader::UpgradeMetaData(*nonObjectOffers.AsObject(), 1, 2);
    EXPECT_TRUE(CodecsTest::SameJson(nonObjectOffers, before));
}

TEST_F(OffersCodecsTest, TextureUrlsAndFinalPrizes) {
    FinalPrize prize;
    // A new prize has empty texts, and empty addresses are not listed.
    EXPECT_TRUE(prize.GetTexturesUrls().empty());
    prize.ButtonTextureURL = "b.png";
    prize.TemplateTextureURL = "t.png";
    // The button's picture comes first whatever the order of assignment, and a text without a
    // value is skipped below just as an empty one is.
    EXPECT_EQ(prize.GetTexturesUrls(), (std::vector<std::string>{"b.png", "t.png"}));
    NoPrizeConfig noPrize;
    noPrize.TemplateTextureURL = "t.png";
    noPrize.ButtonTextureURL = std::nullopt;
    EXPECT_EQ(noPrize.GetTexturesUrls(), (std::vector<std::string>{"t.png"}));

    const auto meta = Decode<OfferMetaData>(kMetaData);
    // The result is a pointer to the list: the entry is reached through it here, and below it is
    // null because the prize itself is null.
    ASSERT_NE(meta->GetFinalPrizes(), nullptr);
    EXPECT_EQ((*meta->GetFinalPrizes())->at(0).Identifier, "chest");
    EXPECT_EQ(Decode<OfferMetaData>(R"({"template": {"prize": null}})")->GetFinalPrizes(), nullptr);
}

} // namespace

} // namespace OffersCodecsTest
