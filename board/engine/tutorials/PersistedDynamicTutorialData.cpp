/*
 * Reads and extends the list of played tutorial ids in the user-settings record, which it fetches
 * anew for each call and does not cache.
 */
#include "board/engine/tutorials/PersistedDynamicTutorialData.h"

#include "board/engine/tutorials/DynamicTutorial.h"
#include "board/engine/tutorials/PersistedDynamicTutorialState.h"

#include <algorithm>

namespace KorvaneModules::DynamicLevelTutorials {

std::shared_ptr<PersistedDynamicTutorialState> PersistedDynamicTutorialData::State() const {
    return userSettings_ ? userSettings_->GetSettings() : nullptr;
}

void PersistedDynamicTutorialData::PersistSeenTutorial(const IDynamicTutorial& tutorial) {
    auto state = State();
    // Without a record nothing is stored. Past this point userSettings_ is known to be set, so the
    // save below needs no check.
    if (!state) return;
    auto& ids = state->PlayedTutorialIds;
    // A known id returns before the save, so the list holds no second copy and no needless save is
    // requested.
    if (std::find(ids.begin(), ids.end(), tutorial.TutorialId()) != ids.end()) return;
    ids.push_back(tutorial.TutorialId());
    userSettings_->SaveLocalSettings();
}

bool PersistedDynamicTutorialData::HasSeenTutorialWithId(const std::string& tutorialId) const {
    auto state = State();
    if (!state) return false;
    const auto& ids = state->PlayedTutorialIds;
    return std::find(ids.begin(), ids.end(), tutorialId) != ids.end();
}

} // namespace KorvaneModules::DynamicLevelTutorials
