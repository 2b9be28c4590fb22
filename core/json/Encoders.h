#pragma once

// The encoders between one value's record form and its table form. The primitive encoders have
// typed Encode/Decode for the generated codecs; every encoder also works on type-erased storage
// (EncodeAt/DecodeInto) for the reflection road, where `storage` points to a value of the
// declared type the encoder was chosen for.

#include "core/json/Value.h"
#include "platform/engine/math/Color.h"
#include "platform/system/DateTime.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

class MiniJSONValue;

namespace KorvaneModules::JSON {

struct TypeDescriptor;
class RecordInfo;
class EnumInfo;
class EncoderRepository;
class TypeInfoCache;
struct FieldInfo;

class IEncoder {
public:
    virtual ~IEncoder() = default;
    virtual Value EncodeAt(const void* storage) const = 0;
    virtual void DecodeInto(const Value& data, void* storage) const = 0;
};

class IPolymorphicEncoder {
public:
    virtual ~IPolymorphicEncoder() = default;
    virtual Value EncodeWithPolymorphism(const void* record) const = 0;
};

// The typed base of the layer's own generic encoders.
template <class T> class Encoder : public IEncoder {
public:
    virtual Value Encode(const T& data) const = 0;
    virtual T Decode(const Value& data) const = 0;
    Value EncodeAt(const void* storage) const override { return Encode(*static_cast<const T*>(storage)); }
    void DecodeInto(const Value& data, void* storage) const override {
        *static_cast<T*>(storage) = Decode(data);
    }
};

class StringEncoder : public IEncoder {
public:
    Value Encode(const std::string& data) const { return Value(data); }
    Value Encode(const std::optional<std::string>& data) const { return data ? Value(*data) : Value(); }
    // Absent stays absent; other values become their text form.
    std::optional<std::string> Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};

class BoolEncoder : public IEncoder {
public:
    Value Encode(bool data) const { return Value(data); }
    bool Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};
class NullableBoolEncoder : public BoolEncoder {
public:
    using BoolEncoder::Encode;
    Value Encode(std::optional<bool> data) const { return data ? Value(*data) : Value(); }
    std::optional<bool> Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};

class IntEncoder : public IEncoder {
public:
    Value Encode(std::int32_t data) const { return Value(data); }
    std::int32_t Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};
class NullableIntEncoder : public IntEncoder {
public:
    using IntEncoder::Encode;
    Value Encode(std::optional<std::int32_t> data) const { return data ? Value(*data) : Value(); }
    std::optional<std::int32_t> Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};

class UIntEncoder : public IEncoder {
public:
    Value Encode(std::uint32_t data) const { return Value(data); }
    std::uint32_t Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};
class NullableUIntEncoder : public UIntEncoder {
public:
    using UIntEncoder::Encode;
    Value Encode(std::optional<std::uint32_t> data) const { return data ? Value(*data) : Value(); }
    std::optional<std::uint32_t> Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};

class LongEncoder : public IEncoder {
public:
    Value Encode(std::int64_t data) const { return Value(data); }
    std::int64_t Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};
class NullableLongEncoder : public LongEncoder {
public:
    using LongEncoder::Encode;
    Value Encode(std::optional<std::int64_t> data) const { return data ? Value(*data) : Value(); }
    std::optional<std::int64_t> Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};

class FloatEncoder : public IEncoder {
public:
    // NaN and the infinities have no JSON form: they are written as 0.
    virtual Value Encode(float data) const;
    float Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};
class NullableFloatEncoder : public FloatEncoder {
public:
    using FloatEncoder::Encode;
    Value Encode(std::optional<float> data) const { return data ? FloatEncoder::Encode(*data) : Value(); }
    std::optional<float> Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};

class DoubleEncoder : public IEncoder {
public:
    virtual Value Encode(double data) const;
    double Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};
class NullableDoubleEncoder : public DoubleEncoder {
public:
    using DoubleEncoder::Encode;
    Value Encode(std::optional<double> data) const { return data ? DoubleEncoder::Encode(*data) : Value(); }
    std::optional<double> Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};

class HashtableEncoder : public IEncoder {
public:
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};

class ColorEncoder : public IEncoder {
public:
    // "RRGGBBAA", upper case, opaque red is FF0000FF.
    Value Encode(const Engine::Color& data) const;
    Engine::Color Decode(const Value& data) const;
    // Accepts "#"/"0x" prefixes and six digits (opaque); anything unreadable is all channels 0.
    static Engine::Color StringToColor(std::string text);
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};

class DateTimeEncoder : public Encoder<System::DateTime> {
public:
    // "MM/dd/yyyy HH:mm:ss"; fractions of a second and the kind are not written.
    Value Encode(const System::DateTime& data) const override;
    // Any date and time text of the invariant culture; anything else is a format error.
    System::DateTime Decode(const Value& data) const override;
};

class EnumEncoder : public IEncoder {
public:
    explicit EnumEncoder(const TypeDescriptor& t);
    virtual Value Encode(std::int64_t data) const { return Value(static_cast<std::int32_t>(data)); }
    // The enumeration's number, or absent (undefined number, unknown name without "Unknown").
    virtual std::optional<std::int64_t> Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;

protected:
    const TypeDescriptor& t;
};
class NullableEnumEncoder : public EnumEncoder {
public:
    // `nullable` is the std::optional of the enumeration.
    explicit NullableEnumEncoder(const TypeDescriptor& nullable);
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;

private:
    const TypeDescriptor& nullable_;
};

class MiniJsonValueEncoder : public IEncoder {
public:
    Value Encode(const MiniJSONValue& data) const;
    MiniJSONValue Decode(const Value& data) const;
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;
};

// A record decoded from a table: an instance of `type` exactly, or null for absent.
struct DecodedRecord {
    std::shared_ptr<void> object;
    const RecordInfo* type = nullptr;
};

class ObjectEncoder : public IEncoder, public IPolymorphicEncoder {
public:
    ObjectEncoder(const TypeDescriptor& declaredType, EncoderRepository& encoderRepository);
    ~ObjectEncoder() override;

    // `record` points to an object of the declared type (or is null for absent).
    Value Encode(const void* record) const { return EncodeInternal(record, false); }
    Value EncodeWithPolymorphism(const void* record) const override { return EncodeInternal(record, true); }
    DecodedRecord Decode(const Value& data) const;
    // Fills an existing record of the declared type; false (record untouched) for absent data.
    bool Decode(const Value& data, void* objectToApplyHashtableTo) const;

    // A record of exactly the declared type at the top of a conversion to text: with "_type_"
    // when its class has a type id.
    Value EncodeTopLevel(const void* record) const;
    // Copies the table's entries onto the record and calls PostDeserialize.
    void ApplyTable(const Hashtable& ht, void* record) const;

    Value EncodeAt(const void* storage) const override { return Encode(storage); }
    // A record held by value: refilled from its zero value; a table naming another type leaves
    // the zero value.
    void DecodeInto(const Value& data, void* storage) const override;

    const TypeDescriptor& DeclaredType() const { return declaredType_; }
    const std::optional<std::string>& DeclaredTypeId() const { return declaredTypeId_; }

private:
    struct Plan;
    Value EncodeInternal(const void* record, bool usePolymorphism) const;
    Value EncodeFields(const void* record, const std::optional<std::string>* idToWrite) const;
    void Fill(const Hashtable& ht, void* record) const;
    const Plan& GetPlan() const;
    const RecordInfo& Record() const;

    const TypeDescriptor& declaredType_;
    std::optional<std::string> declaredTypeId_;
    EncoderRepository& encoderRepository_;
    mutable std::mutex planMutex_;
    mutable std::atomic<const Plan*> plan_{nullptr};
    mutable std::unique_ptr<const Plan> planOwner_;
    mutable std::vector<std::unique_ptr<const Plan>> retiredPlans_;
};

class ListEncoder : public IEncoder {
public:
    ListEncoder(const TypeDescriptor& t, EncoderRepository& encoderRepository);
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;

private:
    const TypeDescriptor& t_;
    const TypeDescriptor& declaredInnerType_;
    EncoderRepository& encoderRepository_;
};

class DictionaryEncoder : public IEncoder {
public:
    DictionaryEncoder(const TypeDescriptor& type, EncoderRepository& encoderRepository);
    Value EncodeAt(const void* storage) const override;
    void DecodeInto(const Value& data, void* storage) const override;

private:
    const TypeDescriptor& type_;
    const TypeDescriptor& entryType_;
    EncoderRepository& encoderRepository_;
};

// Chooses the encoder of a declared type and keeps the encoders for the serializer's life.
class EncoderRepository {
public:
    EncoderRepository();
    ~EncoderRepository();

    // The encoder for a declared type, or null (a primitive without a JSON form).
    const IEncoder* Get(const TypeDescriptor& t);
    ObjectEncoder& GetObjectEncoder(const TypeDescriptor& t);
    TypeInfoCache& GetTypeInfoCache() { return *typeInfoCache_; }

    // Encodes one element of a list or dictionary whose declared type is `declared`: records
    // polymorphically, refusing subclasses that could not be read back.
    Value EncodeElement(const IEncoder& encoder, const TypeDescriptor& declared, const void* storage);

    const StringEncoder stringEncoder;
    const BoolEncoder boolEncoder;
    const NullableBoolEncoder nullableBoolEncoder;
    const ColorEncoder colorEncoder;
    const DoubleEncoder doubleEncoder;
    const NullableDoubleEncoder nullableDoubleEncoder;
    const FloatEncoder floatEncoder;
    const NullableFloatEncoder nullableFloatEncoder;
    const HashtableEncoder hashtableEncoder;
    const IntEncoder intEncoder;
    const NullableIntEncoder nullableIntEncoder;
    const LongEncoder longEncoder;
    const NullableLongEncoder nullableLongEncoder;
    const MiniJsonValueEncoder miniJsonValueEncoder;
    const UIntEncoder uintEncoder;
    const NullableUIntEncoder nullableUintEncoder;
    const DateTimeEncoder dateTimeEncoder;

private:
    const IEncoder* Make(const TypeDescriptor& t);

    std::unique_ptr<TypeInfoCache> typeInfoCache_;
    std::shared_mutex mutex_;
    std::unordered_map<const TypeDescriptor*, std::unique_ptr<IEncoder>> made_;
    std::unordered_map<const TypeDescriptor*, const IEncoder*> chosen_;
};

} // namespace KorvaneModules::JSON
