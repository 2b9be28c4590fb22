#include "backend/service/Signing.h"

#include "platform/system/Digest.h"
#include "platform/system/Utf16.h"

namespace Backend::Signing {

std::string Key(const std::string& secretPart, const std::string& sharedSecret,
                const std::string& nonceValue) {
    // The client counts characters as 16-bit code units.
    auto half = [](const std::string& text, bool first) {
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
