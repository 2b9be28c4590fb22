#include "liveops/level_rush/LevelRushGameRecords.h"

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

} // namespace Client::LevelRush
