/*
 * Builds a small running board on which tests release seekers, let them fly in fixed steps and
 * read back what they struck. SeekerBoard registers the piece types, adds the systems, starts the
 * board and then records hits, cell attacks and new seekers in vectors. RankedTargets takes the
 * place of target evaluation: a search claims a cell for a seeker, GetTarget reads that claim, and
 * the attack notification gives the cell back. TestSettings supplies the numbers, and
 * ReleaseSeekers ties a propeller type to its seeker type through one shared settings object.
 */
#pragma once

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/combos/PropellerComboSettings.h"
#include "board/rules/power/Power.h"
#include "board/rules/seekers/SeekerPropeller.h"
#include "board/rules/seekers/SeekerSystem.h"
#include "board/rules/seekers/SeekersSpawner.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"
#include "tests/board/rules/power/PowerFixture.h"
#include "tests/support/board/BoardFixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SeekerTestSupport {

using namespace BoardEngine;
using namespace BoardEngine::TargetValueEvaluation;

// Hands each seeker the best cell nobody has claimed yet, from a ranked list the test gives;
// claims end when a seeker strikes. Without free cells a seeker gets no target.
class RankedTargets final : public ITargetEvaluationSystem, public ITargetSearcher {
public:
    explicit RankedTargets(IGameBoard& board) : board_(board) {}

    // Best cell first. It is read afresh on each search, so a test can fill it after the board has
    // started, but a later change does not move a seeker that already holds a claim.
    std::vector<Coord> ranking;
    std::vector<IPiece*> searches; // every UpdateTarget, in order

    void Start() override {
        // SeekerBoard has added the seeker system by the time the board starts, so the lookup
        // finds it. Without a notifier no claim would ever end.
        if (auto* seekers = board_.GetSystem<ISeekerAttackNotifier>())
            attackSubscription_ =
                seekers->OnSeekerAttack().Subscribe([this](IPiece* seeker) { claims_.erase(seeker); });
    }
    void Tick() override {}
    void ForceRecalculateTargets() override {}
    ITargetsTracker& TargetsTracker() override {
        throw System::InvalidOperationException("not used by seekers");
    }
    IAvailableTargetsCache& AvailableTargetsCache() override {
        throw System::InvalidOperationException("not used by seekers");
    }
    ITargetSearcher& TargetSearcher() override { return *this; }

    // Reads the claim and never makes one: a seeker that has not searched, or found no free cell,
    // gets a null cell with Coord::Zero.
    ValueEvaluatorTarget GetTarget(IPiece* source) override {
        auto it = claims_.find(source);
        if (it == claims_.end()) return ValueEvaluatorTarget(nullptr, Coord::Zero);
        return ValueEvaluatorTarget::FromCell(board_.Cells().Get(it->second));
    }
    void UpdateTarget(IPiece* source) override {
        searches.push_back(source);
        // A seeker keeps its claim however often it searches again, though the search is still
        // recorded. With the ranking A, B the first seeker takes A, the second B, and a third goes
        // without until one of them strikes.
        if (claims_.count(source) != 0) return;
        for (Coord c : ranking) {
            // Compares coordinates, not list positions, so a cell ranked twice is still held by
            // one seeker at a time.
            const bool taken = std::any_of(claims_.begin(), claims_.end(),
                                           [c](const auto& claim) { return claim.second == c; });
            if (!taken) {
                claims_[source] = c;
                return;
            }
        }
    }
    std::size_t Claims() const { return claims_.size(); }

private:
    IGameBoard& board_;
    // Keyed by address, whose order can differ between runs. That does not change the outcome,
    // because the search asks just whether some claim holds the cell.
    std::map<IPiece*, Coord> claims_;
    // Declared after claims_ and so destroyed before it, as the handler erases from that map.
    Engine::Subscription attackSubscription_;
};

// Settings whose numbers are exact in binary at the fixture's step of 1/16 s, so take-off ticks
// read as whole numbers: seeker i waits 2 + i steps.
inline std::shared_ptr<SeekerSettings> TestSettings() {
    auto s = std::make_shared<SeekerSettings>();
    s->initialLaunchingFixedDelay = 0.125f;
    s->initialLaunchingFastConsecutiveDelay = 0.0625f;
    s->launcherCeilingOffset = 1;
    s->lockAtDistance = 3.0f;
    s->attackAtDistance = 0.3f;
    s->timeBeforeLockingTarget = 0.0f;
    s->searchInterval = 0.25f;
    s->launchingStartSpeed = 4.0f;
    // Three aims mean three seekers per release. The climb is the aim turned a quarter
    // counter-clockwise: (1, 0) goes straight up, (1, 1) up and left, (1, -1) up and right.
    s->launchingCoords = {Coord(1, 0), Coord(1, 1), Coord(1, -1)};
    // Zero jitter keeps the aims exact, though the random source is still drawn from.
    s->launchingCoordinateRandomOffset = Engine::Vector2(0.0f, 0.0f);
    s->minSpeedWhenDecelerating = 3.0f;
    s->maxSpeedWhenAccelerating = 12.0f;
    // Adds 30 / 16 = 1.875 to the speed per step, so a seeker that starts at 4 reaches the cap of
    // 12 on its fifth step.
    s->accelerationOverTime = Engine::AnimationCurve::Constant(0.0f, 10.0f, 30.0f);
    s->deceleration = 10.0f;
    s->decelerateAtDistancesLessThan = 0.5f;
    // Farther than two cells of the default 7 by 9 board can be apart, so there a seeker brakes
    // just when it is close.
    s->decelerateAtDistancesHigherThan = 100.0f;
    // At 1/16 s this allows a turn of 45 degrees per step.
    s->turnRateOverTime = Engine::AnimationCurve::Constant(0.0f, 10.0f, 720.0f);
    s->ignoreTurnRateAtDistanceLessThan = 1.5f;
    s->removePieceDelay = 0.25f;
    return s;
}

// Makes the piece type release seekers "ps" flying by the settings; answers its spawner.
inline std::shared_ptr<SeekersSpawner> ReleaseSeekers(BoardTest::DefinitionsBuilder& builder,
                                                      PieceDefinition& propeller,
                                                      std::shared_ptr<SeekerSettings> settings) {
    auto spawner = std::make_shared<SeekersSpawner>();
    // Has to come before the move below, which empties the local pointer.
    spawner->seekerSettings = settings;
    spawner->seekerPropellerDefinition = "ps";
    propeller.AddComponent(spawner);
    builder.Add("ps", 1, 0).AddComponent(std::make_shared<SeekerPropeller>(std::move(settings)));
    return spawner;
}

// A board of plain pieces "n", propellers "p" releasing seekers "ps", bombs "b" and rockets "h",
// with the attack system, a gravity that records its blocks, the seeker system and a ranked
// target list. Steps are 1/16 s.
class SeekerBoard : public BoardTest::BoardFixture {
public:
    static constexpr float Step = 0.0625f;

    struct Options {
        std::int32_t columns = 7;
        std::int32_t rows = 9;
        // A fresh object for each Options, so a test can change its settings without touching
        // another board's.
        std::shared_ptr<SeekerSettings> settings = TestSettings();
        std::shared_ptr<PropellerComboSettings> comboSettings;
        bool withTargets = true;
        bool withCombos = false;
        // More piece types, or more components on the propeller "p".
        std::function<void(BoardTest::DefinitionsBuilder&, PieceDefinition& propeller)> moreDefinitions;
    };

    // Delegates because a default argument of type Options could not be used here: its member
    // initializers count as complete only at the end of SeekerBoard.
    SeekerBoard() : SeekerBoard(Options()) {}
    explicit SeekerBoard(Options options) : settings(options.settings) {
        const std::int32_t columns = options.columns;
        const std::int32_t rows = options.rows;
        builder.Add("n");
        auto& p = builder.Add("p", 1, 1, HitType::Click | HitType::Power);
        p.AddComponent(std::make_shared<Power>());
        spawner = ReleaseSeekers(builder, p, settings);
        // Runs once the propeller has its spawner and before the board is built from the
        // definitions.
        if (options.moreDefinitions) options.moreDefinitions(builder, p);
        auto& b = builder.Add("b", 1, 1, HitType::Click | HitType::Power);
        b.AddComponent(std::make_shared<Power>());
        b.AddComponent(std::make_shared<Bomb>());
        b.AddComponent(std::make_shared<CustomAttackFormation>());
        auto& h = builder.Add("h", 1, 1, HitType::Click | HitType::Power);
        h.AddComponent(std::make_shared<Power>());
        h.AddComponent(std::make_shared<Rocket>());
        h.AddComponent(std::make_shared<LineAttackFormation>());
        auto setup = std::make_shared<GameBoardSetupRepository>();
        if (options.comboSettings) setup->Set(options.comboSettings);
        environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(Step);
        BuildBoard(columns, rows, 5, setup);
        AddAttackSystem();
        gravity = board->AddSystem(std::make_shared<PowerTestSupport::RecordingGravity>());
        seekers = board->AddSystem(std::make_shared<SeekerSystem>(*board));
        if (options.withTargets) targets = board->AddSystem(std::make_shared<RankedTargets>(*board));
        if (options.withCombos) {
            board->AddSystem(std::make_shared<MovesBasedBlockingSystem>());
            combos = board->AddSystem(std::make_shared<PowerComboSystem>(*board, nullptr, 0.0f));
        }
        // Comes after the last AddSystem, so that a system which looks up another in its Start can
        // find it whatever the order of adding.
        board->Start();
        subscriptions.push_back(
            attacks->PieceHit().Subscribe([this](const HitInfo& hit) { hits.push_back(hit); }));
        subscriptions.push_back(
            attacks->CellAttacked().Subscribe([this](const CellAttackInfo& a) { cellAttacks.push_back(a); }));
        // The position in created is the seeker index that Flight takes. Entries are never taken
        // out, so the list also names seekers that have left the board.
        subscriptions.push_back(board->Pieces().PieceAdded().Subscribe([this](IPiece* piece) {
            if (piece->Definition().Id() == "ps") created.push_back(piece);
        }));
    }
    ~SeekerBoard() {
        // The handlers write to members of this class, while the board belongs to the base and
        // would outlive them. Ending the subscriptions and then the board here keeps teardown from
        // reaching destroyed vectors.
        subscriptions.clear();
        board.reset();
    }

    void RunOut(std::int32_t limit = 400) { TickUntilLogicEnds(limit); }
    // Answers null while fewer seekers have been created, so a test that dereferences the result
    // must have released one first.
    SeekerPropellerMovementState* Flight(std::size_t seekerIndex) const {
        return seekerIndex < created.size()
                   ? created[seekerIndex]->Busyness().Get<SeekerPropellerMovementState>()
                   : nullptr;
    }
    // Hits that seekers struck, by the coordinate of the hit cell.
    std::vector<Coord> SeekerHitCells() const {
        std::vector<Coord> out;
        for (const auto& h : hits)
            if (h.attackInfo.attacker != nullptr && h.attackInfo.attacker->Definition().Id() == "ps")
                out.push_back(h.attackInfo.at);
        return out;
    }
    // Cells that seekers struck, whether or not a piece stood there.
    std::vector<Coord> SeekerStrikes() const {
        std::vector<Coord> out;
        for (const auto& a : cellAttacks)
            if (a.attacker != nullptr && a.attacker->Definition().Id() == "ps") out.push_back(a.at);
        return out;
    }
    // Counts either the attacks that name an attacker or those that do not, never both. One seeker
    // strike and two anonymous attacks on a cell give 1 for true and 2 for false.
    std::int32_t AttacksOn(Coord at, bool withAttacker) const {
        std::int32_t n = 0;
        for (const auto& a : cellAttacks)
            n += (a.at == at && (a.attacker != nullptr) == withAttacker) ? 1 : 0;
        return n;
    }
    std::int32_t LiveSeekers() const { return CountOf("ps"); }

    std::shared_ptr<SeekerSettings> settings;
    std::shared_ptr<SeekersSpawner> spawner;
    PowerTestSupport::RecordingGravity* gravity = nullptr;
    SeekerSystem* seekers = nullptr;
    // Stays null without withTargets, as combos does without withCombos.
    RankedTargets* targets = nullptr;
    std::vector<HitInfo> hits;
    std::vector<CellAttackInfo> cellAttacks;
    std::vector<IPiece*> created;
    PowerComboSystem* combos = nullptr;
    std::vector<Engine::Subscription> subscriptions;
};

} // namespace SeekerTestSupport
