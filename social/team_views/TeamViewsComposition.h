/*
 * Splits the start-up wiring of the team views into composer classes. A composer names the
 * services it needs as constructor parameters and offers what it builds as public shared pointers,
 * whose types reappear as parameters of later composers. Assets feed the banners and the canvas
 * controllers; those three and the tab composer feed the visual operations, which in turn feed the
 * placement. Private pointers hold helpers that must live as long as their composer but are not
 * offered to others. Two umbrella composers take finished composers and keep them alive, and with
 * them the services they publish.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>
#include <vector>

namespace Korvane {
// This type sits in Korvane itself, unlike the other outside services, which have their own
// namespaces under KorvaneModules. The declaration must match the namespace of the real
// definition, or it would introduce a second, unrelated type.
class IUserSettings;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::ViewAssetBundles {
class IViewAssetBundlesFacade;
}
namespace KorvaneModules::Prerequisites {
class IPrerequisites;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::SystemContentLoader {
class ISystemContentLoader;
}
namespace KorvaneModules::Purchasing {
class IShop;
}
namespace KorvaneModules::UserImages {
class IUserImagesUpdater;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
class IMainLevelsDatabaseGetter;
} // namespace KorvaneModules::LevelAbstractions
namespace KorvaneModules::ProfileSynchronization {
class IProfileAccess;
}
namespace KorvaneModules::AccountModule {
class IAccount;
}
namespace KorvaneModules::Placements {
class IPlacementRunnableRegistry;
}
namespace KorvaneModules::KorvanePrefs {
class ILocalStorageString;
}

// The team views put together at start-up, in the order their dependencies give.
namespace KorvaneModules::Teams {

// Names alone are enough here because a shared_ptr to an incomplete type can be declared, copied
// and destroyed; its deleter is fixed when the pointer is created. Code that creates one of these
// objects or calls into it needs the full definition.
class ITabFactoryRegistry;
class ITeamTabEvents;
class TabSetLifecycleHandler;
class ITeamsAssets;
class ITeamsPrerequisitesProvider;
class ITeamBanners;
class IBannerSelectorWidgetControllerFactory;
class TeamBannersLifecycleHandler;
class IBannerRepository;
class ISwitchTeamViewProvider;
class ITeamsViewController;
class ITeamUserAccount;
class ITeamDetails;
class ITeamSynchronizer;
class ITeamOperations;
class ITeamEvents;
class IDialogDisplayer;
class IProfileViewsForTeams;
class IEocTournamentActiveQueryForTeams;
class IShopFlowRunnerForTeams;
class ICoinPurchaseForTeams;
class IItemsForTeams;
class ITeamsAccessState;
class ITeamViewState;
class IOpenTeamViewFlow;
class IIntroViewControllerFactory;
class ListWidgetControllerFactory;
class ITabSetProvider;
class ICommandFactory;
class ITeamInitializeCommandFactory;
class ITeamEntryViewProvider;
class ITeamsViewsHelper;
class INotInTeamViewController;
class ITeamsTabSelector;
class IBannerSelectionController;
class AssetsDownloadStarter;
class TeamsViewContentController;
class TeamsClientAdaptersSystemComposer;
class IScreenViewProvider;
class IAboutTeamViewDisplayer;
class ISearchViewDisplayer;
class IEditViewDisplayer;
class ILeaveViewDisplayer;
class IAboutMyTeamWithMemberListViewControllerFactory;
class AboutMyTeamBannerWidgetLifecycleHandler;
class IOpenTeamViewButtonController;
class OpenTeamsButtonLifecycleHandler;
class TeamInitializerButtonLifecycleHandler;
// Of the composers declared by name, the chat, inbox, about-my-team and lives ones go to
// TeamsSystemComposer and the canvas visuals one to TeamsForCanvasSystemComposer. While they are
// incomplete, the compiler doesn't know that they derive from ISystemComposer, which decides how
// the umbrellas store them.
class TeamsChatSystemComposer;
class TeamsInboxSystemComposer;
class TeamsAboutMyTeamSystemComposer;
class TeamsLivesSystemComposer;
class TeamsForCanvasVisualsSystemComposer;
class IPopupWidgetControllerFactory;

// Root of the chain: it needs no service, so it can be built before every other composer here. The
// visual operations composer takes both of its public pointers.
class TeamsUIFrameworkTabsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    TeamsUIFrameworkTabsSystemComposer();
    // A shared_ptr field starts out null, so the constructor has to fill it before another
    // composer receives a copy. The same holds for the public pointers of the composers below.
    std::shared_ptr<ITabFactoryRegistry> tabFactoryRegistry;
    std::shared_ptr<ITeamTabEvents> teamTabEvents;

private:
    // Held so that the handler lives at least as long as this composer. Being private, it can't be
    // picked up as a service from outside.
    std::shared_ptr<TabSetLifecycleHandler> tabSetLifecycleHandler_;
};

class TeamsAssetsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    TeamsAssetsSystemComposer(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<ViewAssetBundles::IViewAssetBundlesFacade> viewAssetBundlesFacade,
        std::shared_ptr<Prerequisites::IPrerequisites> prerequisites);
    // The most widely used result in this header: the banners, canvas controllers and visual
    // operations composers all take it, so this composer has to be built before those three.
    std::shared_ptr<ITeamsAssets> teamsAssets;
    std::shared_ptr<ITeamsPrerequisitesProvider> teamsPrerequisitesProvider;
};

class TeamsBannersSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // The assets are the sole input, and explicit stops a bare assets pointer from being converted
    // silently into a composer.
    explicit TeamsBannersSystemComposer(std::shared_ptr<ITeamsAssets> assets);
    std::shared_ptr<ITeamBanners> teamBanners;
    std::shared_ptr<IBannerSelectorWidgetControllerFactory> bannerSelectorWidgetControllerFactory;

private:
    std::shared_ptr<TeamBannersLifecycleHandler> lifecycleHandler_;
};

// Sits between the assets and the visual operations. It takes the assets directly and not the
// banners composer, so those two have no order between them.
class TeamsForCanvasControllersSystemComposer final : public SystemComposition::ISystemComposer {
public:
    TeamsForCanvasControllersSystemComposer(
        std::shared_ptr<ITeamsAssets> assets, std::shared_ptr<ITeamUserAccount> teamUserAccount,
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader);
    std::shared_ptr<IBannerRepository> bannerRepository;
    std::shared_ptr<ISwitchTeamViewProvider> switchTeamViewProvider;
    // This pointer and the popup factory below are the two results that the visual operations
    // constructor asks for; it does not take the banner repository or the switch-team provider.
    std::shared_ptr<ITeamsViewController> teamsViewController;
    std::shared_ptr<IPopupWidgetControllerFactory> popupWidgetControllerFactory;
};

// Everything the team screens are made of: views, displayers, list controllers and the tab
// factories, whose own tabs come ahead of the placeholder tabs of the shipped tab sets.
class TeamsVisualOperationsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // Seven of the 29 parameters have types published by composers above: the two banner services,
    // the two tab services, the assets, the teams view controller and the popup factory. The other
    // 22 must come from elsewhere. The team user account and the general account, last in the
    // list, are separate types and both are required. Taking a type that the placement composer
    // needs from this one, and also depending on that composer, would close a cycle.
    TeamsVisualOperationsSystemComposer(
        std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<ITeamUserAccount> teamUserAccount, std::shared_ptr<ITeamDetails> teamDetails,
        std::shared_ptr<ITeamSynchronizer> teamSynchronizer, std::shared_ptr<ITeamOperations> teamOperations,
        std::shared_ptr<ITeamEvents> teamEvents, std::shared_ptr<IDialogDisplayer> dialogDisplayer,
        std::shared_ptr<ITeamBanners> teamBanners,
        std::shared_ptr<IBannerSelectorWidgetControllerFactory> bannerSelectorWidgetControllerFactory,
        std::shared_ptr<ITabFactoryRegistry> tabFactoryRegistry,
        std::shared_ptr<ITeamTabEvents> teamTabEvents,
        std::shared_ptr<IProfileViewsForTeams> profileViewsForTeams,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression,
        std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter,
        std::shared_ptr<IEocTournamentActiveQueryForTeams> eocTournamentActiveQueryForTeams,
        std::shared_ptr<IShopFlowRunnerForTeams> shopFlowRunnerForTeams, std::shared_ptr<ITeamsAssets> assets,
        std::shared_ptr<ICoinPurchaseForTeams> coinPurchaseForTeams,
        std::shared_ptr<IItemsForTeams> itemsForTeams,
        std::shared_ptr<ITeamsViewController> teamsViewController,
        std::shared_ptr<IPopupWidgetControllerFactory> popupWidgetControllerFactory,
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<AccountModule::IAccount> account);
    // Declared here and defined where AssetsDownloadStarter is complete, because destroying the
    // unique_ptr below needs the full type. An implicit or inline destructor would fail to compile
    // in files that see just the forward declaration. The override also relies on the base class
    // having a virtual destructor.
    ~TeamsVisualOperationsSystemComposer() override;

    // Together with the intro view controller factory, this is what the placement composer takes
    // from here, so placement can't be built until this constructor has finished.
    std::shared_ptr<ITeamsAccessState> teamsAccessState;
    std::shared_ptr<ITeamViewState> teamViewState;
    std::shared_ptr<IOpenTeamViewFlow> openTeamViewFlow;
    std::shared_ptr<IIntroViewControllerFactory> introViewControllerFactory;
    std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory;
    std::shared_ptr<ITabSetProvider> tabSetProvider;
    std::shared_ptr<ICommandFactory> commandFactory;
    std::shared_ptr<ITeamInitializeCommandFactory> teamInitializeCommandFactory;
    std::shared_ptr<ITeamEntryViewProvider> entryViewProvider;
    std::shared_ptr<IScreenViewProvider> viewProvider;
    std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer;
    std::shared_ptr<ISearchViewDisplayer> searchViewDisplayer;
    std::shared_ptr<IEditViewDisplayer> editViewDisplayer;
    std::shared_ptr<ILeaveViewDisplayer> leaveViewDisplayer;
    std::shared_ptr<IAboutMyTeamWithMemberListViewControllerFactory>
        aboutMyTeamWithMemberListViewControllerFactory;
    std::shared_ptr<ITeamsViewsHelper> teamsViewsHelper;
    std::shared_ptr<INotInTeamViewController> notInTeamViewController;

private:
    // Sole ownership: the starter is destroyed with this composer, and the composer can't be
    // copied. Unlike shared_ptr, the default deleter is tied to the static type, hence the
    // destructor declared above.
    std::unique_ptr<AssetsDownloadStarter> assetsDownloadStarter_;
    std::shared_ptr<IBannerSelectionController> bannerSelectionController_;
    std::shared_ptr<TeamsViewContentController> viewContentController_;
    // Members are destroyed in reverse order of declaration, so the button handlers below are
    // released first, then their controller, then this handler, and the download starter last of
    // the private ones. A release ends an object's life only if nobody else shares it. Keep this
    // order in mind when moving fields.
    std::shared_ptr<AboutMyTeamBannerWidgetLifecycleHandler> aboutMyTeamBanners_;
    // Screens' open-teams and team-initializer buttons find their services through these.
    std::shared_ptr<IOpenTeamViewButtonController> openTeamViewButtonController_;
    std::shared_ptr<OpenTeamsButtonLifecycleHandler> openTeamsButtons_;
    std::shared_ptr<TeamInitializerButtonLifecycleHandler> teamInitializerButtons_;
};

// Last link of the chain, with no results of its own. It has no fields either, so whatever its
// constructor sets up has to be kept alive by another owner. The local storage and the tab
// selector are not published by any composer defined in this header.
class TeamsPlacementSystemComposer final : public SystemComposition::ISystemComposer {
public:
    TeamsPlacementSystemComposer(
        std::shared_ptr<Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
        std::shared_ptr<IIntroViewControllerFactory> introViewControllerFactory,
        std::shared_ptr<ITeamsAccessState> teamsAccessState,
        std::shared_ptr<KorvanePrefs::ILocalStorageString> localStorageString,
        std::shared_ptr<ITeamsTabSelector> teamsTabSelector);
};

// Umbrellas: they only make the container build the others. The composers above the team views
// (the chat's) are known here by name only; their package registers the umbrella.
class TeamsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // Asking for all nine composers as parameters is what forces them to be built first. Five have
    // full definitions here and convert to the base pointer; the other four can't be converted
    // while incomplete and keep their own types. The vector follows the initializer list, not the
    // parameters: placement is the seventh parameter but lands at index 3, and the tab composer,
    // the ninth, at index 4.
    TeamsSystemComposer(std::shared_ptr<TeamsAssetsSystemComposer> assets,
                        std::shared_ptr<TeamsBannersSystemComposer> banners,
                        std::shared_ptr<TeamsVisualOperationsSystemComposer> visualOperations,
                        std::shared_ptr<TeamsChatSystemComposer> chat,
                        std::shared_ptr<TeamsInboxSystemComposer> inbox,
                        std::shared_ptr<TeamsAboutMyTeamSystemComposer> aboutMyTeam,
                        std::shared_ptr<TeamsPlacementSystemComposer> placement,
                        std::shared_ptr<TeamsLivesSystemComposer> lives,
                        std::shared_ptr<TeamsUIFrameworkTabsSystemComposer> uiFrameworkTabs)
        : composers_{std::move(assets), std::move(banners), std::move(visualOperations), std::move(placement),
                     std::move(uiFrameworkTabs)},
          chat_(std::move(chat)), inbox_(std::move(inbox)), aboutMyTeam_(std::move(aboutMyTeam)),
          lives_(std::move(lives)) {}

private:
    // Keeps the five composers alive through their common base. Since it is declared first, it is
    // filled first and destroyed last, after the four typed pointers below have been released.
    std::vector<std::shared_ptr<SystemComposition::ISystemComposer>> composers_;
    // The composer's own type is needed here: putting this pointer into the vector above would
    // require its definition, and so a dependency on the chat package. The three fields after it
    // are typed for the same reason.
    std::shared_ptr<TeamsChatSystemComposer> chat_;
    std::shared_ptr<TeamsInboxSystemComposer> inbox_;
    std::shared_ptr<TeamsAboutMyTeamSystemComposer> aboutMyTeam_;
    std::shared_ptr<TeamsLivesSystemComposer> lives_;
};

// Registered with the team inbox's composers, which hold the visuals.
class TeamsForCanvasSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // The visuals are incomplete at this point, yet the constructor can stay inline because moving
    // a shared_ptr never looks inside the pointed-to type.
    TeamsForCanvasSystemComposer(std::shared_ptr<TeamsForCanvasControllersSystemComposer> controllers,
                                 std::shared_ptr<TeamsForCanvasVisualsSystemComposer> visuals)
        : controllers_(std::move(controllers)), visuals_(std::move(visuals)) {}

private:
    // Declared before the visuals, so this umbrella gives up its hold on the visuals first and on
    // the controllers second.
    std::shared_ptr<TeamsForCanvasControllersSystemComposer> controllers_;
    std::shared_ptr<TeamsForCanvasVisualsSystemComposer> visuals_;
};

// The registry is passed by non-const reference: the caller owns it, has to supply an existing
// one, and sees the changes made to it. The two umbrellas are registered by other packages, as
// noted above them.
void RegisterTeamViewsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Teams
