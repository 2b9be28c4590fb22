#pragma once

#include <string>
#include <string_view>

namespace KorvaneModules::Localization {

// The lookup key of a source text: MD5 of the UTF-8 bytes of the context followed directly by
// the text, as 32 upper-case hexadecimal digits.
class SourceInfoKeyGenerator {
public:
    static std::string GenerateKey(std::string_view text, std::string_view context);
    static std::string GetTextHash(std::string_view text);
};

} // namespace KorvaneModules::Localization
