// The home screen's buttons, each tapped by a player past the first levels: each answers on the
// screen (a view opens, the page changes), as a button whose feature is not built is not shown.

#include "tests/app/journeys/Journey.h"

#include <gtest/gtest.h>

namespace Journeys {

class HomeButtonJourney : public Journey, public ::testing::WithParamInterface<const char*> {};

TEST_P(HomeButtonJourney, AnswersOnScreen) {
    StartAt(2);
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView") && IsDrawn(GetParam()); }, 600, "home screen"));
    const std::string screen = Screen();
    const auto texts = TestSupport::Journeys::DrawnTexts();
    TapView(GetParam());
    Step(60);
    Visit("after the tap");
    EXPECT_TRUE(Screen() != screen || TestSupport::Journeys::DrawnTexts() != texts)
        << "a tap on " << GetParam() << " changed nothing on screen \"" << screen << "\"";
}

INSTANTIATE_TEST_SUITE_P(Journeys, HomeButtonJourney,
                         ::testing::Values("SettingsButton", "StarBankButton", "StoryButton",
                                           "MemoriesTabButton"));

} // namespace Journeys
