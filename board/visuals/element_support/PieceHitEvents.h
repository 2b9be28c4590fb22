#pragma once

#include "platform/engine/core/Signal.h"

#include <functional>
#include <vector>

namespace BoardEngine {

class IPiece;

// A piece's hits as its view hears them: each hit once the logic has taken it, and the last one
// as its hit points reach 0 too, since a piece that dies at once leaves the board, and releases
// its view, before the hit is told. Each hit is heard once.
std::vector<Engine::Subscription> ListenToHits(IPiece& piece, std::function<void()> onHit);

} // namespace BoardEngine
