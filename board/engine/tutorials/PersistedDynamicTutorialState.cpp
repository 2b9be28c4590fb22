/*
 * Merges the saved lists of played tutorials and describes the record's JSON form.
 */
#include "board/engine/tutorials/PersistedDynamicTutorialState.h"

namespace KorvaneModules::DynamicLevelTutorials {

void PersistedDynamicTutorialState::MergeFromOther(const PersistedDynamicTutorialState* newest,
                                                   const PersistedDynamicTutorialState* last) {
    // Without a newest record nothing changes, whatever last holds.
    if (newest == nullptr) return;
    const auto n = PlayedTutorialIds.size();
    const auto newestCount = newest->PlayedTutorialIds.size();
    const auto lastCount = last ? last->PlayedTutorialIds.size() : 0;
    // A list is replaced whole and never joined, so ids found only in the dropped list are lost.
    // With 2 own ids, 5 in newest and 3 in last, the 5 are taken.
    if (newestCount > lastCount && newestCount > n) {
        PlayedTutorialIds = newest->PlayedTutorialIds;
    } else if (last != nullptr && lastCount > newestCount && lastCount > n) {
        PlayedTutorialIds = last->PlayedTutorialIds;
    }
}

void DescribeJson(JSON::RecordBuilder<PersistedDynamicTutorialState>& r) {
    r.Name("KorvaneModules.DynamicLevelTutorials.PersistedDynamicTutorialState")
        .Field("pti", &PersistedDynamicTutorialState::PlayedTutorialIds);
}

} // namespace KorvaneModules::DynamicLevelTutorials
