#include "game/gameboard_core/play/BoardViewSmokeTest.h"

#include "core/fibers/Fiber.h"
#include "game/gameboard_core/play/GameboardCoreView.h"

namespace BrisevaleGameboardGameCore {

bool BrisevaleGameboardGameCoreViewSmokeTestHandler::CanHandle(
    const KorvaneModules::ViewFramework::IView& view) const {
    return dynamic_cast<const IBrisevaleGameboardGameCoreView*>(&view) != nullptr;
}

Fibers::Routine BrisevaleGameboardGameCoreViewSmokeTestHandler::Handle(
    std::shared_ptr<KorvaneModules::ViewFramework::IView> view) {
    auto boardView = std::dynamic_pointer_cast<IBrisevaleGameboardGameCoreView>(view);
    if (!boardView) co_return;
    co_yield Fibers::Fiber::Wait(WaitSeconds);
    boardView->SimulateWinLevel();
}

} // namespace BrisevaleGameboardGameCore
