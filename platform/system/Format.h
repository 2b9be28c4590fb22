#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace System {

// One argument of a composite format, viewed without copying. It refers to the caller's value,
// so it only lives for the duration of the Format call that receives it.
class FormatArg {
public:
    FormatArg(bool value) : kind_(Kind::Bool), integer_(value ? 1 : 0) {}
    FormatArg(char value) : kind_(Kind::Char), char_(value) {}
    // clang-format off
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value)
        : kind_(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned),
          integer_(static_cast<std::uint64_t>(value)), bitWidth_(static_cast<int>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) signed_ = static_cast<std::int64_t>(value);
    }
    template <class E>
        requires std::is_enum_v<E>
    FormatArg(E value) : FormatArg(static_cast<std::underlying_type_t<E>>(value)) {}
    // clang-format on
    FormatArg(float value) : kind_(Kind::Float), float_(value) {}
    FormatArg(double value) : kind_(Kind::Double), double_(value) {}
    FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
    FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
    // A null C string formats as empty text, as a null reference does.
    FormatArg(const char* value)
        : kind_(Kind::Text), text_(value ? std::string_view(value) : std::string_view()) {}

    // Anything with ToString(); a ToString(format) overload receives the item's format text.
    // clang-format off
    template <class T>
        requires requires(const T& t) {
            { t.ToString() } -> std::convertible_to<std::string>;
        } && (!std::is_convertible_v<const T&, std::string_view>)
    FormatArg(const T& value) : kind_(Kind::Object), object_(&value), render_(&Render<T>) {}
    // clang-format on

    // The argument's text under `format` (empty: its default text). Returns false when the format
    // does not apply to the argument's kind, leaving `out` untouched.
    bool AppendTo(std::string& out, std::string_view format) const;

private:
    enum class Kind { Bool, Char, Signed, Unsigned, Float, Double, Text, Object };
    using RenderFn = std::string (*)(const void*, std::string_view);

    template <class T> static std::string Render(const void* object, std::string_view format) {
        const T& value = *static_cast<const T*>(object);
        if constexpr (requires { value.ToString(format); }) {
            if (!format.empty()) return std::string(value.ToString(format));
        }
        return std::string(value.ToString());
    }

    Kind kind_;
    std::uint64_t integer_ = 0;
    std::int64_t signed_ = 0;
    int bitWidth_ = 64;
    float float_ = 0;
    double double_ = 0;
    std::string_view text_;
    const void* object_ = nullptr;
    RenderFn render_ = nullptr;
    char char_ = 0;
};

// Composite formatting: "{index[,alignment][:format]}" items filled from the arguments, "{{" and
// "}}" for literal braces. Alignment pads to its width, on the left when positive and on the
// right when negative. An item whose index has no argument, whose format does not apply, or that
// is malformed stays in the text exactly as written. Numbers use the invariant culture.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args> std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

} // namespace System
