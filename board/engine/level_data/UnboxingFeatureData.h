#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/level_data/LevelFeatureData.h"
#include "core/json/Value.h"

#include <memory>
#include <vector>

namespace BoardEngine {

// "UnboxingMove": the cells the player may tap for one scripted move; empty allows every cell.
class UnboxingMoveData {
public:
    std::vector<Coord> InputMask;
};

// "Unboxing": the scripted first moves of a level, in order.
class UnboxingFeatureData final : public LevelFeatureData {
public:
    std::vector<std::shared_ptr<UnboxingMoveData>> UnboxingMoves;
};

namespace LevelJson {
template <class Base> class Registry;
void RegisterUnboxingRecords(Registry<LevelFeatureData>& registry);
} // namespace LevelJson

} // namespace BoardEngine
