#pragma once

// The codec of one declared type: one rule engine over the type's descriptor (and, for records,
// its field table), with the nested codecs and the key hashes resolved when it is registered.

#include "core/json/Record.h"
#include "core/json/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Codecs {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::RecordInfo;
using KorvaneModules::JSON::TypeDescriptor;
using KorvaneModules::JSON::Value;

class TypeCodec {
public:
    explicit TypeCodec(const TypeDescriptor& type) : type_(type) {}
    virtual ~TypeCodec() = default;

    // `storage` holds a value of the declared type; null values give null.
    virtual Value Encode(const void* storage) const = 0;
    // Replaces the value in `storage` with the one `data` holds.
    virtual void Decode(const Value& data, void* storage) const = 0;
    // A new value of the declared type (pointing at the declared part of what was made), or null
    // for null.
    virtual std::shared_ptr<void> Create(const Value& data) const;

    const TypeDescriptor& Type() const { return type_; }

private:
    const TypeDescriptor& type_;
};

// How a base record treats values of types it does not list.
enum class BaseFlavour : std::uint8_t {
    Abstract,             // encoding one fails; decoding an unknown "_type_" gives null
    ConcreteWithFallback, // encoded and decoded by the base's own members
    Plain,                // no derived types: the base's own members, "_type_" never read
};

class RecordCodec;

// A member a record keeps off its public surface: read and written as a table value.
struct PropertyAccessor {
    std::function<Value(const void* record)> get;
    std::function<void(void* record, const Value& data)> set;
};

struct Polymorphism {
    BaseFlavour flavour = BaseFlavour::Abstract;
    // In the order they are tried.
    std::vector<const RecordCodec*> derived;
};

class RecordCodec final : public TypeCodec {
public:
    struct Field {
        std::int32_t hash = 0;
        const KorvaneModules::JSON::FieldInfo* info = nullptr;
        const TypeCodec* codec = nullptr;
        bool writeNull = false;
        // A member off the record's public surface, reached by name instead of by address.
        const PropertyAccessor* property = nullptr;
        std::string propertyKey;
        const std::string& Key() const { return property ? propertyKey : info->key; }
    };

    RecordCodec(const TypeDescriptor& type, const RecordInfo& record);

    // `record` points to a record of exactly this type.
    Value Encode(const void* record) const override;
    void Decode(const Value& data, void* record) const override;
    std::shared_ptr<void> Create(const Value& data) const override;

    // A value seen through a pointer to this type's part: dispatched on its run-time type when this
    // is a polymorphic base. `record` is not null.
    Value EncodeThroughBase(const void* record) const;
    // Decodes an object standing for this type: an object of the type "_type_" names when this
    // is a polymorphic base. The result points at this type's part of the made object.
    std::shared_ptr<void> CreateThroughBase(const Value& data) const;

    const RecordInfo& Record() const { return record_; }
    const std::vector<Field>& Fields() const { return fields_; }
    const Polymorphism* GetPolymorphism() const { return polymorphism_.get(); }

    void SetFields(std::vector<Field> fields);
    void SetPolymorphism(Polymorphism polymorphism);
    // A value record: null fails instead of leaving the zero value.
    void SetValueRecord() { valueRecord_ = true; }
    bool IsValueRecord() const { return valueRecord_; }

private:
    void Fill(const Hashtable& table, void* record) const;
    const Field* FindField(std::int32_t hash) const;

    const RecordInfo& record_;
    std::vector<Field> fields_;
    std::vector<std::pair<std::int32_t, std::uint32_t>> byHash_; // sorted by hash
    std::unique_ptr<Polymorphism> polymorphism_;
    bool valueRecord_ = false;
};

} // namespace Codecs
