// The booted game holds the three feature templates: their handlers with the feature manager, their
// placements among the home screen's runnables and their side buttons.

#include "boot/placements/Placements.h"
#include "core/di/DIContainer.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "tests/app/composition/BootedGame.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace TemplateFeaturesBootTest {

using namespace KorvaneModules;

// Boots the game, gathers what the feature manager, the home screen's placement registry and the
// side button registry hold, and looks the three templates up by name in each. The lookups ask
// only for presence, so further features, placements or buttons, and their order, do not matter.
class TemplateFeaturesBootTest : public BootedGameTesting::BootedGameTest {
protected:
    TemplateFeaturesBootTest() : BootedGameTest("template-features-boot-test") {}
};

TEST_F(TemplateFeaturesBootTest, EachTemplateRegistersItsTypeButtonAndPlacement) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    std::vector<std::string> types;
    for (const auto& handler : resolver.Resolve<FeatureManager::IFeatureManager>()->GetAllFeatureHandlers())
        types.push_back(handler->FeatureType());
    // Handlers are found by their hyphenated type, while the placements and buttons below go by a
    // separate identifier, so renaming one does not rename the other.
    for (const char* type :
         {"template-feature", "template-mini-game-feature", "template-progression-feature"})
        EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;

    auto runnables =
        resolver.Resolve<Placements::IPlacementRunnableRegistry>()->GetAllRunnables("HomeScreen");
    std::vector<std::string> buttons;
    for (const auto& factory :
         resolver.Resolve<FeatureSideButtons::IFeatureSideButtonsRegistry>()->Factories())
        buttons.push_back(factory->Id());
    // One identifier has to match both a placement and a button. Expectations let the loop go on
    // after a miss, and the streamed name tells which template failed.
    for (const char* id : {"TemplateFeature", "TemplateMiniGameFeature", "TemplateProgressionFeature"}) {
        EXPECT_NE(
            std::find_if(runnables.begin(), runnables.end(), [&](const auto& r) { return r->ID() == id; }),
            runnables.end())
            << id;
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), id), buttons.end()) << id;
    }
}

} // namespace TemplateFeaturesBootTest
