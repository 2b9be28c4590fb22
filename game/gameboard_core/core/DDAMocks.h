#pragma once

#include "board/engine/board/GameboardSessionServices.h"

namespace BrisevaleGameboardGameCore {

// The board game has no difficulty tuning: both data sets are off and empty, and the moves
// adjustment multipliers leave the moves as they are.
class MockDDASpawnRatioConfigProvider final : public BoardEngine::IDDASpawnRatioConfigProvider {
public:
    MockDDASpawnRatioConfigProvider() {
        attempts_.IsEnabled = false;
        attempts_.IsChangingNonNormalSpawnersEnabled = false;
        proximity_.IsEnabled = false;
        proximity_.SmfMoveAdjustmentActiveMultiplier = 1.0f;
        proximity_.SmfMoveAdjustmentInactiveMultiplier = 1.0f;
    }
    const BoardEngine::DDAAttemptsSpawnDataSet& AttemptsSpawnDataSet() const override { return attempts_; }
    const BoardEngine::DDAProximitySpawnDataSet& ProximitySpawnDataSet() const override { return proximity_; }

private:
    BoardEngine::DDAAttemptsSpawnDataSet attempts_;
    BoardEngine::DDAProximitySpawnDataSet proximity_;
};

} // namespace BrisevaleGameboardGameCore
