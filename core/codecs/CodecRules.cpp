/*
 * Holds the conversions that the codecs share, so that a value is read by the same rule wherever
 * it occurs. Most rules hand over to one shared set of primitive encoders. DecodeLong and
 * DecodeDouble first sort by the value's kind, to refuse kinds before an encoder sees them.
 * Enumerations are handled here in full, by name, by text or by number, with the member "Unknown"
 * as the last resort.
 */
#include "core/codecs/CodecRules.h"

#include "core/json/Record.h"
#include "platform/system/Exceptions.h"
#include "platform/system/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace Codecs {

// A function-local static is built on first use and only once even with several threads, so codecs
// may call this during static initialisation.
const PrimitiveEncoders& PrimitiveEncoders::Shared() {
    static const PrimitiveEncoders encoders{};
    return encoders;
}

namespace Rules {

namespace {

const PrimitiveEncoders& P() {
    return PrimitiveEncoders::Shared();
}

// Only narrows the view, so the text behind it must outlive the result. Text made up of blanks
// gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A member name, several of them separated by commas, or a decimal integer.
std::optional<std::int64_t> EnumFromText(const KorvaneModules::JSON::EnumInfo& info, std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    // Numbers are tried before names and are not checked against the members: "7" gives 7 even if
    // no member has that value.
    if (auto number = System::NumberText::ParseInt32(text)) return *number;
    std::int64_t combined = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        // With A = 1 and B = 4, "A, B" first finds A, then the trimmed B, and returns 1 | 4 = 5.
        // Without a comma, substr takes the whole rest. One unknown name refuses the entire text.
        const std::int64_t* member = info.Find(Trim(text.substr(0, comma)));
        if (member == nullptr) return std::nullopt;
        combined |= *member;
        if (comma == std::string_view::npos) return combined;
        text.remove_prefix(comma + 1);
    }
}

// Truncated toward zero to an int as the platform's conversion does: +infinity gives the int
// minimum, any other number beyond the range the nearer bound.
std::optional<std::int64_t> EnumFromNumber(const KorvaneModules::JSON::EnumInfo& info, double d) {
    // NaN has to go first: it would pass through clamp unchanged, and converting it to an integer
    // is undefined.
    if (std::isnan(d)) return std::nullopt;
    constexpr auto lowest = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr auto highest = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // Clamping before the cast keeps the conversion defined. 2.9 becomes 2 and -1.5 becomes -1.
    const double t = std::isinf(d) ? lowest : std::clamp(std::trunc(d), lowest, highest);
    const auto v = static_cast<std::int64_t>(t);
    if (info.IsDefined(v)) return v;
    return std::nullopt;
}

} // namespace

void ThrowCast() {
    throw System::InvalidCastException("Specified cast is not valid.");
}
void ThrowNull() {
    throw System::NullReferenceException("Object reference not set to an instance of an object.");
}

std::int32_t DecodeInt(const Value& data) {
    return P().intEncoder.Decode(data);
}

std::int64_t DecodeLong(const Value& data) {
    switch (data.GetKind()) {
    case Value::Kind::Null:
        // ThrowNull does not return, so this case cannot run on into the next one.
        ThrowNull();
    case Value::Kind::Long:
    case Value::Kind::Double:
    case Value::Kind::Int:
    case Value::Kind::UInt:
        return P().longEncoder.Decode(data);
    case Value::Kind::Float:
        // Widening a float to double is exact, so rounding happens once, in the encoder: 2.5f
        // arrives as 2.5 and gives 2.
        return P().longEncoder.Decode(Value(static_cast<double>(*data.As<float>())));
    default:
        ThrowCast();
    }
}

float DecodeFloat(const Value& data) {
    return P().floatEncoder.Decode(data);
}

double DecodeDouble(const Value& data) {
    switch (data.GetKind()) {
    case Value::Kind::Null:
        ThrowNull();
    case Value::Kind::Double:
    case Value::Kind::Float:
    case Value::Kind::Int:
    case Value::Kind::UInt:
        return P().doubleEncoder.Decode(data);
    default:
        ThrowCast();
    }
}

bool DecodeBool(const Value& data) {
    return P().boolEncoder.Decode(data);
}

std::optional<std::string> DecodeString(const Value& data) {
    return P().stringEncoder.Decode(data);
}

System::DateTime DecodeDateTime(const Value& data) {
    return P().dateTimeEncoder.Decode(data);
}

Value EncodeFloat(float data) {
    return P().floatEncoder.Encode(data);
}
Value EncodeDouble(double data) {
    return P().doubleEncoder.Encode(data);
}
Value EncodeDateTime(const System::DateTime& data) {
    return P().dateTimeEncoder.Encode(data);
}

// Null returns at once and never becomes "Unknown"; the caller decides what an absent value means.
// A refused text or number, and a kind not listed such as a long or a boolean, goes on to the
// fallback at the end.
std::optional<std::int64_t> DecodeEnum(const KorvaneModules::JSON::EnumInfo& info, const Value& data) {
    std::optional<std::int64_t> result;
    switch (data.GetKind()) {
    case Value::Kind::Null:
        return std::nullopt;
    case Value::Kind::String:
        result = EnumFromText(info, *data.AsString());
        break;
    case Value::Kind::Double:
        result = EnumFromNumber(info, *data.As<double>());
        break;
    case Value::Kind::Float:
        result = EnumFromNumber(info, *data.As<float>());
        break;
    case Value::Kind::Int:
        if (info.IsDefined(*data.As<std::int32_t>())) result = *data.As<std::int32_t>();
        break;
    default:
        break;
    }
    if (result) return result;
    // With a member Unknown = 0, a text that names no member decodes to 0; without such a member
    // the result is none.
    if (const std::int64_t* unknown = info.Find("Unknown")) return *unknown;
    return std::nullopt;
}

Value EncodeEnum(const KorvaneModules::JSON::EnumInfo& info, std::int64_t value) {
    // For members 1 and 4, the combination 5 is written as the text "5", which reads back as 5.
    // Written as an integer it would fail the member check in DecodeEnum.
    if (info.IsDefined(value)) return Value(static_cast<std::int32_t>(value));
    return Value(System::NumberText::ToString(value));
}

} // namespace Rules

} // namespace Codecs
