// What a start after a quit finds: a level left mid-way costs a life once and leaves the level
// where it was; a damaged save is replaced by its last good copy, and the player is told.

#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/app/journeys/Journey.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Journeys {

class RestartJourney : public Journey {};

TEST_F(RestartJourney, QuitMidLevelCostsOneLifeOnce) {
    StartAt(2);
    const int lives = Lives();
    ASSERT_TRUE(PlayFromHome());
    if (const auto move = ChooseMove()) TapCell(move->x, move->y);
    Visit("one move into level 2");

    Restart();
    EXPECT_EQ(Lives(), lives - 1) << "a level left mid-way is a level lost";
    EXPECT_EQ(Level(), 2);
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 600, "home screen after the restart"));
    Visit("home after the restart");

    Restart();
    EXPECT_EQ(Lives(), lives - 1) << "a second start took the life again";
}

TEST_F(RestartJourney, DamagedSaveAtStartFallsBackToTheLastGoodCopy) {
    StartAt(2);
    Step(10);
    Stop();
    const auto store = folder / Engine::PlayerPrefs::FileName;
    std::string bytes = TestSupport::ReadFile(store);
    ASSERT_GT(bytes.size(), 16u);
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
    TestSupport::WriteFile(store, bytes);

    StartFresh();
    EXPECT_EQ(Level(), 2) << "the damaged save lost the progress";
    EXPECT_TRUE(StepUntil([&] { return TestSupport::Journeys::AnyDrawnTextContains("sav"); }, 300,
                          "a word to the player about the damaged save"));
    Visit("started over a damaged save");
}

} // namespace Journeys
