// The home screen's buttons, each tapped by a player past the first levels: each answers on the
// screen (a view opens, the page changes), or, with nothing to start, takes no taps.

#include "platform/engine/ui/Selectable.h"
#include "tests/app/journeys/Journey.h"
#include "tests/support/journeys/UiTree.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace Journeys {

class HomeButtonJourney : public Journey, public ::testing::WithParamInterface<const char*> {};

namespace {

// The drawn texts but the ones that count down by themselves (the time to the next life), so that
// only the tap can change them.
std::vector<std::string> TextsButTimers() {
    static const std::regex timer(R"(.*\d+:\d\d.*)");
    std::vector<std::string> texts = TestSupport::Journeys::DrawnTexts();
    std::erase_if(texts, [](const std::string& text) { return std::regex_match(text, timer); });
    return texts;
}

} // namespace

TEST_P(HomeButtonJourney, AnswersOnScreen) {
    StartAt(2);
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView") && IsDrawn(GetParam()); }, 600, "home screen"));
    // A card with nothing to start (the story past its shipped tasks) only shows what it says and
    // takes no taps.
    const Engine::GameObject* shown = TestSupport::Journeys::FindDrawn(GetParam());
    ASSERT_NE(shown, nullptr);
    const auto* control = shown->GetComponentInChildren<Engine::UI::Selectable>();
    ASSERT_NE(control, nullptr) << GetParam() << " is no control";
    if (!control->IsInteractable()) {
        Visit("a card that takes no taps");
        return;
    }
    const std::string screen = Screen();
    const auto texts = TextsButTimers();
    TapView(GetParam());
    Step(60);
    Visit("after the tap");
    EXPECT_TRUE(Screen() != screen || TextsButTimers() != texts)
        << "a tap on " << GetParam() << " changed nothing on screen \"" << screen << "\"";
}

INSTANTIATE_TEST_SUITE_P(Journeys, HomeButtonJourney,
                         ::testing::Values("SettingsButton", "StarBankButton", "StoryButton",
                                           "MemoriesTabButton"));

class LockedTeamsTabJourney : public Journey {};

// Below the level that opens teams, the teams tab answers with that level (the configuration's).
TEST_F(LockedTeamsTabJourney, NamesTheLevelThatOpensTeams) {
    StartAt(5);
    CloseTheDaysGifts();
    ASSERT_TRUE(StepUntil([&] { return HomeAtRest() && IsDrawn("TeamsTabButton"); }, 900, "home screen"));
    TapView("TeamsTabButton");
    Step(20);
    Visit("the locked teams tab answers");
    const auto texts = TestSupport::Journeys::DrawnTexts();
    EXPECT_NE(std::ranges::find(texts, "Teams open at level 15"), texts.end())
        << "the answer names the level that opens teams";
}

} // namespace Journeys
