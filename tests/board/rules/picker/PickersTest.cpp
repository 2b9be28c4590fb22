/*
 * Checks the smaller selection helpers: two random pickers, a dictionary that reuses its slots,
 * list and value utilities, and a cache of piece states. ScriptedRandom lets a test set the values
 * drawn and count the draws, so a pick can be followed to its item and any extra use of randomness
 * shows up. Only the cache test needs a real board; it changes pieces and cells and checks the
 * cached list after each step.
 */
#include "board/rules/picker/Pickers.h"

#include "board/rules/picker/ListPickers.h"
#include "board/rules/picker/PieceStateCache.h"
#include "board/visuals/game/util/BoardValueHelpers.h"
#include "tests/board/engine/clusters/ClusterFixture.h"

#include <gtest/gtest.h>

namespace PickersTest {
namespace {

using namespace BoardEngine;
using ClusterTestSupport::ScriptedRandom;

// Items are told apart by address; no check reads the name.
struct Item {
    const char* name;
};

TEST(PriorityPicker, PrefersTheBestGroupButNotTheCurrentLoneItem) {
    Item a{"A"}, b{"B"}, c{"C"};
    ScriptedRandom random;
    PriorityPicker<Item*> picker(random);
    picker.Add(&a, 3);
    picker.Add(&b, 7);
    picker.Add(&c, 7);
    // The lower number is the better group, so A in group 3 comes before B and C in group 7.
    EXPECT_EQ(picker.PickPrioritizedComponent(nullptr), &a);
    // A is current and alone in its group, so the pick moves on to group 7.
    Item* second = picker.PickPrioritizedComponent(&a);
    EXPECT_TRUE(second == &b || second == &c);
    // The current item is B, which does not stand in the way of A, so the best group wins again.
    EXPECT_EQ(picker.PickPrioritizedComponent(&b), &a);
    // A group with a single candidate still costs a draw, as both picks of A show.
    EXPECT_EQ(random.floatDraws, 3) << "one draw per pick";
    picker.Remove(&a, 3);
    EXPECT_FALSE(picker.HasGroup(3));
    Item* next = picker.PickPrioritizedComponent(nullptr);
    EXPECT_TRUE(next == &b || next == &c);

    PriorityPicker<Item*> clamped(random);
    clamped.Add(&a, -5);
    clamped.Add(&b, 2147483647);
    EXPECT_TRUE(clamped.HasGroup(0));
    EXPECT_TRUE(clamped.HasGroup(2147483646));

    ScriptedRandom untouched;
    PriorityPicker<Item*> empty(untouched);
    // With nothing to choose from, the result is null and no random value is used up.
    EXPECT_EQ(empty.PickPrioritizedComponent(nullptr), nullptr);
    EXPECT_EQ(untouched.floatDraws, 0);
}

TEST(SmartRandomPicker, PickedItemsDropToZeroAndOthersRecoverByAThird) {
    Item a{"A"}, b{"B"}, c{"C"};
    ScriptedRandom random;
    SmartRandomPicker<Item*> picker(random);
    for (Item* i : {&a, &b, &c})
        picker.Add(i);
    random.floats = {0.0f, 0.0f};
    // All weights start at 1, so a draw of 0 falls at the start of A's range.
    EXPECT_EQ(picker.PickRandomFromGroup(), &a);
    EXPECT_FLOAT_EQ(*picker.WeightOf(&a), 0.0f);
    EXPECT_FLOAT_EQ(*picker.WeightOf(&b), 1.0f);
    // Ranges now [0,0] A, [0,1] B: a draw of 0 lands on the earlier, empty range.
    random.floats = {0.25f};
    EXPECT_EQ(picker.PickRandomFromGroup(), &b);
    // When B is picked, A rises from 0 to 1/3 and B drops to 0. C was already at 1 and stays
    // there, so recovery stops at the full weight.
    EXPECT_FLOAT_EQ(*picker.WeightOf(&a), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(*picker.WeightOf(&b), 0.0f);
    EXPECT_FLOAT_EQ(*picker.WeightOf(&c), 1.0f);

    const std::vector<Item*> invalid{&c};
    random.floats = {1.0f};
    // With C left out, only A at 1/3 and B at 0 remain, and even the highest draw must not land on
    // B. C's weight is not changed by being left out.
    EXPECT_EQ(picker.PickRandomFromGroup(&invalid), &a) << "a left-out item is never picked";
    EXPECT_FLOAT_EQ(*picker.WeightOf(&c), 1.0f);
    picker.Add(&a);
    EXPECT_FLOAT_EQ(*picker.WeightOf(&a), 0.0f) << "adding again keeps the weight";

    SmartRandomPicker<Item*> one(random);
    one.Add(&a);
    const auto before = random.floatDraws;
    // A lone item is picked again although its weight has just dropped to 0, and each pick still
    // takes one draw.
    EXPECT_EQ(one.PickRandomFromGroup(), &a);
    EXPECT_EQ(one.PickRandomFromGroup(), &a);
    EXPECT_EQ(random.floatDraws - before, 2);
}

TEST(SlotDictionary, ANewKeyTakesTheMostRecentlyVacatedSlot) {
    SlotDictionary<int, float> d;
    for (int k : {1, 2, 3, 4})
        d.Set(k, 0.0f);
    // Keys 1 to 4 fill the slots in order. Removing 2 and then 4 frees the second slot and then
    // the fourth, so 9 takes the fourth and 8 the second, which reads 1, 8, 3, 9.
    d.Remove(2);
    d.Remove(4);
    d.Set(9, 0.0f);
    d.Set(8, 0.0f);
    std::vector<int> order;
    d.ForEach([&](int k, float) { order.push_back(k); });
    EXPECT_EQ(order, (std::vector<int>{1, 8, 3, 9}));
}

TEST(ListPickers, SeededPicksCopyAndShuffle) {
    ScriptedRandom random;
    // Asking for 10 of 4 items gives all 4. Swapping place 0 with 3, then 1 and 2 with themselves,
    // yields 40, 20, 30, 10; the last place has no choice left, hence three draws.
    random.ints = {3, 1, 2};
    const std::vector<int> list{10, 20, 30, 40};
    const auto picked = GameBoardListUtility::PickRandom(list, 10, random);
    EXPECT_EQ(random.intDraws, 3);
    EXPECT_EQ(picked, (std::vector<int>{40, 20, 30, 10}));
    EXPECT_EQ(list, (std::vector<int>{10, 20, 30, 40}));
    random.ints = {2};
    EXPECT_EQ(GameBoardListUtility::PickRandom(list, random), 30);
    EXPECT_EQ(GameBoardListUtility::PickRandom(list, 2, random).size(), 2u);
    // With duplicates the first position counts.
    EXPECT_EQ(ListUtility::IndexOf(std::vector<int>{5, 7, 7}, 7), 1);
    EXPECT_EQ(ListUtility::IndexOf(std::vector<int>{5}, 6), -1);
}

TEST(BoardValueHelpers, BitsMembersAndMappings) {
    EXPECT_EQ(BitwiseOperationUtility::GetBitCount(static_cast<MatchColors>(1 | 4 | 16)), 3);
    EXPECT_EQ(BitwiseOperationUtility::GetBitCount(MatchColors::None), 0);
    // The value 5 joins two colours. Iterate returns the members it contains, the combined one
    // included, but leaves out None, though no bits of None are missing from it.
    const std::vector<MatchColors> members{MatchColors::None, MatchColors::Red, MatchColors::Blue,
                                           static_cast<MatchColors>(5)};
    EXPECT_EQ(
        BitwiseOperationUtility::Iterate(static_cast<MatchColors>(5), std::span<const MatchColors>(members)),
        (std::vector<MatchColors>{MatchColors::Red, MatchColors::Blue, static_cast<MatchColors>(5)}));
    SerializableMapping<int, std::string> mapping;
    // Key 1 appears twice, and the earlier entry wins.
    mapping.mappings = {{1, "first"}, {2, "two"}, {1, "second"}};
    EXPECT_EQ(mapping.Get(1), "first");
    EXPECT_EQ(mapping.Get(3), "");
    // The bounds are given in reverse and are not sorted: the minimum is the first argument.
    Range<float> range(1.0f, -1.0f);
    EXPECT_FLOAT_EQ(range.MinValue(), 1.0f);
}

TEST(PieceStateCache, FollowsPiecesAndEnabledCells) {
    ClusterTestSupport::ClusterBoard b({"r.b"});
    BoardTest::DisabledSet disabled;
    // The blue piece stands on the disabled cell (2, 0), so the cache starts with the red one
    // only.
    disabled.disabled = {Coord(2, 0)};
    b.board->Cells().RegisterDisabledCellPredicate(&disabled);
    PieceStateCache<ColorableState> cache(b.board->Pieces(), b.board->Cells());
    EXPECT_EQ(cache.CachedStates(), std::vector<ColorableState*>{b.At({0, 0})->GetState<ColorableState>()});
    // The cell set is changed from outside the board, so the event on the next line has to report
    // it before the cache is read.
    disabled.disabled.clear();
    b.board->Cells().InvokeEnabledCellsChanged();
    EXPECT_EQ(cache.CachedStates().size(), 2u);
    // A new piece does not enter the cache just by being on the board; the count stays at 2.
    b.board->Pieces().CreatePieceAt("blocker", Coord(1, 0));
    EXPECT_EQ(cache.CachedStates().size(), 2u);
    IPiece* added = b.Put("n", Coord(1, 0), MatchColors::Red);
    // A state that joins later goes to the end of the list.
    EXPECT_EQ(cache.CachedStates().back(), added->GetState<ColorableState>());
    b.board->Pieces().Remove(b.At({0, 0}));
    EXPECT_EQ(cache.CachedStates().size(), 2u);
}

} // namespace
} // namespace PickersTest
