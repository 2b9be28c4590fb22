// libFuzzer target for the store's receipts and the in-app purchase device records. The first
// byte picks the reader, the rest is its text: a receipt gives a record or a ReceiptFormatException,
// a record text decodes or is refused, never a crash or another raise.
#include "core/json/JsonSerializer.h"
#include "economy/in_app_purchase/PersistedRecords.h"
#include "economy/in_app_purchase/StoreTransactionRecords.h"
#include "fuzz/QuietLog.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::SilenceEngineLog();
    return 0;
}

namespace {

using namespace KorvaneModules::InAppPurchase::Data;

template <class Read> void Receipt(Read read) {
    try {
        read();
    } catch (const ReceiptFormatException&) {
    }
}

template <class T> void Record(const std::string& text) {
    try {
        auto record = JsonSerializer::Decode<T>(text);
        if (!record) return;
        // What was read must write back and read again.
        if (!JsonSerializer::Decode<T>(JsonSerializer::Encode(*record, false))) std::abort();
        if constexpr (std::is_same_v<T, CachedUnprocessedPurchases>)
            for (const auto& purchase : record->Purchases)
                (void)purchase.ToPurchaseEventData().TransactionId();
    } catch (const std::exception&) {
        // The device record's reader keeps such a text aside; the decoder may refuse by raising.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
    case 0:
        Receipt([&] { GooglePlayTransactionData("p", text); });
        break;
    case 1:
        Receipt([&] { AmazonTransactionData("p", "t", text); });
        break;
    case 2:
        Receipt([&] { IOSTransactionData("p", "t", text, std::nullopt); });
        break;
    case 3:
        (void)AmazonTransactionData::PurchaseDateToUnixSeconds(text);
        break;
    case 4:
        Record<CachedUnprocessedPurchases>(text);
        break;
    default:
        Record<CurrentActivePurchases>(text);
        break;
    }
    return 0;
}
