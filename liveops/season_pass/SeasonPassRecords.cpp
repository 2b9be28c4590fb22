/*
 * Maps each season pass record to JSON by listing its members under short keys, one DescribeJson
 * overload per type. The builder receives a full dotted type name, then the fields, and for
 * derived records the base class whose description is added. Nested records are described by their
 * own overloads, so a change to one record's keys stays in one place. The keys are the stored
 * format: a renamed key no longer matches data written under the old one, while a C++ member can
 * be renamed freely as long as its key stays.
 */
#include "liveops/season_pass/SeasonPassRecords.h"

namespace Client::SeasonPass2::Feature {

using KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData;
using KorvaneModules::FeatureManager::DataClasses::FeatureMetaData;
using KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData;

// Names the type but lists no fields, because the base class holds none; the data comes from the
// derived client record further down.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassStagesSetups>& r) {
    r.Name("Client.SeasonPass2.Feature.SeasonPassStagesSetups");
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassPurchaseSetups>& r) {
    r.Name("Client.SeasonPass2.Feature.SeasonPassPurchaseSetups");
}

// The keys "ss" and "ps" hold base-class pointers, so what lies under them is a game's own derived
// record. UpgradeSeasonPassMetaData looks up "ss" by its literal text and must change together
// with this key.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassMetaData>& r) {
    r.Name("Client.SeasonPass2.Feature.SeasonPassMetaData")
        .Field("ss", &SeasonPassMetaData::StagesSetups)
        .Field("ps", &SeasonPassMetaData::PurchaseSetups)
        .Field("th", &SeasonPassMetaData::Theme)
        .Field("dn", &SeasonPassMetaData::DisplayName)
        .Base<FeatureMetaData>();
}

// Progress of one season. RewardsCollected and LockedTiers are optional lists, so a missing list
// and an empty one are different values to code that reads them.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassInstanceCustomData>& r) {
    r.Name("Client.SeasonPass2.Feature.SeasonPassInstanceCustomData")
        .Field("ap", &SeasonPassInstanceCustomData::AccumulatedPoints)
        .Field("rc", &SeasonPassInstanceCustomData::RewardsCollected)
        .Field("lt", &SeasonPassInstanceCustomData::LockedTiers)
        .Field("spp", &SeasonPassInstanceCustomData::SeasonPassPurchased)
        .Field("is", &SeasonPassInstanceCustomData::IntroShown)
        .Base<FeatureInstanceCustomData>();
}

// Data kept per feature type rather than per season instance, which is why the tutorial flag and
// the unclaimed rewards are here and not in the instance record.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassTypeCustomData>& r) {
    r.Name("Client.SeasonPass2.Feature.SeasonPassTypeCustomData")
        .Field("st", &SeasonPassTypeCustomData::HasSeenTutorial)
        .Field("urd", &SeasonPassTypeCustomData::UnclaimedRewardsData)
        .Base<FeatureTypeCustomData>();
}

} // namespace Client::SeasonPass2::Feature

namespace Client::SeasonPass2 {

// These keys are full words, unlike the short ones of most records here. The meta-data upgrade
// finds "Id" by this exact spelling.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassRewardItem>& r) {
    r.Name("Client.SeasonPass2.SeasonPassRewardItem")
        .Field("Id", &SeasonPassRewardItem::Id)
        .Field("Amount", &SeasonPassRewardItem::Amount);
}

// "fr" and "pr" are also read as plain text by the meta-data upgrade, which walks both reward
// lists of each stage.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassClientStageSetup>& r) {
    r.Name("Client.SeasonPass2.SeasonPassClientStageSetup")
        .Field("sn", &SeasonPassClientStageSetup::StageNumber)
        .Field("rp", &SeasonPassClientStageSetup::RequiredPoints)
        .Field("fr", &SeasonPassClientStageSetup::FreeReward)
        .Field("pr", &SeasonPassClientStageSetup::PremiumReward);
}

// Besides the dotted name this record gives a JSON type name. It and
// SeasonPassClientPurchaseSetups do so, and both are the types that SeasonPassMetaData holds
// through base-class pointers. Its "ss" is the list of stages, nested inside the meta data's own
// "ss", so a stage is found under "ss", then "ss" again.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassClientStagesSetups>& r) {
    r.Name("Client.SeasonPass2.SeasonPassClientStagesSetups")
        .JsonType("SeasonPassClientStagesSetups")
        .Field("ve", &SeasonPassClientStagesSetups::VaultEnabled)
        .Field("ss", &SeasonPassClientStagesSetups::StageSetup)
        .Base<Feature::SeasonPassStagesSetups>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassClientPurchaseAvailability>& r) {
    r.Name("Client.SeasonPass2.SeasonPassClientPurchaseAvailability")
        .Field("fs", &SeasonPassClientPurchaseAvailability::FromStage)
        .Field("ts", &SeasonPassClientPurchaseAvailability::ToStage)
        .Field("d", &SeasonPassClientPurchaseAvailability::DaysRemaining);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassClientPurchaseSetup>& r) {
    r.Name("Client.SeasonPass2.SeasonPassClientPurchaseSetup")
        .Field("pi", &SeasonPassClientPurchaseSetup::PurchaseIdentifier)
        .Field("sp", &SeasonPassClientPurchaseSetup::StagesProgressed)
        .Field("a", &SeasonPassClientPurchaseSetup::Availability);
}

// The purchase counterpart of the stages record: "ps" here is the list inside the meta data's "ps"
// object.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassClientPurchaseSetups>& r) {
    r.Name("Client.SeasonPass2.SeasonPassClientPurchaseSetups")
        .JsonType("SeasonPassClientPurchaseSetups")
        .Field("ps", &SeasonPassClientPurchaseSetups::PurchaseSetup)
        .Base<Feature::SeasonPassPurchaseSetups>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassReminderSetup>& r) {
    r.Name("Client.SeasonPass2.SeasonPassReminderSetup")
        .Field("re", &SeasonPassReminderSetup::ReminderEnabled)
        .Field("dbe", &SeasonPassReminderSetup::DaysBeforeEnding)
        .Field("rcm", &SeasonPassReminderSetup::ReminderCooldownMinutes)
        .Field("rus", &SeasonPassReminderSetup::RequiredUnlockedStages);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassVaultSetup>& r) {
    r.Name("Client.SeasonPass2.SeasonPassVaultSetup")
        .Field("ie", &SeasonPassVaultSetup::IsEnabled)
        .Field("vc", &SeasonPassVaultSetup::VaultPrize)
        .Field("pps", &SeasonPassVaultSetup::PointsPerStage)
        .Field("faps", &SeasonPassVaultSetup::FillAmountPerStage);
}

// Both nested setups are pointers that start out null, so a configuration can lack either one. The
// reminder treats a missing setup as switched off.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassClientConfig>& r) {
    r.Name("Client.SeasonPass2.SeasonPassClientConfig")
        .Field("eml", &SeasonPassClientConfig::ExtraMaxLives)
        .Field("sprs", &SeasonPassClientConfig::SeasonPassReminderSetup)
        .Field("spvs", &SeasonPassClientConfig::SeasonPassVaultSetup);
}

} // namespace Client::SeasonPass2

namespace KorvaneModules::SeasonPass2 {

// The last key is the member's full name and not a short form, so the configuration JSON has to
// spell it out.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassConfig>& r) {
    r.Name("KorvaneModules.SeasonPass2.SeasonPassConfig")
        .Field("fe", &SeasonPassConfig::FeatureEnabled)
        .Field("lr", &SeasonPassConfig::LevelRequired)
        .Field("FeatureNotificationSettings", &SeasonPassConfig::FeatureNotificationSettings);
}

} // namespace KorvaneModules::SeasonPass2
