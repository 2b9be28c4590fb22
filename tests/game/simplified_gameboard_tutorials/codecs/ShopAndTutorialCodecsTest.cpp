/*
 * Checks how shop, tutorial and level-sequence records are turned into JSON and back. Complete
 * samples must survive a round trip, empty objects must yield usable defaults, and malformed
 * values must fail with a particular exception. Purchases get a test of their own, because there a
 * type name in the JSON decides which class is built. The decoding and encoding helpers come from
 * the shared fixture, so each test only states JSON and expected fields.
 */
#include "core/json/JsonException.h"
#include "economy/purchasing/Purchase.h"
#include "economy/shop/ShopClientRecords.h"
#include "economy/shop/ShopConfigRecords.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialsRecords.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevelsConfig.h"
#include "platform/system/Exceptions.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ShopAndTutorialCodecsTest {

namespace {

using namespace Client::Shop;
using namespace Client::ShopClient;
using namespace Client::SimplifiedGameboardTutorials;
using Client::StraightToMultipleLevels::StraightToMultipleLevelsConfig;
using KorvaneModules::Purchasing::Purchase;

class ShopAndTutorialCodecsTest : public CodecsTest::CodecsFixture {};

TEST_F(ShopAndTutorialCodecsTest, GoldenFormsRoundTrip) {
    // The sample includes a limit condition without any field and a pack with empty texts and
    // lists, so that blank values are carried through as well as filled ones.
    ExpectRoundTrip<ShopConfig>(R"({
        "Bundles": [{"BundleId": "starter", "StyleIdentifier": "green", "NameIdentifier": "shop.starter",
                     "Tag": "best", "RibbonIdentifier": "sale", "ShowInExtendedView": true, "PurchaseLimit": 1,
                     "Purchase": {"IAPIdentifier": "com.game.starter",
                                  "Rewards": [{"ItemId": "Inventory|Coin", "Amount": 500}]},
                     "PurchaseLimitConditions": [{"Condition": "firstWeek"}, {}]}],
        "CoinPacks": [{"PackId": "coins_s", "StyleIdentifier": "", "ShowInExtendedView": false,
                       "PurchaseLimit": -1, "Purchase": {"IAPIdentifier": "com.game.coins_s", "Rewards": []},
                       "PurchaseLimitConditions": []}]})");
    // The rewards of a coin purchase sit in an object under "items" with lower-case keys, whereas
    // those of the shop config above are a plain array with capitalised keys. The two forms are
    // not interchangeable.
    ExpectRoundTrip<CoinPurchase>(
        R"({"_type_": "CoinPurchase", "CoinPrice": 900, "Rewards": {"items": [{"id": "Boosters|Bomb", "amount": 3}]}})");
    ExpectRoundTrip<ShopEntryPurchaseTrackingState>(R"({"pcs": {"starter": 1, "coins_s": 12}})");
    ExpectRoundTrip<SimplifiedGameboardTutorialsConfig>(R"({"enabled": false, "tutorialShowCap": 5})");
    // A count of 0 is written out like any other number, so an element with a zero count keeps its
    // place in the map.
    ExpectRoundTrip<SimplifiedGameboardTutorialsPersistableState>(
        R"({"sa": {"rocket": 2, "bomb": 0}, "ex": ["rocket"]})");
    ExpectRoundTrip<StraightToMultipleLevelsConfig>(
        R"({"Enabled": false, "ProgressionNeededToEndLevelsSequence": 4})");
}

TEST_F(ShopAndTutorialCodecsTest, EmptyEntriesGiveTheCatalogueDefaults) {
    const auto bundle = Decode<ShopBundleEntry>("{}");
    EXPECT_EQ(bundle->Tag, "none");
    EXPECT_EQ(bundle->PurchaseLimit, -1);
    EXPECT_EQ(bundle->Id, "");
    EXPECT_EQ(bundle->NameId, "");
    EXPECT_EQ(bundle->RibbonId, "");
    EXPECT_FALSE(bundle->ShowInExtendedView);
    EXPECT_TRUE(bundle->PurchaseLimitConditions->empty());
    // A missing purchase becomes an empty object and not null. It is asserted first because the
    // next checks dereference it.
    ASSERT_NE(bundle->Purchase, nullptr);
    EXPECT_EQ(bundle->Purchase->IapIdentifier, "");
    EXPECT_TRUE(bundle->Purchase->Rewards->empty());
    const auto pack = Decode<ShopCoinPackEntry>("{}");
    EXPECT_EQ(pack->PurchaseLimit, -1);
    ASSERT_NE(pack->Purchase, nullptr);
    // Unlike the text fields above, a missing condition id stays absent and does not turn into an
    // empty string.
    EXPECT_EQ(Decode<PurchaseLimitCondition>("{}")->ConditionId, std::nullopt);

    const auto tutorials = Decode<SimplifiedGameboardTutorialsConfig>("{}");
    EXPECT_TRUE(tutorials->Enabled);
    EXPECT_EQ(tutorials->TutorialShowCap, 3);
    // Defaults apply field by field: switching the cards off leaves the cap at 3.
    const auto disabled = Decode<SimplifiedGameboardTutorialsConfig>(R"({"enabled": false})");
    EXPECT_FALSE(disabled->Enabled);
    EXPECT_EQ(disabled->TutorialShowCap, 3);
    // This record spells its key "Enabled". The lower-case key is therefore unknown to it and
    // ignored, and the default of true remains.
    const auto straight = Decode<StraightToMultipleLevelsConfig>(R"({"enabled": false})");
    EXPECT_TRUE(straight->Enabled);
    EXPECT_EQ(straight->ProgressionNeededToEndLevelsSequence, 1);
}

TEST_F(ShopAndTutorialCodecsTest, EntryIdsHaveTheirOwnKeys) {
    ShopBundleEntry bundle;
    bundle.Id = "b";
    ShopCoinPackEntry pack;
    pack.Id = "p";
    const Value bundleJson = Encode(bundle);
    const Value packJson = Encode(pack);
    EXPECT_EQ(*bundleJson.AsObject()->Find("BundleId"), Value("b"));
    EXPECT_FALSE(bundleJson.AsObject()->ContainsKey("PackId"));
    EXPECT_EQ(*packJson.AsObject()->Find("PackId"), Value("p"));
    EXPECT_FALSE(packJson.AsObject()->ContainsKey("BundleId"));
    // A pack doesn't accept the key of a bundle: the value "b" is dropped and the id stays empty,
    // without an error.
    EXPECT_EQ(Decode<ShopCoinPackEntry>(R"({"BundleId": "b"})")->Id, "");
}

TEST_F(ShopAndTutorialCodecsTest, CoinPurchaseWritesItsTypeFirstAndStandsForThePurchaseBase) {
    CoinPurchase purchase;
    purchase.CoinPrice = 100;
    const Value encoded = Encode(purchase);
    // Only the price was set, and the rewards that were left unset are not written at all.
    EXPECT_EQ(Reparsed(encoded), Parse(R"({"_type_": "CoinPurchase", "CoinPrice": 100})"));
    // The type name has to be the first member, so its position is checked in addition to the
    // content.
    EXPECT_EQ(encoded.AsObject()->begin()->first, "_type_");

    const std::shared_ptr<Purchase> base = Decode<Purchase>(R"({"_type_": "CoinPurchase", "CoinPrice": 7})");
    const auto* coins = dynamic_cast<const CoinPurchase*>(base.get());
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->CoinPrice, 7);
    // An unknown type name and a missing one both give null, so callers must test the result. A
    // type name that is not a string throws instead.
    EXPECT_EQ(Decode<Purchase>(R"({"_type_": "SomethingElse", "CoinPrice": 7})"), nullptr);
    EXPECT_EQ(Decode<Purchase>(R"({"CoinPrice": 7})"), nullptr);
    EXPECT_THROW(Decode<Purchase>(R"({"_type_": 3})"), System::InvalidCastException);

    // The base's encoder goes to the encoder of the value's own type, and refuses a type it does not list.
    EXPECT_EQ(Reparsed(Encode<Purchase>(purchase)), Reparsed(encoded));
    struct Unlisted final : Purchase {};
    EXPECT_THROW(Encode<Purchase>(Unlisted{}), KorvaneModules::JSON::JsonException);
}

TEST_F(ShopAndTutorialCodecsTest, NullCountsStayNullAndBadCountsFail) {
    ShopEntryPurchaseTrackingState state;
    // A map without a value is kept apart from an empty one: it is written as an explicit null,
    // and null is read back as no value.
    state.PurchaseCounts.reset();
    EXPECT_TRUE(Encode(state).AsObject()->Find("pcs")->IsNull());
    EXPECT_FALSE(Decode<ShopEntryPurchaseTrackingState>(R"({"pcs": null})")->PurchaseCounts.has_value());
    // Null is allowed for the whole map but not for a count inside it. A boolean is refused too,
    // with a different exception, and is not converted to 1.
    EXPECT_THROW(Decode<ShopEntryPurchaseTrackingState>(R"({"pcs": {"a": null}})"),
                 System::NullReferenceException);
    EXPECT_THROW(Decode<ShopEntryPurchaseTrackingState>(R"({"pcs": {"a": true}})"),
                 System::InvalidCastException);
    // A null cap is not the same as a missing one: leaving the key out gives 3, while an explicit
    // null throws.
    EXPECT_THROW(Decode<SimplifiedGameboardTutorialsConfig>(R"({"tutorialShowCap": null})"),
                 System::NullReferenceException);
}

} // namespace

} // namespace ShopAndTutorialCodecsTest
