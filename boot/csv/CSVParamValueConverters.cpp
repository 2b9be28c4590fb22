/*
 * Converts single CSV cells to typed property values and back. Each converter first checks the
 * property's type and returns false if it is not its own, which lets the caller try the next one.
 * Once the type fits, a setter either stores a value and returns true or throws because the text
 * cannot be converted. The text helpers at the top serve the integer, enumeration and boolean
 * setters.
 */
#include "boot/csv/CSVParamValueConverters.h"

#include "boot/csv/CSVExceptions.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <string_view>

namespace KorvaneModules::CSV {

namespace {

// std::isspace needs a value in the range of unsigned char; a plain char may be negative for
// non-ASCII bytes.
bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The result is a view into the caller's text, valid only as long as that text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The enumeration match ignores every space and letter case.
std::string Squeeze(std::string_view text) {
    std::string squeezed;
    squeezed.reserve(text.size());
    for (char c : text)
        if (c != ' ') squeezed.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return squeezed;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A decimal integer with optional surrounding blanks and sign.
std::int32_t ParseInt32(const std::string& cell) {
    std::string_view digits = Trim(cell);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Checking the digits first separates the two errors: empty or malformed text is a format
    // error, and a later failure of from_chars can only mean overflow.
    bool allDigits = !digits.empty();
    for (char c : digits)
        allDigits = allDigits && c >= '0' && c <= '9';
    if (!allDigits)
        throw System::FormatException("The input string '" + cell + "' was not in a correct format.");
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // The negative range reaches one further: "-2147483648" has magnitude 2^31 and passes, while
    // "2147483648" exceeds the positive limit of 2147483647 and throws.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : std::numeric_limits<std::int32_t>::max();
    if (error != std::errc{} || end != digits.data() + digits.size() || magnitude > limit)
        throw System::OverflowException("Value '" + cell +
                                        "' was either too large or too small for a 32-bit integer.");
    // Negating in 64 bits keeps 2^31 representable before the result is narrowed.
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

bool StringCSVParamValueSetter::TrySet(IProperty& property, const std::string& value) {
    if (!property.Type().Is(typeid(std::string))) return false;
    // Stored exactly as read: blanks around the text are kept.
    property.SetValue(value);
    return true;
}

bool IntCSVParamValueSetter::TrySet(IProperty& property, const std::string& value) {
    if (!property.Type().Is(typeid(std::int32_t))) return false;
    property.SetValue(ParseInt32(value));
    return true;
}

bool EnumCSVParamValueSetter::TrySet(IProperty& property, const std::string& value) {
    const CSVEnumDescription* description = property.Type().Enum;
    if (description == nullptr) return false;
    // An empty cell selects the first listed value, or 0 if the enumeration lists none.
    if (value.empty()) {
        property.SetValue(description->Values.empty() ? std::int64_t{0} : description->Values.front().first);
        return true;
    }
    const std::string wanted = Squeeze(value);
    // With both sides squeezed, "Dark Red" matches a value named DarkRed. If two names squeeze to
    // the same text, the first listed wins.
    for (const auto& [number, name] : description->Values) {
        if (Squeeze(name) == wanted) {
            property.SetValue(number);
            return true;
        }
    }
    throw CSVEnumException("Enum value " + value + " is not found in enum of type '" + description->TypeName);
}

bool BoolCSVParamValueSetter::TrySet(IProperty& property, const std::string& value) {
    if (!property.Type().Is(typeid(bool))) return false;
    // Surrounding blanks and letter case are ignored, so " TRUE " is accepted; an empty cell
    // throws.
    const std::string_view word = Trim(value);
    if (EqualsIgnoringCase(word, "true"))
        property.SetValue(true);
    else if (EqualsIgnoringCase(word, "false"))
        property.SetValue(false);
    else
        throw CSVBoolException("Value '" + value + "' cannot be converted to a bool");
    return true;
}

bool StringCSVParamValueGetter::TryGet(const IProperty& property, std::string& value) {
    if (!property.Type().Is(typeid(std::string))) return false;
    value = std::any_cast<std::string>(property.GetValue());
    return true;
}

bool IntCSVParamValueGetter::TryGet(const IProperty& property, std::string& value) {
    if (!property.Type().Is(typeid(std::int32_t))) return false;
    value = std::to_string(std::any_cast<std::int32_t>(property.GetValue()));
    return true;
}

bool StringEnumerableCSVParamValueGetter::TryGet(const IProperty& property, std::string& value) {
    if (!property.Type().IsStringSequence) return false;
    const std::any boxed = property.GetValue();
    // A property without a value gives an empty cell, whereas an empty list gives "[]".
    if (!boxed.has_value()) {
        value.clear();
        return true;
    }
    const auto& items = std::any_cast<const std::vector<std::string>&>(boxed);
    value = "[";
    // The items a and b become "[a|b]".
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) value += '|';
        value += items[i];
    }
    value += ']';
    return true;
}

bool EnumCSVParamValueGetter::TryGet(const IProperty& property, std::string& value) {
    const CSVEnumDescription* description = property.Type().Enum;
    if (description == nullptr) return false;
    // Enumeration values must be boxed as std::int64_t, whatever their underlying type; any other
    // boxed type makes any_cast throw.
    const auto number = std::any_cast<std::int64_t>(property.GetValue());
    for (const auto& [candidate, name] : description->Values) {
        if (candidate == number) {
            value = name;
            return true;
        }
    }
    // A value without a name is written as its number.
    value = std::to_string(number);
    return true;
}

bool BoolCSVParamValueGetter::TryGet(const IProperty& property, std::string& value) {
    if (!property.Type().Is(typeid(bool))) return false;
    // BoolCSVParamValueSetter reads both spellings back, as it ignores case.
    value = std::any_cast<bool>(property.GetValue()) ? "True" : "False";
    return true;
}

} // namespace KorvaneModules::CSV
