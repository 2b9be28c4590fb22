/*
 * Decides which piece, if any, appears at an empty spawn point, either from a fixed queue per
 * column or by a weighted draw among spawners. The weighted path gathers the eligible spawners,
 * makes one random draw across their summed weights, may swap the result for a backup when moves
 * have run out, then creates the piece and sets its states and colour. Each created piece feeds
 * the per-turn counts, which later eligibility checks read, and after the goals are complete it
 * can unlock extra spawners. Bit masks over the first 64 entries of a spawner list remember
 * answers between and within picks.
 */
#include "board/engine/spawning/SpawningRules.h"

#include "base/logging/Log.h"
#include "board/engine/board/IBoardBoosterEvents.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/GridChanges.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/spawning/LogCategory.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace BoardEngine {

// The first state whose exact type is ColorableState decides. The typeid comparison passes over a
// derived state, and a spawner without a colour state yields None, which the counting code reads
// as any colour.
MatchColors SpawnerColour(const Spawner& spawner) {
    for (const auto& state : spawner.PieceStates) {
        const IRuntimeState* raw = state.get();
        if (raw != nullptr && typeid(*raw) == typeid(ColorableState))
            return static_cast<const ColorableState*>(raw)->Colors;
    }
    return MatchColors::None;
}

namespace {

// Each piece gets its own copy, so a change to a piece's state cannot reach back into the spawner
// or level data it came from. Null entries are skipped.
void CopyStates(const std::vector<std::shared_ptr<IRuntimeState>>& states, IPiece* piece) {
    for (const auto& state : states)
        if (state != nullptr) piece->States().OverwriteState(state->CreateCopy());
}

MatchColors PieceColour(const IPiece* piece) {
    const auto* colour = piece->States().GetState<ColorableState>();
    return colour != nullptr ? colour->Colors : MatchColors::None;
}

} // namespace

bool SpawningSettings::CanPieceSpawnAfterGoalsComplete(const std::string& id) const {
    // A short list read in place: the settings belong to the level, which boards on other
    // threads read at the same time, so nothing is filled in on first use.
    return std::ranges::find(canSpawnAfterGoalsComplete, id) != canSpawnAfterGoalsComplete.end();
}

SpawnBlocking::SpawnBlocking(const IPieceDefinitionDatabase& pieces_)
    : pieces_(pieces_), backUpSpawner_(std::make_shared<Spawner>()) {
    // The weight plays no part in a draw: TrySpawnAt puts this spawner in place of one already
    // picked.
    backUpSpawner_->Weight = 1.0f;
    backUpSpawner_->PieceId = "n";
    backUpSpawner_->PieceStates.push_back(Fibers::MakePooledShared<ColorableState>());
    auto health = Fibers::MakePooledShared<HealthState>();
    health->SetHitPoints(1);
    backUpSpawner_->PieceStates.push_back(health);
}

// A missing or unknown id counts as allowed here. TrySpawnAt checks the id afterwards and makes
// nothing from it.
bool SpawnBlocking::IsAllowedToSpawnWhenNoMovesAreLeft(const Spawner& spawner) const {
    if (!spawner.PieceId || !pieces_.Contains(*spawner.PieceId)) return true;
    const IPieceDefinition* definition = pieces_.Get(*spawner.PieceId);
    return definition == nullptr || !definition->HasComponent<IPowerPieceComponent>();
}

// Either system may be absent, and then it simply never closes a turn. The handlers capture this,
// so the counters must stay at one address while subscribed.
SpawnCounters::SpawnCounters(IGameBoard& gameBoard) {
    if (auto* input = gameBoard.GetSystem<IBoardInput>())
        madeMove_ = input->Events().MadeMove().Subscribe([this](const DetectedInput&) { ResetTurn(); });
    if (auto* boosters = gameBoard.GetSystem<IBoardBoosterEvents>())
        boosterEnded_ = boosters->OnBoosterRunEnded().Subscribe([this] { ResetTurn(); });
}

void SpawnCounters::OnSpawnedPiece(const Spawner& spawner, bool allGoalsComplete) {
    // Only the first firstCounts_ slots belong to the current turn. ResetTurn sets the length to
    // zero without wiping the array, so a search past this point would find counts of an earlier
    // turn.
    const auto inPlace = countsInPlace_.begin() + static_cast<std::ptrdiff_t>(firstCounts_);
    // Spawners are told apart by address, so two with equal contents are counted separately. With
    // eight distinct spawners already counted this turn, a ninth starts an entry in moreCounts_,
    // and its next piece is found there by the second search.
    if (auto it = std::find_if(countsInPlace_.begin(), inPlace,
                               [&](const Count& c) { return c.first == &spawner; });
        it != inPlace)
        ++it->second;
    else if (auto more = std::ranges::find(moreCounts_, &spawner, &Count::first); more != moreCounts_.end())
        ++more->second;
    else if (firstCounts_ < kCountsInPlace)
        countsInPlace_[firstCounts_++] = Count{&spawner, 1};
    else
        moreCounts_.emplace_back(&spawner, 1);
    // ResetTurn leaves this total alone; it runs on across turns for the extra top spawners.
    if (allGoalsComplete) ++totalSpawnedSinceCompletingGoals_;
}

// Looks in the same two places as OnSpawnedPiece, in the same order. A spawner not seen this turn
// counts as 0.
std::int32_t SpawnCounters::CountThisTurn(const Spawner& spawner) const {
    const auto inPlace = countsInPlace_.begin() + static_cast<std::ptrdiff_t>(firstCounts_);
    if (auto it = std::find_if(countsInPlace_.begin(), inPlace,
                               [&](const Count& c) { return c.first == &spawner; });
        it != inPlace)
        return it->second;
    auto more = std::ranges::find(moreCounts_, &spawner, &Count::first);
    return more == moreCounts_.end() ? 0 : more->second;
}

const PieceData* PreDeterminedSpawns::Column::TryGetPieceData() {
    // The constructor has already queued the first round, so a refill needs more than one round
    // left. With timesToSpawn at 3, the queue is refilled at 3 and at 2, then stops at 1: three
    // rounds in all.
    if (availablePieces.empty() && (spawnUnlimitedTimes || timesToSpawn > 1)) {
        for (const PieceData& data : pieces)
            availablePieces.push_back(&data);
        --timesToSpawn;
    }
    if (availablePieces.empty()) return nullptr;
    // The queue points into the pieces vector, which must not grow or be reordered once the
    // constructor has filled the queue.
    const PieceData* next = availablePieces.front();
    availablePieces.pop_front();
    return next;
}

PreDeterminedSpawns::PreDeterminedSpawns(const SpawningConfiguration* configuration, IGameBoard& gameBoard_,
                                         const SpawningHooks& hooks_)
    : gameBoard_(gameBoard_), hooks_(hooks_) {
    // Leaving here keeps columns_ empty, so HoldsAny answers false and every TrySpawnAt returns
    // null.
    if (configuration == nullptr || configuration->PreDeterminedPieces.empty()) return;
    for (const PieceData& data : configuration->PreDeterminedPieces)
        columns_[data.X].pieces.push_back(data);
    for (auto& [x, column] : columns_) {
        // Sorting has to come before the addresses are queued below, since it moves the elements.
        // Being stable, it keeps pieces of equal Y in the order the configuration lists them.
        std::stable_sort(column.pieces.begin(), column.pieces.end(),
                         [](const PieceData& a, const PieceData& b) { return a.Y < b.Y; });
        column.timesToSpawn = configuration->PreDeterminedPiecesTimesToSpawn;
        column.spawnUnlimitedTimes = configuration->PreDeterminedPiecesSpawnUnlimitedTimes;
        for (const PieceData& data : column.pieces)
            column.availablePieces.push_back(&data);
    }
}

IPiece* PreDeterminedSpawns::TrySpawnAt(ICell* at) {
    // Only the cell's x chooses the queue; its y is not compared with the Y of the fixed piece,
    // which serves for ordering alone.
    auto it = columns_.find(at->coord().x);
    if (it == columns_.end()) return nullptr;
    // This takes the entry off the queue before its id is checked, so an entry with an unknown id
    // is used up and the next call moves on to the one after it.
    const PieceData* data = it->second.TryGetPieceData();
    if (data == nullptr) return nullptr;
    if (!data->Id || !gameBoard_.Pieces().Definitions().Contains(*data->Id)) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::SpawningLogCategory::Instance(), [&] {
            return "Predetermined spawn names no piece definition: " + data->Id.value_or("");
        });
        return nullptr;
    }
    return gameBoard_.Pieces().CreatePieceAt(*data->Id, at->coord(), nullptr, [this, data](IPiece* piece) {
        CopyStates(data->States, piece);
        // Read after the copy, because the level's states may bring the colour. Only a piece that
        // has a colour state still at None is given a random one.
        const auto* colour = piece->States().GetState<ColorableState>();
        if (colour != nullptr && colour->Colors == MatchColors::None && hooks_.assignRandomColor)
            hooks_.assignRandomColor(piece, false);
    });
}

StandardSpawningRules::StandardSpawningRules(IGameBoard& gameBoard_, IGoalsTracker* goalsTracker_,
                                             const SpawningSettings& spawningSettings_,
                                             const SpawningConfiguration* spawningConfiguration_,
                                             std::unique_ptr<IStandardSpawningRulesOverrider> overrider,
                                             std::unique_ptr<SpawnBlocking> spawnBlocking_,
                                             const SpawningHooks& hooks_)
    : gameBoard_(gameBoard_), goalsTracker_(goalsTracker_), spawningSettings_(spawningSettings_),
      spawningConfiguration_(spawningConfiguration_), spawningRulesOverrider_(std::move(overrider)),
      spawnBlocking_(std::move(spawnBlocking_)), hooks_(hooks_), spawnCounters_(gameBoard_),
      forcedMatchRules_(gameBoard_.GetSystem<MovesTracker>(), goalsTracker_),
      random_(gameBoard_.CreateRandom()), gridChanges_(std::as_const(gameBoard_.Pieces().Cells()).Changes()) {
    const IPieceDefinitionDatabase& definitions = gameBoard_.Pieces().Definitions();
    // This only logs. The spawner stays in its list, and IsSpawnerEligible leaves it out at each
    // pick for as long as its type is unknown.
    auto reportUnknown = [&](const Spawner& spawner) {
        if (!spawner.PieceId || !definitions.Contains(*spawner.PieceId))
            KorvaneModules::KorvaneLogging::Log::Error(Logging::SpawningLogCategory::Instance(), [&] {
                return "Spawner names no piece definition and never spawns: " + spawner.PieceId.value_or("");
            });
    };
    if (spawningConfiguration_ != nullptr)
        for (const auto& spawner : spawningConfiguration_->Spawners)
            if (spawner != nullptr) reportUnknown(*spawner);
    // The spawners and exclusions of a cell are read from its traits once, here; a later change to
    // those traits does not reach cellOverrides_.
    for (ICell* cell : gameBoard_.Pieces().Cells().Iterate(CellsFilter::AllCells)) {
        const auto* overrides = cell->Traits().Get<CellTraitSpawningOverrides>();
        if (overrides == nullptr) continue;
        // The entry is made even if both lists turn out empty, and a cell with an entry does not
        // use the shared end-of-board answer in PickSpawner.
        auto& own = cellOverrides_[cell];
        for (const auto& spawner : overrides->AdditionalSpawners)
            if (spawner != nullptr) {
                reportUnknown(*spawner);
                // Null spawners are dropped here, which is why PickSpawner dereferences a cell's
                // own spawners without a check, unlike the level's.
                own.spawners.push_back(spawner);
            }
        own.exclusions.insert(own.exclusions.end(), overrides->BlockPieceTypesFromSpawning.begin(),
                              overrides->BlockPieceTypesFromSpawning.end());
    }
}

// Applied to the level's spawners only; a cell's own and the top spawners use their plain weight.
// PickSpawner asks twice per pick, for the sum and for the draw, so the hook must give the same
// answer both times.
float StandardSpawningRules::AdjustSpawnWeight(const Spawner& spawner) const {
    return hooks_.adjustSpawnWeight ? hooks_.adjustSpawnWeight(spawner) : spawner.Weight;
}

// Walks the whole board on each call, so callers ask only once a cap or stop rule needs it.
// Passing None counts pieces of every colour.
std::int32_t StandardSpawningRules::CountOnBoard(const std::string& id, MatchColors colour) const {
    std::int32_t count = 0;
    for (const IPiece* piece : gameBoard_.Pieces().IteratePieces(CellsFilter::OnlyEnabledCells))
        if (piece->Definition().Id() == id && (colour == MatchColors::None || PieceColour(piece) == colour))
            ++count;
    return count;
}

StandardSpawningRules::PickContext StandardSpawningRules::MakePickContext() const {
    PickContext context;
    // Without a tracker the defaults are enough, as the flags are read only behind a check that a
    // tracker exists.
    if (goalsTracker_ == nullptr) return context;
    context.ignoreStopWhenGoalReached = spawningRulesOverrider_->IgnoreStopWhenGoalReachedRules();
    context.ignoreCompletedAllGoalRules = spawningRulesOverrider_->IgnoreCompletedAllGoalRules();
    context.ignoreStopWhenEnoughOnBoard = spawningRulesOverrider_->IgnoreStopWhenEnoughOnBoard();
    context.ignoreStopWhenSpawnersSpawnEnoughOnBoard =
        spawningRulesOverrider_->IgnoreStopWhenSpawnersSpawnEnoughOnBoard();
    return context;
}

// The caller must have checked that goalsTracker_ is not null. The first call stores 0 or 1 in
// place of -1, and later calls in the same pick reuse it.
bool StandardSpawningRules::AllGoalsComplete(PickContext& context) const {
    if (context.allGoalsComplete < 0) context.allGoalsComplete = goalsTracker_->AreAllGoalsComplete() ? 1 : 0;
    return context.allGoalsComplete != 0;
}

bool StandardSpawningRules::IsSpawnerEligible(const Spawner& spawner, const ICell* cell,
                                              const std::vector<std::string>& exclusions,
                                              std::uint64_t& known, std::uint64_t knownBit,
                                              PickContext& context) const {
    // A spawner of an unknown type can make nothing; it is left out rather than drawn. Types are
    // only ever added, so one found known is not looked up again.
    if (!spawner.PieceId) return false;
    // With a knownBit of 0, as used past the first 64, this test holds every time, so the type is
    // looked up again and the assignment below changes nothing.
    if ((known & knownBit) == 0) {
        if (!gameBoard_.Pieces().Definitions().Contains(*spawner.PieceId)) return false;
        known |= knownBit;
    }
    const std::string& id = *spawner.PieceId;
    if (std::find(spawner.DisabledSpawnLocations.begin(), spawner.DisabledSpawnLocations.end(),
                  cell->coord()) != spawner.DisabledSpawnLocations.end())
        return false;
    if (!exclusions.empty() && std::find(exclusions.begin(), exclusions.end(), id) != exclusions.end())
        return false;
    // A cap of zero or less means no cap. With a cap of 2, the spawner drops out after its second
    // piece and returns when the turn is reset.
    if (spawner.PerMoveCap > 0 && spawnCounters_.CountThisTurn(spawner) >= spawner.PerMoveCap) return false;
    // Most spawners use none of the rules that read their colour.
    const bool colourRead =
        spawner.BoardCap > 0 ||
        (goalsTracker_ != nullptr && (spawner.Mode == SpawnerMode::StopWhenGoalReached ||
                                      spawner.Mode == SpawnerMode::StopWhenEnoughOnBoard ||
                                      spawner.Mode == SpawnerMode::StopWhenSpawnersSpawnEnoughOnBoard));
    const MatchColors colour = colourRead ? SpawnerColour(spawner) : MatchColors::None;
    if (spawner.BoardCap > 0 && CountOnBoard(id, colour) >= spawner.BoardCap) return false;
    if (goalsTracker_ == nullptr) return true;
    if (!context.ignoreStopWhenGoalReached && spawner.Mode == SpawnerMode::StopWhenGoalReached &&
        goalsTracker_->IsGoalReached(id, colour))
        return false;
    // Unlike the rules around it, this one applies whatever the spawner's Mode.
    if (!context.ignoreCompletedAllGoalRules && AllGoalsComplete(context) &&
        !spawningSettings_.CanPieceSpawnAfterGoalsComplete(id))
        return false;
    if (!context.ignoreStopWhenEnoughOnBoard && spawner.Mode == SpawnerMode::StopWhenEnoughOnBoard) {
        // The first goal that matches decides and the rest are not looked at. If 5 are still
        // wanted, 4 on the board leave the spawner eligible and 5 stop it. With no matching goal
        // the check falls through and does not limit it.
        for (const auto& goal : goalsTracker_->CollectGoals()) {
            if (goal == nullptr || !goal->IsMatch(id, colour)) continue;
            if (goal->GoalAmountLeft() <= 0) return false;
            std::int32_t count = 0;
            // A goal without a colour is served by pieces of any colour, so they all count even
            // when the spawner itself has one.
            for (const IPiece* piece : gameBoard_.Pieces().IteratePieces(CellsFilter::OnlyEnabledCells))
                if (piece->Definition().Id() == id &&
                    (colour == MatchColors::None || PieceColour(piece) == colour ||
                     goal->Colors() == MatchColors::None))
                    ++count;
            return count < goal->GoalAmountLeft();
        }
    }
    if (!context.ignoreStopWhenSpawnersSpawnEnoughOnBoard &&
        spawner.Mode == SpawnerMode::StopWhenSpawnersSpawnEnoughOnBoard && hooks_.releasedPieceOf) {
        // A layer spawner stops once the board holds what the goal still wants of the piece it
        // releases.
        const std::string* released = hooks_.releasedPieceOf(id);
        // Null means the type is not a layer spawner, so this rule does not hold it back.
        if (released == nullptr) return true;
        // The goal is matched with the spawner's colour, but released pieces on the board are
        // counted in every colour. Again the first matching goal decides.
        for (const auto& goal : goalsTracker_->CollectGoals())
            if (goal != nullptr && goal->IsMatch(*released, colour))
                return CountOnBoard(*released, MatchColors::None) < goal->GoalAmountLeft();
    }
    return true;
}

void StandardSpawningRules::FindExcluded(CellOverrides& overrides,
                                         const std::vector<std::shared_ptr<Spawner>>& levelSpawners) {
    // Bit i stands for the spawner at index i, so an excluded id at index 2 alone gives 0b100.
    // Entries from index 64 on get no bit and are compared by id during the pick.
    auto excludedBits = [&](const std::vector<std::shared_ptr<Spawner>>& spawners) {
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < spawners.size() && i < 64; ++i) {
            const Spawner* spawner = spawners[i].get();
            if (spawner != nullptr && spawner->PieceId &&
                std::find(overrides.exclusions.begin(), overrides.exclusions.end(), *spawner->PieceId) !=
                    overrides.exclusions.end())
                bits |= std::uint64_t{1} << i;
        }
        return bits;
    };
    overrides.levelExcluded = excludedBits(levelSpawners);
    overrides.ownExcluded = excludedBits(overrides.spawners);
    // The level's list is recognised later by its address and length. The cell's own list needs no
    // such mark, as it does not change after construction.
    overrides.levelListSeen = levelSpawners.data();
    overrides.levelCountSeen = levelSpawners.size();
    overrides.excludedFound = true;
}

std::uint64_t
StandardSpawningRules::LevelMayFollowGoals(const std::vector<std::shared_ptr<Spawner>>& levelSpawners) {
    // The mask is reused while the list has the same address and length; a change of an id inside
    // the same list does not by itself cause a new search.
    if (followFound_ && followListSeen_ == levelSpawners.data() && followCountSeen_ == levelSpawners.size())
        return levelMayFollowGoals_;
    levelMayFollowGoals_ = 0;
    for (std::size_t i = 0; i < levelSpawners.size() && i < 64; ++i) {
        const Spawner* spawner = levelSpawners[i].get();
        if (spawner != nullptr && spawner->PieceId &&
            spawningSettings_.CanPieceSpawnAfterGoalsComplete(*spawner->PieceId))
            levelMayFollowGoals_ |= std::uint64_t{1} << i;
    }
    followListSeen_ = levelSpawners.data();
    followCountSeen_ = levelSpawners.size();
    followFound_ = true;
    return levelMayFollowGoals_;
}

// Not a plain query: it takes a draw from the random stream and can log a failure, so an extra
// call shifts what later picks receive.
const Spawner* StandardSpawningRules::PickSpawner(const ICell* at) {
    bool typeChecked = false;
    return PickSpawner(at, typeChecked);
}

// On return typeChecked tells the caller whether the picked spawner's id has already been found
// among the definitions, which saves TrySpawnAt a second lookup.
const Spawner* StandardSpawningRules::PickSpawner(const ICell* at, bool& typeChecked) {
    static const std::vector<std::shared_ptr<Spawner>> none;
    static const std::vector<std::string> noExclusions;
    typeChecked = false;
    auto overridesIt = cellOverrides_.empty() ? cellOverrides_.end() : cellOverrides_.find(at);
    CellOverrides* overrides = overridesIt != cellOverrides_.end() ? &overridesIt->second : nullptr;
    const auto& cellSpawners = overrides != nullptr ? overrides->spawners : none;
    const auto& exclusions = overrides != nullptr ? overrides->exclusions : noExclusions;
    const auto& levelSpawners = spawningConfiguration_ != nullptr ? spawningConfiguration_->Spawners : none;
    // Leaves before any draw is taken. The extra top spawners are not considered for such a point
    // either.
    if (cellSpawners.empty() && levelSpawners.empty()) return nullptr;
    // Within one walk nothing a pick reads moves while the grid does not: once a pick found the
    // board at its end, a point with no spawners or exclusions of its own finds it so too.
    if (endedInWalk_ && overrides == nullptr && endedAt_ == gridChanges_.Count()) {
        // The result is not needed, but the draw is: a full pick that finds nothing also takes
        // one, and skipping it would give every later pick a different number.
        random_->RangeFloat(0.0f, 0.0f);
        return nullptr;
    }

    // Each spawner's eligibility is asked once and remembered for the draw: nothing it reads
    // changes in between. Past the first 64 of a list it is asked again.
    constexpr std::size_t kRemembered = 64;
    PickContext context = MakePickContext();
    // A board whose goals are done and none of whose spawners may follow them has come to its end:
    // every pick at an empty point finds nothing, as the walk below would, and takes its one draw.
    // Until the goals are done it asks nothing the walk below does not ask.
    if (goalsTracker_ != nullptr && !context.ignoreCompletedAllGoalRules && !levelSpawners.empty() &&
        AllGoalsComplete(context) && additionalTopSpawners_.empty() && cellSpawners.empty() &&
        levelSpawners.size() <= kRemembered && LevelMayFollowGoals(levelSpawners) == 0) {
        random_->RangeFloat(0.0f, 0.0f);
        // Kept only inside a walk. Elsewhere the grid's change count alone would not show that the
        // goals had changed.
        if (walking_) {
            endedInWalk_ = true;
            endedAt_ = gridChanges_.Count();
        }
        return nullptr;
    }
    // Within the first 64 the exclusions are answered by the masks; past them they are read.
    std::uint64_t levelExcluded = 0;
    std::uint64_t ownExcluded = 0;
    if (overrides != nullptr && !exclusions.empty()) {
        if (!overrides->excludedFound || overrides->levelListSeen != levelSpawners.data() ||
            overrides->levelCountSeen != levelSpawners.size())
            FindExcluded(*overrides, levelSpawners);
        levelExcluded = overrides->levelExcluded;
        ownExcluded = overrides->ownExcluded;
    }
    // Once the goals are complete, the spawners that may not follow them are out before anything
    // else is asked of them.
    if (goalsTracker_ != nullptr && !context.ignoreCompletedAllGoalRules && !levelSpawners.empty() &&
        AllGoalsComplete(context))
        levelExcluded |= ~LevelMayFollowGoals(levelSpawners);
    // The masks have already removed excluded entries among the first 64, so IsSpawnerEligible
    // gets an empty list for them and skips the string comparisons.
    auto exclusionsAt = [&](std::size_t index) -> const std::vector<std::string>& {
        return index < kRemembered ? noExclusions : exclusions;
    };
    // A throwaway target: it stands in for the known mask where a cell has no overrides, and for
    // entries past the first 64, whose bit is 0.
    std::uint64_t unremembered = 0;
    std::uint64_t& cellKnown = overrides != nullptr ? overrides->known : unremembered;
    // bitOf(3) is 8 and bitOf(64) is 0. The bound matters because shifting a 64-bit value by 64 or
    // more is undefined.
    auto bitOf = [](std::size_t index) { return index < kRemembered ? std::uint64_t{1} << index : 0; };
    std::uint64_t levelEligible = 0;
    std::uint64_t cellEligible = 0;
    auto eligibleAgain = [&](const Spawner& spawner, std::size_t index, std::uint64_t remembered) {
        return index < kRemembered ? ((remembered >> index) & 1U) != 0
                                   : IsSpawnerEligible(spawner, at, exclusions, unremembered, 0, context);
    };

    float total = 0.0f;
    // Kept apart from total, since eligible spawners whose weights are zero would leave the sum at
    // 0 and look like none at all.
    bool anyEligible = !additionalTopSpawners_.empty();
    for (const auto& spawner : additionalTopSpawners_)
        total += spawner->Weight;
    // A level spawner of a known type that no rule of its own limits is eligible once past the
    // masks: the exclusions and the completed goals are in them, so nothing else need be asked.
    // Its fields are read each pick, as a level may change them.
    const bool limitsRead = goalsTracker_ != nullptr;
    auto plainlyEligible = [&](const Spawner& spawner, std::uint64_t bit) {
        return (levelSpawnersKnown_ & bit) != 0 && spawner.PieceId.has_value() &&
               spawner.DisabledSpawnLocations.empty() && spawner.PerMoveCap <= 0 && spawner.BoardCap <= 0 &&
               (!limitsRead || spawner.Mode == SpawnerMode::Always);
    };
    for (std::size_t i = 0; i < levelSpawners.size(); ++i) {
        const auto& spawner = levelSpawners[i];
        // The null test must come first, as both later checks dereference the spawner. Past index
        // 63 the bit is 0, so the mask lets the entry through and plainlyEligible refuses it,
        // which leads to the full check.
        if (spawner != nullptr && (levelExcluded & bitOf(i)) == 0 &&
            (plainlyEligible(*spawner, bitOf(i)) ||
             IsSpawnerEligible(*spawner, at, exclusionsAt(i), levelSpawnersKnown_, bitOf(i), context))) {
            levelEligible |= bitOf(i);
            total += AdjustSpawnWeight(*spawner);
            anyEligible = true;
        }
    }
    for (std::size_t i = 0; i < cellSpawners.size(); ++i)
        if ((ownExcluded & bitOf(i)) == 0 &&
            IsSpawnerEligible(*cellSpawners[i], at, exclusionsAt(i), cellKnown, bitOf(i), context)) {
            cellEligible |= bitOf(i);
            total += cellSpawners[i]->Weight;
            anyEligible = true;
        }

    const Spawner* picked = nullptr;
    // One number places the pick on the weights laid end to end: top spawners, then the cell's
    // own, then the level's. With an own weight of 2 and level weights of 3 and 5, a draw of 4
    // passes the first, leaves 2, and lands on the level spawner of weight 3.
    float r = random_->RangeFloat(0.0f, total);
    for (const auto& spawner : additionalTopSpawners_) {
        if (r <= spawner->Weight) {
            picked = spawner.get();
            break;
        }
        r -= spawner->Weight;
    }
    // Top spawners enter the draw without any eligibility check, so their type still has to be
    // looked up by the caller.
    const bool fromTop = picked != nullptr;
    for (std::size_t i = 0; i < cellSpawners.size(); ++i) {
        if (picked != nullptr) break;
        const auto& spawner = cellSpawners[i];
        if (!eligibleAgain(*spawner, i, cellEligible)) continue;
        if (r <= spawner->Weight) picked = spawner.get();
        r -= spawner->Weight;
    }
    for (std::size_t i = 0; i < levelSpawners.size(); ++i) {
        if (picked != nullptr) break;
        const auto& spawner = levelSpawners[i];
        if (spawner == nullptr || !eligibleAgain(*spawner, i, levelEligible)) continue;
        const float weight = AdjustSpawnWeight(*spawner);
        if (r <= weight) picked = spawner.get();
        r -= weight;
    }
    if (picked != nullptr) {
        // An eligible spawner's type was found known.
        typeChecked = !fromTop;
        // Forgetting the point lets its next failure be logged again.
        if (!failureLogged_.empty()) failureLogged_.erase(at);
        return picked;
    }
    // A board whose goals are all done and whose spawners may not follow them has come to its
    // end: the empty spawn points are expected and stay empty without a word.
    const bool ended = !anyEligible && goalsTracker_ != nullptr && AllGoalsComplete(context);
    // The insert succeeds only at the first failure since the point last had a pick, so repeated
    // failures stay quiet.
    if (!ended && failureLogged_.insert(at).second)
        KorvaneModules::KorvaneLogging::Log::Error(Logging::SpawningLogCategory::Instance(), [&] {
            return std::string("Failed to find eligible spawner");
        });
    return nullptr;
}

IPiece* StandardSpawningRules::TrySpawnAt(ICell* at) {
    bool typeChecked = false;
    const Spawner* spawner = PickSpawner(at, typeChecked);
    if (spawner == nullptr) return nullptr;
    // The swap comes after the draw, so running out of moves does not alter the random stream.
    // With the hook unset CurrentMoves is 1 and the spawner stands.
    if (hooks_.CurrentMoves() < 1) {
        if (!spawnBlocking_->IsAllowedToSpawnWhenNoMovesAreLeft(*spawner)) {
            spawner = &spawnBlocking_->GetBackupSpawner();
            typeChecked = false;
        }
    }
    if (!spawner->PieceId || (!typeChecked && !gameBoard_.Pieces().Definitions().Contains(*spawner->PieceId)))
        return nullptr;
    // The captured pointer stays good even if InitSpawnedPiece adds a top spawner: the vector may
    // move its shared pointers, but not the spawners they own.
    IPiece* piece =
        gameBoard_.Pieces().CreatePieceAt(*spawner->PieceId, at->coord(), [this, spawner](IPiece* created) {
            InitSpawnedPiece(*spawner, created);
        });
    if (piece != nullptr) InitSpawnedPieceColours(piece);
    return piece;
}

void StandardSpawningRules::InitSpawnedPiece(const Spawner& spawner, IPiece* piece) {
    // Asked once for both: nothing between the two reads changes the goals.
    const bool allGoalsComplete = goalsTracker_ != nullptr && goalsTracker_->AreAllGoalsComplete();
    // Must precede the loop below, which compares against a total that includes this piece.
    spawnCounters_.OnSpawnedPiece(spawner, allGoalsComplete);
    CopyStates(spawner.PieceStates, piece);
    if (spawningRulesOverrider_->IgnoreAdditionalTopSpawnersAfterLevelComplete() || !allGoalsComplete) return;
    for (const auto& entry : spawningSettings_.AdditionalTopSpawnersAfterLevelComplete()) {
        // Equality adds an entry once, as the total grows by one per piece. With a value of 3, the
        // third piece spawned after completion adds the spawner, which can be picked from the next
        // draw on.
        if (entry.numPieceBeforeEnabling != spawnCounters_.TotalSpawnedSinceCompletingGoals()) continue;
        auto added = std::make_shared<Spawner>();
        // Against level weights adding up to 10, this takes 500 of 510, about 98 percent of draws.
        added->Weight = 500.0f;
        added->PieceId = entry.piece;
        auto colour = Fibers::MakePooledShared<ColorableState>();
        colour->Colors = entry.colour;
        added->PieceStates.push_back(colour);
        // Nothing takes a top spawner out again, and while the list has entries PickSpawner's
        // early end-of-board exit does not apply.
        additionalTopSpawners_.push_back(std::move(added));
    }
}

void StandardSpawningRules::InitSpawnedPieceColours(IPiece* piece) const {
    auto* colour = piece->States().GetState<ColorableState>();
    // A piece without a colour state has nothing to colour, and without a cell there are no traits
    // to consult.
    if (colour == nullptr || piece->Cell() == nullptr) return;
    // No colouring that forces matches exists: the rule never asks for one.
    if (forcedMatchRules_.WantForcedMatches()) return;
    const auto* overrides = piece->Cell()->Traits().Get<CellTraitSpawningOverrides>();
    // A colour that would complete a formation is cleared where the cell forbids it, and the step
    // below then assigns another. This must run first, or the cleared piece would stay at None.
    if (overrides != nullptr && !overrides->AllowSpawningToMakeMatches && hooks_.isPiecePartOfFormation &&
        hooks_.isPiecePartOfFormation(piece))
        colour->Colors = MatchColors::None;
    // A colour set by the spawner and not cleared above is kept. Without the hook, a piece at None
    // stays that way.
    if (colour->Colors == MatchColors::None && hooks_.assignRandomColor)
        hooks_.assignRandomColor(piece, true);
}

} // namespace BoardEngine
