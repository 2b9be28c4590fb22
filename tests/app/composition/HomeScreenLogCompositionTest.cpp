// The log of a normal game at the home screen: what the game does as it is set up is written at
// info, so that a warning in it always means something went wrong.

#include "ComposedGame.h"

#include <gtest/gtest.h>

namespace HomeScreenLogCompositionTest {

class HomeScreenLogCompositionTest : public ComposedGameTest::ComposedGame {
protected:
    HomeScreenLogCompositionTest() : ComposedGame("home-screen-log-composition-test") {}
};

// Every placement the game registers for the home screen has its place in the shipped
// configuration: none runs as an unconfigured one, at this show or the next.
TEST_F(HomeScreenLogCompositionTest, TheHomeScreensPlacementsAreAllConfigured) {
    StartAtLevel(5);
    Step(120);
    Stop();
    Start();
    Step(120);
    for (const std::string& line : logs->WarningsAndErrors())
        EXPECT_EQ(line.find("unconfigured placement"), std::string::npos) << line;
    EXPECT_TRUE(logs->Logged("Placements")) << "the home screen ran no placement at all";
}

} // namespace HomeScreenLogCompositionTest
