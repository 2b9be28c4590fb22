/*
 * Expands composite format strings in one left-to-right pass. FormatArgs copies literal text and
 * hands an unescaped opening brace to ParseItem; the parsed item picks a FormatArg, whose AppendTo
 * renders into a temporary string that is then padded and appended. Bad format text is reported by
 * return value, nullopt from ParseItem and false from AppendTo, and both lead to source text being
 * copied instead. Numbers are rendered by NumberText, objects by their render_ callback.
 */
#include "platform/system/Format.h"

#include "platform/system/Exceptions.h"
#include "platform/system/NumberText.h"

#include <cstdlib>

namespace System {
namespace {

// Both limits are tested after each digit, so the running total cannot overflow: at most 1000000
// is carried into the next step, which gives 10000009 at the largest.
constexpr int kMaxIndex = 1000000;
constexpr int kMaxWidth = 1000000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Width in UTF-16 code units, which is what alignment counts.
std::size_t Utf16Width(std::string_view text) {
    std::size_t n = 0;
    // Continuation bytes (10xxxxxx) add nothing, a lead byte adds one, and a four-byte lead (0xF0
    // and up) adds a second unit for its surrogate pair. So "é" counts 1 and an emoji such as
    // U+1F600 counts 2.
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++n;
        if (c >= 0xF0) ++n;
    }
    return n;
}

struct Item {
    int index = 0;
    int alignment = 0;
    std::string_view format;
    std::size_t end = 0; // one past the closing brace
};

// Parses an item starting at the '{' at `start`; nothing when it is not a well-formed item.
std::optional<Item> ParseItem(std::string_view text, std::size_t start) {
    Item item;
    std::size_t i = start + 1;
    auto skipSpaces = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    skipSpaces();
    if (i >= text.size() || !IsDigit(text[i])) return std::nullopt;
    long index = 0;
    while (i < text.size() && IsDigit(text[i])) {
        index = index * 10 + (text[i] - '0');
        if (index > kMaxIndex) return std::nullopt;
        ++i;
    }
    item.index = static_cast<int>(index);
    skipSpaces();
    if (i < text.size() && text[i] == ',') {
        ++i;
        skipSpaces();
        bool left = false;
        if (i < text.size() && text[i] == '-') {
            left = true;
            ++i;
        }
        // Spaces are skipped before the minus sign but not after it, so "{0, -5}" parses and "{0,-
        // 5}" does not.
        if (i >= text.size() || !IsDigit(text[i])) return std::nullopt;
        long width = 0;
        while (i < text.size() && IsDigit(text[i])) {
            width = width * 10 + (text[i] - '0');
            if (width > kMaxWidth) return std::nullopt;
            ++i;
        }
        item.alignment = static_cast<int>(left ? -width : width);
        skipSpaces();
    }
    if (i < text.size() && text[i] == ':') {
        // The format text ends at the first closing brace and so cannot contain one; "{0:}" yields
        // an empty format. Leaving i on that brace lets the check below serve items with and
        // without a format.
        const std::size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        item.format = text.substr(i + 1, close - i - 1);
        if (item.format.find('{') != std::string_view::npos) return std::nullopt;
        i = close;
    }
    if (i >= text.size() || text[i] != '}') return std::nullopt;
    item.end = i + 1;
    return item;
}

} // namespace

bool FormatArg::AppendTo(std::string& out, std::string_view format) const {
    std::optional<std::string> text;
    // Bool, Char and Text ignore `format`. The numeric kinds put their result in `text`, which is
    // tested once after the switch.
    switch (kind_) {
    case Kind::Bool:
        out += integer_ ? "True" : "False";
        return true;
    case Kind::Char:
        out.push_back(char_);
        return true;
    case Kind::Text:
        out += text_;
        return true;
    case Kind::Signed:
        text = NumberText::Format(signed_, format, bitWidth_);
        break;
    case Kind::Unsigned:
        text = NumberText::Format(integer_, format, bitWidth_);
        break;
    case Kind::Float:
        text = NumberText::Format(float_, format);
        break;
    case Kind::Double:
        text = NumberText::Format(double_, format);
        break;
    case Kind::Object:
        // A type's ToString(format) reports a format it cannot use as FormatException.
        try {
            // The string is complete before it is appended, so a throw from render_ leaves `out`
            // unchanged.
            out += render_(object_, format);
        } catch (const FormatException&) {
            return false;
        }
        return true;
    }
    if (!text) return false;
    out += *text;
    return true;
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            out.push_back('}');
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        const auto item = ParseItem(format, i);
        if (!item) {
            // Just the brace is consumed, so scanning resumes inside the rejected text: "{x{0}"
            // gives "{x" followed by argument 0.
            out.push_back('{');
            ++i;
            continue;
        }
        // The value is rendered on its own because left padding needs its width before anything
        // reaches `out`.
        std::string value;
        if (static_cast<std::size_t>(item->index) >= args.size() ||
            !args[static_cast<std::size_t>(item->index)].AppendTo(value, item->format)) {
            out.append(format.substr(i, item->end - i));
            i = item->end;
            continue;
        }
        const std::size_t width = static_cast<std::size_t>(std::abs(item->alignment));
        const std::size_t length = Utf16Width(value);
        // "{0,5}" with "ab" gives three spaces and then "ab". A value longer than the width is not
        // cut.
        if (length < width && item->alignment > 0) out.append(width - length, ' ');
        out += value;
        if (length < width && item->alignment < 0) out.append(width - length, ' ');
        i = item->end;
    }
    return out;
}

} // namespace System
