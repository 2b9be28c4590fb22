#pragma once

#include "core/json/Encoders.h"
#include "core/json/JsonException.h"
#include "core/json/JsonText.h"
#include "core/json/OverrideMethods.h"
#include "core/json/Record.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KorvaneModules::JSON {

// A converted object, type-erased: an instance of `type` exactly, or null for absent.
struct Boxed {
    std::shared_ptr<void> object;
    const TypeDescriptor* type = nullptr;
};

class IJson {
public:
    virtual ~IJson() = default;
    // `obj` points to a value of type t.
    virtual std::string Encode(const TypeDescriptor& t, const void* obj, bool prettyPrint, int indent) = 0;
    virtual Boxed Decode(std::string_view s, const TypeDescriptor& t) = 0;
};

class IPartialSerialization {
public:
    virtual ~IPartialSerialization() = default;
    virtual Boxed HashtableToObject(const TypeDescriptor& t, const Value& obj) = 0;
    // obj points to a record of type t; it is changed only when the whole table applies.
    virtual void ApplyHashtableToObject(const TypeDescriptor& t, void* obj, const Hashtable& hashtable) = 0;
    virtual Value ObjectToHashtable(const TypeDescriptor& t, const void* obj) = 0;
};

class Json final : public IJson {
public:
    Json(EncoderRepository& encoderRepository, IOverrideMethods& overrideMethods);
    std::string Encode(const TypeDescriptor& t, const void* obj, bool prettyPrint, int indent) override;
    Boxed Decode(std::string_view s, const TypeDescriptor& t) override;
    // The table form of an object for text: overrides first, records with their type key.
    Value EncodeObjectIntermediate(const TypeDescriptor& t, const void* obj);

private:
    EncoderRepository& encoderRepository_;
    IOverrideMethods& overrideMethods_;
};

class PartialSerialization final : public IPartialSerialization {
public:
    PartialSerialization(EncoderRepository& encoderRepository, IOverrideMethods& overrideMethods);
    Boxed HashtableToObject(const TypeDescriptor& t, const Value& obj) override;
    void ApplyHashtableToObject(const TypeDescriptor& t, void* obj, const Hashtable& hashtable) override;
    Value ObjectToHashtable(const TypeDescriptor& t, const void* obj) override;

private:
    EncoderRepository& encoderRepository_;
    IOverrideMethods& overrideMethods_;
};

namespace Detail {

// A value of type t seen at its run-time type: records behind a base pointer or by reference are
// found again as their exact class. A null `object` is absent.
struct RuntimeObject {
    const TypeDescriptor* type = nullptr;
    const void* object = nullptr;
};
RuntimeObject ToRuntime(const TypeDescriptor& t, const void* obj);
Boxed DecodeValue(const Value& value, const TypeDescriptor& t, EncoderRepository& repository,
                  IOverrideMethods& overrides);

template <class T> constexpr bool IsValueKind() {
    if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T> || std::is_same_v<T, Engine::Color> ||
                  std::is_same_v<T, System::DateTime>)
        return true;
    return false;
}
template <class T> constexpr bool IsRecordKind() {
    return std::is_class_v<T> && !IsOptional<T>::value && !IsSharedPtr<T>::value && !IsVector<T>::value &&
           !TextKeyedMap<T> && !std::is_same_v<T, std::string> && !std::is_same_v<T, Hashtable> &&
           !std::is_same_v<T, ::MiniJSONValue> && !IsValueKind<T>();
}

// What Decode<T> returns: records as shared pointers (absent is null); values (numbers, booleans,
// enumerations, colours, dates) as they are, an absent result being an error; std::optional and
// shared_ptr types as they are; everything else (texts, lists, dictionaries, tables) optional.
template <class T> struct DecodeResult {
    using type = std::optional<T>;
};
template <class T>
    requires(IsRecordKind<T>())
struct DecodeResult<T> {
    using type = std::shared_ptr<T>;
};
template <class T>
    requires(IsValueKind<T>() || IsOptional<T>::value || IsSharedPtr<T>::value)
struct DecodeResult<T> {
    using type = T;
};

template <class R> std::shared_ptr<R> RecordFromBoxed(Boxed boxed) {
    if (!boxed.object) return nullptr;
    const RecordInfo* target = TypeOf<R>().record ? TypeOf<R>().record() : nullptr;
    const RecordInfo* actual = boxed.type && boxed.type->record ? boxed.type->record() : nullptr;
    if (boxed.type == &TypeOf<R>() || actual == target) return std::static_pointer_cast<R>(boxed.object);
    void* typed = actual && target ? actual->UpcastTo(boxed.object.get(), *target) : nullptr;
    if (typed == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    return std::shared_ptr<R>(std::move(boxed.object), static_cast<R*>(typed));
}

template <class T> typename DecodeResult<T>::type FromBoxed(Boxed boxed) {
    if constexpr (IsRecordKind<T>()) {
        return RecordFromBoxed<T>(std::move(boxed));
    } else if constexpr (IsSharedPtr<T>::value) {
        return RecordFromBoxed<typename T::element_type>(std::move(boxed));
    } else if constexpr (IsValueKind<T>()) {
        if (!boxed.object)
            throw System::NullReferenceException("Object reference not set to an instance of an object.");
        return *static_cast<T*>(boxed.object.get());
    } else if constexpr (IsOptional<T>::value) {
        if (!boxed.object) return std::nullopt;
        return std::move(*static_cast<T*>(boxed.object.get()));
    } else {
        if (!boxed.object) return std::nullopt;
        return std::move(*static_cast<T*>(boxed.object.get()));
    }
}

} // namespace Detail

} // namespace KorvaneModules::JSON

// The facade the game calls: records to JSON text and tables, and back.
class JsonSerializer {
public:
    template <class T> using DecodeResult = typename KorvaneModules::JSON::Detail::DecodeResult<T>::type;

    static void SetMainThreadId(int threadId);

    template <class T> static std::string Encode(const T& obj, bool prettyPrint = false, int indent = 0) {
        return GetJson().Encode(KorvaneModules::JSON::TypeOf<T>(), &obj, prettyPrint, indent);
    }
    template <class T> static DecodeResult<T> Decode(std::string_view json) {
        return KorvaneModules::JSON::Detail::FromBoxed<T>(
            GetJson().Decode(json, KorvaneModules::JSON::TypeOf<T>()));
    }
    static KorvaneModules::JSON::Boxed Decode(const KorvaneModules::JSON::TypeDescriptor& objType,
                                              std::string_view json);

    template <class T> static DecodeResult<T> HashtableToObject(const KorvaneModules::JSON::Value& table) {
        return KorvaneModules::JSON::Detail::FromBoxed<T>(
            GetPartialSerialization().HashtableToObject(KorvaneModules::JSON::TypeOf<T>(), table));
    }
    // Copies the table's entries onto obj (its run-time type's fields). A table that fails part-way
    // leaves obj as it was.
    template <class T> static T& ApplyHashtableToObject(T& obj, const KorvaneModules::JSON::Hashtable& ht) {
        GetPartialSerialization().ApplyHashtableToObject(KorvaneModules::JSON::TypeOf<T>(), &obj, ht);
        return obj;
    }
    // Absent for an absent object; a value whose table form is not an object table (a list, a
    // number) is an invalid-cast error.
    template <class T> static std::optional<KorvaneModules::JSON::Hashtable> ObjectToHashtable(const T& obj) {
        KorvaneModules::JSON::Value v = SerializeProperty(obj);
        if (v.IsNull()) return std::nullopt;
        auto* table = v.AsObject();
        if (table == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
        return std::move(*table);
    }
    template <class T> static KorvaneModules::JSON::Value SerializeProperty(const T& obj) {
        return GetPartialSerialization().ObjectToHashtable(KorvaneModules::JSON::TypeOf<T>(), &obj);
    }
    template <class T>
    static std::optional<KorvaneModules::JSON::ArrayList> GenericListToArrayList(const std::vector<T>& list) {
        KorvaneModules::JSON::Value v = SerializeProperty(list);
        if (v.IsNull()) return std::nullopt;
        auto* array = v.AsArray();
        if (array == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
        return std::move(*array);
    }
    template <class T>
    static std::optional<KorvaneModules::JSON::ArrayList>
    GenericListToArrayList(const std::optional<std::vector<T>>& list) {
        if (!list) return std::nullopt;
        return GenericListToArrayList(*list);
    }
    // Every element decoded as T; an absent array gives an empty list.
    template <class T>
    static std::vector<T> ArrayListToGenericList(const KorvaneModules::JSON::ArrayList* array) {
        if (array == nullptr) return {};
        auto list = HashtableToObject<std::vector<T>>(KorvaneModules::JSON::Value(*array));
        return list ? std::move(*list) : std::vector<T>();
    }
    template <class T>
    static std::vector<T> ArrayListToGenericList(const KorvaneModules::JSON::ArrayList& array) {
        return ArrayListToGenericList<T>(&array);
    }

    static void RegisterOverrideEncoders(
        std::shared_ptr<const KorvaneModules::JSON::IOverrideMethodsContainer> container);
    // Builds the type-id map at once instead of on first use (start-up calls it before other
    // threads convert anything).
    static void EnsureCache();

    static KorvaneModules::JSON::EncoderRepository& GetEncoderRepository();
    static KorvaneModules::JSON::IOverrideMethods& GetOverrideMethods();
    static KorvaneModules::JSON::IJson& GetJson();
    static KorvaneModules::JSON::IPartialSerialization& GetPartialSerialization();
};

template <class T> std::optional<std::vector<T>> MiniJSONValue::GetValuesAsIEnumerable() const {
    if (const auto* array = IncomingValue.AsArray()) return JsonSerializer::ArrayListToGenericList<T>(array);
    if (IncomingValue.AsObject() != nullptr) {
        auto one = JsonSerializer::HashtableToObject<T>(IncomingValue);
        if (!one) return std::nullopt;
        std::vector<T> list;
        if constexpr (KorvaneModules::JSON::Detail::IsOptional<decltype(one)>::value) {
            list.push_back(std::move(*one));
        } else {
            list.push_back(std::move(one));
        }
        return list;
    }
    return std::nullopt;
}
