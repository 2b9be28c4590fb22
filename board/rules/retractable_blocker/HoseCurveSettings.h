#pragma once

#include "board/rules/retractable_blocker/HoseCurve.h"

#include <string_view>

namespace Sollery::BoardEngine {

// The hose curve's tuning and its start tiles, as GameBoardSettings/HoseCurveSettings holds them.
// A missing or unreadable file, with the error logged, leaves the calculator's defaults, which
// have no start tiles: hoses are then not drawn. A refused key keeps its default; a refused start
// tile is left out.
struct HoseCurveSettings {
    static GardenHoseCurveCalculator Load();
    static GardenHoseCurveCalculator FromJson(std::string_view json);
};

} // namespace Sollery::BoardEngine
