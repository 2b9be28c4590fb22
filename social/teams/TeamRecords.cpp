/*
 * Builds a game item package from the configured help boosters, merges two stored copies of the
 * team records into the current one, and lists the JSON keys each record is read and written
 * under. Each merge tolerates null copies and follows a rule of its own: the id falls back, the
 * help counts move as a pair, and progress takes the larger value. The DescribeJson overloads bind
 * keys to members, so a key can stay put while its member is renamed.
 */
#include "social/teams/TeamRecords.h"

#include <algorithm>

namespace KorvaneModules::Teams {

KorvaneModules::GameItems::GameItemsPackage HelpBoostersPackage::GetGameItemsPackage() const {
    KorvaneModules::GameItems::GameItemsPackage package;
    // A list absent from the JSON gives an empty package, the same as an empty list does.
    if (!Items) return package;
    package.Items.reserve(Items->size());
    for (const HelpBooster& booster : *Items) {
        KorvaneModules::GameItems::GameItemAmount amount;
        amount.Id = KorvaneModules::GameItems::GameItemIdSerializer::Deserialize(booster.Id);
        amount.Amount = booster.Amount;
        package.Items.push_back(std::move(amount));
    }
    return package;
}

void TeamDataPersistableState::MergeFromOther(const TeamDataPersistableState* newest,
                                              const TeamDataPersistableState* last) {
    // Without a newest copy this record keeps the id it already has, and that id counts as the
    // newest below.
    if (newest) Id = newest->Id;
    const bool newestFlag = newest && newest->MigratedIdFromLocalStorageToUserSettings;
    // An id that is present but empty counts as missing. With a newest id of "" and a last id of
    // "t1", the result is "t1".
    if (last && (!Id || Id->empty())) Id = last->Id;
    const bool lastFlag = last && last->MigratedIdFromLocalStorageToUserSettings;
    // This record's own flag takes no part, so with both copies null it ends up false.
    MigratedIdFromLocalStorageToUserSettings = newestFlag || lastFlag;
}

void TeamHelpPersistableState::MergeFromOther(const TeamHelpPersistableState* newest,
                                              const TeamHelpPersistableState* last) {
    // A tie goes to the newest copy. Newest 5 received and 9 given against last 7 and 2 gives 7
    // and 2; with 5 received on both sides the newest pair stays, whatever was given.
    const TeamHelpPersistableState* kept =
        last && (!newest || last->HelpsReceived > newest->HelpsReceived) ? last : newest;
    if (!kept) return;
    HelpsReceived = kept->HelpsReceived;
    HelpsGiven = kept->HelpsGiven;
}

void ProgressionModelForTeams::PersistableState::MergeFromOther(const PersistableState* newest,
                                                                const PersistableState* /*last*/) {
    // A record at 12 merged with a newest copy at 9 stays at 12.
    if (newest) Progress = std::max(Progress, newest->Progress);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BoosterRequestTier>& r) {
    r.Name("KorvaneModules.Teams.BoosterRequestTier")
        .Field("Helps", &BoosterRequestTier::Helps)
        .Field("Duration", &BoosterRequestTier::UnlimitedDuration);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<HelpBooster>& r) {
    r.Name("KorvaneModules.Teams.HelpBooster")
        .Field("id", &HelpBooster::Id)
        .Field("amount", &HelpBooster::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<HelpBoostersPackage>& r) {
    r.Name("KorvaneModules.Teams.HelpBoostersPackage").Field("items", &HelpBoostersPackage::Items);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamDataPersistableState>& r) {
    // These short keys are the stored form; changing one would leave values already written under
    // the old key unread.
    r.Name("KorvaneModules.Teams.TeamDataPersistableState")
        .Field("id", &TeamDataPersistableState::Id)
        .Field("mc", &TeamDataPersistableState::MigratedIdFromLocalStorageToUserSettings);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamHelpPersistableState>& r) {
    r.Name("KorvaneModules.Teams.TeamHelpPersistableState")
        .Field("hr", &TeamHelpPersistableState::HelpsReceived)
        .Field("hg", &TeamHelpPersistableState::HelpsGiven);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProgressionModelForTeams::PublicData>& r) {
    r.Name("KorvaneModules.Teams.ProgressionModelForTeams.PublicData")
        .Field("progress", &ProgressionModelForTeams::PublicData::Progress);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProgressionModelForTeams::PersistableState>& r) {
    // The progress key is described once, on the base, so both records share it.
    r.Name("KorvaneModules.Teams.ProgressionModelForTeams.PersistableState")
        .Base<ProgressionModelForTeams::PublicData>();
}

} // namespace KorvaneModules::Teams

// It stands outside the namespace because TeamConfig does: argument-dependent lookup searches the
// namespace of the described type. The keys mix spaced and unspaced spellings and must match the
// configuration letter for letter.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamConfig>& r) {
    r.Name("TeamConfig")
        .Field("Enabled", &TeamConfig::Enabled)
        .Field("Available Level", &TeamConfig::AvailableLevel)
        .Field("Unlocked Level", &TeamConfig::UnlockedLevel)
        .Field("Minimum Team Name Length", &TeamConfig::MinTeamNameLength)
        .Field("Cost To Create", &TeamConfig::CostToCreate)
        .Field("Required Level Increment Size", &TeamConfig::RequiredLevelStepSize)
        .Field("Request Cooldown Duration", &TeamConfig::RequestCooldownDuration)
        .Field("Request Lives Count", &TeamConfig::RequestLivesCount)
        .Field("Enable Boosters Help Requests", &TeamConfig::EnableBoostersHelpRequests)
        .Field("HelpReward", &TeamConfig::HelpReward)
        .Field("BoosterTiers", &TeamConfig::BoosterTiers)
        .Field("HelpBoosters", &TeamConfig::HelpBoosters)
        .Field("UseUserSettingsForCache", &TeamConfig::UseUserSettingsForCache)
        .Field("IntroViewPlacementCooldown", &TeamConfig::IntroViewPlacementCooldown);
}
