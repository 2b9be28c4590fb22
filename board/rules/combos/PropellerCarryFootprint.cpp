/*
 * Turns a destination into the coordinates a carried payload hits there. The factory reads the
 * payload kind and builds one of two shapes: a list of offsets for one or more bombs, or full rows
 * and columns for a payload with rockets. The picker then calls AbsoluteCoordsInto for one
 * destination after another, refilling the same list. Each shape owns its offsets, so it stays
 * valid after the payload or the settings are gone.
 */
#include "board/rules/combos/PropellerCarryFootprint.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/combos/BombComboSettings.h"
#include "board/rules/combos/PropellerCarryPayload.h"
#include "board/rules/power/Rocket.h"

#include <algorithm>

namespace BoardEngine {

std::vector<Coord> IPropellerCarryFootprint::GetAbsoluteCoords(Coord destination, const ICells& cells) const {
    std::vector<Coord> out;
    AbsoluteCoordsInto(destination, cells.Iterate(CellsFilter::OnlyEnabledCells), out);
    return out;
}

// The enabled cells go unused, so coordinates of holes or off the board stay in the list; the
// target picker drops them when it looks each one up. With the destination at x 4, y 2, an offset
// of x 1, y 0 gives x 5, y 2.
void FormationCarryFootprint::AbsoluteCoordsInto(Coord destination, std::span<ICell* const>,
                                                 std::vector<Coord>& out) const {
    out.clear();
    out.reserve(relativeCoords_.size());
    for (Coord offset : relativeCoords_)
        out.push_back(destination + offset);
}

bool LinesCarryFootprint::IsOnLines(Coord coord, Coord destination) const {
    // Row offsets shift y and column offsets shift x. For a destination at y 2, the offsets -1, 0,
    // 1 accept cells with y from 1 to 3. An empty list matches nothing, which is how NoLine
    // switches a direction off.
    const bool onRow = std::any_of(rowOffsets_.begin(), rowOffsets_.end(),
                                   [&](std::int32_t r) { return coord.y == destination.y + r; });
    return onRow || std::any_of(columnOffsets_.begin(), columnOffsets_.end(),
                                [&](std::int32_t c) { return coord.x == destination.x + c; });
}

void LinesCarryFootprint::AbsoluteCoordsInto(Coord destination, std::span<ICell* const> enabledCells,
                                             std::vector<Coord>& out) const {
    out.clear();
    // One test per cell keeps the crossing of a row and a column from being listed twice: one row
    // and one column on a full 9 by 9 board give 17 cells, not 18.
    for (const ICell* cell : enabledCells)
        if (IsOnLines(cell->coord(), destination)) out.push_back(cell->coord());
}

const std::vector<std::int32_t>& PropellerCarryFootprintFactory::CenterLine() {
    // A local static is built on the first call and lives until the program ends, so the returned
    // reference does not dangle.
    static const std::vector<std::int32_t> line{0};
    return line;
}

const std::vector<std::int32_t>& PropellerCarryFootprintFactory::TripleLine() {
    static const std::vector<std::int32_t> line{-1, 0, 1};
    return line;
}

const std::vector<std::int32_t>& PropellerCarryFootprintFactory::NoLine() {
    static const std::vector<std::int32_t> line;
    return line;
}

bool PropellerCarryFootprintFactory::IsRocketHorizontal(const PropellerCarryPayload& payload) {
    for (const IPiece* piece : payload.PayloadPieces()) {
        // Nulls and bombs are passed over, so it does not matter where the rocket stands in a
        // mixed payload.
        if (piece == nullptr || !piece->Definition().HasComponent<Rocket>()) continue;
        const auto* line = piece->GetState<LineAttackFormation::State>();
        // A rocket without a line state yields false and so counts as vertical, unlike a payload
        // with no rocket at all.
        return line != nullptr && line->GetDirection() == LineAttackFormation::Direction::Horizontal;
    }
    return true;
}

std::unique_ptr<IPropellerCarryFootprint>
PropellerCarryFootprintFactory::Create(const PropellerCarryPayload& payload, const IGameBoard& board) {
    switch (payload.Kind()) {
    case PropellerCarryPayloadKind::Bomb: {
        std::vector<Coord> formation;
        IPiece* bomb = payload.PayloadPieces().empty() ? nullptr : payload.PayloadPieces().front();
        // With no bomb, or a bomb without a custom formation, the offsets stay empty and the
        // footprint covers no cell.
        if (bomb != nullptr)
            if (const auto* custom = bomb->Definition().GetComponent<CustomAttackFormation>())
                formation = custom->GetFormation(bomb);
        return std::make_unique<FormationCarryFootprint>(std::move(formation));
    }
    case PropellerCarryPayloadKind::Rocket:
        if (IsRocketHorizontal(payload)) return std::make_unique<LinesCarryFootprint>(CenterLine(), NoLine());
        return std::make_unique<LinesCarryFootprint>(NoLine(), CenterLine());
    case PropellerCarryPayloadKind::Bombs: {
        // A board set up without these settings falls back to the formation of a
        // default-constructed object, a temporary that lives long enough for its coordinates to be
        // taken.
        const auto* settings = board.Setup().Get<BombComboSettings>();
        return std::make_unique<FormationCarryFootprint>(
            settings != nullptr ? settings->Formation().coords : BombComboSettings().Formation().coords);
    }
    case PropellerCarryPayloadKind::Rockets:
        return std::make_unique<LinesCarryFootprint>(CenterLine(), CenterLine());
    case PropellerCarryPayloadKind::BombRocket:
        if (IsRocketHorizontal(payload)) return std::make_unique<LinesCarryFootprint>(TripleLine(), NoLine());
        return std::make_unique<LinesCarryFootprint>(NoLine(), TripleLine());
    case PropellerCarryPayloadKind::BombRockets:
        return std::make_unique<LinesCarryFootprint>(TripleLine(), TripleLine());
    }
    // Reached when the kind matches no case above: the footprint is then the destination cell
    // alone.
    return std::make_unique<FormationCarryFootprint>(std::vector<Coord>{Coord(0, 0)});
}

} // namespace BoardEngine
