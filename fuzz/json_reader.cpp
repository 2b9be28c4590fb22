// libFuzzer target for the JSON text reader: any bytes must give a value or nothing, never a
// crash, and whatever reads must write back to text that reads again to the same value.
#include "core/json/JsonText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using KorvaneModules::JSON::JsonText;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto value = JsonText::Read(text);
    if (!value) return 0;
    std::string written = JsonText::Write(*value);
    auto again = JsonText::Read(written);
    if (!again || JsonText::Write(*again) != written) std::abort();
    return 0;
}
