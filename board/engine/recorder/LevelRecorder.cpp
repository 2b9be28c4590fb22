/*
 * Records what happens on a board as steps stamped with frame numbers, and keeps the result as
 * compressed text. LevelRecorder holds at most one process at a time; the process waits for the
 * board's start, then gathers the steps that action logics raise through the registry. When it
 * stops, by request or because the board is destroyed, the recorder compresses a recording that
 * has steps and raises its own signal, on which the disk saver writes a file. For a replay, the
 * registry passes an action to the logic of its type.
 */
#include "board/engine/recorder/LevelRecorder.h"

#include "base/logging/Log.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/TypeNames.h"
#include "board/engine/recorder/LogCategory.h"
#include "platform/engine/loop/Application.h"
#include "platform/system/DateTime.h"
#include "platform/system/Format.h"

#include <filesystem>
#include <fstream>

namespace BoardEngine {

// ---- action registry ---------------------------------------------------------------------------

void LevelRecordingActionRegistry::Register(std::shared_ptr<ILevelRecordingActionLogic> actionLogic) {
    // A null logic is ignored. A type has at most one logic: registering A, B and then a new A
    // replaces the first entry in place, so logics still start and stop in the order A, B.
    if (!actionLogic) return;
    const std::type_index type = actionLogic->ActionType();
    // Passes the logic's steps on to the registry's own signal, so a process needs only one
    // subscription. The callback holds this, so the registry must stay at its address while logics
    // are registered.
    auto subscription = actionLogic->StepRecorded().Subscribe(
        [this](RecordedAction action) { stepRecorded_.Raise(std::move(action)); });
    for (auto& entry : logics_) {
        if (entry.type == type) {
            entry.logic = std::move(actionLogic);
            entry.subscription = std::move(subscription);
            return;
        }
    }
    logics_.push_back({type, std::move(actionLogic), std::move(subscription)});
}

void LevelRecordingActionRegistry::PlayAction(const RecordedAction& actionData, IGameBoard& board,
                                              IVisualsInputDataProvider* visualBoard) {
    if (!actionData) return;
    const LevelRecordingActionData& action = *actionData;
    // The match is on the exact type, so an action derived from a registered type is not found.
    const std::type_index type = typeid(action);
    for (auto& entry : logics_) {
        if (entry.type == type) {
            entry.logic->PlayAction(actionData, board, visualBoard);
            return;
        }
    }
    // An action without a logic is logged and dropped; the caller is not told.
    KorvaneModules::KorvaneLogging::Log::Error(Logging::LevelRecorderLogCategory::Instance(), [&] {
        return System::Format("Level recorder is missing logic to handle type '{0}'",
                              TypeNames::ShortName(type));
    });
}

void LevelRecordingActionRegistry::StartRecording(IGameBoard& gameBoard) {
    for (auto& entry : logics_)
        entry.logic->StartRecording(gameBoard);
}

void LevelRecordingActionRegistry::StopRecording() {
    for (auto& entry : logics_)
        entry.logic->StopRecording();
}

// ---- process -----------------------------------------------------------------------------------

LevelRecordingProcess::LevelRecordingProcess(
    std::shared_ptr<ILevelRecordingActionCollection> actionCollection, IGameBoard& gameBoard,
    std::shared_ptr<LevelData> levelData, std::string levelName)
    : actionCollection_(std::move(actionCollection)), board_(&gameBoard) {
    // The time step and the seed are read when the process is made, not when the board starts, so
    // both must be final by then.
    recording_.FixedTimeStep = gameBoard.Clock()->DeltaTime();
    recording_.LevelData = std::move(levelData);
    recording_.LevelName = std::move(levelName);
    recording_.Seed = gameBoard.Seed();
}

void LevelRecordingProcess::Attach() {
    // weak_from_this gives a usable pointer only once a shared_ptr owns the object, so this cannot
    // move into the constructor. Holding a weak pointer, the board's signals do not keep a dropped
    // process alive.
    std::weak_ptr<LevelRecordingProcess> weak = weak_from_this();
    onStart_ = board_->OnStart().Subscribe([weak](IGameBoard*) {
        if (auto self = weak.lock()) self->OnBoardStart();
    });
    onDestroy_ = board_->OnDestroy().Subscribe([weak](IGameBoard*) {
        if (auto self = weak.lock()) self->StopRecording();
    });
}

void LevelRecordingProcess::OnBoardStart() {
    // A repeated start, or one after a stop, is ignored; otherwise the logics would attach twice,
    // or attach with no stop to follow.
    if (started_ || stopped_) return;
    started_ = true;
    actionCollection_->StartRecording(*board_);
    stepRecorded_ = actionCollection_->StepRecorded().Subscribe([this](RecordedAction action) {
        // The list is made with the first action, so a recording without steps may have no list at
        // all. An action raised on frame 120 is stored with 120.
        if (!recording_.Steps) recording_.Steps.emplace();
        recording_.Steps->push_back({board_->FrameCount(), std::move(action)});
    });
}

void LevelRecordingProcess::AddCustomDataToRecording(const std::string& key,
                                                     std::shared_ptr<LevelRecordingCustomData> data) {
    if (!recording_.CustomData) recording_.CustomData.emplace();
    // A key used again replaces the earlier record.
    recording_.CustomData->insert_or_assign(key, std::move(data));
}

void LevelRecordingProcess::StopRecording() {
    if (stopped_) return;
    // Set before anything else runs, so a second stop, even one from a handler below, returns at
    // once.
    stopped_ = true;
    auto keepAlive = shared_from_this(); // the recorder drops this process from the handler below
    // Cut off before the logics stop, so a step raised while they detach is not recorded.
    stepRecorded_.Reset();
    // Logics attach on the board's start only; a board that never started has nothing to detach.
    if (started_) actionCollection_->StopRecording();
    onStart_.Reset();
    onDestroy_.Reset();
    // Raised last, when the recording no longer changes, because the recorder's handler reads it.
    stoppedRecording_.Raise();
}

std::shared_ptr<ILevelRecordingProcess>
LevelRecordingProcessFactory::Create(IGameBoard& gameBoard, std::shared_ptr<LevelData> levelData,
                                     std::string levelName) {
    auto process = std::make_shared<LevelRecordingProcess>(actionCollection_, gameBoard, std::move(levelData),
                                                           std::move(levelName));
    process->Attach();
    return process;
}

// ---- recorder ----------------------------------------------------------------------------------

void LevelRecorder::RecordGameBoard(IGameBoard& gameBoard, std::shared_ptr<LevelData> levelData,
                                    std::string levelName) {
    // Finishes the earlier recording first, so its text is stored and its signal raised before the
    // new process takes its place.
    StopRecording();
    process_ = processFactory_->Create(gameBoard, std::move(levelData), std::move(levelName));
    processStopped_ = process_->StoppedRecording().Subscribe([this] { OnProcessStopped(); });
}

void LevelRecorder::StopRecording() {
    // Works through a copy, since OnProcessStopped empties process_ while this call is still
    // running.
    if (auto process = process_) process->StopRecording();
}

void LevelRecorder::OnProcessStopped() {
    // With the pointer moved out, a listener that asks for another stop finds nothing to stop, and
    // the local keeps the recording valid through the raise below.
    auto process = std::move(process_);
    processStopped_.Detach(); // the process is going; its signal goes with it
    if (!process) return;
    const LevelRecording& recording = process->Recording();
    // A session without steps ends without a signal, and LastRecording_ keeps what it held before.
    if (!recording.Steps || recording.Steps->empty()) return;
    // Stored before the raise, because the disk saver fetches this text from inside its handler.
    LastRecording_ = LevelRecordingCompressor::Compress(LevelRecordingJson::Write(recording, RecordTypes()));
    stoppedRecording_.Raise(recording);
}

std::optional<std::string> LevelRecorder::GetCurrentRecording() {
    if (!process_) return GetLastRecording(false);
    // A snapshot of the running process, which goes on recording; it is given even when there are
    // no steps yet.
    return LevelRecordingCompressor::Compress(
        LevelRecordingJson::Write(process_->Recording(), RecordTypes()));
}

std::optional<std::string> LevelRecorder::GetLastRecording(bool forceStopRecording) {
    // With true, the running recording ends first and, if it has steps, is the one returned.
    if (forceStopRecording) StopRecording();
    return LastRecording_;
}

void LevelRecorder::AddCustomDataToRecording(const std::string& key,
                                             std::shared_ptr<LevelRecordingCustomData> data) {
    // Data that arrives while no process exists is dropped, so it has to follow RecordGameBoard.
    if (process_) process_->AddCustomDataToRecording(key, std::move(data));
}

// ---- disk -------------------------------------------------------------------------------------

std::string LevelRecorderPathUtility::SavePath() {
    const std::filesystem::path data(Engine::Application::persistentDataPath());
    // Goes up two folders: /a/b/c gives /a/Recordings.
    return (data.parent_path().parent_path() / "Recordings").string();
}

// The time format uses only characters that SafeFileNamePart keeps, so the time shows unchanged in
// the file name.
LevelRecorderDiskSaver::LevelRecorderDiskSaver(std::shared_ptr<ILevelRecorder> recorder,
                                               std::string bundleVersion)
    : LevelRecorderDiskSaver(std::move(recorder), std::move(bundleVersion),
                             LevelRecorderPathUtility::SavePath(),
                             [] { return System::DateTime::Now().ToString("yyyy-MM-dd (HH.mm.ss)"); }) {}

LevelRecorderDiskSaver::LevelRecorderDiskSaver(std::shared_ptr<ILevelRecorder> recorder,
                                               std::string bundleVersion, std::string savePath,
                                               std::function<std::string()> localTimeText)
    : recorder_(std::move(recorder)), bundleVersion_(std::move(bundleVersion)),
      savePath_(std::move(savePath)), localTimeText_(std::move(localTimeText)) {
    stopped_ = recorder_->StoppedRecording().Subscribe(
        [this](const LevelRecording& recording) { OnStoppedRecording(recording); });
}

// Works byte by byte and keeps only a small ASCII set: "Lv/1:x" becomes "Lv_1_x", and a two-byte
// UTF-8 letter becomes two underscores.
std::string LevelRecorderDiskSaver::SafeFileNamePart(std::string_view text) {
    std::string safe;
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == ' ' || c == '-' || c == '_' || c == '.' || c == '(' || c == ')';
        safe += ok ? c : '_';
    }
    // Dots alone could name the folder itself or its parent.
    if (safe.find_first_not_of('.') == std::string::npos) safe = std::string(safe.size(), '_');
    // What is left is one byte per character, so the cut splits none. In a long name the bundle
    // version, which comes last, is lost first.
    if (safe.size() > 120) safe.resize(120);
    return safe;
}

void LevelRecorderDiskSaver::OnStoppedRecording(const LevelRecording& recording) {
    // The extension is added after the cut, so it always survives and the name has at most 124
    // characters.
    const std::string fileName =
        SafeFileNamePart(localTimeText_() + " - " + recording.LevelName + " - " + bundleVersion_) + ".txt";
    KorvaneModules::KorvaneLogging::Log::Info(Logging::LevelRecorderLogCategory::Instance(), [&] {
        return "Gameplay has been recorded and saved at: " + savePath_;
    });
    // A std::exception thrown in here ends as a warning in the log and does not travel back
    // through the recorder's signal.
    try {
        const std::filesystem::path folder(savePath_);
        std::filesystem::create_directories(folder);
        const auto target = folder / fileName;
        // The joined path has the folder as its parent only when the name adds no folder of its
        // own; otherwise nothing is opened.
        if (target.parent_path() != folder)
            throw std::runtime_error("file name leaves the recordings folder");
        // Truncates, so a file with the same time, level and version is replaced.
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot open " + target.string());
        out << recorder_->GetLastRecording(false).value_or("");
        if (!out) throw std::runtime_error("cannot write " + target.string());
    } catch (const std::exception& e) {
        KorvaneModules::KorvaneLogging::Log::Warning(Logging::LevelRecorderLogCategory::Instance(), [&] {
            return std::string("Failed to save file: ") + e.what();
        });
    }
}

} // namespace BoardEngine
