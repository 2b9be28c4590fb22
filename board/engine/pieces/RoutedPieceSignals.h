#pragma once

#include "board/engine/pieces/IPieces.h"

#include <functional>

namespace BoardEngine {

// For a handler of added (removed) pieces that acts only on some piece types. `cares` is a pure
// test of a definition, true for every piece the handler acts on; the handler keeps its own tests.
// It keeps its place among the signal's handlers and is called exactly as before for the pieces it
// cares about, and not at all for the others: `cares` is asked about types, not pieces.
using PieceTypeTest = std::function<bool(const IPieceDefinition&)>;
[[nodiscard]] Engine::Subscription SubscribePieceAdded(IPieces& pieces, PieceTypeTest cares,
                                                       std::function<void(IPiece*)> handler, int order = 0);
[[nodiscard]] Engine::Subscription SubscribePieceRemoved(IPieces& pieces, PieceTypeTest cares,
                                                         std::function<void(IPiece*)> handler, int order = 0);

} // namespace BoardEngine
