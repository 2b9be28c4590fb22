#pragma once

#include "base/random/IRandom.h"
#include "board/engine/level_data/LevelEnums.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/engine/play/ForcedMatchRules.h"
#include "board/engine/spawning/ISpawnerSystem.h"
#include "platform/engine/core/Signal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace BoardEngine {

class GridChanges;
class ICell;
class IGameBoard;
class IGoalsTracker;
class IPiece;
class IPieceDefinitionDatabase;

// The board's links to rules that live elsewhere; the board's assembly fills them. Unset, moves
// never run out and no colour is assigned.
struct SpawningHooks {
    std::function<std::int32_t()> currentMoves;
    std::function<void(IPiece*, bool ignoreFormationChecking)> assignRandomColor;
    // Whether the piece with its colour would complete a merge formation.
    std::function<bool(IPiece*)> isPiecePartOfFormation;
    std::function<float(const Spawner&)> adjustSpawnWeight;
    // The id of the piece that a piece of this type releases when hit, for a type that is a layer
    // spawner; null otherwise.
    std::function<const std::string*(const std::string& pieceId)> releasedPieceOf;

    std::int32_t CurrentMoves() const { return currentMoves ? currentMoves() : 1; }
};

class SpawningSettings {
public:
    struct AdditionalTopSpawner {
        std::string piece;
        MatchColors colour = MatchColors::None;
        std::int32_t numPieceBeforeEnabling = 0;
    };
    std::vector<std::string> canSpawnAfterGoalsComplete;
    std::vector<AdditionalTopSpawner> additionalTopSpawnersAfterLevelComplete;

    const std::vector<AdditionalTopSpawner>& AdditionalTopSpawnersAfterLevelComplete() const {
        return additionalTopSpawnersAfterLevelComplete;
    }
    bool CanPieceSpawnAfterGoalsComplete(const std::string& id) const;
};

class IStandardSpawningRulesOverrider {
public:
    virtual ~IStandardSpawningRulesOverrider() = default;
    virtual bool IgnoreStopWhenGoalReachedRules() const = 0;
    virtual bool IgnoreCompletedAllGoalRules() const = 0;
    virtual bool IgnoreStopWhenEnoughOnBoard() const = 0;
    virtual bool IgnoreStopWhenSpawnersSpawnEnoughOnBoard() const = 0;
    virtual bool IgnoreAdditionalTopSpawnersAfterLevelComplete() const = 0;
};

// Bonus levels drop the stop rules.
class StandardSpawningRulesOverrider final : public IStandardSpawningRulesOverrider {
public:
    StandardSpawningRulesOverrider(LevelType levelType, const SpawningHooks& hooks)
        : levelType_(levelType), hooks_(hooks) {}
    bool IgnoreStopWhenGoalReachedRules() const override { return levelType_ == LevelType::Bonus; }
    bool IgnoreCompletedAllGoalRules() const override { return levelType_ == LevelType::Bonus; }
    bool IgnoreStopWhenEnoughOnBoard() const override { return levelType_ == LevelType::Bonus; }
    bool IgnoreStopWhenSpawnersSpawnEnoughOnBoard() const override { return levelType_ == LevelType::Bonus; }
    bool IgnoreAdditionalTopSpawnersAfterLevelComplete() const override {
        return levelType_ != LevelType::Bonus || hooks_.CurrentMoves() > 0;
    }

private:
    LevelType levelType_;
    const SpawningHooks& hooks_;
};

// Power pieces never spawn once the moves are gone; a plain piece comes instead.
class SpawnBlocking {
public:
    explicit SpawnBlocking(const IPieceDefinitionDatabase& pieces);
    bool IsAllowedToSpawnWhenNoMovesAreLeft(const Spawner& spawner) const;
    const Spawner& GetBackupSpawner() const { return *backUpSpawner_; }

private:
    const IPieceDefinitionDatabase& pieces_;
    std::shared_ptr<Spawner> backUpSpawner_;
};

class SpawnCounters {
public:
    // Every move of the board's input and every booster's end closes a turn.
    explicit SpawnCounters(IGameBoard& gameBoard);
    // `allGoalsComplete`: the goals tracker's answer as the piece spawns (false without a tracker).
    void OnSpawnedPiece(const Spawner& spawner, bool allGoalsComplete);
    std::int32_t CountThisTurn(const Spawner& spawner) const;
    // A move or a booster's end closes the turn.
    void ResetTurn() {
        firstCounts_ = 0;
        moreCounts_.clear();
    }
    std::int32_t TotalSpawnedSinceCompletingGoals() const { return totalSpawnedSinceCompletingGoals_; }

private:
    using Count = std::pair<const Spawner*, std::int32_t>;
    // A level has a handful of spawners, so a list beats a map: the first few are counted in place,
    // as every board would otherwise grow a list for them; any more in a list, whose room outlives
    // the turn.
    static constexpr std::size_t kCountsInPlace = 8;
    std::array<Count, kCountsInPlace> countsInPlace_{};
    std::size_t firstCounts_ = 0;
    std::vector<Count> moreCounts_;
    std::int32_t totalSpawnedSinceCompletingGoals_ = 0;
    Engine::Subscription madeMove_;
    Engine::Subscription boosterEnded_;
};

// The level's fixed pieces, column by column, lowest Y first.
class PreDeterminedSpawns final : public ISpawningRules {
public:
    PreDeterminedSpawns(const SpawningConfiguration* spawningConfiguration, IGameBoard& gameBoard,
                        const SpawningHooks& hooks);
    IPiece* TrySpawnAt(ICell* at) override;
    // Without fixed pieces at the start it never has any, and spawns nothing.
    bool HoldsAny() const { return !columns_.empty(); }

private:
    struct Column {
        std::vector<PieceData> pieces;
        std::deque<const PieceData*> availablePieces;
        bool spawnUnlimitedTimes = false;
        std::int32_t timesToSpawn = 1;
        const PieceData* TryGetPieceData();
    };
    std::map<std::int32_t, Column> columns_;
    IGameBoard& gameBoard_;
    const SpawningHooks& hooks_;
};

// Weighted spawners with caps and stop rules, drawn from the rules' own stream.
class StandardSpawningRules final : public ISpawningRules {
public:
    StandardSpawningRules(IGameBoard& gameBoard, IGoalsTracker* goalsTracker,
                          const SpawningSettings& spawningSettings,
                          const SpawningConfiguration* spawningConfiguration,
                          std::unique_ptr<IStandardSpawningRulesOverrider> overrider,
                          std::unique_ptr<SpawnBlocking> spawnBlocking, const SpawningHooks& hooks);
    IPiece* TrySpawnAt(ICell* at) override;
    const Spawner* PickSpawner(const ICell* at);
    SpawnCounters& Counters() { return spawnCounters_; }
    const ForcedMatchRules& ForcedMatches() const { return forcedMatchRules_; }
    // The spawner system's walk over its points on one tick, during which picks may share what
    // they found while the grid stays as it was.
    void BeginWalk() {
        walking_ = true;
        endedInWalk_ = false;
    }
    void EndWalk() {
        walking_ = false;
        endedInWalk_ = false;
    }

private:
    // A cell's own spawners and the types it keeps from spawning, from its traits at the start.
    struct CellOverrides {
        std::vector<std::shared_ptr<Spawner>> spawners;
        std::vector<std::string> exclusions;
        // The first 64 spawners whose type was found known (and so stays known); the others are
        // asked again.
        std::uint64_t known = 0;
        // The first 64 spawners of the level's list and of the cell's own that the exclusions keep
        // out, found at the cell's first pick (again should the level's list be another).
        std::uint64_t levelExcluded = 0;
        std::uint64_t ownExcluded = 0;
        const std::shared_ptr<Spawner>* levelListSeen = nullptr;
        std::size_t levelCountSeen = 0;
        bool excludedFound = false;
    };
    static void FindExcluded(CellOverrides& overrides,
                             const std::vector<std::shared_ptr<Spawner>>& levelSpawners);
    // The answers one pick shares across its spawners: nothing they read changes during it.
    struct PickContext {
        std::int8_t allGoalsComplete = -1; // not asked yet
        bool ignoreStopWhenGoalReached = false;
        bool ignoreCompletedAllGoalRules = false;
        bool ignoreStopWhenEnoughOnBoard = false;
        bool ignoreStopWhenSpawnersSpawnEnoughOnBoard = false;
    };
    PickContext MakePickContext() const;
    bool AllGoalsComplete(PickContext& context) const;
    const Spawner* PickSpawner(const ICell* at, bool& typeChecked);
    // knownBit, when set, is the spawner's bit in known.
    bool IsSpawnerEligible(const Spawner& spawner, const ICell* cell,
                           const std::vector<std::string>& exclusions, std::uint64_t& known,
                           std::uint64_t knownBit, PickContext& context) const;
    void InitSpawnedPiece(const Spawner& spawner, IPiece* piece);
    void InitSpawnedPieceColours(IPiece* piece) const;
    float AdjustSpawnWeight(const Spawner& spawner) const;
    std::int32_t CountOnBoard(const std::string& id, MatchColors colour) const;

    IGameBoard& gameBoard_;
    IGoalsTracker* goalsTracker_;
    const SpawningSettings& spawningSettings_;
    const SpawningConfiguration* spawningConfiguration_;
    std::unique_ptr<IStandardSpawningRulesOverrider> spawningRulesOverrider_;
    std::unique_ptr<SpawnBlocking> spawnBlocking_;
    const SpawningHooks& hooks_;
    std::vector<std::shared_ptr<Spawner>> additionalTopSpawners_;
    std::unordered_map<const ICell*, CellOverrides> cellOverrides_;
    // The level's first 64 spawners whose type was found known.
    std::uint64_t levelSpawnersKnown_ = 0;
    // The level's first 64 spawners whose type may spawn once the goals are complete, found at the
    // first pick that asks (again should the list be another).
    std::uint64_t levelMayFollowGoals_ = 0;
    const std::shared_ptr<Spawner>* followListSeen_ = nullptr;
    std::size_t followCountSeen_ = 0;
    bool followFound_ = false;
    std::uint64_t LevelMayFollowGoals(const std::vector<std::shared_ptr<Spawner>>& levelSpawners);
    SpawnCounters spawnCounters_;
    ForcedMatchRules forcedMatchRules_;
    std::unique_ptr<KorvaneModules::Random::IRandom> random_;
    // Spawn points whose failed pick has been logged and that have not spawned since: the spawner
    // system asks every tick, and one line per stretch of failures says all there is to say.
    std::unordered_set<const ICell*> failureLogged_;
    // Whether a pick of the current walk found the board at its end, and the grid's count of
    // changes then.
    const GridChanges& gridChanges_;
    bool walking_ = false;
    bool endedInWalk_ = false;
    std::uint64_t endedAt_ = 0;
};

MatchColors SpawnerColour(const Spawner& spawner);

} // namespace BoardEngine
