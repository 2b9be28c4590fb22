/*
 * Checks how objects are hidden in compartments while a board is built, and how the goal then
 * counts them. Objects already set by the level or the definition are taken off the goal's amount,
 * and the rest go into empty compartments chosen by the level seed. The tests build a board, read
 * the outcome as a string of the bottom row, and in some cases break compartments to watch the
 * goal's amount and distance change.
 */
#include "board/rules/hidden_compartment/HiddenCompartment.h"

#include "board/engine/pieces/Health.h"
#include "board/engine/play/GoalsTracker.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace HiddenCompartmentTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// This definition asks for an object itself, so its pieces need no level record to be filled.
const std::string kFilledDefinition = R"(
  {"id": "t_full", "name": "T", "boardLayer": 1, "hitFlags": 6,
   "components": [{"type": "Health", "hitPoints": 2}, {"type": "HiddenCompartment", "wantsHiddenObject": true},
                  {"type": "PieceSpecificGoalLogic", "goalLogicType": "HiddenCompartment"}]}
)";

// Builds a list with one goal; "pg" carries the amount. Inside the Board class below, the member
// of the same name hides this function.
std::string Goal(std::int32_t amount, const std::string& id = "HiddenChest") {
    return R"([{"id":")" + id + R"(","pg":)" + std::to_string(amount) + "}]";
}

// 'H' is a compartment without a record and 'F' one whose level record already hides an object in
// it.
class Board : public ElementBoard {
public:
    Board(const std::vector<std::string>& rows, const std::string& goals)
        : ElementBoard(rows,
                       {{'n', {"n"}},
                        {'H', {"HiddenChest"}},
                        {'F', {"HiddenChest", R"([{"_type_":"HiddenCompartmentState","hp":true}])"}}},
                       goals, kFilledDefinition) {}

    // Which compartments hold an object, left to right along the bottom row.
    std::string Holders() const {
        // 'X' holds an object, 'o' is an empty compartment and '.' is a cell without one, so the
        // row "FHnn" with a goal of 1 reads "Xo..".
        std::string holders;
        for (std::int32_t x = 0; x < board->Cells().Columns(); ++x) {
            const IPiece* piece = At(x, 0);
            const auto* state = piece != nullptr ? piece->GetState<HiddenCompartmentState>() : nullptr;
            holders += state == nullptr ? '.' : state->HasHiddenObject() ? 'X' : 'o';
        }
        return holders;
    }
    // Goals are collected anew on every call, so the amounts are current. The board must have at
    // least one goal, as front() on an empty list is undefined.
    IGoalData& Goal() const { return *board->GetSystem<GoalsTracker>()->CollectGoals().front(); }
};

TEST(HiddenCompartment, TheGoalsObjectsArePlacedByTheLevelSeed) {
    Board first({"nnnn", "HHHH"}, Goal(2));
    ASSERT_TRUE(first.Ready());
    const std::string holders = first.Holders();
    EXPECT_EQ(std::count(holders.begin(), holders.end(), 'X'), 2) << holders;
    Board second({"nnnn", "HHHH"}, Goal(2));
    ASSERT_TRUE(second.Ready());
    // Comparing two boards avoids tying the test to a particular pattern.
    EXPECT_EQ(second.Holders(), holders) << "the same seed places the same objects";
}

TEST(HiddenCompartment, PrefilledCompartmentsCountTowardsTheAmountToPlace) {
    Board byLevel({"nnnn", "FHHH"}, Goal(2));
    ASSERT_TRUE(byLevel.Ready());
    const std::string holders = byLevel.Holders();
    EXPECT_EQ(holders[0], 'X');
    // One object is there already, so one more is placed: 2 - 1 = 1. Ignoring the prefilled one
    // would give 3.
    EXPECT_EQ(std::count(holders.begin(), holders.end(), 'X'), 2) << holders;

    Board whole({"nnnn", "FFHH"}, Goal(2));
    ASSERT_TRUE(whole.Ready());
    EXPECT_EQ(whole.Holders(), "XXoo") << "the whole amount is already hidden";
}

TEST(HiddenCompartment, ADefinitionThatWantsAnObjectHoldsOne) {
    ElementBoard b({"nnn", "TTH"}, {{'n', {"n"}}, {'T', {"t_full"}}, {'H', {"HiddenChest"}}},
                   Goal(2, "t_full"), kFilledDefinition);
    ASSERT_TRUE(b.Ready());
    EXPECT_TRUE(b.At(0, 0)->GetState<HiddenCompartmentState>()->HasHiddenObject());
    EXPECT_TRUE(b.At(1, 0)->GetState<HiddenCompartmentState>()->HasHiddenObject());
    EXPECT_FALSE(b.At(2, 0)->GetState<HiddenCompartmentState>()->HasHiddenObject())
        << "another definition's compartment is not needed";
}

// Three compartments take one object apiece and the other two of the five are left out; placing
// has to stop when no empty compartment remains.
TEST(HiddenCompartment, AGoalLargerThanTheCompartmentsFillsEachOnceWithoutFailing) {
    Board b({"nnn", "HHH"}, Goal(5));
    ASSERT_TRUE(b.Ready());
    EXPECT_EQ(b.Holders(), "XXX");
}

TEST(HiddenCompartment, OnlyACompartmentHoldingAnObjectCountsForTheGoal) {
    Board b({"nnnn", "FHnn"}, Goal(1));
    ASSERT_TRUE(b.Ready());
    ASSERT_EQ(b.Holders(), "Xo..");
    // The empty compartment goes first: its two hit points are used up, yet the goal still wants
    // 1.
    b.HitPiece(b.At(1, 0), 2);
    b.Ticks(5);
    EXPECT_EQ(b.Count("HiddenChest"), 1) << "the empty compartment breaks";
    EXPECT_EQ(b.Goal().GoalAmountLeft(), 1);
    b.HitPiece(b.At(0, 0), 2);
    b.Ticks(5);
    EXPECT_EQ(b.Goal().GoalAmountLeft(), 0);
}

TEST(HiddenCompartment, TheDistanceIsTheAmountOnceEnoughObjectsAreOneHitAway) {
    Board b({"nnnn", "FFHn"}, Goal(2));
    ASSERT_TRUE(b.Ready());
    EXPECT_EQ(b.Goal().GoalDistanceLeft(), 6) << "every matching compartment's hit points";
    b.HitPiece(b.At(0, 0));
    EXPECT_EQ(b.Goal().GoalDistanceLeft(), 5) << "one object still needs two hits";
    b.HitPiece(b.At(1, 0));
    // Adding up hit points would give 6 - 1 - 1 = 4. With both filled compartments down to one
    // hit, two hits are enough, so the empty one no longer counts.
    EXPECT_EQ(b.Goal().GoalDistanceLeft(), 2);
}

TEST(HiddenCompartment, AClearAllGoalFillsEveryCompartment) {
    // The amount in the record is 0; with "ca" set, the three compartments on the board make up
    // the amount. One is prefilled, so two more are filled.
    Board b({"nnn", "FHH"}, R"([{"id":"HiddenChest","pg":0,"ca":true}])");
    ASSERT_TRUE(b.Ready());
    EXPECT_EQ(b.Goal().GoalAmountLeft(), 3);
    EXPECT_EQ(b.Holders(), "XXX") << "the amount left is every compartment on the board";
}

TEST(HiddenCompartmentState, CopiesAndComparesItsFlag) {
    HiddenCompartmentState state;
    state.SetHiddenObject(true);
    const auto copy = state.CreateCopy();
    EXPECT_TRUE(state.CompareValues(copy.get()));
    // What this call changes also takes part in the comparison, so the untouched copy no longer
    // matches.
    state.SetWantsHiddenObject(false);
    EXPECT_FALSE(state.CompareValues(copy.get()));
}

// A text where a boolean belongs stops the whole board from becoming ready, whereas a bad gatherer
// record is logged and replaced by defaults. The log is opened first because the error arises
// during construction.
TEST(HiddenCompartmentState, AHostileRecordRefusesTheLevel) {
    TestSupport::LogCapture log;
    ElementBoard bad({"H"}, {{'H', {"HiddenChest", R"([{"_type_":"HiddenCompartmentState","hp":"yes"}])"}}},
                     Goal(1));
    EXPECT_FALSE(bad.Ready());
    EXPECT_FALSE(log.Errors().empty());
}

} // namespace
} // namespace HiddenCompartmentTest
