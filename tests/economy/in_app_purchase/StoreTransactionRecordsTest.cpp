/*
 * Checks how Google Play, Amazon and Apple receipts become transaction records: which field is
 * filled from which level of the receipt, and what unreadable input gives. Receipts are built as
 * JSON text and handed to the record constructors, so a malformed one shows as a
 * ReceiptFormatException from construction. An unreadable Amazon date is no such failure: it
 * becomes 0 and the record is still made.
 */
#include "economy/in_app_purchase/StoreTransactionRecords.h"

#include "core/json/JsonText.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace StoreTransactionRecordsTest {

namespace {

using namespace KorvaneModules::InAppPurchase::Data;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

// The engine's receipt: a JSON text whose "Payload" is a JSON text whose "json" is one too.
std::string GoogleReceipt(const std::string& purchaseJson, const std::string& signature = "sig==") {
    // Each Write escapes the text it encloses, so the purchase's quotes are escaped in the payload
    // and again in the receipt. A reader has to parse three times to reach "orderId".
    const std::string payload =
        JsonText::Write(Value(Hashtable{{"json", Value(purchaseJson)}, {"signature", Value(signature)}}));
    return JsonText::Write(Value(Hashtable{{"Store", Value("GooglePlay")}, {"Payload", Value(payload)}}));
}

TEST(StoreTransactionRecordsTest, AGooglePlayRecordTakesTokenOrderAndSignatureFromTheNestedTexts) {
    const std::string purchase = R"({"orderId":"GPA.1234","purchaseToken":"token-1","productId":"p"})";
    GooglePlayTransactionData record("com.x.iap.small", GoogleReceipt(purchase));
    EXPECT_EQ(record.ProductId(), "com.x.iap.small");
    EXPECT_EQ(record.Id(), "token-1");
    EXPECT_EQ(record.OrderId(), "GPA.1234");
    EXPECT_EQ(record.Signature(), "sig==");
    // Both are the innermost purchase text, character for character, and not the engine's whole
    // receipt. A value the store does not have is an empty optional, not an empty text.
    EXPECT_EQ(record.Receipt(), purchase);
    EXPECT_EQ(record.Info(), purchase);
    EXPECT_EQ(record.JwsRepresentation(), std::nullopt);
}

TEST(StoreTransactionRecordsTest, AnUnreadableReceiptIsAClearFailure) {
    struct Case {
        std::string receipt;
        const char* message;
    };
    // The cases go from the innermost text outwards, and each level has its own message. A null
    // "orderId" counts as a missing one, and "[1,2]" is valid JSON but not an object.
    const std::vector<Case> cases = {
        {GoogleReceipt(R"({"purchaseToken":"token-1"})"), "The purchase has no \"orderId\"."},
        {GoogleReceipt(R"({"orderId":null,"purchaseToken":"t"})"), "The purchase has no \"orderId\"."},
        {GoogleReceipt("{not json"), "The purchase is not JSON."},
        {R"({"Payload":"[1,2]"})", "The receipt payload is not a JSON object."},
        {R"({"Payload":"{\"json\":"})", "The receipt payload is not JSON."},
        {R"({"Store":"GooglePlay"})", "The receipt has no \"Payload\"."},
        {"", "The receipt is not JSON."},
    };
    for (const Case& c : cases) {
        try {
            GooglePlayTransactionData record("p", c.receipt);
            ADD_FAILURE() << "read: " << c.receipt;
        } catch (const ReceiptFormatException& e) {
            EXPECT_STREQ(e.what(), c.message) << c.receipt;
        }
    }
    // The other two records refuse bad receipts in the same way: here an Amazon receipt with only
    // its "receiptId", and an Apple one that is an array.
    EXPECT_THROW(AmazonTransactionData("p", "t", R"({"receiptId":"r"})"), ReceiptFormatException);
    EXPECT_THROW(IOSTransactionData("p", "t", "[]", std::nullopt), ReceiptFormatException);
}

TEST(StoreTransactionRecordsTest, AnAmazonRecordRebuildsTheReceiptWithTheDateInUnixSeconds) {
    const std::string receipt =
        R"({"receiptId":"r-1","userId":42,"sku":"coins","productType":"CONSUMABLE","purchaseDate":"Tue Mar 5 14:02:11 GMT+01:00 2024","extra":1})";
    AmazonTransactionData record("com.x.iap.small", "amz-1", receipt);
    EXPECT_EQ(record.Id(), "amz-1");
    EXPECT_EQ(record.Signature(), "");
    EXPECT_EQ(record.OrderId(), std::nullopt);
    EXPECT_EQ(record.Info(), std::nullopt);
    // The user id moves into its own object and stays a number, the unknown "extra" is dropped,
    // and the date text becomes a number.
    EXPECT_EQ(
        record.Receipt(),
        R"({"userData":{"userId":42},"receipt":{"receiptId":"r-1","sku":"coins","productType":"CONSUMABLE","purchaseDate":1709643731}})");

    // Zero seconds stands for a date that cannot be read.
    struct Date {
        const char* text;
        std::int32_t seconds;
    };
    // The first three name one instant: 14:02:11 at +01:00 and 23:02:11 on the day before at
    // -14:00 are both 13:02:11 UTC. The weekday is that of the local date, hence Monday in the
    // third. The rest fail on a single detail each, such as a doubled space, an offset without its
    // colon or a day that February lacks.
    for (const Date& d : {
             Date{"Tue Mar 5 14:02:11 GMT+01:00 2024", 1709643731},
             Date{"Tue Mar 05 13:02:11 GMT+00:00 2024", 1709643731},
             Date{"Mon Mar 4 23:02:11 GMT-14:00 2024", 1709643731},
             Date{"Wed Mar 5 14:02:11 GMT+01:00 2024", 0}, // not a Wednesday
             Date{"Tue Mar 5 14:02:11 UTC+01:00 2024", 0},
             Date{"Tue Mar 5 14:02:11 GMT+0100 2024", 0},
             Date{"Tue Feb 30 14:02:11 GMT+01:00 2024", 0},
             Date{"Tue Mar 5 24:02:11 GMT+01:00 2024", 0},
             Date{"Tue Mar 5 14:02:11 GMT+01:00 2024 ", 0},
             Date{"Tue  Mar 5 14:02:11 GMT+01:00 2024", 0},
             Date{"Sat Jan 1 00:00:00 GMT+00:00 2050", 0}, // beyond 32 bits
             Date{"", 0},
         }) {
        EXPECT_EQ(AmazonTransactionData::PurchaseDateToUnixSeconds(d.text), d.seconds) << d.text;
    }
    AmazonTransactionData undated(
        "p", "t", R"({"receiptId":"r","userId":"u","sku":"s","productType":"x","purchaseDate":"yesterday"})");
    EXPECT_NE(undated.Receipt()->find(R"("purchaseDate":0)"), std::string::npos);
}

TEST(StoreTransactionRecordsTest, AnAppleRecordKeepsThePayloadAndTheWholeReceiptAndLogsItself) {
    // Opened before the record is made, because the record logs itself during construction.
    TestSupport::LogCapture log;
    const std::string receipt = R"({"Store":"AppleAppStore","TransactionID":"1000","Payload":"MIIT..."})";
    IOSTransactionData record("com.x.iap.small", "1000", receipt, "jws.text");
    EXPECT_EQ(record.Id(), "1000");
    // Receipt is the payload alone, while Info keeps the full text it came from.
    EXPECT_EQ(record.Receipt(), "MIIT...");
    EXPECT_EQ(record.Info(), receipt);
    EXPECT_EQ(record.Signature(), "");
    EXPECT_EQ(record.JwsRepresentation(), "jws.text");
    EXPECT_TRUE(log.Logged(
        "IAP: ProductId: com.x.iap.small, Id: 1000, Receipt: MIIT..., Signature: , OrderId: , Info: " +
        receipt + ", JWSRepresentation: jws.text"));
}

TEST(StoreTransactionRecordsTest, AnAmazonOrderHasAProductInfoOnlyWithAProductId) {
    AmazonOrderInfo order("receipt", "t-1", "com.x.iap.small");
    ASSERT_EQ(order.PurchasedProductInfo.size(), 1u);
    EXPECT_EQ(order.PurchasedProductInfo[0].productId, "com.x.iap.small");
    EXPECT_EQ(order.PurchasedProductInfo[0].transactionId, "t-1");
    EXPECT_EQ(order.PurchasedProductInfo[0].subscriptionInfo, nullptr);
    EXPECT_EQ(order.Apple(), nullptr);
    EXPECT_EQ(order.Google(), nullptr);
    // Without a product id the list stays empty; there is no entry with a blank id.
    EXPECT_TRUE(AmazonOrderInfo("receipt", "t-1", "").PurchasedProductInfo.empty());

    EmptyTransactionData empty;
    // An empty optional does not equal "", so this also shows that each accessor holds a text.
    for (const auto& text : {empty.ProductId(), empty.Id(), empty.Receipt(), empty.Signature(),
                             empty.OrderId(), empty.Info(), empty.JwsRepresentation()})
        EXPECT_EQ(text, "");
}

} // namespace

} // namespace StoreTransactionRecordsTest
