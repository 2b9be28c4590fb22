// The composed game against the development server over loopback, on a fresh data folder past the
// rush's unlock level, once the seeded level rush has started: one feature-list update activates it
// and puts its side button on the home screen, showing the first tier's empty bar.

#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/level_rush/game/LevelRushScreens.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/ComposedGameAgainstBackend.h"
#include "ui/canvas_elements/CanvasElements.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace LevelRushAgainstBackendTest {

namespace {

namespace FM = KorvaneModules::FeatureManager;
using BackendTests::BackendProcess;

// The level rush side button standing on the home screen, if any.
Client::LevelRush::LevelRushFeatureButton* StandingButton() {
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) {
        if (!root->activeInHierarchy()) continue;
        for (auto* button : root->GetComponentsInChildren<Client::LevelRush::LevelRushFeatureButton>(false))
            if (button->gameObject()->activeInHierarchy()) return button;
    }
    return nullptr;
}

class LevelRushAgainstBackendTest : public BackendTests::ComposedGameAgainstBackend {
protected:
    LevelRushAgainstBackendTest() : ComposedGameAgainstBackend("level-rush-against-backend") {}

    TestSupport::TempFolder serverFolder{"level-rush-backend-data"};
};

TEST_F(LevelRushAgainstBackendTest, OneListUpdateAfterItsStartShowsTheSideButton) {
    // Seeded on the first start; the second runs two minutes on, past the rush's start.
    {
        BackendProcess seeding(serverFolder / "data");
        ASSERT_FALSE(seeding.Url().empty()) << "the server did not start";
        ASSERT_EQ(seeding.Stop(), std::optional<int>(0));
    }
    BackendProcess server(serverFolder / "data", std::vector<std::string>{"--time-shift", "120"});
    ASSERT_FALSE(server.Url().empty()) << "the server did not restart";
    PointTheGameAt(server.Url());
    // Past the rush's unlock level (12), within the twenty shipped levels.
    StartAtLevel(14);
    if (HasFatalFailure()) return;
    auto manager = Get<FM::IFeatureManager>();
    ASSERT_NE(manager, nullptr);

    ASSERT_EQ(UpdateFeatureLists(*manager), std::nullopt);
    Client::LevelRush::LevelRushFeatureButton* button = nullptr;
    for (int frame = 0; frame < 120 && button == nullptr; ++frame) {
        Step();
        button = StandingButton();
    }
    ASSERT_NE(button, nullptr) << "the side button did not appear after one list update";
    EXPECT_EQ(button->transform()->parent()->gameObject()->name(), "FeaturesLeft");
    Step(30);
    EXPECT_TRUE(button->normalStateRoot->activeInHierarchy());
    EXPECT_FALSE(button->lockedPivot->activeSelf());
    ASSERT_TRUE(button->radialProgressBar);
    manager.reset();
    Stop();
    EXPECT_EQ(server.Stop(), std::optional<int>(0));
}

} // namespace

} // namespace LevelRushAgainstBackendTest
