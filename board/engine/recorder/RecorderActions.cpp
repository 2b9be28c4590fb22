#include "board/engine/recorder/RecorderActions.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/MovesTracker.h"

namespace BoardEngine {

void RegisterRecorderActionRecords(LevelJson::Registry<LevelRecordingActionData>& registry) {
    using KorvaneModules::JSON::Hashtable;
    using KorvaneModules::JSON::Value;
    registry.Register<MakeMoveActionData>(
        "RecInput",
        [](const Hashtable& o, MakeMoveActionData& d) {
            if (const Value* sw = o.Find("sw"); sw != nullptr && !sw->IsNull())
                LevelJson::Read(LevelJson::AsObject(*sw, "recorded tap"), "at", d.Input.at);
        },
        [](const MakeMoveActionData& d, Hashtable& o) {
            Hashtable sw;
            sw.Append("_type_", Value("SwapInputInfo"));
            sw.Append("at", LevelJson::Write(d.Input.at));
            o.Append("sw", Value(std::move(sw)));
        });
    registry.Register<MovesAddedActionData>(
        "RecMoves", [](const Hashtable& o, MovesAddedActionData& d) { LevelJson::Read(o, "ma", d.MovesAdded); },
        [](const MovesAddedActionData& d, Hashtable& o) { o.Append("ma", Value(d.MovesAdded)); });
    registry.Register<UseBoosterActionData>(
        "UseBoost",
        [](const Hashtable& o, UseBoosterActionData& d) {
            LevelJson::Read(o, "bt", d.BoosterType);
            LevelJson::Read(o, "p", d.Target);
        },
        [](const UseBoosterActionData& d, Hashtable& o) {
            o.Append("bt", Value(d.BoosterType));
            o.Append("p", LevelJson::Write(d.Target));
        });
}

void MakeMoveActionLogic::StartRecording(IGameBoard& gameBoard) {
    willTryToMakeMove_.Reset();
    auto* input = gameBoard.GetSystem<BoardInput>();
    if (input == nullptr) return;
    willTryToMakeMove_ = input->Events().WillTryToMakeMove().Subscribe([this](const DetectedInput& detected) {
        auto action = std::make_shared<MakeMoveActionData>();
        action->Input = detected;
        stepRecorded_.Raise(action);
    });
}

void MakeMoveActionLogic::PlayAction(const MakeMoveActionData& data, IGameBoard& board, IVisualsInputDataProvider*) {
    // Without a visual board the tap goes straight to the board's input, the road of a player's tap.
    if (auto* input = board.GetSystem<BoardInput>()) input->HandleInput(data.Input, false);
}

void MovesAddedActionLogic::StartRecording(IGameBoard& gameBoard) {
    movesAmountChanged_.Reset();
    auto* tracker = gameBoard.GetSystem<MovesTracker>();
    if (tracker == nullptr) return;
    lastMoves = tracker->CurrentMoves();
    movesAmountChanged_ = tracker->MovesAmountChanged().Subscribe([this](std::int32_t moves) {
        if (moves > lastMoves) {
            auto action = std::make_shared<MovesAddedActionData>();
            action->MovesAdded = static_cast<std::int32_t>(static_cast<std::int64_t>(moves) - lastMoves);
            stepRecorded_.Raise(action);
        }
        lastMoves = moves;
    });
}

void MovesAddedActionLogic::PlayAction(const MovesAddedActionData& data, IGameBoard& board, IVisualsInputDataProvider*) {
    if (auto* tracker = board.GetSystem<MovesTracker>()) tracker->AddMoves(data.MovesAdded, "LevelRecorder");
}

} // namespace BoardEngine
