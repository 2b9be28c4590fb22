/*
 * Turns one board's play into a statistics record and keeps the records in a JSON file.
 * RecordGameboard fills a record from the level asset and subscribes to the board's signals; those
 * handlers add to the record until the board is destroyed or another board is recorded.
 * StopRecording then decides whether the play counts as finished and raises the record. The auto
 * saver listens for that signal and runs a read, append, trim and write through the accessor.
 */
#include "board/assembly/LevelStatsRecorder.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "board/assembly/PreGameBoosterTester.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/MovesTracker.h"
#include "core/json/JsonSerializer.h"
#include "platform/engine/loop/Application.h"

#include <exception>
#include <fstream>
#include <sstream>
#include <system_error>

namespace BoardEngine {
namespace {

class LevelStatsLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LevelStatsLogCategory() : NamedLogCategory("LevelStats") {}
    static const LevelStatsLogCategory& Instance() {
        static const LevelStatsLogCategory instance;
        return instance;
    }
};

// The message is taken by value so that the lambda given to the log can move it out instead of
// copying it.
void LogError(std::string message) {
    KorvaneModules::KorvaneLogging::Log::Error(LevelStatsLogCategory::Instance(),
                                               [&] { return std::move(message); });
}

} // namespace

// A record still open here is dropped without being raised; only the subscriptions are released.
LevelStatsRecorder::~LevelStatsRecorder() {
    CleanUp();
}

void LevelStatsRecorder::RecordGameboard(GameBoardBase& gameBoard, ILevelAsset& levelAsset) {
    // Must come before gameBoard_ is replaced, because finishing the earlier play reads its moves
    // and goals through that pointer.
    StopRecording();
    gameBoard_ = &gameBoard;
    LevelStatsRecording recording;
    recording.LevelName = levelAsset.Name();
    recording.ContentHash = levelAsset.ContentHash();
    // A level without data or without basic data is still recorded, with both fields left at their
    // defaults.
    if (auto levelData = levelAsset.LevelData())
        if (const LevelBasicData* basic = levelData->FindBasicData()) {
            recording.Moves = basic->Moves;
            recording.ExpectedAttempts = basic->ExpectedAttempts;
        }
    recording_ = std::move(recording);
    // Another board's boosters are not this play's.
    onWillSpawnPGBs_ = BoardEngineLevelTesting::PreGameBoosterTester::WillSpawnPGBs(gameBoard).Subscribe(
        [this](const IGameBoard& board, const PreGameBoosterSpawnerConfig& config) {
            if (&board == static_cast<const IGameBoard*>(gameBoard_)) OnWillSpawnPGBs(config);
        });
    onStart_ = gameBoard.OnStart().Subscribe([this](IGameBoard*) { OnBoardStarted(); });
    // The handler holds the token, so the token goes with the board's signal: a board freed
    // without being destroyed is never read again.
    auto alive = std::make_shared<char>();
    // Only the weak reference is kept here. Once this method returns, the destroy handler is the
    // token's sole owner, so expiry means that the handler is gone.
    boardAlive_ = alive;
    onDestroy_ = gameBoard.OnDestroy().Subscribe([this, alive](IGameBoard*) { StopRecording(); });
}

void LevelStatsRecorder::OnBoardStarted() {
    // The tracker is looked up at the start signal, and without one the play is recorded with no
    // added moves.
    movesTracker_ = gameBoard_ != nullptr ? gameBoard_->GetSystem<MovesTracker>() : nullptr;
    if (movesTracker_ == nullptr) return;
    lastMoves_ = movesTracker_->CurrentMoves();
    onMovesChanged_ =
        movesTracker_->MovesAmountChanged().Subscribe([this](std::int32_t moves) { OnMovesChanged(moves); });
}

void LevelStatsRecorder::OnMovesChanged(std::int32_t moves) {
    // Only increases count. With 5 moves at the start, a change to 4 adds nothing and a change
    // from 4 to 9 adds 5, so AddedMoves is 5.
    if (recording_ && moves - lastMoves_ > 0) recording_->AddedMoves += moves - lastMoves_;
    // Updated on decreases too, since the next difference is measured from the latest value and
    // not from the highest.
    lastMoves_ = moves;
}

void LevelStatsRecorder::OnWillSpawnPGBs(const PreGameBoosterSpawnerConfig& config) {
    if (!recording_) return;
    recording_->WinStreakLevel = config.winStrikeLevel;
    if (config.unlimitedBomb) recording_->OtherPGBs.push_back("Bomb");
    if (config.unlimitedMagic) recording_->OtherPGBs.push_back("Magic");
    if (config.unlimitedRocket) recording_->OtherPGBs.push_back("Rocket");
}

void LevelStatsRecorder::StopRecording() {
    // An open record is the mark of an active recording, so a second call after the play has ended
    // does nothing.
    if (!recording_) return;
    if (boardAlive_.expired()) { // nothing left to read the end of the play from
        CleanUp();
        return;
    }
    // Asked from the board again because movesTracker_ is set only once the board has started.
    auto* movesTracker = gameBoard_ != nullptr ? gameBoard_->GetSystem<MovesTracker>() : nullptr;
    auto* goalsTracker = gameBoard_ != nullptr ? gameBoard_->GetSystem<IGoalsTracker>() : nullptr;
    const std::int32_t movesLeft = movesTracker != nullptr ? movesTracker->CurrentMoves() : 0;
    const bool complete = goalsTracker != nullptr && goalsTracker->AreAllGoalsComplete();
    // Moves left with goals open means an abandoned play. With 3 moves left and a goal open the
    // record is dropped; with 0 moves, or with all goals complete, it is raised. A board without a
    // moves tracker counts as having 0 moves.
    if (movesLeft > 0 && !complete) {
        CleanUp();
        return;
    }
    LevelStatsRecording recording = std::move(*recording_);
    recording.MovesLeft = movesLeft;
    if (goalsTracker != nullptr)
        for (const auto& goal : goalsTracker->CollectGoals())
            if (goal->GoalAmountLeft() >= 1) recording.GoalsLeft.push_back(goal->GoalAmountLeft());
    recording.CompletedLevel = complete;
    // The record has been moved to a local, so the recorder is idle before listeners run and one
    // of them may start recording the next board.
    CleanUp();
    stoppedRecording_.Raise(recording);
}

void LevelStatsRecorder::CleanUp() {
    onMovesChanged_.Reset();
    onStart_.Reset();
    onDestroy_.Reset();
    onWillSpawnPGBs_.Reset();
    movesTracker_ = nullptr;
    recording_.reset();
    gameBoard_ = nullptr;
    boardAlive_.reset();
}

std::filesystem::path LevelStatsRecorderPathUtility::SavePath() {
    return std::filesystem::path(Engine::Application::persistentDataPath()) / "LevelStats" /
           "LevelStats.json";
}

std::vector<LevelStatsRecording> LevelStatsRecordingAccessor::Get() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(savePath_, error)) return {};
    std::ifstream file(savePath_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // A failed open also shows here, as the stream keeps its fail state. An empty file marks only
    // the text stream as failed and goes on to the decoder.
    if (!file) {
        LogError("Cannot read " + savePath_.string() + "; no recordings are read");
        return {};
    }
    std::string why = "not a list";
    try {
        if (auto recordings = JsonSerializer::Decode<std::vector<LevelStatsRecording>>(text.str()))
            return std::move(*recordings);
    } catch (const std::exception& e) {
        why = e.what();
    }
    LogError(savePath_.string() + " is not a list of level statistics (" + why +
             "); it reads as empty and the next save replaces it");
    return {};
}

void LevelStatsRecordingAccessor::Set(const std::vector<LevelStatsRecording>& recordings) {
    std::error_code error;
    std::filesystem::create_directories(savePath_.parent_path(), error);
    if (error) {
        LogError("Cannot create " + savePath_.parent_path().string() + ": " + error.message());
        return;
    }
    std::filesystem::path temporary = savePath_;
    // Appends to the file name itself, giving LevelStats.json.tmp in the same folder for the
    // default path, so the rename stays within one folder.
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << JsonSerializer::Encode(recordings);
        // Closed before the check so that an error while flushing the last bytes is seen as well.
        file.close();
        if (!file) {
            LogError("Cannot write " + temporary.string() + "; the recordings are not saved");
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, savePath_, error);
    if (error) {
        LogError("Cannot replace " + savePath_.string() + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return;
    }
    SetRecordings().Raise();
}

Engine::Signal<>& LevelStatsRecordingAccessor::SetRecordings() {
    // One signal for the whole process, shared by accessors of every path.
    static Engine::Signal<> setRecordings;
    return setRecordings;
}

LevelStatsRecordingAutoSaver::LevelStatsRecordingAutoSaver(
    ILevelStatsRecorder& recorder, std::shared_ptr<ILevelStatsRecordingAccessor> levelStatsRecordingAccessor)
    : levelStatsRecordingAccessor_(std::move(levelStatsRecordingAccessor)) {
    onStoppedRecording_ = recorder.StoppedRecording().Subscribe(
        [this](const LevelStatsRecording& recording) { OnStoppedRecording(recording); });
}

void LevelStatsRecordingAutoSaver::OnStoppedRecording(const LevelStatsRecording& recording) {
    std::vector<LevelStatsRecording> recordings = levelStatsRecordingAccessor_->Get();
    recordings.push_back(recording);
    // Drops from the front, where the oldest are: 51 records lose the first one, and a file that
    // held 60 loses 11 after the append.
    if (recordings.size() > MAX_COUNT)
        recordings.erase(recordings.begin(), recordings.end() - static_cast<std::ptrdiff_t>(MAX_COUNT));
    levelStatsRecordingAccessor_->Set(recordings);
}

} // namespace BoardEngine
