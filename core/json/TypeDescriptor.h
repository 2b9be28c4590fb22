#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {
struct Color;
}

namespace KorvaneModules::JSON {

class Value;
class Hashtable;
class RecordInfo;
class EnumInfo;
template <class T> class RecordBuilder;
template <class E> class EnumBuilder;

// What the reflection road needs to know of one C++ type used in the JSON form: its kind and the
// operations on its storage. One static descriptor per type, made on first use by TypeOf<T>().
enum class TypeKind : std::uint8_t {
    String,
    Bool,
    Int,
    UInt,
    Long,
    Float,
    Double,
    Hashtable,
    Color,
    Enum,
    MiniJsonValue,
    DateTime,
    List,
    Dictionary,
    Record,    // a record held by value
    RecordRef, // std::shared_ptr to a record: nullable, and polymorphic when the record is a base
    Nullable,  // std::optional of any other kind
    Unsupported,
};

struct TypeDescriptor {
    TypeKind kind = TypeKind::Unsupported;
    std::type_index type = typeid(void);
    const char* name = "";
    // Nullable: the wrapped type. RecordRef: the record. List: the element. Dictionary: the value.
    const TypeDescriptor* inner = nullptr;

    // Every kind: resets the storage to the type's zero value.
    void (*reset)(void* storage) = nullptr;

    // Nullable and RecordRef.
    const void* (*get)(const void* storage) = nullptr; // null when absent
    void* (*emplace)(void* storage) = nullptr;         // Nullable only: engages and returns the value
    // RecordRef only: stores `object` (an instance of a type derived from the record, already
    // converted to a pointer to the record) keeping `owner` alive.
    void (*assignRef)(void* storage, std::shared_ptr<void> owner, void* object) = nullptr;

    // List.
    std::size_t (*size)(const void* storage) = nullptr;
    const void* (*at)(const void* storage, std::size_t index) = nullptr;
    void* (*append)(void* storage) = nullptr; // a default element at the end
    void (*reserve)(void* storage, std::size_t n) = nullptr;

    // Dictionary (text keys, in the map's own order).
    void (*forEach)(const void* storage, void* context,
                    void (*visit)(void* context, const std::string& key, const void* value)) = nullptr;
    void* (*insert)(void* storage, const std::string& key) = nullptr; // null for a duplicate key

    // Enum.
    const EnumInfo* (*enumInfo)() = nullptr;
    std::int64_t (*enumGet)(const void* storage) = nullptr;
    void (*enumSet)(void* storage, std::int64_t value) = nullptr;

    // Record: the field table, or null for a type that only has override codecs.
    const RecordInfo* (*record)() = nullptr;
    // Record: a new default instance (the type of this descriptor exactly).
    std::shared_ptr<void> (*create)() = nullptr;
};

template <class T> const TypeDescriptor& TypeOf();

// Run-time type of a record, for polymorphism: the exact class of the object p points to.
template <class T> std::type_index RuntimeTypeOf(const T* p) {
    if constexpr (std::is_polymorphic_v<T>) return typeid(*p);
    return typeid(T);
}

namespace Detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class M>
concept TextKeyedMap = requires(M& m, const M& cm) {
    typename M::key_type;
    typename M::mapped_type;
    requires std::is_same_v<typename M::key_type, std::string>;
    m.try_emplace(std::string());
    cm.begin();
    cm.end();
    m.clear();
};

template <class T>
concept DescribedRecord = requires(RecordBuilder<T>& b) { DescribeJson(b); };
template <class E>
concept DescribedEnum = requires(EnumBuilder<E>& b) { DescribeJsonEnum(b); };

// Records registered in their full descriptor, found again by their run-time type.
void RegisterRuntimeType(const TypeDescriptor& descriptor);
const TypeDescriptor* FindRuntimeType(std::type_index type);

template <class T> const RecordInfo* BuildRecordInfo();
template <class E> const EnumInfo* BuildEnumInfo();

} // namespace Detail

} // namespace KorvaneModules::JSON

// Forward declaration of the raw JSON holder (global namespace, as the game's code names it).
class MiniJSONValue;
