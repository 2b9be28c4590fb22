/*
 * Selects which set of cells a walk over the grid visits.
 */
#pragma once

#include <cstdint>

namespace BoardEngine {

enum class CellsFilter : std::int32_t { OnlyEnabledCells = 0, AllCells = 1, ActiveStage = 2 };

} // namespace BoardEngine
