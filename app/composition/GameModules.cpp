#include "app/composition/GameModules.h"

#include "app/composition/GameAdapters.h"
#include "app/composition/GameCompositionParts.h"
#include "app/composition/TeamCollectionGameSide.h"
#include "board/engine/tutorials/PersistedDynamicTutorialState.h"
#include "boot/placements/codecs/ConfigurationModuleCodecs.h"
#include "economy/ads/AdsPersistableState.h"
#include "economy/ads/NoAdsRecords.h"
#include "economy/ads/codecs/AdStateCodecs.h"
#include "economy/ads/codecs/AdsCodecs.h"
#include "economy/boosters/BoostersConfig.h"
#include "economy/boosters/codecs/InventoryAndLivesCodecs.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/inventory_items/InventoryItemsRecords.h"
#include "economy/lives/LivesRecords.h"
#include "economy/purchase_tracking/PurchaseTrackingRecords.h"
#include "economy/purchasing/codecs/PurchaseCodecs.h"
#include "economy/shop/ShopClientRecords.h"
#include "game/eoc_tournament/EndOfContentLevelSelection.h"
#include "game/eoc_tournament/EocTournamentViewSystem.h"
#include "game/games_hub/GamesHubRecords.h"
#include "game/games_hub/codecs/StoryAndProgressCodecs.h"
#include "game/level_end_flow/codecs/EocAndLevelEndCodecs.h"
#include "game/level_progress/LevelProgressor.h"
#include "game/level_session/codecs/LevelRoadCodecs.h"
#include "game/login_actions/LoginActions.h"
#include "game/offers_in_game/module/OffersInGameModule.h"
#include "game/profile_avatars/AvatarAwardsState.h"
#include "game/profile_avatars/codecs/ItemsAndNotificationsCodecs.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialsRecords.h"
#include "game/simplified_gameboard_tutorials/codecs/ShopAndTutorialCodecs.h"
#include "levels/main_progression/MainLevelsProgression.h"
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
#include "services/analytics_module/codecs/AnalyticsAndProfilingCodecs.h"
#include "services/client_targeting_for_ads/AdsTargetingRecords.h"
#include "social/leaderboard/module/LeaderboardModule.h"
#include "social/rate_us/RateUs.h"
#include "social/rate_us/RateUsRecords.h"
#include "social/rate_us/canvas/RateUsForCanvas.h"
#include "social/rate_us/codecs/RateUsCodecs.h"
#include "social/rate_us/controllers/RateUsControllers.h"
#include "social/rate_us/rewards/RateUsAdapters.h"
#include "social/team_collection/codecs/TeamCodecs.h"
#include "social/team_collection/module/TeamCollectionModule.h"
#include "social/teams/TeamRecords.h"
#include "social/user_stats/UserStatsPersistableState.h"
#include "social/user_stats/codecs/StatsSupportStreakCodecs.h"
#include "story/map/MapState.h"
#include "story/story_progress/StoryRecords.h"
#include "story/story_progress/codecs/ProgressionAndModuleCodecs.h"
#include "story/view_tutorials/ViewTutorialsRecords.h"

#include <algorithm>

namespace Code::BootStrapping {

using namespace KorvaneModules;
using FeatureModules::FeatureModule;
using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;

namespace {

// The entries of the features outside live-ops, each where its codec family landed.

const FeatureModule ProfileAvatarsEntry{
    .Folder = "game/profile_avatars",
    .Codecs = {{"ItemsAndNotifications", &Codecs::AddItemsAndNotificationsCodecs}},
    .SettingsProviders =
        [] {
            return Providers{
                MakeSettingsProvider<Client::ProfileAvatars::AvatarAwardsState>("avatarAwards", false)};
        },
};

const FeatureModule LevelRewardsEntry{
    .Folder = "game/level_rewards",
    .Codecs = {{"LevelRoad", &Codecs::AddLevelRoadCodecs}},
    .BakedConfigurations = {{"LevelRewards", "Client.LevelRewards.LevelRewardsConfig"}},
};

const FeatureModule LevelEndFlowEntry{
    .Folder = "game/level_end_flow",
    .Codecs = {{"EocAndLevelEnd", &Codecs::AddEocAndLevelEndCodecs}},
    .BakedConfigurations = {{"ContinueConfig", "Client.LevelEndFlow.ContinueConfig"}},
};

// The end-of-content tournament's screens and the levels it plays, above live-ops.
const FeatureModule EocTournamentGameEntry{
    .Folder = "game/eoc_tournament",
    .DIGroups =
        {
            {"com.zarozudidado.endofcontentlevels",
             &Client::EocTournament::RegisterEndOfContentLevelSelectionTypes,
             {typeid(Client::EocTournament::EndOfContentLevelSelectorSystem)}},
            {"EocTournamentView",
             &Client::EocTournament::RegisterEocTournamentViewTypes,
             {typeid(Client::EocTournament::EocTournamentViewSystemComposer)}},
        },
    .Types = {{.Phase = "EocTournamentViews",
               .Types = {typeid(Client::EocTournament::EocTournamentViewSystemComposer),
                         // The levels past the last main one: it hands the session starter the list's level.
                         typeid(Client::EocTournament::EndOfContentLevelSelectorSystem),
                         // The next main level, which the level session plays.
                         typeid(Client::EocTournament::NextLevelProxySystem)}}},
};

const FeatureModule PlacementsEntry{
    .Folder = "boot/placements",
    .Codecs = {{"ConfigurationModules", &Codecs::AddConfigurationModuleCodecs}},
    .BakedConfigurations = {{"RuvavizedoZura", "KorvaneModules.Placements.RuvavizedoZuraConfig"}},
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

const FeatureModule UserStatsEntry{
    .Folder = "social/user_stats",
    .Codecs = {{"StatsSupportStreak", &Codecs::AddStatsSupportStreakCodecs}},
    .SettingsProviders =
        [] {
            return Providers{
                MakeSettingsProvider<Client::UserStats::UserStatsPersistableState>("usps", false)};
        },
};

// The story's positions are read one story at a time, so a damaged entry costs only its story.
Korvane::SettingsProvider StorySettingsProvider() {
    auto provider = MakeSettingsProvider<Story::StoryState>("st", false);
    provider.FromTable = [](const JSON::Value& table) -> std::shared_ptr<void> {
        return Story::StoryState::FromTable(table);
    };
    return provider;
}

const FeatureModule StoryProgressEntry{
    .Folder = "story/story_progress",
    .Codecs = {{"ProgressionAndModules", &Codecs::AddProgressionAndModuleCodecs}},
    .SettingsProviders = [] { return Providers{StorySettingsProvider()}; },
    .BakedConfigurations = {{"Story", "KorvaneModules.Story.Config"}},
};

const FeatureModule SimplifiedGameboardTutorialsEntry{
    .Folder = "game/simplified_gameboard_tutorials",
    .Codecs = {{"ShopAndTutorials", &Codecs::AddShopAndTutorialCodecs}},
    .SettingsProviders =
        [] {
            return Providers{MakeSettingsProvider<
                Client::SimplifiedGameboardTutorials::SimplifiedGameboardTutorialsPersistableState>(
                "simplifiedGameboardTutorials", false)};
        },
    .BakedConfigurations = {{"SimplifiedGameboardTutorials",
                             "Client.SimplifiedGameboardTutorials.SimplifiedGameboardTutorialsConfig"}},
};

const FeatureModule GamesHubEntry{
    .Folder = "game/games_hub",
    .Codecs = {{"StoryAndProgress", &Codecs::AddStoryAndProgressCodecs}},
    .SettingsProviders =
        [] {
            return Providers{
                MakeSettingsProvider<GamesHub::GamesHubSelectedGameState>("ghsg", false),
                MakeSettingsProvider<GamesHub::Progression::MultiGameMainProgressionState>("mgmp", false),
            };
        },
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

const FeatureModule RateUsEntry{
    .Folder = "social/rate_us",
    .Types = {{.Phase = "RateUs",
               .Types = {typeid(Client::RateUs::RateUsProgressionSystemComposer),
                         typeid(KorvaneModules::RateUs::RateUsSystemComposer),
                         typeid(KorvaneModules::RateUsForCanvas::RateUsForCanvasSystemComposer),
                         typeid(KorvaneModules::RateUsControllers::RateUsControllersSystemComposer)}}},
    .Codecs = {{"RateUs", &Codecs::AddRateUsCodecs}},
    .SettingsProviders =
        [] {
            return Providers{
                MakeSettingsProvider<KorvaneModules::RateUs::RateUsPersistableState>("rus", false)};
        },
    .BakedConfigurations = {{"RateUs", "KorvaneModules.RateUs.RateUsConfig"}},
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

const FeatureModule AnalyticsEntry{
    .Folder = "services/analytics_module",
    .Codecs = {{"AnalyticsAndProfiling", &Codecs::AddAnalyticsAndProfilingCodecs}},
    .BakedConfigurations = {{"LiveProfilerConfig", "KorvaneModules.LiveProfiling.Config.LiveProfilerConfig"},
                            {"ExternalAnalyticsProgressionEventsConfig",
                             "KorvaneModules.ExternalAnalyticsProgressionEvents."
                             "ExternalAnalyticsProgressionEventsConfig"},
                            {"EmbraceLogTransport",
                             "KorvaneModules.EmbraceLogTransport.EmbraceTransportConfiguration"}},
};

const FeatureModule AdsEntry{
    .Folder = "economy/ads",
    .Codecs = {{"AdState", &Codecs::AddAdStateCodecs}, {"Ads", &Codecs::AddAdsCodecs}},
    .SettingsProviders =
        [] {
            return Providers{
                MakeSettingsProvider<Client::Ads::NoAds::NoAdsAfterFirstInterstitialState>("noAdsFirstInt",
                                                                                           false),
                MakeSettingsProvider<KorvaneModules::Ads::AdsPersistableState>("ads", false),
                MakeSettingsProvider<ClientTargetingForAds::AdsTargetingParametersPersistableState>("adstp",
                                                                                                    false),
            };
        },
    .BakedConfigurations = {{"AdConfig", "KorvaneModules.Ads.Configuration.AdConfiguration"},
                            {"InterstitialConfig", "Client.Ads.InterstitialConfig"},
                            {"ApplovinConfig", "Client.Ads.Applovin.ApplovinConfig"},
                            {"NoAdsConfig", "Client.Ads.NoAds.NoAdsConfig"},
                            {"InterstitialsSwapConfig",
                             "KorvaneModules.AdsMediation.InterstitialsSwapConfig"},
                            {"AdUnitsConfig", "KorvaneModules.AdsMediation.AdUnitsConfig"}},
    .SideButtons = {"NoAds"},
};

// What the rest of the game keeps and reads, feature by feature, with no codec family of its own.
const FeatureModule ViewTutorialsEntry{
    .Folder = "story/view_tutorials",
    .SettingsProviders =
        [] {
            return Providers{
                MakeSettingsProvider<ViewTutorials::TutorialPersistableState>("menuTutorial", false)};
        },
    .BakedConfigurations = {{"ViewTutorialsConfiguration",
                             "KorvaneModules.ViewTutorials.ViewTutorialsConfiguration"}},
};

const FeatureModule BoostersEntry{
    .Folder = "economy/boosters",
    .SettingsProviders =
        [] {
            return Providers{
                MakeSettingsProvider<Boosters::BoosterFirstTimePlayingState>("boosterFirstTime", false)};
        },
    .BakedConfigurations = {{"Boosters", "KorvaneModules.Boosters.BoostersConfig"}},
};

const FeatureModule BoardTutorialsEntry{
    .Folder = "board/engine/tutorials",
    .SettingsProviders =
        [] {
            return Providers{MakeSettingsProvider<DynamicLevelTutorials::PersistedDynamicTutorialState>(
                "PersistedDynamicTutorial", false)};
        },
};

const FeatureModule MainLevelsEntry{
    .Folder = "levels/main_progression",
    .SettingsProviders =
        [] {
            return Providers{
                MakeSettingsProvider<MainLevelsProgression::MainLevelsProgressionState>("hglp", false)};
        },
};

const FeatureModule MapEntry{
    .Folder = "story/map",
    .SettingsProviders = [] { return Providers{MakeSettingsProvider<Map::MapState>("ms", false)}; },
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
        &ProfileAvatarsEntry,
        &LevelRewardsEntry,
        &FeatureModules::TournamentsModule(),
        &FeatureModules::CompetitiveEventsCodecsModule(),
        &FeatureModules::BattleRoyaleModule(),
        &LevelEndFlowEntry,
        &FeatureModules::EocTournamentModule(),
        &EocTournamentGameEntry,
        &FeatureModules::FeatureManagerModule(),
        &PlacementsEntry,
        &FeatureModules::LiveVersionModule(),
        &InventoryItemsEntry,
        &FeatureModules::ConsequencesModule(),
        &UserStatsEntry,
        &StoryProgressEntry,
        &SimplifiedGameboardTutorialsEntry,
        &GamesHubEntry,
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
        &RateUsEntry,
        &PurchasesEntry,
        &AnalyticsEntry,
        &FeatureModules::RewardInjectionModule(),
        &AdsEntry,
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
        &ViewTutorialsEntry,
        &BoostersEntry,
        &BoardTutorialsEntry,
        &MainLevelsEntry,
        &MapEntry,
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
