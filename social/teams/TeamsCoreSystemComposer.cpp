/*
 * Builds the teams object graph in one constructor and describes it to the type registry.
 * Construction runs from the leaves up: user and team factories, then the request factory and the
 * cache, then the account, the cloud and the status updater, and last the synchronizer that joins
 * three of them. The parts share single instances, so the account and the synchronizer work on the
 * same cache. The registration function lists the constructor's parameters and the public fields
 * by name, and has to be kept in step with the class.
 */
#include "social/teams/TeamsCoreSystemComposer.h"

#include "base/reflection/TypeRegistry.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "services/profile/ProfileSynchronization.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::Teams {

// Each step hands on pointers made by earlier steps, so the order of the statements is a
// dependency order. A part moved above one it takes would be given a null pointer, and the
// compiler would not object.
TeamsCoreSystemComposer::TeamsCoreSystemComposer(
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
    std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess,
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)) {
    // One converter serves the user factory, the team factory and the analytics reporter.
    auto humanNumbers = std::make_shared<HumanNumberConverter>();
    teamUserFactory =
        std::make_shared<TeamUserFactory>(std::make_shared<ProfileProgressProvider>(), humanNumbers);
    teamFactory = std::make_shared<TeamFactory>(teamUserFactory, humanNumbers);
    // The device copy is a TeamData object kept as JSON in a signed preferences string. It stays
    // local because the cache is its one user here.
    auto deviceCopy = std::make_shared<KorvanePrefs::LocalStorageJSONObject<TeamData>>(
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(DeviceStoreDomain, DeviceStoreKey));
    // Built on the user settings, this is the cache's second source of stored team state, next to
    // the device copy.
    teamDataPersistableStateHandler = std::make_shared<TeamDataPersistableStateHandler>(userSettings);
    requestChatMessageExtractorRepository = std::make_shared<RequestChatMessageExtractorRepository>();
    // Takes both factories and the extractor repository, so those three must exist by now. The
    // cache and the cloud below get this same request factory.
    teamRequestFactory = std::make_shared<TeamRequestFactory>(teamFactory, teamUserFactory, requestFactory,
                                                              requestChatMessageExtractorRepository);
    // Fetched once and given to both TeamDetails and TeamCacheDetails, so the two work from the
    // same configuration.
    auto config = configurationGetterFactory->GetConfiguration<::TeamConfig>();
    itemsForTeams = std::make_shared<ItemsForTeams>();
    // The items are passed by dereferencing the pointer, so itemsForTeams has to be set on the
    // line before; a null there would be undefined behaviour.
    teamDetails = std::make_shared<TeamDetails>(config, *itemsForTeams);
    teamCache = std::make_shared<TeamCache>(teamFactory, deviceCopy, teamDataPersistableStateHandler,
                                            teamRequestFactory, std::make_shared<TeamCacheDetails>(config));
    // The account reads through the cache, so the cache comes first; cloud and status updater then
    // both take this account.
    teamUserAccount = std::make_shared<TeamUserAccount>(profileAccess, teamUserFactory, teamCache);
    analyticsReporter = std::make_shared<AnalyticsReporter>(analytics, humanNumbers);
    teamCloud = std::make_shared<TeamCloud>(teamRequestFactory, teamUserAccount, analyticsReporter);
    // The life cycle events go in as a bare pointer, which carries no ownership; the member holds
    // the share. The constructor parameter of the same name was moved from in the initializer list
    // and is empty by now, so the member must be used.
    teamStatusUpdater = std::make_shared<TeamStatusUpdater>(teamCloud, teamUserAccount, analyticsReporter,
                                                            profileAccess, applicationLifeCycleEvents_.get());
    // The tracker reaches the settings through its persister, while the retriever below takes them
    // directly. The two are given no common object except userSettings.
    helpStatsTracker =
        std::make_shared<TeamHelpStatsTracker>(std::make_shared<TeamHelpStatsPersister>(userSettings));
    teamHelpStatsRetriever = std::make_shared<TeamHelpStatsRetriever>(userSettings);
    // Comes last because it needs the cloud, the cache and the status updater.
    teamSynchronizer = std::make_shared<TeamSynchronizer>(teamCloud, teamCache, teamStatusUpdater);
}

// Publishes fourteen interfaces and the composer with its fifteen fields. The extra field is
// requestChatMessageExtractorRepository, which is held by its concrete class and has no interface
// entry here. A new public part needs a field entry, and an interface entry if it is held by
// interface.
void RegisterTeamsCoreTypes(ReflectionUtilities::TypeRegistry& registry) {
    // All the interface and class entries below hang on this package object.
    auto package = registry.Assembly("com.zarozudidado.teams.core");
    // The configuration type is the global TeamConfig, the one the constructor asks the getter
    // factory for; the leading colons keep the lookup out of this namespace.
    Configuration::RegisterConfigurationModule<::TeamConfig>(package, "TeamConfig", "Teams");
    package.Interface<ITeamUserFactory>("KorvaneModules.Teams.ITeamUserFactory");
    package.Interface<ITeamFactory>("KorvaneModules.Teams.ITeamFactory");
    package.Interface<ITeamDataPersistableStateHandler>(
        "KorvaneModules.Teams.ITeamDataPersistableStateHandler");
    package.Interface<ITeamRequestFactory>("KorvaneModules.Teams.ITeamRequestFactory");
    package.Interface<ITeamCache>("KorvaneModules.Teams.ITeamCache");
    package.Interface<ITeamUserAccount>("KorvaneModules.Teams.ITeamUserAccount");
    package.Interface<IAnalyticsReporter>("KorvaneModules.Teams.IAnalyticsReporter");
    package.Interface<ITeamCloud>("KorvaneModules.Teams.ITeamCloud");
    package.Interface<ITeamSynchronizer>("KorvaneModules.Teams.ITeamSynchronizer");
    package.Interface<ITeamDetails>("KorvaneModules.Teams.ITeamDetails");
    package.Interface<IItemsForTeams>("KorvaneModules.Teams.IItemsForTeams");
    package.Interface<ITeamStatusUpdater>("KorvaneModules.Teams.ITeamStatusUpdater");
    package.Interface<ITeamHelpStatsTracker>("KorvaneModules.Teams.ITeamHelpStatsTracker");
    package.Interface<ITeamHelpStatsRetriever>("KorvaneModules.Teams.ITeamHelpStatsRetriever");
    package.Class<TeamsCoreSystemComposer>("KorvaneModules.Teams.TeamsCoreSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<Korvane::IUserSettings>, std::shared_ptr<KorvaneCloud::Api::IRequestFactory>,
            std::shared_ptr<ProfileSynchronization::IProfileAccess>, std::shared_ptr<Analytics::IAnalytics>,
            std::shared_ptr<Configuration::IConfigurationGetterFactory>,
            std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>(
            {.Parameters = {"userSettings", "requestFactory", "profileAccess", "analytics",
                            "configurationGetterFactory", "applicationLifeCycleEvents"}})
        .Field("teamUserFactory", &TeamsCoreSystemComposer::teamUserFactory)
        .Field("teamFactory", &TeamsCoreSystemComposer::teamFactory)
        .Field("teamDataPersistableStateHandler", &TeamsCoreSystemComposer::teamDataPersistableStateHandler)
        .Field("requestChatMessageExtractorRepository",
               &TeamsCoreSystemComposer::requestChatMessageExtractorRepository)
        .Field("teamRequestFactory", &TeamsCoreSystemComposer::teamRequestFactory)
        .Field("teamCache", &TeamsCoreSystemComposer::teamCache)
        .Field("teamUserAccount", &TeamsCoreSystemComposer::teamUserAccount)
        .Field("analyticsReporter", &TeamsCoreSystemComposer::analyticsReporter)
        .Field("teamCloud", &TeamsCoreSystemComposer::teamCloud)
        .Field("teamSynchronizer", &TeamsCoreSystemComposer::teamSynchronizer)
        .Field("teamDetails", &TeamsCoreSystemComposer::teamDetails)
        .Field("itemsForTeams", &TeamsCoreSystemComposer::itemsForTeams)
        .Field("teamStatusUpdater", &TeamsCoreSystemComposer::teamStatusUpdater)
        .Field("helpStatsTracker", &TeamsCoreSystemComposer::helpStatsTracker)
        .Field("teamHelpStatsRetriever", &TeamsCoreSystemComposer::teamHelpStatsRetriever);
}

} // namespace KorvaneModules::Teams
