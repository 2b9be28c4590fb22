#pragma once

// The pool lives in the engine core, where signals draw on it too; fiber code and the board keep
// naming it here.
#include "platform/engine/core/BlockPool.h"

namespace Fibers {
using Engine::BlockPool;
using Engine::MakePooledShared;
using Engine::PoolAllocator;
} // namespace Fibers
