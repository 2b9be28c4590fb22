#pragma once

#include "core/json/Record.h"

#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::ViewTutorials {

// The view tutorials the player has completed.
struct TutorialPersistableState {
    static constexpr const char* SettingsProviderName = "menuTutorial";

    std::optional<std::vector<std::string>> CompletedTutorials = std::vector<std::string>();

    bool HasCompletedTutorial(const std::string& tutorialPersistId) const;
    // False for an empty id and one already recorded (nothing changes then).
    bool AddCompletedTutorial(const std::string& tutorialPersistId);
    void RemoveCompletedTutorial(const std::string& tutorialPersistId);
    // The union: ids of `newest` that are missing are appended in its order.
    void MergeFromOther(const TutorialPersistableState* newest, const TutorialPersistableState* last);
};

// The developer switch that holds every view tutorial back.
struct ConsoleCommandTutorialBlockerPrefs {
    bool AreTutorialsBlocked = false;
};

// Configuration module "ViewTutorialsConfiguration": the view tutorials never to show.
struct ViewTutorialsConfiguration {
    std::optional<std::vector<std::string>> BlacklistedTutorials = std::vector<std::string>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TutorialPersistableState>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ViewTutorialsConfiguration>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConsoleCommandTutorialBlockerPrefs>& r);

} // namespace KorvaneModules::ViewTutorials
