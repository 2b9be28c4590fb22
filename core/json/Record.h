/*
 * Builds, once per C++ type, the descriptors through which type-erased code can inspect, fill and
 * create values behind void pointers. TypeOf<T>() caches a descriptor whose kind and functions are
 * chosen at compile time. For a described record or enumeration it holds just a function, and the
 * first call of that function runs DescribeJson or DescribeJsonEnum on a builder and keeps the
 * resulting table. Descriptors, field tables and base links refer to each other by address, which
 * works because each lives in a function-local static. A void pointer must point to exactly the
 * type whose descriptor or RecordInfo it is passed to.
 */
#pragma once

// Field tables of serializable records and the type descriptors built from them.
//
// A record is a plain struct; its field table is written in a free function found by argument-
// dependent lookup, declared beside the record and defined in a .cpp:
//
//   void DescribeJson(KorvaneModules::JSON::RecordBuilder<Reward>& r) {
//       r.Name("Client.Reward").Field("id", &Reward::id).Field("amount", &Reward::amount);
//   }
//
// Enumerations name their members the same way with DescribeJsonEnum(EnumBuilder<E>&).

#include "core/json/JsonSerializationCallback.h"
#include "core/json/JsonTypes.h"
#include "core/json/MiniJSONValue.h"
#include "core/json/NullOmissionOption.h"
#include "core/json/TypeDescriptor.h"
#include "core/json/Value.h"
#include "platform/engine/math/Color.h"
#include "platform/system/DateTime.h"

#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::JSON {

class FieldAccessor {
public:
    virtual ~FieldAccessor() = default;
    virtual void* Address(void* record) const = 0;
};

// One row of a field table. Copies share the accessor, and type points to a static descriptor that
// the row does not own.
struct FieldInfo {
    std::string key;
    NullOmissionOption omissionOption = NullOmissionOption::DefaultBehavior;
    const TypeDescriptor* type = nullptr;
    std::shared_ptr<const FieldAccessor> access;

    void* Address(void* record) const { return access->Address(record); }
    // The const_cast only lets both overloads share one accessor; the accessors here compute an
    // address without writing, and the result is const again.
    const void* Address(const void* record) const { return access->Address(const_cast<void*>(record)); }
};

// The field table and class facts of one record type. Pointers to records passed to it point to
// an object of exactly this type (see MostDerived).
class RecordInfo {
public:
    std::string fullName;
    std::type_index type = typeid(void);
    const TypeDescriptor* descriptor = nullptr;
    std::optional<std::string> jsonTypeId;
    bool omitValidatingPolymorphism = false;
    bool isAbstract = false;
    std::vector<FieldInfo> fields;

    // The hooks from here to mostDerived take pointers to this record's type. Those that do not
    // apply stay null, so test them before calling: base and upcastToBase without a Base<B>()
    // call, the two callbacks without IJsonSerializationCallback, clone and moveAssign for
    // abstract types or types that cannot be copied or move-assigned.
    const RecordInfo* (*base)() = nullptr;
    void* (*upcastToBase)(void*) = nullptr;
    void (*preSerialize)(void*) = nullptr;
    void (*postDeserialize)(void*) = nullptr;
    std::shared_ptr<void> (*clone)(const void*) = nullptr;
    void (*moveAssign)(void* target, void* source) = nullptr;
    std::type_index (*runtimeType)(const void*) = nullptr;
    const void* (*mostDerived)(const void*) = nullptr;

    const RecordInfo* Base() const { return base ? base() : nullptr; }
    // Compares addresses, not names, which relies on each type having a single RecordInfo. A
    // record counts as derived from itself.
    bool IsSameOrDerivedFrom(const RecordInfo& other) const {
        for (const RecordInfo* r = this; r != nullptr; r = r->Base())
            if (r == &other) return true;
        return false;
    }
    // p points to an object of this type; the result points to its `target` part, or is null when
    // target is not this type or one of its bases.
    void* UpcastTo(void* p, const RecordInfo& target) const {
        // Moves the pointer one base at a time, because a base part may sit at another offset than
        // the whole object. With C based on B and B on A, a C pointer and target A go through C to
        // B, then B to A. For an unrelated target the chain runs out, r ends null and so does the
        // result.
        const RecordInfo* r = this;
        while (r != nullptr && r != &target) {
            p = r->upcastToBase ? r->upcastToBase(p) : nullptr;
            r = r->Base();
        }
        return r == nullptr ? nullptr : p;
    }
    bool HasOmitValidatingPolymorphism() const {
        // The flag is inherited: setting it on a base covers the records described as derived from
        // it.
        for (const RecordInfo* r = this; r != nullptr; r = r->Base())
            if (r->omitValidatingPolymorphism) return true;
        return false;
    }
};

template <class T, class C, class M> class MemberAccessor final : public FieldAccessor {
public:
    explicit MemberAccessor(M C::*member) : member_(member) {}
    void* Address(void* record) const override {
        // The void pointer must first become T* again, the type it was made from. Only then can
        // the cast to C* apply the right offset when the member belongs to a base that is not at
        // the start of T.
        return &(static_cast<C*>(static_cast<T*>(record))->*member_);
    }

private:
    M C::*member_;
};

// A base class's field seen from a derived record.
template <class T, class B> class BaseFieldAccessor final : public FieldAccessor {
public:
    explicit BaseFieldAccessor(std::shared_ptr<const FieldAccessor> inner) : inner_(std::move(inner)) {}
    // Converts to the base the inner accessor expects. Each level of inheritance adds one wrapper:
    // a field of A seen from C, through B, is reached by C to B, then B to A.
    void* Address(void* record) const override {
        return inner_->Address(static_cast<B*>(static_cast<T*>(record)));
    }

private:
    std::shared_ptr<const FieldAccessor> inner_;
};

template <class T> class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}

    RecordBuilder& Name(std::string fullName) {
        info_.fullName = std::move(fullName);
        return *this;
    }
    // The type id written under "_type_".
    RecordBuilder& JsonType(std::string id) {
        info_.jsonTypeId = std::move(id);
        return *this;
    }
    // Instances may stand in lists and dictionaries of a base element type without a type id.
    RecordBuilder& OmitValidatingPolymorphism() {
        info_.omitValidatingPolymorphism = true;
        return *this;
    }
    // The base record: its serializable fields are inherited, here in the order of this call.
    template <class B> RecordBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>,
                      "Base<B>() needs a base class of the record");
        // Kept as a function, so the link is looked up when asked for; the lambda captures nothing
        // and therefore fits a plain function pointer.
        info_.base = [] { return TypeOf<B>().record(); };
        info_.upcastToBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        if (const RecordInfo* b = TypeOf<B>().record()) {
            // Copies the base's finished table, which already includes what the base itself
            // inherited. Field("id"), then Base<B>() with B holding "name", then Field("level")
            // gives the order id, name, level.
            for (const FieldInfo& f : b->fields)
                info_.fields.push_back(
                    {f.key, f.omissionOption, f.type, std::make_shared<BaseFieldAccessor<T, B>>(f.access)});
        }
        return *this;
    }
    template <class M, class C>
    RecordBuilder& Field(std::string key, M C::*member,
                         NullOmissionOption omissionOption = NullOmissionOption::DefaultBehavior) {
        static_assert(std::is_base_of_v<C, T>, "Field() needs a member of the record or of one of its bases");
        // Taking the member's descriptor does not build the field table of a record it refers to,
        // so a record may hold a list of its own type. Keys are not checked for duplicates,
        // including those brought in by Base<B>().
        info_.fields.push_back({std::move(key), omissionOption, &TypeOf<M>(),
                                std::make_shared<MemberAccessor<T, C, M>>(member)});
        return *this;
    }

private:
    RecordInfo& info_;
};

class EnumInfo {
public:
    std::string name;
    bool isFlags = false;
    std::vector<std::pair<std::string, std::int64_t>> members;

    // Looks for an exact member value and ignores isFlags: with members 1 and 2, the combination 3
    // is not defined unless it has a member of its own.
    bool IsDefined(std::int64_t v) const {
        for (const auto& m : members)
            if (m.second == v) return true;
        return false;
    }
    // The match is case-sensitive and the first one wins. The pointer leads into members, so it
    // holds only while that list is unchanged.
    const std::int64_t* Find(std::string_view memberName) const {
        for (const auto& m : members)
            if (m.first == memberName) return &m.second;
        return nullptr;
    }
};

template <class E> class EnumBuilder {
public:
    explicit EnumBuilder(EnumInfo& info) : info_(info) {}
    EnumBuilder& Name(std::string n) {
        info_.name = std::move(n);
        return *this;
    }
    EnumBuilder& Flags() {
        info_.isFlags = true;
        return *this;
    }
    EnumBuilder& Member(std::string n, E value) {
        info_.members.emplace_back(std::move(n), static_cast<std::int64_t>(value));
        return *this;
    }

private:
    EnumInfo& info_;
};

namespace Detail {

// Creates the RecordInfo of T on the first call and returns the same address afterwards. Defaults
// and hooks are set before DescribeJson runs, so the description can replace them, as Name() does
// with the typeid name.
template <class T> const RecordInfo* BuildRecordInfo() {
    static const RecordInfo info = [] {
        RecordInfo r;
        r.fullName = typeid(T).name();
        r.type = typeid(T);
        r.descriptor = &TypeOf<T>();
        r.isAbstract = std::is_abstract_v<T>;
        if constexpr (std::is_base_of_v<IJsonSerializationCallback, T>) {
            r.preSerialize = [](void* p) {
                // Goes through T* so that the cast can find the callback interface wherever it
                // lies within the record.
                static_cast<IJsonSerializationCallback*>(static_cast<T*>(p))->PreSerialize();
            };
            r.postDeserialize = [](void* p) {
                static_cast<IJsonSerializationCallback*>(static_cast<T*>(p))->PostDeserialize();
            };
        }
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            r.clone = [](const void* p) -> std::shared_ptr<void> {
                // Copies as T, so a pointer to the T part of a larger object would lose the
                // derived members; go through runtimeType first to pick the right RecordInfo.
                return std::make_shared<T>(*static_cast<const T*>(p));
            };
        }
        if constexpr (std::is_move_assignable_v<T> && !std::is_abstract_v<T>) {
            r.moveAssign = [](void* target, void* source) {
                *static_cast<T*>(target) = std::move(*static_cast<T*>(source));
            };
        }
        r.runtimeType = [](const void* p) { return RuntimeTypeOf(static_cast<const T*>(p)); };
        r.mostDerived = [](const void* p) -> const void* {
            // For a polymorphic type, dynamic_cast to void finds the start of the complete object,
            // even from a base part. Other types carry no run-time type, so the pointer comes back
            // unchanged.
            if constexpr (std::is_polymorphic_v<T>)
                return dynamic_cast<const void*>(static_cast<const T*>(p));
            return p;
        };
        RecordBuilder<T> builder(r);
        DescribeJson(builder);
        return r;
    }();
    // Runs after info is complete and at its final address, since the registry receives a
    // reference to it. Records without a type id are skipped here and need
    // JsonTypes::Register<T>().
    static const bool registered = (info.jsonTypeId ? JsonTypes::Register(info) : void(), true);
    (void)registered;
    return &info;
}

template <class E> const EnumInfo* BuildEnumInfo() {
    static const EnumInfo info = [] {
        EnumInfo e;
        e.name = typeid(E).name();
        EnumBuilder<E> builder(e);
        DescribeJsonEnum(builder);
        return e;
    }();
    return &info;
}

// Picks the kind by the first matching branch. The order matters: strings, tables, optionals,
// pointers, vectors and maps are classes too, so the general class branch must stay last or it
// would claim them as records. A type that matches no branch, such as std::int16_t, keeps the kind
// TypeDescriptor starts with.
template <class T> TypeDescriptor MakeDescriptor() {
    TypeDescriptor d;
    d.type = typeid(T);
    d.name = typeid(T).name();
    if constexpr (!std::is_abstract_v<T>) {
        // Both lambdas are compiled for every non-abstract T, so such a type must be
        // default-constructible and assignable, or the build fails here.
        d.reset = [](void* p) { *static_cast<T*>(p) = T{}; };
        d.create = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
    if constexpr (std::is_same_v<T, std::string>) {
        d.kind = TypeKind::String;
    } else if constexpr (std::is_same_v<T, bool>) {
        d.kind = TypeKind::Bool;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        d.kind = TypeKind::Int;
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        d.kind = TypeKind::UInt;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        d.kind = TypeKind::Long;
    } else if constexpr (std::is_same_v<T, float>) {
        d.kind = TypeKind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        d.kind = TypeKind::Double;
    } else if constexpr (std::is_same_v<T, Hashtable>) {
        d.kind = TypeKind::Hashtable;
    } else if constexpr (std::is_same_v<T, Engine::Color>) {
        d.kind = TypeKind::Color;
    } else if constexpr (std::is_same_v<T, System::DateTime>) {
        d.kind = TypeKind::DateTime;
    } else if constexpr (std::is_same_v<T, ::MiniJSONValue>) {
        d.kind = TypeKind::MiniJsonValue;
    } else if constexpr (std::is_enum_v<T>) {
        d.kind = TypeKind::Enum;
        if constexpr (DescribedEnum<T>) d.enumInfo = &BuildEnumInfo<T>;
        d.enumGet = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const T*>(p)); };
        // A plain cast without a check that v is a member; compare with EnumInfo::IsDefined where
        // that matters.
        d.enumSet = [](void* p, std::int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
    } else if constexpr (IsOptional<T>::value) {
        using V = typename T::value_type;
        d.kind = TypeKind::Nullable;
        d.inner = &TypeOf<V>();
        // An empty optional reads as a null pointer, otherwise the result is the address of the
        // contained value.
        d.get = [](const void* p) -> const void* {
            const T& o = *static_cast<const T*>(p);
            return o.has_value() ? &*o : nullptr;
        };
        // Drops the old value, puts a default one in its place and returns its address for the
        // caller to fill.
        d.emplace = [](void* p) -> void* { return &static_cast<T*>(p)->emplace(); };
    } else if constexpr (IsSharedPtr<T>::value) {
        using R = typename T::element_type;
        static_assert(std::is_class_v<R>, "shared_ptr members hold records");
        d.kind = TypeKind::RecordRef;
        d.inner = &TypeOf<R>();
        d.get = [](const void* p) -> const void* { return static_cast<const T*>(p)->get(); };
        // Shares ownership with owner while pointing at object, so a derived record held through a
        // base pointer is still released as a whole. The object must already be converted to R,
        // for instance by UpcastTo, because a cast from void applies no offset.
        d.assignRef = [](void* p, std::shared_ptr<void> owner, void* object) {
            *static_cast<T*>(p) = T(std::move(owner), static_cast<R*>(object));
        };
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        static_assert(!std::is_same_v<E, bool>,
                      "std::vector<bool> has no element storage: not a JSON list form");
        d.kind = TypeKind::List;
        d.inner = &TypeOf<E>();
        d.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
        d.at = [](const void* p, std::size_t i) -> const void* { return &(*static_cast<const T*>(p))[i]; };
        // Adds a default element and returns its address. Fill it before appending again, since
        // growth may move the elements; reserve avoids that up to the reserved count.
        d.append = [](void* p) -> void* { return &static_cast<T*>(p)->emplace_back(); };
        d.reserve = [](void* p, std::size_t n) { static_cast<T*>(p)->reserve(n); };
    } else if constexpr (TextKeyedMap<T>) {
        d.kind = TypeKind::Dictionary;
        d.inner = &TypeOf<typename T::mapped_type>();
        d.forEach = [](const void* p, void* context, void (*visit)(void*, const std::string&, const void*)) {
            for (const auto& entry : *static_cast<const T*>(p))
                visit(context, entry.first, &entry.second);
        };
        d.insert = [](void* p, const std::string& key) -> void* {
            // A key already present keeps its value and gives null: inserting "a" twice returns an
            // address the first time and null the second.
            auto [it, inserted] = static_cast<T*>(p)->try_emplace(key);
            return inserted ? &it->second : nullptr;
        };
    } else if constexpr (std::is_class_v<T>) {
        d.kind = TypeKind::Record;
        // Stores the function without calling it. Building the table here would re-enter the
        // initialization of TypeOf<T>() through BuildRecordInfo, which asks for the same
        // descriptor.
        if constexpr (DescribedRecord<T>) d.record = &BuildRecordInfo<T>;
    }
    return d;
}

} // namespace Detail

template <class T> const TypeDescriptor& TypeOf() {
    // One static per type, so descriptor addresses can be stored and compared for the life of the
    // program.
    static const TypeDescriptor descriptor = [] {
        TypeDescriptor d = Detail::MakeDescriptor<T>();
        return d;
    }();
    if constexpr (std::is_class_v<T> && !Detail::IsOptional<T>::value && !Detail::IsSharedPtr<T>::value &&
                  !Detail::IsVector<T>::value) {
        // Registration waits until the descriptor is complete. Optionals, shared pointers and
        // vectors are left out.
        static const bool registered = (Detail::RegisterRuntimeType(descriptor), true);
        (void)registered;
    }
    return descriptor;
}

template <class T> void JsonTypes::Register() {
    // Asking for the record already registers one that has a type id; the explicit call also
    // brings in records without one.
    if (const RecordInfo* r = TypeOf<T>().record()) Register(*r);
}

} // namespace KorvaneModules::JSON
