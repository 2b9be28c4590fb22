/*
 * Drives two booster flows frame by frame and checks what they ask of the board, what they charge
 * and what they announce. The base fixture owns a player and one fiber; a test selects boosters,
 * starts a flow's routine on that fiber, then steps sixtieths of a second until it ends. The
 * in-game tests follow a tap through refill, board placement, payment and deselection, and record
 * events in a shared log whose order is part of the check. The pre-level tests follow selected
 * boosters and queued requests through the waits for an unboxed and stable board. The last tests
 * cover the id mapping and the delay read from settings.
 */
#include "board/visuals/assets/GameBoardAssets.h"
#include "core/fibers/FiberCtrl.h"
#include "game/gameboard_core/boosters/InGameBoosterActivationFlow.h"
#include "game/gameboard_core/boosters/PreLevelPowerUpSpawnFlow.h"
#include "platform/engine/core/PlayerNotices.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/Resources.h"
#include "tests/game/gameboard_core/boosters/BoosterFlowsDoubles.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace BoosterFlowsTest {

using namespace BoosterFlowsTesting;
using namespace BrisevaleGameboardGameCore;
using TestSupport::FakeBooster;
using ResultCode = BoosterActivationResult::ResultCode;

std::shared_ptr<IBooster> InGame(const char* id) {
    return std::make_shared<FakeBooster>(id, BoosterActivationMode::InGame, 0, false);
}
std::shared_ptr<IBooster> PreLevel(const char* id) {
    return std::make_shared<FakeBooster>(id, BoosterActivationMode::PreLevel, 0, false);
}

// Holds the one fiber a test runs its flows on. Nothing advances by itself: a routine moves when
// Frame steps the player that the fiber system was attached to. Starting another routine on the
// same fiber is how a test makes a second run.
class FlowFixture : public ::testing::Test {
protected:
    FlowFixture() { Fibers::FiberCtrl::AttachTo(player); }
    ~FlowFixture() override {
        fiber.Terminate();
        Fibers::FiberCtrl::Detach();
    }
    void Frame() { player.Step(1.0 / 60); }
    // Frames until the fiber ends; false when it is still running after `limit`.
    bool RunOut(int limit = 200) {
        // The end is checked before each step, so a fiber that has already ended costs no frame.
        // The default of 200 frames is a little over three seconds of game time.
        for (int i = 0; i < limit && !fiber.IsTerminated(); ++i)
            Frame();
        return fiber.IsTerminated();
    }
    std::vector<std::string> Raised(const std::string& what) {
        std::vector<std::string> found;
        // Matches by prefix and keeps the order, so "animation" finds both "animation started" and
        // "animation ended", while "activated" picks out that one event.
        for (const auto& entry : eventLog)
            if (entry.rfind(what, 0) == 0) found.push_back(entry);
        return found;
    }

    Engine::Player player;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
    std::vector<std::string> eventLog;
};

// Wires the in-game flow to a real selector and runner, with the board and the refill offer
// scripted. Stock starts at zero for both boosters, so a test that sets no amount goes through the
// refill offer unless the use is unlimited or forced.
class InGameFlowTest : public FlowFixture {
protected:
    InGameFlowTest() {
        for (auto* event : {&economy.events->BoosterRunStarted(), &economy.events->BoosterActivated(),
                            &economy.events->BoosterRunCancelled()}) {
            // Picks the label by comparing addresses. The lambda copies the pointer to a string
            // literal, which stays valid after the loop has moved on.
            const char* name = event == &economy.events->BoosterRunStarted()  ? "started "
                               : event == &economy.events->BoosterActivated() ? "activated "
                                                                              : "cancelled ";
            subscriptions.push_back(event->Subscribe([this, name](const std::shared_ptr<IBooster>& booster) {
                eventLog.push_back(name + booster->Id());
            }));
        }
        subscriptions.push_back(
            flow.BoosterAnimationStarted().Subscribe([this] { eventLog.push_back("animation started"); }));
        subscriptions.push_back(
            flow.BoosterAnimationEnded().Subscribe([this] { eventLog.push_back("animation ended"); }));
        // The utility is declared after the flow, so its address is handed over here, once both
        // are built.
        flow.SetBoosterUtility(&utility);
    }
    // Selects first, as the player's tap would, so that a test can check whether the flow clears
    // the selection afterwards.
    void Tap(const std::shared_ptr<IBooster>& booster) {
        economy.selector->Select(booster->Id(), BoosterSelectionSource::Normal);
        fiber.Start(flow.Run(booster));
    }

    std::shared_ptr<IBooster> hammer = InGame("BoosterClearSingle");
    std::shared_ptr<IBooster> shuffle = InGame("BoosterShuffle");
    // Declared after the two boosters because its initializer copies their pointers, and before
    // the flow, which takes its parts.
    Economy economy{{hammer, shuffle}};
    Refill refill{*economy.inventory};
    std::shared_ptr<TutorialForcedBoosterUse> forced = std::make_shared<TutorialForcedBoosterUse>();
    // The refill pointer shares ownership with an empty pointer, so it refers to the fixture's
    // member without ever deleting it. That holds because `refill` is declared earlier and thus
    // destroyed later than the flow.
    BoardInGameBoosterActivationFlow flow{economy.boosters,
                                          economy.selector,
                                          *economy.runnables,
                                          std::shared_ptr<Refill>(std::shared_ptr<void>(), &refill),
                                          forced,
                                          {hammer, shuffle}};
    Utility utility;
    // The last member, so it is destroyed first, while the events and the flow it was subscribed
    // to still exist.
    std::vector<Engine::Subscription> subscriptions;
};

// The board needs three frames to place, so after one frame the request is open and the unit must
// still be there. The expected log fixes the order: the animation closes before the activation is
// announced.
TEST_F(InGameFlowTest, OneHeldIsSpentOnlyOnceTheBoardReportsSuccess) {
    economy.inventory->amounts["BoosterClearSingle"] = 1;
    utility.framesBeforePlacing = 3;
    Tap(hammer);
    Frame();
    EXPECT_EQ(economy.inventory->amounts["BoosterClearSingle"], 1)
        << "nothing is spent before the board took it";
    ASSERT_TRUE(RunOut());
    EXPECT_EQ(utility.requests, (std::vector<std::string>{"BoosterClearSingle tap"}));
    EXPECT_EQ(economy.inventory->amounts["BoosterClearSingle"], 0);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"started BoosterClearSingle", "animation started",
                                                  "animation ended", "activated BoosterClearSingle"}));
    EXPECT_TRUE(refill.offers.empty());
    EXPECT_FALSE(economy.selector->IsSelected("BoosterClearSingle"));
}

TEST_F(InGameFlowTest, ABoardThatRefusesSpendsNothingAndDeselects) {
    // Both codes share one fixture, so the log and the stock are reset in each round. No animation
    // lines are expected, because the utility returns before it reports a placement.
    for (ResultCode code : {ResultCode::Cancelled, ResultCode::InvalidLocation}) {
        SCOPED_TRACE(static_cast<int>(code));
        eventLog.clear();
        economy.inventory->amounts["BoosterShuffle"] = 2;
        utility.resultCode = code;
        Tap(shuffle);
        ASSERT_TRUE(RunOut());
        EXPECT_EQ(economy.inventory->amounts["BoosterShuffle"], 2);
        EXPECT_EQ(eventLog, (std::vector<std::string>{"started BoosterShuffle", "cancelled BoosterShuffle"}));
        EXPECT_FALSE(economy.selector->IsSelected("BoosterShuffle"));
    }
}

// With stock in hand the refill is skipped, so the failure comes from the missing utility alone.
// The run is still announced as cancelled, and the unit is kept.
TEST_F(InGameFlowTest, WithoutABoardTheRunnableFailsAtOnce) {
    economy.inventory->amounts["BoosterClearSingle"] = 1;
    flow.ClearBoosterUtility();
    Tap(hammer);
    ASSERT_TRUE(RunOut());
    EXPECT_TRUE(utility.requests.empty());
    EXPECT_EQ(economy.inventory->amounts["BoosterClearSingle"], 1);
    EXPECT_EQ(Raised("cancelled"), (std::vector<std::string>{"cancelled BoosterClearSingle"}));
}

// The amount is left at zero, so an offer would appear if the flow looked at the amount alone. The
// inventory accepts the spend without recording it, hence the empty `spent`.
TEST_F(InGameFlowTest, UnlimitedNeverOffersARefillAndIsNotSpent) {
    economy.inventory->unlimited.insert("BoosterClearSingle");
    Tap(hammer);
    ASSERT_TRUE(RunOut());
    EXPECT_TRUE(refill.offers.empty());
    EXPECT_EQ(utility.requests.size(), 1u);
    EXPECT_TRUE(economy.inventory->spent.empty());
    EXPECT_EQ(Raised("activated"), (std::vector<std::string>{"activated BoosterClearSingle"}));
}

// Neither booster has stock. The forced one reaches the board and costs nothing; the other gets
// the refill offer, which cancels by default, so the count of board requests stays at the 1 left
// by the first run.
TEST_F(InGameFlowTest, AForcedBoosterRunsWithoutStockAndUnpaidWhileOthersAreTreatedNormally) {
    forced->BeginForcedUse("BoosterClearSingle");
    Tap(hammer);
    ASSERT_TRUE(RunOut());
    EXPECT_TRUE(refill.offers.empty());
    EXPECT_EQ(Raised("activated"), (std::vector<std::string>{"activated BoosterClearSingle"}));
    EXPECT_TRUE(economy.inventory->spent.empty());

    Tap(shuffle);
    ASSERT_TRUE(RunOut());
    EXPECT_EQ(refill.offers, (std::vector<std::string>{"BoosterShuffle"}));
    EXPECT_EQ(utility.requests.size(), 1u) << "the cancelled refill runs nothing";
}

TEST_F(InGameFlowTest, ARefillBoughtPaysForTheRunThatFollows) {
    refill.buy = true;
    refill.grant = 3;
    Tap(hammer);
    ASSERT_TRUE(RunOut());
    EXPECT_EQ(refill.offers, (std::vector<std::string>{"BoosterClearSingle"}));
    EXPECT_EQ(utility.requests.size(), 1u);
    // 0 held, 3 bought, 1 spent on the run that follows in the same routine: 2 remain, without a
    // second tap.
    EXPECT_EQ(economy.inventory->amounts["BoosterClearSingle"], 2);
}

TEST_F(InGameFlowTest, ACancelledRefillDeselectsAndRaisesNothing) {
    Tap(hammer);
    ASSERT_TRUE(RunOut());
    EXPECT_EQ(refill.offers.size(), 1u);
    EXPECT_TRUE(utility.requests.empty());
    // Not even "started" is logged, so the run is announced only after the refill question is
    // settled.
    EXPECT_TRUE(eventLog.empty());
    EXPECT_FALSE(economy.selector->IsSelected("BoosterClearSingle"));
}

TEST_F(InGameFlowTest, TheAnimationEventsFrameOnlyThisBoostersFirstPlacement) {
    economy.inventory->amounts["BoosterClearSingle"] = 1;
    // Three placement reports for a single run must give one start and one end. If each report
    // opened an animation, the log would hold more than this one pair.
    utility.placementReports = 3;
    Tap(hammer);
    ASSERT_TRUE(RunOut());
    EXPECT_EQ(Raised("animation"), (std::vector<std::string>{"animation started", "animation ended"}));

    eventLog.clear();
    economy.inventory->amounts["BoosterClearSingle"] = 1;
    // The run still succeeds, but the reported id is not the one being run, so neither animation
    // event may appear. Stock is set again because the first run used the only unit.
    utility.placedId = "BoosterShuffle";
    Tap(hammer);
    ASSERT_TRUE(RunOut());
    EXPECT_TRUE(Raised("animation").empty()) << "another booster's placement";
}

TEST_F(InGameFlowTest, TerminatingTheRoutineGivesTapsBackAndEndsOnlyAStartedAnimation) {
    economy.inventory->amounts["BoosterClearSingle"] = 1;
    // Long enough that two frames leave the routine waiting before its placement, so the first
    // termination falls ahead of any animation.
    utility.framesBeforePlacing = 50;
    Tap(hammer);
    Frame();
    Frame();
    EXPECT_FALSE(utility.tapsEnabled);
    fiber.Terminate();
    EXPECT_TRUE(utility.tapsEnabled);
    EXPECT_TRUE(Raised("animation").empty());
    EXPECT_TRUE(economy.selector->IsSelected("BoosterClearSingle")) << "a terminated run does not deselect";

    utility.framesBeforePlacing = 1;
    // Now the placement comes early and the long wait follows it, so five frames end up inside a
    // started animation. Terminating there must still raise the end event, or a listener would
    // wait for it forever.
    utility.framesRunning = 50;
    Tap(hammer);
    for (int i = 0; i < 5; ++i)
        Frame();
    fiber.Terminate();
    EXPECT_TRUE(utility.tapsEnabled);
    EXPECT_EQ(Raised("animation"), (std::vector<std::string>{"animation started", "animation ended"}));
    // The board had already written Success, yet the unit is kept: payment follows the end of the
    // board's routine, which termination never reached.
    EXPECT_EQ(economy.inventory->amounts["BoosterClearSingle"], 1);
}

// The utility is set again so that the second half can tell the two causes apart. The tap fails to
// reach the board because the forced use is over and there is no stock, not because a board is
// missing.
TEST_F(InGameFlowTest, ClearingTheBoardEndsAForcedUseSoItCannotOutliveAnAbandonedLevel) {
    forced->BeginForcedUse("BoosterClearSingle");
    flow.ClearBoosterUtility();
    EXPECT_FALSE(forced->IsForcedUse("BoosterClearSingle"));
    flow.SetBoosterUtility(&utility);
    Tap(hammer);
    ASSERT_TRUE(RunOut());
    EXPECT_EQ(refill.offers, (std::vector<std::string>{"BoosterClearSingle"}));
    EXPECT_TRUE(utility.requests.empty());
}

TEST_F(InGameFlowTest, TheFlowReplacesEarlierRunnablesAndItsRunnablesFailOnceItIsGone) {
    auto runnable = economy.runnables->Get("BoosterShuffle");
    // Checks that the fixture's own flow put its runnable there, so that the lookup inside the
    // block below really shows a replacement.
    ASSERT_TRUE(dynamic_cast<BoardInGameBoosterActivationFlow::BoardInGameBoosterRunnable*>(runnable.get()));
    auto result = std::make_shared<Fibers::EnumeratorResult<RunnableBoosterResult>>();
    {
        // A second flow registers for the same id. It can do without a refill offer, since the
        // test runs the runnable directly and never calls this flow's Run.
        BoardInGameBoosterActivationFlow gone{economy.boosters, economy.selector, *economy.runnables,
                                              nullptr,          forced,           {shuffle}};
        gone.SetBoosterUtility(&utility);
        // Kept past the closing brace on purpose of the check: the runnable outlives its flow,
        // must notice that, and must report failure without asking the utility the flow was given.
        runnable = economy.runnables->Get("BoosterShuffle");
    }
    fiber.Start(runnable->Run(result));
    ASSERT_TRUE(RunOut());
    EXPECT_FALSE(result->value.Success);
    EXPECT_TRUE(utility.requests.empty());
}

// One id is held at a time, so a new Begin replaces the one before. The comparison is
// case-sensitive: "boostershuffle" does not match "BoosterShuffle".
TEST(TutorialForcedBoosterUseTest, OneForcedIdComparedExactly) {
    TutorialForcedBoosterUse forced;
    EXPECT_FALSE(forced.IsForcedUse(""));
    forced.BeginForcedUse("BoosterShuffle");
    EXPECT_TRUE(forced.IsForcedUse("BoosterShuffle"));
    EXPECT_FALSE(forced.IsForcedUse("boostershuffle"));
    EXPECT_FALSE(forced.IsForcedUse(""));
    forced.BeginForcedUse("");
    EXPECT_FALSE(forced.IsForcedUse(""));
    EXPECT_FALSE(forced.IsForcedUse("BoosterShuffle"));
    forced.BeginForcedUse("BoosterShuffle");
    forced.EndForcedUse();
    EXPECT_FALSE(forced.IsForcedUse("BoosterShuffle"));
}

class Delay final : public IPreGamePowerUpSpawnSettingsProvider {
public:
    float DelayBeforePowerUpsSpawn() const override { return seconds; }
    float seconds = 0.0f;
};

// Runs the pre-level flow over three selectable boosters, a queue of pending board requests and a
// session with switches. Item ids and board ids differ: stock and selection use names like
// BoosterPreLevel1, while the utility sees names like BoosterRocket.
class PreLevelFlowTest : public FlowFixture {
protected:
    void Select(const std::string& id, BoosterSelectionSource source = BoosterSelectionSource::Normal) {
        economy.selector->Select(id, source);
        // Stock is added whatever the source. When an Unlimited or Free selection is not paid for,
        // the source must be the reason, as a unit was there to take.
        economy.inventory->amounts[id] += 1;
    }
    void Start() { fiber.Start(flow.Run(session)); }

    std::shared_ptr<IBooster> rocket = PreLevel("BoosterPreLevel1");
    std::shared_ptr<IBooster> bomb = PreLevel("BoosterPreLevel2");
    std::shared_ptr<IBooster> magic = PreLevel("BoosterPreLevel3");
    Economy economy{{rocket, bomb, magic}};
    std::shared_ptr<GameCore::PendingBoardBoosterRequests> pending =
        std::make_shared<GameCore::PendingBoardBoosterRequests>();
    std::shared_ptr<Delay> delay = std::make_shared<Delay>();
    Utility utility;
    std::shared_ptr<Session> session = std::make_shared<Session>();
    // The resolver ignores the session it is given and returns the fixture's utility, so the
    // session's own `boosterUtility` stays null in most of these tests. It captures `this`, so the
    // flow must not outlive the fixture.
    BoardPreLevelPowerUpSpawnFlow flow{economy.boosters,
                                       economy.selector,
                                       {rocket, bomb, magic},
                                       pending,
                                       delay,
                                       [this](BoardEngine::IGameboardSession&) { return &utility; }};
};

TEST_F(PreLevelFlowTest, NothingPendingEndsAtOnceWithoutTouchingTaps) {
    economy.selector->Select("BoosterClearRow", BoosterSelectionSource::Normal);
    pending->Enqueue("BoosterClearRow");
    // A boxed board would keep a flow waiting, so ending within one frame shows that the flow
    // looks for work before it waits or touches input.
    session->unboxed = false;
    Start();
    Frame();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(session->input.disables, 0);
    EXPECT_TRUE(utility.requests.empty());
    EXPECT_EQ(pending->GetPendingBoosterIds(), (std::vector<std::string>{"BoosterClearRow"}));
}

TEST_F(PreLevelFlowTest, WaitsForTheUnboxedStableBoardWithTapsOffThenPlacesInSelectionOrder) {
    Select("BoosterPreLevel3");
    Select("BoosterPreLevel1");
    Select("BoosterPreLevel2");
    // Both switches start off so that the two waits can be seen apart: unboxing turns taps off,
    // and the first placement needs stability as well.
    session->unboxed = false;
    session->stable = false;
    Start();
    Frame();
    Frame();
    EXPECT_TRUE(session->input.enabled) << "taps stay until the board is unboxed";
    session->unboxed = true;
    Frame();
    EXPECT_FALSE(session->input.enabled);
    Frame();
    EXPECT_TRUE(utility.requests.empty()) << "nothing before the board is stable";
    session->stable = true;
    ASSERT_TRUE(RunOut());
    // Selected as 3, 1, 2 and placed as Magic, Rocket, Bomb: the order of selection counts, not
    // the order in which the flow was given the boosters.
    EXPECT_EQ(utility.requests,
              (std::vector<std::string>{"BoosterMagic auto", "BoosterRocket auto", "BoosterBomb auto"}));
    EXPECT_EQ(economy.inventory->spent,
              (std::vector<std::string>{"BoosterPreLevel3", "BoosterPreLevel1", "BoosterPreLevel2"}));
    EXPECT_TRUE(economy.selector->GetSelectedBoosters().empty());
    EXPECT_TRUE(session->input.enabled);
}

// Three pieces are created but a single unit is spent. All three are deselected, so payment and
// deselection are separate steps and skipping the first must not skip the second.
TEST_F(PreLevelFlowTest, UnlimitedAndFreeSelectionsAreDeselectedUnpaid) {
    Select("BoosterPreLevel1", BoosterSelectionSource::Unlimited);
    Select("BoosterPreLevel2", BoosterSelectionSource::Free);
    Select("BoosterPreLevel3");
    Start();
    ASSERT_TRUE(RunOut());
    EXPECT_EQ(utility.created.size(), 3u);
    EXPECT_EQ(economy.inventory->spent, (std::vector<std::string>{"BoosterPreLevel3"}));
    EXPECT_TRUE(economy.selector->GetSelectedBoosters().empty());
}

TEST_F(PreLevelFlowTest, InGameSelectionsAndUnmappedRequestsAreLeftAlone) {
    economy.selector->Select("BoosterClearRow", BoosterSelectionSource::Normal);
    Select("BoosterPreLevel2");
    pending->Enqueue("BoosterClearRow");
    pending->Enqueue("BoosterMagic");
    // The repeat is deliberate input: two equal requests must give two placements and both must
    // leave the queue. The expected order also shows that selected boosters go before queued
    // requests.
    pending->Enqueue("BoosterMagic");
    Start();
    ASSERT_TRUE(RunOut());
    EXPECT_EQ(utility.requests,
              (std::vector<std::string>{"BoosterBomb auto", "BoosterMagic auto", "BoosterMagic auto"}));
    EXPECT_EQ(economy.selector->GetSelectedBoosters(), (std::vector<std::string>{"BoosterClearRow"}));
    EXPECT_EQ(pending->GetPendingBoosterIds(), (std::vector<std::string>{"BoosterClearRow"}));
}

// Puts one selected booster and one queued request through three failures. The third is the subtle
// one: the utility reports success and raises its placed and used signals but no created piece, so
// the result code alone is not enough for a power piece.
TEST_F(PreLevelFlowTest, ARefusedOrEmptyPlacementNeitherSpendsNorDequeues) {
    struct Case {
        const char* name;
        ResultCode code;
        bool createsPieces;
        // A board without room for the piece is the player's to hear of; a refusal is not.
        bool toldNoRoom;
    };
    // Empties notices left by earlier code in the process, so that the first round sees just its
    // own.
    Engine::PlayerNotices::Take();
    for (const Case& c : {Case{"cancelled", ResultCode::Cancelled, true, false},
                          Case{"invalid location", ResultCode::InvalidLocation, true, false},
                          Case{"success without a piece", ResultCode::Success, false, true}}) {
        SCOPED_TRACE(c.name);
        // Selection, stock and queue are rebuilt in each round, because a failed placement leaves
        // them as they were.
        economy.selector->Clear();
        economy.inventory->amounts.clear();
        Select("BoosterPreLevel1");
        pending->Enqueue("BoosterBomb");
        utility.resultCode = c.code;
        utility.createsPieces = c.createsPieces;
        Start();
        ASSERT_TRUE(RunOut());
        EXPECT_TRUE(economy.inventory->spent.empty());
        EXPECT_EQ(economy.selector->GetSelectedBoosters(), (std::vector<std::string>{"BoosterPreLevel1"}));
        EXPECT_EQ(pending->GetPendingBoosterIds(), (std::vector<std::string>{"BoosterBomb"}));
        EXPECT_TRUE(session->input.enabled);
        const std::vector<std::string> told = Engine::PlayerNotices::Take();
        EXPECT_EQ(told, c.toldNoRoom ? std::vector<std::string>{BoardPreLevelPowerUpSpawnFlow::NoRoomNotice}
                                     : std::vector<std::string>{})
            << "one line for both, as a line already waiting is not queued again";
        // The flow must have kept this request, so the test removes it; otherwise the next round
        // would start with two.
        pending->Remove("BoosterBomb");
    }
}

// The utility has no definition for this id and raises no created signal for it. A flow that
// insisted on a created piece here would leave the request queued forever.
TEST_F(PreLevelFlowTest, AShuffleThatIsNotAPowerPieceCountsOnSuccessAlone) {
    pending->Enqueue("BoosterShuffle");
    Start();
    ASSERT_TRUE(RunOut());
    EXPECT_EQ(utility.requests, (std::vector<std::string>{"BoosterShuffle auto"}));
    EXPECT_TRUE(pending->GetPendingBoosterIds().empty());
}

TEST_F(PreLevelFlowTest, TheSettingsDelayHoldsTheFirstPlacement) {
    delay->seconds = 0.25f;
    Select("BoosterPreLevel1");
    Start();
    // Ten frames are about 0.17 s, short of the 0.25 s delay, which takes about fifteen.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_TRUE(utility.requests.empty());
    ASSERT_TRUE(RunOut());
    EXPECT_EQ(utility.requests.size(), 1u);

    delay->seconds = -1.0f;
    Select("BoosterPreLevel2");
    Start();
    Frame();
    // The count runs on from the first run: 1 for the rocket, which was paid for and deselected,
    // plus 1 for the bomb. A negative delay behaves like none, so a single frame is enough.
    EXPECT_EQ(utility.requests.size(), 2u) << "no delay: placed in the step the board is stable";
}

// The runner lets its session go while the flow waits for the board or while a placement runs:
// the flow never reads the freed session or utility (under the sanitizers, a read fails the run).
// A placement under way holds its session to its end; nothing after it is placed or paid for.
TEST_F(PreLevelFlowTest, ASessionLetGoMidFlowEndsItWithoutReadingItAgain) {
    // A session that owns its utility, as the game's does.
    struct OwnedSession {
        // Both live in one allocation, so letting go of the session frees the utility too.
        Session session;
        Utility utility;
    };
    struct Case {
        const char* name;
        bool dropWhilePlacing;
        std::vector<std::string> requested;
        std::vector<std::string> spent;
    };
    for (const Case& c :
         {Case{"waiting for a stable board", false, {}, {}},
          Case{"placing the first booster", true, {"BoosterRocket auto"}, {"BoosterPreLevel1"}}}) {
        SCOPED_TRACE(c.name);
        economy.selector->Clear();
        economy.inventory->amounts.clear();
        economy.inventory->spent.clear();
        Select("BoosterPreLevel1");
        Select("BoosterPreLevel2");
        auto owned = std::make_shared<OwnedSession>();
        owned->session.boosterUtility = &owned->utility;
        // Chooses where the flow stands when the session is dropped: unstable, it is still waiting
        // after one frame; stable, it has already asked for the first booster.
        owned->session.stable = c.dropWhilePlacing;
        // Keeps the placement open beyond the single frame stepped below, so the drop falls in the
        // middle of it.
        owned->utility.framesBeforePlacing = 3;
        // Points at the session but shares ownership of the whole pair, so holding this pointer
        // keeps the utility alive as well.
        std::shared_ptr<BoardEngine::IGameboardSession> held(owned, &owned->session);
        // Observes the pair without keeping it alive, so the test can tell the moment it is freed.
        const std::weak_ptr<OwnedSession> watched = owned;
        // A plain pointer into the pair, read only before the pair is let go below.
        std::vector<std::string>* requests = &owned->utility.requests;
        // Takes its utility from the session, unlike the fixture's flow, so the utility it uses
        // really goes away with the session.
        BoardPreLevelPowerUpSpawnFlow own{economy.boosters,
                                          economy.selector,
                                          {rocket, bomb, magic},
                                          pending,
                                          delay,
                                          &BoardPreLevelPowerUpSpawnFlow::SessionBoosterUtility};
        fiber.Start(own.Run(held));
        Frame();
        ASSERT_FALSE(fiber.IsTerminated());
        ASSERT_EQ(*requests, c.requested);
        // Both pointers share ownership, so both must be reset before the flow's own hold, if
        // there is one, decides whether the pair lives.
        owned.reset();
        held.reset();
        EXPECT_EQ(watched.expired(), !c.dropWhilePlacing) << "a placement under way holds the session";
        ASSERT_TRUE(RunOut());
        EXPECT_TRUE(watched.expired());
        EXPECT_EQ(economy.inventory->spent, c.spent) << "only the booster whose piece was placed is paid";
        // Two were selected: dropped while waiting, none is paid and 2 stay selected; dropped
        // while placing, the rocket is paid and 2 - 1 = 1 stays.
        EXPECT_EQ(economy.selector->GetSelectedBoosters().size(), 2u - c.spent.size());
    }
}

// Item ids translate to board types, and board types pass through unchanged, so a queued request
// may use the board's own name. Case matters, as the misspelt row shows.
TEST(PreLevelMappingTest, ItemAndRequestIdsMapToBoardTypes) {
    const std::pair<const char*, const char*> table[] = {
        {"BoosterPreLevel1", "BoosterRocket"},
        {"BoosterPreLevel2", "BoosterBomb"},
        {"BoosterPreLevel3", "BoosterMagic"},
        {"BoosterRocket", "BoosterRocket"},
        {"BoosterBomb", "BoosterBomb"},
        {"BoosterMagic", "BoosterMagic"},
        {"BoosterShuffle", "BoosterShuffle"},
        {"BoosterClearRow", ""},
        {"boosterpreLevel1", ""},
        {"", ""},
    };
    for (const auto& [id, board] : table) {
        // Primed with a marker so that rows without a mapping also check the output: the function
        // must overwrite it even when it returns false.
        std::string found = "untouched";
        EXPECT_EQ(BoardPreLevelPowerUpSpawnFlow::TryGetBoardBoosterId(id, found), *board != '\0') << id;
        EXPECT_EQ(found, board) << id;
    }
}

// The game's flow waits as long as the board's built-in settings say, and the shipped default when
// there are none to read.
TEST(PreLevelSettingsTest, TheDelayComesFromTheBoardsSettings) {
    TestSupport::TempFolder folder;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the settings are read.
    std::ofstream(folder.Path() / "EngineSettings.json")
        << R"({"fixedDeltaTime": 0.02, "preGamePowerUpSpawnSettings": {"delayBeforePowerUpsSpawn": 0.75}})";
    // The game reads its board settings once a run: each folder is a start of the game over it.
    TestSupport::RestartEngine();
    Engine::Resources::SetRoot(folder.Path());
    {
        TestSupport::LogCapture log; // the booster files of a full settings folder are not here
        EXPECT_FLOAT_EQ(GameBoardAssetsPowerUpSpawnSettings().DelayBeforePowerUpsSpawn(), 0.75f);
    }
    TestSupport::TempFolder empty;
    // Without a second restart, the 0.75 read from the first folder would still be in use and the
    // default would never be reached.
    TestSupport::RestartEngine();
    Engine::Resources::SetRoot(empty.Path());
    {
        TestSupport::LogCapture log;
        EXPECT_FLOAT_EQ(GameBoardAssetsPowerUpSpawnSettings().DelayBeforePowerUpsSpawn(),
                        DefaultPreGamePowerUpSpawnSettings::DefaultDelayBeforePowerUpsSpawn);
    }
}

} // namespace BoosterFlowsTest
