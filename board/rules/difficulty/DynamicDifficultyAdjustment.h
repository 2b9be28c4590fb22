/*
 * Turns level, attempt and progress data into a factor on one spawner's weight. The factory builds
 * a system for a board from shared providers and that board's own trackers; the system holds a
 * list of weight adjusters behind one interface, plus an on/off toggle. The two adjusters here
 * each keep a list of focused spawners with their additions, one fixed for the attempt and the
 * other following the moves left. Level data has to be loaded before weights are asked for, and
 * must outlive the system, which keeps a pointer to it.
 */
#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/rules/difficulty/DDASpawnRatio.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::Random {
class IRandom;
}

// Leans the spawner pick towards the pieces the goals need, by a weight looked up from the
// player's attempts and one from how far the board lags behind the expected progress.
namespace BoardEngine {

class IBoardProximity;
class IGameBoard;
class IGoalsTracker;
class IMovesTracker;
class LevelData;
class SpawningConfiguration;
struct Spawner;

// The focused spawners and their additions, keyed by the level's spawner records. A handful of
// entries at most: a flat list beats a hash map on the spawn path.
class SpawnerWeightAdditions {
public:
    // An entry already present keeps its value.
    void TryAdd(const Spawner* spawner, float addition);
    float Get(const Spawner* spawner) const;
    void SetAll(float addition);
    bool Contains(const Spawner* spawner) const;
    std::size_t size() const { return entries_.size(); }

private:
    // Borrowed pointers, compared by address: the level's spawner records must stay where they are
    // while entries exist, and a copy of a record is a different key. There is at most one entry
    // per spawner: adding 0.5 and then 0.2 for the same record leaves 0.5.
    std::vector<std::pair<const Spawner*, float>> entries_;
};

// The reading side of the switch, kept apart from registration so that code holding this type can
// ask for the answer but not replace it.
class IDDAEnabledToggle {
public:
    virtual ~IDDAEnabledToggle() = default;
    virtual bool IsEnabled() const = 0;
};

class IDDAEnabledToggleRegistry {
public:
    virtual ~IDDAEnabledToggleRegistry() = default;
    virtual void Register(std::shared_ptr<const IDDAEnabledToggle> toggle) = 0;
};

// The registered toggle's value; on while none is registered.
class DDAEnabledToggleRegistry final : public IDDAEnabledToggle, public IDDAEnabledToggleRegistry {
public:
    // A second call replaces the first toggle, and a null argument goes back to the default. The
    // registry must not be registered with itself: IsEnabled would then call itself without end.
    void Register(std::shared_ptr<const IDDAEnabledToggle> toggle) override { toggle_ = std::move(toggle); }
    // Asks the toggle on each call and caches nothing, so a changed answer shows at the next
    // query.
    bool IsEnabled() const override { return toggle_ == nullptr || toggle_->IsEnabled(); }

private:
    std::shared_ptr<const IDDAEnabledToggle> toggle_;
};

// Lets the system hold a fixed and a move-driven adjustment in one list. The query is const, so
// the additions it reads have to be prepared earlier, by Initialize or by an event handler.
class ISpawnWeightAdjuster {
public:
    virtual ~ISpawnWeightAdjuster() = default;
    virtual void Initialize(const LevelData& levelData) = 0;
    virtual float GetWeightMultiplier(const Spawner& spawner) const = 0;
};

// Takes the proximity value and move index as arguments, so tools can try values the current board
// has not reached. DDAProximityAdjustment implements this next to ISpawnWeightAdjuster, so one
// object serves both previews and play.
class IDDAProximityWeightCalculator {
public:
    virtual ~IDDAProximityWeightCalculator() = default;
    virtual bool IsProximityConfigEnabled() const = 0;
    virtual float ComputeWeightForProximity(float proximityValue, std::int32_t moveIndex) const = 0;
    virtual float ComputeDeviationForProximity(float proximityValue, std::int32_t moveIndex) const = 0;
};

class IDDASpawnerProcessor {
public:
    virtual ~IDDASpawnerProcessor() = default;
    virtual void FindSpawnersToFocus(const SpawningConfiguration& spawningConfiguration,
                                     bool isChangingNonNormalSpawnersAllowed, float weightMultiplierAddition,
                                     SpawnerWeightAdditions& additions) = 0;
};

// Chooses the spawners whose pieces serve the goals: normal spawners of goal colours (or, failing
// any, the heaviest normal spawner after a shuffle), and optionally the goal's other spawners.
class DDASpawnerProcessor final : public IDDASpawnerProcessor {
public:
    // DDAProximityAdjustment declares the same value again as its own constant; a change here does
    // not reach it, and the two would then disagree on which pieces are normal.
    static constexpr const char* NORMAL_PIECE_ID = "n";

    DDASpawnerProcessor(std::shared_ptr<KorvaneModules::Random::IRandom> random, IGoalsTracker& goalsTracker,
                        IGameBoard& gameBoard);
    void FindSpawnersToFocus(const SpawningConfiguration& spawningConfiguration,
                             bool isChangingNonNormalSpawnersAllowed, float weightMultiplierAddition,
                             SpawnerWeightAdditions& additions) override;

private:
    bool IsTarget(const std::string& pieceId, MatchColors colour) const;

    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
    IGoalsTracker& goalsTracker_;
    IGameBoard& gameBoard_;
};

// Held here only through shared_ptr, so a declaration is enough. DDAProximityTaggedData and
// DDAProximityCurves are stored by value below and need their full definitions from an include.
class IDDAAttemptsSpawnRatioProvider;
class IDDAProximitySpawnRatioProvider;

// A fixed addition for the whole attempt, from the attempts table.
class DDAAttemptsAdjustment final : public ISpawnWeightAdjuster {
public:
    DDAAttemptsAdjustment(std::shared_ptr<const IDDAAttemptsSpawnRatioProvider> attemptsSpawnRatioProvider,
                          std::shared_ptr<const IDDALevelAttemptsReader> levelAttemptsReader,
                          std::shared_ptr<IDDASpawnerProcessor> spawnerProcessor);
    void Initialize(const LevelData& levelData) override;
    float GetWeightMultiplier(const Spawner& spawner) const override;

private:
    SpawnerWeightAdditions attemptsAdjustedWeightAdditions_;
    std::shared_ptr<const IDDAAttemptsSpawnRatioProvider> attemptsSpawnRatioProvider_;
    std::shared_ptr<const IDDALevelAttemptsReader> levelAttemptsReader_;
    std::shared_ptr<IDDASpawnerProcessor> spawnerProcessor_;
    bool isEnabled_ = false;
};

// An addition recomputed whenever the moves left change, from the board's shortfall against the
// expected progress.
class DDAProximityAdjustment final : public ISpawnWeightAdjuster, public IDDAProximityWeightCalculator {
public:
    static constexpr const char* NORMAL_PIECE_ID = "n";
    // Shared by all instances; a count not listed reads 1.
    static float NormalSpawnerCountMultiplier(std::int32_t normalSpawnerCount);

    // Takes a callable instead of the board proximity itself, so the lookup can wait until after
    // construction; boardProximity_ is null until it is set.
    DDAProximityAdjustment(std::function<IBoardProximity*()> boardProximityProvider,
                           std::shared_ptr<const IDDALevelAttemptsReader> levelAttemptsReader,
                           IGoalsTracker& goalsTracker,
                           std::shared_ptr<IDDASpawnerProcessor> spawnerProcessor,
                           std::shared_ptr<const IDDAProximitySpawnRatioProvider> proximitySpawnRatioProvider,
                           IMovesTracker& movesTracker);
    void Initialize(const LevelData& levelData) override;
    float GetWeightMultiplier(const Spawner& spawner) const override;

    bool IsProximityConfigEnabled() const override;
    float ComputeWeightForProximity(float proximityValue, std::int32_t moveIndex) const override;
    float ComputeDeviationForProximity(float proximityValue, std::int32_t moveIndex) const override;

    // The handler of a change of moves left.
    void AdjustProximityWeights(std::int32_t movesLeft);

private:
    void CalculateInitial();
    float Normalize(float proximityValue) const;

    bool isEnabled_ = false;
    std::int32_t effectiveMaxMoves_ = 0;
    std::int32_t highestMoveIndex_ = 0;
    SpawnerWeightAdditions proximityAdjustedWeightAdditions_;
    std::function<IBoardProximity*()> boardProximityProvider_;
    std::shared_ptr<const IDDALevelAttemptsReader> levelAttemptsReader_;
    std::shared_ptr<IDDASpawnerProcessor> spawnerProcessor_;
    std::shared_ptr<const IDDAProximitySpawnRatioProvider> proximitySpawnRatioProvider_;
    IMovesTracker& movesTracker_;
    IBoardProximity* boardProximity_ = nullptr;
    const SpawningConfiguration* spawningConfiguration_ = nullptr;
    std::int32_t maxProximity_ = 0;
    // A copy: the run's provider may be replaced while a board plays.
    std::optional<DDAProximityTaggedData> taggedData_;
    // Built for this attempt's moves; the shared configuration stays untouched.
    DDAProximityCurves curves_;
    std::int32_t normalSpawnerCount_ = 0;
    float normalSpawnerCountMultiplier_ = 1.0f;
    // Declared last, so it is destroyed first, while the curves and additions its handler works on
    // still exist. A member added below it would be gone before the subscription is.
    Engine::Subscription movesChanged_;
};

// The virtual base matters to the concrete system, which also inherits SystemNoStart and
// ILevelDataLoadingSystem: bases that derive virtually from ISystem share a single ISystem
// subobject.
class IDynamicDifficultyAdjustmentSystem : public virtual ISystem {
public:
    virtual bool IsProximityConfigEnabled() const = 0;
    virtual float AdjustSpawnWeight(const Spawner& spawner) const = 0;
    // Previews for tools: one value per move index, from 0.
    virtual std::vector<float> ComputeWeightsFromProximity(const std::vector<float>& values) const = 0;
    // The position in the vector is the move index: {0.2, 0.5} asks for 0.2 at index 0 and 0.5 at
    // index 1, so leaving a value out shifts the rest.
    virtual std::vector<float> ComputeDeviationsFromProximity(const std::vector<float>& values) const = 0;
};

class DynamicDifficultyAdjustmentSystem final : public IDynamicDifficultyAdjustmentSystem,
                                                public SystemNoStart,
                                                public ILevelDataLoadingSystem {
public:
    DynamicDifficultyAdjustmentSystem(
        IGoalsTracker& goalsTracker, std::vector<std::shared_ptr<ISpawnWeightAdjuster>> spawnWeightAdjusters,
        std::shared_ptr<const IDDAEnabledToggle> ddaEnabledToggle, IMovesTracker& movesTracker,
        std::shared_ptr<const IDDAProximitySpawnRatioProvider> proximitySpawnRatioProvider,
        IGameBoard& gameBoard);

    void LoadLevelData(const LevelData& levelData) override;
    bool IsProximityConfigEnabled() const override;
    float AdjustSpawnWeight(const Spawner& spawner) const override;
    std::vector<float> ComputeWeightsFromProximity(const std::vector<float>& values) const override;
    std::vector<float> ComputeDeviationsFromProximity(const std::vector<float>& values) const override;

    // Null at first, so a caller that can run before LoadLevelData has to check. The data is
    // borrowed, not copied.
    const LevelData* GetLevelData() const { return levelData_; }
    float SmfSpawnWeightMultiplier() const { return smfSpawnWeightMultiplier_; }

private:
    const IDDAProximityWeightCalculator* ProximityCalculator() const;

    IGoalsTracker& goalsTracker_;
    std::vector<std::shared_ptr<ISpawnWeightAdjuster>> spawnWeightAdjusters_;
    std::shared_ptr<const IDDAEnabledToggle> ddaEnabledToggle_;
    IMovesTracker& movesTracker_;
    std::shared_ptr<const IDDAProximitySpawnRatioProvider> proximitySpawnRatioProvider_;
    IGameBoard& gameBoard_;
    const LevelData* levelData_ = nullptr;
    // Neither this flag nor the multiplier below is mutable, so the const AdjustSpawnWeight can
    // read them, but a change has to come from a non-const path such as an event handler.
    bool completedAllGoals_ = false;
    float smfSpawnWeightMultiplier_ = 1.0f;
    Engine::Subscription pieceCollected_;
};

class IDynamicDifficultyAdjustmentFactory {
public:
    virtual ~IDynamicDifficultyAdjustmentFactory() = default;
    // The random source is handed over for good, while the board and trackers are passed by
    // reference and must outlive the returned system.
    virtual std::shared_ptr<IDynamicDifficultyAdjustmentSystem>
    Create(IGameBoard& gameBoard, std::unique_ptr<KorvaneModules::Random::IRandom> random,
           IGoalsTracker& goalsTracker, IMovesTracker& movesTracker) = 0;
};

class DynamicDifficultyAdjustmentFactory final : public IDynamicDifficultyAdjustmentFactory {
public:
    DynamicDifficultyAdjustmentFactory(
        std::shared_ptr<const IDDALevelAttemptsReader> levelAttemptsReader,
        std::shared_ptr<const IDDAAttemptsSpawnRatioProvider> attemptsProvider,
        std::shared_ptr<const IDDAProximitySpawnRatioProvider> proximityProvider,
        std::shared_ptr<const IDDAEnabledToggle> enabledToggle);
    std::shared_ptr<IDynamicDifficultyAdjustmentSystem>
    Create(IGameBoard& gameBoard, std::unique_ptr<KorvaneModules::Random::IRandom> random,
           IGoalsTracker& goalsTracker, IMovesTracker& movesTracker) override;

private:
    std::shared_ptr<const IDDALevelAttemptsReader> levelAttemptsReader_;
    std::shared_ptr<const IDDAAttemptsSpawnRatioProvider> attemptsProvider_;
    std::shared_ptr<const IDDAProximitySpawnRatioProvider> proximityProvider_;
    std::shared_ptr<const IDDAEnabledToggle> enabledToggle_;
};

} // namespace BoardEngine
