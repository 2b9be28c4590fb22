/*
 * Remembers whether a pendant was hit and which of its parts are still live, and lets each part
 * point back at its pendant. Registering a part feeds both the live list and a running spawn
 * count, while unregistering shortens only the list, so "all spawned" and "all collected" are
 * answered from different data. The two signals go out only when a Fire method is called; changes
 * to the list raise nothing by themselves.
 */
#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/RuntimeState.h"
#include "platform/engine/core/Signal.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace BoardEngine {

class IPiece;

// A pendant's one hit and the parts it spawned that are still on the board. Level data stores it
// as "PendantState"; a pendant placed already hit names the cells of its two parts.
class PendantState final : public RuntimeState {
public:
    Engine::Signal<>& OnSpawnedAllPieces() { return onSpawnedAllPieces_; }
    Engine::Signal<>& OnCollectedPieceInstant() { return onCollectedPieceInstant_; }

    bool WasHit = false;
    Coord PreSpawnedPiecePosition1;
    Coord PreSpawnedPiecePosition2;

    bool HasSpawnedAnyPieces() const { return hasSpawnedAnyPieces_; }
    std::int32_t LivePiecesCount() const { return static_cast<std::int32_t>(livePieces_.size()); }
    // Portal clones count as further spawns.
    bool HasSpawnedAllPieces() const { return internalSpawnCount_ > 1; }
    const std::vector<IPiece*>& GetSpawnedPieces() const { return livePieces_; }

    // A part still listed is ignored, so a repeated call does not count twice. Registering A and B
    // brings the count to 2 and HasSpawnedAllPieces to true; unregistering A leaves one live part,
    // but the count stays 2.
    void RegisterSpawnedPiece(IPiece* piece) {
        if (DidSpawnPiece(piece)) return;
        hasSpawnedAnyPieces_ = true;
        ++internalSpawnCount_;
        livePieces_.push_back(piece);
    }
    void UnregisterSpawnedPiece(IPiece* piece) { std::erase(livePieces_, piece); }
    bool DidSpawnPiece(IPiece* piece) const {
        return std::find(livePieces_.begin(), livePieces_.end(), piece) != livePieces_.end();
    }
    bool AreAllPiecesCollected() {
        // Before the hit an empty list only means that nothing has spawned yet, so it must not
        // read as collected.
        if (!WasHit) return false;
        std::erase(livePieces_, nullptr);
        return livePieces_.empty();
    }
    void FireSpawnedAllPieces() { onSpawnedAllPieces_.Raise(); }
    void FireCollectedPieceInstant() { onCollectedPieceInstant_.Raise(); }

    // The copy points at the same pieces, which it does not own, and its signals start without the
    // original's subscribers.
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        auto copy = std::make_shared<PendantState>();
        copy->WasHit = WasHit;
        copy->PreSpawnedPiecePosition1 = PreSpawnedPiecePosition1;
        copy->PreSpawnedPiecePosition2 = PreSpawnedPiecePosition2;
        copy->livePieces_ = livePieces_;
        copy->hasSpawnedAnyPieces_ = hasSpawnedAnyPieces_;
        copy->internalSpawnCount_ = internalSpawnCount_;
        return copy;
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const PendantState*>(other);
        if (o == nullptr || o->livePieces_.size() != livePieces_.size() ||
            o->internalSpawnCount_ != internalSpawnCount_ || o->WasHit != WasHit)
            return false;
        // Order does not matter. Registration keeps the list free of duplicates, so equal sizes
        // and a one-way search are enough to prove both lists hold the same pieces.
        for (IPiece* piece : livePieces_)
            if (!o->DidSpawnPiece(piece)) return false;
        // The stored positions count only once the pendant is hit; two states not yet hit are
        // equal even if these differ.
        return !WasHit || (PreSpawnedPiecePosition1 == o->PreSpawnedPiecePosition1 &&
                           PreSpawnedPiecePosition2 == o->PreSpawnedPiecePosition2);
    }

private:
    Engine::Signal<> onSpawnedAllPieces_;
    Engine::Signal<> onCollectedPieceInstant_;
    std::vector<IPiece*> livePieces_;
    bool hasSpawnedAnyPieces_ = false;
    std::int32_t internalSpawnCount_ = 0;
};

// Which pendant spawned this part.
class PendantPartState final : public RuntimeState {
public:
    IPiece* ParentPendant = nullptr;

    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        auto copy = std::make_shared<PendantPartState>();
        copy->ParentPendant = ParentPendant;
        return copy;
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const PendantPartState*>(other);
        return o != nullptr && o->ParentPendant == ParentPendant;
    }
};

} // namespace BoardEngine
