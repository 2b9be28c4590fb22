/*
 * Keeps the process-wide lists of record types and derives the lookups that JSON coding needs:
 * type ids, base classes and per-field metadata. Registering a record raises a version number.
 * Each cache lookup first compares that version with the one its id table was built from, and
 * rebuilds the table and drops the field metadata when they differ. Tables are built outside the
 * cache's lock and shared as read-only pointers, so a caller can go on using one that has been
 * replaced.
 */
#include "core/json/TypeInfoCache.h"

#include "core/json/JsonException.h"
#include "core/json/Record.h"
#include "platform/system/Format.h"

#include <algorithm>
#include <atomic>

namespace KorvaneModules::JSON {

namespace {

// The mutex guards the records. The version is atomic so that the frequent staleness check can
// read it without taking the lock.
struct TypeList {
    std::mutex mutex;
    std::vector<const RecordInfo*> records;
    std::atomic<std::uint64_t> version{0};
};
// Constructed on first call, so it is ready even when a static initializer elsewhere registers a
// record.
TypeList& Types() {
    static TypeList list;
    return list;
}

// Uses a shared mutex so that lookups can run side by side while a registration has the map to
// itself. The descriptors are not owned and must outlive the map's use.
struct RuntimeTypes {
    std::shared_mutex mutex;
    std::unordered_map<std::type_index, const TypeDescriptor*> byType;
};
RuntimeTypes& Runtime() {
    static RuntimeTypes types;
    return types;
}

// Tells whether a null is written out when the field states no omission option. An optional Int
// gives false, so its null is left out; a List, or an optional List, gives true.
bool NeverOmittedByDefault(const TypeDescriptor& t) {
    switch (t.kind) {
    case TypeKind::Int:
    case TypeKind::UInt:
    case TypeKind::Long:
    case TypeKind::Double:
    case TypeKind::Float:
    case TypeKind::Bool:
    case TypeKind::DateTime:
    case TypeKind::Color:
    case TypeKind::Enum:
    case TypeKind::Dictionary:
    case TypeKind::List:
        return true;
    // An optional list or dictionary only adds the null that the list type itself has.
    case TypeKind::Nullable:
        return t.inner->kind == TypeKind::List || t.inner->kind == TypeKind::Dictionary;
    default:
        return false;
    }
}

// Looks through a shared pointer to its record, but not into lists, dictionaries or optionals: a
// list of records yields null here. A record type without a field table also yields null.
const RecordInfo* RecordDeclaredBy(const TypeDescriptor& t) {
    if (t.kind == TypeKind::RecordRef) return t.inner->record ? t.inner->record() : nullptr;
    if (t.kind == TypeKind::Record) return t.record ? t.record() : nullptr;
    return nullptr;
}

} // namespace

void Detail::RegisterRuntimeType(const TypeDescriptor& descriptor) {
    if (descriptor.kind != TypeKind::Record) return;
    RuntimeTypes& r = Runtime();
    std::unique_lock lock(r.mutex);
    // emplace keeps the first descriptor stored for a type; registering it again changes nothing.
    r.byType.emplace(descriptor.type, &descriptor);
}

const TypeDescriptor* Detail::FindRuntimeType(std::type_index type) {
    RuntimeTypes& r = Runtime();
    std::shared_lock lock(r.mutex);
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

void JsonTypes::Register(const RecordInfo& record) {
    TypeList& t = Types();
    std::lock_guard lock(t.mutex);
    // Records are told apart by address. A repeat returns before the version moves, so existing
    // caches stay valid.
    if (std::find(t.records.begin(), t.records.end(), &record) != t.records.end()) return;
    t.records.push_back(&record);
    t.version.fetch_add(1);
}

// Returns a copy made under the lock, so callers can walk it while other threads register.
std::vector<const RecordInfo*> JsonTypes::All() {
    TypeList& t = Types();
    std::lock_guard lock(t.mutex);
    return t.records;
}

std::uint64_t JsonTypes::Version() {
    return Types().version.load();
}

// Compares the two flags and the field's type, not its key: two differently named fields of the
// same type with equal flags count as equal.
bool PropertyMetadata::operator==(const PropertyMetadata& other) const {
    if (omitIfNull != other.omitIfNull || isPolymorphic != other.isPolymorphic) return false;
    // With a null on either side, they are equal only if both are null, which also guards the
    // dereference below.
    if (propertyInfo == nullptr || other.propertyInfo == nullptr) return propertyInfo == other.propertyInfo;
    return propertyInfo->type == other.propertyInfo->type;
}

void JsonAttributeScanner::BuildJsonTypeAttributeCache(
    std::vector<std::pair<const RecordInfo*, std::string>>& jsonTypeAttributeIdCache,
    std::unordered_set<std::type_index>& baseClasses) const {
    for (const RecordInfo* r : JsonTypes::All()) {
        if (!r->jsonTypeId || r->isAbstract) continue;
        jsonTypeAttributeIdCache.emplace_back(r, *r->jsonTypeId);
        // Walks the whole chain: if C has an id and derives from B, which derives from A, then A
        // and B become base classes and C does not. Ancestors count even when abstract or without
        // an id.
        for (const RecordInfo* b = r->Base(); b != nullptr; b = b->Base())
            baseClasses.insert(b->type);
    }
}

std::shared_ptr<const TypeInfoCache::IdCache> TypeInfoCache::Ids() {
    // Read before the scan. A record registered meanwhile may already be in the table, but the
    // table carries the older number, so the next call rebuilds it rather than missing a record.
    const std::uint64_t version = JsonTypes::Version();
    {
        std::shared_lock lock(mutex_);
        if (jsonTypeAttributeIdCache_ && jsonTypeAttributeIdCache_->version == version)
            return jsonTypeAttributeIdCache_;
    }
    auto built = std::make_shared<IdCache>();
    built->version = version;
    jsonAttributeScanner_.BuildJsonTypeAttributeCache(built->ids, built->baseClasses);
    std::unique_lock lock(mutex_);
    jsonTypeAttributeIdCache_ = built;
    // Polymorphism flags depend on the base classes: metadata made before must be made again.
    for (auto& [record, map] : propertyMetadataCache_)
        retired_.push_back(std::move(map));
    // Removes the entries whose maps were just moved out, so the next request builds them anew.
    // The old maps live on in retired_ because GetPropertyMetadata hands out plain pointers into
    // them.
    propertyMetadataCache_.clear();
    return built;
}

void TypeInfoCache::EnsureJsonTypeAttributeCache() {
    Ids();
}

std::shared_ptr<const PropertyMetadatas> TypeInfoCache::GetPropertyMetadatas(const RecordInfo& t) {
    // Must come before the lookup: it clears outdated metadata, and its base classes decide the
    // polymorphism flag below.
    auto ids = Ids();
    {
        std::shared_lock lock(mutex_);
        auto it = propertyMetadataCache_.find(&t);
        if (it != propertyMetadataCache_.end()) return it->second;
    }
    auto map = std::make_shared<PropertyMetadatas>();
    map->reserve(t.fields.size());
    // A duplicate key throws before anything is stored, so the next call builds again and throws
    // again.
    for (const FieldInfo& f : t.fields) {
        for (const auto& existing : *map) {
            if (existing.first == f.key)
                throw DuplicateSerializableNameException(
                    System::Format("Type: {0} contains duplicate keys for: {1}", t.fullName, f.key));
        }
        PropertyMetadata m;
        m.propertyInfo = &f;
        const auto option = static_cast<std::int32_t>(f.omissionOption);
        // The options are tested as bits and omission comes first, so it wins if both are set.
        // With neither set, the field's type decides.
        if (option & static_cast<std::int32_t>(NullOmissionOption::AlwaysOmitNull)) {
            m.omitIfNull = true;
        } else if (option & static_cast<std::int32_t>(NullOmissionOption::NeverOmitNull)) {
            m.omitIfNull = false;
        } else {
            m.omitIfNull = !NeverOmittedByDefault(*f.type);
        }
        const RecordInfo* declared = RecordDeclaredBy(*f.type);
        // True when some concrete type with an id derives from the declared record; a record
        // without such descendants is treated as plain.
        m.isPolymorphic = declared != nullptr && ids->baseClasses.count(declared->type) != 0;
        map->emplace_back(f.key, m);
    }
    std::unique_lock lock(mutex_);
    // Two threads that miss together both build; the first one stored is kept.
    auto [it, inserted] = propertyMetadataCache_.emplace(&t, map);
    return it->second;
}

// Returns null for an unknown key, and passes on the exception for a type with duplicate keys.
const PropertyMetadata* TypeInfoCache::GetPropertyMetadata(const RecordInfo& t, std::string_view name) {
    auto map = GetPropertyMetadatas(t);
    for (const auto& [key, m] : *map)
        if (key == name) return &m; // maps are kept for the cache's life, also once replaced
    return nullptr;
}

// False for an abstract type even if it has an id, since the scan leaves those out.
bool TypeInfoCache::JsonTypeAttributeContains(const RecordInfo& type) {
    return GetTypeIdFromType(type).has_value();
}

std::optional<std::string> TypeInfoCache::GetTypeIdFromType(const RecordInfo& type) {
    auto ids = Ids();
    for (const auto& [r, id] : ids->ids)
        if (r == &type) return id;
    return std::nullopt;
}

// The base narrows the search, so unrelated families may use the same id. Within one family the
// record registered first wins.
const RecordInfo* TypeInfoCache::GetType(std::string_view id, const RecordInfo& baseType) {
    auto ids = Ids();
    for (const auto& [r, typeId] : ids->ids)
        if (typeId == id && r->IsSameOrDerivedFrom(baseType)) return r;
    return nullptr;
}

bool TypeInfoCache::IsBaseClass(std::type_index type) {
    return Ids()->baseClasses.count(type) != 0;
}

} // namespace KorvaneModules::JSON
