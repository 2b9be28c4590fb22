/*
 * Reads and writes the saved fields on the active instance's record and finds its meta data
 * through the feature manager. Without an instance the getters fall back to zero, false or an
 * empty record. Each setter changes the record in memory first and then saves the local settings,
 * so the save includes the new value.
 */
#include "liveops/eoc_tournament/game/EocTournamentFeatureDataProvider.h"

#include "services/user_settings/IUserSettings.h"

namespace Client::EocTournament {

std::shared_ptr<EocTournamentMetaData> EocTournamentFeatureDataProvider::MetaData() {
    auto instance = GetInstanceData();
    std::shared_ptr<EocTournamentMetaData> meta;
    if (instance && instance->GetFeatureData())
        meta = featureManager->GetFeatureInstanceMetaData<EocTournamentMetaData>(*instance->GetFeatureData());
    // Never null, so the getters in the header can dereference the result without a test.
    return meta ? meta : std::make_shared<EocTournamentMetaData>();
}

void EocTournamentFeatureDataProvider::Save() {
    userSettings->SaveLocalSettings();
}

std::int32_t EocTournamentFeatureDataProvider::Progress() {
    auto data = GetTypedInstanceCustomData();
    return data ? data->Progress : 0;
}
void EocTournamentFeatureDataProvider::SetProgress(std::int32_t value) {
    if (auto data = GetTypedInstanceCustomData()) data->Progress = value;
    // Runs even when there was no record to change; the value is then dropped.
    Save();
}
bool EocTournamentFeatureDataProvider::IsLateEntry() {
    auto data = GetTypedInstanceCustomData();
    return data && data->IsLateEntry;
}
void EocTournamentFeatureDataProvider::SetIsLateEntry(bool value) {
    if (auto data = GetTypedInstanceCustomData()) data->IsLateEntry = value;
    Save();
}
bool EocTournamentFeatureDataProvider::RankRewardClaimed() {
    auto data = GetTypedInstanceCustomData();
    return data && data->HasClaimedTournamentReward;
}
void EocTournamentFeatureDataProvider::SetRankRewardClaimed(bool value) {
    if (auto data = GetTypedInstanceCustomData()) data->HasClaimedTournamentReward = value;
    Save();
}

} // namespace Client::EocTournament
