/*
 * Holds one row per feature type in a list shared by the process, and answers lookups by feature
 * type name or by stored record name. Each access to the rows takes the mutex, and each change
 * raises the generation, so a caller can compare numbers to see whether an earlier answer is
 * stale. Lookups walk the rows in order and return the first match.
 */
#include "liveops/feature_manager/FeatureCustomDataTypes.h"

#include "core/json/Record.h"

namespace KorvaneModules::FeatureManager {

FeatureCustomDataTypes& FeatureCustomDataTypes::Instance() {
    static FeatureCustomDataTypes table;
    return table;
}

void FeatureCustomDataTypes::Add(Entry entry) {
    std::lock_guard lock(mutex_);
    // Raised for a replacement as well as a new row, and under the same lock as the change, so no
    // reader sees new rows with the old number.
    ++generation_;
    for (Entry& e : entries_) {
        if (e.featureTypeName == entry.featureTypeName) {
            e = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

void FeatureCustomDataTypes::Clear() {
    std::lock_guard lock(mutex_);
    ++generation_;
    entries_.clear();
}

std::vector<FeatureCustomDataTypes::Entry> FeatureCustomDataTypes::Entries() const {
    std::lock_guard lock(mutex_);
    // The copy is made while the lock is held, so callers can iterate it without blocking or
    // seeing later changes.
    return entries_;
}

std::uint64_t FeatureCustomDataTypes::Generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

const KorvaneModules::JSON::TypeDescriptor*
FeatureCustomDataTypes::InstanceDataFor(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (const Entry& e : entries_)
        if (e.featureTypeName == name) return e.instanceData;
    return nullptr;
}

// Null can also mean that the row exists but was added without type data.
const KorvaneModules::JSON::TypeDescriptor* FeatureCustomDataTypes::TypeDataFor(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (const Entry& e : entries_)
        if (e.featureTypeName == name) return e.typeData;
    return nullptr;
}

const KorvaneModules::JSON::TypeDescriptor*
FeatureCustomDataTypes::FindInstanceDataType(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (const Entry& e : entries_)
        if (e.instanceData && NameOf(*e.instanceData) == name) return e.instanceData;
    return nullptr;
}

const KorvaneModules::JSON::TypeDescriptor*
FeatureCustomDataTypes::FindTypeDataType(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (const Entry& e : entries_)
        if (e.typeData && NameOf(*e.typeData) == name) return e.typeData;
    return nullptr;
}

// Falls back to the descriptor's own name when it has no record function or that function returns
// null. It takes no lock, which lets the Find methods call it while holding the non-recursive
// mutex.
std::string FeatureCustomDataTypes::NameOf(const KorvaneModules::JSON::TypeDescriptor& type) {
    const KorvaneModules::JSON::RecordInfo* record = type.record ? type.record() : nullptr;
    return record ? record->fullName : std::string(type.name);
}

} // namespace KorvaneModules::FeatureManager
