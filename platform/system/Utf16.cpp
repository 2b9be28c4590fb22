/*
 * Converts between UTF-8 bytes and UTF-16 code units, and counts and slices UTF-8 text in those
 * units. Reading UTF-8 goes through Decode, which turns bad input into U+FFFD and moves the index
 * by at least one byte, so the loops over it end. Writing UTF-8 goes through AppendUtf8, which
 * trusts its caller for a valid code point. Substring joins both directions: it widens the text,
 * cuts it and narrows it again.
 */
#include "platform/system/Utf16.h"

#include <cstdint>

namespace System::Utf16 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` and advances past it. Follows the "maximal subpart" rule: an
// invalid sequence consumes only the bytes that could have begun a valid one.
char32_t Decode(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t cp = 0;
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII. They fall to
    // the last branch with stray continuation bytes and F5 to FF, one replacement per byte.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) low = 0xA0;  // overlong
        if (b0 == 0xED) high = 0x9F; // UTF-8-encoded surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) low = 0x90;  // overlong
        if (b0 == 0xF4) high = 0x8F; // past U+10FFFF
    } else {
        ++i;
        return kReplacement;
    }
    ++i;
    // The narrowed bounds hold for the second byte alone and then widen again. E2 82 AC goes 0x2,
    // 0x82, 0x20AC.
    for (int k = 1; k < length; ++k) {
        if (i >= text.size()) return kReplacement;
        const unsigned char b = byte(i);
        // The offending byte is not consumed, so the next call reads it as a lead: E2 41 gives
        // U+FFFD and then 'A'.
        if (b < low || b > high) return kReplacement;
        low = 0x80;
        high = 0xBF;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

// Expects a code point up to U+10FFFF that is no surrogate; ToUtf8 sees to both before calling.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    // Enough for any input, since no byte yields more than one unit and four-byte sequences yield
    // two.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = Decode(text, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose top bits 0x3D give D83D and whose low ten bits 0x200
            // give DE00.
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            AppendUtf8(out, cp);
            // Skips the low half, which would otherwise be read again as a lone surrogate.
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::size_t CodeUnitCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();)
        n += Decode(text, i) >= 0x10000 ? 2 : 1;
    return n;
}

std::string Substring(std::string_view text, std::size_t start, std::size_t count) {
    const std::u16string units = FromUtf8(text);
    // Needed because substr throws when the start lies past the end; an overlong count it clamps
    // itself.
    if (start >= units.size()) return {};
    return ToUtf8(std::u16string_view(units).substr(start, count));
}

} // namespace System::Utf16
