#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/recorder/LevelRecorder.h"

#include <cstdint>
#include <string>

namespace BoardEngine {

class GameBoard;
class MovesTracker;

// "RecInput"
class MakeMoveActionData final : public LevelRecordingActionData {
public:
    DetectedInput Input; // "sw"
};

// "RecMoves"
class MovesAddedActionData final : public LevelRecordingActionData {
public:
    std::int32_t MovesAdded = 0; // "ma"
};

// "UseBoost"
class UseBoosterActionData final : public LevelRecordingActionData {
public:
    std::string BoosterType; // "bt"
    Coord Target;            // "p"
};

void RegisterRecorderActionRecords(LevelJson::Registry<LevelRecordingActionData>& registry);

// Every tap that board input accepts for trying, including taps that then make no move.
class MakeMoveActionLogic final : public LevelRecordingActionLogic<MakeMoveActionData> {
public:
    Engine::Signal<RecordedAction>& StepRecorded() override { return stepRecorded_; }
    void StartRecording(IGameBoard& gameBoard) override;
    void StopRecording() override { willTryToMakeMove_.Reset(); }

protected:
    void PlayAction(const MakeMoveActionData& data, IGameBoard& board,
                    IVisualsInputDataProvider* provider) override;

private:
    Engine::Signal<RecordedAction> stepRecorded_;
    Engine::Subscription willTryToMakeMove_;
};

// Moves bought or granted: every rise of the moves count.
class MovesAddedActionLogic final : public LevelRecordingActionLogic<MovesAddedActionData> {
public:
    Engine::Signal<RecordedAction>& StepRecorded() override { return stepRecorded_; }
    void StartRecording(IGameBoard& gameBoard) override;
    void StopRecording() override {
        movesAmountChanged_.Reset();
        boosterUsed_.Reset();
        boosterEnded_.Reset();
    }

protected:
    void PlayAction(const MovesAddedActionData& data, IGameBoard& board,
                    IVisualsInputDataProvider* provider) override;

private:
    Engine::Signal<RecordedAction> stepRecorded_;
    Engine::Subscription movesAmountChanged_;
    // A booster that gives a move is recorded as the booster: its move is not recorded again.
    Engine::Subscription boosterUsed_;
    Engine::Subscription boosterEnded_;
    std::int32_t boostersRunning_ = 0;
    std::int32_t lastMoves_ = 0;
};

} // namespace BoardEngine
