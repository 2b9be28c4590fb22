/*
 * Records the boosters a board reports as used, starts them again on replay, and registers the
 * recorder's three action logics. While recording, a subscription to the board's booster signal
 * turns each id and cell into one record and raises it through StepRecorded; on replay the same
 * two values pick the routine the board runs. On a board without IRecordableBoosters, both
 * directions do nothing.
 */
#include "board/engine/recorder/RecorderBoosterAction.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/recorder/IRecordableBoosters.h"
#include "platform/system/Exceptions.h"

namespace BoardEngine {

void UseBoosterActionLogic::StartRecording(IGameBoard& gameBoard) {
    // Dropped before the look-up, so that a restart on a board without boosters does not go on
    // recording from the former board.
    boosterStarted_.Reset();
    auto* boosters = gameBoard.GetSystem<IRecordableBoosters>();
    if (boosters == nullptr) return;
    boosterStarted_ =
        boosters->OnBoosterUsed().Subscribe([this](const std::string& boosterId, Coord location) {
            auto action = std::make_shared<UseBoosterActionData>();
            action->BoosterType = boosterId;
            action->Target = location;
            stepRecorded_.Raise(action);
        });
}

void UseBoosterActionLogic::PlayAction(const UseBoosterActionData& data, IGameBoard& board,
                                       IVisualsInputDataProvider*) {
    // An unknown id ends the routine at once: a recording may name a booster this build lacks.
    if (auto* boosters = board.GetSystem<IRecordableBoosters>())
        board.RunLogic(boosters->CheckAndRunBooster(data.BoosterType, data.Target));
}

LevelRecorderClientSystemComposer::LevelRecorderClientSystemComposer(
    ILevelRecordingActionRegistry& registry) {
    registry.Register(std::make_shared<MakeMoveActionLogic>());
    registry.Register(std::make_shared<MovesAddedActionLogic>());
    registry.Register(std::make_shared<UseBoosterActionLogic>());
}

namespace {

// Called in the delegating constructor's initializer, so a null registry throws before any
// Register call.
ILevelRecordingActionRegistry& Existing(const std::shared_ptr<ILevelRecordingActionRegistry>& registry) {
    if (registry == nullptr)
        throw System::NullReferenceException("No level recording action registry for the recorder's actions");
    return *registry;
}

} // namespace

LevelRecorderClientSystemComposer::LevelRecorderClientSystemComposer(
    const std::shared_ptr<ILevelRecordingActionRegistry>& levelRecordingActionRegistry)
    : LevelRecorderClientSystemComposer(Existing(levelRecordingActionRegistry)) {}

} // namespace BoardEngine
