/*
 * Checks how a furnace takes hits and breaks into fireballs, and how these pick targets, fly and
 * blast. The tests go from settings and flight path alone, through target picking against values
 * and claims set by hand, to boards run tick by tick. On a board, the last hit makes the furnace
 * leave its cells and create three fireballs; each claims the cells of its blast, flies, lands,
 * gives the claim back and dies. Several tests hold raw pointers to flight states, which may be
 * read only until the landing is announced.
 */
#include "board/rules/furnace/Furnace.h"

#include "base/random/SeededRandom.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/element_support/DamageRules.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"
#include "board/rules/targets/TargetEvaluationSystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace FurnaceTest {
namespace {

using namespace BoardEngine;
using namespace BoardEngine::Furnace;
using ElementBoardTest::ElementBoard;
namespace TVE = BoardEngine::TargetValueEvaluation;

// One tick is 0.02 s, so a wait of 0.9 s is 45 ticks and a flight of 5 s is 250.
constexpr int kTicksPerSecond = 50;

// Builds the state record placed with a furnace; an hp of 1 gives one that a single hit breaks.
std::string FurnaceWith(int hp) {
    return R"([{"_type_":"FurnaceState","hp":)" + std::to_string(hp) + "}]";
}

// Goes through the pieces and not the grid, because a fireball in flight has no cell and a lookup
// by coordinate would miss it.
std::vector<IPiece*> Fireballs(const ElementBoard& b) {
    std::vector<IPiece*> found;
    for (IPiece* piece : b.board->Pieces().IteratePieces(CellsFilter::AllCells))
        if (piece->Definition().Id() == "Fireball") found.push_back(piece);
    return found;
}

// ---- settings and path ------------------------------------------------------------------------

TEST(FireballSettings, LaunchDelaysGrowByTheConsecutiveDelay) {
    const FireballSettings s;
    // The first launch waits 0.2 s and each further index adds 0.1 s, so index 2 waits 0.2 + 2 x
    // 0.1 = 0.4 s.
    EXPECT_FLOAT_EQ(s.GetLaunchDelayForFireballIndex(0), 0.2f);
    EXPECT_FLOAT_EQ(s.GetLaunchDelayForFireballIndex(1), 0.3f);
    EXPECT_FLOAT_EQ(s.GetLaunchDelayForFireballIndex(2), 0.4f);
    EXPECT_FLOAT_EQ(FireballSpawner::BreakWait(s), 0.9f);
}

TEST(FireballSettings, PathRisesOverTheLauncherAndComesDownOnTheTarget) {
    const FireballSettings s;
    const Engine::Vector2 origin{0, 0}, target{2, 0};
    struct Case {
        float progress;
        Engine::Vector2 expected;
    };
    // Progress 0 lies one cell over the origin, not on it, while progress 1 is exactly the target.
    // Halfway, only 0.625 of the 2 cells across are covered but the height is already 2.1875: the
    // path climbs before it crosses.
    for (const Case& c :
         {Case{0.0f, {0.0f, 1.0f}}, Case{0.5f, {0.625f, 2.1875f}}, Case{1.0f, {2.0f, 0.0f}}}) {
        // The last argument is the index of the top row, from which the height limit comes; the
        // boards further down pass 1 for two rows and 5 for six.
        const Engine::Vector2 at = s.GetPosition(c.progress, origin, target, 8);
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f) << c.progress;
        EXPECT_NEAR(at.y, c.expected.y, 1e-5f) << c.progress;
    }
}

TEST(FireballSettings, PathNeverRisesMoreThanOneCellOverTheTopRow) {
    const FireballSettings s;
    // Launcher and target both lie near the top, where the limit matters most. The top row has
    // index 8, so the limit is 8 + 1 = 9, with a little slack for float rounding.
    for (float p = 0.0f; p <= 1.0f; p += 0.01f)
        EXPECT_LE(s.GetPosition(p, {0, 7}, {6, 8}, 8).y, 9.0f + 1e-5f) << p;
}

TEST(FireballSettings, RefusedKeysKeepTheirDefaultsWithALoggedError) {
    TestSupport::LogCapture log;
    // Three keys are refused and one is accepted, which shows that a bad key costs only itself.
    // The first blast entry is fine, but the broken second one drops the whole list in favour of
    // the nine default cells.
    const auto s = FireballSettings::FromJson(
        R"({"fireballCount":-3,"fireballDuration":0,"blastFormation":[{"x":1,"y":0},{"x":"far"}],"initialLaunchDelay":0.5})");
    EXPECT_EQ(s->FireballCount(), 3);
    EXPECT_FLOAT_EQ(s->FireballDuration(), 5.0f);
    EXPECT_EQ(s->BlastFormation().Formation().Coords().size(), 9u);
    EXPECT_FLOAT_EQ(s->InitialLaunchDelay(), 0.5f);
    EXPECT_GE(log.Errors().size(), 3u);
}

TEST(FireballSettings, TheProgressCurveComesFromTheFileAndBadCurvesKeepTheLinearDefault) {
    const FireballSettings linear;
    const Engine::Vector2 origin{0, 0}, target{4, 2};
    // Progress 0.5 reaches 0.8 of the path on this curve, where the linear default is at 0.8.
    {
        TestSupport::LogCapture log;
        const auto s = FireballSettings::FromJson(R"({"normalizedProgressToPathProgressCurve":[
            {"time":0,"value":0},{"time":0.5,"value":0.8},{"time":1,"value":1}]})");
        const Engine::Vector2 at = s->GetPosition(0.5f, origin, target, 8);
        const Engine::Vector2 expected = linear.GetPosition(0.8f, origin, target, 8);
        EXPECT_NEAR(at.x, expected.x, 1e-5f);
        EXPECT_NEAR(at.y, expected.y, 1e-5f);
        EXPECT_TRUE(log.Errors().empty());
    }
    // Each entry is broken in one way: wrong type, no points, a value that is no number, a missing
    // time, a value far out of range. The last two are well formed but would end or start the
    // flight in the wrong place.
    const char* refused[] = {
        R"("linear")",
        R"([])",
        R"([{"time":0,"value":0},{"time":1,"value":"one"}])",
        R"([{"time":0,"value":0},{"value":1}])",
        R"([{"time":0,"value":0},{"time":1,"value":1e9}])",
        R"([{"time":0,"value":0},{"time":1,"value":0.5}])", // lands short of the target
        R"([{"time":0,"value":0.3},{"time":1,"value":1}])", // leaves beside the furnace
    };
    for (const char* curve : refused) {
        TestSupport::LogCapture log;
        const auto s = FireballSettings::FromJson(
            std::string(R"({"normalizedProgressToPathProgressCurve":)") + curve + "}");
        EXPECT_EQ(s->normalizedProgressToPathProgressCurve, linear.normalizedProgressToPathProgressCurve)
            << curve;
        // A refused curve is logged once and dropped whole; the good points before a bad one are
        // not kept.
        EXPECT_EQ(log.Errors().size(), 1u) << curve;
    }
}

TEST(FireballSettings, TheShippedFileLoadsWithoutErrorAndAMissingOneGivesTheDefaults) {
    const FireballSettings defaults;
    {
        // The root lives only inside this block, so the empty one below is set up after it has
        // ended.
        TestSupport::ResourceRoot root("fireball", {"GameBoardSettings/FireballSettings.json"});
        TestSupport::LogCapture log;
        const auto shipped = FireballSettings::Load();
        EXPECT_TRUE(log.Errors().empty());
        // Ties the defaults in code to the settings file: changing the curve or the formation in
        // one place alone fails here.
        EXPECT_EQ(shipped->normalizedProgressToPathProgressCurve,
                  defaults.normalizedProgressToPathProgressCurve);
        EXPECT_EQ(shipped->BlastFormation().Formation().Coords(),
                  defaults.BlastFormation().Formation().Coords());
    }
    TestSupport::ResourceRoot empty("fireball-none");
    TestSupport::LogCapture log;
    const auto missing = FireballSettings::Load();
    // A missing file is logged once and still gives usable settings, not null.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(missing->normalizedProgressToPathProgressCurve, defaults.normalizedProgressToPathProgressCurve);
    EXPECT_EQ(missing->FireballCount(), 3);
}

TEST(FireballMovementState, ToStringOfAnUnlaunchedFireball) {
    FireballMovementState state(nullptr, 1, {2, 3}, 8, std::make_shared<FireballSettings>(), nullptr);
    // Nothing has moved yet, so the current position prints as zero and not as the origin (2, 3),
    // and the unset target prints as nothing. The whole text is compared, so a change of format
    // must be repeated here.
    EXPECT_EQ(state.ToString(),
              "FireballMovementState(Index:1, Origin:(2.00, 3.00), Target:, CurrentPos:(0.00, "
              "0.00), Progress:0.00, Reached:False, IsPreparingForLaunch:True)");
}

// ---- target picking ---------------------------------------------------------------------------

// Target values and claims the test sets by hand.
class FakeTargets final : public TVE::ITargetEvaluationSystem,
                          public TVE::IAvailableTargetsCache,
                          public TVE::ITargetsTracker {
public:
    // claimed counts the claims on a cell, while spans remembers which owner made them.
    std::map<const ICell*, std::int32_t> values, claimed;
    std::map<const void*, std::vector<ICell*>> spans;
    int recalculations = 0;

    void Start() override {}
    void Tick() override {}
    void ForceRecalculateTargets() override { ++recalculations; }
    // One object plays the system, the cache and the tracker, so both accessors return itself and
    // a test can inspect everything in one place.
    TVE::ITargetsTracker& TargetsTracker() override { return *this; }
    TVE::IAvailableTargetsCache& AvailableTargetsCache() override { return *this; }
    // Throws so that a test fails at once if picking ever goes through the searcher, which this
    // fake does not model.
    TVE::ITargetSearcher& TargetSearcher() override { throw std::logic_error("not used"); }

    std::shared_ptr<const TVE::TargetCellInfo> GetTargetCellInfo(const ICell* cell) override {
        const auto it = values.find(cell);
        // A cell without an entry gives null and is no target at all, whereas an entry of 0 gives
        // a target worth 0. The tests that count valid cells depend on this difference.
        if (it == values.end()) return nullptr;
        return std::make_shared<TVE::TargetCellInfo>(const_cast<ICell*>(cell), it->second);
    }
    std::shared_ptr<const TVE::TargetCellInfo> GetPriorityValidTargetCellInfo() override { return nullptr; }
    void RecalculateAvailableTargets() override {}

    void Add(IPiece*, ICell*) override {}
    void AddSpan(const void* owner, const std::vector<ICell*>& cells) override {
        // An owner may hold one span at a time. The throw comes before any count changes, so a
        // refused claim leaves the counts as they were.
        if (spans.contains(owner)) throw std::logic_error("The source piece already owns a target span.");
        spans[owner] = cells;
        for (ICell* c : cells)
            ++claimed[c];
    }
    void Update(IPiece*, ICell*) override {}
    void Remove(IPiece*) override {}
    bool HasTarget(IPiece*) const override { return false; }
    TVE::ValueEvaluatorTarget Get(IPiece*) const override { return {}; }
    bool IsCellTargetable(const ICell*) const override { return true; }
    // Lowers the counts without asking whether the owner held a span. A double removal would
    // therefore show as -1, which the test that releases twice would notice.
    void RemoveSpan(const void* owner, const std::vector<ICell*>& cells) override {
        spans.erase(owner);
        for (ICell* c : cells)
            --claimed[c];
    }
    std::int32_t GetTargetedCount(const ICell* cell) const override {
        const auto it = claimed.find(cell);
        return it == claimed.end() ? 0 : it->second;
    }
};

// A single-cell blast, so that each placement is one cell.
std::shared_ptr<FireballSettings> SingleCellBlast() {
    auto s = std::make_shared<FireballSettings>();
    s->blastFormation->formation.coords = {Coord(0, 0)};
    return s;
}

// Members are built in the order they are declared, and the later ones use the earlier: the
// evaluator gets the board's cells, the targets and the settings, and the picker gets the
// evaluator. Keep this order when adding members.
struct Picking {
    ElementBoard b;
    FakeTargets targets;
    std::shared_ptr<FireballSettings> settings;
    FireballTargetEvaluator evaluator;
    FireballTargetPicker picker;
    // The evaluator is given the settings member, because the parameter s has already been moved
    // from by then.
    Picking(std::vector<std::string> rows, std::shared_ptr<FireballSettings> s, int seed = 1)
        : b(std::move(rows), {{'n', {"n"}}, {'W', {"Wall"}}}), settings(std::move(s)),
          evaluator(b.board->Cells(), targets, targets, settings),
          picker(evaluator, targets, std::make_shared<KorvaneModules::Random::SeededRandom>(seed)) {}
    void Value(int x, int y, int v) { targets.values[b.board->Cells().Get(Coord(x, y))] = v; }
};

TEST(FireballTargetPicker, EqualValuesPreferMoreCellsThenTheSeedDecides) {
    auto wide = std::make_shared<FireballSettings>();
    // The blast covers its own cell and the right neighbour. Placed on (2, 0) it also covers (3,
    // 0), but that cell has no value set and does not count.
    wide->blastFormation->formation.coords = {Coord(0, 0), Coord(1, 0)};
    Picking p({"nnn."}, wide);
    // (0,0): 5 + 0 on two cells; (2,0): 5 alone; (1,0): 0 + 5 on two cells.
    p.Value(0, 0, 5);
    p.Value(1, 0, 0);
    p.Value(2, 0, 5);
    // An ordinary piece plays the fireball here, as the claim only needs a piece to belong to.
    IPiece* fireball = p.b.Create("n", Coord(3, 0));
    const auto target = p.picker.PickTarget(fireball);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Value(), 5);
    EXPECT_EQ(target->ValidTargetCount(), 2);
    // Two placements tie on both value and number of cells, so either is right.
    EXPECT_TRUE(target->PrimaryCoord() == Coord(0, 0) || target->PrimaryCoord() == Coord(1, 0));
    EXPECT_EQ(p.targets.recalculations, 1);

    std::vector<Coord> chosen;
    // Seeds 7 and 14 run twice each on fresh boards, which puts equal seeds side by side in
    // chosen. Different seeds are not compared, since with two candidates they may well agree.
    for (int seed = 1; seed <= 2; ++seed)
        for (int run = 0; run < 2; ++run) {
            Picking again({"nnn."}, wide, seed * 7);
            again.Value(0, 0, 5);
            again.Value(1, 0, 0);
            again.Value(2, 0, 5);
            chosen.push_back(again.picker.PickTarget(again.b.Create("n", Coord(3, 0)))->PrimaryCoord());
        }
    EXPECT_EQ(chosen[0], chosen[1]) << "the same seed repeats the choice";
    EXPECT_EQ(chosen[2], chosen[3]);
}

TEST(FireballTargetPicker, AReservationSendsTheNextFireballElsewhereUntilReleased) {
    Picking p({"nnn"}, SingleCellBlast());
    p.Value(0, 0, 3);
    p.Value(1, 0, 1);
    p.Value(2, 0, 3);
    IPiece* first = p.b.At(0, 0);
    IPiece* second = p.b.At(1, 0);
    // Two cells are worth 3. The first pick claims one of them, so the second must go to the
    // other, not to the same cell again and not to the one worth 1.
    const auto a = p.picker.PickTarget(first);
    const auto b = p.picker.PickTarget(second);
    EXPECT_NE(a->PrimaryCoord(), b->PrimaryCoord());
    EXPECT_EQ(b->Value(), 3);
    EXPECT_THROW(p.picker.PickTarget(first), std::logic_error) << "each fireball picks once";
    p.picker.ReleasePiece(first);
    p.picker.ReleasePiece(first); // a second release finds no record
    EXPECT_FALSE(p.targets.spans.contains(first));
    // The count must be 0 and not -1: the second release may not lower it again.
    EXPECT_EQ(p.targets.GetTargetedCount(a->PrimaryCell()), 0);
    EXPECT_EQ(p.targets.GetTargetedCount(b->PrimaryCell()), 1);
}

TEST(FireballTargetEvaluator, APieceOnSeveralCellsCountsOnce) {
    auto square = std::make_shared<FireballSettings>();
    square->blastFormation->formation.coords = {Coord(0, 0), Coord(1, 0), Coord(0, 1), Coord(1, 1)};
    Picking p({"..", "W."}, square);
    ASSERT_TRUE(p.b.Ready());
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            p.Value(x, y, 4);
    // All four cells carry 4, but they belong to one wall, so the blast counts one target worth 4
    // and not four worth 16.
    const auto target = p.evaluator.GetFireballTargetWithPrimaryCoord(Coord(0, 0));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->ValidTargetCount(), 1);
    EXPECT_EQ(target->Value(), 4);
}

TEST(FireballTargetEvaluator, APlacementOverNothingIsWorthNothingAndCentresOnItsCell) {
    Picking p({"n..", "..."}, std::make_shared<FireballSettings>());
    // The default blast reaches one cell in each direction. Around (2, 0) it covers columns 1 to
    // 3, so the value at (0, 1) is out of reach; the placement exists but is worth 0.
    p.Value(0, 1, 9);
    const auto empty = p.evaluator.GetFireballTargetWithPrimaryCoord(Coord(2, 0));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Value(), 0);
    EXPECT_EQ(empty->ValidTargetCount(), 0);
    // Part of this blast lies off the board, yet the centre stays on the primary cell and is not
    // averaged from the cells that remain.
    EXPECT_FLOAT_EQ(empty->CenterPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(empty->CenterPosition().y, 0.0f);
    EXPECT_EQ(p.evaluator.GetTargets().size(), 6u) << "every enabled cell yields a placement";
    // Off the board there is no placement at all, so the result is null, unlike the worthless
    // placement above.
    EXPECT_EQ(p.evaluator.GetFireballTargetWithPrimaryCoord(Coord(5, 5)), nullptr);
}

// ---- the furnace on a board -------------------------------------------------------------------

TEST(Furnace, LosesHitPointsPerHitNeverBelowZero) {
    struct Case {
        int hp;
        std::vector<int> damages;
        int expectedHp;
        int changes;
        bool breaks;
    };
    // The third case takes 2 from a furnace with 1 left, and the last one hits for 0, which must
    // raise no change.
    const Case cases[] = {
        {3, {1, 1}, 1, 2, false},
        {3, {1, 1, 1}, 0, 3, true},
        {1, {2}, 0, 1, true},
        {2, {0}, 2, 0, false},
    };
    for (const Case& c : cases) {
        ElementBoard b({"nn..", "nnF."}, {{'n', {"n"}}, {'F', {"Furnace", FurnaceWith(c.hp)}}});
        ASSERT_TRUE(b.Ready());
        IPiece* furnace = b.At(2, 0);
        ASSERT_NE(furnace, nullptr);
        // Read again after the hits; the test calls no Ticks in between, so a dying furnace has
        // not been taken away yet.
        auto* state = furnace->GetState<FurnaceState>();
        std::vector<std::pair<int, int>> changes;
        auto heard = state->HitPointsChanged().Subscribe(
            [&](std::int32_t before, std::int32_t after) { changes.emplace_back(before, after); });
        for (int damage : c.damages)
            b.HitPiece(furnace, damage);
        EXPECT_EQ(state->HitPoints(), c.expectedHp) << c.hp;
        ASSERT_EQ(static_cast<int>(changes.size()), c.changes) << c.hp;
        // The pair reuses the event's own first value, so this compares only the new hit points
        // with the expected ones.
        if (!changes.empty()) EXPECT_EQ(changes.back(), std::make_pair(changes.back().first, c.expectedHp));
        if (c.hp == 1) EXPECT_EQ(changes.front(), std::make_pair(1, 0)) << "clamped at 0, raised once";
        EXPECT_EQ(furnace->IsDying(), c.breaks) << c.hp;
    }
}

TEST(Furnace, AnAllHealthHitEmptiesItAtOnce) {
    ElementBoard b({"nn..", "nnF."}, {{'n', {"n"}}, {'F', {"Furnace", FurnaceWith(6)}}});
    ASSERT_TRUE(b.Ready());
    IPiece* furnace = b.At(2, 0);
    const AllHealthAttackDamage hammer;
    HitInfo hit;
    hit.piece = furnace;
    // A damage of 1 alone would leave 5 of the 6 hit points; it is the attack damage object that
    // makes the hit take them all.
    hit.damage = 1;
    hit.attackInfo.hitType = HitType::Power;
    // The hit stores only a pointer, so hammer has to outlive the call below.
    hit.attackInfo.attackDamage = &hammer;
    // The name is spelled out because both the namespace and the class inside it are called
    // Furnace, and the using directives above make the short form ambiguous.
    BoardEngine::Furnace::Furnace::OnPieceWasHit(*furnace, hit);
    EXPECT_EQ(furnace->GetState<FurnaceState>()->HitPoints(), 0);
    EXPECT_TRUE(furnace->IsDying());
}

TEST(Furnace, BreaksIntoThreeFireballsLaunchedInTurnAndIsRemovedAfterTheWait) {
    ElementBoard b({"nnnnn", "nnnnn", "nn..n", "nnF.n"}, {{'n', {"n"}}, {'F', {"Furnace", FurnaceWith(1)}}});
    ASSERT_TRUE(b.Ready());
    IPiece* furnace = b.At(2, 0);
    int furnaceGoneAt = -1, tick = 0;
    // The furnace owns the subscription, so the handler stays connected without a local variable.
    // It captures tick by reference and so records the value the loop has reached at the removal.
    furnace->Own(furnace->Removed().Subscribe([&] { furnaceGoneAt = tick; }));
    b.HitPiece(furnace);
    // The fireballs must exist as soon as the hit returns, before any tick has run.
    const std::vector<IPiece*> fireballs = Fireballs(b);
    ASSERT_EQ(fireballs.size(), 3u);
    std::vector<FireballMovementState*> states;
    for (IPiece* f : fireballs) {
        EXPECT_EQ(f->Cell(), nullptr) << "fireballs fly off the grid";
        states.push_back(f->Busyness().Get<FireballMovementState>());
        ASSERT_NE(states.back(), nullptr);
        EXPECT_TRUE(states.back()->IsPreparingForLaunch);
    }
    std::vector<int> launchedAt(3, -1), landedAt(3, -1);
    // 7 s cover the last launch at 0.4 s, the 5 s of flight and the death after it. The loop
    // advances the outer tick because the removal handler reads that variable.
    for (tick = 1; tick <= 7 * kTicksPerSecond; ++tick) {
        b.Ticks(1);
        for (std::size_t i = 0; i < states.size(); ++i) {
            // The order of each condition matters: once both ticks are recorded, the && no longer
            // touches the state, which may be gone with its fireball.
            if (launchedAt[i] < 0 && !states[i]->IsPreparingForLaunch) launchedAt[i] = tick;
            if (landedAt[i] < 0 && states[i]->IsTargetReached()) landedAt[i] = tick;
        }
    }
    // To the tick of the board clock's own count of waits.
    EXPECT_NEAR(launchedAt[0], 10, 1) << "0.2 s after the break";
    EXPECT_NEAR(launchedAt[1], 15, 1) << "0.3 s";
    EXPECT_NEAR(launchedAt[2], 20, 1) << "0.4 s";
    // Launch and landing are read in the same way in the same loop, so an offset in the start
    // cancels out and the difference can be exact: 5 x 50 = 250 ticks.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(landedAt[i] - launchedAt[i], 5 * kTicksPerSecond) << "5 s of flight";
    // The 0.9 s wait, then the death flow's own steps of collecting and removing it.
    EXPECT_GE(furnaceGoneAt, 45);
    EXPECT_LE(furnaceGoneAt, 47);
    EXPECT_TRUE(Fireballs(b).empty()) << "every fireball died on arrival";
}

TEST(Furnace, FireballsHoldDisjointClaimsWhileInFlightAndGiveThemBackOnLanding) {
    ElementBoard b({"nnnnnnn", "nnnnnnn", "nnnnnnn", "nnnnnnn", "nnnnnnn", "nn..nnn", "nnF.nnn"},
                   {{'n', {"n"}}, {'F', {"Furnace", FurnaceWith(1)}}});
    ASSERT_TRUE(b.Ready());
    auto* evaluation = b.board->GetSystem<TVE::ITargetEvaluationSystem>();
    ASSERT_NE(evaluation, nullptr);
    const TVE::ITargetsTracker& tracker = evaluation->TargetsTracker();
    PieceTrackingListFactory lists(b.board->Pieces(), b.board->Cells());
    // The same list counts furnaces and flying fireballs, so it has to stay true without a gap
    // when the one turns into the others.
    const TVE::FurnacePieceTrackingList tracked(lists);
    EXPECT_TRUE(tracked.IsPieceOnBoard()) << "the furnace itself";
    b.HitPiece(b.At(2, 0));
    std::vector<FireballMovementState*> states; // each valid until its fireball lands
    for (IPiece* f : Fireballs(b))
        states.push_back(f->Busyness().Get<FireballMovementState>());
    ASSERT_EQ(states.size(), 3u);
    std::vector<std::shared_ptr<const IFireballTarget>> targets(3);
    std::vector<int> landedAt(3, -1);
    int tick = 0;
    auto heard = b.board->GetSystem<FurnaceSystem>()->MovementRunner().OnFireballReachTarget().Subscribe(
        [&](FireballMovementState& state) {
            // The index is used as a position in landedAt, which must match the order in which
            // Fireballs listed the pieces, since states and targets are indexed alike.
            landedAt[static_cast<std::size_t>(state.FireballIndex())] = tick;
        });
    std::vector<ICell*> cells;
    b.board->Cells().Iterate(CellsFilter::OnlyEnabledCells, cells);
    for (tick = 1; tick <= 7 * kTicksPerSecond; ++tick) {
        b.Ticks(1);
        bool anyFlying = false;
        std::map<const ICell*, int> expected; // one claim per fireball in flight whose blast covers it
        for (std::size_t i = 0; i < states.size(); ++i) {
            // After the announced landing the state may no longer exist, so this check has to come
            // before any use of states[i].
            if (landedAt[i] >= 0) continue;
            // Its claim stands until the landing is announced, a tick after it reached its target.
            anyFlying = anyFlying || !states[i]->IsTargetReached();
            // The target is held by shared pointer from the first tick it is seen, so its cells
            // can still be compared after the fireball is gone. Until then it is null and no claim
            // is expected.
            if (targets[i] == nullptr) targets[i] = states[i]->Target;
            if (targets[i] != nullptr)
                for (ICell* cell : targets[i]->GetAllTargetCells())
                    ++expected[cell];
        }
        for (ICell* cell : cells) {
            const auto it = expected.find(cell);
            // Compared for each enabled cell in each tick, so a claim left behind and one given
            // back too early both fail in the tick where they occur.
            ASSERT_EQ(tracker.GetTargetedCount(cell), it == expected.end() ? 0 : it->second)
                << cell->coord().ToString() << " at tick " << tick;
        }
        // This turns false a tick before the last claim goes: a fireball stops counting when it
        // reaches its target, while its claim waits for the announcement.
        ASSERT_EQ(tracked.IsPieceOnBoard(), anyFlying) << "tick " << tick;
    }
    // Each fireball picked while the others' claims stood, so no cell is aimed at twice.
    std::map<const ICell*, int> owners;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        ASSERT_NE(targets[i], nullptr);
        EXPECT_GE(landedAt[i], 0);
        EXPECT_GT(targets[i]->ValidTargetCount(), 0);
        // A cell new to owners starts at 0, so the first blast makes it 1 and a second blast over
        // the same cell would make it 2.
        for (ICell* cell : targets[i]->GetAllTargetCells())
            EXPECT_EQ(++owners[cell], 1) << cell->coord().ToString();
    }
}

TEST(FurnacePieceTrackingList, AFireballCountsFromItsCreationUntilItLandsNotWhileItsBlastRuns) {
    ElementBoard b({"nnn", "nnn"}, {{'n', {"n"}}});
    ASSERT_TRUE(b.Ready());
    PieceTrackingListFactory lists(b.board->Pieces(), b.board->Cells());
    const TVE::FurnacePieceTrackingList tracked(lists);
    IPiece* fireball = b.board->Pieces().CreatePieceWithNoPosition("Fireball");
    EXPECT_FALSE(tracked.IsPieceOnBoard()) << "no flight yet";
    auto state = std::make_shared<FireballMovementState>(fireball, 0, Engine::Vector2(1, 0), 1,
                                                         std::make_shared<FireballSettings>(), nullptr);
    // The piece and the test share this state object, so the changes made below are what the list
    // sees. No ticks run; each stage of the flight is set by hand.
    fireball->Busyness().Set(state);
    EXPECT_TRUE(tracked.IsPieceOnBoard()) << "waiting for its launch";
    state->IsPreparingForLaunch = false;
    EXPECT_TRUE(tracked.IsPieceOnBoard()) << "flying";
    state->SetTargetReached();
    EXPECT_FALSE(tracked.IsPieceOnBoard()) << "landed, though still a piece";
}

// The pieces standing on rows `fromRow` and up.
std::vector<IPiece*> PiecesFrom(const ElementBoard& b, int fromRow) {
    // Callers collect these before anything breaks, to tell the pieces that started above from the
    // rest. Empty cells are left out, so the list holds no null.
    std::vector<IPiece*> found;
    for (int y = fromRow; y < b.board->Cells().Rows(); ++y)
        for (int x = 0; x < b.board->Cells().Columns(); ++x)
            if (IPiece* piece = b.At(x, y)) found.push_back(piece);
    return found;
}

// The tick at which one of `fallers` first stands in one of `cells`; -1 when none did in `ticks`.
int FirstFallInto(ElementBoard& b, const std::vector<Coord>& cells, const std::vector<IPiece*>& fallers,
                  int ticks) {
    // Ticks before it looks, so the earliest answer is 1. An empty cell gives null, which is not
    // among the fallers and so does not count as an arrival.
    for (int tick = 1; tick <= ticks; ++tick) {
        b.Ticks(1);
        for (const Coord c : cells)
            if (std::find(fallers.begin(), fallers.end(), b.At(c.x, c.y)) != fallers.end()) return tick;
    }
    return -1;
}

TEST(Furnace, GravityMovesNothingIntoTheBrokenFurnacesCellsUntilItsWaitIsOver) {
    // The furnace at (1, 0) fills the block up to (2, 1), so the eight pieces in rows 2 and 3 are
    // the possible fallers.
    ElementBoard b({"nnnn", "nnnn", "n..n", "nF.n"}, {{'n', {"n"}}, {'F', {"Furnace", FurnaceWith(1)}}});
    ASSERT_TRUE(b.Ready());
    const std::vector<IPiece*> above = PiecesFrom(b, 2);
    b.HitPiece(b.At(1, 0));
    ASSERT_EQ(b.At(1, 0), nullptr) << "the furnace leaves its cells at once";
    const int fell =
        FirstFallInto(b, {Coord(1, 0), Coord(2, 0), Coord(1, 1), Coord(2, 1)}, above, 2 * kTicksPerSecond);
    EXPECT_GE(fell, 45) << "0.9 s over all four cells";
    // The upper bound shows that the hold ends: 45 ticks of waiting leave up to 15 for the pieces
    // to start falling and reach the cells.
    EXPECT_LE(fell, 60) << "and then the column falls";
}

TEST(Fireball, GravityMovesNothingIntoTheBlastsCellsWhileTheyAreBlocked) {
    struct Case {
        float blockSeconds;
        int atLeast, atMost;
    };
    // Without a hold the column falls in at once, into cells the blast has yet to reach.
    int unheld = -1;
    // The case without a hold comes first because it sets unheld for the other two. 0.6 s is 30
    // ticks; 0.27 s is 13.5, so the bound is the next whole tick, 14.
    for (const Case& c : {Case{0.0f, 1, 5}, Case{0.6f, 30, 50}, Case{0.27f, 14, 50}}) {
        ElementBoard b({"nnn", "nnn", "nnn", "nnn", "nnn", "nnn"}, {{'n', {"n"}}});
        ASSERT_TRUE(b.Ready());
        auto settings = std::make_shared<FireballSettings>();
        settings->blockGravityDuration = c.blockSeconds;
        // The flight is skipped: the fireball is given a state that already has its target and has
        // landed, so Die leads straight to the blast.
        IPiece* fireball = b.board->Pieces().CreatePieceWithNoPosition("Fireball");
        auto state =
            std::make_shared<FireballMovementState>(fireball, 0, Engine::Vector2(1, 0), 5, settings, nullptr);
        ICell* impact = b.board->Cells().Get(Coord(1, 1));
        // The nine offsets around (1, 1) cover rows 0 to 2 completely, which leaves the nine
        // pieces of rows 3 to 5 as fallers.
        std::vector<ICell*> covered;
        for (const Coord offset : settings->BlastFormation().Formation().Coords())
            covered.push_back(b.board->Cells().Get(Coord(1 + offset.x, 1 + offset.y)));
        state->Target = std::make_shared<FireballTarget>(9, impact, covered);
        state->SetTargetReached();
        fireball->Busyness().Set(state);
        const std::vector<IPiece*> above = PiecesFrom(b, 3);
        fireball->Die();
        std::vector<Coord> blast;
        for (ICell* cell : covered)
            blast.push_back(cell->coord());
        const int fell = FirstFallInto(b, blast, above, kTicksPerSecond);
        if (c.blockSeconds == 0.0f) unheld = fell;
        EXPECT_GE(fell, c.atLeast) << c.blockSeconds;
        EXPECT_LE(fell, c.atMost) << c.blockSeconds;
        // Without a hold, pieces fall in while the blast is still spreading and may be taken too,
        // so the count below is not fixed for this case.
        if (c.blockSeconds == 0.0f) continue;
        EXPECT_GT(fell, unheld) << c.blockSeconds;
        // 18 pieces less the 9 covered leave 9; fewer would mean that the blast also caught pieces
        // falling in.
        EXPECT_EQ(b.Count("n"), 9) << c.blockSeconds << ": the blast took the nine it covers, no more";
    }
}

TEST(Fireball, WithoutATargetItGoesOutWithoutABlast) {
    ElementBoard b({"nnn", "nnn"}, {{'n', {"n"}}});
    ASSERT_TRUE(b.Ready());
    IPiece* fireball = b.board->Pieces().CreatePieceWithNoPosition("Fireball");
    auto* system = b.board->GetSystem<FurnaceSystem>();
    ASSERT_NE(system, nullptr);
    int reached = 0;
    auto heard = system->MovementRunner().OnFireballReachTarget().Subscribe(
        [&](FireballMovementState&) { ++reached; });
    const auto* component = fireball->Definition().GetComponent<Fireball>();
    std::vector<Fibers::Routine> routines;
    // The callback yields no target. The landing must still be announced once, and the fireball
    // must be gone within the 50 ticks run below, although a normal flight takes 250.
    routines.push_back(component->RunFireball(
        fireball, [] { return nullptr; }, 0, Coord(1, 0)));
    system->RunFireballsParallel(std::move(routines));
    b.Ticks(kTicksPerSecond);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(Fireballs(b).empty());
    EXPECT_EQ(b.Count("n"), 6) << "no blast";
}

TEST(FurnaceState, LevelRecordsReadTheirHitPointsAndRefuseHostileOnes) {
    ElementBoard b({"..", "F."}, {{'F', {"Furnace", FurnaceWith(4)}}});
    ASSERT_TRUE(b.Ready());
    EXPECT_EQ(b.At(0, 0)->GetState<FurnaceState>()->HitPoints(), 4);
    // Negative, too large, fractional, and not a number. The values are pasted in as raw JSON, so
    // the last one brings its own quotes.
    for (const char* hp : {"-1", "1000000", "2.5", "\"six\""}) {
        const std::string text =
            R"({"_type_":"Lvl","sd":{},"bd":{"width":1,"height":1,"cells":[{"x":0,"y":0}],)"
            R"("pcs":[{"x":0,"y":0,"id":"Furnace","sd":[{"_type_":"FurnaceState","hp":)" +
            std::string(hp) + "}]}]}}";
        // A new capture for each value keeps an error logged for an earlier one from satisfying
        // the check below.
        TestSupport::LogCapture log;
        // One bad record refuses the whole level: the result is null, not a level with a corrected
        // or omitted furnace.
        EXPECT_EQ(BoardDataCodec::DecodeLevelData(text), nullptr) << hp;
        EXPECT_FALSE(log.Errors().empty()) << hp;
    }
}

} // namespace
} // namespace FurnaceTest
