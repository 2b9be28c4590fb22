/*
 * Checks how colourless pieces receive colours, both when a board starts and when one is assigned
 * during play. A fake spawner system supplies the colour pool, and a helper board wires it to the
 * assignment system. Each test sets the pool, places pieces and marks groups as it needs, then
 * calls Build once and starts the board. Since the colours are random, most checks state relations
 * that must hold for several seeds, such as distinct, alternating or not completing a line.
 */
#include "board/engine/clusters/RandomMatchColorsAssignmentSystem.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/spawning/ISpawnerSystem.h"
#include "tests/board/engine/clusters/ClusterFixture.h"

#include <gtest/gtest.h>
#include <set>

namespace RandomColoursTest {
namespace {

using namespace BoardEngine;
using ClusterTestSupport::ClusterBoard;

// Stands in for the real spawners: the configuration is the part that carries data, and the other
// overrides do nothing or return fixed answers.
class FakeSpawners final : public ISpawnerSystem {
public:
    SpawningConfiguration configuration;
    // Each spawner offers one colour, held in a piece state, with its weight and the locations
    // where it is disabled.
    void Add(MatchColors colour, float weight, std::vector<Coord> disabled = {}) {
        auto spawner = std::make_shared<Spawner>();
        spawner->PieceId = "n";
        spawner->Weight = weight;
        spawner->DisabledSpawnLocations = std::move(disabled);
        auto state = std::make_shared<ColorableState>();
        state->Colors = colour;
        spawner->PieceStates.push_back(state);
        configuration.Spawners.push_back(spawner);
    }
    void Start() override {}
    void Tick() override {}
    // Hands out the address of the live member, so spawners added after the assignment system was
    // built are still visible through it.
    const SpawningConfiguration* GetSpawningConfiguration() const override { return &configuration; }
    bool IsSpawnPoint(const ICell*) const override { return false; }
    Coord SpawnDirection() const override { return Coord::Down; }
    void RegisterSpawnBlocker(const void*) override {}
    void DeregisterSpawnBlocker(const void*) override {}
    void Rebuild() override {}
    std::vector<SpawnMaskPoint> BuildSpawnMaskPoints() const override { return {}; }
};

MatchColors ColourAt(const ClusterBoard& b, Coord at) {
    return b.At(at)->GetState<ColorableState>()->Colors;
}

// Holds a board with two extra piece types: "fixed" refuses random colours, and "follow" takes its
// pool from the spawners that serve its column. The colours list is read only in Build, so a test
// must change it before that call.
struct RandomBoard {
    explicit RandomBoard(const std::vector<std::string>& rows, std::int32_t seed = 7) : b(rows, seed) {
        auto& fixed = b.builder.Add("fixed");
        auto noRandom = std::make_shared<Colorable>();
        noRandom->canTakeRandomColour = false;
        fixed.AddComponent(noRandom);
        fixed.AddComponent(std::make_shared<Matchable>());
        auto& follower = b.builder.Add("follow");
        auto affected = std::make_shared<Colorable>();
        affected->isRandomColorAffectedBySpawners = true;
        follower.AddComponent(affected);
        follower.AddComponent(std::make_shared<Matchable>());
    }
    // The spawners come first because the assignment system receives them in its constructor.
    // Nothing is coloured until the board starts, which leaves time to subscribe or to add more
    // spawners.
    RandomMatchColorsAssignmentSystem& Build() {
        spawners = b.board->AddSystem(std::make_shared<FakeSpawners>());
        for (auto& [c, w] : colours)
            spawners->Add(c, w);
        system = b.board->AddSystem(std::make_shared<RandomMatchColorsAssignmentSystem>(
            *b.board, spawners, &b.AddClusterSystem(), nullptr));
        return *system;
    }
    // A piece must already stand in the cell, as its state container is used without a check.
    void Group(Coord at, std::int32_t id, bool unmatchable = false) {
        auto state = std::make_shared<RandomColorGroupState>();
        state->GroupID = id;
        state->Unmatchable = unmatchable;
        b.At(at)->States().AddState(state);
    }
    ClusterBoard b;
    std::vector<std::pair<MatchColors, float>> colours{
        {MatchColors::Red, 1.0f}, {MatchColors::Blue, 1.0f}, {MatchColors::Yellow, 1.0f}};
    FakeSpawners* spawners = nullptr;
    RandomMatchColorsAssignmentSystem* system = nullptr;
};

// Three colours serve four groups, one per column. The first three groups empty the pool and so
// must all differ; the fourth draws from the refilled pool and may repeat a colour, so it is only
// required to have one.
TEST(RandomColours, GroupsGetDistinctColoursUntilThePoolRefills) {
    for (std::int32_t seed : {1, 2, 3, 4, 5}) {
        RandomBoard rb({"....", "...."}, seed);
        for (std::int32_t x = 0; x < 4; ++x) {
            rb.b.Put("n", Coord(x, 0), MatchColors::None);
            rb.b.Put("n", Coord(x, 1), MatchColors::None);
            rb.Group(Coord(x, 0), x + 1);
            rb.Group(Coord(x, 1), x + 1);
        }
        rb.Build();
        int assigned = 0;
        // Subscribing before Start matters, because the assignment happens inside it. The event
        // fires once for the whole board, not once per group.
        auto sub = rb.system->ColorsAssigned.Subscribe([&] { ++assigned; });
        rb.b.board->Start();
        EXPECT_EQ(assigned, 1);
        std::set<MatchColors> firstThree;
        for (std::int32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(ColourAt(rb.b, {x, 0}), ColourAt(rb.b, {x, 1})) << "a group shares one colour";
            // The group mark is removed once its colour has been given.
            EXPECT_EQ(rb.b.At({x, 0})->GetState<RandomColorGroupState>(), nullptr);
            if (x < 3) firstThree.insert(ColourAt(rb.b, {x, 0}));
        }
        EXPECT_EQ(firstThree.size(), 3u) << seed;
        EXPECT_NE(ColourAt(rb.b, {3, 0}), MatchColors::None);
    }
}

TEST(RandomColours, UnmatchableLineAlternatesOverTwoColours) {
    for (std::int32_t seed : {1, 2, 3}) {
        RandomBoard rb({"...", "..."}, seed);
        // With only two colours, a row of three whose neighbours must differ can only run A, B, A,
        // which is why the two ends are expected to be equal.
        rb.colours = {{MatchColors::Red, 1.0f}, {MatchColors::Blue, 1.0f}};
        for (std::int32_t x = 0; x < 3; ++x) {
            rb.b.Put("n", Coord(x, 0), MatchColors::None);
            rb.Group(Coord(x, 0), 9, true);
        }
        rb.b.Put("n", Coord(0, 1), MatchColors::None);
        rb.Group(Coord(0, 1), 4, true);
        rb.b.Put("fixed", Coord(2, 1), MatchColors::None);
        // Yellow is not in this pool, so finding it after Start proves that the piece was left
        // alone.
        rb.b.Put("n", Coord(1, 1), MatchColors::Yellow);
        rb.Build();
        rb.b.board->Start();
        EXPECT_NE(ColourAt(rb.b, {0, 0}), ColourAt(rb.b, {1, 0}));
        EXPECT_NE(ColourAt(rb.b, {1, 0}), ColourAt(rb.b, {2, 0}));
        EXPECT_EQ(ColourAt(rb.b, {0, 0}), ColourAt(rb.b, {2, 0}));
        EXPECT_NE(ColourAt(rb.b, {0, 1}), MatchColors::None)
            << "a lone unmatchable piece still gets a colour";
        EXPECT_EQ(ColourAt(rb.b, {2, 1}), MatchColors::None)
            << "a piece that refuses random colours stays colourless";
        EXPECT_EQ(ColourAt(rb.b, {1, 1}), MatchColors::Yellow) << "a coloured piece keeps its colour";
    }
}

TEST(RandomColours, PlayColoursAvoidFormationsAndKeepTheLastTry) {
    for (std::int32_t seed : {1, 2, 3, 4, 5, 6}) {
        // The last string is the bottom row, y = 0, so the empty cell at (2, 0) sits right beside
        // two reds.
        RandomBoard rb({"...", "...", "rr."}, seed);
        rb.Build();
        rb.b.board->Start();
        // The piece is placed after Start, so its colour comes from the direct call below and not
        // from the starting assignment.
        IPiece* piece = rb.b.Put("n", Coord(2, 0), MatchColors::None);
        rb.system->AssignRandomColor(piece, false);
        const MatchColors c = ColourAt(rb.b, {2, 0});
        EXPECT_NE(c, MatchColors::None);
        EXPECT_NE(c, MatchColors::Red) << "red would complete a row of three";
    }
    // Every pool colour completes a line here: the piece keeps the last one tried.
    RandomBoard all({"..y..", "..y..", "rr.bb"});
    all.Build();
    all.b.board->Start();
    IPiece* piece = all.b.Put("n", Coord(2, 0), MatchColors::None);
    all.system->AssignRandomColor(piece, false);
    EXPECT_NE(piece->GetState<ColorableState>()->Colors, MatchColors::None);
}

TEST(RandomColours, ASpawnerFollowingPieceInADeadColumnUsesAllSixColours) {
    RandomBoard rb({".."});
    // The default colours are cleared so that Build adds no spawner; the two added below, with
    // disabled locations, are then the only source.
    rb.colours.clear();
    rb.Build();
    // Both spawners are disabled in column 0, at heights 5 and 3, while the piece stands at height
    // 0, so the column alone decides. That leaves column 0 without a spawner and it falls back to
    // six colours; column 1 still gets Red and Blue.
    rb.spawners->Add(MatchColors::Red, 1.0f, {Coord(0, 5)});
    rb.spawners->Add(MatchColors::Blue, 1.0f, {Coord(0, 3)});
    rb.b.board->Start();
    IPiece* piece = rb.b.Put("follow", Coord(0, 0), MatchColors::None);
    EXPECT_EQ(rb.system->Pool().GetPool(piece).size(), 6u);
    EXPECT_TRUE(rb.system->Pool().GetPoolWithWeights().empty());
    IPiece* other = rb.b.Put("follow", Coord(1, 0), MatchColors::None);
    EXPECT_EQ(rb.system->Pool().GetPool(other),
              (std::vector<MatchColors>{MatchColors::Red, MatchColors::Blue}));
    rb.system->AssignRandomColor(piece, true);
    EXPECT_NE(ColourAt(rb.b, {0, 0}), MatchColors::None);
}

// Each call builds a whole new board, so the two runs share nothing but the seed. The colours are
// compared in the order the pieces are iterated, which must therefore repeat as well.
TEST(RandomColours, TheSameSeedGivesTheSameStartingBoard) {
    auto colours = [](std::int32_t seed) {
        RandomBoard rb({"....", "...."}, seed);
        for (std::int32_t x = 0; x < 4; ++x)
            for (std::int32_t y = 0; y < 2; ++y)
                rb.b.Put("n", Coord(x, y), MatchColors::None);
        rb.Build();
        rb.b.board->Start();
        std::vector<MatchColors> out;
        for (IPiece* p : rb.b.board->Pieces().IteratePieces())
            out.push_back(p->GetState<ColorableState>()->Colors);
        return out;
    };
    EXPECT_EQ(colours(11), colours(11));
}

} // namespace
} // namespace RandomColoursTest
