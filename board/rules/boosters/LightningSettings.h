#pragma once

#include "board/engine/formations/BaseCoordFormation.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace BoardEngine::Lightning {

// The lightning booster's tuning, read from the board's settings at every use.
struct LightningSettings {
    std::int32_t numberOfStrikes = 5;
    // The strikes' cells around their primary cell, used in turn.
    std::vector<CoordFormation4x4> strikeFormations;
    // Seconds gravity stays held in a hit cell after its hit.
    float blockGravityDuration = 0.27f;
    // Cells per second at which a strike's hits spread from its primary cell.
    float blastUnitsPerSecond = 20.0f;
    // A cell worth less than the attacks already aimed at it counts 0, not less.
    bool ignoreNegativeValueCells = true;

    std::int32_t NumberOfStrikes() const { return numberOfStrikes; }
    std::int32_t FormationCount() const { return static_cast<std::int32_t>(strikeFormations.size()); }
    float BlockGravityDuration() const { return blockGravityDuration; }
    float BlastUnitsPerSecond() const { return blastUnitsPerSecond; }
    bool IgnoreNegativeValueCells() const { return ignoreNegativeValueCells; }
    // None without formations; else the strike's formation, taking them in turn.
    const CoordFormation4x4* GetFormationForStrike(std::int32_t strikeIndex) const;

    // Unusable values are logged and keep their defaults.
    static std::shared_ptr<LightningSettings> FromJson(std::string_view json);
    // "GameBoardSettings/LightningSettings" from the resources; the defaults when it is missing.
    static std::shared_ptr<LightningSettings> Load();
};

} // namespace BoardEngine::Lightning
