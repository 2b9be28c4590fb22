/*
 * Turns a source text and its context into a hexadecimal MD5 key.
 */
#include "core/localization/SourceInfoKeyGenerator.h"

#include "platform/system/Digest.h"

namespace KorvaneModules::Localization {

std::string SourceInfoKeyGenerator::GenerateKey(std::string_view text, std::string_view context) {
    std::string joined;
    joined.reserve(context.size() + text.size());
    // The order, and the lack of a separator, are part of the key: changing either would change
    // the keys.
    joined.append(context).append(text);
    return GetTextHash(joined);
}

std::string SourceInfoKeyGenerator::GetTextHash(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (auto byte : System::Digest::Md5(text)) {
        auto b = static_cast<unsigned>(byte);
        // High half first, so byte 0x3A becomes "3A".
        hex.push_back(kDigits[(b >> 4) & 0xF]);
        hex.push_back(kDigits[b & 0xF]);
    }
    return hex;
}

} // namespace KorvaneModules::Localization
