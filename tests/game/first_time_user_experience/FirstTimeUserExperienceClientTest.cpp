/*
 * Drives the first-time funnel through boot and level session events and checks which analytics
 * events come out, in which order and with which step ids. An AppRun wires the progression, the
 * funnel service and the game's client together, Play raises one session's events, and the
 * recorded events are read back by index. The steps already sent live in the player prefs rather
 * than in the AppRun, so the fixture opens them in a temporary folder, and a new AppRun after
 * Restart behaves like the next launch. The last test needs no prefs, as it checks the step ids
 * and descriptions directly.
 */
#include "game/first_time_user_experience/FirstTimeUserExperienceClient.h"

#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/level_info/LevelInfo.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace FirstTimeUserExperienceClientTest {

using namespace KorvaneModules;
using namespace Client::FirstTimeUserExperienceAnalytics;
using Client::LevelSessionClient::LevelInfo;

// Boot completion is raised only when a test calls BootWasCompleted. Tests that leave the call out
// get no loading step, so their first recorded event is a level's.
class LifeCycle final : public ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground_; }
    Engine::Signal<>& BootCompleted() override { return bootCompleted_; }
    void BootWasCompleted() override { bootCompleted_.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }

private:
    Engine::Signal<> foreground_, bootCompleted_;
};

class Progression final : public MainLevelsProgression::IMainLevelsProgression {
public:
    std::function<void()>& ProgressionChanged() override { return changed_; }
    std::int32_t CurrentLevelIndex() override { return number - 1; }
    std::int32_t CurrentLevelNumber() override { return number; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 100; }
    // One-based, with CurrentLevelIndex one less. Tests change it between sessions to alter the
    // progression reported in the events, independently of the level being played.
    std::int32_t number = 1;

private:
    std::function<void()> changed_;
};

// One run of the app: the real funnel service over the player prefs, and the game's steps.
struct AppRun {
    // The members declared below are already built when this body runs, so the composers can take
    // them. The provider and service composers are locals; only the client composer is kept for
    // the length of the run.
    explicit AppRun(std::shared_ptr<Progression> progression) {
        FirstTimeUserExperienceProgressionProviderSystemComposer provider(std::move(progression));
        KorvaneModules::FirstTimeUserExperienceAnalytics::FirstTimeUserExperienceAnalyticsSystemComposer
            service(analytics, provider.firstTimeUserExperienceProgressionProvider);
        client = std::make_unique<FirstTimeUserExperienceClientSystemComposer>(
            service.firstTimeUserExperienceAnalytics, lifeCycle, sessionEvents);
    }

    // One session of the level, ending in a win or not.
    void Play(std::int32_t level, bool won, bool looping = false) {
        LevelInfo::Values values;
        values.HumanLevelNumber = level;
        values.LevelFilename = "Level" + std::to_string(level);
        values.IsLooping = looping;
        auto session = std::make_shared<LevelSessionRunner::LevelSessionData>(
            "s" + std::to_string(++sessions),
            LevelAbstractions::LevelPlayingContext("main", "regular", "normal"));
        // The level info has to be attached before the first event is raised, because a session
        // without it sends no steps.
        session->AddCustomData(std::make_shared<LevelInfo>(values));
        sessionEvents->InvokeSessionStarted(session);
        sessionEvents->InvokeAttemptStarted(session);
        // The result is set before the final result is raised: the event carries only the session,
        // and the end step's source, levelCompleted or levelFailed, depends on it.
        session->SetCompletedStatus(won);
        sessionEvents->InvokeFinalResult(session);
        sessionEvents->InvokeSessionEnded(session);
    }

    // A missing index throws from at(), and an event of another type throws from the reference
    // cast, so a wrong event fails the test instead of being misread.
    const FirstTimeUserExperienceFunnelEvent& Sent(std::size_t index) const {
        return dynamic_cast<const FirstTimeUserExperienceFunnelEvent&>(*analytics->events.at(index));
    }
    const FirstTimeUserExperienceFunnelLevelEvent& SentLevel(std::size_t index) const {
        return dynamic_cast<const FirstTimeUserExperienceFunnelLevelEvent&>(*analytics->events.at(index));
    }

    std::shared_ptr<Analytics::RecordingAnalytics> analytics =
        std::make_shared<Analytics::RecordingAnalytics>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<LevelAbstractions::LevelSessionEvents> sessionEvents =
        std::make_shared<LevelAbstractions::LevelSessionEvents>();
    // Declared after the life cycle and session events it was given, so it is destroyed before
    // this run lets go of them.
    std::unique_ptr<FirstTimeUserExperienceClientSystemComposer> client;
    int sessions = 0;
};

class FunnelStepsTest : public ::testing::Test {
protected:
    // The store must be open before it can be cleared. Clearing it leaves no step marked as sent,
    // so every test begins as a first launch.
    void SetUp() override {
        Engine::PlayerPrefs::Open(temp.Path());
        Engine::PlayerPrefs::DeleteAll();
        KorvanePlayerPrefs::Initialize("funnel-steps-secret");
    }
    void TearDown() override { Engine::PlayerPrefs::Close(); }
    // The prefs as the next run finds them on disk.
    void Restart() {
        // Saving comes before closing, so what the first run recorded is in the folder when Open
        // reads it again. Nothing is deleted here, unlike in SetUp.
        Engine::PlayerPrefs::Save();
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::Open(temp.Path());
    }

    TestSupport::TempFolder temp;
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
};

TEST_F(FunnelStepsTest, AFirstRunSendsLoadingThenLevelOneStartedAndWon) {
    AppRun run(progression);
    run.lifeCycle->BootWasCompleted();
    run.Play(1, true);

    ASSERT_EQ(run.analytics->events.size(), 3u);
    EXPECT_EQ(run.Sent(0).EventName(), "ftueFunnel");
    // The previous step ids form a chain across both event types: 0 before the loading step, then
    // 101, then 201001.
    EXPECT_EQ(run.Sent(0).StepID, 101);
    EXPECT_EQ(run.Sent(0).StepDescription, "First load screen ended");
    EXPECT_EQ(run.Sent(0).SourceEvent, "");
    EXPECT_EQ(run.Sent(0).PreviousStepID, 0);

    const auto& started = run.SentLevel(1);
    EXPECT_EQ(started.EventName(), "ftueFunnelLevels");
    EXPECT_EQ(started.StepID, 201001);
    EXPECT_EQ(started.StepDescription, "Start level #1");
    EXPECT_EQ(started.SourceEvent, "levelStarted");
    EXPECT_EQ(started.PreviousStepID, 101);
    EXPECT_EQ(started.LevelType, "regular");
    EXPECT_EQ(started.LevelFileName, "Level1");
    // No attempt has a result when the level starts, so the start event reports false even though
    // this session is won later.
    EXPECT_EQ(started.FirstAttemptWon, false);

    const auto& ended = run.SentLevel(2);
    EXPECT_EQ(ended.StepID, 202001);
    EXPECT_EQ(ended.StepDescription, "End level #1");
    EXPECT_EQ(ended.SourceEvent, "levelCompleted");
    EXPECT_EQ(ended.PreviousStepID, 201001);
    EXPECT_EQ(ended.FirstAttemptWon, true);
    EXPECT_EQ(ended.UserProgression, 1);
}

TEST_F(FunnelStepsTest, ALevelsStepsGoOutOnceAndTheEndReportsTheFirstResult) {
    AppRun run(progression);
    // Three sessions raise three starts and three results, but only the first of each is sent. The
    // win in the third session therefore goes unreported, and the end step keeps the first loss.
    run.Play(3, false);
    run.Play(3, false);
    run.Play(3, true);
    ASSERT_EQ(run.analytics->events.size(), 2u);
    EXPECT_EQ(run.SentLevel(0).StepID, 201003);
    EXPECT_EQ(run.SentLevel(1).StepID, 202003);
    EXPECT_EQ(run.SentLevel(1).SourceEvent, "levelFailed");
    EXPECT_EQ(run.SentLevel(1).FirstAttemptWon, false);
}

TEST_F(FunnelStepsTest, ASecondRunOfTheAppSendsNothingAlreadySent) {
    {
        // The inner scope destroys the first run before Restart closes the prefs, so the two runs
        // do not overlap.
        AppRun first(progression);
        first.lifeCycle->BootWasCompleted();
        first.Play(1, true);
    }
    Restart();
    AppRun second(progression);
    second.lifeCycle->BootWasCompleted();
    second.Play(1, true);
    EXPECT_TRUE(second.analytics->events.empty());
    // The progression is moved to 3 while level 2 is played, which shows that UserProgression
    // comes from the provider and not from the session's level.
    progression->number = 3;
    second.Play(2, true);
    ASSERT_EQ(second.analytics->events.size(), 2u);
    // The second run has sent nothing before this, so 202001, the end of level 1, must have come
    // from the prefs written by the first run.
    EXPECT_EQ(second.SentLevel(0).PreviousStepID, 202001);
    EXPECT_EQ(second.SentLevel(0).UserProgression, 3);
}

TEST_F(FunnelStepsTest, LoopingLevelsAndSessionsWithoutLevelInfoSendNothing) {
    AppRun run(progression);
    // This session has its level info and would otherwise send a start and an end; the looping
    // flag alone holds them back.
    run.Play(150, true, /*looping=*/true);
    // No custom data is added, so the handlers must cope with a missing LevelInfo both at the
    // attempt's start and at its result.
    auto bare = std::make_shared<LevelSessionRunner::LevelSessionData>(
        "bare", LevelAbstractions::LevelPlayingContext("", "", ""));
    run.sessionEvents->InvokeAttemptStarted(bare);
    run.sessionEvents->InvokeFinalResult(bare);
    EXPECT_TRUE(run.analytics->events.empty());
}

TEST(FunnelStepIdTest, TheLevelNumberTakesAtLeastThreeDigits) {
    using Steps = FirstTimeUserExperienceSteps;
    // The id is the step's number followed by the level, padded to three digits: 201 and 7 give
    // 201007. Longer levels keep all their digits, so 202 and 1234 give 2021234. For 12345678 the
    // joined number would be 20212345678, above the 32-bit maximum of 2147483647, so the result is
    // held at that maximum.
    EXPECT_EQ(FirstTimeUserExperienceStepsInfo::GetLevelStepId(Steps::LevelStarted, 7), 201007);
    EXPECT_EQ(FirstTimeUserExperienceStepsInfo::GetLevelStepId(Steps::LevelStarted, 45), 201045);
    EXPECT_EQ(FirstTimeUserExperienceStepsInfo::GetLevelStepId(Steps::LevelEnded, 999), 202999);
    EXPECT_EQ(FirstTimeUserExperienceStepsInfo::GetLevelStepId(Steps::LevelEnded, 1234), 2021234);
    EXPECT_EQ(FirstTimeUserExperienceStepsInfo::GetLevelStepId(Steps::LevelEnded, 99999), 20299999);
    EXPECT_EQ(FirstTimeUserExperienceStepsInfo::GetLevelStepId(Steps::LevelEnded, 12345678), INT32_MAX);

    const FirstTimeUserExperienceStepsInfo info;
    // Source event 9 has no name and yields an empty string instead of failing. The last argument
    // comes back as skipped.
    const auto unknown = info.CreateLevelStepInfo(
        Steps::LevelEnded, static_cast<FirstTimeUserExperienceSourceEventType>(9), 4, true);
    EXPECT_EQ(unknown.sourceEvent, "");
    EXPECT_TRUE(unknown.skipped);
    EXPECT_EQ(info.CreateStepInfo(static_cast<Steps>(150), false).stepDescription, "");
}

} // namespace FirstTimeUserExperienceClientTest
