// The terms of service and the privacy policy, from the settings: their own screen, its two links
// opened, and closed back to the settings.

#include "platform/engine/loop/Application.h"
#include "tests/app/journeys/Journey.h"

#include <gtest/gtest.h>

namespace Journeys {

// Adds nothing to the fixture; it gives TEST_F a suite name of its own.
class TermsAndPrivacyJourney : public Journey {};

TEST_F(TermsAndPrivacyJourney, TheSettingsOpenTheTermsAndPrivacyScreenAndItsLinks) {
    StartAt(2);
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView") && IsDrawn("SettingsButton"); }, 900, "home"));
    TapView("SettingsButton");
    ASSERT_TRUE(
        StepUntil([&] { return IsDrawn("TermsAndPrivacyButton"); }, 300, "the settings' terms button"));
    Visit("the settings");
    TapView("TermsAndPrivacyButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("TermsAndPrivacyView"); }, 300, "the terms and privacy screen"));
    Visit("terms and privacy");
    // The list may already hold entries, so the checks count from here: with 3 before the taps,
    // the size must be 5 and the links sit at indexes 3 and 4.
    const std::size_t opened = Engine::Application::openedURLs().size();
    TapView("TermsOfServiceButton");
    TapView("PrivacyPolicyButton");
    // Has to be an ASSERT: it ends the test before the next check can index past the end of the
    // list.
    ASSERT_EQ(Engine::Application::openedURLs().size(), opened + 2) << "a link opened nothing";
    EXPECT_NE(Engine::Application::openedURLs()[opened], Engine::Application::openedURLs()[opened + 1])
        << "both links open one page";
    TapView("CloseButton");
    // The top view is checked only once this one is no longer shown.
    ASSERT_TRUE(StepUntil([&] { return !IsShown("TermsAndPrivacyView"); }, 300, "the screen closed"));
    EXPECT_TRUE(OnTop("SettingsView")) << Screen();
}

} // namespace Journeys
