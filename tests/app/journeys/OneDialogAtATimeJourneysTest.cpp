// One dialog at a time: a view a path opens does not stand over another dialog, and a failure
// ends the path it failed.

#include "economy/items/lives/ILives.h"
#include "tests/app/journeys/Journey.h"

#include <gtest/gtest.h>

namespace Journeys {

class OneDialogJourney : public Journey {};

// Offline, the support screen cannot load: its failure shows alone, with no prompt to allow
// notifications beside it, and closing it ends the support screen, back in the settings.
TEST_F(OneDialogJourney, SupportOfflineShowsItsFailureAloneAndEndsThere) {
    StartAt(5);
    CloseTheDaysGifts();
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView") && IsDrawn("SettingsButton"); }, 900, "home"));
    TapView("SettingsButton");
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("SupportButton"); }, 300, "settings"));
    TapView("SupportButton");
    ASSERT_TRUE(StepUntil([&] { return IsShown("AlertView"); }, 300, "the failure"));
    Step(60);
    Visit("support offline");
    EXPECT_FALSE(IsShown("NotificationAuthorizationView")) << Screen();
    EXPECT_TRUE(OnTop("AlertView")) << Screen();
    EXPECT_TRUE(TestSupport::Journeys::AnyDrawnTextContains("Something went wrong"));
    TapView("OkButton");
    Step(60);
    Visit("back in the settings");
    EXPECT_EQ(Screen(), "MainView > SettingsView") << "the support screen opened after its failure";
}

// The last life lost, a retry asks for lives: the lives screen takes the failed view's place, and
// closed without a life it gives the place back.
TEST_F(OneDialogJourney, OutOfLivesTakesTheFailedViewsPlace) {
    StartAt(5);
    auto lives = Service<KorvaneModules::Lives::ILives>();
    while (lives->GetLivesCount() > 1)
        lives->ConsumeOneLife(nullptr);
    ASSERT_TRUE(PlayFromHome());
    SpendAllMoves();
    if (StepUntil([&] { return IsDrawn("ContinueButton"); }, 900, "continue offer")) TapView("QuitButton");
    ASSERT_TRUE(StepUntil([&] { return IsShown("ContinueView") || IsShown("FailedView"); }, 600,
                          "what follows a declined continue"));
    if (IsShown("ContinueView")) TapView("CloseButton");
    ASSERT_TRUE(
        StepUntil([&] { return IsShown("FailedView") && IsDrawn("RetryButton"); }, 600, "failed view"));
    ASSERT_EQ(Lives(), 0);
    TapView("RetryButton");
    ASSERT_TRUE(StepUntil([&] { return IsShown("LivesView"); }, 300, "the lives screen"));
    Step(30);
    Visit("out of lives");
    EXPECT_FALSE(IsShown("FailedView")) << "\"Out of Lives\" over \"Level Failed\"";
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return !IsShown("LivesView"); }, 300, "the lives screen closed"));
    Step(30);
    VisitFailedView("failed again, without lives");
    EXPECT_TRUE(OnTop("FailedView"));
}

} // namespace Journeys
