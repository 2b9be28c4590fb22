/*
 * Checks and parses Base64 receipts, joins lists into bounded text and decodes Unicode escapes.
 * Base64StringToDictionary runs IsBase64String first, then decodes, strips the punctuation and
 * splits the rest into pairs; bad Base64 gives an empty optional, while malformed pairs throw.
 * Length limits and escapes are handled in UTF-16 code units, with UTF-8 going in and coming out.
 */
#include "foundation/runtime_tools/StringExtensions.h"

#include "base/logging/Log.h"
#include "foundation/runtime_tools/LogCategory.h"
#include "platform/system/Base64.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Utf16.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Both loops stop when start meets end, so a text of nothing but whitespace gives an empty string.
std::string Trim(const std::string& s) {
    std::size_t start = 0;
    std::size_t end = s.size();
    while (start < end && IsSpace(s[start]))
        ++start;
    while (end > start && IsSpace(s[end - 1]))
        --end;
    return s.substr(start, end - start);
}

bool IsBase64Letter(char c) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char
    // holding a UTF-8 byte can have.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '/';
}

using KorvaneModules::KorvaneLogging::Log;
using KorvaneModules::RuntimeTools::LogCategory;

} // namespace

bool StringExtensions::IsBase64String(const std::string& s) {
    const std::string text = Trim(s);
    if (text.size() % 4 != 0) return false;
    std::size_t end = text.size();
    std::size_t padding = 0;
    // "QQ==" loses two signs and leaves "QQ", which passes. "====" loses three, and the fourth
    // then fails the letter test.
    while (end > 0 && text[end - 1] == '=' && padding < 3)
        --end, ++padding;
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), IsBase64Letter);
}

std::optional<std::map<std::string, std::string>>
StringExtensions::Base64StringToDictionary(const std::string& data) {
    if (!IsBase64String(data)) {
        // The data may be a purchase receipt: its length is enough to diagnose, its text is not logged.
        Log::Error(LogCategory::Instance(), [&] {
            return "StringExtensions::Base64StringToDictionary - Failed to Convert String. It looks like the "
                   "string "
                   "is not Base64 format. Length " +
                   std::to_string(data.size());
        });
        return std::nullopt;
    }
    // Trimmed again because IsBase64String trims only its own copy. Decoding can still fail after
    // that check, hence the second error path.
    const auto bytes = System::Base64::Decode(Trim(data));
    if (!bytes) {
        Log::Error(LogCategory::Instance(), [&] {
            return "StringExtensions::Base64StringToDictionary - Failed to Convert String. Length " +
                   std::to_string(data.size());
        });
        return std::nullopt;
    }
    std::string text(bytes->begin(), bytes->end());
    Log::Info(LogCategory::Instance(), [&] {
        return "IAPB::Base64StringToDictionary - Decoded Receipt: length " + std::to_string(text.size());
    });

    // Braces and quotes are dropped everywhere, inside values too, so {"a" = "1";} becomes a = 1;.
    std::erase_if(text, [](char c) { return c == '{' || c == '}' || c == '"'; });
    // Trimming comes before the semicolons are removed, since a line break ahead of the closing
    // brace would otherwise hide the last one.
    text = Trim(text);
    while (!text.empty() && text.back() == ';')
        text.pop_back();

    std::map<std::string, std::string> result;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        // For the last part end is text.size(), so start moves past it and the loop ends.
        start = end + 1;
        if (part.empty()) continue;
        std::erase_if(part, [](char c) { return IsSpace(c); });
        // Only the first "=" splits, so a=b=c gives key a and value b=c.
        const auto equals = part.find('=');
        if (equals == std::string::npos) {
            throw System::ArgumentOutOfRangeException("length: Length cannot be less than zero.");
        }
        std::string key = part.substr(0, equals);
        if (!result.emplace(key, part.substr(equals + 1)).second) {
            throw System::ArgumentException("An item with the same key has already been added. Key: " + key);
        }
    }
    return result;
}

std::string StringExtensions::ToConcatenatedString(
    const std::optional<std::vector<std::optional<std::string>>>& parameters, int maxLength) {
    if (!parameters || parameters->empty()) return "";
    std::string text;
    for (const auto& p : *parameters) {
        text += p.value_or("");
        text += ',';
    }
    // Removes the comma after the last element; the early return for an empty list guarantees
    // there is one.
    text.pop_back();
    const auto length = System::Utf16::CodeUnitCount(text);
    // Zero or a negative maxLength means no limit. For "a,b,c,d,e", 9 units long, a maxLength of 6
    // keeps 2 units and returns "a,...".
    if (maxLength > 0 && static_cast<std::size_t>(maxLength) < length) {
        if (maxLength < 4)
            throw System::ArgumentOutOfRangeException("length: Length cannot be less than zero.");
        return System::Utf16::Substring(text, 0, static_cast<std::size_t>(maxLength - 4)) + "...";
    }
    return text;
}

bool StringExtensions::IsStartOfUnicodeEscapeSequence(std::size_t index, const std::u16string& input) {
    // Looks only at the "u" and the room for four digits, the last at index + 5; the caller tests
    // for the backslash.
    return index + 5 < input.size() && input[index + 1] == u'u';
}

std::string StringExtensions::UnescapeUnicodeSequences(const std::string& input) {
    // Working in UTF-16 lets two adjacent escapes form a surrogate pair before the text goes back
    // to UTF-8.
    const std::u16string units = System::Utf16::FromUtf8(input);
    std::u16string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] == u'\\' && IsStartOfUnicodeEscapeSequence(i, units)) {
            char16_t code = 0;
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                const char16_t c = units[k];
                int digit;
                if (c >= u'0' && c <= u'9')
                    digit = c - u'0';
                else if (c >= u'a' && c <= u'f')
                    digit = c - u'a' + 10;
                else if (c >= u'A' && c <= u'F')
                    digit = c - u'A' + 10;
                else
                    throw System::FormatException("Could not find any recognizable digits.");
                // Shifts in one hex digit at a time: 0041 runs through 0, 0, 4 and 65, which is
                // "A".
                code = static_cast<char16_t>(code * 16 + digit);
            }
            out += code;
            // Skips five units, and the loop's own increment makes it the full six of the escape.
            i += 5;
        } else {
            out += units[i];
        }
    }
    return System::Utf16::ToUtf8(out);
}
