/*
 * Brings stored tournament data up to date and settles it when the current and cloud copies
 * disagree. Metadata is copied first, so the caller's table is not edited, and then upgraded one
 * version step per call. Instance state is merged by choosing one side, since its fields describe
 * one join, while type state is merged field by field. Interaction and milestone events are passed
 * on to analytics when it is present and dropped otherwise.
 */
#include "liveops/eoc_tournament/game/EocTournamentFeature.h"

#include "liveops/eoc_tournament/EocTournamentRules.h"

#include <algorithm>

namespace Client::EocTournament {

namespace JSON = KorvaneModules::JSON;
namespace FM = KorvaneModules::FeatureManager;

namespace {

// Old builds wrote bare item names; the domain-qualified form is "Domain|Item".
void QualifyRewardIds(JSON::Hashtable& table, std::string_view bandsKey) {
    JSON::Value* bands = table.Find(bandsKey);
    JSON::ArrayList* bandList = bands ? bands->AsArray() : nullptr;
    if (!bandList) return;
    for (JSON::Value& band : *bandList) {
        JSON::Hashtable* bandObject = band.AsObject();
        JSON::Value* rewards = bandObject ? bandObject->Find("Rewards") : nullptr;
        JSON::ArrayList* rewardList = rewards ? rewards->AsArray() : nullptr;
        if (!rewardList) continue;
        for (JSON::Value& reward : *rewardList) {
            JSON::Hashtable* rewardObject = reward.AsObject();
            JSON::Value* id = rewardObject ? rewardObject->Find("id") : nullptr;
            const std::string* text = id ? id->AsString() : nullptr;
            // Skipping ids that already contain a bar makes a second run harmless: "Coins" becomes
            // "Inventory|Coins" and then stays so. The new string is complete before the
            // assignment, which matters because text points into the value being replaced.
            if (!text || text->empty() || text->find('|') != std::string::npos) continue;
            *id = JSON::Value("Inventory|" + *text);
        }
    }
}

} // namespace

JSON::Hashtable& EocTournamentMetaDataUpgrader::Upgrade(JSON::Hashtable& table, std::int32_t fromVersion,
                                                        std::int32_t /*toVersion*/) {
    // Cases do not fall through and toVersion is ignored, so one call does one step. A version 1
    // table needs a call with 1 for "bd" and another with 2 for the reward ids.
    switch (fromVersion) {
    case 1:
        if (!table.ContainsKey("bd")) table.Set("bd", JSON::ArrayList());
        break;
    case 2:
        QualifyRewardIds(table, "RankRewards");
        QualifyRewardIds(table, "RankRewardsLateEntry");
        break;
    default:
        break;
    }
    return table;
}

std::string EocTournamentFeatureHandler::FeatureType() const {
    return std::string(KorvaneModules::EocTournament::EocTournamentFeatureName::FeatureTypeName);
}

std::shared_ptr<JSON::Hashtable> EocTournamentFeatureHandler::UpgradeMetaData(const JSON::Hashtable& table,
                                                                              std::int32_t fromVersion,
                                                                              std::int32_t toVersion) {
    auto upgraded = std::make_shared<JSON::Hashtable>(table);
    if (metaDataUpgrader) metaDataUpgrader->Upgrade(*upgraded, fromVersion, toVersion);
    return upgraded;
}

void EocTournamentFeatureHandler::MergeFeatureInstanceStates(
    std::shared_ptr<EocTournamentInstanceCustomData>& toMerge,
    const std::shared_ptr<EocTournamentInstanceCustomData>& current,
    const std::shared_ptr<EocTournamentInstanceCustomData>& cloud) {
    if (!current || !cloud) {
        // With one side missing the result is the other side's own record, shared and not copied;
        // with both missing it is null.
        toMerge = current ? current : cloud;
        return;
    }
    // The cloud copy wins only for the same join, and only when it has scored further.
    const bool takeCloud =
        current->JoinedInstanceId == cloud->JoinedInstanceId && cloud->Score > current->Score;
    // With scores of 120 in current and 150 in the cloud for the same join, the cloud is chosen. A
    // tie or a different join keeps current, whatever the cloud has scored.
    const EocTournamentInstanceCustomData& chosen = takeCloud ? *cloud : *current;
    if (!toMerge) toMerge = std::make_shared<EocTournamentInstanceCustomData>();
    toMerge->Score = chosen.Score;
    toMerge->LastScore = chosen.LastScore;
    toMerge->Rank = chosen.Rank;
    toMerge->LastRank = chosen.LastRank;
    toMerge->FinalRankPresented = chosen.FinalRankPresented;
    toMerge->JoinTimestamp = chosen.JoinTimestamp;
    toMerge->IsLateEntry = chosen.IsLateEntry;
    // The framework hands in a fresh record: what the join, the progress and the claim are must
    // come along, or a merged instance reads not joined and its rank reward could be paid again.
    toMerge->JoinedInstanceId = chosen.JoinedInstanceId;
    toMerge->Progress = chosen.Progress;
    // Taken from both sides, whichever was chosen: current at 150 unclaimed and cloud at 120
    // claimed merge to 150 claimed.
    toMerge->HasClaimedTournamentReward =
        current->HasClaimedTournamentReward || cloud->HasClaimedTournamentReward;
}

void EocTournamentFeatureHandler::MergeFeatureTypeState(
    std::shared_ptr<EocTournamentTypeCustomData>& toMerge,
    const std::shared_ptr<EocTournamentTypeCustomData>& current,
    const std::shared_ptr<EocTournamentTypeCustomData>& cloud) {
    if (!current || !cloud) {
        toMerge = current ? current : cloud;
        return;
    }
    if (!toMerge) toMerge = std::make_shared<EocTournamentTypeCustomData>();
    // The counters are maximised separately, so the result may match neither side: 3 views and
    // tier 1 against 1 view and tier 4 give 3 and 4.
    toMerge->TimesSeenInfoView = std::max(current->TimesSeenInfoView, cloud->TimesSeenInfoView);
    toMerge->Tier = std::max(current->Tier, cloud->Tier);
    toMerge->TimesJoined = std::max(current->TimesJoined, cloud->TimesJoined);
    const std::size_t currentCount = current->FinalRanks ? current->FinalRanks->size() : 0;
    const std::size_t cloudCount = cloud->FinalRanks ? cloud->FinalRanks->size() : 0;
    // The longer list is taken whole and the two are not joined; on equal lengths the cloud's is
    // used.
    toMerge->FinalRanks = currentCount > cloudCount ? current->FinalRanks : cloud->FinalRanks;
    // On a tie at zero the cloud's list may be absent, so an empty one is put in. Merging two
    // records thus ends with a list present, while the early return above passes a lone record on
    // as it is.
    if (!toMerge->FinalRanks) toMerge->FinalRanks = std::vector<std::int32_t>();
}

void EocTournamentFeatureHandler::NotifyFeatureInteracted(const FM::Analytics::FeatureInteractedData& data) {
    if (interactionAnalytics) interactionAnalytics->LogFeatureInteracted(data);
}

void EocTournamentFeatureHandler::NotifyFeatureMilestoneReached(
    const FM::Analytics::FeatureMilestoneReachedData& data) {
    if (interactionAnalytics) interactionAnalytics->LogFeatureMilestoneReached(data);
}

} // namespace Client::EocTournament
