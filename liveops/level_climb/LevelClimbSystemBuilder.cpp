/*
 * Wires the level climb's services into one object graph and runs the controller that turns player
 * progress into submits. Build creates the parts in dependency order, shares one progression,
 * tier, leaderboard and tournament between a server path and a local path with bots, and puts
 * selectors in front of both. Life cycle and feature events make the progress controller look for
 * a progressor again; a change reported by that progressor raises the progression and may start
 * the submit fiber. The returned system keeps the controller alive, and RegisterLevelClimbTypes
 * publishes system and builder for reflection.
 */
#include "liveops/level_climb/LevelClimbSystemBuilder.h"

#include "base/random/RandomFactories.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/Fiber.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/progressor/IProgressor.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/timers/TimeTracker.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/level_climb/LevelClimbServices.h"
#include "liveops/tournament_bots/TournamentBots.h"
#include "services/account/Account.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/profile/ProfileSynchronization.h"

namespace KorvaneModules::LevelClimb {

// Either event source may be null; the controller then simply has fewer triggers. The constructor
// does not run the check itself, so listening starts with one of these events or with an outside
// call to CheckAndInitializeProgressor.
LevelClimbProgressController::LevelClimbProgressController(
    const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& applicationLifeCycleEvents,
    std::shared_ptr<ILevelClimbProgressorGetter> progressorGetter,
    std::shared_ptr<ILevelClimbProgression> progression,
    std::shared_ptr<ILevelClimbActiveFeatureQuerier> activation,
    const std::shared_ptr<ILevelClimbFeatureEvents>& featureEvents,
    std::shared_ptr<ILevelClimbConfigProvider> configProvider,
    std::shared_ptr<ILevelClimbTournament> tournament,
    std::shared_ptr<ILevelClimbSubmitController> submitController, std::shared_ptr<ILevelClimbTier> tier,
    std::unique_ptr<Fibers::Fiber> fiber, std::shared_ptr<ILevelClimbLeaderboard> leaderboard)
    : progressorGetter(std::move(progressorGetter)), progression(std::move(progression)),
      activation(std::move(activation)), configProvider(std::move(configProvider)),
      tournament(std::move(tournament)), submitController(std::move(submitController)), tier(std::move(tier)),
      fiber(std::move(fiber)), leaderboard(std::move(leaderboard)) {
    // The lambda holds a raw pointer to this controller, so the subscriptions must not outlive it.
    // Inside this body a name such as tournament or fiber means the constructor parameter, which
    // is already moved from, and not the member; work that needs the members belongs in a method,
    // as here.
    auto check = [this] { CheckAndInitializeProgressor(); };
    if (applicationLifeCycleEvents) {
        // The check is made afresh on each return to the foreground, because the config or the
        // active feature may have changed since the last one.
        subscriptions.push_back(
            applicationLifeCycleEvents->ApplicationWillEnterForeground().Subscribe(check));
        subscriptions.push_back(applicationLifeCycleEvents->BootCompleted().Subscribe(check));
    }
    if (featureEvents) {
        // Activation and deactivation can share one callback because the check reads the current
        // state instead of being told it: after the first it ends up listening, after the second
        // it ends up with no progressor.
        subscriptions.push_back(featureEvents->FeatureActivated().Subscribe(check));
        subscriptions.push_back(featureEvents->FeatureDeactivated().Subscribe(check));
    }
}

// The body runs before the members are destroyed, so a submit in progress stops while the cloud,
// updater and progression it works with still exist.
LevelClimbProgressController::~LevelClimbProgressController() {
    // The submit routine holds this controller's parts: it ends with the controller.
    if (fiber) fiber->Terminate();
}

void LevelClimbProgressController::CheckAndInitializeProgressor() {
    // The old subscription goes first, before the early return below. If it stayed, a feature that
    // had just been switched off would go on counting progress. It also keeps repeated triggers
    // harmless: boot followed by a return to the foreground runs this twice and still leaves one
    // subscription, so a win is counted once.
    progressSubscription = Engine::Subscription();
    progressor.reset();
    // Both the config switch and an active feature are required. On this return progressor stays
    // null, which is what IsListening reports as false.
    if (!configProvider->FeatureEnabled() || !activation->HasActiveFeature()) return;
    // The getter may give no progressor; the controller then waits for the next trigger to ask
    // again.
    progressor = progressorGetter->GetProgressor();
    if (progressor)
        progressSubscription =
            progressor->ProgressChanged().Subscribe([this](std::int32_t delta) { OnProgressChanged(delta); });
}

// Called by the progressor's change event with the size of the change. The progression is raised
// before the fiber is looked at, so a submit started here already sees the new value.
void LevelClimbProgressController::OnProgressChanged(std::int32_t delta) {
    // Progress made outside a tournament is not kept for a later one: the method drops the
    // leaderboard's time tracker and leaves the progression alone.
    if (!tournament->IsInTournament()) {
        leaderboard->ForceRemoveTimeTracker();
        return;
    }
    // The tier is asked for its level count at each change, so the value passed on follows the
    // player's current tier.
    progression->IncrementProgression(delta, tier->GetLevelsInCurrentTier());
    // A submit already running, or the next leaderboard update, sends this progress.
    if (fiber->IsTerminated()) fiber->Start(submitController->Run());
}

// Only stores the services; nothing is created or subscribed to before Build. The order of the
// parameters must match the type list and the name list in RegisterLevelClimbTypes.
LevelClimbSystemBuilder::LevelClimbSystemBuilder(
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
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager)
    : mainLevels(std::move(mainLevels)), requestFactory(std::move(requestFactory)),
      account(std::move(account)), analytics(std::move(analytics)), timeTracker(std::move(timeTracker)),
      levelClimbProgressorGetter(std::move(levelClimbProgressorGetter)),
      applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)),
      skinNameGetter(std::move(skinNameGetter)), activation(std::move(activation)),
      featureEvents(std::move(featureEvents)), dataRetriever(std::move(dataRetriever)),
      state(std::move(state)), logger(std::move(logger)), configProvider(std::move(configProvider)),
      connectionStatus(std::move(connectionStatus)), tournamentBots(std::move(tournamentBots)),
      profileAccess(std::move(profileAccess)), featureManager(std::move(featureManager)) {}

// Creates the whole graph from the stored services. The members are copied into the parts and not
// moved, so a second call would give a second, separate graph whose controller listens to the same
// events as the first. A part can only take what stands above it, so moving a line up may break
// its inputs.
std::shared_ptr<Foundation::ISystem> LevelClimbSystemBuilder::Build() {
    // Wraps the config provider for the request cache alone; the other parts read configProvider
    // directly.
    auto cachingConfigGetter = std::make_shared<LevelClimbRequestCachingConfigGetter>(configProvider);
    // The same events object goes to the progression, which is given it to report through, and to
    // the finished system, where listeners find it.
    auto events = std::make_shared<LevelClimbEvents>();
    auto progression = std::make_shared<LevelClimbProgression>(state, events);
    auto tier = std::make_shared<LevelClimbTier>(state, configProvider, dataRetriever);
    auto tournamentLevel = std::make_shared<LevelClimbTournamentLevel>(state, mainLevels, tier);
    auto leaderboard = std::make_shared<LevelClimbLeaderboard>(timeTracker, configProvider);
    auto tournament = std::make_shared<LevelClimbTournament>(activation, state, progression, tier,
                                                             tournamentLevel, leaderboard, dataRetriever);
    // A clock set in deviceClock wins; otherwise a real device clock is made here. It has to be
    // set before Build, since the parts keep the pointer chosen on this line.
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> device =
        deviceClock ? deviceClock : std::make_shared<RuntimeTools::KorvaneDateTime>();
    // Combines the feature manager with the device clock. The bots and the local updater take this
    // clock, while the request cache and the local cloud take the device clock itself, so the two
    // are not interchangeable below.
    auto clock = std::make_shared<LevelClimbServerClock>(featureManager, device);
    auto requirements = std::make_shared<LevelClimbRequirements>(state);
    auto rewards = std::make_shared<LevelClimbRewards>(
        state, tournament, tier, std::make_shared<Random::SeededRandomFactory>(), dataRetriever);
    auto parameterFactory = std::make_shared<LevelClimbCloudParameterFactory>(progression, mainLevels, tier);
    // Sits between the server cloud and the plain request factory, so the server path's tournament
    // requests go through the cache.
    std::shared_ptr<TournamentCloud::ITournamentRequestFactory> cachingRequestFactory =
        TournamentCloud::BuildCachingTournamentRequestFactory(requestFactory, account, cachingConfigGetter,
                                                              device);
    auto entryFactory = std::make_shared<LevelClimbLeaderboardEntryFactory>();
    // Shared by the server path's leaderboard factory and the local updater, so both build user
    // rows from the same profile access.
    auto userFactory = std::make_shared<TournamentCommon::LeaderboardUserFactory>(profileAccess);
    auto leaderboardFactory = std::make_shared<TournamentCommon::TournamentLeaderboardFactory>(
        entryFactory, userFactory, std::make_shared<LevelClimbRankResolver>());
    auto positionResolver = std::make_shared<LevelClimbPositionResolver>();
    auto fakeUsers = std::make_shared<LevelClimbCommandHandlerFakeUsersDummy>();
    // One object with two users: the analytics read the join source from it, and the system
    // exposes it as the setter. Two separate instances would leave the analytics without the value
    // set from outside.
    auto joinSource = std::make_shared<LevelClimbJoinedEventJoinSource>();
    // Analytics may be null. A recording sink then takes its place, so LevelClimbAnalytics is
    // always handed a real object.
    std::shared_ptr<Analytics::IAnalytics> sink =
        analytics ? analytics : std::make_shared<Analytics::RecordingAnalytics>();
    auto climbAnalytics =
        std::make_shared<LevelClimbAnalytics>(sink, activation, tournament, progression, tier, leaderboard,
                                              skinNameGetter, joinSource, "level-climb", rewards);
    // The same arrangement for the logger: a null one is replaced by an empty logger before the
    // server updater receives it.
    std::shared_ptr<ILogger> log = logger ? logger : std::make_shared<EmptyLogger>();
    auto serverCloud = std::make_shared<LevelClimbTournamentCloud>(activation, cachingRequestFactory,
                                                                   parameterFactory, climbAnalytics);
    auto serverUpdater = std::make_shared<LevelClimbLeaderboardUpdater>(
        tournament, leaderboardFactory, serverCloud, rewards, positionResolver, fakeUsers, progression,
        leaderboard, configProvider, log);
    // The cloud decorator and the local updater must share this one instance, so that both work
    // with the same bots.
    auto bots = std::make_shared<LevelClimbBots>(tournamentBots, activation, tier, clock,
                                                 std::make_shared<LevelClimbBotEntryBuilder>());
    // Both selectors and the controller factory hold this one mode object. If the selectors had
    // different ones, the cloud could come from one path and the leaderboard updater from the
    // other.
    auto mode = std::make_shared<LevelClimbMode>(dataRetriever);
    // The decorator adds the bots around the local cloud, and only the decorated object is passed
    // on; nothing else in the graph can reach the bare one.
    auto localCloud = std::make_shared<LevelClimbBotsTournamentCloudDecorator>(
        std::make_shared<LevelClimbLocalTournamentCloud>(parameterFactory, tournament, device), bots);
    auto localUpdater = std::make_shared<LevelClimbLocalLeaderboardUpdater>(
        localCloud, progression, tier, bots, leaderboard, tournament, rewards, userFactory, clock);
    // From here on the parts take the selectors and not a concrete cloud or updater, which leaves
    // the choice between local and server to the mode.
    auto cloudSelector = std::make_shared<LevelClimbTournamentCloudSelector>(mode, localCloud, serverCloud);
    auto updaterSelector =
        std::make_shared<LevelClimbLeaderboardUpdaterSelector>(mode, localUpdater, serverUpdater);
    // The references are filled by position, so this list has to keep the order in which
    // LevelClimbControllerReferences declares its fields.
    auto controllerFactory = std::make_shared<LevelClimbCloudControllerFactory>(
        LevelClimbControllerReferences{activation, requirements, tournament, cloudSelector, climbAnalytics,
                                       updaterSelector, connectionStatus, mode});
    // Supplies the routine that the progress controller runs on its fiber. It shares the
    // progression that OnProgressChanged raises, so it works on the same numbers.
    auto submitController =
        std::make_shared<LevelClimbSubmitController>(activation, cloudSelector, updaterSelector, progression);
    // Subscribes to its events during construction. The fiber is created here, in the Update
    // bucket, and the controller becomes its only owner.
    auto progressController = std::make_shared<LevelClimbProgressController>(
        applicationLifeCycleEvents, levelClimbProgressorGetter, progression, activation, featureEvents,
        configProvider, tournament, submitController, tier,
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update), leaderboard);

    // The aggregate starts with null members, so each one must be assigned here before the system
    // is handed out.
    auto aggregate = std::make_shared<LevelClimbTournamentAggregate>();
    aggregate->tournament = tournament;
    aggregate->tournamentCloud = cloudSelector;
    aggregate->leaderboardUpdater = updaterSelector;
    aggregate->leaderboard = leaderboard;
    aggregate->tier = tier;
    aggregate->tournamentLevel = tournamentLevel;
    aggregate->cloudControllerFactory = controllerFactory;
    aggregate->requirements = requirements;

    // The system's members are the graph's public surface. Parts not listed here live on through
    // the shared pointers held by the others.
    auto system = std::make_shared<LevelClimbSystem>();
    system->levelClimbProgression = progression;
    system->levelClimbRewards = rewards;
    system->levelClimbAnalytics1 = climbAnalytics;
    system->progressEligibilityChecker =
        std::make_shared<LevelClimbProgressEligibilityChecker>(tournament, progression, tier);
    system->tournamentAggregate = aggregate;
    system->joinedEventJoinSourceSetter = joinSource;
    system->levelClimbEvents = events;
    // Without this line the controller would be destroyed when Build returns, and its
    // subscriptions with it, so no progress would be counted.
    system->progressController = progressController;
    return system;
}

// Publishes the climb's interfaces, its system and its builder under fixed names. The C++ types
// and these strings are not tied together by the compiler, so a rename has to be made in both.
void RegisterLevelClimbTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.levelclimb");
    // Puts the namespace in front of a short name: "ILogger" becomes
    // "KorvaneModules.LevelClimb.ILogger".
    const auto named = [](const char* name) { return std::string("KorvaneModules.LevelClimb.") + name; };
    assembly.Interface<ILevelClimbActiveFeatureQuerier>(named("ILevelClimbActiveFeatureQuerier"));
    assembly.Interface<ILevelClimbFeatureDataRetriever>(named("ILevelClimbFeatureDataRetriever"));
    assembly.Interface<ILevelClimbPersistedState>(named("ILevelClimbPersistedState"));
    assembly.Interface<ILevelClimbMainLevelsProgression>(named("ILevelClimbMainLevelsProgression"));
    assembly.Interface<ILevelClimbFeatureEvents>(named("ILevelClimbFeatureEvents"));
    assembly.Interface<ILevelClimbConfigProvider>(named("ILevelClimbConfigProvider"));
    assembly.Interface<ILevelClimbProgressorGetter>(named("ILevelClimbProgressorGetter"));
    assembly.Interface<ILevelClimbSkinNameGetter>(named("ILevelClimbSkinNameGetter"));
    assembly.Interface<ILevelClimbMetaDataUpgrader>(named("ILevelClimbMetaDataUpgrader"));
    assembly.Interface<ILogger>(named("ILogger"));
    assembly.Interface<ILevelClimbProgression>(named("ILevelClimbProgression"));
    assembly.Interface<ILevelClimbRewards>(named("ILevelClimbRewards"));
    assembly.Interface<ILevelClimbAnalytics>(named("ILevelClimbAnalytics"));
    assembly.Interface<ILevelClimbProgressEligibilityChecker>(named("ILevelClimbProgressEligibilityChecker"));
    assembly.Interface<ILevelClimbTournamentAggregate>(named("ILevelClimbTournamentAggregate"));
    assembly.Interface<ILevelClimbJoinedEventJoinSourceSetter>(
        named("ILevelClimbJoinedEventJoinSourceSetter"));
    assembly.Interface<ILevelClimbEvents>(named("ILevelClimbEvents"));
    // The interface-typed members are registered as fields. progressController is left out, so
    // reflection does not offer it to other systems.
    assembly.Class<LevelClimbSystem>(named("LevelClimbSystem"))
        .Implements<Foundation::ISystem>()
        .Field("levelClimbProgression", &LevelClimbSystem::levelClimbProgression)
        .Field("levelClimbRewards", &LevelClimbSystem::levelClimbRewards)
        .Field("levelClimbAnalytics1", &LevelClimbSystem::levelClimbAnalytics1)
        .Field("progressEligibilityChecker", &LevelClimbSystem::progressEligibilityChecker)
        .Field("tournamentAggregate", &LevelClimbSystem::tournamentAggregate)
        .Field("joinedEventJoinSourceSetter", &LevelClimbSystem::joinedEventJoinSourceSetter)
        .Field("levelClimbEvents", &LevelClimbSystem::levelClimbEvents);
    // The type list and the Parameters list run in parallel, 18 entries each, in the constructor's
    // order. A new dependency needs an entry at the same position in both. deviceClock is not
    // registered and stays null unless code sets it.
    assembly.Class<LevelClimbSystemBuilder>(named("LevelClimbSystemBuilder"))
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<
            std::shared_ptr<ILevelClimbMainLevelsProgression>,
            std::shared_ptr<KorvaneCloud::Api::IRequestFactory>, std::shared_ptr<AccountModule::IAccount>,
            std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<TimeTracking::ITimeTracker>,
            std::shared_ptr<ILevelClimbProgressorGetter>,
            std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
            std::shared_ptr<ILevelClimbSkinNameGetter>, std::shared_ptr<ILevelClimbActiveFeatureQuerier>,
            std::shared_ptr<ILevelClimbFeatureEvents>, std::shared_ptr<ILevelClimbFeatureDataRetriever>,
            std::shared_ptr<ILevelClimbPersistedState>, std::shared_ptr<ILogger>,
            std::shared_ptr<ILevelClimbConfigProvider>,
            std::shared_ptr<RuntimeTools::IInternetConnectionStatus>,
            std::shared_ptr<TournamentBots::ITournamentBots>,
            std::shared_ptr<ProfileSynchronization::IProfileAccess>,
            std::shared_ptr<FeatureManager::IFeatureManager>>(
            {.Parameters = {"mainLevels", "requestFactory", "account", "analytics", "timeTracker",
                            "levelClimbProgressorGetter", "applicationLifeCycleEvents", "skinNameGetter",
                            "activation", "featureEvents", "dataRetriever", "state", "logger",
                            "configProvider", "connectionStatus", "tournamentBots", "profileAccess",
                            "featureManager"}});
}

} // namespace KorvaneModules::LevelClimb
