// A flower bed, as the game ships it: three hits and it turns plain pieces of other colours into
// pieces of its own colour, which the colour goals then collect. It never makes crates.

#include "board/engine/pieces/ColorableState.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace FlowerBedTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

constexpr int kTicksPerSecond = 50; // the element board's step is 0.02 s

std::string Coloured(MatchColors colours) {
    return R"([{"_type_":"ColorableState","hp":)" + std::to_string(static_cast<int>(colours)) + "}]";
}

// Plain pieces by colour, and everything else by id.
std::map<std::string, int> Census(const ElementBoard& b) {
    std::map<std::string, int> count;
    for (IPiece* piece : b.board->Pieces().IteratePieces()) {
        std::string key = piece->Definition().Id();
        if (key == "n")
            if (const auto* colours = piece->GetState<ColorableState>())
                key += std::to_string(static_cast<int>(colours->Colors));
        ++count[key];
    }
    return count;
}

// A red bed among red, blue and yellow pieces, with a goal of red pieces.
struct RedBed {
    RedBed()
        : b({"rbrb", "ytyr", "rbyb"},
            {{'t', {"fbd", Coloured(MatchColors::Red)}},
             {'r', {"n", Coloured(MatchColors::Red)}},
             {'b', {"n", Coloured(MatchColors::Blue)}},
             {'y', {"n", Coloured(MatchColors::Yellow)}}},
            R"([{"id":"n","pg":20,"c":1}])") {}
    IPiece* Bed() const { return b.At(1, 1); }
    int RedLeft() const {
        return b.board->GetSystem<GoalsTracker>()->CollectGoals().front()->GoalAmountLeft();
    }
    ElementBoard b;
};

TEST(FlowerBed, ThreeHitsTurnThreePiecesOfOtherColoursIntoItsColour) {
    RedBed bed;
    ASSERT_TRUE(bed.b.Ready());
    const auto before = Census(bed.b);
    ASSERT_EQ(before.at("n1"), 4);
    const int redLeft = bed.RedLeft();

    bed.b.HitPiece(bed.Bed());
    bed.b.HitPiece(bed.Bed());
    bed.b.Ticks(3 * kTicksPerSecond);
    EXPECT_EQ(Census(bed.b), before) << "two hits make nothing";
    EXPECT_EQ(bed.Bed()->GetState<HittableSpawnerState>()->HitsLeftToSpawn(), 1);

    bed.b.HitPiece(bed.Bed());
    bed.b.Ticks(3 * kTicksPerSecond);
    const auto after = Census(bed.b);
    EXPECT_EQ(after.at("n1"), 4 + 3);
    EXPECT_EQ(after.count("Box"), 0u) << "a bed makes no crates";
    EXPECT_EQ(after.at("fbd"), 1) << "the bed stays";
    int plain = 0;
    for (const auto& [key, n] : after)
        if (key.starts_with("n")) plain += n;
    EXPECT_EQ(plain, 11) << "no piece is taken away or added, only coloured";
    EXPECT_EQ(bed.RedLeft(), redLeft) << "a piece turned red is not collected until it is cleared";
}

// Only pieces of other colours are turned: with fewer of them than a spawn takes, the bed turns
// what there is and leaves its own colour alone.
TEST(FlowerBed, ABedTurnsOnlyPiecesNotOfItsColour) {
    ElementBoard b({"rrr", "rtb", "rry"}, {{'t', {"fbd", Coloured(MatchColors::Red)}},
                                           {'r', {"n", Coloured(MatchColors::Red)}},
                                           {'b', {"n", Coloured(MatchColors::Blue)}},
                                           {'y', {"n", Coloured(MatchColors::Yellow)}}});
    ASSERT_TRUE(b.Ready());
    for (int hit = 0; hit < 3; ++hit)
        b.HitPiece(b.At(1, 1));
    b.Ticks(4 * kTicksPerSecond);
    const auto after = Census(b);
    EXPECT_EQ(after.at("n1"), 8);
    EXPECT_EQ(after.size(), 2u) << "every plain piece is red now, beside the bed";
}

} // namespace
} // namespace FlowerBedTest
