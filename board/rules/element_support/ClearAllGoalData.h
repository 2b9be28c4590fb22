#pragma once

#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/play/GoalLogics.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace BoardEngine {

// What every clear-all goal of an element answers alike: its signals, the piece id and colours of
// the level's goal, and the amount left, which the element counts off.
class ClearAllGoalData : public IGoalData {
public:
    Engine::Signal<IPiece*>& PieceCollected() override { return pieceCollected_; }
    Engine::Signal<IPiece*>& PieceAdded() override { return pieceAdded_; }
    Engine::Signal<>& GoalStateChanged() override { return goalStateChanged_; }
    const std::string& PieceId() const override { return pieceId_; }
    MatchColors Colors() const override { return levelGoal_->Colors; }
    std::int32_t GoalAmountLeft() const override { return goalAmountLeft_; }
    bool IsCollectItemGoal() const override { return false; }
    bool IsGoalComplete() const override { return goalAmountLeft_ == 0; }

protected:
    explicit ClearAllGoalData(std::shared_ptr<const LevelGoal> levelGoal)
        : levelGoal_(std::move(levelGoal)), pieceId_(levelGoal_->PieceId.value_or("")) {}

    std::shared_ptr<const LevelGoal> levelGoal_;
    std::string pieceId_;
    std::int32_t goalAmountLeft_ = 0;
    Engine::Signal<IPiece*> pieceCollected_;
    Engine::Signal<IPiece*> pieceAdded_;
    Engine::Signal<> goalStateChanged_;
};

} // namespace BoardEngine
