/*
 * In-memory doubles for the level databases, the recorder, the booster utility and the board
 * visuals that front-end code depends on. On the level side a getter hands out its one database,
 * which makes proxies on request, and a proxy yields the level asset. The remaining doubles work
 * through public fields: a test sets the results they should give and reads back what was called.
 * Most other members return fixed or empty answers, and the signals exist for subscribing but are
 * not raised here.
 */
#pragma once

#include "board/assembly/IGameboardVisuals.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/engine/recorder/LevelRecording.h"
#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterUtility.h"
#include "board/rules/boosters/IGameBoardSpaceTransformation.h"
#include "levels/asset_databases/LevelAssetDatabases.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace FrontEndDoubles {

// Holds one level entry. The asset may be null, which models an entry that exists but cannot be
// loaded; IsLoaded still says true then.
class Proxy final : public KorvaneModules::LevelAssetDatabases::ILevelAssetProxy {
public:
    Proxy(std::int32_t index, std::shared_ptr<BoardEngine::LevelAsset> asset)
        : index_(index), asset_(std::move(asset)) {}
    std::int32_t Index() const override { return index_; }
    std::string TrackId() const override { return ""; }
    std::int32_t Revision() const override { return 1; }
    bool IsLoaded() const override { return true; }
    // Returns the same shared asset on repeated calls. As UnloadAsset does nothing, the proxy
    // keeps the asset alive for as long as it lives itself.
    std::shared_ptr<BoardEngine::LevelAsset> LoadAsset() override { return asset_; }
    void UnloadAsset() override {}
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::LevelMetaData> CustomMetaData() const override {
        return nullptr;
    }

private:
    std::int32_t index_;
    std::shared_ptr<BoardEngine::LevelAsset> asset_;
};

// Levels named "Level<n>" for entries 0 to count - 1; the entries in `broken` load as nothing.
class Database final : public KorvaneModules::LevelAssetDatabases::ILevelAssetDatabase {
public:
    explicit Database(std::int32_t count, std::set<std::int32_t> broken = {})
        : count_(count), broken_(std::move(broken)) {}
    std::string Id() const override { return "main"; }
    std::int32_t NumAvailable() const override { return count_; }
    std::int32_t GetRevision() const override { return 1; }
    std::string GetAssetBundleName() const override { return ""; }
    bool IsLoaded() const override { return true; }
    // Has two ways to fail. With a count of 3 and entry 1 broken, Get(3) and Get(-1) return no
    // proxy, while Get(1) returns a proxy whose LoadAsset gives null. The string argument is
    // ignored.
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetProxy> Get(std::int32_t index,
                                                                               const std::string&) override {
        if (index < 0 || index >= count_) return nullptr;
        if (broken_.contains(index)) return std::make_shared<Proxy>(index, nullptr);
        // Builds a new proxy and asset on each call, so two requests for one index give equal
        // names but different pointers.
        return std::make_shared<Proxy>(
            index, std::make_shared<BoardEngine::LevelAsset>("Level" + std::to_string(index), "{}"));
    }
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::LevelAssetDatabaseMetaData>
    MetaData() const override {
        return nullptr;
    }

private:
    std::int32_t count_;
    std::set<std::int32_t> broken_;
};

// Answers any id with the same database, or with null if it was built with null. Tests tell the
// requests apart by the recorded ids.
class Getter final : public KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseGetter {
public:
    explicit Getter(std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabase> database)
        : database_(std::move(database)) {}
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabase>
    Get(const std::string& id) override {
        asked.push_back(id);
        return database_;
    }
    std::vector<std::string> asked;

private:
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabase> database_;
};

// Recording does nothing; the text a test puts into lastRecording is what comes back, and an empty
// optional means there is no recording.
class Recorder final : public BoardEngine::ILevelRecorder {
public:
    void RecordGameBoard(BoardEngine::IGameBoard&, std::shared_ptr<BoardEngine::LevelData>,
                         std::string) override {}
    void StopRecording() override { ++stops; }
    // Gives the same value as GetLastRecording, so a test cannot tell the two apart by their
    // result, only by the stop count.
    std::optional<std::string> GetCurrentRecording() override { return lastRecording; }
    std::optional<std::string> GetLastRecording(bool forceStopRecording) override {
        // A forced stop adds to the same counter as StopRecording, so one call of either kind
        // raises stops by 1. Neither raises StoppedRecording.
        if (forceStopRecording) ++stops;
        return lastRecording;
    }
    std::string GetCurrentLevel() override { return ""; }
    Engine::Signal<const BoardEngine::LevelRecording&>& StoppedRecording() override { return stopped_; }
    void AddCustomDataToRecording(const std::string&,
                                  std::shared_ptr<BoardEngine::LevelRecordingCustomData>) override {}

    std::optional<std::string> lastRecording;
    int stops = 0;

private:
    Engine::Signal<const BoardEngine::LevelRecording&> stopped_;
};

// A booster run waits for `release`, then ends with `code`.
class BoosterUtility final : public BoardEngine::IBoosterUtility {
public:
    using Code = BoardEngine::BoosterActivationResult::ResultCode;
    // The two lists are kept as given, with no check that they match in length or order.
    BoosterUtility(std::vector<std::string> types, std::vector<std::string> names)
        : types_(std::move(types)), names_(std::move(names)) {}
    Engine::Signal<const std::string&, BoardEngine::Coord>& OnBoosterUsed() override { return used_; }
    Engine::Signal<const std::string&, BoardEngine::Coord>& OnBoosterPlaced() override { return placed_; }
    // A coroutine, so the id is taken by value: it must stay valid across the frames spent
    // waiting.
    Fibers::Routine TryPlaceAndRunBooster(std::string boosterId, bool handleInput,
                                          BoardEngine::BoosterResultBox result) override {
        // Noted when the body runs, before the wait, so a test can see that a run has begun while
        // it is still held. The two lists grow together, and entry i of both belongs to the same
        // run.
        runs.push_back(boosterId);
        handledInput.push_back(handleInput);
        // Checks once per resume. The run stays pending until a test sets the flag, which lets it
        // inspect the state in between.
        while (!release)
            co_yield nullptr;
        // Used up by the run it frees, so one release ends one run and a later run waits again.
        release = false;
        // The code is read at the end of the run, so a test may still change it while the run is
        // waiting. The result box must not be empty.
        result->value.resultCode = code;
    }
    BoardEngine::IBoosterDefinition* TryGetBooster(const std::string&) const override { return nullptr; }
    const std::vector<std::string>& AllBoosterTypes() const override { return types_; }
    const std::vector<std::string>& AllBoosterNames() const override { return names_; }

    std::vector<std::string> runs;
    std::vector<bool> handledInput;
    bool release = false;
    Code code = Code::Success;

private:
    std::vector<std::string> types_;
    std::vector<std::string> names_;
    Engine::Signal<const std::string&, BoardEngine::Coord> used_;
    Engine::Signal<const std::string&, BoardEngine::Coord> placed_;
};

// Cells of 50 pixels, the board's origin at screen (100, 200) counted from the bottom.
class Space final : public BoardEngine::IGameBoardSpaceTransformation {
public:
    // Gives a default coordinate whatever the position, so it does not undo BoardPosToScreenPos.
    BoardEngine::Coord ScreenPosToCoord(Engine::Vector2) const override { return {}; }
    Engine::Vector2 ScreenPosToBoardPos(Engine::Vector2 p) const override { return p; }
    // The one conversion here that computes something: board position (2, 3) becomes screen (100 +
    // 100, 200 + 150) = (200, 350).
    Engine::Vector2 BoardPosToScreenPos(Engine::Vector2 b) const override {
        return {100 + 50 * b.x, 200 + 50 * b.y};
    }
    Engine::Vector2 WorldPosToBoardPos(Engine::Vector2 p) const override { return p; }
    Engine::Vector2 BoardPosToWorldPos(Engine::Vector2 p) const override { return p; }
};

// Visuals without a scene: the root transform and the camera are null, while the space conversion
// works, so screen positions can be tested without rendering.
class Visuals final : public BoardEngine::IGameboardVisuals {
public:
    const VisualPieceCreatedCallback& VisualPieceCreated() const override { return created_; }
    // Takes over the callback and replaces any earlier one; nothing in this class calls it.
    void SetVisualPieceCreated(VisualPieceCreatedCallback callback) override {
        created_ = std::move(callback);
    }
    Engine::Signal<BoardEngine::ShuffleType>& ShuffleStarted() override { return shuffle_; }
    Engine::Transform* RootTransform() const override { return nullptr; }
    Engine::Camera* BoardCamera() const override { return nullptr; }
    bool IsGoalsAnimating() const override { return false; }
    void InsertIntoArea(Engine::Transform&, Engine::Vector2, BoardEngine::FitAreaParameters) override {}
    // Counts instead of cleaning, so a test can tell a missing clean-up from a repeated one.
    void CleanUp() override { ++cleanUps; }
    // Refers to a member, so the result must not be used after this object is gone.
    const BoardEngine::IGameBoardSpaceTransformation& SpaceTransformation() const override { return space_; }
    BoardEngine::IVisualCollectGoalsSystem* CollectGoalsSystem() const override { return nullptr; }
    int cleanUps = 0;

private:
    VisualPieceCreatedCallback created_;
    Engine::Signal<BoardEngine::ShuffleType> shuffle_;
    Space space_;
};

} // namespace FrontEndDoubles
