#pragma once

#include "board/engine/pieces/IPieces.h"
#include "core/fibers/BlockPool.h"

#include <cstddef>
#include <functional>

namespace BoardEngine {

// Handlers of added (removed) pieces. The board's own handlers all come this way: those subscribed
// here, with or without a type test, run in their order among themselves as on the signal (by
// order, then subscription, with the signal's rules for handlers that come and go during a raise),
// and all before those subscribed to PieceAdded() (PieceRemoved()) itself.
// With `cares`, a pure test of a definition that is true for every piece the handler acts on, the
// handler (which keeps its own tests) is called exactly as before for the pieces it cares about and
// not at all for the others: `cares` is asked about types, not pieces.
using PieceTypeTest = std::function<bool(const IPieceDefinition&)>;
[[nodiscard]] Engine::Subscription SubscribePieceAdded(IPieces& pieces, PieceTypeTest cares,
                                                       std::function<void(IPiece*)> handler, int order = 0);
[[nodiscard]] Engine::Subscription SubscribePieceAdded(IPieces& pieces, std::function<void(IPiece*)> handler,
                                                       int order = 0);
[[nodiscard]] Engine::Subscription SubscribePieceRemoved(IPieces& pieces, PieceTypeTest cares,
                                                         std::function<void(IPiece*)> handler, int order = 0);
[[nodiscard]] Engine::Subscription SubscribePieceRemoved(IPieces& pieces,
                                                         std::function<void(IPiece*)> handler, int order = 0);

// A predicate of a piece tracking list that can hold only for pieces of some types: `cares` is a
// pure test of a definition, true for every type whose pieces `test` may accept (without a `test`,
// every piece of a caring type). Asked as a plain predicate it asks both; a tracking list made with
// it hears only of the caring types' pieces, asking `cares` once a type instead of once a piece.
struct PieceTypePredicate {
    PieceTypeTest cares;
    std::function<bool(IPiece*)> test;

    bool operator()(IPiece* piece) const {
        return piece != nullptr && cares(piece->Definition()) && (!test || test(piece));
    }
    // A tracking list's predicate holds it on the heap: from the block pool.
    static void* operator new(std::size_t size) { return Fibers::BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        Fibers::BlockPool::Release(block, size);
    }
};

} // namespace BoardEngine
