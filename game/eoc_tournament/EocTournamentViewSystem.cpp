/*
 * Wires the tournament's screens, flows, buttons and hooks together and plugs them into the game's
 * registries. The container's constructor first makes the assets and the mode, then packs
 * everything into one services struct; the other constructor takes that struct ready-made. Both
 * end in Compose, which builds from the inside out: joining and screens first, then the end flow,
 * the main flow that uses it, and last the buttons and registrations that lead into those flows.
 * The registration function at the end describes the container's constructor to the type registry
 * and has to stay in step with it.
 */
#include "game/eoc_tournament/EocTournamentViewSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_session/ILevelSessionStarter.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/eoc_tournament/EocTournamentPackage.h"
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"
#include "liveops/eoc_tournament/game/EocTournamentFeature.h"
#include "liveops/eoc_tournament/game/EocTournamentTemplates.h"
#include "liveops/level_climb/game/LevelClimbClientContracts.h"
#include "liveops/tournaments/common/TournamentFeatureActivation.h"
#include "services/user_images/UserImages.h"

namespace Eoc = KorvaneModules::EocTournament;
namespace FMP = KorvaneModules::FeatureManager;
namespace VAB = KorvaneModules::ViewAssetBundles;

namespace Client::EocTournament {

namespace KM = KorvaneModules;

// The registry is kept as a weak pointer because it owns this provider once registered; a strong
// one would close a cycle and neither would be freed. The two event sources are used only inside
// this constructor and are not stored.
EocTournamentMapEndSpriteProvider::EocTournamentMapEndSpriteProvider(
    std::shared_ptr<EocTournamentHookConditions> conditions,
    std::shared_ptr<Client::MainMap::IMapEndSpriteProviderRegistry> registry,
    Eoc::IEocLeaderboardEvents* leaderboardEvents, IEocTournamentActivationEvents* activationEvents)
    : conditions_(std::move(conditions)), registry_(registry) {
    // The callback holds a bare this, so it must not run once the provider is gone. It locks the
    // registry at each event, and if the registry no longer exists the change is simply dropped.
    const auto changed = [this] {
        if (auto r = registry_.lock()) r->NotifyChanged();
    };
    // Either source may be null; its subscription then stays empty and the map is not told of that
    // kind of change, while the other source still works.
    if (leaderboardEvents != nullptr) joined_ = leaderboardEvents->Joined().Subscribe(changed);
    if (activationEvents != nullptr) deactivated_ = activationEvents->Deactivated().Subscribe(changed);
}

// Without a starter the request does nothing, so a button wired to this object can still be
// pressed.
void EocTournamentLevelSessionStarter::TryStartLevelSession() {
    if (starter_) starter_->TryStartLevelSession();
}

// Takes the services as they are: the assets, the prerequisites provider and the mode must already
// be in the struct, and the templates are not registered on this path.
EocTournamentViewSystemComposer::EocTournamentViewSystemComposer(const EocTournamentViewServices& services) {
    Compose(services);
}

// The parameters are taken by value so that they can be moved on. Those that are needed more than
// once are copied at first and moved only at their last use, which makes the order of the
// statements below matter.
EocTournamentViewSystemComposer::EocTournamentViewSystemComposer(
    std::shared_ptr<KM::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<IEocTournamentActivation> activation,
    std::shared_ptr<Eoc::IEocTournamentActiveQuery> activeQuery,
    std::shared_ptr<Eoc::IEocTournamentLevelProgress> levelProgress,
    std::shared_ptr<Eoc::IEocTournamentModel> tournamentModel,
    std::shared_ptr<Eoc::IEocTournamentCloud> tournamentCloud,
    std::shared_ptr<KM::RuntimeTools::IInternetConnectionStatus> connectionStatus,
    std::shared_ptr<Client::LevelClimbClient::IProfileCreator> profileCreator,
    std::shared_ptr<Eoc::IEocTournamentRewardModel> rewardModel,
    std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter> levelSessionStarter,
    ViewPresenter viewPresenter, std::shared_ptr<KM::UserImages::IUserImagesUpdater> userImagesUpdater,
    std::shared_ptr<KM::RewardGiver::IRewardGiver> rewardGiver,
    std::shared_ptr<IEocTournamentDeactivator> deactivator,
    std::shared_ptr<Eoc::IEocLeaderboardEvents> leaderboardEvents,
    std::shared_ptr<KM::Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
    std::shared_ptr<IEocTournamentActivationEvents> activationEvents,
    std::shared_ptr<KM::Consequences::IConsequenceRegistry> consequenceRegistry,
    std::shared_ptr<IEocTournamentFeatureHandler> featureHandler,
    std::shared_ptr<KM::Prerequisites::IPrerequisites> prerequisites,
    std::shared_ptr<FMP::IFeatureMetaDataPrerequisitesProviderFactory> metaDataPrerequisitesProviderFactory,
    std::shared_ptr<KM::FeatureSideButtons::IFeatureSideButtonsRegistry> sideButtonsRegistry,
    std::shared_ptr<KM::FeatureSideButtons::IFeatureSideButtonsRefresher> sideButtonsRefresher,
    std::shared_ptr<KM::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry> animatorRegistry,
    std::shared_ptr<Client::MainMap::IMapEndSpriteProviderRegistry> mapEndSpriteProviderRegistry,
    std::shared_ptr<Client::LevelSessionClient::ILevelTitleProviderRegistry> levelTitleProviderRegistry,
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
    std::shared_ptr<KM::TournamentCommon::ITournamentInfoViewModel> infoViewModel,
    std::shared_ptr<Eoc::IEocTournamentBotsDataInitializer> botsDataInitializer,
    std::shared_ptr<KM::Configuration::IConfigurationGetterFactory> configGetterFactory,
    std::shared_ptr<VAB::IViewAssetBundlesFacade> viewAssetBundlesFacade,
    std::shared_ptr<KM::FeatureThemes::IFeatureThemeNameProviderRegisterer> themeNameProviderRegisterer) {
    // Done before any asset, screen or flow of the tournament is built, and only on this path.
    RegisterEocTournamentTemplates();
    // The bundles facade and the main progression are copied here because both are used again
    // below; the configuration factory and the theme registerer have their last use here and are
    // moved.
    EocTournamentAssetsSystemComposer assets(std::move(configGetterFactory), viewAssetBundlesFacade,
                                             mainLevelsProgression, std::move(themeNameProviderRegisterer));
    // Comes after the assets because the mode is built on them. The facade is moved now, while the
    // query, the activation events and the model are still copied: moving them here would put null
    // pointers into the services below.
    EocModeProviderSystemComposer mode(activeQuery, assets.eocTournamentAssets, activationEvents,
                                       std::move(viewAssetBundlesFacade), tournamentModel);
    // The list is positional and has to follow the field order of EocTournamentViewServices: the
    // assets, for example, come nineteenth, between the consequence registry and the feature
    // handler. Leaving out an entry at the end would still compile and leave that field null. The
    // two local composers end with this constructor, but the pieces taken from them live on
    // through their shared pointers.
    Compose({std::move(mainLevelsProgression),
             std::move(activation),
             std::move(activeQuery),
             std::move(levelProgress),
             std::move(tournamentModel),
             std::move(tournamentCloud),
             std::move(connectionStatus),
             std::move(profileCreator),
             std::move(rewardModel),
             std::move(levelSessionStarter),
             std::move(viewPresenter),
             std::move(userImagesUpdater),
             std::move(rewardGiver),
             std::move(deactivator),
             std::move(leaderboardEvents),
             std::move(placementRunnableRegistry),
             std::move(activationEvents),
             std::move(consequenceRegistry),
             assets.eocTournamentAssets,
             std::move(featureHandler),
             std::move(prerequisites),
             std::move(metaDataPrerequisitesProviderFactory),
             assets.eocTournamentPrerequisitesProvider,
             mode.eocModeProvider,
             std::move(sideButtonsRegistry),
             std::move(sideButtonsRefresher),
             std::move(animatorRegistry),
             std::move(mapEndSpriteProviderRegistry),
             std::move(levelTitleProviderRegistry),
             std::move(rewardWidgetFactory),
             std::move(infoViewModel),
             std::move(botsDataInitializer)});
}

namespace {

// The standings of a running league the player is in, fetched (with a connection) so that their
// update reaches the side button.
Fibers::Routine RefreshStandings(std::shared_ptr<Eoc::IEocTournamentCloud> cloud,
                                 std::shared_ptr<Eoc::IEocTournamentModel> model,
                                 std::shared_ptr<Eoc::IEocTournamentActiveQuery> active,
                                 std::shared_ptr<KM::RuntimeTools::IInternetConnectionStatus> connection) {
    // The null checks come first so that the calls after them have something to call. A null
    // connection status counts as connected: in a running, joined and unfinished league with no
    // status object, the fetch still goes ahead. When a condition fails the routine ends without
    // yielding.
    if (!cloud || !model || !active || !active->IsActive() || !model->JoinedTournament() ||
        model->TournamentFinished() || (connection && !connection->IsConnected()))
        co_return;
    // Receives the result the cloud call needs a place for. Nothing here reads it afterwards; what
    // matters is the update that the fetch causes. The pointers come in by value, so the
    // coroutine's own copies keep the objects alive while it is suspended.
    auto standings = std::make_shared<
        Fibers::EnumeratorResult<std::shared_ptr<KM::TournamentCommon::ITournamentLeaderboard>>>();
    co_yield cloud->GetLeaderboard(standings);
}

} // namespace

// Runs once, from either constructor. The reference s is good only during this call, so everything
// that outlives it gets its own copy of the pointers. A missing registry skips just its own
// registration, and the flows are built all the same. The numbered steps depend on each other:
// later ones use objects made in earlier ones, so they cannot be reordered freely.
void EocTournamentViewSystemComposer::Compose(const EocTournamentViewServices& s) {
    // 1. The bundle as a prerequisite of each scheduled instance.
    if (s.prerequisites && s.metaDataPrerequisitesProviderFactory && s.featureHandler &&
        s.prerequisitesProvider)
        s.prerequisites->RegisterProvider(
            s.metaDataPrerequisitesProviderFactory->Create<EocTournamentMetaData>(s.featureHandler,
                                                                                  s.prerequisitesProvider));

    // 2. Joining and the entrance screen.
    auto joinFlow = std::make_shared<EocTournamentJoinFlow>(EocTournamentJoinFlow::Services{
        s.connectionStatus, s.profileCreator, s.tournamentCloud, s.botsDataInitializer, s.rewardModel});
    // The entrance factory carries the join flow with it; further down only the main flow receives
    // this factory.
    auto entrance =
        std::make_shared<EocTournamentEntranceViewControllerFactory>(s.assets, s.viewPresenter, joinFlow);

    // 3. The screens' services.
    auto buttonsData = std::make_shared<EocTournamentMainViewButtonsDataGatherer>(
        s.activeQuery, s.levelProgress, s.tournamentModel);
    // One leaderboard controller serves both the main views and the end views, so any state it
    // keeps is common to the two.
    auto leaderboard = std::make_shared<EocTournamentLeaderboardController>(
        s.assets, s.tournamentCloud, s.rewardModel, s.userImagesUpdater);
    // Shared by the main views and the main flow, so the information screen is opened through the
    // same object from either.
    auto infoDisplayer =
        std::make_shared<EocTournamentInfoViewDisplayer>(s.assets, s.viewPresenter, s.infoViewModel);
    auto mainViews = std::make_shared<EocTournamentMainViewControllerFactory>(s.assets, s.viewPresenter,
                                                                              leaderboard, infoDisplayer);

    // 4. The end, the reward and the main flow.
    auto endViews = std::make_shared<EocTournamentEndViewControllerFactory>(
        EocTournamentEndViewServices{s.assets, s.rewardModel, leaderboard, s.tournamentModel,
                                     s.tournamentCloud, s.viewPresenter, s.connectionStatus});
    // Goes into the end flow only. It works on the same reward model and tournament model as the
    // end views, so the screen and the giving of rewards look at the same data.
    auto rewardFlow =
        std::make_shared<EocTournamentRewardFlow>(s.rewardModel, s.tournamentModel, s.rewardGiver);
    // Must exist before the main flow, which takes it as an argument. The same object also goes to
    // the placement runnable in step 8, so the end reached from a button and the end reached at a
    // placement share one flow.
    endFlow_ = std::make_shared<EocTournamentEndFlow>(s.tournamentModel, s.rewardModel, endViews, rewardFlow,
                                                      s.deactivator);
    // The one main flow is handed to both the main-screen buttons and the side button, so the two
    // entries lead to the same place. Building it before them is essential, since they copy the
    // pointer as it is at that moment.
    mainFlow_ = std::make_shared<EocTournamentMainFlow>(s.tournamentModel, endFlow_, s.infoViewModel,
                                                        infoDisplayer, mainViews, entrance);

    // 5. Interactions with the instance.
    std::shared_ptr<IEocTournamentInteractionAnalytics> interactions;
    // Without a feature handler the pointer stays null and is passed to the buttons like that.
    if (s.featureHandler)
        interactions = std::make_shared<EocTournamentInteractionAnalytics>(s.featureHandler, s.activation);

    // 6. The buttons on the game's main screen.
    auto buttonsControllers =
        std::make_shared<EocTournamentMainViewButtonsControllerFactory>(EocTournamentMainViewButtonsServices{
            buttonsData, s.mainLevelsProgression,
            std::make_shared<EocTournamentLevelSessionStarter>(s.levelSessionStarter), s.tournamentModel,
            mainFlow_, s.activationEvents, s.leaderboardEvents, s.levelProgress, s.assets, s.eocModeProvider,
            interactions});
    // Kept as a member since Compose gives the handler to no one else; as a local it would be
    // destroyed when this function returns.
    buttonsHandler_ =
        std::make_shared<EocTournamentGameMainViewButtonsInstantiatorLifecycleHandler>(buttonsControllers);

    // 7. The side button.
    auto showConditions = std::make_shared<EocTournamentSideButtonShowConditions>(
        s.activeQuery, s.tournamentModel, s.assets, s.mainLevelsProgression, s.eocModeProvider);
    // Reads the same query and model as the show conditions, so whether the button appears and
    // what it displays come from the same sources.
    auto sideData = std::make_shared<EocTournamentSideButtonDataGatherer>(s.activeQuery, s.tournamentModel);
    // The lambda captures the four pointers by value rather than s, because the controller can
    // call it long after s is gone. Each call makes a fresh routine, so the conditions for
    // fetching are checked again each time and not fixed at composition.
    sideButtonController_ = std::make_shared<EocTournamentSideButtonController>(
        mainFlow_, s.sideButtonsRefresher, sideData, s.leaderboardEvents, s.levelProgress,
        [cloud = s.tournamentCloud, model = s.tournamentModel, active = s.activeQuery,
         connection = s.connectionStatus] { return RefreshStandings(cloud, model, active, connection); });
    // The factory shares the controller held in the member, so the button it makes and the
    // SideButtonController accessor refer to the same one. With no registry the controller still
    // exists but no button is registered.
    if (s.sideButtonsRegistry)
        s.sideButtonsRegistry->Register(std::make_shared<EocTournamentSideButtonFactory>(
            showConditions, sideButtonController_, s.assets, s.animatorRegistry));

    // 8. The end flow at placements.
    if (s.placementRunnableRegistry)
        s.placementRunnableRegistry->RegisterRunnable(
            std::make_shared<EocTournamentPlacementRunnable>(s.tournamentModel, s.activeQuery, endFlow_));

    // 9. What giving up a level costs.
    if (s.consequenceRegistry)
        s.consequenceRegistry->Register(
            std::make_shared<EocTournamentConsequence>(s.tournamentModel, s.assets));

    // 10. The map end and the level title.
    auto hooks = std::make_shared<EocTournamentHookConditions>(s.eocModeProvider, s.assets, s.tournamentModel,
                                                               s.levelProgress);
    // The provider is registered with the same registry it later notifies. The event sources go in
    // as plain pointers, which is enough because the provider uses them only while it is being
    // constructed; a null shared pointer gives a null here and means no subscription.
    if (s.mapEndSpriteProviderRegistry)
        s.mapEndSpriteProviderRegistry->Register(std::make_shared<EocTournamentMapEndSpriteProvider>(
            hooks, s.mapEndSpriteProviderRegistry, s.leaderboardEvents.get(), s.activationEvents.get()));
    // Uses the same hook conditions as the map end, so both hooks answer from one set of rules.
    if (s.levelTitleProviderRegistry)
        s.levelTitleProviderRegistry->Register(std::make_shared<EocTournamentLevelTitleProvider>(hooks));

    // 11. The rows' reward tooltips.
    tooltipController_ = std::make_shared<EocTournamentTooltipLifecycleController>(s.rewardWidgetFactory);
}

// Describes only the container's constructor; the one taking the services struct is not
// registered.
void RegisterEocTournamentViewTypes(KM::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly("EocTournamentView");
    // The type list and the name list below both follow the constructor's parameter order, 32
    // entries each, so that the first name belongs to the first type and so on. A new parameter
    // has to be added at the same position in the declaration, the definition and both of these
    // lists; if Compose needs it too, it also goes into the services struct and the positional
    // list that fills it.
    game.Class<EocTournamentViewSystemComposer>("Client.EocTournament.EocTournamentViewSystemComposer")
        .Implements<KM::SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<KM::MainLevelsProgression::IMainLevelsProgression>,
            std::shared_ptr<IEocTournamentActivation>, std::shared_ptr<Eoc::IEocTournamentActiveQuery>,
            std::shared_ptr<Eoc::IEocTournamentLevelProgress>, std::shared_ptr<Eoc::IEocTournamentModel>,
            std::shared_ptr<Eoc::IEocTournamentCloud>,
            std::shared_ptr<KM::RuntimeTools::IInternetConnectionStatus>,
            std::shared_ptr<Client::LevelClimbClient::IProfileCreator>,
            std::shared_ptr<Eoc::IEocTournamentRewardModel>,
            std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter>, ViewPresenter,
            std::shared_ptr<KM::UserImages::IUserImagesUpdater>,
            std::shared_ptr<KM::RewardGiver::IRewardGiver>, std::shared_ptr<IEocTournamentDeactivator>,
            std::shared_ptr<Eoc::IEocLeaderboardEvents>,
            std::shared_ptr<KM::Placements::IPlacementRunnableRegistry>,
            std::shared_ptr<IEocTournamentActivationEvents>,
            std::shared_ptr<KM::Consequences::IConsequenceRegistry>,
            std::shared_ptr<IEocTournamentFeatureHandler>, std::shared_ptr<KM::Prerequisites::IPrerequisites>,
            std::shared_ptr<FMP::IFeatureMetaDataPrerequisitesProviderFactory>,
            std::shared_ptr<KM::FeatureSideButtons::IFeatureSideButtonsRegistry>,
            std::shared_ptr<KM::FeatureSideButtons::IFeatureSideButtonsRefresher>,
            std::shared_ptr<KM::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>,
            std::shared_ptr<Client::MainMap::IMapEndSpriteProviderRegistry>,
            std::shared_ptr<Client::LevelSessionClient::ILevelTitleProviderRegistry>,
            std::shared_ptr<Client::Rewards::IRewardWidgetFactory>,
            std::shared_ptr<KM::TournamentCommon::ITournamentInfoViewModel>,
            std::shared_ptr<Eoc::IEocTournamentBotsDataInitializer>,
            std::shared_ptr<KM::Configuration::IConfigurationGetterFactory>,
            std::shared_ptr<VAB::IViewAssetBundlesFacade>,
            std::shared_ptr<KM::FeatureThemes::IFeatureThemeNameProviderRegisterer>>(
            {.Parameters = {"mainLevelsProgression",
                            "activation",
                            "activeQuery",
                            "levelProgress",
                            "tournamentModel",
                            "tournamentCloud",
                            "connectionStatus",
                            "profileCreator",
                            "rewardModel",
                            "levelSessionStarter",
                            "viewPresenter",
                            "userImagesUpdater",
                            "rewardGiver",
                            "deactivator",
                            "leaderboardEvents",
                            "placementRunnableRegistry",
                            "activationEvents",
                            "consequenceRegistry",
                            "featureHandler",
                            "prerequisites",
                            "metaDataPrerequisitesProviderFactory",
                            "sideButtonsRegistry",
                            "sideButtonsRefresher",
                            "animatorRegistry",
                            "mapEndSpriteProviderRegistry",
                            "levelTitleProviderRegistry",
                            "rewardWidgetFactory",
                            "infoViewModel",
                            "botsDataInitializer",
                            "configGetterFactory",
                            "viewAssetBundlesFacade",
                            "themeNameProviderRegisterer"}});
}

} // namespace Client::EocTournament
