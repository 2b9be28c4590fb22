/*
 * Maps the level list and its entries to JSON. The keys are string literals, so renaming a member
 * leaves the format alone, while editing a literal changes which key is read and written.
 */
#include "liveops/end_of_content_levels/EndOfContentLevelsConfig.h"

namespace KorvaneModules::EndOfContentLevelSelection {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EndOfContentLevelConfigEntry>& r) {
    r.Name("KorvaneModules.EndOfContentLevelSelection.EndOfContentLevelConfigEntry")
        .Field("LevelIndex", &EndOfContentLevelConfigEntry::LevelIndex)
        .Field("MovesAmount", &EndOfContentLevelConfigEntry::MovesAmount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EndOfContentLevelsConfig>& r) {
    r.Name("KorvaneModules.EndOfContentLevelSelection.EndOfContentLevelsConfig")
        .Field("Levels", &EndOfContentLevelsConfig::Levels);
}

} // namespace KorvaneModules::EndOfContentLevelSelection
