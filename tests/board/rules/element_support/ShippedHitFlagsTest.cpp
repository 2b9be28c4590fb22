// The kinds of hit each shipped piece type accepts, and what a cleared group does to its
// neighbours on the shipped definitions.

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace ShippedHitFlagsTest {
namespace {

using namespace ElementBoardTest;

constexpr HitType Click = HitType::Click;
constexpr HitType Power = HitType::Power;
constexpr HitType Neighbor = HitType::Neighbor;

struct Accepts {
    HitType flags;
    const char* why;
};

// The piece types whose hits differ from a blocker's. A blocker (every other type that can be hit)
// takes blasts and the neighbour hits of a group cleared beside it, and is never tapped.
const std::map<std::string, Accepts>& Exceptions() {
    static const std::map<std::string, Accepts> exceptions{
        {"n",
         {Click | Power,
          "a normal piece is cleared with its group and by blasts, never by a group beside it"}},
        {"h", {Click | Power, "power pieces go off when tapped or caught in a blast"}},
        {"b", {Click | Power, "power pieces go off when tapped or caught in a blast"}},
        {"m", {Click | Power, "power pieces go off when tapped or caught in a blast"}},
        {"p", {Click | Power, "power pieces go off when tapped or caught in a blast"}},
        {"exb", {Click | Power | Neighbor, "an explosive blocker dies from any single hit"}},
        {"c", {Click | Power | Neighbor, "a bubble pops over the piece a hit was meant for"}},
        {"Bubble", {Click | Power | Neighbor, "a bubble pops over the piece a hit was meant for"}},
        {"Wall", {Power, "a wall only gives way to blasts"}},
    };
    return exceptions;
}

// Types that are never hit: markers of cells, things that fly, collect or gather.
const std::set<std::string> kNeverHit{
    "PropellerSeeker", "Acorn", "MegaAcorn", "mud", "sbk", "Fireball", "exs", "fbe", "gth", "gthc", "srg"};

TEST(ShippedHitFlags, EachTypeAcceptsTheHitsItsRulesGiveIt) {
    ElementBoard b({"n"}, {{'n', {"n"}}});
    ASSERT_TRUE(b.Ready());
    std::set<std::string> seen;
    for (const IPieceDefinition* definition : b.board->Pieces().Definitions().IterateDefinitions()) {
        const std::string& id = definition->Id();
        seen.insert(id);
        const auto exception = Exceptions().find(id);
        const HitType expected = exception != Exceptions().end() ? exception->second.flags
                                 : kNeverHit.contains(id)        ? HitType::None
                                                                 : Power | Neighbor;
        EXPECT_EQ(static_cast<int>(definition->HitFlags()), static_cast<int>(expected))
            << id << (exception != Exceptions().end() ? std::string(": ") + exception->second.why : "");
    }
    for (const auto& [id, accepts] : Exceptions())
        EXPECT_TRUE(seen.contains(id)) << id << " is no longer shipped";
    for (const std::string& id : kNeverHit)
        EXPECT_TRUE(seen.contains(id)) << id << " is no longer shipped";
}

// A red pair tapped beside a blue piece, a yellow piece and a box: the box takes the neighbour
// hit, the other colours stay.
TEST(ShippedHitFlags, AClearedGroupHitsTheBlockerBesideItAndLeavesOtherColours) {
    ElementBoard b({"yX", "rr", "bb"}, {{'r', {"n", R"([{"_type_":"ColorableState","hp":1}])"}},
                                        {'b', {"n", R"([{"_type_":"ColorableState","hp":4}])"}},
                                        {'y', {"n", R"([{"_type_":"ColorableState","hp":8}])"}},
                                        {'X', {"Box"}}});
    ASSERT_TRUE(b.Ready());
    b.Ticks(5);
    b.board->GetSystem<BoardInput>()->HandleInput(DetectedInput(Coord(0, 1)), false);
    b.Ticks(60);
    EXPECT_EQ(b.Count("Box"), 0);
    EXPECT_EQ(b.Count("n"), 3) << "the blue pair and the yellow piece are all left";
    EXPECT_EQ(b.IdAt(0, 0), "n");
    EXPECT_EQ(b.IdAt(1, 0), "n");
}

} // namespace
} // namespace ShippedHitFlagsTest
