#include "board/engine/level_data/JsonTypeIds.h"

#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelJson.h"

#include <unordered_map>

namespace BoardEngine {

namespace {
std::unordered_map<std::type_index, std::optional<std::string>>& Memo() {
    static auto* memo = new std::unordered_map<std::type_index, std::optional<std::string>>{
        {typeid(LevelData), "Lvl"}, {typeid(BoardData), "BD"},      {typeid(CellData), "CD"},
        {typeid(PieceData), "PD"},  {typeid(LevelGoal), "Goal"},    {typeid(Spawner), "SpawnSt"},
        {typeid(LevelRegion), "LevelRegion"}, {typeid(UnlockableAreaData), "UnlockableArea"},
        {typeid(TutorialStepData), "TutorialStepData"}, {typeid(TutorialStepWithOverlay), "TutorialStepWithOverlay"}};
    return *memo;
}
} // namespace

void JsonTypeIds::Declare(std::type_index type, std::string id) { Memo()[type] = std::move(id); }

std::optional<std::string> JsonTypeIds::Get(std::type_index type) {
    auto& memo = Memo();
    if (auto it = memo.find(type); it != memo.end()) return it->second;
    std::optional<std::string> id;
    if (const auto* e = LevelJson::SubDatas().FindByType(type)) id = e->id;
    else if (const auto* t = LevelJson::Traits().FindByType(type)) id = t->id;
    else if (const auto* s = LevelJson::States().FindByType(type)) id = s->id;
    else if (const auto* step = LevelJson::TutorialSteps().FindByType(type)) id = step->id;
    // Registries grow at start-up; only a found id is remembered, so a later registration shows.
    if (id) memo.emplace(type, id);
    return id;
}

} // namespace BoardEngine
