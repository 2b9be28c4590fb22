/*
 * Holds the plain data of the season pass as it is stored and configured: the meta data of a
 * season, the player's progress in it, and the configuration modules. SeasonPassMetaData points to
 * abstract stage and purchase setups, and the client types derive from those with the real tables.
 * The member initializers are the values a record has before anything is read into it. The rules
 * do not work on these tables directly: they are first converted into the rule records, where
 * points become cumulative and rewards get tier numbers.
 */
#pragma once

#include "core/json/Record.h"
#include "economy/game_items/GameItemAmount.h"
#include "liveops/feature_manager/FeatureDataClasses.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::SeasonPass2::Feature {

// Each game brings its own stage and purchase setups.
struct SeasonPassStagesSetups {
    // The virtual destructor makes the type polymorphic: a holder of the base pointer can use
    // dynamic_cast to reach the game's own record, and deleting through the base is well defined.
    virtual ~SeasonPassStagesSetups() = default;
};

struct SeasonPassPurchaseSetups {
    virtual ~SeasonPassPurchaseSetups() = default;
};

struct SeasonPassMetaData final : KorvaneModules::FeatureManager::DataClasses::FeatureMetaData {
    // Null until set, as is PurchaseSetups, so users must test both before reading the tables.
    std::shared_ptr<SeasonPassStagesSetups> StagesSetups;
    std::shared_ptr<SeasonPassPurchaseSetups> PurchaseSetups;
    std::optional<std::string> Theme;
    // The name used in notifications.
    std::optional<std::string> DisplayName;
};

struct SeasonPassInstanceCustomData final
    : KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData {
    std::int32_t AccumulatedPoints = 0;
    // Starts as an empty list, not as an absent one. Code must still handle the absent case, since
    // the optional can be reset.
    std::optional<std::vector<std::string>> RewardsCollected = std::vector<std::string>();
    std::optional<std::vector<std::int32_t>> LockedTiers = std::vector<std::int32_t>();
    bool SeasonPassPurchased = false;
    bool IntroShown = false;
};

struct SeasonPassTypeCustomData final : KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData {
    bool HasSeenTutorial = false;
    std::optional<std::vector<KorvaneModules::GameItems::GameItemAmount>> UnclaimedRewardsData =
        std::vector<KorvaneModules::GameItems::GameItemAmount>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassStagesSetups>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassPurchaseSetups>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassMetaData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassInstanceCustomData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassTypeCustomData>& r);

} // namespace Client::SeasonPass2::Feature

namespace Client::SeasonPass2 {

// One item of a stage's reward. The meta-data upgrade from version 2 puts "Inventory|" before an
// Id that has no '|' yet.
struct SeasonPassRewardItem {
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

struct SeasonPassClientStageSetup {
    // Counts from 0 and must equal the entry's index in the table; CheckStagesSetups refuses a
    // table where it does not.
    std::int32_t StageNumber = 0;
    // Points needed on top of the previous stage, not the season's total. With 0, 100 and 150 in
    // the table, the third stage is reached at 250 points.
    std::int32_t RequiredPoints = 0;
    std::optional<std::vector<SeasonPassRewardItem>> FreeReward = std::vector<SeasonPassRewardItem>();
    // A stage with a premium reward must have a free one too, or the table check fails.
    std::optional<std::vector<SeasonPassRewardItem>> PremiumReward = std::vector<SeasonPassRewardItem>();
};

struct SeasonPassClientStagesSetups final : Feature::SeasonPassStagesSetups {
    bool VaultEnabled = false;
    std::optional<std::vector<SeasonPassClientStageSetup>> StageSetup =
        std::vector<SeasonPassClientStageSetup>();
};

// The stages and days left during which a purchase setup is offered.
struct SeasonPassClientPurchaseAvailability {
    std::int32_t FromStage = 0;
    std::int32_t ToStage = 0;
    float DaysRemaining = 0.0F;
};

struct SeasonPassClientPurchaseSetup {
    std::optional<std::string> PurchaseIdentifier;
    std::int32_t StagesProgressed = 0;
    // Null when the setup carries no availability; the converted rule record then has an empty
    // optional.
    std::shared_ptr<SeasonPassClientPurchaseAvailability> Availability;
};

struct SeasonPassClientPurchaseSetups final : Feature::SeasonPassPurchaseSetups {
    std::optional<std::vector<SeasonPassClientPurchaseSetup>> PurchaseSetup =
        std::vector<SeasonPassClientPurchaseSetup>();
};

struct SeasonPassReminderSetup {
    // A missing setup and a false flag have the same effect: no reminder.
    bool ReminderEnabled = false;
    // The reminder waits until at most this many days of the season are left.
    std::int32_t DaysBeforeEnding = 0;
    // Counted from the last reminder stored on the device.
    std::int32_t ReminderCooldownMinutes = 0;
    // Compared with the current stage's number, which starts at 0.
    std::int32_t RequiredUnlockedStages = 0;
};

struct SeasonPassVaultSetup {
    bool IsEnabled = false;
    KorvaneModules::GameItems::GameItemAmount VaultPrize;
    std::int32_t PointsPerStage = 0;
    std::int32_t FillAmountPerStage = 0;
};

// The game's configuration module "SeasonPass2Client".
struct SeasonPassClientConfig {
    std::int32_t ExtraMaxLives = 3;
    // The member has the same name as its type, so the type is written with its full namespace.
    // With the short name, it would change its meaning inside the class. The same holds for the
    // vault setup below.
    std::shared_ptr<Client::SeasonPass2::SeasonPassReminderSetup> SeasonPassReminderSetup;
    std::shared_ptr<Client::SeasonPass2::SeasonPassVaultSetup> SeasonPassVaultSetup;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassRewardItem>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassClientStageSetup>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassClientStagesSetups>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassClientPurchaseAvailability>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassClientPurchaseSetup>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassClientPurchaseSetups>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassReminderSetup>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassVaultSetup>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassClientConfig>& r);

} // namespace Client::SeasonPass2

namespace KorvaneModules::SeasonPass2 {

// The configuration module "SeasonPass2".
struct SeasonPassConfig {
    // Off until the configuration turns it on.
    bool FeatureEnabled = false;
    std::int32_t LevelRequired = 0;
    std::shared_ptr<KorvaneModules::FeatureManager::DataClasses::FeatureNotificationSettings>
        FeatureNotificationSettings;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassConfig>& r);

} // namespace KorvaneModules::SeasonPass2
