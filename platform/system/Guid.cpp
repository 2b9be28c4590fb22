/*
 * Creates, parses and prints GUIDs held as 16 bytes in text order, so parsing and printing are
 * plain hex conversions without byte swapping. Parse is TryParse with an exception in place of
 * nullopt. TryParse and ToString share one layout rule, a dash before bytes 4, 6, 8 and 10, and
 * must stay in step for text to round-trip.
 */
#include "platform/system/Guid.h"

#include "platform/system/Exceptions.h"

#include <openssl/rand.h>

namespace System {
namespace {

// The -1 for a non-hex character is what lets TryParse reject stray dashes and punctuation.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

Guid Guid::NewGuid() {
    std::array<std::uint8_t, 16> bytes{};
    // RAND_bytes draws from the OS entropy source through OpenSSL's DRBG.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw InvalidOperationException("The secure random source failed to produce a GUID.");
    // The high half of byte 6 becomes 4 and the low half stays random: 0xA7 turns into 0x47, which
    // Version() reads back as 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    // The top two bits become 10, so 0xFF turns into 0xBF and the digit printed here is 8, 9, a or
    // b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // The brackets must match, and 38 is the dashed form plus two, so bracketed text without
    // dashes is refused.
    if (text.size() == 38 &&
        ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        text = text.substr(1, 36);
    // From here the length is exactly 36 or 32, which is what keeps the unchecked indexing in the
    // loop within the text: 16 pairs of digits, plus four dashes when dashed.
    const bool dashed = text.size() == 36;
    if (!dashed && text.size() != 32) return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        // These byte positions put the dashes at text offsets 8, 13, 18 and 23.
        if (dashed && (i == 4 || i == 6 || i == 8 || i == 10)) {
            if (text[pos] != '-') return std::nullopt;
            ++pos;
        }
        const int high = HexValue(text[pos]);
        const int low = HexValue(text[pos + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
        pos += 2;
    }
    return Guid(bytes);
}

Guid Guid::Parse(std::string_view text) {
    if (auto guid = TryParse(text)) return *guid;
    throw FormatException(
        "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).");
}

std::string Guid::ToString(std::string_view format) const {
    char kind = format.empty() ? 'D' : format[0];
    // Longer formats are mapped to a character that fails the check below, so "DD" is not taken
    // for "D".
    if (format.size() > 1) kind = '?';
    if (kind >= 'a' && kind <= 'z') kind = static_cast<char>(kind - 'a' + 'A');
    if (kind != 'D' && kind != 'N' && kind != 'B' && kind != 'P')
        throw FormatException("Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\", "
                              "\"b\", \"X\" or \"x\".");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    if (kind == 'B') out.push_back('{');
    if (kind == 'P') out.push_back('(');
    for (std::size_t i = 0; i < 16; ++i) {
        // B and P differ from D just in the enclosing pair, so N is the one form without dashes.
        if (kind != 'N' && (i == 4 || i == 6 || i == 8 || i == 10)) out.push_back('-');
        out.push_back(kHex[bytes_[i] >> 4]);
        out.push_back(kHex[bytes_[i] & 0x0F]);
    }
    if (kind == 'B') out.push_back('}');
    if (kind == 'P') out.push_back(')');
    return out;
}

} // namespace System
