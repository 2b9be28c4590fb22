/*
 * Declares the rules that hold back a feature's local notifications until the player is close to
 * unlocking it. Each rule names its feature through FeatureType() and answers IsSatisfied() on
 * request, keeping its collaborators but no results between calls. Rules built on
 * LevelUnlockRequirement go through one shared check: the subclass gives the unlock level, the
 * base adds the player's level and the lead. Battle royale and the tournament implement the
 * interface directly, as one has no lead and the other may have many entry levels. The composer
 * creates and registers the rules while it is being constructed.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "services/platform/local_notifications/FeatureRequirements.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace FeaturesCommon::ProgressionFeature {
// Forward declarations are enough, since the classes here hold these types through shared_ptr; the
// .cpp includes the definitions it calls.
class IProgressionFeatureConfigGetter;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

// Feature notifications wait until the player is within a configured number of levels of the
// level that unlocks the feature.
namespace Client::LocalNotificationsForFeatures {

using KorvaneModules::Configuration::IConfigurationGetterFactory;
using KorvaneModules::LocalNotifications::ILocalNotificationsFeatureRequirement;
using KorvaneModules::MainLevelsProgression::IMainLevelsProgression;

class ILocalNotificationsForFeaturesLevelRequirement {
public:
    virtual ~ILocalNotificationsForFeaturesLevelRequirement() = default;
    // Takes a requirement's FeatureType() and returns the lead as configured, which may be 0 or
    // negative; IsWithinReach does the limiting.
    virtual std::int32_t
    GetLevelsBeforeFeatureUnlockToScheduleNotifications(const std::string& featureType) = 0;
};

// Reads "Local Notification for Features - Client" afresh on each call: the first per-type entry
// of the type, else the general value.
class LocalNotificationsForFeaturesLevelRequirement final
    : public ILocalNotificationsForFeaturesLevelRequirement {
public:
    explicit LocalNotificationsForFeaturesLevelRequirement(
        std::shared_ptr<IConfigurationGetterFactory> configuration)
        : configuration_(std::move(configuration)) {}
    std::int32_t GetLevelsBeforeFeatureUnlockToScheduleNotifications(const std::string& featureType) override;

private:
    std::shared_ptr<IConfigurationGetterFactory> configuration_;
};

// Whether `level` is within `lead` levels of `unlockLevel`: level >= max(1, unlockLevel - lead),
// summed wide so that extreme configured values cannot overflow.
bool IsWithinReach(std::int32_t level, std::int32_t unlockLevel, std::int32_t lead);

// The common shape of the level-based rules: a feature type, its switch and unlock level.
class LevelUnlockRequirement : public ILocalNotificationsFeatureRequirement {
public:
    LevelUnlockRequirement(std::shared_ptr<IMainLevelsProgression> progression,
                           std::shared_ptr<ILocalNotificationsForFeaturesLevelRequirement> levelRequirement)
        : progression_(std::move(progression)), levelRequirement_(std::move(levelRequirement)) {}
    // False when the feature is off; otherwise compares Level() with the unlock level less the
    // lead for FeatureType(). Subclasses supply the unlock level and the type and need not
    // override this.
    bool IsSatisfied() override;

protected:
    // False when the feature is off; otherwise the level that unlocks it.
    virtual bool TryGetUnlockLevel(std::int32_t& unlockLevel) = 0;
    std::int32_t Level();

private:
    // Queried on each check rather than stored as a number, so progress counts at once.
    std::shared_ptr<IMainLevelsProgression> progression_;
    std::shared_ptr<ILocalNotificationsForFeaturesLevelRequirement> levelRequirement_;
};

// Takes the switch and the unlock level from one read of LevelRushConfig, so the two belong to the
// same configuration.
class LocalNotificationsLevelRushUnlockRequirement final : public LevelUnlockRequirement {
public:
    LocalNotificationsLevelRushUnlockRequirement(
        std::shared_ptr<IMainLevelsProgression> progression,
        std::shared_ptr<ILocalNotificationsForFeaturesLevelRequirement> lead,
        std::shared_ptr<IConfigurationGetterFactory> configuration)
        : LevelUnlockRequirement(std::move(progression), std::move(lead)),
          configuration_(std::move(configuration)) {}
    // The lead lookup compares this exactly: an entry for level-rush, without the suffix, does not
    // match and the general lead applies.
    std::string FeatureType() const override { return "level-rush-2"; }

protected:
    bool TryGetUnlockLevel(std::int32_t& unlockLevel) override;

private:
    std::shared_ptr<IConfigurationGetterFactory> configuration_;
};

// Works like the level rush rule, but the unlock level is SeasonPassConfig's LevelRequired.
class LocalNotificationsSeasonPassUnlockRequirement final : public LevelUnlockRequirement {
public:
    LocalNotificationsSeasonPassUnlockRequirement(
        std::shared_ptr<IMainLevelsProgression> progression,
        std::shared_ptr<ILocalNotificationsForFeaturesLevelRequirement> lead,
        std::shared_ptr<IConfigurationGetterFactory> configuration)
        : LevelUnlockRequirement(std::move(progression), std::move(lead)),
          configuration_(std::move(configuration)) {}
    std::string FeatureType() const override { return "season-pass-2"; }

protected:
    bool TryGetUnlockLevel(std::int32_t& unlockLevel) override;

private:
    std::shared_ptr<IConfigurationGetterFactory> configuration_;
};

// No lead levels: any level above 0 while the feature is on.
class LocalNotificationsBattleRoyaleUnlockRequirement final : public ILocalNotificationsFeatureRequirement {
public:
    LocalNotificationsBattleRoyaleUnlockRequirement(
        std::shared_ptr<IMainLevelsProgression> progression,
        std::shared_ptr<IConfigurationGetterFactory> configuration)
        : progression_(std::move(progression)), configuration_(std::move(configuration)) {}
    std::string FeatureType() const override { return "battle-royale"; }
    bool IsSatisfied() override;

private:
    std::shared_ptr<IMainLevelsProgression> progression_;
    std::shared_ptr<IConfigurationGetterFactory> configuration_;
};

// Satisfied by any upcoming or activated tournament whose entry level is within reach.
class LocalNotificationsEOCTournamentUnlockRequirement final : public ILocalNotificationsFeatureRequirement {
public:
    // Whether a registered handler is the tournament's own.
    using HandlerTest = std::function<bool(const KorvaneModules::FeatureManager::IFeatureTypeHandler&)>;

    // A null handler test is replaced by one that accepts handlers whose type is eoc-tournament.
    // Passing another changes only the handler check, not how instances are chosen.
    LocalNotificationsEOCTournamentUnlockRequirement(
        std::shared_ptr<IMainLevelsProgression> progression,
        std::shared_ptr<ILocalNotificationsForFeaturesLevelRequirement> levelRequirement,
        std::shared_ptr<IConfigurationGetterFactory> configuration,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        HandlerTest isTournamentHandler = nullptr);
    // Selects the lead for the tournament; the .cpp filters handlers and instances by a constant
    // of the same text, so change both together.
    std::string FeatureType() const override { return "eoc-tournament"; }
    bool IsSatisfied() override;

private:
    // Checks one instance; false also when its meta data is missing or cannot be decoded. Level
    // and lead are passed in so that one check uses the same values throughout.
    bool WithinReach(const KorvaneModules::FeatureManager::FeatureData& feature, std::int32_t level,
                     std::int32_t lead);

    std::shared_ptr<IMainLevelsProgression> progression_;
    std::shared_ptr<ILocalNotificationsForFeaturesLevelRequirement> levelRequirement_;
    std::shared_ptr<IConfigurationGetterFactory> configuration_;
    // Gives the handlers, the upcoming features and the activated instances, which are asked for
    // in that order.
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    // Never empty after construction, since the constructor fills in a missing test; IsSatisfied
    // calls it without checking.
    HandlerTest isTournamentHandler_;
};

// The level climb's switch, as its configuration provider answers it.
class ILevelClimbFeatureEnabled {
public:
    virtual ~ILevelClimbFeatureEnabled() = default;
    // Asked on each check of the level climb rule, so the answer may change while the game runs.
    virtual bool FeatureEnabled() = 0;
};

// Until the level climb's own configuration provider is composed: switched off.
class LevelClimbNotComposed final : public ILevelClimbFeatureEnabled {
public:
    // With this answer the level climb rule is never satisfied, whatever the level or lead.
    bool FeatureEnabled() override { return false; }
};

class LocalNotificationsLevelClimbUnlockRequirement final : public LevelUnlockRequirement {
public:
    LocalNotificationsLevelClimbUnlockRequirement(
        std::shared_ptr<IMainLevelsProgression> progression,
        std::shared_ptr<ILocalNotificationsForFeaturesLevelRequirement> lead,
        std::shared_ptr<IConfigurationGetterFactory> configuration,
        std::shared_ptr<ILevelClimbFeatureEnabled> levelClimb)
        : LevelUnlockRequirement(std::move(progression), std::move(lead)),
          configuration_(std::move(configuration)), levelClimb_(std::move(levelClimb)) {}
    std::string FeatureType() const override { return "level-climb-tournament"; }

protected:
    bool TryGetUnlockLevel(std::int32_t& unlockLevel) override;

private:
    // Supplies the level needed to join; its tournament configuration is not asked for the switch.
    std::shared_ptr<IConfigurationGetterFactory> configuration_;
    // May be null, which counts as switched off.
    std::shared_ptr<ILevelClimbFeatureEnabled> levelClimb_;
};

// Needs the progression features' "TeamCollection" entry: without it, never satisfied.
class LocalNotificationsTeamCollectionUnlockRequirement final : public LevelUnlockRequirement {
public:
    LocalNotificationsTeamCollectionUnlockRequirement(
        std::shared_ptr<IMainLevelsProgression> progression,
        std::shared_ptr<ILocalNotificationsForFeaturesLevelRequirement> lead,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureConfigGetter>
            progressionConfig)
        : LevelUnlockRequirement(std::move(progression), std::move(lead)),
          progressionConfig_(std::move(progressionConfig)) {}
    // Two names are in play: this type selects the lead, while TeamCollection is the key of the
    // progression entry.
    std::string FeatureType() const override { return "team-collection"; }

protected:
    bool TryGetUnlockLevel(std::int32_t& unlockLevel) override;

private:
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureConfigGetter> progressionConfig_;
};

// Registers the six requirements with the notification scheduler; offers nothing.
class LocalNotificationsForFeaturesClientSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Does its whole work in the constructor and keeps nothing; the requirements share ownership
    // of what they need. The registerer is used during the call and not handed on.
    LocalNotificationsForFeaturesClientSystemComposer(
        std::shared_ptr<IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureConfigGetter>
            progressionFeatureConfig,
        std::shared_ptr<IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<ILevelClimbFeatureEnabled> levelClimbConfigProvider,
        const std::shared_ptr<
            KorvaneModules::LocalNotifications::ILocalNotificationsFeatureRequirementRegisterer>& registerer);
};

// Adds the configuration module and the composer, and names the level climb interface without
// binding an implementation to it.
void RegisterLocalNotificationsForFeaturesClientTypes(
    KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::LocalNotificationsForFeatures
