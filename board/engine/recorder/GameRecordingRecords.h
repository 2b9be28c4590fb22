#pragma once

#include "board/engine/board/GameboardSessionServices.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/recorder/LevelRecording.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class LevelData;
class MovesAdjustmentResult;

// The custom records the game adds to every recording, so that a replay runs with the tuning
// and the difficulty inputs of the original session.

// "lrgc", under "Config": the fall and merge settings the board ran with.
class LevelRecorderGameboardConfig final : public LevelRecordingCustomData, public IGameboardConfig {
public:
    static constexpr const char* CUSTOM_DATA_KEY = "Config";

    float acceleration = 0;             // "a"
    float startSpeed = 0;               // "ss"
    float maxSpeed = 0;                 // "ms"
    float newPieceSpeedInheritance = 0; // "npsi"
    float stackedPieceFallDelay = 0;    // "spfd"
    float mergeDuration = 0;            // "md"

    static std::shared_ptr<LevelRecorderGameboardConfig> CopyFrom(const IGameboardConfig& gameboardConfig);

    float Acceleration() const override { return acceleration; }
    float StartSpeed() const override { return startSpeed; }
    float MaxSpeed() const override { return maxSpeed; }
    float NewPieceSpeedInheritance() const override { return newPieceSpeedInheritance; }
    float StackedPieceFallDelay() const override { return stackedPieceFallDelay; }
    float MergeDuration() const override { return mergeDuration; }
};

// "ddasrcp": the spawn ratio data sets of dynamic difficulty and the attempt count.
class LevelRecorderDDASpawnRatioConfigProvider final : public LevelRecordingCustomData,
                                                       public IDDASpawnRatioConfigProvider {
public:
    static constexpr const char* CUSTOM_DATA_KEY = "ddasrcp";

    LevelRecorderDDASpawnRatioConfigProvider() = default;
    // The proximity entry kept is the one of the level's first tag that has one.
    LevelRecorderDDASpawnRatioConfigProvider(const IDDASpawnRatioConfigProvider& spawnRatioConfigProvider,
                                             std::int32_t attemptNumber, const LevelData& levelData);

    DDAAttemptsSpawnDataSet LevelRecorderDDAAttemptsSpawnRatioSet;   // "attemptsSpawnDataSet"
    DDAProximitySpawnDataSet LevelRecorderIddaProximitySpawnDataSet; // "goalDistanceSpawnDataSet"
    // False writes "proximityTaggedDataList" as null: the level had no matching tag.
    bool HasProximityTaggedDataList = false;
    std::int32_t AttemptNumber = 0; // "attemptNumber"

    const DDAAttemptsSpawnDataSet& AttemptsSpawnDataSet() const override {
        return LevelRecorderDDAAttemptsSpawnRatioSet;
    }
    const DDAProximitySpawnDataSet& ProximitySpawnDataSet() const override {
        return LevelRecorderIddaProximitySpawnDataSet;
    }
};

// A recorded attempt count, for a replay to register with the difficulty's attempts registry.
class LevelRecorderDDAAttemptsReader final : public IDDALevelAttemptsReader {
public:
    explicit LevelRecorderDDAAttemptsReader(std::int32_t attempts) : attempts_(attempts) {}
    std::int32_t Attempts() const override { return attempts_; }

private:
    std::int32_t attempts_;
};

// "lrmabi"
struct LevelRecorderMovesAdjustedById {
    std::string id;         // "id"
    std::int32_t moves = 0; // "moves"
};

// "ms"
class LevelRecorderMovesAdjustmentResult final : public LevelRecordingCustomData {
public:
    static constexpr const char* CUSTOM_DATA_KEY = "ms";
    std::vector<LevelRecorderMovesAdjustedById> movesAdjustedById; // "movesAdjustedById"
    std::int32_t totalMovesAdjustment = 0;                         // "totalMovesAdjustment"
};

class ILevelRecorderMovesAdjustmentFactory {
public:
    virtual ~ILevelRecorderMovesAdjustmentFactory() = default;
    virtual std::shared_ptr<LevelRecorderMovesAdjustmentResult>
    CreateLevelRecorderResult(const MovesAdjustmentResult& result) = 0;
    virtual std::shared_ptr<MovesAdjustmentResult>
    CreateClientResult(const LevelRecorderMovesAdjustmentResult& recorded) = 0;
};

class LevelRecorderMovesAdjustmentFactory final : public ILevelRecorderMovesAdjustmentFactory {
public:
    std::shared_ptr<LevelRecorderMovesAdjustmentResult>
    CreateLevelRecorderResult(const MovesAdjustmentResult& result) override;
    std::shared_ptr<MovesAdjustmentResult>
    CreateClientResult(const LevelRecorderMovesAdjustmentResult& recorded) override;
};

// "vpop": the visual overrides; a replay can use the record as the override provider.
class LevelRecorderVisualPieceOverrideProvider final : public LevelRecordingCustomData,
                                                       public IVisualPieceOverrideProvider {
public:
    static constexpr const char* CUSTOM_DATA_KEY = "vpop";
    std::vector<VisualPieceIdOverride> Overrides; // "o": [{"pi", "oi"}]

    static std::shared_ptr<LevelRecorderVisualPieceOverrideProvider>
    FromData(const IVisualPieceOverrideProvider& provider);
    std::vector<VisualPieceIdOverride> GetAllOverrides() const override { return Overrides; }
};

// Files the game's custom records (and the super magic event's) in a custom-record registry;
// repeatable.
void RegisterGameRecordingRecords(LevelJson::Registry<LevelRecordingCustomData>& registry);

} // namespace BoardEngine
