/*
 * Converts between C++ storage and table-form Values, driven by type descriptors.
 * EncoderRepository::Get picks an encoder for a descriptor and caches it by the descriptor's
 * address; EncodeAt then reads a typed value at an untyped address, and DecodeInto writes one
 * there. ObjectEncoder walks a record through a Plan that pairs keys with field encoders, while
 * lists and dictionaries ask the repository for their element encoder, so nesting is handled by
 * recursion. Descriptors and the repository must outlive the encoders, which hold references to
 * them. A type without an encoder yields a null pointer and fails only when Require meets it.
 */
#include "core/json/Encoders.h"

#include "core/json/JsonException.h"
#include "core/json/MiniJSONValue.h"
#include "core/json/Record.h"
#include "core/json/TypeInfoCache.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "platform/system/NumberText.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace KorvaneModules::JSON {

namespace {

constexpr const char* kInvalidCast = "Specified cast is not valid.";
constexpr const char* kNullReference = "Object reference not set to an instance of an object.";
constexpr const char* kNoEncoder = "No encoder found!";
constexpr const char* kDerivedWithoutId = "Attempting to serialize a derived class without a JsonType "
                                          "attribute or JsonOmitValidation attribute! This "
                                          "will break during deserialization.";

[[noreturn]] void ThrowInvalidCast() {
    throw System::InvalidCastException(kInvalidCast);
}
[[noreturn]] void ThrowNull() {
    throw System::NullReferenceException(kNullReference);
}

// The text form of a table value, as the value's own ToString gives it in the invariant culture.
std::string TextForm(const Value& v) {
    // Texts, colours, dates and enums are all decoded through this form, so a number in the table
    // can stand where a text is expected: the Int 5 becomes "5". Callers that allow an absent
    // value must test for null first, because null throws here.
    switch (v.GetKind()) {
    case Value::Kind::Null:
        ThrowNull();
    case Value::Kind::Bool:
        return *v.As<bool>() ? "True" : "False";
    case Value::Kind::Int:
        return System::NumberText::ToString(static_cast<std::int64_t>(*v.As<std::int32_t>()));
    case Value::Kind::UInt:
        return System::NumberText::ToString(static_cast<std::uint64_t>(*v.As<std::uint32_t>()));
    case Value::Kind::Long:
        return System::NumberText::ToString(*v.As<std::int64_t>());
    case Value::Kind::Float:
        return System::NumberText::ToString(*v.As<float>());
    case Value::Kind::Double:
        return System::NumberText::ToString(*v.As<double>());
    case Value::Kind::String:
        return *v.AsString();
    case Value::Kind::Array:
        // A container gives its type name, not its contents, so a text field that meets an array
        // receives this fixed text.
        return "System.Collections.ArrayList";
    case Value::Kind::Object:
        return "System.Collections.Hashtable";
    }
    return {};
}

// Nearest integer, halves to the even neighbour; out of range (after rounding) is an overflow.
template <class I> I RoundToInteger(double d, const char* typeName) {
    // nearbyint follows the current rounding mode, which is half-to-even by default: 2.5 gives 2
    // and 3.5 gives 4. The range is tested after rounding, so 2147483647.4 still fits an Int32
    // while 2147483647.5 rounds to 2147483648 and overflows.
    const double r = std::nearbyint(d);
    bool inRange;
    if constexpr (std::is_same_v<I, std::int64_t>) {
        // The largest int64, 2^63 - 1, has no exact double and would round up to 2^63. The upper
        // bound is therefore 2^63 itself, excluded; the lower bound -2^63 is exact and included.
        inRange = r >= -9223372036854775808.0 && r < 9223372036854775808.0;
    } else {
        // Both limits of a 32-bit integer are exact as doubles, so they can be compared
        // inclusively.
        inRange = r >= static_cast<double>(std::numeric_limits<I>::min()) &&
                  r <= static_cast<double>(std::numeric_limits<I>::max());
    }
    // NaN fails both comparisons and so ends here too. The test has to come before the cast, since
    // casting an out-of-range double to an integer is undefined.
    if (!inRange)
        throw System::OverflowException(
            System::Format("Value was either too large or too small for an {0}.", typeName));
    return static_cast<I>(r);
}

// Casting a double beyond the float range is undefined, so such values become an infinity of the
// same sign: 1e39 gives +infinity. NaN is tested first because it would fail both range
// comparisons and reach the cast.
float NarrowToFloat(double d) {
    if (std::isnan(d)) return std::numeric_limits<float>::quiet_NaN();
    if (d > static_cast<double>(FLT_MAX)) return std::numeric_limits<float>::infinity();
    if (d < -static_cast<double>(FLT_MAX)) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

// Finds the record behind a descriptor held by value or by reference. Null means that the type is
// not a record, which EncodeElement uses to skip its polymorphism checks.
const RecordInfo* DeclaredRecord(const TypeDescriptor& t) {
    if (t.kind == TypeKind::RecordRef) return t.inner->record ? t.inner->record() : nullptr;
    if (t.kind == TypeKind::Record) return t.record ? t.record() : nullptr;
    return nullptr;
}

// Plans and the repository may hold a null encoder for an unsupported type. Checking at the point
// of use lets a record with such a field still be decoded when the table lacks that field's key.
const IEncoder& Require(const IEncoder* e) {
    if (e == nullptr) throw JsonException(kNoEncoder);
    return *e;
}

// std::optional of a text, list, dictionary or table: absent stays absent, anything else goes to
// the encoder of the wrapped type.
class NullableReferenceEncoder final : public IEncoder {
public:
    // Both arguments are kept as references; the repository owns the inner encoder and keeps it as
    // long as this one.
    NullableReferenceEncoder(const TypeDescriptor& t, const IEncoder& inner) : t_(t), inner_(inner) {}
    Value EncodeAt(const void* storage) const override {
        const void* p = t_.get(storage);
        return p ? inner_.EncodeAt(p) : Value();
    }
    void DecodeInto(const Value& data, void* storage) const override {
        if (data.IsNull()) {
            t_.reset(storage);
            return;
        }
        // emplace makes the wrapped value first and returns its address, so the inner encoder
        // always writes into a living object.
        inner_.DecodeInto(data, t_.emplace(storage));
    }

private:
    const TypeDescriptor& t_;
    const IEncoder& inner_;
};

// std::shared_ptr to a record: null is absent; decoding builds the type the table names.
class RecordRefEncoder final : public IEncoder, public IPolymorphicEncoder {
public:
    RecordRefEncoder(const TypeDescriptor& t, ObjectEncoder& objectEncoder)
        : t_(t), objectEncoder_(objectEncoder) {}
    // An empty pointer reaches the object encoder as a null address, which EncodeInternal turns
    // into a null Value.
    Value EncodeAt(const void* storage) const override { return objectEncoder_.Encode(t_.get(storage)); }
    Value EncodeWithPolymorphism(const void* storage) const override {
        return objectEncoder_.EncodeWithPolymorphism(t_.get(storage));
    }
    void DecodeInto(const Value& data, void* storage) const override {
        DecodedRecord decoded = objectEncoder_.Decode(data);
        // No object comes back for a null value and also for a type id that the declared type does
        // not accept; both leave the field empty.
        if (!decoded.object) {
            t_.reset(storage);
            return;
        }
        const RecordInfo* declared = t_.inner->record();
        // The object may be of a derived type, while the field needs the address of its declared
        // base part, which can differ. The address is computed before the next line moves the
        // ownership away.
        void* typed = decoded.type->UpcastTo(decoded.object.get(), *declared);
        t_.assignRef(storage, std::move(decoded.object), typed);
    }

private:
    const TypeDescriptor& t_;
    ObjectEncoder& objectEncoder_;
};

} // namespace

// ---- primitives ---------------------------------------------------------------------------------

std::optional<std::string> StringEncoder::Decode(const Value& data) const {
    if (data.IsNull()) return std::nullopt;
    // Texts are taken as they are; other kinds go through TextForm, so the Bool true is read as
    // "True".
    if (const std::string* s = data.AsString()) return *s;
    return TextForm(data);
}
Value StringEncoder::EncodeAt(const void* storage) const {
    return Value(*static_cast<const std::string*>(storage));
}
// A plain string cannot be absent, so null becomes the empty text. An optional string keeps the
// difference, because NullableReferenceEncoder handles null before calling this.
void StringEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<std::string*>(storage) = Decode(data).value_or(std::string());
}

// Nothing is converted: the text "true" or the number 1 is an invalid cast, and null is a
// null-reference error.
bool BoolEncoder::Decode(const Value& data) const {
    if (data.IsNull()) ThrowNull();
    if (const bool* b = data.As<bool>()) return *b;
    ThrowInvalidCast();
}
Value BoolEncoder::EncodeAt(const void* storage) const {
    return Value(*static_cast<const bool*>(storage));
}
void BoolEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<bool*>(storage) = Decode(data);
}

std::optional<bool> NullableBoolEncoder::Decode(const Value& data) const {
    if (data.IsNull()) return std::nullopt;
    // The call must name the base class. A bare Decode would find this function again and recurse
    // without end. The other nullable number encoders follow the same pattern.
    return BoolEncoder::Decode(data);
}
Value NullableBoolEncoder::EncodeAt(const void* storage) const {
    return Encode(*static_cast<const std::optional<bool>*>(storage));
}
void NullableBoolEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<std::optional<bool>*>(storage) = Decode(data);
}

// Accepts an Int, a numeric text or a Double, which is rounded. The remaining kinds, Long and UInt
// among them, are an invalid cast, even if their value would fit.
std::int32_t IntEncoder::Decode(const Value& data) const {
    switch (data.GetKind()) {
    case Value::Kind::Int:
        return *data.As<std::int32_t>();
    case Value::Kind::String:
        // A text that does not parse counts as 0 instead of failing: "12" gives 12 and "abc" gives
        // 0.
        return System::NumberText::ParseInt32(*data.AsString()).value_or(0);
    case Value::Kind::Double:
        return RoundToInteger<std::int32_t>(*data.As<double>(), "Int32");
    case Value::Kind::Null:
        ThrowNull();
    default:
        ThrowInvalidCast();
    }
}
Value IntEncoder::EncodeAt(const void* storage) const {
    return Value(*static_cast<const std::int32_t*>(storage));
}
void IntEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<std::int32_t*>(storage) = Decode(data);
}

std::optional<std::int32_t> NullableIntEncoder::Decode(const Value& data) const {
    if (data.IsNull()) return std::nullopt;
    return IntEncoder::Decode(data);
}
Value NullableIntEncoder::EncodeAt(const void* storage) const {
    return Encode(*static_cast<const std::optional<std::int32_t>*>(storage));
}
void NullableIntEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<std::optional<std::int32_t>*>(storage) = Decode(data);
}

std::uint32_t UIntEncoder::Decode(const Value& data) const {
    switch (data.GetKind()) {
    case Value::Kind::UInt:
        return *data.As<std::uint32_t>();
    case Value::Kind::Double:
        return RoundToInteger<std::uint32_t>(*data.As<double>(), "UInt32");
    case Value::Kind::Null:
        ThrowNull();
    default:
        ThrowInvalidCast();
    }
}
Value UIntEncoder::EncodeAt(const void* storage) const {
    return Value(*static_cast<const std::uint32_t*>(storage));
}
void UIntEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<std::uint32_t*>(storage) = Decode(data);
}

std::optional<std::uint32_t> NullableUIntEncoder::Decode(const Value& data) const {
    if (data.IsNull()) return std::nullopt;
    return UIntEncoder::Decode(data);
}
Value NullableUIntEncoder::EncodeAt(const void* storage) const {
    return Encode(*static_cast<const std::optional<std::uint32_t>*>(storage));
}
void NullableUIntEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<std::optional<std::uint32_t>*>(storage) = Decode(data);
}

// Other values pass through and are stored with the widening conversions a property store allows
// (a 32-bit number into a 64-bit property); absent stores zero.
std::int64_t LongEncoder::Decode(const Value& data) const {
    switch (data.GetKind()) {
    case Value::Kind::Long:
        return *data.As<std::int64_t>();
    case Value::Kind::Double:
        // A Double holds whole numbers exactly only up to 2^53, so a larger one may have lost its
        // low digits before it arrives here.
        return RoundToInteger<std::int64_t>(*data.As<double>(), "Int64");
    case Value::Kind::Int:
        return *data.As<std::int32_t>();
    case Value::Kind::UInt:
        return *data.As<std::uint32_t>();
    // Null gives zero here, where the 32-bit encoders throw. NullableLongEncoder tests for null
    // beforehand, so an optional field still becomes absent.
    case Value::Kind::Null:
        return 0;
    default:
        ThrowInvalidCast();
    }
}
Value LongEncoder::EncodeAt(const void* storage) const {
    return Value(*static_cast<const std::int64_t*>(storage));
}
void LongEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<std::int64_t*>(storage) = Decode(data);
}

std::optional<std::int64_t> NullableLongEncoder::Decode(const Value& data) const {
    if (data.IsNull()) return std::nullopt;
    return LongEncoder::Decode(data);
}
Value NullableLongEncoder::EncodeAt(const void* storage) const {
    return Encode(*static_cast<const std::optional<std::int64_t>*>(storage));
}
void NullableLongEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<std::optional<std::int64_t>*>(storage) = Decode(data);
}

// JSON has no notation for NaN or the infinities, so they are written as 0 and do not survive a
// round trip.
Value FloatEncoder::Encode(float data) const {
    return Value(std::isfinite(data) ? data : 0.0f);
}
// Only Float and Double are accepted; an integer kind is an invalid cast, although DoubleEncoder
// takes it.
float FloatEncoder::Decode(const Value& data) const {
    switch (data.GetKind()) {
    case Value::Kind::Float:
        return *data.As<float>();
    case Value::Kind::Double:
        return NarrowToFloat(*data.As<double>());
    case Value::Kind::Null:
        ThrowNull();
    default:
        ThrowInvalidCast();
    }
}
Value FloatEncoder::EncodeAt(const void* storage) const {
    return Encode(*static_cast<const float*>(storage));
}
void FloatEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<float*>(storage) = Decode(data);
}

std::optional<float> NullableFloatEncoder::Decode(const Value& data) const {
    if (data.IsNull()) return std::nullopt;
    return FloatEncoder::Decode(data);
}
Value NullableFloatEncoder::EncodeAt(const void* storage) const {
    return Encode(*static_cast<const std::optional<float>*>(storage));
}
void NullableFloatEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<std::optional<float>*>(storage) = Decode(data);
}

// Non-finite numbers become 0, as in FloatEncoder.
Value DoubleEncoder::Encode(double data) const {
    return Value(std::isfinite(data) ? data : 0.0);
}
// Every numeric kind is accepted, and null gives zero as in LongEncoder. Bool, texts and
// containers are an invalid cast.
double DoubleEncoder::Decode(const Value& data) const {
    switch (data.GetKind()) {
    case Value::Kind::Double:
        return *data.As<double>();
    case Value::Kind::Long:
        // Long is the one kind here that can lose precision: beyond 2^53 it is rounded to a
        // neighbouring double.
        return static_cast<double>(*data.As<std::int64_t>());
    case Value::Kind::Int:
        return *data.As<std::int32_t>();
    case Value::Kind::UInt:
        return *data.As<std::uint32_t>();
    case Value::Kind::Float:
        return *data.As<float>();
    case Value::Kind::Null:
        return 0;
    default:
        ThrowInvalidCast();
    }
}
Value DoubleEncoder::EncodeAt(const void* storage) const {
    return Encode(*static_cast<const double*>(storage));
}
void DoubleEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<double*>(storage) = Decode(data);
}

std::optional<double> NullableDoubleEncoder::Decode(const Value& data) const {
    if (data.IsNull()) return std::nullopt;
    return DoubleEncoder::Decode(data);
}
Value NullableDoubleEncoder::EncodeAt(const void* storage) const {
    return Encode(*static_cast<const std::optional<double>*>(storage));
}
void NullableDoubleEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<std::optional<double>*>(storage) = Decode(data);
}

Value HashtableEncoder::EncodeAt(const void* storage) const {
    return Value(*static_cast<const Hashtable*>(storage));
}
// Null empties the target and a table replaces its whole content; nothing is merged. A value of
// another kind throws before the target is touched.
void HashtableEncoder::DecodeInto(const Value& data, void* storage) const {
    auto& target = *static_cast<Hashtable*>(storage);
    if (data.IsNull()) {
        target.clear();
    } else if (const Hashtable* h = data.AsObject()) {
        target = *h;
    } else {
        ThrowInvalidCast();
    }
}

// Writes eight upper-case hex digits in the order red, green, blue, alpha, without a prefix, which
// StringToColor reads back.
Value ColorEncoder::Encode(const Engine::Color& data) const {
    auto channel = [](float c) {
        float clamped = c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
        // NaN passes through the clamp unchanged, since both of its comparisons are false, and
        // needs this test of its own before the conversion to an integer.
        if (std::isnan(c)) clamped = 0.0f;
        // A channel of 0.5 gives 127.5, which rounds to the even 128 and is written as "80".
        return static_cast<unsigned>(std::nearbyint(clamped * 255.0f));
    };
    static constexpr char kHexUpper[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(8);
    for (float c : {data.r, data.g, data.b, data.a}) {
        unsigned b = channel(c);
        s.push_back(kHexUpper[b >> 4]);
        s.push_back(kHexUpper[b & 15]);
    }
    return Value(std::move(s));
}

// Reads RRGGBB or RRGGBBAA with an optional "#" or "0x". "#FF8000" loses its mark, gains "FF" and
// gives red 1, green 128/255, blue 0 and alpha 1. Unreadable text gives a fully transparent black
// and does not throw.
Engine::Color ColorEncoder::StringToColor(std::string text) {
    auto removeAll = [&](std::string_view what) {
        std::string out;
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size();) {
            // Near the end of the text compare sees fewer characters than it looks for, which
            // simply does not match, so no bounds check is needed.
            if (text.compare(i, what.size(), what) == 0) {
                i += what.size();
            } else {
                out.push_back(text[i++]);
            }
        }
        text = std::move(out);
    };
    // The marks are removed wherever they occur, not just at the front. The match is
    // case-sensitive, so an upper-case "0X" stays and makes a digit test below fail.
    removeAll("0x");
    removeAll("#");
    // Six digits carry no alpha, so the colour is made opaque.
    if (text.size() == 6) text += "FF";
    // Shorter texts are refused here, which keeps the indexing below in range; characters after
    // the eighth are ignored.
    if (text.size() < 8) return Engine::Color(0, 0, 0, 0);
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    float channels[4];
    for (int i = 0; i < 4; ++i) {
        int hi = digit(text[static_cast<std::size_t>(i * 2)]);
        int lo = digit(text[static_cast<std::size_t>(i * 2 + 1)]);
        if (hi < 0 || lo < 0) return Engine::Color(0, 0, 0, 0);
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

// Going through TextForm means that an Int such as 112233 is read as the hex digits "112233". Null
// throws instead of giving a default colour.
Engine::Color ColorEncoder::Decode(const Value& data) const {
    return StringToColor(TextForm(data));
}
Value ColorEncoder::EncodeAt(const void* storage) const {
    return Encode(*static_cast<const Engine::Color*>(storage));
}
void ColorEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<Engine::Color*>(storage) = Decode(data);
}

Value DateTimeEncoder::Encode(const System::DateTime& data) const {
    return Value(data.ToString());
}
// Null fails in TextForm with a null-reference error, and a text that does not parse is a format
// error; no default date is substituted.
System::DateTime DateTimeEncoder::Decode(const Value& data) const {
    std::string text = TextForm(data);
    if (auto parsed = System::DateTime::TryParse(text)) return *parsed;
    throw System::FormatException(
        System::Format("String '{0}' was not recognized as a valid DateTime.", text));
}

EnumEncoder::EnumEncoder(const TypeDescriptor& type) : t(type) {}

// Tries the value as a number, then as a member name, then falls back to a member called
// "Unknown". An empty result means that nothing fitted, and each DecodeInto decides what to store
// then: EnumEncoder writes 0 and NullableEnumEncoder leaves the field absent.
std::optional<std::int64_t> EnumEncoder::Decode(const Value& data) const {
    if (data.IsNull()) ThrowNull();
    const std::string text = TextForm(data);
    const EnumInfo* info = t.enumInfo ? t.enumInfo() : nullptr;
    if (auto number = System::NumberText::ParseInt32(text)) {
        // A flags enum accepts undefined numbers, since a combination such as 1 | 4 = 5 need not
        // be a member itself. For a plain enum an undefined number is no result, and the "Unknown"
        // member is not tried.
        if (info != nullptr && !info->isFlags && !info->IsDefined(*number)) return std::nullopt;
        return *number;
    }
    if (info != nullptr) {
        if (const std::int64_t* m = info->Find(text)) return *m;
        if (const std::int64_t* unknown = info->Find("Unknown")) return *unknown;
    }
    return std::nullopt;
}
Value EnumEncoder::EncodeAt(const void* storage) const {
    return Encode(t.enumGet(storage));
}
void EnumEncoder::DecodeInto(const Value& data, void* storage) const {
    t.enumSet(storage, Decode(data).value_or(0));
}

// The base class works on the enum inside the optional, so t describes the inner type, and
// nullable_ describes the optional around it.
NullableEnumEncoder::NullableEnumEncoder(const TypeDescriptor& nullable)
    : EnumEncoder(*nullable.inner), nullable_(nullable) {}
Value NullableEnumEncoder::EncodeAt(const void* storage) const {
    const void* p = nullable_.get(storage);
    return p ? Encode(t.enumGet(p)) : Value();
}
void NullableEnumEncoder::DecodeInto(const Value& data, void* storage) const {
    // The null test comes first because the base Decode throws on null.
    std::optional<std::int64_t> v = data.IsNull() ? std::nullopt : Decode(data);
    if (!v) {
        nullable_.reset(storage);
        return;
    }
    t.enumSet(nullable_.emplace(storage), *v);
}

// Only a table or an array may be written. Decode makes no such check, so a value holding a plain
// number can be read but not encoded again.
Value MiniJsonValueEncoder::Encode(const MiniJSONValue& data) const {
    const Value& v = data.IncomingValue;
    if (v.IsNull()) throw JsonException("MiniJsonValue data cannot be null");
    if (v.AsArray() == nullptr && v.AsObject() == nullptr)
        throw JsonException("MiniJsonValue expects data to be either ArrayList or Hashtable");
    return v;
}
MiniJSONValue MiniJsonValueEncoder::Decode(const Value& data) const {
    return MiniJSONValue(data);
}
Value MiniJsonValueEncoder::EncodeAt(const void* storage) const {
    return Encode(*static_cast<const MiniJSONValue*>(storage));
}
void MiniJsonValueEncoder::DecodeInto(const Value& data, void* storage) const {
    *static_cast<MiniJSONValue*>(storage) = Decode(data);
}

// ---- records ------------------------------------------------------------------------------------

struct ObjectEncoder::Plan {
    // One field as the encode and decode loops need it. The encoder may be null for an unsupported
    // type. The polymorphic pointer is the same encoder seen through its other interface, or null
    // if it has none, so that the cast is done once per plan and not once per record.
    struct Property {
        const FieldInfo* field;
        const IEncoder* encoder;
        const IPolymorphicEncoder* polymorphic;
        bool omitIfNull;
        bool isPolymorphic;
    };
    // The JsonTypes version this plan was built for; GetPlan rebuilds when it no longer matches.
    std::uint64_t version = 0;
    std::vector<Property> properties;
    // Maps a key to its index in properties. The views point at the FieldInfo keys, which must
    // therefore outlive the plan.
    std::unordered_map<std::string_view, std::size_t> byKey;
};

ObjectEncoder::ObjectEncoder(const TypeDescriptor& declaredType, EncoderRepository& encoderRepository)
    : declaredType_(declaredType), encoderRepository_(encoderRepository) {
    // The declared type's id is looked up once and kept, for EncodeInternal to compare with the id
    // of the actual type.
    if (declaredType_.record != nullptr)
        declaredTypeId_ = encoderRepository_.GetTypeInfoCache().GetTypeIdFromType(*declaredType_.record());
}

// Defined here and not inline because destroying the owned plans needs the complete Plan type.
ObjectEncoder::~ObjectEncoder() = default;

const RecordInfo& ObjectEncoder::Record() const {
    if (declaredType_.record == nullptr) throw JsonException(kNoEncoder);
    return *declaredType_.record();
}

// Returns the current plan and builds it on first use or after the type registry has changed. The
// usual case is one atomic load without a lock; the mutex only serialises building.
const ObjectEncoder::Plan& ObjectEncoder::GetPlan() const {
    // Read before the metadata: if the registry changes during the build, the plan carries the
    // older number and the next call replaces it.
    const std::uint64_t version = JsonTypes::Version();
    const Plan* plan = plan_.load(std::memory_order_acquire);
    if (plan != nullptr && plan->version == version) return *plan;
    std::lock_guard lock(planMutex_);
    // Another thread may have finished the same plan while this one waited for the mutex.
    plan = plan_.load(std::memory_order_relaxed);
    if (plan != nullptr && plan->version == version) return *plan;
    auto metadatas = encoderRepository_.GetTypeInfoCache().GetPropertyMetadatas(Record());
    auto made = std::make_unique<Plan>();
    made->version = version;
    made->properties.reserve(metadatas->size());
    for (const auto& [key, m] : *metadatas) {
        // This takes the repository's lock while planMutex_ is held. The repository must never ask
        // for a plan under its own lock, or the two could deadlock.
        const IEncoder* e = encoderRepository_.Get(*m.propertyInfo->type);
        made->byKey.emplace(m.propertyInfo->key, made->properties.size());
        made->properties.push_back(
            {m.propertyInfo, e, dynamic_cast<const IPolymorphicEncoder*>(e), m.omitIfNull, m.isPolymorphic});
    }
    // A replaced plan may still be read by another thread: it is kept until the encoder dies.
    if (planOwner_) retiredPlans_.push_back(std::move(planOwner_));
    planOwner_ = std::move(made);
    // The release store pairs with the acquire load above, so a thread that sees the pointer also
    // sees the filled plan.
    plan_.store(planOwner_.get(), std::memory_order_release);
    return *planOwner_;
}

// Without polymorphism the record is written as its declared type, and fields of a derived class
// are left out. With it, the run-time type is found and its fields are written, with a type id
// where that is needed to read them back.
Value ObjectEncoder::EncodeInternal(const void* record, bool usePolymorphism) const {
    if (record == nullptr) return Value();
    const RecordInfo& declared = Record();
    if (!usePolymorphism) {
        // The hook may change the record just before it is read, hence the cast; the object behind
        // the pointer must not be truly const.
        if (declared.preSerialize) declared.preSerialize(const_cast<void*>(record));
        return EncodeFields(record, nullptr); // the walked type is the declared one: no type key
    }
    const RecordInfo* walked = &declared;
    const void* p = record;
    if (declared.runtimeType(record) != declared.type) {
        const TypeDescriptor* d = Detail::FindRuntimeType(declared.runtimeType(record));
        if (d == nullptr || d->record == nullptr) throw JsonException(kNoEncoder);
        walked = d->record();
        // Field addresses are counted from the start of the actual type, which need not be where
        // its declared base part lies.
        p = declared.mostDerived(record);
    }
    if (walked->preSerialize) walked->preSerialize(const_cast<void*>(p));
    std::optional<std::string> id = encoderRepository_.GetTypeInfoCache().GetTypeIdFromType(*walked);
    const ObjectEncoder& encoder =
        walked == &declared ? *this : encoderRepository_.GetObjectEncoder(*walked->descriptor);
    // The id is written only where the declared type alone would not tell it. With declared id
    // "a", an actual "b" adds "_type_": "b", while an actual "a" adds nothing.
    return encoder.EncodeFields(p, id != declaredTypeId_ ? &id : nullptr);
}

Value ObjectEncoder::EncodeFields(const void* record, const std::optional<std::string>* idToWrite) const {
    const Plan& plan = GetPlan();
    Hashtable ht;
    ht.reserve(plan.properties.size() + (idToWrite ? 1 : 0));
    // The type key goes in before the fields. A null pointer means no key at all, while a pointer
    // to an empty optional writes the key with a null value.
    if (idToWrite != nullptr) ht.Append("_type_", *idToWrite ? Value(**idToWrite) : Value());
    for (const Plan::Property& property : plan.properties) {
        const IEncoder& encoder = Require(property.encoder);
        const void* address = property.field->Address(record);
        Value v = property.isPolymorphic && property.polymorphic
                      ? property.polymorphic->EncodeWithPolymorphism(address)
                      : encoder.EncodeAt(address);
        // Only null is left out: a zero, false or empty text is still written. A null without
        // omitIfNull is written as an explicit null.
        if (v.IsNull() && property.omitIfNull) continue;
        ht.Append(property.field->key, std::move(v));
    }
    return Value(std::move(ht));
}

namespace {

// The type a table asks for: the declared one, the one its "$type" (else "_type_") id names, or
// null when the id names no type the declared one accepts.
const RecordInfo* ActualType(const Hashtable& ht, const RecordInfo& declared, TypeInfoCache& cache) {
    // Both keys are accepted when reading, although EncodeFields writes "_type_".
    const Value* id = ht.Find("$type");
    if (id == nullptr) id = ht.Find("_type_");
    if (id == nullptr) return &declared;
    // An explicit null id is not the same as a missing one: missing means the declared type, null
    // means no type.
    if (id->IsNull()) return nullptr;
    const std::string* text = id->AsString();
    if (text == nullptr) ThrowInvalidCast();
    return cache.GetType(*text, declared);
}

} // namespace

// Walks the table and not the plan: unknown keys are skipped, and fields the table does not
// mention keep their value. On a record that already has content this works as a merge.
void ObjectEncoder::Fill(const Hashtable& ht, void* record) const {
    const Plan& plan = GetPlan();
    for (const auto& [key, value] : ht) {
        auto it = plan.byKey.find(key);
        if (it == plan.byKey.end()) continue;
        const Plan::Property& property = plan.properties[it->second];
        Require(property.encoder).DecodeInto(value, property.field->Address(record));
    }
}

// Creates a new object of the type the table asks for. The result is empty for null and for an
// unaccepted type id; a value that is not a table throws.
DecodedRecord ObjectEncoder::Decode(const Value& data) const {
    if (data.IsNull()) return {};
    const Hashtable* ht = data.AsObject();
    if (ht == nullptr) ThrowInvalidCast();
    const RecordInfo* actual = ActualType(*ht, Record(), encoderRepository_.GetTypeInfoCache());
    if (actual == nullptr) return {};
    if (actual->descriptor->create == nullptr)
        throw System::InvalidOperationException(
            System::Format("Cannot create an instance of {0}.", actual->fullName));
    std::shared_ptr<void> object = actual->descriptor->create();
    // Types are compared by the address of their RecordInfo, so record() must return the same
    // object on each call. A derived type is filled by its own encoder, since this one's plan
    // lacks the added fields.
    const ObjectEncoder& encoder =
        actual == &Record() ? *this : encoderRepository_.GetObjectEncoder(*actual->descriptor);
    encoder.Fill(*ht, object.get());
    // The hook runs once all the fields are in place, so it can rely on the decoded content.
    if (actual->postDeserialize) actual->postDeserialize(object.get());
    return {std::move(object), actual};
}

// Fills an existing object in place and ignores any type id in the table. Null leaves the object
// untouched and returns false.
bool ObjectEncoder::Decode(const Value& data, void* objectToApplyHashtableTo) const {
    if (data.IsNull()) return false;
    const Hashtable* ht = data.AsObject();
    if (ht == nullptr) ThrowInvalidCast();
    ApplyTable(*ht, objectToApplyHashtableTo);
    return true;
}

void ObjectEncoder::ApplyTable(const Hashtable& ht, void* record) const {
    Fill(ht, record);
    const RecordInfo& r = Record();
    if (r.postDeserialize) r.postDeserialize(record);
}

// Writes the declared type's id whenever it has one, since no surrounding field tells a reader the
// type. The record must not be null, and its run-time type is not examined.
Value ObjectEncoder::EncodeTopLevel(const void* record) const {
    const RecordInfo& r = Record();
    if (r.preSerialize) r.preSerialize(const_cast<void*>(record));
    std::optional<std::string> id = encoderRepository_.GetTypeInfoCache().GetTypeIdFromType(r);
    return EncodeFields(record, id ? &id : nullptr);
}

void ObjectEncoder::DecodeInto(const Value& data, void* storage) const {
    // Resetting first makes this a replacement: fields missing from the table get their default
    // instead of keeping the old content.
    if (declaredType_.reset) declaredType_.reset(storage);
    if (data.IsNull()) return;
    const Hashtable* ht = data.AsObject();
    if (ht == nullptr) ThrowInvalidCast();
    // Held by value, the record cannot become another class: a table naming one leaves the zero value.
    if (ActualType(*ht, Record(), encoderRepository_.GetTypeInfoCache()) != &Record()) return;
    // The two-argument Decode applies the table to the storage and runs the postDeserialize hook.
    Decode(data, storage);
}

// ---- lists and dictionaries ---------------------------------------------------------------------

Value EncoderRepository::EncodeElement(const IEncoder& encoder, const TypeDescriptor& declared,
                                       const void* storage) {
    // Elements of lists and dictionaries pass through here so that a derived record is checked
    // before it is written. Elements that are no records take the plain road.
    const RecordInfo* record = DeclaredRecord(declared);
    const auto* polymorphic = dynamic_cast<const IPolymorphicEncoder*>(&encoder);
    if (record == nullptr || polymorphic == nullptr) return encoder.EncodeAt(storage);
    // For a reference the storage holds a pointer to the record; for a record held by value the
    // storage is the record.
    const void* p = declared.kind == TypeKind::RecordRef ? declared.get(storage) : storage;
    if (p == nullptr) return Value();
    const std::type_index runtime = record->runtimeType(p);
    if (runtime != record->type) {
        const TypeDescriptor* d = Detail::FindRuntimeType(runtime);
        const RecordInfo* actual = d != nullptr && d->record != nullptr ? d->record() : nullptr;
        // A derived type passes if it has a registered id or is exempt from the check. Otherwise
        // the exception is thrown now, before a table is written that could not be read back as
        // the same type.
        bool allowed = actual != nullptr && (GetTypeInfoCache().JsonTypeAttributeContains(*actual) ||
                                             actual->HasOmitValidatingPolymorphism());
        if (!allowed) throw JsonException(kDerivedWithoutId);
    }
    // The encoder receives the storage and not p, because it follows the reference itself.
    return polymorphic->EncodeWithPolymorphism(storage);
}

ListEncoder::ListEncoder(const TypeDescriptor& type, EncoderRepository& repository)
    : t_(type), declaredInnerType_(*type.inner), encoderRepository_(repository) {}

Value ListEncoder::EncodeAt(const void* storage) const {
    // Looked up even for an empty list, so an element type without an encoder fails whatever the
    // list holds.
    const IEncoder& element = Require(encoderRepository_.Get(declaredInnerType_));
    const std::size_t n = t_.size(storage);
    ArrayList a;
    a.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        a.push_back(encoderRepository_.EncodeElement(element, declaredInnerType_, t_.at(storage, i)));
    return Value(std::move(a));
}

void ListEncoder::DecodeInto(const Value& data, void* storage) const {
    // The old elements go first, so null gives an empty list and an array replaces the content. If
    // an element throws, the list keeps those decoded before it.
    t_.reset(storage);
    if (data.IsNull()) return;
    const ArrayList* a = data.AsArray();
    if (a == nullptr) ThrowInvalidCast();
    const IEncoder& element = Require(encoderRepository_.Get(declaredInnerType_));
    t_.reserve(storage, a->size());
    // These kinds have a default that can stand for null. For others null throws: in a list of
    // ints, [1, null] stores 1 and then fails.
    const bool nullable = declaredInnerType_.kind == TypeKind::RecordRef ||
                          declaredInnerType_.kind == TypeKind::Nullable ||
                          declaredInnerType_.kind == TypeKind::String;
    for (const Value& e : *a) {
        if (e.IsNull()) {
            // A list of plain values cannot hold null; texts hold the empty text.
            if (!nullable) throw System::ArgumentNullException("Value cannot be null. (Parameter 'value')");
            t_.append(storage);
            continue;
        }
        element.DecodeInto(e, t_.append(storage));
    }
}

DictionaryEncoder::DictionaryEncoder(const TypeDescriptor& t, EncoderRepository& repository)
    : type_(t), entryType_(*t.inner), encoderRepository_(repository) {}

Value DictionaryEncoder::EncodeAt(const void* storage) const {
    // The callback is a plain function without captures, so everything it needs travels through a
    // void pointer to this local struct, which lives until forEach returns.
    struct Context {
        Hashtable table;
        EncoderRepository& repository;
        const IEncoder& encoder;
        const TypeDescriptor& entryType;
    } context{Hashtable(), encoderRepository_, Require(encoderRepository_.Get(entryType_)), entryType_};
    type_.forEach(storage, &context, [](void* c, const std::string& key, const void* value) {
        auto& ctx = *static_cast<Context*>(c);
        ctx.table.Append(key, ctx.repository.EncodeElement(ctx.encoder, ctx.entryType, value));
    });
    return Value(std::move(context.table));
}

void DictionaryEncoder::DecodeInto(const Value& data, void* storage) const {
    type_.reset(storage);
    if (data.IsNull()) return;
    const Hashtable* ht = data.AsObject();
    if (ht == nullptr) ThrowInvalidCast();
    const IEncoder& encoder = Require(encoderRepository_.Get(entryType_));
    for (const auto& [key, value] : *ht) {
        void* slot = type_.insert(storage, key);
        // insert reports a key that is already there with a null slot; the entries added before it
        // stay in the dictionary.
        if (slot == nullptr)
            throw System::ArgumentException("An item with the same key has already been added. Key: " + key);
        encoder.DecodeInto(value, slot);
    }
}

// ---- repository ---------------------------------------------------------------------------------

EncoderRepository::EncoderRepository() : typeInfoCache_(std::make_unique<TypeInfoCache>()) {}
EncoderRepository::~EncoderRepository() = default;

// The shared lock ends with its block before Make is called, since Make takes the same mutex
// exclusively and would otherwise wait for itself. A null result is cached as well, so an
// unsupported type is examined once.
const IEncoder* EncoderRepository::Get(const TypeDescriptor& t) {
    {
        std::shared_lock lock(mutex_);
        auto it = chosen_.find(&t);
        if (it != chosen_.end()) return it->second;
    }
    return Make(t);
}

// The descriptor must be a record's, because the casts from IEncoder are unchecked. The encoder is
// built outside the lock; a thread that loses the race discards its own and returns the one
// already stored.
ObjectEncoder& EncoderRepository::GetObjectEncoder(const TypeDescriptor& t) {
    {
        std::shared_lock lock(mutex_);
        auto it = chosen_.find(&t);
        if (it != chosen_.end())
            return *const_cast<ObjectEncoder*>(static_cast<const ObjectEncoder*>(it->second));
    }
    auto made = std::make_unique<ObjectEncoder>(t, *this);
    std::unique_lock lock(mutex_);
    auto [it, inserted] = chosen_.emplace(&t, made.get());
    if (inserted) made_.emplace(&t, std::move(made));
    return *const_cast<ObjectEncoder*>(static_cast<const ObjectEncoder*>(it->second));
}

// Simple kinds share one fixed encoder each, while kinds that need their descriptor get a new one
// owned by made_. Nested lookups happen before the lock at the end is taken, as they use the same
// mutex.
const IEncoder* EncoderRepository::Make(const TypeDescriptor& t) {
    const IEncoder* fixed = nullptr;
    std::unique_ptr<IEncoder> made;
    switch (t.kind) {
    case TypeKind::String:
        fixed = &stringEncoder;
        break;
    case TypeKind::Bool:
        fixed = &boolEncoder;
        break;
    case TypeKind::UInt:
        fixed = &uintEncoder;
        break;
    case TypeKind::Int:
        fixed = &intEncoder;
        break;
    case TypeKind::Float:
        fixed = &floatEncoder;
        break;
    case TypeKind::Long:
        fixed = &longEncoder;
        break;
    case TypeKind::Double:
        fixed = &doubleEncoder;
        break;
    case TypeKind::Hashtable:
        fixed = &hashtableEncoder;
        break;
    case TypeKind::Color:
        fixed = &colorEncoder;
        break;
    case TypeKind::Enum:
        made = std::make_unique<EnumEncoder>(t);
        break;
    case TypeKind::MiniJsonValue:
        fixed = &miniJsonValueEncoder;
        break;
    case TypeKind::DateTime:
        fixed = &dateTimeEncoder;
        break;
    case TypeKind::List:
        made = std::make_unique<ListEncoder>(t, *this);
        break;
    case TypeKind::Dictionary:
        made = std::make_unique<DictionaryEncoder>(t, *this);
        break;
    case TypeKind::Record:
        // Returned directly, because GetObjectEncoder has already entered it in both maps.
        return &GetObjectEncoder(t);
    case TypeKind::RecordRef:
        made = std::make_unique<RecordRefEncoder>(t, GetObjectEncoder(*t.inner));
        break;
    case TypeKind::Nullable:
        // An optional number, bool or enum has an encoder of its own; an optional text or
        // container wraps the encoder of its inner type.
        switch (t.inner->kind) {
        case TypeKind::Bool:
            fixed = &nullableBoolEncoder;
            break;
        case TypeKind::UInt:
            fixed = &nullableUintEncoder;
            break;
        case TypeKind::Int:
            fixed = &nullableIntEncoder;
            break;
        case TypeKind::Float:
            fixed = &nullableFloatEncoder;
            break;
        case TypeKind::Long:
            fixed = &nullableLongEncoder;
            break;
        case TypeKind::Double:
            fixed = &nullableDoubleEncoder;
            break;
        case TypeKind::Enum:
            made = std::make_unique<NullableEnumEncoder>(t);
            break;
        case TypeKind::String:
        case TypeKind::List:
        case TypeKind::Dictionary:
        case TypeKind::Hashtable:
            if (const IEncoder* inner = Get(*t.inner))
                made = std::make_unique<NullableReferenceEncoder>(t, *inner);
            break;
        // Any other wrapped kind, such as a colour or a date, leaves both pointers null, and that
        // null is what gets cached.
        default:
            break;
        }
        break;
    case TypeKind::Unsupported:
        break;
    }
    std::unique_lock lock(mutex_);
    // Two threads that miss together both make one; the first one added is kept.
    auto [it, inserted] = chosen_.emplace(&t, made ? made.get() : fixed);
    if (inserted && made) made_.emplace(&t, std::move(made));
    return it->second;
}

} // namespace KorvaneModules::JSON
