/*
 * Holds one decoded level: the board, the seed and a map of optional feature records. SetData
 * files a record by its runtime type and GetData looks it up by its static type; both go through
 * JsonTypeIds, so a new record type must be registered before either accepts it. The Find methods
 * give null when the level has no such record, except FindLevelType, which throws.
 */
#pragma once

#include "board/engine/level_data/BoardData.h"
#include "board/engine/level_data/JsonTypeIds.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/level_data/TutorialRecords.h"
#include "board/engine/level_data/UnboxingFeatureData.h"
#include "platform/system/Exceptions.h"
#include "platform/system/OrderedMap.h"

#include <memory>
#include <string>

namespace BoardEngine {

// "Lvl": one level, decoded. Each sub-data record is filed under its record type's JSON type id;
// a null entry is a record whose type the reader did not know.
class LevelData {
public:
    System::OrderedMap<std::string, std::shared_ptr<LevelFeatureData>> LevelSubDatas;
    BoardEngine::BoardData BoardData;
    std::int32_t Seed = -1;

    // An absent entry, a null entry and an entry of another class all give null; only a type
    // without an id throws. The record stays owned by the map, so do not keep the pointer past a
    // SetData or RemoveData for the same type. It is mutable even when the level is const.
    template <class T> T* GetData() const {
        const auto id = JsonTypeIds::Get(typeid(T));
        if (!id)
            throw System::InvalidOperationException(TypeNames::FullName(typeid(T)) +
                                                    " needs the JsonTypeAttribute attribute");
        const auto* entry = LevelSubDatas.TryGetValue(*id);
        return entry ? dynamic_cast<T*>(entry->get()) : nullptr;
    }
    void SetData(std::shared_ptr<LevelFeatureData> record);
    template <class T> void RemoveData() {
        const auto id = JsonTypeIds::Get(typeid(T));
        if (!id)
            throw System::InvalidOperationException(TypeNames::FullName(typeid(T)) +
                                                    " needs the JsonTypeAttribute attribute");
        LevelSubDatas.erase(*id);
    }

    SpawningConfiguration* FindSpawningConfiguration() const { return GetData<SpawningConfiguration>(); }
    LevelRegions* FindRegions() const { return GetData<LevelRegions>(); }
    UnlockableAreasData* FindUnlockableAreasData() const { return GetData<UnlockableAreasData>(); }
    TutorialDefinition* FindTutorialDefinition() const { return GetData<TutorialDefinition>(); }
    UnboxingFeatureData* FindUnboxingData() const { return GetData<UnboxingFeatureData>(); }
    LevelGoals* FindGoals() const { return GetData<LevelGoals>(); }
    LevelBasicData* FindBasicData() const { return GetData<LevelBasicData>(); }
    // The level must carry a "b" record.
    LevelType FindLevelType() const;
    LevelTagData* FindLevelTagData() const { return GetData<LevelTagData>(); }
    SmfLevelData* FindSmfData() const { return GetData<SmfLevelData>(); }
    FirstRocketDirectionData* FindFirstRocketDirectionData() const {
        return GetData<FirstRocketDirectionData>();
    }
};

} // namespace BoardEngine
