/*
 * Builds the object graph behind the team screens in stages, each stage a composer whose
 * constructor does all the work and leaves its results in public fields. The tab registry, the
 * teams assets and the banners come from the small composers; the large one takes them as
 * arguments and wires access, flows, displayers and tab factories on top. The last one registers
 * the intro with the placement registry. RegisterTeamViewsTypes describes these composers to the
 * type registry, with their constructor parameters and the fields they offer. Inside the large
 * constructor the statement order is the dependency order, because each step copies pointers that
 * earlier steps have filled.
 */
#include "social/team_views/TeamViewsComposition.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/content/ISystemContentLoader.h"
#include "boot/placements/Placements.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/signed_prefs/ILocalStorageString.h"
#include "economy/purchasing/IShop.h"
#include "economy/shop/ShopViewFlow.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/eoc_tournament/EocTournamentPackage.h"
#include "services/account/Account.h"
#include "services/profile/ProfileSynchronization.h"
#include "services/user_images/UserImages.h"
#include "services/user_settings/IUserSettings.h"
#include "services/view_assets/FeatureAssets.h"
#include "social/profile_views/ProfileViews.h"
#include "social/team_views/OpenTeamViewFlow.h"
#include "social/team_views/SecondaryTeamViews.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamAboutScreens.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamEditScreen.h"
#include "social/team_views/TeamGameAdapters.h"
#include "social/team_views/TeamLeaveScreen.h"
#include "social/team_views/TeamLevelSteps.h"
#include "social/team_views/TeamListEntries.h"
#include "social/team_views/TeamScreenViews.h"
#include "social/team_views/TeamSearchScreen.h"
#include "social/team_views/TeamTabScreens.h"
#include "social/team_views/TeamTabs.h"
#include "social/team_views/TeamsAccess.h"
#include "social/team_views/TeamsAssets.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamDetails.h"
#include "social/teams/TeamEvents.h"
#include "social/teams/TeamOperations.h"
#include "social/teams/operations/TeamDialogs.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"

namespace KorvaneModules::Teams {

// Creates the tab registry empty. The same registry object goes to the widget controllers factory
// and out through the public field, so tabs that later composers register reach the tab sets
// without any further wiring.
TeamsUIFrameworkTabsSystemComposer::TeamsUIFrameworkTabsSystemComposer() {
    tabFactoryRegistry = std::make_shared<TabFactoryRegistry>();
    // The handler is kept in a member that is not among the registered fields. The composer holds
    // it, and through it the controllers factory, for as long as the composer lives.
    tabSetLifecycleHandler_ = std::make_shared<TabSetLifecycleHandler>(
        std::make_shared<TabSetWidgetControllersFactory>(tabFactoryRegistry));
    // One events object is published for everybody: the large composer hands it to each tab
    // factory it creates, so they all raise and hear the same events.
    teamTabEvents = std::make_shared<TeamTabEvents>();
}

TeamsAssetsSystemComposer::TeamsAssetsSystemComposer(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<ViewAssetBundles::IViewAssetBundlesFacade> viewAssetBundlesFacade,
    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites) {
    // ComposeTeamsAssets makes the assets and the prerequisites provider together. The result is a
    // local, so its two pointers are moved out into the fields.
    auto composition = ComposeTeamsAssets(std::move(configurationGetterFactory),
                                          std::move(viewAssetBundlesFacade), std::move(prerequisites));
    teamsAssets = std::move(composition.teamsAssets);
    teamsPrerequisitesProvider = std::move(composition.teamsPrerequisitesProvider);
}

TeamsBannersSystemComposer::TeamsBannersSystemComposer(std::shared_ptr<ITeamsAssets> assets) {
    // The assets are copied here and moved on the next line, where they are used last. Swapping
    // the two lines without moving std::move along would hand this factory an empty pointer.
    bannerSelectorWidgetControllerFactory = std::make_shared<BannerSelectorWidgetControllerFactory>(assets);
    teamBanners = std::make_shared<TeamBanners>(std::move(assets));
    // Gets the teamBanners field, so it must follow the line that fills it. The handler and the
    // users of the published field then work with one and the same TeamBanners object.
    lifecycleHandler_ = std::make_shared<TeamBannersLifecycleHandler>(teamBanners);
}

// Gathers the objects that need the assets and, for some, the presenter or the account. The assets
// are copied for the first three and moved into the popup provider at the end, so a new user of
// them belongs before that last statement.
TeamsForCanvasControllersSystemComposer::TeamsForCanvasControllersSystemComposer(
    std::shared_ptr<ITeamsAssets> assets, std::shared_ptr<ITeamUserAccount> teamUserAccount,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader) {
    bannerRepository = std::make_shared<BannerRepository>(assets);
    switchTeamViewProvider = std::make_shared<SwitchTeamViewProvider>(assets);
    teamsViewController = std::make_shared<TeamsViewController>(std::move(viewPresenter),
                                                                std::move(systemContentLoader), assets);
    // The two moves in this call take from different parameters, so the order in which the
    // arguments are evaluated makes no difference.
    popupWidgetControllerFactory = std::make_shared<PopupWidgetControllerFactory>(
        std::make_shared<PopupWidgetProvider>(std::move(assets)), std::move(teamUserAccount));
}

// Wires the rest of the team screens. Parameters with several users are copied, and a parameter is
// moved only at its last use. Before adding a use of a moved one, such as
// configurationGetterFactory or userImagesUpdater, check that it comes before the move, since the
// pointer is empty afterwards.
TeamsVisualOperationsSystemComposer::TeamsVisualOperationsSystemComposer(
    std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<ITeamUserAccount> teamUserAccount, std::shared_ptr<ITeamDetails> teamDetails,
    std::shared_ptr<ITeamSynchronizer> teamSynchronizer, std::shared_ptr<ITeamOperations> teamOperations,
    std::shared_ptr<ITeamEvents> teamEvents, std::shared_ptr<IDialogDisplayer> dialogDisplayer,
    std::shared_ptr<ITeamBanners> teamBanners,
    std::shared_ptr<IBannerSelectorWidgetControllerFactory> bannerSelectorWidgetControllerFactory,
    std::shared_ptr<ITabFactoryRegistry> tabFactoryRegistry, std::shared_ptr<ITeamTabEvents> teamTabEvents,
    std::shared_ptr<IProfileViewsForTeams> profileViewsForTeams,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter,
    std::shared_ptr<IEocTournamentActiveQueryForTeams> eocTournamentActiveQueryForTeams,
    std::shared_ptr<IShopFlowRunnerForTeams> shopFlowRunnerForTeams, std::shared_ptr<ITeamsAssets> assets,
    std::shared_ptr<ICoinPurchaseForTeams> coinPurchaseForTeams,
    std::shared_ptr<IItemsForTeams> itemsForTeams, std::shared_ptr<ITeamsViewController> teamsViewController,
    std::shared_ptr<IPopupWidgetControllerFactory> popupWidgetControllerFactory,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess,
    std::shared_ptr<AccountModule::IAccount> account) {
    // One availability object answers for both the not-in-team controller and the access state
    // below, so the two cannot disagree on whether the assets are there.
    auto assetsAvailability = std::make_shared<TeamsAssetsAvailability>(assets);
    // Filled early because the not-in-team controller on the next statement and the intro factory
    // further down both take it.
    entryViewProvider = std::make_shared<TeamEntryViewProvider>(assets, viewPresenter);
    notInTeamViewController =
        std::make_shared<NotInTeamViewController>(entryViewProvider, assetsAvailability);
    tabSetProvider = std::make_shared<TabSetProvider>(assets);
    // Published as a field and also given to the content controller below, so outside readers and
    // the controller share one state.
    teamViewState = std::make_shared<TeamViewState>();
    // The progression is copied, not moved, because the level selector needs it again further
    // down.
    teamsAccessState = std::make_shared<TeamsAccessState>(std::move(configurationGetterFactory), progression,
                                                          assetsAvailability);
    // The lifecycle events and the level session events are dereferenced here, so neither may be
    // null. The access state has to exist already, since the starter is given it as well.
    assetsDownloadStarter_ = std::make_unique<AssetsDownloadStarter>(*applicationLifeCycleEvents,
                                                                     teamsAccessState, *levelSessionEvents);
    // A single profile synchronizer is shared by the two command factories that follow.
    // userSettings is moved as this is its only use; the other three arguments are needed again.
    auto profileSynchronizer = std::make_shared<TeamProfileSynchronizer>(
        std::move(userSettings), profileAccess, profileViewsForTeams, dialogDisplayer);
    commandFactory = std::make_shared<CommandFactory>(
        dialogDisplayer, std::make_shared<RuntimeTools::InternetConnectionStatus>(), profileSynchronizer,
        teamSynchronizer, teamEvents);
    // Takes the same collaborators as commandFactory but is a type of its own, published under its
    // own interface. Each of the two factories gets its own connection status object.
    teamInitializeCommandFactory = std::make_shared<TeamInitializeCommandFactory>(
        dialogDisplayer, std::make_shared<RuntimeTools::InternetConnectionStatus>(), profileSynchronizer,
        teamSynchronizer, teamEvents);
    // Shared by the team creation tab and the edit displayer below, so both choose banners through
    // the same controller.
    bannerSelectionController_ = std::make_shared<BannerSelectionController>(
        assets, teamBanners, bannerSelectorWidgetControllerFactory);
    // Takes the access state, the tab set provider and the view state from the fields set above.
    // Moved further up it would silently copy null pointers, because an unset shared_ptr field is
    // simply empty.
    viewContentController_ = std::make_shared<TeamsViewContentController>(
        assets, teamsAccessState, teamUserAccount, tabSetProvider, teamEvents, teamViewState,
        teamSynchronizer, profileAccess);
    // The account may be missing, and then the flow gets null in place of login events. The test
    // is evaluated before the move, so the pointer is still intact when it is checked.
    openTeamViewFlow = std::make_shared<OpenTeamViewFlow>(
        teamUserAccount, account ? std::make_shared<AccountLoginEvents>(std::move(account)) : nullptr,
        commandFactory, dialogDisplayer, viewContentController_, std::move(teamsViewController));
    // Needs both the access state and the flow, and is itself handed to the lifecycle handler on
    // the next statement. The chain runs from the button's lifecycle to this controller and on to
    // the flow.
    openTeamViewButtonController_ = std::make_shared<OpenTeamViewButtonController>(
        assets, teamsAccessState, openTeamViewFlow, teamUserAccount, dialogDisplayer, teamEvents);
    openTeamsButtons_ = std::make_shared<OpenTeamsButtonLifecycleHandler>(
        levelSessionEvents, openTeamViewButtonController_, teamBanners);
    teamInitializerButtons_ =
        std::make_shared<TeamInitializerButtonLifecycleHandler>(commandFactory, dialogDisplayer);
    // Shared by the views helper here and the leave displayer further down. With an object each,
    // what one side sets would not be seen by the other.
    auto leaveWarnings = std::make_shared<LeaveWarnings>();
    teamsViewsHelper = std::make_shared<TeamsViewsHelper>(notInTeamViewController, leaveWarnings);
    introViewControllerFactory =
        std::make_shared<IntroViewControllerFactory>(entryViewProvider, openTeamViewFlow);
    // One list factory serves every list built below: the about screens, the search displayer and
    // the join, overview and search tabs. Joinable teams, found teams and users each get an entry
    // provider of their own, while the banners are shared.
    listWidgetControllerFactory = std::make_shared<ListWidgetControllerFactory>(
        std::make_shared<JoinTeamListEntryProvider>(assets),
        std::make_shared<SearchTeamListEntryProvider>(assets),
        std::make_shared<UserListEntryProvider>(assets), teamBanners, std::move(userImagesUpdater),
        std::move(mainLevelsDatabaseGetter), std::move(eocTournamentActiveQueryForTeams));
    // Without team details the edit details are null, and that null is passed on to the about tab,
    // the level selector and the creation tab.
    auto editDetails = teamDetails ? teamDetails->GetTeamEditDetails() : nullptr;
    viewProvider = std::make_shared<ScreenViewProvider>(assets, viewPresenter);
    // Turns a member function of the assets into a button provider.
    // button(&ITeamsAssets::CreateJoinTabButton) stores a lambda that calls that method on the
    // assets, so no button is made during composition. The lambda holds its own copy of the shared
    // pointer, which keeps the assets alive. The odd call syntax is needed because shared_ptr has
    // no ->* operator.
    auto button = [assets](ITeamsTabButton* (ITeamsAssets::*make)()) {
        return std::make_shared<AssetsTabButtonProvider>([assets, make] { return ((*assets).*make)(); });
    };
    // The same for tab contents, with the identifier the content answers to. The strings have to
    // match the ones in the tab sets' lists: "JOIN", "SEARCH" and "CREATE" are what the template
    // of row 8 names.
    auto content = [assets](ITabContent* (ITeamsAssets::*make)(), const char* identifier) {
        return std::make_shared<AssetsTabContentProvider>([assets, make] { return ((*assets).*make)(); },
                                                          identifier);
    };
    // The about and overview tabs have no button among the teams assets.
    tabFactoryRegistry->Register(std::make_shared<AboutTabFactory>(
        nullptr, content(&ITeamsAssets::CreateAboutTabContent, "ABOUT"), teamTabEvents, editDetails));
    // Used by both the creation tab and the edit displayer, so a required level is picked by the
    // same rules when a team is made and when it is edited.
    auto levelSelector = std::make_shared<LevelSelector>(editDetails, progression);
    // The services are given by position, so their order must follow the declaration of
    // TeamCreationServices. The edit details may be null here, as explained where they are
    // fetched.
    tabFactoryRegistry->Register(std::make_shared<TeamCreationTabFactory>(
        button(&ITeamsAssets::CreateTeamCreationTabButton),
        content(&ITeamsAssets::CreateTeamCreationTabContent, "CREATE"), teamTabEvents,
        TeamCreationServices{shop, bannerSelectionController_, levelSelector, editDetails, teamOperations,
                             shopFlowRunnerForTeams, coinPurchaseForTeams, itemsForTeams}));
    editViewDisplayer =
        std::make_shared<EditViewDisplayer>(viewProvider, teamOperations, teamBanners, levelSelector,
                                            teamEvents, bannerSelectionController_, dialogDisplayer);
    // Gets the same leaveWarnings object as the views helper above. It must be made before the
    // about services, which copy this field.
    leaveViewDisplayer = std::make_shared<LeaveViewDisplayer>(teamUserAccount, viewProvider, leaveWarnings);
    // Bundles what both about screens need, again by position, with teamOperations filling two
    // neighbouring places. The inner braces hold the services for the player's own actions. The
    // edit and leave displayers have to be set by now, because the bundle copies the pointers as
    // they are at this moment.
    AboutTeamServices about{viewProvider,
                            teamsAccessState,
                            listWidgetControllerFactory,
                            teamOperations,
                            teamOperations,
                            teamEvents,
                            profileViewsForTeams,
                            {teamUserAccount, editViewDisplayer, teamOperations, teamSynchronizer,
                             leaveViewDisplayer, dialogDisplayer}};
    // Passes the bundle as a named object, so it stays usable for the second factory below. Both
    // about screens are therefore built from identical services.
    aboutMyTeamWithMemberListViewControllerFactory =
        std::make_shared<AboutMyTeamWithMemberListViewControllerFactory>(about);
    // Connects the banner widget's lifecycle to the member list screen, using the factory set just
    // above. The handler is held in a member and not offered as a field.
    aboutMyTeamBanners_ = std::make_shared<AboutMyTeamBannerWidgetLifecycleHandler>(
        teamUserAccount, teamBanners, aboutMyTeamWithMemberListViewControllerFactory);
    // Made before the search displayer and the three tab factories below, which all take it to
    // open a team's details.
    aboutTeamViewDisplayer = std::make_shared<AboutTeamViewDisplayer>(
        std::make_shared<AboutTeamViewControllerFactory>(about), teamUserAccount);
    // Comes after the about displayer, which it takes, and before the join tab, which takes this
    // one. The join tab can thus lead to search, and search to a team's details.
    searchViewDisplayer =
        std::make_shared<SearchViewDisplayer>(viewProvider, listWidgetControllerFactory, teamOperations,
                                              aboutTeamViewDisplayer, teamUserAccount, teamEvents);
    tabFactoryRegistry->Register(std::make_shared<JoinTabFactory>(
        button(&ITeamsAssets::CreateJoinTabButton), content(&ITeamsAssets::CreateJoinTabContent, "JOIN"),
        teamTabEvents, listWidgetControllerFactory, teamUserAccount, teamOperations, teamOperations,
        aboutTeamViewDisplayer, searchViewDisplayer));
    // Here too teamOperations fills two neighbouring places of the services. The popup factory is
    // moved in, as nothing after this uses it.
    tabFactoryRegistry->Register(std::make_shared<OverviewTabFactory>(
        nullptr, content(&ITeamsAssets::CreateOverviewTabContent, "OVERVIEW"), teamTabEvents,
        OverviewServices{teamUserAccount, aboutTeamViewDisplayer, teamOperations, teamOperations,
                         listWidgetControllerFactory, std::move(popupWidgetControllerFactory)}));
    // The last tab with a screen of its own. The loop below adds templates that answer to some of
    // the same identifiers, and the first match wins, so these registrations must stay ahead of
    // it. It leaves out chat and inbox because a placeholder added now would come before the
    // screens that are registered later.
    tabFactoryRegistry->Register(std::make_shared<SearchTabFactory>(
        button(&ITeamsAssets::CreateSearchTabButton),
        content(&ITeamsAssets::CreateSearchTabContent, "SEARCH"), teamTabEvents, listWidgetControllerFactory,
        teamOperations, aboutTeamViewDisplayer, teamUserAccount));
    // The shipped tab sets' tabs that have no screen of their own yet keep their placeholder; the
    // chat's and the inbox's composers register their screens after this one.
    for (auto& factory : ShippedTemplateTabFactories(assets, teamTabEvents))
        if (!factory->HasContentForIdentifier(TabContentConstants::CHAT_IDENTIFIER) &&
            !factory->HasContentForIdentifier(TabContentConstants::INBOX_IDENTIFIER))
            tabFactoryRegistry->Register(std::move(factory));
}

// Defined here, where the headers of the member types are included. The download starter comes
// from make_unique, and a unique_ptr needs the complete type at the point where it is destroyed.
TeamsVisualOperationsSystemComposer::~TeamsVisualOperationsSystemComposer() = default;

// Has no result fields; its whole effect is the registration in the constructor. The intro factory
// and the access state it takes are of the types the large composer publishes, so that one has to
// run first.
TeamsPlacementSystemComposer::TeamsPlacementSystemComposer(
    std::shared_ptr<Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
    std::shared_ptr<IIntroViewControllerFactory> introViewControllerFactory,
    std::shared_ptr<ITeamsAccessState> teamsAccessState,
    std::shared_ptr<KorvanePrefs::ILocalStorageString> localStorageString,
    std::shared_ptr<ITeamsTabSelector> teamsTabSelector) {
    // The registry is dereferenced without a check, so it must not be null. The runnable takes its
    // arguments in a different order from this constructor, with the access state first. All four
    // are moved, since nothing else here needs them.
    placementRunnableRegistry->RegisterRunnable(std::make_shared<TeamIntroPlacementRunnable>(
        std::move(teamsAccessState), std::move(localStorageString), std::move(introViewControllerFactory),
        std::move(teamsTabSelector)));
}

namespace {
// Shortens the long constructor signatures below. Being in an unnamed namespace, the short name
// stays private to this source file.
template <class T> using P = std::shared_ptr<T>;
}

// Describes the views package for the type registry: first the interfaces with their registered
// names, then the composers. For a composer the type list and the name list run in parallel, 29
// entries each for the large one, so a new constructor parameter must be added at the same
// position in the constructor, the types and the names. A result that others should receive also
// needs a Field line; members left out of those lines, such as the lifecycle handlers, stay
// internal.
void RegisterTeamViewsTypes(ReflectionUtilities::TypeRegistry& registry) {
    using SystemComposition::ISystemComposer;
    // Everything below is added to this one assembly entry. The registered names are plain strings
    // that the compiler does not compare with the C++ types, and they may differ:
    // IScreenViewProvider is registered as IViewProvider. Renaming a class therefore leaves its
    // registered name as it was.
    auto package = registry.Assembly("com.zarozudidado.teams.views");
    package.Interface<ITabFactoryRegistry>("KorvaneModules.Teams.ITabFactoryRegistry");
    package.Interface<ITeamTabEvents>("KorvaneModules.Teams.ITeamTabEvents");
    package.Interface<ITeamsAssets>("KorvaneModules.Teams.ITeamsAssets");
    package.Interface<ITeamsPrerequisitesProvider>("KorvaneModules.Teams.ITeamsPrerequisitesProvider");
    package.Interface<ITeamBanners>("KorvaneModules.Teams.ITeamBanners");
    package.Interface<IBannerSelectorWidgetControllerFactory>(
        "KorvaneModules.Teams.IBannerSelectorWidgetControllerFactory");
    package.Interface<IBannerRepository>("KorvaneModules.Teams.IBannerRepository");
    package.Interface<ITeamsViewController>("KorvaneModules.Teams.ITeamsViewController");
    package.Interface<IPopupWidgetControllerFactory>("KorvaneModules.Teams.IPopupWidgetControllerFactory");
    package.Interface<IEocTournamentActiveQueryForTeams>(
        "KorvaneModules.Teams.IEocTournamentActiveQueryForTeams");
    package.Interface<IProfileViewsForTeams>("KorvaneModules.Teams.IProfileViewsForTeams");
    package.Interface<IShopFlowRunnerForTeams>("KorvaneModules.Teams.IShopFlowRunnerForTeams");
    package.Interface<ICoinPurchaseForTeams>("KorvaneModules.Teams.ICoinPurchaseForTeams");
    package.Interface<ITeamsAccessState>("KorvaneModules.Teams.ITeamsAccessState");
    package.Interface<ITeamViewState>("KorvaneModules.Teams.ITeamViewState");
    package.Interface<IOpenTeamViewFlow>("KorvaneModules.Teams.IOpenTeamViewFlow");
    package.Interface<IIntroViewControllerFactory>("KorvaneModules.Teams.IIntroViewControllerFactory");
    package.Class<ListWidgetControllerFactory>("KorvaneModules.Teams.ListWidgetControllerFactory");
    package.Interface<ITabSetProvider>("KorvaneModules.Teams.ITabSetProvider");
    package.Interface<ICommandFactory>("KorvaneModules.Teams.ICommandFactory");
    package.Interface<ITeamInitializeCommandFactory>("KorvaneModules.Teams.ITeamInitializeCommandFactory");
    package.Interface<ITeamEntryViewProvider>("KorvaneModules.Teams.ITeamEntryViewProvider");
    package.Interface<IScreenViewProvider>("KorvaneModules.Teams.IViewProvider");
    package.Interface<IAboutTeamViewDisplayer>("KorvaneModules.Teams.IAboutTeamViewDisplayer");
    package.Interface<ISearchViewDisplayer>("KorvaneModules.Teams.ISearchViewDisplayer");
    package.Interface<IEditViewDisplayer>("KorvaneModules.Teams.IEditViewDisplayer");
    package.Interface<ILeaveViewDisplayer>("KorvaneModules.Teams.ILeaveViewDisplayer");
    package.Interface<IAboutMyTeamWithMemberListViewControllerFactory>(
        "KorvaneModules.Teams.IAboutMyTeamWithMemberListViewControllerFactory");
    package.Interface<ITeamsViewsHelper>("KorvaneModules.Teams.ITeamsViewsHelper");
    package.Interface<INotInTeamViewController>("KorvaneModules.Teams.INotInTeamViewController");

    package
        .Class<TeamsUIFrameworkTabsSystemComposer>("KorvaneModules.Teams.TeamsUIFrameworkTabsSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor()
        .Field("tabFactoryRegistry", &TeamsUIFrameworkTabsSystemComposer::tabFactoryRegistry)
        .Field("teamTabEvents", &TeamsUIFrameworkTabsSystemComposer::teamTabEvents);
    package.Class<TeamsAssetsSystemComposer>("KorvaneModules.Teams.TeamsAssetsSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<Configuration::IConfigurationGetterFactory>,
                     P<ViewAssetBundles::IViewAssetBundlesFacade>, P<Prerequisites::IPrerequisites>>(
            {.Parameters = {"configurationGetterFactory", "viewAssetBundlesFacade", "prerequisites"}})
        .Field("teamsAssets", &TeamsAssetsSystemComposer::teamsAssets)
        .Field("teamsPrerequisitesProvider", &TeamsAssetsSystemComposer::teamsPrerequisitesProvider);
    package.Class<TeamsBannersSystemComposer>("KorvaneModules.Teams.TeamsBannersSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<ITeamsAssets>>({.Parameters = {"assets"}})
        .Field("teamBanners", &TeamsBannersSystemComposer::teamBanners)
        .Field("bannerSelectorWidgetControllerFactory",
               &TeamsBannersSystemComposer::bannerSelectorWidgetControllerFactory);
    package
        .Class<TeamsForCanvasControllersSystemComposer>(
            "KorvaneModules.Teams.TeamsForCanvasControllersSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<ITeamsAssets>, P<ITeamUserAccount>, P<CanvasViewPresentation::IViewPresenter>,
                     P<SystemContentLoader::ISystemContentLoader>>(
            {.Parameters = {"assets", "teamUserAccount", "viewPresenter", "systemContentLoader"}})
        .Field("bannerRepository", &TeamsForCanvasControllersSystemComposer::bannerRepository)
        .Field("switchTeamViewProvider", &TeamsForCanvasControllersSystemComposer::switchTeamViewProvider)
        .Field("teamsViewController", &TeamsForCanvasControllersSystemComposer::teamsViewController)
        .Field("popupWidgetControllerFactory",
               &TeamsForCanvasControllersSystemComposer::popupWidgetControllerFactory);
    package
        .Class<TeamsVisualOperationsSystemComposer>(
            "KorvaneModules.Teams.TeamsVisualOperationsSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<
            P<Purchasing::IShop>, P<Korvane::IUserSettings>, P<UserImages::IUserImagesUpdater>,
            P<ApplicationLifeCycle::IApplicationLifeCycleEvents>, P<ITeamUserAccount>, P<ITeamDetails>,
            P<ITeamSynchronizer>, P<ITeamOperations>, P<ITeamEvents>, P<IDialogDisplayer>, P<ITeamBanners>,
            P<IBannerSelectorWidgetControllerFactory>, P<ITabFactoryRegistry>, P<ITeamTabEvents>,
            P<IProfileViewsForTeams>, P<Configuration::IConfigurationGetterFactory>,
            P<MainLevelsProgression::IMainLevelsProgression>, P<LevelAbstractions::ILevelSessionEvents>,
            P<LevelAbstractions::IMainLevelsDatabaseGetter>, P<IEocTournamentActiveQueryForTeams>,
            P<IShopFlowRunnerForTeams>, P<ITeamsAssets>, P<ICoinPurchaseForTeams>, P<IItemsForTeams>,
            P<ITeamsViewController>, P<IPopupWidgetControllerFactory>,
            P<CanvasViewPresentation::IViewPresenter>, P<ProfileSynchronization::IProfileAccess>,
            P<AccountModule::IAccount>>({.Parameters = {"shop",
                                                        "userSettings",
                                                        "userImagesUpdater",
                                                        "applicationLifeCycleEvents",
                                                        "teamUserAccount",
                                                        "teamDetails",
                                                        "teamSynchronizer",
                                                        "teamOperations",
                                                        "teamEvents",
                                                        "dialogDisplayer",
                                                        "teamBanners",
                                                        "bannerSelectorWidgetControllerFactory",
                                                        "tabFactoryRegistry",
                                                        "teamTabEvents",
                                                        "profileViewsForTeams",
                                                        "configurationGetterFactory",
                                                        "progression",
                                                        "levelSessionEvents",
                                                        "mainLevelsDatabaseGetter",
                                                        "eocTournamentActiveQueryForTeams",
                                                        "shopFlowRunnerForTeams",
                                                        "assets",
                                                        "coinPurchaseForTeams",
                                                        "itemsForTeams",
                                                        "teamsViewController",
                                                        "popupWidgetControllerFactory",
                                                        "viewPresenter",
                                                        "profileAccess",
                                                        "account"}})
        .Field("teamsAccessState", &TeamsVisualOperationsSystemComposer::teamsAccessState)
        .Field("teamViewState", &TeamsVisualOperationsSystemComposer::teamViewState)
        .Field("openTeamViewFlow", &TeamsVisualOperationsSystemComposer::openTeamViewFlow)
        .Field("introViewControllerFactory", &TeamsVisualOperationsSystemComposer::introViewControllerFactory)
        .Field("listWidgetControllerFactory",
               &TeamsVisualOperationsSystemComposer::listWidgetControllerFactory)
        .Field("tabSetProvider", &TeamsVisualOperationsSystemComposer::tabSetProvider)
        .Field("commandFactory", &TeamsVisualOperationsSystemComposer::commandFactory)
        .Field("teamInitializeCommandFactory",
               &TeamsVisualOperationsSystemComposer::teamInitializeCommandFactory)
        .Field("entryViewProvider", &TeamsVisualOperationsSystemComposer::entryViewProvider)
        .Field("viewProvider", &TeamsVisualOperationsSystemComposer::viewProvider)
        .Field("aboutTeamViewDisplayer", &TeamsVisualOperationsSystemComposer::aboutTeamViewDisplayer)
        .Field("searchViewDisplayer", &TeamsVisualOperationsSystemComposer::searchViewDisplayer)
        .Field("editViewDisplayer", &TeamsVisualOperationsSystemComposer::editViewDisplayer)
        .Field("leaveViewDisplayer", &TeamsVisualOperationsSystemComposer::leaveViewDisplayer)
        .Field("aboutMyTeamWithMemberListViewControllerFactory",
               &TeamsVisualOperationsSystemComposer::aboutMyTeamWithMemberListViewControllerFactory)
        .Field("teamsViewsHelper", &TeamsVisualOperationsSystemComposer::teamsViewsHelper)
        .Field("notInTeamViewController", &TeamsVisualOperationsSystemComposer::notInTeamViewController);
    package.Class<TeamsPlacementSystemComposer>("KorvaneModules.Teams.TeamsPlacementSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<Placements::IPlacementRunnableRegistry>, P<IIntroViewControllerFactory>,
                     P<ITeamsAccessState>, P<KorvanePrefs::ILocalStorageString>, P<ITeamsTabSelector>>(
            {.Parameters = {"placementRunnableRegistry", "introViewControllerFactory", "teamsAccessState",
                            "localStorageString", "teamsTabSelector"}});
}

} // namespace KorvaneModules::Teams
