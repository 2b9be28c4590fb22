/*
 * Waits out the header's delay so the view has been up for a moment, then ends its level with a
 * simulated win.
 */
#include "game/gameboard_core/play/BoardViewSmokeTest.h"

#include "core/fibers/Fiber.h"
#include "game/gameboard_core/play/GameboardCoreView.h"

namespace BrisevaleGameboardGameCore {

Fibers::Routine BrisevaleGameboardGameCoreViewSmokeTestHandler::HandleView(
    std::shared_ptr<BrisevaleGameboardGameCoreView> view) {
    co_yield Fibers::Fiber::Wait(WaitSeconds);
    view->SimulateWinLevel();
}

} // namespace BrisevaleGameboardGameCore
