/*
 * These tests check how each cell of a board gets its value as a target. The calculator takes a
 * cell's own override first, then the sum of the overriders that claim its pieces, and only if
 * none does, the sum of the evaluators over its pieces. Small components and states defined here
 * make pieces recognisable to the rules, and a fixed getter hands the calculator its rule lists,
 * which it takes in at Init, called before the first Calculate. Several tests compare the
 * calculator's shortcuts with a plain piece-by-piece sum. Others call single rules directly or
 * count how often goals are asked.
 */
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/MovesTracker.h"
#include "board/rules/targets/AvailableTargets.h"
#include "board/rules/targets/CellTraitValueEvaluationOverride.h"
#include "board/rules/targets/TargetDataFactories.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "board/rules/targets/TargetEvaluators.h"
#include "board/rules/targets/TargetValueCalculator.h"
#include "board/rules/targets/TargetValueOverriders.h"
#include "board/rules/targets/TargetsTracker.h"
#include "board/rules/targets/ValueCalculatorSettingsGetterFromResources.h"
#include "tests/support/board/BoardTestHarness.h"
#include "tests/support/board/GoalsTrackerStub.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace TargetValueTest {
namespace {

using namespace BoardEngine;
using namespace BoardEngine::TargetValueEvaluation;
using namespace BoardEngine::TargetValueEvaluation::Evaluators;
using namespace BoardEngine::TargetValueEvaluation::Overriders;

// ---- stand-ins for board elements that read as the rules expect ----
class DropComponent final : public PieceComponent, public Elements::IDropCollectible {};
// These classes override nothing: being of the interface's type is all that a piece gets from
// them.
class FurnaceComponent final : public PieceComponent, public Elements::IFurnace {};
class WindowComponent final : public PieceComponent, public Elements::IWindow {};
class PendantComponent final : public PieceComponent, public Elements::IPendant {};
class PendantPartComponent final : public PieceComponent, public Elements::IPendantPart {};

// The position and length of one link in a chain. Both fields are public so that a test can move a
// link after its state is on the piece, and CompareValues answers false, so no two such states
// count as equal.
class ChainLinkState final : public RuntimeState, public Elements::IRetractableBlockerState {
public:
    ChainLinkState(std::int32_t index, std::int32_t length) : index(index), length(length) {}
    std::int32_t PositionIndex() const override { return index; }
    std::int32_t GetTotalChainLength() const override { return length; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<ChainLinkState>(index, length);
    }
    bool CompareValues(const IRuntimeState*) const override { return false; }
    std::int32_t index, length;
};
// Tells whether a window piece is the middle one, for which the window rule gives 0 whatever its
// hit points.
class WindowStateStub final : public RuntimeState, public Elements::IWindowState {
public:
    explicit WindowStateStub(bool middle) : middle(middle) {}
    bool IsMiddlePiece() const override { return middle; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<WindowStateStub>(middle);
    }
    bool CompareValues(const IRuntimeState*) const override { return false; }
    bool middle;
};
// The flag starts false. A test sets it through the pointer that AddState returns.
class PendantStateStub final : public RuntimeState, public Elements::IPendantState {
public:
    bool wasHit = false;
    bool WasHit() const override { return wasHit; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<PendantStateStub>(*this);
    }
    bool CompareValues(const IRuntimeState*) const override { return false; }
};
// The parent is a plain pointer that owns nothing, set after the state is added. A copy points to
// the same pendant, so that piece must outlive both.
class PendantPartStateStub final : public RuntimeState, public Elements::IPendantPartState {
public:
    IPiece* parent = nullptr;
    IPiece* ParentPendant() const override { return parent; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<PendantPartStateStub>(*this);
    }
    bool CompareValues(const IRuntimeState*) const override { return false; }
};

// Puts a ColorableState on the piece. The initial state is left untouched, so a test that needs
// colours sets them while it creates the piece.
class Colorable final : public PieceComponentOf<ColorableState> {
protected:
    void SetInitialState(ColorableState&) const override {}
};

// Goal pieces named by id.
class GoalIds final : public IGoalClassifier {
public:
    std::vector<std::string> ids;
    // Looks at the id alone, and reads the piece without a check, so it must not be null. With no
    // ids no piece is a goal.
    bool IsGoalPiece(IPiece* piece) const override {
        return std::find(ids.begin(), ids.end(), piece->Definition().Id()) != ids.end();
    }
};

// A move counter driven by hand: a test writes used directly, which raises no signal. Nothing
// keeps it within the 20 moves, so with 40 used CurrentMoves is -20.
class MovesStub final : public SystemNoStart, public IMovesTracker {
public:
    std::int32_t used = 0;
    Engine::Signal<std::int32_t>& MovesAmountChanged() override { return changed; }
    std::int32_t CurrentMoves() const override { return 20 - used; }
    std::int32_t MaxMoves() const override { return 20; }
    std::int32_t MovesUsed() const override { return used; }
    std::int32_t GetExtraMovesAddedBySource(const std::string&) const override { return 0; }
    std::int32_t GetAllExtraMovesAdded() const override { return 0; }
    bool HasMovesAdjustmentById(const std::string&) const override { return false; }
    Engine::Signal<std::int32_t> changed;
};

// A rule that gives fixed values to pieces of one id, and counts its calls.
class IdEvaluator final : public ITargetEvaluator {
public:
    IdEvaluator(std::string id, std::int32_t value) : id(std::move(id)), value(value) {}
    void Initialize(const IGameBoardSystemProvider&) override {}
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier&) const override {
        // Counted before the id is compared, so calls tells how many pieces the calculator asked
        // about, not how many scored.
        ++calls;
        return piece->Definition().Id() == id ? value : 0;
    }
    std::string id;
    std::int32_t value;
    // Mutable because Evaluate is const.
    mutable std::int32_t calls = 0;
};
// Claims pieces by id. Claiming and value are separate answers, so a claim worth 0 is still a
// claim.
class IdOverrider final : public ITargetValueOverrider {
public:
    IdOverrider(std::string id, std::int32_t value) : id(std::move(id)), value(value) {}
    void Initialize(const IGameBoardSystemProvider&) override {}
    bool ShouldOverride(IPiece* piece) const override { return piece->Definition().Id() == id; }
    std::int32_t GetOverrideValue(IPiece*) const override { return value; }
    std::string id;
    std::int32_t value;
};

// Hands over whatever the test stored. Two tests leave overriders unset, so the calculator has to
// work with a null list there.
class FixedGetter final : public IValueCalculatorSettingsGetter {
public:
    std::shared_ptr<TargetValueOverriderSettings> overriders;
    std::shared_ptr<TargetValueEvaluatorSettings> evaluators;
    std::shared_ptr<TargetValueOverriderSettings> GetTargetValueOverriderSettings() override {
        return overriders;
    }
    std::shared_ptr<TargetValueEvaluatorSettings> GetTargetEvaluatorSettings() override { return evaluators; }
};

// Counts the draws of the calculator's stream.
class CountingRandom final : public IRandom {
public:
    std::int32_t draws = 0;
    float GetNextFloat() override { return 0.5f; }
    // Cycles through minValue up to but not including maxValue, and counts the draw even when the
    // range is empty. For Range(0, 3) the first draw gives 0 + 1 % 3 = 1, the second 2, the third
    // 0.
    std::int32_t Range(std::int32_t minValue, std::int32_t maxValue) override {
        ++draws;
        return maxValue > minValue ? minValue + draws % (maxValue - minValue) : minValue;
    }
    float RangeFloat(float minValue, float) override { return minValue; }
};

// The first number given to Add puts a piece on a layer, so an "n", a "cover" and a "top" can
// share a cell; the second is its hit points. Ids with a component or a state matter to one rule
// each, the rest serve as plain pieces.
struct Board {
    Board(std::int32_t columns, std::int32_t rows) {
        builder.Add("n");
        builder.Add("other");
        builder.Add("cover", 2, 1);
        builder.Add("top", 3, 1);
        builder.Add("drop").AddComponent(std::make_shared<DropComponent>());
        builder.Add("cage", 3, 1).AddComponent(std::make_shared<Cage>());
        builder.Add("furnace", 1, 5).AddComponent(std::make_shared<FurnaceComponent>());
        builder.Add("window", 1, 2).AddComponent(std::make_shared<WindowComponent>());
        builder.Add("chain", 2, 1);
        builder.Add("pendant", 1, 0).AddComponent(std::make_shared<PendantComponent>());
        builder.Add("part", 1, 0).AddComponent(std::make_shared<PendantPartComponent>());
        builder.Add("gem").AddComponent(std::make_shared<Colorable>());
        board = BoardTest::MakeBoard(builder.Build(), columns, rows, 7);
        // The board holds the moves system; the pointer kept here is for changing the count from a
        // test.
        moves = board->AddSystem(std::make_shared<MovesStub>());
        // Registered by address, so a test can disable cells later by adding to the set. The Board
        // must therefore stay where it was built.
        board->Cells().RegisterDisabledCellPredicate(&disabled);
    }
    IPiece* Put(const std::string& id, Coord at) { return board->Pieces().CreatePieceAt(id, at); }
    // Asks among all cells, so a cell that a test has disabled can still be fetched and looked up.
    ICell* Cell(Coord at) const { return board->Cells().Get(at, CellsFilter::AllCells); }

    BoardTest::DefinitionsBuilder builder;
    std::unique_ptr<GameBoardBase> board;
    MovesStub* moves = nullptr;
    BoardTest::DisabledSet disabled;
};

// A cell missing from the result gives INT32_MIN, which keeps it apart from a cell that is present
// and worth 0.
std::int32_t ValueAt(const ITargetValueCalculatorResult& result, const ICell* cell) {
    auto info = result.GetCellInfo(cell);
    return info ? info->Value() : INT32_MIN;
}

// ---- calculation order ----

// A result looked up by cell answers with the cell's first entry, whatever the order of the list;
// long enough a list that a sort that does not keep equal cells in order shows.
TEST(TargetValueCalculation, AResultFindsEachCellsFirstEntry) {
    Board b(5, 1);
    // Four of the five cells, not in board order. The cell at (4, 0) is left out to be looked up
    // as an absent one.
    const std::vector<ICell*> cells{b.Cell({3, 0}), b.Cell({0, 0}), b.Cell({2, 0}), b.Cell({1, 0})};
    std::vector<std::pair<ICell*, std::int32_t>> entries;
    // The formula repeats cells unevenly: i = 0 to 6 picks 0, 3, 3, 2, 2, 2, 1. The first entries
    // are thus 0 for (3, 0), 1 for (1, 0), 3 for (2, 0) and 6 for (0, 0), and later repeats carry
    // higher values that must not be found.
    for (std::int32_t i = 0; i < 64; ++i)
        entries.emplace_back(cells[static_cast<std::size_t>(i * 7 % 11 % 4)], i);
    TargetValueCalculatorResult result(entries);
    for (ICell* cell : cells) {
        // A plain search from the front of the input gives the expected answer, independent of how
        // the result finds its cells.
        const auto first = std::ranges::find(entries, cell, &std::pair<ICell*, std::int32_t>::first);
        EXPECT_EQ(ValueAt(result, cell), first->second) << cell->coord().ToString();
    }
    EXPECT_EQ(result.GetCellInfo(b.Cell({4, 0})), nullptr);
    ASSERT_EQ(result.InfoCount(), 64);
    ASSERT_EQ(result.Infos().size(), 64u);
    // The list itself keeps the input order with its repeats; only the lookup by cell settles on
    // one entry.
    for (std::int32_t i = 0; i < 64; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(result.GetAllResults()[at]->Value(), i);
        // The infos without handles, and a handle made alone, are the very infos the list holds.
        EXPECT_EQ(&result.Infos()[at], result.GetAllResults()[at].get());
        EXPECT_EQ(result.InfoAt(at), result.GetAllResults()[at]);
    }
    // A looked-up info keeps the result's block alive without the result.
    std::shared_ptr<const TargetCellInfo> kept;
    {
        const TargetValueCalculatorResult alone(entries);
        kept = alone.GetCellInfo(cells[0]);
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Cell(), cells[0]);
}

// A whole board's result, in a scrambled order with repeats and a null entry, finds every cell's
// first entry and nothing for a null cell, another board's cell or an empty result.
TEST(TargetValueCalculation, AResultFindsEveryCellOfAWholeBoardAndNoOther) {
    Board b(9, 9);
    Board other(1, 1);
    std::vector<std::pair<ICell*, std::int32_t>> entries;
    entries.emplace_back(nullptr, -1);
    // 37 shares no factor with 81, so i = 0 to 80 visits every cell once, for example i = 1 gives
    // 37 and the cell (1, 4). The last 20 entries repeat the first 20 cells: i = 81 is (0, 0)
    // again, whose value must stay 0 and not become 81.
    for (std::int32_t i = 0; i < 81 + 20; ++i)
        entries.emplace_back(b.Cell({i * 37 % 81 % 9, i * 37 % 81 / 9}), i);
    const TargetValueCalculatorResult result(entries);
    // One null entry plus 101 cell entries: the null one is kept in the list.
    ASSERT_EQ(result.InfoCount(), 102);
    for (std::int32_t i = 0; i < 81; ++i) {
        ICell* cell = b.Cell({i % 9, i / 9});
        const auto first = std::ranges::find(entries, cell, &std::pair<ICell*, std::int32_t>::first);
        ASSERT_NE(first, entries.end());
        EXPECT_EQ(ValueAt(result, cell), first->second) << cell->coord().ToString();
    }
    // The list does hold an entry for null, yet a lookup of null must not return it.
    EXPECT_EQ(result.GetCellInfo(nullptr), nullptr);
    EXPECT_EQ(result.GetCellInfo(other.Cell({0, 0})), nullptr);

    const TargetValueCalculatorResult empty(std::vector<std::pair<ICell*, std::int32_t>>{});
    EXPECT_EQ(empty.InfoCount(), 0);
    EXPECT_EQ(empty.GetCellInfo(b.Cell({0, 0})), nullptr);
    // A result made from a null list has to answer like an empty one.
    const TargetValueCalculatorResult none(std::shared_ptr<const std::vector<TargetCellInfo>>{});
    EXPECT_EQ(none.GetCellInfo(b.Cell({0, 0})), nullptr);
}

// Each of the four cells stops at a different stage, so the values show which stage decided. The
// overrider for traits must be in the list along with the one for "cover".
TEST(TargetValueCalculation, CellOverrideThenOverridersThenEvaluators) {
    Board b(4, 1);
    b.Put("n", {1, 0});
    b.Put("n", {2, 0});
    b.Put("cover", {2, 0});
    b.Put("n", {3, 0});
    b.Put("top", {3, 0});
    b.Cell({0, 0})->Traits().Add(std::make_shared<CellTraitValueEvaluationOverride>());
    // The value is written through the cell's own trait, after it was added. Its limit in moves is
    // left at the default, which holds here with no moves used.
    b.Cell({0, 0})->Traits().Get<CellTraitValueEvaluationOverride>()->Value = -5;
    auto evaluator = std::make_shared<IdEvaluator>("n", 10);
    auto topEvaluator = std::make_shared<IdEvaluator>("top", 100);
    auto getter = std::make_shared<FixedGetter>();
    getter->overriders =
        std::make_shared<TargetValueOverriderSettings>(std::vector<std::shared_ptr<ITargetValueOverrider>>{
            std::make_shared<TargetValueOverriderValueEvaluationOverride>(),
            std::make_shared<IdOverrider>("cover", 7)});
    getter->evaluators =
        std::make_shared<TargetValueEvaluatorSettings>(std::vector<std::shared_ptr<ITargetEvaluator>>{
            evaluator, std::make_shared<IdEvaluator>("n", 1), topEvaluator});
    CellsToTargetedCountTracker counts;
    TargetValueCalculator calculator(*b.board, b.board->Pieces(), b.board->Cells(), counts, getter,
                                     std::make_unique<CountingRandom>());
    calculator.Init();
    GoalIds goals;
    auto result = calculator.Calculate(goals);
    EXPECT_EQ(result->InfoCount(), 4);
    EXPECT_EQ(ValueAt(*result, b.Cell({0, 0})), -5);  // empty, overridden by its trait
    EXPECT_EQ(ValueAt(*result, b.Cell({1, 0})), 11);  // both evaluators
    // Were the evaluators still asked for this cell, the "n" would bring 10 + 1 on top of the 7.
    EXPECT_EQ(ValueAt(*result, b.Cell({2, 0})), 7);   // the claimed cover silences the "n" under it
    // The "n" gives 10 + 1 and the "top" 100. Pieces on several layers add up as long as no
    // overrider claims one of them.
    EXPECT_EQ(ValueAt(*result, b.Cell({3, 0})), 111); // every evaluator for both pieces
    // Evaluators run for every piece of unclaimed cells only: (1,0) one piece, (3,0) two.
    EXPECT_EQ(evaluator->calls, 3);
}

// The test keeps its own pointer to the trait, so changing the limit later changes the trait on
// the cell.
TEST(TargetValueCalculation, TraitHoldsForItsMovesThenFallsBack) {
    Board b(1, 1);
    b.Put("n", {0, 0});
    auto trait = std::make_shared<CellTraitValueEvaluationOverride>();
    trait->Value = 500;
    trait->ActiveForMoves = 3;
    b.Cell({0, 0})->Traits().Add(trait);
    auto getter = std::make_shared<FixedGetter>();
    getter->overriders =
        std::make_shared<TargetValueOverriderSettings>(std::vector<std::shared_ptr<ITargetValueOverrider>>{
            std::make_shared<TargetValueOverriderValueEvaluationOverride>()});
    getter->evaluators = std::make_shared<TargetValueEvaluatorSettings>(
        std::vector<std::shared_ptr<ITargetEvaluator>>{std::make_shared<IdEvaluator>("n", 9)});
    CellsToTargetedCountTracker counts;
    TargetValueCalculator calculator(*b.board, b.board->Pieces(), b.board->Cells(), counts, getter,
                                     std::make_unique<CountingRandom>());
    calculator.Init();
    GoalIds goals;
    // The limit is inclusive: with ActiveForMoves at 3 the trait still holds when 3 moves are
    // used, and at 4 the cell falls back to the evaluator's 9.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 500}, {3, 500}, {4, 9}};
    for (auto [used, expected] : cases) {
        b.moves->used = used;
        EXPECT_EQ(ValueAt(*calculator.Calculate(goals), b.Cell({0, 0})), expected) << "moves used " << used;
    }
    // A limit of -1 means no end, so even 40 used moves leave the 500 in place.
    trait->ActiveForMoves = -1;
    b.moves->used = 40;
    EXPECT_EQ(ValueAt(*calculator.Calculate(goals), b.Cell({0, 0})), 500);
}

// The order of the cells is random but must stay the same between calculations, and is drawn anew
// only when the board says that its enabled cells changed. The draws of the generator show when
// that happens.
TEST(TargetValueCalculation, OrderIsKeptUntilEnabledCellsChange) {
    Board b(3, 3);
    auto getter = std::make_shared<FixedGetter>();
    getter->overriders =
        std::make_shared<TargetValueOverriderSettings>(std::vector<std::shared_ptr<ITargetValueOverrider>>{});
    getter->evaluators =
        std::make_shared<TargetValueEvaluatorSettings>(std::vector<std::shared_ptr<ITargetEvaluator>>{});
    auto random = std::make_unique<CountingRandom>();
    // Taken before the generator is moved into the calculator. The object itself stays put, so the
    // pointer holds as long as the calculator keeps it.
    CountingRandom* draws = random.get();
    CellsToTargetedCountTracker counts;
    TargetValueCalculator calculator(*b.board, b.board->Pieces(), b.board->Cells(), counts, getter,
                                     std::move(random));
    calculator.Init();
    GoalIds goals;
    TargetCellInfoCache cache(goals, calculator);
    cache.Recalculate();
    // One draw for each of the nine cells.
    EXPECT_EQ(draws->draws, 9);
    // This copies the list, so the handles of the first calculation are still there to compare
    // after the second.
    const auto first = cache.GetValueCalculatorResult()->GetAllResults();
    cache.Recalculate();
    EXPECT_EQ(draws->draws, 9); // no draw while the cells stay
    EXPECT_EQ(cache.CacheVersion(), 2);
    const auto second = cache.GetValueCalculatorResult()->GetAllResults();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i]->Cell(), second[i]->Cell());

    b.disabled.disabled.push_back({1, 1});
    // Adding to the set tells nobody. Without this call the calculator has no sign that its kept
    // order is out of date.
    b.board->Cells().InvokeEnabledCellsChanged();
    // Readers keep the last values until the next recalculation.
    EXPECT_NE(cache.GetCachedTargetCellInfo(b.Cell({1, 1})), nullptr);
    cache.Recalculate();
    // Nine draws from the first order plus eight for the cells that are left.
    EXPECT_EQ(draws->draws, 9 + 8);
    EXPECT_EQ(cache.GetValueCalculatorResult()->InfoCount(), 8);
    EXPECT_EQ(cache.GetCachedTargetCellInfo(b.Cell({1, 1})), nullptr);
}

// The calculation leaves out the evaluators a piece's type or states rule out; every cell must
// still be worth what all evaluators together say of its pieces, also after states come and go.
TEST(TargetValueCalculation, SkippedEvaluatorsChangeNoCellsValue) {
    // The board mixes plain pieces, drops with and without a cage, a chain link, a pendant with
    // its part and a window, so that different pieces concern different rules. One "n" later gains
    // and loses a state, which changes the rules that concern it though its type stays the same.
    Board b(6, 3);
    b.Put("n", {0, 0});
    b.Put("drop", {0, 1});
    b.Put("n", {1, 0});
    b.Put("cage", {1, 0});
    b.Put("drop", {1, 1});
    IPiece* chained = b.Put("n", {2, 0}); // an "n" that takes a chain link's state while it plays
    IPiece* link = b.Put("chain", {3, 0});
    link->States().AddState(std::make_shared<ChainLinkState>(2, 3));
    IPiece* pendant = b.Put("pendant", {4, 0});
    pendant->States().AddState(std::make_shared<PendantStateStub>());
    b.Put("part", {5, 0})->States().AddState(std::make_shared<PendantPartStateStub>())->parent = pendant;
    b.Put("window", {0, 2});
    b.Put("top", {1, 2});
    b.Put("other", {2, 2});

    // A window with 2 hit points scores 40, which matches the hit points the board gives it.
    TargetEvaluatorHpData::PieceHealthScore windowScores{"window", {{2, 40}}};
    auto getter = std::make_shared<FixedGetter>();
    // Ten rules that look at different things: neighbours above, states, hit points, ids and
    // goals. A rule wrongly left out for a piece shows as a missing share in that cell's sum.
    getter->evaluators =
        std::make_shared<TargetValueEvaluatorSettings>(std::vector<std::shared_ptr<ITargetEvaluator>>{
            std::make_shared<TargetEvaluatorHelpDropPieces>(
                std::make_shared<TargetEvaluatorHelpDropPiecesData>(100, 3)),
            std::make_shared<TargetEvaluatorRetractableBlocker>(
                std::make_shared<TargetEvaluatorRetractableBlockerData>(10)),
            std::make_shared<TargetEvaluatorPendant>(
                std::dynamic_pointer_cast<const TargetEvaluatorPendantData>(
                    Pendant::TargetEvaluatorPendantDataFactoryMono().Create())),
            std::make_shared<TargetEvaluatorHp>(std::make_shared<TargetEvaluatorHpData>(
                std::vector<TargetEvaluatorHpData::PieceHealthScore>{windowScores})),
            std::make_shared<TargetEvaluatorFixedWeight>(
                std::make_shared<TargetEvaluatorFixedWeightData>(std::vector<PieceValue>{{"other", 7}})),
            std::make_shared<TargetEvaluatorGoalPieces>(std::make_shared<TargetEvaluatorGoalPiecesData>(20)),
            std::make_shared<TargetEvaluatorCompass>(std::make_shared<TargetEvaluatorCompassData>(30)),
            std::make_shared<TargetEvaluatorUnlockableArea>(
                std::make_shared<TargetEvaluatorUnlockableAreaData>(40)),
            std::make_shared<TargetEvaluatorAvoidBusyPiece>(
                std::make_shared<TargetEvaluatorAvoidBusyPieceData>(-5)),
            std::make_shared<IdEvaluator>("n", 3)});
    CellsToTargetedCountTracker counts;
    TargetValueCalculator calculator(*b.board, b.board->Pieces(), b.board->Cells(), counts, getter,
                                     std::make_unique<CountingRandom>());
    calculator.Init();
    GoalIds goals;
    goals.ids = {"pendant", "n"};

    // The expected value asks for the evaluators' map of each piece in the cell and sums it, the
    // long way round that the whole-board calculation shortens. Both must agree on every cell.
    const auto check = [&](const char* when) {
        const auto result = calculator.Calculate(goals);
        std::int32_t nonZero = 0;
        for (const auto& info : result->GetAllResults()) {
            std::int32_t expected = 0;
            ForEachPieceOf(*info->Cell(), [&](IPiece* piece) {
                expected += calculator.Calculate(calculator.GetTargetEvaluatorsValuesMap(piece, goals));
            });
            EXPECT_EQ(info->Value(), expected) << when << " at " << info->Cell()->coord().ToString();
            nonZero += info->Value() != 0 ? 1 : 0;
        }
        // Without this, a calculation that gave 0 everywhere, on both sides, would pass. At least
        // six cells must be worth something.
        EXPECT_GE(nonZero, 6) << when;
    };
    check("as placed");
    // Measured and not written as a number, so the checks below depend only on what the link's
    // state adds.
    const std::int32_t plain = ValueAt(*calculator.Calculate(goals), b.Cell({2, 0}));
    chained->States().AddState(std::make_shared<ChainLinkState>(1, 4));
    check("with the link's state on an n");
    // The link's own score, 1 * 10 - 4 + 1, comes on top.
    EXPECT_EQ(ValueAt(*calculator.Calculate(goals), b.Cell({2, 0})), plain + 7);
    chained->States().RemoveState<ChainLinkState>();
    check("with the state gone");
    // Every n with as many states, of another class than the link's on one of them: whatever the
    // calculation order, that n follows one whose classes differ only in that state.
    b.Put("n", {4, 1});
    const std::int32_t otherPlain = ValueAt(*calculator.Calculate(goals), b.Cell({4, 1}));
    // The pieces named "n" now carry equally many states, but of different classes. Rules chosen
    // by type and number of states alone would give one "n" the rules meant for another.
    for (IPiece* piece : b.board->Pieces().IteratePieces(CellsFilter::AllCells))
        if (piece != chained && piece->Definition().Id() == "n")
            piece->States().AddState(std::make_shared<WindowStateStub>(false));
    chained->States().AddState(std::make_shared<ChainLinkState>(1, 4));
    check("with a link's state on one n and another state on the others");
    EXPECT_EQ(ValueAt(*calculator.Calculate(goals), b.Cell({2, 0})), plain + 7);
    // The window state on an "n" adds nothing, and the link's score must not spill over to this
    // piece.
    EXPECT_EQ(ValueAt(*calculator.Calculate(goals), b.Cell({4, 1})), otherPlain);
}

// Overriders are asked only about the types they may claim, and a cell overrider only about pieces
// of other cells: every cell still gets the value the plain per-piece maps give.
TEST(TargetValueCalculation, SkippedOverridersChangeNoCellsValue) {
    // Each cell puts one kind of claim to the test: under a link, a cover, a window, a furnace,
    // traits that hold and that have run out, a link beneath another piece, and a cell with no
    // claim at all.
    Board b(6, 2);
    b.Put("n", {0, 0});
    b.Put("chain", {0, 0})->States().AddState(std::make_shared<ChainLinkState>(1, 4));
    b.Put("n", {1, 0});
    b.Put("cover", {1, 0});
    b.Put("window", {2, 0});
    b.Put("furnace", {3, 0});
    b.Put("n", {4, 0});
    b.Put("n", {5, 0});
    b.Put("n", {0, 1});
    b.Put("chain", {0, 1})->States().AddState(std::make_shared<ChainLinkState>(2, 3));
    b.Put("top", {0, 1});
    b.Put("other", {1, 1});
    IPiece* linkedTop = b.Put("top", {1, 1});
    // An activeFor of -1 never ends. Any other value is compared with the moves used, 2 here, so
    // the trait at (5, 0), good for 1 move, is already over.
    const auto addTrait = [&](Coord at, std::int32_t value, std::int32_t activeFor) {
        auto trait = std::make_shared<CellTraitValueEvaluationOverride>();
        trait->Value = value;
        trait->ActiveForMoves = activeFor;
        b.Cell(at)->Traits().Add(trait);
    };
    addTrait({4, 0}, 500, -1);
    addTrait({5, 0}, 600, 1);
    b.moves->used = 2;

    auto getter = std::make_shared<FixedGetter>();
    getter->overriders =
        std::make_shared<TargetValueOverriderSettings>(std::vector<std::shared_ptr<ITargetValueOverrider>>{
            std::make_shared<TargetValueOverriderValueEvaluationOverride>(),
            std::make_shared<TargetValueOverriderOverlayPiece>(
                std::make_shared<TargetValueOverriderOverlayPieceData>(
                    std::vector<PieceValue>{{"cover", 4}})),
            std::make_shared<TargetValueOverriderBelowRetractableBlocker>(
                std::make_shared<TargetValueOverriderBelowRetractableBlockerData>(50, 10)),
            std::make_shared<TargetValueOverriderWindow>(
                std::make_shared<TargetValueOverriderWindowData>(80, 30)),
            std::make_shared<TargetValueOverriderFurnace>(
                std::make_shared<TargetValueOverriderFurnaceData>(-1000, 600))});
    getter->evaluators =
        std::make_shared<TargetValueEvaluatorSettings>(std::vector<std::shared_ptr<ITargetEvaluator>>{
            std::make_shared<IdEvaluator>("n", 3), std::make_shared<IdEvaluator>("other", 5)});
    CellsToTargetedCountTracker counts;
    TargetValueCalculator calculator(*b.board, b.board->Pieces(), b.board->Cells(), counts, getter,
                                     std::make_unique<CountingRandom>());
    calculator.Init();
    GoalIds goals;

    // The expected value, taken step by step from the calculator's per-cell and per-piece answers:
    // the cell's override, then the claims, then the evaluators.
    const auto plainValue = [&](ICell* cell) {
        std::int32_t value = 0;
        if (calculator.TryGetTargetCellValueOverride(cell, value)) return value;
        std::int32_t claimed = 0;
        // Kept apart from the sum because a claim may be worth 0, or several may cancel out, and
        // the evaluators must stay silent all the same.
        bool anyClaimed = false;
        ForEachPieceOf(*cell, [&](IPiece* piece) {
            const auto values = calculator.GetTargetValueOverridersValuesMap(piece);
            anyClaimed = anyClaimed || !values.empty();
            claimed += calculator.Calculate(values);
        });
        if (anyClaimed) return claimed;
        ForEachPieceOf(*cell, [&](IPiece* piece) {
            value += calculator.Calculate(calculator.GetTargetEvaluatorsValuesMap(piece, goals));
        });
        return value;
    };
    const auto check = [&](const char* when) {
        const auto result = calculator.Calculate(goals);
        for (const auto& info : result->GetAllResults())
            EXPECT_EQ(info->Value(), plainValue(info->Cell()))
                << when << " at " << info->Cell()->coord().ToString();
    };
    // Both checks are needed: the first with the pieces as placed, the second after a state turns
    // the "top" at (1, 1) into a link, which changes what may be claimed in its cell.
    check("as placed");
    const auto result = calculator.Calculate(goals);
    // The base 50, plus position 1 times 10, less the chain's length 4, plus 1, gives 57.
    EXPECT_EQ(ValueAt(*result, b.Cell({0, 0})), 57);  // under a link
    EXPECT_EQ(ValueAt(*result, b.Cell({1, 0})), 4);   // the cover's own value
    EXPECT_EQ(ValueAt(*result, b.Cell({2, 0})), 30);  // a window of two hit points
    EXPECT_EQ(ValueAt(*result, b.Cell({3, 0})), 600); // a furnace
    EXPECT_EQ(ValueAt(*result, b.Cell({4, 0})), 500); // the trait that always holds
    EXPECT_EQ(ValueAt(*result, b.Cell({5, 0})), 3);   // the trait that ran out: the evaluators
    // Position 2 in a chain of 3 gives 50 + 20 - 3 + 1 = 68.
    EXPECT_EQ(ValueAt(*result, b.Cell({0, 1})), 68);  // the n under the link; the link under "top" is not
    EXPECT_EQ(ValueAt(*result, b.Cell({1, 1})), 5);
    // A link's state on the top piece claims the piece below it, never the top piece itself.
    linkedTop->States().AddState(std::make_shared<ChainLinkState>(3, 2));
    check("with a link on top");
    // Position 3 in a chain of 2 gives 50 + 30 - 2 + 1 = 79, and the 5 that the evaluator gave the
    // "other" before is silenced.
    EXPECT_EQ(ValueAt(*calculator.Calculate(goals), b.Cell({1, 1})), 79);
}

// ---- evaluators and overriders ----

TEST(TargetEvaluators, HelpDropPiecesHalvesPerOccupiedCellAbove) {
    struct Case {
        std::int32_t baseValue;
        std::int32_t dropRow; // the piece sits at row 0; rows 1.. are filled with "n" up to the drop
        bool caged;
        std::int32_t expected;
    };
    // The score is halved for each occupied cell between the piece and the drop, with whole-number
    // division: 100, 50, 25, and from a base of 5 first 2, then 1. A search depth of 3 does not
    // reach a drop in row 4, and a caged drop counts for nothing.
    const Case cases[] = {{100, 1, false, 100}, {100, 2, false, 50}, {100, 3, false, 25}, {100, 4, false, 0},
                          {5, 2, false, 2},     {5, 3, false, 1},    {100, 1, true, 0}};
    for (const auto& c : cases) {
        Board b(1, 6);
        IPiece* piece = b.Put("n", {0, 0});
        // Fills the rows between the piece and the drop. For a drop in row 1 the loop does
        // nothing.
        for (std::int32_t y = 1; y < c.dropRow; ++y)
            b.Put("n", {0, y});
        b.Put("drop", {0, c.dropRow});
        if (c.caged) b.Put("cage", {0, c.dropRow});
        TargetEvaluatorHelpDropPieces evaluator(
            std::make_shared<TargetEvaluatorHelpDropPiecesData>(c.baseValue, 3));
        GoalIds goals;
        EXPECT_EQ(evaluator.Evaluate(piece, goals), c.expected)
            << "base " << c.baseValue << " drop row " << c.dropRow;
    }
}

TEST(TargetEvaluators, HelpDropPiecesSkipsEmptyAndDisabledRowsAndIgnoresDropsAndTopPieces) {
    // Six rows with the piece at the bottom. Row 1 is disabled and row 2 empty, so neither uses up
    // depth or halves the score. The pieces in rows 3 and 4 come first and second, and the drop in
    // row 5 is third, just within the depth of 3: 100 / 2 / 2 = 25.
    Board b(1, 6);
    IPiece* piece = b.Put("n", {0, 0});
    b.disabled.disabled.push_back({0, 1});
    b.Put("n", {0, 3}); // row 2 empty
    b.Put("drop", {0, 5});
    b.Put("n", {0, 4});
    TargetEvaluatorHelpDropPieces evaluator(std::make_shared<TargetEvaluatorHelpDropPiecesData>(100, 3));
    GoalIds goals;
    EXPECT_EQ(evaluator.Evaluate(piece, goals), 25); // third occupied cell
    // A drop gets no score of its own from this rule.
    EXPECT_EQ(evaluator.Evaluate(b.Cell({0, 5})->GetPiece(), goals), 0);
    // The piece on the upper layer scores 0, although the "n" in the same cell scored 25.
    IPiece* top = b.Put("top", {0, 0});
    EXPECT_EQ(evaluator.Evaluate(top, goals), 0);
}

TEST(TargetValueCalculation, HelpDropValuesFollowDropsComingAndGoing) {
    // A calculation leaves the help-drop rule out on a board without drops: it must ask again each time.
    Board b(2, 4);
    // One "n" in each column, so the second column shows that a drop helps only the pieces below
    // it.
    b.Put("n", {0, 0});
    b.Put("n", {1, 0});
    auto getter = std::make_shared<FixedGetter>();
    getter->evaluators =
        std::make_shared<TargetValueEvaluatorSettings>(std::vector<std::shared_ptr<ITargetEvaluator>>{
            std::make_shared<IdEvaluator>("n", 1),
            std::make_shared<TargetEvaluatorHelpDropPieces>(
                std::make_shared<TargetEvaluatorHelpDropPiecesData>(100, 3))});
    CellsToTargetedCountTracker counts;
    TargetValueCalculator calculator(*b.board, b.board->Pieces(), b.board->Cells(), counts, getter,
                                     std::make_unique<CountingRandom>());
    calculator.Init();
    GoalIds goals;
    EXPECT_EQ(ValueAt(*calculator.Calculate(goals), b.Cell({0, 0})), 1);
    // The drop goes to row 2 and a new "n" to row 1, directly below it, so that one gets the full
    // 100 and the one in row 0 half of it.
    IPiece* drop = b.Put("drop", {0, 2});
    b.Put("n", {0, 1});
    auto withDrop = calculator.Calculate(goals);
    EXPECT_EQ(ValueAt(*withDrop, b.Cell({0, 0})), 1 + 50);
    EXPECT_EQ(ValueAt(*withDrop, b.Cell({0, 1})), 1 + 100);
    EXPECT_EQ(ValueAt(*withDrop, b.Cell({1, 0})), 1); // no drop in its column
    // With the last drop gone the rule must fall silent again, leaving the 1 of the plain
    // evaluator.
    b.board->Pieces().Remove(drop);
    EXPECT_EQ(ValueAt(*calculator.Calculate(goals), b.Cell({0, 1})), 1);
}

TEST(TargetEvaluators, HpScoresByHitPoints) {
    Board b(1, 1);
    IPiece* piece = b.Put("window", {0, 0}); // 2 hit points
    // Each pair is hit points and score. Two hit points appear twice, with 40 and 999, to show
    // which entry counts.
    TargetEvaluatorHpData::PieceHealthScore entry{"window", {{2, 40}, {1, 90}, {2, 999}}};
    TargetEvaluatorHp evaluator(
        std::make_shared<TargetEvaluatorHpData>(std::vector<TargetEvaluatorHpData::PieceHealthScore>{entry}));
    BoardEngine::GameBoardSystemProvider provider(*b.board);
    // This rule is initialised from the board before it is asked, unlike the help-drop, chain and
    // pendant rules, which these tests call directly.
    evaluator.Initialize(provider);
    GoalIds goals;
    EXPECT_EQ(evaluator.Evaluate(piece, goals), 40); // the first repeat wins
    piece->GetState<HealthState>()->SetHitPoints(1);
    EXPECT_EQ(evaluator.Evaluate(piece, goals), 90);
    // Three hit points have no entry, so the score is 0, not that of the nearest entry.
    piece->GetState<HealthState>()->SetHitPoints(3);
    EXPECT_EQ(evaluator.Evaluate(piece, goals), 0);
    EXPECT_EQ(evaluator.Evaluate(nullptr, goals), 0);
    EXPECT_EQ(evaluator.Evaluate(b.Put("cover", {0, 0}), goals), 0); // an unlisted type
}

TEST(TargetEvaluators, RetractableBlockerAndPendants) {
    Board b(3, 1);
    IPiece* link = b.Put("chain", {0, 0});
    auto* state = link->States().AddState(std::make_shared<ChainLinkState>(2, 3));
    TargetEvaluatorRetractableBlocker chain(std::make_shared<TargetEvaluatorRetractableBlockerData>(10));
    GoalIds goals;
    // Position times 10, less the chain's length, plus 1: 2 * 10 - 3 + 1 = 18.
    EXPECT_EQ(chain.Evaluate(link, goals), 18);
    state->index = 0;
    // At position 0 only the length is left, 0 - 3 + 1 = -2, so scores of this rule can be
    // negative.
    EXPECT_EQ(chain.Evaluate(link, goals), -2);

    IPiece* pendant = b.Put("pendant", {1, 0});
    auto* pendantState = pendant->States().AddState(std::make_shared<PendantStateStub>());
    IPiece* part = b.Put("part", {2, 0});
    part->States().AddState(std::make_shared<PendantPartStateStub>())->parent = pendant;
    // The code defaults of the pendant's data factory.
    TargetEvaluatorPendant evaluator(std::dynamic_pointer_cast<const TargetEvaluatorPendantData>(
        Pendant::TargetEvaluatorPendantDataFactoryMono().Create()));
    EXPECT_EQ(evaluator.Evaluate(pendant, goals), 0); // not a goal
    EXPECT_EQ(evaluator.Evaluate(part, goals), 0);
    // Only the pendant's id is named as a goal. The part scores below because its state points to
    // that pendant, not because it is a goal itself.
    goals.ids = {"pendant"};
    EXPECT_EQ(evaluator.Evaluate(pendant, goals), -300);
    EXPECT_EQ(evaluator.Evaluate(part, goals), 700);
    // Once hit, the pendant loses its penalty of -300 and scores 0.
    pendantState->wasHit = true;
    EXPECT_EQ(evaluator.Evaluate(pendant, goals), 0);
}

// The overriders are asked directly here, so each value stands alone, with no calculator to sum or
// silence it.
TEST(TargetValueOverriders, PieceRulesGiveTheirValues) {
    Board b(4, 1);
    IPiece* under = b.Put("n", {0, 0});
    b.Put("chain", {0, 0})->States().AddState(std::make_shared<ChainLinkState>(1, 4));
    TargetValueOverriderBelowRetractableBlocker below(
        std::make_shared<TargetValueOverriderBelowRetractableBlockerData>(50, 10));
    // The piece under the link is claimed, not the link. The "n" in a cell without a link is left
    // alone.
    EXPECT_TRUE(below.ShouldOverride(under));
    EXPECT_EQ(below.GetOverrideValue(under), 57);
    EXPECT_FALSE(below.ShouldOverride(b.Put("n", {1, 0})));

    IPiece* window = b.Put("window", {2, 0});
    auto* windowState = window->States().AddState(std::make_shared<WindowStateStub>(false));
    TargetValueOverriderWindow windows(std::make_shared<TargetValueOverriderWindowData>(80, 30));
    // The window has 2 hit points and gives 30. With 1 left it gives 80, and being the middle
    // piece beats both and gives 0.
    EXPECT_EQ(windows.GetOverrideValue(window), 30);
    window->GetState<HealthState>()->SetHitPoints(1);
    EXPECT_EQ(windows.GetOverrideValue(window), 80);
    windowState->middle = true;
    EXPECT_EQ(windows.GetOverrideValue(window), 0);

    IPiece* furnace = b.Put("furnace", {3, 0});
    TargetValueOverriderFurnace furnaces(std::make_shared<TargetValueOverriderFurnaceData>(-1000, 600));
    EXPECT_TRUE(furnaces.ShouldOverride(furnace));
    EXPECT_EQ(furnaces.GetOverrideValue(furnace), 600);
    // A null piece is answered with false, not with an exception.
    EXPECT_FALSE(furnaces.ShouldOverride(nullptr));
}

// A claim is decided by the piece being listed, not by its value. Were 0 taken for no claim, the
// cell would get the 1000 of the "n" under the cover.
TEST(TargetValueOverriders, OverlayValueZeroStillSilencesTheCell) {
    Board b(1, 1);
    b.Put("n", {0, 0});
    b.Put("cover", {0, 0});
    auto getter = std::make_shared<FixedGetter>();
    getter->overriders =
        std::make_shared<TargetValueOverriderSettings>(std::vector<std::shared_ptr<ITargetValueOverrider>>{
            std::make_shared<TargetValueOverriderOverlayPiece>(
                std::make_shared<TargetValueOverriderOverlayPieceData>(
                    std::vector<PieceValue>{{"cover", 0}}))});
    getter->evaluators = std::make_shared<TargetValueEvaluatorSettings>(
        std::vector<std::shared_ptr<ITargetEvaluator>>{std::make_shared<IdEvaluator>("n", 1000)});
    CellsToTargetedCountTracker counts;
    TargetValueCalculator calculator(*b.board, b.board->Pieces(), b.board->Cells(), counts, getter,
                                     std::make_unique<CountingRandom>());
    calculator.Init();
    GoalIds goals;
    EXPECT_EQ(ValueAt(*calculator.Calculate(goals), b.Cell({0, 0})), 0);

    // The same id listed twice is accepted when the data and the rule are built, and refused by
    // Initialize.
    auto twice = std::make_shared<TargetValueOverriderOverlayPiece>(
        std::make_shared<TargetValueOverriderOverlayPieceData>(
            std::vector<PieceValue>{{"cover", 1}, {"cover", 2}}));
    BoardEngine::GameBoardSystemProvider provider(*b.board);
    EXPECT_THROW(twice->Initialize(provider), System::ArgumentException);
}

// ---- goals as the claims in flight leave them ----

// One goal for every piece: its distance is set by the test, and the asks for it are counted.
class CountedGoal final : public IGoalData {
public:
    Engine::Signal<IPiece*>& PieceCollected() override { return collected; }
    Engine::Signal<IPiece*>& PieceAdded() override { return added; }
    Engine::Signal<>& GoalStateChanged() override { return changed; }
    const std::string& PieceId() const override { return id; }
    MatchColors Colors() const override { return MatchColors::None; }
    std::int32_t GoalAmountLeft() const override { return distance; }
    std::int32_t GoalDistanceLeft() const override {
        // Only this question is counted. GoalAmountLeft and IsGoalComplete read the distance
        // without raising the count.
        ++asked;
        return distance;
    }
    bool IsCollectItemGoal() const override { return false; }
    bool IsGoalComplete() const override { return distance <= 0; }
    bool IsMatch(const std::string&, MatchColors) const override { return true; }
    bool CellContributesTowardsActiveGoal(const ICell*) const override { return true; }

    // Set by the test at will. At 0 or below the goal is complete, so the other answers stay in
    // step with it.
    std::int32_t distance = 2;
    mutable std::int32_t asked = 0;
    std::string id = "n";
    Engine::Signal<IPiece*> collected, added;
    Engine::Signal<> changed;
};

class OneGoalTracker final : public Testing::GoalsTrackerStub {
public:
    // The goal member is initialised before the constructor's body runs, so the list and the
    // member share one object, and a change made through tracker.goal is seen both ways.
    OneGoalTracker() { goals.push_back(goal); }
    bool AreAllGoalsComplete() const override { return goal->IsGoalComplete(); }
    bool IsGoalReached(const std::string&, MatchColors) const override { return goal->IsGoalComplete(); }
    bool HasActiveGoal(IPiece*) const override { return true; }
    IGoalData* FindGoalData(IPiece*) const override { return goal.get(); }
    IGoalData* FindGoalData(const std::string&, MatchColors) const override { return goal.get(); }
    bool IsCellHoldingGoalPiece(const ICell*) const override { return true; }

    std::shared_ptr<CountedGoal> goal = std::make_shared<CountedGoal>();
};

// Scores 1 for a goal piece.
class GoalPieceEvaluator final : public ITargetEvaluator {
public:
    void Initialize(const IGameBoardSystemProvider&) override {}
    // The cell's value repeats the classifier's verdict, 1 or 0, so a test can read from the
    // result what was asked for each piece.
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override {
        return goalClassifier.IsGoalPiece(piece) ? 1 : 0;
    }
};

// A goal's distance walks the board, so a calculation (the board holds still) asks it once for all
// pieces; the next calculation and any question in between see what changed meanwhile.
TEST(TargetValueCalculation, GoalDistancesAreAskedOncePerCalculationAndNeverKept) {
    Board b(3, 1);
    for (std::int32_t x = 0; x < 3; ++x)
        b.Put("n", {x, 0});
    auto getter = std::make_shared<FixedGetter>();
    getter->overriders =
        std::make_shared<TargetValueOverriderSettings>(std::vector<std::shared_ptr<ITargetValueOverrider>>{});
    getter->evaluators = std::make_shared<TargetValueEvaluatorSettings>(
        std::vector<std::shared_ptr<ITargetEvaluator>>{std::make_shared<GoalPieceEvaluator>()});
    OneGoalTracker tracker;
    CountedGoal& goal = *tracker.goal;
    CellsToTargetedCountTracker counts;
    // It joins the tracker's goals with the claims in counts, and takes the claims as they stand
    // when asked: the one added next counts too.
    TargetedGoalClassifier classifier(tracker, counts);
    // One claim in flight: a piece stays wanted while the distance left covers the claim's hit.
    counts.AddTargetCell(b.Cell({0, 0}));
    TargetValueCalculator calculator(*b.board, b.board->Pieces(), b.board->Cells(), counts, getter,
                                     std::make_unique<CountingRandom>());
    calculator.Init();

    // With one claim in flight, a distance of 2 or of exactly 1 covers it and the pieces are
    // wanted, while 0 does not. Going down to 0 and up again also shows that no calculation reuses
    // the distance of the one before.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{2, 1}, {0, 0}, {1, 1}};
    for (auto [distance, value] : cases) {
        goal.distance = distance;
        goal.asked = 0;
        const auto result = calculator.Calculate(classifier);
        for (std::int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(ValueAt(*result, b.Cell({x, 0})), value) << "distance " << distance << " x " << x;
        // Three pieces ask for the same goal, yet its distance is asked once.
        EXPECT_EQ(goal.asked, 1) << "distance " << distance;
    }
    IPiece* piece = b.Cell({1, 0})->GetPiece();
    goal.asked = 0;
    // Outside a calculation each question must look again: the distance changes between the two
    // calls, so do the answers, and both asks are counted.
    goal.distance = 0;
    EXPECT_FALSE(classifier.IsGoalPiece(piece));
    goal.distance = 3;
    EXPECT_TRUE(classifier.IsGoalPiece(piece));
    EXPECT_EQ(goal.asked, 2);
}

// Wants the pieces of one colour, and counts how often it is asked.
class ColourGoalTracker final : public Testing::GoalsTrackerStub {
public:
    bool HasActiveGoal(IPiece* piece) const override {
        ++asked;
        // Compares for equality, so a piece of several colours that include the wanted one would
        // not count.
        return GoalTrackingUtility::GetColorsFromPiece(piece) == wanted;
    }
    MatchColors wanted = MatchColors::Red;
    mutable std::int32_t asked = 0;
};

// While a calculation runs, the tracker is asked once per type and colours; the answers are not
// kept for the next calculation nor for a question outside one.
TEST(TargetValueCalculation, GoalPiecesAreAskedOncePerKindWhileTheBoardHoldsStill) {
    Board b(5, 1);
    // Two colours by turns, so gems of one kind do not stand side by side and the saving cannot
    // rest on neighbours alone.
    const MatchColors colours[] = {MatchColors::Red, MatchColors::Blue, MatchColors::Red, MatchColors::Blue};
    for (std::int32_t x = 0; x < 4; ++x)
        b.board->Pieces().CreatePieceAt(
            "gem", {x, 0}, [&](IPiece* piece) { piece->GetState<ColorableState>()->Colors = colours[x]; });
    b.Put("n", {4, 0});
    auto getter = std::make_shared<FixedGetter>();
    getter->overriders =
        std::make_shared<TargetValueOverriderSettings>(std::vector<std::shared_ptr<ITargetValueOverrider>>{});
    getter->evaluators = std::make_shared<TargetValueEvaluatorSettings>(
        std::vector<std::shared_ptr<ITargetEvaluator>>{std::make_shared<GoalPieceEvaluator>()});
    ColourGoalTracker tracker;
    CellsToTargetedCountTracker counts;
    TargetedGoalClassifier classifier(tracker, counts);
    TargetValueCalculator calculator(*b.board, b.board->Pieces(), b.board->Cells(), counts, getter,
                                     std::make_unique<CountingRandom>());
    calculator.Init();

    // The wanted colour changes between the calculations. An answer kept from the first would give
    // the red gems 1 in the second.
    for (const MatchColors wanted : {MatchColors::Red, MatchColors::Blue}) {
        tracker.wanted = wanted;
        tracker.asked = 0;
        const auto result = calculator.Calculate(classifier);
        for (std::int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(ValueAt(*result, b.Cell({x, 0})), colours[x] == wanted ? 1 : 0) << "x " << x;
        EXPECT_EQ(ValueAt(*result, b.Cell({4, 0})), 0);
        // Red gem, blue gem, plain piece.
        EXPECT_EQ(tracker.asked, 3);
    }
    IPiece* red = b.Cell({0, 0})->GetPiece();
    tracker.asked = 0;
    // Blue is still the wanted colour from the last round, so the red gem is refused. After the
    // switch to red the same piece is a goal, and both calls reach the tracker.
    EXPECT_FALSE(classifier.IsGoalPiece(red));
    tracker.wanted = MatchColors::Red;
    EXPECT_TRUE(classifier.IsGoalPiece(red));
    EXPECT_EQ(tracker.asked, 2);
}

} // namespace
} // namespace TargetValueTest
