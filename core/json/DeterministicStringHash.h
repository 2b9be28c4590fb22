#pragma once

#include <cstdint>
#include <string_view>

namespace KorvaneModules::JSON {

// A stable 32-bit hash of a text's UTF-16 code units, the same on every platform and run; the
// generated decoders recognise keys by it.
class DeterministicStringHash {
public:
    static std::int32_t Get(std::string_view str);
    // An absent text is an invalid-reference error.
    static std::int32_t Get(const char* str);
};

} // namespace KorvaneModules::JSON
