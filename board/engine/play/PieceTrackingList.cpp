#include "board/engine/play/PieceTrackingList.h"

#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace BoardEngine {

namespace {
bool InDisabledCell(const IPiece* piece) {
    ICell* cell = piece->Cell();
    return cell != nullptr && cell->IsDisabled();
}
bool EraseFirst(std::vector<IPiece*>& list, IPiece* piece) {
    auto it = std::find(list.begin(), list.end(), piece);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Every piece made or removed on the board passes each list's handlers, and nearly all of them
// leave at the first test: taking a piece in or out is kept out of line, so that passing by sets
// up no more than the test needs.
[[gnu::noinline]] void Admit(std::vector<IPiece*>& list, Engine::Signal<IPiece*>& added, IPiece* piece) {
    list.push_back(piece);
    if (added.Count() != 0) added.Raise(piece);
}
[[gnu::noinline]] void Forget(std::vector<IPiece*>& list, Engine::Signal<IPiece*>& removed, IPiece* piece) {
    if (EraseFirst(list, piece) && removed.Count() != 0) removed.Raise(piece);
}

// The pieces already on the board when a list is made, by its predicate. A predicate by type asks
// its type test once a type (the board holds a few), as the list's handler does afterwards.
void TakeIn(std::vector<IPiece*>& list, const std::vector<IPiece*>& pieces, const PiecePredicate& predicate) {
    const auto* byType = predicate.target<PieceTypePredicate>();
    if (byType == nullptr) {
        for (IPiece* piece : pieces)
            if (predicate(piece)) list.push_back(piece);
        return;
    }
    std::array<std::pair<const IPieceDefinition*, bool>, 16> answers{};
    std::size_t known = 0;
    const auto cares = [&](const IPieceDefinition& type) {
        for (std::size_t i = 0; i < known; ++i)
            if (answers[i].first == &type) return answers[i].second;
        const bool answer = byType->cares(type);
        if (known < answers.size()) answers[known++] = {&type, answer};
        return answer;
    };
    for (IPiece* piece : pieces)
        if (piece != nullptr && cares(piece->Definition()) && (!byType->test || byType->test(piece)))
            list.push_back(piece);
}

// A list holds only pieces its predicate took, so one by type hears only of its types' removals.
Engine::Subscription ForgetOnRemoval(IPieces& pieces, const PiecePredicate& predicate,
                                     std::function<void(IPiece*)> forget) {
    if (const auto* byType = predicate.target<PieceTypePredicate>())
        return SubscribePieceRemoved(pieces, byType->cares, std::move(forget));
    return SubscribePieceRemoved(pieces, std::move(forget));
}

MatchColors ColorsOf(const IPiece* piece) {
    const auto* state = piece->GetState<ColorableState>();
    return state ? state->Colors : MatchColors::None;
}
} // namespace

PieceTrackingList::PieceTrackingList(IPieces& pieces, PiecePredicate predicate)
    : predicate_(std::move(predicate)) {
    TakeIn(list_, pieces.IteratePieces(CellsFilter::AllCells), predicate_);
    // A list by type hears only of its types' pieces, in the same place among the store's handlers.
    if (const auto* byType = predicate_.target<PieceTypePredicate>())
        onAdded_ = SubscribePieceAdded(pieces, byType->cares, [this, byType](IPiece* piece) {
            if (piece != nullptr && (!byType->test || byType->test(piece))) Admit(list_, added_, piece);
        });
    else
        onAdded_ = SubscribePieceAdded(pieces, [this](IPiece* piece) {
            if (predicate_(piece)) Admit(list_, added_, piece);
        });
    onRemoved_ = ForgetOnRemoval(pieces, predicate_, [this](IPiece* piece) {
        if (!list_.empty()) Forget(list_, removed_, piece);
    });
}

EnabledPieceTrackingList::EnabledPieceTrackingList(IPieces& pieces, ICells& cells, PiecePredicate predicate)
    : predicate_(std::move(predicate)), pieces_(pieces) {
    TakeIn(list_, pieces.IteratePieces(CellsFilter::OnlyEnabledCells), predicate_);
    // The board's lists over enabled cells test a piece's type, which is cheaper to ask than where
    // it stands, and most pieces fail it. Both tests are pure reads, so their order changes nothing.
    if (const auto* byType = predicate_.target<PieceTypePredicate>())
        onAdded_ = SubscribePieceAdded(pieces, byType->cares, [this, byType](IPiece* piece) {
            if (piece != nullptr && (!byType->test || byType->test(piece)) && !InDisabledCell(piece))
                Admit(list_, added_, piece);
        });
    else
        onAdded_ = SubscribePieceAdded(pieces, [this](IPiece* piece) {
            if (predicate_(piece) && !InDisabledCell(piece)) Admit(list_, added_, piece);
        });
    onRemoved_ = ForgetOnRemoval(pieces, predicate_, [this](IPiece* piece) {
        if (!list_.empty()) Forget(list_, removed_, piece);
    });
    onCellsChanged_ = cells.EnabledCellsChanged().Subscribe([this] { OnEnabledCellsChanged(); });
}

void EnabledPieceTrackingList::OnEnabledCellsChanged() {
    for (auto i = static_cast<std::ptrdiff_t>(list_.size()) - 1; i >= 0; --i)
        if (InDisabledCell(list_[static_cast<std::size_t>(i)])) list_.erase(list_.begin() + i);
    for (IPiece* piece : pieces_.IteratePieces(CellsFilter::OnlyEnabledCells)) {
        if (!predicate_(piece) || std::find(list_.begin(), list_.end(), piece) != list_.end()) continue;
        list_.push_back(piece);
        added_.Raise(piece);
    }
}

// A board's systems make a dozen lists, each to the board's end: from the block pool, which
// gives them back in a few instructions as the board goes.
std::shared_ptr<IPieceTrackingList>
PieceTrackingListFactory::CreateAllPieceTrackingList(PiecePredicate predicate) {
    return Fibers::MakePooledShared<PieceTrackingList>(pieces_, std::move(predicate));
}

std::shared_ptr<IPieceTrackingList>
PieceTrackingListFactory::CreateEnabledPieceTrackingList(PiecePredicate predicate) {
    return Fibers::MakePooledShared<EnabledPieceTrackingList>(pieces_, cells_, std::move(predicate));
}

PieceCountTracker::PieceCountTracker(IPieces& pieces, ICells& cells,
                                     IColorsAssignedNotifier* randomMatchColorsAssignmentSystem)
    : pieces_(pieces) {
    onAdded_ = SubscribePieceAdded(pieces, [this](IPiece* p) { Count(p, 1); });
    onRemoved_ = SubscribePieceRemoved(pieces, [this](IPiece* p) { Count(p, -1); });
    onCellsChanged_ = cells.EnabledCellsChanged().Subscribe([this] { Rebuild(); });
    if (randomMatchColorsAssignmentSystem != nullptr)
        onColorsAssigned_ =
            randomMatchColorsAssignmentSystem->ColorsAssigned().Subscribe([this] { Rebuild(); });
    Rebuild();
}

void PieceCountTracker::Rebuild() {
    pieceCounts_.clear();
    coloredPiecesWithRandomColor_.clear();
    for (IPiece* piece : pieces_.IteratePieces(CellsFilter::OnlyEnabledCells))
        Count(piece, 1);
}

void PieceCountTracker::Count(IPiece* piece, std::int32_t change) {
    if (change > 0 && InDisabledCell(piece)) return;
    MatchColors key = ColorsOf(piece);
    const auto* colorable = piece->GetState<ColorableState>();
    if (change > 0 && colorable != nullptr && colorable->Colors == MatchColors::None)
        coloredPiecesWithRandomColor_.push_back(piece);
    if (change < 0 && EraseFirst(coloredPiecesWithRandomColor_, piece)) key = MatchColors::None;
    const std::string& id = piece->Definition().Id();
    auto inner = pieceCounts_.find(id);
    if (inner == pieceCounts_.end()) {
        if (change > 0) pieceCounts_[id][key] = 1;
        return;
    }
    inner->second[key] += change;
}

std::int32_t PieceCountTracker::NumberOfPieces(const std::string& pieceId, MatchColors color) const {
    auto inner = pieceCounts_.find(pieceId);
    if (inner == pieceCounts_.end()) return 0;
    if (color != MatchColors::None) {
        auto it = inner->second.find(color);
        return it == inner->second.end() ? 0 : it->second;
    }
    std::int32_t sum = 0;
    for (const auto& [colour, count] : inner->second)
        sum += count;
    return sum;
}

MatchColors TargetCounterUtility::GetMostFrequentNonBusyColorForId(const IPieces& pieces,
                                                                   const std::string& pieceTypeId) {
    std::vector<std::pair<MatchColors, std::int32_t>> counts; // in the order colours are first met
    for (IPiece* piece : pieces.IteratePieces(CellsFilter::OnlyEnabledCells)) {
        if (piece->IsBusy() || piece->Definition().Id() != pieceTypeId) continue;
        const auto* state = piece->GetState<ColorableState>();
        if (state == nullptr) continue;
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const auto& c) { return c.first == state->Colors; });
        if (it == counts.end())
            counts.emplace_back(state->Colors, 1);
        else
            ++it->second;
    }
    MatchColors best = MatchColors::None;
    std::int32_t bestCount = 0;
    for (const auto& [colour, count] : counts)
        if (count > bestCount) best = colour, bestCount = count;
    return best;
}

} // namespace BoardEngine
