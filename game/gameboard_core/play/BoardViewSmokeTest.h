#pragma once

#include "game/gameboard_core/play/GameboardCoreView.h"
#include "game/smoke_test/SmokeTest.h"

#include <memory>

namespace BrisevaleGameboardGameCore {

// Wins the level on the board view, half a second after the smoke test meets it.
class BrisevaleGameboardGameCoreViewSmokeTestHandler final
    : public KorvaneModules::SmokeTest::SmokeTestViewHandler<BrisevaleGameboardGameCoreView> {
public:
    static constexpr float WaitSeconds = 0.5f;

protected:
    Fibers::Routine HandleView(std::shared_ptr<BrisevaleGameboardGameCoreView> view) override;
};

} // namespace BrisevaleGameboardGameCore
