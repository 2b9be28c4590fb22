/*
 * Hashes UTF-16 units in two interleaved lanes, even positions in h1 and odd ones in h2, and
 * combines them with unsigned arithmetic that wraps modulo 2^32.
 */
#include "core/json/DeterministicStringHash.h"

#include "platform/system/Exceptions.h"
#include "platform/system/Utf16.h"

namespace KorvaneModules::JSON {

std::int32_t DeterministicStringHash::Get(std::string_view str) {
    // The formula below gives the same number for no units, so this only saves the conversion.
    if (str.empty()) return 757602046;
    const std::u16string units = System::Utf16::FromUtf8(str);
    std::uint32_t h1 = 352654597u;
    std::uint32_t h2 = h1;
    const std::size_t n = units.size();
    for (std::size_t i = 0; i < n; i += 2) {
        h1 = (h1 * 33u) ^ units[i];
        if (i + 1 == n) break;
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    return static_cast<std::int32_t>(h2 * 1566083941u + h1);
}

std::int32_t DeterministicStringHash::Get(const char* str) {
    if (str == nullptr)
        throw System::NullReferenceException("Object reference not set to an instance of an object.");
    return Get(std::string_view(str));
}

} // namespace KorvaneModules::JSON
