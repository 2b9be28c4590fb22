#pragma once

// A journey against the development server that reads the home screen's side-button columns.
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "tests/backend/JourneyAgainstBackend.h"

#include <algorithm>
#include <string>
#include <vector>

namespace BackendTests {

class SideButtonColumnJourneyBase : public JourneyAgainstBackend {
protected:
    // The ids of the buttons a column shows, top first: the events' on the left, the sales' on
    // the right.
    std::vector<std::string> Column(const char* name = "FeaturesLeft") {
        namespace SB = KorvaneModules::FeatureSideButtons;
        std::vector<std::string> ids;
        auto controller = std::dynamic_pointer_cast<SB::FeatureSideButtonController>(
            Get<SB::IFeatureSideButtonsRefresher>());
        const Engine::GameObject* column = TestSupport::Journeys::FindDrawn(name);
        const auto* container = column ? column->GetComponent<SB::FeatureSideButtonContainer>() : nullptr;
        const SB::ContainerButtons* buttons =
            controller && container ? controller->ButtonsOf(container) : nullptr;
        if (buttons == nullptr) return ids;
        for (const SB::ActiveFeatureButton& button : buttons->buttons)
            ids.push_back(button.Factory->Id());
        return ids;
    }
    static bool Holds(const std::vector<std::string>& ids, const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
};

} // namespace BackendTests
