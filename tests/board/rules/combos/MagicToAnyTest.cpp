/*
 * Checks the logic that merges a magic with a rocket, bomb or propeller: pieces of the magic's
 * colour turn into the partner's kind, one more is made where the magic stood, and all of them
 * fire. Most tests go through PowerComboSystem by tapping a group, which adds the merge and the
 * rays into the other group cells. Two tests take the logic from the factory and run it alone, so
 * no rays appear there. The board records made pieces, firings, hits and gravity blocks as they
 * happen, and the assertions compare those records after the logic has ended. Replays with one
 * seed must give the same frames.
 */
#include "board/rules/combos/MagicToAny.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/NormalPiecesOverviewSystem.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/combos/MagicToPropeller.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/combos/PropellerComboSettings.h"
#include "board/rules/combos/RemovedByComboState.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MagicSpawner.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "board/rules/power/Rocket.h"
#include "board/rules/power/SpawnedByMagicState.h"
#include "board/rules/seekers/SeekerSystem.h"
#include "board/rules/seekers/SeekersSpawner.h"
#include "tests/board/rules/seekers/SeekerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/MagicTestBoard.h"
#include "tests/support/board/StepClocks.h"
#include "tests/support/board/StubGravitySystem.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace MagicToAnyTest {
namespace {

using namespace BoardEngine;

// Gravity that only remembers the blocks asked of it and their releases.
class BlockRecordingGravity final : public BoardTest::StubGravitySystem {
public:
    struct Block {
        Coord at;
        float seconds;
    };
    std::vector<Block> blocks;
    std::vector<Coord> released;

    // The request is noted and nothing is held in place. Repeated blocks of one cell stay separate
    // entries, and their order is part of what the tests check.
    void BlockCellForSeconds(Coord at, float seconds) override { blocks.push_back({at, seconds}); }
    void RemoveBlockCell(Coord at) override { released.push_back(at); }

    std::vector<Coord> BlockedCoords() const {
        std::vector<Coord> out;
        for (const auto& b : blocks)
            out.push_back(b.at);
        return out;
    }
};

// A 5x5 board with the magic combo systems: coloured "n" (the magic's target id), coloured "x"
// (another id), a magic "m", rockets "h", bombs "b" that blast only their own cell, and
// propellers "p": plain ones, or real ones releasing seekers "ps" at ranked targets. The board
// and the fibers share one step (a quarter second unless told); the merge takes one step, the
// swap window one second, the trigger interval two steps.
struct MagicComboOptions {
    std::int32_t seed = 5;
    // When null, nothing is stored in the setup, so the combo runs on whatever applies without
    // these settings.
    std::shared_ptr<PropellerComboSettings> propellerSettings;
    // Seekers take part only when this is set. Otherwise a propeller is a bare power piece that
    // can fire but releases nothing.
    bool realPropellers = false;
    float step = 0.25f;
};

class MagicComboBoard : public BoardTest::MagicTestBoard {
public:
    // The default step, used for expected durations. A board built with another step keeps it in
    // its own member.
    static constexpr float Step = 0.25f;

    // The clock lambda copies the step, because the options are a parameter and are gone once the
    // constructor returns. Board clock, merge and intervals are all derived from that one value,
    // so an expectation can be counted in ticks.
    explicit MagicComboBoard(MagicComboOptions options = {})
        : step(options.step), clocks_([s = options.step] { return s; }) {
        environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(step);
        builder.Add("n").AddComponent(std::make_shared<Colorable>());
        builder.Add("x").AddComponent(std::make_shared<Colorable>());
        magic = BoardTest::AddMagicRocketAndBomb(builder, step);
        auto& p = builder.Add("p");
        p.AddComponent(std::make_shared<Power>());
        if (options.realPropellers)
            SeekerTestSupport::ReleaseSeekers(builder, p, SeekerTestSupport::TestSettings());

        auto setup = std::make_shared<GameBoardSetupRepository>();
        settings = BoardTest::MagicComboTriggers(step);
        settings->magicToPropellerTriggerInterval = 2 * step;
        setup->Set(settings);
        // Has to happen before the board is built with this setup.
        if (options.propellerSettings != nullptr) setup->Set(std::move(options.propellerSettings));
        BuildMagicBoard({.columns = 5, .rows = 5, .seed = options.seed, .setup = setup});
        gravity = board->AddSystem(std::make_shared<BlockRecordingGravity>());
        // Without real propellers the targets pointer stays null, so a test may fill the ranking
        // only when it asked for them.
        if (options.realPropellers) {
            board->AddSystem(std::make_shared<SeekerSystem>(*board));
            targets = board->AddSystem(std::make_shared<SeekerTestSupport::RankedTargets>(*board));
        }
        combos = board->AddSystem(std::make_shared<PowerComboSystem>(*board, nullptr, step));
        board->Start();

        started =
            combos->ComboStarted().Subscribe([this](const ComboEventInfo& info) { events.push_back(info); });
        added = board->Pieces().PieceAdded().Subscribe([this](IPiece* piece) {
            // Filters out the pieces a test places itself, which leaves the magic's products in
            // the order they were made.
            if (!piece->States().HasState<SpawnedByMagicState>()) return;
            // The gravity records are copied, so a test can tell what was blocked and released at
            // that moment from what came later.
            made.push_back({piece, piece->Cell() != nullptr ? piece->Cell()->coord() : Coord(-1, -1), tick,
                            gravity->BlockedCoords(), gravity->released});
        });
        hits = attacks->PieceHit().Subscribe([this](const HitInfo& hit) {
            hitTicks.push_back({hit.piece, tick});
        });
    }
    // The callbacks capture this object, so they are dropped before the board goes. The board is
    // then reset by hand, because the base would otherwise destroy it after the vectors and the
    // clocks of this class.
    ~MagicComboBoard() {
        started = Engine::Subscription();
        added = Engine::Subscription();
        hits = Engine::Subscription();
        deaths.clear();
        board.reset();
    }

    IPiece* Put(const std::string& id, Coord at, MatchColors colour = MatchColors::None) {
        IPiece* piece = MagicTestBoard::Put(id, at, colour);
        // Every piece the test may see fired is watched from the start.
        deaths.push_back(piece->DeathSequenceStarted().Subscribe([this, piece] { fired.push_back(piece); }));
        return piece;
    }
    void Tap(std::vector<Coord> group, Coord at) { board->RunLogic(combos->DoCombo(std::move(group), at)); }
    void Tick() override {
        ++tick;
        // Called on both sides of the board's tick. The first call catches pieces made between
        // ticks, since starting a routine already runs it up to its first wait; the second catches
        // those made during this tick.
        WatchMadePieces();
        board->Tick();
        WatchMadePieces();
    }
    // Ticks until no routine runs, then one more so that the last queued hits resolve.
    bool Settle(std::int32_t limit = 400) {
        // Hitting the limit gives a false result, which the tests assert on, so a combo that never
        // ends is reported as a failure.
        TickUntilLogicEnds(limit);
        return !board->IsLogicRunning();
    }

    std::vector<Coord> MadeCoords() const {
        std::vector<Coord> out;
        for (const auto& m : made)
            out.push_back(m.at);
        return out;
    }
    bool WasFired(const IPiece* piece) const {
        return std::find(fired.begin(), fired.end(), piece) != fired.end();
    }
    // Hits are appended as time passes, so the first match is the earliest. A piece that was not
    // hit gives -1, which no real tick can be.
    std::int32_t FirstHitTick(const IPiece* piece) const {
        for (const auto& [p, t] : hitTicks)
            if (p == piece) return t;
        return -1;
    }
    // What a player would see: every cell's piece id, colour and rocket direction.
    std::string Fingerprint() const {
        // Cells are written row by row from y = 0, each closed by ';'. An empty cell followed by a
        // horizontal rocket without colour reads ".;h-;".
        std::string out;
        for (std::int32_t y = 0; y < 5; ++y)
            for (std::int32_t x = 0; x < 5; ++x) {
                const IPiece* piece = board->Pieces().GetMainPieceAt(Coord(x, y));
                if (piece == nullptr) {
                    out += ".;";
                    continue;
                }
                out += piece->Definition().Id();
                if (const auto* colorable = piece->GetState<ColorableState>())
                    out += std::to_string(static_cast<std::int32_t>(colorable->Colors));
                if (const auto* line = piece->GetState<LineAttackFormation::State>())
                    out += line->GetDirection() == LineAttackFormation::Direction::Horizontal ? "-" : "|";
                out += ';';
            }
        return out;
    }
    // Null if there was no such event or if its logic is of another type, so tests check the
    // result before using it.
    std::shared_ptr<MagicToAny> Logic(std::size_t event = 0) const {
        return event < events.size() ? std::dynamic_pointer_cast<MagicToAny>(events[event].Logic) : nullptr;
    }

    // The gravity records are those when the piece was made: the fired pieces block gravity too.
    struct Made {
        IPiece* piece;
        Coord at;
        std::int32_t tick;
        std::vector<Coord> blocked;
        std::vector<Coord> released;
    };

    float step;
    std::shared_ptr<MagicComboSettings> settings;
    BlockRecordingGravity* gravity = nullptr;
    PowerComboSystem* combos = nullptr;
    SeekerTestSupport::RankedTargets* targets = nullptr;
    // Each event keeps shared pointers to its logic and input, which can be examined after the
    // combo has finished.
    std::vector<ComboEventInfo> events;
    std::vector<Made> made;
    std::vector<IPiece*> fired;
    std::vector<std::pair<IPiece*, std::int32_t>> hitTicks;
    std::int32_t tick = 0;
    Engine::Subscription started, added, hits;
    std::vector<Engine::Subscription> deaths;

private:
    void WatchMadePieces() {
        // The index only moves forward, so each made piece is subscribed to once and a firing is
        // not recorded twice.
        for (; watched_ < made.size(); ++watched_) {
            IPiece* piece = made[watched_].piece;
            deaths.push_back(
                piece->DeathSequenceStarted().Subscribe([this, piece] { fired.push_back(piece); }));
        }
    }

    std::size_t watched_ = 0;
    BoardTest::StepClocks clocks_;
};

TEST(MagicToAnyTest, MagicTurnsItsColourIntoTheCombosKindAddsOneWhereItStoodAndFiresThemAll) {
    struct Case {
        ComboType type;
        const char* partner;
    };
    // All three types run the same logic, so they share one set of expectations. Only the
    // partner's id and the subclass for the propeller differ.
    for (const Case& c : {Case{ComboType::MagicRockets, "h"}, Case{ComboType::MagicBombs, "b"},
                          Case{ComboType::PropellerMagic, "p"}}) {
        SCOPED_TRACE(c.partner);
        MagicComboBoard f;
        IPiece* m = f.Put("m", {1, 1}, MatchColors::Red);
        IPiece* partner = f.Put(c.partner, {2, 1});
        std::vector<IPiece*> reds = {f.Put("n", {4, 0}, MatchColors::Red),
                                     f.Put("n", {0, 4}, MatchColors::Red),
                                     f.Put("n", {3, 3}, MatchColors::Red)};
        // Blue outnumbers red: a magic that has a colour keeps it.
        for (Coord at : {Coord(0, 0), Coord(1, 3), Coord(4, 4), Coord(2, 4)})
            f.Put("n", at, MatchColors::Blue);

        // The tap falls on the partner, so the magic moves from (1, 1) to (2, 1) and its old cell
        // is free to receive the ray.
        f.Tap({{1, 1}, {2, 1}}, {2, 1});
        ASSERT_TRUE(f.Settle());

        ASSERT_EQ(f.events.size(), 1u);
        EXPECT_EQ(f.events[0].Type, c.type);
        ASSERT_NE(f.Logic(), nullptr);
        EXPECT_EQ(f.Logic()->IsSuperMagic(), false);
        // Written as an equality, so the check works both ways: the propeller combo must use the
        // subclass and the other two must not.
        EXPECT_EQ(c.type == ComboType::PropellerMagic,
                  std::dynamic_pointer_cast<MagicToPropeller>(f.Logic()) != nullptr);
        // The ray into the magic's old cell lands first; the swap makes the rest top row first, left
        // to right; the extra one at the tapped cell comes last.
        EXPECT_EQ(f.MadeCoords(), (std::vector<Coord>{{1, 1}, {0, 4}, {3, 3}, {4, 0}, {2, 1}}));
        for (const auto& made : f.made) {
            SCOPED_TRACE(made.at.ToString());
            EXPECT_EQ(made.piece->Definition().Id(), c.partner);
            EXPECT_TRUE(f.WasFired(made.piece));
            // A fired piece has to leave the board as well. One that stayed behind would still
            // hold its cell.
            EXPECT_EQ(made.piece->Cell(), nullptr);
        }
        // The magic stands on the tapped cell during the swap, so the extra piece needs a later
        // tick than the first ray.
        EXPECT_GT(f.made.back().tick, f.made.front().tick) << "the extra piece is made after the swap";
        for (IPiece* red : reds)
            EXPECT_EQ(red->Cell(), nullptr) << "each red piece made way for its swap";

        // The state can still be read after the magic has left its cell, and it shows that the
        // magic did not switch to the more frequent blue.
        EXPECT_EQ(m->GetState<ColorableState>()->Colors, MatchColors::Red);
        EXPECT_EQ(m->Cell(), nullptr);
        EXPECT_FALSE(f.WasFired(m)) << "the magic is taken off, not set off";
        EXPECT_NE(partner->GetState<RemovedByComboState>(), nullptr);
        // The magic is removed at the end by the logic itself and not by the merge, so it must not
        // carry the mark its partner got.
        EXPECT_EQ(m->GetState<RemovedByComboState>(), nullptr);
        // The copy was taken while the ray's piece was being added, so the cell is freed after the
        // piece is in place and nothing can fall into it first.
        EXPECT_TRUE(f.made.front().released.empty()) << "the group's cells stay blocked until the ray lands";
        // The cluster swap blocks both group cells; the logic then blocks the magic's new cell.
        EXPECT_EQ(f.made.back().blocked, (std::vector<Coord>{{1, 1}, {2, 1}, {2, 1}}));
        const float swapBlock = MagicComboBoard::Step + f.settings->clusterSwapSequenceDuration +
                                PowerComboSystem::ClusterSwapBlockDurationSlack;
        EXPECT_FLOAT_EQ(f.gravity->blocks[0].seconds, swapBlock);
        EXPECT_FLOAT_EQ(f.gravity->blocks[1].seconds, swapBlock);
        // The third block belongs to the logic and has a fixed length that does not depend on the
        // swap settings.
        EXPECT_FLOAT_EQ(f.gravity->blocks[2].seconds, MagicToAny::ClusterGravityBlockSeconds);
        // The ray's cell is freed first. The tapped cell follows before the extra piece is made
        // there, since its release is already in that piece's copy.
        EXPECT_EQ(f.made.back().released, (std::vector<Coord>{{1, 1}, {2, 1}}));

        // Each of these would hold up the game if a combo left it set, so all of them have to be
        // back to idle.
        EXPECT_FALSE(f.combos->HasAnyLogicRunning());
        EXPECT_FALSE(f.combos->IsBlockingInput());
        EXPECT_FALSE(f.blocking->IsMagicComboActive());
        EXPECT_FALSE(f.moves->IsBlockingMoves());
        EXPECT_FALSE(f.AnyPieceBusy());
    }
}

TEST(MagicToAnyTest, MagicWithoutColourTakesTheMostFrequentColourOfItsTargetId) {
    struct Case {
        const char* name;
        std::vector<std::pair<Coord, MatchColors>> targets; // "n" pieces
        MatchColors expected;
        // Expected cells in the order of making: the ray, the swapped targets from the top row
        // down, then the extra piece.
        std::vector<Coord> made;
    };
    // In the first case blue leads by 3 to 2 among the targets. Counting the four red "x" pieces
    // too would make it 6 red to 3 blue, so a count over all pieces would choose wrongly.
    const Case cases[] = {
        {"blue leads among the targets",
         {{{0, 0}, MatchColors::Blue},
          {{4, 4}, MatchColors::Red},
          {{3, 0}, MatchColors::Blue},
          {{0, 3}, MatchColors::Red},
          {{4, 2}, MatchColors::Blue}},
         MatchColors::Blue,
         {{1, 1}, {4, 2}, {0, 0}, {3, 0}, {2, 1}}},
        {"no piece of the target id", {}, MatchColors::None, {{1, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MagicComboBoard f;
        IPiece* m = f.Put("m", {1, 1});
        f.Put("h", {2, 1});
        for (const auto& [at, colour] : c.targets)
            f.Put("n", at, colour);
        // Red leads on the board only through a piece type the magic does not target.
        for (Coord at : {Coord(0, 2), Coord(1, 4), Coord(3, 4), Coord(4, 0)})
            f.Put("x", at, MatchColors::Red);

        f.Tap({{1, 1}, {2, 1}}, {2, 1});
        ASSERT_TRUE(f.Settle());
        // The colour chosen is written into the magic's own state. With no target on the board it
        // stays None, nothing is swapped, and the ray and the extra piece are the only ones made.
        EXPECT_EQ(m->GetState<ColorableState>()->Colors, c.expected);
        EXPECT_EQ(f.MadeCoords(), c.made);
        for (const auto& made : f.made)
            EXPECT_TRUE(f.WasFired(made.piece)) << made.at.ToString();
        EXPECT_FALSE(f.blocking->IsMagicComboActive());
    }
}

TEST(MagicToAnyTest, SuperMagicAlsoTurnsTheNextMostFrequentColour) {
    MagicComboBoard f;
    IPiece* m = f.Put("m", {1, 1}, MatchColors::Red);
    // The state is added by hand before the tap, so the logic finds it when the combo starts.
    m->States().AddState(std::make_shared<SuperMagicState>());
    f.Put("b", {2, 1});
    f.Put("n", {0, 0}, MatchColors::Red);
    f.Put("n", {4, 4}, MatchColors::Blue);
    f.Put("n", {3, 2}, MatchColors::Blue);
    // Red and yellow have one piece each and blue has two. Red goes first as the magic's own
    // colour, blue follows as the most frequent of the others, and yellow is left over.
    IPiece* yellow = f.Put("n", {0, 3}, MatchColors::Yellow);

    // The bomb is listed first here, so the magic must be found by its kind and not by its place
    // in the group.
    f.Tap({{2, 1}, {1, 1}}, {2, 1});
    ASSERT_TRUE(f.Settle());
    ASSERT_NE(f.Logic(), nullptr);
    EXPECT_TRUE(f.Logic()->IsSuperMagic());
    EXPECT_EQ(f.MadeCoords(), (std::vector<Coord>{{1, 1}, {0, 0}, {4, 4}, {3, 2}, {2, 1}}))
        << "the ray into the magic's old cell, red, then blue, then the extra bomb";
    EXPECT_EQ(yellow->Cell()->coord(), Coord(0, 3)) << "only two colours are taken";
    for (const auto& made : f.made)
        EXPECT_TRUE(f.WasFired(made.piece));
}

// Run straight from the factory, as a carried combo is, with an origin outside the group.
TEST(MagicToAnyTest, OriginOutsideTheGroupIsReleasedButNeverBlocked) {
    for (const bool originTaken : {false, true}) {
        SCOPED_TRACE(originTaken ? "origin holds another piece" : "origin is free");
        MagicComboBoard f;
        TestSupport::LogCapture log;
        IPiece* m = f.Put("m", {1, 1}, MatchColors::Red);
        IPiece* rocket = f.Put("h", {2, 1});
        f.Put("n", {0, 4}, MatchColors::Red);
        IPiece* stranger = originTaken ? f.Put("x", {4, 1}, MatchColors::Blue) : nullptr;
        // Taken straight from the factory, so there is no merge and no cluster swap: the group
        // still stands on its cells and no ray will come.
        auto logic = std::dynamic_pointer_cast<MagicToAny>(
            f.combos->LogicFactoryMap().Get(ComboType::MagicRockets).CreateLogic());
        ASSERT_NE(logic, nullptr);
        // The input has to be given before Run. It names the group, the active piece, the origin
        // and the cell of each group piece.
        logic->Prepare(std::make_shared<ComboLogicInput>(
            std::vector<IPiece*>{m, rocket}, rocket, Coord(4, 1),
            std::unordered_map<const IPiece*, Coord>{{m, {1, 1}}, {rocket, {2, 1}}}));
        // The routine runs up to its first wait inside this call, so the blocks can be checked
        // without a tick.
        f.board->RunLogic(logic->Run());
        EXPECT_EQ(f.gravity->BlockedCoords(), (std::vector<Coord>{{1, 1}, {2, 1}}));
        if (originTaken) {
            // The move to the origin is skipped if another piece is there. The combo still goes on
            // from the magic's own cell.
            EXPECT_EQ(m->Cell()->coord(), Coord(1, 1)) << "the magic cannot stand on another piece";
            EXPECT_TRUE(log.Contains(
                "MagicToAny: the origin [4,1] holds another piece; the magic stays on its cell"));
        } else {
            EXPECT_EQ(m->Cell()->coord(), Coord(4, 1));
        }

        ASSERT_TRUE(f.Settle());
        // The extra piece is made at the origin, so it appears only when that cell was free. The
        // swap of (0, 4) happens either way.
        const std::vector<Coord> expected =
            originTaken ? std::vector<Coord>{{0, 4}} : std::vector<Coord>{{0, 4}, {4, 1}};
        EXPECT_EQ(f.MadeCoords(), expected);
        // The fired rocket blocks and releases cells of its own afterwards.
        ASSERT_GE(f.gravity->released.size(), 3u);
        // The origin is released along with the two group cells although it was not blocked, so a
        // release has to be harmless on a free cell. Only the first three entries belong to the
        // combo.
        EXPECT_EQ(std::vector<Coord>(f.gravity->released.begin(), f.gravity->released.begin() + 3),
                  (std::vector<Coord>{{1, 1}, {2, 1}, {4, 1}}));
        for (const auto& made : f.made)
            EXPECT_TRUE(f.WasFired(made.piece));
        EXPECT_EQ(m->Cell(), nullptr);
        // The piece that occupied the origin is no part of the combo and must be left alone.
        if (stranger != nullptr) EXPECT_FALSE(f.WasFired(stranger));
        EXPECT_FALSE(f.blocking->IsMagicComboActive());
    }
}

TEST(MagicToAnyTest, PieceTeleportedOutAfterTheSwapIsFiredWithTheOthers) {
    MagicComboBoard f;
    IPiece* m = f.Put("m", {1, 1}, MatchColors::Red);
    IPiece* bomb = f.Put("b", {2, 1});
    f.Put("n", {0, 4}, MatchColors::Red);
    // Bombs here blast only their own cell, so nothing is set off but what the combo fires.
    IPiece* early = f.Put("b", {4, 4});
    IPiece* late = f.Put("b", {4, 0});
    // A rocket in a bomb combo, there to show that the kind of a teleported piece is checked.
    IPiece* otherKind = f.Put("h", {0, 0});
    auto logic = std::dynamic_pointer_cast<MagicToAny>(
        f.combos->LogicFactoryMap().Get(ComboType::MagicBombs).CreateLogic());
    // The map of coordinates is empty here, so the run has only the cells the pieces stand on and
    // the origin.
    logic->Prepare(std::make_shared<ComboLogicInput>(std::vector<IPiece*>{m, bomb}, bomb, Coord(2, 1),
                                                     std::unordered_map<const IPiece*, Coord>{}));
    f.board->RunLogic(logic->Run());
    // Reported while the swap is still running, and therefore ignored.
    logic->OnPieceTeleportedOut(early, {4, 4});
    // Stops at the first tick in which the swap is finished, which leaves time to report a piece
    // before the firing is over.
    for (std::int32_t i = 0; i < 100 && !logic->IsSwapFinished(); ++i)
        f.Tick();
    ASSERT_TRUE(logic->IsSwapFinished());
    // From here on a teleported bomb joins the pieces waiting to be fired, although the magic did
    // not make it.
    logic->OnPieceTeleportedOut(late, {4, 0});
    logic->OnPieceTeleportedOut(otherKind, {0, 0});
    ASSERT_TRUE(f.Settle());

    EXPECT_TRUE(f.WasFired(late));
    EXPECT_FALSE(f.WasFired(early)) << "before the swap ends the handler ignores it";
    EXPECT_FALSE(f.WasFired(otherKind)) << "not a piece the spawner makes";
    // Only the swap of (0, 4) and the extra bomb count as made. Pieces handed in by teleport do
    // not add to this list.
    ASSERT_EQ(f.made.size(), 2u);
    for (const auto& made : f.made)
        EXPECT_TRUE(f.WasFired(made.piece));
}

TEST(MagicToAnyTest, PropellerMagicHitsTheTappedCellsNeighboursBeforeTheSwap) {
    struct Case {
        const char* name;
        bool superMagic;
        bool forMagic;
        bool forSuperMagic;
        bool expectHit;
    };
    // In the last two rows the switch that fits the magic is off and the other is on. A logic
    // reading the wrong switch would hit the neighbours and fail.
    const Case cases[] = {
        {"defaults", false, true, true, true},
        {"super magic with its switch off", true, true, false, false},
        {"magic with its switch off", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto propeller = std::make_shared<PropellerComboSettings>();
        propeller->isEnabledForPropellerMagic = c.forMagic;
        propeller->isEnabledForPropellerSuperMagic = c.forSuperMagic;
        MagicComboBoard f({.propellerSettings = propeller});
        IPiece* m = f.Put("m", {1, 1}, MatchColors::Red);
        if (c.superMagic) m->States().AddState(std::make_shared<SuperMagicState>());
        f.Put("p", {2, 1});
        f.Put("n", {0, 4}, MatchColors::Red);
        // Gives the super magic a second colour to take. For a plain magic this piece has no
        // effect on the outcome.
        f.Put("n", {4, 4}, MatchColors::Blue);
        // The cells (2, 2) and (3, 1) touch the tapped cell (2, 1), while (4, 2) does not. Being
        // "x" pieces they are no targets of the magic, so a hit can only come from the combo's own
        // strike on the neighbours or from something it fires.
        IPiece* above = f.Put("x", {2, 2}, MatchColors::Purple);
        IPiece* right = f.Put("x", {3, 1}, MatchColors::Purple);
        IPiece* away = f.Put("x", {4, 2}, MatchColors::Purple);

        f.Tap({{1, 1}, {2, 1}}, {2, 1});
        ASSERT_TRUE(f.Settle());
        // The ray's propeller is not the magic's: the swap's first one is.
        const auto swapped = std::find_if(f.made.begin(), f.made.end(), [](const auto& made) {
            // The parameter is generic, so its type is not known when the lambda is parsed; the
            // template keyword is needed to call HasState with a type argument.
            return !made.piece->States().template HasState<IncomingMagicRayState>();
        });
        ASSERT_NE(swapped, f.made.end());
        for (IPiece* neighbour : {above, right}) {
            if (c.expectHit) {
                ASSERT_GE(f.FirstHitTick(neighbour), 0);
                // The comparison is strict: a hit in the same tick as the swap's first propeller
                // would fail.
                EXPECT_LT(f.FirstHitTick(neighbour), swapped->tick)
                    << "hit before the swap makes its first propeller";
                EXPECT_EQ(neighbour->Cell(), nullptr);
            } else {
                // The value -1 means no hit in the whole run, including the time in which the
                // propellers fire.
                EXPECT_EQ(f.FirstHitTick(neighbour), -1);
            }
        }
        EXPECT_EQ(f.FirstHitTick(away), -1);
        for (const auto& made : f.made) {
            EXPECT_EQ(made.piece->Definition().Id(), "p");
            EXPECT_TRUE(f.WasFired(made.piece));
        }
        EXPECT_FALSE(f.combos->HasAnyLogicRunning());
    }
}

TEST(MagicToAnyTest, SameSeedReplaysTheSameBoardTickByTick) {
    auto play = [](std::int32_t seed) {
        MagicComboBoard f({.seed = seed});
        f.Put("m", {2, 2}, MatchColors::Red);
        f.Put("h", {2, 1});
        for (Coord at : {Coord(0, 0), Coord(4, 4), Coord(0, 3), Coord(3, 0), Coord(4, 2)})
            f.Put("n", at, MatchColors::Red);
        for (Coord at : {Coord(1, 4), Coord(3, 3), Coord(1, 0)})
            f.Put("n", at, MatchColors::Blue);
        // This time the magic itself is tapped, so it stays at (2, 2) and the ray goes to the
        // rocket's cell at (2, 1).
        f.Tap({{2, 2}, {2, 1}}, {2, 2});
        std::vector<std::string> frames;
        // Ends when the logic is over or after 400 ticks. The check below the loop tells the two
        // apart.
        for (std::int32_t i = 0; i < 400 && f.board->IsLogicRunning(); ++i) {
            f.Tick();
            // One frame for each tick, so a replay that reaches the same end by other steps is
            // still noticed.
            frames.push_back(f.Fingerprint());
        }
        EXPECT_FALSE(f.board->IsLogicRunning());
        EXPECT_EQ(f.made.size(), 7u) << "five swapped, one by ray, one extra";
        return frames;
    };
    const auto first = play(11);
    // A second board is built from scratch, so the seed is the one thing that ties the two runs
    // together.
    const auto second = play(11);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // Makes sure that rockets appear in at least one frame. Without them the comparison would say
    // nothing about their directions.
    const bool rocketsShown = std::any_of(first.begin(), first.end(), [](const std::string& frame) {
        return frame.find("h") != std::string::npos;
    });
    EXPECT_TRUE(rocketsShown) << "the frames show the swapped rockets with their directions";
}

TEST(MagicToAnyTest, CombosOfOneTypeShareTheSpawnerAndItsStream) {
    MagicComboBoard f;
    for (ComboType type : {ComboType::MagicRockets, ComboType::MagicBombs, ComboType::PropellerMagic}) {
        auto& factory = f.combos->LogicFactoryMap().Get(type);
        auto first = std::dynamic_pointer_cast<MagicToAny>(factory.CreateLogic());
        auto second = std::dynamic_pointer_cast<MagicToAny>(factory.CreateLogic());
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first, second);
        // Two logics, one spawner: its random stream continues from one combo to the next instead
        // of starting again. That is why the addresses are compared and not the contents.
        EXPECT_EQ(&first->MagicSpawner(), &second->MagicSpawner());
        // Both settings are two steps long, so the expected interval is 2 * 0.25 = 0.5 s for all
        // three types.
        EXPECT_FLOAT_EQ(first->TriggerInterval(), 2 * MagicComboBoard::Step);
    }
    // The lambda returns the pool by value, so the result stays valid after the temporary logic is
    // gone.
    const auto pool = [&f](ComboType type) {
        return std::dynamic_pointer_cast<MagicToAny>(f.combos->LogicFactoryMap().Get(type).CreateLogic())
            ->MagicSpawner()
            .RandomPayloadIDPool();
    };
    // Each type's pool holds just the partner's id, so the magic cannot hand out a piece of
    // another kind.
    EXPECT_EQ(pool(ComboType::MagicRockets), std::vector<std::string>{"h"});
    EXPECT_EQ(pool(ComboType::MagicBombs), std::vector<std::string>{"b"});
    EXPECT_EQ(pool(ComboType::PropellerMagic), std::vector<std::string>{"p"});
}

} // namespace
} // namespace MagicToAnyTest

namespace MagicToAnyTest {
namespace {

TEST(MagicToAnyTest, PropellersMadeByTheMagicLaunchTheirSeekers) {
    // Steps of 1/16 s, a quarter of the default, so that the seekers move in finer steps.
    MagicComboBoard f({.realPropellers = true, .step = 0.0625f});
    // Ranks all 25 cells from the top row down, (0, 4) first and (4, 0) last.
    for (std::int32_t y = 4; y >= 0; --y)
        for (std::int32_t x = 0; x < 5; ++x)
            f.targets->ranking.push_back(Coord(x, y));
    f.Put("m", {1, 1}, MatchColors::Red);
    f.Put("p", {2, 1});
    f.Put("n", {0, 4}, MatchColors::Red);
    f.Put("n", {4, 3}, MatchColors::Red);
    std::vector<IPiece*> seekers;
    // The subscription is kept in a local, since it has to last as long as the combo runs. It is
    // declared after the board and so ends before it.
    auto created = f.board->Pieces().PieceAdded().Subscribe([&seekers](IPiece* piece) {
        if (piece->Definition().Id() == "ps") seekers.push_back(piece);
    });
    std::int32_t strikes = 0;
    auto struck = f.attacks->CellAttacked().Subscribe([&strikes](const CellAttackInfo& attack) {
        // An attack may come without an attacker, so the pointer is checked before its id is read.
        if (attack.attacker != nullptr && attack.attacker->Definition().Id() == "ps") ++strikes;
    });

    f.Tap({{1, 1}, {2, 1}}, {2, 1});
    // With steps four times shorter the same time takes four times as many ticks, and the flights
    // come on top, hence the higher limit.
    ASSERT_TRUE(f.Settle(2000));
    ASSERT_EQ(f.MadeCoords(), (std::vector<Coord>{{1, 1}, {0, 4}, {4, 3}, {2, 1}}));
    for (const auto& made : f.made) {
        EXPECT_TRUE(f.WasFired(made.piece)) << made.at.ToString();
        EXPECT_EQ(made.piece->Cell(), nullptr);
    }
    // Four propellers were made, so at least four seekers are needed. The exact number is left
    // open.
    EXPECT_GE(seekers.size(), f.made.size()) << "every propeller sent off at least one seeker";
    // Comparing totals finds both a seeker that did not strike and one that struck twice, unless
    // the two cancel out.
    EXPECT_EQ(static_cast<std::size_t>(strikes), seekers.size()) << "each seeker struck once";
    std::int32_t live = 0;
    // Counts over all pieces and not cell by cell, so a seeker without a cell would be found too.
    f.board->Pieces().IterateAllPieces(
        [&live](IPiece* piece) { live += piece->Definition().Id() == "ps" ? 1 : 0; });
    EXPECT_EQ(live, 0) << "the seekers left the board after their strikes";
    EXPECT_FALSE(f.combos->HasAnyLogicRunning());
    EXPECT_FALSE(f.blocking->IsMagicComboActive());
}

} // namespace
} // namespace MagicToAnyTest
