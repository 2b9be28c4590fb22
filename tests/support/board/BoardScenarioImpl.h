/*
 * Turns a picture into a running board and drives it with taps and ticks. The constructor writes
 * the picture as level text, decodes it with the real codec, adds the systems, subscribes the
 * event log, then loads and starts the board. Clusters are never stored: each query floods the
 * board as it stands. Clearing a cluster removes its pieces at once, then keeps a routine and a
 * pretend fall going for a set number of ticks, which gives the board a time when it is unsettled.
 */
#pragma once
// Inline: the fixtures folder is known to the test executables, not to the support library.

#include "board/engine/pieces/IPiece.h"

#include <algorithm>
#include <deque>

namespace BoardTest {

namespace scenario_detail {
inline ScenarioClusters* ClustersOf(IPiece* piece) {
    return piece != nullptr ? piece->GameBoard().GetSystem<ScenarioClusters>() : nullptr;
}

// Breadth-first search over the four neighbours, with the piece at `start` first in the result; no
// main piece there gives an empty result. A cell is marked as seen when it is queued, not when it
// is visited, so one reached from two sides is listed once. The insert comes last in the
// condition, so just matching cells are marked.
inline std::vector<IPiece*> Flood(const ScenarioClusters& clusters, Coord start) {
    std::vector<IPiece*> found;
    IPiece* first = clusters.board_.Pieces().GetMainPieceAt(start);
    if (first == nullptr) return found;
    const std::string id = first->Definition().Id();
    std::deque<Coord> open{start};
    std::set<std::int32_t> seen{start.x * 1000 + start.y};
    while (!open.empty()) {
        const Coord at = open.front();
        open.pop_front();
        found.push_back(clusters.board_.Pieces().GetMainPieceAt(at));
        for (Coord step : {Coord(1, 0), Coord(-1, 0), Coord(0, 1), Coord(0, -1)}) {
            const Coord next(at.x + step.x, at.y + step.y);
            IPiece* piece = clusters.board_.Pieces().GetMainPieceAt(next);
            if (piece == nullptr || piece->Definition().Id() != id ||
                !seen.insert(next.x * 1000 + next.y).second)
                continue;
            open.push_back(next);
        }
    }
    return found;
}
} // namespace scenario_detail
using namespace scenario_detail;

// The id is the piece's own cell: (3,4) gives 3004, and CoordOfId gets back 3004 / 1000 = 3 and
// 3004 % 1000 = 4, which holds for y below 1000. Members of one cluster thus have different ids,
// but a flood from any of them finds the same pieces. A piece without a cell gives -1.
inline std::int32_t ScenarioMatchableState::ClusterId() const {
    ICell* cell = Piece != nullptr ? Piece->Cell() : nullptr;
    return cell != nullptr ? cell->coord().x * 1000 + cell->coord().y : -1;
}

inline bool ScenarioMatchableState::HasRewardSpawnInfo() const {
    auto* clusters = ClustersOf(Piece);
    ICell* cell = Piece != nullptr ? Piece->Cell() : nullptr;
    return clusters != nullptr && cell != nullptr &&
           static_cast<std::int32_t>(Flood(*clusters, cell->coord()).size()) >= clusters->rewardSize;
}

// Drops whatever the caller left in `members`. An id of -1 is refused before it is turned into a
// coordinate, and an id whose cell has since been emptied floods to nothing and also answers
// false.
inline bool ScenarioClusters::GetCluster(std::int32_t clusterId,
                                         std::vector<IBoardInputMatchable*>& members) const {
    members.clear();
    if (clusterId < 0) return false;
    for (IPiece* piece : Flood(*this, CoordOfId(clusterId)))
        if (auto* state = piece->States().GetStateImplementing<IBoardInputMatchable>())
            members.push_back(state);
    return !members.empty();
}

// A static coroutine that takes the cluster by value: the coordinates are kept in the coroutine's
// own frame and stay valid after the caller's vector is gone. `self` is a plain pointer, so the
// system has to outlive the routine.
inline Fibers::Routine ScenarioClusters::Clear(ScenarioClusters* self, std::vector<Coord> cluster,
                                               bool merge) {
    for (Coord at : cluster)
        if (IPiece* piece = self->board_.Pieces().GetMainPieceAt(at)) {
            // Collected while the piece is still on the board; after Remove there would be no
            // piece to hand over.
            self->board_.Pieces().CollectForGoal(piece);
            self->board_.Pieces().Remove(piece);
        }
    // Runs after the removal, so the cluster's first cell has been cleared for the power piece. A
    // merge needs a non-empty cluster.
    if (merge) self->board_.Pieces().CreatePieceAt("P", cluster.front());
    // The fall starts together with the yields below, not after them: with the defaults, a routine
    // stepped once a tick yields 3 times while the fall takes 5 ticks, so the fall outlasts it. A
    // second clear during a fall restarts the count instead of adding to it.
    self->falling_ = self->fallTicks;
    for (std::int32_t i = 0; i < self->logicTicks; ++i)
        co_yield nullptr;
}

inline BoardScenario::BoardScenario(std::vector<std::string> rows, ScenarioOptions options) {
    for (const char* id : {"R", "G", "B"})
        builder.Add(id).AddComponent(std::make_shared<ScenarioMatchable>());
    auto& power = builder.Add("P");
    power.AddComponent(std::make_shared<ScenarioMatchable>());
    power.AddComponent(std::make_shared<ScenarioPower>());
    auto& settling = builder.Add("S");
    settling.AddComponent(std::make_shared<ScenarioMatchable>());
    settling.AddComponent(std::make_shared<ScenarioPower>());
    settling.AddComponent(std::make_shared<BlockInputIfBoardIsNotStable>());
    auto& blocker = builder.Add("T");
    blocker.AddComponent(std::make_shared<ScenarioMatchable>());
    blocker.AddComponent(std::make_shared<TapBlocker>());

    const auto height = static_cast<std::int32_t>(rows.size());
    const auto width = height > 0 ? static_cast<std::int32_t>(rows.front().size()) : 0;
    // Both lists collect JSON objects, with a comma before each one but the first. An R at (2,0)
    // adds {"x":2,"y":0} to the cells and {"x":2,"y":0,"id":"R"} to the pieces; a '.' adds just
    // the cell.
    std::string cells;
    std::string pieces;
    ForEachInPicture(rows, [&](char c, Coord coord) {
        if (c == '#') return;
        const std::string at = R"("x":)" + std::to_string(coord.x) + R"(,"y":)" + std::to_string(coord.y);
        cells += (cells.empty() ? "{" : ",{") + at + "}";
        if (c != '.') pieces += (pieces.empty() ? "{" : ",{") + at + R"(,"id":")" + std::string(1, c) + "\"}";
    });
    // The goals and the extra data are pasted in unescaped. The goals must be a JSON array, and
    // non-empty extra data must begin with a comma, because it directly follows the closing brace
    // of the "Goals" object.
    const std::string text =
        R"({"_type_":"Lvl","s":)" + std::to_string(options.seed) + R"(,"sd":{"b":{"_type_":"b","m":)" +
        std::to_string(options.moves) + R"(,"t":)" + std::to_string(static_cast<int>(options.type)) +
        R"(},"Goals":{"_type_":"Goals","gl":)" + options.goals + "}" + options.extraSubData +
        R"(},"bd":{"width":)" + std::to_string(width) + R"(,"height":)" + std::to_string(height) +
        R"(,"cells":[)" + cells + R"(],"pcs":[)" + pieces + "]}}";
    level = BoardDataCodec::DecodeLevelData(text);
    if (!level) throw System::InvalidOperationException("scenario level text did not decode: " + text);

    board = std::make_unique<GameBoardBase>(builder.Build(), nullptr, nullptr, options.seed,
                                            BoardEnvironment{options.clock, nullptr, nullptr});
    // Kept as members because the goals tracker is built on both and goes on working after the
    // constructor returns.
    lists_ = std::make_unique<PieceTrackingListFactory>(board->Pieces(), board->Cells());
    registry_ = std::make_unique<GoalLogicFactoryRegistry>(board->Pieces());
    // The order a real assembly keeps: input, moves, goals, the board rules, stability, checkers.
    input = board->AddSystem(BoardInputFactory::Create(*board));
    moves = board->AddSystem(std::make_shared<MovesTracker>(
        *input,
        options.minimumMoves ? std::make_shared<ScenarioMinimumMoves>(*options.minimumMoves) : nullptr));
    goals = board->AddSystem(std::make_shared<GoalsTracker>(board->Pieces(), *lists_, *registry_));
    clusters = board->AddSystem(std::make_shared<ScenarioClusters>(*board));
    stability = board->AddSystem(std::make_shared<StabilityMonitoringSystem>(*board));
    board->AddSystem(std::make_shared<GoalsCompleteWonChecker>(*goals));
    board->AddSystem(std::make_shared<OutOfMovesFailedChecker>(*moves));
    // Makes the `caged` set count for input, through IsPositionBlocked.
    input->Runner().RegisterCellBlockerSystem(clusters);

    auto& ev = input->Events();
    auto name = [](const char* what, Coord at) {
        return std::string(what) + "(" + std::to_string(at.x) + "," + std::to_string(at.y) + ")";
    };
    // The handlers log in the order the events are raised, as text a test can compare: a move at
    // (2,0) becomes "MadeMove(2,0)", and a cluster of 3 becomes "WillClearCluster[3]".
    subscriptions_.push_back(ev.WillTryToMakeMove().Subscribe(
        [this, name](const DetectedInput& i) { events.push_back(name("WillTryToMakeMove", i.at)); }));
    subscriptions_.push_back(ev.WillClearCluster().Subscribe([this](const std::vector<Coord>& c) {
        events.push_back("WillClearCluster[" + std::to_string(c.size()) + "]");
    }));
    subscriptions_.push_back(ev.WillMakeMove().Subscribe([this] { events.push_back("WillMakeMove"); }));
    subscriptions_.push_back(ev.MadeMove().Subscribe(
        [this, name](const DetectedInput& i) { events.push_back(name("MadeMove", i.at)); }));
    subscriptions_.push_back(
        ev.CannotMatch().Subscribe([this, name](Coord at) { events.push_back(name("CannotMatch", at)); }));

    // Comes after the systems and subscriptions are in place, so the systems take part in the
    // start and no input event goes unlogged.
    board->LoadBoard(*level);
    board->Start();
}

// The subscriptions go first, so no handler writes to `events` during the teardown. Destroy is
// called here because lists_ and registry_ are destroyed before the base class releases the board.
inline BoardScenario::~BoardScenario() {
    subscriptions_.clear();
    if (board) board->Destroy();
}

// A tap the input does not allow is dropped without reaching HandleInput; ForceTap skips this
// check.
inline void BoardScenario::Tap(std::int32_t x, std::int32_t y) {
    const DetectedInput info(Coord(x, y));
    if (input->IsInputAllowed(info)) input->HandleInput(info, false);
}

// Ticks before it asks, so even a settled board takes one tick and answers 1. The answer is -1 if
// the board has not settled after maxTicks.
inline std::int32_t BoardScenario::StepUntilStable(std::int32_t maxTicks) {
    for (std::int32_t ticks = 1; ticks <= maxTicks; ++ticks) {
        Tick();
        if (stability->IsBoardStable()) return ticks;
    }
    return -1;
}

// Takes each value byte by byte, lowest first, and the type id character by character, so the
// result does not hang on std::hash. Colours are not covered.
inline std::uint64_t BoardScenario::BoardHash() const {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (i * 8)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    mix(static_cast<std::uint32_t>(board->FrameCount()));
    mix(static_cast<std::uint32_t>(moves->CurrentMoves()));
    for (ICell* cell : board->Cells().Iterate(CellsFilter::AllCells)) {
        for (IPiece* piece : cell->IteratePieces()) {
            // The position goes in with every piece, (2,3) as 2 * 65536 + 3 = 131075, so cells
            // need no end marker and empty ones add nothing.
            mix(static_cast<std::uint32_t>(cell->coord().x) * 65536u +
                static_cast<std::uint32_t>(cell->coord().y));
            mix(static_cast<std::uint32_t>(piece->Definition().BoardLayer()));
            for (char c : piece->Definition().Id())
                mix(static_cast<unsigned char>(c));
            mix(piece->IsBusy() ? 1u : 0u);
        }
    }
    return hash;
}

} // namespace BoardTest
