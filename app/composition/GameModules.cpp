#include "app/composition/GameModules.h"

#include "app/composition/GameAdapters.h"
#include "app/composition/GameCompositionParts.h"
#include "app/composition/TeamCollectionGameSide.h"
#include "board/engine/tutorials/module/BoardTutorialsModule.h"
#include "boot/placements/codecs/ConfigurationModuleCodecs.h"
#include "economy/ads/module/AdsModule.h"
#include "economy/boosters/codecs/InventoryAndLivesCodecs.h"
#include "economy/boosters/module/BoostersModule.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/inventory_items/InventoryItemsRecords.h"
#include "economy/lives/LivesRecords.h"
#include "economy/purchase_tracking/PurchaseTrackingRecords.h"
#include "economy/purchasing/codecs/PurchaseCodecs.h"
#include "economy/shop/ShopClientRecords.h"
#include "game/eoc_tournament/module/EocTournamentGameModule.h"
#include "game/games_hub/module/GamesHubModule.h"
#include "game/level_end_flow/module/LevelEndFlowModule.h"
#include "game/level_progress/LevelProgressor.h"
#include "game/level_session/codecs/LevelRoadCodecs.h"
#include "game/login_actions/LoginActions.h"
#include "game/offers_in_game/module/OffersInGameModule.h"
#include "game/profile_avatars/module/ProfileAvatarsModule.h"
#include "game/simplified_gameboard_tutorials/module/SimplifiedGameboardTutorialsModule.h"
#include "levels/main_progression/module/MainLevelsModule.h"
#include "liveops/battle_royale/module/BattleRoyaleModule.h"
#include "liveops/consequences/module/ConsequencesModule.h"
#include "liveops/daily_rewards/module/DailyRewardsModule.h"
#include "liveops/daily_spin_wheel/module/DailySpinWheelModule.h"
#include "liveops/debug_feature_manager/module/DebugFeatureManagerModule.h"
#include "liveops/end_of_content_levels/module/EndOfContentLevelsModule.h"
#include "liveops/eoc_tournament/module/EocTournamentModule.h"
#include "liveops/event_codecs/module/EventCodecsModule.h"
#include "liveops/feature_activation/module/FeatureActivationModule.h"
#include "liveops/feature_assets/module/FeatureAssetsModule.h"
#include "liveops/feature_manager/module/FeatureManagerModule.h"
#include "liveops/feature_side_buttons/module/FeatureSideButtonsModule.h"
#include "liveops/feature_themes/module/FeatureThemesModule.h"
#include "liveops/feature_timers/module/FeatureTimersModule.h"
#include "liveops/home_screen_actions/module/HomeScreenActionsModule.h"
#include "liveops/inbox/module/InboxModule.h"
#include "liveops/last_chance_sale/module/LastChanceSaleModule.h"
#include "liveops/level_climb/module/LevelClimbModule.h"
#include "liveops/level_rush/module/LevelRushModule.h"
#include "liveops/level_streak/module/LevelStreakModule.h"
#include "liveops/level_win_streak/module/LevelWinStreakModule.h"
#include "liveops/live_version/module/LiveVersionModule.h"
#include "liveops/local_notifications/module/FeatureNotificationsModule.h"
#include "liveops/local_notifications_for_features/module/LocalNotificationsForFeaturesModule.h"
#include "liveops/offers/module/OffersModule.h"
#include "liveops/progression_features/module/ProgressionFeaturesModule.h"
#include "liveops/reward_injection/module/RewardInjectionModule.h"
#include "liveops/season_pass/module/SeasonPassModule.h"
#include "liveops/streak_core/module/StreakCoreModule.h"
#include "liveops/template_features/module/TemplateFeaturesModule.h"
#include "liveops/tournament_bots/module/TournamentBotsModule.h"
#include "liveops/tournaments/module/TournamentsModule.h"
#include "liveops/win_streak/module/WinStreakModule.h"
#include "services/analytics_module/module/AnalyticsModule.h"
#include "social/leaderboard/module/LeaderboardModule.h"
#include "social/rate_us/module/RateUsModule.h"
#include "social/team_collection/codecs/TeamCodecs.h"
#include "social/team_collection/module/TeamCollectionModule.h"
#include "social/teams/TeamRecords.h"
#include "social/user_stats/module/UserStatsModule.h"
#include "story/map/module/MapModule.h"
#include "story/story_progress/module/StoryProgressModule.h"
#include "story/view_tutorials/module/ViewTutorialsModule.h"

#include <algorithm>

namespace Code::BootStrapping {

using namespace KorvaneModules;
using FeatureModules::FeatureModule;

using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;

namespace {

// The entries that stay with the composition root: the app's own; the placements' (their folder
// ranks below the modules' shape); the level progress', whose run names the app's login action;
// and those whose codec family is another feature's that includes theirs (the level road's is the
// level session's, the inventory's the boosters', the teams' the team collection's; the purchases
// keep the shop's bought packs, and the shop includes the purchases), which in their own folder
// would tie the two in a circle.

const FeatureModule PlacementsEntry{
    .Folder = "boot/placements",
    .Codecs = {{"ConfigurationModules", &Codecs::AddConfigurationModuleCodecs}},
    .BakedConfigurations = {{"RuvavizedoZura", "KorvaneModules.Placements.RuvavizedoZuraConfig"}},
};

const FeatureModule LevelRewardsEntry{
    .Folder = "game/level_rewards",
    .Codecs = {{"LevelRoad", &Codecs::AddLevelRoadCodecs}},
    .BakedConfigurations = {{"LevelRewards", "Client.LevelRewards.LevelRewardsConfig"}},
};

const FeatureModule InventoryItemsEntry{
    .Folder = "economy/inventory_items",
    .Codecs = {{"InventoryAndLives", &Codecs::AddInventoryAndLivesCodecs}},
    .SettingsProviders =
        [] {
            return Providers{
                MakeSettingsProvider<KorvaneModules::InventoryItems::PersistableState>("in", false),
                MakeSettingsProvider<LivesForInventoryItems::LivesFirstTimePlayingState>("livesFirstTime",
                                                                                         false),
                MakeSettingsProvider<LivesForInventoryItems::LivesLevelSessionState>("livesLevelSession",
                                                                                     false),
            };
        },
    .BakedConfigurations = {{"InventoryItems", "KorvaneModules.InventoryItems.InventoryItemsConfig"},
                            {"Lives", "KorvaneModules.LivesForInventoryItems.LivesConfig"}},
};

const FeatureModule TeamsEntry{
    .Folder = "social/teams",
    .Codecs = {{"Teams", &Codecs::AddTeamCodecs}},
    .SettingsProviders =
        [] {
            return Providers{
                MakeSettingsProvider<Teams::TeamDataPersistableState>("teamData", false),
                MakeSettingsProvider<Teams::TeamHelpPersistableState>("TeamHelpStats", true),
                MakeSettingsProvider<Teams::ProgressionModelForTeams::PersistableState>("userProgression",
                                                                                        false),
            };
        },
    .BakedConfigurations = {{"Teams", "TeamConfig"}},
};

const FeatureModule PurchasesEntry{
    .Folder = "economy/purchasing",
    .Codecs = {{"Purchases", &Codecs::AddPurchaseCodecs}},
    .SettingsProviders =
        [] {
            return Providers{
                MakeSettingsProvider<Client::ShopClient::ShopEntryPurchaseTrackingState>("purchasedPacks",
                                                                                         false),
                MakeSettingsProvider<InAppPurchase::Data::PersistableState>("iap", false),
                MakeSettingsProvider<PurchaseTracking::PurchaseTrackingPersistableState>("purchaseTracking",
                                                                                         false),
            };
        },
    .BakedConfigurations = {{"IAPConfig", "KorvaneModules.InAppPurchase.Config.IAPConfig"},
                            {"PurchaseTrackingConfig",
                             "KorvaneModules.PurchaseTracking.PurchaseTrackingConfiguration"},
                            {"Shop", "Client.Shop.ShopConfig"}},
};

// The team collection's client composer is the game's: it answers the event's game side.
const FeatureModule TeamCollectionClientEntry{
    .Folder = "app/composition",
    .Types = {{.Phase = "TeamCollection",
               .Types = {typeid(Client::TeamCollectionClient::TeamCollectionClientSystem)}}},
};

const FeatureModule TemplateMiniGameLevelRewardsEntry{
    .Folder = "app/composition",
    .Types = {{.Phase = "TemplateMiniGameLevelRewards",
               .Types = {typeid(TemplateMiniGameLevelRewardsComposer)}}},
};

// The main levels' "Levels" progressor, which the level climb counts; then the actions that run
// when the account logs in or out, the level climb's among them.
const FeatureModule LevelProgressEntry{
    .Folder = "game/level_progress",
    .Types = {{.Phase = "LevelProgress",
               .Types = {typeid(Client::LevelProgress::ProgressorClientSystem),
                         typeid(Client::LoginActions::LoginListenerSystem),
                         typeid(LevelClimbLoginActionComposer)}}},
};

const FeatureModule OtherConfigurationsEntry{
    .Folder = "app/composition",
    .BakedConfigurations =
        {{"UserConsent", "KorvaneModules.UserConsent.UserConsentConfig"},
         {"UserSuppport", "Client.UserSupport.UserSupportConfig"},
         {"LevelCap", "Client.LevelCap.LevelCapConfig"},
         {"PreLevelConfig", "Client.LevelSessionClient.PreLevelConfiguration"},
         {"StraightToMultipleLevelsConfig", "Client.StraightToMultipleLevels.StraightToMultipleLevelsConfig"},
         {"tieredPerformanceConfig", "KorvaneModules.TieredPerformance.Config.TieredPerformanceConfig"},
         {"Ask for Notifications", "KorvaneModules.AskForNotifications.AskForNotificationsConfig"},
         {"AccountTypes", "KorvaneModules.ExternalAccountsSynchronization.Configuration."
                          "ExternalAccountsSynchronizationConfiguration"}},
};

} // namespace

const std::vector<const FeatureModule*>& GameModules() {
    static const std::vector<const FeatureModule*> modules = {
        &FeatureModules::ProfileAvatarsModule(),
        &LevelRewardsEntry,
        &FeatureModules::TournamentsModule(),
        &FeatureModules::CompetitiveEventsCodecsModule(),
        &FeatureModules::BattleRoyaleModule(),
        &FeatureModules::LevelEndFlowModule(),
        &FeatureModules::EocTournamentModule(),
        &FeatureModules::EocTournamentGameModule(),
        &FeatureModules::FeatureManagerModule(),
        &PlacementsEntry,
        &FeatureModules::LiveVersionModule(),
        &InventoryItemsEntry,
        &FeatureModules::ConsequencesModule(),
        &FeatureModules::UserStatsModule(),
        &FeatureModules::StoryProgressModule(),
        &FeatureModules::SimplifiedGameboardTutorialsModule(),
        &FeatureModules::GamesHubModule(),
        &FeatureModules::DailyRewardsModule(),
        &FeatureModules::DailySpinWheelModule(),
        &FeatureModules::TeamCollectionModule(),
        &TeamCollectionClientEntry,
        &FeatureModules::TemplateFeaturesModule(),
        &TemplateMiniGameLevelRewardsEntry,
        &FeatureModules::SeasonPassModule(),
        &FeatureModules::TournamentBotsModule(),
        &FeatureModules::TournamentsAndBotsCodecsModule(),
        &FeatureModules::LevelClimbModule(),
        &LevelProgressEntry,
        &TeamsEntry,
        &FeatureModules::StreakCoreModule(),
        &FeatureModules::LevelWinStreakModule(),
        &FeatureModules::WinStreakModule(),
        &FeatureModules::LevelRushModule(),
        &FeatureModules::LevelStreakModule(),
        &FeatureModules::StreaksAndEventConfigCodecsModule(),
        &FeatureModules::FeatureNotificationsModule(),
        &FeatureModules::LocalNotificationsForFeaturesModule(),
        &FeatureModules::RateUsModule(),
        &PurchasesEntry,
        &FeatureModules::AnalyticsModule(),
        &FeatureModules::RewardInjectionModule(),
        &FeatureModules::AdsModule(),
        &FeatureModules::OffersModule(),
        &FeatureModules::OffersInGameModule(),
        &FeatureModules::ProgressionFeaturesModule(),
        &FeatureModules::EndOfContentLevelsModule(),
        &FeatureModules::FeatureSideButtonsModule(),
        &FeatureModules::FeatureActivationModule(),
        &FeatureModules::FeatureAssetsModule(),
        &FeatureModules::FeatureThemesModule(),
        &FeatureModules::FeatureTimersModule(),
        &FeatureModules::HomeScreenActionsModule(),
        &FeatureModules::InboxModule(),
        &FeatureModules::LastChanceSaleModule(),
        &FeatureModules::DebugFeatureManagerModule(),
        &FeatureModules::LeaderboardModule(),
        &FeatureModules::ViewTutorialsModule(),
        &FeatureModules::BoostersModule(),
        &FeatureModules::BoardTutorialsModule(),
        &FeatureModules::MainLevelsModule(),
        &FeatureModules::MapModule(),
        &OtherConfigurationsEntry,
    };
    return modules;
}

std::vector<std::type_index> GameCompositionParts::RunTypes(const FeatureModule& module,
                                                            const FeatureModules::ComposedTypes& run) {
    if (!run.Types.empty()) return run.Types;
    std::vector<std::type_index> types;
    for (const auto* entries : {&module.DIPackages, &module.DIGroups})
        for (const auto& entry : *entries)
            types.insert(types.end(), entry.Types.begin(), entry.Types.end());
    return types;
}

// Each phase's run where the game's own order names the phase.
TypeList GameCompositionParts::JoinModuleRuns(const OwnTypeOrder& order,
                                              const std::vector<const FeatureModule*>& modules,
                                              std::vector<std::string>& missingPhases) {
    TypeList types;
    const auto addRuns = [&](std::string_view phase) {
        for (const FeatureModule* module : modules)
            for (const auto& run : module->Types)
                if (run.Phase == phase) {
                    const auto runTypes = RunTypes(*module, run);
                    types.insert(types.end(), runTypes.begin(), runTypes.end());
                }
    };
    for (const OrderEntry& entry : order) {
        if (entry.IsPhase())
            addRuns(entry.PhaseName);
        else
            types.push_back(entry.Type);
    }
    for (const FeatureModule* module : modules)
        for (const auto& run : module->Types) {
            if (std::ranges::find(order, OrderEntry::Phase(run.Phase)) != order.end()) continue;
            const auto runTypes = RunTypes(*module, run);
            types.insert(types.end(), runTypes.begin(), runTypes.end());
            missingPhases.emplace_back(run.Phase);
        }
    return types;
}

} // namespace Code::BootStrapping
