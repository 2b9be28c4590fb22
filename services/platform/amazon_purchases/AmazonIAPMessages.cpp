/*
 * Turns the store bridge's JSON texts into typed responses, and writes the product request and a
 * failure answer in the bridge's own form. The readers follow one path: Parse yields a root
 * object, a Reader pulls keys from it and records type errors in its ok flag, and the flag is
 * checked before a result is returned. Absent and null keys are not type errors; they mostly leave
 * an empty optional or a default. A bridge event is read in two passes, first its envelope and
 * then, by another reader, the response text inside it.
 */
#include "services/platform/amazon_purchases/AmazonIAPMessages.h"

#include "core/json/JsonText.h"

#include <cmath>

namespace KorvaneModules::AmazonIAP {

using JSON::ArrayList;
using JSON::Hashtable;
using JSON::JsonText;
using JSON::Value;

namespace {

// A reader that stops at the first key of the wrong type.
struct Reader {
    // A reference into the parsed tree, so the Value that Parse returned must outlive the reader;
    // hence each Messages reader keeps it in a local.
    const Hashtable& table;
    // Not set back to true once cleared, and later reads still go on after an error. Callers must
    // therefore test it after their last read, and a nested reader's flag has to be passed on by
    // hand.
    bool ok = true;

    // Absent and null look alike from here on, so neither counts as a type error.
    const Value* Find(const char* key) const {
        const Value* value = table.Find(key);
        return value == nullptr || value->IsNull() ? nullptr : value;
    }
    std::optional<std::string> Text(const char* key) {
        const Value* value = Find(key);
        if (value == nullptr) return std::nullopt;
        if (const std::string* text = value->AsString()) return *text;
        ok = false;
        return std::nullopt;
    }
    const Hashtable* Object(const char* key) {
        const Value* value = Find(key);
        if (value == nullptr) return nullptr;
        if (const Hashtable* object = value->AsObject()) return object;
        ok = false;
        return nullptr;
    }
    const ArrayList* Array(const char* key) {
        const Value* value = Find(key);
        if (value == nullptr) return nullptr;
        if (const ArrayList* array = value->AsArray()) return array;
        ok = false;
        return nullptr;
    }
    // Takes a stored integer as it is, and otherwise a whole finite number: 1.7e12 gives
    // 1700000000000, while 1.5 clears ok.
    std::optional<std::int64_t> Integer(const char* key) {
        const Value* value = Find(key);
        if (value == nullptr) return std::nullopt;
        if (const auto* l = value->As<std::int64_t>()) return *l;
        const auto number = value->AsFiniteNumber();
        // Within ±2^53 a double holds every integer exactly; a fraction is no date.
        if (number && std::trunc(*number) == *number && std::fabs(*number) <= 9007199254740992.0)
            return static_cast<std::int64_t>(*number);
        ok = false;
        return std::nullopt;
    }
    std::optional<double> Number(const char* key) {
        const Value* value = Find(key);
        if (value == nullptr) return std::nullopt;
        if (auto number = value->AsFiniteNumber()) return number;
        ok = false;
        return std::nullopt;
    }
    std::optional<bool> Flag(const char* key) {
        const Value* value = Find(key);
        if (value == nullptr) return std::nullopt;
        if (const bool* flag = value->As<bool>()) return *flag;
        ok = false;
        return std::nullopt;
    }
};

// Refuses empty, oversized and unreadable text, and a root that is not an object, so callers may
// dereference AsObject() without a check.
std::optional<Value> Parse(const std::string& text) {
    if (text.empty() || text.size() > Messages::MaxMessageBytes) return std::nullopt;
    auto value = JsonText::Read(text);
    if (!value || value->AsObject() == nullptr) return std::nullopt;
    return value;
}

// An absent object gives none without an error, while a wrong type inside it marks the outer
// reader, which fails the whole message.
std::optional<AmazonUserData> UserData(Reader& r) {
    const Hashtable* object = r.Object("amazonUserData");
    if (object == nullptr) return std::nullopt;
    Reader inner{*object};
    AmazonUserData data{inner.Text("userId"), inner.Text("marketplace")};
    if (!inner.ok) r.ok = false;
    return data;
}

// None means a key of a wrong type. Missing keys pass: a receipt without purchaseDate gets 0, and
// one without cancelDate keeps an empty optional, so "not cancelled" stays apart from a date of 0.
std::optional<PurchaseReceipt> Receipt(const Hashtable& object) {
    Reader r{object};
    PurchaseReceipt receipt;
    receipt.ReceiptId = r.Text("receiptId");
    receipt.Sku = r.Text("sku");
    receipt.ProductType = r.Text("productType");
    receipt.PurchaseDate = r.Integer("purchaseDate").value_or(0);
    receipt.CancelDate = r.Integer("cancelDate");
    if (const Hashtable* info = r.Object("productInfo")) {
        Reader i{*info};
        receipt.ProductInfo =
            ProductInfo{i.Text("title"), i.Text("price"), i.Text("description"), i.Text("smallIconUrl")};
        if (!i.ok) return std::nullopt;
    }
    if (!r.ok) return std::nullopt;
    return receipt;
}

// Raises only the letters a to z before the exact match, so "Invalid_Sku" becomes "INVALID_SKU"
// and gives InvalidSku, whatever the locale.
Status ParsePurchaseStatus(const std::optional<std::string>& text) {
    if (!text || text->empty()) return Status::Unknown;
    std::string upper = *text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return ToStatus(upper);
}

} // namespace

const char* ToString(Status status) {
    switch (status) {
    case Status::Successful:
        return "Successful";
    case Status::Failed:
        return "Failed";
    case Status::InvalidSku:
        return "InvalidSku";
    case Status::NotSupported:
        return "NotSupported";
    case Status::AlreadyPurchased:
        return "AlreadyPurchased";
    case Status::Unknown:
        break;
    }
    return "Unknown";
}

const char* ToString(FulfillmentResult result) {
    return result == FulfillmentResult::FULFILLED ? "FULFILLED" : "UNAVAILABLE";
}

Status ToStatus(const std::optional<std::string>& text) {
    if (!text) return Status::Unknown;
    if (*text == "SUCCESSFUL") return Status::Successful;
    if (*text == "FAILED") return Status::Failed;
    if (*text == "INVALID_SKU") return Status::InvalidSku;
    if (*text == "NOT_SUPPORTED") return Status::NotSupported;
    if (*text == "ALREADY_PURCHASED") return Status::AlreadyPurchased;
    return Status::Unknown;
}

std::optional<BridgeEvent> Messages::ReadBridgeEvent(const std::string& text) {
    auto value = Parse(text);
    if (!value) return std::nullopt;
    Reader r{*value->AsObject()};
    auto id = r.Text("eventId");
    const Hashtable* response = r.Object("response");
    if (!r.ok || !id || id->empty() || response == nullptr) return std::nullopt;
    // The inner object is written out as text again, so the reader chosen by the event id parses
    // it afresh, under the same size limit.
    return BridgeEvent{*id, JsonText::Write(Value(*response))};
}

std::optional<InitializationResult> Messages::ReadInitialization(const std::string& text) {
    auto value = Parse(text);
    if (!value) return std::nullopt;
    Reader r{*value->AsObject()};
    // Without a "success" key the answer counts as a failure; the "error" text is optional either
    // way.
    InitializationResult result{r.Flag("success").value_or(false), r.Text("error")};
    if (!r.ok) return std::nullopt;
    return result;
}

std::optional<GetUserDataResponse> Messages::ReadGetUserDataResponse(const std::string& text) {
    auto value = Parse(text);
    if (!value) return std::nullopt;
    Reader r{*value->AsObject()};
    // Braces evaluate left to right, so all three reads, with UserData marking r, are done before
    // ok is tested.
    GetUserDataResponse response{r.Text("requestId"), UserData(r), ToStatus(r.Text("status"))};
    if (!r.ok) return std::nullopt;
    return response;
}

std::optional<PurchaseResponse> Messages::ReadPurchaseResponse(const std::string& text) {
    auto value = Parse(text);
    if (!value) return std::nullopt;
    Reader r{*value->AsObject()};
    PurchaseResponse response;
    response.RequestId = r.Text("requestId");
    response.AmazonUserData = UserData(r);
    response.Status = ParsePurchaseStatus(r.Text("status"));
    const Hashtable* receipt = r.Object("purchaseReceipt");
    if (!r.ok) return std::nullopt;
    // Only a successful purchase has its receipt unpacked; for other statuses its content is
    // ignored. Success without a receipt is still accepted and leaves PurchaseReceipt empty, so
    // users of the response must check it.
    if (response.Status == Status::Successful && receipt != nullptr) {
        response.PurchaseReceipt = Receipt(*receipt);
        if (!response.PurchaseReceipt) return std::nullopt;
    }
    return response;
}

std::optional<GetProductDataResponse> Messages::ReadGetProductDataResponse(const std::string& text) {
    auto value = Parse(text);
    if (!value) return std::nullopt;
    Reader r{*value->AsObject()};
    GetProductDataResponse response;
    response.RequestId = r.Text("requestId");
    response.Status = ToStatus(r.Text("status"));
    if (const Hashtable* map = r.Object("productDataMap")) {
        for (const auto& [memberName, member] : *map) {
            const Hashtable* product = member.AsObject();
            if (product == nullptr) return std::nullopt;
            Reader p{*product};
            ProductData data;
            data.Sku = p.Text("sku");
            // The map's own key stands in for an absent or null SKU, but an empty text counts as
            // present. After this Sku is set, which the dereference below relies on.
            if (!data.Sku) data.Sku = memberName;
            data.Title = p.Text("title");
            data.Description = p.Text("description");
            data.Price = p.Text("localizedPrice");
            if (!data.Price) data.Price = p.Text("price");
            data.LocalizedPriceValue = p.Number("localizedPriceValue").value_or(0);
            data.IsoCurrencyCode = p.Text("isoCurrencyCode");
            data.ProductType = p.Text("productType");
            data.SmallIconUrl = p.Text("smallIconUrl");
            // One bad product fails the whole response, not just its own entry.
            if (!p.ok) return std::nullopt;
            // A later product with the same SKU replaces the earlier one.
            response.ProductDataMap.insert_or_assign(*data.Sku, data);
        }
    }
    if (const ArrayList* skus = r.Array("unavailableSkus")) {
        for (const Value& sku : *skus) {
            const std::string* name = sku.AsString();
            if (name == nullptr) return std::nullopt;
            // Empty names are skipped without failing, unlike an entry that is not a text.
            if (!name->empty()) response.UnavailableSkus.push_back(*name);
        }
    }
    if (!r.ok) return std::nullopt;
    return response;
}

std::optional<GetPurchaseUpdatesResponse> Messages::ReadGetPurchaseUpdatesResponse(const std::string& text) {
    auto value = Parse(text);
    if (!value) return std::nullopt;
    Reader r{*value->AsObject()};
    GetPurchaseUpdatesResponse response;
    response.RequestId = r.Text("requestId");
    response.Status = ToStatus(r.Text("status"));
    response.HasMore = r.Flag("hasMore").value_or(false);
    response.AmazonUserData = UserData(r);
    if (const ArrayList* receipts = r.Array("receipts")) {
        for (const Value& item : *receipts) {
            const Hashtable* object = item.AsObject();
            // An entry that is not an object and a receipt that does not read both end as none,
            // and a single one drops the whole response, receipts already read included.
            auto receipt = object ? Receipt(*object) : std::nullopt;
            if (!receipt) return std::nullopt;
            response.Receipts.push_back(std::move(*receipt));
        }
    }
    if (!r.ok) return std::nullopt;
    return response;
}

// Keeps the order and any duplicates; no SKUs give an empty array.
std::string Messages::WriteProductRequest(const std::vector<std::string>& skus) {
    ArrayList list;
    for (const auto& sku : skus)
        list.push_back(Value(sku));
    Hashtable request;
    request.Append("skus", Value(std::move(list)));
    return JsonText::Write(Value(std::move(request)));
}

// Has the same keys ReadInitialization looks for, so failures found on this side travel the path
// of a real bridge answer.
std::string Messages::WriteInitializationFailure(const std::string& error) {
    Hashtable failure;
    failure.Append("success", Value(false));
    failure.Append("error", Value(error));
    return JsonText::Write(Value(std::move(failure)));
}

} // namespace KorvaneModules::AmazonIAP
