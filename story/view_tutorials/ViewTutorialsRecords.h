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
};

// Configuration module "ViewTutorialsConfiguration": the view tutorials never to show.
struct ViewTutorialsConfiguration {
    std::optional<std::vector<std::string>> BlacklistedTutorials = std::vector<std::string>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TutorialPersistableState>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ViewTutorialsConfiguration>& r);

} // namespace KorvaneModules::ViewTutorials
