// The level flows, the teams' and leaderboard's clients, and the profiles.

#include "app/composition/ContainerTypeListParts.h"
#include "app/composition/TeamCollectionGameSide.h"
#include "game/first_time_user_experience/FirstTimeUserExperienceClient.h"
#include "game/leaderboard_tab/LeaderboardTab.h"
#include "game/level_analytics/LevelAnalyticsLogger.h"
#include "game/level_end_flow/LevelEndFlowSystemComposer.h"
#include "game/level_end_flow/PlayFlowAssets.h"
#include "game/level_flow/LevelFlowTypes.h"
#include "game/level_flow/LevelPlacements.h"
#include "game/level_flow/LivesConsequence.h"
#include "game/level_flow/LivesRefill.h"
#include "game/level_flow/PauseFlow.h"
#include "game/level_flow/RefillCoins.h"
#include "game/level_session/pre_level/PreLevelViewComposition.h"
#include "game/level_won/LevelWonFlow.h"
#include "game/profile_avatars/ProfileAvatarsClient.h"
#include "game/stateful_parameters/StatefulParameters.h"
#include "game/stateful_parameters_client/StatefulParametersClient.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevels.h"
#include "game/teams_tab/TeamsTab.h"
#include "levels/asset_databases/GameLevelDatabases.h"
#include "levels/asset_databases/GameLevelDatabasesTypes.h"
#include "services/assets/AssetDeliveryClientSystemComposer.h"
#include "social/profile_views/ProfileViewsSystemComposer.h"
#include "social/profiles/ProfilePublicData.h"
#include "social/profiles/TeamInformationInProfile.h"
#include "social/team_views/TeamGameAdapters.h"
#include "social/team_views/TeamProfileAdapters.h"
#include "social/user_stats/UserStatsModel.h"

using namespace KorvaneModules;

namespace ContainerTypeListParts {

// Gathers the packages around playing a level, such as the flows before, during and after it, its
// analytics and its databases, together with those for teams, profiles and the leaderboard. Each
// one is appended as a record of name, register function and type identities, and a single phase
// sits among them for a group from another module. Since typeid is applied to a type and not to an
// object, no system is created while the list is written. It does need the complete class, so a
// type added here must have its header included above; a forward declaration will not compile.
void AddLevelFlow(Packages& packages) {
    // Twenty-one entries, one of them the phase. Package names and namespaces do not map one to
    // one: "LevelFlow" lists seven types from five namespaces, with just the pause composer from
    // Client::LevelFlow itself, and Client::Profiles supplies types to both ProfileClient and
    // TeamProfileAdapters. In TeamsClient, the adapters composer is written Teams:: while its
    // neighbours are Client::Teams::. The short form is looked up from this namespace and through
    // the using directive, not inside Client, so adding or removing the prefix names a different
    // type. Search by type as well as by package name before moving a composer to another entry.
    packages.insert(
        packages.end(),
        {
            // The databases besides "main" and the levels' metadata: the container may compose them;
            // nothing in the game asks for them yet.
            {"GameLevelAssetDatabases",
             &Sollery::LevelAssetDatabases::RegisterGameLevelDatabasesTypes,
             {typeid(Sollery::LevelAssetDatabases::BonusLevelDatabaseSystem),
              typeid(Sollery::LevelAssetDatabases::ChallengeLevelDatabaseSystem),
              typeid(Sollery::LevelAssetDatabases::LevelCreationToolDatabaseSystem),
              typeid(Sollery::LevelAssetDatabases::LevelMetaDataExtractorSystem)}},
            {"TeamCollectionClient",
             &Client::TeamCollectionClient::RegisterTeamCollectionClientTypes,
             {typeid(Client::TeamCollectionClient::TeamCollectionClientSystem),
              typeid(Client::TeamCollectionClient::TeamCollectionFeatureSystem),
              typeid(Client::TeamCollectionClient::TeamCollectionThemedAssetsSystem)}},
            {"StatefulParameters",
             &Client::StatefulParameters::RegisterStatefulParametersTypes,
             {typeid(Client::StatefulParameters::StatefulParametersSystemComposer)}},
            Phase("RewardInjectionClient"),
            {"ProfileViews",
             &Client::ProfileViews::RegisterProfileViewsTypes,
             {typeid(Client::ProfileViews::ProfileViewsSystemComposer)}},
            {"FirstTimeUserExperienceClient",
             &Client::FirstTimeUserExperienceAnalytics::RegisterFirstTimeUserExperienceClientTypes,
             {typeid(Client::FirstTimeUserExperienceAnalytics::FirstTimeUserExperienceClientSystemComposer),
              typeid(Client::FirstTimeUserExperienceAnalytics::
                         FirstTimeUserExperienceProgressionProviderSystemComposer)}},
            {"TeamsClient",
             &Client::Teams::RegisterTeamsClientTypes,
             {typeid(Teams::TeamsClientAdaptersSystemComposer),
              typeid(Client::Teams::TeamsClientMainFlowTabSystemComposer),
              typeid(Client::Teams::TeamsClientSystemComposer)}},
            {"StraightToMultipleLevels",
             &Client::StraightToMultipleLevels::RegisterStraightToMultipleLevelsTypes,
             {typeid(Client::StraightToMultipleLevels::StraightToMultipleLevelsSystemComposer)}},
            {"StatefulParametersClient",
             &Client::StatefulParametersClient::RegisterStatefulParametersClientTypes,
             {typeid(Client::StatefulParametersClient::StatefulParametersClientSystemComposer)}},
            {"UserStats",
             &Client::UserStats::RegisterUserStatsTypes,
             {typeid(Client::UserStats::UserStatsSystemComposer)}},
            {"ProfileAvatarsClient",
             &Client::ProfileAvatars::RegisterProfileAvatarsClientTypes,
             {typeid(Client::ProfileAvatars::ProfileAvatarsClientSystemComposer)}},
            {"ProfileClient",
             &Client::Profiles::RegisterProfileClientTypes,
             {typeid(Client::Profiles::ProfileClientSystemComposer)}},
            {"TeamProfileAdapters",
             &Client::TeamViews::RegisterTeamProfileAdaptersTypes,
             {typeid(Client::Profiles::TeamInformationInProfileBridgeSystemComposer),
              typeid(Client::TeamViews::TeamUserAccountForProfiles),
              typeid(Client::TeamViews::TeamBannerIcons)}},
            // The level flows the attempt and the pre-attempt step run, and the pre-level view.
            {"LevelFlow",
             &Client::LevelFlow::RegisterLevelFlowTypes,
             {typeid(Client::RaviZezu::RefillCoinSystemComposer),
              typeid(Client::LevelFlow::PauseLevelFlowSystemComposer),
              typeid(Client::Placements::MainScreenPlacementActionSystemComposer),
              typeid(Client::Placements::PlacementClientSystemComposer),
              typeid(Client::Placements::PostLevelPlacementRunnerSystemComposer),
              typeid(Client::LivesRefill::LivesRefillSystemComposer),
              typeid(Client::Lives::LivesConsequenceSystemComposer)}},
            {"PlayFlowAssets",
             &Client::RaviZezu::RegisterPlayFlowAssetsTypes,
             {typeid(Client::RaviZezu::RaviZezuAssetsSystemComposer)}},
            {"LevelWonFlow",
             &Client::LevelWonFlow::RegisterLevelWonFlowTypes,
             {typeid(Client::LevelWonFlow::LevelWinFlowSystemComposer)}},
            {"LevelEndFlow",
             &Client::LevelEndFlow::RegisterLevelEndFlowTypes,
             {typeid(Client::LevelEndFlow::LevelEndFlowSystemComposer)}},
            {"LeaderboardClient",
             &Client::Leaderboard::RegisterLeaderboardClientTypes,
             {typeid(Client::Leaderboard::LeaderboardClientAdaptersSystemComposer),
              typeid(Client::Leaderboard::LeaderboardClientMainFlowTabSystemComposer),
              typeid(Client::Leaderboard::LeaderboardClientPrewarmSystemComposer),
              typeid(Client::Leaderboard::LeaderboardClientSystemComposer)}},
            // The automatic bundles' handler factory, under the download limiter, for asset delivery.
            {"AssetDeliveryClient",
             &Client::AssetDelivery::RegisterAssetDeliveryClientTypes,
             {typeid(Client::AssetDelivery::AssetDeliveryClientSystemComposer)}},
            {"LevelAnalytics",
             &Client::LevelAnalytics::RegisterLevelAnalyticsTypes,
             {typeid(Client::LevelAnalytics::LevelAnalyticsSystemComposer),
              typeid(Client::LevelAnalytics::TemplateMockLevelAnalyticsSystemComposer)}},
            {"PreLevelView",
             &Client::LevelSessionClient::RegisterPreLevelViewTypes,
             {typeid(Client::LevelSessionClient::PreLevelViewSystemComposer)}},
        });
}

} // namespace ContainerTypeListParts
