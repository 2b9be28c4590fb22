/*
 * Declares what the level climb offers to the rest of the program and how it is put together.
 * LevelClimbSystemBuilder takes the outside services, and its Build returns a LevelClimbSystem
 * whose members are the finished parts. Tournament-related parts are grouped in
 * LevelClimbTournamentAggregate, and LevelClimbProgressController works in the background for as
 * long as the system holds it. Outside services are mostly forward declared, so including this
 * header does not pull in theirs.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/level_climb/LevelClimbContracts.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace Fibers {
// Only declared here, though a unique_ptr below owns one. Code that destroys the controller's
// members needs the full type, which the .cpp includes.
class Fiber;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::KorvaneCloud::Api {
class IRequestFactory;
}
namespace KorvaneModules::AccountModule {
class IAccount;
}
namespace KorvaneModules::ProfileSynchronization {
class IProfileAccess;
}
namespace KorvaneModules::TimeTracking {
class ITimeTracker;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
class IKorvaneDateTime;
} // namespace KorvaneModules::RuntimeTools
namespace KorvaneModules::TournamentBots {
class ITournamentBots;
}
namespace KorvaneModules::FeatureManager {
class IFeatureManager;
}

namespace KorvaneModules::LevelClimb {

// Bundles the tournament parts behind one interface. The getters hand out shared pointers to
// whatever the public members hold, so they return null until Build has filled those members.
class LevelClimbTournamentAggregate final : public ILevelClimbTournamentAggregate {
public:
    std::shared_ptr<ILevelClimbTournament> Tournament() override { return tournament; }
    std::shared_ptr<ILevelClimbTournamentCloud> TournamentCloud() override { return tournamentCloud; }
    std::shared_ptr<ILevelClimbLeaderboardUpdater> LeaderboardUpdater() override {
        return leaderboardUpdater;
    }
    std::shared_ptr<ILevelClimbLeaderboard> Leaderboard() override { return leaderboard; }
    std::shared_ptr<ILevelClimbTier> Tier() override { return tier; }
    std::shared_ptr<ILevelClimbTournamentLevel> TournamentLevel() override { return tournamentLevel; }
    std::shared_ptr<ILevelClimbCloudControllerFactory> CloudControllerFactory() override {
        return cloudControllerFactory;
    }
    std::shared_ptr<ILevelClimbRequirements> Requirements() override { return requirements; }

    std::shared_ptr<ILevelClimbTournament> tournament;
    // Build puts the selector here, and likewise for leaderboardUpdater, so callers follow the
    // current mode without knowing whether the local or the server path answers.
    std::shared_ptr<ILevelClimbTournamentCloud> tournamentCloud;
    std::shared_ptr<ILevelClimbLeaderboardUpdater> leaderboardUpdater;
    std::shared_ptr<ILevelClimbLeaderboard> leaderboard;
    std::shared_ptr<ILevelClimbTier> tier;
    std::shared_ptr<ILevelClimbTournamentLevel> tournamentLevel;
    std::shared_ptr<ILevelClimbCloudControllerFactory> cloudControllerFactory;
    std::shared_ptr<ILevelClimbRequirements> requirements;
};

// Turns each won main level into progress and starts the submit when none is running.
class LevelClimbProgressController final {
public:
    // The two event sources are taken by reference because they are used only to subscribe; the
    // controller keeps the subscriptions and not the sources. The other arguments are kept, and
    // apart from a null progressor from the getter they are used without null checks.
    LevelClimbProgressController(
        const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& applicationLifeCycleEvents,
        std::shared_ptr<ILevelClimbProgressorGetter> progressorGetter,
        std::shared_ptr<ILevelClimbProgression> progression,
        std::shared_ptr<ILevelClimbActiveFeatureQuerier> activation,
        const std::shared_ptr<ILevelClimbFeatureEvents>& featureEvents,
        std::shared_ptr<ILevelClimbConfigProvider> configProvider,
        std::shared_ptr<ILevelClimbTournament> tournament,
        std::shared_ptr<ILevelClimbSubmitController> submitController, std::shared_ptr<ILevelClimbTier> tier,
        std::unique_ptr<Fibers::Fiber> fiber, std::shared_ptr<ILevelClimbLeaderboard> leaderboard);
    // Defined in the .cpp, where Fiber is a complete type; a destructor defaulted in this header
    // could not delete the fiber.
    ~LevelClimbProgressController();

    // Drops the progressor it listens to and, while the feature runs, listens to a new one.
    void CheckAndInitializeProgressor();
    // True only after a check found the feature on and active and the getter returned a
    // progressor.
    bool IsListening() const { return progressor != nullptr; }
    // The reference is valid only while the controller lives.
    const Fibers::Fiber& SubmitFiber() const { return *fiber; }

private:
    // Does nothing to the progression outside a tournament; inside one it adds delta and starts a
    // submit if the fiber is idle.
    void OnProgressChanged(std::int32_t delta);

    std::shared_ptr<ILevelClimbProgressorGetter> progressorGetter;
    std::shared_ptr<ILevelClimbProgression> progression;
    std::shared_ptr<ILevelClimbActiveFeatureQuerier> activation;
    std::shared_ptr<ILevelClimbConfigProvider> configProvider;
    std::shared_ptr<ILevelClimbTournament> tournament;
    std::shared_ptr<ILevelClimbSubmitController> submitController;
    std::shared_ptr<ILevelClimbTier> tier;
    // One fiber for all submits, so two never overlap. Three quick wins start it once if the first
    // submit is still running; the later two only raise the progression.
    std::unique_ptr<Fibers::Fiber> fiber;
    std::shared_ptr<ILevelClimbLeaderboard> leaderboard;
    // Null while not listening. Holding it keeps the event source alive as long as
    // progressSubscription refers to it.
    std::shared_ptr<Progressor::IProgressor> progressor;
    // Replaced at every check, unlike the list below, which is filled once in the constructor.
    // Declared after progressor, so it is released before it.
    Engine::Subscription progressSubscription;
    // Declared last and so destroyed first: the triggers are gone before the members that the
    // check uses.
    std::vector<Engine::Subscription> subscriptions;
};

// The result of Build. Other systems get the parts through the interface-typed members, which
// RegisterLevelClimbTypes registers by these exact names, so renaming one means changing its
// registration too.
class LevelClimbSystem final : public Foundation::ISystem {
public:
    std::shared_ptr<ILevelClimbProgression> levelClimbProgression;
    std::shared_ptr<ILevelClimbRewards> levelClimbRewards;
    std::shared_ptr<ILevelClimbAnalytics> levelClimbAnalytics1;
    std::shared_ptr<ILevelClimbProgressEligibilityChecker> progressEligibilityChecker;
    std::shared_ptr<ILevelClimbTournamentAggregate> tournamentAggregate;
    std::shared_ptr<ILevelClimbJoinedEventJoinSourceSetter> joinedEventJoinSourceSetter;
    std::shared_ptr<ILevelClimbEvents> levelClimbEvents;
    // Held here only: its subscriptions are what keeps it working.
    std::shared_ptr<LevelClimbProgressController> progressController;
};

// Used in two steps: construct it with the services, then call Build. Setting deviceClock is
// optional and has an effect only in between.
class LevelClimbSystemBuilder final : public Foundation::ISystemBuilder {
public:
    // `profileAccess` supplies the player's row; `featureManager` the server clock (both may be
    // absent: the row then has no profile and the clock is the device's).
    LevelClimbSystemBuilder(
        std::shared_ptr<ILevelClimbMainLevelsProgression> mainLevels,
        std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
        std::shared_ptr<AccountModule::IAccount> account, std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
        std::shared_ptr<ILevelClimbProgressorGetter> levelClimbProgressorGetter,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<ILevelClimbSkinNameGetter> skinNameGetter,
        std::shared_ptr<ILevelClimbActiveFeatureQuerier> activation,
        std::shared_ptr<ILevelClimbFeatureEvents> featureEvents,
        std::shared_ptr<ILevelClimbFeatureDataRetriever> dataRetriever,
        std::shared_ptr<ILevelClimbPersistedState> state, std::shared_ptr<ILogger> logger,
        std::shared_ptr<ILevelClimbConfigProvider> configProvider,
        std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectionStatus,
        std::shared_ptr<TournamentBots::ITournamentBots> tournamentBots,
        std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager);
    std::shared_ptr<Foundation::ISystem> Build() override;
    // Must name the concrete type that Build creates, as callers learn the type from here without
    // building the system.
    std::type_index GetSystemType() override { return typeid(LevelClimbSystem); }

    // Tests put their own device clock in before Build.
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> deviceClock;

private:
    std::shared_ptr<ILevelClimbMainLevelsProgression> mainLevels;
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory;
    std::shared_ptr<AccountModule::IAccount> account;
    // May be null: Build then uses a recording sink.
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker;
    std::shared_ptr<ILevelClimbProgressorGetter> levelClimbProgressorGetter;
    // May be null, as may featureEvents; the progress controller skips the subscriptions of a
    // missing source.
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    std::shared_ptr<ILevelClimbSkinNameGetter> skinNameGetter;
    std::shared_ptr<ILevelClimbActiveFeatureQuerier> activation;
    std::shared_ptr<ILevelClimbFeatureEvents> featureEvents;
    std::shared_ptr<ILevelClimbFeatureDataRetriever> dataRetriever;
    std::shared_ptr<ILevelClimbPersistedState> state;
    // May be null: Build then uses an empty logger.
    std::shared_ptr<ILogger> logger;
    std::shared_ptr<ILevelClimbConfigProvider> configProvider;
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectionStatus;
    std::shared_ptr<TournamentBots::ITournamentBots> tournamentBots;
    std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess;
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager;
};

// Has to list the same constructor parameters, in the same order, as the builder above.
void RegisterLevelClimbTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::LevelClimb
