/*
 * Ties three tutorial records to their JSON names and maintains the list of completed tutorial
 * ids. The list is optional, and an absent one is read as empty. Merging adds through the same
 * duplicate check as a single completion.
 */
#include "story/view_tutorials/ViewTutorialsRecords.h"

#include <algorithm>

namespace KorvaneModules::ViewTutorials {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TutorialPersistableState>& r) {
    r.Name("KorvaneModules.ViewTutorials.TutorialPersistableState")
        .Field("completedTutorials", &TutorialPersistableState::CompletedTutorials);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ViewTutorialsConfiguration>& r) {
    r.Name("KorvaneModules.ViewTutorials.ViewTutorialsConfiguration")
        .Field("BlacklistedTutorials", &ViewTutorialsConfiguration::BlacklistedTutorials);
}

// The JSON key is the short string "atb", independent of the member's name.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConsoleCommandTutorialBlockerPrefs>& r) {
    r.Name("KorvaneModules.ViewTutorials.ConsoleCommandTutorialBlockerPrefs")
        .Field("atb", &ConsoleCommandTutorialBlockerPrefs::AreTutorialsBlocked);
}

bool TutorialPersistableState::HasCompletedTutorial(const std::string& tutorialPersistId) const {
    if (!CompletedTutorials) return false;
    return std::find(CompletedTutorials->begin(), CompletedTutorials->end(), tutorialPersistId) !=
           CompletedTutorials->end();
}

bool TutorialPersistableState::AddCompletedTutorial(const std::string& tutorialPersistId) {
    if (tutorialPersistId.empty() || HasCompletedTutorial(tutorialPersistId)) return false;
    // An absent list must be created first, since dereferencing an empty optional is undefined.
    if (!CompletedTutorials) CompletedTutorials.emplace();
    CompletedTutorials->push_back(tutorialPersistId);
    return true;
}

void TutorialPersistableState::RemoveCompletedTutorial(const std::string& tutorialPersistId) {
    if (!CompletedTutorials) return;
    auto at = std::find(CompletedTutorials->begin(), CompletedTutorials->end(), tutorialPersistId);
    // One erase suffices for ids added through AddCompletedTutorial, which admits no duplicates.
    if (at != CompletedTutorials->end()) CompletedTutorials->erase(at);
}

void TutorialPersistableState::MergeFromOther(const TutorialPersistableState* newest,
                                              const TutorialPersistableState* /*last*/) {
    if (newest == nullptr || !newest->CompletedTutorials) return;
    // With A, B here and B, C in `newest`, B is turned down and the result is A, B, C. Nothing is
    // removed, so an id missing from `newest` stays.
    for (const auto& id : *newest->CompletedTutorials)
        AddCompletedTutorial(id);
}

} // namespace KorvaneModules::ViewTutorials
