#pragma once

#include "core/json/Record.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace KorvaneModules::GameWorldToolkit {

// The empty base of every per-feature level record; each concrete record has a JSON type id.
class LevelFeatureData {
public:
    virtual ~LevelFeatureData() = default;
};
void DescribeJson(JSON::RecordBuilder<LevelFeatureData>& r);

// The JSON type id a record type declares itself (not inherited); none without one. Cached per
// type, main thread only.
class LevelSerialization {
public:
    template <class T> static const std::optional<std::string>& Get() {
        auto& cache = Cache();
        if (auto it = cache.find(typeid(T)); it != cache.end()) return it->second;
        const auto& descriptor = JSON::TypeOf<T>();
        const JSON::RecordInfo* record = descriptor.record ? descriptor.record() : nullptr;
        return cache.emplace(typeid(T), record ? record->jsonTypeId : std::nullopt).first->second;
    }
    // For an instance met behind its base: its own type's id (the type must have been seen).
    static std::optional<std::string> GetFromInstance(const LevelFeatureData& instance);

private:
    static std::unordered_map<std::type_index, std::optional<std::string>>& Cache();
};

// A level of a game built on the world framework: one record per feature under its JSON type
// id, and the random seed (-1 when none was set).
class LevelData {
public:
    System::OrderedMap<std::string, std::shared_ptr<LevelFeatureData>> LevelSubDatas;
    std::int32_t Seed = -1;

    // None without a record, or with one of another type.
    template <class T> std::shared_ptr<T> GetData() const {
        const auto it = LevelSubDatas.find(RequireId<T>());
        return it == LevelSubDatas.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }
    template <class T> bool HasData() const { return LevelSubDatas.contains(RequireId<T>()); }
    // Replaces an earlier record of the same type; the id is that of the record's own type.
    template <class T> void SetData(const std::shared_ptr<T>& featureData) {
        const auto& descriptor = JSON::TypeOf<T>();
        const JSON::RecordInfo* record = descriptor.record ? descriptor.record() : nullptr;
        SetData(featureData, record ? record->fullName : std::string(descriptor.name));
    }
    template <class T> void RemoveData() { LevelSubDatas.erase(*LevelSerialization::Get<T>()); }

private:
    template <class T> static const std::string& RequireId() {
        const auto& id = LevelSerialization::Get<T>();
        if (!id || id->empty()) {
            const auto& descriptor = JSON::TypeOf<T>();
            const JSON::RecordInfo* record = descriptor.record ? descriptor.record() : nullptr;
            ThrowMissingAttribute(record ? record->fullName : std::string(descriptor.name));
        }
        return *id;
    }
    [[noreturn]] static void ThrowMissingAttribute(const std::string& typeName);
    void SetData(const std::shared_ptr<LevelFeatureData>& featureData, const std::string& typeName);
};
void DescribeJson(JSON::RecordBuilder<LevelData>& r);

} // namespace KorvaneModules::GameWorldToolkit
