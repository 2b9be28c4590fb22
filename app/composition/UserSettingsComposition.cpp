#include "app/composition/UserSettingsComposition.h"

#include "base/reflection/TypeRegistry.h"
#include "board/engine/tutorials/PersistedDynamicTutorialState.h"
#include "economy/ads/AdsPersistableState.h"
#include "economy/boosters/BoostersConfig.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/inventory_items/InventoryItemsRecords.h"
#include "economy/lives/LivesRecords.h"
#include "economy/no_ads/NoAdsRecords.h"
#include "economy/purchase_tracking/PurchaseTrackingRecords.h"
#include "economy/shop/ShopClientRecords.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/games_hub/GamesHubRecords.h"
#include "game/profile_avatars/AvatarAwardsState.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialsRecords.h"
#include "liveops/daily_rewards/DailyRewardsRecords.h"
#include "liveops/daily_spin_wheel/DailySpinWheelRecords.h"
#include "liveops/end_of_content_levels/EndOfContentLevelsPersistableState.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "liveops/level_rush/LevelRushGameRecords.h"
#include "liveops/level_streak/LevelStreakTrackingState.h"
#include "liveops/local_notifications/LocalNotificationsForFeaturesRecords.h"
#include "liveops/progression_features/ProgressionFeatureRecords.h"
#include "liveops/tournament_bots/TournamentBotsRecords.h"
#include "liveops/win_streak/WinStreakRecords.h"
#include "services/client_targeting_for_ads/AdsTargetingRecords.h"
#include "social/rate_us/RateUsRecords.h"
#include "social/teams/TeamRecords.h"
#include "social/user_stats/UserStatsPersistableState.h"
#include "story/map/MapState.h"
#include "story/story_progress/StoryRecords.h"
#include "story/view_tutorials/ViewTutorialsRecords.h"

namespace KorvaneModules::UserSettings {

namespace {
// The story's positions are read one story at a time, so a damaged entry costs only its story.
Korvane::SettingsProvider StorySettingsProvider() {
    auto provider = Korvane::MakeSettingsProvider<Story::StoryState>("st", false);
    provider.FromTable = [](const JSON::Value& table) -> std::shared_ptr<void> {
        return Story::StoryState::FromTable(table);
    };
    return provider;
}
} // namespace

std::shared_ptr<Korvane::BakedSettingsMap> BakedSettingsProviders::GetBakedMap() {
    using Korvane::MakeSettingsProvider;
    auto map = std::make_shared<Korvane::BakedSettingsMap>();
    map->Providers = {
        MakeSettingsProvider<FeaturesCommon::ProgressionFeature::ProgressionFeaturesPersistableState>("pgfps",
                                                                                                      false),
        MakeSettingsProvider<ViewTutorials::TutorialPersistableState>("menuTutorial", false),
        MakeSettingsProvider<GamesHub::GamesHubSelectedGameState>("ghsg", false),
        MakeSettingsProvider<GamesHub::Progression::MultiGameMainProgressionState>("mgmp", false),
        MakeSettingsProvider<EndOfContentLevelSelection::EndOfContentLevelsPersistableState>("eocls", false),
        MakeSettingsProvider<Boosters::BoosterFirstTimePlayingState>("boosterFirstTime", false),
        MakeSettingsProvider<Client::WinStreak::WinStreakPersistableState>("levelWinStreak", false),
        MakeSettingsProvider<Client::DailySpinWheel::DailySpinWheelPersistableState>("dsps", false),
        MakeSettingsProvider<Client::LevelRush::PersistentProgression>("lrpp", false),
        MakeSettingsProvider<
            Client::SimplifiedGameboardTutorials::SimplifiedGameboardTutorialsPersistableState>(
            "simplifiedGameboardTutorials", false),
        MakeSettingsProvider<Client::ShopClient::ShopEntryPurchaseTrackingState>("purchasedPacks", false),
        MakeSettingsProvider<Client::UserStats::UserStatsPersistableState>("usps", false),
        MakeSettingsProvider<Client::ProfileAvatars::AvatarAwardsState>("avatarAwards", false),
        MakeSettingsProvider<Client::DailyRewards::DailyRewardPersistableState>("drps", false),
        MakeSettingsProvider<Client::Ads::NoAds::NoAdsAfterFirstInterstitialState>("noAdsFirstInt", false),
        MakeSettingsProvider<Ads::AdsPersistableState>("ads", false),
        MakeSettingsProvider<ClientTargetingForAds::AdsTargetingParametersPersistableState>("adstp", false),
        MakeSettingsProvider<DynamicLevelTutorials::PersistedDynamicTutorialState>("PersistedDynamicTutorial",
                                                                                   false),
        MakeSettingsProvider<FeatureManager::FeatureManagerPersistableState>("fmps", false),
        MakeSettingsProvider<InAppPurchase::Data::PersistableState>("iap", false),
        MakeSettingsProvider<InventoryItems::PersistableState>("in", false),
        MakeSettingsProvider<LevelStreakTracking::LevelStreakTrackingState>("lats", false),
        MakeSettingsProvider<LivesForInventoryItems::LivesFirstTimePlayingState>("livesFirstTime", false),
        MakeSettingsProvider<LivesForInventoryItems::LivesLevelSessionState>("livesLevelSession", false),
        MakeSettingsProvider<LocalNotifications::LocalNotificationsForFeaturesPersistableState>(
            "localNotificationsForFeatures", false),
        MakeSettingsProvider<MainLevelsProgression::MainLevelsProgressionState>("hglp", false),
        MakeSettingsProvider<Map::MapState>("ms", false),
        MakeSettingsProvider<PurchaseTracking::PurchaseTrackingPersistableState>("purchaseTracking", false),
        MakeSettingsProvider<RateUs::RateUsPersistableState>("rus", false),
        StorySettingsProvider(),
        MakeSettingsProvider<Teams::TeamDataPersistableState>("teamData", false),
        MakeSettingsProvider<Teams::TeamHelpPersistableState>("TeamHelpStats", true),
        MakeSettingsProvider<Teams::ProgressionModelForTeams::PersistableState>("userProgression", false),
        MakeSettingsProvider<TournamentBots::TournamentBotsPersistableState>("tbps", false),
        // The game's own, after the listed ones: level attempts the app never finished.
        MakeSettingsProvider<Client::WinStreak::WinStreakAttemptState>("levelWinStreakAttempt", false),
        MakeSettingsProvider<Client::LevelRush::LevelRushAttemptState>("levelRushAttempt", false),
    };
    return map;
}

} // namespace KorvaneModules::UserSettings

namespace Code::BootStrapping {

KorvaneModules::MainLevelsProgression::MainLevelsProgressionState&
MainLevelsProgressionUserSettings::GetSettings() {
    auto state =
        userSettings_->GetSettings<KorvaneModules::MainLevelsProgression::MainLevelsProgressionState>();
    return state ? *state : unsaved_;
}

std::shared_ptr<KorvaneModules::DynamicLevelTutorials::PersistedDynamicTutorialState>
DynamicTutorialUserSettings::GetSettings() {
    return userSettings_->GetSettings<KorvaneModules::DynamicLevelTutorials::PersistedDynamicTutorialState>();
}

std::int32_t InventoryItemLimitsFromConfig::GetLimit(const std::string& item) {
    auto getter =
        configurationGetterFactory_->GetConfiguration<KorvaneModules::InventoryItems::InventoryItemsConfig>();
    if (!getter) return 0;
    auto configuration = getter->Get();
    if (!configuration || !configuration->ItemLimits) return 0;
    for (const auto& limit : *configuration->ItemLimits)
        if (limit.Item == item) return limit.AmountLimit;
    return 0;
}

void InventoryStartingState::SetAmount(Korvane::UserSettingsManager& manager, const std::string& item,
                                       std::int32_t amount) {
    if (auto inventory = manager.GetSettings<KorvaneModules::InventoryItems::PersistableState>())
        inventory->Set(item, amount);
    manager.SaveLocalSettings();
}

UserSettingsInitializationSystemComposer::UserSettingsInitializationSystemComposer(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory) {
    using namespace Client::UserSettings;
    auto limits = std::make_shared<InventoryItemLimitsFromConfig>(std::move(configurationGetterFactory));
    auto initializer = std::make_shared<UserSettingsInitializer>(
        std::vector<std::shared_ptr<IStartingInventoryAmountRetriever>>{
            std::make_shared<LivesStartingInventoryAmountRetriever>(std::move(limits))},
        std::make_shared<InventoryStartingState>());
    userSettingsInitializationData = std::make_shared<Korvane::UserSettingsInitializationData>(
        UserSettingsInitializationDataRetriever(std::move(initializer),
                                                std::make_shared<UserSettingsPatcher>())
            .Get());
}

void RegisterUserSettingsCompositionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.usersettings.baked");
    assembly
        .Class<KorvaneModules::UserSettings::BakedSettingsProviders>(
            "KorvaneModules.UserSettings.BakedSettingsProviders")
        .Static()
        .StaticMethod("GetBakedMap", &KorvaneModules::UserSettings::BakedSettingsProviders::GetBakedMap);
    assembly.Interface<KorvaneModules::MainLevelsProgression::IMainLevelsProgressionSettings>(
        "KorvaneModules.MainLevelsProgression.IMainLevelsProgressionSettings");
    assembly.Interface<KorvaneModules::DynamicLevelTutorials::IDynamicTutorialUserSettings>(
        "KorvaneModules.DynamicLevelTutorials.IDynamicTutorialUserSettings");
    assembly.Class<MainLevelsProgressionUserSettings>("Code.BootStrapping.MainLevelsProgressionUserSettings")
        .Implements<KorvaneModules::MainLevelsProgression::IMainLevelsProgressionSettings>()
        .Constructor<std::shared_ptr<Korvane::IUserSettings>>({.Parameters = {"userSettings"}});
    assembly.Class<DynamicTutorialUserSettings>("Code.BootStrapping.DynamicTutorialUserSettings")
        .Implements<KorvaneModules::DynamicLevelTutorials::IDynamicTutorialUserSettings>()
        .Constructor<std::shared_ptr<Korvane::IUserSettings>>({.Parameters = {"userSettings"}});
    assembly
        .Class<UserSettingsInitializationSystemComposer>(
            "Code.BootStrapping.UserSettingsInitializationSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"configurationGetterFactory"}})
        .Field("userSettingsInitializationData",
               &UserSettingsInitializationSystemComposer::userSettingsInitializationData);
}

} // namespace Code::BootStrapping
