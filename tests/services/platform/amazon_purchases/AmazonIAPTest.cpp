/*
 * Checks the JSON readers for Amazon's purchase answers and then the service built on them. The
 * service tests script the desktop bridge: a request is recorded in amazonCalls, the scripted JSON
 * comes back as a bridge event, and the next player frame turns it into a notification.
 * Subscriptions write those notifications as text into one list, so their order across different
 * events can be compared. Refusals made by the service itself appear in that list without waiting
 * for a frame.
 */
#include "platform/android/AndroidJava.h"
#include "platform/android/AndroidMessages.h"
#include "platform/android/DesktopClasses.h"
#include "platform/android/DesktopDevice.h"
#include "platform/engine/player/Player.h"
#include "services/platform/amazon_purchases/AmazonIAPService.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace AmazonIAPTest {

namespace {

using namespace KorvaneModules::AmazonIAP;

// A reader's result tests false when the text is malformed. An answer that is well formed but
// reports a failure or an unknown status still gives a value, and the checks below keep the two
// apart.
TEST(AmazonIAPMessages, AnswersReadKeyByKeyAndAMalformedOneIsAFailure) {
    // Bridge events: both keys required.
    ASSERT_TRUE(
        Messages::ReadBridgeEvent(R"({"eventId":"GetUserDataResponse","response":{"status":"SUCCESSFUL"}})"));
    // The response is handed on as JSON text, to be read later by the reader for that event.
    EXPECT_EQ(Messages::ReadBridgeEvent(R"({"eventId":"X","response":{"a":1}})")->ResponseJson, R"({"a":1})");
    // Besides broken JSON, these cover a missing, empty or numeric event id and a response that is
    // a string holding JSON instead of an object.
    for (const char* bad : {"", "{", "[]", R"({"response":{}})", R"({"eventId":"","response":{}})",
                            R"({"eventId":"X","response":"{}"})", R"({"eventId":5,"response":{}})"})
        EXPECT_FALSE(Messages::ReadBridgeEvent(bad)) << bad;

    // Initialisation: the flag read as JSON, blanks and all.
    EXPECT_TRUE(Messages::ReadInitialization(R"({"success": true})")->Success);
    // A reported failure is still a readable answer, so the result is dereferenced; the quoted
    // "true" below is not a boolean and gives no result at all.
    EXPECT_FALSE(Messages::ReadInitialization(R"({"success":false,"error":"no store"})")->Success);
    EXPECT_EQ(Messages::ReadInitialization(R"({"success":false,"error":"no store"})")->Error, "no store");
    EXPECT_FALSE(Messages::ReadInitialization(R"({"success":"true"})"));

    // Statuses: exact capitals, except a purchase's in any case.
    EXPECT_EQ(Messages::ReadGetUserDataResponse(R"({"status":"successful"})")->Status, Status::Unknown);
    EXPECT_EQ(Messages::ReadPurchaseResponse(R"({"status":"already_purchased"})")->Status,
              Status::AlreadyPurchased);
    EXPECT_EQ(Messages::ReadPurchaseResponse(R"({"status":"SUCCESSFUL"})")->Status, Status::Successful);
    // A missing status reads as Unknown and does not fail the answer.
    EXPECT_EQ(Messages::ReadPurchaseResponse(R"({})")->Status, Status::Unknown);

    // Products: the member name stands in for a missing SKU, a later SKU replaces an earlier one,
    // and a price that is no number fails the answer rather than reading as 0.
    auto products = Messages::ReadGetProductDataResponse(
        R"({"status":"SUCCESSFUL","productDataMap":{"a":{"title":"A","price":"1 €","localizedPriceValue":1.5e1},
           "b":{"sku":"c","localizedPrice":"2"},"d":{"sku":"c","title":"later"}},"unavailableSkus":["x",""]})");
    // An assertion, not an expectation, because the lines below dereference the result.
    ASSERT_TRUE(products);
    // Three members give two products: "b" is filed under its SKU "c", and "d" has the same SKU
    // and replaces it, which is why the title of "c" is "later".
    EXPECT_EQ(products->ProductDataMap.size(), 2u);
    EXPECT_EQ(products->ProductDataMap.at("a").LocalizedPriceValue, 15.0);
    // The price stays display text with its currency sign; only localizedPriceValue is read as a
    // number, here 1.5e1 as 15.
    EXPECT_EQ(products->ProductDataMap.at("a").Price, "1 €");
    EXPECT_EQ(products->ProductDataMap.at("c").Title, "later");
    // The empty SKU is left out of the list without failing the answer.
    EXPECT_EQ(products->UnavailableSkus, std::vector<std::string>({"x"}));
    // One bad entry fails the whole answer: a price with a decimal comma, a product that is a
    // number, a number among the SKUs, or an array where the map belongs.
    for (const char* bad :
         {R"({"productDataMap":{"a":{"localizedPriceValue":"1,5"}}})", R"({"productDataMap":{"a":5}})",
          R"({"unavailableSkus":["x",3]})", R"({"productDataMap":[]})"})
        EXPECT_FALSE(Messages::ReadGetProductDataResponse(bad)) << bad;

    // Receipts: dates must be whole numbers; a null cancel date has no value, 0 is a value.
    auto updates = Messages::ReadGetPurchaseUpdatesResponse(
        R"({"status":"SUCCESSFUL","hasMore":true,"amazonUserData":null,"receipts" : [
           {"receiptId":"r1","sku":"s","purchaseDate":1700000000000,"cancelDate":null,"productInfo":{"title":"T"}},
           {"receiptId":"r2","purchaseDate":1,"cancelDate":0}]})");
    ASSERT_TRUE(updates);
    EXPECT_TRUE(updates->HasMore);
    EXPECT_FALSE(updates->AmazonUserData);
    ASSERT_EQ(updates->Receipts.size(), 2u);
    // This date is far beyond the 32-bit range, so it also shows that dates are held in a wider
    // type.
    EXPECT_EQ(updates->Receipts[0].PurchaseDate, 1700000000000);
    EXPECT_FALSE(updates->Receipts[0].CancelDate);
    EXPECT_EQ(updates->Receipts[0].ProductInfo->Title, "T");
    // An empty optional does not compare equal to 0, so this also proves that the value is
    // present.
    EXPECT_EQ(updates->Receipts[1].CancelDate, 0);
    EXPECT_FALSE(Messages::ReadGetPurchaseUpdatesResponse(R"({"hasMore":"true"})"));
    EXPECT_FALSE(Messages::ReadGetPurchaseUpdatesResponse(R"({"receipts":[{"purchaseDate":1.5}]})"));
    // The array is never closed here, so the text is invalid; the next check has the same receipt
    // with the bracket in place.
    EXPECT_FALSE(Messages::ReadGetPurchaseUpdatesResponse(R"({"receipts":[{"receiptId":"a\"b"}})"));
    EXPECT_EQ(Messages::ReadGetPurchaseUpdatesResponse(R"({"receipts":[{"receiptId":"a\"b"}]})")
                  ->Receipts[0]
                  .ReceiptId,
              "a\"b"); // an escaped quote is kept, not cut

    // A quote inside a SKU must be escaped on writing, or it would end the JSON string early.
    EXPECT_EQ(Messages::WriteProductRequest({"a", "b", "c\"d"}), R"({"skus":["a","b","c\"d"]})");
}

class AmazonIAPServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& n = service->Notifications();
        s.push_back(n.OnInitialized().Subscribe([this] { events.push_back("initialized"); }));
        s.push_back(n.OnInitializedFailed().Subscribe(
            [this](const InitializeError& e) { events.push_back("initializeFailed " + e.Message); }));
        // The user data is dereferenced unchecked, so a scripted successful answer must contain
        // amazonUserData. The same goes for purchaseReceipt in a confirmed purchase.
        s.push_back(n.OnGetUserDataResponse().Subscribe([this](const GetUserDataResponse& r) {
            events.push_back("userData " + r.AmazonUserData->UserId.value_or(""));
        }));
        s.push_back(n.OnPurchaseConfirmed().Subscribe([this](const PurchaseResponse& r) {
            events.push_back("confirmed " + r.PurchaseReceipt->ReceiptId.value_or(""));
        }));
        s.push_back(n.OnPurchaseFailed().Subscribe(
            [this](const PurchaseError& e) { events.push_back("failed " + e.Message); }));
        s.push_back(n.OnGetProductDataResponse().Subscribe([this](const GetProductDataResponse& r) {
            events.push_back("products " + std::string(ToString(r.Status)) + " " +
                             std::to_string(r.ProductDataMap.size()));
        }));
    }
    // The subscriptions go first, while the service whose signals they listen to still exists.
    void TearDown() override {
        s.clear();
        service.reset();
    }
    // Steps the player by a sixtieth of a second, which lets waiting bridge answers raise their
    // events.
    void Frame() { player.Step(1.0 / 60.0); }

    Engine::Player player;
    std::unique_ptr<AmazonIAPService> service = std::make_unique<AmazonIAPService>();
    std::vector<std::string> events;
    std::vector<Engine::Subscription> s;
};

TEST_F(AmazonIAPServiceTest, RequestsReachTheScriptedBridgeAndItsAnswersRaiseTheirEvents) {
    TestSupport::LogCapture log;
    service->GetUserData(); // before initialisation: only logged
    EXPECT_TRUE(Android::DesktopPlugins::Current().amazonCalls.empty());
    EXPECT_EQ(log.Console(Engine::LogType::Error),
              std::vector<std::string>({"[AmazonIAP] Bridge not initialized"}));

    // Answers depend on the method and, for purchases, on the SKU: "gems" succeeds with receipt
    // r9, while another SKU is reported as already purchased. Methods not matched get an event id
    // the service does not know.
    Android::DesktopPlugins::Current().amazonAnswer =
        [](const std::string& method, const std::string& argument) -> std::optional<std::string> {
        if (method == "getUserData")
            return R"({"eventId":"GetUserDataResponse","response":{"status":"SUCCESSFUL","amazonUserData":{"userId":"u1"}}})";
        if (method == "purchase" && argument == "gems")
            return R"({"eventId":"PurchaseResponse","response":{"status":"SUCCESSFUL","purchaseReceipt":{"receiptId":"r9"}}})";
        if (method == "purchase")
            return R"({"eventId":"PurchaseResponse","response":{"status":"ALREADY_PURCHASED"}})";
        if (method == "getProductData")
            return R"({"eventId":"GetProductDataResponse","response":{"status":5}})";
        return R"({"eventId":"Mystery","response":{}})";
    };
    service->Initialize();
    Frame();
    EXPECT_EQ(events, std::vector<std::string>({"initialized"}));
    service->GetUserData();
    service->Purchase("gems");
    service->Purchase("owned");
    service->Purchase(""); // refused at once, nothing sent
    // An empty list is not sent either; it is answered with a product response of status Failed
    // and no products.
    service->FetchProducts({});
    service->FetchProducts({"a", "b", "c"});
    service->GetPurchaseUpdates(true);
    service->NotifyFulfillment("", FulfillmentResult::FULFILLED);
    service->NotifyFulfillment("r9", FulfillmentResult::FULFILLED);
    // The whole list is compared, so it also proves that the empty SKU, the empty product list and
    // the empty receipt id never reached the bridge. Each entry is the method, a space and the
    // argument, hence the trailing space after getUserData.
    EXPECT_EQ(Android::DesktopPlugins::Current().amazonCalls,
              std::vector<std::string>({"initialize AmazonIAPBridgeListener", "getUserData ", "purchase gems",
                                        "purchase owned", R"(getProductData {"skus":["a","b","c"]})",
                                        "getPurchaseUpdates true", "notifyFulfillment r9 FULFILLED"}));
    Frame();
    // The two refusals stand before "userData u1" although GetUserData was called first, because
    // bridge answers wait for the frame.
    EXPECT_EQ(events, std::vector<std::string>({"initialized", "failed SKU cannot be empty",
                                                "products Failed 0", "userData u1", "confirmed r9",
                                                "failed Purchase failed: AlreadyPurchased"}));
    // The malformed product answer (a status that is no text) and the unknown event are logged and dropped.
    EXPECT_TRUE(
        log.Contains("[AmazonIAP] Invalid bridge event: GetProductDataResponse answer does not read"));
    EXPECT_TRUE(log.Contains("[AmazonIAP] Unknown event: Mystery"));
}

TEST_F(AmazonIAPServiceTest, AFailedStartSaysWhyAndMayBeTriedAgain) {
    // A failure without an error text gets the general message, and so does the unreadable answer
    // tried next.
    Android::DesktopPlugins::Current().amazonInitialization = R"({"success":false})";
    service->Initialize();
    Frame();
    Android::DesktopPlugins::Current().amazonInitialization = "not json";
    service->Initialize();
    Frame();
    // Without an activity the start fails inside the call, so no frame is stepped before the
    // events are compared.
    Android::DesktopDevice::Current().hasActivity = false;
    service->Initialize();
    EXPECT_EQ(events, std::vector<std::string>({"initializeFailed Unknown initialization error",
                                                "initializeFailed Unknown initialization error",
                                                "initializeFailed No current activity available"}));
}

} // namespace

} // namespace AmazonIAPTest
