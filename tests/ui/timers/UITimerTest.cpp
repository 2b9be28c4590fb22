/*
 * Checks a countdown label against a wall clock that moves separately from the frames. Initialize
 * sets a deadline and starts a routine in the fiber pool, which rewrites the label about every
 * half second and raises Expired once when time is up. Refresh writes a given time directly and
 * works without a deadline. The usual pattern is to advance the clock and then run enough frames
 * for a refresh, since neither has an effect on the label alone.
 */
#include "ui/timers/UITimer.h"

#include "platform/engine/ui/Text.h"
#include "tests/ui/support/WidgetFrames.h"

#include <gtest/gtest.h>
#include <limits>

namespace UITimerTest {

namespace {

using Client::Ui::UITimer;

// Puts the label and the timer on one object and counts expiries from the start, so a test can
// also prove that none was raised.
class UITimerTest : public UiWidgetTests::WidgetFrames {
protected:
    UITimerTest() {
        owner = Engine::GameObject::Create("Timer");
        label = owner->AddComponent<Engine::UI::Text>();
        timer = owner->AddComponent<UITimer>();
        timer->timerLabel = label;
        expiry = timer->Expired().Subscribe([this] { ++expiries; });
    }

    // Long enough for at least one refresh whatever the phase of the half-second cycle.
    void NextRefreshes(int refreshes = 1) { Frames(refreshes * 6, 0.1); }

    Engine::GameObject* owner = nullptr;
    Engine::UI::Text* label = nullptr;
    UITimer* timer = nullptr;
    int expiries = 0;
    Engine::Subscription expiry;
};

TEST_F(UITimerTest, LabelFormsAtEachThreshold) {
    struct Case {
        float seconds;
        const char* label;
    };
    // Seconds are rounded to the nearest whole, with halves going to the even neighbour: 10.5
    // gives 10 but 11.5 gives 12, and 0.5 gives 0 and so the end text. From an hour up two units
    // are written and a zero second one is left out, so 3600 is "1h". From 259200 s, three full
    // days, whole days are written.
    const Case cases[] = {
        {0.0f, "Ended"},    {0.3f, "Ended"},      {0.5f, "Ended"},       {1.5f, "00:02"},
        {10.4f, "00:10"},   {10.5f, "00:10"},     {11.5f, "00:12"},      {65.0f, "01:05"},
        {3599.0f, "59:59"}, {3600.0f, "1h"},      {7500.0f, "2h 5m"},    {86399.0f, "23h 59m"},
        {86400.0f, "1d"},   {100800.0f, "1d 4h"}, {259199.0f, "2d 23h"}, {259200.0f, "3 days"},
        {-30.0f, "Ended"},
    };
    for (const Case& c : cases) {
        timer->Refresh(c.seconds);
        EXPECT_EQ(label->text(), c.label) << c.seconds << " s";
    }
}

TEST_F(UITimerTest, TimesOutOfAnyRangeNeitherThrowNorWrap) {
    // NaN compares false with everything, so it needs its own way to the end text.
    timer->Refresh(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(label->text(), "Ended");
    EXPECT_TRUE(timer->HasExpired());
    // Both values lie far outside any integer range. The suffix is checked and the number is not,
    // because what matters is that the result stays a positive count of days.
    for (float huge : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()}) {
        timer->Refresh(huge);
        EXPECT_FALSE(timer->HasExpired());
        EXPECT_TRUE(label->text().ends_with(" days")) << label->text();
    }
    timer->Refresh(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(label->text(), "Ended");
}

TEST_F(UITimerTest, TheUnitsAndTheTimesUpTextAreTranslated) {
    language.runtime->translations = {{"Ended", "Fini"}, {" days", " jours"}, {"d", "j"}, {"h", "h"}};
    // Made after the translations are in place, unlike the fixture's timer, which was created
    // before them.
    auto* fresh = owner->AddComponent<UITimer>();
    fresh->timerLabel = label;
    fresh->Refresh(0.0f);
    EXPECT_EQ(label->text(), "Fini");
    // Four days take the word form, whose key includes its leading space. The 26 hours below take
    // the separate unit letters.
    fresh->Refresh(4 * 86400.0f);
    EXPECT_EQ(label->text(), "4 jours");
    fresh->Refresh(86400.0f + 7200.0f);
    EXPECT_EQ(label->text(), "1j 2h");
}

TEST_F(UITimerTest, CountsDownOnTheWallClockAndExpiresOnce) {
    timer->Initialize(10.0f);
    EXPECT_EQ(label->text(), "00:10");
    EXPECT_FALSE(timer->HasExpired());

    // The clock jumps 3 s, while the frames that follow add 0.6 s of game time. The label reads 7,
    // so frame time does not count.
    clock->Advance(System::TimeSpan::FromSeconds(3));
    NextRefreshes();
    EXPECT_EQ(label->text(), "00:07");

    // 3 + 6.6 leaves 0.4 s, which rounds to zero.
    clock->Advance(System::TimeSpan::FromSeconds(6.6));
    NextRefreshes();
    EXPECT_EQ(label->text(), "Ended") << "at most half a second left reads as up";
    EXPECT_TRUE(timer->HasExpired());
    EXPECT_EQ(expiries, 1);

    NextRefreshes(4);
    EXPECT_EQ(expiries, 1) << "an expired timer skips its refreshes";

    // Refresh with a positive time revives the routine started by Initialize and gives it a new
    // deadline 4 s ahead. The refreshes before the clock moves must not expire it.
    timer->Refresh(4.0f);
    EXPECT_FALSE(timer->HasExpired());
    NextRefreshes();
    EXPECT_EQ(expiries, 1);
    clock->Advance(System::TimeSpan::FromSeconds(4));
    NextRefreshes();
    EXPECT_EQ(expiries, 2) << "a positive time makes it count again, to a second expiry";
}

TEST_F(UITimerTest, ADeadlineAlreadyPastShowsTheTimesUpTextAndRaisesNothing) {
    timer->SetTimesUpText("Over!");
    timer->Initialize(0.0f);
    EXPECT_EQ(label->text(), "Over!");
    // Several refreshes pass so that a late event would be caught as well.
    NextRefreshes(3);
    EXPECT_EQ(expiries, 0);
}

TEST_F(UITimerTest, UnderHalfASecondShowsTimesUpAtOnceButExpiresAtTheFirstRefresh) {
    // 0.3 s rounds to zero for the label, but the deadline still lies ahead when it is set, so an
    // expiry is due, unlike with a start at zero.
    timer->Initialize(0.3f);
    EXPECT_EQ(label->text(), "Ended");
    EXPECT_EQ(expiries, 0);
    Frame(0.01); // the pool's first step comes with the next frame
    EXPECT_EQ(expiries, 1);
}

TEST_F(UITimerTest, ALongPauseOfTheWholeAppCatchesUpOnTheNextRefresh) {
    timer->Initialize(10.4f);
    // One frame gets the routine going before the clock jumps two hours, so the jump falls between
    // two of its refreshes.
    Frame(0.01);
    clock->Advance(System::TimeSpan::FromHours(2)); // no frames while the app slept
    NextRefreshes();
    EXPECT_EQ(label->text(), "Ended");
    EXPECT_EQ(expiries, 1);
}

TEST_F(UITimerTest, PausingFreezesTheLabelWhileTheDeadlineRuns) {
    timer->Initialize(5.0f);
    timer->SetPaused(true);
    // The deadline passes by 2 s during the pause. Neither the label nor the expiry may show it
    // until the timer resumes.
    clock->Advance(System::TimeSpan::FromSeconds(7));
    NextRefreshes(3);
    EXPECT_EQ(label->text(), "00:05");
    EXPECT_EQ(expiries, 0);

    timer->SetPaused(false);
    NextRefreshes();
    EXPECT_EQ(label->text(), "Ended");
    EXPECT_EQ(expiries, 1);
}

TEST_F(UITimerTest, RefreshWithoutInitializeWritesOnceAndStaysStatic) {
    timer->Refresh(30.0f);
    EXPECT_EQ(label->text(), "00:30");
    clock->Advance(System::TimeSpan::FromSeconds(10));
    NextRefreshes(3);
    EXPECT_EQ(label->text(), "00:30");
    // No routine was started, so nothing could change the label later.
    EXPECT_EQ(Fibers::FiberCtrl::Pool().running.size, 0);
}

TEST_F(UITimerTest, OneSafeTimerPerTimerStoppingWithItsObject) {
    timer->Initialize(30.0f);
    // The second call replaces the first countdown: the pool holds one routine, and 40 - 1 = 39 is
    // shown further down.
    timer->Initialize(40.0f);
    Frame(0.01);
    EXPECT_EQ(Fibers::FiberCtrl::Pool().running.size, 1);

    owner->SetActive(false);
    clock->Advance(System::TimeSpan::FromSeconds(1));
    NextRefreshes(2);
    EXPECT_EQ(label->text(), "00:39") << "an inactive owner keeps the refreshes going";

    // Unlike deactivation, destruction ends the routine, so the shared pool is left empty.
    Engine::Object::Destroy(owner);
    NextRefreshes();
    EXPECT_EQ(Fibers::FiberCtrl::Pool().running.size, 0) << "the destroyed owner ends the routine";
}

} // namespace

} // namespace UITimerTest
