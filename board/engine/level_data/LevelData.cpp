/*
 * Files a record under the id of its runtime type, so one passed as a base pointer lands where
 * GetData looks for the concrete type. A second record of the same type replaces the first.
 */
#include "board/engine/level_data/LevelData.h"

namespace BoardEngine {

void LevelData::SetData(std::shared_ptr<LevelFeatureData> record) {
    const auto id = record ? JsonTypeIds::Get(RuntimeType(*record)) : std::nullopt;
    if (!id || id->empty())
        throw System::InvalidOperationException(
            "No valid jsonTypeId for " +
            (record ? TypeNames::FullName(RuntimeType(*record)) : std::string("null")));
    LevelSubDatas.insert_or_assign(*id, std::move(record));
}

LevelType LevelData::FindLevelType() const {
    const auto* basic = FindBasicData();
    if (basic == nullptr) throw System::NullReferenceException("The level carries no \"b\" record");
    return basic->Type;
}

} // namespace BoardEngine
