/*
 * Decides whether a feature's notifications may be scheduled yet, by comparing the player's
 * current level with the feature's unlock level less a configured lead. The composer builds one
 * requirement per feature type and hands it to the registerer; each then answers IsSatisfied from
 * settings read at that moment, so a changed setting or level counts at the next call. Most rules
 * share LevelUnlockRequirement and supply just their switch and unlock level. Battle royale needs
 * no lead, and the tournament searches the feature manager's instances for an entry level within
 * reach.
 */
#include "liveops/local_notifications_for_features/LocalNotificationsForFeaturesRequirements.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/battle_royale/BattleRoyaleConfig.h"
#include "liveops/eoc_tournament/EocTournamentConfig.h"
#include "liveops/eoc_tournament/EocTournamentFeatureRecords.h"
#include "liveops/level_climb/LevelClimbFeatureRecords.h"
#include "liveops/level_rush/LevelRushFeatureRecords.h"
#include "liveops/local_notifications_for_features/LocalNotificationsForFeaturesConfig.h"
#include "liveops/progression_features/ProgressionFeatures.h"
#include "liveops/season_pass/SeasonPassRecords.h"

#include <algorithm>

namespace Client::LocalNotificationsForFeatures {

namespace FM = KorvaneModules::FeatureManager;

namespace {

// A module the configuration does not hold reads as its defaults.
template <class T> T Read(IConfigurationGetterFactory& configuration) {
    // The result is a copy, which stays usable if the configuration is replaced later; members
    // held by shared_ptr still point to the shared object.
    std::shared_ptr<T> config = configuration.GetConfiguration<T>()->Get();
    return config ? *config : T();
}

constexpr const char* EocTournamentType = "eoc-tournament";

} // namespace

std::int32_t
LocalNotificationsForFeaturesLevelRequirement::GetLevelsBeforeFeatureUnlockToScheduleNotifications(
    const std::string& featureType) {
    const auto config = Read<LocalNotificationsForFeaturesConfig>(*configuration_);
    // A configuration whose general settings are null counts as a general lead of 0.
    const std::int32_t general =
        config.GeneralSettings ? config.GeneralSettings->LevelsBeforeFeatureUnlockToScheduleNotifications : 0;
    // The first match wins and may be 0, which overrides the general value. With general 5 and a
    // season-pass-2 entry of 0, the season pass gets 0 and level-rush-2 gets 5.
    for (const auto& entry : config.FeatureSpecificSettings) {
        if (entry.FeatureType.has_value() && *entry.FeatureType == featureType)
            return entry.LevelsBeforeFeatureUnlockToScheduleNotifications;
    }
    return general;
}

bool IsWithinReach(std::int32_t level, std::int32_t unlockLevel, std::int32_t lead) {
    // The cast comes before the subtraction, so that it is done in 64 bits. Unlock level 20 with
    // lead 5 gives 15: level 15 passes, 14 does not. Unlock level 3 with lead 5 gives -2, raised
    // to 1, so a player at level 0 never passes. A negative lead moves the threshold past the
    // unlock level: 20 and -2 give 22.
    const std::int64_t threshold = std::max<std::int64_t>(1, static_cast<std::int64_t>(unlockLevel) - lead);
    return level >= threshold;
}

std::int32_t LevelUnlockRequirement::Level() {
    return progression_->CurrentLevelNumber();
}

bool LevelUnlockRequirement::IsSatisfied() {
    std::int32_t unlockLevel = 0;
    // A feature that is off ends the check before the level or the lead is read.
    if (!TryGetUnlockLevel(unlockLevel)) return false;
    return IsWithinReach(
        Level(), unlockLevel,
        levelRequirement_->GetLevelsBeforeFeatureUnlockToScheduleNotifications(FeatureType()));
}

// The unlock level is written even when the switch is off; the caller ignores it then.
bool LocalNotificationsLevelRushUnlockRequirement::TryGetUnlockLevel(std::int32_t& unlockLevel) {
    const auto config = Read<KorvaneModules::LevelRush::LevelRushConfig>(*configuration_);
    unlockLevel = config.UnlocksAtLevel;
    return config.FeatureEnabled;
}

bool LocalNotificationsSeasonPassUnlockRequirement::TryGetUnlockLevel(std::int32_t& unlockLevel) {
    const auto config = Read<KorvaneModules::SeasonPass2::SeasonPassConfig>(*configuration_);
    unlockLevel = config.LevelRequired;
    return config.FeatureEnabled;
}

// Neither an unlock level nor the lead settings are read, so a per-type entry for battle-royale
// changes nothing here.
bool LocalNotificationsBattleRoyaleUnlockRequirement::IsSatisfied() {
    return Read<KorvaneModules::BattleRoyale::BattleRoyaleConfig>(*configuration_).FeatureEnabled &&
           progression_->CurrentLevelNumber() > 0;
}

LocalNotificationsEOCTournamentUnlockRequirement::LocalNotificationsEOCTournamentUnlockRequirement(
    std::shared_ptr<IMainLevelsProgression> progression,
    std::shared_ptr<ILocalNotificationsForFeaturesLevelRequirement> levelRequirement,
    std::shared_ptr<IConfigurationGetterFactory> configuration,
    std::shared_ptr<FM::IFeatureManager> featureManager, HandlerTest isTournamentHandler)
    : progression_(std::move(progression)), levelRequirement_(std::move(levelRequirement)),
      configuration_(std::move(configuration)), featureManager_(std::move(featureManager)),
      isTournamentHandler_(std::move(isTournamentHandler)) {
    // An empty std::function would throw when called, so a missing test is replaced by a
    // comparison of type names.
    if (!isTournamentHandler_)
        isTournamentHandler_ = [](const FM::IFeatureTypeHandler& handler) {
            return handler.FeatureType() == EocTournamentType;
        };
}

// Turns a decoding failure into "not within reach", so one bad instance does not stop the search
// through the others.
bool LocalNotificationsEOCTournamentUnlockRequirement::WithinReach(const FM::FeatureData& feature,
                                                                   std::int32_t level, std::int32_t lead) {
    // Meta data that does not decode (the manager logs it) holds no entry level.
    try {
        auto metaData =
            featureManager_->GetFeatureInstanceMetaData<Client::EocTournament::EocTournamentMetaData>(
                feature);
        // Missing meta data fails too. With MinLevelProgress 30 and lead 5, the tournament is in
        // reach from level 25.
        return metaData && IsWithinReach(level, metaData->MinLevelProgress, lead);
    } catch (const std::exception&) {
        return false;
    }
}

bool LocalNotificationsEOCTournamentUnlockRequirement::IsSatisfied() {
    if (!Read<KorvaneModules::EocTournament::EocTournamentConfig>(*configuration_).Enabled) return false;
    // Without a registered tournament handler no instance counts, even when the cloud lists one.
    const auto handlers = featureManager_->GetAllFeatureHandlers();
    if (std::none_of(handlers.begin(), handlers.end(), [this](const FM::FeatureHandler& handler) {
            return handler && isTournamentHandler_(*handler);
        }))
        return false;
    // Level and lead are read once, so that each instance is measured against the same values.
    const std::int32_t level = progression_->CurrentLevelNumber();
    const std::int32_t lead =
        levelRequirement_->GetLevelsBeforeFeatureUnlockToScheduleNotifications(FeatureType());
    // Upcoming tournaments are tried first, and a match here skips the activated list. A feature
    // without a type cannot match.
    for (const FM::Feature& feature : featureManager_->GetAllCloudUpcomingFeatures()) {
        if (feature && feature->Type.value_or("") == EocTournamentType && feature->MetaData &&
            WithinReach(*feature, level, lead))
            return true;
    }
    // Activated instances carry their type name themselves, but their meta data sits in the
    // feature data, which may be null.
    for (const FM::ActivatedFeature& instance : featureManager_->GetAllActivatedFeaturesUnfiltered()) {
        if (!instance || instance->FeatureTypeName.value_or("") != EocTournamentType) continue;
        const FM::Feature& feature = instance->GetFeatureData();
        if (feature && feature->MetaData && WithinReach(*feature, level, lead)) return true;
    }
    return false;
}

bool LocalNotificationsLevelClimbUnlockRequirement::TryGetUnlockLevel(std::int32_t& unlockLevel) {
    // The level and the switch come from different sources: the join level from the tournament
    // configuration, the switch from the provider. A null provider counts as off.
    unlockLevel = Read<KorvaneModules::LevelClimb::LevelClimbClientTournamentConfig>(*configuration_)
                      .ProgressRequiredToJoin;
    return levelClimb_ && levelClimb_->FeatureEnabled();
}

bool LocalNotificationsTeamCollectionUnlockRequirement::TryGetUnlockLevel(std::int32_t& unlockLevel) {
    // The entry is looked up on each check. On failure unlockLevel is left as it was, so the
    // caller must test the result first.
    auto entry = progressionConfig_->TryGetConfig("TeamCollection");
    if (!entry || !entry->FeatureEnabled) return false;
    unlockLevel = entry->UnlocksAtLevel;
    return true;
}

LocalNotificationsForFeaturesClientSystemComposer::LocalNotificationsForFeaturesClientSystemComposer(
    std::shared_ptr<IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<FM::IFeatureManager> featureManager,
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureConfigGetter>
        progressionFeatureConfig,
    std::shared_ptr<IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<ILevelClimbFeatureEnabled> levelClimbConfigProvider,
    const std::shared_ptr<
        KorvaneModules::LocalNotifications::ILocalNotificationsFeatureRequirementRegisterer>& registerer) {
    auto lead = std::make_shared<LocalNotificationsForFeaturesLevelRequirement>(configurationGetterFactory);
    registerer->Register(std::make_shared<LocalNotificationsLevelRushUnlockRequirement>(
        mainLevelsProgression, lead, configurationGetterFactory));
    registerer->Register(std::make_shared<LocalNotificationsSeasonPassUnlockRequirement>(
        mainLevelsProgression, lead, configurationGetterFactory));
    registerer->Register(std::make_shared<LocalNotificationsBattleRoyaleUnlockRequirement>(
        mainLevelsProgression, configurationGetterFactory));
    registerer->Register(std::make_shared<LocalNotificationsEOCTournamentUnlockRequirement>(
        mainLevelsProgression, lead, configurationGetterFactory, std::move(featureManager)));
    registerer->Register(std::make_shared<LocalNotificationsLevelClimbUnlockRequirement>(
        mainLevelsProgression, lead, configurationGetterFactory, std::move(levelClimbConfigProvider)));
    registerer->Register(std::make_shared<LocalNotificationsTeamCollectionUnlockRequirement>(
        mainLevelsProgression, lead, std::move(progressionFeatureConfig)));
}

void RegisterLocalNotificationsForFeaturesClientTypes(
    KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    // The type name and the title are repeated in the module's baked configuration entry, so
    // change them together.
    KorvaneModules::Configuration::RegisterConfigurationModule<LocalNotificationsForFeaturesConfig>(
        game, "Client.LocalNotificationsForFeatures.LocalNotificationsForFeaturesConfig",
        "Local Notification for Features - Client");
    game.Interface<ILevelClimbFeatureEnabled>(
        "Client.LocalNotificationsForFeatures.ILevelClimbFeatureEnabled");
    // The parameter names follow the order of the constructor's types; a new dependency needs an
    // entry in both lists.
    game.Class<LocalNotificationsForFeaturesClientSystemComposer>(
            "Client.LocalNotificationsForFeatures.LocalNotificationsForFeaturesClientSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<IConfigurationGetterFactory>, std::shared_ptr<FM::IFeatureManager>,
            std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureConfigGetter>,
            std::shared_ptr<IMainLevelsProgression>, std::shared_ptr<ILevelClimbFeatureEnabled>,
            std::shared_ptr<
                KorvaneModules::LocalNotifications::ILocalNotificationsFeatureRequirementRegisterer>>(
            {.Parameters = {"configurationGetterFactory", "featureManager", "progressionFeatureConfig",
                            "mainLevelsProgression", "levelClimbConfigProvider", "registerer"}});
}

} // namespace Client::LocalNotificationsForFeatures
