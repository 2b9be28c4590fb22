/*
 * Finds the id string that a C++ record type carries in level JSON. Nested records come from a
 * fixed table here; other types are looked up in the registries of sub-data, cell traits, states
 * and tutorial steps, so a type registered there needs no second entry. A type found in none of
 * them gives nullopt, which LevelData's accessors turn into an exception.
 */
#include "board/engine/level_data/JsonTypeIds.h"

#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelJson.h"
#include "board/engine/level_data/UnboxingFeatureData.h"

#include <unordered_map>

namespace BoardEngine {

namespace {
// The record types that no polymorphic registry lists (nested records).
const std::unordered_map<std::type_index, std::string>& Nested() {
    // The keys match exact types: a derived class does not find its base's entry.
    static const std::unordered_map<std::type_index, std::string> nested{
        {typeid(LevelData), "Lvl"},
        {typeid(BoardData), "BD"},
        {typeid(CellData), "CD"},
        {typeid(PieceData), "PD"},
        {typeid(LevelGoal), "Goal"},
        {typeid(Spawner), "SpawnSt"},
        {typeid(LevelRegion), "LevelRegion"},
        {typeid(UnlockableAreaData), "UnlockableArea"},
        {typeid(TutorialStepData), "TutorialStepData"},
        {typeid(TutorialStepWithOverlay), "TutorialStepWithOverlay"},
        {typeid(UnboxingMoveData), "UnboxingMove"}};
    return nested;
}
} // namespace

std::optional<std::string> JsonTypeIds::Get(std::type_index type) {
    if (auto it = Nested().find(type); it != Nested().end()) return it->second;
    if (const auto* e = LevelJson::SubDatas().FindByType(type)) return e->id;
    if (const auto* t = LevelJson::Traits().FindByType(type)) return t->id;
    if (const auto* s = LevelJson::States().FindByType(type)) return s->id;
    if (const auto* step = LevelJson::TutorialSteps().FindByType(type)) return step->id;
    return std::nullopt;
}

} // namespace BoardEngine
