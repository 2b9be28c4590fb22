#include "platform/android/NativeDialogs.h"

#include "tests/support/EngineRestart.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace NativeDialogsTest {

namespace {

using Android::NativeDialogs;

// An alert and the answers to it are the run's: a restarted game's alert is answered to that game
// alone, even while the old game's subscriptions still stand.
TEST(NativeDialogsTest, AnAlertIsAnsweredOnlyToTheRunThatShowedIt) {
    std::vector<std::string> heard;
    const auto subscribe = [&heard](const std::string& run) {
        std::vector<Engine::Subscription> subscriptions;
        subscriptions.push_back(NativeDialogs::ButtonClicked().Subscribe(
            [&heard, run](const std::string& button) { heard.push_back(run + " " + button); }));
        subscriptions.push_back(NativeDialogs::AlertCancelled().Subscribe(
            [&heard, run] { heard.push_back(run + " cancelled"); }));
        return subscriptions;
    };
    const auto old = subscribe("old");
    NativeDialogs::ShowAlert("Offline", "No connection", "Retry");
    TestSupport::RestartEngine();
    EXPECT_FALSE(NativeDialogs::Pending().has_value());

    const auto fresh = subscribe("new");
    NativeDialogs::ShowAlert("Offline", "No connection", "Retry", "Later");
    ASSERT_TRUE(NativeDialogs::Pending().has_value());
    NativeDialogs::Click("Retry");
    EXPECT_FALSE(NativeDialogs::Pending().has_value());
    NativeDialogs::ShowAlert("Offline", "No connection", "Retry");
    NativeDialogs::Cancel();
    EXPECT_EQ(heard, (std::vector<std::string>{"new Retry", "new cancelled"}));
}

} // namespace

} // namespace NativeDialogsTest
