#include "board/engine/board/IBoardBoosterEvents.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/grid/GridChanges.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/spawning/SpawningRules.h"
#include "tests/board/engine/gravity/GravityFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/GoalsTrackerStub.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace SpawnerSystemTest {
namespace {

using namespace BoardEngine;
using GravityTestSupport::GravityBoard;

std::shared_ptr<Spawner> MakeSpawner(const std::string& id, float weight,
                                     MatchColors colour = MatchColors::None) {
    auto spawner = std::make_shared<Spawner>();
    spawner->PieceId = id;
    spawner->Weight = weight;
    spawner->BoardCap = -1;
    spawner->PerMoveCap = -1;
    if (colour != MatchColors::None) {
        auto state = std::make_shared<ColorableState>();
        state->Colors = colour;
        spawner->PieceStates.push_back(state);
    }
    return spawner;
}

// A board with a spawner system and gravity, loaded with the given spawning record.
struct SpawnBoard {
    explicit SpawnBoard(const std::vector<std::string>& rows, std::int32_t seed = 5) : b(rows, seed) {}
    void Build(std::shared_ptr<SpawningConfiguration> configuration, LevelType type = LevelType::Normal) {
        b.AddSpawner();
        b.AddGravity();
        b.spawner->Hooks.currentMoves = [this] { return movesLeft; };
        if (configuration) level.SetData(configuration);
        auto basic = std::make_shared<LevelBasicData>();
        basic->Type = type;
        level.SetData(basic);
        b.spawner->LoadLevelData(level);
        b.board->Start();
    }
    // A 3x3 board's spawner fills it with red pieces, its full points cross-checked, until it settles.
    void FillWithRedAndSettle() {
        auto configuration = std::make_shared<SpawningConfiguration>();
        configuration->Spawners.push_back(MakeSpawner("n", 1.0f, MatchColors::Red));
        Build(configuration);
        b.spawner->SetCrossCheckFullPoints(true);
        for (int i = 0; i < 300 && b.board->Pieces().Count() < 9; ++i)
            b.board->Tick();
        b.Settle();
    }
    std::vector<Coord> SpawnPoints() const {
        std::vector<Coord> result;
        for (const ICell* cell : b.spawner->GetSpawnPoints().IterateSpawnPoints())
            result.push_back(cell->coord());
        return result;
    }
    // Asked by place, every cell is a spawn point exactly when the list holds it.
    void ExpectPlacesAgreeWithList() const {
        const auto points = SpawnPoints();
        for (const ICell* cell : b.board->Cells().Iterate(CellsFilter::AllCells))
            EXPECT_EQ(b.spawner->IsSpawnPoint(cell),
                      std::find(points.begin(), points.end(), cell->coord()) != points.end())
                << cell->coord().x << "," << cell->coord().y;
        EXPECT_FALSE(b.spawner->IsSpawnPoint(nullptr));
    }
    std::map<std::string, int> CountById() const {
        std::map<std::string, int> counts;
        for (const IPiece* piece : b.board->Pieces().IteratePieces(CellsFilter::AllCells))
            ++counts[piece->Definition().Id()];
        return counts;
    }
    GravityBoard b;
    LevelData level;
    std::int32_t movesLeft = 10;
};

TEST(SpawnPoints, TopOfColumnBelowEntrancesButNeverExits) {
    SpawnBoard s({"#...", "....", "...."});
    s.b.AddTrait(Coord(1, 1), GravityBoard::Portal(true, 1, false, -1)); // (1,0) lies right below it
    s.b.AddTrait(Coord(2, 2), GravityBoard::Portal(false, -1, true, 1)); // exit on top of column 2
    s.b.AddTrait(Coord(3, 2), std::make_shared<CellTraitBlockSpawning>());
    s.Build(nullptr);
    EXPECT_EQ(s.SpawnPoints(), (std::vector<Coord>{{1, 0}, {0, 1}, {1, 2}}));
    EXPECT_EQ(s.b.spawner->BuildSpawnMaskPoints(), (std::vector<SpawnMaskPoint>{{1, 1}, {0, 2}, {1, 3}}));
    s.ExpectPlacesAgreeWithList();
}

TEST(SpawnPoints, FallThroughCellsUpToTheTopAndDisabledTopCellsPassTheSpawnPointDown) {
    SpawnBoard s({"f.", "f.", ".."});
    s.Build(nullptr);
    EXPECT_EQ(s.SpawnPoints(), (std::vector<Coord>{{0, 0}, {1, 2}}));
    s.ExpectPlacesAgreeWithList();
    BoardTest::DisabledSet disabled;
    s.b.board->Cells().RegisterDisabledCellPredicate(&disabled);
    disabled.disabled = {Coord(1, 2)};
    s.b.board->Cells().InvokeEnabledCellsChanged();
    EXPECT_EQ(s.SpawnPoints(), (std::vector<Coord>{{0, 0}, {1, 1}}));
    s.ExpectPlacesAgreeWithList();
    // Opened again, the column's top cell takes the spawn point back from the one below it.
    disabled.disabled.clear();
    s.b.board->Cells().InvokeEnabledCellsChanged();
    EXPECT_EQ(s.SpawnPoints(), (std::vector<Coord>{{0, 0}, {1, 2}}));
    s.ExpectPlacesAgreeWithList();
}

TEST(Spawning, ALevelWithoutSpawnersLeavesSpawnPointsEmpty) {
    SpawnBoard s({"..", ".."});
    TestSupport::LogCapture log;
    s.Build(std::make_shared<SpawningConfiguration>());
    s.b.Ticks(50);
    EXPECT_EQ(s.b.board->Pieces().Count(), 0);
    EXPECT_TRUE(log.Errors().empty());

    SpawnBoard none({".."});
    none.Build(nullptr);
    none.b.Ticks(5);
    EXPECT_EQ(none.b.board->Pieces().Count(), 0);
}

TEST(Spawning, FillsTheBoardAtMostOnePiecePerSpawnPointPerTick) {
    SpawnBoard s({"...", "...", "..."});
    auto configuration = std::make_shared<SpawningConfiguration>();
    configuration->Spawners.push_back(MakeSpawner("n", 1.0f, MatchColors::Red));
    s.Build(configuration);
    s.b.board->Tick();
    EXPECT_EQ(s.b.board->Pieces().Count(), 3);
    for (const IPiece* piece : s.b.board->Pieces().IteratePieces())
        EXPECT_TRUE(GravityUtility::IsFalling(piece));
    for (int i = 0; i < 300 && s.b.board->Pieces().Count() < 9; ++i)
        s.b.board->Tick();
    s.b.Settle();
    s.b.Ticks(10);
    EXPECT_EQ(s.b.Draw(), (std::vector<std::string>{"rrr", "rrr", "rrr"}));
    EXPECT_EQ(s.b.board->Pieces().Count(), 9);
}

// A settled board's full spawn points are passed over without being asked until the grid changes;
// a piece taken off the top, or out from under a column, has its point refilled as before.
TEST(Spawning, FullSpawnPointsGoUnaskedUntilAPieceLeavesAndThenRefill) {
    SpawnBoard s({"...", "...", "..."});
    s.FillWithRedAndSettle();
    const std::uint64_t keptWhenSettled = s.b.spawner->FullPointsKept();
    s.b.Ticks(20);
    EXPECT_GE(s.b.spawner->FullPointsKept(), keptWhenSettled + 3 * 10)
        << "a quiet board asked its full points";

    const std::vector<std::string> full{"rrr", "rrr", "rrr"};
    for (const Coord taken : {Coord(1, 2), Coord(2, 0), Coord(0, 1)}) {
        SCOPED_TRACE(std::to_string(taken.x) + "," + std::to_string(taken.y));
        IPiece* piece = s.b.board->Pieces().GetMainPieceAt(taken, CellsFilter::AllCells);
        ASSERT_NE(piece, nullptr);
        s.b.board->Pieces().Remove(piece);
        ASSERT_EQ(s.b.Draw(), [&] {
            auto rows = full;
            rows[static_cast<std::size_t>(2 - taken.y)][static_cast<std::size_t>(taken.x)] = '.';
            return rows;
        }());
        // The top cell empties on this tick (at once, or as the column falls) and is refilled.
        for (int i = 0; i < 300 && s.b.board->Pieces().Count() < 9; ++i)
            s.b.board->Tick();
        s.b.Settle();
        EXPECT_EQ(s.b.Draw(), full);
    }
    EXPECT_EQ(s.b.spawner->FullPointsMissed(), 0U);
}

// Changes logged below the full spawn points (pieces falling or hit there) leave them unasked;
// one at a point's cell or along a point's column has that point asked again, one with no place
// has them all asked again.
TEST(Spawning, OnlyChangesThatCanReachASpawnPointHaveItAskedAgain) {
    SpawnBoard s({"...", "...", "..."});
    s.FillWithRedAndSettle();
    ASSERT_EQ(s.SpawnPoints(), (std::vector<Coord>{Coord(0, 2), Coord(1, 2), Coord(2, 2)}));
    struct Case {
        const char* name;
        void (*change)(GridChanges&);
        std::uint64_t passedOver; // of the three points, on the tick after the change
    };
    const Case cases[] = {
        {"a cell below", [](GridChanges& c) { c.NoteCell(1, 0); }, 3},
        {"cells below in two columns", [](GridChanges& c) { c.NoteCell(0, 1), c.NoteCell(2, 0); }, 3},
        {"a point's cell after one below", [](GridChanges& c) { c.NoteCell(0, 0), c.NoteCell(1, 2); }, 2},
        {"two points' cells", [](GridChanges& c) { c.NoteCell(2, 2), c.NoteCell(0, 2); }, 1},
        {"a point's column", [](GridChanges& c) { c.NoteColumn(2); }, 2},
        {"a point's cell, then no place", [](GridChanges& c) { c.NoteCell(1, 2), c.Note(); }, 0},
        {"no place", [](GridChanges& c) { c.Note(); }, 0},
    };
    GridChanges& changes = s.b.board->Pieces().Cells().Changes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.b.board->Tick();
        const std::uint64_t kept = s.b.spawner->FullPointsKept();
        c.change(changes);
        s.b.board->Tick();
        EXPECT_EQ(s.b.spawner->FullPointsKept() - kept, c.passedOver);
        // Asked again and still full, they are all passed over on the next tick.
        s.b.board->Tick();
        EXPECT_EQ(s.b.spawner->FullPointsKept() - kept, c.passedOver + 3);
    }
    EXPECT_EQ(s.b.Draw(), (std::vector<std::string>{"rrr", "rrr", "rrr"}));
    EXPECT_EQ(s.b.spawner->FullPointsMissed(), 0U);
}

TEST(Spawning, BlockersPauseSpawningAndCountOnce) {
    SpawnBoard s({"."});
    auto configuration = std::make_shared<SpawningConfiguration>();
    configuration->Spawners.push_back(MakeSpawner("n", 1.0f));
    s.Build(configuration);
    int blocker = 0;
    s.b.spawner->RegisterSpawnBlocker(&blocker);
    s.b.spawner->RegisterSpawnBlocker(&blocker);
    s.b.Ticks(3);
    EXPECT_EQ(s.b.board->Pieces().Count(), 0);
    s.b.spawner->DeregisterSpawnBlocker(&blocker);
    s.b.Ticks(1);
    EXPECT_EQ(s.b.board->Pieces().Count(), 1);
}

TEST(Spawning, WeightedPickFollowsTheRulesOwnStream) {
    // The rules draw from a fresh stream of the board's seed: an equal stream predicts every pick.
    SpawnBoard s({"."}, 21);
    auto configuration = std::make_shared<SpawningConfiguration>();
    configuration->Spawners.push_back(MakeSpawner("n", 1.0f));
    configuration->Spawners.push_back(MakeSpawner("p", 3.0f));
    s.Build(configuration);
    auto oracle = s.b.board->CreateRandom();
    std::int32_t firsts = 0;
    for (int i = 0; i < 200; ++i) {
        const float r = oracle->RangeFloat(0.0f, 4.0f);
        const Spawner* picked = s.b.spawner->StandardRules()->PickSpawner(s.b.Cell(Coord(0, 0)));
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(*picked->PieceId, r <= 1.0f ? "n" : "p") << i;
        firsts += *picked->PieceId == "n";
    }
    EXPECT_GT(firsts, 20);
    EXPECT_LT(firsts, 80);
}

// Goals that are all done, or not, as a test says.
class SwitchedGoals final : public Testing::GoalsTrackerStub {
public:
    bool AreAllGoalsComplete() const override { return complete; }
    bool IsGoalReached(const std::string&, MatchColors) const override { return complete; }
    bool complete = false;
};

// Once the goals are done and no spawner may follow them, a pick finds nothing and says nothing,
// but still takes its one draw from the rules' stream: the picks after the goals open again follow
// that stream as if every draw had been counted.
TEST(Spawning, WithTheGoalsDonePicksFindNothingYetEachTakesItsDraw) {
    SpawnBoard s({"."}, 21);
    auto* goals = s.b.board->AddSystem(std::make_shared<SwitchedGoals>());
    auto configuration = std::make_shared<SpawningConfiguration>();
    configuration->Spawners.push_back(MakeSpawner("n", 1.0f));
    configuration->Spawners.push_back(MakeSpawner("p", 3.0f));
    TestSupport::LogCapture log;
    s.Build(configuration);
    auto oracle = s.b.board->CreateRandom();
    const ICell* cell = s.b.Cell(Coord(0, 0));
    auto expectPicksAsDrawn = [&](int picks) {
        for (int i = 0; i < picks; ++i) {
            const float r = oracle->RangeFloat(0.0f, 4.0f);
            const Spawner* picked = s.b.spawner->StandardRules()->PickSpawner(cell);
            ASSERT_NE(picked, nullptr);
            EXPECT_EQ(*picked->PieceId, r <= 1.0f ? "n" : "p") << i;
        }
    };
    expectPicksAsDrawn(20);
    goals->complete = true;
    for (int i = 0; i < 7; ++i) {
        oracle->RangeFloat(0.0f, 0.0f);
        EXPECT_EQ(s.b.spawner->StandardRules()->PickSpawner(cell), nullptr);
    }
    EXPECT_TRUE(log.Errors().empty()) << "an ended board's empty points are expected";
    goals->complete = false;
    expectPicksAsDrawn(40);
}

// On an ended board every empty point of a tick's walk takes its draw, those after the first as
// well as one with exclusions of its own: the picks once the goals open follow the stream.
TEST(Spawning, AnEndedBoardsWalkTakesADrawAtEveryEmptyPoint) {
    SpawnBoard s({"..."}, 17);
    auto overrides = std::make_shared<CellTraitSpawningOverrides>();
    overrides->BlockPieceTypesFromSpawning = {"="};
    s.b.AddTrait(Coord(1, 0), overrides);
    auto* goals = s.b.board->AddSystem(std::make_shared<SwitchedGoals>());
    goals->complete = true;
    auto configuration = std::make_shared<SpawningConfiguration>();
    configuration->Spawners.push_back(MakeSpawner("n", 1.0f));
    configuration->Spawners.push_back(MakeSpawner("p", 3.0f));
    TestSupport::LogCapture log;
    s.Build(configuration);
    ASSERT_EQ(s.SpawnPoints().size(), 3u);
    constexpr int kTicks = 6;
    s.b.Ticks(kTicks);
    EXPECT_EQ(s.b.board->Pieces().Count(), 0);
    EXPECT_TRUE(log.Errors().empty());
    auto oracle = s.b.board->CreateRandom();
    for (int i = 0; i < 3 * kTicks; ++i)
        oracle->RangeFloat(0.0f, 0.0f);
    goals->complete = false;
    for (int i = 0; i < 30; ++i) {
        const float r = oracle->RangeFloat(0.0f, 4.0f);
        const Spawner* picked = s.b.spawner->StandardRules()->PickSpawner(s.b.Cell(Coord(i % 3, 0)));
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(*picked->PieceId, r <= 1.0f ? "n" : "p") << i;
    }
}

// A cell's own spawners join the level's there, and the types it blocks come from neither list.
TEST(Spawning, ACellsOwnSpawnersAndBlockedTypesApplyOnlyAtThatCell) {
    SpawnBoard s({".."});
    auto overrides = std::make_shared<CellTraitSpawningOverrides>();
    overrides->AdditionalSpawners.push_back(MakeSpawner("=", 1.0f));
    overrides->AdditionalSpawners.push_back(MakeSpawner("p", 50.0f));
    overrides->BlockPieceTypesFromSpawning = {"n", "p"};
    s.b.AddTrait(Coord(0, 0), overrides);
    auto configuration = std::make_shared<SpawningConfiguration>();
    configuration->Spawners.push_back(MakeSpawner("n", 5.0f));
    configuration->Spawners.push_back(MakeSpawner("=", 1.0f));
    s.Build(configuration);
    auto pickAt = [&](Coord at) {
        const Spawner* picked = s.b.spawner->StandardRules()->PickSpawner(s.b.Cell(at));
        return picked != nullptr && picked->PieceId ? *picked->PieceId : std::string("none");
    };
    std::map<std::string, int> own;
    std::map<std::string, int> other;
    for (int i = 0; i < 200; ++i) {
        ++own[pickAt(Coord(0, 0))];
        ++other[pickAt(Coord(1, 0))];
    }
    EXPECT_EQ(own, (std::map<std::string, int>{{"=", 200}}));
    EXPECT_EQ(other.size(), 2u);
    EXPECT_GT(other["n"], 2 * other["="]);
    EXPECT_GT(other["="], 0);
}

TEST(Spawning, PerMoveAndBoardCapsLimitASpawner) {
    SpawnBoard s({"....", "....", "....", "...."});
    auto configuration = std::make_shared<SpawningConfiguration>();
    auto capped = MakeSpawner("p", 1000.0f, MatchColors::Blue);
    capped->PerMoveCap = 2;
    auto boardCapped = MakeSpawner("n", 1000.0f, MatchColors::Red);
    boardCapped->BoardCap = 5;
    configuration->Spawners = {capped, boardCapped, MakeSpawner("n", 0.001f, MatchColors::Yellow)};
    s.Build(configuration);
    for (int i = 0; i < 400; ++i)
        s.b.board->Tick();
    auto counts = s.CountById();
    EXPECT_EQ(counts["p"], 2);
    std::int32_t red = 0;
    for (const IPiece* piece : s.b.board->Pieces().IteratePieces())
        red += piece->GetState<ColorableState>() != nullptr &&
               piece->GetState<ColorableState>()->Colors == MatchColors::Red;
    EXPECT_EQ(red, 5);
    EXPECT_EQ(s.b.board->Pieces().Count(), 16);
    // A new turn lets the per-move cap spawn again.
    s.b.spawner->StandardRules()->Counters().ResetTurn();
    s.b.board->Pieces().Remove(s.b.At(Coord(0, 3)));
    for (int i = 0; i < 50; ++i)
        s.b.board->Tick();
    EXPECT_EQ(s.CountById()["p"], 3);
}

// A collect goal of one piece type whose amount left the test sets.
class AmountGoal final : public IGoalData {
public:
    explicit AmountGoal(std::string id) : id_(std::move(id)) {}
    Engine::Signal<IPiece*>& PieceCollected() override { return collected_; }
    Engine::Signal<IPiece*>& PieceAdded() override { return added_; }
    Engine::Signal<>& GoalStateChanged() override { return changed_; }
    const std::string& PieceId() const override { return id_; }
    MatchColors Colors() const override { return MatchColors::None; }
    std::int32_t GoalAmountLeft() const override { return amountLeft; }
    std::int32_t GoalDistanceLeft() const override { return amountLeft; }
    bool IsCollectItemGoal() const override { return true; }
    bool IsGoalComplete() const override { return amountLeft <= 0; }
    bool IsMatch(const std::string& pieceId, MatchColors) const override { return pieceId == id_; }
    bool CellContributesTowardsActiveGoal(const ICell*) const override { return false; }
    std::int32_t amountLeft = 0;

private:
    std::string id_;
    Engine::Signal<IPiece*> collected_;
    Engine::Signal<IPiece*> added_;
    Engine::Signal<> changed_;
};

// A spawner of layer spawners stops once the board holds as many of the piece they release as the
// goal still wants; a type that releases nothing, and a bonus level, keep it spawning.
TEST(Spawning, ALayerSpawnersSpawnerStopsWhenTheBoardHoldsEnoughOfItsReleasedPiece) {
    for (const LevelType type : {LevelType::Normal, LevelType::Bonus}) {
        SpawnBoard s({"...", "=.."});
        auto* goals = s.b.board->AddSystem(std::make_shared<Testing::GoalsTrackerStub>());
        auto goal = std::make_shared<AmountGoal>("=");
        goals->goals.push_back(goal);
        auto layered = MakeSpawner("p", 1000.0f);
        layered->Mode = SpawnerMode::StopWhenSpawnersSpawnEnoughOnBoard;
        auto configuration = std::make_shared<SpawningConfiguration>();
        configuration->Spawners = {layered, MakeSpawner("n", 0.001f)};
        s.Build(configuration, type);
        std::string released = "=";
        s.b.spawner->Hooks.releasedPieceOf = [&](const std::string& id) {
            return id == "p" ? &released : nullptr;
        };
        auto pick = [&] {
            return *s.b.spawner->StandardRules()->PickSpawner(s.b.Cell(Coord(1, 1)))->PieceId;
        };
        const bool ruled = type != LevelType::Bonus;
        goal->amountLeft = 2; // one "=" stands on the board
        EXPECT_EQ(pick(), "p");
        goal->amountLeft = 1;
        EXPECT_EQ(pick(), ruled ? "n" : "p");
        released = "q"; // no goal collects it
        EXPECT_EQ(pick(), "p");
        s.b.spawner->Hooks.releasedPieceOf = [](const std::string&) -> const std::string* { return nullptr; };
        EXPECT_EQ(pick(), "p");
    }
}

// The boosters as the board core hears of them.
class BoosterEnds final : public SystemNoStart, public IBoardBoosterEvents {
public:
    Engine::Signal<>& OnBoosterRunEnded() override { return ended; }
    Engine::Signal<> ended;
};

// Each spawner keeps its own count for the turn, however many spawned in it (more than are
// counted in place), in whatever order; the end of a booster closes the turn for all of them.
TEST(Spawning, ABoostersEndClosesTheTurnAsAMoveDoes) {
    SpawnBoard s({"..", ".."});
    auto* boosters = s.b.board->AddSystem(std::make_shared<BoosterEnds>());
    SpawnCounters counters(*s.b.board);
    const std::vector<Spawner> spawners(12);
    const auto expected = [](std::size_t i) { return static_cast<std::int32_t>(i % 3 + 1); };
    for (int turn = 0; turn < 2; ++turn) {
        for (std::int32_t pass = 0; pass < 3; ++pass)
            for (std::size_t i = 0; i < spawners.size(); ++i)
                if (expected(i) > pass) counters.OnSpawnedPiece(spawners[i], false);
        for (std::size_t i = 0; i < spawners.size(); ++i)
            EXPECT_EQ(counters.CountThisTurn(spawners[i]), expected(i))
                << "turn " << turn << ", spawner " << i;
        boosters->ended.Raise();
        for (std::size_t i = 0; i < spawners.size(); ++i)
            EXPECT_EQ(counters.CountThisTurn(spawners[i]), 0) << "turn " << turn << ", spawner " << i;
    }
    EXPECT_EQ(counters.TotalSpawnedSinceCompletingGoals(), 0);
    counters.OnSpawnedPiece(spawners[0], true);
    counters.OnSpawnedPiece(spawners[11], true);
    EXPECT_EQ(counters.TotalSpawnedSinceCompletingGoals(), 2);
}

class PowerMark final : public PieceComponent, public IPowerPieceComponent {};

TEST(Spawning, WithNoMovesLeftPowerPiecesBecomePlainPieces) {
    SpawnBoard s({"."});
    s.b.definitions->definitions.back()->AddComponent(
        std::make_shared<PowerMark>()); // "x" stands in for a power piece
    s.b.definitions->definitions.back()->AddComponent(std::make_shared<Gravity>());
    auto configuration = std::make_shared<SpawningConfiguration>();
    configuration->Spawners.push_back(MakeSpawner("x", 1.0f));
    s.movesLeft = 0;
    s.Build(configuration);
    s.b.board->Tick();
    IPiece* piece = s.b.At(Coord(0, 0));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Definition().Id(), "n");
    EXPECT_EQ(piece->GetState<HealthState>()->HitPoints(), 1);
}

// A spawned piece keeps the colour its spawner gives it; one without a colour, or on a cell that
// forbids matches where its colour would complete a formation, draws a random colour that may
// make matches. No level forces matches.
TEST(Spawning, SpawnedPiecesTakeTheNormalColouringAndNeverForcedMatches) {
    struct Case {
        const char* name;
        MatchColors preset;
        bool forbidsMatches;
        bool wouldCompleteFormation;
        MatchColors shown;
        bool drew;
    };
    const Case cases[] = {
        {"preset colour kept", MatchColors::Red, false, true, MatchColors::Red, false},
        {"no colour draws one", MatchColors::None, false, false, MatchColors::Blue, true},
        {"forbidding cell, no formation", MatchColors::Red, true, false, MatchColors::Red, false},
        {"forbidding cell, formation", MatchColors::Red, true, true, MatchColors::Blue, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnBoard s({"."});
        if (c.forbidsMatches) {
            auto overrides = std::make_shared<CellTraitSpawningOverrides>();
            overrides->AllowSpawningToMakeMatches = false;
            s.b.AddTrait(Coord(0, 0), overrides);
        }
        auto spawner = MakeSpawner("n", 1.0f);
        auto colour = std::make_shared<ColorableState>();
        colour->Colors = c.preset;
        spawner->PieceStates.push_back(colour);
        auto configuration = std::make_shared<SpawningConfiguration>();
        configuration->Spawners.push_back(spawner);
        s.Build(configuration);
        std::vector<bool> draws;
        s.b.spawner->Hooks.assignRandomColor = [&](IPiece* piece, bool ignoreFormationChecking) {
            draws.push_back(ignoreFormationChecking);
            piece->GetState<ColorableState>()->Colors = MatchColors::Blue;
        };
        s.b.spawner->Hooks.isPiecePartOfFormation = [&](IPiece*) { return c.wouldCompleteFormation; };
        EXPECT_FALSE(s.b.spawner->StandardRules()->ForcedMatches().WantForcedMatches());
        s.b.board->Tick();
        IPiece* piece = s.b.At(Coord(0, 0));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->GetState<ColorableState>()->Colors, c.shown);
        EXPECT_EQ(draws, c.drew ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

TEST(Spawning, PredeterminedColumnsHandOutTheirSequenceThenFallBack) {
    SpawnBoard s({"."});
    auto configuration = std::make_shared<SpawningConfiguration>();
    configuration->Spawners.push_back(MakeSpawner("n", 1.0f));
    for (std::int32_t y : {5, 1, 3}) {
        PieceData data;
        data.X = 0;
        data.Y = y;
        data.Id = y == 1 ? "f" : "=";
        configuration->PreDeterminedPieces.push_back(data);
    }
    configuration->PreDeterminedPiecesTimesToSpawn = 2;
    s.Build(configuration);
    std::string order;
    for (int i = 0; i < 7; ++i) {
        s.b.board->Tick();
        IPiece* piece = s.b.At(Coord(0, 0));
        ASSERT_NE(piece, nullptr);
        order += piece->Definition().Id();
        s.b.board->Pieces().Remove(piece);
        s.b.gravity->RemoveBlockCell(Coord(0, 0));
    }
    EXPECT_EQ(order, "f==f==n");
}

// An empty point waits while gravity blocks its cell and spawns on the first tick after; the column
// then fills one piece at a time.
TEST(Spawning, AnEmptyPointWaitsOutAGravityBlockThenFills) {
    SpawnBoard s({".", "."});
    auto configuration = std::make_shared<SpawningConfiguration>();
    configuration->Spawners.push_back(MakeSpawner("n", 1.0f));
    s.Build(configuration);
    s.b.gravity->BlockCellForSeconds(Coord(0, 1), 100.0f);
    s.b.Ticks(5);
    EXPECT_EQ(s.b.board->Pieces().Count(), 0) << "spawned into a blocked cell";
    s.b.gravity->RemoveBlockCell(Coord(0, 1));
    s.b.board->Tick();
    EXPECT_EQ(s.b.board->Pieces().Count(), 1);
    for (int i = 0; i < 300 && s.b.board->Pieces().Count() < 2; ++i)
        s.b.board->Tick();
    s.b.Settle();
    s.b.Ticks(10);
    EXPECT_EQ(s.b.board->Pieces().Count(), 2);
    EXPECT_NE(s.b.At(Coord(0, 0)), nullptr);
    EXPECT_NE(s.b.At(Coord(0, 1)), nullptr);
}

TEST(Spawning, UnknownPieceIdsAndDisabledLocationsAreSkipped) {
    SpawnBoard s({"..", ".."});
    auto configuration = std::make_shared<SpawningConfiguration>();
    configuration->Spawners.push_back(MakeSpawner("no-such-piece", 1000.0f));
    auto onlyLeft = MakeSpawner("n", 1.0f, MatchColors::Blue);
    onlyLeft->DisabledSpawnLocations = {Coord(1, 1)};
    configuration->Spawners.push_back(onlyLeft);
    configuration->Spawners.push_back(MakeSpawner("=", 0.5f));
    TestSupport::LogCapture log;
    s.Build(configuration);
    EXPECT_TRUE(log.Contains("no-such-piece"));
    for (int i = 0; i < 100; ++i)
        s.b.board->Tick();
    EXPECT_EQ(s.b.At(Coord(1, 1))->Definition().Id(), "=");
    EXPECT_EQ(s.b.At(Coord(0, 0))->Definition().Id(), "n");
}

// The spawner system asks every tick: a spawn point that cannot spawn is reported once, until it
// spawns again.
TEST(Spawning, ASpawnPointWithoutAnEligibleSpawnerIsReportedOnceUntilItSpawns) {
    SpawnBoard s({".."});
    auto configuration = std::make_shared<SpawningConfiguration>();
    auto onlyRight = MakeSpawner("n", 1.0f, MatchColors::Red);
    onlyRight->DisabledSpawnLocations = {Coord(0, 0)};
    configuration->Spawners.push_back(onlyRight);
    TestSupport::LogCapture log;
    s.Build(configuration);
    s.b.Ticks(100);
    EXPECT_EQ(s.b.At(Coord(0, 0)), nullptr);
    EXPECT_NE(s.b.At(Coord(1, 0)), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Failed to find eligible spawner"});

    // Once the point has spawned, a new stretch of failures is reported again.
    onlyRight->DisabledSpawnLocations.clear();
    s.b.Ticks(5);
    ASSERT_NE(s.b.At(Coord(0, 0)), nullptr);
    onlyRight->DisabledSpawnLocations = {Coord(0, 0)};
    s.b.board->Pieces().Remove(s.b.At(Coord(0, 0)));
    s.b.Ticks(100);
    EXPECT_EQ(log.Errors().size(), 2u);
}

} // namespace
} // namespace SpawnerSystemTest
