/*
 * Plays a run from start to prize. Starting one draws a weight for each upcoming level and a final
 * field size, and turns them into a stored list of players left after each win; later wins read
 * that list back. The persisted state is what the pieces share, so getters read it afresh instead
 * of caching run data. A start has to come before updates and terminations, because both return at
 * once unless the state is InProgress. A failure may start a timer and store its end, from which
 * the aligner can rebuild the timer before a cool-down query. The two composers at the end wire
 * the objects together.
 */
#include "liveops/battle_royale/BattleRoyale.h"

#include "base/build/DevelopmentBuild.h"
#include "base/logging/Log.h"
#include "base/random/EngineRandom.h"
#include "base/random/IRandom.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "foundation/timers/TimeTracker.h"
#include "foundation/timers/Timer.h"
#include "liveops/battle_royale/LogCategory.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace KorvaneModules::BattleRoyale {

namespace {

using KorvaneLogging::Log;

// Whole seconds of the wall clock, so a value can be compared with an end time stored by an
// earlier process. A steady clock would not do, because its readings mean nothing after a restart.
std::int64_t SystemUnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// ---- elimination ------------------------------------------------------------------------------

std::int32_t LevelWeightRetrieverFromConfig::GetWeight(const BattleRoyaleLevel& level) {
    // Held as a local copy for the whole loop, because the entries are read by reference.
    const EliminationAlgorithmPrecalculatedSettings settings = data_->GetEliminationAlgorithmSettings();
    for (const LevelTypeEliminationWeights& entry : settings.LevelTypeEliminationWeights) {
        if (entry.LevelType.value_or("") != level.Type) continue;
        // A matching entry without a range uses the defaults of WeightRange, not the 1 at the
        // bottom, which is for types with no entry.
        const WeightRange range = entry.WeightRange ? *entry.WeightRange : WeightRange();
        // An inverted range would make the draw undefined: it draws its lower bound.
        const std::int32_t max = std::max(range.MinWeight, range.MaxWeight);
        // Equal bounds return without a draw, so they do not advance a seeded source. The upper
        // bound of Range is exclusive, as the pool index in CalculateFinalPlayerAmount needs: 2 to
        // 5 draws 2, 3 or 4. An inverted 5 to 2 becomes 5 to 5 and gives 5.
        return range.MinWeight == max ? range.MinWeight : random_->Range(range.MinWeight, max);
    }
    // An unlisted type still weighs 1, so its level takes a share of the eliminations.
    return 1;
}

// The progress passed in is the level's index in the upcoming list. Every fallback is 1, which
// leaves the level's weight as it was drawn.
std::int32_t ProgressWeightMultiplierRepositoryFromConfig::GetWeight(std::int32_t progress) {
    const EliminationAlgorithmPrecalculatedSettings settings = data_->GetEliminationAlgorithmSettings();
    if (!settings.ProgressEliminationWeightMultipliers ||
        !settings.ProgressEliminationWeightMultipliers->WeightMultipliers)
        return 1;
    // Refers into the local settings copy above, so it must not outlive this call.
    const std::vector<std::int32_t>& multipliers =
        *settings.ProgressEliminationWeightMultipliers->WeightMultipliers;
    // Levels beyond the configured list stay unscaled: with the multipliers 1 and 2, index 2 gives
    // 1.
    return progress >= 0 && progress < static_cast<std::int32_t>(multipliers.size()) ? multipliers[progress]
                                                                                     : 1;
}

LevelWeightsResult
BattleRoyaleCombinedLevelWeightsCalculator::Calculate(const std::vector<BattleRoyaleLevel>& levels) {
    LevelWeightsResult result;
    // Weights are pushed in level order, because the index is later read as the progress of that
    // level.
    for (const BattleRoyaleLevel& level : levels) {
        const std::int32_t weight = weights_->GetWeight(level);
        result.LevelWeights.push_back(weight);
        result.TotalWeight += weight;
    }
    return result;
}

LevelWeightsResult BattleRoyaleCombinedLevelWeightsCalculatorWithWeightedProgress::Calculate(
    const std::vector<BattleRoyaleLevel>& levels) {
    LevelWeightsResult result = decoratee_->Calculate(levels);
    // The inner total belongs to the unscaled weights and has to be rebuilt. Weights 2 and 3 with
    // multipliers 1 and 4 become 2 and 12, so the total is 14 and no longer 5.
    result.TotalWeight = 0;
    for (std::size_t i = 0; i < result.LevelWeights.size(); ++i) {
        result.LevelWeights[i] *= multipliers_->GetWeight(static_cast<std::int32_t>(i));
        result.TotalWeight += result.LevelWeights[i];
    }
    return result;
}

std::int32_t BattleRoyaleFinalPlayerAmountCalculator::CalculateFinalPlayerAmount() {
    // Each size is repeated as often as its weight, so a uniform index gives a weighted draw: size
    // 10 with weight 1 and size 20 with weight 3 make 10, 20, 20, 20. A weight of zero or less
    // adds nothing. The pool grows with the sum of the weights, so large weights cost memory.
    std::vector<std::int32_t> pool;
    // Binding the loop to a member of the returned temporary keeps the whole settings object alive
    // until the loop ends.
    for (const FinalPlayersAmountWeight& candidate :
         data_->GetEliminationAlgorithmSettings().FinalPlayersAmounts)
        for (std::int32_t i = 0; i < candidate.Weight; ++i)
            pool.push_back(candidate.AmountOfPlayers);
    if (pool.empty()) {
        Log::Error(BattleRoyaleLogCategory::Instance(), [] {
            return std::string("Battle royale final field sizes have no positive weight: the run ends on its "
                               "starting crowd");
        });
        // With the final size equal to the starting crowd, the distribution has nothing to divide
        // and each entry stays at that number.
        return data_->GetStartingNumberOfPlayers();
    }
    return pool[static_cast<std::size_t>(random_->Range(0, static_cast<std::int32_t>(pool.size())))];
}

std::vector<std::int32_t> BattleRoyalePlayerAmountDistributionCalculator::Calculate(
    const PlayerAmountDistributionCalculationData& data) {
    // Drawn once before the loop, because each step is a fraction of the same difference between
    // the start and the final size.
    const std::int32_t finalAmount = finalAmount_->CalculateFinalPlayerAmount();
    // Running count after each win. From 100 to 10 with weights 1, 2 and 3 the steps are -15, -30
    // and -45, which gives 85, 55 and 10.
    std::int32_t left = data.InitialPlayerAmount;
    std::vector<std::int32_t> map;
    map.reserve(data.LevelWeights.size());
    for (const std::int32_t weight : data.LevelWeights) {
        // A total of 0 would divide into NaN: every step is then 0.
        if (data.TotalLevelWeight != 0) {
            // The difference is negative when the field shrinks, so the share is added to the
            // count, not subtracted.
            const float share = static_cast<float>(weight) / static_cast<float>(data.TotalLevelWeight) *
                                static_cast<float>(finalAmount - data.InitialPlayerAmount);
            // Casting a non-finite value to an integer is undefined, hence the check. The
            // nearbyint call follows the current rounding mode; in the default mode -2.5 becomes
            // -2.
            if (std::isfinite(share))
                left += static_cast<std::int32_t>(std::nearbyint(static_cast<double>(share)));
        }
        map.push_back(left);
    }
    // Separate rounding can miss the target: from 100 to 90 with three equal weights each step is
    // -3.33, rounded to -3, which ends on 91. The last entry is therefore set to 90.
    if (!map.empty()) map.back() = finalAmount;
    return map;
}

std::int32_t BattleRoyalePlayerAmountToProgressMap::GetPlayerAmountAtProgress(std::int32_t progress) {
    // Read once, so that the size check and the element come from the same list.
    const std::vector<std::int32_t> map = state_->GetPlayerAmountToProgressMap();
    if (progress < 0 || map.empty()) return data_->GetStartingNumberOfPlayers();
    return progress < static_cast<std::int32_t>(map.size()) ? map[progress] : map.back();
}

void BattleRoyalePlayerElimination::Calculate() {
    const std::int32_t required = data_->GetProgressRequiredForCompletion();
    const std::int32_t start = data_->GetStartingNumberOfPlayers();
    // Asks for as many levels as there are wins to score, so the stored list gets one entry for
    // each win. All level weights are drawn before the final size, which matters if both draws
    // share one random source.
    const LevelWeightsResult weights = weights_->Calculate(levels_->GetUpcomingLevels(required));
    map_->SetNewDistribution(distribution_->Calculate({start, weights.LevelWeights, weights.TotalWeight}));
}

std::int32_t BattleRoyaleEliminationAlgorithm::GetPlayerAmountAtProgress(std::int32_t progress) {
    // StartSprint normally stores the list; this covers a run whose saved state has none. If the
    // new list is empty too, the answer is the starting crowd and the next query calculates again.
    if (!map_->HasMap()) elimination_->Calculate();
    return map_->GetPlayerAmountAtProgress(progress);
}

// ---- runs -------------------------------------------------------------------------------------

BattleRoyaleProgressionState BattleRoyaleProgression::GetProgressionState() {
    const BattleRoyaleProgressionState stored = state_->GetProgressionState();
    // Compared as a plain integer, because a saved value need not match an enumerator.
    const int value = static_cast<int>(stored);
    // Relies on the enumerators running from 0 without gaps and on Failed being the last. A state
    // added after it would be read as Ready until this bound is moved.
    if (value >= 0 && value <= static_cast<int>(BattleRoyaleProgressionState::Failed)) return stored;
    Log::Error(BattleRoyaleLogCategory::Instance(), [value] {
        return "Battle royale run state " + std::to_string(value) + " is unknown: read as Ready";
    });
    // The stored value is not corrected here, so the error is logged again on each read until a
    // state is written.
    return BattleRoyaleProgressionState::Ready;
}

void BattleRoyaleRewards::TryToClaimRewards() {
    // Both flags have to agree, so a second call after a claim gives nothing and raises no event.
    if (!state_->GetReadyToClaimReward() || state_->GetRewardClaimed()) return;
    state_->SetRewardClaimed(true);
    // Depends on the player count of the finished run, so the claim has to come before StartSprint
    // resets that count and the flags.
    const GameItems::GameItemsPackage package = GetFinalReward();
    ItemDetails details;
    details.SourceCategory = SourceCategory;
    details.AnalyticsTag = AnalyticsTag;
    details.Items = package.Items;
    // Without a giver the prize still counts as claimed and the event is still raised.
    if (giver_) giver_->Give(details);
    events_->InvokeRewardsDistributed(package);
}

GameItems::GameItemsPackage BattleRoyaleRewards::GetFinalReward() {
    const GameItems::GameItemsPackage pool = GetRewards();
    GameItems::GameItemsPackage share;
    // Only the id and the items are carried over into the share.
    share.Id = pool.Id;
    share.Items = pool.Items;
    if (share.Items.empty()) return share;
    const std::int32_t players = state_->GetNumberOfPlayersInCurrentRun();
    // Integer division drops the remainder: 1000 among 7 players gives 142 each. The check for 0
    // avoids a division by zero.
    share.Items.front().Amount = players == 0 ? 0 : share.Items.front().Amount / players;
    return share;
}

void BattleRoyaleRewards::ResetRewardsClaimed() {
    // Readiness goes first because each setter persists at once. In the other order, an
    // interruption between the two writes would leave a prize that was already claimed open to be
    // claimed again.
    state_->SetReadyToClaimReward(false);
    state_->SetRewardClaimed(false);
}

void BattleRoyaleSprintStarter::StartSprint() {
    // A prize of the previous run that is still unclaimed lapses here.
    rewards_->ResetRewardsClaimed();
    progression_->SetCurrentAttempt(progression_->GetCurrentAttempt() + 1);
    progression_->SetProgress(0);
    progression_->SetNumberOfPlayersInCurrentRun(data_->GetStartingNumberOfPlayers());
    progression_->SetProgressionState(BattleRoyaleProgressionState::InProgress);
    // Replaces the list of the previous run. Without this HasMap would still be true and the new
    // run would follow the old eliminations.
    elimination_->Calculate();
}

void BattleRoyaleSprintUpdater::UpdateSprint() {
    if (progression_->GetProgressionState() != BattleRoyaleProgressionState::InProgress) return;
    // The progress before this win is the index of its entry: the first win reads entry 0 and then
    // stores progress 1.
    const std::int32_t before = progression_->GetProgress();
    progression_->SetNumberOfPlayersInCurrentRun(elimination_->GetPlayerAmountAtProgress(before));
    progression_->SetProgress(before + 1);
    // Completion is tested before deactivation, so a last win still completes the run while the
    // feature is shutting down. A win short of the goal then sends the run back to Ready.
    if (before + 1 >= progression_->ProgressRequiredForCompletion())
        progression_->SetProgressionState(BattleRoyaleProgressionState::Completed);
    else if (feature_->ShouldDeactivateFeature())
        progression_->SetProgressionState(BattleRoyaleProgressionState::Ready);
}

void BattleRoyaleSprintTerminator::TerminateSprint() {
    if (progression_->GetProgressionState() != BattleRoyaleProgressionState::InProgress) return;
    // Written before the cool-down, since the aligner only acts on a Failed run. Without a
    // cool-down the run stays Failed until another start.
    progression_->SetProgressionState(BattleRoyaleProgressionState::Failed);
    if (data_->IsCooldownTimerEnabled())
        state_->SetCooldownEndUnixTime(cooldown_->Start(data_->GetCooldownTimeDuration()));
}

// ---- cool-down and time -----------------------------------------------------------------------

Cooldown::Cooldown(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker)
    : timeTracker_(std::move(timeTracker)) {
    timerExpired_ = timeTracker_->SubscribeTimerExpired([this](std::shared_ptr<TimeTracking::ITimer> timer) {
        // The tracker reports the expiry of other timers through the same signal, so they are
        // filtered out by identifier.
        if (timer && timer->GetIdentifier() == TIMER_IDENTIFIER) expired_.Raise();
    });
}

bool Cooldown::IsActive() {
    return timeTracker_->HasTimer(TIMER_IDENTIFIER);
}

std::int32_t Cooldown::GetSecondsLeft() {
    std::shared_ptr<TimeTracking::ITimer> timer = timeTracker_->GetTimer(TIMER_IDENTIFIER);
    return timer ? static_cast<std::int32_t>(timer->GetTimeLeftInSeconds()) : 0;
}

std::int64_t Cooldown::Start(std::int32_t durationInSeconds) {
    // A running timer keeps its own duration and the argument is ignored. To change the duration,
    // call Stop first, as the aligner does.
    if (!timeTracker_->HasTimer(TIMER_IDENTIFIER))
        timeTracker_->AddTimer(TIMER_IDENTIFIER, durationInSeconds);
    std::shared_ptr<TimeTracking::ITimer> timer = timeTracker_->GetTimer(TIMER_IDENTIFIER);
    // Taken from the timer, not from the argument: started at 1000 with 300 seconds it gives 1300,
    // also when asked again later. A result of 0 reads as no stored end.
    return timer ? timer->GetTimeStarted() + timer->GetDuration() : 0;
}

void Cooldown::Stop() {
    if (std::shared_ptr<TimeTracking::ITimer> timer = timeTracker_->GetTimer(TIMER_IDENTIFIER))
        timeTracker_->RemoveTimer(timer);
}

void BattleRoyaleCooldownAligner::Align() {
    if (!feature_->HasActiveFeature() ||
        progression_->GetProgressionState() != BattleRoyaleProgressionState::Failed)
        return;
    const std::int64_t end = state_->GetCooldownEndUnixTime();
    // Ends below 1 mean that none is stored. Skipping an end already handled keeps repeated
    // queries from restarting the timer each time.
    if (end < 1 || end == lastAlignedCooldownEndUnixTime_) return;
    // Remembered before the work, so the branch for a passed end counts as handled too. The first
    // query after a failure also gets past the check above and swaps the fresh timer for one with
    // the seconds still left.
    lastAlignedCooldownEndUnixTime_ = end;
    const std::int64_t secondsLeft = end - now_();
    // An end that has passed is cleared without starting a timer; the progression state is not
    // touched here.
    if (secondsLeft < 1) {
        state_->SetCooldownEndUnixTime(0);
        return;
    }
    // A stored end further off than the configured cool-down (a clock or save gone wrong) waits no
    // longer than the cool-down itself.
    const std::int64_t clamped =
        std::min<std::int64_t>(secondsLeft, std::max(0, data_->GetCooldownTimeDuration()));
    // Needed because Start would otherwise keep the old timer and ignore the new duration.
    cooldown_->Stop();
    // With 5000 seconds left and a configured 1800 it runs 1800; with 600 left it runs 600. The
    // limit is itself a 32-bit number, so the cast loses nothing.
    cooldown_->Start(static_cast<std::int32_t>(clamped));
}

bool BattleRoyaleTime::HasActiveCooldownTimer() {
    // Without this, a cool-down known only from the save would be reported as absent.
    aligner_->Align();
    return cooldown_->IsActive();
}

std::int32_t BattleRoyaleTime::GetCooldownTimeInSeconds() {
    aligner_->Align();
    return cooldown_->GetSecondsLeft();
}

void BattleRoyaleTime::ResetCooldown() {
    cooldown_->Stop();
    // Clearing the stored end as well keeps a later Align from rebuilding the timer. With no
    // active feature the end is left as it is.
    if (feature_->HasActiveFeature()) state_->SetCooldownEndUnixTime(0);
}

CooldownEventHandler::CooldownEventHandler(std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown,
                                           std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature,
                                           std::shared_ptr<IBattleRoyaleSprintResetter> resetter,
                                           std::shared_ptr<IBattleRoyaleFeatureEvents> featureEvents,
                                           std::shared_ptr<IBattleRoyalePersistedState> state)
    : cooldown_(std::move(cooldown)), feature_(std::move(feature)), resetter_(std::move(resetter)),
      state_(std::move(state)) {
    if (featureEvents) {
        // Stops the timer only; the stored end is not cleared here.
        activated_ = featureEvents->FeatureActivated().Subscribe([this] { cooldown_->Stop(); });
        deactivated_ = featureEvents->FeatureDeactivated().Subscribe([this] { cooldown_->Stop(); });
    }
    // The cool-down is used without a null check, unlike the feature events, so it has to be
    // supplied.
    expired_ = cooldown_->Expired().Subscribe([this] {
        // An expiry while the feature is off or inactive leaves both the stored end and the run
        // state alone.
        if (!feature_->FeatureEnabled() || !feature_->HasActiveFeature()) return;
        // Cleared before the reset, so that listeners to the reset event no longer find a stored
        // end.
        state_->SetCooldownEndUnixTime(0);
        resetter_->ResetSprint();
    });
}

// ---- cheats and composers ---------------------------------------------------------------------

void BattleRoyaleCommands::Inject(std::shared_ptr<BattleRoyaleCheats> cheats) {
    // A later call redirects the commands to the newer cheats object.
    cheats_ = std::move(cheats);
}

void BattleRoyaleCommands::SetSuccess() {
    // Locking keeps the cheats alive until the command has finished.
    if (auto live = cheats_.lock()) live->SetSuccess();
}

void BattleRoyaleCommands::SetCurrentNumberOfPlayers(std::int32_t numberOfPlayers) {
    if (auto live = cheats_.lock()) live->SetCurrentNumberOfPlayers(numberOfPlayers);
}

void BattleRoyaleCommands::SetSuccessIndex(std::int32_t successIndex) {
    if (auto live = cheats_.lock()) live->SetCurrentSuccessIndex(successIndex);
}

void RegisterBattleRoyaleCommandTypes(ReflectionUtilities::TypeRegistry& registry, bool developmentBuild) {
    if (!developmentBuild) return;
    using ReflectionUtilities::Attr;
    using RuntimeConsole::ConsoleCommand;
    constexpr auto None = RuntimeConsole::ConsoleCommandOptions::None;
    constexpr const char* kGroup = "BattleRoyale";
    using C = BattleRoyaleCommands;
    // Command names are given as text, separately from the C++ functions, so renaming a function
    // does not rename its command.
    registry.Assembly("com.zarozudidado.battleroyale")
        .Class<C>("KorvaneModules.BattleRoyale.BattleRoyaleCommands")
        .Static()
        .StaticMethod("SetSuccess", &C::SetSuccess,
                      {.Attributes = {Attr(ConsoleCommand(kGroup, "SetSuccess", "Set to success", None))}})
        .StaticMethod("SetCurrentNumberOfPlayers", &C::SetCurrentNumberOfPlayers,
                      {.Parameters = {"numberOfPlayers"},
                       .Attributes = {Attr(ConsoleCommand(kGroup, "SetCurrentNumberOfPlayers",
                                                          "Sets current number of players", None))}})
        .StaticMethod("SetSuccessIndex", &C::SetSuccessIndex,
                      {.Parameters = {"successIndex"},
                       .Attributes = {Attr(ConsoleCommand(kGroup, "SetSuccessIndex",
                                                          "Sets current number of successes", None))}});
}

void RegisterBattleRoyaleCommandTypes(ReflectionUtilities::TypeRegistry& registry) {
    RegisterBattleRoyaleCommandTypes(registry, Brisevale::Build::IsDevelopmentBuild());
}

void BattleRoyaleCheats::SetSuccess() {
    if (featureQuerier_ && !featureQuerier_->HasActiveFeature()) {
        Log::Warning(BattleRoyaleLogCategory::Instance(),
                     [] { return std::string("SetSuccess: no battle royale is running"); });
        return;
    }
    // Has to come first, because it sets progress to 0 and the player count to the starting crowd.
    // With the starter of the composed system, SprintStarted is raised before the two values below
    // are written.
    starter_->StartSprint();
    state_->SetNumberOfPlayersInCurrentRun(6);
    // Written past the updater, so the run stays InProgress even if 6 reaches the goal. The next
    // update reads entry 6 of the list and stores progress 7.
    state_->SetProgress(6);
}

BattleRoyaleSystem::BattleRoyaleSystem(
    std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> featureQuerier,
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> featureDataRetriever,
    std::shared_ptr<IBattleRoyalePersistedState> persistedState,
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker, UnixNow now) {
    progression = std::make_shared<BattleRoyaleProgression>(persistedState, featureDataRetriever);
    // The constructor subscribes to the tracker at once, so the tracker must not be null.
    auto cooldown = std::make_shared<Cooldown>(std::move(timeTracker));
    auto aligner = std::make_shared<BattleRoyaleCooldownAligner>(
        featureQuerier, progression, persistedState, featureDataRetriever, cooldown,
        now ? std::move(now) : UnixNow(&SystemUnixNow));
    // The time queries and the public lifetime share one Cooldown, so a cool-down started by the
    // terminator shows up in the queries.
    time = std::make_shared<BattleRoyaleTime>(featureQuerier, aligner, cooldown, persistedState);
    cooldownLifetime = cooldown;
}

BattleRoyaleSprintSystem::BattleRoyaleSprintSystem(
    std::shared_ptr<IBattleRoyaleRewardGiver> rewardGiver,
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> featureDataRetriever,
    std::shared_ptr<IBattleRoyaleProgression> progression,
    std::shared_ptr<IBattleRoyaleUpcomingLevelsRepository> upcomingLevelsRepository,
    std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> featureQuerier,
    std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown,
    std::shared_ptr<IBattleRoyalePersistedState> persistedState,
    std::shared_ptr<IBattleRoyaleFeatureEvents> featureEvents,
    std::shared_ptr<Random::IRandom> levelWeightRandom, std::shared_ptr<Random::IRandom> finalAmountRandom) {
    // One object is both the raising side for the operations and the public signals.
    auto events = std::make_shared<BattleRoyaleEvents>();
    battleRoyaleEvents = events;
    rewards = std::make_shared<BattleRoyaleRewards>(featureDataRetriever, persistedState,
                                                    std::move(rewardGiver), events);
    // Each missing source gets its own engine random, so a caller can fix one draw and leave the
    // other free.
    auto levelWeights = std::make_shared<LevelWeightRetrieverFromConfig>(
        featureDataRetriever,
        levelWeightRandom ? std::move(levelWeightRandom) : std::make_shared<Random::EngineRandom>());
    auto multipliers = std::make_shared<ProgressWeightMultiplierRepositoryFromConfig>(featureDataRetriever);
    // The multipliers wrap the plain calculator, since they scale weights that are already drawn.
    auto weights = std::make_shared<BattleRoyaleCombinedLevelWeightsCalculatorWithWeightedProgress>(
        std::make_shared<BattleRoyaleCombinedLevelWeightsCalculator>(levelWeights), multipliers);
    auto finalAmount = std::make_shared<BattleRoyaleFinalPlayerAmountCalculator>(
        featureDataRetriever,
        finalAmountRandom ? std::move(finalAmountRandom) : std::make_shared<Random::EngineRandom>());
    auto distribution = std::make_shared<BattleRoyalePlayerAmountDistributionCalculator>(finalAmount);
    // Shared by the elimination, which writes the list, and the algorithm, which reads it.
    auto map = std::make_shared<BattleRoyalePlayerAmountToProgressMap>(persistedState, featureDataRetriever);
    auto elimination = std::make_shared<BattleRoyalePlayerElimination>(
        std::move(upcomingLevelsRepository), weights, featureDataRetriever, distribution, map);
    auto algorithm = std::make_shared<BattleRoyaleEliminationAlgorithm>(map, elimination);
    // The aggregate and the cheats get this same decorated starter, so a run started by a cheat
    // raises the event as well.
    auto starter = std::make_shared<BattleRoyaleSprintStarterWithEvent>(
        std::make_shared<BattleRoyaleSprintStarter>(rewards, progression, featureDataRetriever, elimination),
        events);
    // The cool-down is copied here and moved only into the event handler below, its last user.
    auto terminator = std::make_shared<BattleRoyaleSprintTerminatorWithEvent>(
        std::make_shared<BattleRoyaleSprintTerminator>(progression, featureDataRetriever, cooldown,
                                                       persistedState),
        events);
    auto updater = std::make_shared<BattleRoyaleSprintUpdaterWithEvent>(
        std::make_shared<BattleRoyaleSprintUpdater>(progression, algorithm, featureQuerier), events);
    battleRoyaleSprintAggregate = std::make_shared<BattleRoyaleSprintAggregate>(starter, updater, terminator);
    auto resetter = std::make_shared<BattleRoyaleSprintResetterWithEvent>(
        std::make_shared<BattleRoyaleSprintResetter>(progression), events);
    // Kept as a member because the handler holds the subscriptions that react to expiry and
    // feature changes.
    cooldownEventHandler_ = std::make_shared<CooldownEventHandler>(
        std::move(cooldown), featureQuerier, resetter, std::move(featureEvents), persistedState);
    cheats = std::make_shared<BattleRoyaleCheats>(persistedState, starter, featureQuerier);
    // The commands hold the cheats weakly, so it is the public member that keeps them usable.
    // Building a second system redirects the commands to it.
    if (Brisevale::Build::IsDevelopmentBuild()) BattleRoyaleCommands::Inject(cheats);
}

} // namespace KorvaneModules::BattleRoyale
