/*
 * Tests the lightning booster in three layers: the picker that scores and reserves targets, the
 * whole use on a board, and the reading of settings. One fake stands in for target evaluation in
 * the first two; it answers with cell values the test sets and records every span claimed or
 * released. `PickerBoard` hands that fake straight to a picker, while `StormBoard` installs it as
 * a board system and drives a use by alternating board ticks and fiber steps. A listener may play
 * the view: it receives each strike request, applies the impact and completes the presentation.
 * Without one, the use goes on by itself.
 */
#include "BuildPaths.h"
#include "base/random/SeededRandom.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterLightning.h"
#include "board/rules/boosters/LightningSettings.h"
#include "board/rules/boosters/LightningTargetPicker.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/storage/Resources.h"
#include "tests/board/rules/boosters/BoosterFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/BoardTestHarness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace LightningTest {

using namespace BoardEngine;
using namespace BoardEngine::Lightning;
using namespace BoardEngine::TargetValueEvaluation;
using BoosterTestSupport::BoostBoard;

// Orders by x, then y, to give the maps a strict order. This is not the board's own order, which
// goes row by row, so it must not be used to predict a draw.
struct CoordLess {
    bool operator()(Coord a, Coord b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};
using CoordMap = std::map<Coord, std::int32_t, CoordLess>;

// Cell values the test sets, and span claims kept as the board's tracker keeps them.
class ValuedCells final : public ITargetEvaluationSystem,
                          public IAvailableTargetsCache,
                          public ITargetsTracker {
public:
    CoordMap values; // absent: no target
    // Cells that give no target info even when `values` has an entry for them.
    std::vector<Coord> uncached;
    // Cells that keep their value and info but are refused by `IsCellTargetable`.
    std::vector<Coord> untargetable;
    // Attackers the test places by hand; they are added to the claims made through `AddSpan`.
    CoordMap claimsByOthers;
    std::int32_t recalculations = 0;
    // A history: an entry stays here and in `spans` after its release. Spans still held are in
    // `live_`.
    std::vector<const void*> spanOwners;
    std::vector<std::vector<Coord>> spans;
    std::int32_t releases = 0;

    void Start() override {}
    void Tick() override {}
    // Only counted. The values stay as the test set them, also after pieces are destroyed.
    void ForceRecalculateTargets() override { ++recalculations; }
    ITargetsTracker& TargetsTracker() override { return *this; }
    IAvailableTargetsCache& AvailableTargetsCache() override { return *this; }
    // Throws so that a use of the searcher fails the test instead of passing on a made-up answer.
    ITargetSearcher& TargetSearcher() override { throw std::logic_error("not used"); }

    std::shared_ptr<const TargetCellInfo> GetTargetCellInfo(const ICell* cell) override {
        // Comes before the value lookup, so a cell listed as uncached wins over its own value.
        if (std::find(uncached.begin(), uncached.end(), cell->coord()) != uncached.end()) return nullptr;
        const auto it = values.find(cell->coord());
        if (it == values.end()) return nullptr;
        return std::make_shared<TargetCellInfo>(const_cast<ICell*>(cell), it->second);
    }
    std::shared_ptr<const TargetCellInfo> GetPriorityValidTargetCellInfo() override { return nullptr; }
    void RecalculateAvailableTargets() override {}

    void Add(IPiece*, ICell*) override {}
    void AddSpan(const void* owner, const std::vector<ICell*>& cells) override {
        // Refused before anything is recorded, so a second claim by a live owner leaves counts and
        // histories as they were.
        if (std::find(live_.begin(), live_.end(), owner) != live_.end())
            throw std::runtime_error("The source piece already owns a target span.");
        live_.push_back(owner);
        spanOwners.push_back(owner);
        std::vector<Coord> coords;
        for (const ICell* cell : cells) {
            coords.push_back(cell->coord());
            // Counted once per entry: a cell listed twice in a span counts as two claims.
            ++claimed_[cell->coord()];
        }
        spans.push_back(coords);
    }
    void Update(IPiece*, ICell*) override {}
    void Remove(IPiece*) override {}
    bool HasTarget(IPiece*) const override { return false; }
    ValueEvaluatorTarget Get(IPiece*) const override { return ValueEvaluatorTarget(nullptr, Coord::Zero); }
    bool IsCellTargetable(const ICell* cell) const override {
        return std::find(untargetable.begin(), untargetable.end(), cell->coord()) == untargetable.end();
    }
    void RemoveSpan(const void* owner, const std::vector<ICell*>& cells) override {
        const auto it = std::find(live_.begin(), live_.end(), owner);
        // An owner with no live span is ignored, so a repeated release neither lowers the counts
        // twice nor adds to `releases`. The cells must be those given to `AddSpan`, or the counts
        // drift.
        if (it == live_.end()) return;
        live_.erase(it);
        ++releases;
        for (const ICell* cell : cells)
            --claimed_[cell->coord()];
    }
    std::int32_t GetTargetedCount(const ICell* cell) const override {
        std::int32_t count = 0;
        // Looked up with `find` because `operator[]` would insert and can't be used in a const
        // method. Three claims by others and one own span on a cell give 4.
        if (const auto it = claimsByOthers.find(cell->coord()); it != claimsByOthers.end())
            count += it->second;
        if (const auto it = claimed_.find(cell->coord()); it != claimed_.end()) count += it->second;
        return count;
    }
    std::int32_t LiveSpans() const { return static_cast<std::int32_t>(live_.size()); }

private:
    std::vector<const void*> live_;
    CoordMap claimed_;
};

// The coordinates are offsets from the cell the formation is laid on: {1, 0} laid at (2, 2) means
// (3, 2).
CoordFormation4x4 Formation(std::vector<Coord> coords) {
    CoordFormation4x4 formation;
    formation.coords = std::move(coords);
    return formation;
}

// A board of plain pieces whose targets the test values.
struct PickerBoard {
    explicit PickerBoard(std::int32_t columns = 5, std::int32_t rows = 5, bool ignoreNegative = true,
                         std::int32_t seed = 7)
        : b(columns, rows), random(seed) {
        b.FillWith("n");
        // The fake is passed twice, once for the cell values and once for the claims. The picker
        // is declared after the board, the fake and the random stream it works on, so it is
        // destroyed before them.
        picker = std::make_unique<LightningTargetPicker>(b.board->Cells(), targets, targets, random,
                                                         ignoreNegative);
    }
    ICell* Cell(Coord at) const { return b.board->Cells().Get(at); }

    BoostBoard b;
    ValuedCells targets;
    KorvaneModules::Random::SeededRandom random;
    std::unique_ptr<LightningTargetPicker> picker;
    // Only the addresses are used, as eight distinct owners; the numbers are never read.
    int owners[8] = {};
};

// ---- the picker -------------------------------------------------------------------------------

TEST(LightningTargetPicker, AtEqualValueMoreCountedCellsWinAndTheWinnerIsReserved) {
    PickerBoard p;
    // A plus laid at (1, 1) is worth 10 over 5 cells; laid at (3, 3) it is worth 10 over 3.
    for (Coord at : {Coord(1, 1), Coord(0, 1), Coord(2, 1), Coord(1, 0), Coord(1, 2)})
        p.targets.values[at] = 2;
    p.targets.values[Coord(3, 3)] = 4;
    p.targets.values[Coord(4, 3)] = 3;
    p.targets.values[Coord(3, 4)] = 3;
    const auto plus = Formation({{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}});
    // Scoring alone reserves nothing: the single owner found further down comes from `PickTarget`.
    // Here the middle gives 4 and two arms give 3 each, while the two arms without a value are not
    // counted.
    const auto fewer = p.picker->EvaluateTarget(p.Cell(Coord(3, 3)), plus);
    ASSERT_TRUE(fewer.has_value());
    EXPECT_EQ(fewer->Value(), 10);
    EXPECT_EQ(fewer->ValidTargetCount(), 3);
    // Laid at (4, 4), the middle has no value and two arms leave the 5x5 grid. What is left is (3,
    // 4) and (4, 3), worth 3 + 3 = 6, listed in the order of the formation's offsets.
    const auto corner = p.picker->EvaluateTarget(p.Cell(Coord(4, 4)), plus);
    EXPECT_EQ(corner->Value(), 6);
    EXPECT_EQ(corner->GetAllTargetCoords(), (std::vector<Coord>{Coord(3, 4), Coord(4, 3)}))
        << "offsets off the grid are skipped";

    // Both best placements are worth 10, so the count decides, 5 against 3, and no draw is needed.
    const auto target = p.picker->PickTarget(&plus, &p.owners[0]);
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->PrimaryCoord(), Coord(1, 1));
    EXPECT_EQ(target->Value(), 10);
    EXPECT_EQ(target->ValidTargetCount(), 5);
    EXPECT_EQ(target->GetAllTargetCoords(),
              (std::vector<Coord>{Coord(1, 1), Coord(0, 1), Coord(2, 1), Coord(1, 0), Coord(1, 2)}));
    EXPECT_EQ(target->GetCenterPosition().x, 1.0f);
    EXPECT_EQ(target->GetCenterPosition().y, 1.0f);
    ASSERT_EQ(p.targets.spanOwners, std::vector<const void*>{&p.owners[0]});
    EXPECT_THROW(p.picker->ReserveSpan(*target, &p.owners[0]), std::runtime_error) << "one span per owner";
    // The second release finds no live span and is given no target; it must pass without an
    // exception.
    p.picker->ReleaseSpan(&p.owners[0], &*target);
    p.picker->ReleaseSpan(&p.owners[0], nullptr);
    EXPECT_EQ(p.targets.LiveSpans(), 0);
}

// Worked through, the cells are worth 5 - 0 = 5, 1 - 3 = -2 and 2 - 2 = 0. With negatives ignored
// the sum is 5, otherwise 3. The count is 3 both times, so a cell whose negative value is dropped
// still counts as a target.
TEST(LightningTargetPicker, CellsAimedAtAreWorthTheirValueLessTheAttackers) {
    struct Case {
        bool ignoreNegative;
        std::int32_t expected;
    };
    for (const Case& c : {Case{true, 5}, Case{false, 3}}) {
        PickerBoard p(3, 1, c.ignoreNegative);
        p.targets.values = {{Coord(0, 0), 5}, {Coord(1, 0), 1}, {Coord(2, 0), 2}};
        p.targets.claimsByOthers = {{Coord(1, 0), 3}, {Coord(2, 0), 2}};
        const auto line = Formation({{0, 0}, {1, 0}, {2, 0}});
        const auto score = p.picker->EvaluateTarget(p.Cell(Coord(0, 0)), line);
        EXPECT_EQ(score->Value(), c.expected) << "ignore negative: " << c.ignoreNegative;
        EXPECT_EQ(score->ValidTargetCount(), 3);
    }
}

TEST(LightningTargetPicker, APieceCountsOnceOrUpToItsHitPointsWhenItTakesSeveralHits) {
    PickerBoard p(2, 1);
    p.targets.values = {{Coord(0, 0), 4}};
    // The same cell three times stands for a piece spread over several cells of the formation.
    const auto thrice = Formation({{0, 0}, {0, 0}, {0, 0}});
    EXPECT_EQ(p.picker->EvaluateTarget(p.Cell(Coord(0, 0)), thrice)->ValidTargetCount(), 1);

    BoostBoard b(2, 1);
    // The first piece is only a way to reach the definition. Its successor is put after the flag
    // is set and sees it too, so the definition is shared, which is why the flag is cleared again
    // at the end.
    auto& tough = const_cast<PieceDefinition&>(
        dynamic_cast<const PieceDefinition&>(b.Put("n", Coord(0, 0))->Definition()));
    tough.multipleHitsPerScope = true;
    b.board->Pieces().Remove(b.At(Coord(0, 0)));
    // Two hit points: counted twice, not three times.
    IPiece* piece = b.Put("n", Coord(0, 0));
    piece->States().GetState<HealthState>()->SetHitPoints(2);
    ValuedCells targets;
    targets.values = {{Coord(0, 0), 4}};
    KorvaneModules::Random::SeededRandom random(1);
    LightningTargetPicker picker(b.board->Cells(), targets, targets, random, true);
    const auto score = picker.EvaluateTarget(b.board->Cells().Get(Coord(0, 0)), thrice);
    // The formation names the cell three times, but two hit points cap it at two hits, worth 2 * 4
    // = 8.
    EXPECT_EQ(score->ValidTargetCount(), 2);
    EXPECT_EQ(score->Value(), 8);
    tough.multipleHitsPerScope = false;
}

TEST(LightningTargetPicker, SkipsHolesUnvaluedUntargetableAndUncountedLayers) {
    // Declared before the board because the board is given its address and must not outlive it.
    BoardTest::DisabledSet holes;
    holes.disabled = {Coord(1, 0)};
    BoostBoard b(5, 1, nullptr, 3, BoostBoard::DefaultSetup(),
                 [&](BoostBoard& f) { f.board->Cells().RegisterDisabledCellPredicate(&holes); });
    b.Put("n", Coord(0, 0));
    b.Put("att", Coord(2, 0)); // layer 2 only: never counted
    b.Put("n", Coord(3, 0));
    b.Put("top", Coord(4, 0)); // layer 3 counts
    ValuedCells targets;
    // The hole and the uncounted layer get a value as well, so a missing value can't be what
    // leaves them out.
    for (std::int32_t x = 0; x < 5; ++x)
        targets.values[Coord(x, 0)] = 1;
    KorvaneModules::Random::SeededRandom random(1);
    LightningTargetPicker picker(b.board->Cells(), targets, targets, random, true);
    // The last offset, {5, 0}, falls off the five-column board.
    const auto row = Formation({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    EXPECT_EQ(picker.EvaluateTarget(b.board->Cells().Get(Coord(0, 0)), row)->GetAllTargetCoords(),
              (std::vector<Coord>{Coord(0, 0), Coord(3, 0), Coord(4, 0)}));
    // (3, 0) is now refused by the tracker and (4, 0) by the cache, two separate checks, though
    // both still have the value 1.
    targets.untargetable = {Coord(3, 0)};
    targets.uncached = {Coord(4, 0)};
    EXPECT_EQ(picker.EvaluateTarget(b.board->Cells().Get(Coord(0, 0)), row)->GetAllTargetCoords(),
              std::vector<Coord>{Coord(0, 0)});
    // A null cell or a null formation gives an empty result. `&random` is merely some address to
    // serve as owner.
    EXPECT_FALSE(picker.EvaluateTarget(nullptr, row).has_value());
    EXPECT_FALSE(picker.PickTarget(nullptr, &random).has_value());
}

TEST(LightningTargetPicker, TiesAreDrawnFromTheSeededStream) {
    // A board of no value ties every cell; the draw picks among them in board order (row by row
    // from the bottom), and a worthless target reserves nothing.
    struct Case {
        std::int32_t seed;
        Coord first;
        Coord second;
    };
    const auto single = Formation({{0, 0}});
    // These cells are pinned to the seeded stream, so a change in how many draws a pick makes, or
    // in the order of the candidates, changes them. On four columns (0, 3) has index 12, with
    // three full rows before it. The second pick goes on in the same stream instead of starting
    // again from the seed.
    for (const Case& c : {Case{1, Coord(3, 0), Coord(1, 0)}, Case{2, Coord(0, 3), Coord(2, 1)},
                          Case{3, Coord(0, 1), Coord(3, 2)}, Case{42, Coord(2, 2), Coord(2, 0)}}) {
        PickerBoard p(4, 4, true, c.seed);
        const auto first = p.picker->PickTarget(&single, &p.owners[0]);
        const auto second = p.picker->PickTarget(&single, &p.owners[1]);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->PrimaryCoord(), c.first) << "seed " << c.seed;
        EXPECT_EQ(second->PrimaryCoord(), c.second) << "seed " << c.seed;
        EXPECT_TRUE(p.targets.spanOwners.empty());
    }
    // Two placements of equal value and count are drawn between.
    std::vector<Coord> seen;
    // Twelve seeds have to bring up both ends of the row and neither of the two worthless cells
    // between them. The result is sorted first, since which end turns up first depends on the
    // seeds.
    for (std::int32_t seed = 1; seed <= 12; ++seed) {
        PickerBoard p(4, 1, true, seed);
        p.targets.values = {{Coord(0, 0), 3}, {Coord(3, 0), 3}};
        const auto target = p.picker->PickTarget(&single, &p.owners[0]);
        if (std::find(seen.begin(), seen.end(), target->PrimaryCoord()) == seen.end())
            seen.push_back(target->PrimaryCoord());
    }
    std::sort(seen.begin(), seen.end(), CoordLess());
    EXPECT_EQ(seen, (std::vector<Coord>{Coord(0, 0), Coord(3, 0)}));
}

// ---- the booster ------------------------------------------------------------------------------

struct StormBoard {
    // The settings go into the setup before the board is built from it. The board is given the
    // address of `disabled`, so a `StormBoard` must stay where it was made.
    StormBoard(std::shared_ptr<LightningSettings> settings, std::int32_t columns = 6, std::int32_t rows = 6,
               float step = 0.01f, const std::vector<Coord>& holes = {})
        : setup(BoostBoard::DefaultSetup()) {
        disabled.disabled = holes;
        if (settings) setup->Set(settings);
        b = std::make_unique<BoostBoard>(
            columns, rows, nullptr, 5, setup,
            [this](BoostBoard& f) {
                f.board->Cells().RegisterDisabledCellPredicate(&disabled);
                // Added as a system and then registered under the interface, so that code asking
                // the board for target evaluation gets this fake.
                targets = f.board->AddSystem(std::make_shared<ValuedCells>());
                f.board->RegisterSystemByInterfaceType<ITargetEvaluationSystem>(targets);
            },
            step);
        b->FillWith("n");
        lightning =
            dynamic_cast<BoosterLightning*>(b->boosters->Registry().TryGetBooster("BoosterLightning"));
    }

    // Runs the use to its end; answers the ticks it took.
    std::int32_t Use(std::int32_t limit = 2000) {
        // The first step starts the use before any time passes. A use that does not end stops at
        // the limit and answers that number; the extra tick after the loop is not counted.
        Fibers::Fiber fiber(b->boosters->CheckAndRunBooster("BoosterLightning", Coord(0, 0)),
                            Fibers::FiberBucket::Manual);
        fiber.Step();
        std::int32_t ticks = 0;
        while (!fiber.IsTerminated() && ticks < limit) {
            ++ticks;
            b->board->Tick();
            fiber.Step();
        }
        b->board->Tick();
        return ticks;
    }

    // Declared before the board, like the setup, so that both are still there when the board is
    // destroyed. `targets` and `lightning` only point to objects held elsewhere and end with them.
    BoardTest::DisabledSet disabled;
    std::shared_ptr<GameBoardSetupRepository> setup;
    std::unique_ptr<BoostBoard> b;
    ValuedCells* targets = nullptr;
    BoosterLightning* lightning = nullptr;
};

// Fields not set here keep the defaults of `LightningSettings`, such as the 0.27 seconds of held
// gravity that a later test counts on.
std::shared_ptr<LightningSettings> Storm(std::vector<CoordFormation4x4> formations, std::int32_t strikes = 5,
                                         float speed = 20.0f) {
    auto settings = std::make_shared<LightningSettings>();
    settings->numberOfStrikes = strikes;
    settings->strikeFormations = std::move(formations);
    settings->blastUnitsPerSecond = speed;
    return settings;
}

TEST(LightningBooster, StrikesTakeTheFormationsInTurnAndOnlyTheLastIsFinal) {
    StormBoard s(Storm({Formation({{0, 0}}), Formation({{0, 0}, {1, 0}})}));
    for (std::int32_t x = 0; x < 6; ++x)
        s.targets->values[Coord(x, 2)] = 10 - x;
    std::vector<LightningStrikeInfo> strikes;
    std::int32_t finished = 0;
    Engine::Subscription view =
        s.lightning->StrikeRequested().Subscribe([&](BoosterLightning::StrikeRequest r) {
            strikes.push_back(r->Info());
            // Called twice on purpose: a repeated impact must not bring an extra strike or a
            // second finish.
            r->ApplyImpact();
            r->ApplyImpact();
            r->CompletePresentation();
        });
    Engine::Subscription end = s.lightning->LightningFinished().Subscribe([&] { ++finished; });
    s.Use();
    ASSERT_EQ(strikes.size(), 5u);
    for (std::size_t i = 0; i < strikes.size(); ++i) {
        EXPECT_EQ(strikes[i].StrikeIndex, static_cast<std::int32_t>(i));
        // With two formations the strike index modulo 2 selects one: strikes 0, 2 and 4 hit one
        // cell, 1 and 3 hit two.
        EXPECT_EQ(strikes[i].HitCoords.size(), i % 2 == 0 ? 1u : 2u) << "formation " << i % 2;
        EXPECT_EQ(strikes[i].IsFinalStrike, i == 4);
        EXPECT_FLOAT_EQ(strikes[i].BlastUnitsPerSecond, 20.0f);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(s.targets->recalculations, 5) << "values are fresh before each pick";
    EXPECT_EQ(s.targets->LiveSpans(), 0);
    // The view subscribes anew for each use.
    EXPECT_EQ(s.lightning->StrikeRequested().Count(), 0u);
    EXPECT_EQ(s.lightning->LightningFinished().Count(), 0u);
}

TEST(LightningBooster, HitsSpreadFromThePrimaryCellAndHoldGravityBeyondEachHit) {
    struct Case {
        float speed;
        std::vector<float> delays;
    };
    // The delay is the distance beyond the first unit divided by the speed. Distances 0 and 1 give
    // no delay, the diagonal gives (1.414 - 1) / 20, about 0.021 s, and distance 2 gives (2 - 1) /
    // 20 = 0.05 s. A speed of zero must give no delay at all instead of a division by zero.
    const float diagonal = (std::sqrt(2.0f) - 1.0f) / 20.0f;
    for (const Case& c : {Case{20.0f, {0.0f, 0.0f, diagonal, 0.05f}}, Case{0.0f, {0.0f, 0.0f, 0.0f, 0.0f}}}) {
        StormBoard s(Storm({Formation({{0, 0}, {1, 0}, {1, 1}, {2, 0}})}, 1, c.speed));
        // The strike lands at (2, 2).
        s.targets->values = {{Coord(2, 2), 10}, {Coord(3, 2), 1}, {Coord(3, 3), 1}, {Coord(4, 2), 1}};
        std::int32_t ticks = 0;
        std::vector<std::pair<Coord, std::int32_t>> hits;
        // Kept outside the listener, because delayed hits arrive after it has returned.
        std::vector<Engine::Subscription> cellSubscriptions;
        Engine::Subscription tick = s.b->board->OnTicked().Subscribe([&](IGameBoard*) { ++ticks; });
        Engine::Subscription view =
            s.lightning->StrikeRequested().Subscribe([&](BoosterLightning::StrikeRequest r) {
                // Subscribed before the impact is applied, so that hits without a delay are heard
                // too.
                cellSubscriptions.push_back(r->CellHitExecuted().Subscribe(
                    [&hits, &ticks](Coord at) { hits.emplace_back(at, ticks); }));
                r->ApplyImpact();
                r->CompletePresentation();
            });
        s.Use();
        ASSERT_EQ(hits.size(), 4u) << c.speed;
        const std::vector<Coord> order = {Coord(2, 2), Coord(3, 2), Coord(3, 3), Coord(4, 2)};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(hits[i].first, order[i]);
            // Time is measured from the first hit, so the wait before the strike does not matter.
            // Hits fall on whole ticks of 0.01 s, hence a tolerance of just over one tick.
            EXPECT_NEAR(static_cast<float>(hits[i].second - hits[0].second) * 0.01f, c.delays[i], 0.011f)
                << c.speed << " " << i;
            const auto held = s.b->gravity->SecondsAt(order[i]);
            ASSERT_EQ(held.size(), 1u);
            // Each cell is held once, for its own delay plus the 0.27 s block: (4, 2) at speed 20
            // gets 0.05 + 0.27 = 0.32 s.
            EXPECT_NEAR(held[0], c.delays[i] + 0.27f, 1e-5f);
        }
    }
}

TEST(LightningBooster, FormationCellsOnHolesOrOffTheGridAreNeitherHitNorSignalled) {
    // Laid at (0, 1), the formation has a hole to its right at (1, 1) and the edge of the grid to
    // its left, so one of its three cells remains.
    StormBoard s(Storm({Formation({{0, 0}, {1, 0}, {-1, 0}})}, 1), 3, 3, 0.01f, {Coord(1, 1)});
    s.targets->values[Coord(0, 1)] = 10;
    s.targets->values[Coord(0, 0)] = 1;
    std::vector<Coord> signalled;
    std::vector<Coord> hitCoords;
    std::vector<Engine::Subscription> cellSubscriptions;
    Engine::Subscription view =
        s.lightning->StrikeRequested().Subscribe([&](BoosterLightning::StrikeRequest r) {
            hitCoords = r->Info().HitCoords;
            cellSubscriptions.push_back(
                r->CellHitExecuted().Subscribe([&signalled](Coord at) { signalled.push_back(at); }));
            r->ApplyImpact();
            r->CompletePresentation();
        });
    s.Use();
    EXPECT_EQ(hitCoords, std::vector<Coord>{Coord(0, 1)});
    EXPECT_EQ(signalled, std::vector<Coord>{Coord(0, 1)});
}

// Scoring and hitting use different sets. (1, 0) has no target info and adds nothing to the score,
// but the formation covers it, so its piece goes as well; (2, 0) lies outside and stays.
TEST(LightningBooster, EveryEnabledFormationCellIsHitAlsoTheUncountedOnes) {
    StormBoard s(Storm({Formation({{0, 0}, {1, 0}})}, 1), 3, 1);
    s.targets->values[Coord(0, 0)] = 5;
    s.targets->uncached = {Coord(1, 0)};
    s.Use();
    EXPECT_EQ(s.b->IdAt(Coord(0, 0)), "");
    EXPECT_EQ(s.b->IdAt(Coord(1, 0)), "");
    EXPECT_EQ(s.b->IdAt(Coord(2, 0)), "n");
}

TEST(LightningBooster, WithoutAViewTheUseRunsToItsEndOnItsOwn) {
    StormBoard s(Storm({Formation({{0, 0}})}, 5));
    s.targets->values = {
        {Coord(0, 0), 5}, {Coord(1, 1), 4}, {Coord(2, 2), 3}, {Coord(3, 3), 2}, {Coord(4, 4), 1}};
    std::int32_t finished = 0;
    Engine::Subscription end = s.lightning->LightningFinished().Subscribe([&] { ++finished; });
    const std::int32_t ticks = s.Use();
    EXPECT_EQ(finished, 1);
    // Five strikes of one cell each take 5 of the 36 pieces.
    EXPECT_EQ(s.b->CountOf("n"), 31);
    // Forty ticks of 0.01 s are 0.4 s for all five strikes.
    EXPECT_LT(ticks, 40) << "no frame waits for a presentation";
    EXPECT_EQ(s.targets->spans.size(), 5u);
    EXPECT_EQ(s.targets->LiveSpans(), 0);
}

TEST(LightningBooster, StrikesReserveTheirCountedCellsUntilTheirAttacksEnd) {
    StormBoard s(Storm({Formation({{0, 0}})}, 3));
    s.targets->values = {{Coord(1, 1), 5}, {Coord(4, 4), 4}, {Coord(2, 3), 3}};
    std::vector<std::int32_t> liveAtRequest;
    Engine::Subscription view =
        s.lightning->StrikeRequested().Subscribe([&](BoosterLightning::StrikeRequest r) {
            liveAtRequest.push_back(s.targets->LiveSpans());
            r->ApplyImpact();
            r->CompletePresentation();
        });
    s.Use();
    // Always one: the claim is made before the view is asked, and the previous strike's claim is
    // gone by then. The fake's values never change, so the move from 5 to 4 to 3 comes from struck
    // cells no longer counting.
    EXPECT_EQ(liveAtRequest, (std::vector<std::int32_t>{1, 1, 1}));
    EXPECT_EQ(s.targets->spans,
              (std::vector<std::vector<Coord>>{{Coord(1, 1)}, {Coord(4, 4)}, {Coord(2, 3)}}));
    // One owner a strike, each released before the next reserves: an owner's address may be reused
    // once it is freed, so the owners are counted rather than compared.
    ASSERT_EQ(s.targets->spanOwners.size(), 3u);
    EXPECT_EQ(s.targets->releases, 3);
}

TEST(LightningBooster, MissingOrEmptySettingsEndTheUseAtOnce) {
    // No settings in the setup, settings without formations, and settings with zero strikes. A
    // listener waiting for the end must still hear it exactly once, although no strike is
    // requested and all 36 pieces stay.
    for (auto settings : {std::shared_ptr<LightningSettings>(), Storm({}), Storm({Formation({{0, 0}})}, 0)}) {
        StormBoard s(settings);
        std::int32_t finished = 0;
        std::int32_t requests = 0;
        Engine::Subscription end = s.lightning->LightningFinished().Subscribe([&] { ++finished; });
        Engine::Subscription view =
            s.lightning->StrikeRequested().Subscribe([&](BoosterLightning::StrikeRequest) { ++requests; });
        s.Use();
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(requests, 0);
        EXPECT_EQ(s.b->CountOf("n"), 36);
    }
}

// ---- settings ---------------------------------------------------------------------------------

TEST(LightningSettingsJson, ReadsFormationsAndKeepsDefaultsForBadValues) {
    TestSupport::LogCapture log;
    // The refused strike count falls back to 5 while its neighbours are read. The gravity duration
    // is absent and keeps its default. The bare 3 is no formation, so two of the three entries
    // remain.
    const auto s = LightningSettings::FromJson(
        R"({"numberOfStrikes": -2, "blastUnitsPerSecond": 12, "ignoreNegativeValueCells": false,
            "strikeFormations": [{"coords": [{"x": 0, "y": 0}, {"x": 1, "y": -1}]}, 3, {"coords": []}]})");
    EXPECT_EQ(s->NumberOfStrikes(), 5);
    EXPECT_FLOAT_EQ(s->BlastUnitsPerSecond(), 12.0f);
    EXPECT_FLOAT_EQ(s->BlockGravityDuration(), 0.27f);
    EXPECT_FALSE(s->IgnoreNegativeValueCells());
    ASSERT_EQ(s->FormationCount(), 2);
    EXPECT_EQ(s->GetFormationForStrike(0)->Coords(), (std::vector<Coord>{Coord(0, 0), Coord(1, -1)}));
    // Strike 3 wraps round two formations, 3 % 2 = 1, and gets the very same object as strike 1.
    EXPECT_EQ(s->GetFormationForStrike(3), s->GetFormationForStrike(1));
    EXPECT_TRUE(log.Contains("numberOfStrikes"));
    EXPECT_TRUE(log.Contains("strikeFormations"));
    // Without formations there is nothing to wrap round, so the answer is null and callers have to
    // check for it.
    EXPECT_EQ(LightningSettings().GetFormationForStrike(0), nullptr);
}

TEST(LightningSettingsJson, TheShippedSettingsLoad) {
    const auto previous = Engine::Resources::Root();
    // Global state again: restored before the checks, so a failed one can't leave other tests with
    // this root.
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    TestSupport::LogCapture log;
    const auto s = LightningSettings::Load();
    Engine::Resources::SetRoot(previous);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(s->NumberOfStrikes(), 5);
    EXPECT_FLOAT_EQ(s->BlockGravityDuration(), 0.27f);
    EXPECT_FLOAT_EQ(s->BlastUnitsPerSecond(), 20.0f);
    // Only a lower bound, so formations can be added or reshaped without touching this test.
    EXPECT_GE(s->FormationCount(), 1);
}

} // namespace LightningTest
