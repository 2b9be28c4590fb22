/*
 * Records taps and added moves from a live board and plays them back, and registers the JSON form
 * of these and of booster use. Each StartRecording looks up a board system, subscribes to it and
 * raises steps from what it reports; PlayAction feeds a recorded step to the same kind of system
 * on the board it is given. A board without that system is passed over without an error.
 */
#include "board/engine/recorder/RecorderActions.h"

#include "board/engine/board/IBoardBoosterEvents.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/recorder/IRecordableBoosters.h"

namespace BoardEngine {

void RegisterRecorderActionRecords(LevelJson::Registry<LevelRecordingActionData>& registry) {
    static const LevelJson::Form<DetectedInput> tap{
        "recorded tap",
        {LevelJson::FieldsOf<DetectedInput>::Member("at", &DetectedInput::at)},
        "SwapInputInfo"};
    registry.Register<MakeMoveActionData>(
        "RecInput", {LevelJson::FieldsOf<MakeMoveActionData>::Object("sw", &MakeMoveActionData::Input, tap)});
    registry.Register<MovesAddedActionData>("RecMoves", {LevelJson::FieldsOf<MovesAddedActionData>::Member(
                                                            "ma", &MovesAddedActionData::MovesAdded)});
    using Booster = LevelJson::FieldsOf<UseBoosterActionData>;
    registry.Register<UseBoosterActionData>("UseBoost",
                                            {Booster::Member("bt", &UseBoosterActionData::BoosterType),
                                             Booster::Member("p", &UseBoosterActionData::Target)});
}

void MakeMoveActionLogic::StartRecording(IGameBoard& gameBoard) {
    // Dropped before the lookup, so no tap from an earlier board is recorded even if this one has
    // no input system.
    willTryToMakeMove_.Reset();
    auto* input = gameBoard.GetSystem<BoardInput>();
    if (input == nullptr) return;
    willTryToMakeMove_ = input->Events().WillTryToMakeMove().Subscribe([this](const DetectedInput& detected) {
        auto action = std::make_shared<MakeMoveActionData>();
        action->Input = detected;
        stepRecorded_.Raise(action);
    });
}

void MakeMoveActionLogic::PlayAction(const MakeMoveActionData& data, IGameBoard& board,
                                     IVisualsInputDataProvider*) {
    // Without a visual board the tap goes straight to the board's input, the road of a player's tap.
    if (auto* input = board.GetSystem<BoardInput>()) input->HandleInput(data.Input, false);
}

void MovesAddedActionLogic::StartRecording(IGameBoard& gameBoard) {
    movesAmountChanged_.Reset();
    auto* tracker = gameBoard.GetSystem<MovesTracker>();
    if (tracker == nullptr) return;
    // Taken before subscribing, so the first change is measured against the moves the board has
    // now.
    lastMoves_ = tracker->CurrentMoves();
    boostersRunning_ = 0;
    if (auto* boosters = gameBoard.GetSystem<IRecordableBoosters>())
        boosterUsed_ =
            boosters->OnBoosterUsed().Subscribe([this](const std::string&, Coord) { ++boostersRunning_; });
    if (auto* boosters = gameBoard.GetSystem<IBoardBoosterEvents>())
        boosterEnded_ = boosters->OnBoosterRunEnded().Subscribe([this] {
            // An end can arrive for a booster that was already running when recording began; the
            // count must not drop below zero.
            if (boostersRunning_ > 0) --boostersRunning_;
        });
    movesAmountChanged_ = tracker->MovesAmountChanged().Subscribe([this](std::int32_t moves) {
        // Only a rise outside a booster run makes a step: from 10 to 15 records 5, and a fall to
        // 14 records nothing.
        if (moves > lastMoves_ && boostersRunning_ == 0) {
            auto action = std::make_shared<MovesAddedActionData>();
            action->MovesAdded = static_cast<std::int32_t>(static_cast<std::int64_t>(moves) - lastMoves_);
            stepRecorded_.Raise(action);
        }
        // Updated for skipped changes too; otherwise a booster's gain would be added to the next
        // recorded step.
        lastMoves_ = moves;
    });
}

void MovesAddedActionLogic::PlayAction(const MovesAddedActionData& data, IGameBoard& board,
                                       IVisualsInputDataProvider*) {
    if (auto* tracker = board.GetSystem<MovesTracker>()) tracker->AddMoves(data.MovesAdded, "LevelRecorder");
}

} // namespace BoardEngine
