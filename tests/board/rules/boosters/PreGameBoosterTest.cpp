/*
 * Checks boosters that choose their own cell: the rocket direction a level can force, the ranking
 * of cells by priority trait and cluster size, and the busy state of a dropped piece. Tests that
 * need a finished placement use RunBooster, which steps the booster and ticks the board in turn.
 * The PriorityGroups tests instead ask the priority system directly and draw targets from its
 * group. Random choices follow a seed, so a test can replay a run or repeat a check over several
 * seeds.
 */
#include "base/random/SeededRandom.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/CellsFinder.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/ReplacePieceUtility.h"
#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterPriorityGroupsSystem.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "core/fibers/Fiber.h"
#include "tests/board/rules/boosters/BoosterFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace PreGameBoosterTest {

using namespace BoardEngine;
using BoosterTestSupport::BoostBoard;
using Direction = LineAttackFormation::Direction;

// The extra text is spliced into the "sd" object behind its "b" entry, so it must start with a
// comma, as in ,"frd":{...}. An empty string adds nothing and leaves the JSON valid.
std::shared_ptr<LevelData> Level(const std::string& extraSubData) {
    const std::string text = R"({"_type_":"Lvl","s":3,"sd":{"b":{"_type_":"b","m":10,"t":0})" + extraSubData +
                             R"(},"bd":{"width":1,"height":1,"cells":[{"x":0,"y":0}],"pcs":[]}})";
    auto level = BoardDataCodec::DecodeLevelData(text);
    // Callers dereference the result at once, so a level that fails to decode throws here, with
    // its text, before a null pointer can be used.
    if (!level) throw std::runtime_error("level did not decode: " + text);
    return level;
}

// NoCell leaves the choice of cell to the booster. The board ticks only between steps and not
// after the last one, so callers see it as the booster left it.
void RunBooster(BoostBoard& b, const std::string& id) {
    Fibers::Fiber fiber(b.boosters->CheckAndRunBooster(id, BoosterActivationResult::NoCell()),
                        Fibers::FiberBucket::Manual);
    for (std::int32_t i = 0; i < 100 && !fiber.IsTerminated(); ++i) {
        fiber.Step();
        if (!fiber.IsTerminated()) b.board->Tick();
    }
    ASSERT_TRUE(fiber.IsTerminated());
}

// Marks one cell with a priority; a lower value is chosen earlier.
void AddPriority(BoostBoard& b, Coord at, std::int32_t value) {
    auto trait = std::make_shared<CellTraitPreGameBoosterPriority>();
    trait->PriorityValue = value;
    b.board->Cells().Get(at)->Traits().Add(trait);
}

TEST(FirstRocketDirection, TheLevelRecordIsHandedOutOnce) {
    struct Case {
        const char* record;
        bool forced;
        Direction direction;
    };
    // A record with d = 1 forces vertical and d = 0 forces horizontal. Without a record nothing is
    // forced, yet the direction is still written as horizontal.
    for (const Case& c : {Case{R"(,"frd":{"_type_":"frd","d":1})", true, Direction::Vertical},
                          Case{R"(,"frd":{"_type_":"frd","d":0})", true, Direction::Horizontal},
                          Case{"", false, Direction::Horizontal}}) {
        FirstRocketDirectionSystem system;
        system.LoadLevelData(*Level(c.record));
        // The variable starts as vertical so that a written horizontal can be told from a value
        // left untouched.
        Direction direction = Direction::Vertical;
        EXPECT_EQ(system.TryConsumeForcedDirection(direction), c.forced) << c.record;
        EXPECT_EQ(direction, c.direction) << c.record;
        direction = Direction::Vertical;
        // The first call used up the record. The second returns false and sets the direction back
        // to horizontal, even where vertical was forced before.
        EXPECT_FALSE(system.TryConsumeForcedDirection(direction)) << c.record;
        EXPECT_EQ(direction, Direction::Horizontal);
    }
}

TEST(FirstRocketDirection, AnUnknownDirectionForcesNothing) {
    // The capture is set up before the level is loaded, so a warning given during loading is
    // caught as well as one given later.
    TestSupport::LogCapture log;
    FirstRocketDirectionSystem system;
    system.LoadLevelData(*Level(R"(,"frd":{"_type_":"frd","d":7})"));
    Direction direction = Direction::Vertical;
    EXPECT_FALSE(system.TryConsumeForcedDirection(direction));
    EXPECT_TRUE(log.Contains("unknown direction 7"));
}

TEST(FirstRocketDirection, OnlyTheFirstPlacedRocketTakesTheForcedDirection) {
    auto directionAt = [](BoostBoard& b, Coord at) {
        return b.board->Pieces().GetMainPieceAt(at)->GetState<LineAttackFormation::State>()->GetDirection();
    };
    std::vector<Direction> seconds;
    for (std::int32_t seed = 1; seed <= 12; ++seed) {
        // Each seed gets a fresh board of three plain pieces, which leaves room for both rockets.
        BoostBoard b(3, 1, nullptr, seed);
        b.FillWith("n");
        b.firstRocket->LoadLevelData(*Level(R"(,"frd":{"_type_":"frd","d":1})"));
        RunBooster(b, "BoosterRocket");
        // The first rocket's cell is noted before the second run, because after it the search
        // returns both rockets and the loop below has to skip the first.
        const auto first = b.CellsHolding("h");
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(directionAt(b, first.front()), Direction::Vertical) << seed;
        RunBooster(b, "BoosterRocket");
        for (const Coord& at : b.CellsHolding("h"))
            if (at != first.front()) seconds.push_back(directionAt(b, at));
    }
    // Twelve seeds must give exactly twelve second rockets, so in no run did the second one fail
    // to appear or take the place of the first.
    ASSERT_EQ(seconds.size(), 12u);
    // The second rocket draws from the booster stream, so the seeds give both directions.
    EXPECT_NE(std::count(seconds.begin(), seconds.end(), Direction::Horizontal), 0);
    EXPECT_NE(std::count(seconds.begin(), seconds.end(), Direction::Vertical), 0);
}

TEST(FirstRocketDirection, RocketsOfOneSeedReplayAlike) {
    // Each call builds a new board from the seed and places three rockets on four plain pieces, so
    // the result holds both the chosen columns and the directions.
    auto directions = [](std::int32_t seed) {
        BoostBoard b(4, 1, nullptr, seed);
        b.FillWith("n");
        for (int i = 0; i < 3; ++i)
            RunBooster(b, "BoosterRocket");
        std::vector<std::pair<std::int32_t, Direction>> out;
        for (const Coord& at : b.CellsHolding("h"))
            out.emplace_back(
                at.x,
                b.board->Pieces().GetMainPieceAt(at)->GetState<LineAttackFormation::State>()->GetDirection());
        return out;
    };
    // Without this check two empty lists would compare equal and the replay would prove nothing.
    EXPECT_EQ(directions(9).size(), 3u);
    EXPECT_EQ(directions(9), directions(9));
}

TEST(PreGamePriorities, APlacedPowerPieceLandsOnTheBestPriorityCell) {
    // When the allowed list is empty, the bomb may land anywhere except (0, 0), the cell marked
    // with the poor priority.
    struct Case {
        const char* name;
        std::vector<std::pair<Coord, std::int32_t>> priorities;
        std::vector<Coord> allowed;
    };
    const std::vector<Case> cases = {
        {"priority 0 beats untraited cells", {{Coord(2, 1), 0}}, {Coord(2, 1)}},
        {"the lowest value wins", {{Coord(0, 0), 3}, {Coord(1, 2), 1}}, {Coord(1, 2)}},
        // Nine candidates: a value above nine ranks after every untraited cell.
        {"a value above the candidates ranks last", {{Coord(0, 0), 50}}, {}},
    };
    for (const Case& c : cases) {
        // On nine plain pieces a blind draw would hit the right cell one time in nine, so five
        // seeds make a lucky pass very unlikely.
        for (std::int32_t seed = 1; seed <= 5; ++seed) {
            BoostBoard b(3, 3, nullptr, seed);
            b.FillWith("n");
            for (const auto& [at, value] : c.priorities)
                AddPriority(b, at, value);
            RunBooster(b, "BoosterBomb");
            const auto bombs = b.CellsHolding("b");
            ASSERT_EQ(bombs.size(), 1u) << c.name;
            if (!c.allowed.empty())
                EXPECT_EQ(bombs.front(), c.allowed.front()) << c.name << " seed " << seed;
            else
                EXPECT_NE(bombs.front(), Coord(0, 0)) << c.name << " seed " << seed;
        }
    }
}

TEST(PreGamePriorities, TheDroppedPieceIsBusyForAQuarterSecond) {
    BoostBoard b(1, 1);
    b.FillWith("n");
    Fibers::Fiber fiber(b.boosters->CheckAndRunBooster("BoosterMagic", BoosterActivationResult::NoCell()),
                        Fibers::FiberBucket::Manual);
    // A single step already swaps the piece and writes its progress. The board has not ticked yet,
    // so the busy state can still be seen at its final value.
    fiber.Step();
    IPiece* magic = b.board->Pieces().GetMainPieceAt(Coord(0, 0));
    ASSERT_NE(magic, nullptr);
    EXPECT_EQ(magic->Definition().Id(), "m");
    ASSERT_NE(magic->Busyness().Get<SpawnDropAnimationBusyState>(), nullptr);
    EXPECT_FLOAT_EQ(magic->Busyness().Get<SpawnDropAnimationBusyState>()->Progress, 1.0f)
        << "4 x 0.25 s reaches 1 in one step";
    // The fiber is not stepped again: after one board tick alone the piece is free.
    b.board->Tick();
    EXPECT_FALSE(magic->IsBusy());
}

TEST(PreGamePriorities, PowerPiecesAndBusyPiecesAreNeverReplaced) {
    BoostBoard b(2, 1);
    b.Put("h", Coord(0, 0));
    b.Put("n", Coord(1, 0));
    RunBooster(b, "BoosterBomb");
    EXPECT_EQ(b.IdAt(Coord(0, 0)), "h");
    EXPECT_EQ(b.IdAt(Coord(1, 0)), "b");
    // The first run turned the only plain piece into a bomb. Now both cells hold power pieces, so
    // this run ends without placing anything.
    RunBooster(b, "BoosterBomb");
    EXPECT_EQ(b.CellsHolding("b").size(), 1u) << "nothing left to replace";
}

// ---- priority groups ------------------------------------------------------------------------

class PriorityGroups : public ::testing::Test {
protected:
    // The board is filled after the system and the finder have been built. That works because the
    // group is read from the board when a test first asks for it.
    PriorityGroups() {
        b.FillWith("n");
        // Five pieces of cluster 1 along the bottom row, two of cluster 2 above them.
        for (std::int32_t x = 0; x < 5; ++x)
            b.board->Pieces().GetMainPieceAt(Coord(x, 0))->GetState<MatchableState>()->clusterId = 1;
        for (std::int32_t x = 0; x < 2; ++x)
            b.board->Pieces().GetMainPieceAt(Coord(x, 1))->GetState<MatchableState>()->clusterId = 2;
        // The values 3 + x give clusters 5, 6 and 7, so each of these three pieces is alone in its
        // cluster.
        for (std::int32_t x = 2; x < 5; ++x)
            b.board->Pieces().GetMainPieceAt(Coord(x, 1))->GetState<MatchableState>()->clusterId = 3 + x;
        AddPriority(b, Coord(4, 1), 0);
    }
    // The system and the finder are built from this board, so it must be declared before them.
    BoostBoard b{5, 2};
    BoosterPriorityGroupsSystem system{b.board->Cells(), b.moves};
    CellsFinder finder{*b.board, BoosterSettings::DefaultCellsFinderFilters()};
};

TEST_F(PriorityGroups, CellsAreKeyedByTraitThenByClusterSize) {
    BoosterPriorityGroup& group = system.GetPriorityGroup(finder);
    // A traited cell is keyed by its value, here 0. Cells without a trait start at the number of
    // candidates, 10, and those of the five-piece cluster come one later at 11. The cluster of two
    // stays at 10 with the single pieces.
    ASSERT_EQ(group.cellPriorities.size(), 3u);
    EXPECT_EQ(group.cellPriorities.at(0), std::vector<ICell*>{b.board->Cells().Get(Coord(4, 1))});
    std::vector<Coord> untraited, bigCluster;
    for (ICell* cell : group.cellPriorities.at(10))
        untraited.push_back(cell->coord());
    for (ICell* cell : group.cellPriorities.at(11))
        bigCluster.push_back(cell->coord());
    EXPECT_EQ(untraited, (std::vector<Coord>{Coord(0, 1), Coord(1, 1), Coord(2, 1), Coord(3, 1)}));
    EXPECT_EQ(bigCluster,
              (std::vector<Coord>{Coord(0, 0), Coord(1, 0), Coord(2, 0), Coord(3, 0), Coord(4, 0)}));
}

TEST_F(PriorityGroups, FindTargetDrainsTheBestListFirstAndNeverRepeats) {
    BoosterPriorityGroup& group = system.GetPriorityGroup(finder);
    KorvaneModules::Random::SeededRandom random(5);
    std::vector<Coord> order;
    // Each call removes the cell it returns, so the loop ends with null once the group is empty: 1
    // + 4 + 5 = 10 cells.
    while (ICell* cell = group.FindTarget(random))
        order.push_back(cell->coord());
    ASSERT_EQ(order.size(), 10u);
    EXPECT_EQ(order.front(), Coord(4, 1));
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_EQ(order[i].y, 1) << "untraited small-cluster cells before the big cluster";
    for (std::size_t i = 5; i < 10; ++i)
        EXPECT_EQ(order[i].y, 0);
    // Equal cells must be neighbours for adjacent_find to see them. A copy is sorted so that the
    // drawing order stays as it was.
    std::vector<Coord> sorted = order;
    std::sort(sorted.begin(), sorted.end(),
              [](Coord l, Coord r) { return l.x != r.x ? l.x < r.x : l.y < r.y; });
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(group.FindTarget(random), nullptr) << "an emptied group gives nothing";
}

TEST_F(PriorityGroups, TheGroupIsKeptUntilTheMovesChange) {
    BoosterPriorityGroup* first = &system.GetPriorityGroup(finder);
    KorvaneModules::Random::SeededRandom random(1);
    // This draws the only cell of key 0. The key itself stays with an empty list, so the at(0)
    // below finds it and does not throw.
    first->FindTarget(random);
    EXPECT_EQ(system.GetPriorityGroup(finder).cellPriorities.at(0).size(), 0u) << "the same, drained group";
    // Any change of the move count makes the system build the group anew. Nothing was placed on
    // the board, so the drawn cell is a candidate again.
    b.moves->AddMoves(-1, "test");
    EXPECT_EQ(system.GetPriorityGroup(finder).cellPriorities.at(0).size(), 1u) << "rebuilt from the board";
}

} // namespace PreGameBoosterTest
