/*
 * Reads and writes whole records by walking a table of fields, each served by a codec or by a
 * property accessor. Encode writes the keys in field order, while Fill goes through the incoming
 * keys and finds each field by the hash of its key. The two ThroughBase methods add the choice of
 * a derived record, by runtime type when writing and by the "_type_" key when reading. SetFields,
 * and SetPolymorphism for a base, must run before a codec is used.
 */
#include "core/codecs/TypeCodec.h"

#include "core/codecs/CodecRules.h"
#include "core/json/DeterministicStringHash.h"
#include "core/json/JsonException.h"

#include <algorithm>

namespace Codecs {

namespace {

constexpr const char* kDerivedWithoutId =
    "Attempting to serialize a derived class without a JsonType attribute "
    "or JsonOmitValidation attribute! This will break during "
    "deserialization.";
constexpr std::string_view kTypeKey = "_type_";

} // namespace

// A type whose descriptor has no create function gives null for any data. If Decode throws, the
// half-filled object is freed with the pointer.
std::shared_ptr<void> TypeCodec::Create(const Value& data) const {
    if (data.IsNull() || type_.create == nullptr) return nullptr;
    std::shared_ptr<void> made = type_.create();
    Decode(data, made.get());
    return made;
}

RecordCodec::RecordCodec(const TypeDescriptor& type, const RecordInfo& record)
    : TypeCodec(type), record_(record) {}

// The index holds positions in fields_, so both are replaced together. Sorting orders pairs by
// hash and then by position.
void RecordCodec::SetFields(std::vector<Field> fields) {
    fields_ = std::move(fields);
    byHash_.clear();
    byHash_.reserve(fields_.size());
    for (std::size_t i = 0; i < fields_.size(); ++i)
        byHash_.emplace_back(fields_[i].hash, static_cast<std::uint32_t>(i));
    std::sort(byHash_.begin(), byHash_.end());
}

void RecordCodec::SetPolymorphism(Polymorphism polymorphism) {
    polymorphism_ = std::make_unique<Polymorphism>(std::move(polymorphism));
}

const RecordCodec::Field* RecordCodec::FindField(std::int32_t hash) const {
    if (byHash_.size() <= 8) {
        for (const auto& [h, i] : byHash_)
            if (h == hash) return &fields_[i];
        return nullptr;
    }
    // Position 0 makes this the smallest pair with the hash, so the search lands on the first
    // field that has it. The short scan above picks the same field.
    auto it = std::lower_bound(byHash_.begin(), byHash_.end(), std::make_pair(hash, std::uint32_t{0}));
    return it != byHash_.end() && it->first == hash ? &fields_[it->second] : nullptr;
}

Value RecordCodec::Encode(const void* record) const {
    if (record == nullptr) return Value();
    // The hook may change the record, hence the const_cast, and it has to run before any field is
    // read.
    if (record_.preSerialize) record_.preSerialize(const_cast<void*>(record));
    Hashtable table;
    table.reserve(fields_.size() + (record_.jsonTypeId ? 1 : 0));
    if (record_.jsonTypeId) table.Append(std::string(kTypeKey), Value(*record_.jsonTypeId));
    for (const Field& f : fields_) {
        Value v = f.property ? f.property->get(record) : f.codec->Encode(f.info->Address(record));
        if (v.IsNull() && !f.writeNull) continue;
        table.Append(f.Key(), std::move(v));
    }
    return Value(std::move(table));
}

// Keys are matched by hash alone and unknown ones are skipped. Members without a key in the table
// keep the value they had, and the hook runs once all fields are set.
void RecordCodec::Fill(const Hashtable& table, void* record) const {
    for (const auto& [key, value] : table) {
        const Field* f = FindField(KorvaneModules::JSON::DeterministicStringHash::Get(std::string_view(key)));
        if (f == nullptr) continue;
        if (f->property) {
            f->property->set(record, value);
        } else {
            f->codec->Decode(value, f->info->Address(record));
        }
    }
    if (record_.postDeserialize) record_.postDeserialize(record);
}

void RecordCodec::Decode(const Value& data, void* record) const {
    if (data.IsNull() && valueRecord_) Rules::ThrowNull();
    // Clears old values, since Fill touches only the keys present. The null check for value
    // records comes earlier, so that failure leaves the record as it was.
    Type().reset(record);
    if (data.IsNull()) return; // a record held by value keeps its constructor's values
    const Hashtable* table = data.AsObject();
    if (table == nullptr) Rules::ThrowCast();
    Fill(*table, record);
}

std::shared_ptr<void> RecordCodec::Create(const Value& data) const {
    if (data.IsNull() || Type().create == nullptr) return nullptr;
    const Hashtable* table = data.AsObject();
    if (table == nullptr) Rules::ThrowCast();
    std::shared_ptr<void> made = Type().create();
    Fill(*table, made.get());
    return made;
}

// Expects a non-null record. Derived types must match the runtime type exactly. With no list, any
// type but the record's own throws; a base that is not abstract writes an unlisted type with its
// own fields.
Value RecordCodec::EncodeThroughBase(const void* record) const {
    const std::type_index runtime = record_.runtimeType(record);
    if (!polymorphism_) {
        if (runtime == record_.type) return Encode(record);
    } else {
        // The derived codec's field addresses count from the start of the whole object, which need
        // not be where its base part lies.
        for (const RecordCodec* d : polymorphism_->derived)
            if (d->record_.type == runtime) return d->Encode(record_.mostDerived(record));
        // Only a listed type can be read back from under an abstract base, the base itself not.
        if (polymorphism_->flavour != BaseFlavour::Abstract) return Encode(record);
    }
    throw KorvaneModules::JSON::JsonException(kDerivedWithoutId);
}

// Without a matching id, an abstract base gives null and a concrete one is created itself. A plain
// base ignores the id altogether.
std::shared_ptr<void> RecordCodec::CreateThroughBase(const Value& data) const {
    if (data.IsNull()) return nullptr;
    if (!polymorphism_ || polymorphism_->flavour == BaseFlavour::Plain) return Create(data);
    const Hashtable* table = data.AsObject();
    if (table == nullptr) Rules::ThrowCast();
    const std::string* id = nullptr;
    if (const Value* v = table->Find(kTypeKey); v != nullptr && !v->IsNull()) {
        id = v->AsString();
        if (id == nullptr) Rules::ThrowCast();
    }
    if (id != nullptr) {
        for (const RecordCodec* d : polymorphism_->derived) {
            // A derived record without an id never equals the text, so it cannot be chosen here.
            if (d->record_.jsonTypeId != *id) continue;
            std::shared_ptr<void> made = d->Create(data);
            void* part = d->record_.UpcastTo(made.get(), record_);
            // Shares ownership of the whole derived object while pointing at its base part, so the
            // object is still destroyed as what it was created.
            return std::shared_ptr<void>(std::move(made), part);
        }
    }
    if (polymorphism_->flavour == BaseFlavour::Abstract) return nullptr;
    return Create(data);
}

} // namespace Codecs
