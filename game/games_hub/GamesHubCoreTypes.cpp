/*
 * Describes the core of the multi-game layer to the type registry: the game registry and
 * selection, content availability and activation, switching, deep links, attempt factories and
 * entity loading. Nothing is built here; each entry records a name, the interfaces a class
 * provides and, for composers, constructor arguments and published fields. Read together, the
 * entries form the wiring: a field of one composer becomes a constructor argument of another.
 * GamesHubBootConfiguration decides which composers take part and which shared interfaces they
 * take over.
 */
#include "game/games_hub/GamesHubCoreTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/camera_stacking/ICameraStack.h"
#include "boot/content/ISystemContentLoader.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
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
#include "game/games_hub/GamesHubRecords.h"
#include "game/games_hub/GamesHubSystemComposer.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "game/main_flow/MainFlowTabs.h"
#include "levels/abstractions/LevelSession.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::GamesHub {

// Describes twelve of the composers listed by AddTypes. The composers have a Constructor entry and
// the plain classes have none, because a composer creates the plain objects itself, as
// GameSwitchFlowSystemComposer does with make_shared. A new composer therefore needs its
// constructor described here, while a new plain class needs its name and interfaces.
void RegisterGamesHubCoreTypes(ReflectionUtilities::TypeRegistry& registry) {
    // A different assembly name from the one used for the progression types, so moving an entry
    // between the two functions also changes the assembly it belongs to.
    auto hub = registry.Assembly("com.zarozudidado.gameshub");

    hub.Interface<IGameRegistry>("KorvaneModules.GamesHub.IGameRegistry");
    // The class is tied to its interface here, and consumers such as the switch flow ask for
    // IGameRegistry, so they do not depend on the concrete registry.
    hub.Class<GameRegistry>("KorvaneModules.GamesHub.GameRegistry").Implements<IGameRegistry>();
    hub.Interface<ISelectedGameProvider>("KorvaneModules.GamesHub.ISelectedGameProvider");
    hub.Class<SelectedGameProvider>("KorvaneModules.GamesHub.SelectedGameProvider")
        .Implements<ISelectedGameProvider>();
    hub.Interface<IInitialGameSelectionSource>("KorvaneModules.GamesHub.IInitialGameSelectionSource");
    hub.Interface<GameCore::IGameCoreInfoRegistry>("KorvaneModules.GamesHub.GameCore.IGameCoreInfoRegistry");
    hub.Class<GameCore::GameCoreInfoRegistry>("KorvaneModules.GamesHub.GameCore.GameCoreInfoRegistry")
        .Implements<GameCore::IGameCoreInfoRegistry>();
    // Root of the wiring: the registry, the provider and the info registry published here are
    // arguments of many composers below. It needs an initial game source itself, which comes from
    // the deep link composer further down, so that composer has to be ready first. Field strings
    // follow the spelling of the members, hence the capital in InfoRegistry.
    hub.Class<GamesHubSystemComposer>("KorvaneModules.GamesHub.GamesHubSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Korvane::IUserSettings>, std::shared_ptr<IInitialGameSelectionSource>>(
            {.Parameters = {"userSettings", "initialGameSource"}})
        .Field("gameRegistry", &GamesHubSystemComposer::gameRegistry)
        .Field("selectedGameProvider", &GamesHubSystemComposer::selectedGameProvider)
        .Field("InfoRegistry", &GamesHubSystemComposer::InfoRegistry);

    // Registered with no interface. The activation composer, the switch flow composer and the
    // hub's UI composer ask for this concrete class directly, so replacing it means changing their
    // constructors too.
    hub.Class<GameCore::GameContentAvailability>("KorvaneModules.GamesHub.GameCore.GameContentAvailability");
    // Sits between the root composer and the composers that act on content: it takes the info
    // registry from the former and hands its availability object to the latter.
    hub.Class<GameCore::GameContentAvailabilitySystemComposer>(
           "KorvaneModules.GamesHub.GameCore.GameContentAvailabilitySystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Prerequisites::IPrerequisites>,
                     std::shared_ptr<GameCore::IGameCoreInfoRegistry>>(
            {.Parameters = {"prerequisites", "infoRegistry"}})
        .Field("ContentAvailability", &GameCore::GameContentAvailabilitySystemComposer::ContentAvailability);
    hub.Interface<GameCore::IGameContentRegistry>("KorvaneModules.GamesHub.GameCore.IGameContentRegistry");
    // The empty Constructor entry states that it takes no arguments, so it can be composed without
    // waiting for another composer.
    hub.Class<GameCore::GameContentRegistrySystemComposer>(
           "KorvaneModules.GamesHub.GameCore.GameContentRegistrySystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("contentRegistry", &GameCore::GameContentRegistrySystemComposer::contentRegistry);
    // Has no published field: its effect comes from being constructed with the prerequisites and
    // the two registries, and no other composer can take anything from it.
    hub.Class<GameCore::GameCorePrerequisitesSystemComposer>(
           "KorvaneModules.GamesHub.GameCore.GameCorePrerequisitesSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Prerequisites::IPrerequisites>, std::shared_ptr<IGameRegistry>,
                     std::shared_ptr<GameCore::IGameCoreInfoRegistry>>(
            {.Parameters = {"prerequisites", "gameRegistry", "infoRegistry"}});
    hub.Interface<Lifetime::IGameContentActivationRegistry>(
        "KorvaneModules.GamesHub.Lifetime.IGameContentActivationRegistry");
    hub.Class<Lifetime::GameContentActivationRegistry>(
           "KorvaneModules.GamesHub.Lifetime.GameContentActivationRegistry")
        .Implements<Lifetime::IGameContentActivationRegistry>();
    // Publishes the registry in which the switch flow looks up activators for the game it enters
    // and the game it leaves. It takes the availability object, so the composer that publishes
    // that has to be ready earlier.
    hub.Class<Lifetime::GameContentActivationSystemComposer>(
           "KorvaneModules.GamesHub.Lifetime.GameContentActivationSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ISelectedGameProvider>, std::shared_ptr<IGameRegistry>,
                     std::shared_ptr<GameCore::GameContentAvailability>,
                     std::shared_ptr<SystemContentLoader::ISystemContentLoader>>(
            {.Parameters = {"selectedGameProvider", "gameRegistry", "contentAvailability",
                            "systemContentLoader"}})
        .Field("activationRegistry", &Lifetime::GameContentActivationSystemComposer::activationRegistry);

    hub.Interface<Lifetime::IGameCoreScope>("KorvaneModules.GamesHub.Lifetime.IGameCoreScope");
    hub.Class<Lifetime::GameCoreScope>("KorvaneModules.GamesHub.Lifetime.GameCoreScope")
        .Implements<Lifetime::IGameCoreScope>();
    // Depends on level session events and the camera stack and on none of the hub's own types, so
    // it stands apart from the selection and switching chain.
    hub.Class<Lifetime::GameCoreScopeSystemComposer>(
           "KorvaneModules.GamesHub.Lifetime.GameCoreScopeSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<CameraStacking::ICameraStack>>(
            {.Parameters = {"levelSessionEvents", "cameraStack"}})
        .Field("gameCoreScope", &Lifetime::GameCoreScopeSystemComposer::gameCoreScope);

    // The claims are a separate interface on the registry class below, so the validation composer
    // can ask for them without seeing the factory registration side.
    hub.Interface<RaviZezu::IRaviZezuFactoryClaims>(
        "KorvaneModules.GamesHub.RaviZezu.IRaviZezuFactoryClaims");
    // One class provides both the shared factory registry interface and the hub's claims
    // interface; ConfigureDI has a rule for each.
    hub.Class<RaviZezu::GamesHubAttemptRunnerFactoryRegistry>(
           "KorvaneModules.GamesHub.RaviZezu.GamesHubAttemptRunnerFactoryRegistry")
        .Implements<LevelSessionRunner::IContextBasedAttemptRunnerFactoryRegistry,
                    RaviZezu::IRaviZezuFactoryClaims>();
    // Takes the LevelSessionRunnerSystem and not the factory registry interface. ConfigureDI
    // redirects that interface to this very composer, so asking for it here would make the
    // composer depend on itself.
    hub.Class<RaviZezu::GamesHubAttemptRunnerFactoryRegistrySystemComposer>(
           "KorvaneModules.GamesHub.RaviZezu.GamesHubAttemptRunnerFactoryRegistrySystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelSessionRunner::LevelSessionRunnerSystem>>(
            {.Parameters = {"levelSessionRunnerSystem"}})
        .Field("attemptRunnerFactoryRegistry",
               &RaviZezu::GamesHubAttemptRunnerFactoryRegistrySystemComposer::attemptRunnerFactoryRegistry)
        .Field("raviZezuFactoryClaims",
               &RaviZezu::GamesHubAttemptRunnerFactoryRegistrySystemComposer::raviZezuFactoryClaims);
    // Publishes nothing and compares two inputs that come from different places: the registered
    // games from the root composer and the claims from the composer above. Both have to exist
    // before it is built.
    hub.Class<Validation::RaviZezuIntegrationValidationSystemComposer>(
           "KorvaneModules.GamesHub.Validation.RaviZezuIntegrationValidationSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IGameRegistry>, std::shared_ptr<RaviZezu::IRaviZezuFactoryClaims>>(
            {.Parameters = {"gameRegistry", "factoryClaims"}});

    hub.Interface<Lifetime::IGameSwitchFlow>("KorvaneModules.GamesHub.Lifetime.IGameSwitchFlow");
    hub.Class<Lifetime::GameSwitchFlow>("KorvaneModules.GamesHub.Lifetime.GameSwitchFlow")
        .Implements<Lifetime::IGameSwitchFlow>();
    hub.Interface<Lifetime::IGameSwitcher>("KorvaneModules.GamesHub.Lifetime.IGameSwitcher");
    hub.Class<Lifetime::GameSwitcher>("KorvaneModules.GamesHub.Lifetime.GameSwitcher")
        .Implements<Lifetime::IGameSwitcher>();
    // The six names follow the order of the constructor's types and have to be moved together with
    // them. Three of the arguments come from other composers of the hub through their fields: the
    // provider and the registry from the root, activation and availability from the content
    // composers; the transition controller and the tab switcher belong to the wider game.
    hub.Class<Lifetime::GameSwitchFlowSystemComposer>(
           "KorvaneModules.GamesHub.Lifetime.GameSwitchFlowSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ISelectedGameProvider>, std::shared_ptr<IGameRegistry>,
                     std::shared_ptr<Transitions::ITransitionController>,
                     std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher>,
                     std::shared_ptr<Lifetime::IGameContentActivationRegistry>,
                     std::shared_ptr<GameCore::GameContentAvailability>>(
            {.Parameters = {"selectedGameProvider", "gameRegistry", "transitionController", "tabSwitcher",
                            "activationRegistry", "contentAvailability"}})
        .Field("gameSwitchFlow", &Lifetime::GameSwitchFlowSystemComposer::gameSwitchFlow)
        .Field("gameSwitcher", &Lifetime::GameSwitchFlowSystemComposer::gameSwitcher);
    hub.Class<Lifetime::DeepLinkInitialGameSource>(
           "KorvaneModules.GamesHub.Lifetime.DeepLinkInitialGameSource")
        .Implements<IInitialGameSelectionSource>();
    // Takes no arguments, which lets it come before the root composer that needs its source. If it
    // asked for the game registry or the selected game provider, the two composers would wait for
    // each other.
    hub.Class<Lifetime::DeepLinkInitialGameSourceSystemComposer>(
           "KorvaneModules.GamesHub.Lifetime.DeepLinkInitialGameSourceSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("initialGameSource", &Lifetime::DeepLinkInitialGameSourceSystemComposer::initialGameSource);
    // Registered with no interface, so the composer below publishes it for its own sake and not as
    // a source for a shared interface.
    hub.Class<Lifetime::GameDeepLinkResumeSwitcher>(
        "KorvaneModules.GamesHub.Lifetime.GameDeepLinkResumeSwitcher");
    // Receives the shared IGameSwitcher, so a request it passes on follows the same rule as the
    // others: it is dropped while a switch is running. The game registry argument comes from the
    // root composer.
    hub.Class<Lifetime::GameDeepLinkResumeSystemComposer>(
           "KorvaneModules.GamesHub.Lifetime.GameDeepLinkResumeSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>, std::shared_ptr<IGameRegistry>,
                     std::shared_ptr<Lifetime::IGameSwitcher>>(
            {.Parameters = {"lifeCycleEvents", "levelSessionEvents", "gameRegistry", "gameSwitcher"}})
        .Field("resumeSwitcher", &Lifetime::GameDeepLinkResumeSystemComposer::resumeSwitcher);

    hub.Interface<EntityLoading::IGameEntityLoaderRegistry>(
        "KorvaneModules.GamesHub.EntityLoading.IGameEntityLoaderRegistry");
    hub.Class<EntityLoading::GameEntityLoaderRegistry>(
           "KorvaneModules.GamesHub.EntityLoading.GameEntityLoaderRegistry")
        .Implements<EntityLoading::IGameEntityLoaderRegistry>();
    // This loader and NoGameEntityLoader below provide the same interface, so either can stand
    // where an IEntityLoader is expected.
    hub.Class<EntityLoading::SelectedGameEntityLoader>(
           "KorvaneModules.GamesHub.EntityLoading.SelectedGameEntityLoader")
        .Implements<GameWorld::IEntityLoader>();
    hub.Class<EntityLoading::NoGameEntityLoader>("KorvaneModules.GamesHub.EntityLoading.NoGameEntityLoader")
        .Implements<GameWorld::IEntityLoader>();
    // Publishes the registry next to the loader: per-game loaders have a place to be registered,
    // while consumers hold the one entityLoader object. The selected game provider is its single
    // input, so it can be composed as soon as the root composer is done.
    hub.Class<EntityLoading::SelectedGameEntityLoaderSystemComposer>(
           "KorvaneModules.GamesHub.EntityLoading.SelectedGameEntityLoaderSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ISelectedGameProvider>>({.Parameters = {"selectedGameProvider"}})
        .Field("gameEntityLoaderRegistry",
               &EntityLoading::SelectedGameEntityLoaderSystemComposer::gameEntityLoaderRegistry)
        .Field("entityLoader", &EntityLoading::SelectedGameEntityLoaderSystemComposer::entityLoader);
}

} // namespace KorvaneModules::GamesHub
