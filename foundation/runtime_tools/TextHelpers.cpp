/*
 * Four sets of stateless text helpers: emoji filtering, MD5 names, asset paths and URLs. Each
 * takes text and returns a new string or map, except the URL openers, which hand an address to the
 * engine. The URL decoders build on one another: ParseQueryParams cuts the query into raw keys and
 * values, UrlDecode turns each into text, and PercentDecode does the byte-level work beneath it.
 * Hashing and decoding pass through UTF-16, so what counts as one character there is decided in
 * UTF-16 units, not UTF-8 bytes.
 */
#include "foundation/runtime_tools/TextHelpers.h"

#include "platform/engine/loop/Application.h"
#include "platform/system/Digest.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Utf16.h"

#include <cctype>

namespace KorvaneModules::RuntimeTools {

std::string StringUtils::StripEmojis(const std::optional<std::string>& input) {
    if (!input || input->empty()) return "";
    const std::string& text = *input;
    // Reads past the end give 0, which is neither a continuation byte nor in A0..BF, so the
    // lookahead below needs no bounds checks of its own.
    const auto byteAt = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byteAt(i);
        // Four-byte sequences are the characters beyond the BMP, a surrogate pair in UTF-16.
        if (lead >= 0xF0 && lead <= 0xF4) {
            // Counts only the continuation bytes really present, so a cut-off sequence does not
            // swallow the text after it: F0 9F 41 drops two bytes and keeps the 41.
            std::size_t n = 1;
            while (n < 4 && (byteAt(i + n) & 0xC0) == 0x80)
                ++n;
            i += n;
            continue;
        }
        // A lone surrogate that came through as its three-byte form (ED A0..BF xx).
        if (lead == 0xED && byteAt(i + 1) >= 0xA0 && byteAt(i + 1) <= 0xBF &&
            (byteAt(i + 2) & 0xC0) == 0x80) {
            i += 3;
            continue;
        }
        kept += text[i];
        ++i;
    }
    return kept;
}

std::string Md5Utilities::CreateMd5(const std::string& input) {
    const std::u16string units = System::Utf16::FromUtf8(input);
    std::string ascii;
    ascii.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u < 0x80) {
            ascii += static_cast<char>(u);
        } else {
            ascii += '?';
            // Skipping the low half makes a pair one "?": "a", U+1F600, "b" hashes as "a?b". A
            // high surrogate with no low one after it gets its own "?".
            const bool pair = u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                              units[i + 1] <= 0xDFFF;
            if (pair) ++i;
        }
    }
    std::string hex = System::Digest::ToHex(System::Digest::Md5(ascii));
    for (char& c : hex)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

// The first marker wins and a later one stays in the result: "Assets/Resources/A/Resources/b.png"
// gives "A/Resources/b".
std::string AssetPathUtility::AssetPathToResourcePath(const std::string& assetPath) {
    static constexpr std::string_view marker = "Resources/";
    const auto at = assetPath.find(marker);
    // Without the marker the first nine characters are dropped, as the marker's length suggests
    // the path was expected to start with it.
    std::string rest = at == std::string::npos ? assetPath.substr(std::min<std::size_t>(9, assetPath.size()))
                                               : assetPath.substr(at + marker.size());
    const auto dot = rest.find_last_of('.');
    return dot == std::string::npos ? rest : rest.substr(0, dot);
}

std::string AssetPathUtility::AssetPathToUniqueIdentifier(const std::string& assetPath) {
    const auto dot = assetPath.find_last_of('.');
    // Checked by hand because substr with npos as its length would return the whole path instead
    // of failing.
    if (dot == std::string::npos)
        throw System::ArgumentOutOfRangeException("length: Length cannot be less than zero.");
    // "Assets/UI/icon.png" becomes "Assets_UI_icon".
    std::string id = assetPath.substr(0, dot);
    for (char& c : id) {
        if (c == '/' || c == '\\' || c == ':') c = '_';
    }
    return id;
}

} // namespace KorvaneModules::RuntimeTools

void URLHelper::OpenURL(const std::string& url) {
    Engine::Application::OpenURL(url);
}

void URLHelper::OpenFacebookApp(const std::string& facebookAppId) {
    OpenURL("https://www.facebook.com/" + facebookAppId);
}

std::string URLHelper::PercentDecode(std::string_view s) {
    // -1 marks a character that is not a hex digit, which lets the caller test both digits before
    // using either.
    const auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both digits must lie inside the text, so "%2" at the end is copied as it stands.
        if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, a "/". The output is not scanned again, so "%252F"
            // ends as "%2F".
            bytes += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            bytes += s[i];
        }
    }
    return bytes;
}

std::string URLHelper::UrlDecode(const std::string& s) {
    const std::string bytes = PercentDecode(s);
    // Decoded bytes that are not UTF-8 become U+FFFD rather than passing on broken text.
    std::string text = System::Utf16::ToUtf8(System::Utf16::FromUtf8(bytes));
    for (char& c : text) {
        if (c == '+') c = ' ';
    }
    return text;
}

std::map<std::string, std::string> URLHelper::ParseQueryParams(const std::string& s) {
    const auto question = s.find('?');
    // Text without "?" is taken as a bare query.
    const std::string query = question == std::string::npos ? s : s.substr(question + 1);
    std::map<std::string, std::string> result;
    std::size_t start = 0;
    while (true) {
        auto end = query.find('&', start);
        const bool last = end == std::string::npos;
        if (last) end = query.size();
        // After a trailing "&", start equals the query's size, which substr accepts, giving one
        // last empty part.
        const std::string part = query.substr(start, end - start);
        // Splitting comes before decoding, so an escaped "&" or "=" stays inside its key or value.
        // Only the first "=" splits: "q=a=b" gives "q" the value "a=b".
        const auto equals = part.find('=');
        std::string key = UrlDecode(equals == std::string::npos ? part : part.substr(0, equals));
        std::string value = equals == std::string::npos ? "" : UrlDecode(part.substr(equals + 1));
        // The key is copied rather than moved because the message below still needs it.
        if (!result.emplace(key, std::move(value)).second) {
            throw System::ArgumentException("An item with the same key has already been added. Key: " + key);
        }
        if (last) break;
        start = end + 1;
    }
    return result;
}
