#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BoardEngine {

class GameBoardBase;
class ILevelAsset;

// What a session reads of the level-difficulty services. The difficulty package is not part of
// this code base yet; these are the few members a session and its recording need of it.

// The number of attempts the player has made at the current level.
class IDDALevelAttemptsReader {
public:
    virtual ~IDDALevelAttemptsReader() = default;
    virtual std::int32_t Attempts() const = 0;
};

struct DDAAttemptsData {
    std::int32_t MinimumAttempts = 0;
    float WeightMultiplierAddition = 0;
};

struct DDAAttemptsDifficultyData {
    std::int32_t LevelDifficulty = 0;
    std::vector<DDAAttemptsData> AttemptsData;
};

struct DDAAttemptsSpawnDataSet {
    bool IsEnabled = false;
    bool IsChangingNonNormalSpawnersEnabled = false;
    std::vector<DDAAttemptsDifficultyData> AttemptsSpawnData;
};

struct DDAProximityData {
    // Expected share of the level's work left after a move count.
    struct ProximityKey {
        std::int32_t Move = 0;
        float ExpectedProximity = 0;
        float InTangent = 0;
        float OutTangent = 0;
    };
    // Weight added from a shortfall against the expectation on.
    struct WeightKey {
        float MinimumDeviation = 0;
        float WeightAddition = 0;
        float InTangent = 0;
        float OutTangent = 0;
    };
    std::int32_t StartAfterAttempt = 0;
    bool IsChangingNonNormalSpawnersAllowed = false;
    bool UseStretchFittedCurves = false;
    std::vector<WeightKey> WeightMultiplierKeys;
    std::vector<ProximityKey> ProximityKeys;
};

struct DDAProximityTaggedData {
    std::string Tag;
    DDAProximityData ProximityData;
};

struct DDAProximitySpawnDataSet {
    bool IsEnabled = false;
    float SmfMoveAdjustmentActiveMultiplier = 1;
    float SmfMoveAdjustmentInactiveMultiplier = 1;
    std::vector<DDAProximityTaggedData> ProximitySpawnData;
};

// The spawn ratio configuration of dynamic difficulty.
class IDDASpawnRatioConfigProvider {
public:
    virtual ~IDDASpawnRatioConfigProvider() = default;
    virtual const DDAAttemptsSpawnDataSet& AttemptsSpawnDataSet() const = 0;
    virtual const DDAProximitySpawnDataSet& ProximitySpawnDataSet() const = 0;
};

struct VisualPieceIdOverride {
    std::string PieceId;
    std::string OverrideId;
};

// Swaps the visual ids of pieces (seasonal skins and the like).
class IVisualPieceOverrideProvider {
public:
    virtual ~IVisualPieceOverrideProvider() = default;
    virtual std::vector<VisualPieceIdOverride> GetAllOverrides() const = 0;
};

struct LevelStatsRecording;

// Follows the statistics of one board; raises the recording when a play ends won or out of moves.
class ILevelStatsRecorder {
public:
    virtual ~ILevelStatsRecorder() = default;
    virtual void RecordGameboard(GameBoardBase& gameBoard, ILevelAsset& levelAsset) = 0;
    virtual Engine::Signal<const LevelStatsRecording&>& StoppedRecording() = 0;
};

} // namespace BoardEngine
