/*
 * Covers the life of pieces in the board's store: creation, listing, cloning, death and removal,
 * and the signals that announce them. The fixture builds a 3 by 3 board with four kinds of piece,
 * and most tests compare a log written by subscribed handlers with an exact sequence. Handlers can
 * sit on a signal directly or be subscribed through the store, optionally filtered by piece type,
 * and several tests create or remove pieces from inside a handler to fix the nested order. Deaths
 * with a sequence to play need board ticks to finish; the others finish within Die().
 */
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/PieceLocks.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "core/fibers/Routine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>
#include <map>

namespace PiecesTest {

namespace {

using namespace BoardEngine;

// Vetoes goal collection for any piece, which lets a test tell dying apart from being collected.
class RefusesGoal final : public PieceComponent, public ICustomGoalCollectable {
public:
    bool CanCollect(IPiece*) const override { return false; }
};

class MarkState final : public RuntimeState {
public:
    int value = 0;
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        auto c = std::make_shared<MarkState>();
        c->value = value;
        return c;
    }
    // Looks at the class alone, so two marks with different values still compare as equal.
    bool CompareValues(const IRuntimeState* o) const override {
        return dynamic_cast<const MarkState*>(o) != nullptr;
    }
};
// Derives straight from RuntimeState and is unrelated to MarkState, whatever the name suggests.
class DerivedMark final : public RuntimeState {
public:
    std::shared_ptr<IRuntimeState> CreateCopy() const override { return std::make_shared<DerivedMark>(); }
    bool CompareValues(const IRuntimeState*) const override { return true; }
};

// A coroutine that writes its entry when first run and then pauses twice, so it cannot finish in
// the call that starts it. The log is held by pointer and has to outlive the routine.
Fibers::Routine TwoSteps(std::vector<std::string>* log) {
    log->push_back("sequence");
    co_yield nullptr;
    co_yield nullptr;
}

class PiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        builder.Add("Normal");
        // The second argument puts this type in another layer than "Normal", so one cell can hold
        // a piece of both.
        builder.Add("Bubble", 3);
        builder.Add("Refusing").AddComponent(std::make_shared<RefusesGoal>());
        builder.Add("Multi").allowMultipleDeathSequences = true;
        board = BoardTest::MakeBoard(builder.Build(), 3, 3);
        pieces = &board->Pieces();
    }
    // Logs store events from the moment it is called. Tests that create their pieces first
    // therefore have no "PieceAdded" in the log.
    void Record() {
        subs.push_back(pieces->PieceAdded().Subscribe([this](IPiece*) { events.push_back("PieceAdded"); }));
        subs.push_back(pieces->PieceCollectedForGoal().Subscribe(
            [this](IPiece*) { events.push_back("PieceCollectedForGoal"); }));
        subs.push_back(
            pieces->PieceRemoved().Subscribe([this](IPiece*) { events.push_back("PieceRemoved"); }));
    }
    BoardTest::DefinitionsBuilder builder;
    std::unique_ptr<GameBoardBase> board;
    // Points into the board and owns nothing, so it must not be used once the board is reset.
    IPieces* pieces = nullptr;
    std::vector<std::string> events;
    // Declared last and so destroyed first: the handlers are dropped while the log and the board
    // they refer to still exist.
    std::vector<Engine::Subscription> subs;
};

TEST_F(PiecesTest, CreationNeedsACellButAcceptsDisabledOnes) {
    Record();
    // The board is 3 wide, so x = 3 is just outside. That gives null, as does an empty id, while
    // an unknown id throws in a later test.
    EXPECT_EQ(pieces->CreatePieceAt("Normal", Coord(3, 0)), nullptr);
    EXPECT_EQ(pieces->CreatePieceAt("", Coord(0, 0)), nullptr);
    // Takes the cell out of the grid altogether, which differs from disabling it: here nothing can
    // be placed.
    board->Cells().Set(nullptr, Coord(1, 1));
    EXPECT_EQ(pieces->CreatePieceAt("Normal", Coord(1, 1)), nullptr);
    EXPECT_TRUE(events.empty());

    BoardTest::DisabledSet disabled;
    disabled.disabled = {Coord(2, 2)};
    board->Cells().RegisterDisabledCellPredicate(&disabled);
    IPiece* onDisabled = pieces->CreatePieceAt("Normal", Coord(2, 2));
    ASSERT_NE(onDisabled, nullptr);
    EXPECT_EQ(onDisabled->Cell()->coord(), Coord(2, 2));

    // A piece without a cell still counts and is announced; it is merely absent from the walk over
    // enabled cells.
    IPiece* flying = pieces->CreatePieceWithNoPosition("Normal");
    EXPECT_EQ(pieces->Count(), 2);
    EXPECT_TRUE(pieces->IteratePieces(CellsFilter::OnlyEnabledCells).empty());
    EXPECT_EQ(pieces->IteratePieces(CellsFilter::AllCells), (std::vector<IPiece*>{onDisabled, flying}));
    EXPECT_EQ(events, (std::vector<std::string>{"PieceAdded", "PieceAdded"}));
}

// Both enabled-cell walks leave out pieces on disabled cells and pieces with no cell, and keep the
// others in the order they were made; a cell enabled again brings its piece back in its place.
TEST_F(PiecesTest, EnabledCellWalksKeepCreationOrder) {
    BoardTest::DisabledSet disabled;
    disabled.disabled = {Coord(1, 0)};
    board->Cells().RegisterDisabledCellPredicate(&disabled);
    IPiece* a = pieces->CreatePieceAt("Normal", Coord(0, 0));
    IPiece* onDisabled = pieces->CreatePieceAt("Normal", Coord(1, 0));
    pieces->CreatePieceWithNoPosition("Normal");
    IPiece* b = pieces->CreatePieceAt("Bubble", Coord(2, 0));
    IPiece* c = pieces->CreatePieceAt("Normal", Coord(0, 1));
    // Collects through the callback overload, to be compared with the overload that returns a
    // list.
    const auto walked = [&] {
        std::vector<IPiece*> seen;
        pieces->IteratePieces([&](IPiece* piece) { seen.push_back(piece); }, CellsFilter::OnlyEnabledCells);
        return seen;
    };
    const std::vector<IPiece*> enabled{a, b, c};
    EXPECT_EQ(pieces->IteratePieces(CellsFilter::OnlyEnabledCells), enabled);
    EXPECT_EQ(walked(), enabled);

    // Emptying the set is enough, with no new registration or placement, so the walks have to
    // consult the predicate's present answer. The piece returns between a and b, not at the end.
    disabled.disabled.clear();
    const std::vector<IPiece*> all{a, onDisabled, b, c};
    EXPECT_EQ(pieces->IteratePieces(CellsFilter::OnlyEnabledCells), all);
    EXPECT_EQ(walked(), all);
}

// The per-definition lists hold the live pieces in the order they came, whatever way they go.
TEST_F(PiecesTest, PiecesOfADefinitionFollowCreationAndRemoval) {
    // The lists are looked up by the definition object, so these references serve as keys
    // throughout the test.
    const IPieceDefinition& normal = *pieces->Definitions().Get("Normal");
    const IPieceDefinition& bubble = *pieces->Definitions().Get("Bubble");
    EXPECT_TRUE(pieces->PiecesOf(normal).empty());
    IPiece* a = pieces->CreatePieceAt("Normal", Coord(0, 0));
    IPiece* b = pieces->CreatePieceWithNoPosition("Normal");
    IPiece* bubbleAt = pieces->CreatePieceAt("Bubble", Coord(1, 0));
    IPiece* c = pieces->CreatePieceAt("Normal", Coord(2, 0));
    EXPECT_EQ(pieces->PiecesOf(normal), (std::vector<IPiece*>{a, b, c}));
    EXPECT_EQ(pieces->PiecesOf(bubble), (std::vector<IPiece*>{bubbleAt}));

    pieces->Remove(b);
    pieces->Remove(b); // a second removal changes nothing
    EXPECT_EQ(pieces->PiecesOf(normal), (std::vector<IPiece*>{a, c}));
    EXPECT_EQ(pieces->IteratePieces(CellsFilter::AllCells), (std::vector<IPiece*>{a, bubbleAt, c}));
    IPiece* d = pieces->CreatePieceWithNoPosition("Normal");
    // At this point the full list is a, bubbleAt, c, d and the "Normal" list is a, c, d, so the
    // same piece has a different place in each.
    pieces->Remove(c); // second of its type, third of all
    EXPECT_EQ(pieces->IteratePieces(CellsFilter::AllCells), (std::vector<IPiece*>{a, bubbleAt, d}));
    // The removed piece is finished with; from here on the name stands for the piece d.
    c = d;
    // Dying has to update both lists just as a direct Remove does.
    a->Die();
    EXPECT_EQ(pieces->PiecesOf(normal), (std::vector<IPiece*>{c}));
    EXPECT_EQ(pieces->IteratePieces(CellsFilter::AllCells), (std::vector<IPiece*>{bubbleAt, c}));
    // A piece removed while the removal is announced is still listed then, as in the full list.
    std::vector<std::size_t> seen;
    subs.push_back(
        pieces->PieceRemoved().Subscribe([&](IPiece*) { seen.push_back(pieces->PiecesOf(bubble).size()); }));
    pieces->Remove(bubbleAt);
    // The handler still finds the bubble in its list, hence 1; the list is empty once Remove has
    // returned.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1}));
    EXPECT_TRUE(pieces->PiecesOf(bubble).empty());
    EXPECT_EQ(pieces->Count(), 1);
}

// A handler routed by piece type runs exactly where it would as a plain handler, for exactly the
// types it cares about, also for pieces made by one of the handlers.
TEST_F(PiecesTest, RoutedHandlersKeepTheirPlaceAndSkipOtherTypes) {
    std::vector<std::string> log;
    // Counts how often the type filter runs, to show that its answers are kept.
    int asked = 0;
    auto bubbles = [&asked](const IPieceDefinition& type) {
        ++asked;
        return type.Id() == "Bubble";
    };
    auto note = [&log](const char* who) {
        return
            [&log, who](IPiece* piece) { log.push_back(std::string(who) + ":" + piece->Definition().Id()); };
    };
    IPiece* madeInside = nullptr;
    subs.push_back(SubscribePieceAdded(*pieces, note("A")));
    subs.push_back(SubscribePieceAdded(*pieces, bubbles, [&](IPiece* piece) {
        note("R")(piece);
        // Creates one extra piece, for the first bubble alone. A second attempt would hit the cell
        // that is already taken.
        if (madeInside == nullptr) madeInside = pieces->CreatePieceAt("Normal", Coord(2, 2));
    }));
    subs.push_back(SubscribePieceAdded(*pieces, note("C")));
    subs.push_back(SubscribePieceAdded(*pieces, bubbles, note("R2")));
    subs.push_back(SubscribePieceRemoved(*pieces, bubbles, note("gone")));
    subs.push_back(pieces->PieceRemoved().Subscribe(note("removed")));

    IPiece* normal = pieces->CreatePieceAt("Normal", Coord(0, 0));
    IPiece* bubble = pieces->CreatePieceAt("Bubble", Coord(1, 0));
    pieces->CreatePieceAt("Bubble", Coord(0, 1));
    // The nested piece is announced in full, as A and C, before the bubble that caused it goes on
    // to C and R2. "Normal" pieces skip R and R2 without upsetting the order of the rest.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Normal", "C:Normal", "A:Bubble", "R:Bubble", "A:Normal",
                                             "C:Normal", "C:Bubble", "R2:Bubble", "A:Bubble", "R:Bubble",
                                             "C:Bubble", "R2:Bubble"}));
    // Once per type and routed subscription, however many pieces come.
    EXPECT_EQ(asked, 4);

    log.clear();
    pieces->Remove(normal);
    pieces->Remove(bubble);
    pieces->Remove(madeInside);
    EXPECT_EQ(
        log, (std::vector<std::string>{"removed:Normal", "gone:Bubble", "removed:Bubble", "removed:Normal"}));
    // The filtered removal handler has its own answers to learn, one for each of the two types,
    // which brings 4 to 6.
    EXPECT_EQ(asked, 6);

    // A raise from outside the store is routed the same way.
    log.clear();
    // Both pieces have left the store by now but can still be passed to handlers.
    pieces->PieceAdded().Raise(normal);
    pieces->PieceAdded().Raise(bubble);
    EXPECT_EQ(log, (std::vector<std::string>{"A:Normal", "C:Normal", "A:Bubble", "R:Bubble", "C:Bubble",
                                             "R2:Bubble"}));
    EXPECT_EQ(asked, 6);
}

// The store's removal handlers, routed or not, run as the signal would run them (by order, then
// subscription) and before those subscribed to the signal itself: one subscribed during a removal
// is not called for it but is for a removal nested after it, one cancelled during a removal is
// called no more.
TEST_F(PiecesTest, RemovalHandlersKeepTheSignalsOrderAndRules) {
    IPiece* a = pieces->CreatePieceAt("Normal", Coord(0, 0));
    IPiece* b = pieces->CreatePieceAt("Bubble", Coord(1, 0));
    IPiece* e = pieces->CreatePieceAt("Normal", Coord(2, 0));
    // Filled before any removal, so that handlers can label a piece by looking up its pointer.
    std::map<IPiece*, std::string> names{{a, "a"}, {b, "b"}, {e, "e"}};
    std::vector<std::string> log;
    auto note = [&](std::string who) {
        return [&, who](IPiece* piece) { log.push_back(who + ":" + names[piece]); };
    };
    Engine::Subscription joined;
    Engine::Subscription doomed;
    // Subscribed first and yet last in the logs below, because it sits on the signal itself, after
    // the handlers the store runs.
    subs.push_back(pieces->PieceRemoved().Subscribe(note("raw")));
    subs.push_back(SubscribePieceRemoved(*pieces, note("late"), 1));
    subs.push_back(SubscribePieceRemoved(
        *pieces, [](const IPieceDefinition& type) { return type.Id() == "Bubble"; }, note("bubble")));
    subs.push_back(SubscribePieceRemoved(*pieces, [&](IPiece* piece) {
        note("first")(piece);
        // Removing a adds a new handler and then removes e from inside this one, so the whole
        // round for e runs before the round for a continues.
        if (piece == a) {
            joined = SubscribePieceRemoved(*pieces, note("joined"));
            pieces->Remove(e);
        }
        // This handler runs ahead of the one it cancels, so "doomed" is already missing from the
        // log for b.
        if (piece == b) doomed.Reset();
    }));
    doomed = SubscribePieceRemoved(*pieces, note("doomed"));
    subs.push_back(SubscribePieceRemoved(*pieces, note("early"), -1));

    pieces->Remove(a);
    // For a, "early" and "first" run, then all of e including "joined", and last the remaining
    // "doomed", "late" and "raw" of a. The "bubble" handler is passed over since both are
    // "Normal".
    EXPECT_EQ(log, (std::vector<std::string>{"early:a", "first:a", "early:e", "first:e", "doomed:e",
                                             "joined:e", "late:e", "raw:e", "doomed:a", "late:a", "raw:a"}));
    log.clear();
    pieces->Remove(b);
    EXPECT_EQ(log,
              (std::vector<std::string>{"early:b", "bubble:b", "first:b", "joined:b", "late:b", "raw:b"}));
    EXPECT_EQ(pieces->Count(), 0);

    // A handler's subscription may outlive the store.
    auto survivor = SubscribePieceRemoved(*pieces, note("survivor"));
    board.reset();
    // Must cope with the store being gone already.
    survivor.Reset();
}

// With only the store's handlers on the signal, a handler subscribed to the signal itself during a
// removal is not called for that removal, is called (after the store's handlers) for one nested in
// it, and for every later one; the same holds for added pieces.
TEST_F(PiecesTest, ASignalHandlerJoiningDuringARaiseOfOnlyTheStoresHandlersWaitsForTheNextRaise) {
    IPiece* a = pieces->CreatePieceAt("Normal", Coord(0, 0));
    IPiece* e = pieces->CreatePieceAt("Normal", Coord(1, 0));
    IPiece* f = pieces->CreatePieceAt("Bubble", Coord(2, 0));
    std::map<IPiece*, std::string> names{{a, "a"}, {e, "e"}, {f, "f"}};
    std::vector<std::string> log;
    Engine::Subscription raw;
    Engine::Subscription rawAdded;
    subs.push_back(SubscribePieceRemoved(*pieces, [&](IPiece* piece) {
        log.push_back("store:" + names[piece]);
        if (piece != a) return;
        // Joined in the middle of a's removal: the nested removal of e reaches it, a's own does
        // not.
        raw = pieces->PieceRemoved().Subscribe([&](IPiece* p) { log.push_back("raw:" + names[p]); });
        pieces->Remove(e);
    }));
    subs.push_back(SubscribePieceAdded(*pieces, [&](IPiece* piece) {
        log.push_back("added:" + piece->Definition().Id());
        // Subscribes once, during the first addition, which it therefore misses; the later bubble
        // is the first it hears.
        if (!rawAdded)
            rawAdded = pieces->PieceAdded().Subscribe(
                [&](IPiece* p) { log.push_back("rawAdded:" + p->Definition().Id()); });
    }));

    pieces->Remove(a);
    pieces->Remove(f);
    // The nested e is logged by both handlers, with the store's first. There is no "raw:a", and f,
    // removed afterwards, is an ordinary case again.
    EXPECT_EQ(log, (std::vector<std::string>{"store:a", "store:e", "raw:e", "store:f", "raw:f"}));
    log.clear();
    pieces->CreatePieceAt("Normal", Coord(0, 0));
    pieces->CreatePieceAt("Bubble", Coord(1, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"added:Normal", "added:Bubble", "rawAdded:Bubble"}));
}

// More types than the route keeps answers for: the ones it forgot or that share a row with
// another are asked again, never answered for the other type.
TEST(RoutedPieceSignalsTest, ManyTypesEachGetTheirOwnAnswer) {
    BoardTest::DefinitionsBuilder many;
    constexpr int kTypes = 40;
    for (int i = 0; i < kTypes; ++i)
        many.Add("T" + std::to_string(i));
    // One column per type and two rows give each of the 80 pieces a cell of its own.
    auto board = BoardTest::MakeBoard(many.Build(), kTypes, 2);
    IPieces& pieces = board->Pieces();
    std::vector<std::string> heard;
    // Accepts types whose number divides by 3, so neighbouring types need different answers and a
    // mix-up would show in the log.
    auto subscription = SubscribePieceAdded(
        pieces, [](const IPieceDefinition& type) { return std::stoi(type.Id().substr(1)) % 3 == 0; },
        [&](IPiece* piece) { heard.push_back(piece->Definition().Id()); });
    std::vector<std::string> expected;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < kTypes; ++i) {
            // The second row goes backwards: T39 returns at once, while T0 returns after all the
            // others have been asked about.
            const int type = row == 0 ? i : kTypes - 1 - i;
            pieces.CreatePieceAt("T" + std::to_string(type), Coord(i, row));
            if (type % 3 == 0) expected.push_back("T" + std::to_string(type));
        }
    }
    EXPECT_EQ(heard, expected);
}

TEST_F(PiecesTest, UnknownIdsAndOccupiedSlotsCreateNothing) {
    TestSupport::LogCapture log;
    // An id with no definition is an error, unlike the empty id, which yields null.
    EXPECT_THROW(pieces->CreatePieceAt("Ghost", Coord(0, 0)), System::InvalidOperationException);
    pieces->CreatePieceAt("Normal", Coord(0, 0));
    EXPECT_THROW(pieces->CreatePieceAt("Normal", Coord(0, 0)), System::InvalidOperationException);
    // The refused creation must leave no half-made piece in the count.
    EXPECT_EQ(pieces->Count(), 1);
    EXPECT_NE(pieces->CreatePieceAt("Bubble", Coord(0, 0)), nullptr); // another layer of the same cell
}

TEST_F(PiecesTest, DyingWithoutSequencesCollectsAndRemovesAtOnce) {
    IPiece* piece = pieces->CreatePieceAt("Normal", Coord(1, 1));
    Record();
    subs.push_back(
        piece->DeathSequenceStarted().Subscribe([this] { events.push_back("DeathSequenceStarted"); }));
    subs.push_back(piece->Removed().Subscribe([this] { events.push_back("Removed"); }));
    piece->Die();
    // The piece's own signals and the store's interleave: the start of the death, the goal, the
    // piece's Removed, then the store's PieceRemoved.
    EXPECT_EQ(events, (std::vector<std::string>{"DeathSequenceStarted", "PieceCollectedForGoal", "Removed",
                                                "PieceRemoved"}));
    // The link between piece and cell is cut on both sides, which is also why the late warning
    // below says "nocell".
    EXPECT_EQ(piece->Cell(), nullptr);
    EXPECT_EQ(pieces->Count(), 0);
    EXPECT_EQ(board->Cells().Get(Coord(1, 1))->GetPiece(), nullptr);

    TestSupport::LogCapture log;
    piece->Die(); // the board still owns it: a late call only warns
    EXPECT_TRUE(log.Contains("Piece::Die() Called on piece already dying Normal at nocell"));
}

// A death with nothing to play ends within Die(), whether or not anyone hears it start, in the same
// order, also a death that another's removal causes; a sequence that a listener of the start
// installs is still played on the ticks before the piece goes.
TEST_F(PiecesTest, DeathEndsWithinDieUnlessASequenceIsToPlay) {
    std::map<IPiece*, std::string> names;
    // Gives "?" for a piece that has no label yet instead of adding an empty entry to the map.
    const auto name = [&names](IPiece* piece) { return names.count(piece) ? names[piece] : "?"; };
    subs.push_back(pieces->PieceCollectedForGoal().Subscribe(
        [&](IPiece* piece) { events.push_back(name(piece) + " collected"); }));
    subs.push_back(
        pieces->PieceRemoved().Subscribe([&](IPiece* piece) { events.push_back(name(piece) + " removed"); }));
    // Makes a labelled piece and logs its own Removed signal, so that it can be placed against the
    // store's events for the same piece.
    const auto make = [&](const std::string& label, Coord at) {
        IPiece* piece = pieces->CreatePieceAt("Normal", at);
        names[piece] = label;
        subs.push_back(piece->Removed().Subscribe([this, label] { events.push_back(label + " gone"); }));
        return piece;
    };

    IPiece* quiet = make("quiet", Coord(0, 0));
    quiet->Die();
    EXPECT_EQ(events, (std::vector<std::string>{"quiet collected", "quiet gone", "quiet removed"}));
    // Nothing may be left running on the board after a death that had nothing to play.
    EXPECT_FALSE(board->IsLogicRunning());

    events.clear();
    IPiece* heard = make("heard", Coord(1, 0));
    subs.push_back(heard->DeathSequenceStarted().Subscribe([this] { events.push_back("heard starts"); }));
    heard->Die();
    EXPECT_EQ(events,
              (std::vector<std::string>{"heard starts", "heard collected", "heard gone", "heard removed"}));
    EXPECT_FALSE(board->IsLogicRunning());

    events.clear();
    IPiece* first = make("first", Coord(2, 0));
    IPiece* second = make("second", Coord(0, 1));
    // The second death starts inside the first piece's Removed signal, which comes before the
    // store's announcement. It therefore completes in full, and "first removed" is logged last.
    subs.push_back(first->Removed().Subscribe([second] { second->Die(); }));
    first->Die();
    EXPECT_EQ(events, (std::vector<std::string>{"first collected", "first gone", "second collected",
                                                "second gone", "second removed", "first removed"}));
    EXPECT_EQ(pieces->Count(), 0);

    events.clear();
    IPiece* staged = make("staged", Coord(1, 1));
    // The start signal is raised before the death looks for sequences to play, so installing one
    // here is still in time.
    subs.push_back(staged->DeathSequenceStarted().Subscribe([this, staged] {
        events.push_back("staged starts");
        staged->InstallDeathSequence([this](IPiece*) { return TwoSteps(&events); });
    }));
    staged->Die();
    // The routine has run up to its first pause within Die(); the piece is neither collected nor
    // removed yet.
    EXPECT_EQ(events, (std::vector<std::string>{"staged starts", "sequence"}));
    EXPECT_TRUE(board->IsLogicRunning());
    EXPECT_EQ(pieces->Count(), 1);
    // Ends as soon as the piece is gone; the limit of 4 ticks turns a death that hangs into a
    // failed check instead of an endless loop.
    for (int i = 0; i < 4 && pieces->Count() == 1; ++i)
        board->Tick();
    EXPECT_EQ(pieces->Count(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"staged starts", "sequence", "staged collected",
                                                "staged gone", "staged removed"}));
}

TEST_F(PiecesTest, DeathSequencesRunOnTheBoardTicks) {
    IPiece* piece = pieces->CreatePieceAt("Normal", Coord(0, 0));
    std::vector<std::string> log;
    piece->InstallDeathSequence([&log](IPiece*) { return TwoSteps(&log); });
    piece->InstallDeathSequence([&log](IPiece*) { return TwoSteps(&log); }); // ignored: one only
    Record();
    piece->Die();
    // One entry although two sequences were installed, since "Normal" does not allow several.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(piece->IsDying());
    // A dying piece remains in the store until its sequence has finished.
    EXPECT_EQ(pieces->Count(), 1);
    for (int i = 0; i < 4 && pieces->Count() == 1; ++i)
        board->Tick();
    EXPECT_EQ(pieces->Count(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"PieceCollectedForGoal", "PieceRemoved"}));
}

TEST_F(PiecesTest, DeathSequenceInstallRules) {
    IPiece* multi = pieces->CreatePieceAt("Multi", Coord(0, 0));
    std::vector<std::string> log;
    multi->InstallDeathSequence([&log](IPiece*) { return TwoSteps(&log); });
    multi->InstallDeathSequence([&log](IPiece*) { return TwoSteps(&log); });
    multi->Die();
    // Both routines write their entry within Die(), so no tick is needed to see that two are
    // running.
    EXPECT_EQ(log.size(), 2u);

    IPiece* single = pieces->CreatePieceAt("Normal", Coord(1, 0));
    single->InstallDeathSequence([&log](IPiece*) { return TwoSteps(&log); });
    single->InstallDeathSequence(nullptr); // clears, so the next install counts
    log.clear();
    single->Die();
    // The sequence that was cleared must not start.
    EXPECT_TRUE(log.empty());
}

TEST_F(PiecesTest, CustomCollectableMayRefuseGoals) {
    IPiece* piece = pieces->CreatePieceAt("Refusing", Coord(0, 0));
    Record();
    piece->Die();
    // The veto suppresses the collection event alone; the piece still leaves the store.
    EXPECT_EQ(events, (std::vector<std::string>{"PieceRemoved"}));
}

TEST_F(PiecesTest, StateCollectionRules) {
    IPiece* piece = pieces->CreatePieceAt("Normal", Coord(0, 0));
    auto& states = piece->States();
    std::vector<IRuntimeState*> added;
    // Joins after the piece is made, so the states it was created with are not in this list.
    auto sub = states.StateAdded().Subscribe([&](IRuntimeState* s) { added.push_back(s); });
    auto a = std::make_shared<MarkState>();
    auto b = std::make_shared<MarkState>();
    states.AddState(a);
    states.AddState(b);
    // Two states of one class may coexist, and a look-up gives the one added first.
    EXPECT_EQ(states.GetState<MarkState>(), a.get());
    EXPECT_EQ(a->Piece, piece);
    EXPECT_EQ(added.size(), 2u);
    // Takes away the first match alone, which makes the second mark the answer.
    states.RemoveState<MarkState>();
    EXPECT_EQ(states.GetState<MarkState>(), b.get());

    const auto healthIndex = 0u; // Health's state came first
    auto replacement = std::make_shared<HealthState>();
    states.OverwriteState(replacement);
    EXPECT_EQ(states.IterateStates()[healthIndex].get(), replacement.get());
    // Overwriting keeps the old state's position and is not reported as an addition, so the count
    // stays at 2.
    EXPECT_EQ(added.size(), 2u);

    // HasState goes by the state's own class, so the shared base is not found, whereas
    // GetStateImplementing accepts a base.
    EXPECT_FALSE(states.HasState<RuntimeState>());
    EXPECT_NE(states.GetStateImplementing<RuntimeState>(), nullptr);
    EXPECT_FALSE(states.HasState<DerivedMark>());
}

struct Waiting final : IBusyState {};

// A piece's own signals have no listener as it is made and nearly none later: each must still reach
// a listener that joins afterwards, once per change, and none that has left.
TEST_F(PiecesTest, PieceSignalsReachListenersThatJoinLaterAndNoneThatLeft) {
    IPiece* piece = pieces->CreatePieceAt("Bubble", Coord(0, 0));
    ASSERT_NE(piece, nullptr);
    auto* health = piece->GetState<HealthState>();
    ASSERT_NE(health, nullptr);
    int step = 0;
    // Pairs a way to listen with a way to cause one change, so the loop below can put unrelated
    // signals through the same steps.
    struct Case {
        const char* name;
        std::function<Engine::Subscription(std::function<void()>)> listen;
        std::function<void()> change;
    };
    // Every change has to be a real one. For the cell, step counts 1, 2, 3 and x alternates 1, 0,
    // 1; the hit points grow by one each time.
    const std::vector<Case> cases = {
        {"cell", [&](auto heard) { return piece->CellOccupancy()->PrimaryCellChanged().Subscribe(heard); },
         [&] { piece->SetCell(board->Cells().Get(Coord(++step % 2, 1))); }},
        {"hit points",
         [&](auto heard) { return health->HitPointsChanged().Subscribe([heard](int, int) { heard(); }); },
         [&] { health->SetHitPoints(health->HitPoints() + 1); }},
        {"busy state", [&](auto heard) { return piece->Busyness().BusyStateChanged().Subscribe(heard); },
         [&] {
             // Toggles, because Set on a busy piece throws: three calls set, clear and set again.
             if (piece->Busyness().IsBusy())
                 piece->Busyness().Clear<Waiting>();
             else
                 piece->Busyness().Set(std::make_shared<Waiting>());
         }},
        {"state added",
         [&](auto heard) {
             return piece->States().StateAdded().Subscribe([heard](IRuntimeState*) { heard(); });
         },
         [&] { piece->States().AddState(std::make_shared<DerivedMark>()); }},
    };
    for (const Case& c : cases) {
        int heard = 0;
        auto listening = c.listen([&heard] { ++heard; });
        c.change();
        c.change();
        EXPECT_EQ(heard, 2) << c.name;
        listening.Reset();
        c.change();
        // The third change comes after the listener has left, so the count stays at 2.
        EXPECT_EQ(heard, 2) << c.name;
    }

    // Removal: one piece heard, one whose listener left.
    IPiece* heardGoing = pieces->CreatePieceAt("Normal", Coord(2, 2));
    IPiece* leftBefore = pieces->CreatePieceAt("Normal", Coord(2, 1));
    int removals = 0;
    auto kept = heardGoing->Removed().Subscribe([&] { ++removals; });
    auto gone = leftBefore->Removed().Subscribe([&] { ++removals; });
    // Leaving before the removal has to silence this listener, while the other piece's listener
    // still fires and brings the count to 1.
    gone.Reset();
    pieces->Remove(leftBefore);
    EXPECT_EQ(removals, 0);
    pieces->Remove(heardGoing);
    EXPECT_EQ(removals, 1);
}

TEST_F(PiecesTest, HitFilterAndCloneKeepStatesApart) {
    IPiece* piece = pieces->CreatePieceAt("Normal", Coord(0, 0));
    HitInfo hit;
    // With no filter installed, even a hit with no fields filled in is accepted.
    EXPECT_TRUE(piece->CanBeHit(hit));
    piece->InstallCustomHitFilter([](const HitInfo&) { return false; });
    EXPECT_FALSE(piece->CanBeHit(hit));
    // Passing null takes the filter away and brings back the default answer.
    piece->InstallCustomHitFilter(nullptr);
    EXPECT_TRUE(piece->CanBeHit(hit));

    // Changed after creation, so the clone's 7 can come only from the original's current state and
    // not from the definition.
    piece->GetState<HealthState>()->SetHitPoints(7);
    IPiece* clone = pieces->ClonePieceAt(piece, Coord(1, 0));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetState<HealthState>()->HitPoints(), 7);
    EXPECT_EQ(piece->GetState<HealthState>()->Piece, piece);
    // The clone has states of its own, each pointing back to its own piece; sharing one would let
    // a hit on either piece hurt both.
    EXPECT_EQ(clone->GetState<HealthState>()->Piece, clone);
}

} // namespace

} // namespace PiecesTest
