#include "board/assembly/GameboardSession.h"
#include "board/assembly/PreGameBoosterTester.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/rules/seekers/SeekerPropellerMovementState.h"
#include "board/rules/targets/TargetEvaluationSystem.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/storage/Resources.h"
#include "tests/board/integration/PowerBoardFixture.h"
#include "tests/support/board/ChosenBoosters.h"

#include <algorithm>
#include <sstream>

namespace TargetValuesOnBoardTest {
namespace {

using namespace PowerBoardIntegration;
using TargetValueEvaluation::ITargetSearcher;
using TargetValueEvaluation::ITargetsTracker;
using TargetValueEvaluation::TargetEvaluationSystem;

constexpr const char* kSeekerId = "PropellerSeeker";
constexpr std::int32_t kSeekers = 3;

// The fixtures (top row first; S a two-hit stone that is the level's goal, P a propeller):
//   targets_propeller      S g b y r g S / ... / y r g P r g b / ...  (the combo filler)
//   targets_no_propeller   the same with a plain piece for the propeller
//   targets_pregame        pairs of colours, cells (1,1), (5,5), (2,4) ranked 0, 1, 2 for pre-game boosters
const std::vector<Coord> kStones = {Coord(0, 6), Coord(6, 6)};

bool IsStoneCell(Coord c) {
    return std::find(kStones.begin(), kStones.end(), c) != kStones.end();
}

std::string Show(Coord c) {
    return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
}

// The power fixture's root with every shipped board setting, the seekers launched three at a time.
// The climb turns the launch aim a quarter to the left, so every aim points right of the launch
// cell: the seekers take off upwards.
class TargetValuesOnBoard : public ::testing::Test {
protected:
    TargetValuesOnBoard() {
        resources_.AddEveryShippedSetting();
        std::string text = TestSupport::ReadFile(TestSupport::ResourceRoot::GameResources() /
                                                 "GameBoardSettings" / "SeekerSettings.json");
        const std::string coords = "\"launchingCoords\": [{\"x\": 1, \"y\": 0}]";
        const auto at = text.find(coords);
        if (at != std::string::npos)
            text.replace(
                at, coords.size(),
                "\"launchingCoords\": [{\"x\": 1, \"y\": 0}, {\"x\": 1, \"y\": 1}, {\"x\": 1, \"y\": -1}]");
        TestSupport::WriteFile(Engine::Resources::Root() / "GameBoardSettings" / "SeekerSettings.json", text);
    }

    static TargetEvaluationSystem* Targets(PowerBoard& b) {
        return b.board->GetSystem<TargetEvaluationSystem>();
    }
    static std::int32_t Version(PowerBoard& b) { return Targets(b)->TargetCellInfoCache().CacheVersion(); }
    static std::int32_t ValueAt(PowerBoard& b, Coord c) {
        auto info = Targets(b)->TargetCellInfoCache().GetCachedTargetCellInfo(b.board->Cells().Get(c));
        return info != nullptr ? info->Value() : std::numeric_limits<std::int32_t>::min();
    }
    // The goal stones are worth more than every other cell.
    static void ExpectStonesWorthMost(PowerBoard& b) {
        std::int32_t bestOther = std::numeric_limits<std::int32_t>::min();
        for (const ICell* cell : b.board->Cells().Iterate())
            if (!IsStoneCell(cell->coord())) bestOther = std::max(bestOther, ValueAt(b, cell->coord()));
        for (Coord stone : kStones)
            EXPECT_GT(ValueAt(b, stone), bestOther) << Values(b);
    }
    static std::string Values(PowerBoard& b) {
        std::ostringstream out;
        for (const auto& info : Targets(b)->TargetCellInfoCache().GetValueCalculatorResult()->GetAllResults())
            out << Show(info->Cell()->coord()) << "=" << info->Value() << " ";
        return out.str();
    }

    PowerResources resources_;
};

TEST_F(TargetValuesOnBoard,
       RecalculationFollowsHitsAndTheHalfSecondScheduleWhileASeekerReleaserIsOnTheBoard) {
    struct Case {
        const char* fixture;
        bool releaserOnBoard;
    };
    for (const Case& c : {Case{"targets_propeller", true}, Case{"targets_no_propeller", false}}) {
        SCOPED_TRACE(c.fixture);
        PowerBoard b(c.fixture);
        ASSERT_TRUE(b.Ready());
        TargetEvaluationSystem* targets = Targets(b);
        ASSERT_NE(targets, nullptr);
        EXPECT_GE(Version(b), 1) << "the start makes the first calculation";
        ASSERT_TRUE(b.Settle());
        // The pass after the last unstable tick may still come; from then on a stable board is quiet.
        for (int i = 0; i < 40; ++i)
            b.Tick();
        const std::int32_t quiet = Version(b);
        for (int i = 0; i < 100; ++i)
            b.Tick();
        EXPECT_EQ(Version(b), quiet) << "a stable board recomputes nothing";

        // More than half a second has passed since the last pass: a hit checks at once.
        AttackScope& scope = b.board->GetSystem<AttackSystem>()->CreateAttackScope(0);
        scope.DirectHitCell(Coord(1, 1), HitType::Power);
        EXPECT_EQ(Version(b), quiet + (c.releaserOnBoard ? 1 : 0));
        const float passedAt = targets->BoardTimeSeconds();
        scope.DirectHitCell(Coord(5, 1), HitType::Power);
        EXPECT_EQ(Version(b), quiet + (c.releaserOnBoard ? 1 : 0))
            << "a second hit within half a second waits";

        // The second hit left the flag up: the first tick more than 0.5 s after the pass recomputes.
        std::int32_t dueTick = -1;
        for (std::int32_t tick = 1; tick <= 40; ++tick) {
            const std::int32_t before = Version(b);
            b.Tick();
            const bool due = dueTick < 0 &&
                             targets->BoardTimeSeconds() - passedAt > TargetEvaluationSystem::UPDATE_COOLDOWN;
            if (due) dueTick = tick;
            EXPECT_EQ(Version(b) - before, c.releaserOnBoard && due ? 1 : 0) << "tick " << tick;
        }
        EXPECT_GE(dueTick, 25);
        EXPECT_LE(dueTick, 26) << "half a second is 25 steps of 0.02 s";
    }
}

TEST_F(TargetValuesOnBoard, SearcherClaimsTheGoalPiecesUpToTheirHitPointsAndKeepsAValuableTarget) {
    PowerBoard b("targets_propeller");
    ASSERT_TRUE(b.Ready());
    ASSERT_TRUE(b.Settle());
    TargetEvaluationSystem* targets = Targets(b);
    ASSERT_NE(targets, nullptr);
    ITargetSearcher& searcher = targets->TargetSearcher();
    ITargetsTracker& tracker = targets->TargetsTracker();
    ExpectStonesWorthMost(b);

    std::vector<IPiece*> sources;
    for (int i = 0; i < 5; ++i)
        sources.push_back(b.board->Pieces().CreatePieceWithNoPosition("Inert"));
    // Two stones of two hit points take four claims; each new target recomputes the values.
    for (int i = 0; i < 4; ++i) {
        const std::int32_t before = Version(b);
        searcher.UpdateTarget(sources[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(tracker.HasTarget(sources[static_cast<std::size_t>(i)])) << i;
        const Coord target = searcher.GetTarget(sources[static_cast<std::size_t>(i)]).GetCoord();
        EXPECT_TRUE(IsStoneCell(target)) << i << " aimed at " << Show(target) << " " << Values(b);
        EXPECT_EQ(Version(b), before + 1) << i;
    }
    for (Coord stone : kStones) {
        EXPECT_EQ(tracker.GetTargetedCount(b.board->Cells().Get(stone)), 2) << Show(stone);
        EXPECT_FALSE(tracker.IsCellTargetable(b.board->Cells().Get(stone)))
            << "two claims on two hit points are overkill";
    }
    // A target still worth something is kept without a new search.
    const Coord first = searcher.GetTarget(sources[0]).GetCoord();
    const std::int32_t before = Version(b);
    searcher.UpdateTarget(sources[0]);
    EXPECT_EQ(searcher.GetTarget(sources[0]).GetCoord(), first);
    EXPECT_EQ(Version(b), before);
    // With both stones covered a fifth attacker gets some other cell, if any.
    searcher.UpdateTarget(sources[4]);
    if (tracker.HasTarget(sources[4])) EXPECT_FALSE(IsStoneCell(searcher.GetTarget(sources[4]).GetCoord()));
    // Releasing a claim makes its stone a target again.
    tracker.Remove(sources[0]);
    EXPECT_EQ(tracker.GetTargetedCount(b.board->Cells().Get(first)), 1);
    EXPECT_TRUE(tracker.IsCellTargetable(b.board->Cells().Get(first)));
    for (IPiece* source : sources)
        tracker.Remove(source);
}

TEST_F(TargetValuesOnBoard, PropellerSeekersStrikeTheMostValuableCellsAndTheBoardSettles) {
    PowerBoard b("targets_propeller");
    ASSERT_TRUE(b.Ready());
    ASSERT_TRUE(b.Settle());
    ExpectStonesWorthMost(b);
    b.Tap(3, 3);
    const bool settled = b.Settle();
    std::ostringstream why;
    why << "stable " << b.stability->IsBoardStable() << " interactable " << b.input->IsBoardInteractable()
        << " logic " << b.combos->HasAnyLogicRunning() << " p " << b.Count("p") << " seekers "
        << b.Count(kSeekerId) << " busy:";
    b.board->Pieces().IterateAllPieces([&why](IPiece* piece) {
        if (piece->IsBusy() || piece->IsDying())
            why << " " << piece->Definition().Id() << (piece->IsDying() ? "(dying)" : "");
        if (auto* m = dynamic_cast<SeekerPropellerMovementState*>(piece->Busyness().Get()))
            why << " pos " << m->Position.x << "," << m->Position.y << " dir " << m->Direction.x << ","
                << m->Direction.y << " speed " << m->Speed << " dist " << m->DistanceToTarget << " locked "
                << m->IsTargetLocked() << " target " << Show(m->Target().GetCoord()) << " launching "
                << m->IsLaunching();
    });
    for (const auto& a : b.cellAttacks)
        why << " " << Show(a.at) << a.attackerId;
    ASSERT_TRUE(settled) << why.str();
    // Seekers are dropped a while after their strike.
    for (int i = 0; i < 100; ++i)
        b.Tick();
    std::vector<Coord> seekerHits;
    for (const auto& a : b.cellAttacks)
        if (a.attackerId == kSeekerId) seekerHits.push_back(a.at);
    ASSERT_EQ(seekerHits.size(), static_cast<std::size_t>(kSeekers));
    for (Coord hit : seekerHits)
        EXPECT_TRUE(IsStoneCell(hit)) << Show(hit);
    // Three hits on two stones of two hit points: one is gone, the other is at one hit point.
    EXPECT_EQ(b.Count("Stone"), 1);
    std::int32_t hitPoints = 0;
    b.board->Pieces().IterateAllPieces([&hitPoints](IPiece* piece) {
        if (piece->Definition().Id() == "Stone") hitPoints += piece->GetState<HealthState>()->HitPoints();
    });
    EXPECT_EQ(hitPoints, 1);
    EXPECT_EQ(b.Count(kSeekerId), 0);
    EXPECT_EQ(b.Count("p"), 0);
    for (const ICell* cell : b.board->Cells().Iterate())
        EXPECT_EQ(Targets(b)->TargetsTracker().GetTargetedCount(cell), 0) << Show(cell->coord());
    EXPECT_TRUE(b.stability->IsBoardStable());
}

TEST_F(TargetValuesOnBoard, ASessionWithPreGameBoostersGetsThemOnItsPriorityCellsOnceStable) {
    using LevelTesting::BoosterType;
    using LevelTesting::PreGameBoosterSpawnerConfig;
    struct Case {
        const char* name;
        PreGameBoosterSpawnerConfig config;
        // The piece expected on each ranked cell, in rank order; "n" for an untouched cell.
        std::vector<std::string> onRankedCells;
    };
    const std::vector<Coord> ranked = {Coord(1, 1), Coord(5, 5), Coord(2, 4)};
    PreGameBoosterSpawnerConfig streak;
    streak.winStrikeLevel = 2;
    streak.winStreakLevel2 = {BoosterType::Magic, BoosterType::None, BoosterType::Bomb};
    const std::vector<Case> cases = {
        {"unlimited boosters", BoardTest::ChosenBoosters::Unlimited(true, true, true), {"h", "b", "m"}},
        {"a win streak, its empty entry placing nothing", streak, {"m", "b", "n"}},
        {"none", {}, {"n", "n", "n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameboardSessionCollaborators collaborators;
        collaborators.board.gameboardConfig = std::make_shared<GameboardConfig>();
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(kPowerBoardStep);
        auto access = std::make_shared<GameboardAccess>(collaborators);
        GameboardAccessWithPGBFeature withBoosters(access,
                                                   std::make_shared<BoardTest::ChosenBoosters>(c.config));
        auto asset = std::make_shared<LevelAsset>("targets_pregame",
                                                  BoardTest::ReadFixture("levels/targets_pregame.json"));
        auto session = std::dynamic_pointer_cast<GameboardSession>(
            withBoosters.CreateSession(asset, nullptr, nullptr, GameboardInitializationMode::Immediate));
        ASSERT_TRUE(session);
        GameBoard& board = session->Board();
        auto powerPieces = [&board] {
            std::int32_t n = 0;
            board.Pieces().IterateAllPieces(
                [&n](IPiece* piece) { n += piece->Definition().Id() != "n" ? 1 : 0; });
            return n;
        };
        // Nothing is placed before the board is stable.
        EXPECT_EQ(powerPieces(), 0);
        for (int i = 0; i < 400; ++i) {
            Fibers::FiberCtrl::instance().Update(); // the tester waits for the board frame by frame
            board.Tick();
        }
        const auto expectedPower = std::count_if(c.onRankedCells.begin(), c.onRankedCells.end(),
                                                 [](const std::string& id) { return id != "n"; });
        EXPECT_EQ(powerPieces(), expectedPower);
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            const IPiece* piece = board.Pieces().GetMainPieceAt(ranked[i]);
            ASSERT_NE(piece, nullptr) << Show(ranked[i]);
            EXPECT_EQ(piece->Definition().Id(), c.onRankedCells[i]) << Show(ranked[i]);
            EXPECT_FALSE(piece->IsBusy()) << "the drop has ended";
        }
        EXPECT_TRUE(session->IsBoardStable());
        session->Destroy();
    }
}

} // namespace
} // namespace TargetValuesOnBoardTest
