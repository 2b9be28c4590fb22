/*
 * Checks two blockers that lose colours to hits: one holds a set of colours as bits, the other an
 * ordered list of single-colour items. Starting colours come from level records written as JSON
 * text or from the piece definition. Hits then go in through the attack system, a tap or a direct
 * piece hit, and the results are read from the blocker's state, its signals and the goals. A
 * neighbour hit must match a colour, while a power hit needs no match. Attack scopes decide which
 * hits count as one blast, and malformed records must keep the board from becoming ready.
 */
#include "board/rules/multi_color_blocker/MultiColorBlocker.h"

#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/mega_multi_color_blocker/MegaMultiColorBlocker.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace MultiColorBlockerTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

constexpr int kTicksPerSecond = 50;

// Whether an error naming `text` was logged.
bool LoggedError(const TestSupport::LogCapture& log, const std::string& text) {
    const auto errors = log.Errors();
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; });
}

// A busy state known only to this test, used to make a blocker busy without any game system being
// behind it.
class OtherBusyState final : public IBusyState {};

std::string Colored(MatchColors colour) {
    return R"([{"_type_":"ColorableState","hp":)" + std::to_string(static_cast<int>(colour)) + "}]";
}

// The number is a sum of colour bits, and the blocker has one hit point for each bit: 1 | 4 | 16
// is 21 and gives three hit points.
std::string Painted(int colors) {
    return R"([{"_type_":"MultiColorBlockerState","colors":)" + std::to_string(colors) + "}]";
}

// The text goes in as it is, so a caller can also pass something that is not a list, as the
// hostile records do.
std::string Items(const std::string& items) {
    return R"([{"_type_":"ColoredItemsState","it":)" + items + "}]";
}

// One hit on the cell from a blast of `colour`, as a cluster's neighbour hit lands it.
void NeighbourHit(ElementBoard& b, Coord at, MatchColors colour, AttackScope* scope = nullptr) {
    auto& attack = *b.board->GetSystem<AttackSystem>();
    // Without a given scope each call makes a new one and so counts as a blast of its own. Pass
    // the same scope to several calls to make them parts of one blast.
    if (scope == nullptr) scope = &attack.CreateAttackScope(static_cast<std::int32_t>(colour));
    CellAttackInfo info;
    // The hit type decides whether colour matters: as a neighbour hit it is refused unless the
    // blocker holds `matchColours`.
    info.hitType = HitType::Neighbor;
    info.at = at;
    info.matchColours = static_cast<std::int32_t>(colour);
    info.attackScope = scope;
    attack.DirectHitCell(info);
}

MatchColors ColorsOf(const IPiece* piece) {
    return piece->GetState<MultiColorBlockerState>()->Colors();
}

// ---- multi-colour blocker ----------------------------------------------------------------------

TEST(MultiColorBlocker, AMatchingBlastTakesItsColourAndOthersAreRefused) {
    ElementBoard b({"M"}, {{'M', {"mcb"}}});
    ASSERT_TRUE(b.Ready());
    IPiece* blocker = b.At(0, 0);
    ASSERT_EQ(ColorsOf(blocker), static_cast<MatchColors>(5)) << "starts with the definition's Red|Blue";
    int changes = 0;
    auto heard = blocker->GetState<MultiColorBlockerState>()->ColorChanged().Subscribe([&] { ++changes; });

    // Yellow is 8 and the blocker holds 1 | 4, so nothing matches: the colours stay and no change
    // is signalled.
    NeighbourHit(b, Coord(0, 0), MatchColors::Yellow);
    EXPECT_EQ(ColorsOf(blocker), static_cast<MatchColors>(5));
    EXPECT_EQ(changes, 0);

    // Taking bit 1 out of 5 leaves 4, which is Blue, and one hit point for the one colour left.
    NeighbourHit(b, Coord(0, 0), MatchColors::Red);
    EXPECT_EQ(ColorsOf(blocker), MatchColors::Blue);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(blocker->GetState<MultiColorBlockerState>()->HitPoints(), 1);

    NeighbourHit(b, Coord(0, 0), MatchColors::Blue);
    b.Ticks(1);
    EXPECT_EQ(b.Count("mcb"), 0) << "the last colour kills it";
}

// A tapped red cluster beside the blocker reaches it once, however many of its pieces touch it.
TEST(MultiColorBlocker, ATappedClusterTakesOneColour) {
    // The blocker at (1, 1) touches two red pieces, at (0, 1) and (1, 0). Red is bit 1, so one hit
    // turns 21 into 20.
    ElementBoard b({"rM", "rr"},
                   {{'r', {"n", Colored(MatchColors::Red)}}, {'M', {"mcb", Painted(1 | 4 | 16)}}});
    ASSERT_TRUE(b.Ready());
    IPiece* blocker = b.At(1, 1);
    b.board->GetSystem<BoardInput>()->HandleInput(DetectedInput(Coord(0, 0)), false);
    b.Ticks(kTicksPerSecond);
    EXPECT_EQ(ColorsOf(blocker), static_cast<MatchColors>(4 | 16));
}

// Power hits choose among the colours still on the blocker, the same way for the same seed.
TEST(MultiColorBlocker, APowerHitTakesOneColourChosenByTheSeed) {
    // Empty during the first run, which stores its result here. The second run builds the same
    // board again and must end with the same colours.
    std::optional<MatchColors> first;
    for (int run = 0; run < 2; ++run) {
        ElementBoard b({"M"}, {{'M', {"mcb", Painted(1 | 4 | 16)}}});
        ASSERT_TRUE(b.Ready());
        IPiece* blocker = b.At(0, 0);
        ASSERT_EQ(blocker->GetState<MultiColorBlockerState>()->HitPoints(), 3) << "the record's colours";
        b.Hit(0, 0);
        const MatchColors left = ColorsOf(blocker);
        EXPECT_EQ(blocker->GetState<MultiColorBlockerState>()->HitPoints(), 2);
        // No bit outside the starting 21 may appear. With 20 left, 20 & ~21 is 0, and the two hit
        // points show that exactly one colour went.
        EXPECT_EQ(static_cast<int>(left) & ~(1 | 4 | 16), 0);
        if (first)
            EXPECT_EQ(left, *first);
        else
            first = left;
    }
}

TEST(MultiColorBlocker, APowerHitOfMoreDamageThanColoursKillsItOnce) {
    ElementBoard b({"M"}, {{'M', {"mcb"}}});
    ASSERT_TRUE(b.Ready());
    // Captured from here on, so that warnings from building the board are not counted against the
    // hit.
    TestSupport::LogCapture log;
    // Three damage meets two colours, so one point is left over when the blocker is already out of
    // colours.
    b.HitPiece(b.At(0, 0), 3);
    b.Ticks(1);
    EXPECT_EQ(b.Count("mcb"), 0);
    EXPECT_TRUE(log.Warnings().empty()) << "no second death";
}

TEST(MultiColorBlocker, ABusyBlockerKeepsItsLastColourOrTakesNothing) {
    const std::string strict = R"({"id": "mcbStrict", "name": "StrictPiece", "boardLayer": 1, "hitFlags": 6,
        "components": [{"type": "MultiColorBlocker", "options": 7}]})";
    // The extra definition is the last argument, so the goals have to be spelled out before it.
    ElementBoard b({"MS"}, {{'M', {"mcb", Painted(7)}}, {'S', {"mcbStrict"}}}, R"([{"id":"n","pg":500}])",
                   strict);
    ASSERT_TRUE(b.Ready());
    for (int x : {0, 1}) {
        IPiece* blocker = b.At(x, 0);
        blocker->Busyness().Set(std::make_shared<OtherBusyState>());
        // Five damage is more than the three colours of either blocker. The busy "mcb" drops from
        // 3 to 1 and survives, while the strict one refuses the whole hit and keeps 3.
        b.HitPiece(blocker, 5);
        b.Ticks(1);
        EXPECT_EQ(blocker->GetState<MultiColorBlockerState>()->HitPoints(), x == 0 ? 1 : 3) << x;
        EXPECT_FALSE(blocker->IsDying()) << x;
    }
}

TEST(MultiColorBlocker, HostileRecordsAreRefused) {
    for (const char* record : {R"([{"_type_":"MultiColorBlockerState","colors":0}])",
                               R"([{"_type_":"MultiColorBlockerState","colors":64}])",
                               R"([{"_type_":"MultiColorBlockerState","colors":-1}])",
                               R"([{"_type_":"MultiColorBlockerState","colors":"x"}])",
                               R"([{"_type_":"MultiColorBlockerState"}])"}) {
        TestSupport::LogCapture log;
        ElementBoard b({"M"}, {{'M', {"mcb", record}}});
        // EXPECT and not ASSERT, so one accepted record does not hide the results of the remaining
        // ones.
        EXPECT_FALSE(b.Ready()) << record;
        EXPECT_TRUE(LoggedError(log, "\"colors\"")) << record;
    }
}

TEST(MultiColorBlocker, CopiesCompareByColours) {
    MultiColorBlockerState state;
    state.SetColors(MatchColors::Pink);
    auto copy = state.CreateCopy();
    EXPECT_TRUE(state.CompareValues(copy.get()));
    // Changing the original must not reach the copy, which still holds Pink.
    state.SetColors(MatchColors::Red);
    EXPECT_FALSE(state.CompareValues(copy.get()));
}

// ---- mega multi-colour blocker -----------------------------------------------------------------

struct Mega {
    // Declared first, so it is built before the members that point into it and destroyed last,
    // after the subscriptions to its signals.
    ElementBoard b;
    IPiece* blocker;
    MegaMultiColorBlockerState* state;
    std::vector<MatchColors> removed;
    int collected = 0;
    std::vector<Engine::Subscription> subscriptions;

    // The default goal of 500 is far more than the few items used here, so it stays open while
    // they are removed. The callbacks below capture `this`, so a Mega must stay where it was
    // built.
    explicit Mega(const std::string& items, const std::string& goals = R"([{"id":"mmcb","pg":500}])")
        : b({"..", "M."}, {{'M', {"mmcb", Items(items)}}}, goals) {
        // A refused record leaves both pointers null and nothing subscribed, so tests check
        // `state` before using it.
        blocker = b.Ready() ? b.At(0, 0) : nullptr;
        state = blocker != nullptr ? blocker->GetState<MegaMultiColorBlockerState>() : nullptr;
        if (state == nullptr) return;
        subscriptions.push_back(
            state->ColorItemRemoved().Subscribe([this](MatchColors c) { removed.push_back(c); }));
        // This signal covers the whole board, so pieces other than the blocker are filtered out.
        subscriptions.push_back(b.board->Pieces().PieceCollectedForGoal().Subscribe([this](IPiece* p) {
            if (p == blocker) ++collected;
        }));
    }
};

TEST(MegaMultiColorBlocker, AMatchingBlastRemovesAndCollectsTheFirstItemOfItsColour) {
    Mega m("[1,4,1]");
    ASSERT_NE(m.state, nullptr);
    NeighbourHit(m.b, Coord(0, 0), MatchColors::Red);
    // The first Red goes and the others keep their order: [1, 4, 1] becomes [4, 1]. A second Red
    // is not taken by the same hit.
    EXPECT_EQ(m.state->Items(), (std::vector<MatchColors>{MatchColors::Blue, MatchColors::Red}));
    EXPECT_EQ(m.removed, std::vector<MatchColors>{MatchColors::Red});
    EXPECT_EQ(m.collected, 1);
    EXPECT_EQ(m.state->RemovedItems(), 0);
}

TEST(MegaMultiColorBlocker, OneBlastReachesItOnceWhateverItsColour) {
    Mega m("[1,4]");
    ASSERT_NE(m.state, nullptr);
    auto& scope = m.b.board->GetSystem<AttackSystem>()->CreateAttackScope(1);
    NeighbourHit(m.b, Coord(0, 0), MatchColors::Red, &scope);
    NeighbourHit(m.b, Coord(1, 1), MatchColors::Red, &scope);
    EXPECT_EQ(m.state->Items(), std::vector<MatchColors>{MatchColors::Blue}) << "two cells of one blast";
    // No scope is passed, so this is a new blast. It is the missing yellow item that stops it, not
    // the earlier scope.
    NeighbourHit(m.b, Coord(0, 1), MatchColors::Yellow);
    EXPECT_EQ(m.state->Items(), std::vector<MatchColors>{MatchColors::Blue}) << "no yellow item";
    EXPECT_EQ(m.collected, 1);
}

TEST(MegaMultiColorBlocker, PowerHitsAlwaysPassAndTakeTheFirstItem) {
    Mega m("[4,1,8]");
    ASSERT_NE(m.state, nullptr);
    auto& attack = *m.b.board->GetSystem<AttackSystem>();
    auto& scope = attack.CreateAttackScope(0);
    // The neighbour hit looks for its colour and takes the 1 from the middle of [4, 1, 8].
    NeighbourHit(m.b, Coord(0, 0), MatchColors::Red, &scope);
    EXPECT_EQ(m.state->Items(), (std::vector<MatchColors>{MatchColors::Blue, MatchColors::Yellow}));
    // A power hit through the same scope still gets in and takes the front item whatever its
    // colour, so 4 goes and 8 stays.
    scope.DirectHitCell(Coord(1, 0), HitType::Power);
    EXPECT_EQ(m.state->Items(), std::vector<MatchColors>{MatchColors::Yellow}) << "the scope already hit it";
}

TEST(MegaMultiColorBlocker, AHeavyPowerHitEmptiesItAndItsDeathCountsTheLastItem) {
    Mega m("[1,4]", R"([{"id":"mmcb","pg":2}])");
    ASSERT_NE(m.state, nullptr);
    // Three damage meets two items. The hit collects one, and the other is counted when the
    // blocker dies, which makes the two that the goal asks for.
    m.b.HitPiece(m.blocker, 3);
    m.b.Ticks(1);
    EXPECT_EQ(m.removed, (std::vector<MatchColors>{MatchColors::Red, MatchColors::Blue}))
        << "no third removal";
    EXPECT_EQ(m.b.Count("mmcb"), 0);
    EXPECT_EQ(m.collected, 2) << "one by the hit, the last by the death";
    EXPECT_TRUE(m.b.board->GetSystem<GoalsTracker>()->AreAllGoalsComplete());
}

TEST(MegaMultiColorBlocker, ABusyBlockerKeepsItsLastItem) {
    Mega m("[1,2,4,8]");
    ASSERT_NE(m.state, nullptr);
    m.blocker->Busyness().Set(std::make_shared<OtherBusyState>());
    // Nine damage would empty the four items, but a busy blocker stops at one, the last in the
    // list.
    m.b.HitPiece(m.blocker, 9);
    EXPECT_EQ(m.state->Items(), std::vector<MatchColors>{MatchColors::Yellow});
    EXPECT_FALSE(m.blocker->IsDying());
}

TEST(MegaMultiColorBlocker, UnpaintedItemsTakeAPoolColourAtStart) {
    // In a record 0 stands for an item without a colour yet. Which colour it gets is not fixed, so
    // the test asks just that it is no longer None, while the painted 8 stays Yellow.
    Mega m("[0,8]");
    ASSERT_NE(m.state, nullptr);
    ASSERT_EQ(m.state->Items().size(), 2u);
    EXPECT_NE(m.state->Items()[0], MatchColors::None);
    EXPECT_EQ(m.state->Items()[1], MatchColors::Yellow);
}

TEST(MegaMultiColorBlocker, HostileRecordsAreRefused) {
    // An item holds a single colour, so 3, which joins bits 1 and 2, is refused just as an empty
    // list, an unknown bit, a negative number, a string and a bare number are.
    for (const std::string items : {"[]", "[3]", "[64]", "[-1]", R"(["x"])", R"(7)"}) {
        TestSupport::LogCapture log;
        Mega m(items);
        EXPECT_FALSE(m.b.Ready()) << items;
        EXPECT_TRUE(LoggedError(log, "\"it\"") || LoggedError(log, "ColoredItemsState")) << items;
    }
    // Starts with one item and adds MaxItems more, which is one over the limit.
    std::string many = "[1";
    for (std::size_t i = 0; i < MegaMultiColorBlockerState::MaxItems; ++i)
        many += ",1";
    TestSupport::LogCapture log;
    Mega m(many + "]");
    EXPECT_FALSE(m.b.Ready());
    EXPECT_TRUE(LoggedError(log, "ColoredItemsState"));
}

TEST(MegaMultiColorBlocker, CopiesCompareItemsAndScopes) {
    Mega m("[1,4]");
    ASSERT_NE(m.state, nullptr);
    auto copy = m.state->CreateCopy();
    EXPECT_TRUE(m.state->CompareValues(copy.get()));
    // Yellow matches no item, so the list stays the same and the comparison can fail only on the
    // remembered scope.
    NeighbourHit(m.b, Coord(0, 0), MatchColors::Yellow);
    EXPECT_FALSE(m.state->CompareValues(copy.get())) << "a scope more";
    auto again = m.state->CreateCopy();
    EXPECT_TRUE(m.state->CompareValues(again.get()));
}

} // namespace
} // namespace MultiColorBlockerTest
