/*
 * Describes the JSON form of a level and finds the type id under which each feature record is
 * filed. SetData asks GetFromInstance for the id, which shares one cache with the typed lookup in
 * the header. A record without a usable id ends in an invalid operation error.
 */
#include "game/world_toolkit/LevelData.h"

#include "core/json/JsonTypes.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"

namespace KorvaneModules::GameWorldToolkit {

void DescribeJson(JSON::RecordBuilder<LevelFeatureData>& r) {
    r.Name("KorvaneModules.GameWorldToolkit.LevelFeatureData");
}

void DescribeJson(JSON::RecordBuilder<LevelData>& r) {
    // These short names are the keys in the level's JSON: the members may be renamed freely, the
    // keys not without losing touch with existing text.
    r.Name("KorvaneModules.GameWorldToolkit.LevelData")
        .Field("sd", &LevelData::LevelSubDatas)
        .Field("s", &LevelData::Seed);
}

std::unordered_map<std::type_index, std::optional<std::string>>& LevelSerialization::Cache() {
    static std::unordered_map<std::type_index, std::optional<std::string>> cache;
    return cache;
}

std::optional<std::string> LevelSerialization::GetFromInstance(const LevelFeatureData& instance) {
    // The base has a virtual destructor, so typeid gives the type of the actual object, not
    // LevelFeatureData.
    const std::type_index type = typeid(instance);
    auto& cache = Cache();
    if (auto it = cache.find(type); it != cache.end()) return it->second;
    for (const JSON::RecordInfo* record : JSON::JsonTypes::All()) {
        if (record->type == type) return cache.emplace(type, record->jsonTypeId).first->second;
    }
    // A miss is cached as well, so a type must be known to JsonTypes before it is first looked up;
    // a later arrival goes unnoticed.
    return cache.emplace(type, std::nullopt).first->second;
}

void LevelData::SetData(const std::shared_ptr<LevelFeatureData>& featureData, const std::string& typeName) {
    // A null record gets no id and so fails with the same error as a type without one.
    const auto id = featureData ? LevelSerialization::GetFromInstance(*featureData) : std::nullopt;
    if (!id || id->empty()) throw System::InvalidOperationException("No valid jsonTypeId for " + typeName);
    // The key follows the object's own type: a derived record passed through a base pointer is
    // filed under the derived type's id.
    LevelSubDatas.insert_or_assign(*id, featureData);
}

void LevelData::ThrowMissingAttribute(const std::string& typeName) {
    throw System::InvalidOperationException(
        System::Format("{0} needs the {1} attribute", typeName, "JsonTypeAttribute"));
}

} // namespace KorvaneModules::GameWorldToolkit
