/*
 * Builds the battle royale's object graph in two steps and publishes the finished parts as fields.
 * The first constructor makes the progression and the cool-down with its time view; the second
 * takes a progression and a cool-down and builds rewards, elimination, sprint operations and the
 * cool-down handler around them. Parts with several users are made once and passed to each, since
 * a raised event reaches only the listeners of that same object.
 */
#include "liveops/battle_royale/BattleRoyaleSystem.h"

#include "base/build/DevelopmentBuild.h"
#include "base/random/EngineRandom.h"
#include "liveops/battle_royale/BattleRoyaleSprint.h"

#include <chrono>

namespace KorvaneModules::BattleRoyale {

namespace {

// Whole seconds since the system clock's epoch, with fractions cut off. It follows the system
// time, so setting the device clock moves it.
std::int64_t SystemUnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

BattleRoyaleSystem::BattleRoyaleSystem(
    std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> featureQuerier,
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> featureDataRetriever,
    std::shared_ptr<IBattleRoyalePersistedState> persistedState,
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker, UnixNow now) {
    progression = std::make_shared<BattleRoyaleProgression>(persistedState, featureDataRetriever);
    // One Cooldown object serves the aligner, the time view and the lifetime field, so all three
    // deal with the same timer.
    auto cooldown = std::make_shared<Cooldown>(std::move(timeTracker));
    // An empty `now` falls back to the system clock, while a caller's own function makes the time
    // controllable.
    auto aligner = std::make_shared<BattleRoyaleCooldownAligner>(
        featureQuerier, progression, persistedState, featureDataRetriever, cooldown,
        now ? std::move(now) : UnixNow(&SystemUnixNow));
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
    // Kept under its concrete type so that the same object can go out as the listening side and
    // into the rewards and wrappers as the raising side.
    auto events = std::make_shared<BattleRoyaleEvents>();
    battleRoyaleEvents = events;
    rewards = std::make_shared<BattleRoyaleRewards>(featureDataRetriever, persistedState,
                                                    std::move(rewardGiver), events);
    // A null random source is replaced here and again for the final amount, each time by a new
    // EngineRandom, so the two draws never share a default object.
    auto levelWeights = std::make_shared<LevelWeightRetrieverFromConfig>(
        featureDataRetriever,
        levelWeightRandom ? std::move(levelWeightRandom) : std::make_shared<Random::EngineRandom>());
    auto multipliers = std::make_shared<ProgressWeightMultiplierRepositoryFromConfig>(featureDataRetriever);
    auto weights = std::make_shared<BattleRoyaleCombinedLevelWeightsCalculatorWithWeightedProgress>(
        std::make_shared<BattleRoyaleCombinedLevelWeightsCalculator>(levelWeights), multipliers);
    auto finalAmount = std::make_shared<BattleRoyaleFinalPlayerAmountCalculator>(
        featureDataRetriever,
        finalAmountRandom ? std::move(finalAmountRandom) : std::make_shared<Random::EngineRandom>());
    auto distribution = std::make_shared<BattleRoyalePlayerAmountDistributionCalculator>(finalAmount);
    // The elimination and the algorithm below are both given this one map, which is built over the
    // persisted state.
    auto map = std::make_shared<BattleRoyalePlayerAmountToProgressMap>(persistedState, featureDataRetriever);
    auto elimination = std::make_shared<BattleRoyalePlayerElimination>(
        std::move(upcomingLevelsRepository), weights, featureDataRetriever, distribution, map);
    auto algorithm = std::make_shared<BattleRoyaleEliminationAlgorithm>(map, elimination);
    auto starter = std::make_shared<BattleRoyaleSprintStarterWithEvent>(
        std::make_shared<BattleRoyaleSprintStarter>(rewards, progression, featureDataRetriever, elimination),
        events);
    // The cool-down is copied here and moved only into the event handler further down, its last
    // use; moving it here would leave the handler with a null pointer.
    auto terminator = std::make_shared<BattleRoyaleSprintTerminatorWithEvent>(
        std::make_shared<BattleRoyaleSprintTerminator>(progression, featureDataRetriever, cooldown,
                                                       persistedState),
        events);
    auto updater = std::make_shared<BattleRoyaleSprintUpdaterWithEvent>(
        std::make_shared<BattleRoyaleSprintUpdater>(progression, algorithm, featureQuerier), events);
    battleRoyaleSprintAggregate = std::make_shared<BattleRoyaleSprintAggregate>(starter, updater, terminator);
    // Not published as a field: the cool-down handler is the only part that receives it.
    auto resetter = std::make_shared<BattleRoyaleSprintResetterWithEvent>(
        std::make_shared<BattleRoyaleSprintResetter>(progression), events);
    cooldownEventHandler_ = std::make_shared<CooldownEventHandler>(
        std::move(cooldown), featureQuerier, resetter, std::move(featureEvents), persistedState);
    // Gets the starter with its event, so a start made by a cheat is announced like any other.
    cheats = std::make_shared<BattleRoyaleCheats>(persistedState, starter, featureQuerier);
    // The cheats object exists in every build, but its commands are injected only in development
    // builds.
    if (Brisevale::Build::IsDevelopmentBuild()) BattleRoyaleCommands::Inject(cheats);
}

} // namespace KorvaneModules::BattleRoyale
