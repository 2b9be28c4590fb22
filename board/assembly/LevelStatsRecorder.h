#pragma once

#include "board/engine/board/GameboardSessionServices.h"
#include "board/engine/recorder/LevelStatsRecording.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BoardEngine::LevelTesting {
class PreGameBoosterSpawnerConfig;
}

namespace BoardEngine {

class IGameBoard;
class IMovesTracker;
using LevelTesting::PreGameBoosterSpawnerConfig;

// Follows one board at a time, from `RecordGameboard` to the board's destruction. A play that ends
// won or out of moves raises its recording; an abandoned one (moves and goals left) raises
// nothing. A new board finishes the one before.
class LevelStatsRecorder final : public ILevelStatsRecorder {
public:
    ~LevelStatsRecorder() override;
    void RecordGameboard(GameBoardBase& gameBoard, ILevelAsset& levelAsset) override;
    Engine::Signal<const LevelStatsRecording&>& StoppedRecording() override { return stoppedRecording_; }
    bool IsRecording() const { return recording_.has_value(); }

private:
    void OnBoardStarted();
    void OnMovesChanged(std::int32_t moves);
    void OnWillSpawnPGBs(const PreGameBoosterSpawnerConfig& config);
    void StopRecording();
    void CleanUp();

    Engine::Signal<const LevelStatsRecording&> stoppedRecording_;
    GameBoardBase* gameBoard_ = nullptr;
    std::weak_ptr<char> boardAlive_;
    std::optional<LevelStatsRecording> recording_;
    std::int32_t lastMoves_ = 0;
    IMovesTracker* movesTracker_ = nullptr;
    Engine::Subscription onStart_;
    Engine::Subscription onDestroy_;
    Engine::Subscription onMovesChanged_;
    Engine::Subscription onWillSpawnPGBs_;
};

// What the game composes: statistics are a tool's business.
class LevelStatsRecorderStub final : public ILevelStatsRecorder {
public:
    void RecordGameboard(GameBoardBase&, ILevelAsset&) override {}
    Engine::Signal<const LevelStatsRecording&>& StoppedRecording() override { return stoppedRecording_; }

private:
    Engine::Signal<const LevelStatsRecording&> stoppedRecording_;
};

class LevelStatsRecorderSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LevelStatsRecorderSystemComposer() : levelStatsRecorder(std::make_shared<LevelStatsRecorderStub>()) {}

    std::shared_ptr<ILevelStatsRecorder> levelStatsRecorder;
};

class ILevelStatsRecordingAccessor {
public:
    virtual ~ILevelStatsRecordingAccessor() = default;
    virtual std::vector<LevelStatsRecording> Get() = 0;
    virtual void Set(const std::vector<LevelStatsRecording>& recordings) = 0;
};

struct LevelStatsRecorderPathUtility {
    // LevelStats/LevelStats.json in the player's data folder.
    static std::filesystem::path SavePath();
};

// The recordings file, one JSON array, oldest first. A missing file reads as empty; so does a
// corrupt one, with a logged error. A write goes to a temporary file renamed over the old one, so
// a failed write leaves the earlier recordings whole.
class LevelStatsRecordingAccessor final : public ILevelStatsRecordingAccessor {
public:
    LevelStatsRecordingAccessor() : LevelStatsRecordingAccessor(LevelStatsRecorderPathUtility::SavePath()) {}
    explicit LevelStatsRecordingAccessor(std::filesystem::path savePath) : savePath_(std::move(savePath)) {}

    std::vector<LevelStatsRecording> Get() override;
    void Set(const std::vector<LevelStatsRecording>& recordings) override;
    // Raised after every successful write.
    static Engine::Signal<>& SetRecordings();

private:
    std::filesystem::path savePath_;
};

// Appends every finished recording to the file, keeping the newest `MAX_COUNT`.
class LevelStatsRecordingAutoSaver {
public:
    static constexpr std::size_t MAX_COUNT = 50;
    LevelStatsRecordingAutoSaver(ILevelStatsRecorder& recorder,
                                 std::shared_ptr<ILevelStatsRecordingAccessor> levelStatsRecordingAccessor);

private:
    void OnStoppedRecording(const LevelStatsRecording& recording);

    std::shared_ptr<ILevelStatsRecordingAccessor> levelStatsRecordingAccessor_;
    Engine::Subscription onStoppedRecording_;
};

} // namespace BoardEngine
