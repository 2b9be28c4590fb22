#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace KorvaneModules::JSON {

// The published FarmHash Fingerprint64, for the 33- to 64-byte inputs it is used on (the text form
// of a GUID is 36 bytes); analytics takes its session and event ids from it.
class FarmHash {
public:
    // The hash of the GUID's standard text form ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case,
    // as ToString gives it), as a signed 64-bit integer.
    template <class G>
        requires requires(const G& g) {
            { g.ToString() } -> std::convertible_to<std::string>;
        }
    static std::int64_t Fingerprint64(const G& guid) {
        const std::string text = guid.ToString();
        return static_cast<std::int64_t>(Fingerprint64Bytes(text));
    }
    // Raises an argument error outside 33..64 bytes.
    static std::uint64_t Fingerprint64Bytes(std::string_view bytes);
};

} // namespace KorvaneModules::JSON
