/*
 * Checks how an attack on a board cell becomes hits on the pieces stacked there, and what each hit
 * costs in hit points. The fixture builds a small board of purpose-made pieces, adds an attack
 * system and turns its four signals into lines of one log. The tests then strike through scopes,
 * at once or queued for a tick, and compare the log or the remaining hit points. Log order
 * matters, since it shows both the layer that was struck and the sequence of signals.
 */
#include "board/engine/board/AttackSystem.h"

#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieces.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

namespace AttackSystemTest {

namespace {

using namespace BoardEngine;

// Counts when its piece is the attacker, not the target: a hit from a piece carrying it takes 2
// hit points, where other hits here take 1.
class DoubleDamage final : public PieceComponent, public ICustomAttackDamage {
public:
    std::int32_t GetDamage(IPiece*) const override { return 2; }
};
// Turns away hits that the piece's hit flags would let through, which keeps refusal by filter
// apart from refusal by flag.
class RefuseEveryAttack final : public PieceComponent, public IAttackHitFilter {
public:
    bool IsAttackAllowed(IPiece*, const CellAttackInfo&) const override { return false; }
};
// Has no damage override, so a piece in this state loses nothing when hit.
class Busy final : public IBusyState {};
// A busy state that still lets damage in, up to the amount written to the out parameter.
class AllowTwoOfAny final : public IBusyStateOverrideAllowDamageWhileBusy {
public:
    bool IsBusyDamageAllowed(const HitInfo&, std::int32_t& allowed) const override {
        allowed = 2;
        return true;
    }
};

class AttackSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The numbers are the layer and the hit points. Layer 1 holds the main piece and layer 3
        // lies above it, so a cell can hold one of each. Tough pieces get 9 hit points so that
        // several hits can be counted without killing them.
        builder.Add("Normal", 1, 1);
        builder.Add("Tough", 1, 9);
        builder.Add("Blocker", 1, 5, HitType::Power); // refuses clicks and neighbours
        builder.Add("Bubble", 3, 1);
        builder.Add("Multi", 1, 9).multipleHitsPerScope = true;
        builder.Add("Shield", 3, 1, HitType::Power).AddComponent(std::make_shared<BlockAttacksBelowPiece>());
        builder.Add("Bomb", 1, 1).AddComponent(std::make_shared<DoubleDamage>());
        builder.Add("Screen", 3, 1, HitType::Power); // refuses neighbours but shields nothing
        builder.Add("Veil", 3, 3);
        builder.Add("Picky", 3, 1).AddComponent(std::make_shared<RefuseEveryAttack>());
        // Refuses like Picky but also shields, so the two differ just in whether the piece below
        // can be reached.
        auto& pickyShield = builder.Add("PickyShield", 3, 1);
        pickyShield.AddComponent(std::make_shared<RefuseEveryAttack>());
        pickyShield.AddComponent(std::make_shared<BlockAttacksBelowPiece>());
        board = BoardTest::MakeBoard(builder.Build(), 4, 4);
        // The board ticks the system once it is added, which is how queued attacks get resolved by
        // board->Tick().
        attacks = board->AddSystem(
            std::make_shared<AttackSystem>(*board, std::make_shared<CellAttackResolver>(*board)));
        subs.push_back(attacks->CellAttacked().Subscribe(
            [this](const CellAttackInfo& a) { log.push_back("CellAttacked " + a.at.ToString()); }));
        subs.push_back(attacks->PieceHit().Subscribe(
            [this](const HitInfo& h) { log.push_back("PieceHit " + Name(h)); }));
        subs.push_back(attacks->PieceLethalHit().Subscribe(
            [this](const HitInfo& h) { log.push_back("PieceLethalHit " + Name(h)); }));
        subs.push_back(attacks->PieceWasHit().Subscribe(
            [this](const HitInfo& h) { log.push_back("PieceWasHit " + Name(h)); }));
    }
    // The number is the damage of the hit, not the hit points left: a bomb striking a Veil gives
    // "Veil/2".
    static std::string Name(const HitInfo& h) {
        return h.piece->Definition().Id() + "/" + std::to_string(h.damage);
    }
    IPiece* At(const std::string& id, Coord at) { return board->Pieces().CreatePieceAt(id, at); }

    BoardTest::DefinitionsBuilder builder;
    std::unique_ptr<GameBoardBase> board;
    // Points into the system that the board holds, so it is valid only as long as the board.
    AttackSystem* attacks = nullptr;
    std::vector<std::string> log;
    // Declared last and therefore destroyed first, so the handlers go before the log they write to
    // and the board they listen to.
    std::vector<Engine::Subscription> subs;
};

TEST_F(AttackSystemTest, QueuedAttacksResolveOnTheNextTickTopLayerFirst) {
    At("Normal", Coord(0, 0));
    At("Bubble", Coord(0, 0));
    AttackScope& scope = attacks->CreateAttackScope(0);
    scope.QueueCellAttack(Coord(0, 0), HitType::Neighbor);
    EXPECT_TRUE(log.empty());
    // An attack queued while the batch runs waits for the next tick.
    subs.push_back(attacks->PieceWasHit().Subscribe([&](const HitInfo&) {
        // At most four lines are logged when this first runs, so the attack is queued. The exact
        // four-line list after the first tick proves that it did not join the running batch. Cell
        // (1,1) is empty, so the second tick adds a CellAttacked line and no hit.
        if (log.size() < 5) scope.QueueCellAttack(Coord(1, 1), HitType::Neighbor);
    }));
    board->Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"CellAttacked [0,0]", "PieceHit Bubble/1",
                                             "PieceLethalHit Bubble/1", "PieceWasHit Bubble/1"}));
    board->Tick();
    EXPECT_EQ(log.back(), "CellAttacked [1,1]");
}

TEST_F(AttackSystemTest, OneHitPerScopeShieldsTheLayersBelow) {
    IPiece* tough = At("Tough", Coord(0, 0));
    At("Multi", Coord(1, 0));
    AttackScope& scope = attacks->CreateAttackScope(0);
    AttackScope& other = attacks->CreateAttackScope(0);
    scope.DirectHitCell(Coord(0, 0), HitType::Neighbor);
    scope.DirectHitCell(Coord(0, 0), HitType::Neighbor);
    other.DirectHitCell(Coord(0, 0), HitType::Neighbor);
    // 9 - 1 for the first strike, nothing for the same scope's repeat, - 1 for the other scope.
    EXPECT_EQ(tough->GetState<HealthState>()->HitPoints(), 7);

    scope.DirectHitCell(Coord(1, 0), HitType::Neighbor);
    scope.DirectHitCell(Coord(1, 0), HitType::Neighbor);
    // Both strikes of a single scope count here, 9 - 2 = 7, because the definition sets
    // multipleHitsPerScope.
    EXPECT_EQ(board->Pieces().GetMainPieceAt(Coord(1, 0))->GetState<HealthState>()->HitPoints(), 7);

    // A top piece the scope already hit shields the piece below from that scope only.
    IPiece* below = At("Tough", Coord(2, 0));
    IPiece* veil = At("Veil", Coord(2, 0));
    scope.DirectHitCell(Coord(2, 0), HitType::Neighbor);
    scope.DirectHitCell(Coord(2, 0), HitType::Neighbor);
    other.DirectHitCell(Coord(2, 0), HitType::Neighbor);
    // 3 - 1 - 0 - 1 = 1. The refused second strike does not fall through to the Tough piece, which
    // keeps all 9.
    EXPECT_EQ(veil->GetState<HealthState>()->HitPoints(), 1);
    EXPECT_EQ(below->GetState<HealthState>()->HitPoints(), 9);
}

TEST_F(AttackSystemTest, HitFlagsAndShields) {
    struct Case {
        const char* top;
        const char* main;
        HitType hitType;
        const char* expectedHit; // nullptr: nothing is hit
    };
    const Case cases[] = {
        {nullptr, "Blocker", HitType::Neighbor, nullptr},
        {nullptr, "Blocker", HitType::Power, "Blocker/1"},
        {nullptr, "Blocker", HitType::None, "Blocker/1"}, // kind 0 passes every definition
        {"Shield", "Normal", HitType::Neighbor, nullptr}, // refused and shielding
        {"Shield", "Normal", HitType::Power, "Shield/1"},
        {"Bubble", "Normal", HitType::Click, "Bubble/1"},
        // A top piece that refuses the hit lets it through unless it shields.
        {"Screen", "Normal", HitType::Neighbor, "Normal/1"},
        {"Picky", "Normal", HitType::Click, "Normal/1"},
        {"PickyShield", "Normal", HitType::Click, nullptr},
    };
    std::int32_t column = 0;
    for (const auto& c : cases) {
        // Each case gets a cell of its own, filling rows from the left: the sixth case, index 5,
        // lands on (1,1). Pieces left by earlier cases therefore cannot affect later ones.
        const Coord at(column % 4, column / 4);
        ++column;
        if (c.main) At(c.main, at);
        if (c.top) At(c.top, at);
        log.clear();
        attacks->CreateAttackScope(0).DirectHitCell(at, c.hitType);
        // CellAttacked is logged even when no piece accepts the attack, so a hit shows as a second
        // line, and log[1] is the PieceHit line.
        const bool hit = log.size() > 1;
        EXPECT_EQ(hit, c.expectedHit != nullptr) << c.main << " " << static_cast<int>(c.hitType);
        if (c.expectedHit && hit) EXPECT_EQ(log[1], std::string("PieceHit ") + c.expectedHit);
    }
}

TEST_F(AttackSystemTest, AttackerDecidesDamageAndLethalHitIsRaisedOnce) {
    IPiece* bomb = At("Bomb", Coord(3, 3));
    IPiece* tough = At("Tough", Coord(2, 2));
    AttackScope& scope = attacks->CreateAttackScope(0);
    scope.DirectHitCell(Coord(2, 2), HitType::Power, bomb);
    EXPECT_EQ(tough->GetState<HealthState>()->HitPoints(), 7);

    IPiece* normal = At("Normal", Coord(1, 1));
    // The death sequence yields and no tick runs between the two hits, so the piece is still dying
    // when the second one arrives.
    normal->InstallDeathSequence([](IPiece*) -> Fibers::Routine { co_yield nullptr; });
    scope.DirectHit(normal);
    scope.DirectHit(normal); // already dying: hit, never lethal again
    EXPECT_EQ(std::count(log.begin(), log.end(), "PieceLethalHit Normal/1"), 1);
    // DirectHit on a piece is not held to one hit per scope as DirectHitCell is, so both hits from
    // this scope are reported.
    EXPECT_EQ(std::count(log.begin(), log.end(), "PieceWasHit Normal/1"), 2);
}

TEST_F(AttackSystemTest, EachHitTakesItsOwnAttackersDamage) {
    // One scope, attackers of different kinds in turn: none takes the damage of the one before.
    IPiece* tough = At("Tough", Coord(0, 1));
    IPiece* bomb = At("Bomb", Coord(3, 3));
    IPiece* otherBomb = At("Bomb", Coord(3, 2));
    IPiece* normal = At("Normal", Coord(2, 3));
    struct Case {
        IPiece* attacker;
        std::int32_t hitPointsAfter;
    };
    // Starting from 9, the damage runs 2, 1, 1, 2, 1. A null attacker deals the plain 1, and the
    // second bomb is a separate piece, so its 2 must come from its own component.
    const Case cases[] = {{bomb, 7}, {normal, 6}, {nullptr, 5}, {otherBomb, 3}, {normal, 2}};
    AttackScope& scope = attacks->CreateAttackScope(0);
    for (const auto& c : cases) {
        scope.DirectHit(tough, Coord(0, 1), HitType::Power, c.attacker);
        EXPECT_EQ(tough->GetState<HealthState>()->HitPoints(), c.hitPointsAfter);
    }
}

TEST_F(AttackSystemTest, AttacksWithoutAScopeCountAsOneScope) {
    IPiece* tough = At("Tough", Coord(1, 2));
    CellAttackInfo bare;
    bare.at = Coord(1, 2);
    bare.hitType = HitType::Neighbor;
    attacks->DirectHitCell(bare);
    attacks->DirectHitCell(bare); // the same "no scope": refused
    // Queuing does not get round the limit: when the tick resolves this attack it still counts as
    // the same "no scope", and the piece stays at 8.
    attacks->QueueCellAttack(bare);
    board->Tick();
    EXPECT_EQ(tough->GetState<HealthState>()->HitPoints(), 8);
    attacks->CreateAttackScope(0).DirectHitCell(Coord(1, 2), HitType::Neighbor);
    EXPECT_EQ(tough->GetState<HealthState>()->HitPoints(), 7);
    // Three bare attacks and one scoped attack: the signal is raised for refused attacks too,
    // though only two of them cost a hit point.
    EXPECT_EQ(std::count(log.begin(), log.end(), "CellAttacked [1,2]"), 4);
}

TEST_F(AttackSystemTest, AnotherResolverSeesTheSameHits) {
    // The system asks a resolver that is not the game's own through its interface.
    auto composite = std::make_shared<CompositeAttackResolver>();
    composite->AddAttackResolver(std::make_shared<CellAttackResolver>(*board));
    // This system is not added to the board, so the test must tick it itself, and its hits go to
    // its own signals rather than the fixture's log.
    AttackSystem composed(*board, composite);
    std::vector<std::string> hits;
    auto sub = composed.PieceWasHit().Subscribe([&](const HitInfo& h) { hits.push_back(Name(h)); });
    IPiece* tough = At("Tough", Coord(0, 0));
    At("Veil", Coord(0, 0));
    AttackScope& scope = composed.CreateAttackScope(0);
    scope.DirectHitCell(Coord(0, 0), HitType::Neighbor, At("Bomb", Coord(1, 0)));
    scope.DirectHitCell(Coord(0, 0), HitType::Neighbor); // the veil, hit by this scope, shields
    composed.CreateAttackScope(0).QueueCellAttack(Coord(0, 0), HitType::Neighbor);
    composed.Tick();
    // The bomb takes the Veil from 3 to 1, the same scope's repeat is refused, and the queued
    // attack from a new scope takes the last point. The Tough piece is never reached.
    EXPECT_EQ(hits, (std::vector<std::string>{"Veil/2", "Veil/1"}));
    EXPECT_EQ(tough->GetState<HealthState>()->HitPoints(), 9);
}

TEST_F(AttackSystemTest, DisabledLocationsAndBusyPieces) {
    BoardTest::DisabledSet disabled;
    disabled.disabled = {Coord(0, 3)};
    board->Cells().RegisterDisabledCellPredicate(&disabled);
    IPiece* hidden = At("Normal", Coord(0, 3));
    AttackScope& scope = attacks->CreateAttackScope(0);
    scope.DirectHitCell(Coord(0, 3), HitType::Neighbor);
    // Aiming at the piece instead of the cell makes no difference, since its location is disabled.
    // Not even CellAttacked is raised.
    scope.DirectHit(hidden);
    EXPECT_TRUE(log.empty()); // dropped silently

    IPiece* tough = At("Tough", Coord(3, 0));
    tough->Busyness().Set(std::make_shared<AllowTwoOfAny>());
    scope.DirectHit(tough, Coord(3, 0), HitType::Power, At("Bomb", Coord(2, 0)));
    // The bomb deals 2 and the busy state allows 2, so the whole hit lands: 9 - 2 = 7.
    EXPECT_EQ(tough->GetState<HealthState>()->HitPoints(), 7);
    // DirectHit names a piece, so no CellAttacked line comes first, and with 7 points left there
    // is no lethal line.
    EXPECT_EQ(log, (std::vector<std::string>{"PieceHit Tough/2", "PieceWasHit Tough/2"}));

    IPiece* busyNormal = At("Normal", Coord(3, 1));
    busyNormal->Busyness().Set(std::make_shared<Busy>());
    log.clear();
    scope.DirectHit(busyNormal); // one hit point: a busy piece is not killed
    EXPECT_TRUE(log.empty());
}

TEST_F(AttackSystemTest, TargetLocksUseTheScopeAsOwner) {
    IPiece* normal = At("Normal", Coord(2, 3));
    IPiece* bubble = At("Bubble", Coord(2, 3));
    AttackScope& scope = attacks->CreateAttackScope(0);
    AttackScopeExtensions::LockPiecesForCellAttack(scope, Coord(2, 3), board->Cells());
    EXPECT_TRUE(normal->IsBusy());
    EXPECT_TRUE(bubble->IsBusy());
    // The lock is keyed by the scope's address, so another scope cannot release it. This has to be
    // checked before the owner unlocks.
    EXPECT_FALSE(normal->Busyness().TryReleaseLock(&attacks->CreateAttackScope(0)));
    AttackScopeExtensions::UnlockPiecesInCell(scope, Coord(2, 3), board->Cells());
    EXPECT_FALSE(normal->IsBusy());
    EXPECT_FALSE(bubble->IsBusy());
}

} // namespace

} // namespace AttackSystemTest
