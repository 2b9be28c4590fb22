/*
 * Runs combos of bombs and rockets from the tap to the last hit and checks what they clear,
 * announce and leave behind. ComboBoard wires a board with the combo, attack and blocking systems
 * and records their events; a test places pieces, taps a cluster, then ticks until the logic ends.
 * Control passes from DoCombo through the merge and ComboStarted to the blast or the rocket heads,
 * so a check made before RunOut() sees a combo in progress. The last two tests need no board and
 * read the combo settings from JSON and from resources.
 */
#include "BuildPaths.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/clusters/ClusterInputSystem.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/MergeBusyStates.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/combos/BombComboSettings.h"
#include "board/rules/combos/BombToBomb.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/combos/PowerComboUtility.h"
#include "board/rules/combos/RemovedByComboState.h"
#include "board/rules/combos/RocketCombos.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "board/rules/power/Rocket.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/BoardFixture.h"

#include <gtest/gtest.h>

namespace BombComboTest {
namespace {

using namespace BoardEngine;

// Bombs "b", rockets "h" and plain "n" on a 6x6 board; the pair combo blasts (0,0), (0,2) and
// (2,2) around the tapped cell. Quarter-second steps; merge and build-up take two steps each.
class ComboBoard : public BoardTest::BoardFixture {
public:
    // The order matters: the settings and the clock must be in place before BuildBoard, and the
    // systems are added before Start(). The listeners come last, so they record what the tests
    // cause.
    ComboBoard() {
        builder.Add("n");
        auto& b = builder.Add("b");
        b.AddComponent(std::make_shared<Power>());
        b.AddComponent(std::make_shared<Bomb>());
        b.AddComponent(std::make_shared<CustomAttackFormation>());
        auto& h = builder.Add("h");
        h.AddComponent(std::make_shared<Power>());
        rocket = std::make_shared<Rocket>();
        rocket->rocketConfiguration.unitsPerSec = 4.0f; // one cell per tick
        h.AddComponent(rocket);
        h.AddComponent(std::make_shared<LineAttackFormation>());
        settings = std::make_shared<BombComboSettings>();
        // With quarter-second steps, 4 units per second moves the blast front one cell per tick,
        // the same pace as the rockets.
        settings->blastUnitPerSecond = 4.0f;
        settings->buildupTime = 0.5f;
        settings->formation.coords = {{0, 0}, {0, 2}, {2, 2}};
        auto setup = std::make_shared<GameBoardSetupRepository>();
        setup->Set(settings);
        environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(0.25f);
        BuildBoard(6, 6, 3, setup);
        AddAttackSystem();
        moves = board->AddSystem(std::make_shared<MovesBasedBlockingSystem>());
        communicator = board->AddSystem(std::make_shared<PowerHitsCommunicator>());
        combos = board->AddSystem(std::make_shared<PowerComboSystem>(*board, nullptr, 0.5f));
        board->Start();
        communicator->SetOnPowerPieceActivated(
            [this](PowerPieceActivatedData d) { announcements.push_back(d); });
        started =
            combos->ComboStarted().Subscribe([this](const ComboEventInfo& info) { events.push_back(info); });
        hits = attacks->PieceHit().Subscribe([this](const HitInfo& hit) {
            hitPieces.push_back(hit.piece);
            hitTicks.push_back({hit.piece, board->FrameCount()});
        });
    }
    // Members of this class die before the board held by the base class, yet the board's callbacks
    // write into them. The subscriptions are dropped first, then the board is destroyed while the
    // vectors still exist; the communicator's callback is no subscription and goes with the board.
    ~ComboBoard() {
        started = Engine::Subscription();
        hits = Engine::Subscription();
        board.reset();
    }
    // Hands the cluster straight to the combo system, with no cluster search and no input check,
    // so the caller must list the cells itself. The merge has already begun when this returns.
    void Tap(std::vector<Coord> cluster, Coord at) {
        board->RunLogic(combos->DoCombo(std::move(cluster), at));
    }
    void RunOut() { TickUntilLogicEnds(100); }
    // Compares recorded pointers, so it still answers for pieces that have left the board.
    bool WasHit(IPiece* piece) const {
        return std::find(hitPieces.begin(), hitPieces.end(), piece) != hitPieces.end();
    }

    // Called after the bombs and rockets have been placed, to put plain pieces around them.
    void FillPlain() { FillWith("n"); }
    IPiece* At(std::int32_t x, std::int32_t y) const { return BoardFixture::At(Coord(x, y)); }
    // Gives the tick of the first recorded hit, or -1 for a piece that was never hit; check for -1
    // before doing arithmetic with it.
    std::int32_t HitTick(IPiece* piece) const {
        for (const auto& [p, t] : hitTicks)
            if (p == piece) return t;
        return -1;
    }

    std::shared_ptr<Rocket> rocket;
    // Shared with the board's setup repository. The combo table is built when a PowerComboSystem
    // is constructed, so changing areBombRocketCombosSeparated later does not affect the system
    // made above.
    std::shared_ptr<BombComboSettings> settings;
    // These three point into systems handed to the board, so they must not be used once the board
    // is reset.
    MovesBasedBlockingSystem* moves = nullptr;
    PowerHitsCommunicator* communicator = nullptr;
    PowerComboSystem* combos = nullptr;
    std::vector<PowerPieceActivatedData> announcements;
    std::vector<ComboEventInfo> events;
    std::vector<IPiece*> hitPieces;
    std::vector<std::pair<IPiece*, std::int32_t>> hitTicks;
    // Held as members so that recording lasts as long as the fixture; the destructor lets go of
    // them before the board.
    Engine::Subscription started;
    Engine::Subscription hits;
};

TEST(BombComboTest, ThreeBombsTappedInTheMiddleMergeAndBlastTheComboFormationOnce) {
    ComboBoard f;
    IPiece* left = f.Put("b", Coord(1, 2));
    IPiece* middle = f.Put("b", Coord(2, 2));
    IPiece* right = f.Put("b", Coord(3, 2));
    // The formation moved to the tapped (2, 2) covers (2, 2), (2, 4) and (4, 4). So this piece and
    // the diagonal one are hit, while (0, 3) lies outside.
    IPiece* above = f.Put("n", Coord(2, 4));
    IPiece* diagonal = f.Put("n", Coord(4, 4));
    IPiece* outside = f.Put("n", Coord(0, 3));
    PowerComboUtilityFactory utilities(*f.combos);
    // Created and subscribed before the tap, as the start event is raised once and would otherwise
    // be missed.
    auto utility = utilities.Create();
    std::vector<std::shared_ptr<ComboLogicInput>> relayed;
    auto relay = utility->PowerComboStarted().Subscribe(
        [&relayed](const std::shared_ptr<ComboLogicInput>& input) { relayed.push_back(input); });

    f.Tap({Coord(1, 2), Coord(2, 2), Coord(3, 2)}, Coord(2, 2));
    EXPECT_TRUE(f.moves->IsBlockingMoves());
    EXPECT_FALSE(f.combos->IsBlockingInput()) << "the merge does not block taps yet";
    // No tick has run yet: the merge marks its pieces busy as soon as the logic starts, with the
    // tapped cell as their target.
    ASSERT_TRUE(left->Busyness().IsBusyWith<MergeBusyState>());
    EXPECT_EQ(left->Busyness().Get<MergeBusyState>()->to, Coord(2, 2));
    EXPECT_TRUE(f.events.empty());

    // The merge takes two steps, so three are enough. The loop stops at the event itself, which
    // lets the checks below see the build-up before the blast goes off.
    for (std::int32_t i = 0; i < 3 && f.events.empty(); ++i)
        f.board->Tick();
    ASSERT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.events[0].Type, ComboType::Bombs);
    EXPECT_EQ(f.events[0].Input->ActivePiece, middle);
    // The input remembers where the pieces stood before the merge; by now this one has no cell of
    // its own.
    EXPECT_EQ(f.events[0].Input->PieceCoords.at(right), Coord(3, 2));
    ASSERT_EQ(relayed.size(), 1u);
    // Pointer equality: the utility passes on the very same input object, not a copy.
    EXPECT_EQ(relayed[0], f.events[0].Input);
    EXPECT_TRUE(f.combos->IsBlockingInput());
    EXPECT_TRUE(f.combos->HasAnyLogicRunning());
    // The merged-in bombs have left their cells but can still be inspected, and the state tells
    // that a combo took them. The active bomb stays until its blast.
    for (IPiece* gone : {left, right}) {
        EXPECT_EQ(gone->Cell(), nullptr);
        EXPECT_NE(gone->GetState<RemovedByComboState>(), nullptr);
    }
    EXPECT_TRUE(middle->Busyness().IsBusyWith<BombToBombBusyState>());
    EXPECT_NE(middle->GetState<BombToBombActiveState>(), nullptr);

    f.RunOut();
    EXPECT_FALSE(f.combos->IsBlockingInput());
    EXPECT_FALSE(f.combos->HasAnyLogicRunning());
    EXPECT_FALSE(f.moves->IsBlockingMoves());
    EXPECT_TRUE(f.WasHit(above));
    EXPECT_TRUE(f.WasHit(diagonal));
    EXPECT_FALSE(f.WasHit(outside));
    EXPECT_EQ(middle->Cell(), nullptr);
    EXPECT_NE(middle->GetState<RemovedByComboState>(), nullptr);
    // Three bombs make one blast, so there is one announcement, and its 3 expected hits match the
    // three coordinates of the formation.
    ASSERT_EQ(f.announcements.size(), 1u);
    EXPECT_EQ(f.announcements[0].ExpectedAmountOfHits(), 3);
    EXPECT_EQ(f.announcements[0].Origin(), Coord(2, 2));
    EXPECT_EQ(middle->GetState<BombDetonatedState>()->DetonatedAt, Coord(2, 2));
}

TEST(BombComboTest, ActiveBombIsTheTappedOneOrTheFirstBombWhenARocketIsTapped) {
    // activeIndex is a position in ids, and so in the pieces placed from it: the piece that must
    // carry the combo, which need not be the one tapped.
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        Coord tapped;
        std::size_t activeIndex;
    };
    const Case cases[] = {
        {"tapped second bomb", {"b", "b"}, Coord(2, 1), 1},
        {"tapped rocket", {"b", "b", "h"}, Coord(3, 1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComboBoard f;
        std::vector<IPiece*> pieces;
        std::vector<Coord> cluster;
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            // Piece i stands at (i + 1, 1), so the second bomb is at (2, 1) and the rocket of the
            // second case at (3, 1).
            cluster.push_back(Coord(static_cast<std::int32_t>(i) + 1, 1));
            pieces.push_back(f.Put(c.ids[i], cluster.back()));
        }
        f.Tap(cluster, c.tapped);
        f.RunOut();
        ASSERT_EQ(f.events.size(), 1u);
        EXPECT_EQ(f.events[0].Type, ComboType::Bombs);
        EXPECT_EQ(f.events[0].Input->ActivePiece, pieces[c.activeIndex]);
        ASSERT_EQ(f.announcements.size(), 1u);
        // In the rocket case the active bomb started at (1, 1), yet the origin must be (3, 1): the
        // tap decides the centre even when it does not decide the bomb.
        EXPECT_EQ(f.announcements[0].Origin(), c.tapped) << "the blast is centred on the tapped cell";
        for (IPiece* p : pieces)
            EXPECT_EQ(p->Cell(), nullptr);
    }
}

TEST(BombComboTest, TapPathOfTheClusterInputReachesTheComboSystem) {
    ComboBoard f;
    f.Put("b", Coord(1, 1));
    f.Put("b", Coord(2, 1));
    // Two cells above the tapped (2, 1), which is the formation's offset (0, 2).
    IPiece* hit = f.Put("n", Coord(2, 3));
    auto clusters = std::make_shared<ClusterSystem>(*f.board, nullptr);
    ClusterInputSystem input(*f.board, *clusters, 0.0f);
    TestSupport::LogCapture log;
    // Starts from the input system instead of the fixture's Tap(). It has to find the combo system
    // on the board by itself, and the log check fails if it reports that there is none.
    f.board->RunLogic(input.DoCombo({Coord(1, 1), Coord(2, 1)}, Coord(2, 1)));
    f.RunOut();
    EXPECT_FALSE(log.Contains("no power-combo system"));
    ASSERT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.events[0].Type, ComboType::Bombs);
    EXPECT_TRUE(f.WasHit(hit));
}

// Each rocket row of the table fired on a 6x6 board of plain pieces, tapped at (2,2): which
// lines are cleared, and what stays.
TEST(BombComboTest, RocketRowsClearTheirLines) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Coord>> group;
        LineAttackFormation::Direction direction;
        ComboType type;
        std::vector<Coord> cleared;
        std::vector<Coord> kept;
    };
    using D = LineAttackFormation::Direction;
    // Two rockets clear the single row and column through the tap, although both point sideways. A
    // bomb with one rocket clears three lines along the rocket's axis: columns 1 to 3 or rows 1 to
    // 3. A bomb with two rockets clears both sets, which leaves the corners standing.
    const Case cases[] = {
        {"two rockets",
         {{"h", {2, 2}}, {"h", {3, 2}}},
         D::Horizontal,
         ComboType::Rockets,
         {{0, 2}, {5, 2}, {2, 0}, {2, 5}},
         {{1, 1}, {3, 3}, {3, 5}}},
        {"bomb and vertical rocket",
         {{"b", {2, 2}}, {"h", {2, 3}}},
         D::Vertical,
         ComboType::BombRocket,
         {{1, 0}, {2, 5}, {3, 5}, {3, 0}},
         {{0, 2}, {5, 2}, {4, 4}}},
        {"bomb and horizontal rocket",
         {{"h", {2, 2}}, {"b", {2, 3}}},
         D::Horizontal,
         ComboType::BombRocket,
         {{0, 1}, {5, 3}, {0, 2}},
         {{2, 5}, {2, 0}, {4, 4}}},
        {"bomb and two rockets",
         {{"h", {2, 2}}, {"b", {2, 3}}, {"h", {3, 2}}},
         D::Horizontal,
         ComboType::BombRockets,
         {{0, 1}, {5, 3}, {1, 5}, {3, 0}},
         {{0, 5}, {5, 0}, {5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComboBoard f;
        std::vector<Coord> cluster;
        for (const auto& [id, at] : c.group) {
            IPiece* p = f.Put(id, at);
            // Bombs have no line state, so the direction is set on the rockets alone.
            if (auto* line = p->GetState<LineAttackFormation::State>()) line->SetDirection(c.direction);
            cluster.push_back(at);
        }
        f.FillPlain();
        // Taken before the tap and followed as pointers: each of these very pieces must still have
        // a cell afterwards, which an occupied coordinate alone would not prove.
        std::vector<IPiece*> kept;
        for (Coord k : c.kept)
            kept.push_back(f.At(k.x, k.y));
        f.Tap(cluster, Coord(2, 2));
        f.RunOut();
        ASSERT_EQ(f.events.size(), 1u);
        EXPECT_EQ(f.events[0].Type, c.type);
        for (Coord at : c.cleared)
            EXPECT_EQ(f.At(at.x, at.y), nullptr) << at.ToString();
        for (IPiece* p : kept)
            EXPECT_NE(p->Cell(), nullptr);
        EXPECT_FALSE(f.combos->IsBlockingInput());
        EXPECT_FALSE(f.moves->IsBlockingMoves());
        EXPECT_EQ(f.announcements.size(), 1u);
    }
}

TEST(BombComboTest, BothAxesFireTheRowsAfterTheSecondAxisDelay) {
    ComboBoard f;
    f.settings->bombToRocketSecondAxisDelay = 0.5f;
    f.settings->areBombRocketCombosSeparated = false; // a bomb with one rocket fires both axes
    ComboBoard g;                                     // the same board without the delay
    g.settings->areBombRocketCombosSeparated = false;
    // For each board, the tick of the row end minus that of the column end. Both ends are three
    // cells from (2, 2); subtracting the board without delay removes any difference not caused by
    // the delay.
    std::int32_t difference[2] = {0, 0};
    std::int32_t index = 0;
    for (ComboBoard* b : {&f, &g}) {
        // The table is built from the settings at construction: a second system sees the new flag.
        auto combos = std::make_shared<PowerComboSystem>(*b->board, nullptr, 0.0f);
        b->Put("b", Coord(2, 2));
        b->Put("h", Coord(3, 2));
        b->FillPlain();
        IPiece* columnEnd = b->At(2, 5);
        IPiece* rowEnd = b->At(5, 2);
        // The fixture listens to its own combo system, so the events of this second one have to be
        // recorded separately.
        Engine::Subscription s =
            combos->ComboStarted().Subscribe([b](const ComboEventInfo& info) { b->events.push_back(info); });
        b->board->RunLogic(combos->DoCombo({Coord(2, 2), Coord(3, 2)}, Coord(2, 2)));
        b->RunOut();
        ASSERT_EQ(b->events.size(), 1u);
        EXPECT_EQ(b->events[0].Type, ComboType::BombRockets);
        auto* rocketState = dynamic_cast<IComboLogicWithRocketState*>(b->events[0].Logic.get());
        ASSERT_NE(rocketState, nullptr);
        // Both axes at three lines each make six lines, and two heads per line give 12.
        EXPECT_EQ(rocketState->GetActiveRocketState()->HeadCount(), 12);
        // Without a hit the tick would be -1 and the subtraction below would still yield a
        // plausible number.
        ASSERT_NE(b->HitTick(rowEnd), -1);
        difference[index++] = b->HitTick(rowEnd) - b->HitTick(columnEnd);
    }
    // Heads start on the first tick whose elapsed time reaches their delay: the column heads (0 s)
    // on the first tick, the row heads (0.5 s) on the second.
    EXPECT_EQ(difference[0] - difference[1], 1);
}

// A rocket and a plain piece match no row of the combo table. The tap must then end with a log
// line alone: no event, no blocked moves, no piece left busy or moved.
TEST(BombComboTest, GroupWithoutComboIsLeftAlone) {
    ComboBoard f;
    TestSupport::LogCapture log;
    IPiece* rocket = f.Put("h", Coord(1, 1));
    IPiece* plain = f.Put("n", Coord(2, 1));
    f.Tap({Coord(1, 1), Coord(2, 1)}, Coord(1, 1));
    f.RunOut();
    EXPECT_TRUE(log.Contains("Null combo definition"));
    EXPECT_TRUE(f.events.empty());
    EXPECT_FALSE(f.moves->IsBlockingMoves());
    EXPECT_FALSE(rocket->IsBusy());
    EXPECT_EQ(plain->Cell()->coord(), Coord(2, 1));
}

TEST(BombComboTest, StoredSettingsRefuseAZeroBlastSpeed) {
    struct Case {
        const char* json;
        float speed;
        bool separated;
        bool error;
    };
    // Both spellings of the separation key are read, and "Separated" wins when both are given. A
    // speed that is zero, negative or absent, a value that is no object and text cut off in the
    // middle all log an error and end with the fallback speed.
    const Case cases[] = {
        {R"({"blastUnitPerSecond": 3, "areBombRocketCombosSeperated": false})", 3.0f, false, false},
        {R"({"blastUnitPerSecond": 3, "areBombRocketCombosSeperated": false, "areBombRocketCombosSeparated": true})",
         3.0f, true, false},
        {R"({"blastUnitPerSecond": 0})", BombComboSettings::FallbackBlastUnitPerSecond, true, true},
        {R"({"blastUnitPerSecond": -2})", BombComboSettings::FallbackBlastUnitPerSecond, true, true},
        {R"({"buildupTime": 0.5})", BombComboSettings::FallbackBlastUnitPerSecond, true, true},
        {R"([1, 2])", BombComboSettings::FallbackBlastUnitPerSecond, true, true},
        {R"({"blastUnitPerSecond": )", BombComboSettings::FallbackBlastUnitPerSecond, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture per case keeps the errors of one case from counting in the next.
        TestSupport::LogCapture log;
        const auto settings = BombComboSettings::FromJson(c.json);
        EXPECT_EQ(settings->blastUnitPerSecond, c.speed);
        EXPECT_EQ(settings->areBombRocketCombosSeparated, c.separated);
        EXPECT_EQ(!log.Errors().empty(), c.error);
    }
}

TEST(BombComboTest, AuthoredSettingsLoadWithAPlayableBlast) {
    // The resource root is shared by the whole process, so it is saved and put back right after
    // loading, before the checks, to leave later tests unaffected.
    const auto previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    TestSupport::LogCapture log;
    const auto settings = BombComboSettings::Load();
    Engine::Resources::SetRoot(previous);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_GT(settings->blastUnitPerSecond, 0.0f);
    // A formation without coordinates would give the bomb combo nothing to hit.
    EXPECT_FALSE(settings->formation.coords.empty());
}

} // namespace
} // namespace BombComboTest
