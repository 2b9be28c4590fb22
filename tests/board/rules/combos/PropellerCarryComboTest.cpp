/*
 * Exercises the combo in which a seeker carries bombs or rockets to a chosen cell and sets them
 * off there, from the table lookup and the footprint geometry up to whole runs on a board. The
 * shared fixture uses the attack, seeker and combo systems but plugs in a target evaluator whose
 * values are set per cell, so a test can work out the winning destination by hand. Board tests
 * fill the grid, set values, tap a group, tick until the logic ends, and then compare recorded
 * hits, events, seekers and reservations. Values and disabled cells have to be in place before the
 * destination is picked, which happens in flight and not at the tap.
 */
#include "board/rules/combos/PropellerCarryCombo.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/combos/BombComboSettings.h"
#include "board/rules/combos/CarriedComboEventInfo.h"
#include "board/rules/combos/FixedTargetSearcher.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/combos/PropellerCarryFootprint.h"
#include "board/rules/combos/PropellerCarryPayload.h"
#include "board/rules/combos/PropellerCarryTargetPicker.h"
#include "board/rules/combos/PropellerComboSettings.h"
#include "board/rules/combos/PropellerComboStates.h"
#include "board/rules/combos/RemovedByComboState.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/Rocket.h"
#include "board/rules/seekers/SeekerPropeller.h"
#include "board/rules/seekers/SeekerPropellerMovementState.h"
#include "board/rules/seekers/SeekerSystem.h"
#include "board/rules/seekers/SeekersSpawner.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"
#include "core/fibers/FiberCtrl.h"
#include "tests/board/rules/power/PowerFixture.h"
#include "tests/board/rules/seekers/SeekerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/BoardFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace PropellerCarryComboTest {

using namespace BoardEngine;
using namespace BoardEngine::TargetValueEvaluation;

// Target values the test sets per cell, a claim book for single targets and spans, and a searcher
// for ordinary seekers that hands each the most valuable unclaimed cell.
class ValuedTargets final : public ITargetEvaluationSystem,
                            public ITargetsTracker,
                            public IAvailableTargetsCache,
                            public ITargetSearcher {
public:
    explicit ValuedTargets(IGameBoard& board) : board_(board) {}

    std::int32_t defaultValue = 1;
    std::vector<std::pair<Coord, std::int32_t>> values; // overrides defaultValue
    std::vector<Coord> uncached;                        // no TargetCellInfo
    std::vector<Coord> untargetable;
    std::vector<std::pair<Coord, std::int32_t>> targetedCounts; // claims by others
    // Only counted: values are read afresh on each query, so a recalculation has nothing to
    // refresh here. The count lets a test check that the picker asked for up-to-date values before
    // it compared cells.
    std::int32_t recalculations = 0;
    // Each entry pairs the key of a reservation with its cells in the order given. A test can
    // therefore compare a release with its reservation as a whole, both owner and cells.
    std::vector<std::pair<const void*, std::vector<Coord>>> addedSpans;
    std::vector<std::pair<const void*, std::vector<Coord>>> removedSpans;

    // Appends without looking for an earlier entry, and ValueAt returns the first match. A second
    // call for the same cell therefore changes nothing: the first value stays in force.
    void SetValue(Coord at, std::int32_t value) { values.emplace_back(at, value); }

    void Start() override {}
    void Tick() override {}
    void ForceRecalculateTargets() override { ++recalculations; }
    // The three parts of the evaluation system are this one object, so a claim made through the
    // tracker is at once visible to the searcher, and all of them live as long as the system
    // itself.
    ITargetsTracker& TargetsTracker() override { return *this; }
    IAvailableTargetsCache& AvailableTargetsCache() override { return *this; }
    ITargetSearcher& TargetSearcher() override { return *this; }

    // ---- the cache
    std::shared_ptr<const TargetCellInfo> GetTargetCellInfo(const ICell* cell) override {
        // Builds a new info object on each call, so a value changed between two queries takes
        // effect at once. A null result stands for a cell the cache does not know, which is a
        // different case from a known cell that IsCellTargetable refuses.
        const Coord at = cell->coord();
        if (Has(uncached, at)) return nullptr;
        return std::make_shared<TargetCellInfo>(const_cast<ICell*>(cell), ValueAt(at));
    }
    std::shared_ptr<const TargetCellInfo> GetPriorityValidTargetCellInfo() override { return nullptr; }
    void RecalculateAvailableTargets() override {}

    // ---- the tracker
    void Add(IPiece* source, ICell* cell) override { claims_.emplace_back(source, cell->coord()); }
    // Records the span but adds nothing to claims_, so UpdateTarget may still give an ordinary
    // seeker a cell inside a reserved span. Tests read the reservation from addedSpans, not from
    // the behaviour of other seekers.
    void AddSpan(const void* source, const std::vector<ICell*>& cells) override {
        addedSpans.emplace_back(source, Coords(cells));
    }
    void Update(IPiece*, ICell*) override {}
    void Remove(IPiece* source) override {
        // Erases every claim of this source, not just the first. Add appends without checking, so
        // a source may have more than one entry, and a leftover one would make HasTarget stay true
        // after the removal.
        claims_.erase(std::remove_if(claims_.begin(), claims_.end(),
                                     [source](const auto& c) { return c.first == source; }),
                      claims_.end());
    }
    bool HasTarget(IPiece* source) const override { return ClaimOf(source).has_value(); }
    // Without a claim the result carries a null cell. The null cell is what marks the missing
    // target, because a coordinate is filled in either way.
    ValueEvaluatorTarget Get(IPiece* source) const override {
        const auto claim = ClaimOf(source);
        return claim ? ValueEvaluatorTarget::FromCell(board_.Cells().Get(*claim))
                     : ValueEvaluatorTarget(nullptr, Coord::Zero);
    }
    bool IsCellTargetable(const ICell* cell) const override { return !Has(untargetable, cell->coord()); }
    void RemoveSpan(const void* source, const std::vector<ICell*>& cells) override {
        removedSpans.emplace_back(source, Coords(cells));
    }
    // Reads only the scripted list and ignores claims_, so claims made by seekers during a run do
    // not lower the values the picker sees. That keeps the expected sums independent of how many
    // seekers are in the air.
    std::int32_t GetTargetedCount(const ICell* cell) const override {
        for (const auto& [at, n] : targetedCounts)
            if (at == cell->coord()) return n;
        return 0;
    }

    // ---- the searcher of ordinary seekers
    ValueEvaluatorTarget GetTarget(IPiece* source) override { return Get(source); }
    // A source that already has a claim keeps it, so repeated calls do not move a seeker's target.
    // Otherwise the scan skips cells that are claimed or have no piece. The comparison is strict,
    // so among equal values the first cell in board order wins. If no cell is left, no claim is
    // made and HasTarget stays false.
    void UpdateTarget(IPiece* source) override {
        if (HasTarget(source)) return;
        ICell* best = nullptr;
        for (ICell* cell : board_.Cells().Iterate(CellsFilter::OnlyEnabledCells)) {
            const bool taken = std::any_of(claims_.begin(), claims_.end(),
                                           [cell](const auto& c) { return c.second == cell->coord(); });
            if (!taken && cell->GetPiece() != nullptr &&
                (best == nullptr || ValueAt(cell->coord()) > ValueAt(best->coord())))
                best = cell;
        }
        if (best != nullptr) claims_.emplace_back(source, best->coord());
    }

private:
    static bool Has(const std::vector<Coord>& list, Coord at) {
        return std::find(list.begin(), list.end(), at) != list.end();
    }
    static std::vector<Coord> Coords(const std::vector<ICell*>& cells) {
        std::vector<Coord> out;
        for (const ICell* c : cells)
            out.push_back(c->coord());
        return out;
    }
    std::int32_t ValueAt(Coord at) const {
        for (const auto& [c, v] : values)
            if (c == at) return v;
        return defaultValue;
    }
    // Returns the earliest claim of the source, compared by pointer only. The piece itself is not
    // read, so the lookup does not depend on what state the piece is in.
    std::optional<Coord> ClaimOf(IPiece* source) const {
        for (const auto& [s, at] : claims_)
            if (s == source) return at;
        return std::nullopt;
    }

    IGameBoard& board_;
    std::vector<std::pair<IPiece*, Coord>> claims_;
};

// A random source that records its draws and answers from a script (0 once the script runs out).
class ScriptedRandom final : public KorvaneModules::Random::IRandom {
public:
    // Used by draw index and returned as they stand, without fitting them to the requested range.
    // A test has to script answers that lie inside the range it expects.
    std::vector<std::int32_t> answers;
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    float GetNextFloat() override { return 0.0f; }
    std::int32_t Range(std::int32_t minValue, std::int32_t maxValue) override {
        ranges.emplace_back(minValue, maxValue);
        // The range is recorded before the answer is looked up, so the index of the current draw
        // is the size minus one. With answers {2}, a first draw of [0, 4) gives 2 and a second one
        // gives its minValue.
        const std::size_t i = ranges.size() - 1;
        return i < answers.size() ? answers[i] : minValue;
    }
    float RangeFloat(float minValue, float) override { return minValue; }
};

// The centre comes first and the order matters: footprint tests compare the resulting cells as
// ordered lists, so reordering these offsets would break them.
const std::vector<Coord> kPlus = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// A 7 x 9 board of plain pieces "n" with propellers "p" (seekers "ps"), bombs "b" blasting a plus,
// rockets "h", magics "m" and a three-hit "tough" piece that takes several hits per attack; the
// attack system, a recording gravity, the seeker system, the combo system and valued targets.
class CarryBoard : public BoardTest::BoardFixture {
public:
    static constexpr float Step = SeekerTestSupport::SeekerBoard::Step;

    struct Options {
        std::int32_t columns = 7;
        std::int32_t rows = 9;
        // A null settings pointer is not entered into the setup repository, so such a board runs
        // on whatever the combo system uses when nothing is configured. Seeker settings always
        // have a value and are shared by pointer, so a test may adjust them before it builds the
        // board.
        std::shared_ptr<PropellerComboSettings> comboSettings;
        std::shared_ptr<BombComboSettings> bombComboSettings;
        std::shared_ptr<SeekerSettings> seekerSettings = SeekerTestSupport::TestSettings();
    };

    CarryBoard() : CarryBoard(Options()) {}
    explicit CarryBoard(Options options) {
        builder.Add("n");
        auto& tough = builder.Add("tough", 1, 3);
        tough.multipleHitsPerScope = true;
        auto& p = builder.Add("p", 1, 1, HitType::Click | HitType::Power);
        p.AddComponent(std::make_shared<Power>());
        SeekerTestSupport::ReleaseSeekers(builder, p, options.seekerSettings);
        auto& b = builder.Add("b", 1, 1, HitType::Click | HitType::Power);
        b.AddComponent(std::make_shared<Power>());
        b.AddComponent(std::make_shared<Bomb>());
        auto formation = std::make_shared<CustomAttackFormation>();
        formation->formation.coords = kPlus;
        b.AddComponent(formation);
        auto& h = builder.Add("h", 1, 1, HitType::Click | HitType::Power);
        h.AddComponent(std::make_shared<Power>());
        auto rocket = std::make_shared<Rocket>();
        rocket->rocketConfiguration.unitsPerSec = 32.0f;
        h.AddComponent(rocket);
        h.AddComponent(std::make_shared<LineAttackFormation>());
        auto& m = builder.Add("m", 1, 1, HitType::Click | HitType::Power);
        m.AddComponent(std::make_shared<Power>());
        m.AddComponent(std::make_shared<Magic>());
        auto setup = std::make_shared<GameBoardSetupRepository>();
        if (options.comboSettings) setup->Set(options.comboSettings);
        if (options.bombComboSettings) setup->Set(options.bombComboSettings);
        // A fixed step makes each tick advance the same amount of time however fast the test runs.
        // The tick-by-tick comparison of two runs depends on this.
        environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(Step);
        BuildBoard(options.columns, options.rows, 5, setup);
        AddAttackSystem();
        // Systems are added before Start, and the raw pointers kept here are owned by the board.
        // They become invalid when the board is reset in the destructor.
        gravity = board->AddSystem(std::make_shared<PowerTestSupport::RecordingGravity>());
        board->AddSystem(std::make_shared<SeekerSystem>(*board));
        targets = board->AddSystem(std::make_shared<ValuedTargets>(*board));
        board->AddSystem(std::make_shared<MovesBasedBlockingSystem>());
        combos = board->AddSystem(std::make_shared<PowerComboSystem>(*board, nullptr, 0.0f));
        board->Start();
        // The callbacks capture this fixture and write into its lists, so they may live no longer
        // than the lists do. They are attached after Start, so the lists hold only what happens
        // from then on.
        subscriptions.push_back(
            attacks->PieceHit().Subscribe([this](const HitInfo& hit) { hits.push_back(hit); }));
        subscriptions.push_back(combos->ComboStarted().Subscribe([this](const ComboEventInfo& info) {
            // Keeps the first carry combo that starts. An inner combo raises the same event, but
            // the cast yields null for its logic, and once carry is set it is not replaced.
            if (carry == nullptr) carry = std::dynamic_pointer_cast<PropellerCarryCombo>(info.Logic);
            // Starts and carried activations go into one list, which is what lets a test check
            // their order relative to each other. The separate lists of event infos cannot show
            // that.
            events.push_back("started " + ComboTypeName(info.Type));
            started.push_back(info);
        }));
        subscriptions.push_back(
            combos->CarriedComboActivated().Subscribe([this](const CarriedComboEventInfo& info) {
                events.push_back("carried");
                carried.push_back(info);
            }));
        // Seekers are listed in the order they are added. The carrier is created before any extra
        // seeker, so it is the first entry, and the test for extra propellers relies on that.
        subscriptions.push_back(board->Pieces().PieceAdded().Subscribe([this](IPiece* piece) {
            if (piece->Definition().Id() == "ps") seekers.push_back(piece);
        }));
    }
    // The order matters. Subscriptions go first so that nothing is recorded while the board is
    // torn down. Then the shared references to combo logic held in carry, started and carried are
    // dropped, and only then the board. Members are destroyed after this body, so without the
    // explicit clearing the logic would outlive the board it worked on.
    ~CarryBoard() {
        subscriptions.clear();
        carry.reset();
        started.clear();
        carried.clear();
        board.reset();
    }

    // Puts the group (replacing what stood there) and taps it at `at`.
    std::vector<IPiece*> Tap(const std::vector<std::pair<std::string, Coord>>& group, Coord at) {
        std::vector<IPiece*> pieces;
        std::vector<Coord> coords;
        for (const auto& [id, c] : group) {
            // Clearing the cell first lets a test put a group onto a board already filled with
            // plain pieces.
            if (IPiece* old = board->Pieces().GetMainPieceAt(c)) board->Pieces().Remove(old);
            pieces.push_back(Put(id, c));
            coords.push_back(c);
        }
        board->RunLogic(combos->DoCombo(coords, at));
        // The pieces come back in the order of the group, so tests can address them by index. They
        // go on reading states through these pointers after the combo has taken the pieces off the
        // board.
        return pieces;
    }
    // Also notes where each seeker's flight began (its position before take-off).
    void Tick() override {
        // The board moves first and is sampled afterwards. A seeker is noted in the first tick
        // after which it has a flight state, and the known check keeps later ticks from replacing
        // that position, so takeOffs holds one start per seeker.
        board->Tick();
        for (IPiece* seeker : seekers) {
            const bool known = std::any_of(takeOffs.begin(), takeOffs.end(),
                                           [seeker](const auto& t) { return t.first == seeker; });
            if (auto* flight = seeker->Busyness().Get<SeekerPropellerMovementState>();
                flight != nullptr && !known)
                takeOffs.emplace_back(seeker, flight->Position);
        }
    }
    std::optional<Engine::Vector2> TakeOff(IPiece* seeker) const {
        for (const auto& [s, at] : takeOffs)
            if (s == seeker) return at;
        return std::nullopt;
    }
    void RunOut(std::int32_t limit = 600) { TickUntilLogicEnds(limit); }
    // Looks through all pieces of the board and not through the cells. A piece riding with the
    // carrier has no cell but still belongs to the board, and a lookup by cell would report it as
    // gone.
    bool OnBoard(IPiece* piece) const {
        bool found = false;
        board->Pieces().IterateAllPieces([&](IPiece* p) { found = found || p == piece; });
        return found;
    }
    // Adds one for each hit that meets every condition. Hits without an attacker are left out by
    // the null check, which also guards the read of the definition, whereas WasHit counts them as
    // well.
    std::int32_t HitsBy(Coord at, const std::string& attackerId) const {
        std::int32_t n = 0;
        for (const auto& h : hits)
            n += h.attackInfo.at == at && h.attackInfo.attacker != nullptr &&
                 h.attackInfo.attacker->Definition().Id() == attackerId;
        return n;
    }
    bool WasHit(Coord at) const {
        return std::any_of(hits.begin(), hits.end(),
                           [at](const HitInfo& h) { return h.attackInfo.at == at; });
    }
    // Needs a started carry that found a destination. On a run without one Destination() is null,
    // so tests check both pointers first wherever that can fail.
    Coord PickedDestination() const { return carry->Destination()->PrimaryCell()->coord(); }

    PowerTestSupport::RecordingGravity* gravity = nullptr;
    ValuedTargets* targets = nullptr;
    PowerComboSystem* combos = nullptr;
    std::shared_ptr<PropellerCarryCombo> carry;
    std::vector<ComboEventInfo> started;
    std::vector<CarriedComboEventInfo> carried;
    std::vector<std::string> events;
    std::vector<HitInfo> hits;
    std::vector<IPiece*> seekers;
    std::vector<std::pair<IPiece*, Engine::Vector2>> takeOffs;
    std::vector<Engine::Subscription> subscriptions;
};

// The pieces are created without a position, so groups can be offered to the combo table without
// changing the board's layout. The result follows the order of the ids, which matters where
// payload lists are compared.
std::vector<IPiece*> MakePieces(CarryBoard& f, const std::vector<std::string>& ids) {
    std::vector<IPiece*> pieces;
    for (const auto& id : ids)
        pieces.push_back(f.board->Pieces().CreatePieceWithNoPosition(id));
    return pieces;
}

std::vector<std::string> Ids(const std::vector<IPiece*>& pieces) {
    std::vector<std::string> ids;
    for (const IPiece* p : pieces)
        ids.push_back(p->Definition().Id());
    return ids;
}

// ---- payload and table ------------------------------------------------------------------------

TEST(PropellerCarryPayload, ResolvesEachKindFromTheGroup) {
    // An empty kind means the resolver must refuse the group. An empty inner type means a payload
    // of a single piece, which goes off by itself and not as a combo of its own.
    struct Case {
        std::vector<std::string> ids;
        bool separated;
        std::optional<PropellerCarryPayloadKind> kind;
        std::optional<ComboType> inner;
    };
    using K = PropellerCarryPayloadKind;
    // The separated flag decides only between the two outcomes for one bomb with one rocket:
    // BombRocket when true, BombRockets when false. A bomb with two or more rockets gives
    // BombRockets under either setting, as the cases with two and three rockets show.
    const std::vector<Case> cases = {
        {{"p", "b"}, true, K::Bomb, std::nullopt},
        {{"h", "p"}, true, K::Rocket, std::nullopt},
        {{"p", "b", "b"}, true, K::Bombs, ComboType::Bombs},
        {{"p", "h", "h"}, true, K::Rockets, ComboType::Rockets},
        {{"p", "b", "h"}, true, K::BombRocket, ComboType::BombRocket},
        {{"p", "b", "h"}, false, K::BombRockets, ComboType::BombRockets},
        {{"h", "p", "b", "h"}, true, K::BombRockets, ComboType::BombRockets},
        {{"p", "b", "h", "h", "h"}, false, K::BombRockets, ComboType::BombRockets},
        {{"p", "b", "b", "h"}, true, K::Bombs, ComboType::Bombs}, // the bomb pair row comes first
        {{"p", "p"}, true, std::nullopt, std::nullopt},           // nothing to carry
        {{"b", "h"}, true, std::nullopt, std::nullopt},           // nobody to carry it
        {{"p", "b", "n"}, true, std::nullopt, std::nullopt},      // a plain piece spoils the group
        {{"p", "m", "b"}, true, std::nullopt, std::nullopt},
    };
    CarryBoard f;
    for (const auto& c : cases) {
        const CombosDefinitions table(c.separated, std::make_shared<const PropellerComboSettings>());
        const auto pieces = MakePieces(f, c.ids);
        const auto payload = table.CarryPayloadResolver()->Resolve(pieces);
        const std::string name = ::testing::PrintToString(c.ids) + (c.separated ? " separated" : " joined");
        ASSERT_EQ(payload != nullptr, c.kind.has_value()) << name;
        // Refused groups end here, since the assertion above has already confirmed that no payload
        // was expected. Everything below may read the payload and c.kind.
        if (!payload) continue;
        EXPECT_EQ(payload->Kind(), *c.kind) << name;
        EXPECT_EQ(payload->HasInnerCombo(), c.inner.has_value()) << name;
        if (c.inner) EXPECT_EQ(payload->InnerDefinition()->GetComboType(), *c.inner) << name;
        EXPECT_EQ(payload->ContainsBomb(), *c.kind != K::Rocket && *c.kind != K::Rockets) << name;
        // Both lists keep the group's order.
        std::vector<IPiece*> propellers, payloadPieces;
        for (IPiece* p : pieces)
            (p->Definition().Id() == "p" ? propellers : payloadPieces).push_back(p);
        EXPECT_EQ(payload->PropellerPieces(), propellers) << name;
        EXPECT_EQ(payload->PayloadPieces(), payloadPieces) << name;
    }
}

// The table is searched in row order, so with carrying on, the carry row wins over rows that would
// also match. Switching one kind off must make only that kind fall through: a propeller with a
// bomb then gives PropellerBomb, while a propeller with two bombs gives Bombs, the row that
// matches the payload alone.
TEST(PropellerCarryPayload, TheCarryRowComesFirstAndADisabledKindFallsThroughToTheRestOfTheTable) {
    struct Case {
        std::vector<std::string> ids;
        bool separated;
        bool PropellerComboSettings::*disabled; // null: every kind carried
        ComboType expected;
    };
    using S = PropellerComboSettings;
    const std::vector<Case> cases = {
        {{"p", "b"}, true, nullptr, ComboType::PropellerCarry},
        {{"p", "b", "h"}, true, nullptr, ComboType::PropellerCarry},
        {{"p", "b"}, true, &S::isCarryEnabledForBomb, ComboType::PropellerBomb},
        {{"p", "h"}, true, &S::isCarryEnabledForRocket, ComboType::PropellerRocket},
        {{"p", "b", "b"}, true, &S::isCarryEnabledForBombs, ComboType::Bombs},
        {{"p", "h", "h"}, true, &S::isCarryEnabledForRockets, ComboType::Rockets},
        {{"p", "b", "h"}, true, &S::isCarryEnabledForBombRocket, ComboType::BombRocket},
        {{"p", "b", "h"}, false, &S::isCarryEnabledForBombRockets, ComboType::BombRockets},
        {{"p", "b", "h"},
         true,
         &S::isCarryEnabledForBombRockets,
         ComboType::PropellerCarry},                             // another kind's switch
        {{"p", "b", "m"}, true, nullptr, ComboType::MagicBombs}, // a magic never rides
        {{"p", "p", "n"}, true, nullptr, ComboType::Propellers},
    };
    CarryBoard f;
    for (const auto& c : cases) {
        auto settings = std::make_shared<PropellerComboSettings>();
        // Each case starts from fresh settings and clears at most one switch through the member
        // pointer, so no case can inherit a switch from the one before.
        if (c.disabled != nullptr) (*settings).*c.disabled = false;
        const CombosDefinitions table(c.separated, settings);
        ASSERT_EQ(table.Definitions().front()->GetComboType(), ComboType::PropellerCarry);
        const IComboDefinition* found = table.Find(MakePieces(f, c.ids));
        ASSERT_NE(found, nullptr) << ::testing::PrintToString(c.ids);
        EXPECT_EQ(found->GetComboType(), c.expected) << ::testing::PrintToString(c.ids);
    }
    const CombosDefinitions table(true, std::make_shared<const PropellerComboSettings>());
    const IComboDefinition& carry = *table.Definitions().front();
    // Contains is asked about single pieces here, not groups: propeller, bomb and rocket can take
    // part in a carry, magic and plain pieces cannot.
    EXPECT_EQ(
        std::vector<bool>({carry.Contains(MakePieces(f, {"p"})[0]), carry.Contains(MakePieces(f, {"b"})[0]),
                           carry.Contains(MakePieces(f, {"h"})[0]), carry.Contains(MakePieces(f, {"m"})[0]),
                           carry.Contains(MakePieces(f, {"n"})[0])}),
        std::vector<bool>({true, true, true, false, false}));
}

// Boards of one combo configuration share a table; each board still finds its own configuration's
// rows, whichever boards came and went before it or stand beside it.
TEST(PropellerCarryPayload, EachBoardsTableFollowsItsOwnSettings) {
    struct Case {
        bool carryBombs;
        bool separated;
        ComboType propellerBomb; // what a propeller with a bomb makes
        ComboType bombRocket;    // what a bomb with a rocket makes
    };
    // The first and third cases use the same configuration with a different one between them. If a
    // board picked up the table left by its predecessor, the third would find PropellerCarry where
    // PropellerBomb is expected. The last two cases change the other setting, so both have to be
    // part of what tells tables apart.
    const Case cases[] = {
        {false, true, ComboType::PropellerBomb, ComboType::BombRocket},
        {true, true, ComboType::PropellerCarry, ComboType::BombRocket},
        {false, true, ComboType::PropellerBomb, ComboType::BombRocket},
        {true, false, ComboType::PropellerCarry, ComboType::BombRockets},
        {false, false, ComboType::PropellerBomb, ComboType::BombRockets},
    };
    auto make = [](const Case& c) {
        CarryBoard::Options options;
        options.comboSettings = std::make_shared<PropellerComboSettings>();
        options.comboSettings->isCarryEnabledForBomb = c.carryBombs;
        options.bombComboSettings = std::make_shared<BombComboSettings>();
        options.bombComboSettings->blastUnitPerSecond = 4.0f;
        options.bombComboSettings->areBombRocketCombosSeparated = c.separated;
        return std::make_unique<CarryBoard>(options);
    };
    // The fatal assertions need a function that returns void, and a failure leaves only this
    // lambda, not the test. The name passed in tells which round and which board a message belongs
    // to.
    auto check = [](CarryBoard& f, const Case& c, const std::string& name) {
        const ICombosDefinitions& table = f.combos->CombosDefinitionsTable();
        const IComboDefinition* withPropeller = table.Find(MakePieces(f, {"p", "b"}));
        const IComboDefinition* withRocket = table.Find(MakePieces(f, {"b", "h"}));
        ASSERT_NE(withPropeller, nullptr) << name;
        ASSERT_NE(withRocket, nullptr) << name;
        EXPECT_EQ(withPropeller->GetComboType(), c.propellerBomb) << name;
        EXPECT_EQ(withRocket->GetComboType(), c.bombRocket) << name;
    };
    // One after another, each board ended before the next is made.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto board = make(cases[i]);
        check(*board, cases[i], "alone " + std::to_string(i));
    }
    // All at once, checked again after the first of each pair has ended.
    std::vector<std::unique_ptr<CarryBoard>> boards;
    for (const Case& c : cases)
        boards.push_back(make(c));
    for (std::size_t i = 0; i < boards.size(); ++i)
        check(*boards[i], cases[i], "together " + std::to_string(i));
    // The third board has the settings of the first, and the second board's combination now has no
    // board left. The remaining lookups show that ending one user of a shared table leaves it
    // usable for the others.
    boards[0].reset();
    boards[1].reset();
    for (std::size_t i = 2; i < boards.size(); ++i)
        check(*boards[i], cases[i], "after others ended " + std::to_string(i));
}

TEST(PropellerCarryPayload, ANonCarryableClusterIsRefusedAtPrepareAndTouchesNothing) {
    CarryBoard f;
    TestSupport::LogCapture log;
    IPiece* p = f.Put("p", Coord(1, 1));
    IPiece* n = f.Put("n", Coord(2, 1));
    // The logic is made directly through the factory because a lookup in the table would not
    // choose a carry for this group. Only in this way does Prepare receive a cluster it has to
    // refuse.
    auto combo = std::dynamic_pointer_cast<PropellerCarryCombo>(
        f.combos->LogicFactoryMap().Get(ComboType::PropellerCarry).CreateLogic());
    ASSERT_NE(combo, nullptr);
    combo->Prepare(std::make_shared<ComboLogicInput>(std::vector<IPiece*>{p, n}, p, Coord(1, 1),
                                                     std::unordered_map<const IPiece*, Coord>{}));
    EXPECT_TRUE(log.Contains("PropellerCarryCombo prepared with a non-carryable cluster"));
    // A refused combo can still be run: its routine has to end within one tick and leave both
    // pieces on their cells and not busy.
    f.board->RunLogic(combo->Run());
    f.Tick();
    EXPECT_FALSE(f.board->IsLogicRunning());
    EXPECT_EQ(p->Cell(), f.board->Cells().Get(Coord(1, 1)));
    EXPECT_EQ(n->Cell(), f.board->Cells().Get(Coord(2, 1)));
    EXPECT_FALSE(p->IsBusy());
}

// ---- the fixed target searcher ----------------------------------------------------------------

TEST(FixedTargetSearcher, HandsOutTheChosenTargetAndFlagsEachNewChoiceOnce) {
    CarryBoard f;
    ICell* cell = f.board->Cells().Get(Coord(2, 3));
    // Starts with a coordinate but no cell. That is not a selection, yet GetTarget already answers
    // with (4,4), so a seeker has a point to head for before the real destination is known. The
    // source argument is null throughout, because the answer does not depend on who asks.
    FixedTargetSearcher searcher(nullptr, Coord(4, 4));
    EXPECT_FALSE(searcher.IsTargetSelected());
    EXPECT_FALSE(searcher.HasPendingTargetUpdate());
    EXPECT_EQ(searcher.GetTarget(nullptr).GetCoord(), Coord(4, 4));
    searcher.SetTarget(cell, Coord(2, 3));
    EXPECT_TRUE(searcher.IsTargetSelected());
    EXPECT_TRUE(searcher.HasPendingTargetUpdate());
    EXPECT_EQ(searcher.GetTarget(nullptr).Target(), cell);
    // UpdateTarget acknowledges the new choice: it clears the pending flag but keeps the target
    // and the selection. A flight can therefore tell a fresh choice from one it has already taken
    // up.
    searcher.UpdateTarget(nullptr);
    EXPECT_FALSE(searcher.HasPendingTargetUpdate());
    EXPECT_TRUE(searcher.IsTargetSelected());
    EXPECT_EQ(searcher.GetTarget(nullptr).Target(), cell);
}

// ---- footprints ------------------------------------------------------------------------------

TEST(PropellerCarryFootprint, EachKindCoversItsCells) {
    auto bombCombo = std::make_shared<BombComboSettings>();
    // Deliberately not the plus of a single bomb. From (1,2) it gives (1,2) and (2,3), so the case
    // with two bombs passes only if the pair's formation comes from these settings.
    bombCombo->formation.coords = {{0, 0}, {1, 1}};
    CarryBoard::Options options;
    options.columns = 4;
    options.rows = 4;
    options.bombComboSettings = bombCombo;
    CarryBoard f(options);
    // Turns the given rocket itself and returns the same pointer, so it can be used inside the
    // case list. A rocket left unturned is expected to be horizontal.
    auto vertical = [](IPiece* rocket) {
        if (auto* line = rocket->GetState<LineAttackFormation::State>())
            line->SetDirection(LineAttackFormation::Direction::Vertical);
        return rocket;
    };
    const Coord d(1, 2);
    const std::vector<Coord> row = {{0, 2}, {1, 2}, {2, 2}, {3, 2}};
    const std::vector<Coord> column = {{1, 0}, {1, 1}, {1, 2}, {1, 3}};
    // Filters the board's own cell sequence, which sorts the coordinates into board order and
    // drops duplicates at once. The cross, for example, lists (1,2) in both its row and its
    // column, eight entries in total, and comes out as seven cells.
    auto inBoardOrder = [&f](std::vector<Coord> coords) {
        std::vector<Coord> out;
        for (const ICell* c : f.board->Cells().Iterate())
            if (std::find(coords.begin(), coords.end(), c->coord()) != coords.end())
                out.push_back(c->coord());
        return out;
    };
    auto rowsAround = [](std::int32_t y0, std::int32_t y1) {
        std::vector<Coord> out;
        for (std::int32_t x = 0; x < 4; ++x)
            for (std::int32_t y = y0; y <= y1; ++y)
                out.emplace_back(x, y);
        return out;
    };
    auto cross = row;
    cross.insert(cross.end(), column.begin(), column.end());
    // Rows 1 to 3 joined with columns 0 to 2 around (1,2). On this 4 x 4 board that is every cell
    // but (3,0), fifteen in all. The overlap is entered twice and removed by inBoardOrder.
    auto bothTriples = rowsAround(1, 3);
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x <= 2; ++x)
            bothTriples.emplace_back(x, y);
    struct Case {
        const char* name;
        std::vector<IPiece*> payload;
        std::vector<Coord> expected;
    };
    const std::vector<Case> cases = {
        {"bomb: its own plus, off-board offsets kept",
         MakePieces(f, {"b"}),
         {{1, 2}, {0, 2}, {2, 2}, {1, 1}, {1, 3}}},
        {"horizontal rocket: its row", MakePieces(f, {"h"}), inBoardOrder(row)},
        {"vertical rocket: its column", {vertical(MakePieces(f, {"h"})[0])}, inBoardOrder(column)},
        {"bombs: the pair formation of the settings", MakePieces(f, {"b", "b"}), {{1, 2}, {2, 3}}},
        {"rockets: row and column, the crossing once", MakePieces(f, {"h", "h"}), inBoardOrder(cross)},
        {"bomb with horizontal rocket: three rows", MakePieces(f, {"b", "h"}),
         inBoardOrder(rowsAround(1, 3))},
        {"bomb with vertical rocket: three columns",
         {MakePieces(f, {"b"})[0], vertical(MakePieces(f, {"h"})[0])},
         inBoardOrder({{0, 0},
                       {0, 1},
                       {0, 2},
                       {0, 3},
                       {1, 0},
                       {1, 1},
                       {1, 2},
                       {1, 3},
                       {2, 0},
                       {2, 1},
                       {2, 2},
                       {2, 3}})},
        {"bomb with rockets: three rows and three columns", MakePieces(f, {"b", "h", "h"}),
         inBoardOrder(bothTriples)},
    };
    const CombosDefinitions table(true, std::make_shared<const PropellerComboSettings>());
    for (const auto& c : cases) {
        auto group = c.payload;
        // The resolver refuses a group without a propeller, so one is added to every payload. It
        // has no influence on the footprint.
        group.push_back(MakePieces(f, {"p"})[0]);
        const auto payload = table.CarryPayloadResolver()->Resolve(group);
        ASSERT_NE(payload, nullptr) << c.name;
        const auto footprint = PropellerCarryFootprintFactory::Create(*payload, *f.board);
        EXPECT_EQ(footprint->GetAbsoluteCoords(d, f.board->Cells()), c.expected) << c.name;
    }
    // The bomb's plus placed in a corner runs off the board; the cells are not consulted.
    EXPECT_EQ(FormationCarryFootprint(kPlus).GetAbsoluteCoords(Coord(0, 0), f.board->Cells()),
              std::vector<Coord>({{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}));
    // A payload without rockets counts as horizontal; one whose rocket lacks a line state does not.
    EXPECT_TRUE(PropellerCarryFootprintFactory::IsRocketHorizontal(
        PropellerCarryPayload(PropellerCarryPayloadKind::Bombs, nullptr, {}, {})));
}

// ---- destination picking ----------------------------------------------------------------------

struct PickerBoard {
    explicit PickerBoard(std::int32_t columns = 3, std::int32_t rows = 1) {
        CarryBoard::Options options;
        options.columns = columns;
        options.rows = rows;
        f = std::make_unique<CarryBoard>(options);
        // Cells without a piece count nothing in an evaluation, so the board has to be filled
        // before any value can matter.
        f->FillWith("n");
        random = std::make_shared<ScriptedRandom>();
        picker = std::make_unique<PropellerCarryTargetPicker>(f->board->Cells(), *f->targets, random);
        // Serves only as the key under which a span is reserved and released, so it needs no place
        // on the board.
        owner = f->board->Pieces().CreatePieceWithNoPosition("b");
    }
    // Declared first and therefore destroyed last: the picker refers to the cells and the targets
    // of this board and has to go before it.
    std::unique_ptr<CarryBoard> f;
    std::shared_ptr<ScriptedRandom> random;
    std::unique_ptr<PropellerCarryTargetPicker> picker;
    IPiece* owner = nullptr;
};

TEST(PropellerCarryTargetPicker, PicksTheHighestValueAndReservesItsCellsUntilReleased) {
    PickerBoard p(5, 1);
    p.f->targets->SetValue(Coord(3, 0), 9);
    // With 9 on (3,0) and 1 elsewhere, the destinations from left to right are worth 2, 2, 10, 10
    // and 1. The last one has its second cell off the board, which lowers its sum but does not
    // rule it out.
    const FormationCarryFootprint footprint({{0, 0}, {1, 0}});
    const auto chosen = p.picker->PickTarget(p.owner, footprint);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(p.f->targets->recalculations, 1) << "values are brought up to date first";
    // (2,0) and (3,0) both cover the 9 and a 1 in two cells: a full tie, so one draw of [0, 2).
    ASSERT_EQ(p.random->ranges, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 2}}));
    EXPECT_EQ(chosen->PrimaryCell()->coord(), Coord(2, 0))
        << "the scripted draw 0 takes the first in board order";
    EXPECT_EQ(chosen->Value(), 10);
    ASSERT_EQ(p.f->targets->addedSpans.size(), 1u);
    EXPECT_EQ(p.f->targets->addedSpans[0].first, p.owner);
    EXPECT_EQ(p.f->targets->addedSpans[0].second, (std::vector<Coord>{{2, 0}, {3, 0}}));
    // The release passes on the same owner and the same cells as the reservation. The call with a
    // null target records nothing, so the caller may release without checking whether a
    // destination was ever found.
    p.picker->ReleaseSpan(p.owner, chosen);
    p.picker->ReleaseSpan(p.owner, nullptr);
    ASSERT_EQ(p.f->targets->removedSpans.size(), 1u);
    EXPECT_EQ(p.f->targets->removedSpans[0], p.f->targets->addedSpans[0]);
}

TEST(PropellerCarryTargetPicker, SpanBreaksValueTiesAndOnlyAFullTieDraws) {
    // Every cell already fully claimed by other seekers: all values 0, the widest span wins.
    PickerBoard p(3, 1);
    // Each cell is worth 1 and has five claims by others. The result must be 0 and not -4, since
    // negative values would make a wide footprint lose to a narrow one. With all sums at 0 the
    // spans decide: 3, 2 and 1 cells from left to right, so (0,0) wins alone.
    for (std::int32_t x = 0; x < 3; ++x)
        p.f->targets->targetedCounts.emplace_back(Coord(x, 0), 5);
    const auto chosen = p.picker->PickTarget(p.owner, FormationCarryFootprint({{0, 0}, {1, 0}, {2, 0}}));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Value(), 0);
    EXPECT_EQ(chosen->PrimaryCell()->coord(), Coord(0, 0));
    EXPECT_EQ(chosen->ValidTargetCount(), 3);
    EXPECT_TRUE(p.random->ranges.empty()) << "no draw without a full tie";
    // The widest span of value 0 is still reserved, so other seekers keep off it.
    ASSERT_EQ(p.f->targets->addedSpans.size(), 1u);

    // The draw picks among the full ties in candidate order.
    PickerBoard q(4, 1);
    // All four cells have value 1 and a span of one, so the draw covers [0, 4) and the answer 2
    // selects the third candidate, (2,0).
    q.random->answers = {2};
    const auto drawn = q.picker->PickTarget(q.owner, FormationCarryFootprint({{0, 0}}));
    ASSERT_EQ(q.random->ranges, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 4}}));
    EXPECT_EQ(drawn->PrimaryCell()->coord(), Coord(2, 0));
}

TEST(PropellerCarryTargetPicker, CellsThatCannotBeCountedAddNothingAndAreNotReserved) {
    BoardTest::DisabledSet disabled; // outlives the board that asks it
    PickerBoard p(6, 1);
    p.f->board->Pieces().Remove(p.f->board->Pieces().GetMainPieceAt(Coord(4, 0))); // empty cell
    disabled.disabled = {Coord(5, 0)};
    p.f->board->Cells().RegisterDisabledCellPredicate(&disabled);
    p.f->targets->uncached = {Coord(1, 0)};
    p.f->targets->untargetable = {Coord(2, 0)};
    p.f->targets->defaultValue = 4;
    p.f->targets->targetedCounts = {{Coord(3, 0), 1}};
    // From (0,0): (0,0) counts 4, (1,0) uncached, (2,0) untargetable, (3,0) counts 4 - 1, (4,0) empty,
    // (5,0) disabled, (6,0) off the board.
    const auto target = p.picker->EvaluateDestination(
        p.f->board->Cells().Get(Coord(0, 0)),
        FormationCarryFootprint({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
    EXPECT_EQ(target->Value(), 7);
    std::vector<Coord> cells;
    for (const ICell* c : target->TargetedCells())
        cells.push_back(c->coord());
    EXPECT_EQ(cells, (std::vector<Coord>{{0, 0}, {3, 0}}));
    EXPECT_EQ(target->ValidTargetCount(), 2);
}

TEST(PropellerCarryTargetPicker, APieceCountsOnceUnlessItTakesSeveralHitsPerAttack) {
    PickerBoard p;
    IPiece* plain = p.f->board->Pieces().GetMainPieceAt(Coord(0, 0));
    IPiece* tough = p.f->board->Pieces().CreatePieceWithNoPosition("tough");
    // The counts carry over from call to call and are kept per piece, so they stand for one
    // evaluation. The plain piece using up its single count does not reduce the three counts of
    // the tough one. Without this limit a large piece under several footprint cells would be
    // valued once for each of them.
    PropellerCarryTargetPicker::EvaluationCounts counts;
    EXPECT_TRUE(PropellerCarryTargetPicker::TryCountEvaluation(plain, counts));
    EXPECT_FALSE(PropellerCarryTargetPicker::TryCountEvaluation(plain, counts));
    std::vector<bool> toughCounts;
    for (int i = 0; i < 4; ++i)
        toughCounts.push_back(PropellerCarryTargetPicker::TryCountEvaluation(tough, counts));
    EXPECT_EQ(toughCounts, (std::vector<bool>{true, true, true, false})) << "up to its three hit points";
}

TEST(PropellerCarryTargetPicker, NoEnabledCellMeansNoDestinationAndNoReservation) {
    BoardTest::DisabledSet disabled;
    PickerBoard p(2, 1);
    // Disabled through a predicate after the board was filled, so the pieces are still there. The
    // null result therefore comes from the cells being disabled, not from their being empty.
    disabled.disabled = {Coord(0, 0), Coord(1, 0)};
    p.f->board->Cells().RegisterDisabledCellPredicate(&disabled);
    EXPECT_EQ(p.picker->PickTarget(p.owner, FormationCarryFootprint({{0, 0}})), nullptr);
    EXPECT_TRUE(p.f->targets->addedSpans.empty());
}

// ---- the carry on a board ---------------------------------------------------------------------

TEST(PropellerCarryCombo, ABombIsCarriedToTheBestDestinationAndBlastsThere) {
    CarryBoard f;
    f.FillWith("n");
    // The plus centred on (5,7) is worth 10 + 4 * 5 = 30. Shifted to (5,6) it covers the 10, one 5
    // and three 1s, which makes 18, so there is a single best destination and no draw can affect
    // the result.
    f.targets->SetValue(Coord(5, 7), 10);
    for (Coord offset : {Coord(-1, 0), Coord(1, 0), Coord(0, -1), Coord(0, 1)})
        f.targets->SetValue(Coord(5, 7) + offset, 5);
    const auto group = f.Tap({{"p", Coord(1, 1)}, {"b", Coord(2, 1)}}, Coord(1, 1));
    IPiece* propeller = group[0];
    IPiece* bomb = group[1];
    f.Tick();
    ASSERT_NE(f.carry, nullptr);
    // Right after the tap: the propeller is consumed, the bomb rides on no cell with the carrier.
    EXPECT_FALSE(f.OnBoard(propeller));
    EXPECT_NE(propeller->GetState<RemovedByComboState>(), nullptr);
    EXPECT_EQ(bomb->Cell(), nullptr);
    auto* riding = bomb->Busyness().Get<CarriedByPropellerBusyState>();
    ASSERT_NE(riding, nullptr);
    ASSERT_NE(f.carry->CarrierPiece(), nullptr);
    EXPECT_EQ(f.carry->CarrierPiece()->Definition().Id(), "ps");
    // The rider refers to the carrier's own flight state and not to a copy, so it always sees the
    // position the carrier currently has.
    EXPECT_EQ(riding->CarrierState(), f.carry->CarrierState());
    EXPECT_EQ(riding->CarrierState(),
              f.carry->CarrierPiece()->Busyness().Get<SeekerPropellerMovementState>());

    // The destination is examined only after the run, because the carrier takes off first and the
    // choice is made during the flight.
    f.RunOut();
    ASSERT_NE(f.carry->Destination(), nullptr);
    // Only at (5,7) does the plus cover the 10 and all four 5s.
    EXPECT_EQ(f.PickedDestination(), Coord(5, 7));
    ASSERT_EQ(f.carried.size(), 1u);
    EXPECT_EQ(f.carried[0].InnerLogic, nullptr);
    EXPECT_EQ(f.carried[0].Destination, Coord(5, 7));
    EXPECT_EQ(f.carried[0].Payload->Kind(), PropellerCarryPayloadKind::Bomb);
    // Filtering by attacker keeps these counts apart from the hits around the tapped cell and
    // those of seekers. Exactly one hit per cell shows that the blast ran once, and (5,5), two
    // cells from the centre, lies outside the plus.
    for (Coord offset : kPlus)
        EXPECT_EQ(f.HitsBy(Coord(5, 7) + offset, "b"), 1) << (Coord(5, 7) + offset).ToString();
    EXPECT_EQ(f.HitsBy(Coord(5, 5), "b"), 0);
    // The neighbours of the tapped cell took the propeller-with-bomb damage.
    for (Coord c : {Coord(0, 1), Coord(1, 2), Coord(1, 0)})
        EXPECT_TRUE(f.WasHit(c)) << c.ToString();
    EXPECT_FALSE(f.OnBoard(bomb));
    EXPECT_NE(bomb->GetState<RemovedByComboState>(), nullptr);
    EXPECT_FALSE(bomb->Busyness().IsBusyWith<CarriedByPropellerBusyState>()) << "set down on arrival";
    EXPECT_FALSE(f.OnBoard(f.carry->CarrierPiece())) << "the carrier leaves after its delay";
    // The destination was reserved for the bomb and released when the combo ended.
    ASSERT_EQ(f.targets->addedSpans.size(), 1u);
    // The reservation belongs to the carried bomb, not to the carrier or the tapped propeller.
    // Comparing the complete lists afterwards also shows that it was released once, with the same
    // cells.
    EXPECT_EQ(f.targets->addedSpans[0].first, bomb);
    EXPECT_EQ(f.targets->removedSpans, f.targets->addedSpans);
    EXPECT_FALSE(f.combos->HasAnyLogicRunning());
}

TEST(PropellerCarryCombo, ARocketFiresAlongItsLineFromTheDestination) {
    struct Case {
        const char* name;
        bool vertical;
    };
    for (const Case c : {Case{"horizontal", false}, Case{"vertical", true}}) {
        CarryBoard f;
        f.FillWith("n");
        // A horizontal rocket values rows, a vertical one columns: make row 6 or column 5 the prize.
        for (std::int32_t i = 0; i < 9; ++i)
            f.targets->SetValue(c.vertical ? Coord(5, i) : Coord(i, 6), 3);
        auto group = f.Tap({{"p", Coord(1, 1)}, {"h", Coord(1, 2)}}, Coord(1, 1));
        IPiece* rocket = group[1];
        // The rocket is turned after the tap but before the run, and the expected column shows
        // that its direction is read when the destination is evaluated, not when the group is
        // tapped.
        if (c.vertical)
            rocket->GetState<LineAttackFormation::State>()->SetDirection(
                LineAttackFormation::Direction::Vertical);
        f.RunOut();
        ASSERT_NE(f.carry, nullptr) << c.name;
        ASSERT_NE(f.carry->Destination(), nullptr) << c.name;
        // Every cell of the prize line gives the same sum, 7 * 3 = 21 for the row or 9 * 3 = 27
        // for the column, so a draw decides where along it the rocket lands. The test therefore
        // fixes only the line and takes the exact cell from the combo.
        const Coord d = f.PickedDestination();
        EXPECT_EQ(c.vertical ? d.x : d.y, c.vertical ? 5 : 6) << c.name;
        ASSERT_EQ(f.carried.size(), 1u) << c.name;
        EXPECT_EQ(f.carried[0].Destination, d) << c.name;
        // Every other cell of the line was hit by the heads (the destination's own piece too).
        for (std::int32_t i = 0; i < (c.vertical ? 9 : 7); ++i) {
            const Coord at = c.vertical ? Coord(5, i) : Coord(i, 6);
            EXPECT_TRUE(f.WasHit(at)) << c.name << " " << at.ToString();
        }
        auto* state = rocket->Busyness().Get<ActiveRocketState>();
        ASSERT_NE(state, nullptr) << c.name;
        ASSERT_EQ(state->HeadCount(), 2) << c.name;
        EXPECT_EQ(state->Origin, d) << c.name;
        // The first head runs towards the lower coordinates and the second the opposite way. Both
        // start from the destination, not from the cell where the rocket stood before it was
        // carried.
        const Coord first = c.vertical ? Coord(0, -1) : Coord(-1, 0);
        EXPECT_EQ(state->GetHeads()[0]->Dir(), first) << c.name;
        EXPECT_EQ(state->GetHeads()[1]->Dir(), -first) << c.name;
        EXPECT_EQ(state->GetHeads()[0]->Origin(), d) << c.name;
        EXPECT_FALSE(f.OnBoard(rocket)) << c.name;
        EXPECT_NE(rocket->GetState<RemovedByComboState>(), nullptr) << c.name;
    }
}

TEST(PropellerCarryCombo, TheSameSeedAndTapGiveTheSameCarryTickByTick) {
    // A rocket's row ties every destination on it, so the pick draws from the board's combo stream.
    auto play = [] {
        CarryBoard f;
        f.FillWith("n");
        for (std::int32_t x = 0; x < 7; ++x)
            f.targets->SetValue(Coord(x, 6), 3);
        // The second propeller adds an extra seeker, so the trace covers a second flight and its
        // target as well as the carrier's.
        f.Tap({{"p", Coord(1, 1)}, {"p", Coord(2, 1)}, {"h", Coord(1, 2)}}, Coord(1, 1));
        std::vector<std::string> trace;
        // Stops as soon as the logic ends, and the limit keeps a flight that never finishes from
        // hanging the test.
        for (std::int32_t t = 0; t < 600 && f.board->IsLogicRunning(); ++t) {
            f.Tick();
            for (IPiece* seeker : f.seekers)
                if (const auto* flight = seeker->Busyness().Get<SeekerPropellerMovementState>())
                    trace.push_back(std::to_string(t) + ":" + std::to_string(flight->Position.x) + "," +
                                    std::to_string(flight->Position.y));
        }
        for (const auto& h : f.hits)
            trace.push_back(h.attackInfo.at.ToString());
        trace.push_back("destination " + f.PickedDestination().ToString());
        return trace;
    };
    const auto first = play();
    EXPECT_EQ(play(), first);
    // Two empty traces would be equal too, so this makes sure that the runs really recorded a
    // flight.
    EXPECT_GT(first.size(), 10u);
}

TEST(PropellerCarryCombo, AnInnerComboGoesOffAtTheDestinationAfterItsEvents) {
    auto bombCombo = std::make_shared<BombComboSettings>();
    bombCombo->formation.coords = kPlus;
    bombCombo->blastUnitPerSecond = 8.0f;
    struct Case {
        std::vector<std::string> payload;
        ComboType inner;
    };
    for (const Case& c :
         {Case{{"b", "b"}, ComboType::Bombs}, Case{{"h", "h"}, ComboType::Rockets},
          Case{{"b", "h"}, ComboType::BombRocket}, Case{{"h", "b", "h"}, ComboType::BombRockets}}) {
        CarryBoard::Options options;
        options.bombComboSettings = bombCombo;
        CarryBoard f(options);
        f.FillWith("n");
        // A single high value draws each payload's footprint over (4,6), but several destinations
        // can cover it equally well. The test therefore reads the chosen cell from the combo and
        // does not assume (4,6).
        f.targets->SetValue(Coord(4, 6), 50);
        std::vector<std::pair<std::string, Coord>> group = {{"p", Coord(0, 0)}};
        for (std::size_t i = 0; i < c.payload.size(); ++i)
            group.emplace_back(c.payload[i], Coord(static_cast<std::int32_t>(i) + 1, 0));
        const auto pieces = f.Tap(group, Coord(0, 0));
        f.RunOut();
        const std::string name = ComboTypeName(c.inner);
        ASSERT_NE(f.carry, nullptr) << name;
        ASSERT_NE(f.carry->Destination(), nullptr) << name;
        const Coord d = f.PickedDestination();
        // The order is fixed: the carry starts at the tap, the inner combo starts on arrival, and
        // only then is the carried activation reported. Anyone listening to the last event can
        // rely on the inner logic already being there.
        EXPECT_EQ(f.events,
                  (std::vector<std::string>{"started PropellerCarry", "started " + name, "carried"}))
            << name;
        ASSERT_EQ(f.started.size(), 2u) << name;
        const ComboEventInfo& inner = f.started[1];
        EXPECT_EQ(inner.Type, c.inner) << name;
        EXPECT_TRUE(inner.Input->IsCarriedActivation()) << name;
        EXPECT_EQ(inner.Input->Origin, d) << name;
        EXPECT_EQ(inner.Input->Cluster, f.carry->Payload()->PayloadPieces()) << name;
        // Carried pieces have no cell of their own, so the input has to give each of them a
        // coordinate. All are placed at the destination, whatever cells they were collected from.
        for (IPiece* piece : inner.Input->Cluster)
            EXPECT_EQ(inner.Input->PieceCoords.at(piece), d) << name;
        ASSERT_EQ(f.carried.size(), 1u) << name;
        EXPECT_EQ(f.carried[0].InnerLogic, inner.Logic) << name;
        EXPECT_EQ(f.carried[0].Destination, d) << name;
        // The destination's own piece took the payload's hit, whatever the payload.
        EXPECT_TRUE(f.WasHit(d)) << name << " at " << d.ToString();
        // Starts at 1 because index 0 is the propeller that was tapped and is not part of the
        // payload.
        for (std::size_t i = 1; i < pieces.size(); ++i)
            EXPECT_FALSE(f.OnBoard(pieces[i])) << name << " payload piece " << i;
        EXPECT_FALSE(f.combos->HasAnyLogicRunning()) << name;
    }
}

TEST(PropellerCarryCombo, ExtraPropellersRideAlongAndLaunchTheirSeekersFromTheDestination) {
    struct Case {
        const char* name;
        std::int32_t propellers;
        bool extraSeekers;
        std::int32_t perPropeller;
        std::int32_t limit;
        std::int32_t expectedSeekers; // besides the carrier
    };
    // The expected number is extras times seekers per propeller, cut off at the limit: 1 * 1 = 1
    // stays below 10, while 3 * 2 = 6 is cut to 3. With the switch off it is 0, however many
    // propellers are in the group.
    for (const Case c : {Case{"defaults, one extra", 2, true, 1, 10, 1},
                         Case{"three extras, two each, capped at 3", 4, true, 2, 3, 3},
                         Case{"extra seekers off", 3, false, 1, 10, 0}}) {
        auto settings = std::make_shared<PropellerComboSettings>();
        settings->isCarryExtraSeekersEnabled = c.extraSeekers;
        settings->carrySeekersPerPropeller = c.perPropeller;
        settings->carrySeekersFromPayloadLimit = c.limit;
        CarryBoard::Options options;
        options.comboSettings = settings;
        CarryBoard f(options);
        f.FillWith("n");
        f.targets->SetValue(Coord(5, 7), 10);
        std::vector<std::pair<std::string, Coord>> group = {{"h", Coord(0, 0)}};
        for (std::int32_t i = 0; i < c.propellers; ++i)
            group.emplace_back("p", Coord(i + 1, 0));
        const auto pieces = f.Tap(group, Coord(1, 0));
        f.Tick();
        ASSERT_NE(f.carry, nullptr) << c.name;
        // Skips the rocket at index 0 and the tapped propeller at index 1, which is used up for
        // the carrier. The propellers left over are the ones that ride along.
        const std::vector<IPiece*> extras(pieces.begin() + 2, pieces.end());
        if (c.extraSeekers) {
            EXPECT_EQ(f.carry->CarriedExtraPropellers(), extras) << c.name;
            for (IPiece* extra : extras) {
                EXPECT_TRUE(f.OnBoard(extra)) << c.name;
                EXPECT_EQ(extra->Cell(), nullptr) << c.name;
                EXPECT_TRUE(extra->Busyness().IsBusyWith<CarriedByPropellerBusyState>()) << c.name;
                // The neighbour damage state of an extra propeller has to name PropellerCarry, so
                // that it is treated under this combo and not under another propeller combo.
                const auto* damage = extra->GetState<PropellerComboNeighborDamageState>();
                ASSERT_NE(damage, nullptr) << c.name;
                EXPECT_EQ(damage->ComboType, ComboType::PropellerCarry) << c.name;
            }
            // The one besides the extras is the rocket. The tapped propeller is not counted,
            // because it was consumed at the start.
            EXPECT_EQ(f.carry->CarriedPieces().size(), 1 + extras.size()) << c.name;
        } else {
            EXPECT_TRUE(f.carry->CarriedExtraPropellers().empty()) << c.name;
            for (IPiece* extra : extras)
                EXPECT_FALSE(f.OnBoard(extra)) << c.name << ": consumed at once";
        }
        f.RunOut();
        ASSERT_FALSE(f.seekers.empty()) << c.name;
        EXPECT_EQ(f.seekers.front(), f.carry->CarrierPiece()) << c.name;
        EXPECT_EQ(static_cast<std::int32_t>(f.seekers.size()) - 1, c.expectedSeekers) << c.name;
        // The extra seekers took off where the carrier arrived, and struck.
        const Coord d = f.PickedDestination();
        for (std::size_t i = 1; i < f.seekers.size(); ++i) {
            // The flight state can still be read after the seeker has left the board, which is how
            // the test learns that the target was reached.
            const auto* flight = f.seekers[i]->Busyness().Get<SeekerPropellerMovementState>();
            ASSERT_NE(flight, nullptr) << c.name;
            EXPECT_TRUE(flight->IsTargetReached()) << c.name;
            // The position sampled in Tick must equal the destination exactly, which shows that
            // the extra seekers start from where the carrier arrived and not from the cells their
            // propellers came from.
            const auto takeOff = f.TakeOff(f.seekers[i]);
            ASSERT_TRUE(takeOff.has_value()) << c.name;
            EXPECT_EQ(*takeOff, static_cast<Engine::Vector2>(d)) << c.name;
        }
        EXPECT_EQ(f.carried.size(), 1u) << c.name;
        EXPECT_EQ(f.carried[0].Destination, d) << c.name;
        for (IPiece* extra : extras) {
            EXPECT_FALSE(f.OnBoard(extra)) << c.name << ": the propeller leaves after its seekers";
            EXPECT_NE(extra->GetState<RemovedByComboState>(), nullptr) << c.name;
        }
        for (IPiece* seeker : f.seekers)
            EXPECT_FALSE(f.OnBoard(seeker)) << c.name;
    }
}

TEST(PropellerCarryCombo, WithoutADestinationTheCarrierReturnsAndThePayloadStillGoesOff) {
    auto seekerSettings = SeekerTestSupport::TestSettings();
    // Delays the choice of target so that the carrier can take off in the first tick and the test
    // can still disable every cell before a destination is picked.
    seekerSettings->timeBeforeLockingTarget = 0.25f;
    CarryBoard::Options options;
    options.seekerSettings = seekerSettings;
    BoardTest::DisabledSet disabled;
    CarryBoard f(options);
    f.FillWith("n");
    const auto group = f.Tap({{"p", Coord(3, 3)}, {"b", Coord(4, 3)}}, Coord(3, 3));
    f.Tick();
    ASSERT_NE(f.carry, nullptr);
    // Every cell goes out before the pick: there is no candidate at all.
    for (std::int32_t x = 0; x < 7; ++x)
        for (std::int32_t y = 0; y < 9; ++y)
            disabled.disabled.emplace_back(x, y);
    f.board->Cells().RegisterDisabledCellPredicate(&disabled);
    f.RunOut();
    EXPECT_EQ(f.carry->Destination(), nullptr);
    ASSERT_EQ(f.carried.size(), 1u);
    EXPECT_EQ(f.carried[0].Destination, Coord(3, 3)) << "the tapped cell is the fallback";
    EXPECT_FALSE(f.OnBoard(group[1])) << "the bomb went off and was consumed";
    // Nothing was reserved, so nothing may be released either: ending the combo with a null
    // destination must not touch the tracker.
    EXPECT_TRUE(f.targets->addedSpans.empty());
    EXPECT_TRUE(f.targets->removedSpans.empty());
    EXPECT_FALSE(f.combos->HasAnyLogicRunning());
}

TEST(PropellerCarryCombo, ACarrierThatCannotFlySetsThePayloadOffAtTheTappedCell) {
    // Settings without launch aims would keep a seeker circling for ever: the flight refuses them.
    auto seekerSettings = SeekerTestSupport::TestSettings();
    seekerSettings->launchingCoords.clear();
    auto comboSettings = std::make_shared<PropellerComboSettings>();
    comboSettings->isEnabledForPropellerBomb = false; // leave the tapped cell's ring to the bomb
    CarryBoard::Options options;
    options.seekerSettings = seekerSettings;
    options.comboSettings = comboSettings;
    CarryBoard f(options);
    f.FillWith("n");
    TestSupport::LogCapture log;
    const auto group = f.Tap({{"p", Coord(3, 3)}, {"b", Coord(4, 3)}, {"p", Coord(3, 4)}}, Coord(3, 3));
    f.RunOut();
    ASSERT_NE(f.carry, nullptr);
    // The refused flight has to be reported as an error, but the combo still goes on to set off
    // its payload and clean up.
    EXPECT_FALSE(log.Errors().empty());
    ASSERT_EQ(f.carried.size(), 1u);
    EXPECT_EQ(f.carried[0].Destination, Coord(3, 3));
    EXPECT_EQ(f.HitsBy(Coord(3, 3), "b"), 0) << "the tapped cell was emptied by the group";
    // The other two cells of the plus, (4,3) and (3,4), held the bomb and the extra propeller and
    // were emptied by the group. Only these two still have a piece that can be hit.
    for (Coord c : {Coord(2, 3), Coord(3, 2)})
        EXPECT_EQ(f.HitsBy(c, "b"), 1) << "the bomb's plus around the tapped cell " << c.ToString();
    EXPECT_FALSE(f.OnBoard(group[1]));
    EXPECT_FALSE(f.OnBoard(group[2])) << "the extra propeller leaves too";
    EXPECT_FALSE(f.combos->HasAnyLogicRunning());
    EXPECT_FALSE(f.board->IsLogicRunning());
}

TEST(PropellerCarryCombo, ADestroyedBoardMidCarryLeavesNothingRunning) {
    struct Case {
        const char* name;
        float removePieceDelay;
        bool untilArrived;
    };
    for (const Case c : {Case{"mid-flight", 0.25f, false},
                         Case{"after the arrival, before the carrier leaves", 30.0f, true}}) {
        // Read before the board exists and compared with the value after its end. The pool is
        // shared by the whole process, so the test checks for no change and does not assume that
        // the pool is empty.
        const int poolBefore = Fibers::FiberCtrl::Pool().running.size;
        auto seekerSettings = SeekerTestSupport::TestSettings();
        // The long delay in the second case holds the combo between the arrival and the removal of
        // the carrier, leaving a wide gap in which the board can be destroyed. The short one does
        // not matter for the case that stops in mid-flight.
        seekerSettings->removePieceDelay = c.removePieceDelay;
        CarryBoard::Options options;
        options.seekerSettings = seekerSettings;
        auto f = std::make_unique<CarryBoard>(options);
        f->FillWith("n");
        f->targets->SetValue(Coord(5, 7), 10);
        const auto group = f->Tap({{"p", Coord(1, 1)}, {"p", Coord(2, 1)}, {"h", Coord(1, 2)}}, Coord(1, 1));
        // The mid-flight case runs exactly three ticks. The other runs until the carried event has
        // been recorded, at most 600 ticks, and stops right there. The assertions below confirm
        // that each case really reached the stage it is named after, since otherwise the teardown
        // would test something else.
        for (std::int32_t t = 0; t < (c.untilArrived ? 600 : 3) && !(c.untilArrived && !f->carried.empty());
             ++t)
            f->Tick();
        ASSERT_EQ(!f->carried.empty(), c.untilArrived) << c.name;
        ASSERT_TRUE(f->board->IsLogicRunning()) << c.name;
        if (!c.untilArrived)
            EXPECT_TRUE(group[1]->Busyness().IsBusyWith<CarriedByPropellerBusyState>()) << c.name;
        f.reset(); // the sanitizers report any routine that outlives its board
        EXPECT_EQ(Fibers::FiberCtrl::Pool().running.size, poolBefore)
            << c.name << ": nothing went to the process-wide pool";
    }
}

} // namespace PropellerCarryComboTest
