/*
 * Checks the lists and counters that follow pieces on a 3 by 3 board as they arrive, leave, or
 * have their cells enabled and disabled. The fixture starts with the corner cell (2, 2) disabled,
 * so a piece there separates lists of all cells from lists of enabled cells. Put places pieces,
 * and Enable opens the corner and announces it. The tests compare list contents, their order and
 * the notices raised, then turn to counts by id and colour and to the most frequent free colour.
 */
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/PieceTrackingList.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

namespace TrackingListTest {

namespace {

using namespace BoardEngine;

// Leaves the colour as constructed; a piece that Put gives no colour then counts as one with a
// random colour.
class TestColorable final : public PieceComponentOf<ColorableState> {
protected:
    void SetInitialState(ColorableState&) const override {}
};
// An empty busy state; setting it on a piece is enough to take that piece out of the free colour
// count.
class Busy final : public IBusyState {};

// Stands in for the source of the colours-assigned notice. The signal is public so that a test can
// raise it by hand.
class FakeColorsAssigned final : public IColorsAssignedNotifier {
public:
    Engine::Signal<>& ColorsAssigned() override { return signal; }
    Engine::Signal<> signal;
};

class TrackingListTest : public ::testing::Test {
protected:
    void SetUp() override {
        builder.Add("Normal").AddComponent(std::make_shared<TestColorable>());
        builder.Add("Box", 1, 2);
        board = BoardTest::MakeBoard(builder.Build(), 3, 3);
        disabled.disabled = {Coord(2, 2)};
        board->Cells().RegisterDisabledCellPredicate(&disabled);
    }
    // The colour is set in the creation callback because lists ask their predicate on arrival; set
    // after CreatePieceAt returns, it would come too late for a list that selects by colour.
    IPiece* Put(const std::string& id, Coord at, MatchColors colour = MatchColors::None) {
        return board->Pieces().CreatePieceAt(id, at, [colour](IPiece* p) {
            if (auto* c = p->GetState<ColorableState>()) c->Colors = colour;
        });
    }
    // The set is emptied before the notice goes out, since the lists look at the cells again when
    // they hear it. Changing the set alone tells them nothing.
    void Enable() {
        disabled.disabled.clear();
        board->Cells().InvokeEnabledCellsChanged();
    }
    BoardTest::DefinitionsBuilder builder;
    std::unique_ptr<GameBoardBase> board;
    BoardTest::DisabledSet disabled;
};

TEST_F(TrackingListTest, AllCellsAndEnabledCellsLists) {
    PieceTrackingListFactory factory(board->Pieces(), board->Cells());
    // Both boxes are placed before the lists are made, so this part covers how a list is first
    // filled. The hidden box comes first in the full list because it was created first.
    IPiece* hidden = Put("Box", Coord(2, 2));
    IPiece* open = Put("Box", Coord(0, 0));
    auto isBox = [](IPiece* p) { return p->Definition().Id() == "Box"; };
    auto all = factory.CreateAllPieceTrackingList(isBox);
    auto enabled = factory.CreateEnabledPieceTrackingList(isBox);
    EXPECT_EQ(all->GetAllPieces(), (std::vector<IPiece*>{hidden, open}));
    EXPECT_EQ(enabled->GetAllPieces(), (std::vector<IPiece*>{open}));

    std::vector<std::string> notices;
    auto a = enabled->Added().Subscribe([&](IPiece*) { notices.push_back("added"); });
    auto r = enabled->Removed().Subscribe([&](IPiece*) { notices.push_back("removed"); });
    Enable();
    EXPECT_EQ(enabled->Count(), 2);
    // Swaps which box is hidden: (2, 2) stays open and (0, 0) closes. The box at (0, 0) is still
    // on the board, so dropping it from the list is not a removal.
    disabled.disabled = {Coord(0, 0)};
    board->Cells().InvokeEnabledCellsChanged();
    EXPECT_EQ(enabled->GetAllPieces(), (std::vector<IPiece*>{hidden})); // left without a notice
    EXPECT_EQ(notices, (std::vector<std::string>{"added"}));

    Put("Normal", Coord(1, 1)); // not tracked: no notice on removal either
    board->Pieces().Remove(board->Pieces().GetMainPieceAt(Coord(1, 1)));
    // The full list loses this box as well, which leaves the one at (0, 0); that box is still
    // missing from the enabled list because its cell is disabled.
    board->Pieces().Remove(hidden);
    EXPECT_EQ(notices, (std::vector<std::string>{"added", "removed"}));
    EXPECT_EQ(all->GetAllPieces(), (std::vector<IPiece*>{open}));
}

TEST_F(TrackingListTest, PredicateIsAskedOnlyOnArrival) {
    PieceTrackingListFactory factory(board->Pieces(), board->Cells());
    auto reds = factory.CreateAllPieceTrackingList([](IPiece* p) {
        const auto* c = p->GetState<ColorableState>();
        return c && c->Colors == MatchColors::Red;
    });
    IPiece* piece = Put("Normal", Coord(0, 1), MatchColors::Red);
    // Recolouring does not make the list ask again, so the piece stays although the predicate
    // would now refuse it. Code that selects by changeable state has to allow for that.
    piece->GetState<ColorableState>()->Colors = MatchColors::Blue;
    EXPECT_EQ(reds->Count(), 1);
}

// Pieces that arrive after the list is made: only a tracked type on an enabled cell is taken in
// and heard; one on a disabled cell joins, heard, when its cell is enabled. Removals are heard for
// tracked pieces only, including the last one, after which the list is empty.
TEST_F(TrackingListTest, EnabledListTakesInTrackedArrivalsOnEnabledCellsOnly) {
    PieceTrackingListFactory factory(board->Pieces(), board->Cells());
    auto boxes =
        factory.CreateEnabledPieceTrackingList([](IPiece* p) { return p->Definition().Id() == "Box"; });
    std::vector<std::pair<std::string, IPiece*>> heard;
    auto a = boxes->Added().Subscribe([&](IPiece* p) { heard.emplace_back("added", p); });
    auto r = boxes->Removed().Subscribe([&](IPiece* p) { heard.emplace_back("removed", p); });

    IPiece* hidden = Put("Box", Coord(2, 2));
    IPiece* normal = Put("Normal", Coord(0, 0));
    IPiece* open = Put("Box", Coord(0, 1));
    EXPECT_EQ(boxes->GetAllPieces(), (std::vector<IPiece*>{open}));
    Enable();
    // The hidden box was created first but joined last, so the order is that of joining the list,
    // not of creation.
    EXPECT_EQ(boxes->GetAllPieces(), (std::vector<IPiece*>{open, hidden}));

    // The untracked piece goes first, to show that its removal adds nothing to what is heard.
    board->Pieces().Remove(normal);
    board->Pieces().Remove(open);
    board->Pieces().Remove(hidden);
    EXPECT_EQ(boxes->Count(), 0);
    using Heard = std::vector<std::pair<std::string, IPiece*>>;
    EXPECT_EQ(heard, (Heard{{"added", open}, {"added", hidden}, {"removed", open}, {"removed", hidden}}));
}

// A list made with a predicate by type holds what the same predicate would give, asks its type test
// once a type (not once a piece) and its piece test only of the caring types' pieces, and hears of
// arrivals in its place among the store's handlers.
TEST_F(TrackingListTest, ListsByTypeAskTheTypeOncePerTypeAndKeepTheirPlace) {
    // Four pieces of two types are on the board before either list is made, so asking once per
    // piece would give 4 type questions instead of 2.
    PieceTrackingListFactory factory(board->Pieces(), board->Cells());
    IPiece* box = Put("Box", Coord(0, 0));
    Put("Normal", Coord(1, 0));
    IPiece* hidden = Put("Box", Coord(2, 2));
    Put("Normal", Coord(2, 0));
    struct Case {
        bool enabledOnly;
        std::vector<IPiece*> made;
    };
    // The hidden box at (2, 2) is what separates the cases: the list over all cells starts with
    // two boxes, the one over enabled cells with one.
    for (const Case& c : {Case{false, {box, hidden}}, Case{true, {box}}}) {
        SCOPED_TRACE(c.enabledOnly ? "enabled cells" : "all cells");
        int typeAsks = 0;
        int pieceAsks = 0;
        PieceTypePredicate byType{[&](const IPieceDefinition& type) {
                                      ++typeAsks;
                                      return type.Id() == "Box";
                                  },
                                  [&](IPiece* piece) {
                                      ++pieceAsks;
                                      return piece->Cell()->coord().x != 1; // no boxes in column 1
                                  }};
        std::vector<std::string> heard;
        // The order of these three subscriptions is the point. The list is made between two plain
        // handlers of the store, so its own notice has to fall between theirs.
        auto before = SubscribePieceAdded(board->Pieces(), [&](IPiece*) { heard.push_back("before"); });
        auto list = c.enabledOnly ? factory.CreateEnabledPieceTrackingList(byType)
                                  : factory.CreateAllPieceTrackingList(byType);
        auto added = list->Added().Subscribe([&](IPiece*) { heard.push_back("list"); });
        auto after = SubscribePieceAdded(board->Pieces(), [&](IPiece*) { heard.push_back("after"); });
        EXPECT_EQ(list->GetAllPieces(), c.made);
        EXPECT_EQ(typeAsks, 2);
        // The piece test is not run for Normal pieces, nor for the box on the disabled cell when
        // only enabled cells count. That makes 2 questions in the first case and 1 in the second.
        EXPECT_EQ(pieceAsks, static_cast<int>(c.made.size()));

        // Three arrivals with three outcomes: a type that is not wanted, a wanted type that the
        // piece test refuses for being in column 1, and a box that is taken in.
        IPiece* normal = Put("Normal", Coord(0, 1));
        IPiece* refused = Put("Box", Coord(1, 1));
        IPiece* taken = Put("Box", Coord(0, 2));
        std::vector<IPiece*> expected = c.made;
        expected.push_back(taken);
        EXPECT_EQ(list->GetAllPieces(), expected);
        EXPECT_EQ(typeAsks, 4) << "the arrivals' types are asked once each";
        // Two more than before: the refused box and the taken one. The Normal piece was already
        // ruled out by its type.
        EXPECT_EQ(pieceAsks, static_cast<int>(c.made.size()) + 2);
        // Each arrival gives one "before" and one "after"; only the third, the box that was taken,
        // has "list" between them.
        EXPECT_EQ(heard, (std::vector<std::string>{"before", "after", "before", "after", "before", "list",
                                                   "after"}));
        // Clears the three cells again, because the next case places its arrivals on the same ones
        // and expects the original four pieces.
        for (IPiece* piece : {normal, refused, taken})
            board->Pieces().Remove(piece);
        EXPECT_EQ(list->GetAllPieces(), c.made);
    }
}

TEST_F(TrackingListTest, CountsByIdAndColour) {
    // Declared before the counter, which is given its address, so that it is destroyed after it.
    FakeColorsAssigned assigned;
    PieceCountTracker counts(board->Pieces(), board->Cells(), &assigned);
    Put("Normal", Coord(0, 0), MatchColors::Red);
    Put("Normal", Coord(1, 0), MatchColors::Blue);
    IPiece* random = Put("Normal", Coord(2, 0));
    Put("Normal", Coord(2, 2), MatchColors::Red); // disabled: not counted
    // Asking with None counts every colour: red, blue and the piece without one make 3. The red
    // piece on the disabled cell is in none of the counts.
    EXPECT_EQ(counts.NumberOfPieces("Normal", MatchColors::None), 3);
    EXPECT_EQ(counts.NumberOfPieces("Normal", MatchColors::Red), 1);
    EXPECT_EQ(counts.NumberOfPieces("Box", MatchColors::None), 0);
    EXPECT_EQ(counts.AmountOfPiecesWithRandomColor(), 1);

    // The counter does not see a colour written straight into the state; the signal makes it count
    // again. One red becomes two, and no piece is left without a colour.
    random->GetState<ColorableState>()->Colors = MatchColors::Red;
    assigned.signal.Raise();
    EXPECT_EQ(counts.NumberOfPieces("Normal", MatchColors::Red), 2);
    EXPECT_EQ(counts.AmountOfPiecesWithRandomColor(), 0);
    // The removal has to be taken off the new colour, red, and not off the colourless count the
    // piece arrived under.
    board->Pieces().Remove(random);
    EXPECT_EQ(counts.NumberOfPieces("Normal", MatchColors::Red), 1);
}

TEST_F(TrackingListTest, MostFrequentFreeColourPrefersTheFirstMetOnTies) {
    // Three red pieces in the bottom row and three blue above make a tie, which goes to red as the
    // colour met first.
    for (std::int32_t x = 0; x < 3; ++x)
        Put("Normal", Coord(x, 0), MatchColors::Red);
    for (std::int32_t x = 0; x < 3; ++x)
        Put("Normal", Coord(x, 1), MatchColors::Blue);
    EXPECT_EQ(TargetCounterUtility::GetMostFrequentNonBusyColorForId(board->Pieces(), "Normal"),
              MatchColors::Red);
    // One busy red piece leaves 2 free reds against 3 blues, so the answer changes without any
    // piece leaving the board.
    board->Pieces().GetMainPieceAt(Coord(0, 0))->Busyness().Set(std::make_shared<Busy>());
    EXPECT_EQ(TargetCounterUtility::GetMostFrequentNonBusyColorForId(board->Pieces(), "Normal"),
              MatchColors::Blue);
    // With no Box on the board there is nothing to count, and the answer is None.
    EXPECT_EQ(TargetCounterUtility::GetMostFrequentNonBusyColorForId(board->Pieces(), "Box"),
              MatchColors::None);
}

} // namespace

} // namespace TrackingListTest
