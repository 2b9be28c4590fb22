/*
 * Converts C++ values to JSON values and back with one codec class for each supported kind of
 * type, all working on an untyped pointer to the value's storage. CodecFor looks a descriptor up
 * in codecs_ or builds its codec, calling itself for the types of fields and elements. Composite
 * codecs keep references to those inner codecs, which must therefore outlive them. Registration
 * takes no lock and has to finish before codecs are used from several threads; only the property
 * accessors and their cache are guarded. Accessors go in first, since AddProperties throws for a
 * name it cannot find.
 */
#include "core/codecs/CodecRegistry.h"

#include "base/logging/Log.h"
#include "core/codecs/LogCategory.h"
#include "core/json/DeterministicStringHash.h"
#include "core/json/JsonException.h"

#include <cstring>

namespace Codecs {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::TypeKind;

namespace {

// The scalar codecs cast the untyped slot straight to the C++ type of their kind and check
// nothing. Make must therefore pair kind and codec exactly: LongCodec on an Int member would read
// and write eight bytes where four exist.
class IntCodec final : public TypeCodec {
public:
    using TypeCodec::TypeCodec;
    Value Encode(const void* s) const override { return Value(*static_cast<const std::int32_t*>(s)); }
    void Decode(const Value& d, void* s) const override {
        *static_cast<std::int32_t*>(s) = Rules::DecodeInt(d);
    }
};
class LongCodec final : public TypeCodec {
public:
    using TypeCodec::TypeCodec;
    Value Encode(const void* s) const override { return Value(*static_cast<const std::int64_t*>(s)); }
    void Decode(const Value& d, void* s) const override {
        *static_cast<std::int64_t*>(s) = Rules::DecodeLong(d);
    }
};
class FloatCodec final : public TypeCodec {
public:
    using TypeCodec::TypeCodec;
    Value Encode(const void* s) const override { return Rules::EncodeFloat(*static_cast<const float*>(s)); }
    void Decode(const Value& d, void* s) const override { *static_cast<float*>(s) = Rules::DecodeFloat(d); }
};
class DoubleCodec final : public TypeCodec {
public:
    using TypeCodec::TypeCodec;
    Value Encode(const void* s) const override { return Rules::EncodeDouble(*static_cast<const double*>(s)); }
    void Decode(const Value& d, void* s) const override { *static_cast<double*>(s) = Rules::DecodeDouble(d); }
};
class BoolCodec final : public TypeCodec {
public:
    using TypeCodec::TypeCodec;
    Value Encode(const void* s) const override { return Value(*static_cast<const bool*>(s)); }
    void Decode(const Value& d, void* s) const override { *static_cast<bool*>(s) = Rules::DecodeBool(d); }
};
// A text member that cannot be null: null reads as empty.
class StringCodec final : public TypeCodec {
public:
    using TypeCodec::TypeCodec;
    Value Encode(const void* s) const override { return Value(*static_cast<const std::string*>(s)); }
    void Decode(const Value& d, void* s) const override {
        *static_cast<std::string*>(s) = Rules::DecodeString(d).value_or(std::string());
    }
};
class DateTimeCodec final : public TypeCodec {
public:
    using TypeCodec::TypeCodec;
    Value Encode(const void* s) const override {
        return Rules::EncodeDateTime(*static_cast<const System::DateTime*>(s));
    }
    void Decode(const Value& d, void* s) const override {
        *static_cast<System::DateTime*>(s) = Rules::DecodeDateTime(d);
    }
};
// A raw object, passed through; null empties it.
class HashtableCodec final : public TypeCodec {
public:
    using TypeCodec::TypeCodec;
    Value Encode(const void* s) const override { return Value(*static_cast<const Hashtable*>(s)); }
    void Decode(const Value& d, void* s) const override {
        auto& target = *static_cast<Hashtable*>(s);
        // The kind is settled before the member is touched, so a refused value leaves the old
        // table in place. The list and dictionary codecs differ here, as they reset first.
        if (d.IsNull()) {
            target.clear();
        } else if (const Hashtable* h = d.AsObject()) {
            target = *h;
        } else {
            Rules::ThrowCast();
        }
    }
};
// Reaches the enumeration through the descriptor's enumGet and enumSet, which carry its number as
// 64 bits, so one class serves enumerations of different underlying types.
class EnumCodec final : public TypeCodec {
public:
    using TypeCodec::TypeCodec;
    Value Encode(const void* s) const override { return Rules::EncodeEnum(Info(), Type().enumGet(s)); }
    void Decode(const Value& d, void* s) const override {
        const KorvaneModules::JSON::EnumInfo& info = Info();
        std::optional<std::int64_t> v = Rules::DecodeEnum(info, d);
        // No number comes back for null, or for a value that names no member when the enumeration
        // has no "Unknown". A plain enum member cannot be empty, so both end in a
        // NullReferenceException.
        if (!v) Rules::ThrowNull();
        Type().enumSet(s, *v);
    }

private:
    const KorvaneModules::JSON::EnumInfo& Info() const {
        // Stands in for a descriptor without member information, so that the rules can take a
        // reference in either case.
        static const KorvaneModules::JSON::EnumInfo kNoMembers{};
        return Type().enumInfo ? *Type().enumInfo() : kNoMembers;
    }
};
// std::optional of any kind: null is empty.
class NullableCodec final : public TypeCodec {
public:
    NullableCodec(const TypeDescriptor& t, const TypeCodec& inner) : TypeCodec(t), inner_(inner) {}
    Value Encode(const void* s) const override {
        // get returns null for an empty optional, which is written as a null value without asking
        // the inner codec.
        const void* p = Type().get(s);
        return p ? inner_.Encode(p) : Value();
    }
    void Decode(const Value& d, void* s) const override {
        if (d.IsNull()) {
            Type().reset(s);
            return;
        }
        // The inner codec writes into existing storage, so the optional has to be filled before
        // its content is decoded.
        inner_.Decode(d, Type().emplace(s));
    }

private:
    const TypeCodec& inner_;
};
// std::shared_ptr to a record: null is null; a base dispatches on the value's type.
class RecordRefCodec final : public TypeCodec {
public:
    RecordRefCodec(const TypeDescriptor& t, const RecordCodec& record) : TypeCodec(t), record_(record) {}
    Value Encode(const void* s) const override {
        const void* p = Type().get(s);
        // Goes through the base because the object behind the pointer may be of a derived type,
        // whose own codec must then write it.
        return p ? record_.EncodeThroughBase(p) : Value();
    }
    void Decode(const Value& d, void* s) const override {
        // Null comes back for null data and also for an abstract base whose data names no listed
        // type; either way the member is reset.
        std::shared_ptr<void> made = record_.CreateThroughBase(d);
        if (!made) {
            Type().reset(s);
            return;
        }
        // Read before the move below, because a moved-from pointer no longer yields the address.
        // It already points at the part of the object that has the member's declared type.
        void* part = made.get();
        Type().assignRef(s, std::move(made), part);
    }

private:
    const RecordCodec& record_;
};
class ListCodec final : public TypeCodec {
public:
    ListCodec(const TypeDescriptor& t, const TypeCodec& element) : TypeCodec(t), element_(element) {}
    Value Encode(const void* s) const override {
        const std::size_t n = Type().size(s);
        ArrayList array;
        array.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            array.push_back(element_.Encode(Type().at(s, i)));
        return Value(std::move(array));
    }
    // Replaces the list and never merges into it. The reset comes before the checks, so null gives
    // an empty list, and data of the wrong kind throws with the old elements already gone.
    void Decode(const Value& d, void* s) const override {
        Type().reset(s);
        if (d.IsNull()) return;
        const ArrayList* array = d.AsArray();
        if (array == nullptr) Rules::ThrowCast();
        Type().reserve(s, array->size());
        // Each new slot is filled before the next append, so no slot address is kept while the
        // list grows.
        for (const Value& e : *array)
            element_.Decode(e, Type().append(s));
    }

private:
    const TypeCodec& element_;
};
class DictionaryCodec final : public TypeCodec {
public:
    DictionaryCodec(const TypeDescriptor& t, const TypeCodec& entry) : TypeCodec(t), entry_(entry) {}
    Value Encode(const void* s) const override {
        // The callback below captures nothing, so the entry codec and the table being built travel
        // to it through the context pointer.
        struct Context {
            const TypeCodec& entry;
            Hashtable table;
        } context{entry_, {}};
        Type().forEach(s, &context, [](void* c, const std::string& key, const void* value) {
            auto& ctx = *static_cast<Context*>(c);
            ctx.table.Append(key, ctx.entry.Encode(value));
        });
        return Value(std::move(context.table));
    }
    // Resets first like the list: null leaves an empty dictionary, and a value that is no object
    // throws after the old entries are dropped.
    void Decode(const Value& d, void* s) const override {
        Type().reset(s);
        if (d.IsNull()) return;
        const Hashtable* table = d.AsObject();
        if (table == nullptr) Rules::ThrowCast();
        // When insert returns no slot for a key, that entry is left out and its value is not
        // decoded.
        for (const auto& [key, value] : *table)
            if (void* slot = Type().insert(s, key)) entry_.Decode(value, slot);
    }

private:
    const TypeCodec& entry_;
};

// Lists, dictionaries and nullable lists and dictionaries are written as null; other kinds that
// encode to null are left out.
bool WritesNull(const KorvaneModules::JSON::FieldInfo& f) {
    using KorvaneModules::JSON::NullOmissionOption;
    // An explicit option on the field outranks its kind; the kind decides only when neither option
    // is set.
    if (f.omissionOption == NullOmissionOption::AlwaysOmitNull) return false;
    if (f.omissionOption == NullOmissionOption::NeverOmitNull) return true;
    const TypeDescriptor* t = f.type;
    // Looks through one level of Nullable: an empty optional list counts as a list and is written
    // as null, while an empty optional int is left out.
    if (t->kind == TypeKind::Nullable) t = t->inner;
    return t->kind == TypeKind::List || t->kind == TypeKind::Dictionary;
}

} // namespace

CodecRegistry::CodecRegistry() = default;
CodecRegistry::~CodecRegistry() = default;

// Descriptors are told apart by address, so a type must have the same descriptor object at every
// call. The index stored is the place the type takes in registered_, and a duplicate throws before
// that list changes.
void CodecRegistry::MarkRegistered(const TypeDescriptor& t) {
    if (!registeredIndex_.emplace(&t, registered_.size()).second)
        throw KorvaneModules::JSON::DuplicateSerializableNameException(std::string("A codec for ") + t.name +
                                                                       " is already registered");
    registered_.push_back(&t);
}

// Works on a copy of the codec's fields and stores it only at the end, so an unknown accessor or a
// bad position throws with the codec's field table unchanged.
void CodecRegistry::AddProperties(RecordCodec& codec, std::type_index type,
                                  std::initializer_list<PropertyField> properties) {
    std::vector<RecordCodec::Field> fields = codec.Fields();
    for (const PropertyField& p : properties) {
        const PropertyAccessor* accessor = GetPropertyInfo(type, p.propertyName);
        if (accessor == nullptr)
            throw KorvaneModules::JSON::JsonException("No accessor " + p.propertyName + " for " +
                                                      type.name());
        // A position equal to the size is allowed and appends the key at the end.
        if (p.position > fields.size())
            throw KorvaneModules::JSON::JsonException("No key position " + std::to_string(p.position) +
                                                      " for " + p.propertyName + " of " + type.name());
        RecordCodec::Field f;
        f.hash = KorvaneModules::JSON::DeterministicStringHash::Get(std::string_view(p.key));
        f.property = accessor;
        f.propertyKey = p.key;
        // Positions count the properties already inserted, so they must be given in the order of
        // the final keys. With fields a, b, c, adding x at 1 gives a, x, b, c, and then y at 3
        // gives a, x, b, y, c.
        fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(p.position), std::move(f));
    }
    // Goes through SetFields because the hash index has to be rebuilt once fields have shifted.
    codec.SetFields(std::move(fields));
}

// True only for types registered by name of their own. A type that merely occurs as a member has a
// codec in codecs_ but is not registered.
bool CodecRegistry::IsRegistered(const TypeDescriptor& t) const {
    return registeredIndex_.count(&t) != 0;
}

// Only looks up: a codec not made yet gives null, as does one for a type that is no record.
const RecordCodec* CodecRegistry::FindRecordCodec(const TypeDescriptor& t) const {
    auto it = codecs_.find(&t);
    return it == codecs_.end() ? nullptr : dynamic_cast<const RecordCodec*>(it->second.get());
}

// Makes the codec when needed and returns it open to change, for adding properties or derived
// types. The const_cast is legal because the codecs are created as non-const objects.
RecordCodec& CodecRegistry::RecordCodecFor(const TypeDescriptor& t) {
    auto* codec = dynamic_cast<RecordCodec*>(const_cast<TypeCodec*>(&CodecFor(t)));
    if (codec == nullptr)
        throw KorvaneModules::JSON::JsonException(std::string("No field table for ") + t.name);
    return *codec;
}

// Record types are built here and the other kinds in Make. It can add to codecs_, also from within
// its own recursion, so no iterator into the map may be held across a call.
const TypeCodec& CodecRegistry::CodecFor(const TypeDescriptor& t) {
    if (auto it = codecs_.find(&t); it != codecs_.end()) return *it->second;
    if (t.kind == TypeKind::Record) {
        const RecordInfo* record = t.record ? t.record() : nullptr;
        if (record == nullptr)
            throw KorvaneModules::JSON::JsonException(std::string("No field table for ") + t.name);
        // Stored before its fields resolve, so that a record may hold lists of itself.
        auto owned = std::make_unique<RecordCodec>(t, *record);
        RecordCodec& codec = *owned;
        codecs_.emplace(&t, std::move(owned));
        std::vector<RecordCodec::Field> fields;
        fields.reserve(record->fields.size());
        for (const KorvaneModules::JSON::FieldInfo& f : record->fields) {
            RecordCodec::Field field;
            field.hash = KorvaneModules::JSON::DeterministicStringHash::Get(std::string_view(f.key));
            // Points into the record's own field table, which must stay alive and unmoved as long
            // as the codec does.
            field.info = &f;
            field.codec = &CodecFor(*f.type);
            // Decided once here, so that encoding a record only tests a flag.
            field.writeNull = WritesNull(f);
            fields.push_back(std::move(field));
        }
        codec.SetFields(std::move(fields));
        return codec;
    }
    std::unique_ptr<TypeCodec> made = Make(t);
    const TypeCodec& codec = *made;
    codecs_.emplace(&t, std::move(made));
    return codec;
}

// Fetches the inner codec first for kinds that wrap another type. A RecordRef asks RecordCodecFor,
// since it needs the dispatch on derived types that only a record codec has. Plain records do not
// arrive here, as CodecFor handles them itself.
std::unique_ptr<TypeCodec> CodecRegistry::Make(const TypeDescriptor& t) {
    switch (t.kind) {
    case TypeKind::Int:
        return std::make_unique<IntCodec>(t);
    case TypeKind::Long:
        return std::make_unique<LongCodec>(t);
    case TypeKind::Float:
        return std::make_unique<FloatCodec>(t);
    case TypeKind::Double:
        return std::make_unique<DoubleCodec>(t);
    case TypeKind::Bool:
        return std::make_unique<BoolCodec>(t);
    case TypeKind::String:
        return std::make_unique<StringCodec>(t);
    case TypeKind::DateTime:
        return std::make_unique<DateTimeCodec>(t);
    case TypeKind::Hashtable:
        return std::make_unique<HashtableCodec>(t);
    case TypeKind::Enum:
        return std::make_unique<EnumCodec>(t);
    case TypeKind::Nullable:
        return std::make_unique<NullableCodec>(t, CodecFor(*t.inner));
    case TypeKind::RecordRef:
        return std::make_unique<RecordRefCodec>(t, RecordCodecFor(*t.inner));
    case TypeKind::List:
        return std::make_unique<ListCodec>(t, CodecFor(*t.inner));
    case TypeKind::Dictionary:
        return std::make_unique<DictionaryCodec>(t, CodecFor(*t.inner));
    default:
        // Colours, unsigned numbers and wrapped raw values have no codec form.
        throw KorvaneModules::JSON::JsonException(std::string("No codec form for ") + t.name);
    }
}

// Must run before the first lookup of the name, because a miss is cached and would hide an
// accessor added later. Adding a name again replaces the accessor in place, which pointers already
// handed out then see.
void CodecRegistry::AddPropertyAccessor(std::type_index type, std::string name, PropertyAccessor accessor) {
    std::lock_guard lock(propertyMutex_);
    accessors_[type][std::move(name)] = std::move(accessor);
}

// The returned pointer outlives the lock: elements of an unordered_map keep their address when the
// map grows, and accessors are never erased here.
const PropertyAccessor* CodecRegistry::GetPropertyInfo(std::type_index type, const std::string& name) {
    std::lock_guard lock(propertyMutex_);
    auto& byName = propertyInfoCache_[type];
    if (auto it = byName.find(name); it != byName.end()) return it->second;
    ++propertyLookups_;
    const PropertyAccessor* found = nullptr;
    if (auto t = accessors_.find(type); t != accessors_.end())
        if (auto a = t->second.find(name); a != t->second.end()) found = &a->second;
    // A miss is stored as null, so the next request for it ends at the cache without counting as
    // another lookup.
    byName.emplace(name, found);
    return found;
}

// Null should give null in both directions, so any other result is logged as an error and the run
// goes on. Value records pass too: Create returns null for null data before Decode, which would
// throw for them, is reached.
void CodecRegistry::PreWarm() const {
    for (const auto& [type, encode] : Encoders())
        if (!encode(nullptr).IsNull())
            KorvaneModules::KorvaneLogging::Log::Error(CodecsLogCategory::Instance(), [&] {
                return std::string("An encoder wrote a value for null: ") + type.name();
            });
    for (const auto& [type, decode] : Decoders())
        if (decode(Value()) != nullptr)
            KorvaneModules::KorvaneLogging::Log::Error(CodecsLogCategory::Instance(), [&] {
                return std::string("A decoder made a value from null: ") + type.name();
            });
}

// A null value leaves an earlier value of the key as it was and does not clear it.
void CodecRegistry::AssignIfNotNull(Hashtable& table, std::string key, Value value) {
    if (!value.IsNull()) table.Set(std::move(key), std::move(value));
}

} // namespace Codecs
