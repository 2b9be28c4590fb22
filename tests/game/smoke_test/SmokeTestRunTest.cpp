#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"
#include "foundation/view_framework/IView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/smoke_test/SmokeTest.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/loop/Time.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace SmokeTestRunTest {

using namespace KorvaneModules;
using KorvaneModules::SmokeTest::ISmokeTestViewHandler;
using KorvaneModules::SmokeTest::SmokeTestConfiguration;
using KorvaneModules::SmokeTest::SmokeTestViewHandler;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using View = ViewFramework::IView;

// A screen stack: the last shown view is on top.
class Screen final : public CanvasViewPresentation::IViewPresenter,
                     public CanvasViewPresentation::ITopViewGetter {
public:
    Engine::Signal<View*>& ViewShown() override { return shown_; }
    Engine::Signal<View*>& ViewHidden() override { return hidden_; }
    void ShowInstantly(std::shared_ptr<View> view) override {
        if (IsShown(view.get())) return;
        stack.push_back(view);
        shown_.Raise(view.get());
    }
    void HideInstantly(std::shared_ptr<View> view) override {
        auto it = std::find(stack.begin(), stack.end(), view);
        if (it == stack.end()) return;
        stack.erase(it);
        hidden_.Raise(view.get());
    }
    Fibers::Routine Show(std::shared_ptr<View> view) override {
        ShowInstantly(std::move(view));
        co_return;
    }
    Fibers::Routine Hide(std::shared_ptr<View> view) override {
        forceHidden.push_back(view.get());
        HideInstantly(std::move(view));
        co_return;
    }
    std::shared_ptr<View> Get() const override { return stack.empty() ? nullptr : stack.back(); }
    bool IsShown(const View* view) const {
        return std::any_of(stack.begin(), stack.end(), [&](const auto& v) { return v.get() == view; });
    }

    std::vector<std::shared_ptr<View>> stack;
    std::vector<const View*> forceHidden;

private:
    Engine::Signal<View*> shown_;
    Engine::Signal<View*> hidden_;
};

struct PlainView : View {
    Engine::GameObject* ViewGameObject() const override { return nullptr; }
};
struct OtherPlainView final : PlainView {};

// Goes away when dismissed, if it allows it and `goesAway` is set.
struct Popup final : ViewFramework::IDismissableView {
    Popup(Screen& screen, bool allowed, bool goesAway)
        : screen(screen), allowed(allowed), goesAway(goesAway) {}
    Engine::GameObject* ViewGameObject() const override { return nullptr; }
    bool IsDismissAllowed() const override { return allowed; }
    void Dismiss() override {
        ++dismissed;
        if (goesAway) hideMe();
    }
    Screen& screen;
    bool allowed;
    bool goesAway;
    int dismissed = 0;
    std::function<void()> hideMe = [] {};
};

class SessionData final : public LevelAbstractions::ILevelSessionData {
public:
    explicit SessionData(bool won) : won_(won) {}
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return won_; }
    const LevelAbstractions::LevelPlayingContext& Context() const override { return context_; }
    std::shared_ptr<LevelAbstractions::ICustomLevelSessionData>
    FindCustomData(std::type_index) const override {
        return nullptr;
    }

private:
    bool won_;
    std::string id_ = "session";
    LevelAbstractions::LevelPlayingContext context_{"Main", "regular", "normal"};
};

// Counts its runs; `action` may act on the view (or on the test).
class PlainViewHandler final : public SmokeTestViewHandler<PlainView> {
public:
    int runs = 0;
    std::function<void(PlainView&)> action = [](PlainView&) {};

protected:
    Fibers::Routine HandleView(std::shared_ptr<PlainView> view) override {
        ++runs;
        action(*view);
        co_yield nullptr;
    }
};

// Game time moves in steps of an eighth of a second, which every poll interval divides exactly.
class SmokeTestTest : public ::testing::Test {
protected:
    static constexpr float Frame = 0.125f;

    SmokeTestTest() {
        savedEnvironment_ = Fibers::FiberEnvironment::Current();
        Fibers::FiberEnvironment::Current().deltaTime = [] { return Frame; };
    }
    ~SmokeTestTest() override {
        smokeTest.reset();
        Fibers::FiberEnvironment::Current() = savedEnvironment_;
    }

    // Steps frames until `seconds` of game time have passed.
    void Play(float seconds) {
        for (float played = 0; played < seconds; played += Frame) {
            now += Frame;
            Fibers::FiberCtrl::ForceUpdate();
        }
    }
    // Steps until `done`, at most `seconds`; the game time it took, or -1.
    float PlayUntil(const std::function<bool()>& done, float seconds) {
        const float start = now;
        for (float played = 0; played < seconds; played += Frame) {
            now += Frame;
            Fibers::FiberCtrl::ForceUpdate();
            if (done()) return now - start;
        }
        return -1;
    }
    std::shared_ptr<Popup> MakePopup(bool allowed, bool goesAway) {
        auto popup = std::make_shared<Popup>(*screen, allowed, goesAway);
        popup->hideMe = [this, weak = std::weak_ptr<Popup>(popup)] {
            if (auto p = weak.lock()) screen->HideInstantly(p);
        };
        return popup;
    }
    void EndSession(bool won) { sessions->InvokeSessionEnded(std::make_shared<SessionData>(won)); }

    float now = 0;
    TestSupport::LogCapture log;
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<LevelAbstractions::LevelSessionEvents> sessions =
        std::make_shared<LevelAbstractions::LevelSessionEvents>();
    std::shared_ptr<SmokeTestConfiguration> configuration = std::make_shared<SmokeTestConfiguration>();
    std::unique_ptr<KorvaneModules::SmokeTest::SmokeTest> smokeTest =
        std::make_unique<KorvaneModules::SmokeTest::SmokeTest>(screen, screen, sessions, configuration,
                                                               [this] { return now; });

private:
    Fibers::FiberEnvironment savedEnvironment_;
};

TEST_F(SmokeTestTest, ConfigurationDefaults) {
    const SmokeTestConfiguration defaults;
    EXPECT_EQ(defaults.UnhandledViewTimeout(), 15.0f);
    EXPECT_EQ(defaults.SmokeTestTimeScale(), 2.5f);
    EXPECT_EQ(defaults.DefaultTimeScale(), 1.0f);
    EXPECT_EQ(defaults.LoopPollInterval(), 0.25f);
    EXPECT_EQ(defaults.ResolvePollInterval(), 0.5f);
}

// A run speeds the game up, counts won levels only, and on stop restores the pace and the
// placements; starting twice or stopping an idle test changes nothing.
TEST_F(SmokeTestTest, ARunCountsWonLevelsAndRestoresThePaceWhenStopped) {
    EndSession(true);
    smokeTest->Stop();
    EXPECT_FALSE(smokeTest->IsRunning());

    smokeTest->Start(true);
    EXPECT_TRUE(smokeTest->IsRunning());
    EXPECT_TRUE(smokeTest->ShouldSkipPlacements());
    EXPECT_EQ(Engine::Time::timeScale(), 2.5f);
    smokeTest->Start(false);
    EXPECT_TRUE(smokeTest->ShouldSkipPlacements()) << "a second start changes nothing";
    for (bool won : {true, false, true, true})
        EndSession(won);
    Play(1.0f);
    EXPECT_EQ(smokeTest->LevelsCompleted(), 3);
    smokeTest->Stop();
    EndSession(true);

    EXPECT_FALSE(smokeTest->IsRunning());
    EXPECT_FALSE(smokeTest->ShouldSkipPlacements());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(smokeTest->LevelsCompleted(), 3) << "the count stays until the next start";
    EXPECT_THAT(log.ConsoleMessages(),
                ElementsAre("[SmokeTest] Not running.", "[SmokeTest] Started.",
                            "[SmokeTest] Already running.", "[SmokeTest] Level completed! Total: 1",
                            "[SmokeTest] Level completed! Total: 2", "[SmokeTest] Level completed! Total: 3",
                            "[SmokeTest] Stopped. Levels completed: 3"));

    smokeTest->Start(false);
    EXPECT_EQ(smokeTest->LevelsCompleted(), 0);
    configuration->SetDefaultTimeScale(0.5f);
    Fibers::FiberCtrl::TerminateAll();
    EXPECT_FALSE(smokeTest->IsRunning());
    EXPECT_EQ(Engine::Time::timeScale(), 0.5f) << "a terminated loop restores the pace by itself";
}

// The run gives up on a view after the time-out's worth of polls, counted as the sum of the poll
// intervals, and hides it by force; it never waits longer, whatever the view does.
TEST_F(SmokeTestTest, AnUnhandledViewIsForceHiddenAfterTheTimeOutsPolls) {
    struct Case {
        float timeout;
        float poll;
        float waited;
        const char* timeoutText;
    };
    const Case cases[] = {{15.0f, 0.5f, 15.0f, "15"},
                          {1.2f, 0.5f, 1.5f, "1.2"},
                          {0.0f, 0.5f, 0.0f, "0"},
                          {1.0f, 0.25f, 1.0f, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeoutText);
        configuration->SetUnhandledViewTimeout(c.timeout);
        configuration->SetResolvePollInterval(c.poll);
        log.Clear();
        screen->forceHidden.clear();
        auto stuck = std::make_shared<PlainView>();
        screen->ShowInstantly(stuck);
        // The first look is made as the run starts; a zero time-out hides the view there and
        // then, which the first frame sees.
        smokeTest->Start(false);
        const float took = PlayUntil([&] { return !screen->IsShown(stuck.get()); }, 40.0f);
        EXPECT_FLOAT_EQ(took, std::max(c.waited, Frame));
        EXPECT_THAT(screen->forceHidden, ElementsAre(stuck.get()));
        EXPECT_THAT(log.Warnings(),
                    ElementsAre("[SmokeTest] No handler for view: PlainView. Waiting for resolution..."));
        EXPECT_THAT(log.Errors(),
                    ElementsAre(std::string("[SmokeTest] View PlainView did not resolve after ") +
                                c.timeoutText + "s. Force hiding."));
        smokeTest->Stop();
    }
}

// Handlers match the exact class: a view of a derived class is waited for like any unknown one,
// while the handled one is handled at every pass until it goes.
TEST_F(SmokeTestTest, HandlersActOnTheirExactClassOnlyAtEveryPass) {
    auto handler = std::make_shared<PlainViewHandler>();
    smokeTest->RegisterHandler(handler);
    auto handled = std::make_shared<PlainView>();
    auto derived = std::make_shared<OtherPlainView>();
    screen->ShowInstantly(handled);
    smokeTest->Start(false);
    Play(1.0f);
    // A pass is the handler's one step and the quarter-second wait: 3 steps of the 8.
    EXPECT_EQ(handler->runs, 3);
    EXPECT_TRUE(log.Warnings().empty());

    screen->ShowInstantly(derived);
    Play(1.0f);
    EXPECT_EQ(handler->runs, 3) << "a derived view is not its base's";
    EXPECT_THAT(log.Warnings(),
                ElementsAre("[SmokeTest] No handler for view: OtherPlainView. Waiting for resolution..."));
    screen->HideInstantly(derived);
    Play(1.0f);
    EXPECT_GT(handler->runs, 3) << "back on top, the handled view is handled again";
    EXPECT_TRUE(log.Errors().empty());
}

// A dismissable top view is dismissed at every look while it allows it; one that stays is hidden
// by force after the time-out, and one that never allows it is never dismissed.
TEST_F(SmokeTestTest, ADismissableTopViewIsDismissedAtEveryLookThenForceHidden) {
    struct Case {
        const char* name;
        bool allowed;
        bool goesAway;
        int dismissals;
        bool forced;
    };
    const Case cases[] = {
        {"goes when asked", true, true, 1, false},
        {"allowed but stays", true, false, 30, true},
        {"never allowed", false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        screen->forceHidden.clear();
        auto popup = MakePopup(c.allowed, c.goesAway);
        screen->ShowInstantly(popup);
        smokeTest->Start(false);
        Play(20.0f);
        EXPECT_FALSE(screen->IsShown(popup.get()));
        EXPECT_EQ(popup->dismissed, c.dismissals);
        EXPECT_EQ(screen->forceHidden.size(), c.forced ? 1u : 0u);
        EXPECT_TRUE(log.Warnings().empty());
        if (c.forced)
            EXPECT_THAT(
                log.Errors(),
                ElementsAre("[SmokeTest] Dismissable view Popup did not resolve after 15s. Force hiding."));
        else
            EXPECT_TRUE(log.Errors().empty());
        smokeTest->Stop();
    }
}

// A dismissable view left behind the top one is dismissed once it has been out of sight for the
// time-out, and again after every further time-out while it stays; one shown before the start is
// not watched, and one that refuses is left alone.
TEST_F(SmokeTestTest, AnObscuredDismissableViewIsDismissedOncePerTimeOut) {
    smokeTest->RegisterHandler(std::make_shared<PlainViewHandler>());
    auto before = MakePopup(true, false);
    screen->ShowInstantly(before);
    screen->ShowInstantly(std::make_shared<PlainView>());
    smokeTest->Start(false);
    auto behind = MakePopup(true, false);
    auto refusing = MakePopup(false, false);
    screen->ShowInstantly(behind);
    screen->ShowInstantly(refusing);
    screen->ShowInstantly(std::make_shared<PlainView>());

    // Passes come every 0.375 s here (the handler's step and the quarter-second wait), so the
    // dismissal falls on the first pass at or after the time-out.
    const float first = PlayUntil([&] { return behind->dismissed == 1; }, 20.0f);
    EXPECT_GE(first, 15.0f);
    EXPECT_LE(first, 15.0f + 0.375f + Frame);
    const float second = PlayUntil([&] { return behind->dismissed == 2; }, 20.0f);
    EXPECT_NEAR(second, 15.0f, 0.375f);
    EXPECT_EQ(before->dismissed, 0);
    EXPECT_EQ(refusing->dismissed, 0);
    EXPECT_TRUE(screen->forceHidden.empty());
    const std::string line =
        "[SmokeTest] Dismissable view Popup is shown but was not the top view for 15s. Dismissing.";
    EXPECT_THAT(log.Warnings(), ElementsAre(line, line));
}

// The no-more-levels screen's handler stops the run from inside its own routine: the rest of that
// step still runs, and the run is over.
TEST_F(SmokeTestTest, AHandlerMayStopTheRunFromInsideItsRoutine) {
    auto handler = std::make_shared<PlainViewHandler>();
    bool after = false;
    handler->action = [&](PlainView&) {
        smokeTest->Stop();
        after = true;
    };
    smokeTest->RegisterHandler(handler);
    screen->ShowInstantly(std::make_shared<PlainView>());
    smokeTest->Start(true);
    Play(1.0f);
    EXPECT_TRUE(after);
    EXPECT_EQ(handler->runs, 1);
    EXPECT_FALSE(smokeTest->IsRunning());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_THAT(log.ConsoleMessages().back(), HasSubstr("Stopped. Levels completed: 0"));
}

class FailingInit final : public SmokeTestViewHandler<PlainView> {
public:
    void Init() override { throw System::InvalidOperationException("not ready"); }

protected:
    Fibers::Routine HandleView(std::shared_ptr<PlainView>) override { co_return; }
};

TEST_F(SmokeTestTest, AFailingHandlerInitReachesTheCallerAndNothingRuns) {
    smokeTest->RegisterHandler(std::make_shared<FailingInit>());
    EXPECT_THROW(smokeTest->Start(false), System::InvalidOperationException);
    EXPECT_FALSE(smokeTest->IsRunning());
}

} // namespace SmokeTestRunTest
