/*
 * Drives level session events by hand and checks what four small systems make of them: level
 * progress, board state, streak tracking and live profiling. The event-driven tests build a system
 * over a LevelSessionEvents object, invoke events on it in session order, then read the system's
 * output. The streak test has no events and asks about the session data directly. Session data
 * comes from the shared test support, and Info attaches the level number and file name where a
 * system needs them.
 */
#include "foundation/progressor/ProgressorRepository.h"
#include "game/level_info/LevelInfo.h"
#include "game/level_progress/LevelBoardState.h"
#include "game/level_progress/LevelFlowLiveProfiling.h"
#include "game/level_progress/LevelProgressor.h"
#include "game/level_progress/LevelStreakTrackingClient.h"
#include "services/live_profiling/LiveProfilerHooks.h"
#include "tests/game/level_rewards/LevelRewardsTestSupport.h"

#include <gtest/gtest.h>

namespace LevelProgressTest {
namespace {

using namespace Client::LevelProgress;
using namespace LevelRewardsTestSupport;
using KorvaneModules::LevelAbstractions::LevelSessionEvents;

// The values are filled in first because LevelInfo takes them all at construction.
std::shared_ptr<Client::LevelSessionClient::LevelInfo> Info(std::int32_t number, std::string filename) {
    Client::LevelSessionClient::LevelInfo::Values values;
    values.HumanLevelNumber = number;
    values.LevelFilename = std::move(filename);
    return std::make_shared<Client::LevelSessionClient::LevelInfo>(values);
}

TEST(LevelProgressorTest, OneUnitOfLevelsProgressPerCompletedLevel) {
    auto events = std::make_shared<LevelSessionEvents>();
    auto repository = std::make_shared<KorvaneModules::Progressor::ProgressorRepository>();
    ProgressorClientSystem system(repository, events);
    auto progressor = repository->Get("Levels");
    ASSERT_EQ(progressor->Type(), "Levels");
    std::vector<std::int32_t> progress;
    // The callback writes to progress by reference, so the vector is declared first and outlives
    // this handle.
    auto subscription =
        progressor->ProgressChanged().Subscribe([&](std::int32_t amount) { progress.push_back(amount); });

    // Of these three events only the completed final result counts. The lost result and the
    // attempt start, even with data made as completed, add nothing, so the list stays at a single
    // 1.
    events->InvokeFinalResult(Session(true));
    events->InvokeFinalResult(Session(false));
    events->InvokeAttemptStarted(Session(true));
    EXPECT_EQ(progress, (std::vector<std::int32_t>{1}));
}

TEST(LevelBoardStateTest, RealValuesOnlyFromTheAttemptsEndUntilTheSessionEnds) {
    auto events = std::make_shared<LevelSessionEvents>();
    LevelBoardStateAccessSystemComposer system(events);
    const auto& provider = *system.levelBoardStateProvider;
    auto data = Session(true);
    EXPECT_EQ(provider.GetBoardState(), LevelBoardState::NoActiveBoard) << "no session";

    events->InvokeSessionStarted(data);
    // Starting an attempt is not enough to expose board values; they appear once EndAttempt has
    // run.
    events->InvokeAttemptStarted(data);
    EXPECT_EQ(provider.GetBoardState(), LevelBoardState::NoActiveBoard) << "during the attempt";

    EndAttempt(*data, 7, 2);
    EXPECT_EQ(provider.GetBoardState(), (LevelBoardState{true, 7, 2, true})) << "in the won flow";

    // After this event the 7 and 2 must be gone, so a later reader cannot take them for a live
    // board.
    events->InvokeSessionEnded(data);
    EXPECT_EQ(provider.GetBoardState(), LevelBoardState::NoActiveBoard);
}

TEST(LevelStreakTrackingClientTest, TheHumanNumberComesFromTheLevelInfo) {
    LevelStreakTrackingClientSystemComposer system;
    auto data = Session(false);
    // Without a LevelInfo in the session's custom data the answer is -1. Adding one to the same
    // session changes the answer, so the lookup happens on each call.
    EXPECT_EQ(system.levelSessionDataForLevelStreakTracking->GetHumanLevelNumber(*data), -1);
    data->AddCustomData(Info(12, "level_012"));
    EXPECT_EQ(system.levelSessionDataForLevelStreakTracking->GetHumanLevelNumber(*data), 12);
}

// Turns each call into one line of text, so that order and arguments are checked together by
// comparing a single vector. An empty unique part shows as [].
class RecordingSampler final : public KorvaneModules::LiveProfiling::ILiveProfilerSampler {
public:
    void BeginSample(const std::string& id, const std::string& trigger, const std::string& context,
                     const std::string& unique) override {
        lines.push_back("begin " + id + " " + trigger + " " + context + " [" + unique + "]");
    }
    void EndSample(const std::string& id, const std::string& unique) override {
        lines.push_back("end " + id + " [" + unique + "]");
    }
    std::vector<std::string> lines;
};

TEST(LevelFlowLiveProfilingTest, EachAttemptIsOneSampleNamedByItsLevel) {
    auto sampler = std::make_shared<RecordingSampler>();
    KorvaneModules::LiveProfiling::LiveProfilerHooks::Install(sampler);
    auto events = std::make_shared<LevelSessionEvents>();
    {
        ClientLiveProfilingSystemComposer system(events);
        auto data = Session(true);
        data->AddCustomData(Info(12, "level_012"));
        events->InvokeSessionStarted(data);
        events->InvokeAttemptStarted(data);
        events->InvokeFinalResult(data);
    }
    // The installed sampler is not tied to this test's scope, so it is taken out before the test
    // finishes.
    KorvaneModules::LiveProfiling::LiveProfilerHooks::Install(nullptr);
    // The begin line carries 12 as trigger and level_012 as context, both from the LevelInfo. The
    // session start adds no line of its own, and the final result closes the sample.
    EXPECT_EQ(sampler->lines,
              (std::vector<std::string>{"begin LevelAttempt 12 level_012 []", "end LevelAttempt []"}));
}

} // namespace
} // namespace LevelProgressTest
