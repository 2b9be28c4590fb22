/*
 * Describes the saved position as JSON under short keys and reconciles three copies of it: this
 * object, the newest one and the last one.
 */
#include "liveops/end_of_content_levels/EndOfContentLevelsPersistableState.h"

namespace KorvaneModules::EndOfContentLevelSelection {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EndOfContentLevelsPersistableState>& r) {
    r.Name("KorvaneModules.EndOfContentLevelSelection.EndOfContentLevelsPersistableState")
        .Field("eocli", &EndOfContentLevelsPersistableState::CurrentLevelIndex)
        .Field("eocp", &EndOfContentLevelsPersistableState::CurrentProgression)
        .Field("eocn", &EndOfContentLevelsPersistableState::CurrentLevelName);
}

void EndOfContentLevelsPersistableState::MergeFromOther(const EndOfContentLevelsPersistableState* newest,
                                                        const EndOfContentLevelsPersistableState* last) {
    // A tie goes to the newest copy: with 5 in both, this test fails and the code below copies
    // newest. With newest at 5 and last at 7 it holds. If both pointers are null, this object
    // stays as it is.
    if (last && (!newest || last->CurrentProgression > newest->CurrentProgression)) {
        if (CurrentProgression >= last->CurrentProgression) return;
        CurrentLevelName = last->CurrentLevelName;
        CurrentProgression = last->CurrentProgression;
        return;
    }
    if (!newest) return;
    CurrentLevelIndex = newest->CurrentLevelIndex;
    CurrentProgression = newest->CurrentProgression;
    CurrentLevelName = newest->CurrentLevelName;
}

} // namespace KorvaneModules::EndOfContentLevelSelection
