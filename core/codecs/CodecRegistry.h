#pragma once

// The table of registered codecs: each type bound by its exact type to its encode and decode
// function, every function one rule engine over the type's descriptor. Registered once, read-only
// afterwards; only the property-accessor cache changes later, under its own lock.

#include "core/codecs/CodecRules.h"
#include "core/codecs/TypeCodec.h"
#include "core/json/OverrideMethods.h"
#include "core/json/Record.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Codecs {

// A key of a record written through a member accessor instead of the field table.
struct PropertyField {
    std::string key;
    std::string propertyName;
    // Its place among the record's written keys.
    std::size_t position = 0;
};

class CodecRegistry : public KorvaneModules::JSON::OverrideMethodsContainer {
public:
    CodecRegistry();
    ~CodecRegistry() override;
    CodecRegistry(const CodecRegistry&) = delete;
    CodecRegistry& operator=(const CodecRegistry&) = delete;

    // Binds T (a record, list, dictionary or enumeration) to its codec. A type registered twice
    // throws DuplicateSerializableNameException.
    template <class T> void Register() {
        const TypeDescriptor& t = KorvaneModules::JSON::TypeOf<T>();
        MarkRegistered(t);
        const TypeCodec& codec = CodecFor(t);
        if constexpr (std::is_polymorphic_v<T>) {
            // Handed a value of a derived type, a record that is no base refuses it, as it does
            // as a member.
            const auto* record = dynamic_cast<const RecordCodec*>(&codec);
            AddEncoder<T>([record, &codec](const T& value) {
                return record ? record->EncodeThroughBase(&value) : codec.Encode(&value);
            });
        } else {
            AddEncoder<T>([&codec](const T& value) { return codec.Encode(&value); });
        }
        AddDecoder<T>(
            [&codec](const Value& data) { return std::static_pointer_cast<T>(codec.Create(data)); });
    }
    // Registers a record T whose `properties` (accessors added before) stand among the keys of its
    // field table, each at its position.
    template <class T> void RegisterWithProperties(std::initializer_list<PropertyField> properties) {
        AddProperties(RecordCodecFor(KorvaneModules::JSON::TypeOf<T>()), typeid(T), properties);
        Register<T>();
    }
    // The same for a value record T; null for it fails.
    template <class T> void RegisterValueRecord(std::initializer_list<PropertyField> properties) {
        const TypeDescriptor& t = KorvaneModules::JSON::TypeOf<T>();
        RecordCodec& codec = RecordCodecFor(t);
        AddProperties(codec, typeid(T), properties);
        codec.SetValueRecord();
        Register<T>();
    }
    // Registers base B with the derived records that stand for it, tried in the order given.
    template <class B, class... Derived> void RegisterBase(BaseFlavour flavour) {
        static_assert((std::is_base_of_v<B, Derived> && ...), "derived types of the base");
        const TypeDescriptor& t = KorvaneModules::JSON::TypeOf<B>();
        MarkRegistered(t);
        RecordCodec& codec = RecordCodecFor(t);
        codec.SetPolymorphism({flavour, {&RecordCodecFor(KorvaneModules::JSON::TypeOf<Derived>())...}});
        // Called directly, the base's encoder is handed derived values too: it dispatches as a
        // member of the base type does.
        AddEncoder<B>([&codec](const B& value) { return codec.EncodeThroughBase(&value); });
        AddDecoder<B>([&codec](const Value& data) {
            return std::static_pointer_cast<B>(codec.CreateThroughBase(data));
        });
    }
    // The accessor of a member that the record keeps off its public surface.
    void AddPropertyAccessor(std::type_index type, std::string name, PropertyAccessor accessor);

    // The codec of any declared type; made on first request and kept.
    const TypeCodec& CodecFor(const TypeDescriptor& t);

    // Types in registration order.
    const std::vector<const TypeDescriptor*>& RegisteredTypes() const { return registered_; }
    bool IsRegistered(const TypeDescriptor& t) const;
    const RecordCodec* FindRecordCodec(const TypeDescriptor& t) const;

    // Looks the property up once per type and name, remembering a miss too.
    const PropertyAccessor* GetPropertyInfo(std::type_index type, const std::string& name);
    std::size_t PropertyLookups() const { return propertyLookups_; }

    // Calls every encoder and decoder once with null, so that nothing is made for the first time in
    // play.
    void PreWarm() const;

    // Sets `key` only for a value that is not null, replacing an earlier value of the key.
    static void AssignIfNotNull(Hashtable& table, std::string key, Value value);

    const PrimitiveEncoders& Primitives() const { return PrimitiveEncoders::Shared(); }

private:
    void MarkRegistered(const TypeDescriptor& t);
    void AddProperties(RecordCodec& codec, std::type_index type,
                       std::initializer_list<PropertyField> properties);
    RecordCodec& RecordCodecFor(const TypeDescriptor& t);
    std::unique_ptr<TypeCodec> Make(const TypeDescriptor& t);

    std::unordered_map<const TypeDescriptor*, std::unique_ptr<TypeCodec>> codecs_;
    std::vector<const TypeDescriptor*> registered_;
    std::unordered_map<const TypeDescriptor*, std::size_t> registeredIndex_;

    std::unordered_map<std::type_index, std::unordered_map<std::string, PropertyAccessor>> accessors_;
    std::mutex propertyMutex_;
    std::unordered_map<std::type_index, std::unordered_map<std::string, const PropertyAccessor*>>
        propertyInfoCache_;
    std::size_t propertyLookups_ = 0;
};

} // namespace Codecs
