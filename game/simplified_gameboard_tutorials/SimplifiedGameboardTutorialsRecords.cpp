/*
 * Describes the tutorial configuration and the saved tutorial state as JSON records, and merges
 * two copies of that state. The merge only adds or raises: no count drops and no exposure key is
 * lost, so merging the same copy again changes nothing.
 */
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialsRecords.h"

#include <algorithm>

namespace Client::SimplifiedGameboardTutorials {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SimplifiedGameboardTutorialsConfig>& r) {
    r.Name("Client.SimplifiedGameboardTutorials.SimplifiedGameboardTutorialsConfig")
        .Field("enabled", &SimplifiedGameboardTutorialsConfig::Enabled)
        .Field("tutorialShowCap", &SimplifiedGameboardTutorialsConfig::TutorialShowCap);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SimplifiedGameboardTutorialsPersistableState>& r) {
    // Saved data carries the short names "sa" and "ex". Renaming one would leave the values in
    // existing saves unread.
    r.Name("Client.SimplifiedGameboardTutorials.SimplifiedGameboardTutorialsPersistableState")
        .Field("sa", &SimplifiedGameboardTutorialsPersistableState::ShowAmounts)
        .Field("ex", &SimplifiedGameboardTutorialsPersistableState::ExposedKeys);
}

void SimplifiedGameboardTutorialsPersistableState::MergeFromOther(
    const SimplifiedGameboardTutorialsPersistableState* newest,
    const SimplifiedGameboardTutorialsPersistableState* /*last*/) {
    if (newest == nullptr) return;
    // Either field may be absent after reading, so both are filled first and can be dereferenced
    // below.
    if (!ShowAmounts) ShowAmounts = Counts();
    if (!ExposedKeys) ExposedKeys = std::vector<std::string>();
    if (newest->ShowAmounts) {
        for (const auto& [key, amount] : *newest->ShowAmounts) {
            // With ours at a=2 and the other copy at a=1, b=3, the result is a=2, b=3. Counts are
            // not summed, as shows known to both copies would then count twice.
            if (auto it = ShowAmounts->find(key); it != ShowAmounts->end())
                it->second = std::max(it->second, amount);
            else
                (*ShowAmounts)[key] = amount;
        }
    }
    if (newest->ExposedKeys) {
        for (const auto& key : *newest->ExposedKeys) {
            if (std::ranges::find(*ExposedKeys, key) == ExposedKeys->end()) ExposedKeys->push_back(key);
        }
    }
}

} // namespace Client::SimplifiedGameboardTutorials
