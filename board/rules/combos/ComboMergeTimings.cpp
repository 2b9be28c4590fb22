#include "board/rules/combos/ComboMergeTimings.h"

#include "board/engine/pieces/IPiece.h"
#include "board/rules/combos/BombToBomb.h"
#include "board/rules/combos/ComboTypes.h"
#include "board/rules/combos/RocketCombos.h"
#include "board/rules/power/Bomb.h"

#include <optional>

namespace BoardEngine {

namespace {

using Direction = IComboMergeTimings::Direction;

std::optional<Coord> CoordOf(const ComboLogicInput& input, const IPiece* piece) {
    const auto found = input.PieceCoords.find(piece);
    if (found == input.PieceCoords.end()) return std::nullopt;
    return found->second;
}

// The cluster's first two pieces on cells share a column (a lone piece counts as vertical).
bool FirstTwoShareAColumn(const ComboLogicInput& input, bool whenFewer) {
    std::vector<Coord> coords;
    for (IPiece* piece : input.Cluster)
        if (const auto at = CoordOf(input, piece); at && coords.size() < 2) coords.push_back(*at);
    return coords.size() < 2 ? whenFewer : coords[0].x == coords[1].x;
}

const LineAttackFormation::State* LineOf(const IPiece* piece) {
    return piece != nullptr ? piece->GetState<LineAttackFormation::State>() : nullptr;
}

bool IsBomb(const IPiece* piece) {
    return piece != nullptr && piece->Definition().FindComponentImplementing<Bomb>() != nullptr;
}

float BombToRocketDuration(const IComboMergeTimings& timings, const ComboLogicInput& input) {
    bool hasBomb = false;
    std::optional<std::pair<Direction, bool>> firstRocket;
    const std::optional<Coord> bombAt = CoordOf(input, input.FindPieceInClusterHaving<Bomb>());
    for (IPiece* piece : input.Cluster) {
        if (IsBomb(piece)) {
            hasBomb = true;
            continue;
        }
        const auto* line = LineOf(piece);
        const auto at = CoordOf(input, piece);
        if (line != nullptr && at && !firstRocket)
            firstRocket.emplace(line->GetDirection(), bombAt.value_or(Coord{0, 0}).x == at->x);
    }
    if (!hasBomb || !firstRocket) return 0.0f;
    return timings.BombRocket(firstRocket->second, firstRocket->first);
}

float RocketToRocketDuration(const IComboMergeTimings& timings, const ComboLogicInput& input) {
    const IPiece* first = nullptr;
    for (IPiece* piece : input.Cluster)
        if (LineOf(piece) != nullptr && !IsBomb(piece)) {
            first = piece;
            break;
        }
    if (first == nullptr) return 0.0f;
    const Direction own = LineOf(first)->GetDirection();
    Direction other = own;
    for (IPiece* piece : input.Cluster)
        if (piece != first)
            if (const auto* line = LineOf(piece)) {
                other = line->GetDirection();
                break;
            }
    return timings.RocketRocket(own, FirstTwoShareAColumn(input, false), other);
}

} // namespace

void ApplyComboMergeTimings(const IComboMergeTimings& timings, const IComboLogic& logic,
                            ComboLogicInput& input) {
    if (input.IsCarriedActivation()) return;
    float seconds = 0.0f;
    if (const auto* pair = dynamic_cast<const BombToBomb*>(&logic)) {
        if (!IsBomb(pair->GetActivePiece())) return;
        seconds = timings.BombBomb(FirstTwoShareAColumn(input, true));
    } else if (dynamic_cast<const BombToRocket*>(&logic) != nullptr) {
        seconds = BombToRocketDuration(timings, input);
    } else if (dynamic_cast<const RocketToRocket*>(&logic) != nullptr) {
        seconds = RocketToRocketDuration(timings, input);
    } else {
        return;
    }
    input.SetMergeAnimationDuration(seconds);
}

} // namespace BoardEngine
