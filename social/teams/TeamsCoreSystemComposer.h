/*
 * Declares the composer that owns one shared instance of each teams service, and the function that
 * registers it. A caller supplies the outside services to the constructor and then reads the
 * finished parts from the public fields. The fields are filled in the constructor body, so their
 * order here does not set the order in which they are made.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "social/teams/TeamHelpStats.h"
#include "social/teams/TeamOperations.h"

#include <memory>

namespace Korvane {
// A forward declaration is enough because the header only names the type inside a shared_ptr; the
// source file includes the full definition.
class IUserSettings;
}

namespace KorvaneModules::Teams {

// The teams core, made once per run: the player's team is known from the device copy or the
// user-settings id as soon as this is built.
class TeamsCoreSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // The device copy of the player's team.
    static constexpr const char* DeviceStoreDomain = "Team";
    // Passed after the domain when the constructor opens the stored string. A changed domain or
    // key would no longer point at a copy saved earlier.
    static constexpr const char* DeviceStoreKey = "MyTeam";

    TeamsCoreSystemComposer(
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
        std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    std::shared_ptr<ITeamUserFactory> teamUserFactory;
    std::shared_ptr<ITeamFactory> teamFactory;
    std::shared_ptr<ITeamDataPersistableStateHandler> teamDataPersistableStateHandler;
    // The one public part held by its concrete class. The request factory shares this instance.
    std::shared_ptr<RequestChatMessageExtractorRepository> requestChatMessageExtractorRepository;
    std::shared_ptr<ITeamRequestFactory> teamRequestFactory;
    std::shared_ptr<ITeamCache> teamCache;
    std::shared_ptr<ITeamUserAccount> teamUserAccount;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
    std::shared_ptr<ITeamCloud> teamCloud;
    std::shared_ptr<ITeamSynchronizer> teamSynchronizer;
    std::shared_ptr<ITeamDetails> teamDetails;
    std::shared_ptr<IItemsForTeams> itemsForTeams;
    std::shared_ptr<ITeamStatusUpdater> teamStatusUpdater;
    std::shared_ptr<ITeamHelpStatsTracker> helpStatsTracker;
    std::shared_ptr<ITeamHelpStatsRetriever> teamHelpStatsRetriever;

private:
    // Keeps a share of the events object, because the status updater receives only a bare pointer
    // to it.
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
};

void RegisterTeamsCoreTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Teams
