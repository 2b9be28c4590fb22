// libFuzzer target for Base64: any text must decode or be refused, never crash; what decodes must
// encode to a text that decodes to the same bytes, and any bytes must round trip.
#include "platform/system/Base64.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    auto back = System::Base64::Decode(System::Base64::Encode(bytes));
    if (!back || !std::equal(back->begin(), back->end(), bytes.begin(), bytes.end())) std::abort();

    auto decoded = System::Base64::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decoded) return 0;
    auto again = System::Base64::Decode(System::Base64::Encode(*decoded));
    if (!again || *again != *decoded) std::abort();
    return 0;
}
