// libFuzzer target for the player-prefs file: any bytes must decode or be refused as a whole,
// never crash; what decodes must encode to a file that decodes to the same bytes again.
#include "platform/engine/storage/PlayerPrefsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Engine;
    auto decoded = PlayerPrefsFile::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decoded.ok) {
        if (decoded.error.empty()) std::abort();
        return 0;
    }
    std::string written = PlayerPrefsFile::Encode(decoded.entries);
    auto again = PlayerPrefsFile::Decode(written);
    if (!again.ok || PlayerPrefsFile::Encode(again.entries) != written) std::abort();
    return 0;
}
