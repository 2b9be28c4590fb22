#include "backend/service/Signing.h"

#include "platform/system/Digest.h"
#include "platform/system/Utf16.h"

#include <algorithm>

namespace Backend::Signing {

std::string Key(const std::string& secretPart, const std::string& sharedSecret,
                const std::string& nonceValue) {
    // The client counts characters as 16-bit code units.
    auto half = [](const std::string& text, bool first) {
        // In ASCII a code unit is a byte (the common case, and it needs no conversion).
        if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return first ? text.substr(0, text.size() / 2) : text.substr(text.size() / 2);
        const std::size_t n = System::Utf16::CodeUnitCount(text);
        return first ? System::Utf16::Substring(text, 0, n / 2)
                     : System::Utf16::Substring(text, n / 2, n - n / 2);
    };
    return half(secretPart, true) + half(sharedSecret, true) + nonceValue + half(secretPart, false) +
           half(sharedSecret, false);
}

std::string Sign(const std::string& key, const std::string& path, const std::string& body) {
    return System::Digest::ToHex(System::Digest::Hmac::Sha256(key).Update(path).Update(body).Final());
}

bool Matches(const std::string& expected, const std::string& given) {
    return System::Digest::FixedTimeEquals(expected, given);
}

} // namespace Backend::Signing
