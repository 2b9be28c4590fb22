/*
 * Builds the objects that start level sessions, wires them to one another and publishes the shared
 * ones through the composer's public fields. A tap on a Play button reaches the button handler,
 * which asks the starter to run a session. The starter reads the same retry state and
 * end-of-content registry that the fields publish, so code elsewhere steers it by calling those
 * objects. The registration function describes the composer, its constructor and its fields to the
 * type registry by name.
 */
#include "game/level_session/LevelSessionClientComposition.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/games_hub/EocLoopConfiguration.h"
#include "game/level_session/LevelSessionStarter.h"
#include "game/level_session/LevelSessionViews.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "liveops/eoc_tournament/game/EocTournamentScreens.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "liveops/level_streak/LevelStreakTracking.h"

namespace Client::LevelSessionClient {

using namespace KorvaneModules;

LevelSessionStarterSystemComposer::LevelSessionStarterSystemComposer(
    std::shared_ptr<LevelSessionRunner::ILevelSessionRunnerFactory> levelSessionRunnerFactory,
    std::shared_ptr<EocTournament::INextLevelProxyGetter> nextLevelProxyGetter,
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter,
    std::shared_ptr<GamesHub::IEocLoopConfiguration> eocLoopConfiguration,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<LevelStreakTracking::ILevelStreakTracking> levelStreakTracking) {
    // One retry object serves both the starter and the mainRetryLevels field. With two, a retry
    // asked for through the field would never reach the starter's loop.
    auto retry = std::make_shared<MainRetryLevels>();
    // Starts empty and is shared with the starter, which asks it anew on each pass, so sources
    // registered after construction still count.
    auto endOfContentSources = std::make_shared<NextLevelSources>();
    // The progression and the loop configuration are copied here because objects built further
    // down need them too. The arguments that are moved have no later use in this constructor.
    auto starter = std::make_shared<LevelSessionStarter>(
        std::move(levelSessionRunnerFactory), std::move(nextLevelProxyGetter), retry, mainLevelsProgression,
        std::make_shared<NoMoreLevelsViewController>(std::move(viewPresenter),
                                                     std::make_shared<RaviZezuAssets>()),
        eocLoopConfiguration, endOfContentSources);
    // The handler takes this object twice, as writer and as reader, and pendingClickInvalidator
    // publishes it a third time. Invalidating through that field therefore drops the very click
    // the handler would have acted on.
    auto clickState = std::make_shared<PlayButtonClickState>();
    playButtonHandler_ = std::make_shared<PlayButtonHandler>(
        starter, clickState, clickState, homeScreenActionsFacade->HomeScreenActionsRunnerHandler());
    currentLevelLabelHandler_ = std::make_shared<CurrentLevelLabelHandler>(mainLevelsProgression);
    // The attacher subscribes to the session events while it is being constructed, so it needs no
    // further call to begin work.
    levelInfoAttacher_ = std::make_shared<LevelInfoSessionDataAttacher>(
        *levelSessionEvents, std::make_shared<MainLevelsLevelInfoRetriever>(
                                 mainLevelsProgression, std::move(mainLevelsDatabaseGetter),
                                 std::move(levelStreakTracking), std::move(eocLoopConfiguration)));
    // Two fields, one object: a failure recorded by the starter shows at once through
    // levelSessionFailures.
    levelSessionStarter = starter;
    levelSessionFailures = starter;
    mainRetryLevels = retry;
    pendingClickInvalidator = clickState;
    levelTitleProviderRegistry = std::make_shared<LevelTitleProviderRegistry>();
    nextLevelSourceRegistry = endOfContentSources;
}

// Members go in reverse order of declaration, so the private handlers are released before the
// published services. An object that another owner still holds lives on.
LevelSessionStarterSystemComposer::~LevelSessionStarterSystemComposer() = default;

// The compiler checks the types and member pointers below but not the strings beside them, so
// renaming a field or parameter means changing its string by hand. The parameter names stand in
// the same order as the constructor's types.
void RegisterLevelSessionClientTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<ILevelSessionStarter>("Client.LevelSessionClient.ILevelSessionStarter");
    package.Interface<ILevelSessionFailures>("Client.LevelSessionClient.ILevelSessionFailures");
    package.Interface<IRetryLevel>("Client.LevelSessionClient.IRetryLevel");
    package.Interface<IPendingClickInvalidator>("Client.LevelSessionClient.IPendingClickInvalidator");
    package.Interface<ILevelTitleProviderRegistry>("Client.LevelSessionClient.ILevelTitleProviderRegistry");
    package.Interface<INextLevelSourceRegistry>("Client.LevelSessionClient.INextLevelSourceRegistry");
    package
        .Class<LevelSessionStarterSystemComposer>(
            "Client.LevelSessionClient.LevelSessionStarterSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelSessionRunner::ILevelSessionRunnerFactory>,
                     std::shared_ptr<EocTournament::INextLevelProxyGetter>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<LevelAbstractions::IMainLevelsDatabaseGetter>,
                     std::shared_ptr<GamesHub::IEocLoopConfiguration>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<HomeScreenActions::IHomeScreenActionsFacade>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<LevelStreakTracking::ILevelStreakTracking>>(
            {.Parameters = {"levelSessionRunnerFactory", "nextLevelProxyGetter", "mainLevelsProgression",
                            "mainLevelsDatabaseGetter", "eocLoopConfiguration", "viewPresenter",
                            "homeScreenActionsFacade", "levelSessionEvents", "levelStreakTracking"}})
        .Field("levelSessionStarter", &LevelSessionStarterSystemComposer::levelSessionStarter)
        .Field("levelSessionFailures", &LevelSessionStarterSystemComposer::levelSessionFailures)
        .Field("mainRetryLevels", &LevelSessionStarterSystemComposer::mainRetryLevels)
        .Field("pendingClickInvalidator", &LevelSessionStarterSystemComposer::pendingClickInvalidator)
        .Field("levelTitleProviderRegistry", &LevelSessionStarterSystemComposer::levelTitleProviderRegistry)
        .Field("nextLevelSourceRegistry", &LevelSessionStarterSystemComposer::nextLevelSourceRegistry);
}

} // namespace Client::LevelSessionClient
