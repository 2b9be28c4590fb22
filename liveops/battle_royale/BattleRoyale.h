/*
 * Splits a run into small roles, each an interface with an implementation that gets its
 * collaborators through shared pointers. The host supplies settings, feature status, levels,
 * storage and the hand-out of prizes; the rest works on those. A run passes through starter,
 * updater and terminator, which write progression to the persisted state and take player counts
 * from the elimination classes, while the cool-down classes govern the wait after a failure.
 * BattleRoyaleSystem provides the progression and cool-down that BattleRoyaleSprintSystem takes as
 * arguments, so it is built first.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "economy/game_items/GameItemsPackage.h"
#include "liveops/battle_royale/BattleRoyaleFeatureRecords.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Random {
// Declared only, since this header just holds shared pointers to it; the source file includes the
// full type.
class IRandom;
}
namespace KorvaneModules::TimeTracking {
class ITimeTracker;
}

// The battle royale's rules: a run of won levels against simulated players, eliminated after each
// win until a final field shares the prize; a failed run may wait out a cool-down.
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::BattleRoyale {

// ---- what the game side supplies --------------------------------------------------------------

class IBattleRoyaleFeatureDataRetriever {
public:
    virtual ~IBattleRoyaleFeatureDataRetriever() = default;
    // Wins needed to finish a run, and so also the number of levels weighed when one starts.
    virtual std::int32_t GetProgressRequiredForCompletion() = 0;
    // The crowd a run begins with, and the fallback where no eliminations can be worked out.
    virtual std::int32_t GetStartingNumberOfPlayers() = 0;
    virtual bool IsCooldownTimerEnabled() = 0;
    // In seconds. It is also the upper limit for a timer rebuilt from a save, where a negative
    // value counts as 0.
    virtual std::int32_t GetCooldownTimeDuration() = 0;
    // The whole prize, before its first item is divided among the players left.
    virtual GameItems::GameItemsPackage GetRewardsPackage() = 0;
    // Returned by value and requested often: a run start asks once for each level weight, once for
    // each multiplier and once for the final size, so 7 levels make 15 calls. An implementation
    // should answer cheaply and consistently.
    virtual EliminationAlgorithmPrecalculatedSettings GetEliminationAlgorithmSettings() = 0;
};

// Tells the rules whether the event exists, is running or is about to end. The answers are asked
// for at the moment of use and not remembered.
class IBattleRoyaleActiveFeatureQuerier {
public:
    virtual ~IBattleRoyaleActiveFeatureQuerier() = default;
    // Consulted together with HasActiveFeature when a cool-down expires; both must hold for the
    // run to be readied.
    virtual bool FeatureEnabled() = 0;
    virtual bool HasActiveFeature() = 0;
    // Asked after a win that does not complete the run. True returns the run to Ready, so no
    // further wins are counted until a new start.
    virtual bool ShouldDeactivateFeature() = 0;
    virtual std::int32_t GetSecondsLeft() = 0;
};

// Signals for the change from one feature instance to another. CooldownEventHandler stops a
// running cool-down on either of them.
class IBattleRoyaleFeatureEvents {
public:
    virtual ~IBattleRoyaleFeatureEvents() = default;
    virtual Engine::Signal<>& FeatureActivated() = 0;
    virtual Engine::Signal<>& FeatureDeactivated() = 0;
};

struct BattleRoyaleLevel {
    // Compared for exact equality with the configured level types, so spelling and case matter.
    std::string Type;
};

// The order of the returned levels matters, because the position in the list selects the progress
// multiplier.
class IBattleRoyaleUpcomingLevelsRepository {
public:
    virtual ~IBattleRoyaleUpcomingLevelsRepository() = default;
    // Exactly `amount` levels from the current one on.
    virtual std::vector<BattleRoyaleLevel> GetUpcomingLevels(std::int32_t amount) = 0;
};

// Every setter persists at once.
class IBattleRoyalePersistedState {
public:
    virtual ~IBattleRoyalePersistedState() = default;
    // May hold a number outside the enumeration. Read it through BattleRoyaleProgression, which
    // checks the range.
    virtual BattleRoyaleProgressionState GetProgressionState() = 0;
    virtual void SetProgressionState(BattleRoyaleProgressionState value) = 0;
    // Counts starts, not failures: StartSprint adds one each time.
    virtual std::int32_t GetCurrentAttempt() = 0;
    virtual void SetCurrentAttempt(std::int32_t value) = 0;
    // Wins in the current run. Before a win is counted, it is also the index of that win's entry
    // in the stored player list.
    virtual std::int32_t GetProgress() = 0;
    virtual void SetProgress(std::int32_t value) = 0;
    // Players still in the run, and the divisor for the first item of the prize.
    virtual std::int32_t GetNumberOfPlayersInCurrentRun() = 0;
    virtual void SetNumberOfPlayersInCurrentRun(std::int32_t value) = 0;
    // Together with the ready flag this decides a claim: the prize is given only when ready is
    // true and claimed is false.
    virtual bool GetRewardClaimed() = 0;
    virtual void SetRewardClaimed(bool value) = 0;
    virtual bool GetReadyToClaimReward() = 0;
    virtual void SetReadyToClaimReward(bool value) = 0;
    // Entry 0 is the field after the first win, and the last entry is the final field. An empty
    // list means that none has been calculated.
    virtual std::vector<std::int32_t> GetPlayerAmountToProgressMap() = 0;
    virtual void SetPlayerAmountToProgressMap(std::vector<std::int32_t> value) = 0;
    // Unix time in seconds; values below 1 mean that no cool-down is stored.
    virtual std::int64_t GetCooldownEndUnixTime() = 0;
    virtual void SetCooldownEndUnixTime(std::int64_t value) = 0;
};

// Describes one hand-out of items. A prize claim fills the category, the tag and the items and
// leaves the milestone and purchase details at their defaults.
struct ItemDetails {
    struct PurchaseDTO {
        std::int32_t CoinPrice = 0;
    };
    std::string SourceCategory;
    std::string MileStone;
    std::string AnalyticsTag;
    std::vector<GameItems::GameItemAmount> Items;
    PurchaseDTO PurchaseDetails;
};

// Optional for the rewards class: with a null giver a claim sets its flag and raises its event but
// hands nothing out.
class IBattleRoyaleRewardGiver {
public:
    virtual ~IBattleRoyaleRewardGiver() = default;
    // Returns nothing, so a failure cannot be reported to the claim, which has already been stored
    // as done.
    virtual void Give(const ItemDetails& itemDetails) = 0;
};

// ---- elimination ------------------------------------------------------------------------------

struct LevelWeightsResult {
    // One weight for each level, in the order of the levels passed in.
    std::vector<std::int32_t> LevelWeights;
    // Must equal the sum of the weights above, since each share is a weight divided by it. Code
    // that changes a weight has to rebuild it.
    std::int32_t TotalWeight = 0;
};

// Input for the distribution: the crowd to start from, and the weights that divide the
// eliminations among the levels.
struct PlayerAmountDistributionCalculationData {
    std::int32_t InitialPlayerAmount = 0;
    std::vector<std::int32_t> LevelWeights;
    // With 0 here nobody is eliminated until the last entry, which is still set to the final size.
    std::int32_t TotalLevelWeight = 0;
};

// May answer by a random draw, so two calls for the same level can differ. The calculator asks
// once for each level and keeps the answer.
class ILevelWeightsRetriever {
public:
    virtual ~ILevelWeightsRetriever() = default;
    virtual std::int32_t GetWeight(const BattleRoyaleLevel& level) = 0;
};

// The first entry of the level's type draws from its range (an inverted range is clamped); 1 else.
class LevelWeightRetrieverFromConfig final : public ILevelWeightsRetriever {
public:
    LevelWeightRetrieverFromConfig(std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data,
                                   std::shared_ptr<Random::IRandom> random)
        : data_(std::move(data)), random_(std::move(random)) {}
    std::int32_t GetWeight(const BattleRoyaleLevel& level) override;

private:
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    // Drawn from only when the range has more than one bound value, so the number of draws depends
    // on the settings.
    std::shared_ptr<Random::IRandom> random_;
};

class IProgressWeightMultiplierRepository {
public:
    virtual ~IProgressWeightMultiplierRepository() = default;
    // Returns a factor for the level's weight, not a weight of its own; 1 changes nothing.
    virtual std::int32_t GetWeight(std::int32_t progress) = 0;
};

// Looks the factor up by position in the configured list. A missing list or a position outside it
// gives 1.
class ProgressWeightMultiplierRepositoryFromConfig final : public IProgressWeightMultiplierRepository {
public:
    explicit ProgressWeightMultiplierRepositoryFromConfig(
        std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data)
        : data_(std::move(data)) {}
    std::int32_t GetWeight(std::int32_t progress) override;

private:
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
};

// The result has to hold as many weights as there are levels, because its length becomes the
// length of the stored player list.
class IBattleRoyaleCombinedLevelWeightsCalculator {
public:
    virtual ~IBattleRoyaleCombinedLevelWeightsCalculator() = default;
    virtual LevelWeightsResult Calculate(const std::vector<BattleRoyaleLevel>& levels) = 0;
};

// The plain version: asks the retriever for each level and sums the answers, without regard to
// position.
class BattleRoyaleCombinedLevelWeightsCalculator final : public IBattleRoyaleCombinedLevelWeightsCalculator {
public:
    explicit BattleRoyaleCombinedLevelWeightsCalculator(std::shared_ptr<ILevelWeightsRetriever> weights)
        : weights_(std::move(weights)) {}
    LevelWeightsResult Calculate(const std::vector<BattleRoyaleLevel>& levels) override;

private:
    std::shared_ptr<ILevelWeightsRetriever> weights_;
};

// Decorator that makes a level cost more or fewer players depending on how far into the run it
// comes. It scales the inner result and rebuilds the total.
class BattleRoyaleCombinedLevelWeightsCalculatorWithWeightedProgress final
    : public IBattleRoyaleCombinedLevelWeightsCalculator {
public:
    BattleRoyaleCombinedLevelWeightsCalculatorWithWeightedProgress(
        std::shared_ptr<IBattleRoyaleCombinedLevelWeightsCalculator> decoratee,
        std::shared_ptr<IProgressWeightMultiplierRepository> multipliers)
        : decoratee_(std::move(decoratee)), multipliers_(std::move(multipliers)) {}
    LevelWeightsResult Calculate(const std::vector<BattleRoyaleLevel>& levels) override;

private:
    // Asked first; the multipliers only act on what it returns.
    std::shared_ptr<IBattleRoyaleCombinedLevelWeightsCalculator> decoratee_;
    std::shared_ptr<IProgressWeightMultiplierRepository> multipliers_;
};

// Decides how many players are left when a run is won. Sizes with a higher weight are drawn more
// often.
class BattleRoyaleFinalPlayerAmountCalculator final {
public:
    BattleRoyaleFinalPlayerAmountCalculator(std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data,
                                            std::shared_ptr<Random::IRandom> random)
        : data_(std::move(data)), random_(std::move(random)) {}
    // A draw from the weighted pool; with no positive weight the starting crowd (logged).
    std::int32_t CalculateFinalPlayerAmount();

private:
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    // Drawn from once per call, and not at all when the pool is empty.
    std::shared_ptr<Random::IRandom> random_;
};

// Turns weights into absolute player counts. The result has one entry for each weight, so no
// weights give an empty list.
class IBattleRoyalePlayerAmountDistributionCalculator {
public:
    virtual ~IBattleRoyalePlayerAmountDistributionCalculator() = default;
    virtual std::vector<std::int32_t> Calculate(const PlayerAmountDistributionCalculationData& data) = 0;
};

// Each level's share of the eliminations in single precision, rounded half to even; the last entry
// is the drawn final size whatever the rounding did.
class BattleRoyalePlayerAmountDistributionCalculator final
    : public IBattleRoyalePlayerAmountDistributionCalculator {
public:
    explicit BattleRoyalePlayerAmountDistributionCalculator(
        std::shared_ptr<BattleRoyaleFinalPlayerAmountCalculator> finalAmount)
        : finalAmount_(std::move(finalAmount)) {}
    std::vector<std::int32_t> Calculate(const PlayerAmountDistributionCalculationData& data) override;

private:
    // Asked once in each calculation, even when there are no weights, so a seeded source advances
    // either way.
    std::shared_ptr<BattleRoyaleFinalPlayerAmountCalculator> finalAmount_;
};

// The stored link between progress and field size: written once at a run start and read at each
// win.
class IBattleRoyalePlayerAmountToProgressMap {
public:
    virtual ~IBattleRoyalePlayerAmountToProgressMap() = default;
    virtual bool HasMap() = 0;
    virtual std::int32_t GetPlayerAmountAtProgress(std::int32_t progress) = 0;
    // Replaces the whole list; an empty one makes HasMap false again.
    virtual void SetNewDistribution(std::vector<std::int32_t> newDistribution) = 0;
};

// Keeps no copy of its own, so a changed save takes effect at the next query.
class BattleRoyalePlayerAmountToProgressMap final : public IBattleRoyalePlayerAmountToProgressMap {
public:
    BattleRoyalePlayerAmountToProgressMap(std::shared_ptr<IBattleRoyalePersistedState> state,
                                          std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data)
        : state_(std::move(state)), data_(std::move(data)) {}
    // Emptiness is the only test. A list left over from an earlier run counts as present, which is
    // why a new run has to overwrite it.
    bool HasMap() override { return !state_->GetPlayerAmountToProgressMap().empty(); }
    // Past the end the final field; a negative progress or an empty map the starting crowd.
    std::int32_t GetPlayerAmountAtProgress(std::int32_t progress) override;
    void SetNewDistribution(std::vector<std::int32_t> newDistribution) override {
        state_->SetPlayerAmountToProgressMap(std::move(newDistribution));
    }

private:
    std::shared_ptr<IBattleRoyalePersistedState> state_;
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
};

class IBattleRoyalePlayerElimination {
public:
    virtual ~IBattleRoyalePlayerElimination() = default;
    virtual void Calculate() = 0;
};

// Runs the whole calculation in sequence: levels, weights, final size, distribution, storage. Each
// call draws anew and replaces the previous outcome, so calling it in the middle of a run changes
// the eliminations still to come.
class BattleRoyalePlayerElimination final : public IBattleRoyalePlayerElimination {
public:
    BattleRoyalePlayerElimination(
        std::shared_ptr<IBattleRoyaleUpcomingLevelsRepository> levels,
        std::shared_ptr<IBattleRoyaleCombinedLevelWeightsCalculator> weights,
        std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data,
        std::shared_ptr<IBattleRoyalePlayerAmountDistributionCalculator> distribution,
        std::shared_ptr<IBattleRoyalePlayerAmountToProgressMap> map)
        : levels_(std::move(levels)), weights_(std::move(weights)), data_(std::move(data)),
          distribution_(std::move(distribution)), map_(std::move(map)) {}
    void Calculate() override;

private:
    std::shared_ptr<IBattleRoyaleUpcomingLevelsRepository> levels_;
    std::shared_ptr<IBattleRoyaleCombinedLevelWeightsCalculator> weights_;
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    std::shared_ptr<IBattleRoyalePlayerAmountDistributionCalculator> distribution_;
    // Receives the finished list as the last step, so a calculation that throws earlier leaves the
    // old list in place.
    std::shared_ptr<IBattleRoyalePlayerAmountToProgressMap> map_;
};

// The updater's view of the elimination: a player count for a progress, without knowing whether it
// had to be calculated first.
class IBattleRoyaleEliminationAlgorithm {
public:
    virtual ~IBattleRoyaleEliminationAlgorithm() = default;
    virtual std::int32_t GetPlayerAmountAtProgress(std::int32_t progress) = 0;
};

// Calculates on demand and then reads. A query can therefore write to the persisted state when no
// list is stored.
class BattleRoyaleEliminationAlgorithm final : public IBattleRoyaleEliminationAlgorithm {
public:
    BattleRoyaleEliminationAlgorithm(std::shared_ptr<IBattleRoyalePlayerAmountToProgressMap> map,
                                     std::shared_ptr<IBattleRoyalePlayerElimination> elimination)
        : map_(std::move(map)), elimination_(std::move(elimination)) {}
    std::int32_t GetPlayerAmountAtProgress(std::int32_t progress) override;

private:
    std::shared_ptr<IBattleRoyalePlayerAmountToProgressMap> map_;
    std::shared_ptr<IBattleRoyalePlayerElimination> elimination_;
};

// ---- runs -------------------------------------------------------------------------------------

class IBattleRoyaleProgression {
public:
    virtual ~IBattleRoyaleProgression() = default;
    // The operations rely on this to decide whether a run is open, so they never see a value
    // outside the enumeration.
    virtual BattleRoyaleProgressionState GetProgressionState() = 0;
    virtual void SetProgressionState(BattleRoyaleProgressionState value) = 0;
    virtual std::int32_t GetCurrentAttempt() = 0;
    virtual void SetCurrentAttempt(std::int32_t value) = 0;
    virtual std::int32_t GetProgress() = 0;
    virtual void SetProgress(std::int32_t value) = 0;
    virtual std::int32_t GetNumberOfPlayersInCurrentRun() = 0;
    virtual void SetNumberOfPlayersInCurrentRun(std::int32_t value) = 0;
    virtual std::int32_t ProgressRequiredForCompletion() = 0;
};

// A stored state outside the four reads as Ready, logged.
class BattleRoyaleProgression final : public IBattleRoyaleProgression {
public:
    BattleRoyaleProgression(std::shared_ptr<IBattleRoyalePersistedState> state,
                            std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data)
        : state_(std::move(state)), data_(std::move(data)) {}
    BattleRoyaleProgressionState GetProgressionState() override;
    // The value is written unchecked; the range is tested only on reading.
    void SetProgressionState(BattleRoyaleProgressionState value) override {
        state_->SetProgressionState(value);
    }
    std::int32_t GetCurrentAttempt() override { return state_->GetCurrentAttempt(); }
    void SetCurrentAttempt(std::int32_t value) override { state_->SetCurrentAttempt(value); }
    std::int32_t GetProgress() override { return state_->GetProgress(); }
    void SetProgress(std::int32_t value) override { state_->SetProgress(value); }
    std::int32_t GetNumberOfPlayersInCurrentRun() override {
        return state_->GetNumberOfPlayersInCurrentRun();
    }
    void SetNumberOfPlayersInCurrentRun(std::int32_t value) override {
        state_->SetNumberOfPlayersInCurrentRun(value);
    }
    // Comes from the settings and not from the save, so a changed configuration moves the goal of
    // a run already under way.
    std::int32_t ProgressRequiredForCompletion() override {
        return data_->GetProgressRequiredForCompletion();
    }

private:
    std::shared_ptr<IBattleRoyalePersistedState> state_;
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
};

// The listeners' side of the run events. The signals are returned by reference and belong to the
// implementing object, which must outlive their use.
class IBattleRoyaleEvents {
public:
    virtual ~IBattleRoyaleEvents() = default;
    virtual Engine::Signal<>& SprintStarted() = 0;
    virtual Engine::Signal<>& SprintFailed() = 0;
    // Raised for a normal win, for completion and for a return to Ready alike, so a listener has
    // to read the progression to tell them apart.
    virtual Engine::Signal<>& SprintUpdated() = 0;
    virtual Engine::Signal<>& SprintReset() = 0;
    // Carries the player's own share as it was handed out, not the whole prize.
    virtual Engine::Signal<GameItems::GameItemsPackage>& RewardsDistributed() = 0;
};

// The raising side, kept apart so that the operations depend only on what they need to announce.
class IBattleRoyaleEventsInvoker {
public:
    virtual ~IBattleRoyaleEventsInvoker() = default;
    virtual void InvokeSprintStarted() = 0;
    virtual void InvokeSprintFailed() = 0;
    virtual void InvokeSprintUpdated() = 0;
    virtual void InvokeSprintReset() = 0;
    virtual void InvokeRewardsDistributed(const GameItems::GameItemsPackage& package) = 0;
};

// Joins both sides over the same signals, so whatever is raised through one interface reaches the
// subscribers of the other.
class BattleRoyaleEvents final : public IBattleRoyaleEvents, public IBattleRoyaleEventsInvoker {
public:
    Engine::Signal<>& SprintStarted() override { return started_; }
    Engine::Signal<>& SprintFailed() override { return failed_; }
    Engine::Signal<>& SprintUpdated() override { return updated_; }
    Engine::Signal<>& SprintReset() override { return reset_; }
    Engine::Signal<GameItems::GameItemsPackage>& RewardsDistributed() override { return distributed_; }
    void InvokeSprintStarted() override { started_.Raise(); }
    void InvokeSprintFailed() override { failed_.Raise(); }
    void InvokeSprintUpdated() override { updated_.Raise(); }
    void InvokeSprintReset() override { reset_.Raise(); }
    void InvokeRewardsDistributed(const GameItems::GameItemsPackage& package) override {
        distributed_.Raise(package);
    }

private:
    Engine::Signal<> started_, failed_, updated_, reset_;
    Engine::Signal<GameItems::GameItemsPackage> distributed_;
};

class IBattleRoyaleRewards {
public:
    virtual ~IBattleRoyaleRewards() = default;
    // The undivided prize. Use GetFinalReward for what the player receives.
    virtual GameItems::GameItemsPackage GetRewards() = 0;
    virtual void TryToClaimRewards() = 0;
    // Computed from the current player count on each call, so it grows as players are eliminated
    // and drops back when a new run starts.
    virtual GameItems::GameItemsPackage GetFinalReward() = 0;
    virtual void ResetRewardsClaimed() = 0;
    virtual bool HasClaimedRewards() = 0;
    // Opens the claim. Until it is called TryToClaimRewards does nothing.
    virtual void ReadyToClaimReward() = 0;
};

// Holds the claim as two persisted flags, so a prize left open survives a restart and one already
// claimed is not given again.
class BattleRoyaleRewards final : public IBattleRoyaleRewards {
public:
    // Sent with each hand-out as the source of the items, next to the analytics tag below.
    static constexpr const char* SourceCategory = "BattleRoyale";
    static constexpr const char* AnalyticsTag = "battle-royale";

    BattleRoyaleRewards(std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data,
                        std::shared_ptr<IBattleRoyalePersistedState> state,
                        std::shared_ptr<IBattleRoyaleRewardGiver> giver,
                        std::shared_ptr<IBattleRoyaleEventsInvoker> events)
        : data_(std::move(data)), state_(std::move(state)), giver_(std::move(giver)),
          events_(std::move(events)) {}
    GameItems::GameItemsPackage GetRewards() override { return data_->GetRewardsPackage(); }
    // Marks the prize claimed before it is given, so an interrupted hand-out is never repeated.
    void TryToClaimRewards() override;
    // The first item shared among the players left (0 with none left); the others whole.
    GameItems::GameItemsPackage GetFinalReward() override;
    void ResetRewardsClaimed() override;
    bool HasClaimedRewards() override { return state_->GetRewardClaimed(); }
    // Does not look at the run state, so the caller has to make sure that the run was won.
    void ReadyToClaimReward() override { state_->SetReadyToClaimReward(true); }

private:
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    std::shared_ptr<IBattleRoyalePersistedState> state_;
    std::shared_ptr<IBattleRoyaleRewardGiver> giver_;
    std::shared_ptr<IBattleRoyaleEventsInvoker> events_;
};

class IBattleRoyaleSprintStarter {
public:
    virtual ~IBattleRoyaleSprintStarter() = default;
    // Does not ask whether a run is open: starting over one discards its progress and counts
    // another attempt.
    virtual void StartSprint() = 0;
};
class IBattleRoyaleSprintUpdater {
public:
    virtual ~IBattleRoyaleSprintUpdater() = default;
    // Counts one win, so it is to be called once for each level won. Outside an open run it
    // changes nothing.
    virtual void UpdateSprint() = 0;
};
class IBattleRoyaleSprintTerminator {
public:
    virtual ~IBattleRoyaleSprintTerminator() = default;
    // Ends an open run as failed; a run already completed or failed stays as it is.
    virtual void TerminateSprint() = 0;
};
class IBattleRoyaleSprintResetter {
public:
    virtual ~IBattleRoyaleSprintResetter() = default;
    virtual void ResetSprint() = 0;
};
// Offers the three steps of a run as one dependency. Virtual inheritance keeps a single base for
// each role if a class also takes that role by another path. Resetting is left out, since it
// belongs to the expiry of the cool-down.
class IBattleRoyaleSprintAggregate : public virtual IBattleRoyaleSprintStarter,
                                     public virtual IBattleRoyaleSprintUpdater,
                                     public virtual IBattleRoyaleSprintTerminator {};

// The reading side of the cool-down. It reports the timer as it stands, without aligning it to the
// save first.
class IBattleRoyaleCooldown {
public:
    virtual ~IBattleRoyaleCooldown() = default;
    virtual bool IsActive() = 0;
    virtual std::int32_t GetSecondsLeft() = 0;
};

// The controlling side, used by whatever starts, ends or waits for a cool-down.
class IBattleRoyaleCooldownLifetime {
public:
    virtual ~IBattleRoyaleCooldownLifetime() = default;
    // Raised when the timer runs out by itself; the Stop of Cooldown does not raise it.
    virtual Engine::Signal<>& Expired() = 0;
    // The end of the running cool-down, started with that duration when none runs.
    virtual std::int64_t Start(std::int32_t durationInSeconds) = 0;
    // Has no effect when no timer is running, so it can be called without asking first.
    virtual void Stop() = 0;
};

// Opens a run in a fixed order: clear the old claim, reset the counters, mark it InProgress, then
// calculate the eliminations.
class BattleRoyaleSprintStarter final : public IBattleRoyaleSprintStarter {
public:
    BattleRoyaleSprintStarter(std::shared_ptr<IBattleRoyaleRewards> rewards,
                              std::shared_ptr<IBattleRoyaleProgression> progression,
                              std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data,
                              std::shared_ptr<IBattleRoyalePlayerElimination> elimination)
        : rewards_(std::move(rewards)), progression_(std::move(progression)), data_(std::move(data)),
          elimination_(std::move(elimination)) {}
    void StartSprint() override;

private:
    std::shared_ptr<IBattleRoyaleRewards> rewards_;
    std::shared_ptr<IBattleRoyaleProgression> progression_;
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    std::shared_ptr<IBattleRoyalePlayerElimination> elimination_;
};

// Applies one win: takes the field size for it, raises the progress and then decides between
// continuing, completing and closing.
class BattleRoyaleSprintUpdater final : public IBattleRoyaleSprintUpdater {
public:
    BattleRoyaleSprintUpdater(std::shared_ptr<IBattleRoyaleProgression> progression,
                              std::shared_ptr<IBattleRoyaleEliminationAlgorithm> elimination,
                              std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature)
        : progression_(std::move(progression)), elimination_(std::move(elimination)),
          feature_(std::move(feature)) {}
    void UpdateSprint() override;

private:
    std::shared_ptr<IBattleRoyaleProgression> progression_;
    std::shared_ptr<IBattleRoyaleEliminationAlgorithm> elimination_;
    // Needed only for the question whether a run short of its goal should be closed.
    std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature_;
};

// Marks the run failed and, where the settings ask for it, starts the wait and stores its end so
// that it can be restored later.
class BattleRoyaleSprintTerminator final : public IBattleRoyaleSprintTerminator {
public:
    BattleRoyaleSprintTerminator(std::shared_ptr<IBattleRoyaleProgression> progression,
                                 std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data,
                                 std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown,
                                 std::shared_ptr<IBattleRoyalePersistedState> state)
        : progression_(std::move(progression)), data_(std::move(data)), cooldown_(std::move(cooldown)),
          state_(std::move(state)) {}
    void TerminateSprint() override;

private:
    std::shared_ptr<IBattleRoyaleProgression> progression_;
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    // Returns the end time that goes into the save, so the timer and the stored value agree.
    std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown_;
    std::shared_ptr<IBattleRoyalePersistedState> state_;
};

class BattleRoyaleSprintResetter final : public IBattleRoyaleSprintResetter {
public:
    explicit BattleRoyaleSprintResetter(std::shared_ptr<IBattleRoyaleProgression> progression)
        : progression_(std::move(progression)) {}
    // Changes only the state. Progress, player count and list keep the values of the failed run
    // until StartSprint overwrites them.
    void ResetSprint() override { progression_->SetProgressionState(BattleRoyaleProgressionState::Ready); }

private:
    std::shared_ptr<IBattleRoyaleProgression> progression_;
};

// Each runs its operation, then raises its event whether or not anything changed.
class BattleRoyaleSprintStarterWithEvent final : public IBattleRoyaleSprintStarter {
public:
    BattleRoyaleSprintStarterWithEvent(std::shared_ptr<IBattleRoyaleSprintStarter> inner,
                                       std::shared_ptr<IBattleRoyaleEventsInvoker> events)
        : inner_(std::move(inner)), events_(std::move(events)) {}
    void StartSprint() override {
        // Runs first, so listeners already find the new attempt number, the full crowd and the new
        // list.
        inner_->StartSprint();
        events_->InvokeSprintStarted();
    }

private:
    std::shared_ptr<IBattleRoyaleSprintStarter> inner_;
    std::shared_ptr<IBattleRoyaleEventsInvoker> events_;
};
class BattleRoyaleSprintUpdaterWithEvent final : public IBattleRoyaleSprintUpdater {
public:
    BattleRoyaleSprintUpdaterWithEvent(std::shared_ptr<IBattleRoyaleSprintUpdater> inner,
                                       std::shared_ptr<IBattleRoyaleEventsInvoker> events)
        : inner_(std::move(inner)), events_(std::move(events)) {}
    void UpdateSprint() override {
        // Progress, field size and state are all written before listeners are told.
        inner_->UpdateSprint();
        events_->InvokeSprintUpdated();
    }

private:
    std::shared_ptr<IBattleRoyaleSprintUpdater> inner_;
    std::shared_ptr<IBattleRoyaleEventsInvoker> events_;
};
class BattleRoyaleSprintTerminatorWithEvent final : public IBattleRoyaleSprintTerminator {
public:
    BattleRoyaleSprintTerminatorWithEvent(std::shared_ptr<IBattleRoyaleSprintTerminator> inner,
                                          std::shared_ptr<IBattleRoyaleEventsInvoker> events)
        : inner_(std::move(inner)), events_(std::move(events)) {}
    void TerminateSprint() override {
        // If a cool-down applies, its end is already stored when listeners hear of the failure.
        inner_->TerminateSprint();
        events_->InvokeSprintFailed();
    }

private:
    std::shared_ptr<IBattleRoyaleSprintTerminator> inner_;
    std::shared_ptr<IBattleRoyaleEventsInvoker> events_;
};
class BattleRoyaleSprintResetterWithEvent final : public IBattleRoyaleSprintResetter {
public:
    BattleRoyaleSprintResetterWithEvent(std::shared_ptr<IBattleRoyaleSprintResetter> inner,
                                        std::shared_ptr<IBattleRoyaleEventsInvoker> events)
        : inner_(std::move(inner)), events_(std::move(events)) {}
    void ResetSprint() override {
        // Listeners find the run Ready, so one of them may start the next run directly.
        inner_->ResetSprint();
        events_->InvokeSprintReset();
    }

private:
    std::shared_ptr<IBattleRoyaleSprintResetter> inner_;
    std::shared_ptr<IBattleRoyaleEventsInvoker> events_;
};

// Forwards each step unchanged. The events come from the decorated steps passed in; plain ones
// would run silently.
class BattleRoyaleSprintAggregate final : public IBattleRoyaleSprintAggregate {
public:
    BattleRoyaleSprintAggregate(std::shared_ptr<IBattleRoyaleSprintStarter> starter,
                                std::shared_ptr<IBattleRoyaleSprintUpdater> updater,
                                std::shared_ptr<IBattleRoyaleSprintTerminator> terminator)
        : starter_(std::move(starter)), updater_(std::move(updater)), terminator_(std::move(terminator)) {}
    void StartSprint() override { starter_->StartSprint(); }
    void UpdateSprint() override { updater_->UpdateSprint(); }
    void TerminateSprint() override { terminator_->TerminateSprint(); }

private:
    std::shared_ptr<IBattleRoyaleSprintStarter> starter_;
    std::shared_ptr<IBattleRoyaleSprintUpdater> updater_;
    std::shared_ptr<IBattleRoyaleSprintTerminator> terminator_;
};

// ---- cool-down and time -----------------------------------------------------------------------

// The persistent timer "attempt_failed": the cool-down runs exactly while it exists.
class Cooldown final : public IBattleRoyaleCooldown, public IBattleRoyaleCooldownLifetime {
public:
    // Also the key under which the timer is found again. With a different text, a cool-down
    // already running under the old one would no longer be recognised.
    static constexpr const char* TIMER_IDENTIFIER = "attempt_failed";

    // Subscribes to the tracker straight away, so the tracker has to be non-null. The callback
    // holds a pointer to this object, which must therefore stay in place.
    explicit Cooldown(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker);
    bool IsActive() override;
    std::int32_t GetSecondsLeft() override;
    Engine::Signal<>& Expired() override { return expired_; }
    std::int64_t Start(std::int32_t durationInSeconds) override;
    void Stop() override;

private:
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker_;
    Engine::Signal<> expired_;
    // Declared after the signal and so destroyed before it, because the callback behind it raises
    // that signal.
    Engine::Subscription timerExpired_;
};

using UnixNow = std::function<std::int64_t()>;

class IBattleRoyaleCooldownAligner {
public:
    virtual ~IBattleRoyaleCooldownAligner() = default;
    // Runs before each cool-down query, so repeated calls have to be harmless: an end already
    // handled is skipped.
    virtual void Align() = 0;
};

// Rebuilds the timer from the stored end (a save from another device), once per stored end and
// process; the time left is clamped to the configured duration.
class BattleRoyaleCooldownAligner final : public IBattleRoyaleCooldownAligner {
public:
    BattleRoyaleCooldownAligner(std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature,
                                std::shared_ptr<IBattleRoyaleProgression> progression,
                                std::shared_ptr<IBattleRoyalePersistedState> state,
                                std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data,
                                std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown, UnixNow now)
        : feature_(std::move(feature)), progression_(std::move(progression)), state_(std::move(state)),
          data_(std::move(data)), cooldown_(std::move(cooldown)), now_(std::move(now)) {}
    void Align() override;

private:
    std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature_;
    // The timer is rebuilt only while this reports Failed; in other states a stored end is
    // ignored.
    std::shared_ptr<IBattleRoyaleProgression> progression_;
    std::shared_ptr<IBattleRoyalePersistedState> state_;
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown_;
    // Returns Unix seconds, the same unit as the stored end. It is passed in so that the time can
    // be controlled from outside.
    UnixNow now_;
    // Kept in memory only, so a new process aligns once more. The starting 0 cannot match a usable
    // end, since ends below 1 are turned away first.
    std::int64_t lastAlignedCooldownEndUnixTime_ = 0;
};

// Answers two separate countdowns: GetSecondsLeft is for the event itself, the two cool-down
// queries are for the wait after a failure.
class IBattleRoyaleTime {
public:
    virtual ~IBattleRoyaleTime() = default;
    virtual std::int32_t GetSecondsLeft() = 0;
    virtual bool HasActiveCooldownTimer() = 0;
    virtual std::int32_t GetCooldownTimeInSeconds() = 0;
    // Ends the wait early. It does not ready the run, since only an expiry leads to the reset.
    virtual void ResetCooldown() = 0;
};

// The feature countdown, the aligned cool-down queries and the cool-down clearing in one.
class BattleRoyaleTime final : public IBattleRoyaleTime {
public:
    // Takes the concrete Cooldown because it needs the queries of one interface and Stop from the
    // other, on the same object.
    BattleRoyaleTime(std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature,
                     std::shared_ptr<IBattleRoyaleCooldownAligner> aligner,
                     std::shared_ptr<Cooldown> cooldown, std::shared_ptr<IBattleRoyalePersistedState> state)
        : feature_(std::move(feature)), aligner_(std::move(aligner)), cooldown_(std::move(cooldown)),
          state_(std::move(state)) {}
    // Without an active feature the answer is 0 and the feature's own countdown is not asked.
    std::int32_t GetSecondsLeft() override {
        return feature_->HasActiveFeature() ? feature_->GetSecondsLeft() : 0;
    }
    // Not a pure query: aligning may restart the timer and clear a stored end that has passed.
    bool HasActiveCooldownTimer() override;
    std::int32_t GetCooldownTimeInSeconds() override;
    void ResetCooldown() override;

private:
    std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature_;
    std::shared_ptr<IBattleRoyaleCooldownAligner> aligner_;
    std::shared_ptr<Cooldown> cooldown_;
    std::shared_ptr<IBattleRoyalePersistedState> state_;
};

// A cool-down never carries over between feature instances; its expiry readies the run.
class CooldownEventHandler final {
public:
    // All reactions are set up here and the object has no other methods, so keeping it alive is
    // all a caller does. Null feature events are accepted; then only the expiry is handled.
    CooldownEventHandler(std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown,
                         std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature,
                         std::shared_ptr<IBattleRoyaleSprintResetter> resetter,
                         std::shared_ptr<IBattleRoyaleFeatureEvents> featureEvents,
                         std::shared_ptr<IBattleRoyalePersistedState> state);

private:
    std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown_;
    std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature_;
    std::shared_ptr<IBattleRoyaleSprintResetter> resetter_;
    std::shared_ptr<IBattleRoyalePersistedState> state_;
    // The callbacks use this object, so the subscriptions are kept with it and end with its
    // lifetime.
    Engine::Subscription activated_, deactivated_, expired_;
};

// ---- cheats and composers ---------------------------------------------------------------------

class BattleRoyaleCheats final {
public:
    // With a querier, a success is only made up while an event runs: the sprint is drawn from its
    // settings.
    BattleRoyaleCheats(std::shared_ptr<IBattleRoyalePersistedState> state,
                       std::shared_ptr<IBattleRoyaleSprintStarter> starter,
                       std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> featureQuerier = nullptr)
        : state_(std::move(state)), starter_(std::move(starter)), featureQuerier_(std::move(featureQuerier)) {
    }
    // Written without limits. The number also divides the prize, so 0 here makes the first item's
    // amount 0.
    void SetCurrentNumberOfPlayers(std::int32_t numberOfPlayers) {
        state_->SetNumberOfPlayersInCurrentRun(numberOfPlayers);
    }
    // Sets the number of wins directly. Completion is not tested until the next update, which adds
    // one to this value first.
    void SetCurrentSuccessIndex(std::int32_t successIndex) { state_->SetProgress(successIndex); }
    void SetSuccess();

private:
    std::shared_ptr<IBattleRoyalePersistedState> state_;
    // Used so that a made-up success begins as a proper run, with a fresh list of eliminations.
    std::shared_ptr<IBattleRoyaleSprintStarter> starter_;
    std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> featureQuerier_;
};

// Developer console group "BattleRoyale" over the cheats of the composed sprint system. Commands
// run before a sprint system exists, or after it is gone, change nothing.
class BattleRoyaleCommands final {
public:
    // There is nothing to instantiate: console commands are plain static functions that find their
    // target through the injected pointer.
    BattleRoyaleCommands() = delete;
    static void Inject(std::shared_ptr<BattleRoyaleCheats> cheats);
    static void SetSuccess();
    static void SetCurrentNumberOfPlayers(std::int32_t numberOfPlayers);
    static void SetSuccessIndex(std::int32_t successIndex);

private:
    // Weak, so the console does not keep a sprint system's cheats alive. The pointer is shared by
    // the whole process, so the commands reach one system at a time.
    static inline std::weak_ptr<BattleRoyaleCheats> cheats_;
};

// The commands exist only in a development build.
void RegisterBattleRoyaleCommandTypes(ReflectionUtilities::TypeRegistry& registry, bool developmentBuild);
// Takes the flag from the current build; the overload above lets a caller decide it.
void RegisterBattleRoyaleCommandTypes(ReflectionUtilities::TypeRegistry& registry);

// Composes the parts that can work without a sprint: progression, cool-down and time queries. The
// objects are created in the constructor and read from the public members.
class BattleRoyaleSystem final : public SystemComposition::ISystemComposer {
public:
    BattleRoyaleSystem(std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> featureQuerier,
                       std::shared_ptr<IBattleRoyaleFeatureDataRetriever> featureDataRetriever,
                       std::shared_ptr<IBattleRoyalePersistedState> persistedState,
                       std::shared_ptr<TimeTracking::ITimeTracker> timeTracker, UnixNow now = nullptr);

    std::shared_ptr<IBattleRoyaleProgression> progression;
    std::shared_ptr<IBattleRoyaleTime> time;
    // The same object as behind the time queries. Pass this one to the sprint system, or a
    // cool-down started there will not show up in them.
    std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldownLifetime;
};

// Composes the operations of a run around an existing progression and cool-down. Both systems have
// to use the same persisted state, because the parts meet only there.
class BattleRoyaleSprintSystem final : public SystemComposition::ISystemComposer {
public:
    // The two random sources default to the engine's; a replay passes seeded ones.
    BattleRoyaleSprintSystem(std::shared_ptr<IBattleRoyaleRewardGiver> rewardGiver,
                             std::shared_ptr<IBattleRoyaleFeatureDataRetriever> featureDataRetriever,
                             std::shared_ptr<IBattleRoyaleProgression> progression,
                             std::shared_ptr<IBattleRoyaleUpcomingLevelsRepository> upcomingLevelsRepository,
                             std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> featureQuerier,
                             std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown,
                             std::shared_ptr<IBattleRoyalePersistedState> persistedState,
                             std::shared_ptr<IBattleRoyaleFeatureEvents> featureEvents,
                             std::shared_ptr<Random::IRandom> levelWeightRandom = nullptr,
                             std::shared_ptr<Random::IRandom> finalAmountRandom = nullptr);

    std::shared_ptr<IBattleRoyaleRewards> rewards;
    // Subscribe here for the outcome of operations run through the aggregate below.
    std::shared_ptr<IBattleRoyaleEvents> battleRoyaleEvents;
    // Built from the decorated steps, so each call through it also raises its event.
    std::shared_ptr<IBattleRoyaleSprintAggregate> battleRoyaleSprintAggregate;
    // Created in every build; only the console access to it is limited to development builds.
    std::shared_ptr<BattleRoyaleCheats> cheats;

private:
    // Not used after construction, but it has to live as long as the system for an expired
    // cool-down to ready the run.
    std::shared_ptr<CooldownEventHandler> cooldownEventHandler_;
};

} // namespace KorvaneModules::BattleRoyale
