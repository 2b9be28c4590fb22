/*
 * Runs sessions headless through GameboardAccess and checks what the level recorder, the level
 * statistics recorder and the pre-game booster tester make of them. Stub collaborators return
 * distinctive values, which the recording tests look for again after the recording has been turned
 * into text and parsed back. The fixture shares one level recorder and one set of board caches
 * between the accesses it configures, while the statistics recorder is passed in so that two
 * boards can be followed apart. Nothing advances by itself: a test creates a session, initialises
 * it if it was deferred, ticks its board, and then reads the recording or destroys the session to
 * receive its statistics.
 */
#include "board/assembly/GameboardSession.h"
#include "board/assembly/LevelStatsRecorder.h"
#include "board/assembly/PreGameBoosterTester.h"
#include "board/engine/board/BoardCaches.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/recorder/GameRecordingRecords.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/engine/recorder/LevelRecorderSuperMagicEvent.h"
#include "board/engine/recorder/RecorderActions.h"
#include "board/engine/recorder/SuperMagicEvent.h"
#include "board/rules/auto_play/AutoPlayingSystem.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardTestHarness.h"
#include "tests/support/board/ChosenBoosters.h"

#include <gtest/gtest.h>
#include <optional>

namespace GameboardSessionServicesTest {
using namespace BoardEngine;

// The six values all differ, so two fields swapped while recording or parsing would show up as a
// wrong number.
class FixedConfig final : public IGameboardConfig {
public:
    float Acceleration() const override { return 41; }
    float StartSpeed() const override { return 7; }
    float MaxSpeed() const override { return 21; }
    float NewPieceSpeedInheritance() const override { return 0.5f; }
    float StackedPieceFallDelay() const override { return 0.05f; }
    float MergeDuration() const override { return 0.3f; }
};

// Reports an active event so that the recorded flag must come out true; a session made without an
// event records false.
class ActiveEvent final : public ISuperMagicEvent {
public:
    bool IsActive() const override { return true; }
};

// Three is recorded as the attempt number, which sets it apart from the 0 recorded when no reader
// is supplied.
class ThreeAttempts final : public IDDALevelAttemptsReader {
public:
    std::int32_t Attempts() const override { return 3; }
};

class SpawnRatios final : public IDDASpawnRatioConfigProvider {
public:
    SpawnRatios() {
        attempts.IsEnabled = true;
        // The second inner pair is the one the recording test reads back, expecting its 4 as
        // `MinimumAttempts`.
        attempts.AttemptsSpawnData = {{2, {{1, 0.5f}, {4, 1.5f}}}};
        proximity.IsEnabled = true;
        proximity.SmfMoveAdjustmentActiveMultiplier = 2;
        // "hard" is listed first on purpose: the fixture's asset has "easy" as its first tag, so
        // picking the first list entry instead of matching the tag would give the wrong result.
        // The flags of the two entries are opposite, which shows that the data came along with the
        // tag.
        proximity.ProximitySpawnData = {{"hard", {5, true, false, {}, {}}},
                                        {"easy", {1, false, true, {}, {}}}};
    }
    const DDAAttemptsSpawnDataSet& AttemptsSpawnDataSet() const override { return attempts; }
    const DDAProximitySpawnDataSet& ProximitySpawnDataSet() const override { return proximity; }
    // The getters hand out references to these two sets, so the provider has to outlive whoever
    // holds such a reference.
    DDAAttemptsSpawnDataSet attempts;
    DDAProximitySpawnDataSet proximity;
};

class Overrides final : public IVisualPieceOverrideProvider {
public:
    // The order matters to the recording test, which expects two overrides back with the "box" one
    // at index 1.
    std::vector<VisualPieceIdOverride> GetAllOverrides() const override {
        return {{"red", "red_winter"}, {"box", "box_winter"}};
    }
};

using BoardEngineLevelTesting::PreGameBoosterTester;
using BoardTest::ChosenBoosters;

// The boards a pre-game booster tester is about to place boosters on, with what it places.
class HeardTesters {
public:
    // Hears the testers of the boards made with `caches`.
    explicit HeardTesters(BoardCaches& caches)
        : heard_(PreGameBoosterTester::WillSpawnPGBs(caches).Subscribe(
              [this](const IGameBoard& board, const LevelTesting::PreGameBoosterSpawnerConfig& config) {
                  // The callback writes through `this`, so a HeardTesters object has to stay where
                  // it was built while it is subscribed. The board's address is stored without
                  // ownership and serves only for counting and identity checks.
                  boards.push_back(&board);
                  configs.push_back(config);
              })) {}
    std::vector<const IGameBoard*> boards;
    std::vector<LevelTesting::PreGameBoosterSpawnerConfig> configs;

private:
    // Declared after the vectors, so they are constructed before the subscription exists and are
    // destroyed only after it is gone; the callback never meets a vector that is not alive.
    Engine::Subscription heard_;
};

// One frame of a board played headless: the tester's routine, then the board.
void Frame(GameBoard& board) {
    // FiberCtrl is a single instance, so one update serves the routines of every board. When two
    // boards are played together, call this for one of them and tick the other directly, or the
    // routines would advance twice per frame.
    Fibers::FiberCtrl::instance().Update();
    board.Tick();
}

class GameboardSessionServicesTest : public ::testing::Test {
protected:
    // Order counts here: the resource files are put in place and the move action is registered
    // before the access is built from the collaborators.
    void SetUp() override {
        root_.emplace("session-services",
                      TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json"});
        // A recording is only kept once it holds a step.
        recorder_.levelRecordingActionRegistry->Register(std::make_shared<MakeMoveActionLogic>());
        access_ = std::make_shared<GameboardAccess>(Collaborators(stats_));
    }
    void TearDown() override { root_.reset(); }
    std::shared_ptr<BoardCaches> caches_ = std::make_shared<BoardCaches>();
    // Builds a new set of stubs per call but reuses the fixture's level recorder and caches.
    // Passing a different `stats` therefore gives an access whose statistics are separate while
    // the rest of the setup stays the same.
    GameboardSessionCollaborators Collaborators(std::shared_ptr<ILevelStatsRecorder> stats) {
        GameboardSessionCollaborators collaborators;
        collaborators.levelRecorder = recorder_.levelRecorder;
        collaborators.levelStatsRecorder = std::move(stats);
        collaborators.board.gameboardConfig = std::make_shared<FixedConfig>();
        collaborators.ddaSpawnRatioConfigProvider = std::make_shared<SpawnRatios>();
        collaborators.ddaLevelAttemptsReader = std::make_shared<ThreeAttempts>();
        collaborators.levelRecorderMovesAdjustmentFactory =
            std::make_shared<LevelRecorderMovesAdjustmentFactory>();
        collaborators.visualPieceOverrideProvider = std::make_shared<Overrides>();
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        // Every access's boards share one cache, as the game's do: their recorders still hear
        // only their own board's testers.
        collaborators.board.environment.caches = caches_;
        return collaborators;
    }
    // Returns a new asset on each call, so a test can also use one to look up expected level data
    // without touching the asset its session was given.
    std::shared_ptr<LevelAsset> Asset() {
        auto asset = std::make_shared<LevelAsset>("good_9x9", BoardTest::ReadFixture("levels/good_9x9.json"),
                                                  "hash-9x9");
        auto tags = std::make_shared<LevelTagData>();
        // "easy" has to stay first, since the recording keeps the proximity data of the first tag;
        // swapping the two would make the "hard" entry the recorded one.
        tags->Tags = {"easy", "hard"};
        asset->LevelData()->SetData(tags);
        return asset;
    }
    std::shared_ptr<GameboardSession>
    Session(IGameboardAccess& access, GameboardInitializationMode mode,
            std::shared_ptr<const MovesAdjustmentResult> adjustment = nullptr) {
        // CreateSession is called through the interface, and the cast gives tests access to
        // `Board()` and other concrete members. A failed cast yields null, which is why callers
        // assert the result before using it.
        return std::dynamic_pointer_cast<GameboardSession>(access.CreateSession(
            Asset(), std::move(adjustment), nullptr, std::make_shared<ActiveEvent>(), mode));
    }
    static void TickUntilStable(GameboardSession& session) {
        for (int i = 0; i < 200 && !session.IsBoardStable(); ++i)
            session.Board().Tick();
    }
    // Long enough for the opening fall to end and the input to accept taps.
    static void Settle(GameboardSession& session) {
        for (int i = 0; i < 120; ++i)
            session.Board().Tick();
    }

    // Taps through the board's own input until the moves are made and the board is stable.
    static void PlayMoves(GameboardSession& session, std::int32_t moves) {
        GameBoard& board = session.Board();
        // The fiber below runs a routine of this object, so the object is declared first and is
        // destroyed last. The systems are dereferenced without a check, which means the board must
        // already have them.
        AutoPlayingSystem autoPlay(*board.GetSystem<BoardInput>(), *board.GetSystem<MovesTracker>(),
                                   *board.GetSystem<ClusterSystem>(), board.Cells(),
                                   *board.GetSystem<StabilityMonitoringSystem>());
        // The manual bucket goes with the explicit `Step` call below: the routine moves on only
        // when this loop steps it, in pace with the board's ticks.
        Fibers::Fiber fiber(autoPlay.AutoPlay(moves, true), Fibers::FiberBucket::Manual);
        // The limit of 3000 frames keeps a board that can't be played from hanging the test.
        // Reaching it is not reported here, so callers check the number of moves afterwards.
        for (int i = 0; i < 3000 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            board.Tick();
        }
    }

    // Supplies both the recorder given to sessions and the action registry filled in SetUp, so a
    // tap can be recorded as a step.
    LevelRecorderSystemComposer recorder_;
    std::shared_ptr<LevelStatsRecorder> stats_ = std::make_shared<LevelStatsRecorder>();
    std::shared_ptr<GameboardAccess> access_;

private:
    // Optional so that SetUp can create it and TearDown can release it explicitly, ahead of the
    // destruction of the other members.
    std::optional<TestSupport::ResourceRoot> root_;
};

TEST_F(GameboardSessionServicesTest, RecordingCarriesTheFiveGameRecordsThroughItsText) {
    auto adjustment = std::make_shared<MovesAdjustmentResult>();
    // The total equals the sum of the parts, 3 + 2 = 5; both the total and the separate entries
    // must survive the trip through the text.
    adjustment->TotalMovesAdjustment = 5;
    adjustment->Adjustments = {{"smf", 3}, {"dda", 2}};
    auto session = Session(*access_, GameboardInitializationMode::Immediate, adjustment);
    ASSERT_TRUE(session);
    Settle(*session);
    // This tap gives the recording its step; without one there would be no recording to fetch. It
    // comes after Settle because the input does not accept taps during the opening fall.
    session->Board().GetSystem<BoardInput>()->HandleInput(DetectedInput(Coord(4, 6)), false);
    auto text = recorder_.levelRecorder->GetLastRecording(true);
    ASSERT_TRUE(text);
    // Checks from here on read the parsed text rather than the live recorder, so they cover
    // writing as well as reading.
    auto recording = LevelRecordingParser::TryParseRecording(*text);
    ASSERT_TRUE(recording);

    std::vector<std::string> keys;
    for (const auto& [key, value] : *recording->CustomData)
        keys.push_back(key);
    // The sequence is compared too, and it is not alphabetical: "sme" comes before "ms". Adding,
    // renaming or reordering a record breaks this check.
    EXPECT_EQ(keys, (std::vector<std::string>{"Config", "ddasrcp", "sme", "ms", "vpop"}));

    auto config = LevelRecordingUtility::GetCustomData<LevelRecorderGameboardConfig>(*recording, "Config");
    ASSERT_TRUE(config);
    // Exact comparison is intended. Values such as 0.05f have no exact binary form, so the text
    // must keep enough digits for the same float to come back.
    EXPECT_EQ(config->Acceleration(), 41);
    EXPECT_EQ(config->MaxSpeed(), 21);
    EXPECT_EQ(config->StackedPieceFallDelay(), 0.05f);
    EXPECT_EQ(config->NewPieceSpeedInheritance(), 0.5f);
    EXPECT_EQ(config->MergeDuration(), 0.3f);

    auto dda =
        LevelRecordingUtility::GetCustomData<LevelRecorderDDASpawnRatioConfigProvider>(*recording, "ddasrcp");
    ASSERT_TRUE(dda);
    EXPECT_EQ(dda->AttemptNumber, 3);
    ASSERT_EQ(dda->AttemptsSpawnDataSet().AttemptsSpawnData.size(), 1u);
    EXPECT_EQ(dda->AttemptsSpawnDataSet().AttemptsSpawnData[0].AttemptsData[1].MinimumAttempts, 4);
    EXPECT_EQ(dda->ProximitySpawnDataSet().SmfMoveAdjustmentActiveMultiplier, 2);
    // The level's first tag decides, not the order of the data list.
    ASSERT_EQ(dda->ProximitySpawnDataSet().ProximitySpawnData.size(), 1u);
    EXPECT_EQ(dda->ProximitySpawnDataSet().ProximitySpawnData[0].Tag, "easy");
    // The "easy" entry was built with {1, false, true} and the "hard" one with {5, true, false},
    // so a true flag confirms that the data belongs to the chosen tag.
    EXPECT_TRUE(dda->ProximitySpawnDataSet().ProximitySpawnData[0].ProximityData.UseStretchFittedCurves);

    auto sme = LevelRecordingUtility::GetCustomData<LevelRecorderSuperMagicEvent>(*recording, "sme");
    ASSERT_TRUE(sme);
    EXPECT_TRUE(sme->IsEnabled);

    auto moves = LevelRecordingUtility::GetCustomData<LevelRecorderMovesAdjustmentResult>(*recording, "ms");
    ASSERT_TRUE(moves);
    // The stored record is a form of its own; the factory turns it back into the result type that
    // was handed to the session, and the comparison is made on that.
    auto back = LevelRecorderMovesAdjustmentFactory().CreateClientResult(*moves);
    EXPECT_EQ(back->TotalMovesAdjustment, 5);
    ASSERT_EQ(back->Adjustments.size(), 2u);
    EXPECT_EQ(back->Adjustments[0].Id, "smf");
    EXPECT_EQ(back->Adjustments[1].Moves, 2);

    auto overrides =
        LevelRecordingUtility::GetCustomData<LevelRecorderVisualPieceOverrideProvider>(*recording, "vpop");
    ASSERT_TRUE(overrides);
    ASSERT_EQ(overrides->GetAllOverrides().size(), 2u);
    EXPECT_EQ(overrides->GetAllOverrides()[1].OverrideId, "box_winter");
}

TEST_F(GameboardSessionServicesTest, AbsentCollaboratorsAreRecordedAsTheDefaultsTheBoardRanWith) {
    // Only the level recorder and the completion checker factory are filled in. The config, spawn
    // ratios, attempts reader, statistics recorder and overrides stay unset, so the session has to
    // cope without them.
    GameboardSessionCollaborators collaborators;
    collaborators.levelRecorder = recorder_.levelRecorder;
    collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
    GameboardAccess bare(collaborators);
    auto session = std::dynamic_pointer_cast<GameboardSession>(bare.CreateSession(
        std::make_shared<LevelAsset>("good_9x9", BoardTest::ReadFixture("levels/good_9x9.json")), nullptr,
        nullptr, GameboardInitializationMode::Immediate));
    ASSERT_TRUE(session);
    Settle(*session);
    session->Board().GetSystem<BoardInput>()->HandleInput(DetectedInput(Coord(4, 6)), false);
    auto recording =
        LevelRecordingParser::TryParseRecording(*recorder_.levelRecorder->GetLastRecording(true));
    ASSERT_TRUE(recording);
    // Missing collaborators do not shorten the recording: the same five records are written,
    // holding default values.
    EXPECT_EQ(recording->CustomData->size(), 5u);
    // Compared with a default-constructed config instead of a literal, so the test keeps holding
    // if the default acceleration is changed.
    EXPECT_EQ(LevelRecordingUtility::GetCustomData<LevelRecorderGameboardConfig>(*recording, "Config")
                  ->Acceleration(),
              GameboardConfig().Acceleration());
    auto dda =
        LevelRecordingUtility::GetCustomData<LevelRecorderDDASpawnRatioConfigProvider>(*recording, "ddasrcp");
    EXPECT_EQ(dda->AttemptNumber, 0);
    EXPECT_FALSE(dda->HasProximityTaggedDataList);
    EXPECT_FALSE(
        LevelRecordingUtility::GetCustomData<LevelRecorderSuperMagicEvent>(*recording, "sme")->IsEnabled);
    EXPECT_EQ(LevelRecordingUtility::GetCustomData<LevelRecorderMovesAdjustmentResult>(*recording, "ms")
                  ->totalMovesAdjustment,
              0);
    EXPECT_TRUE(
        LevelRecordingUtility::GetCustomData<LevelRecorderVisualPieceOverrideProvider>(*recording, "vpop")
            ->Overrides.empty());
}

TEST_F(GameboardSessionServicesTest, LevelStatisticsRecordALostPlayWithTheMovesAddedAndTheTestersBoosters) {
    std::vector<LevelStatsRecording> stopped;
    // Subscribed before the session exists so that no notice is missed. The recording arrives by
    // reference and is copied, which lets it be examined after the session has been destroyed.
    auto heard =
        stats_->StoppedRecording().Subscribe([&](const LevelStatsRecording& r) { stopped.push_back(r); });
    // Deferred mode separates creation from initialisation, which lets the test show that
    // statistics start with InitializeGameboard and not with CreateSession.
    auto session = Session(*access_, GameboardInitializationMode::Deferred);
    ASSERT_TRUE(session);
    EXPECT_FALSE(stats_->IsRecording());
    session->InitializeGameboard();
    EXPECT_TRUE(stats_->IsRecording());
    LevelTesting::PreGameBoosterSpawnerConfig simulated = ChosenBoosters::Unlimited(true, true, false);
    simulated.winStrikeLevel = 2;
    // Raises the tester's notice by hand, so the statistics recorder learns of boosters and a win
    // streak level although no tester runs in this session. It must follow initialisation, when
    // recording has begun.
    PreGameBoosterTester::WillSpawnPGBs(session->Board()).Raise(session->Board(), simulated);
    Settle(*session);
    auto* tracker = session->Board().GetSystem<MovesTracker>();
    const std::int32_t start = tracker->CurrentMoves();
    PlayMoves(*session, 1);
    ASSERT_EQ(tracker->CurrentMoves(), start - 1);
    session->AddMoves(5, "continue"); // a continue
    PlayMoves(*session, 1);
    // The count goes from `start` to start - 1 after the first move, to start + 4 with the five
    // added, and to start + 3 after the second move.
    ASSERT_EQ(tracker->CurrentMoves(), start + 3);
    // Brings the moves to zero while goals are still open, which makes this a lost play instead of
    // an abandoned one; an abandoned play would produce no statistics.
    tracker->DepleteMoves();
    // The open goals are collected before Destroy, while the board can still be asked. Finished
    // goals are left out, and the order is kept because the recorded list is compared element by
    // element.
    std::vector<std::int32_t> open;
    for (const auto& goal : session->Board().GetSystem<IGoalsTracker>()->CollectGoals())
        if (goal->GoalAmountLeft() > 0) open.push_back(goal->GoalAmountLeft());
    session->Destroy();

    ASSERT_EQ(stopped.size(), 1u);
    const LevelStatsRecording& r = stopped[0];
    EXPECT_EQ(r.LevelName, "good_9x9");
    EXPECT_EQ(r.ContentHash, "hash-9x9");
    // The asset is a temporary that dies at the end of this statement, so its level data is held
    // in a local while `basic` is read.
    const auto levelData = Asset()->LevelData();
    const LevelBasicData* basic = levelData->FindBasicData();
    // The level's configured number of moves is expected, untouched by the five moves added during
    // play.
    EXPECT_EQ(r.Moves, basic->Moves);
    EXPECT_EQ(r.ExpectedAttempts, basic->ExpectedAttempts);
    EXPECT_FALSE(r.CompletedLevel);
    EXPECT_EQ(r.MovesLeft, 0);
    EXPECT_EQ(r.GoalsLeft, open);
    EXPECT_FALSE(r.GoalsLeft.empty());
    EXPECT_EQ(r.AddedMoves, 5) << "spent moves do not count";
    EXPECT_EQ(r.WinStreakLevel, 2);
    // The names do not follow the argument order of `Unlimited`, where the rocket comes first and
    // the bomb second.
    EXPECT_EQ(r.OtherPGBs, (std::vector<std::string>{"Bomb", "Rocket"}));
    EXPECT_FALSE(stats_->IsRecording());
}

TEST_F(GameboardSessionServicesTest, LevelStatisticsRecordAWonPlayAndNothingForAnAbandonedOne) {
    std::vector<LevelStatsRecording> stopped;
    auto heard =
        stats_->StoppedRecording().Subscribe([&](const LevelStatsRecording& r) { stopped.push_back(r); });
    auto abandoned = Session(*access_, GameboardInitializationMode::Immediate);
    ASSERT_TRUE(abandoned);
    // With moves and goals both remaining, the play is neither won nor lost, so Destroy ends the
    // recording without raising a notice.
    abandoned->Destroy(); // moves and goals left
    EXPECT_TRUE(stopped.empty());
    EXPECT_FALSE(stats_->IsRecording());

    // Without goals the play is won from the start.
    std::string text = BoardTest::ReadFixture("levels/good_9x9.json");
    // If the key is missing, the inner search gives npos, the outer one then finds nothing either,
    // and the assertion below stops the test before the text is edited.
    const std::size_t list = text.find('[', text.find("\"gl\""));
    ASSERT_NE(list, std::string::npos);
    // Removes what lies between the brackets and keeps the brackets themselves. With '[' at 10 and
    // ']' at 25, erase(11, 14) drops positions 11 to 24 and leaves an empty list. The first ']'
    // ends the cut, so this relies on goals that contain no nested list.
    text.erase(list + 1, text.find(']', list) - list - 1);
    auto won = access_->CreateSession(std::make_shared<LevelAsset>("no_goals", text, "hash-none"), nullptr,
                                      nullptr, GameboardInitializationMode::Immediate);
    ASSERT_TRUE(won);
    // Read before Destroy, while the session still has its board, to compare with the recorded
    // number.
    const std::int32_t movesLeft = won->GetMovesLeft();
    won->Destroy();
    // A count of exactly one also confirms that the abandoned play added nothing later.
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_TRUE(stopped[0].CompletedLevel);
    EXPECT_EQ(stopped[0].MovesLeft, movesLeft);
    EXPECT_TRUE(stopped[0].GoalsLeft.empty());
    EXPECT_EQ(stopped[0].LevelName, "no_goals");
}

TEST_F(GameboardSessionServicesTest, LevelStatisticsOfTheNextBoardFinishTheOneBefore) {
    std::vector<LevelStatsRecording> stopped;
    auto heard =
        stats_->StoppedRecording().Subscribe([&](const LevelStatsRecording& r) { stopped.push_back(r); });
    auto first = Session(*access_, GameboardInitializationMode::Immediate);
    ASSERT_TRUE(first);
    first->Board().GetSystem<MovesTracker>()->DepleteMoves(); // out of moves: a lost play
    // One statistics recorder follows one board at a time, so creating this session closes the
    // first board's recording even though that session is still alive. Its moves are already used
    // up, so the closing counts as a loss and is reported.
    auto second = Session(*access_, GameboardInitializationMode::Immediate);
    ASSERT_TRUE(second);
    ASSERT_EQ(stopped.size(), 1u) << "the first board's play ended when the second was recorded";
    EXPECT_EQ(stopped[0].MovesLeft, 0);
    EXPECT_FALSE(stopped[0].CompletedLevel);
    first->Destroy();
    EXPECT_EQ(stopped.size(), 1u) << "the first board is no longer followed";
    EXPECT_TRUE(stats_->IsRecording());
    // Freed without being destroyed, the second board is never read again, even out of moves.
    second->Board().GetSystem<MovesTracker>()->DepleteMoves();
    second.reset();
    // Creating another session is the moment when the recorder would finish the board before it,
    // as happened with the first one. The unchanged count shows that the freed board was dropped
    // without a report.
    auto third = Session(*access_, GameboardInitializationMode::Immediate);
    EXPECT_EQ(stopped.size(), 1u);
}

// Two boards played at once on one thread, each followed by its own recorder, as bots and tools
// run them: each recording holds its own board's level, boosters and added moves.
TEST_F(GameboardSessionServicesTest, LevelStatisticsOfTwoBoardsSideBySideStayApart) {
    auto otherStats = std::make_shared<LevelStatsRecorder>();
    // Each wrapper adds booster placement to an access: this one uses the fixture's statistics
    // recorder, the next one the separate recorder. Both take their caches from the fixture, so a
    // single HeardTesters hears both boards.
    GameboardAccessWithPGBFeature withBomb(
        access_, std::make_shared<ChosenBoosters>(ChosenBoosters::Unlimited(false, true, false)));
    GameboardAccessWithPGBFeature withRocketAndMagic(
        std::make_shared<GameboardAccess>(Collaborators(otherStats)),
        std::make_shared<ChosenBoosters>(ChosenBoosters::Unlimited(true, false, true)));
    HeardTesters testers(*caches_);
    std::vector<LevelStatsRecording> stopped;
    std::vector<LevelStatsRecording> otherStopped;
    auto heard =
        stats_->StoppedRecording().Subscribe([&](const LevelStatsRecording& r) { stopped.push_back(r); });
    auto otherHeard = otherStats->StoppedRecording().Subscribe(
        [&](const LevelStatsRecording& r) { otherStopped.push_back(r); });

    auto first = std::dynamic_pointer_cast<GameboardSession>(
        withBomb.CreateSession(Asset(), nullptr, nullptr, GameboardInitializationMode::Immediate));
    auto second = std::dynamic_pointer_cast<GameboardSession>(withRocketAndMagic.CreateSession(
        std::make_shared<LevelAsset>("second_9x9", BoardTest::ReadFixture("levels/good_9x9.json"),
                                     "hash-second"),
        nullptr, nullptr, GameboardInitializationMode::Immediate));
    ASSERT_TRUE(first && second);
    // Runs until both testers have announced themselves, for at most 300 frames. Only the first
    // board goes through Frame, because its fiber update already moves both testers on; the second
    // board just needs its own tick.
    for (int i = 0; i < 300 && testers.boards.size() < 2; ++i) {
        Frame(first->Board());
        second->Board().Tick();
    }
    ASSERT_EQ(testers.boards.size(), 2u) << "both testers placed their boosters";
    // Only the first board gets extra moves, so a recorder listening to the wrong board would show
    // up as 0 here or as 5 in the other recording.
    first->AddMoves(5, "continue");
    first->Board().GetSystem<MovesTracker>()->DepleteMoves();
    second->Board().GetSystem<MovesTracker>()->DepleteMoves();
    // Destroyed in the opposite order to creation, so the result can't depend on the first board
    // ending first.
    second->Destroy();
    first->Destroy();

    ASSERT_EQ(stopped.size(), 1u);
    ASSERT_EQ(otherStopped.size(), 1u);
    EXPECT_EQ(stopped[0].LevelName, "good_9x9");
    EXPECT_EQ(stopped[0].OtherPGBs, (std::vector<std::string>{"Bomb"}));
    EXPECT_EQ(stopped[0].AddedMoves, 5);
    EXPECT_EQ(otherStopped[0].LevelName, "second_9x9");
    EXPECT_EQ(otherStopped[0].ContentHash, "hash-second");
    // Magic is the third argument of `Unlimited` and Rocket the first, yet Magic is expected first
    // in the list.
    EXPECT_EQ(otherStopped[0].OtherPGBs, (std::vector<std::string>{"Magic", "Rocket"}));
    EXPECT_EQ(otherStopped[0].AddedMoves, 0);
}

TEST_F(GameboardSessionServicesTest, SessionOffersTheUtilitiesOfItsBoard) {
    auto session = Session(*access_, GameboardInitializationMode::Immediate);
    ASSERT_TRUE(session);
    EXPECT_NE(session->Goals(), nullptr);
    EXPECT_NE(session->BoardInputUtility(), nullptr);
    EXPECT_NE(session->PowerPieceUtility(), nullptr);
    EXPECT_NE(session->PowerHitsCommunicator(), nullptr);
    EXPECT_NE(session->LevelAttempt(), nullptr);
    // The goals view counts what the tracker reports.
    EXPECT_EQ(session->Goals()->GetRemainingGoals().size(),
              session->Board().GetSystem<IGoalsTracker>()->CollectGoals().size());
}

TEST_F(GameboardSessionServicesTest, PreGameBoostersArePlacedOnceWhenTheBoardIsReady) {
    LevelTesting::PreGameBoosterSpawnerConfig config = ChosenBoosters::Unlimited(true, true, false);
    GameboardAccessWithPGBFeature withBoosters(access_, std::make_shared<ChosenBoosters>(config));
    HeardTesters testers(*caches_);
    auto session = std::dynamic_pointer_cast<GameboardSession>(
        withBoosters.CreateSession(Asset(), nullptr, nullptr, GameboardInitializationMode::Deferred));
    ASSERT_TRUE(session);
    // Frames run before initialisation give the tester's routine a chance to act too early; it has
    // to wait for the board to be initialised.
    for (int i = 0; i < 5; ++i)
        Frame(session->Board());
    EXPECT_TRUE(testers.boards.empty()) << "the board was not initialised yet";
    session->InitializeGameboard();
    // The loop goes on for the full 200 frames instead of stopping at the first notice, so a
    // second placement would be caught by the count below.
    for (int i = 0; i < 200; ++i)
        Frame(session->Board());
    ASSERT_EQ(testers.boards.size(), 1u);
    // The listener stores interface pointers, so the session's board is converted to the same type
    // before the addresses are compared.
    EXPECT_EQ(testers.boards[0], static_cast<const IGameBoard*>(&session->Board()));
    EXPECT_TRUE(testers.configs[0].unlimitedRocket && testers.configs[0].unlimitedBomb);
}

TEST_F(GameboardSessionServicesTest, WithTheSwitchOffOrNothingConfiguredTheTesterDoesNothing) {
    // Three separate reasons to stay idle: no booster source at all, boosters chosen but the
    // switch off, and the switch left at its default with an empty choice.
    const std::shared_ptr<ChosenBoosters> configurations[] = {
        nullptr,
        std::make_shared<ChosenBoosters>(ChosenBoosters::Unlimited(true, true, true), /*enabled=*/false),
        std::make_shared<ChosenBoosters>(LevelTesting::PreGameBoosterSpawnerConfig{})};
    for (const auto& configuration : configurations) {
        GameboardAccessWithPGBFeature withBoosters(access_, configuration);
        // A new listener for each configuration, so a notice from one round can't be counted in
        // another although the caches are shared.
        HeardTesters testers(*caches_);
        auto session = std::dynamic_pointer_cast<GameboardSession>(
            withBoosters.CreateSession(Asset(), nullptr, nullptr, GameboardInitializationMode::Immediate));
        ASSERT_TRUE(session);
        // The same number of frames is enough for placement in the test above, so silence here
        // means the tester did not act, not that it ran out of time.
        for (int i = 0; i < 200; ++i)
            Frame(session->Board());
        EXPECT_TRUE(testers.boards.empty());
    }
}

} // namespace GameboardSessionServicesTest
