/*
 * Checks how neighbouring links form chains, break and leave the board together. A link's
 * direction and group decide which neighbour it joins; ContiguousBlockerSystem keeps the resulting
 * chains and builds them again on the tick after a link is added. A hit marks a link as broken but
 * leaves it in place until the last link of its chain breaks, and then the whole chain goes. The
 * remaining tests cover the state by itself and the reading of its record, where a bad field falls
 * back to its default.
 */
#include "board/rules/contiguous_blocker/ContiguousBlocker.h"

#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace ContiguousBlockerTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// Directions: 1 up, 2 down, 3 left, 4 right.
ElementBoard::Placed Link(int direction, int group = -1) {
    // Link(4) gives [{"_type_":"CbState","d":4,"g":-1}], a link to the right; -1 stands for no
    // group.
    return {"cb", R"([{"_type_":"CbState","d":)" + std::to_string(direction) + R"(,"g":)" +
                      std::to_string(group) + "}]"};
}

// Dereferences without a check, so the cell must hold a link. The reference is to the piece's own
// state and must not be used once the piece is gone.
ContiguousBlockerState& StateAt(const ElementBoard& b, std::int32_t x, std::int32_t y) {
    return *b.At(x, y)->GetState<ContiguousBlockerState>();
}

ContiguousBlockerSystem& System(const ElementBoard& b) {
    return *b.board->GetSystem<ContiguousBlockerSystem>();
}

// The first two links point right and the last points left, so both outer links join the middle
// one. Breaking the outer two leaves the chain standing; the hit on the middle link takes away all
// three.
TEST(ContiguousBlocker, AChainDiesOnlyWithItsLastLink) {
    ElementBoard b({"abc"}, {{'a', Link(4)}, {'b', Link(4)}, {'c', Link(3)}});
    ASSERT_TRUE(b.Ready());
    ASSERT_EQ(System(b).ActiveChains().size(), 1u);
    EXPECT_EQ(StateAt(b, 0, 0).Link, &StateAt(b, 1, 0));
    EXPECT_EQ(StateAt(b, 2, 0).Link, &StateAt(b, 1, 0));
    int broken = 0, removedLinks = 0, chainsRemoved = 0;
    const ContiguousBlockerState* removedWith = nullptr;
    std::vector<Engine::Subscription> subs;
    for (std::int32_t x = 0; x < 3; ++x) {
        subs.push_back(StateAt(b, x, 0).Broken().Subscribe([&](ContiguousBlockerState&) { ++broken; }));
        // ChainRemoved is raised on each link, so one dead chain counts 3 here, while the system's
        // ActiveChainRemoved counts 1.
        subs.push_back(StateAt(b, x, 0).ChainRemoved.Subscribe([&] { ++removedLinks; }));
    }
    subs.push_back(System(b).ActiveChainRemoved().Subscribe([&](ContiguousBlockerState& s) {
        ++chainsRemoved;
        removedWith = &s;
    }));
    // Taken while the link is alive, for a comparison by address later. The system reports the
    // chain by its first link, although the middle one is hit last.
    const ContiguousBlockerState* first = &StateAt(b, 0, 0);
    b.HitPiece(b.At(0, 0));
    b.HitPiece(b.At(2, 0));
    EXPECT_EQ(broken, 2);
    EXPECT_FALSE(b.At(0, 0)->IsDying());
    EXPECT_TRUE(StateAt(b, 0, 0).IsBroken());
    EXPECT_EQ(StateAt(b, 0, 0).HitPoints(), 1) << "a broken link still reports its hit point";
    b.HitPiece(b.At(0, 0));
    EXPECT_EQ(broken, 2) << "a broken link does not break again";
    b.HitPiece(b.At(1, 0));
    EXPECT_EQ(broken, 3);
    EXPECT_EQ(removedLinks, 3);
    EXPECT_EQ(chainsRemoved, 1);
    EXPECT_EQ(removedWith, first);
    // The links are still on their way out after the last hit; the ticks let them leave the board.
    b.Ticks(5);
    EXPECT_EQ(b.Count("cb"), 0);
    // The dead chain's cells stay listed until the next rebuild; a hit there finds nothing.
    ASSERT_EQ(System(b).ActiveChains().size(), 1u);
    EXPECT_EQ(System(b).ActiveChains().front().size(), 3u);
}

// Groups 2 and 3 stay apart, 2 joins a link without a group, and 5 joins 5. The count tells the
// cases apart: with both links hit, a chain of two is gone, while unjoined links both remain.
TEST(ContiguousBlocker, GroupsKeepLinksApartUnlessOneHasNone) {
    struct Case {
        int left, right;
        bool chained;
    };
    for (const Case c : {Case{2, 3, false}, Case{2, -1, true}, Case{5, 5, true}}) {
        ElementBoard b({"ab"}, {{'a', Link(4, c.left)}, {'b', Link(3, c.right)}});
        ASSERT_TRUE(b.Ready());
        IPiece* left = b.At(0, 0);
        b.HitPiece(left);
        EXPECT_TRUE(left->GetState<ContiguousBlockerState>()->IsBroken());
        b.HitPiece(b.At(1, 0));
        b.Ticks(1);
        EXPECT_EQ(b.Count("cb"), c.chained ? 0 : 2) << c.left << " " << c.right;
    }
}

// `a` points up at nothing: it starts the chain the others join and, in the closing pass, links to
// the neighbour that points elsewhere and is not already its partner.
TEST(ContiguousBlocker, ALinkPointingAtNothingClosesOnANeighbour) {
    ElementBoard b({".c", "ab"}, {{'a', Link(1)}, {'b', Link(3)}, {'c', Link(2)}});
    ASSERT_TRUE(b.Ready());
    // The link at (1, 0) already points at this one, so it is passed over. The link at (1, 1)
    // points down at (1, 0), which makes it the partner, although it lies diagonally.
    EXPECT_EQ(StateAt(b, 0, 0).Link, &StateAt(b, 1, 1));
    ASSERT_EQ(System(b).ActiveChains().size(), 1u);
    EXPECT_EQ(System(b).ActiveChains().front().size(), 3u);

    ElementBoard lone({"a."}, {{'a', Link(1)}});
    ASSERT_TRUE(lone.Ready());
    // With no neighbour to close on there is no partner, yet the link still counts as a chain of
    // one.
    EXPECT_EQ(StateAt(lone, 0, 0).Link, nullptr);
    EXPECT_EQ(System(lone).ActiveChains().size(), 1u);
}

// `b` points off the board and finds no partner: each chain building raises its ChainBuilt, and
// never `a`'s, which links directly.
TEST(ContiguousBlocker, ChainsRebuildOnTheTickAfterALinkIsAdded) {
    ElementBoard b({"ab."}, {{'a', Link(4)}, {'b', Link(1)}});
    ASSERT_TRUE(b.Ready());
    // The subscriptions start after loading, so the first building of the chains is not counted.
    int builtA = 0, builtB = 0;
    auto s1 = StateAt(b, 0, 0).ChainBuilt.Subscribe([&] { ++builtA; });
    auto s2 = StateAt(b, 1, 0).ChainBuilt.Subscribe([&] { ++builtB; });
    // Created without a record, so the new link has no direction and becomes its own partner at
    // the rebuild.
    IPiece* added = b.Create("cb", Coord(2, 0));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(System(b).ActiveChains().size(), 1u) << "not rebuilt at once";
    EXPECT_EQ(builtB, 0);
    b.Ticks(1);
    EXPECT_EQ(System(b).ActiveChains().size(), 2u) << "a link without direction is a chain of its own";
    EXPECT_EQ(added->GetState<ContiguousBlockerState>()->Link, added->GetState<ContiguousBlockerState>());
    EXPECT_EQ(builtA, 0);
    EXPECT_EQ(builtB, 1);
    b.Ticks(3);
    EXPECT_EQ(builtB, 1) << "no rebuild without a new link";
}

// The setter raises the event even for false and for a repeated true. The rule that a broken link
// does not break again therefore rests with the code that handles hits.
TEST(ContiguousBlocker, BrokenIsRaisedOnEveryAssignment) {
    ContiguousBlockerState state;
    int raised = 0;
    auto s = state.Broken().Subscribe([&](ContiguousBlockerState&) { ++raised; });
    state.SetIsBroken(false);
    state.SetIsBroken(true);
    state.SetIsBroken(true);
    EXPECT_EQ(raised, 3);
    state.Direction = ContiguousBlockerDirection::DownRight;
    // Up is positive y, so down and right is one step of +1 in x and -1 in y.
    EXPECT_EQ(state.DirectionCoord(), Coord(1, -1));
    const auto copy = state.CreateCopy();
    EXPECT_TRUE(state.CompareValues(copy.get()));
}

// Older levels spell the broken flag "b".
TEST(ContiguousBlocker, ALevelCanStoreABrokenLink) {
    for (const char* record : {R"([{"_type_":"CbState","d":0,"g":2,"ib":true}])",
                               R"([{"_type_":"CbState","d":0,"g":2,"b":true}])"}) {
        // Opened before the board, so that it hears what is logged while the record is read.
        TestSupport::LogCapture log;
        ElementBoard b({"a"}, {{'a', {"cb", record}}});
        ASSERT_TRUE(b.Ready()) << record;
        EXPECT_TRUE(StateAt(b, 0, 0).IsBroken()) << record;
        EXPECT_FALSE(log.Contains("unknown key")) << record;
        EXPECT_FALSE(log.Contains("CbState")) << record;
    }
}

// The fields are read one by one: direction 9 becomes None while group 2 is kept, and a group of
// "x" becomes -1 while direction 1 still reads as Up. The level loads in each case.
TEST(ContiguousBlocker, BadRecordsAreLoggedAndKeepTheDefaults) {
    for (const std::string& record : {std::string(R"([{"_type_":"CbState","d":9,"g":2}])"),
                                      std::string(R"([{"_type_":"CbState","d":"up","g":2}])"),
                                      std::string(R"([{"_type_":"CbState","d":1,"g":"x"}])"),
                                      std::string(R"([{"_type_":"CbState","d":1,"g":2,"ib":3}])"),
                                      std::string(R"([{"_type_":"CbState","d":1,"g":2,"b":3}])")}) {
        TestSupport::LogCapture log;
        ElementBoard b({"a"}, {{'a', {"cb", record}}});
        ASSERT_TRUE(b.Ready()) << record;
        EXPECT_FALSE(log.Errors().empty()) << record;
        const auto& state = StateAt(b, 0, 0);
        // The expected values come from the record's own text: a record without "d":1 is one whose
        // direction is bad, and the group is handled in the same way below.
        const bool directionBad = record.find("\"d\":1") == std::string::npos;
        EXPECT_EQ(state.Direction,
                  directionBad ? ContiguousBlockerDirection::None : ContiguousBlockerDirection::Up)
            << record;
        EXPECT_EQ(state.GroupId, record.find("\"g\":2") != std::string::npos ? 2 : -1) << record;
        EXPECT_FALSE(state.IsBroken()) << record;
    }
}

} // namespace
} // namespace ContiguousBlockerTest
