/*
 * Builds the client side of the battle royale and connects it to the rest of the game. The
 * system's constructor creates the objects in dependency order: assets, opponents and snapshot
 * first, then the view controllers, the flows, the progression feature, and last the listeners and
 * analytics. One hub, one avatar generator and one snapshot object are shared among them, so flows
 * and views work on the same state. Small listeners tie hub and reward events to progression and
 * side buttons. Console commands reach the finished objects through static weak references, and
 * the type registration describes the constructor for the reflection registry.
 */
#include "liveops/battle_royale/game/BattleRoyaleClientSystem.h"

#include "base/build/DevelopmentBuild.h"
#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "core/console/ConsoleCommand.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/battle_royale/BattleRoyaleCooldown.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/BattleRoyaleSprint.h"
#include "liveops/battle_royale/LogCategory.h"
#include "liveops/battle_royale/game/BattleRoyaleAnalytics.h"
#include "liveops/battle_royale/game/BattleRoyaleAvatarWidget.h"
#include "liveops/battle_royale/game/BattleRoyaleLobbyView.h"
#include "liveops/battle_royale/game/BattleRoyaleMainView.h"
#include "liveops/battle_royale/game/BattleRoyaleRewardView.h"
#include "liveops/battle_royale/game/BattleRoyaleSideButton.h"
#include "liveops/battle_royale/game/BattleRoyaleViewTexts.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/progression_features/ProgressionFeatureRegistry.h"
#include "services/profile/ProfileAvatars.h"
#include "services/profile/ProfileSynchronization.h"

namespace BR = KorvaneModules::BattleRoyale;
namespace FM = KorvaneModules::FeatureManager;
namespace PF = FeaturesCommon::ProgressionFeature;

namespace Client::BattleRoyale {

using KorvaneModules::KorvaneLogging::Log;

// ---- restart, hub and side buttons ---------------------------------------------------------------------

Fibers::Routine BattleRoyaleRestartPlacementFlow::Run() {
    // The intro comes before the placement flow and is skipped when there is no feature or the
    // feature has no intro controller.
    if (feature_ && feature_->IntroViewController) co_yield feature_->IntroViewController->Run();
    // The placement flow needs somewhere to write its result; nobody reads it on a restart, so a
    // throwaway one is passed.
    co_yield placementFlow_->Run(std::make_shared<Fibers::EnumeratorResult<bool>>());
}

namespace {

// The routine holds the flow for as long as it runs.
Fibers::Routine RunRestart(std::shared_ptr<BattleRoyaleRestartPlacementFlow> flow) {
    // A flow that is already gone makes this a routine that ends without doing anything, so the
    // hook can return it either way.
    if (flow) co_yield flow->Run();
}

} // namespace

void BattleRoyaleEventsListener::Initialize() {
    // The model is captured by value rather than through `this`, so the callback does not depend
    // on the listener's own fields. The subscription is kept in a member.
    reset_ = hub_->ResetProgression().Subscribe(
        [model = featuresModel_] { model->Reset(BattleRoyaleFeatureIdentification::FeatureId); });
    // The hook locks the restart flow only when it is called, so the hub does not keep the flow
    // alive. Once locked, RunRestart owns it until the run ends.
    hub_->RestartPlacementFlow.Register(KorvaneModules::PuzzleGames::GameCore::Hook<>(
        this, [weak = restartFlow_] { return RunRestart(weak.lock()); }));
}

void BattleRoyaleSideButtonRefresher::Initialize() {
    // The content of the package does not matter: whatever was handed out, the active containers
    // are refreshed. The refresher may be null, and the event is then ignored.
    distributed_ = events_->RewardsDistributed().Subscribe(
        [refresher = refresher_](const KorvaneModules::GameItems::GameItemsPackage&) {
            if (refresher) refresher->RefreshActiveContainers();
        });
}

// ---- developer commands ----------------------------------------------------------------------------------

BattleRoyaleCommandHandler::Dependencies& BattleRoyaleCommandHandler::Injected() {
    // One static set shared by all commands, made on first use, since the commands are static
    // functions with no object to hold it.
    static Dependencies dependencies;
    return dependencies;
}

// Every command that starts a routine goes through this one fiber, which outlives the call that
// started it.
Fibers::Fiber& BattleRoyaleCommandHandler::CommandFiber() {
    // Made on the first command and never freed: the loop may be gone when statics are destroyed.
    static auto* fiber = new Fibers::Fiber();
    return *fiber;
}

void BattleRoyaleCommandHandler::InjectDependencies(
    std::shared_ptr<BattleRoyaleMainFlow> mainFlow, std::shared_ptr<IBattleRoyaleActivator> activator,
    std::shared_ptr<BR::IBattleRoyaleSprintAggregate> sprintAggregate,
    std::shared_ptr<PF::IProgressionFeatureAssets> assets,
    std::shared_ptr<IBattleRoyaleViewAnimationState> animationState) {
    // Replaces the whole set at once, so if a second system is composed the commands turn to the
    // newer one. The references are weak: once the objects are gone, the commands find nothing to
    // lock.
    Injected() = {mainFlow, activator, sprintAggregate, assets, animationState};
}

void BattleRoyaleCommandHandler::OpenMainView() {
    // Silently does nothing before the first injection or after the flow has gone.
    if (auto flow = Injected().mainFlow.lock()) CommandFiber().Start(flow->Run());
}

void BattleRoyaleCommandHandler::IsActive() {
    if (auto activator = Injected().activator.lock()) {
        // Read before logging, so the message lambda carries a plain bool and does not touch the
        // activator.
        const bool active = activator->IsActive();
        Log::Info(BR::BattleRoyaleLogCategory::Instance(),
                  [active] { return std::string("IsActive: ") + (active ? "true" : "false"); });
    }
}

void BattleRoyaleCommandHandler::AreAssetsAvailable() {
    if (auto assets = Injected().assets.lock()) {
        const bool available = assets->AreAssetsAvailable();
        Log::Info(BR::BattleRoyaleLogCategory::Instance(), [available] {
            return std::string("AreAssetsAvailable: ") + (available ? "true" : "false");
        });
    }
}

namespace {

// A sprint is made from the running event's settings: without one a command has nothing to work on.
bool EventRunsFor(const char* command, const std::shared_ptr<IBattleRoyaleActivator>& activator) {
    // A missing activator is treated like an inactive one: the command warns with its own name and
    // stops.
    if (activator && activator->IsActive()) return true;
    Log::Warning(BR::BattleRoyaleLogCategory::Instance(),
                 [command] { return std::string(command) + ": no battle royale is running"; });
    return false;
}

} // namespace

void BattleRoyaleCommandHandler::StartSprint() {
    // The check comes first so that the developer gets a warning instead of a command that seems
    // to do nothing.
    if (!EventRunsFor("StartSprint", Injected().activator.lock())) return;
    if (auto sprint = Injected().sprintAggregate.lock()) sprint->StartSprint();
}

void BattleRoyaleCommandHandler::UpdateSprint() {
    if (!EventRunsFor("UpdateSprint", Injected().activator.lock())) return;
    auto sprint = Injected().sprintAggregate.lock();
    // Checked before the snapshot is taken, so the stored state is not replaced when no update
    // will follow.
    if (!sprint) return;
    // As after a won level: the main view then animates the change.
    if (auto animation = Injected().animationState.lock()) animation->TakeSnapshot();
    // Has to follow the snapshot. The other way round the snapshot would already hold the new
    // state, and the main view would have no change to animate.
    sprint->UpdateSprint();
}

// ---- the composition ------------------------------------------------------------------------------------

BattleRoyaleClientSystem::BattleRoyaleClientSystem(
    std::shared_ptr<BR::IBattleRoyaleTime> time, std::shared_ptr<BR::IBattleRoyaleEvents> events,
    std::shared_ptr<BR::IBattleRoyaleRewards> rewards,
    std::shared_ptr<BR::IBattleRoyaleSprintAggregate> sprintAggregate,
    std::shared_ptr<BR::IBattleRoyaleProgression> progression,
    std::shared_ptr<BR::IBattleRoyaleFeatureDataRetriever> featureDataRetriever,
    std::shared_ptr<IBattleRoyaleActivator> activator,
    std::shared_ptr<Feature::IBattleRoyaleFeatureHandler> featureHandler,
    std::shared_ptr<Feature::IBattleRoyaleActivation> activation,
    std::shared_ptr<PF::IManagedProgressionFeatureFactory> progressionFeatureFactory,
    std::shared_ptr<PF::IProgressionFeatureAssetsFactory> progressionFeatureAssetsFactory,
    std::shared_ptr<PF::IProgressionFeaturesModel> progressionFeaturesModel,
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> profileAvatars,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> sideButtonsRefresher,
    std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
    std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connectionStatus,
    std::shared_ptr<IProfileCreator> profileCreator, std::shared_ptr<FM::IFeatureManager> featureManager,
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory,
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
    std::shared_ptr<KorvaneModules::FeatureThemes::IFeatureThemeNameProviderRegisterer>
        themeNameProviderRegisterer,
    std::shared_ptr<KorvaneModules::LevelStreakTracking::IIncompleteLevelAttemptsObserverRegisterer>
        incompleteLevelAttemptsObserverRegisterer,
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater) {
    // Done first, ahead of the assets and the view factories made below.
    RegisterBattleRoyaleBundleTemplates();
    // The same handler goes to the assets, the timer, the feature manager and the feature, so all
    // four refer to one object.
    const FM::FeatureHandler handler = featureHandler;

    // 1-3: identification, theme and the themed assets.
    auto identification = std::make_shared<BattleRoyaleFeatureAssetsIdentification>();
    auto themeNames = std::make_shared<BattleRoyaleThemeNameRetriever>();
    // Registering is optional, but the assets below take the name retriever in either case. The
    // other registries with a null check here work the same way, whereas the factories and the
    // feature manager are used without one and must be present.
    if (themeNameProviderRegisterer) themeNameProviderRegisterer->Register(themeNames);
    assets_ = std::make_shared<BattleRoyaleProgressionFeatureAssets>(
        progressionFeatureAssetsFactory->CreateFeatureAssets<IBattleRoyaleAssetModel, BattleRoyaleAssetModel,
                                                             Feature::BattleRoyaleMetaData>(
            handler, identification, themeNames));

    // 4-7: readiness, the field of opponents and the snapshot the views animate from.
    auto seed = std::make_shared<BattleRoyaleAvatarSeedRetriever>(activation, progression);
    // Kept in a member and handed to both the consequence and the feature client, so both ask the
    // same query whether the feature is ready.
    ready_ =
        std::make_shared<BattleRoyaleReadyQuery>(activator, assets_, connectionStatus, progression, rewards);
    // Takes over the profile access and the profile avatars, so neither parameter may be used
    // further down. This one generator also feeds the snapshot, the reward, the main view and the
    // lobby, which keeps the opponents' source the same across all of them.
    auto avatars = std::make_shared<BattleRoyaleAvatarGenerator>(
        std::move(profileAccess), std::move(profileAvatars), progression, seed);
    // Shared by the main view, the after-level placement, the client and the UpdateSprint command.
    // A snapshot taken by one of them is the one the main view works from.
    auto animationState = std::make_shared<BattleRoyaleViewAnimationState>(avatars, progression);

    // 8-11: the reward, the main view and the lobby, each creating its view through the assets. The
    // views hold the assets weakly: the assets outlive every view they made.
    auto gemReward = std::make_shared<BattleRoyaleGemRewardResolver>(rewards);
    const std::weak_ptr<BattleRoyaleProgressionFeatureAssets> weakAssets = assets_;
    // Built before the main view, which takes it as a dependency. The view factory returns null
    // once the assets are gone, and the reward flow factory is moved in here.
    auto reward = std::make_shared<BattleRoyaleRewardController>(
        [weakAssets]() -> BattleRoyaleRewardView* {
            auto assets = weakAssets.lock();
            return assets ? assets->CreateRewardView() : nullptr;
        },
        viewPresenter, rewards, progression, gemReward, avatars, std::move(rewardFlowFactory));
    auto mainView = std::make_shared<BattleRoyaleMainViewController>(
        [weakAssets]() -> BattleRoyaleMainView* {
            auto assets = weakAssets.lock();
            // The assets return a more general type. The cast gives null for a view of another
            // kind, just as for a view that could not be created.
            return assets ? dynamic_cast<BattleRoyaleMainView*>(assets->CreateMainView()) : nullptr;
        },
        viewPresenter,
        std::make_shared<BattleRoyaleMainViewDataBuilder>(progression, featureDataRetriever, gemReward,
                                                          avatars),
        animationState, progression, reward);
    // Needs no progression or snapshot of its own; the placement flow below receives it.
    auto lobby = std::make_shared<BattleRoyaleLobbyViewController>(
        [weakAssets]() -> BattleRoyaleLobbyView* {
            auto assets = weakAssets.lock();
            return assets ? assets->CreateLobbyView() : nullptr;
        },
        viewPresenter, gemReward, avatars);

    // 12-14: the hub, the side button's flow and the after-level placement.
    auto hub = std::make_shared<BattleRoyaleEvents>();
    // The hub is made just before its first user. The main flow, the placement, the button, the
    // events listener, the interaction analytics and the intro texts must all get this same
    // instance, or a signal raised by one would not reach the others.
    mainFlow_ = std::make_shared<BattleRoyaleMainFlow>(mainView, reward, progression, hub);
    // The placement is created only when there is a registry to take it. This constructor keeps no
    // reference of its own.
    if (placementRunnableRegistry)
        placementRunnableRegistry->RegisterRunnable(std::make_shared<BattleRoyaleAfterLevelPlacement>(
            animationState, mainView, reward, progression, hub));

    // 15-17: the placement flow, the button and the consequence.
    ProfileCreation profileCreation;
    // Without a profile creator the function stays empty and is passed on like that. Otherwise the
    // lambda shares ownership of the creator, so the creator lives as long as the function.
    if (profileCreator)
        profileCreation = [profileCreator](std::shared_ptr<Fibers::EnumeratorResult<bool>> hasProfile) {
            return profileCreator->TryCreateProfile(std::move(hasProfile));
        };
    // One flow serves both the client's normal start and the restart flow, so a restarted run goes
    // through the same steps and the same lobby.
    auto placementFlow = std::make_shared<BattleRoyalePlacementFlow>(
        sprintAggregate, progression, std::move(profileCreation), progressionFeaturesModel, lobby);
    // Gets both event sources: the feature's own events and the hub.
    auto buttonController = std::make_shared<BattleRoyaleProgressionFeatureButtonController>(
        events, progression, progressionFeaturesModel, hub);
    // The factory fills the widget from the counter before handing out its game object, so the
    // caller receives it already up to date.
    consequence_ = std::make_shared<BattleRoyaleConsequence>(
        [weakAssets](const BattleRoyaleCounterData& counter) -> Engine::GameObject* {
            auto assets = weakAssets.lock();
            BattleRoyaleConsequenceWidget* widget = assets ? assets->CreateConsequenceWidget() : nullptr;
            // Covers both assets that are gone and a widget that could not be made; the caller
            // gets null in either case.
            if (widget == nullptr) return nullptr;
            widget->UpdateVisuals(counter);
            return widget->gameObject();
        },
        ready_, progression);
    // The consequence is also held in a member, so it exists even without a registry.
    if (consequenceRegistry) consequenceRegistry->Register(consequence_);

    // 18-20: the client, the timer and the progression feature. The battle royale brings its own
    // activation (its switch and its refusal of scheduled data a run cannot be played from), so the
    // managed factory wraps it and the handler is registered here.
    auto client = std::make_shared<BattleRoyaleProgressionFeatureClient>(
        placementFlow, mainFlow_, progression, ready_, animationState, sprintAggregate, time);
    // Takes the feature manager along with the handler, which is registered with that manager on
    // the next line.
    auto timer = std::make_shared<BattleRoyaleFeatureTimer>(handler, featureManager, time);
    // Comes before the feature is created, so the manager already knows the handler by then.
    featureManager->RegisterFeatureHandler(handler);
    // Joins the parts made so far into one feature: the assets, client, button controller and
    // timer must all exist by now. The result is stored because the restart flow needs it for the
    // intro.
    feature_ = progressionFeatureFactory->CreateFeature<Feature::BattleRoyaleMetaData>(
        BattleRoyaleFeatureIdentification::FeatureId, activation, handler, assets_, client, buttonController,
        timer);

    // 21-23: side buttons, restart flow, hub listener.
    sideButtonRefresher_ =
        std::make_shared<BattleRoyaleSideButtonRefresher>(std::move(sideButtonsRefresher), events);
    // The subscription to distributed rewards starts here, not in the constructor, so leaving out
    // this call would leave the side buttons without a refresh.
    sideButtonRefresher_->Initialize();
    // Must come after feature_ is assigned, since the pointer is passed on here; earlier it would
    // be empty and the intro would be skipped on every restart. The member keeps the flow alive,
    // because the hub's hook only holds it weakly.
    restartFlow_ = std::make_shared<BattleRoyaleRestartPlacementFlow>(feature_, placementFlow);
    eventsListener_ =
        std::make_shared<BattleRoyaleEventsListener>(restartFlow_, hub, progressionFeaturesModel);
    // Connects the hub's reset to the progression model and its restart to the flow above. The
    // hub, the model and the flow all have to be in place first.
    eventsListener_->Initialize();

    // 24-27: analytics and the level left without a result.
    auto reporter =
        std::make_shared<BattleRoyaleAnalyticsReporter>(std::move(analytics), activation, progression);
    // The listener passes the feature's events to the reporter, which has taken over the analytics
    // service. The member keeps the listener for as long as the system needs it.
    analyticsListener_ = std::make_shared<BattleRoyaleAnalyticsListener>(reporter, events);
    // The cast gives null when the feature handler does not also implement the notifier interface,
    // and that null is passed on as it is.
    interactionAnalytics_ = std::make_shared<BattleRoyaleInteractionAnalytics>(
        std::dynamic_pointer_cast<FM::Analytics::IFeatureInteractionNotifier>(featureHandler), activation,
        hub, events, progression);
    // The observer gets the sprint and the activation, so a level left without a result can be
    // dealt with there. It is made only if someone can register it.
    if (incompleteLevelAttemptsObserverRegisterer)
        incompleteLevelAttemptsObserverRegisterer->Register(
            std::make_shared<BattleRoyaleIncompleteLevelAttemptObserver>(sprintAggregate, activation));

    // 28-30: the avatars' pictures, the intro's and the info's texts as their widgets come to life.
    avatarPictures_ =
        std::make_shared<BattleRoyaleAvatarContainerLifecycleHandler>(std::move(userImagesUpdater));
    // Unlike the info texts, the intro also needs the time and the hub. All three handlers are
    // members, so they stay with the system and not with any single view.
    introTexts_ = std::make_shared<BattleRoyaleIntroViewLifecycleHandler>(time, featureDataRetriever, hub);
    infoTexts_ = std::make_shared<BattleRoyaleInfoViewLifecycleHandler>(featureDataRetriever);

    // Last, when every object the commands use exists. The main flow and the assets are held by
    // members here; the commands themselves keep nothing alive.
    BattleRoyaleCommandHandler::InjectDependencies(mainFlow_, activator, sprintAggregate, assets_,
                                                   animationState);
}

void RegisterBattleRoyaleClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    // The command types below are added under the same assembly name.
    auto assembly = registry.Assembly("BattleRoyale");
    // Puts the namespace in front of the bare type name, so the registered names follow one
    // pattern.
    const auto named = [](const char* name) { return std::string("Client.BattleRoyale.") + name; };
    assembly.Interface<IProfileCreator>(named("IProfileCreator"));
    // The constructor is described twice, as a list of types and as a list of names, matched by
    // position. A new, removed or moved constructor parameter has to be changed in the signature,
    // the type list and the name list together; a swapped pair of names would still compile.
    assembly.Class<BattleRoyaleClientSystem>(named("BattleRoyaleClientSystem"))
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<BR::IBattleRoyaleTime>, std::shared_ptr<BR::IBattleRoyaleEvents>,
            std::shared_ptr<BR::IBattleRoyaleRewards>, std::shared_ptr<BR::IBattleRoyaleSprintAggregate>,
            std::shared_ptr<BR::IBattleRoyaleProgression>,
            std::shared_ptr<BR::IBattleRoyaleFeatureDataRetriever>, std::shared_ptr<IBattleRoyaleActivator>,
            std::shared_ptr<Feature::IBattleRoyaleFeatureHandler>,
            std::shared_ptr<Feature::IBattleRoyaleActivation>,
            std::shared_ptr<PF::IManagedProgressionFeatureFactory>,
            std::shared_ptr<PF::IProgressionFeatureAssetsFactory>,
            std::shared_ptr<PF::IProgressionFeaturesModel>,
            std::shared_ptr<ProfileSynchronization::IProfileAccess>, std::shared_ptr<Analytics::IAnalytics>,
            std::shared_ptr<ProfileAvatars::IProfileAvatars>,
            std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
            std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRefresher>,
            std::shared_ptr<Consequences::IConsequenceRegistry>,
            std::shared_ptr<RuntimeTools::IInternetConnectionStatus>, std::shared_ptr<IProfileCreator>,
            std::shared_ptr<FM::IFeatureManager>, std::shared_ptr<RewardGiver::IRewardFlowFactory>,
            std::shared_ptr<Placements::IPlacementRunnableRegistry>,
            std::shared_ptr<FeatureThemes::IFeatureThemeNameProviderRegisterer>,
            std::shared_ptr<LevelStreakTracking::IIncompleteLevelAttemptsObserverRegisterer>,
            std::shared_ptr<UserImages::IUserImagesUpdater>>(
            {.Parameters = {"time",
                            "events",
                            "rewards",
                            "sprintAggregate",
                            "progression",
                            "featureDataRetriever",
                            "activator",
                            "featureHandler",
                            "activation",
                            "progressionFeatureFactory",
                            "progressionFeatureAssetsFactory",
                            "progressionFeaturesModel",
                            "profileAccess",
                            "analytics",
                            "profileAvatars",
                            "viewPresenter",
                            "sideButtonsRefresher",
                            "consequenceRegistry",
                            "connectionStatus",
                            "profileCreator",
                            "featureManager",
                            "rewardFlowFactory",
                            "placementRunnableRegistry",
                            "themeNameProviderRegisterer",
                            "incompleteLevelAttemptsObserverRegisterer",
                            "userImagesUpdater"}});
    // The build kind is read here and passed on as an argument, so the function below can be
    // called with either value.
    RegisterBattleRoyaleClientCommandTypes(registry, Brisevale::Build::IsDevelopmentBuild());
}

void RegisterBattleRoyaleClientCommandTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry,
                                            bool developmentBuild) {
    // In other builds the handler type is not registered at all, so its commands are not offered
    // to the console. The system still injects their dependencies, which is harmless because the
    // references are weak.
    if (!developmentBuild) return;
    using KorvaneModules::ReflectionUtilities::Attr;
    using KorvaneModules::RuntimeConsole::ConsoleCommand;
    // Short local names keep the table below readable; each command uses the same options and the
    // same group.
    constexpr auto None = KorvaneModules::RuntimeConsole::ConsoleCommandOptions::None;
    constexpr const char* Group = "BattleRoyale";
    using C = BattleRoyaleCommandHandler;
    // Each entry pairs a static method with its console attribute. The name appears twice, once
    // for the method and once for the command, and the two are kept equal. A new command needs its
    // function in the handler as well as an entry here.
    registry.Assembly("BattleRoyale")
        .Class<C>("Client.BattleRoyale.BattleRoyaleCommandHandler")
        .Static()
        .StaticMethod("OpenMainView", &C::OpenMainView,
                      {.Attributes = {Attr(ConsoleCommand(Group, "OpenMainView",
                                                          "Opens the floor is lava main view", None))}})
        .StaticMethod("IsActive", &C::IsActive,
                      {.Attributes = {Attr(
                           ConsoleCommand(Group, "IsActive", "Prints if the feature is active", None))}})
        .StaticMethod("AreAssetsAvailable", &C::AreAssetsAvailable,
                      {.Attributes = {Attr(ConsoleCommand(Group, "AreAssetsAvailable",
                                                          "Prints if the assets are available", None))}})
        .StaticMethod("StartSprint", &C::StartSprint,
                      {.Attributes = {Attr(
                           ConsoleCommand(Group, "StartSprint", "Starts the floor is lava sprint", None))}})
        .StaticMethod("UpdateSprint", &C::UpdateSprint,
                      {.Attributes = {Attr(
                           ConsoleCommand(Group, "UpdateSprint", "Updates the lava run sprint", None))}});
}

} // namespace Client::BattleRoyale
