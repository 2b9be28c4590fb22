/*
 * Checks how a piece on a cell is swapped for a new one: which cell is chosen, what is announced
 * in which order, and how long the new piece stays busy. The tests build a ReplaceBoard, whose
 * subscriptions and Record callback write into one list of strings, so the order of events can be
 * compared as a whole. Putting pieces on the board writes to that list too, so a test that
 * compares it clears it after setup. Replacements are handed to RunLogic and carried on by Tick,
 * while FractionRandom makes each draw predictable.
 */
#include "board/engine/pieces/ReplacePieceUtility.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/CellsFinder.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

namespace replace_piece_utility_test {

using namespace BoardEngine;
using BoardTest::DefinitionsBuilder;

// Refuses goal collection for whatever piece it is asked about, so replacing a "refuser" gives a
// removal with no collection before it.
class NeverCollected final : public PieceComponent, public ICustomGoalCollectable {
public:
    bool CanCollect(IPiece*) const override { return false; }
};

// Remembers whether it was told to stay when the main piece goes, which lets the spawn drop test
// see that the replacement gave that notice.
class KeepableBubbleState final : public RuntimeState, public IBubbleKeepOnMainPieceRemoval {
public:
    bool dontClear = false;
    void SetDontClearWhenMainPieceIsRemoved(bool value) override { dontClear = value; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<KeepableBubbleState>();
    }
    bool CompareValues(const IRuntimeState* other) const override {
        // A null other gives false, since dynamic_cast turns null into null.
        return dynamic_cast<const KeepableBubbleState*>(other) != nullptr;
    }
};
class KeepableBubble final : public PieceComponentOf<KeepableBubbleState> {
protected:
    void SetInitialState(KeepableBubbleState&) const override {}
};

// RangeFloat lands at the given fractions of its range, in turn; the ranges asked for are kept.
class FractionRandom final : public KorvaneModules::Random::IRandom {
public:
    // At least one fraction is needed, as Next takes the call count modulo the size of the list.
    explicit FractionRandom(std::vector<float> fractions) : fractions_(std::move(fractions)) {}
    float GetNextFloat() override { return Next(); }
    // Uses up no fraction, so whole-number draws do not shift the sequence.
    std::int32_t Range(std::int32_t minValue, std::int32_t) override { return minValue; }
    float RangeFloat(float minValue, float maxValue) override {
        // The width shows how many cells took part in a draw: 2.0 when two of three are free.
        ranges.push_back(maxValue - minValue);
        return minValue + Next() * (maxValue - minValue);
    }
    std::vector<float> ranges;

private:
    // Wraps round after the last fraction: with 0.1 and 0.9 the third call gives 0.1 again.
    float Next() { return fractions_[calls_++ % fractions_.size()]; }
    std::vector<float> fractions_;
    std::size_t calls_ = 0;
};

// A one-row board; "box" counts once for goals, "crate" holds three goal items, "refuser" never
// counts, "plain" has no health, "bomb" is the new piece, "bubble" covers from the top layer.
class ReplaceBoard {
public:
    // A positive step installs a fixed-step clock; zero passes a null clock instead.
    explicit ReplaceBoard(std::int32_t width, float step = 0.0f) {
        DefinitionsBuilder definitions;
        definitions.Add("box");
        definitions.Add("plain", BoardLayer::Main, 0);
        definitions.Add("refuser").AddComponent(std::make_shared<NeverCollected>());
        auto crate = std::make_shared<GoalItemsContainer>();
        // Replacing one crate therefore has to announce three collections.
        crate->itemsCount = 3;
        definitions.Add("crate", BoardLayer::Main, 0).AddComponent(crate);
        definitions.Add("bomb");
        definitions.Add("bubble", BoardLayer::Top).AddComponent(std::make_shared<KeepableBubble>());
        board = BoardTest::MakeBoard(
            definitions.Build(), width, 1, 1,
            BoardEnvironment{step > 0.0f ? std::make_shared<FixedStepBoardClock>(step) : nullptr, nullptr,
                             nullptr});
        auto& pieces = board->Pieces();
        // The callbacks hold this, so the fixture has to stay at one address while they are
        // subscribed.
        subscriptions.push_back(pieces.PieceCollectedForGoal().Subscribe(
            [this](IPiece* p) { events.push_back("collected " + p->Definition().Id()); }));
        subscriptions.push_back(pieces.PieceRemoved().Subscribe(
            [this](IPiece* p) { events.push_back("removed " + p->Definition().Id()); }));
        subscriptions.push_back(pieces.PieceAdded().Subscribe(
            [this](IPiece* p) { events.push_back("added " + p->Definition().Id()); }));
    }
    ~ReplaceBoard() {
        // Subscriptions go before the board is destroyed, so nothing announced by Destroy reaches
        // the callbacks and the events list.
        subscriptions.clear();
        board->Destroy();
    }
    IPiece* Put(const std::string& id, std::int32_t x) {
        return board->Pieces().CreatePieceAt(id, Coord(x, 0));
    }
    // AllCells keeps a disabled cell within reach, which a test needs to see that the box on it is
    // still there.
    ICell* CellAt(std::int32_t x) const { return board->Cells().Get(Coord(x, 0), CellsFilter::AllCells); }
    // The suffix tells whether the new piece already has its cell when the callback runs. The
    // tests expect "on cell", with this entry between the removal of the old piece and the "added"
    // event of the new one.
    HandleReplacingPiece Record() {
        return [this](IPiece* newPiece, IPiece* oldPiece) {
            events.push_back("created " + newPiece->Definition().Id() + " for " +
                             oldPiece->Definition().Id() +
                             (newPiece->Cell() != nullptr ? " on cell" : " off cell"));
        };
    }

    std::unique_ptr<GameBoardBase> board;
    std::vector<std::string> events;
    std::vector<Engine::Subscription> subscriptions;
};

TEST(ReplacePieceUtility, PicksAmongTheLowestPriorities) {
    struct Case {
        const char* name;
        std::int32_t traitOfA;
        std::vector<std::int32_t> picksForFractions; // of 0.1, 0.5, 0.9
    };
    const Case cases[] = {
        {"trait below the list length wins", 0, {0, 0, 0}},
        {"trait above it loses", 5, {1, 1, 2}}, // a draw on a boundary (1.0 of 2) goes to the earlier cell
        {"trait equal to it ties", 3, {0, 1, 2}},
        {"negative trait clamps to the best", -7, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplaceBoard b(3);
        for (std::int32_t x = 0; x < 3; ++x)
            b.Put("box", x);
        auto trait = std::make_shared<CellTraitPreGameBoosterPriority>();
        trait->PriorityValue = c.traitOfA;
        // Cells 1 and 2 carry no trait and rank at the list length, 3 here, so the value on cell 0
        // decides whether it wins alone, ties or drops out.
        b.CellAt(0)->Traits().Add(trait);
        // The three picks use the fractions in turn. With value 5 the draw spans two cells: 0.2
        // and 1.0 give cell 1, 1.8 gives cell 2. With value 3 it spans three: 0.3, 1.5 and 2.7
        // give cells 0, 1 and 2.
        FractionRandom random({0.1f, 0.5f, 0.9f});
        std::vector<std::int32_t> picks;
        for (int i = 0; i < 3; ++i)
            picks.push_back(
                ReplacePieceUtility::PickCellWithPriorities(random, {b.CellAt(0), b.CellAt(1), b.CellAt(2)})
                    ->coord()
                    .x);
        EXPECT_EQ(picks, c.picksForFractions);
    }
}

TEST(ReplacePieceUtility, BusyCandidatesAreNeverPicked) {
    ReplaceBoard b(3);
    IPiece* a = b.Put("box", 0);
    IPiece* bPiece = b.Put("box", 1);
    b.Put("box", 2);
    b.CellAt(0)->Traits().Add(std::make_shared<CellTraitPreGameBoosterPriority>());
    const int owner = 0;
    // The address of a local serves as the identity of the lock's owner; holding the lock is
    // enough to make the piece busy.
    ASSERT_TRUE(a->Busyness().TryAcquireLock(LockOwner(&owner)));
    FractionRandom random({0.1f, 0.9f});
    EXPECT_EQ(ReplacePieceUtility::PickCellWithPriorities(random, {b.CellAt(0), b.CellAt(1), b.CellAt(2)}),
              b.CellAt(1));
    EXPECT_EQ(ReplacePieceUtility::PickCellWithPriorities(random, {b.CellAt(0), b.CellAt(1), b.CellAt(2)}),
              b.CellAt(2));
    // Two draws over 2.0 show that the busy cell was left out beforehand, not drawn and then
    // rejected: 0.1 gives 0.2 and cell 1, 0.9 gives 1.8 and cell 2.
    EXPECT_EQ(random.ranges, (std::vector<float>{2.0f, 2.0f}));

    ASSERT_TRUE(bPiece->Busyness().TryAcquireLock(LockOwner(&owner)));
    FractionRandom untouched({0.5f});
    // With both candidates busy the answer is null and the random source is not asked at all, so
    // its sequence does not move.
    EXPECT_EQ(ReplacePieceUtility::PickCellWithPriorities(untouched, {b.CellAt(0), b.CellAt(1)}), nullptr);
    EXPECT_TRUE(untouched.ranges.empty());
}

TEST(ReplacePieceUtility, OldPieceCountsForGoalsAsItsTypeSays) {
    struct Case {
        const char* id;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"box", {"collected box", "removed box", "created bomb for box on cell", "added bomb"}},
        {"crate",
         {"collected crate", "collected crate", "collected crate", "removed crate",
          "created bomb for crate on cell", "added bomb"}},
        {"refuser", {"removed refuser", "created bomb for refuser on cell", "added bomb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ReplaceBoard b(1);
        b.Put(c.id, 0);
        // Drops the "added" entry that Put has just written.
        b.events.clear();
        b.board->RunLogic(ReplacePieceUtility::ReplacePiece("bomb", b.CellAt(0), b.Record()));
        EXPECT_EQ(b.events, c.events);
        EXPECT_EQ(b.CellAt(0)->GetPiece()->Definition().Id(), "bomb");
    }
}

TEST(ReplacePieceUtility, SpawnDropReportsProgressAndStaysBusyOneStepLonger) {
    // A step of 0.125 brings progress to 0.5 and then to 1.0, so the drop spans 0.25. These values
    // are exact in binary, which allows comparing the floats for equality.
    ReplaceBoard b(1, 0.125f);
    b.Put("box", 0);
    IPiece* bubble = b.Put("bubble", 0);
    std::vector<float> progress;
    b.board->RunLogic(ReplacePieceUtility::ReplacePiece(
        "bomb", b.CellAt(0), b.Record(), [&progress](IPiece* piece, float value) {
            EXPECT_TRUE(piece->Busyness().IsBusyWith<SpawnDropAnimationBusyState>());
            progress.push_back(value);
        }));
    IPiece* bomb = b.CellAt(0)->GetPiece();
    ASSERT_NE(bomb, nullptr);
    // The first step already happens inside RunLogic, before any Tick.
    EXPECT_EQ(progress, (std::vector<float>{0.5f}));
    b.board->Tick();
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));
    // Progress is full but the busy state is still attached; the following tick lifts it and ends
    // the logic without a third report.
    EXPECT_FLOAT_EQ(bomb->Busyness().Get<SpawnDropAnimationBusyState>()->Progress, 1.0f);
    b.board->Tick();
    EXPECT_FALSE(bomb->IsBusy());
    EXPECT_FALSE(b.board->IsLogicRunning());
    EXPECT_EQ(progress.size(), 2u);
    // The bubble over the old piece is told to stay.
    EXPECT_EQ(b.CellAt(0)->GetPiece(BoardLayer::Top), bubble);
    EXPECT_TRUE(bubble->GetState<KeepableBubbleState>()->dontClear);
}

TEST(ReplacePieceUtility, NothingHappensWithoutASuitableCell) {
    ReplaceBoard b(2);
    b.Put("box", 0);
    b.Put("plain", 1);
    BoardTest::DisabledSet disabled;
    disabled.disabled = {Coord(0, 0)};
    // Cell 0 holds a box with health, so being disabled is what rules it out.
    b.board->Cells().RegisterDisabledCellPredicate(&disabled);
    b.events.clear();
    bool progressed = false;
    auto onProgress = [&progressed](IPiece*, float) { progressed = true; };

    b.board->RunLogic(
        ReplacePieceUtility::ReplacePieceAt(b.board.get(), "bomb", Coord(0, 0), b.Record(), onProgress));
    // Column 5 lies outside a board of width 2, so there is no cell to replace on.
    b.board->RunLogic(
        ReplacePieceUtility::ReplacePieceAt(b.board.get(), "bomb", Coord(5, 0), b.Record(), onProgress));
    auto healthOnly = std::make_shared<CellsFinderFilters>();
    CellsFinderFilter filter;
    filter.mandatoryComponents = {CellsFinderComponentTypes::Health};
    healthOnly->filters = {filter};
    auto random = std::make_shared<FractionRandom>(std::vector<float>{0.5f});
    // The one candidate holds "plain", which has no health, so the finder leaves nothing to draw
    // from and no range is asked for.
    b.board->RunLogic(ReplacePieceUtility::ReplaceRandomPieceWithPriorities(
        {b.CellAt(1)}, "bomb", std::make_shared<CellsFinder>(*b.board, healthOnly), random, b.Record(),
        onProgress));
    EXPECT_FALSE(b.board->IsLogicRunning());
    EXPECT_TRUE(b.events.empty());
    EXPECT_FALSE(progressed);
    EXPECT_TRUE(random->ranges.empty());
    EXPECT_EQ(b.CellAt(0)->GetPiece()->Definition().Id(), "box");
}

TEST(ReplacePieceUtility, RandomReplacementUsesTheFinderAnswer) {
    ReplaceBoard b(3);
    b.Put("plain", 0);
    b.Put("box", 1);
    b.Put("plain", 2);
    auto healthOnly = std::make_shared<CellsFinderFilters>();
    CellsFinderFilter filter;
    filter.mandatoryComponents = {CellsFinderComponentTypes::Health};
    healthOnly->filters = {filter};
    b.events.clear();
    // Drawn over the three cells passed in, 0.99 would land at 2.97 and pick cell 2; drawn over
    // the finder's single answer it can only give cell 1.
    b.board->RunLogic(ReplacePieceUtility::ReplaceRandomPieceWithPriorities(
        b.board->Cells().Iterate(), "bomb", std::make_shared<CellsFinder>(*b.board, healthOnly),
        std::make_shared<FractionRandom>(std::vector<float>{0.99f}), b.Record()));
    EXPECT_EQ(b.CellAt(1)->GetPiece()->Definition().Id(), "bomb");
    EXPECT_EQ(b.CellAt(0)->GetPiece()->Definition().Id(), "plain");
    // The full list also shows that just one piece was replaced and that neither "plain" was
    // removed.
    EXPECT_EQ(b.events, (std::vector<std::string>{"collected box", "removed box",
                                                  "created bomb for box on cell", "added bomb"}));
}

} // namespace replace_piece_utility_test
