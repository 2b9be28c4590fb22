/*
 * Converts typed text into boxed values and results back into text, choosing the conversion by
 * type identity. CanParse and Parse name the same types and have to change together: the console
 * asks CanParse first, to tell a type that can't be typed from a text that doesn't fit.
 */
#include "devtools/console/ConsoleValues.h"

#include "base/reflection/TypeInfo.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "platform/system/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace KorvaneModules::RuntimeConsole::ConsoleValues {

using ReflectionUtilities::ObjectRef;
using ReflectionUtilities::TypeInfo;

namespace {

// Asks the type's own registry for T, so the comparison also holds for types of a registry other
// than the default; null matches nothing.
template <class T> bool Is(const TypeInfo* type) {
    return type != nullptr && type == type->Registry().TypeOf<T>();
}

template <class T> std::optional<ObjectRef> ParseNumber(const TypeInfo* type, const std::string& text) {
    T value{};
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes no leading plus, so it is skipped here; a lone "+" then leaves nothing to
    // read and is refused.
    if (!text.empty() && *begin == '+') ++begin;
    const auto [at, error] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12x" stops at x and fails, as does 40000 for a 16-bit
    // integer, which is out of range.
    if (error != std::errc() || at != end || begin == end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan" for floating types, so they are turned away here.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return type->Registry().Box(value);
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, which a plain char may hold; hence
    // the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

template <class T> std::optional<std::string> TextIf(const ObjectRef& value) {
    if (!Is<T>(value.GetType())) return std::nullopt;
    const auto held = value.As<T>();
    return held ? std::optional<std::string>(System::Format("{0}", *held)) : std::nullopt;
}

// Null for an enum without console names too, so a parameter of such a type counts as one that
// can't be typed.
const ConsoleEnumNames* EnumNames(const TypeInfo* type) {
    return type != nullptr && type->IsEnum() ? type->GetAttribute<ConsoleEnumNames>() : nullptr;
}

std::optional<ObjectRef> ParseEnum(const TypeInfo* type, const ConsoleEnumNames& names,
                                   const std::string& text) {
    const std::string lower = Lower(text);
    // Names are tried first, in any case, then numbers, which must equal a listed value. With Off
    // = 0 and On = 1, "on" and "1" both give On, while "2" gives nothing.
    for (const auto& [name, value] : names.values)
        if (Lower(name) == lower) return names.box(type->Registry(), value);
    std::int64_t number = 0;
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || at != text.data() + text.size() || text.empty()) return std::nullopt;
    for (const auto& [name, value] : names.values)
        if (value == number) return names.box(type->Registry(), value);
    return std::nullopt;
}

} // namespace

bool CanParse(const TypeInfo* type) {
    return Is<std::string>(type) || Is<bool>(type) || Is<std::int32_t>(type) || Is<std::int64_t>(type) ||
           Is<std::uint32_t>(type) || Is<std::int16_t>(type) || Is<float>(type) || Is<double>(type) ||
           EnumNames(type) != nullptr;
}

std::optional<ObjectRef> Parse(const TypeInfo* type, const std::string& text) {
    if (Is<std::string>(type)) return type->Registry().Box(text);
    if (Is<bool>(type)) {
        const std::string lower = Lower(text);
        if (lower == "true" || lower == "1") return type->Registry().Box(true);
        if (lower == "false" || lower == "0") return type->Registry().Box(false);
        return std::nullopt;
    }
    if (Is<std::int32_t>(type)) return ParseNumber<std::int32_t>(type, text);
    if (Is<std::int64_t>(type)) return ParseNumber<std::int64_t>(type, text);
    if (Is<std::uint32_t>(type)) return ParseNumber<std::uint32_t>(type, text);
    if (Is<std::int16_t>(type)) return ParseNumber<std::int16_t>(type, text);
    if (Is<float>(type)) return ParseNumber<float>(type, text);
    if (Is<double>(type)) return ParseNumber<double>(type, text);
    if (const ConsoleEnumNames* names = EnumNames(type)) return ParseEnum(type, *names, text);
    return std::nullopt;
}

// Numbers, text and unknown types give an empty list, so typing such an argument suggests nothing.
std::vector<std::string> DefaultOptions(const TypeInfo* type) {
    if (Is<bool>(type)) return {"true", "false"};
    std::vector<std::string> options;
    if (const ConsoleEnumNames* names = EnumNames(type))
        for (const auto& [name, value] : names->values)
            options.push_back(name);
    return options;
}

std::string ToText(const ObjectRef& value) {
    // Has to come first, since the checks below ask the value for its type.
    if (!value) return "null";
    if (Is<std::string>(value.GetType())) return *value.As<std::string>();
    if (Is<bool>(value.GetType())) return *value.As<bool>() ? "True" : "False";
    // At most one entry holds text, because a value has one type. The list is wider than what
    // Parse takes: a command may return unsigned 16-bit and 64-bit numbers.
    for (auto text : {TextIf<std::int32_t>(value), TextIf<std::int64_t>(value), TextIf<std::uint32_t>(value),
                      TextIf<std::uint64_t>(value), TextIf<std::int16_t>(value), TextIf<std::uint16_t>(value),
                      TextIf<float>(value), TextIf<double>(value)}) {
        if (text) return *text;
    }
    return value.GetType()->ToString();
}

} // namespace KorvaneModules::RuntimeConsole::ConsoleValues
