/*
 * Drives a Player frame by frame and compares the recorded call sequence with the expected one.
 * Recorder components and frame hooks append to a log, so a single list shows how behaviour
 * callbacks, fixed steps and hooks interleave. Later tests cover the static Application state:
 * quitting, pause, focus and opened URLs. A test constructs its Player before creating objects,
 * and clears the log when the Awake and OnEnable entries from set-up are not of interest.
 */
#include "platform/engine/player/Player.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Time.h"
#include "tests/platform/engine/core/Recorder.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace PlayerTest {

namespace {

using Engine::FramePoint;
using Engine::GameObject;
using Engine::Player;
using EngineTest::CallLog;
using EngineTest::Recorder;
using testing::ElementsAre;

// For tests about the variable-rate callbacks: no fixed step gets in the way.
void NoFixedSteps() {
    // The tests that call this advance a few hundredths of a second in total, far short of 100, so
    // no FixedUpdate entry appears in their logs.
    Engine::Time::SetFixedDeltaTime(100.0f);
}

TEST(PlayerTest, OneFrameRunsCallbacksAndHooksInOrder) {
    Player player;
    auto log = std::make_shared<CallLog>();
    // The returned subscription has to be kept in a variable, because the hook stops running once
    // its subscription is gone.
    auto fixed = player.AddHook(FramePoint::FixedStep, [&] { log->push_back("hook.FixedStep"); });
    auto afterUpdate = player.AddHook(FramePoint::AfterUpdate, [&] { log->push_back("hook.AfterUpdate"); });
    auto afterLate =
        player.AddHook(FramePoint::AfterLateUpdate, [&] { log->push_back("hook.AfterLateUpdate"); });
    auto end = player.AddHook(FramePoint::EndOfFrame, [&] { log->push_back("hook.EndOfFrame"); });
    GameObject::Create("a")->AddComponent<Recorder>(log, "a");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // Step.
    EXPECT_THAT(*log, ElementsAre("a.Awake", "a.OnEnable"));
    log->clear();

    player.Step(0.04);
    // The 0.04 s frame holds two fixed steps, and the FixedStep hook follows each of them rather
    // than running once after both. Start precedes even the first FixedUpdate.
    EXPECT_THAT(*log, ElementsAre("a.Start", "a.FixedUpdate", "hook.FixedStep", "a.FixedUpdate",
                                  "hook.FixedStep", "a.Update", "hook.AfterUpdate", "a.LateUpdate",
                                  "hook.AfterLateUpdate", "hook.EndOfFrame"));
    log->clear();
    player.Step(0.01);
    // Another 0.01 s is too little for a further fixed step, so the frame goes straight to Update.
    EXPECT_THAT(*log, ElementsAre("a.Update", "hook.AfterUpdate", "a.LateUpdate", "hook.AfterLateUpdate",
                                  "hook.EndOfFrame"));
}

TEST(PlayerTest, HooksRunByOrderThenSubscriptionAndStopWhenTheSubscriptionDies) {
    Player player;
    std::vector<std::string> log;
    // Added first but with order 10, so it runs after the two hooks below that keep the default
    // order.
    auto late = player.AddHook(
        FramePoint::AfterUpdate, [&] { log.push_back("late"); }, 10);
    auto first = player.AddHook(FramePoint::AfterUpdate, [&] { log.push_back("first"); });
    auto second = player.AddHook(FramePoint::AfterUpdate, [&] { log.push_back("second"); });
    player.Step(0.016);
    EXPECT_THAT(log, ElementsAre("first", "second", "late"));

    log.clear();
    // A hook that drops another one mid-frame: the dropped one is not called afterwards.
    Engine::Subscription victim = player.AddHook(
        FramePoint::AfterUpdate, [&] { log.push_back("victim"); }, 20);
    // Order 15 places this between late (10) and victim (20), so victim is still due in the same
    // frame when its subscription is reset. The killer logs nothing, which is why the expected
    // list holds just two entries.
    auto killer = player.AddHook(
        FramePoint::AfterUpdate, [&] { victim.Reset(); }, 15);
    first.Reset();
    player.Step(0.016);
    EXPECT_THAT(log, ElementsAre("second", "late"));
}

TEST(PlayerTest, StartRunsOnceBeforeTheFirstUpdateAndWaitsWhileDisabled) {
    Player player;
    NoFixedSteps();
    auto log = std::make_shared<CallLog>();
    auto* a = GameObject::Create("a")->AddComponent<Recorder>(log, "a");
    a->SetEnabled(false);
    player.Step(0.016);
    EXPECT_THAT(*log, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable")); // no Start while disabled
    log->clear();
    a->SetEnabled(true);
    player.Step(0.016);
    player.Step(0.016);
    // Enabling calls OnEnable at once, while the pending Start runs in the next frame ahead of
    // Update. Two frames are stepped to show that Start is not repeated.
    EXPECT_THAT(*log,
                ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
}

TEST(PlayerTest, BehaviourAddedDuringUpdateStartsNextFrame) {
    Player player;
    NoFixedSteps();
    auto log = std::make_shared<CallLog>();
    auto* a = GameObject::Create("a")->AddComponent<Recorder>(log, "a");
    a->actions["Update"] = [log](Recorder& self) {
        // Without this removal the second frame would add one more recorder and put extra Awake
        // and OnEnable entries in its log.
        self.actions.erase("Update");
        self.gameObject()->AddComponent<Recorder>(log, "b");
    };
    log->clear();
    player.Step(0.016);
    // The new behaviour wakes in the middle of a's Update, yet gets neither Update nor LateUpdate
    // in this frame.
    EXPECT_THAT(*log, ElementsAre("a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"));
    log->clear();
    player.Step(0.016);
    // Pending Starts run before the frame's first Update, so b.Start comes ahead of a.Update.
    EXPECT_THAT(*log, ElementsAre("b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST(PlayerTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    Player player;
    NoFixedSteps();
    auto log = std::make_shared<CallLog>();
    GameObject::Create("a")->AddComponent<Recorder>(log, "a")->actions["Update"] = [](Recorder&) {
        throw std::runtime_error("boom");
    };
    GameObject::Create("b")->AddComponent<Recorder>(log, "b");
    auto hook = player.AddHook(FramePoint::AfterUpdate, [] { throw std::runtime_error("hook"); });
    log->clear();
    TestSupport::LogCapture capture;
    player.Step(0.016);
    // The exception costs a nothing beyond that one call: b still updates, and a still gets its
    // LateUpdate.
    EXPECT_THAT(*log,
                ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
    EXPECT_THAT(capture.WarningsAndErrors(),
                ElementsAre(testing::HasSubstr("boom"), testing::HasSubstr("hook")));
}

TEST(PlayerTest, QuitEndsTheRunAfterTheFrame) {
    Player player;
    auto log = std::make_shared<CallLog>();
    auto* a = GameObject::Create("a")->AddComponent<Recorder>(log, "a");
    int quittingRaised = 0;
    auto quitting = Engine::Application::quitting().Subscribe([&] { ++quittingRaised; });
    a->actions["Update"] = [](Recorder&) { Engine::Application::Quit(3); };
    // Run returns the number of frames it ran: Quit is called in the first Update, so 1 of the 10
    // allowed.
    EXPECT_EQ(player.Run(10, 0.016), 1);
    EXPECT_FALSE(player.isRunning());
    EXPECT_FALSE(Engine::Application::isPlaying());
    EXPECT_EQ(Engine::Application::exitCode(), 3);
    EXPECT_EQ(log->back(), "a.Quit");
    EXPECT_EQ(quittingRaised, 1);
    player.Step(0.016); // nothing more happens
    EXPECT_EQ(log->back(), "a.Quit");
}

TEST(PlayerTest, PauseAndFocusReachBehavioursAndSubscribersOnChangeOnly) {
    Player player;
    auto log = std::make_shared<CallLog>();
    GameObject::Create("a")->AddComponent<Recorder>(log, "a");
    std::vector<bool> paused;
    auto sub = Engine::Application::pauseChanged().Subscribe([&](bool p) { paused.push_back(p); });
    log->clear();
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(true);
    Engine::Application::SetFocus(false);
    Engine::Application::SetPaused(false);
    // The calls arrive without a Step, and the second SetPaused(true) adds nothing because the
    // state is already paused.
    EXPECT_THAT(*log, ElementsAre("a.Pause", "a.Blur", "a.Resume"));
    EXPECT_THAT(paused, ElementsAre(true, false));
}

TEST(PlayerTest, OpenUrlIsRecordedNotOpened) {
    Player player;
    Engine::Application::OpenURL("https://example.invalid/store");
    EXPECT_THAT(Engine::Application::openedURLs(), ElementsAre("https://example.invalid/store"));
}

TEST(PlayerTest, OnlyOnePlayerAtATime) {
    Player player;
    // The first Player is still alive here. The other tests depend on theirs being destroyed at
    // the end of its scope, or the next construction would throw.
    EXPECT_ANY_THROW(Player second);
}

} // namespace

} // namespace PlayerTest
