/*
 * Runs whole level sessions through the real session runner and checks the analytics events that
 * the logger records. World holds the logger with its collaborators and the script of the next
 * session: whether the player goes on, the level info, the actions, the attempt record and the
 * result. Its registered factories turn that script into a fake pre-attempt and a fake attempt
 * when a session asks for them. RunSession steps the session in a manual fiber to its end, during
 * which the attempt performs one action per frame. Tests then read the recorded events by position
 * and type.
 */
#include "game/level_analytics/LevelAnalyticsLogger.h"

#include "core/fibers/Fiber.h"
#include "economy/boosters/BoosterModel.h"
#include "economy/boosters/BoosterSelection.h"
#include "game/attempt_record/MainLevelsAttemptCustomSessionData.h"
#include "game/gameboard_core/core/ILevelBoardStateReader.h"
#include "game/level_analytics/ILevelAnalyticsBoosters.h"
#include "game/level_analytics/LevelEvents.h"
#include "game/level_end_flow/ContinueServices.h"
#include "game/level_info/LevelInfo.h"
#include "levels/abstractions/LevelAbstractionsSystem.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace LevelAnalyticsLoggerTest {

using namespace KorvaneModules;
using namespace KorvaneModules::LevelAbstractions;
using namespace KorvaneModules::LevelSessionRunner;
using namespace Client::LevelAnalytics;
using Client::LevelSessionClient::LevelInfo;
namespace LevelEndFlow = Client::LevelEndFlow;

// The counters are plain fields that BuyContinue sets, so the logger sees the board as it stands
// when the continue is bought. The other queries always answer 0.
class Board final : public BrisevaleGameboardGameCore::ILevelBoardStateReader {
public:
    std::int32_t GetMovesLeft() override { return movesLeft; }
    std::int32_t GetMovesUsed() override { return movesUsed; }
    std::int32_t GetMovesAddedBySource(const std::string&) override { return 0; }
    std::int32_t GetBoostersLeftOnBoard() override { return 0; }
    std::int32_t movesLeft = 0;
    std::int32_t movesUsed = 0;
};

// The interface hands out the abstract types, while the public fields keep the concrete ones,
// through which tests select boosters and raise activations.
class TestBoosters final : public ILevelAnalyticsBoosters {
public:
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> Selector() override { return selector; }
    std::shared_ptr<KorvaneModules::Boosters::IBoosterEvents> Events() override { return events; }
    std::shared_ptr<KorvaneModules::Boosters::BoosterSelector> selector =
        std::make_shared<KorvaneModules::Boosters::BoosterSelector>();
    std::shared_ptr<KorvaneModules::Boosters::BoosterEvents> events =
        std::make_shared<KorvaneModules::Boosters::BoosterEvents>();
};

class ContinueSettings final : public LevelEndFlow::IContinueConfigRetriever {
public:
    ContinueSettings() {
        // One reward of 5 moves per continue, the figure behind the expected sums: one purchase
        // gives 5 and two give 10.
        auto reward = std::make_shared<LevelEndFlow::DefaultOutOfMovesContinueRewardData>();
        reward->MovesToAdd = 5;
        config->ContinueReward.push_back(reward);
    }
    std::shared_ptr<const LevelEndFlow::ContinueConfig> GetConfig() override { return config; }
    std::shared_ptr<LevelEndFlow::ContinueConfig> config = std::make_shared<LevelEndFlow::ContinueConfig>();
};

// The capitals matter: the events are expected to carry main, regular and hard, which shows that
// the session lower-cases the context.
class Extractor final : public ILevelContextExtractor {
public:
    LevelPlayingContext ExtractContext(const std::shared_ptr<ILevelProxy>&) override {
        return {"Main", "Regular", "Hard"};
    }
};

struct World;

// What the player does in one step of an attempt.
using Action = std::function<void(World&)>;

// The pre-level view: the level info is attached, then the player goes on or backs out.
class PreAttempt final : public IPreAttemptRunner {
public:
    PreAttempt(bool play, LevelInfo::Values info) : play_(play), info_(std::move(info)) {}
    Fibers::Routine Run(std::shared_ptr<ILevelProxy>, std::shared_ptr<ILevelSessionDataAccess> access,
                        ResultBox<PreAttemptResult> result) override {
        // Attached before the decision to play, so the info is in the session's data even when the
        // player backs out.
        access->AddCustomData(std::make_shared<LevelInfo>(info_));
        // When the player backs out the box is left untouched, and the session ends without an
        // attempt.
        if (play_) result->value = PreAttemptResult::ContinueToLevel;
        co_return;
    }

private:
    bool play_;
    LevelInfo::Values info_;
};

// The attempt: one action per frame, then the attempt record and the result.
class Attempt final : public IAttemptRunner {
public:
    Attempt(World& world, std::vector<Action> actions, LevelSessionResult result,
            std::shared_ptr<MainLevelsAttemptCustomSessionData> record)
        : world_(world), actions_(std::move(actions)), result_(result), record_(std::move(record)) {}
    std::function<void()>& ContinueAttemptActivated() override { return continueActivated; }
    Fibers::Routine RunAttempt(std::shared_ptr<ILevelProxy>, std::shared_ptr<ILevelSessionDataAccess> access,
                               ResultBox<LevelSessionResult> result) override {
        // RunAttempt is not a coroutine itself; it returns the routine of Play. Play is static and
        // takes the access and the result by value, so that both live in the coroutine's frame
        // across the yields.
        return Play(this, std::move(access), std::move(result));
    }
    Fibers::Routine RunPostAttempt(std::shared_ptr<ILevelProxy>, std::shared_ptr<ILevelSessionDataAccess>,
                                   LevelSessionResult) override {
        co_return;
    }
    std::function<void()> continueActivated;

private:
    static Fibers::Routine Play(Attempt* self, std::shared_ptr<ILevelSessionDataAccess> access,
                                ResultBox<LevelSessionResult> result);
    World& world_;
    std::vector<Action> actions_;
    LevelSessionResult result_;
    std::shared_ptr<MainLevelsAttemptCustomSessionData> record_;
};

// Accepts every context and builds a runner anew on each Create, so no session reuses the state of
// an earlier one.
template <class T> class OneRunner final : public IContextBasedRunnerFactory<T> {
public:
    explicit OneRunner(std::function<std::shared_ptr<T>()> make) : make_(std::move(make)) {}
    bool IsContextValid(const std::shared_ptr<ILevelProxy>&, const LevelPlayingContext&) override {
        return true;
    }
    std::shared_ptr<T> Create(const std::shared_ptr<ILevelProxy>&, const LevelPlayingContext&) override {
        return make_();
    }

private:
    std::function<std::shared_ptr<T>()> make_;
};

struct World {
    World() {
        // The continue count is composed before the logger, as the container does.
        continueCount = std::make_shared<LevelEndFlow::ContinueCountState>(abstractions.levelSessionEvents);
        logger = std::make_unique<LevelAnalyticsLogger>(LevelAnalyticsDependencies{
            abstractions.levelSessionEvents, analytics, boosters, board, continueEvents,
            std::make_shared<LevelEndFlow::ContinueRewardDataGetter>(continueConfig), reason, continueCount});
        // The lambda reads play and info when a session creates its runner, not now, so a test can
        // change the script between sessions. It captures this, so a World must stay at its
        // address once built.
        runners.contextBasedPreAttemptFactoryRegistry->Register(
            std::make_shared<OneRunner<IPreAttemptRunner>>(
                [this] { return std::make_shared<PreAttempt>(play, info); }));
        runners.contextBasedAttemptRunnerFactoryRegistry->Register(
            std::make_shared<OneRunner<IAttemptRunner>>(
                [this] { return std::make_shared<Attempt>(*this, actions, result, record); }));
    }

    // Fails if the session is still going after 100 steps instead of hanging. An attempt with
    // three actions yields four times, far below that limit. The assertion returns from this
    // helper alone; the calling test goes on.
    void RunSession() {
        auto sessionResult = std::make_shared<Fibers::EnumeratorResult<LevelSessionResult>>();
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(runners.levelSessionRunnerFactory->Create()->Run(nullptr, sessionResult));
        for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i)
            fiber.Step();
        ASSERT_TRUE(fiber.IsTerminated());
    }

    // Actions of the attempt.
    static Action UseBooster() {
        return [](World& w) { w.boosters->events->NotifyBoosterActivated(nullptr); };
    }
    static Action BuyContinue(std::int32_t movesUsed, std::int32_t movesLeft) {
        // Captures the two counts by value, since the action runs long after BuyContinue has
        // returned.
        return [=](World& w) {
            // The board has to be up to date before the notifications below, because the continued
            // event reports its counts.
            w.board->movesUsed = movesUsed;
            w.board->movesLeft = movesLeft;
            w.continueEvents->NotifyContinuePurchased();
            // Calls whatever the session put into the attempt's callback; World's attempt pointer
            // is set by then because Play assigns it before its first action.
            w.attempt->continueActivated();
        };
    }

    // A wrong index or event type throws, which fails the test at once with the reason. The
    // reference points to an event owned by the recording, so it stays usable while later events
    // are added.
    template <class T> const T& Logged(std::size_t index) const {
        const auto* event = dynamic_cast<const T*>(analytics->events.at(index).get());
        if (event == nullptr)
            throw std::runtime_error("event " + std::to_string(index) + " has another type");
        return *event;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->events)
            names.push_back(event->EventName());
        return names;
    }

    LevelAbstractionsSystem abstractions;
    LevelSessionRunnerSystem runners{abstractions.levelSessionEventsInvoker, std::make_shared<Extractor>()};
    std::shared_ptr<Analytics::RecordingAnalytics> analytics =
        std::make_shared<Analytics::RecordingAnalytics>();
    std::shared_ptr<TestBoosters> boosters = std::make_shared<TestBoosters>();
    std::shared_ptr<Board> board = std::make_shared<Board>();
    std::shared_ptr<LevelEndFlow::ContinueEvents> continueEvents =
        std::make_shared<LevelEndFlow::ContinueEvents>();
    std::shared_ptr<ContinueSettings> continueConfig = std::make_shared<ContinueSettings>();
    std::shared_ptr<LevelEndFlow::AskForContinueReasonState> reason =
        std::make_shared<LevelEndFlow::AskForContinueReasonState>();
    std::shared_ptr<LevelEndFlow::ContinueCountState> continueCount;
    // Declared after the systems and fakes that feed it, so it goes before them when World is
    // destroyed.
    std::unique_ptr<LevelAnalyticsLogger> logger;

    // The next session's script.
    bool play = true;
    LevelInfo::Values info = [] {
        LevelInfo::Values values;
        values.HumanLevelNumber = 12;
        values.LevelFilename = "Level0012";
        values.DatabaseRevision = 3;
        values.ConsecutiveWinsAtLevelStart = 2;
        // Exactly representable as a float, so the comparison with the double 1.5 below holds
        // without a tolerance.
        values.ExpectedAttempts = 1.5f;
        values.AttemptNumber = 1;
        values.MovesAdjusted = -2;
        values.MovesAdjustmentPerId = "dda:-2";
        return values;
    }();
    // Copied into each attempt, so the same list is played again by the next session unless the
    // test replaces it.
    std::vector<Action> actions;
    LevelSessionResult result = LevelSessionResult::Won;
    // Left null, the attempt ends without a record, which is a case of its own.
    std::shared_ptr<MainLevelsAttemptCustomSessionData> record;
    // Not owned: it is set when an attempt begins and never cleared, so only actions of the
    // running attempt may use it.
    Attempt* attempt = nullptr;
};

// Defined after World because it needs the members of that type, which is only declared where
// Attempt is written.
Fibers::Routine Attempt::Play(Attempt* self, std::shared_ptr<ILevelSessionDataAccess> access,
                              ResultBox<LevelSessionResult> result) {
    self->world_.attempt = self;
    for (const Action& action : self->actions_) {
        // The yield comes before the action, so the first action runs one frame into the attempt,
        // after the session has started it.
        co_yield nullptr;
        action(self->world_);
    }
    co_yield nullptr;
    // The record goes in before the routine ends, since the session's end event is filled from it.
    if (self->record_ != nullptr) access->AddCustomData(self->record_);
    result->value = self->result_;
}

// The integers are told apart by position alone: 73, 7, 13, 0 means 73 seconds, 7 moves left, 13
// used and none from continues. Swapping two would still compile.
std::shared_ptr<MainLevelsAttemptCustomSessionData> Record(LevelSessionResult result, std::string reason,
                                                           std::int32_t seconds, std::int32_t movesLeft,
                                                           std::int32_t movesUsed,
                                                           std::int32_t continueMoves) {
    return std::make_shared<MainLevelsAttemptCustomSessionData>(result, std::move(reason), seconds, movesLeft,
                                                                movesUsed, continueMoves, 1);
}

// The named parameter of a logged event, null when it has no value.
JSON::Value Param(const KorvaneAnalytics::AnalyticsEvent& event, const std::string& name) {
    for (const auto& parameter : event.Parameters())
        if (parameter.name == name) return parameter.value;
    // A missing name is a failure, whereas a parameter that is present without a value comes back
    // as null quietly; the missing-record case depends on that difference.
    ADD_FAILURE() << event.EventName() << " has no parameter " << name;
    return {};
}

TEST(LevelAnalyticsLoggerTest, AWonLevelLogsStartedAndCompletedWithTheBoosterCountsAndTheLevelDescription) {
    World world;
    // Both sources count: one normal and one free selection make 2 pre-game boosters, reported by
    // the start and the end alike.
    world.boosters->selector->Select("Bomb", KorvaneModules::Boosters::BoosterSelectionSource::Normal);
    world.boosters->selector->Select("Rocket", KorvaneModules::Boosters::BoosterSelectionSource::Free);
    world.actions = {World::UseBooster()};
    world.record = Record(LevelSessionResult::Won, "", 73, 7, 13, 0);
    world.RunSession();

    ASSERT_EQ(world.Names(), (std::vector<std::string>{"levelStarted", "levelCompleted"}));
    const auto& started = world.Logged<LevelStartedEvent>(0);
    const auto& completed = world.Logged<LevelCompletedEvent>(1);
    EXPECT_EQ(started.PreGameBoostersUsed, 2);
    EXPECT_EQ(completed.PreGameBoostersUsed, 2);
    EXPECT_EQ(completed.InGameBoostersUsed, 1);
    EXPECT_FALSE(started.LevelSessionId.empty());
    EXPECT_EQ(completed.LevelSessionId, started.LevelSessionId);

    // The common parameters, in their order, with the context lower-cased by the session.
    const auto parameters = started.Parameters();
    const std::vector<std::pair<std::string, JSON::Value>> expected = {
        {"LevelSessionId", JSON::Value(started.LevelSessionId)},
        {"LevelType", JSON::Value(std::string("regular"))},
        {"Difficulty", JSON::Value(std::string("hard"))},
        {"FlowContext", JSON::Value(std::string("main"))},
        {"LevelNumber", JSON::Value(std::int32_t{12})},
        {"LevelFilename", JSON::Value(std::string("Level0012"))},
        {"IsLooping", JSON::Value(false)},
        {"LevelDatabaseRevision", JSON::Value(std::int32_t{3})},
        {"ConsecutiveWinsAtLevelStart", JSON::Value(std::int32_t{2})},
        {"ExpectedAttempts", JSON::Value(1.5)},
        {"AttemptNumber", JSON::Value(std::int32_t{1})},
        {"PreGameBoostersUsed", JSON::Value(std::int32_t{2})},
        {"TrackId", JSON::Value(std::string("main"))},
        {"SuperMagicEnabled", JSON::Value(false)},
        {"MovesAdjusted", JSON::Value(std::int32_t{-2})},
        {"MovesAdjustmentPerId", JSON::Value(std::string("dda:-2"))},
    };
    // Stops the test on a size mismatch, because the loop indexes both lists up to the expected
    // length.
    ASSERT_EQ(parameters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(parameters[i].name, expected[i].first);
        EXPECT_EQ(parameters[i].value, expected[i].second) << expected[i].first;
        EXPECT_TRUE(parameters[i].required);
    }

    // Every required parameter of the completed event has a value: the level has no clock to run out.
    for (const auto& parameter : completed.Parameters())
        EXPECT_FALSE(parameter.value.IsNull()) << parameter.name;
    EXPECT_EQ(Param(completed, "LevelSecondsPlayed"), JSON::Value(std::int32_t{73}));
    EXPECT_EQ(Param(completed, "TotalTimeInSeconds"), JSON::Value(std::int32_t{73}));
    EXPECT_EQ(Param(completed, "TimeLeftInSeconds"), JSON::Value(std::int32_t{0}));
    EXPECT_EQ(Param(completed, "MovesLeft"), JSON::Value(std::int32_t{7}));
    EXPECT_EQ(Param(completed, "MovesUsed"), JSON::Value(std::int32_t{13}));
    EXPECT_EQ(Param(completed, "ContinuesUsed"), JSON::Value(std::int32_t{0}));
}

TEST(LevelAnalyticsLoggerTest, EachContinueLogsTheBoardAndTheContinuesSoFarWhileTheEndTakesTheBoardsRecord) {
    World world;
    // The booster falls between the purchases, so the first continue reports 0 in-game boosters
    // and the second reports 1.
    world.actions = {World::BuyContinue(20, 0), World::UseBooster(), World::BuyContinue(25, 0)};
    // The board counted 9 moves from continues; the logger's own sum is 10.
    world.record = Record(LevelSessionResult::Lost, "Lost", 95, 0, 30, 9);
    world.result = LevelSessionResult::Lost;
    world.RunSession();

    ASSERT_EQ(world.Names(),
              (std::vector<std::string>{"levelStarted", "levelContinued", "levelContinued", "levelFailed"}));
    const auto& first = world.Logged<LevelContinuedEvent>(1);
    const auto& second = world.Logged<LevelContinuedEvent>(2);
    EXPECT_EQ(first.ContinuesUsed, 1);
    EXPECT_EQ(first.MovesAddedByContinue, 5);
    EXPECT_EQ(first.MovesUsed, 20);
    EXPECT_EQ(first.MovesLeft, 0);
    EXPECT_EQ(first.InGameBoostersUsed, 0);
    EXPECT_EQ(second.ContinuesUsed, 2);
    EXPECT_EQ(second.MovesAddedByContinue, 10);
    EXPECT_EQ(second.MovesUsed, 25);
    EXPECT_EQ(second.InGameBoostersUsed, 1);

    const auto& failed = world.Logged<LevelFailedEvent>(3);
    EXPECT_EQ(failed.FailedReason, "Lost");
    // Taken from the record's 9, while the second continue above reported the logger's own 5 + 5 =
    // 10.
    EXPECT_EQ(failed.MovesAddedByContinue, 9);
    EXPECT_EQ(failed.ContinuesUsed, 2);
    EXPECT_EQ(failed.InGameBoostersUsed, 1);
    EXPECT_EQ(failed.LevelSecondsPlayed, 95);
}

TEST(LevelAnalyticsLoggerTest, TheEndEventFollowsTheOutcomeAndTheAttemptRecord) {
    struct Case {
        const char* name;
        LevelSessionResult result;
        bool withRecord;
        const char* event;
    };
    // The first and third rows share their result and differ only in the record: with it the event
    // is levelAbandoned, without it levelFailed.
    const Case cases[] = {
        {"quit from the pause menu", LevelSessionResult::AbandonedInAttempt, true, "levelAbandoned"},
        {"out of moves, continue declined", LevelSessionResult::Lost, true, "levelFailed"},
        {"no attempt record", LevelSessionResult::AbandonedInAttempt, false, "levelFailed"},
    };
    for (const Case& c : cases) {
        World world;
        world.result = c.result;
        if (c.withRecord)
            world.record = Record(
                c.result, c.result == LevelSessionResult::Lost ? "Lost" : "AbandonedInAttempt", 12, 3, 4, 0);
        world.RunSession();
        ASSERT_EQ(world.analytics->events.size(), 2u) << c.name;
        const auto& ended = *world.analytics->events[1];
        EXPECT_EQ(ended.EventName(), c.event) << c.name;
        // Without the record the end parameters stay unfilled and show as missing.
        EXPECT_EQ(Param(ended, "MovesUsed").IsNull(), !c.withRecord) << c.name;
        EXPECT_EQ(Param(ended, "ContinuesUsed").IsNull(), !c.withRecord) << c.name;
    }
}

TEST(LevelAnalyticsLoggerTest, BackingOutBeforeTheAttemptLogsNothingAndARetryIsANewSession) {
    World world;
    world.play = false;
    world.RunSession();
    EXPECT_TRUE(world.analytics->events.empty());

    world.play = true;
    world.result = LevelSessionResult::Lost;
    world.record = Record(LevelSessionResult::Lost, "Lost", 10, 0, 20, 0);
    world.RunSession();
    world.info.AttemptNumber = 2;
    world.RunSession();
    ASSERT_EQ(world.Names(),
              (std::vector<std::string>{"levelStarted", "levelFailed", "levelStarted", "levelFailed"}));
    const auto& first = world.Logged<LevelStartedEvent>(0);
    const auto& retry = world.Logged<LevelStartedEvent>(2);
    // Each session gets a new id, even on the same level and with the same World.
    EXPECT_NE(first.LevelSessionId, retry.LevelSessionId);
    EXPECT_EQ(retry.AttemptNumber, first.AttemptNumber + 1);
}

TEST(LevelAnalyticsLoggerTest, CountsStayWithTheirAttemptAndAFailedRewardLookupSkipsOnlyItsMoves) {
    TestSupport::LogCapture logs;
    World world;
    // No reward belongs to this reason, so the lookup behind the added moves fails: the continue
    // is still logged and counted, with 0 moves and one error in the log.
    world.reason->SetReason("Unknown reason");
    world.actions = {World::BuyContinue(10, 0)};
    world.result = LevelSessionResult::Lost;
    // A clock set back gives a negative time; it is logged as 0.
    world.record = Record(LevelSessionResult::Lost, "Lost", -4, 0, 10, 0);
    world.RunSession();

    ASSERT_EQ(world.Names(), (std::vector<std::string>{"levelStarted", "levelContinued", "levelFailed"}));
    EXPECT_EQ(world.Logged<LevelContinuedEvent>(1).MovesAddedByContinue, 0);
    EXPECT_EQ(world.Logged<LevelContinuedEvent>(1).ContinuesUsed, 1);
    EXPECT_EQ(world.Logged<LevelFailedEvent>(2).LevelSecondsPlayed, 0);
    EXPECT_EQ(logs.Count(KorvaneLogging::Level::Error), 1);

    // Between sessions nothing counts toward the attempt that has ended.
    EXPECT_FALSE(world.logger->AttemptActive());
    // Clearing the unknown reason matters: with it in place the purchase below would add 0 moves
    // even in a live attempt, and the last check would prove nothing.
    world.reason->Clear();
    world.boosters->events->NotifyBoosterActivated(nullptr);
    world.continueEvents->NotifyContinuePurchased();
    EXPECT_EQ(world.logger->InGameBoostersUsed(), 0);
    EXPECT_EQ(world.logger->MovesAddedByContinue(), 0);
}

} // namespace LevelAnalyticsLoggerTest
