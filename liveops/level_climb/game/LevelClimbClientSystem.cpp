/*
 * Wires the game side of the level climb together once at start-up and tells the reflection
 * registry how to build it. The constructor works bottom-up: feature assets and tournament events
 * come first, then operations and flows, then view controllers, and finally the progression
 * feature that ties the button, its client and its timer together. Most of these objects live in
 * parts_ and share the same tournament, rewards, events and view state, while the login action and
 * the feature assets are registered as fields. The registration functions repeat the constructor's
 * signature and add the console commands in development builds only.
 */
#include "base/build/DevelopmentBuild.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/level_climb/LevelClimbModel.h"
#include "liveops/level_climb/game/LevelClimbAssetLoader.h"
#include "liveops/level_climb/game/LevelClimbFeatureHandling.h"
#include "liveops/level_climb/game/LevelClimbFlows.h"
#include "liveops/level_climb/game/LevelClimbGameState.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/progression_features/ProgressionFeatureRegistry.h"
#include "services/user_settings/IUserSettings.h"

namespace FM = KorvaneModules::FeatureManager;
namespace LC = KorvaneModules::LevelClimb;
namespace PF = FeaturesCommon::ProgressionFeature;
namespace TO = Client::TournamentOperations;
namespace VAB = KorvaneModules::ViewAssetBundles;

namespace Client::LevelClimbClient {

// Builds the whole object graph in dependency order, so moving a step usually means checking which
// parts_ members it reads. Shared pointers used again further down are passed as copies, and
// std::move appears only at a parameter's last use. Adding a later use of a moved parameter, such
// as rewardGiver or userSettings, would find it empty.
LevelClimbClientSystem::LevelClimbClientSystem(
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
        applicationLifeCycleEvents,
    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
    [[maybe_unused]] std::shared_ptr<FM::IFeatureManager> featureManager,
    std::shared_ptr<LC::ILevelClimbActivation> activation,
    std::shared_ptr<LC::ILevelClimbFeatureHandler> featureHandler,
    std::shared_ptr<LC::ILevelClimbTournamentAggregate> tournament,
    std::shared_ptr<LC::ILevelClimbProgression> progression, std::shared_ptr<LC::ILevelClimbRewards> rewards,
    std::shared_ptr<PF::IManagedProgressionFeatureFactory> progressionFeatureFactory,
    std::shared_ptr<PF::IProgressionFeatureAssetsFactory> progressionFeatureAssetsFactory,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<TO::ITournamentOperationViewController> tournamentOperationViewController,
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
    std::shared_ptr<IProfileCreator> profileCreator,
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater,
    std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimationsInvoker>
        sideButtonAnimationsInvoker,
    std::shared_ptr<LC::ILevelClimbAnalytics> levelClimbAnalytics,
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> sideButtonsRefresher,
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
    std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connectionStatus,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<ILevelClimbProgressionViewState> progressionViewState,
    std::shared_ptr<LC::ILevelClimbFeatureDataRetriever> dataRetriever,
    std::shared_ptr<IMainFlowOwnerQuery> mainFlowQuery) {
    // Done ahead of the feature assets and view controllers, so the templates are in place before
    // anything built here could present a view.
    RegisterLevelClimbTemplates();
    // The activation and the handler arrive under the climb's own interfaces, while the shared
    // feature code wants the feature manager's. The casts give a second view of the same objects
    // and share their ownership; an object that does not implement the wanted interface yields
    // null.
    auto featureActivation = std::dynamic_pointer_cast<FM::IFeatureActivation>(activation);
    const FM::FeatureHandler handler = std::dynamic_pointer_cast<FM::IFeatureTypeHandler>(featureHandler);
    // The feature composer registered the handler with the feature manager already.
    parts_.featureAssets =
        progressionFeatureAssetsFactory
            ->CreateFeatureAssets<ILevelClimbAssetModel, LevelClimbAssetModel, LC::LevelClimbMetaData>(
                handler, std::make_shared<LevelClimbFeatureAssetIdentification>(),
                std::make_shared<LevelClimbThemeNameRetriever>());
    // The same assets object is exposed a second time as a registered field, so whoever receives
    // it and the views built here work with one instance.
    featureAssets = parts_.featureAssets;
    // Wraps the climb's assets for CreateFeature further down, while the view controllers take the
    // unwrapped ones.
    parts_.progressionFeatureAssets =
        std::make_shared<LevelClimbProgressionFeatureAssets>(parts_.featureAssets);

    // One events object serves the join button, the reward flow, the progression view, the feature
    // button and the milestone logger. It has to exist before any of them, and giving one of them
    // another instance would cut it off from what the rest raise.
    parts_.events = std::make_shared<LC::LevelClimbTournamentEvents>();
    // The lambda captures its own shared pointer to the analytics, so the object outlives this
    // constructor's parameters. Without analytics the event passes unreported.
    parts_.endingAnalytics = parts_.events->EndingTournament().Subscribe([levelClimbAnalytics] {
        if (levelClimbAnalytics) levelClimbAnalytics->SendEnded();
    });
    parts_.rewardIconFactory = std::make_shared<LevelClimbRewardIconFactory>(std::move(rewardWidgetFactory));
    // Shared by the completed view's data and the progression view controller, so both ask the
    // same object whether a new race can be joined.
    parts_.joinQuery = std::make_shared<LevelClimbJoinQuery>(featureActivation, tournament->Tournament());
    // Takes the profile creator because a player needs a public profile before a join.
    parts_.joinOperation = std::make_shared<LevelClimbJoinOperation>(
        tournament->CloudControllerFactory(), tournament->Tournament(), std::move(profileCreator));
    parts_.updateOperation = std::make_shared<LevelClimbUpdateOperation>(tournament->LeaderboardUpdater());
    parts_.joinButtonHandler = std::make_shared<LevelClimbJoinButtonLifecycleHandler>(
        tournamentOperationViewController, parts_.joinOperation, parts_.events);
    parts_.introStagesHandler = std::make_shared<LevelClimbIntroStagesLifecycleHandler>(
        tournament->Tier(), rewards, parts_.rewardIconFactory);
    // The reward giver is handed over here for good, while rewards is copied because the later
    // parts still need it.
    parts_.rewardFlow =
        std::make_shared<LevelClimbRewardFlow>(rewards, std::move(rewardGiver), tournament->Tournament(),
                                               tournament->TournamentCloud(), parts_.events);
    // The view data gatherer, the progression view controller and the feature client all get this
    // one object, so the lanes, the view flow and the button agree on what is left to claim.
    parts_.unclaimedRewards = std::make_shared<LC::LevelClimbUnclaimedRewards>(rewards, tournament);
    // Built ahead of the progression view controller, which receives it as a collaborator.
    parts_.completedViewController =
        std::make_shared<LevelClimbCompletedViewController>(parts_.featureAssets, viewPresenter);
    // The updater is given the life cycle events dereferenced, so a null pointer must not get this
    // far. Without them there is no updater, viewStateUpdater stays null and the rest of the climb
    // is still built.
    if (applicationLifeCycleEvents)
        parts_.viewStateUpdater = std::make_shared<LevelClimbProgressionViewStateUpdater>(
            *applicationLifeCycleEvents, std::move(fullScreenManager), tournament->Tournament(),
            tournament->Leaderboard(), tournament->LeaderboardUpdater(), progressionViewState,
            std::move(mainFlowQuery));
    // Reads the same progressionViewState that the updater and the progression view controller are
    // given. With separate instances the view would animate from a baseline nobody updates.
    auto viewDataGatherer = std::make_shared<LevelClimbProgressionViewDataGatherer>(
        tournament, progressionViewState, rewards, parts_.unclaimedRewards);
    auto completedViewDataGatherer =
        std::make_shared<LevelClimbCompletedViewDataGatherer>(tournament, rewards, parts_.joinQuery);
    // The collaborators are a braced list matched by position, so their order must follow the
    // struct's declaration.
    parts_.progressionViewController = std::make_shared<LevelClimbProgressionViewController>(
        LevelClimbProgressionViewController::Collaborators{
            viewPresenter, parts_.featureAssets, progressionViewState, tournament, parts_.rewardFlow, rewards,
            parts_.completedViewController, parts_.events, std::move(userImagesUpdater), featureActivation,
            parts_.joinQuery, std::move(sideButtonsRefresher), parts_.unclaimedRewards,
            parts_.rewardIconFactory, viewDataGatherer, completedViewDataGatherer});
    // The button controller and the cheats both hold this object, which lets a console command act
    // on the very state the button uses.
    parts_.animationState = std::make_shared<LevelClimbFeatureButtonAnimationState>(progression, tournament);
    auto mode = std::make_shared<LC::LevelClimbMode>(std::move(dataRetriever));
    // The flow and the progression feature need each other: the feature is created with the
    // client, the client with this flow, and the flow needs the finished feature. The flow is
    // therefore made first without it and receives it through Initialize after CreateFeature.
    parts_.featureButtonFlow = std::make_shared<LevelClimbFeatureButtonFlow>(
        featureActivation, tournament->Tournament(), tournament->Leaderboard(), mode,
        tournament->LeaderboardUpdater(), tournamentOperationViewController, parts_.updateOperation,
        parts_.progressionViewController);
    parts_.client = std::make_shared<LevelClimbProgressionFeatureClient>(
        parts_.featureButtonFlow, parts_.unclaimedRewards, tournament->Tournament());
    parts_.buttonController = std::make_shared<LevelClimbProgressionFeatureButtonController>(
        parts_.animationState, rewards, progression, tournament->Tournament(), tournament->Tier(),
        *parts_.events, tournament->Leaderboard(), featureActivation);
    // Without a handler the timer gets an empty feature type instead of a call through a null
    // pointer.
    parts_.featureTimer =
        std::make_shared<LevelClimbFeatureTimer>(featureActivation, activation, tournament->Tournament(),
                                                 handler ? handler->FeatureType() : std::string());
    // Everything the feature is assembled from must be ready by now: assets, client, button
    // controller and timer. The name is the same constant under which the config provider looks up
    // the climb's entry.
    parts_.progressionFeature = progressionFeatureFactory->CreateFeature<LC::LevelClimbMetaData>(
        LC::LevelClimbConstants::FEATURE_NAME, featureActivation, handler, parts_.progressionFeatureAssets,
        parts_.client, parts_.buttonController, parts_.featureTimer);
    // Closes the circle between flow and feature. Until this call the flow has no feature to work
    // with, so it belongs directly after the creation.
    parts_.featureButtonFlow->Initialize(parts_.progressionFeature);
    // Needs the activator of the finished feature, so it cannot move above CreateFeature. The
    // handler is cast to the notifier interface, through which interactions and milestones reach
    // the analytics behind it.
    parts_.interactionAnalytics = std::make_shared<LevelClimbInteractionAnalytics>(
        std::dynamic_pointer_cast<FM::Analytics::IFeatureInteractionNotifier>(featureHandler),
        parts_.progressionFeature->ProgressionFeatureActivator);
    // The intro view controller is optional. A feature without one gets no intro logger, and
    // introLogger stays null.
    if (parts_.progressionFeature->IntroViewController)
        parts_.introLogger = std::make_shared<LevelClimbIntroInteractionLogger>(
            *parts_.progressionFeature->IntroViewController, parts_.interactionAnalytics);
    // Shares interactionAnalytics with the intro logger, so both kinds of report take the same
    // route.
    parts_.milestoneLogger = std::make_shared<LevelClimbTierMilestoneLogger>(
        *parts_.events, tournament->Tier(), parts_.interactionAnalytics);
    // Kept in a public field rather than in parts_, because the registration below publishes it
    // under the name "loginAction".
    loginAction = std::make_shared<LevelClimbLoginAction>(
        std::move(connectionStatus), tournament->Tournament(), activation, std::move(userSettings));
    // Given the live leaderboard, updater and animation state, so the commands work on the running
    // climb and not on copies.
    parts_.cheats = std::make_shared<LevelClimbClientCheats>(
        featureActivation, tournament->LeaderboardUpdater(), tournament->Leaderboard(), parts_.animationState,
        tournament, std::move(sideButtonAnimationsInvoker));
    // The console commands are static methods and have no instance of their own, so they reach the
    // climb through what is injected here. The injection happens in every build, although the
    // commands are registered only in development builds.
    LevelClimbClientCommands::Inject(parts_.cheats);
}

// Declares the interfaces, composers and fields of the game side by name. A constructor change in
// LevelClimbClientSystem has to be repeated here, both in the type list and in the parameter
// names.
void RegisterLevelClimbClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("LevelClimbClient");
    // Prefixes the namespace, so "IProfileCreator" becomes
    // "Client.LevelClimbClient.IProfileCreator". The names are plain strings and do not follow
    // when a type is renamed.
    const auto named = [](const char* name) { return std::string("Client.LevelClimbClient.") + name; };
    assembly.Interface<IProfileCreator>(named("IProfileCreator"));
    assembly.Interface<IMainFlowOwnerQuery>(named("IMainFlowOwnerQuery"));
    assembly.Interface<ILevelClimbProgressionViewState>(named("ILevelClimbProgressionViewState"));
    // This interface is an instance of a template from another namespace, so its registered name
    // is spelled out by hand under the climb's prefix.
    assembly.Interface<VAB::IFeatureAssets<ILevelClimbAssetModel>>(
        named("IFeatureAssets<ILevelClimbAssetModel>"));
    // The view state has a composer of its own with no dependencies. LevelClimbClientSystem takes
    // the state as a constructor parameter, so it must already exist when that system is built.
    assembly
        .Class<LevelClimbProgressionViewStateSystemComposer>(
            named("LevelClimbProgressionViewStateSystemComposer"))
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("viewState", &LevelClimbProgressionViewStateSystemComposer::viewState);
    // The twenty-four types and the twenty-four names below pair up by position and must keep the
    // constructor's order. Swapping two names alone would still compile, since they are only
    // strings.
    assembly.Class<LevelClimbClientSystem>(named("LevelClimbClientSystem"))
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>,
            std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager>,
            std::shared_ptr<FM::IFeatureManager>, std::shared_ptr<LC::ILevelClimbActivation>,
            std::shared_ptr<LC::ILevelClimbFeatureHandler>,
            std::shared_ptr<LC::ILevelClimbTournamentAggregate>, std::shared_ptr<LC::ILevelClimbProgression>,
            std::shared_ptr<LC::ILevelClimbRewards>, std::shared_ptr<PF::IManagedProgressionFeatureFactory>,
            std::shared_ptr<PF::IProgressionFeatureAssetsFactory>,
            std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter>,
            std::shared_ptr<TO::ITournamentOperationViewController>,
            std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver>, std::shared_ptr<IProfileCreator>,
            std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater>,
            std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimationsInvoker>,
            std::shared_ptr<LC::ILevelClimbAnalytics>,
            std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher>,
            std::shared_ptr<Client::Rewards::IRewardWidgetFactory>,
            std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus>,
            std::shared_ptr<Korvane::IUserSettings>, std::shared_ptr<ILevelClimbProgressionViewState>,
            std::shared_ptr<LC::ILevelClimbFeatureDataRetriever>, std::shared_ptr<IMainFlowOwnerQuery>>(
            {.Parameters = {"applicationLifeCycleEvents",
                            "fullScreenManager",
                            "featureManager",
                            "activation",
                            "featureHandler",
                            "tournament",
                            "progression",
                            "rewards",
                            "progressionFeatureFactory",
                            "progressionFeatureAssetsFactory",
                            "viewPresenter",
                            "tournamentOperationViewController",
                            "rewardGiver",
                            "profileCreator",
                            "userImagesUpdater",
                            "sideButtonAnimationsInvoker",
                            "levelClimbAnalytics",
                            "sideButtonsRefresher",
                            "rewardWidgetFactory",
                            "connectionStatus",
                            "userSettings",
                            "progressionViewState",
                            "dataRetriever",
                            "mainFlowQuery"}})
        .Field("loginAction", &LevelClimbClientSystem::loginAction)
        .Field("featureAssets", &LevelClimbClientSystem::featureAssets);
    RegisterLevelClimbAssetLoaderTypes(registry);
    // The build kind is read here and passed on as a flag, so the function below depends only on
    // its argument.
    RegisterLevelClimbClientCommandTypes(registry, Brisevale::Build::IsDevelopmentBuild());
}

// Registers the climb's console commands, or nothing at all when developmentBuild is false.
void RegisterLevelClimbClientCommandTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry,
                                          bool developmentBuild) {
    if (!developmentBuild) return;
    const auto named = [](const char* name) { return std::string("Client.LevelClimbClient.") + name; };
    // In the game's own assembly, where the console looks for the game's commands.
    auto assembly = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    using KorvaneModules::ReflectionUtilities::Attr;
    using KorvaneModules::RuntimeConsole::ConsoleCommand;
    constexpr auto None = KorvaneModules::RuntimeConsole::ConsoleCommandOptions::None;
    // Each command carries its group, name and help text in an attribute. The method name and the
    // command name are separate strings, so renaming a command means changing both to keep them
    // alike.
    assembly.Class<LevelClimbClientCommands>(named("LevelClimbClientCommands"))
        .Static()
        .StaticMethod("TryActivate", &LevelClimbClientCommands::TryActivate,
                      {.Attributes = {Attr(ConsoleCommand("LevelClimb", "TryActivate",
                                                          "Attempts to activate the feature", None))}})
        .StaticMethod("UpdateLeaderboard", &LevelClimbClientCommands::UpdateLeaderboard,
                      {.Attributes = {Attr(ConsoleCommand("LevelClimb", "UpdateLeaderboard",
                                                          "Updates the leaderboard", None))}})
        .StaticMethod("PrintLeaderboard", &LevelClimbClientCommands::PrintLeaderboard,
                      {.Attributes = {Attr(ConsoleCommand("LevelClimb", "PrintLeaderboard",
                                                          "Prints the leaderboard to the console", None))}})
        .StaticMethod(
            "AnimateFeatureButton", &LevelClimbClientCommands::AnimateFeatureButton,
            {.Attributes = {Attr(ConsoleCommand("LevelClimb", "AnimateFeatureButton",
                                                "Prepares the feature button for animation", None))}})
        .StaticMethod(
            "PrintTournamentInfo", &LevelClimbClientCommands::PrintTournamentInfo,
            {.Attributes = {Attr(ConsoleCommand("LevelClimb", "PrintTournamentInfo",
                                                "Prints information about the current tournament", None))}});
}

} // namespace Client::LevelClimbClient
