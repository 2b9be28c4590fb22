/*
 * Turns the receipt text of a store into a record whose texts are fixed on construction, with one
 * class per store. Each constructor parses the receipt with ReadObject, takes the members it needs
 * through Member or MemberText, and fills the fields of the shared base class. A receipt of the
 * wrong shape throws out of the constructor, so no half-filled record exists. Fields that a
 * constructor leaves alone stay null, which is not the same as the empty text that some of them
 * set.
 */
#include "economy/in_app_purchase/StoreTransactionRecords.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "economy/in_app_purchase/LogCategory.h"

#include <array>
#include <charconv>
#include <chrono>
#include <string_view>

namespace KorvaneModules::InAppPurchase::Data {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

// Returns a copy, because the object found by AsObject belongs to the parsed value, which ends
// with this call. Valid JSON that is not an object, such as a list, throws as well.
Hashtable ReadObject(std::string_view text, const char* what) {
    std::optional<Value> value = JsonText::Read(text);
    if (!value) throw ReceiptFormatException(std::string("The ") + what + " is not JSON.");
    if (const Hashtable* object = value->AsObject()) return *object;
    throw ReceiptFormatException(std::string("The ") + what + " is not a JSON object.");
}

// The result refers into `object`, so the object must outlive it. A JSON null counts as missing;
// an empty text counts as present.
const Value& Member(const Hashtable& object, std::string_view key, const char* what) {
    const Value* value = object.Find(key);
    if (value == nullptr || value->IsNull())
        throw ReceiptFormatException(std::string("The ") + what + " has no \"" + std::string(key) + "\".");
    return *value;
}

// A member as text: texts as they are, anything else as its JSON.
std::string MemberText(const Hashtable& object, std::string_view key, const char* what) {
    const Value& value = Member(object, key, what);
    if (const std::string* text = value.AsString()) return *text;
    return JsonText::Write(value);
}

// True only when the whole text is one number that fits an int: "05" gives 5, while "", "+5" and
// "5x" fail. `value` may have been written even on false, as with "5x".
bool ReadNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

template <std::size_t N> int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

} // namespace

GooglePlayTransactionData::GooglePlayTransactionData(std::string productId, const std::string& receipt) {
    const Hashtable outer = ReadObject(receipt, "receipt");
    // The receipt is nested: the outer object holds "Payload", which holds "json", the purchase
    // itself. Either may be a text containing JSON or a plain object, since MemberText writes an
    // object back as JSON for ReadObject to parse.
    const Hashtable payload = ReadObject(MemberText(outer, "Payload", "receipt"), "receipt payload");
    const std::string purchaseJson = MemberText(payload, "json", "receipt payload");
    const Hashtable purchase = ReadObject(purchaseJson, "purchase");
    productId_ = std::move(productId);
    id_ = MemberText(purchase, "purchaseToken", "purchase");
    orderId_ = MemberText(purchase, "orderId", "purchase");
    signature_ = MemberText(payload, "signature", "receipt payload");
    // When "json" is a text it is kept character for character, not written anew from the parsed
    // purchase.
    receipt_ = purchaseJson;
    info_ = purchaseJson;
}

AmazonTransactionData::AmazonTransactionData(std::string productId, std::string transactionId,
                                             const std::string& receipt) {
    const Hashtable read = ReadObject(receipt, "receipt");
    // These references point into `read`, which therefore has to stay alive until the values are
    // copied into the new objects below.
    const Value& receiptId = Member(read, "receiptId", "receipt");
    const Value& userId = Member(read, "userId", "receipt");
    const Value& sku = Member(read, "sku", "receipt");
    const Value& productType = Member(read, "productType", "receipt");
    const std::int32_t purchaseDate = PurchaseDateToUnixSeconds(MemberText(read, "purchaseDate", "receipt"));

    // The user id moves out into an object of its own, giving {"userData": {"userId"}, "receipt":
    // {"receiptId", "sku", "productType", "purchaseDate"}}. Other members of the store's receipt
    // are dropped.
    Hashtable userData{{"userId", userId}};
    Hashtable rebuilt{{"receiptId", receiptId},
                      {"sku", sku},
                      {"productType", productType},
                      {"purchaseDate", Value(purchaseDate)}};
    productId_ = std::move(productId);
    id_ = std::move(transactionId);
    receipt_ = JsonText::Write(
        Value(Hashtable{{"userData", Value(std::move(userData))}, {"receipt", Value(std::move(rebuilt))}}));
    signature_ = std::string();
}

std::int32_t AmazonTransactionData::PurchaseDateToUnixSeconds(const std::string& purchaseDate) {
    static constexpr std::array<std::string_view, 7> days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // ddd MMM d HH:mm:ss GMTzzz yyyy: six fields apart from single spaces.
    std::array<std::string_view, 6> fields;
    std::string_view rest(purchaseDate);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto space = rest.find(' ');
        // The first five fields must end at a space and the sixth must not, so both a missing and
        // an extra field give 0. A doubled space, as in "Mar  5", makes an empty field and fails
        // too.
        if ((i + 1 < fields.size()) == (space == std::string_view::npos)) return 0;
        fields[i] = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    const int weekday = IndexOf(days, fields[0]);
    const int month = IndexOf(months, fields[1]);
    int day = 0, hour = 0, minute = 0, second = 0, offsetHours = 0, offsetMinutes = 0, year = 0;
    const std::string_view time = fields[3], zone = fields[4];
    if (weekday < 0 || month < 0 || fields[2].empty() || fields[2].size() > 2 || !ReadNumber(fields[2], day))
        return 0;
    if (time.size() != 8 || time[2] != ':' || time[5] != ':' || !ReadNumber(time.substr(0, 2), hour) ||
        !ReadNumber(time.substr(3, 2), minute) || !ReadNumber(time.substr(6, 2), second))
        return 0;
    if (zone.size() != 9 || !zone.starts_with("GMT") || (zone[3] != '+' && zone[3] != '-') ||
        zone[6] != ':' || !ReadNumber(zone.substr(4, 2), offsetHours) ||
        !ReadNumber(zone.substr(7, 2), offsetMinutes))
        return 0;
    if (fields[5].size() != 4 || !ReadNumber(fields[5], year)) return 0;
    // Chrono checks only the date below, so the upper limits of the time and the zone are checked
    // here. A leap second, written as 60, gives 0.
    if (hour > 23 || minute > 59 || second > 59 || offsetHours > 14 || offsetMinutes > 59) return 0;

    using namespace std::chrono;
    // IndexOf counts from 0 and chrono months from 1: "Mar" is index 2 and becomes month 3.
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month + 1)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // Rejects days the month lacks, such as Feb 30, before the date is turned into a day count.
    if (!date.ok()) return 0;
    const sys_days dayStart{date};
    // c_encoding counts from Sunday as 0, so the order of `days` must stay as it is.
    if (std::chrono::weekday{dayStart}.c_encoding() != static_cast<unsigned>(weekday)) return 0;
    // The sign covers hours and minutes together: GMT-01:30 is -5400 seconds.
    const std::int64_t offset = (zone[3] == '-' ? -1 : 1) * (offsetHours * 3600LL + offsetMinutes * 60LL);
    // Local time minus its offset is UTC. Tue Mar 5 14:02:11 GMT+01:00 2024 is day 19787, so
    // 1709596800 + 50531 - 3600 = 1709643731. The sum is 64-bit so that the range check below sees
    // the true value.
    const std::int64_t seconds =
        dayStart.time_since_epoch().count() * 86400LL + hour * 3600LL + minute * 60LL + second - offset;
    // Beyond the 32-bit range there is no such date to send.
    if (seconds < INT32_MIN || seconds > INT32_MAX) return 0;
    return static_cast<std::int32_t>(seconds);
}

IOSTransactionData::IOSTransactionData(std::string productId, std::string transactionId,
                                       const std::string& receipt,
                                       std::optional<std::string> jwsRepresentation) {
    const Hashtable read = ReadObject(receipt, "receipt");
    productId_ = std::move(productId);
    id_ = std::move(transactionId);
    receipt_ = MemberText(read, "Payload", "receipt");
    signature_ = std::string();
    info_ = receipt;
    jwsRepresentation_ = std::move(jwsRepresentation);
    KorvaneModules::KorvaneLogging::Log::Info(Logging::IAPLogCategory::Instance(),
                                              [this] { return ToString(); });
}

std::string IOSTransactionData::ToString() const {
    // Null and empty fields read the same in this text.
    const auto text = [](const std::optional<std::string>& value) { return value.value_or(std::string()); };
    return "ProductId: " + text(productId_) + ", Id: " + text(id_) + ", Receipt: " + text(receipt_) +
           ", Signature: " + text(signature_) + ", OrderId: " + text(orderId_) + ", Info: " + text(info_) +
           ", JWSRepresentation: " + text(jwsRepresentation_);
}

AmazonOrderInfo::AmazonOrderInfo(std::string receipt, std::string transactionId, const std::string& productId)
    : Receipt(std::move(receipt)), TransactionID(std::move(transactionId)) {
    // The parameters were moved from above, so the members are read instead. An empty product id
    // leaves the list empty.
    if (!productId.empty()) PurchasedProductInfo.emplace_back(productId, TransactionID, Receipt);
}

} // namespace KorvaneModules::InAppPurchase::Data
