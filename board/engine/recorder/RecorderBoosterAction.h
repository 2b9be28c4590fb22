#pragma once

#include "board/engine/recorder/RecorderActions.h"

namespace BoardEngine {

class BoosterSystem;

// Every in-level booster the board starts, with the cell it was started at.
class UseBoosterActionLogic final : public LevelRecordingActionLogic<UseBoosterActionData> {
public:
    Engine::Signal<RecordedAction>& StepRecorded() override { return stepRecorded_; }
    void StartRecording(IGameBoard& gameBoard) override;
    void StopRecording() override { boosterStarted_.Reset(); }

protected:
    void PlayAction(const UseBoosterActionData& data, IGameBoard& board,
                    IVisualsInputDataProvider* provider) override;

private:
    Engine::Signal<RecordedAction> stepRecorded_;
    Engine::Subscription boosterStarted_;
};

// The game's recordable actions, registered in this order: tap, moves added, booster.
class LevelRecorderClientSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit LevelRecorderClientSystemComposer(ILevelRecordingActionRegistry& registry);
    // The container's form: the registry of the grid level recorder.
    explicit LevelRecorderClientSystemComposer(
        const std::shared_ptr<ILevelRecordingActionRegistry>& levelRecordingActionRegistry);
};

} // namespace BoardEngine
