#pragma once

#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The texts the store's Android bridge and the game exchange, read and written with the JSON layer.
// A message that is not JSON, or whose keys have the wrong types, is a failure as a whole: no
// field of it is taken as 0 or as a cut text.
namespace KorvaneModules::AmazonIAP {

enum class Status : std::int32_t {
    Unknown = 0,
    Successful = 1,
    Failed = 2,
    InvalidSku = 3,
    NotSupported = 4,
    AlreadyPurchased = 5
};
enum class FulfillmentResult { FULFILLED, UNAVAILABLE };

const char* ToString(Status status);
const char* ToString(FulfillmentResult result);
// Exact capitals ("SUCCESSFUL", ...); any other text is Unknown.
Status ToStatus(const std::optional<std::string>& text);

struct AmazonUserData {
    std::optional<std::string> UserId;
    std::optional<std::string> Marketplace;
    bool operator==(const AmazonUserData&) const = default;
};

struct ProductInfo {
    std::optional<std::string> Title, Price, Description, SmallIconUrl;
    bool operator==(const ProductInfo&) const = default;
};

struct PurchaseReceipt {
    std::optional<std::string> ReceiptId, Sku, ProductType;
    std::int64_t PurchaseDate = 0;
    std::optional<std::int64_t> CancelDate;
    std::optional<AmazonIAP::ProductInfo> ProductInfo;
    bool operator==(const PurchaseReceipt&) const = default;
};

struct ProductData {
    std::optional<std::string> Sku, Title, Description, Price;
    double LocalizedPriceValue = 0;
    std::optional<std::string> IsoCurrencyCode, ProductType, SmallIconUrl;
    bool operator==(const ProductData&) const = default;
};

struct GetUserDataResponse {
    std::optional<std::string> RequestId;
    std::optional<AmazonIAP::AmazonUserData> AmazonUserData;
    Status Status = Status::Unknown;
};

struct PurchaseResponse {
    std::optional<std::string> RequestId;
    std::optional<AmazonIAP::AmazonUserData> AmazonUserData;
    std::optional<AmazonIAP::PurchaseReceipt> PurchaseReceipt;
    Status Status = Status::Unknown;
};

struct GetProductDataResponse {
    std::optional<std::string> RequestId;
    System::OrderedMap<std::string, AmazonIAP::ProductData> ProductDataMap;
    std::vector<std::string> UnavailableSkus;
    Status Status = Status::Unknown;
};

struct GetPurchaseUpdatesResponse {
    std::optional<std::string> RequestId;
    std::optional<AmazonIAP::AmazonUserData> AmazonUserData;
    std::vector<PurchaseReceipt> Receipts;
    Status Status = Status::Unknown;
    bool HasMore = false;
};

struct BridgeEvent {
    std::string EventId;
    // The answer object as JSON text.
    std::string ResponseJson;
};

struct InitializationResult {
    bool Success = false;
    std::optional<std::string> Error;
};

// Each reader answers none for a malformed message.
struct Messages {
    // Messages are small; a longer one is refused before it is read.
    static constexpr std::size_t MaxMessageBytes = 256 * 1024;

    static std::optional<BridgeEvent> ReadBridgeEvent(const std::string& text);
    static std::optional<InitializationResult> ReadInitialization(const std::string& text);
    static std::optional<GetUserDataResponse> ReadGetUserDataResponse(const std::string& text);
    // The purchase answer's status is read in any letter case.
    static std::optional<PurchaseResponse> ReadPurchaseResponse(const std::string& text);
    static std::optional<GetProductDataResponse> ReadGetProductDataResponse(const std::string& text);
    static std::optional<GetPurchaseUpdatesResponse> ReadGetPurchaseUpdatesResponse(const std::string& text);

    // {"skus":[...]}, compact.
    static std::string WriteProductRequest(const std::vector<std::string>& skus);
    // {"success":false,"error":...}
    static std::string WriteInitializationFailure(const std::string& error);
};

} // namespace KorvaneModules::AmazonIAP
