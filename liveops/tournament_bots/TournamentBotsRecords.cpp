/*
 * Binds the tournament bot records to short JSON keys and carries out the operations on the bots
 * kept per feature. InitializeBotsForFeature stores a bot list with its join time under the
 * feature name, and the two getters read that record back. ClearBotsFromFeature empties the list
 * but leaves the record, so a cleared feature still has a join time for MergeFromOther to compare
 * when it chooses between two copies.
 */
#include "liveops/tournament_bots/TournamentBotsRecords.h"

namespace KorvaneModules::TournamentBots {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotScoreEntry>& r) {
    r.Name("KorvaneModules.TournamentBots.TournamentBotScoreEntry")
        .Field("ts", &TournamentBotScoreEntry::TimeStamp)
        .Field("sc", &TournamentBotScoreEntry::Score);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotPersistentData>& r) {
    r.Name("KorvaneModules.TournamentBots.TournamentBotPersistentData")
        .Field("id", &TournamentBotPersistentData::Id)
        .Field("nm", &TournamentBotPersistentData::Name)
        .Field("av", &TournamentBotPersistentData::Avatar)
        .Field("ps", &TournamentBotPersistentData::ProjectedScores)
        .Field("bmi", &TournamentBotPersistentData::BotModelId)
        .Field("s", &TournamentBotPersistentData::Seed);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotsFeatureData>& r) {
    r.Name("KorvaneModules.TournamentBots.TournamentBotsFeatureData")
        .Field("b", &TournamentBotsFeatureData::Bots)
        .Field("jts", &TournamentBotsFeatureData::JoinTimeStamp);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<MinMaxModel>& r) {
    r.Name("KorvaneModules.TournamentBots.MinMaxModel")
        .Field("min", &MinMaxModel::MinValue)
        .Field("max", &MinMaxModel::MaxValue);
}

// Not every key abbreviates its member: "spd" is the sessions per scoring block and "mtbsp" the
// time between score points. Match keys to members by this table, not by the letters.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotScoringModel>& r) {
    using M = TournamentBotScoringModel;
    // "id" is the initial delay, not an identifier.
    r.Name("KorvaneModules.TournamentBots.TournamentBotScoringModel")
        .Field("id", &M::InitialDelay)
        .Field("spd", &M::SessionsPerScoringBlock)
        .Field("tbs", &M::TimeBetweenSessions)
        .Field("sl", &M::SessionLength)
        .Field("spps", &M::ScorePointsPerSession)
        .Field("mtbsp", &M::TimeBetweenScorePoints)
        .Field("pobsp", &M::PointsObtainedInScorePoint);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotModel>& r) {
    r.Name("KorvaneModules.TournamentBots.TournamentBotModel")
        .Field("id", &TournamentBotModel::Id)
        .Field("sm", &TournamentBotModel::ScoringModel);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotConfiguration>& r) {
    r.Name("KorvaneModules.TournamentBots.TournamentBotConfiguration")
        .Field("sbl", &TournamentBotConfiguration::ScoringBlockLength)
        .Field("bm", &TournamentBotConfiguration::BotModels);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotsPersistableState>& r) {
    r.Name("KorvaneModules.TournamentBots.TournamentBotsPersistableState")
        .Field("fbd", &TournamentBotsPersistableState::FeaturesBotsData);
}

void TournamentBotsPersistableState::InitializeBotsForFeature(
    const std::string& featureName, std::vector<TournamentBotPersistentData> newBots,
    std::int32_t initializationTimeStamp) {
    // The optional can hold none, and the lookup below needs a map.
    if (!FeaturesBotsData) FeaturesBotsData.emplace();
    if (FeaturesBotsData->find(featureName) != FeaturesBotsData->end()) ClearBotsFromFeature(featureName);
    TournamentBotsFeatureData record;
    record.Bots = std::move(newBots);
    record.JoinTimeStamp = initializationTimeStamp;
    // Replaces the whole record of a known feature: 5 bots at time 200 over 8 bots at time 100
    // leave 5 bots and join time 200.
    FeaturesBotsData->insert_or_assign(featureName, std::move(record));
}

void TournamentBotsPersistableState::ClearBotsFromFeature(const std::string& featureName) {
    if (!FeaturesBotsData) return;
    // An unknown feature gets no record here, so GetBotsForFeature still answers null for it
    // afterwards.
    if (TournamentBotsFeatureData* record = FeaturesBotsData->TryGetValue(featureName)) {
        if (record->Bots) {
            record->Bots->clear();
        } else {
            record->Bots.emplace();
        }
    }
}

// The pointer leads into this state's own map, so don't keep it across a call that initializes,
// clears or merges. An empty list means that the feature has a record without bots, which differs
// from null.
const std::vector<TournamentBotPersistentData>*
TournamentBotsPersistableState::GetBotsForFeature(const std::string& featureName) const {
    if (!FeaturesBotsData) return nullptr;
    const TournamentBotsFeatureData* record = FeaturesBotsData->TryGetValue(featureName);
    if (!record) return nullptr;
    // Static, so that the returned address outlives the call.
    static const std::vector<TournamentBotPersistentData> none;
    return record->Bots ? &*record->Bots : &none;
}

// 0 stands for no map, no record and a stored time of 0 alike; only GetBotsForFeature tells a
// missing record apart.
std::int32_t
TournamentBotsPersistableState::GetJoinTimeStampForFeature(const std::string& featureName) const {
    if (!FeaturesBotsData) return 0;
    const TournamentBotsFeatureData* record = FeaturesBotsData->TryGetValue(featureName);
    return record ? record->JoinTimeStamp : 0;
}

void TournamentBotsPersistableState::MergeFromOther(const TournamentBotsPersistableState* newest,
                                                    const TournamentBotsPersistableState* last) {
    // Only one copy is merged: last counts just when newest is null, even if newest holds no map.
    const TournamentBotsPersistableState* other = newest ? newest : last;
    if (!other || !other->FeaturesBotsData) return;
    // The qualified name is needed because the member FeaturesBotsData hides the type of the same
    // name.
    KorvaneModules::TournamentBots::FeaturesBotsData merged;
    if (FeaturesBotsData)
        for (const auto& [name, record] : *FeaturesBotsData)
            merged.insert_or_assign(name, record);
    for (const auto& [name, record] : *other->FeaturesBotsData) {
        // With A at 100 and B at 300 here, and A at 200, B at 300 and C at 50 in the other copy,
        // the result takes A and C from the other and keeps this B.
        TournamentBotsFeatureData* present = merged.TryGetValue(name);
        if (!present) {
            merged.insert_or_assign(name, record);
        } else if (record.JoinTimeStamp > present->JoinTimeStamp) {
            *present = record;
        }
    }
    FeaturesBotsData = std::move(merged);
}

} // namespace KorvaneModules::TournamentBots
