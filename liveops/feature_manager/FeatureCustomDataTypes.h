#pragma once

#include "core/json/TypeDescriptor.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace KorvaneModules::FeatureManager {

// The custom-data types of the feature type handlers, baked in at composition: what the stored
// feature data is read back as.
class FeatureCustomDataTypes {
public:
    struct Entry {
        std::string featureTypeName;
        const KorvaneModules::JSON::TypeDescriptor* instanceData =
            nullptr;                                                    // derives FeatureInstanceCustomData
        const KorvaneModules::JSON::TypeDescriptor* typeData = nullptr; // derives FeatureTypeCustomData
    };

    static FeatureCustomDataTypes& Instance();

    // Replaces the row of the same feature type name.
    void Add(Entry entry);
    void Clear();
    std::vector<Entry> Entries() const;
    // Rises with every change, so that what was resolved against the table can tell it is stale.
    std::uint64_t Generation() const;

    // By the feature type's name; null when unknown.
    const KorvaneModules::JSON::TypeDescriptor* InstanceDataFor(std::string_view featureTypeName) const;
    const KorvaneModules::JSON::TypeDescriptor* TypeDataFor(std::string_view featureTypeName) const;
    // By a stored type name: only a type of the table, so stored text cannot name just any type.
    const KorvaneModules::JSON::TypeDescriptor* FindInstanceDataType(std::string_view typeName) const;
    const KorvaneModules::JSON::TypeDescriptor* FindTypeDataType(std::string_view typeName) const;

    // The name stored beside a record's data: its field table's full name.
    static std::string NameOf(const KorvaneModules::JSON::TypeDescriptor& type);

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::uint64_t generation_ = 0;
};

} // namespace KorvaneModules::FeatureManager
