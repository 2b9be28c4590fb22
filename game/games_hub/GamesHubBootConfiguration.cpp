/*
 * Plugs the multi-game layer into the composition of the whole game in three steps that have to
 * agree with each other. AddTypes names the composers that take part, ConfigureDI sends requests
 * for shared interfaces to some of those composers, and the registration function describes
 * constructors and published fields by name. A composer taking part needs its type in the list and
 * a description in the type registry; one that takes over a shared interface also needs a rule.
 * The descriptions are split between this code and RegisterGamesHubCoreTypes, so a change to a
 * composer's constructor or fields has to be repeated in whichever of the two describes it.
 */
#include "game/games_hub/GamesHubBootConfiguration.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/content/ISystemContentLoader.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/games_hub/AttemptRunnerFactoryRegistry.h"
#include "game/games_hub/GameContentActivation.h"
#include "game/games_hub/GameContentAvailability.h"
#include "game/games_hub/GameContentRegistry.h"
#include "game/games_hub/GameCoreInfoRegistry.h"
#include "game/games_hub/GameCorePrerequisitesProvider.h"
#include "game/games_hub/GameCoreScope.h"
#include "game/games_hub/GameDeepLinks.h"
#include "game/games_hub/GameEntityLoading.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/GameSwitching.h"
#include "game/games_hub/GamesHubSystemComposer.h"
#include "game/games_hub/GamesHubViewController.h"
#include "game/games_hub/MultiGameMainProgression.h"
#include "game/games_hub/SelectedGameBoosters.h"
#include "game/games_hub/SelectedGameDecorators.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "game/games_hub/SelectedGameViewAssets.h"
#include "game/level_map/MainMapViewController.h"
#include "game/main_flow/MainFlowTabs.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::GamesHub {

namespace B = KorvaneModules::Boosters;

// Appends to the caller's list and leaves the entries already there untouched; duplicates are not
// looked for, so a second call on the same list would add the composers again. With the flag off
// 20 types are added, with it on 21.
void GamesHubBootConfiguration::AddTypes(std::vector<std::type_index>& types, bool isGamesHubEnabled) {
    // The list is not in order of need: GamesHubSystemComposer stands first, yet it takes the
    // initial game source that DeepLinkInitialGameSourceSystemComposer publishes. What a composer
    // needs is stated by its constructor entry in the type registry, not by its place here.
    types.insert(types.end(), {
                                  typeid(GamesHubSystemComposer),
                                  typeid(GameCore::GameContentRegistrySystemComposer),
                                  typeid(Lifetime::DeepLinkInitialGameSourceSystemComposer),
                                  typeid(Lifetime::GameDeepLinkResumeSystemComposer),
                                  typeid(Lifetime::GameContentActivationSystemComposer),
                                  typeid(GameCore::GameContentAvailabilitySystemComposer),
                                  typeid(GameCore::GameCorePrerequisitesSystemComposer),
                                  typeid(Lifetime::GameCoreScopeSystemComposer),
                                  typeid(Lifetime::GameSwitchFlowSystemComposer),
                                  typeid(MainMap::GamesHubMainMapAssetsSystemComposer),
                                  typeid(MainMap::GamesHubMainMapBridgeSystemComposer),
                                  typeid(LevelWonBackground::GamesHubLevelWonBackgroundAssetsSystemComposer),
                                  typeid(Progression::MultiGameMainProgressionSystemComposer),
                                  typeid(Decorators::SelectedGameMetaProgressionSystemComposer),
                                  typeid(Boosters::SelectedGameBoostersSystemComposer),
                                  typeid(EntityLoading::SelectedGameEntityLoaderSystemComposer),
                                  typeid(Decorators::SelectedGameBoostersInitializationSystemComposer),
                                  typeid(Decorators::SelectedGameEocLoopSystemComposer),
                                  typeid(RaviZezu::GamesHubAttemptRunnerFactoryRegistrySystemComposer),
                                  typeid(Validation::RaviZezuIntegrationValidationSystemComposer),
                              });
    // The hub's profile statistics come with the profile views; the hub's screen is ready for the switch.
    if (isGamesHubEnabled) types.push_back(typeid(GamesHubUiSystemComposer));
}

// Each rule covers one interface for all consumers, so a composer that serves several interfaces
// is named once for each of them. None of the composers used as a source takes in its own
// constructor an interface it supplies here; keep it that way, because a ForAll rule would then
// point the composer back at itself.
void GamesHubBootConfiguration::ConfigureDI(DI::IDIConfiguration& c) {
    using Decorators::SelectedGameBoostersInitializationSystemComposer;
    using Decorators::SelectedGameEocLoopSystemComposer;
    using Decorators::SelectedGameMetaProgressionSystemComposer;
    // This rule and the two after it lead to one composer, so progression, progressor and main
    // levels database are decorated together and follow the same selected game. Redirecting just
    // one of them could leave readers and writers of progress looking at different games.
    c.ForAll()
        .WhenInjecting<MainLevelsProgression::IMainLevelsProgression>()
        .Use<SelectedGameMetaProgressionSystemComposer>();
    c.ForAll()
        .WhenInjecting<MainLevelsProgression::IMainLevelsProgressor>()
        .Use<SelectedGameMetaProgressionSystemComposer>();
    // The composer behind this rule is itself built from ILevelDatabaseGetter, a different
    // interface that has no rule here, so supplying the main levels getter does not make it depend
    // on its own output.
    c.ForAll()
        .WhenInjecting<LevelAbstractions::IMainLevelsDatabaseGetter>()
        .Use<SelectedGameMetaProgressionSystemComposer>();
    // Consumers keep asking for the interface a single game implements, and receive the assets
    // object built over the game registry and the selected game provider.
    c.ForAll().WhenInjecting<IGameHubMapAssets>().Use<MainMap::GamesHubMainMapAssetsSystemComposer>();
    // The level map reads the same decorator through its own view-source interface.
    c.ForAll()
        .WhenInjecting<Client::MainMap::IMapViewAssets>()
        .Use<MainMap::GamesHubMainMapAssetsSystemComposer>();
    // Has a composer of its own, separate from the map assets, though both are built from the same
    // two inputs: the game registry and the selected game provider.
    c.ForAll()
        .WhenInjecting<ILevelWonBackgroundAssets>()
        .Use<LevelWonBackground::GamesHubLevelWonBackgroundAssetsSystemComposer>();
    // Opens a run of seven rules that end at the same booster composer, which needs nothing but
    // the selected game provider.
    c.ForAll().WhenInjecting<B::IBoosters>().Use<Boosters::SelectedGameBoostersSystemComposer>();
    // The composer has no field named for the selector. IBoosters is registered below as
    // implementing IBoosterSelector, which is what links this request to the boosters field. Of
    // the six interfaces listed there, the selector is the one with a rule of its own.
    c.ForAll().WhenInjecting<B::IBoosterSelector>().Use<Boosters::SelectedGameBoostersSystemComposer>();
    c.ForAll().WhenInjecting<B::IBoosterRegistry>().Use<Boosters::SelectedGameBoostersSystemComposer>();
    c.ForAll()
        .WhenInjecting<B::IBoosterRunnableRegistry>()
        .Use<Boosters::SelectedGameBoostersSystemComposer>();
    c.ForAll()
        .WhenInjecting<B::IBoosterButtonControllerFactory>()
        .Use<Boosters::SelectedGameBoostersSystemComposer>();
    c.ForAll()
        .WhenInjecting<B::IBoosterButtonPrefabProvider>()
        .Use<Boosters::SelectedGameBoostersSystemComposer>();
    c.ForAll()
        .WhenInjecting<B::IRefillBoosterFlowRunner>()
        .Use<Boosters::SelectedGameBoostersSystemComposer>();
    // The player level and the free amounts come from a second booster composer, not the one
    // above. Both are built from the selected game provider alone, so neither has to wait for the
    // other.
    c.ForAll()
        .WhenInjecting<B::IPlayerLevelProvider>()
        .Use<SelectedGameBoostersInitializationSystemComposer>();
    c.ForAll()
        .WhenInjecting<B::IBoosterFreeAmountProvider>()
        .Use<SelectedGameBoostersInitializationSystemComposer>();
    // Served from the game registry and the selected game provider, like the view assets above.
    c.ForAll().WhenInjecting<IEocLoopConfiguration>().Use<SelectedGameEocLoopSystemComposer>();
    // This rule and the next share a composer, so an injected switcher drives the very flow object
    // that is injected as IGameSwitchFlow. With separate flows, each would have its own
    // isSwitching_ flag and two switches could overlap.
    c.ForAll().WhenInjecting<Lifetime::IGameSwitchFlow>().Use<Lifetime::GameSwitchFlowSystemComposer>();
    c.ForAll().WhenInjecting<Lifetime::IGameSwitcher>().Use<Lifetime::GameSwitchFlowSystemComposer>();
    // Both this interface and the claims interface below are implemented by
    // GamesHubAttemptRunnerFactoryRegistry. Taking them from one composer keeps the registered
    // factories and the claims about them in step.
    c.ForAll()
        .WhenInjecting<LevelSessionRunner::IContextBasedAttemptRunnerFactoryRegistry>()
        .Use<RaviZezu::GamesHubAttemptRunnerFactoryRegistrySystemComposer>();
    c.ForAll()
        .WhenInjecting<RaviZezu::IRaviZezuFactoryClaims>()
        .Use<RaviZezu::GamesHubAttemptRunnerFactoryRegistrySystemComposer>();
}

// Describes nine composers and the interfaces they exchange; the other twelve composers of
// AddTypes are described by RegisterGamesHubCoreTypes. The name strings are separate from the C++
// identifiers, so renaming a type or a member in code does not change them.
void RegisterGamesHubProgressionTypes(ReflectionUtilities::TypeRegistry& registry) {
    using namespace Decorators;
    // The entries below are added through this handle and so belong to this assembly name; the
    // core types use a different one.
    auto hub = registry.Assembly("com.zarozudidado.gameshub.progression");

    // Interfaces come first, then the composers whose constructors and fields refer to them.
    // IGameRegistry, ISelectedGameProvider, IGameCoreInfoRegistry and IGameSwitcher are also
    // registered with the core types under the same full names, so a changed string has to be
    // changed in both places.
    hub.Interface<Korvane::IUserSettings>("Korvane.IUserSettings");
    hub.Interface<IGameRegistry>("KorvaneModules.GamesHub.IGameRegistry");
    hub.Interface<ISelectedGameProvider>("KorvaneModules.GamesHub.ISelectedGameProvider");
    hub.Interface<LevelAbstractions::ILevelDatabaseGetter>(
        "KorvaneModules.LevelAbstractions.ILevelDatabaseGetter");
    hub.Interface<LevelAbstractions::IMainLevelsDatabaseGetter>(
        "KorvaneModules.LevelAbstractions.IMainLevelsDatabaseGetter");
    hub.Interface<MainLevelsProgression::IMainLevelsProgression>(
        "KorvaneModules.MainLevelsProgression.IMainLevelsProgression");
    hub.Interface<MainLevelsProgression::IMainLevelsProgressor>(
        "KorvaneModules.MainLevelsProgression.IMainLevelsProgressor");
    hub.Interface<LevelSessionRunner::ILevelContextExtractor>(
        "KorvaneModules.LevelSessionRunner.ILevelContextExtractor");
    hub.Interface<IEocLoopConfiguration>("KorvaneModules.GamesHub.IEocLoopConfiguration");
    hub.Interface<IGameHubMapAssets>("KorvaneModules.GamesHub.IGameHubMapAssets");
    hub.Interface<ILevelWonBackgroundAssets>("KorvaneModules.GamesHub.ILevelWonBackgroundAssets");
    hub.Interface<Progression::IMultiGameMainProgressionModel>(
        "KorvaneModules.GamesHub.Progression.IMultiGameMainProgressionModel");
    hub.Interface<Boosters::IGameBoosterServicesRegistry>(
        "KorvaneModules.GamesHub.Boosters.IGameBoosterServicesRegistry");
    hub.Interface<Boosters::IGameBoosterPlayerLevelRegistry>(
        "KorvaneModules.GamesHub.Boosters.IGameBoosterPlayerLevelRegistry");
    // The six narrow booster interfaces from here to IBoosterSelector are registered before
    // IBoosters, which names them as its bases.
    hub.Interface<B::IBoosterInventory>("KorvaneModules.Boosters.IBoosterInventory");
    hub.Interface<B::IBoosterPurchaseService>("KorvaneModules.Boosters.IBoosterPurchaseService");
    hub.Interface<B::IBoosterUnlockChecker>("KorvaneModules.Boosters.IBoosterUnlockChecker");
    hub.Interface<B::IBoosterRunner>("KorvaneModules.Boosters.IBoosterRunner");
    hub.Interface<B::IBoostersDatabase>("KorvaneModules.Boosters.IBoostersDatabase");
    hub.Interface<B::IBoosterSelector>("KorvaneModules.Boosters.IBoosterSelector");
    // The registry is told these bases explicitly. An interface added to the C++ bases of
    // IBoosters has to be added here too, or the registry has no record that a boosters object
    // provides it.
    hub.Interface<B::IBoosters>("KorvaneModules.Boosters.IBoosters")
        .Implements<B::IBoosterInventory, B::IBoosterPurchaseService, B::IBoosterUnlockChecker,
                    B::IBoosterRunner, B::IBoostersDatabase, B::IBoosterSelector>();
    hub.Interface<B::IBoosterRegistry>("KorvaneModules.Boosters.IBoosterRegistry");
    hub.Interface<B::IBoosterRunnableRegistry>("KorvaneModules.Boosters.IBoosterRunnableRegistry");
    hub.Interface<B::IBoosterButtonControllerFactory>(
        "KorvaneModules.Boosters.IBoosterButtonControllerFactory");
    hub.Interface<B::IRefillBoosterFlowRunner>("KorvaneModules.Boosters.IRefillBoosterFlowRunner");
    hub.Interface<B::IBoosterButtonPrefabProvider>("KorvaneModules.Boosters.IBoosterButtonPrefabProvider");
    hub.Interface<B::IPlayerLevelProvider>("KorvaneModules.Boosters.IPlayerLevelProvider");
    hub.Interface<B::IBoosterFreeAmountProvider>("KorvaneModules.Boosters.IBoosterFreeAmountProvider");

    hub.Interface<MainFlowTabs::IMainFlowTabsRegistry>("MainFlowTabs.IMainFlowTabsRegistry");
    hub.Interface<CanvasViewPresentation::IViewPresenter>(
        "KorvaneModules.CanvasViewPresentation.IViewPresenter");
    hub.Interface<SystemContentLoader::ISystemContentLoader>(
        "KorvaneModules.SystemContentLoader.ISystemContentLoader");
    // ConfigureDI supplies this from the switch flow composer, so the hub's screen starts its
    // switches through the shared switcher.
    hub.Interface<Lifetime::IGameSwitcher>("KorvaneModules.GamesHub.Lifetime.IGameSwitcher");
    hub.Interface<GameCore::IGameCoreInfoRegistry>("KorvaneModules.GamesHub.GameCore.IGameCoreInfoRegistry");
    // Described whether or not the hub is enabled; the flag in AddTypes alone decides if the
    // composer takes part. Parameter names pair with the constructor types by position, eight of
    // each, so a new argument has to go to the same place in both lists. GameContentAvailability
    // is taken as a concrete class and is registered with the core types, not here.
    hub.Class<GamesHubUiSystemComposer>("KorvaneModules.GamesHub.GamesHubUiSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IGameRegistry>, std::shared_ptr<ISelectedGameProvider>,
                     std::shared_ptr<MainFlowTabs::IMainFlowTabsRegistry>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<SystemContentLoader::ISystemContentLoader>,
                     std::shared_ptr<Lifetime::IGameSwitcher>,
                     std::shared_ptr<GameCore::GameContentAvailability>,
                     std::shared_ptr<GameCore::IGameCoreInfoRegistry>>(
            {.Parameters = {"gameRegistry", "selectedGameProvider", "mainFlowTabsRegistry", "viewPresenter",
                            "contentLoader", "gameSwitcher", "contentAvailability", "infoRegistry"}})
        .Field("gamesHubTabController", &GamesHubUiSystemComposer::gamesHubTabController)
        .Field("gamesHubViewController", &GamesHubUiSystemComposer::gamesHubViewController);
    // The two fields answer two rules of ConfigureDI: the hub's own map assets interface and the
    // level map's view-source interface. Dropping either field would leave its rule without a
    // source.
    hub.Class<MainMap::GamesHubMainMapAssetsSystemComposer>(
           "KorvaneModules.GamesHub.MainMap.GamesHubMainMapAssetsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IGameRegistry>, std::shared_ptr<ISelectedGameProvider>>(
            {.Parameters = {"gameRegistry", "selectedGameProvider"}})
        .Field("assets", &MainMap::GamesHubMainMapAssetsSystemComposer::assets)
        .Field("mapViewAssets", &MainMap::GamesHubMainMapAssetsSystemComposer::mapViewAssets);
    // Publishes no field, so nothing can be injected from it; what it does, it does by being built
    // with the provider and the map view controller. It takes part because AddTypes lists it.
    hub.Class<MainMap::GamesHubMainMapBridgeSystemComposer>(
           "KorvaneModules.GamesHub.MainMap.GamesHubMainMapBridgeSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ISelectedGameProvider>,
                     std::shared_ptr<Client::MainMap::IMainMapViewController>>(
            {.Parameters = {"selectedGameProvider", "mainMapViewController"}});
    // Its field is called assets, as in the map assets composer. The two stay apart because each
    // rule names a composer and an interface, not a field.
    hub.Class<LevelWonBackground::GamesHubLevelWonBackgroundAssetsSystemComposer>(
           "KorvaneModules.GamesHub.LevelWonBackground.GamesHubLevelWonBackgroundAssetsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IGameRegistry>, std::shared_ptr<ISelectedGameProvider>>(
            {.Parameters = {"gameRegistry", "selectedGameProvider"}})
        .Field("assets", &LevelWonBackground::GamesHubLevelWonBackgroundAssetsSystemComposer::assets);
    // Takes no game registry and no selected game provider: the model is built from user settings
    // and the level database alone. The progression composer below receives it, so this one has to
    // be composed earlier.
    hub.Class<Progression::MultiGameMainProgressionSystemComposer>(
           "KorvaneModules.GamesHub.Progression.MultiGameMainProgressionSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter>>(
            {.Parameters = {"userSettings", "levelDatabaseGetter"}})
        .Field("multiGameMainProgressionModel",
               &Progression::MultiGameMainProgressionSystemComposer::multiGameMainProgressionModel);
    // Joins the choice of game with the stored progress: the provider and the registry tell which
    // game counts, and the multi-game model is the one published above. Three of the four fields
    // answer rules in ConfigureDI; levelContextExtractor is published without one.
    hub.Class<SelectedGameMetaProgressionSystemComposer>(
           "KorvaneModules.GamesHub.Decorators.SelectedGameMetaProgressionSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ISelectedGameProvider>, std::shared_ptr<IGameRegistry>,
                     std::shared_ptr<Progression::IMultiGameMainProgressionModel>,
                     std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter>>(
            {.Parameters = {"selectedGameProvider", "gameRegistry", "multiGameProgression",
                            "levelDatabaseGetter"}})
        .Field("mainLevelsProgression", &SelectedGameMetaProgressionSystemComposer::mainLevelsProgression)
        .Field("mainLevelsProgressor", &SelectedGameMetaProgressionSystemComposer::mainLevelsProgressor)
        .Field("mainLevelsDatabaseGetter",
               &SelectedGameMetaProgressionSystemComposer::mainLevelsDatabaseGetter)
        .Field("levelContextExtractor", &SelectedGameMetaProgressionSystemComposer::levelContextExtractor);
    using Boosters::SelectedGameBoostersSystemComposer;
    // The services registry is published beside the decorators, under an interface of its own, and
    // has no rule in ConfigureDI because it belongs to the hub and replaces no shared interface.
    // The other six fields answer the seven booster rules, with boosters serving two of them.
    hub.Class<SelectedGameBoostersSystemComposer>(
           "KorvaneModules.GamesHub.Boosters.SelectedGameBoostersSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ISelectedGameProvider>>({.Parameters = {"selectedGameProvider"}})
        .Field("gameBoosterServicesRegistry",
               &SelectedGameBoostersSystemComposer::gameBoosterServicesRegistry)
        .Field("boosters", &SelectedGameBoostersSystemComposer::boosters)
        .Field("boosterRegistry", &SelectedGameBoostersSystemComposer::boosterRegistry)
        .Field("boosterRunnableRegistry", &SelectedGameBoostersSystemComposer::boosterRunnableRegistry)
        .Field("boosterButtonControllerFactory",
               &SelectedGameBoostersSystemComposer::boosterButtonControllerFactory)
        .Field("refillBoosterFlowRunner", &SelectedGameBoostersSystemComposer::refillBoosterFlowRunner)
        .Field("boosterButtonPrefabProvider",
               &SelectedGameBoostersSystemComposer::boosterButtonPrefabProvider);
    // Same shape as the composer above: a hub registry plus the objects that stand in for shared
    // interfaces. The field defaultBoosterFreeAmountProvider is the source for the
    // IBoosterFreeAmountProvider rule, although its name has a prefix the interface lacks.
    hub.Class<SelectedGameBoostersInitializationSystemComposer>(
           "KorvaneModules.GamesHub.Decorators.SelectedGameBoostersInitializationSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ISelectedGameProvider>>({.Parameters = {"selectedGameProvider"}})
        .Field("gameBoosterPlayerLevelRegistry",
               &SelectedGameBoostersInitializationSystemComposer::gameBoosterPlayerLevelRegistry)
        .Field("playerLevelProvider", &SelectedGameBoostersInitializationSystemComposer::playerLevelProvider)
        .Field("defaultBoosterFreeAmountProvider",
               &SelectedGameBoostersInitializationSystemComposer::defaultBoosterFreeAmountProvider);
    // Takes the provider first and the registry second, the reverse of the asset composers above,
    // so the parameter names are reversed as well.
    hub.Class<SelectedGameEocLoopSystemComposer>(
           "KorvaneModules.GamesHub.Decorators.SelectedGameEocLoopSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ISelectedGameProvider>, std::shared_ptr<IGameRegistry>>(
            {.Parameters = {"selectedGameProvider", "gameRegistry"}})
        .Field("eocLoopConfiguration", &SelectedGameEocLoopSystemComposer::eocLoopConfiguration);
}

} // namespace KorvaneModules::GamesHub
