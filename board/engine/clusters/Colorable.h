#pragma once

#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/PieceComponent.h"

namespace BoardEngine {

// Gives the piece a match color, optionally picked at random when the piece spawns.
class Colorable final : public PieceComponentOf<ColorableState> {
public:
    static constexpr const char* Description =
        "Gives the piece a match color, optionally picked at random when the piece spawns.";

    MatchColors colors = MatchColors::None;
    bool canTakeRandomColour = true;
    bool isRandomColorAffectedBySpawners = false;

    bool CanTakeRandomColour() const { return canTakeRandomColour; }
    bool IsRandomColorAffectedBySpawners() const { return isRandomColorAffectedBySpawners; }

protected:
    void SetInitialState(ColorableState& state) const override { state.Colors = colors; }
};

} // namespace BoardEngine
