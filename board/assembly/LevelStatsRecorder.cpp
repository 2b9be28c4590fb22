#include "board/assembly/LevelStatsRecorder.h"

#include "board/engine/board/GameBoardBase.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelRecords.h"

namespace BoardEngine {

void LevelStatsRecorder::RecordGameboard(GameBoardBase& gameBoard, ILevelAsset& levelAsset) {
    onStart_.Reset();
    onDestroy_.Reset();
    LevelStats stats;
    stats.Name = levelAsset.Name();
    stats.ContentHash = levelAsset.ContentHash();
    if (auto levelData = levelAsset.LevelData())
        if (const LevelBasicData* basic = levelData->FindBasicData()) {
            stats.Moves = basic->Moves;
            stats.ExpectedAttempts = basic->ExpectedAttempts;
        }
    current_ = std::move(stats);
    onStart_ = gameBoard.OnStart().Subscribe([this](IGameBoard* board) { OnStart(board); });
    onDestroy_ = gameBoard.OnDestroy().Subscribe([this](IGameBoard* board) { OnDestroy(board); });
}

void LevelStatsRecorder::OnStart(IGameBoard*) {
    if (current_) current_->Started = true;
}

void LevelStatsRecorder::OnDestroy(IGameBoard*) {
    if (current_) current_->Ended = true;
    onStart_.Reset();
    onDestroy_.Reset();
}

} // namespace BoardEngine
