#include "liveops/end_of_content_levels/EndOfContentLevelsPersistableState.h"

namespace KorvaneModules::EndOfContentLevelSelection {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EndOfContentLevelsPersistableState>& r) {
    r.Name("KorvaneModules.EndOfContentLevelSelection.EndOfContentLevelsPersistableState")
        .Field("eocli", &EndOfContentLevelsPersistableState::CurrentLevelIndex)
        .Field("eocp", &EndOfContentLevelsPersistableState::CurrentProgression)
        .Field("eocn", &EndOfContentLevelsPersistableState::CurrentLevelName);
}

} // namespace KorvaneModules::EndOfContentLevelSelection
