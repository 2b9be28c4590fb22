#pragma once

// The value rules every registered codec shares. Decoding a value the rule refuses throws:
// System::InvalidCastException (wrong kind), System::NullReferenceException (null for a value, an
// enumeration that names nothing), System::OverflowException (a number out of the member's range)
// and System::FormatException (a text that is no date).

#include "core/json/Encoders.h"
#include "core/json/Value.h"
#include "platform/system/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KorvaneModules::JSON {
class EnumInfo;
}

namespace Codecs {

using KorvaneModules::JSON::Value;

// The primitive encoders the codecs go through, one instance each, in slot order.
struct PrimitiveEncoders {
    const KorvaneModules::JSON::BoolEncoder boolEncoder;
    const KorvaneModules::JSON::NullableBoolEncoder nullableBoolEncoder;
    const KorvaneModules::JSON::ColorEncoder colorEncoder;
    const KorvaneModules::JSON::DoubleEncoder doubleEncoder;
    const KorvaneModules::JSON::NullableDoubleEncoder nullableDoubleEncoder;
    const KorvaneModules::JSON::FloatEncoder floatEncoder;
    const KorvaneModules::JSON::NullableFloatEncoder nullableFloatEncoder;
    const KorvaneModules::JSON::HashtableEncoder hashtableEncoder;
    const KorvaneModules::JSON::IntEncoder intEncoder;
    const KorvaneModules::JSON::NullableIntEncoder nullableIntEncoder;
    const KorvaneModules::JSON::LongEncoder longEncoder;
    const KorvaneModules::JSON::NullableLongEncoder nullableLongEncoder;
    const KorvaneModules::JSON::MiniJsonValueEncoder miniJsonValueEncoder;
    const KorvaneModules::JSON::StringEncoder stringEncoder;
    const KorvaneModules::JSON::UIntEncoder uintEncoder;
    const KorvaneModules::JSON::NullableUIntEncoder nullableUintEncoder;
    const KorvaneModules::JSON::DateTimeEncoder dateTimeEncoder;

    static const PrimitiveEncoders& Shared();
};

namespace Rules {

// Halves round to even; decimal text reads as its number and any other text as 0; a long, a
// boolean, an object or an array is a cast failure.
std::int32_t DecodeInt(const Value& data);
// A number (halves to even) or a long; text is a cast failure.
std::int64_t DecodeLong(const Value& data);
// A float unchanged or a number narrowed; a long or text is a cast failure.
float DecodeFloat(const Value& data);
// A number; a long or text is a cast failure.
double DecodeDouble(const Value& data);
bool DecodeBool(const Value& data);
// Absent stays absent; any other value becomes its text form.
std::optional<std::string> DecodeString(const Value& data);
System::DateTime DecodeDateTime(const Value& data);

Value EncodeFloat(float data);
Value EncodeDouble(double data);
Value EncodeDateTime(const System::DateTime& data);

// The enumeration's number, or none: a member name (or several, comma-separated, for their bits),
// decimal text (even of an undefined number), a number truncated toward zero that names a member,
// a 32-bit integer that names a member, else the member "Unknown" when there is one.
std::optional<std::int64_t> DecodeEnum(const KorvaneModules::JSON::EnumInfo& info, const Value& data);
// The enumeration's number as a 32-bit integer when a member has it; any other value (a decimal
// text from outside, a combination of flags) as its decimal text, the one form of it that
// DecodeEnum reads back.
Value EncodeEnum(const KorvaneModules::JSON::EnumInfo& info, std::int64_t value);

[[noreturn]] void ThrowCast();
[[noreturn]] void ThrowNull();

} // namespace Rules

} // namespace Codecs
