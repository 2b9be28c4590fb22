/*
 * Fixes the JSON form of store products, purchases, the paying-user flag and purchase tracking
 * data. Tests decode a text, look at the fields, encode the record again and compare the result
 * with an expected text, using helpers of the shared codec fixture. A purchase can be decoded as
 * its base, where the type id picks the kind, or directly as one kind, where the id has no say.
 * Tracking records hold times as text, so their tests run in a derived fixture that fixes the time
 * zone.
 */
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/purchase_tracking/PurchaseTrackingRecords.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/purchasing/Purchase.h"
#include "economy/shop/ShopClientRecords.h"
#include "platform/system/Exceptions.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace PurchaseCodecsTest {

namespace {

using KorvaneModules::IAPPurchasing::IAPPurchase;
using KorvaneModules::InAppPurchase::Config::IAPConfig;
using KorvaneModules::InAppPurchase::Data::InAppProductSaleInfo;
using KorvaneModules::InAppPurchase::Data::PersistableState;
using KorvaneModules::Purchasing::FreePurchase;
using KorvaneModules::Purchasing::Purchase;
using namespace KorvaneModules::PurchaseTracking;

class PurchaseCodecsTest : public CodecsTest::CodecsFixture {};

TEST_F(PurchaseCodecsTest, GoldenFormsRoundTrip) {
    // The second product has just Price and Amount, so the round trip also covers a product whose
    // other keys are absent.
    ExpectRoundTrip<IAPConfig>(R"({"InAppProducts": [
        {"Identifier": "com.game.coins_s", "Title": "Coins", "Description": "A few coins", "Price": 1.99,
         "CurrencyCode": "EUR", "FormattedPrice": "1,99 €", "Amount": 1000, "ProductType": "Consumable",
         "OnSale": {"Amount": 1200, "PercentageOff": 20}},
        {"Price": 0, "Amount": 0}]})");
    // A null product list is a form of its own and must not turn into an empty list.
    ExpectRoundTrip<IAPConfig>(R"({"InAppProducts": null})");
    ExpectRoundTrip<PersistableState>(R"({"pu": true})");
    ExpectRoundTrip<IAPPurchase>(R"({"_type_": "IAPPurchase", "IAPIdentifier": "starter",
        "Rewards": {"items": [{"id": "Inventory|Coin", "amount": 500}, {"id": "Boosters|Bomb", "amount": 1}]}})");
    ExpectRoundTrip<FreePurchase>(R"({"_type_": "FreePurchase", "Rewards": {"items": []}})");
    ExpectRoundTrip<Purchase>(
        R"({"_type_": "IAPPurchase", "IAPIdentifier": "starter", "Rewards": {"items": []}})");
    // Rewards may be missing altogether, which differs from rewards with an empty item list.
    ExpectRoundTrip<Purchase>(R"({"_type_": "FreePurchase"})");
}

TEST_F(PurchaseCodecsTest, EmptyObjectsGiveTheConstructorsValues) {
    // A missing list gives no value and is written as null, while an empty list gives a present
    // value with no products.
    EXPECT_FALSE(Decode<IAPConfig>("{}")->InAppProducts.has_value());
    EXPECT_EQ(Reparsed(Encode(IAPConfig{})), Parse(R"({"InAppProducts": null})"));
    const auto products = Decode<IAPConfig>(R"({"InAppProducts": []})")->InAppProducts;
    EXPECT_TRUE(products.has_value() && products->empty());

    EXPECT_FALSE(Decode<PersistableState>("{}")->IsPayingUser);
    EXPECT_EQ(Reparsed(Encode(PersistableState{})), Parse(R"({"pu": false})"));

    const auto sale = Decode<InAppProductSaleInfo>(R"({"PercentageOff": 30})");
    EXPECT_EQ(sale->Amount, 0);
    // The amount missing from the input is written back as an explicit 0.
    EXPECT_EQ(Reparsed(Encode(*sale)), Parse(R"({"Amount": 0, "PercentageOff": 30})"));

    const auto store = Decode<IAPPurchase>("{}");
    EXPECT_EQ(store->IAPIdentifier, std::nullopt);
    EXPECT_EQ(store->Rewards, nullptr);
    // Items has to cope with null Rewards and give an empty list, so callers can loop without
    // checking Rewards first.
    EXPECT_TRUE(store->Items().empty());
    // A missing identifier and missing rewards are left out of the output, unlike the product
    // list, which is written as null.
    EXPECT_EQ(Reparsed(Encode(*store)), Parse(R"({"_type_": "IAPPurchase"})"));
}

TEST_F(PurchaseCodecsTest, TheBaseTellsTheKindsApartByTheirExactTypeId) {
    struct Case {
        const char* json;
        const char* kind; // null: no purchase
    };
    // The id must match to the letter: another case gives no purchase, and so does a missing id,
    // even when the remaining keys would fit a store purchase.
    const Case cases[] = {
        {R"({"_type_": "CoinPurchase", "CoinPrice": 5})", "CoinPurchase"},
        {R"({"_type_": "IAPPurchase", "IAPIdentifier": "starter"})", "IAPPurchase"},
        {R"({"_type_": "FreePurchase"})", "FreePurchase"},
        {R"({"_type_": "iappurchase", "IAPIdentifier": "starter"})", nullptr},
        {R"({"_type_": "FREEPURCHASE"})", nullptr},
        {R"({"IAPIdentifier": "starter", "Rewards": {"items": []}})", nullptr},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Purchase> purchase = Decode<Purchase>(c.json);
        if (c.kind == nullptr) {
            EXPECT_EQ(purchase, nullptr) << c.json;
            continue;
        }
        ASSERT_NE(purchase, nullptr) << c.json;
        // The record is encoded through the base type, so the id written must come from the
        // object's actual kind.
        EXPECT_EQ(*Encode<Purchase>(*purchase).AsObject()->Find("_type_"), Value(std::string(c.kind)))
            << c.json;
    }
    // The cast gives null for another kind as well as for a failed decode, so the one assertion
    // after it covers both.
    const auto store = std::dynamic_pointer_cast<IAPPurchase>(
        Decode<Purchase>(R"({"_type_": "IAPPurchase", "IAPIdentifier": "starter", "Rewards": {"items": [
            {"id": "Inventory|Coin", "amount": 500}]}})"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->IAPIdentifier, "starter");
    ASSERT_EQ(store->Items().size(), 1u);
    EXPECT_EQ(store->Items()[0].Amount, 500);
}

TEST_F(PurchaseCodecsTest, KindDecodersIgnoreTheTypeIdAndWriteTheirOwnFirst) {
    // The id names another kind, but asking for IAPPurchase already settles the type, so the id is
    // not checked.
    const auto store = Decode<IAPPurchase>(R"({"_type_": "FreePurchase", "Rewards": {"items": []}})");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->IAPIdentifier, std::nullopt);
    ASSERT_NE(store->Rewards, nullptr);
    EXPECT_TRUE(store->Rewards->Items.empty());
    const Value encoded = Encode(*store);
    EXPECT_EQ(encoded.AsObject()->begin()->first, "_type_");
    // The id written back is that of the record's own type, not the one that was read.
    EXPECT_EQ(Reparsed(encoded), Parse(R"({"_type_": "IAPPurchase", "Rewards": {"items": []}})"));
    EXPECT_NE(Decode<FreePurchase>(R"({"_type_": "IAPPurchase", "IAPIdentifier": "x"})"), nullptr);
}

TEST_F(PurchaseCodecsTest, BadValuesFailTheRecordThatHoldsThem) {
    // Null where a plain value is needed raises NullReferenceException, while a value of the wrong
    // JSON type raises InvalidCastException.
    EXPECT_THROW(Decode<PersistableState>(R"({"pu": null})"), System::NullReferenceException);
    EXPECT_THROW(Decode<IAPConfig>(R"({"InAppProducts": {}})"), System::InvalidCastException);
    // A boolean is not taken as the number 1, and one bad product fails the whole configuration.
    EXPECT_THROW(Decode<IAPConfig>(R"({"InAppProducts": [{"Amount": true}]})"), System::InvalidCastException);
    // A known kind with bad content throws; only an unknown or missing id quietly gives null.
    EXPECT_THROW(Decode<Purchase>(R"({"_type_": "FreePurchase", "Rewards": 4})"),
                 System::InvalidCastException);
}

// Stored times are UTC; a text with a zone designator is read in the local zone, pinned here to
// UTC+1 (UTC+2 in summer).
class PurchaseTrackingCodecsTest : public PurchaseCodecsTest {
protected:
    void SetUp() override {
        // Copied into a string before the variable is overwritten, since the pointer from getenv
        // need not stay valid after setenv.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // POSIX counts offsets west of UTC as positive, so CET-1 means one hour ahead of it.
        // Summer time runs from the last Sunday of March to the last Sunday of October.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // The C library keeps its own copy of the zone data, so a changed TZ has to be loaded.
        tzset();
    }
    void TearDown() override {
        // An optional tells a TZ that was unset from one that was set to an empty text, and each
        // is restored as it was. Without this, later tests in the same process would run in the
        // pinned zone.
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(PurchaseTrackingCodecsTest, GoldenFormsRoundTrip) {
    ExpectRoundTrip<PurchaseTrackingConfiguration>(
        R"({"GameProgressionWindowToCalculateRevenueFor": [5, 10, 50]})");
    // Times are written as month/day/year with a 24-hour clock. The later transaction stands first
    // here, so the round trip also shows that the list is not sorted.
    ExpectRoundTrip<PurchaseTrackingPersistableState>(R"({"highestSpentValueOnAllUserDevices": 19.5,
        "latestTransactionTimeStamp": "03/14/2025 09:26:53", "levelProgressionAtLastTransaction": 42,
        "convertedToNewFormat": true, "transactionsTimestamps": [
            {"level": 40, "val": 4.75, "ts": "03/01/2025 18:00:00"},
            {"level": 12, "val": 0.25, "ts": "01/02/2024 00:00:01"}]})");
    ExpectRoundTrip<PurchaseTrackingPersistableState>(R"({"highestSpentValueOnAllUserDevices": 0,
        "latestTransactionTimeStamp": "01/01/0001 00:00:00", "levelProgressionAtLastTransaction": 0,
        "convertedToNewFormat": false, "transactionsTimestamps": null})");
}

TEST_F(PurchaseTrackingCodecsTest, EmptyObjectsGiveTheConstructorsValues) {
    // A missing window list becomes an empty list, not an absent value as the product list does.
    EXPECT_TRUE(
        Decode<PurchaseTrackingConfiguration>("{}")->GameProgressionWindowToCalculateRevenueFor->empty());
    EXPECT_EQ(Reparsed(Encode(PurchaseTrackingConfiguration{})),
              Parse(R"({"GameProgressionWindowToCalculateRevenueFor": []})"));

    const auto state = Decode<PurchaseTrackingPersistableState>("{}");
    EXPECT_EQ(state->HighestSpentValueOnAllUserDevices, 0.0f);
    // Zero ticks is the first moment of year 1, written as 01/01/0001 00:00:00 in the encoded
    // transaction below.
    EXPECT_EQ(state->LatestTransactionTimeStamp.Ticks(), 0);
    EXPECT_EQ(state->LevelProgressionAtLastTransaction, 0);
    EXPECT_FALSE(state->ConvertedToNewFormat);
    EXPECT_TRUE(state->Transactions->empty());
    // Every field is written even when it still has its default value.
    EXPECT_EQ(Encode(*state).AsObject()->size(), 5u);

    const auto transaction = Decode<TransactionData>("{}");
    EXPECT_EQ(transaction->Level, 0);
    EXPECT_EQ(transaction->Value, 0.0f);
    EXPECT_EQ(transaction->Timestamp.Ticks(), 0);
    EXPECT_EQ(Reparsed(Encode(*transaction)),
              Parse(R"({"level": 0, "val": 0, "ts": "01/01/0001 00:00:00"})"));
}

TEST_F(PurchaseTrackingCodecsTest, OnlyTheShortKeysFillTheTransactions) {
    // The first key is the member's name and the second differs from the real key in case, so
    // neither fills the list, and neither makes the decode fail.
    const auto state = Decode<PurchaseTrackingPersistableState>(R"({
        "Transactions": [{"level": 1}], "TRANSACTIONSTIMESTAMPS": [{"level": 2}],
        "latestTransactionTimeStamp": "06/30/2024 23:59:59", "levelProgressionAtLastTransaction": 42})");
    EXPECT_TRUE(state->Transactions->empty());
    EXPECT_FALSE(state->ConvertedToNewFormat);
    EXPECT_EQ(state->LevelProgressionAtLastTransaction, 42);
    EXPECT_EQ(state->LatestTransactionTimeStamp, System::DateTime(2024, 6, 30, 23, 59, 59));

    // Stored out of time order, read in the stored order; member names are no keys.
    const auto ordered = Decode<PurchaseTrackingPersistableState>(R"({"transactionsTimestamps": [
        {"level": 9, "val": 4.99, "ts": "05/01/2025 10:00:00", "Value": 7, "Timestamp": "01/01/2000 00:00:00"},
        {"level": 3, "ts": "01/01/2025 10:00:00"}]})");
    ASSERT_EQ(ordered->Transactions->size(), 2u);
    EXPECT_EQ((*ordered->Transactions)[0].Level, 9);
    EXPECT_EQ((*ordered->Transactions)[0].Value, 4.99f);
    EXPECT_EQ((*ordered->Transactions)[0].Timestamp, System::DateTime(2025, 5, 1, 10, 0, 0));
    EXPECT_EQ((*ordered->Transactions)[1].Level, 3);
}

TEST_F(PurchaseTrackingCodecsTest, ZonedTextsReadInTheLocalZoneAndBadOnesFailTheState) {
    // January falls in winter time, UTC+1, so noon in UTC becomes 13 o'clock local.
    const auto transaction = Decode<TransactionData>(R"({"ts": "2025-01-15T12:00:00Z"})");
    EXPECT_EQ(transaction->Timestamp.Hour(), 13);
    // One unreadable time fails the whole state; the transaction is not dropped and its time does
    // not fall back to the default.
    EXPECT_THROW(Decode<PurchaseTrackingPersistableState>(R"({"transactionsTimestamps": [{"ts": "soon"}]})"),
                 System::FormatException);
    // A null among the numbers is an error too, neither skipped nor read as 0.
    EXPECT_THROW(
        Decode<PurchaseTrackingConfiguration>(R"({"GameProgressionWindowToCalculateRevenueFor": [5, null]})"),
        System::NullReferenceException);
}

} // namespace

} // namespace PurchaseCodecsTest
