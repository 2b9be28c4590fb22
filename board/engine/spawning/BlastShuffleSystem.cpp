/*
 * Gets a board without a possible move going again, by switching matchable pieces between cells or
 * by replacing one piece with a fallback piece. Tick has two modes: idle, it waits for a stable
 * board, asks the move detector and calls DoShuffle; running, it advances the moving pieces until
 * none is left and raises shuffleEnded_. Pieces take their new cells as soon as the shuffle is
 * computed, so the grid is ahead of the animation, which lives in each piece's ShuffleBusyState.
 * Random choices are drawn from random_, so the order of the draws is part of the result.
 */
#include "board/engine/spawning/BlastShuffleSystem.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/spawning/SeededShuffleUtility.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>

namespace BoardEngine {
namespace {

// A piece without a ColorableState answers None, so two such pieces compare as equal.
MatchColors ColourOf(const IPiece* piece) {
    const auto* colour = piece->States().GetState<ColorableState>();
    return colour != nullptr ? colour->Colors : MatchColors::None;
}

// Whether a piece of the cell, in any layer, has a definition component of either class: one walk
// of the layers for both questions.
template <class A, class B> bool HasEitherComponentInAnyLayer(const ICell& cell) {
    for (const IPiece* piece : cell.PiecesByLayer()) {
        if (piece == nullptr) continue;
        const IPieceDefinition& definition = piece->Definition();
        if (definition.HasComponent<A>() || definition.HasComponent<B>()) return true;
    }
    return false;
}

// The pieces already taken, by address: a shuffle takes a board's worth of them, and a walk of the
// list for each would grow with the square of the board.
class TakenPieces {
public:
    // Sized for half as many pieces again, rounded up to a power of two: 81 pieces give 121, so
    // 128 slots and a mask of 127. The table then grows only at the 97th piece.
    explicit TakenPieces(std::size_t count)
        : mask_(std::bit_ceil(std::max<std::size_t>(count + count / 2, 16)) - 1), slots_(mask_ + 1, nullptr) {
    }
    // False when the piece was taken before.
    bool Take(const IPiece* piece) {
        // Linear probing: a piece sits at its hash slot or after an unbroken run of filled ones.
        // Nothing is ever removed, so the first empty slot proves that the piece is new.
        std::size_t at = Hash(piece);
        for (; slots_[at] != nullptr; at = (at + 1) & mask_)
            if (slots_[at] == piece) return false;
        slots_[at] = piece;
        // Kept at most three quarters full (a 9x9 board's table stays a pooled block), so a look-up
        // always ends at an empty slot.
        if (++taken_ * 4 > (mask_ + 1) * 3) Grow();
        return true;
    }

private:
    // Doubles the table, for example from mask 127 to 255. Each piece is placed anew because its
    // slot depends on the mask; the old table holds no duplicates, so only empty slots are looked
    // for.
    void Grow() {
        auto old = std::move(slots_);
        mask_ = mask_ * 2 + 1;
        slots_.assign(mask_ + 1, nullptr);
        for (const IPiece* piece : old) {
            if (piece == nullptr) continue;
            std::size_t at = Hash(piece);
            while (slots_[at] != nullptr)
                at = (at + 1) & mask_;
            slots_[at] = piece;
        }
    }
    // Drops the low four address bits, which seldom differ between heap objects, then takes the
    // slot from bit 32 of the product upwards. A collision costs only more probing, since Take
    // compares the addresses themselves.
    std::size_t Hash(const IPiece* piece) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(piece);
        return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask_;
    }
    // One less than a power of two, so that `& mask_` wraps an index. Must stay declared before
    // slots_, whose size the constructor computes from it.
    std::size_t mask_;
    std::size_t taken_ = 0;
    std::vector<const IPiece*, Fibers::PoolAllocator<const IPiece*>> slots_;
};

bool IsNormalPieceId(const std::string& id) {
    return id.size() == 1 && id[0] == 'n';
}

bool Contains(const std::vector<IPiece*>& list, const IPiece* piece) {
    return std::find(list.begin(), list.end(), piece) != list.end();
}

// A search's own lists: made for every search, so their room comes from the block pool.
using PieceGroup = std::vector<IPiece*, Fibers::PoolAllocator<IPiece*>>;
using ColourGroups = std::vector<std::pair<MatchColors, PieceGroup>,
                                 Fibers::PoolAllocator<std::pair<MatchColors, PieceGroup>>>;

// Colour groups in the order their colours first appear.
ColourGroups GroupByColour(const std::vector<IPiece*>& pieces) {
    // Each group keeps the order of `pieces`. RunShuffle has shuffled that list, so the first
    // members of a group are a random pick. Pieces without a ColorableState belong to no group.
    ColourGroups groups;
    groups.reserve(8);
    for (IPiece* piece : pieces) {
        const auto* state = piece->States().GetState<ColorableState>();
        if (state == nullptr) continue;
        const MatchColors colour = state->Colors;
        auto it =
            std::find_if(groups.begin(), groups.end(), [colour](const auto& g) { return g.first == colour; });
        if (it == groups.end()) {
            groups.emplace_back(colour, PieceGroup{});
            // The insertion may have moved the groups, so the iterator is taken again.
            it = std::prev(groups.end());
            it->second.reserve(16);
        }
        it->second.push_back(piece);
    }
    return groups;
}

// Answers the list's size when the piece is not in it; the searches below pass only pieces they
// took from that same list.
std::int32_t IndexOf(const std::vector<IPiece*>& list, const IPiece* piece) {
    return static_cast<std::int32_t>(std::find(list.begin(), list.end(), piece) - list.begin());
}

// The time of the last key, where the animation ends. A curve without keys gives 0, so a piece is
// at its end on the first step.
float CurveEnd(const Engine::AnimationCurve& curve) {
    return curve.length() == 0 ? 0.0f : curve[curve.length() - 1].time;
}

// The curve's value at the last point asked, for the pieces of a shuffle: they start together and
// step alike, so each tick they mostly stand at one point of it.
struct CurvePoint {
    std::uint32_t atBits = 0;
    float value = 0.0f;
    bool known = false;
};

// Moves rawInterp along the curve's time axis and clamps it at `end`: with an end of 1, 0.95 plus
// 0.1 becomes 1 and the curve is not evaluated. `last` may be null, which turns the reuse of the
// last value off.
void StepAlong(ShuffleBusyState& state, float dist, const Engine::AnimationCurve& curve, float end,
               CurvePoint* last) {
    state.animationDuration = end;
    state.rawInterp += dist;
    if (state.rawInterp >= state.animationDuration) {
        state.rawInterp = state.animationDuration;
        state.positionNormalized = state.animationDuration;
        return;
    }
    // Compared bit for bit: the same point of the curve, so the same value.
    const auto atBits = std::bit_cast<std::uint32_t>(state.rawInterp);
    if (last != nullptr && last->known && last->atBits == atBits) {
        state.positionNormalized = last->value;
        return;
    }
    state.positionNormalized = curve.Evaluate(state.rawInterp);
    if (last != nullptr) *last = CurvePoint{atBits, state.positionNormalized, true};
}

// Out of line: most ticks move nothing and should not pay for this loop's registers.
[[gnu::noinline]] void StepMovingPieces(std::vector<IPiece*>& movingPieces, float dist,
                                        const Engine::AnimationCurve& curve) {
    const float end = CurveEnd(curve);
    CurvePoint last;
    // Walked from the back, so that erasing an entry shifts only those already visited.
    for (std::size_t i = movingPieces.size(); i-- > 0;) {
        IPiece* piece = movingPieces[i];
        IPieceBusyness& busyness = piece->Busyness();
        auto* state = busyness.Get<ShuffleBusyState>();
        if (state != nullptr) {
            if (const ICell* cell = piece->Cell()) {
                // Refreshed on each step, so the animation heads for the cell the piece is on now,
                // even if it was moved since the shuffle was computed.
                state->destination = cell->coord();
                StepAlong(*state, dist, curve, end, &last);
                if (!state->IsDone()) continue;
            }
            // Reached when the animation is done or the piece has lost its cell. Either way the
            // piece stops being busy with the shuffle and leaves the list, so it cannot hold up
            // the end of the shuffle.
            busyness.Clear<ShuffleBusyState>();
        }
        movingPieces.erase(movingPieces.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace

void ShuffleBusyState::Step(float dist, const Engine::AnimationCurve& curve) {
    StepAlong(*this, dist, curve, CurveEnd(curve), nullptr);
}

// A move is either a cluster that can be interacted with or a power piece on an enabled cell
// without a MatchBlocker, Cage or AttackBlocker in any layer. Without a cluster system only power
// pieces count.
bool PossibleMoveDetector::HasPossibleMove() const {
    if (clusterSystem_ != nullptr && clusterSystem_->HasInteractableCluster()) return true;
    // A pure read: the live pieces, not a copy of them.
    for (const IPiece* piece : pieces_.LivePieces()) {
        const ICell* cell = piece->Cell();
        if (cell == nullptr || cell->IsDisabled() ||
            !piece->Definition().HasComponent<IPowerPieceComponent>())
            continue;
        if (!cell->HasComponentInAnyLayer<MatchBlocker>() && !cell->HasComponentInAnyLayer<Cage>() &&
            !cell->HasComponentInAnyLayer<AttackBlocker>())
            return true;
    }
    return false;
}

// The parameters carry the members' names, so the initializers and the body read the parameters.
// The detector therefore does not depend on the order in which the members are declared.
BlastShuffleSystem::BlastShuffleSystem(IGameBoard& gameBoard_, ClusterSystem* clusterSystem_,
                                       ICellBlockerSystem* cellBlockerSystem_)
    : gameBoard_(gameBoard_), clusterSystem_(clusterSystem_), cellBlockerSystem_(cellBlockerSystem_),
      possibleMoveDetector_(clusterSystem_, gameBoard_.Pieces()), random_(gameBoard_.CreateRandom()) {
    if (const auto* stored = gameBoard_.Setup().Get<ShuffleSettings>()) shuffleSettings_ = *stored;
    if (auto* input = gameBoard_.GetSystem<IBoardInput>()) input->RegisterInputBlockingSystem(this);
}

// The systems found here are optional. Without a stability system the board counts as stable, and
// without a moves tracker CurrentMoves answers 1, so a stuck board is still shuffled. A cell
// blocker system given to the constructor is kept rather than looked up.
void BlastShuffleSystem::Start() {
    stabilityMonitoringSystem_ = gameBoard_.GetSystem<IBoardStability>();
    if (Engine::Signal<>* settled =
            stabilityMonitoringSystem_ != nullptr ? stabilityMonitoringSystem_->Settled() : nullptr)
        wakeOnSettled_ = settled->Subscribe([this] { WakeTicks(); });
    movesTracker_ = gameBoard_.GetSystem<IMovesTracker>();
    if (cellBlockerSystem_ == nullptr) cellBlockerSystem_ = gameBoard_.GetSystem<ICellBlockerSystem>();
    // Makes the next NormalDefinition call search the definitions again.
    normalDefinitionFound_ = false;
}

// The piece definition with the id "n", but only when exactly one exists; with none or several it
// answers null and CollectNormalPieces filters all pieces by id instead. A null result is cached
// too, so the search runs once per Start.
const IPieceDefinition* BlastShuffleSystem::NormalDefinition() {
    if (normalDefinitionFound_) return normalDefinition_;
    normalDefinitionFound_ = true;
    normalDefinition_ = nullptr;
    std::size_t normalTypes = 0;
    for (const IPieceDefinition* definition : gameBoard_.Pieces().Definitions().IterateDefinitions())
        if (definition != nullptr && IsNormalPieceId(definition->Id())) {
            normalDefinition_ = definition;
            ++normalTypes;
        }
    if (normalTypes != 1) normalDefinition_ = nullptr;
    return normalDefinition_;
}

bool BlastShuffleSystem::IsBoardStable() const {
    return stabilityMonitoringSystem_ == nullptr || stabilityMonitoringSystem_->IsBoardStable();
}

std::int32_t BlastShuffleSystem::CurrentMoves() const {
    return movesTracker_ != nullptr ? movesTracker_->CurrentMoves() : 1;
}

// Removes only the shuffle's own busy state. It also reaches pieces that a refused switch took off
// the moving list, which StepMovingPieces no longer clears.
void BlastShuffleSystem::ClearRecentlyShuffled() {
    for (IPiece* piece : recentlyShuffledPieces_)
        if (piece != nullptr && piece->IsBusy() && piece->Busyness().Get<ShuffleBusyState>() != nullptr)
            piece->Busyness().Clear<ShuffleBusyState>();
    recentlyShuffledPieces_.clear();
}

void BlastShuffleSystem::Tick() {
    if (!shuffleRunning_) {
        // Set by DoShuffle, so this clean-up runs once, on the first idle tick after a shuffle.
        if (isDirty_) {
            ClearRecentlyShuffled();
            isDirty_ = false;
        }
        if (!IsBoardStable()) {
            // A stuck board is looked for only on a stable one: from a cascade's first tick to
            // its end there is nothing to do, where the board says when it settles.
            if (wakeOnSettled_) SleepTicks(); // until the board settles or a shuffle is asked for
            return;
        }
        // With no moves left a stuck board is left alone. The search for a possible move comes
        // after this cheaper test.
        if (CurrentMoves() >= 1 && !possibleMoveDetector_.HasPossibleMove() && !AnyPieceInActiveReplacement())
            DoShuffle(ShuffleType::StuckBoard);
        return;
    }
    // Distance on the curve's time axis: a speed of 2 and a tick of 0.05 seconds advance each
    // piece by 0.1.
    const float dist = shuffleSettings_.ShuffleMoveSpeed() * gameBoard_.Clock()->DeltaTime();
    StepMovingPieces(movingPieces_, dist, shuffleSettings_.ShuffleMoveCurve());
    // The only place where a shuffle ends. One that moved nothing, such as a plain fallback spawn,
    // leaves the list empty and so ends on its first running tick.
    if (movingPieces_.empty()) {
        shuffleRunning_ = false;
        shuffleEnded_.Raise();
    }
}

std::vector<IPiece*> BlastShuffleSystem::CollectNormalPieces() {
    std::vector<IPiece*> result;
    // Keeps pieces that are free to be replaced: not busy, not being replaced already, and on a
    // cell that nothing blocks. Each piece kept has a cell, which DoShuffle and SpawnFallbackPiece
    // rely on when they use Cell() unchecked.
    auto take = [&](IPiece* piece) {
        if (piece->IsBusy()) return;
        const ICell* cell = piece->Cell();
        if (cell == nullptr) return;
        if (HasEitherComponentInAnyLayer<ShuffleReplaceBlocker, AttackBlocker>(*cell) ||
            piece->States().HasState<ShuffleReplaceState>())
            return;
        if (cellBlockerSystem_ != nullptr && cellBlockerSystem_->IsPositionBlocked(cell->coord())) return;
        result.push_back(piece);
    };
    if (const IPieceDefinition* normal = NormalDefinition()) {
        // Nothing here adds or removes pieces, so the live list is walked.
        const auto& normals = gameBoard_.Pieces().PiecesOf(*normal);
        result.reserve(normals.size());
        for (IPiece* piece : normals) {
            const ICell* cell = piece->Cell();
            if (cell != nullptr && !cell->IsDisabled()) take(piece);
        }
        return result;
    }
    const auto pieces = gameBoard_.Pieces().IteratePieces(CellsFilter::OnlyEnabledCells);
    result.reserve(pieces.size());
    for (IPiece* piece : pieces)
        if (IsNormalPieceId(piece->Definition().Id())) take(piece);
    return result;
}

void BlastShuffleSystem::DoShuffle(ShuffleType type) {
    // A request during a shuffle or on an unstable board is dropped, not queued.
    if (shuffleRunning_ || !IsBoardStable()) return;
    isDirty_ = true;
    // Set before ShuffleStarted is raised, so a listener that asks for a shuffle again gets
    // nowhere.
    shuffleRunning_ = true;
    // The ticks may be asleep, and only Tick can finish the shuffle.
    WakeTicks();
    ShuffleStarted.Raise(type);
    const auto normalPieces = CollectNormalPieces();
    // Two conditions decide whether moving pieces can help: somewhere two neighbours of the same
    // type, and somewhere two pieces of the same colour. If either is missing, a fallback piece is
    // spawned instead.
    bool hasSameTypeNeighbour = false;
    for (const IPiece* piece : normalPieces) {
        for (const ICell* neighbour : piece->Cell()->GetNeighbors(CellsFilter::OnlyEnabledCells)) {
            const IPiece* other = neighbour->GetPiece();
            if (other != nullptr && other->Definition().Id() == piece->Definition().Id())
                hasSameTypeNeighbour = true;
        }
        if (hasSameTypeNeighbour) break;
    }
    // Compares pairs until the first match: for red, blue, red it stops at the first and third
    // piece.
    bool sharesColour = false;
    for (std::size_t i = 0; i < normalPieces.size() && !sharesColour; ++i)
        for (std::size_t j = i + 1; j < normalPieces.size() && !sharesColour; ++j)
            sharesColour = ColourOf(normalPieces[i]) == ColourOf(normalPieces[j]);
    if (!hasSameTypeNeighbour || !sharesColour) {
        SpawnFallbackPiece(normalPieces);
        return;
    }
    RunShuffle();
}

void BlastShuffleSystem::RunShuffle() {
    // Must come before the collection below, which leaves out busy pieces: a state left from the
    // last shuffle would exclude its piece.
    ClearRecentlyShuffled();
    std::vector<IPiece*> matchablePieces;
    matchablePieces.reserve(static_cast<std::size_t>(std::max(gameBoard_.Pieces().Count(), 0)));
    TakenPieces taken(matchablePieces.capacity());
    // A piece listed in several clusters is added once, through `taken`. Without a cluster system
    // the list stays empty, both searches fail and a fallback piece is spawned.
    if (clusterSystem_ != nullptr)
        for (const auto& [id, group] : clusterSystem_->GetClusterCalculator().ClustersPerGroup())
            for (const MatchableState* state : group) {
                IPiece* piece = state != nullptr ? state->Piece : nullptr;
                if (piece == nullptr || piece->IsBusy() || piece->States().HasState<ShuffleReplaceState>())
                    continue;
                if (const ICell* cell = piece->Cell();
                    (cell != nullptr && cell->HasComponentInAnyLayer<AttackBlocker>()) || !taken.Take(piece))
                    continue;
                matchablePieces.push_back(piece);
            }
    // The searches stop at their first hit, so this order decides which match is made.
    SeededShuffleUtility::Shuffle(matchablePieces, *random_);
    // Each switch moves at most two pieces: room for all of them at once.
    movingPieces_.reserve(movingPieces_.size() + matchablePieces.size() + 2);
    recentlyShuffledPieces_.reserve(matchablePieces.size() + 2);
    Search search;
    // The single match is tried first, since it needs one switch to make a pair instead of two.
    if (!TryToFindASingleMatch(matchablePieces, search) && !TryFindigTwoMatches(matchablePieces, search)) {
        RequiredShuffleFoundNoPossibleMoves.Raise();
        SpawnFallbackPiece(CollectNormalPieces());
        return;
    }
    // For a single match the first piece already stands where it should, so only the second is
    // moved. Otherwise the first goes to the candidate cell and the second to the cell beside it.
    // A refused switch ends the calculation, but pieces already switched still animate.
    if (!search.useSingleMatch &&
        !TrySwitchTwoPiecesFromCells(matchablePieces[static_cast<std::size_t>(search.matchIndex1)]->Cell(),
                                     search.canditateCellTemp))
        return;
    if (!TrySwitchTwoPiecesFromCells(matchablePieces[static_cast<std::size_t>(search.matchIndex2)]->Cell(),
                                     search.otherCellTemp))
        return;
    std::vector<std::int32_t> remaining;
    remaining.reserve(matchablePieces.size());
    const auto count = static_cast<std::int32_t>(matchablePieces.size());
    for (std::int32_t i = 0; i < count; ++i)
        if (i != search.matchIndex1 && i != search.matchIndex2) remaining.push_back(i);
    SeededShuffleUtility::Shuffle(remaining, *random_);
    // The partners are taken from the front of the shuffled order, each once.
    std::size_t nextPartner = 0;
    // A switch makes both pieces busy, so neither is moved twice. With five pieces, matches 0 and
    // 3 and partners in the order 4, 1, 2: piece 1 switches with 4, piece 2 draws 1, which is
    // busy, and stays, and piece 4 is skipped as busy.
    for (std::int32_t index = 0; index < count; ++index) {
        if (index == search.matchIndex1 || index == search.matchIndex2) continue;
        IPiece* a = matchablePieces[static_cast<std::size_t>(index)];
        if (a->IsBusy() || !CanCellBeShuffled(a->Cell())) continue;
        if (nextPartner == remaining.size()) break;
        IPiece* b = matchablePieces[static_cast<std::size_t>(remaining[nextPartner++])];
        if (!b->IsBusy() && CanCellBeShuffled(b->Cell()) &&
            !TrySwitchTwoPiecesFromCells(a->Cell(), b->Cell()))
            break;
    }
    CalculatedShuffleDestinations.Raise();
}

// Looks for a piece f that can stay in place beside a piece of another colour, which a second
// piece of f's colour then replaces. With red at (2,3), blue at (2,4) and another red at (0,0),
// the far red goes to (2,4) and the blue to (0,0).
bool BlastShuffleSystem::TryToFindASingleMatch(const std::vector<IPiece*>& matchablePieces,
                                               Search& search) const {
    for (const auto& [colour, group] : GroupByColour(matchablePieces)) {
        if (group.size() < 2) continue;
        for (IPiece* f : group) {
            if (f->Cell() == nullptr) continue;
            for (ICell* c : f->Cell()->GetNeighbors(CellsFilter::OnlyEnabledCells)) {
                const IPiece* p = c->GetPiece();
                // The neighbour has to give up its cell, so it must be in the shuffled list; one
                // of the same colour would gain nothing.
                if (p == nullptr || p->Definition().Id() != "n" || !Contains(matchablePieces, p) ||
                    ColourOf(p) == colour)
                    continue;
                search.matchIndex1 = IndexOf(matchablePieces, f);
                search.canditateCellTemp = f->Cell();
                search.otherCellTemp = c;
                // The group has at least two pieces, so matchIndex2 is always set here.
                for (IPiece* other : group)
                    if (other != f) {
                        search.matchIndex2 = IndexOf(matchablePieces, other);
                        break;
                    }
                search.useSingleMatch = true;
                return true;
            }
        }
    }
    return false;
}

// For boards where no piece can stay in place: finds two neighbouring pieces of other colours and
// brings the group's first two pieces to their cells.
bool BlastShuffleSystem::TryFindigTwoMatches(const std::vector<IPiece*>& matchablePieces,
                                             Search& search) const {
    for (const auto& [colour, group] : GroupByColour(matchablePieces)) {
        if (group.size() < 2) continue;
        for (IPiece* p3 : matchablePieces) {
            const auto* p3Colour = p3->States().GetState<ColorableState>();
            if (p3Colour == nullptr || p3->Cell() == nullptr || p3Colour->Colors == colour) continue;
            for (ICell* c : p3->Cell()->GetNeighbors(CellsFilter::OnlyEnabledCells)) {
                const IPiece* p4 = c->GetPiece();
                if (p4 == nullptr) continue;
                const auto* p4Colour = p4->States().GetState<ColorableState>();
                if (p4Colour == nullptr || !Contains(matchablePieces, p4) || p4Colour->Colors == colour)
                    continue;
                // Neither p3 nor p4 has the group's colour, so neither is one of the two pieces
                // brought in, and the first switch does not move the second one's piece.
                search.matchIndex1 = IndexOf(matchablePieces, group[0]);
                search.matchIndex2 = IndexOf(matchablePieces, group[1]);
                search.canditateCellTemp = p3->Cell();
                search.otherCellTemp = c;
                search.useSingleMatch = false;
                return true;
            }
        }
    }
    return false;
}

// Switches the pieces of two cells and starts their animation. True also covers having nothing to
// switch, such as a missing cell or a busy piece at `a`; false means only that `b` was still
// occupied.
bool BlastShuffleSystem::TrySwitchTwoPiecesFromCells(ICell* a, ICell* b) {
    IPiece* p = a != nullptr ? a->GetPiece() : nullptr;
    if (p == nullptr || p->IsBusy() || b == nullptr) return true;
    p->Busyness().Set(Fibers::MakePooledShared<ShuffleBusyState>(a->coord(), b->coord()));
    ICell* oldCell = p->Cell();
    // Taken off the grid first, so that q does not enter a cell that still holds p.
    p->SetCell(nullptr);
    movingPieces_.push_back(p);
    recentlyShuffledPieces_.push_back(p);
    IPiece* q = b->GetPiece();
    // An empty `b` simply receives p. A busy q stays where it is, which leads to the refusal
    // below.
    if (q != nullptr && !q->IsBusy()) {
        q->Busyness().Set(Fibers::MakePooledShared<ShuffleBusyState>(b->coord(), a->coord()));
        q->SetCell(a);
        movingPieces_.push_back(q);
        recentlyShuffledPieces_.push_back(q);
    }
    // Puts p back on its old cell. Its busy state stays until ClearRecentlyShuffled, which is why
    // p is kept in the recent list.
    if (b->HasPieceInMainLayer()) {
        p->SetCell(oldCell);
        std::erase(movingPieces_, p);
        return false;
    }
    p->SetCell(b);
    return true;
}

// Adds the MatchBlocker test, which RunShuffle does not make when it collects its pieces.
bool BlastShuffleSystem::CanCellBeShuffled(const ICell* cell) {
    return cell != nullptr && cell->HasPieceInMainLayer() &&
           !HasEitherComponentInAnyLayer<MatchBlocker, AttackBlocker>(*cell);
}

// Needs a pool with at least one id; SpawnFallbackPiece checks that before either way of reaching
// this call.
void BlastShuffleSystem::CreateFallbackAt(Coord at) {
    const auto& pool = shuffleSettings_.FallbackPiecePool();
    const auto& id =
        pool[static_cast<std::size_t>(random_->Range(0, static_cast<std::int32_t>(pool.size())))];
    gameBoard_.Pieces().CreatePieceAt(id, at);
}

// Replaces one normal piece chosen at random, or, when there is none, another piece that
// TryReplaceOtherPiece finds. RequiredShuffleFoundNoFallback tells listeners that the board could
// not be helped this way.
void BlastShuffleSystem::SpawnFallbackPiece(const std::vector<IPiece*>& normalPieces) {
    // With nothing to replace it with, no piece is sacrificed.
    if (shuffleSettings_.FallbackPiecePool().empty()) {
        RequiredShuffleFoundNoFallback.Raise();
        return;
    }
    if (normalPieces.empty()) {
        if (!TryReplaceOtherPiece()) RequiredShuffleFoundNoFallback.Raise();
        return;
    }
    IPiece* victim = normalPieces[static_cast<std::size_t>(
        random_->Range(0, static_cast<std::int32_t>(normalPieces.size())))];
    // Read before Die, after which the victim may no longer have a cell.
    const Coord at = victim->Cell()->coord();
    victim->Die();
    // A victim still playing its death must not share its cell with the new piece: it finishes
    // off the grid.
    if (victim->Cell() != nullptr && victim->Cell()->GetPiece() == victim) victim->SetCell(nullptr);
    // If the cell holds a main piece after the death, no fallback piece is put on top of it.
    if (gameBoard_.Pieces().GetMainPieceAt(at) != nullptr) return;
    CreateFallbackAt(at);
}

// Takes the first piece that fits, in the order of the walk, so choosing it draws nothing from
// random_. It must be on layer 1, have Health, be idle and unblocked.
bool BlastShuffleSystem::TryReplaceOtherPiece() {
    for (IPiece* piece : gameBoard_.Pieces().IteratePieces(CellsFilter::OnlyEnabledCells)) {
        const ICell* cell = piece->Cell();
        if (cell == nullptr || piece->Definition().BoardLayer() != 1 ||
            !piece->Definition().HasComponent<Health>())
            continue;
        if (cell->HasComponentInAnyLayer<ShuffleReplaceBlocker>() ||
            cell->HasComponentInAnyLayer<AttackBlocker>() || piece->States().HasState<ShuffleReplaceState>())
            continue;
        if (cellBlockerSystem_ != nullptr && cellBlockerSystem_->IsPositionBlocked(cell->coord())) continue;
        // The fallback piece is created at one coordinate, so a piece covering several cells is
        // not given up for it.
        if (piece->IsBusy() || piece->CellOccupancy() == nullptr || piece->CellOccupancy()->CoordCount() != 1)
            continue;
        const Coord at = cell->coord();
        // Both paths after this return at once, so the walk does not go on over a board that has
        // changed.
        piece->Die();
        if (gameBoard_.Pieces().GetMainPieceAt(at) != nullptr) return false;
        CreateFallbackAt(at);
        return true;
    }
    return false;
}

} // namespace BoardEngine
