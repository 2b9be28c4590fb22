#pragma once

#include "core/fibers/Routine.h"

#include <memory>

namespace KorvaneModules::KorvaneCloud {

// Runs `routine`, a member routine of `owner`, with `owner` held until it ends or its fiber is
// terminated. Called from a plain (not coroutine) member, so the hold is taken when the routine is
// made, not at its first step, which may come after the last other owner has let go.
inline Fibers::Routine HoldWhileRunning(std::shared_ptr<const void> owner, Fibers::Routine routine) {
    co_yield std::move(routine);
    owner.reset();
}

} // namespace KorvaneModules::KorvaneCloud
