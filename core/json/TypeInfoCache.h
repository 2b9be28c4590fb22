#pragma once

#include "core/json/JsonTypes.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace KorvaneModules::JSON {

class RecordInfo;
struct FieldInfo;

struct PropertyMetadata {
    const FieldInfo* propertyInfo = nullptr;
    bool omitIfNull = false;
    bool isPolymorphic = false;

    bool operator==(const PropertyMetadata& other) const;
};

// Key to metadata, in the order the keys were added.
using PropertyMetadatas = std::vector<std::pair<std::string, PropertyMetadata>>;

class JsonAttributeScanner {
public:
    // Every registered concrete type with a type id, in registration order, and every ancestor of
    // those types.
    void BuildJsonTypeAttributeCache(
        std::vector<std::pair<const RecordInfo*, std::string>>& jsonTypeAttributeIdCache,
        std::unordered_set<std::type_index>& baseClasses) const;
};

class TypeInfoCache {
public:
    // Raises DuplicateSerializableNameException, every time, for a type with two equal keys.
    std::shared_ptr<const PropertyMetadatas> GetPropertyMetadatas(const RecordInfo& t);
    const PropertyMetadata* GetPropertyMetadata(const RecordInfo& t, std::string_view name);

    bool JsonTypeAttributeContains(const RecordInfo& type);
    std::optional<std::string> GetTypeIdFromType(const RecordInfo& type);
    // The first registered type with this id that is baseType or derives from it.
    const RecordInfo* GetType(std::string_view id, const RecordInfo& baseType);
    bool IsBaseClass(std::type_index type);
    void EnsureJsonTypeAttributeCache();

private:
    struct IdCache {
        std::uint64_t version = 0;
        std::vector<std::pair<const RecordInfo*, std::string>> ids;
        std::unordered_set<std::type_index> baseClasses;
    };
    std::shared_ptr<const IdCache> Ids();

    JsonAttributeScanner jsonAttributeScanner_;
    std::shared_mutex mutex_;
    std::unordered_map<const RecordInfo*, std::shared_ptr<const PropertyMetadatas>> propertyMetadataCache_;
    std::shared_ptr<const IdCache> jsonTypeAttributeIdCache_;
    std::vector<std::shared_ptr<const PropertyMetadatas>> retired_;
};

} // namespace KorvaneModules::JSON
