/*
 * Tests rockets from the moment the piece dies to the last hit of their heads. Most tests place a
 * rocket on a PowerBoard, call Die, tick until the board's logic ends, and then read what the
 * fixture recorded: hit ticks, attackers, announcements and gravity blocks. Others go below the
 * piece and call the head utilities or an attack strategy directly. Expected numbers rest on the
 * fixture's defaults of a quarter second per tick, 4 cells a second and a distance of 10, unless a
 * test changes the shared rocket configuration before firing.
 */
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/power/PowerTypes.h"
#include "board/rules/power/SpawnedByMagicState.h"
#include "tests/board/rules/power/PowerFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace RocketTest {
namespace {

using namespace BoardEngine;
using PowerTestSupport::PowerBoard;

// Puts a rocket on the board and fixes its direction. The direction has to be set before Die,
// because dying is what fires the rocket along it.
IPiece* PutRocket(PowerBoard& f, Coord at, LineAttackFormation::Direction direction) {
    IPiece* rocket = f.Put("h", at);
    rocket->GetState<LineAttackFormation::State>()->SetDirection(direction);
    return rocket;
}

// The rocket stands in column 2 of 8, so its row is uneven on the two sides: two cells to the left
// and five to the right. That makes the hit times of the two ends differ.
TEST(RocketTest, HorizontalRocketClearsItsRowBothWaysAndReportsItsTargets) {
    PowerBoard f(8, 8);
    f.FillWith("n");
    IPiece* row0 = f.board->Pieces().GetMainPieceAt(Coord(0, 5));
    IPiece* row7 = f.board->Pieces().GetMainPieceAt(Coord(7, 5));
    IPiece* above = f.board->Pieces().GetMainPieceAt(Coord(2, 6));
    // FillWith has put a plain piece in this cell too; it is taken out so that the rocket becomes
    // the main piece there.
    f.board->Pieces().Remove(f.board->Pieces().GetMainPieceAt(Coord(2, 5)));
    IPiece* rocket = PutRocket(f, Coord(2, 5), LineAttackFormation::Direction::Horizontal);

    rocket->Die();
    EXPECT_EQ(rocket->Cell(), nullptr) << "a rocket that was not turned leaves its cell at once";
    // The piece has left the grid but still carries the state of the running flight, which is also
    // what holds back moves until the logic ends.
    EXPECT_TRUE(rocket->Busyness().IsBusyWith<ActiveRocketState>());
    EXPECT_TRUE(f.moves->IsBlockingMoves());
    f.TickUntilLogicEnds();
    EXPECT_FALSE(f.moves->IsBlockingMoves());
    for (std::int32_t x = 0; x < 8; ++x) {
        if (x == 2) continue;
        EXPECT_EQ(f.board->Pieces().GetMainPieceAt(Coord(x, 5)), nullptr) << x;
    }
    // A piece one row up must stay untouched, which shows that the heads do not spread beyond
    // their line.
    EXPECT_EQ(f.HitsOf(above), 0);
    // The nearer cell of a row falls earlier: one cell per tick at 4 cells a second.
    EXPECT_EQ(f.HitTick(row0) - f.HitTick(row7), -3);
    // Both heads belong to one activation and share one announcement: 2 heads times a distance of
    // 10 gives 20, although just seven other cells of the row exist.
    ASSERT_EQ(f.announcements.size(), 1u);
    EXPECT_EQ(f.announcements[0].PieceId(), "h");
    EXPECT_EQ(f.announcements[0].ExpectedAmountOfHits(), 20) << "both heads visit their full distance";
    EXPECT_EQ(f.announcements[0].Origin(), Coord(2, 5));
}

// The row is (0) rocket, (2) plain, (3) wall, (5) plain. The right head locks its line up to the
// wall when it starts, so the piece in column 5 is free from the beginning and not merely released
// later.
TEST(RocketTest, BlockerStopsTheHeadAfterItsCellAndLeavesTheCellsBeyondUnlocked) {
    PowerBoard f(8, 1);
    IPiece* rocket = PutRocket(f, Coord(0, 0), LineAttackFormation::Direction::Horizontal);
    IPiece* before = f.Put("n", Coord(2, 0));
    IPiece* wall = f.Put("wall", Coord(3, 0));
    IPiece* beyond = f.Put("n", Coord(5, 0));
    rocket->Die();
    EXPECT_TRUE(before->IsBusy());
    EXPECT_FALSE(beyond->IsBusy());
    f.TickUntilLogicEnds();
    EXPECT_EQ(f.HitsOf(before), 1);
    // The blocker's own cell is still attacked; the stop takes effect behind it.
    EXPECT_EQ(f.HitsOf(wall), 1);
    EXPECT_EQ(f.HitsOf(beyond), 0);
    ASSERT_EQ(f.announcements.size(), 1u);
    // The right head counts columns 0 to 3, its start cell and the wall included, which makes 4.
    // The left head leaves the board at once yet counts its full 10.
    EXPECT_EQ(f.announcements[0].ExpectedAmountOfHits(), 10 + 4)
        << "left head: full distance; right head: up to the blocker";
}

// At 16 cells a second and a quarter second per tick, a head passes four cells in one update. The
// blocker in column 1 does not cut that update short, so column 2 is hit in the same tick. Column
// 5 would need a further update, which no longer comes.
TEST(RocketTest, FastHeadHitsEveryPassedCellOfATickEvenBeyondABlocker) {
    PowerBoard f(8, 1);
    f.rocket->rocketConfiguration.unitsPerSec = 16.0f; // four cells per tick
    IPiece* rocket = PutRocket(f, Coord(0, 0), LineAttackFormation::Direction::Horizontal);
    IPiece* wall = f.Put("wall", Coord(1, 0));
    IPiece* sameTick = f.Put("n", Coord(2, 0));
    IPiece* nextTick = f.Put("n", Coord(5, 0));
    rocket->Die();
    f.TickUntilLogicEnds();
    EXPECT_EQ(f.HitTick(wall), f.HitTick(sameTick));
    EXPECT_EQ(f.HitsOf(nextTick), 0);
}

// Three vertical rockets share column 2. The lowest is fired, its upward head hits the middle one
// and turns it to horizontal, and the top one keeps its direction because a rotation blocker lies
// on its cell. Plain pieces at the left edge of rows 2 and 4 show which rocket fired across.
TEST(RocketTest, VerticalHeadTurnsAVerticalRocketWhichFiresAcrossAfterItsRotation) {
    PowerBoard f(5, 5);
    // One second of rotation is four ticks of the fixture, the number the timing check below
    // relies on.
    f.rocket->rocketConfiguration.rotationDuration = 1.0f;
    IPiece* first = PutRocket(f, Coord(2, 0), LineAttackFormation::Direction::Vertical);
    IPiece* turned = PutRocket(f, Coord(2, 2), LineAttackFormation::Direction::Vertical);
    IPiece* keeps = PutRocket(f, Coord(2, 4), LineAttackFormation::Direction::Vertical);
    f.Put("norot", Coord(2, 4));
    IPiece* left = f.Put("n", Coord(0, 2));
    IPiece* topLeft = f.Put("n", Coord(0, 4));

    first->Die();
    for (std::int32_t i = 0; i < 4 && turned->Cell() == nullptr; ++i)
        f.Tick();
    // The head has two cells to go at one cell per tick; the bound of four ticks keeps a failure
    // from looping forever.
    for (std::int32_t i = 0; i < 4 && !turned->IsDying(); ++i)
        f.Tick();
    ASSERT_TRUE(turned->IsDying());
    EXPECT_EQ(turned->GetState<LineAttackFormation::State>()->GetDirection(),
              LineAttackFormation::Direction::Horizontal);
    EXPECT_TRUE(turned->GetState<LineAttackFormation::State>()->WasRotated);
    // Remembers the tick at which the turned rocket was found dying, as the base for measuring its
    // rotation time.
    const std::int32_t fired = f.ticks;
    f.Tick();
    EXPECT_NE(turned->Cell(), nullptr) << "a turned rocket keeps its cell until its heads move";

    f.TickUntilLogicEnds();
    EXPECT_EQ(keeps->GetState<LineAttackFormation::State>()->GetDirection(),
              LineAttackFormation::Direction::Vertical);
    EXPECT_NE(f.HitTick(left), -1);
    // The rotation lasts 1.0 / 0.25 = 4 ticks, so the left piece cannot be hit sooner than four
    // ticks after the rocket was triggered.
    EXPECT_GE(f.HitTick(left) - fired, 4) << "no move before the rotation time";
    // This piece stands in the protected rocket's row; a hit here would mean that rocket had been
    // turned as well.
    EXPECT_EQ(f.HitsOf(topLeft), 0) << "the protected rocket fired along its column";
}

// At 1 cell a second a head moves a quarter cell per tick, and 30 cells would take 30 seconds. The
// time cap ends the flight first, yet the logic must finish and moves must be released as after a
// normal stop.
TEST(RocketTest, SlowHeadsStopAtTheTimeCapAndStillReport) {
    PowerBoard f(30, 1);
    f.rocket->rocketConfiguration.unitsPerSec = 1.0f;
    f.rocket->rocketConfiguration.maxDistance = 30;
    IPiece* rocket = PutRocket(f, Coord(0, 0), LineAttackFormation::Direction::Horizontal);
    IPiece* reached = f.Put("n", Coord(3, 0));
    IPiece* unreached = f.Put("n", Coord(8, 0));
    rocket->Die();
    f.TickUntilLogicEnds();
    // The cap divided by the step gives the number of flying ticks; the extra 3 leave room for the
    // ticks around the flight.
    EXPECT_LE(f.ticks, static_cast<std::int32_t>(RocketHeadUtility::MaxTravelTime / PowerBoard::Step) + 3);
    // Column 3 is passed after 3 seconds, or 12 ticks. Column 8 would need 32 ticks, which is
    // beyond the cap.
    EXPECT_NE(f.HitTick(reached), -1);
    EXPECT_EQ(f.HitTick(unreached), -1);
    ASSERT_EQ(f.announcements.size(), 1u);
    // The announcement counts the configured distance, 2 times 30, and not the few cells that were
    // really flown.
    EXPECT_EQ(f.announcements[0].ExpectedAmountOfHits(), 60);
    EXPECT_FALSE(f.moves->IsBlockingMoves());
}

// A rocket whose lock another owner holds must not start its heads when it dies: it logs the
// clash, hits nothing and announces nothing.
TEST(RocketTest, BusyRocketDoesNotFire) {
    PowerBoard f(5, 1);
    TestSupport::LogCapture log;
    IPiece* rocket = PutRocket(f, Coord(2, 0), LineAttackFormation::Direction::Horizontal);
    IPiece* side = f.Put("n", Coord(3, 0));
    int owner = 0;
    // The address of a local int serves as the foreign owner; it has to be taken before Die, since
    // that is when the rocket looks for its own lock.
    ASSERT_TRUE(rocket->Busyness().TryAcquireLock(&owner));
    rocket->Die();
    f.TickUntilLogicEnds();
    EXPECT_TRUE(log.Contains("Rocket at [2,0] hit when already busy with"));
    EXPECT_EQ(f.HitsOf(side), 0);
    EXPECT_TRUE(f.announcements.empty());
}

// Checks the delay formula on bare states first and then on a board, where the same value must
// arrive at the gravity system.
TEST(RocketTest, RequiredGravityDelayFollowsWhereTheRocketCameFrom) {
    RocketConfiguration configuration;
    configuration.delayGravityPerHitDuration = 0.5f;
    configuration.delayGravityPerHitDurationFromMagic = 2.0f;
    configuration.attackDelay = 0.25f;
    ActiveRocketState plain(configuration, false);
    plain.AdditionalGravityDelay = 1.0f;
    ActiveRocketState magic(configuration, true);
    magic.AdditionalGravityDelay = 1.0f;
    // The plain rocket adds its parts: 0.5 per hit + 0.25 attack delay + 1.0 additional = 1.75.
    EXPECT_FLOAT_EQ(plain.GetRequiredGravityDelay(), 1.75f);
    // The magic one uses its own per-hit time and leaves out the additional delay: 2.0 + 0.25 =
    // 2.25.
    EXPECT_FLOAT_EQ(magic.GetRequiredGravityDelay(), 2.25f);

    PowerBoard f(5, 1);
    // Replaces the whole configuration, so the fixture's speed and distance give way to the
    // defaults of the type.
    f.rocket->rocketConfiguration = configuration;
    IPiece* rocket = PutRocket(f, Coord(2, 0), LineAttackFormation::Direction::Horizontal);
    // This state marks the rocket as spawned by magic; it must be there before Die, when the delay
    // is chosen.
    rocket->States().AddState(std::make_shared<SpawnedByMagicState>());
    rocket->Die();
    f.TickUntilLogicEnds();
    // The comparison with a one-element list also demands that the cell beside the rocket is
    // blocked a single time.
    EXPECT_EQ(f.gravity->SecondsAt(Coord(3, 0)), (std::vector<float>{2.25f}));
}

// Three heads with delays 0, 0.5 and 0 must yield two scopes: the first and third share one, so
// that heads acting together attack within the same scope.
TEST(RocketTest, HeadsWithOneDelayShareOneScope) {
    PowerBoard f(3, 3);
    std::vector<std::shared_ptr<RocketHead>> heads;
    for (float delay : {0.0f, 0.5f, 0.0f})
        heads.push_back(std::make_shared<RocketHead>(Coord::Left, Coord(1, 1), *f.board,
                                                     std::vector<std::shared_ptr<PieceComponent>>{}, delay));
    const auto scopes = RocketHeadUtility::CreateScopesPerDelay(heads, *f.board);
    ASSERT_EQ(scopes.size(), 2u);
    EXPECT_EQ(scopes[0].delay, 0.0f);
    EXPECT_EQ(scopes[1].delay, 0.5f);
    EXPECT_NE(scopes[0].scope, scopes[1].scope);
    EXPECT_EQ(heads[0]->Definition().Id(), "");
    // A head is itself a piece with its own occupancy state, but it is not placed in a cell of the
    // grid.
    EXPECT_NE(heads[0]->GetState<RocketHeadCellOccupancyState>(), nullptr);
    EXPECT_EQ(heads[0]->Cell(), nullptr);
}

// Both cells hold an upper-layer piece over a plain one, and just "ice" is listed as pierceable.
// The strategy therefore hits two layers in column 0 and stops at the top one in column 1.
TEST(RocketTest, PiercingHeadHitsEveryLayerOfAPierceableCellOnly) {
    PowerBoard f(4, 1);
    IPiece* ice = f.Put("ice", Coord(0, 0));
    IPiece* underIce = f.Put("n", Coord(0, 0));
    IPiece* shield = f.Put("norot", Coord(1, 0));
    IPiece* underShield = f.Put("n", Coord(1, 0));
    IPiece* attacker = f.Put("h", Coord(3, 0));
    PiercingRocketHeadAttackStrategy pierce;
    pierce.serializedPieceDefinitions = {&ice->Definition()};
    EXPECT_TRUE(pierce.IsPierceablePiece(&ice->Definition()));
    EXPECT_FALSE(pierce.IsPierceablePiece(&shield->Definition()));

    AttackScope& scope = f.attacks->CreateAttackScope(0);
    pierce.ExecuteAttack(scope, Coord(0, 0), f.board->Pieces(), attacker);
    pierce.ExecuteAttack(scope, Coord(1, 0), f.board->Pieces(), attacker);
    pierce.ExecuteAttack(scope, Coord(2, 0), f.board->Pieces(),
                         attacker); // empty: a plain cell hit finds nothing
    pierce.ExecuteAttack(scope, Coord(9, 0), f.board->Pieces(), attacker); // no cell: nothing
    // Two hits from column 0, one from column 1, none from the empty and the missing cell. The
    // scope has no delay, so the hits are recorded without a tick.
    ASSERT_EQ(f.hitTicks.size(), 3u);
    EXPECT_EQ(f.hitTicks[0].first, ice) << "top layer first";
    EXPECT_EQ(f.hitTicks[1].first, underIce);
    EXPECT_EQ(f.HitsOf(shield), 1);
    EXPECT_EQ(f.HitsOf(underShield), 0);
}

// A definition file names the piercing strategy and its pierced types by id; an id the board does
// not know is logged and pierces nothing.
TEST(RocketTest, ADefinitionFileNamesThePiercingStrategyAndItsPiercedTypes) {
    PieceComponentFactories factories;
    // Registers the power components with the reader's factories first, so that the file can name
    // the strategy by its type.
    RegisterPowerComponents(factories);
    const auto read = PieceDefinitionsReader::Read(
        R"({"definitions": [{"id": "srk", "components": [
              {"type": "PiercingRocketHeadAttackStrategy", "pieceDefinitions": ["ice", "nowhere"]}]}]})",
        "test", factories);
    ASSERT_NE(read, nullptr);
    const auto* pierce = read->Get("srk")->GetComponent<PiercingRocketHeadAttackStrategy>();
    ASSERT_NE(pierce, nullptr) << "the strategy is not a component a file can name";

    PowerBoard f(2, 1);
    IPiece* ice = f.Put("ice", Coord(0, 0));
    IPiece* underIce = f.Put("n", Coord(0, 0));
    IPiece* attacker = f.Put("h", Coord(1, 0));
    // The capture starts after the file was read, so the unknown id has to be reported when the
    // strategy is used on a board, not while it is parsed.
    TestSupport::LogCapture log;
    pierce->ExecuteAttack(f.attacks->CreateAttackScope(0), Coord(0, 0), f.board->Pieces(), attacker);
    EXPECT_EQ(f.HitsOf(ice), 1);
    EXPECT_EQ(f.HitsOf(underIce), 1) << "the named type was not pierced";
    EXPECT_TRUE(pierce->IsPierceablePiece(&ice->Definition()));
    EXPECT_TRUE(log.Contains("\"nowhere\" names no definition"));
}

// Runs a head directly with a piercing strategy among its components. A plain hit would stop at
// the ice, so a hit on the piece beneath it proves that the head's own strategy was used.
TEST(RocketTest, HeadUsesItsOwnStrategyInFlight) {
    PowerBoard f(4, 1);
    IPiece* ice = f.Put("ice", Coord(1, 0));
    IPiece* underIce = f.Put("n", Coord(1, 0));
    auto pierce = std::make_shared<PiercingRocketHeadAttackStrategy>();
    pierce->serializedPieceDefinitions = {&ice->Definition()};
    IPiece* active = f.Put("h", Coord(3, 0));
    auto state = std::make_shared<ActiveRocketState>(f.rocket->rocketConfiguration, false);
    state->Origin = Coord(0, 0);
    state->AddHead(std::make_shared<RocketHead>(Coord::Right, Coord(0, 0), *f.board,
                                                std::vector<std::shared_ptr<PieceComponent>>{pierce}, 0.0f));
    f.board->RunLogic(RocketHeadUtility::RunRocketHeads(active, state, 4.0f, 0.0f, f.board.get()));
    f.TickUntilLogicEnds();
    EXPECT_EQ(f.HitsOf(ice), 1);
    EXPECT_EQ(f.HitsOf(underIce), 1);
    // The attacker of record is the head itself and not the rocket piece passed to the run.
    EXPECT_EQ(f.hitAttackers.front(), state->GetHeads().front().get());
}

// Records each cell the head attacks with the tick it attacked it on.
class RecordingHeadStrategy final : public PieceComponent, public IRocketHeadAttackStrategy {
public:
    // Keeps a reference to the fixture's tick counter, so each attack reads the current tick; the
    // fixture has to outlive these reads.
    explicit RecordingHeadStrategy(const std::int32_t& ticks) : ticks_(ticks) {}
    void ExecuteAttack(AttackScope&, Coord target, IPieces&, IPiece*) const override {
        attacked.emplace_back(target, ticks_);
    }
    // Adds the interface to the keys of the base class, so that the component can also be looked
    // up as a head attack strategy.
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IRocketHeadAttackStrategy));
    }
    // Mutable because the interface makes ExecuteAttack const while the recording still has to
    // grow.
    mutable std::vector<std::pair<Coord, std::int32_t>> attacked;

private:
    const std::int32_t& ticks_;
};

// A head crossing several cells in one update attacks each once: along a line every cell of its
// path, standing still its own cell once an update.
TEST(RocketTest, AFastHeadAttacksEachCellOnceAnUpdateWhateverItsDirection) {
    // Four cells an update: two updates cross cells before the distance of ten is passed.
    auto line = [](Coord dir) {
        // Two updates of four steps give n = 0 to 7, start cell included. For the direction (2, 0)
        // that is columns 0, 2, 4 up to 14, so targets past the board's edge are reported to the
        // strategy too.
        std::vector<Coord> targets;
        for (std::int32_t n = 0; n < 8; ++n)
            targets.push_back(dir * n);
        return targets;
    };
    struct Case {
        const char* name;
        Coord dir;
        std::vector<Coord> targets; // in order
    };
    const Case cases[] = {
        {"one cell a step", Coord::Right, line(Coord::Right)},
        {"two cells a step", Coord(2, 0), line(Coord(2, 0))},
        {"diagonal", Coord(1, -1), line(Coord(1, -1))},
        {"standing still", Coord::Zero, std::vector<Coord>(2, Coord(0, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PowerBoard f(8, 1);
        auto strategy = std::make_shared<RecordingHeadStrategy>(f.ticks);
        auto state = std::make_shared<ActiveRocketState>(f.rocket->rocketConfiguration, false);
        state->AddHead(std::make_shared<RocketHead>(
            c.dir, Coord(0, 0), *f.board, std::vector<std::shared_ptr<PieceComponent>>{strategy}, 0.0f));
        // Runs without a rocket piece; the speed of 16 and the quarter-second step give the four
        // cells per update.
        f.board->RunLogic(RocketHeadUtility::RunRocketHeads(nullptr, state, 16.0f, 0.0f, f.board.get()));
        f.TickUntilLogicEnds();
        std::vector<Coord> targets;
        for (std::size_t i = 0; i < strategy->attacked.size(); ++i) {
            targets.push_back(strategy->attacked[i].first);
            // Compares cell and tick together: the standing head may attack its cell again in the
            // next update, but not twice within one.
            for (std::size_t k = 0; k < i; ++k)
                EXPECT_FALSE(strategy->attacked[k] == strategy->attacked[i])
                    << "a cell attacked twice in one update";
        }
        EXPECT_EQ(targets, c.targets);
    }
}

} // namespace
} // namespace RocketTest
