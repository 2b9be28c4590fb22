/*
 * Narrows a list of candidate cells to those whose pieces suit a booster. The filters are tried in
 * their listed order, and the first to keep a cell decides the result. Within one filter a
 * candidate passes blocking, upper-layer, goal, forbidden and mandatory tests, and a filter that
 * demands health then keeps just the weakest pieces. Rocket-goal colours and area goals come from
 * lists built in the constructor, while blocking and active goals are asked of the board's systems
 * on each call.
 */
#include "board/engine/grid/CellsFinder.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/GoalsTracker.h"

#include <algorithm>
#include <limits>

namespace BoardEngine {

namespace {
constexpr const char* RocketGoalPieceId = "sr";
constexpr const char* NormalPieceId = "n";
constexpr const char* BubblePieceId = "c";

// Empty when the piece has no ColorableState, which callers treat differently from a colour that
// fails to match. The piece must not be null.
std::optional<MatchColors> ColorsOf(const IPiece* piece) {
    const auto* state = piece->GetState<ColorableState>();
    return state != nullptr ? std::optional<MatchColors>(state->Colors) : std::nullopt;
}
} // namespace

// Null filters are replaced by a default set whose filter list is empty, so the search over the
// whole list then finds nothing. The finder keeps a reference to the board's cells and plain
// pointers to its systems, so the board must outlive it.
CellsFinder::CellsFinder(const IGameBoard& gameBoard,
                         std::shared_ptr<const CellsFinderFilters> cellsFinderFilters)
    : goals_(gameBoard.GetSystem<IGoalsTracker>()),
      cellBlockerSystem_(gameBoard.GetSystem<ICellBlockerSystem>()), cells_(gameBoard.Cells()),
      cellsFinderFilters_(cellsFinderFilters ? std::move(cellsFinderFilters)
                                             : std::make_shared<const CellsFinderFilters>()),
      rocketGoalColors_(GetRocketGoalColors(gameBoard.Cells())),
      unlockableAreasGoals_(GetUnlockableAreaGoals(gameBoard)) {}

std::optional<std::vector<ICell*>> CellsFinder::FindCells(const std::vector<ICell*>& possibleCells) const {
    for (const CellsFinderFilter& filter : cellsFinderFilters_->Iterate()) {
        std::vector<ICell*> kept = FindCells(filter, possibleCells);
        // Filter order is priority: a later filter is reached only when the earlier ones kept
        // nothing, and results of two filters are never merged.
        if (!kept.empty()) return kept;
    }
    return std::nullopt;
}

std::vector<ICell*> CellsFinder::FindCells(const CellsFinderFilter& filter,
                                           const std::vector<ICell*>& possibleCells) const {
    // Both lists are resolved once per call rather than once per candidate.
    const auto forbidden = cellsFinderFilters_->GetForbiddenComponents();
    const auto mandatory = filter.GetMandatoryComponents();
    std::vector<ICell*> kept;
    for (ICell* cell : possibleCells) {
        if (cell == nullptr) continue;
        IPiece* piece = cell->GetPiece();
        IPiece* top = cell->GetTopPiece();
        // The piece's own cell is dereferenced by the tests below, so a piece that stands on no
        // cell is dropped here.
        if (piece == nullptr || piece->Cell() == nullptr) continue;
        if (cellBlockerSystem_ != nullptr && cellBlockerSystem_->IsPositionBlocked(piece->Cell()->coord()))
            continue;
        // A cell with the priority trait skips the upper-layer and goal tests, but the forbidden
        // and mandatory tests below still apply to it.
        if (!HasPGBPriority(cell)) {
            if (IsCellWithComponentUpperMainLayer(piece->Cell(), filter.UpperMainLayerIgnoreBehavior()))
                continue;
            if (!IsGoalValid(filter, piece) || !IsRocketGoalValid(filter, piece) ||
                !IsUnlockableAreaGoalValid(filter, piece))
                continue;
        }
        if (!IsForbiddenComponentsValid(forbidden, piece, top)) continue;
        if (IsMandatoryComponentsValid(mandatory, piece)) kept.push_back(cell);
    }
    // The health step can return an empty list even when cells were kept, namely when none of
    // their pieces has a HealthState; the search then moves on to the next filter.
    return ShouldGetMinimalHealthPiecesCellList(filter, kept) ? GetLowestHealthPiecesCellList(kept) : kept;
}

bool CellsFinder::HasPGBPriority(const ICell* cell) {
    return cell->Traits().Has<CellTraitPreGameBoosterPriority>();
}

bool CellsFinder::IsCellWithComponentUpperMainLayer(const ICell* cell,
                                                    UpperMainLayerIgnoreBehavior behavior) const {
    // The overlay and window settings act through the forbidden list on the top piece instead.
    if (behavior != UpperMainLayerIgnoreBehavior::IgnoreAll &&
        behavior != UpperMainLayerIgnoreBehavior::IgnoreAllExceptBubbles)
        return false;
    const IBoardLayers& layers = cells_.Layers();
    // Starts one above the main layer: with Main() at 2 and Count() at 5, layers 3 and 4 are
    // looked at.
    for (std::int32_t layer = layers.Main() + 1; layer < layers.Count(); ++layer) {
        const IPiece* above = cell->GetPiece(layer);
        if (above == nullptr) continue;
        // With IgnoreAllExceptBubbles a bubble does not settle the matter: the loop goes on, and
        // another piece above it still rules the cell out.
        if (behavior == UpperMainLayerIgnoreBehavior::IgnoreAll || above->Definition().Id() != BubblePieceId)
            return true;
    }
    return false;
}

// The ignore flag means that pieces with an active goal are passed over. Without the flag or a
// goals system every piece is valid.
bool CellsFinder::IsGoalValid(const CellsFinderFilter& filter, IPiece* piece) const {
    return !filter.IgnoreActiveGoalsPiece() || goals_ == nullptr || !goals_->HasActiveGoal(piece);
}

bool CellsFinder::IsRocketGoalValid(const CellsFinderFilter& filter, IPiece* piece) const {
    // Only normal pieces are held back for the rocket goals; other ids pass whatever their colour.
    if (!filter.IgnoreActiveRocketGoalsPiece() || piece->Definition().Id() != NormalPieceId) return true;
    const auto colors = ColorsOf(piece);
    return !colors ||
           std::find(rocketGoalColors_.begin(), rocketGoalColors_.end(), *colors) == rocketGoalColors_.end();
}

bool CellsFinder::IsUnlockableAreaGoalValid(const CellsFinderFilter& filter, IPiece* piece) const {
    if (!filter.IgnoreActiveUnlockableAreaGoalsPiece()) return true;
    const auto colors = ColorsOf(piece);
    for (const IGoalData* goal : unlockableAreasGoals_) {
        if (goal->PieceId() != piece->Definition().Id()) continue;
        // A goal claims a piece of its id when either side names no colour or both colours are
        // equal. A goal of colour None therefore claims every colour of that piece, while a goal
        // of one colour leaves a piece of another colour valid.
        if (!colors || goal->Colors() == MatchColors::None || goal->Colors() == *colors) return false;
    }
    return true;
}

bool CellsFinder::IsForbiddenComponentsValid(const std::vector<const CellsFinderComponentClass*>& forbidden,
                                             IPiece* piece, IPiece* top) {
    auto hasAny = [&forbidden](const IPiece* p) {
        return std::any_of(forbidden.begin(), forbidden.end(),
                           [p](const CellsFinderComponentClass* c) { return c->isOn(p->Definition()); });
    };
    // Both the main piece and the top piece must be free of forbidden components, so an overlay
    // lying on a suitable piece still rules the cell out.
    if (hasAny(piece)) return false;
    return top == nullptr || !hasAny(top);
}

bool CellsFinder::IsMandatoryComponentsValid(const std::vector<const CellsFinderComponentClass*>& mandatory,
                                             IPiece* piece) {
    // An empty list accepts every piece. The top piece is not consulted, unlike in the forbidden
    // test.
    return std::all_of(mandatory.begin(), mandatory.end(),
                       [piece](const CellsFinderComponentClass* c) { return c->isOn(piece->Definition()); });
}

bool CellsFinder::ShouldGetMinimalHealthPiecesCellList(const CellsFinderFilter& filter,
                                                       const std::vector<ICell*>& kept) {
    if (kept.empty()) return false;
    // Looks at the types the filter names, not at the resolved classes.
    const auto& mandatory = filter.mandatoryComponents;
    return std::find(mandatory.begin(), mandatory.end(), CellsFinderComponentTypes::Health) !=
           mandatory.end();
}

std::vector<ICell*> CellsFinder::GetLowestHealthPiecesCellList(const std::vector<ICell*>& kept) {
    auto hitPointsOf = [](const ICell* cell) -> std::optional<std::int32_t> {
        // Relies on the filter having kept only cells that hold a piece.
        const auto* health = cell->GetPiece()->GetState<HealthState>();
        return health != nullptr ? std::optional<std::int32_t>(health->HitPoints()) : std::nullopt;
    };
    // Two passes: find the minimum, then collect every cell that has it. Hit points 3, 1, 1 and a
    // piece without health give the two cells with 1, in their original order. An empty optional
    // never equals a number, so pieces without health drop out.
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    for (const ICell* cell : kept)
        if (const auto hitPoints = hitPointsOf(cell)) lowest = std::min(lowest, *hitPoints);
    std::vector<ICell*> result;
    for (ICell* cell : kept)
        if (hitPointsOf(cell) == lowest) result.push_back(cell);
    return result;
}

std::vector<MatchColors> CellsFinder::GetRocketGoalColors(const ICells& cells) {
    std::vector<MatchColors> colors;
    // Disabled cells are not visited, so a rocket goal piece on one adds no colour. Each colour is
    // listed once, in the order first met.
    for (const ICell* cell : cells.Iterate(CellsFilter::OnlyEnabledCells)) {
        const IPiece* piece = cell->GetPiece();
        if (piece == nullptr || piece->Definition().Id() != RocketGoalPieceId) continue;
        const auto pieceColors = ColorsOf(piece);
        if (pieceColors && std::find(colors.begin(), colors.end(), *pieceColors) == colors.end())
            colors.push_back(*pieceColors);
    }
    return colors;
}

std::vector<IGoalData*> CellsFinder::GetUnlockableAreaGoals(const IGameBoard& gameBoard) {
    std::vector<IGoalData*> goals;
    // A board without this system gives an empty list, which makes the area-goal test pass for
    // every piece.
    const auto* areas = gameBoard.GetSystem<IUnlockableAreaGoals>();
    if (areas == nullptr) return goals;
    for (IGoalData* goal : areas->IterateAreaGoals())
        if (goal != nullptr && std::find(goals.begin(), goals.end(), goal) == goals.end())
            goals.push_back(goal);
    return goals;
}

} // namespace BoardEngine
