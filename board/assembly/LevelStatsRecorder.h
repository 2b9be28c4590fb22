#pragma once

#include "board/engine/board/GameboardSessionServices.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <optional>
#include <string>

namespace BoardEngine {

class IGameBoard;

// The statistics of the level being played, as the board's start and end see them.
struct LevelStats {
    std::string Name;
    std::string ContentHash;
    std::int32_t Moves = 0;
    float ExpectedAttempts = 0;
    bool Started = false;
    bool Ended = false;
};

// Follows one board at a time: a new board replaces the one before.
class LevelStatsRecorder final : public ILevelStatsRecorder {
public:
    void RecordGameboard(GameBoardBase& gameBoard, ILevelAsset& levelAsset) override;
    // None before the first board.
    const std::optional<LevelStats>& Current() const { return current_; }

private:
    void OnStart(IGameBoard* board);
    void OnDestroy(IGameBoard* board);

    std::optional<LevelStats> current_;
    Engine::Subscription onStart_;
    Engine::Subscription onDestroy_;
};

class LevelStatsRecorderSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LevelStatsRecorderSystemComposer() : levelStatsRecorder(std::make_shared<LevelStatsRecorder>()) {}

    std::shared_ptr<ILevelStatsRecorder> levelStatsRecorder;
};

} // namespace BoardEngine
