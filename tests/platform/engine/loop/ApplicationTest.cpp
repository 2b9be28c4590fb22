#include "platform/engine/loop/Application.h"

#include "tests/support/EngineRestart.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ApplicationTest {

namespace {

using Engine::Application;

// The run's life events are the run's: a game that a restart replaced (or the test before) is not
// called from the new run's quit, pause, focus or link, even while its subscriptions still stand,
// and those end safely after the signals they named are gone.
TEST(ApplicationSignalsTest, ARestartedEngineCallsNoneOfTheOldRunsSubscribers) {
    std::vector<std::string> heard;
    const auto subscribeAll = [&heard](const std::string& run) {
        std::vector<Engine::Subscription> subscriptions;
        subscriptions.push_back(
            Application::quitting().Subscribe([&heard, run] { heard.push_back(run + " quit"); }));
        subscriptions.push_back(Application::pauseChanged().Subscribe(
            [&heard, run](bool paused) { heard.push_back(run + (paused ? " pause" : " resume")); }));
        subscriptions.push_back(Application::focusChanged().Subscribe(
            [&heard, run](bool focused) { heard.push_back(run + (focused ? " focus" : " blur")); }));
        subscriptions.push_back(Application::deepLinkActivated().Subscribe(
            [&heard, run](const std::string& url) { heard.push_back(run + " link " + url); }));
        return subscriptions;
    };
    const auto raiseAll = [] {
        Application::SetPaused(true);
        Application::SetFocus(false);
        Application::ActivateDeepLink("brisevale://a");
        Application::quitting().Raise();
    };

    const auto old = subscribeAll("old");
    raiseAll();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"old pause", "old blur", "old link brisevale://a", "old quit"}));

    heard.clear();
    TestSupport::RestartEngine();
    EXPECT_EQ(Application::quitting().Count(), 0u);
    EXPECT_EQ(Application::pauseChanged().Count(), 0u);
    const auto fresh = subscribeAll("new");
    raiseAll();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"new pause", "new blur", "new link brisevale://a", "new quit"}));
}

} // namespace

} // namespace ApplicationTest
