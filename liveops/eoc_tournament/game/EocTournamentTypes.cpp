/*
 * Describes the tournament's interfaces and composer classes to a type registry, so that they can
 * be found and built by name. Each class lists the interfaces its constructor takes and the fields
 * it offers, and together these lists form the wiring: the feature composer supplies the active
 * query, data provider and score resolver, the core composer takes those and supplies the models,
 * and the activator composer takes the models along with the activation. The entries are split
 * over three assemblies: the tiered tournament, the tournament package and the game's own part.
 */
#include "liveops/eoc_tournament/game/EocTournamentTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"
#include "liveops/eoc_tournament/game/EocTournamentAssets.h"
#include "liveops/eoc_tournament/game/EocTournamentScreens.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "liveops/tournament_bots/TournamentBotIdentityProvider.h"
#include "liveops/tournaments/tiered/TieredTournamentModel.h"
#include "liveops/tournaments/tiered/TieredTournamentSystem.h"
#include "services/account/Account.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/profile/ProfileSynchronization.h"

namespace Eoc = KorvaneModules::EocTournament;
namespace FM = KorvaneModules::FeatureManager;
namespace VAB = KorvaneModules::ViewAssetBundles;

namespace Client::EocTournament {

namespace KM = KorvaneModules;
namespace TT = KorvaneModules::TieredTournament;

// Only describes types; no composer is constructed here. The compiler checks the constructor types
// and member pointers, but the strings are free text, so a mistyped name goes unnoticed at build
// time. Parameter names pair with constructor types by position: both lists need the same length
// and order.
void RegisterEocTournamentTypes(KM::ReflectionUtilities::TypeRegistry& registry) {
    // The handle is used again near the end of the function, where the tiered model interface
    // joins the same assembly.
    auto tiered = registry.Assembly("com.zarozudidado.tieredtournament");
    // A configuration goes in under two names: the full type name and a short module name, here
    // "TieredTournament".
    KM::Configuration::RegisterConfigurationModule<TT::TieredTournamentConfig>(
        tiered, "KorvaneModules.TieredTournament.TieredTournamentConfig", "TieredTournament");
    tiered.Interface<TT::ITieredTournamentCloudRequestProvider>(
        "KorvaneModules.TieredTournament.ITieredTournamentCloudRequestProvider");
    // Supplies the cloud request provider that the core composer takes as its first argument. The
    // field and that parameter have different names, so what links them is the interface, not the
    // name.
    tiered.Class<TT::TieredTournamentSystem>("KorvaneModules.TieredTournament.TieredTournamentSystem")
        .Implements<KM::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KM::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<KM::AccountModule::IAccount>,
                     std::shared_ptr<KM::KorvaneCloud::Api::IRequestFactory>>(
            {.Parameters = {"configurationGetterFactory", "account", "requestFactory"}})
        .Field("tieredTournamentCloudRequestProvider",
               &TT::TieredTournamentSystem::tieredTournamentCloudRequestProvider);

    // Starts the second assembly, which holds the tournament's rules without the game's screens.
    // Entries made through this handle belong to it, so a type added through the wrong handle
    // lands in the wrong assembly.
    auto package = registry.Assembly("com.zarozudidado.eoctournament");
    KM::Configuration::RegisterConfigurationModule<Eoc::EocTournamentConfig>(
        package, "KorvaneModules.EocTournament.EocTournamentConfig", "EocTournament");
    // Puts the package's namespace in front of a short name and returns a new string. The core
    // composer registered with it takes twelve dependencies and offers seven fields. Its active
    // query, feature data provider, score resolver and bots ensurer consumer come from the game's
    // feature composer below, so the package depends on the game only through interfaces it
    // declares itself. The parameter called "account" is a profile access here, whereas in the
    // tiered system the same name stands for IAccount: go by the type.
    const auto named = [](const char* name) { return std::string("KorvaneModules.EocTournament.") + name; };
    package.Interface<Eoc::IEocTournamentActiveQuery>(named("IEocTournamentActiveQuery"));
    package.Interface<Eoc::IEocTournamentFeatureDataProvider>(named("IEocTournamentFeatureDataProvider"));
    package.Interface<Eoc::IEocTournamentScoreResolver>(named("IEocTournamentScoreResolver"));
    package.Interface<Eoc::IEocTournamentBotsEnsurerConsumer>(named("IEocTournamentBotsEnsurerConsumer"));
    package.Interface<Eoc::IEocTournamentLevelProgress>(named("IEocTournamentLevelProgress"));
    package.Interface<Eoc::IEocTournamentModel>(named("IEocTournamentModel"));
    package.Interface<Eoc::IEocTournamentRewardModel>(named("IEocTournamentRewardModel"));
    package.Interface<Eoc::IEocTournamentCloud>(named("IEocTournamentCloud"));
    package.Interface<Eoc::IEocLeaderboardEvents>(named("IEocLeaderboardEvents"));
    package.Interface<Eoc::IEocTournamentBotsDataInitializer>(named("IEocTournamentBotsDataInitializer"));
    package.Interface<Eoc::IEocTournamentBotsInitializationEnsurer>(
        named("IEocTournamentBotsInitializationEnsurer"));
    package.Class<Eoc::EocTournamentSystemComposer>(named("EocTournamentSystemComposer"))
        .Implements<KM::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<TT::ITieredTournamentCloudRequestProvider>,
                     std::shared_ptr<KM::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<KM::RuntimeTools::IInternetConnectionStatus>,
                     std::shared_ptr<KM::Analytics::IAnalytics>,
                     std::shared_ptr<KM::ProfileSynchronization::IProfileAccess>,
                     std::shared_ptr<KM::LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<Eoc::IEocTournamentActiveQuery>,
                     std::shared_ptr<Eoc::IEocTournamentFeatureDataProvider>,
                     std::shared_ptr<Eoc::IEocTournamentScoreResolver>,
                     std::shared_ptr<KM::TournamentBots::ITournamentBots>,
                     std::shared_ptr<Eoc::IEocTournamentBotsEnsurerConsumer>>(
            {.Parameters = {"cloudRequestProvider", "configGetterFactory", "userSettings", "connectionStatus",
                            "analytics", "account", "levelSessionEvents", "eocTournamentActiveQuery",
                            "featureDataProvider", "scoreResolver", "tournamentBots",
                            "eocTournamentBotsEnsurerConsumer"}})
        .Field("eocTournamentLevelProgress", &Eoc::EocTournamentSystemComposer::eocTournamentLevelProgress)
        .Field("eocTournamentModel", &Eoc::EocTournamentSystemComposer::eocTournamentModel)
        .Field("eocTournamentRewardModel", &Eoc::EocTournamentSystemComposer::eocTournamentRewardModel)
        .Field("eocTournamentCloud", &Eoc::EocTournamentSystemComposer::eocTournamentCloud)
        .Field("eocLeaderboardEvents", &Eoc::EocTournamentSystemComposer::eocLeaderboardEvents)
        .Field("eocTournamentBotsDataInitializer",
               &Eoc::EocTournamentSystemComposer::eocTournamentBotsDataInitializer)
        .Field("eocTournamentBotsInitializationEnsurer",
               &Eoc::EocTournamentSystemComposer::eocTournamentBotsInitializationEnsurer);

    auto game = registry.Assembly("EocTournament");
    // The same helper for the game's namespace: client("IEocModeProvider") gives
    // "Client.EocTournament.IEocModeProvider".
    const auto client = [](const char* name) { return std::string("Client.EocTournament.") + name; };
    game.Interface<IEocTournamentActivation>(client("IEocTournamentActivation"));
    game.Interface<IEocTournamentDeactivator>(client("IEocTournamentDeactivator"));
    game.Interface<IEocTournamentActivationEvents>(client("IEocTournamentActivationEvents"));
    game.Interface<IEocTournamentFeatureHandler>(client("IEocTournamentFeatureHandler"));
    // Written out in full because this interface lives in another namespace; the client helper
    // would put the wrong prefix on it.
    game.Interface<KM::TournamentCommon::ITournamentInfoViewModel>(
        "KorvaneModules.TournamentCommon.ITournamentInfoViewModel");
    // Takes none of the tournament's own interfaces, only general services such as configuration,
    // features, settings and level progress. It can therefore be built before the core composer,
    // which needs several of its nine fields. Adding a tournament model to this constructor would
    // make the two wait for each other.
    game.Class<EocTournamentFeatureSystemComposer>(client("EocTournamentFeatureSystemComposer"))
        .Implements<KM::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KM::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<FM::IFeatureManager>, std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<KM::MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry>,
                     std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics>>(
            {.Parameters = {"configGetterFactory", "featureManager", "userSettings", "mainLevelsProgression",
                            "featureTimerRegistry", "featureInteractionAnalytics"}})
        .Field("eocTournamentActivation", &EocTournamentFeatureSystemComposer::eocTournamentActivation)
        .Field("eocTournamentActiveQuery", &EocTournamentFeatureSystemComposer::eocTournamentActiveQuery)
        .Field("eocTournamentBotsEnsurerConsumer",
               &EocTournamentFeatureSystemComposer::eocTournamentBotsEnsurerConsumer)
        .Field("eocTournamentDeactivator", &EocTournamentFeatureSystemComposer::eocTournamentDeactivator)
        .Field("eocTournamentActivationEvents",
               &EocTournamentFeatureSystemComposer::eocTournamentActivationEvents)
        .Field("eocTournamentFeatureDataProvider",
               &EocTournamentFeatureSystemComposer::eocTournamentFeatureDataProvider)
        .Field("featureHandler", &EocTournamentFeatureSystemComposer::featureHandler)
        .Field("eocTournamentScoreResolver", &EocTournamentFeatureSystemComposer::eocTournamentScoreResolver)
        .Field("tournamentInfoViewModel", &EocTournamentFeatureSystemComposer::tournamentInfoViewModel);
    // The one getter of the next main level: the level session plays it, the tournament shows it.
    game.Interface<INextLevelProxyGetter>(client("INextLevelProxyGetter"));
    // Needs only the level database and the main progression, nothing from the tournament, so the
    // next level can be had whether or not a tournament is running.
    game.Class<NextLevelProxySystem>(client("NextLevelProxySystem"))
        .Implements<KM::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KM::LevelAbstractions::IMainLevelsDatabaseGetter>,
                     std::shared_ptr<KM::MainLevelsProgression::IMainLevelsProgression>>(
            {.Parameters = {"mainLevelsDatabaseGetter", "mainLevelsProgression"}})
        .Field("nextLevelProxyGetter", &NextLevelProxySystem::nextLevelProxyGetter);
    // Comes last in the chain: it needs the activation from the feature composer and both models
    // from the core composer. Keeping it a class apart is what lets those two be built one after
    // the other without a cycle. It declares no fields, so other composers cannot depend on it; it
    // acts through the objects it is given, among them the activator registry.
    game.Class<EocTournamentActivatorSystemComposer>(client("EocTournamentActivatorSystemComposer"))
        .Implements<KM::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KM::FeatureActivation::IFeatureActivatorRegistry>,
                     std::shared_ptr<IEocTournamentActivation>,
                     std::shared_ptr<Eoc::IEocTournamentRewardModel>,
                     std::shared_ptr<Eoc::IEocTournamentModel>>(
            {.Parameters = {"featureActivatorRegistry", "activation", "rewardModel", "tournamentModel"}});
    // The tournament's assets and its end-of-content mode as composers of their own; the
    // tournament's views build theirs in place.
    tiered.Interface<TT::ITieredTournamentModel>("KorvaneModules.TieredTournament.ITieredTournamentModel");
    // These three are the results of the two composers that follow: assets and prerequisites come
    // from the first, the mode provider from the second.
    game.Interface<IEocTournamentAssets>(client("IEocTournamentAssets"));
    game.Interface<IEocTournamentPrerequisitesProvider>(client("IEocTournamentPrerequisitesProvider"));
    game.Interface<IEocModeProvider>(client("IEocModeProvider"));
    // Independent of the tournament's models and activation: it works from configuration, asset
    // bundles, level progress and the theme registerer, so assets can be prepared before the
    // tournament itself exists.
    game.Class<EocTournamentAssetsSystemComposer>(client("EocTournamentAssetsSystemComposer"))
        .Implements<KM::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KM::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<VAB::IViewAssetBundlesFacade>,
                     std::shared_ptr<KM::MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<KM::FeatureThemes::IFeatureThemeNameProviderRegisterer>>(
            {.Parameters = {"configGetterFactory", "viewAssetBundlesFacade", "mainLevelsProgression",
                            "themeNameProviderRegisterer"}})
        .Field("eocTournamentAssets", &EocTournamentAssetsSystemComposer::eocTournamentAssets)
        .Field("eocTournamentPrerequisitesProvider",
               &EocTournamentAssetsSystemComposer::eocTournamentPrerequisitesProvider);
    // Takes the assets from the composer above and the active query and activation events from the
    // feature composer, so both have to come first. Its "tournamentModel" is the tiered interface,
    // while the activator's parameter of the same name is the tournament's own model; mixing up
    // the two types would ask for a different object.
    game.Class<EocModeProviderSystemComposer>(client("EocModeProviderSystemComposer"))
        .Implements<KM::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Eoc::IEocTournamentActiveQuery>, std::shared_ptr<IEocTournamentAssets>,
                     std::shared_ptr<IEocTournamentActivationEvents>,
                     std::shared_ptr<VAB::IViewAssetBundlesFacade>,
                     std::shared_ptr<TT::ITieredTournamentModel>>(
            {.Parameters = {"activeQuery", "assets", "activationEvents", "viewAssetBundlesFacade",
                            "tournamentModel"}})
        .Field("eocModeProvider", &EocModeProviderSystemComposer::eocModeProvider);
}

} // namespace Client::EocTournament
