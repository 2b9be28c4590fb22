/*
 * Follows the pieces through signals, so readers get the states of one type without walking the
 * store each time. The constructor subscribes and then fills the list; afterwards an added piece
 * appends its state, a removed piece erases it, and a change of enabled cells starts the list
 * over.
 */
#pragma once

#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "platform/engine/core/Signal.h"

#include <algorithm>
#include <vector>

namespace BoardEngine {

// A live list of one state type over the pieces on enabled cells (and pieces on no cell), in the
// store's order, rebuilt whenever the enabled cells change.
template <class T> class PieceStateCache {
public:
    PieceStateCache(IPieces& pieces, ICells& cells) : pieces_(pieces) {
        subscriptions_.push_back(cells.EnabledCellsChanged().Subscribe([this] { OnEnabledCellsChanged(); }));
        subscriptions_.push_back(SubscribePieceAdded(pieces, [this](IPiece* piece) { OnPieceAdded(piece); }));
        subscriptions_.push_back(
            SubscribePieceRemoved(pieces, [this](IPiece* piece) { OnPieceRemoved(piece); }));
        RebuildCache();
    }
    // The subscribed handlers hold this object's address, so a copy's subscriptions would update
    // the wrong list.
    PieceStateCache(const PieceStateCache&) = delete;
    PieceStateCache& operator=(const PieceStateCache&) = delete;

    // This is the live list itself: adding or removing pieces while looping over it can invalidate
    // the loop.
    const std::vector<T*>& CachedStates() const { return cachedStates_; }

    void RebuildCache() {
        cachedStates_.clear();
        for (IPiece* piece : pieces_.IteratePieces(CellsFilter::OnlyEnabledCells))
            OnPieceAdded(piece);
    }
    void OnEnabledCellsChanged() { RebuildCache(); }
    void OnPieceAdded(IPiece* piece) {
        // A rebuild comes through here as well, so both paths apply the same rule.
        if (piece->Cell() != nullptr && piece->Cell()->IsDisabled()) return;
        if (T* state = piece->States().template GetState<T>()) cachedStates_.push_back(state);
    }
    void OnPieceRemoved(IPiece* piece) {
        T* state = piece->States().template GetState<T>();
        if (state == nullptr) return;
        auto it = std::find(cachedStates_.begin(), cachedStates_.end(), state);
        // The state may be missing from the list, for instance when its piece was added on a
        // disabled cell.
        if (it != cachedStates_.end()) cachedStates_.erase(it);
    }

private:
    std::vector<T*> cachedStates_;
    IPieces& pieces_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
