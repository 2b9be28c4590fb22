// The home-screen actions of the composed game: the order they run in on each return home.

#include "ComposedGame.h"

#include <string>
#include <vector>

namespace HomeScreenActionsCompositionTest {

using namespace ComposedGameTest;

class HomeScreenActionsCompositionTest : public ComposedGame {
protected:
    HomeScreenActionsCompositionTest() : ComposedGame("home-screen-actions-composition-test") {}
};

TEST_F(HomeScreenActionsCompositionTest, ReturningHomeRunsTheEightActionsInTheDefaultOrder) {
    StartAtLevel(6);
    // They start once the transition has uncovered the home screen; the placements may then keep a
    // view open for the player.
    for (int i = 0; i < 600 && logs->LinesOf("HomeScreenActions").size() < 8; ++i)
        Step();
    const std::string running = "HomeScreenActions: Running the home-screen action ";
    const std::vector<std::string> expected = {running + "Feature Activation",
                                               running + "Reward Injection",
                                               running + "Process Deferred Purchases",
                                               running + "Pending Visual Rewards",
                                               running + "New App Version",
                                               running + "Feature Side Button Animations",
                                               running + "Trigger View Tutorials",
                                               running + "Placements"};
    const std::vector<std::string> lines = logs->LinesOf("HomeScreenActions");
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
    for (const std::string& error : logs->Console(Engine::LogType::Error))
        EXPECT_EQ(error.find("Home screen action"), std::string::npos) << error;
}

} // namespace HomeScreenActionsCompositionTest
