#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// Text helpers. Texts are UTF-8; lengths and indices count UTF-16 code units where noted.
class StringExtensions {
public:
    // Trimmed, a multiple of 4 long, Base64 letters followed by at most three "=" (empty passes).
    static bool IsBase64String(const std::string& s);

    // Reads a Base64 receipt whose decoded text is {"key" = "value"; ...}. Absent, with a logged
    // error, when the text is not Base64. Throws System::ArgumentOutOfRangeException for a part
    // without "=" and System::ArgumentException for a repeated key.
    static std::optional<std::map<std::string, std::string>>
    Base64StringToDictionary(const std::string& data);

    // Elements joined by ","; absent elements are empty. A maxLength in (0, length) cuts the text to
    // maxLength - 4 code units plus "..." (maxLength 1 to 3 is an argument error).
    static std::string
    ToConcatenatedString(const std::optional<std::vector<std::optional<std::string>>>& parameters,
                         int maxLength);

    // "\uXXXX" becomes its character; a "\u" with fewer than four characters after it stays.
    // Throws System::FormatException for a non-hex digit among the four.
    static std::string UnescapeUnicodeSequences(const std::string& input);
    // In UTF-16 code units of `input`.
    static bool IsStartOfUnicodeEscapeSequence(std::size_t index, const std::u16string& input);
};
