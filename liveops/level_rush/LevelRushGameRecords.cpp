/*
 * Describes the client's level rush records as JSON and keeps PersistentProgression in step with
 * the live progression. Update copies the live values into the record, and MergeFromOther settles
 * the values when two saved copies meet.
 */
#include "liveops/level_rush/LevelRushGameRecords.h"

#include "liveops/level_rush/ILevelRush.h"

namespace Client::LevelRush {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushClientTierVisualSettings>& r) {
    r.Name("Client.LevelRush.LevelRushClientTierVisualSettings")
        .JsonType("LevelRushClientTierVisualSettings")
        .Field("cv", &LevelRushClientTierVisualSettings::Chest)
        .Base<KorvaneModules::LevelRush::LevelRushTierVisualSettings>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PersistentProgression>& r) {
    r.Name("Client.LevelRush.PersistentProgression")
        .Field("fii", &PersistentProgression::FeatureInstanceId)
        .Field("ar", &PersistentProgression::AttemptsRemaining)
        .Field("aa", &PersistentProgression::AttemptsAllowed)
        .Field("cti", &PersistentProgression::CurrentTierIndex)
        .Field("st", &PersistentProgression::SuccessThisTier)
        .Field("srt", &PersistentProgression::SuccessesRequiredThisTier)
        .Field("cs", &PersistentProgression::CurrentStage)
        .Field("ms", &PersistentProgression::MainViewShown)
        .Field("evs", &PersistentProgression::EndedViewShown);
}

void PersistentProgression::Update(const std::string& featureInstanceId,
                                   KorvaneModules::LevelRush::ILevelRushProgression& progression) {
    // Must run before the id is overwritten, as it compares the old id with the new one. Going
    // from "a" to "b" clears EndedViewShown, while another update for "b" keeps it. A missing id
    // counts as an empty string.
    if (FeatureInstanceId.value_or(std::string()) != featureInstanceId) EndedViewShown = false;
    FeatureInstanceId = featureInstanceId;
    AttemptsRemaining = progression.AttemptsRemaining();
    AttemptsAllowed = progression.AttemptsAllowed();
    CurrentTierIndex = progression.CurrentTierIndex();
    SuccessThisTier = progression.SuccessThisTier();
    SuccessesRequiredThisTier = progression.SuccessesRequiredThisTier();
    CurrentStage = progression.CurrentStage();
    // EndedViewShown is not copied here, because Update has no source for it in the progression
    // and only resets it on a new instance.
    MainViewShown = progression.MainViewShown();
}

// The kept record plays the newest copy's part: it takes the last copy's values when both name
// one instance.
void PersistentProgression::MergeFromOther(const PersistentProgression* newest,
                                           const PersistentProgression* last) {
    // With a copy missing or the ids different, the kept record stays untouched, so progress from
    // one instance never mixes into another. Two copies that both lack an id count as equal.
    if (newest == nullptr || last == nullptr || newest->FeatureInstanceId != last->FeatureInstanceId) return;
    AttemptsRemaining = last->AttemptsRemaining;
    AttemptsAllowed = last->AttemptsAllowed;
    CurrentTierIndex = last->CurrentTierIndex;
    SuccessThisTier = last->SuccessThisTier;
    SuccessesRequiredThisTier = last->SuccessesRequiredThisTier;
    CurrentStage = last->CurrentStage;
    MainViewShown = last->MainViewShown;
    EndedViewShown = last->EndedViewShown;
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushAttemptState>& r) {
    r.Name("Client.LevelRush.LevelRushAttemptState").Field("fii", &LevelRushAttemptState::FeatureInstanceId);
}

// Deliberately does nothing, so the kept record holds on to its own FeatureInstanceId whatever the
// two copies contain.
void LevelRushAttemptState::MergeFromOther(const LevelRushAttemptState*, const LevelRushAttemptState*) {}

} // namespace Client::LevelRush
