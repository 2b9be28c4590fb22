/*
 * Plays magic combos on a small board and checks how the magic's payload is sent by ray into the
 * other cells of the tapped group. A test places pieces, taps a group and ticks the board, while
 * subscriptions record each announced combo, each piece made by the magic and each firing. The
 * recording gravity and the step counter add when a cell was blocked or freed and how many steps
 * had passed since the announcement. Assertions then read these records, since the pieces
 * themselves have often left the board by that time. The last test stands apart: it uses a seeker
 * board to check when the combo system reports running logic.
 */
#include "base/random/SeededRandom.h"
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
#include "board/engine/pieces/ReplacePieceUtility.h"
#include "board/rules/combos/MagicToAny.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/combos/RemovedByComboState.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "board/rules/power/Rocket.h"
#include "board/rules/power/SpawnedByMagicState.h"
#include "board/rules/seekers/SeekerPropellerMovementState.h"
#include "tests/board/rules/seekers/SeekerFixture.h"
#include "tests/support/board/MagicTestBoard.h"
#include "tests/support/board/StepClocks.h"
#include "tests/support/board/StubGravitySystem.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace MagicClusterSwapTest {
namespace {

using namespace BoardEngine;

// Gravity that remembers every block and release, with the tick it came in.
class SwapGravity final : public BoardTest::StubGravitySystem {
public:
    // One block or release. A release has no duration, so its seconds are stored as 0.
    struct Entry {
        Coord at;
        float seconds;
        std::int32_t tick;
    };
    std::vector<Entry> blocks;
    std::vector<Entry> released;
    // Borrowed from the owning board. Both overrides read through it, so it has to be set before
    // the first block or release arrives.
    const std::int32_t* tick = nullptr;

    void BlockCellForSeconds(Coord at, float seconds) override { blocks.push_back({at, seconds, *tick}); }
    void RemoveBlockCell(Coord at) override { released.push_back({at, 0.0f, *tick}); }

    // The tick must match exactly: a release one tick early or late does not count.
    bool WasReleased(Coord at, std::int32_t atTick) const {
        return std::any_of(released.begin(), released.end(),
                           [&](const Entry& e) { return e.at == at && e.tick == atTick; });
    }
};

// Counts its own steps: started beside the swap sequence, it measures board time the way the
// sequence's own waits do.
Fibers::Routine CountSteps(std::shared_ptr<std::int32_t> steps, std::int32_t limit) {
    // The count goes up before the yield, so 1 means that the first step has begun. The limit lets
    // the routine end by itself; without it the board would keep reporting running logic and
    // Settle would fail. The pointer is held by value, so an older counter keeps its own count
    // after a new combo has replaced the board's.
    while (*steps < limit) {
        ++*steps;
        co_yield nullptr;
    }
}

// Durations are in seconds. At 1/8 s a step, the defaults give a sequence of 8 steps, a ray travel
// of 2 steps and no delay.
struct SwapOptions {
    std::int32_t seed = 5;
    float sequence = 1.0f;
    float rayTravel = 0.25f;
    float startDelay = 0.0f;
};

// A 5x5 board with the magic combos: coloured "n" (the magic's target id), a magic "m", rockets
// "h", bombs "b" that blast only their own cell. Steps of 1/8 s, exact in binary, so waits read as
// whole ticks; the merge takes one step.
class SwapBoard : public BoardTest::MagicTestBoard {
public:
    static constexpr float Step = 0.125f;

    // The order matters here: definitions and settings are complete before the board is built, the
    // systems are added before Start, and the subscriptions come last. The callbacks capture this,
    // so the object has to outlive them.
    explicit SwapBoard(SwapOptions options = {}) {
        environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(Step);
        builder.Add("n").AddComponent(std::make_shared<Colorable>());
        BoardTest::AddMagicRocketAndBomb(builder, Step);

        auto setup = std::make_shared<GameBoardSetupRepository>();
        settings = BoardTest::MagicComboTriggers(Step);
        settings->clusterSwapSequenceDuration = options.sequence;
        settings->clusterSwapRayTravelDuration = options.rayTravel;
        settings->clusterSwapStartDelay = options.startDelay;
        setup->Set(settings);
        BuildMagicBoard({.columns = 5, .rows = 5, .seed = options.seed, .setup = setup});
        gravity = board->AddSystem(std::make_shared<SwapGravity>());
        // Set right after the gravity is added and before Start, so that no block can be recorded
        // without a tick to read.
        gravity->tick = &tick;
        combos = board->AddSystem(std::make_shared<PowerComboSystem>(*board, nullptr, Step));
        board->Start();

        subscriptions.push_back(combos->ComboStarted().Subscribe([this](const ComboEventInfo& info) {
            events.push_back(info);
            startedTicks.push_back(tick);
            // Each announcement starts a new count from zero, so the steps noted for later pieces
            // refer to the latest combo.
            sinceStart = std::make_shared<std::int32_t>(0);
            board->RunLogic(CountSteps(sinceStart, 40));
        }));
        subscriptions.push_back(board->Pieces().PieceAdded().Subscribe([this](IPiece* piece) {
            // Pieces placed by a test also raise this event. The state keeps them out, which
            // leaves the magic's own products in the order they were made.
            if (!piece->States().HasState<SpawnedByMagicState>()) return;
            // Everything that may change later is copied now. A piece without a cell is stored at
            // (-1, -1), and one made before the first announcement gets -1 steps.
            Made entry{piece, piece->Cell() != nullptr ? piece->Cell()->coord() : Coord(-1, -1), tick,
                       sinceStart ? *sinceStart : -1};
            // This state sets a piece delivered by ray apart from one made by the swap or added at
            // the tapped cell. Its source is the magic that sent the ray.
            if (const auto* ray = piece->GetState<IncomingMagicRayState>()) entry.raySource = ray->Source;
            entry.dropOnArrival = piece->Busyness().IsBusyWith<SpawnDropAnimationBusyState>();
            if (const auto* line = piece->GetState<LineAttackFormation::State>())
                entry.direction =
                    line->GetDirection() == LineAttackFormation::Direction::Horizontal ? 'H' : 'V';
            made.push_back(entry);
            // The watch begins as the piece is added, so a firing later in the same tick is
            // recorded as well.
            subscriptions.push_back(
                piece->DeathSequenceStarted().Subscribe([this, piece] { fired.push_back(piece); }));
        }));
    }
    // Members of this class are destroyed before those of its base, and the board belongs to the
    // base. Resetting it here keeps the tick counter and the recorded vectors alive while the
    // board is torn down. The subscriptions go first, so that the teardown cannot call back into
    // this object.
    ~SwapBoard() {
        subscriptions.clear();
        board.reset();
    }

    IPiece* Put(const std::string& id, Coord at, MatchColors colour = MatchColors::None) {
        return MagicTestBoard::Put(id, at, colour);
    }
    // The order of the group is the cluster order, which later decides the order of the rays. The
    // second argument is the tapped cell.
    void Tap(std::vector<Coord> group, Coord at) { board->RunLogic(combos->DoCombo(std::move(group), at)); }
    void Tick() override {
        // Counted up before the board runs, so whatever happens in the first tick is recorded as
        // tick 1 and anything before it as tick 0.
        ++tick;
        board->Tick();
    }
    // Returns false if logic is still running at the limit, so a combo that hangs fails the test
    // instead of looping forever.
    bool Settle(std::int32_t limit = 600) {
        TickUntilLogicEnds(limit);
        return !board->IsLogicRunning();
    }

    // A snapshot taken when the piece was added. By the time of the assertions the piece may have
    // fired and lost its cell.
    struct Made {
        IPiece* piece;
        Coord at;
        std::int32_t tick;
        std::int32_t stepsSinceStart;
        IPiece* raySource = nullptr;
        bool dropOnArrival = false;
        char direction = '-';
    };
    // Keeps the order of making and covers all combos played on this board, so the count grows
    // from combo to combo.
    std::vector<Made> Rays() const {
        std::vector<Made> out;
        for (const auto& m : made)
            if (m.raySource != nullptr) out.push_back(m);
        return out;
    }
    std::vector<Coord> RayCoords() const {
        std::vector<Coord> out;
        for (const auto& m : Rays())
            out.push_back(m.at);
        return out;
    }
    // One character for each made piece: H or V for a rocket, '-' for a piece without a line
    // formation.
    std::string Directions() const {
        std::string out;
        for (const auto& m : made)
            out += m.direction;
        return out;
    }
    bool WasFired(const IPiece* piece) const {
        return std::find(fired.begin(), fired.end(), piece) != fired.end();
    }

    // The same object the board's setup holds, so expected durations can be computed from the
    // values in force.
    std::shared_ptr<MagicComboSettings> settings;
    SwapGravity* gravity = nullptr;
    PowerComboSystem* combos = nullptr;
    std::vector<ComboEventInfo> events;
    std::vector<std::int32_t> startedTicks;
    // Steps of board time since the last combo started.
    std::shared_ptr<std::int32_t> sinceStart;
    std::vector<Made> made;
    std::vector<IPiece*> fired;
    std::int32_t tick = 0;
    std::vector<Engine::Subscription> subscriptions;

private:
    BoardTest::StepClocks clocks_{[] { return Step; }};
};

TEST(MagicClusterSwapTest, OtherGroupCellsReceiveThePayloadByRayAndEverythingFires) {
    // The kind is the id the magic hands out, taken from its partner. The tapped cell gets no ray,
    // because the magic itself stands there after the merge.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Coord>> group; // in cluster order
        Coord at;
        std::vector<Coord> rays;
        const char* kind;
    };
    const Case cases[] = {
        {"magic and two rockets, tapped on a rocket",
         {{"m", {1, 1}}, {"h", {2, 1}}, {"h", {3, 1}}},
         {2, 1},
         {{1, 1}, {3, 1}},
         "h"},
        {"magic and a bomb, tapped on the magic", {{"m", {1, 1}}, {"b", {2, 1}}}, {1, 1}, {{2, 1}}, "b"},
        {"magic and a rocket, tapped on the rocket", {{"h", {2, 1}}, {"m", {1, 1}}}, {2, 1}, {{1, 1}}, "h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwapBoard f;
        std::vector<IPiece*> group;
        std::vector<Coord> coords;
        IPiece* magic = nullptr;
        for (const auto& [id, at] : c.group) {
            group.push_back(f.Put(id, at, id == "m" ? MatchColors::Red : MatchColors::None));
            coords.push_back(at);
            // Kept apart because the magic is the one group piece that stays on the board through
            // the merge.
            if (id == "m") magic = group.back();
        }
        // Two red targets away from the group give the magic something to swap. They account for
        // the made pieces beyond the rays and the extra one.
        f.Put("n", {0, 4}, MatchColors::Red);
        f.Put("n", {4, 3}, MatchColors::Red);
        f.Tap(coords, c.at);
        // The merge takes one step, so three ticks are enough for the announcement. Stopping there
        // leaves the board in the state right after the merge.
        for (std::int32_t i = 0; i < 3 && f.events.empty(); ++i)
            f.Tick();
        ASSERT_EQ(f.events.size(), 1u);
        // A shared pointer to the combo's input. It stays valid when the combo is over and is read
        // again after Settle.
        const auto input = f.events[0].Input;

        // Right after the merge: the magic alone stands in the tapped cell, the rest is gone.
        EXPECT_EQ(input->Cluster, std::vector<IPiece*>{magic});
        EXPECT_EQ(input->ActivePiece, magic);
        ASSERT_NE(magic->Cell(), nullptr);
        EXPECT_EQ(magic->Cell()->coord(), c.at);
        for (IPiece* piece : group)
            if (piece != magic) {
                // The merged pieces lose their cell and carry the state that says a combo took
                // them. The magic must not be among them.
                EXPECT_EQ(piece->Cell(), nullptr);
                EXPECT_NE(piece->GetState<RemovedByComboState>(), nullptr);
            }
        EXPECT_FALSE(input->IsClusterSwapSequenceComplete());
        // Every group cell but a magic already in the tapped cell is blocked for the merge, the
        // swap and the slack, in cluster order.
        const float blockTime = SwapBoard::Step + f.settings->clusterSwapSequenceDuration +
                                PowerComboSystem::ClusterSwapBlockDurationSlack;
        std::vector<Coord> swapBlocks;
        // The duration serves as the filter: blocks asked for by other parts of the combo have
        // other lengths. The comparison is exact, so the expected sum has to equal the system's to
        // the last bit.
        for (const auto& b : f.gravity->blocks)
            if (b.seconds == blockTime) swapBlocks.push_back(b.at);
        std::vector<Coord> expectedBlocks;
        // When the tap is on the magic's own cell, that cell is left out. In the second case just
        // (2, 1) remains.
        for (const auto& [id, at] : c.group)
            if (id != "m" || at != c.at) expectedBlocks.push_back(at);
        EXPECT_EQ(swapBlocks, expectedBlocks);

        ASSERT_TRUE(f.Settle());
        EXPECT_EQ(f.RayCoords(), c.rays) << "every group cell but the tapped one, in cluster order";
        const auto rays = f.Rays();
        // (1.0 s - 0.25 s) / count, in steps of 1/8 s.
        const std::int32_t interval = static_cast<std::int32_t>(6 / rays.size());
        std::vector<IPiece*> rayPieces;
        for (std::size_t k = 0; k < rays.size(); ++k) {
            SCOPED_TRACE(rays[k].at.ToString());
            rayPieces.push_back(rays[k].piece);
            // With two rays the interval is 6 / 2 = 3, so they arrive at steps 3 and 6. A single
            // ray arrives at step 6, which leaves the last 2 steps of the sequence for its travel.
            EXPECT_EQ(rays[k].stepsSinceStart, interval * static_cast<std::int32_t>(k + 1));
            EXPECT_EQ(rays[k].raySource, magic);
            EXPECT_TRUE(rays[k].dropOnArrival) << "concealed until the ray arrives";
            EXPECT_EQ(rays[k].piece->Definition().Id(), c.kind);
            EXPECT_TRUE(f.gravity->WasReleased(rays[k].at, rays[k].tick))
                << "the block lifts as the piece arrives";
            EXPECT_TRUE(f.WasFired(rays[k].piece));
        }
        // The input lists the delivered pieces in the order of their arrival, which is again the
        // cluster order.
        EXPECT_EQ(input->SwappedClusterPieces, rayPieces);
        EXPECT_TRUE(input->IsClusterSwapSequenceComplete());
        // The magic's own swap, then the extra piece at the tapped cell, all fire too.
        EXPECT_GT(f.made.size(), rays.size() + 1);
        // The extra piece has to come last, because the magic occupies the tapped cell until its
        // swap is done.
        EXPECT_EQ(f.made.back().at, c.at);
        for (const auto& m : f.made)
            EXPECT_TRUE(f.WasFired(m.piece)) << m.at.ToString();
        EXPECT_FALSE(f.combos->HasAnyLogicRunning());
        EXPECT_FALSE(f.combos->IsBlockingInput());
    }
}

TEST(MagicClusterSwapTest, SequenceTimingFollowsTheSettings) {
    // The value stepsSinceStart holds while no combo has been announced. Each case uses a fresh
    // board, so no older counter can interfere.
    constexpr std::int32_t BeforeTheAnnouncement = -1;
    struct Case {
        const char* name;
        SwapOptions options;
        std::vector<std::int32_t> spawnTicks; // steps after the combo is announced
        std::int32_t completeTick;
    };
    // A step is 1/8 s, so 0.25 s of start delay moves each expected value by 2: 3 and 6 become 5
    // and 8, and completion moves from 8 to 10.
    const Case cases[] = {
        // (1.0 - 0.25) / 2 = 0.375 s: 3 steps apart; the sequence lasts 8 steps.
        {"spread over the sequence", {}, {3, 6}, 8},
        // The start delay of 2 steps comes first.
        {"after a start delay", {.startDelay = 0.25f}, {5, 8}, 10},
        // No time left for spreading: both arrive at once, in the combo's first step, before it
        // is announced; the sequence still lasts 0.5 s.
        {"ray slower than the sequence",
         {.sequence = 0.5f, .rayTravel = 0.75f},
         {BeforeTheAnnouncement, BeforeTheAnnouncement},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwapBoard f(c.options);
        f.Put("m", {1, 1}, MatchColors::Red);
        f.Put("h", {2, 1});
        f.Put("h", {3, 1});
        f.Put("n", {0, 4}, MatchColors::Red);
        f.Tap({{1, 1}, {2, 1}, {3, 1}}, {2, 1});
        for (std::int32_t i = 0; i < 3 && f.events.empty(); ++i)
            f.Tick();
        ASSERT_EQ(f.events.size(), 1u);
        const auto input = f.events[0].Input;
        // Stays -1 if the sequence does not complete within 40 ticks, which then fails the
        // comparison.
        std::int32_t completeAt = -1;
        for (std::int32_t i = 0; i < 40 && completeAt < 0; ++i) {
            // The counter steps after the sequence within a tick: its count before this tick.
            if (input->IsClusterSwapSequenceComplete())
                completeAt = *f.sinceStart - 1;
            else
                f.Tick();
        }
        EXPECT_EQ(completeAt, c.completeTick);
        std::vector<std::int32_t> spawnTicks;
        // Read before Settle: both rays must have been delivered by the time the sequence reports
        // completion.
        for (const auto& ray : f.Rays())
            spawnTicks.push_back(ray.stepsSinceStart);
        EXPECT_EQ(spawnTicks, c.spawnTicks);
        ASSERT_TRUE(f.Settle());
        for (const auto& ray : f.Rays())
            EXPECT_TRUE(f.WasFired(ray.piece));
    }
}

TEST(MagicClusterSwapTest, PieceIsRevealedOnlyAfterTheRayTravelled) {
    // Drop progress seen after each tick from the arrival on; -1 once the drop is over.
    const auto watch = [](float rayTravel) {
        // With one ray, a longer travel also means an earlier arrival: 1.0 - 0.25 leaves 6 steps,
        // 1.0 - 0.5 leaves 4. Sampling therefore starts at the arrival and not at a fixed tick.
        SwapBoard f({.rayTravel = rayTravel});
        f.Put("m", {1, 1}, MatchColors::Red);
        f.Put("b", {2, 1});
        f.Tap({{1, 1}, {2, 1}}, {2, 1});
        for (std::int32_t i = 0; i < 40 && f.Rays().empty(); ++i)
            f.Tick();
        EXPECT_EQ(f.Rays().size(), 1u);
        // at() throws if no ray came, where an index would read past the end of the vector.
        IPiece* piece = f.Rays().at(0).piece;
        std::vector<float> progress;
        for (std::int32_t i = 0; i < 8; ++i) {
            const auto* drop = piece->Busyness().Get<SpawnDropAnimationBusyState>();
            // Sampled before the tick, so the first value shows the piece as it was at the end of
            // its arrival tick.
            progress.push_back(drop != nullptr ? drop->Progress : -1.0f);
            f.Tick();
        }
        EXPECT_TRUE(f.Settle());
        EXPECT_TRUE(f.WasFired(piece));
        return progress;
    };
    const auto concealedTicks = [](const std::vector<float>& progress) {
        // Progress stays at exactly zero while the piece waits for its ray, so counting zeros
        // counts the concealed samples.
        return std::count(progress.begin(), progress.end(), 0.0f);
    };
    const auto quick = watch(0.25f);
    const auto slow = watch(0.5f);
    // 4 per second at 1/8 s a tick: two steps to land once the ray is in.
    const auto c = concealedTicks(quick);
    ASSERT_GE(c, 1);
    // The drop gains 4 * 0.125 = 0.5 a step, which gives 0.5, then 1.0, then no drop state. The
    // three samples after the concealed ones must lie within the eight taken.
    EXPECT_EQ(std::vector<float>(quick.begin() + c, quick.begin() + c + 3),
              (std::vector<float>{0.5f, 1.0f, -1.0f}));
    EXPECT_EQ(concealedTicks(slow) - c, 2)
        << "a quarter second more of ray travel is two more steps concealed";
}

// The rays draw from the combo's spawner when they fall due, so every later draw shifts: a
// fresh stream of the level seed, replayed in that order, predicts every direction.
TEST(MagicClusterSwapTest, RocketDirectionsReplayTheSpawnersDrawOrder) {
    struct Case {
        const char* name;
        SwapOptions options;
        // Decides where the replay below puts the two ray draws, before or after the swap's own
        // direction draw.
        bool raysBeforeTheSwapDraw;
    };
    // In the second case 0.25 - 0.25 leaves nothing to spread, so both rays fall due at once.
    const Case cases[] = {
        {"rays spread out: the swap's direction draw comes first", {.seed = 7}, false},
        {"rays at once: they come before the swap's direction draw",
         {.seed = 7, .sequence = 0.25f, .rayTravel = 0.25f},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwapBoard f(c.options);
        // Played twice on the same board, so the second combo has to carry on with the spawner's
        // stream where the first one stopped.
        const auto play = [&f] {
            f.Put("m", {1, 1}, MatchColors::Red);
            f.Put("h", {2, 1});
            f.Put("h", {3, 1});
            for (Coord at : {Coord(0, 4), Coord(4, 4), Coord(0, 3)})
                f.Put("n", at, MatchColors::Red);
            f.Tap({{1, 1}, {2, 1}, {3, 1}}, {2, 1});
            return f.Settle();
        };
        ASSERT_TRUE(play());
        // The number of pieces is taken from the board and not fixed here. Only the order of draws
        // is predicted.
        const std::size_t firstCombo = f.made.size();
        ASSERT_EQ(f.Rays().size(), 2u);
        ASSERT_TRUE(play());
        ASSERT_EQ(f.Rays().size(), 4u);
        const std::size_t secondCombo = f.made.size() - firstCombo;

        KorvaneModules::Random::SeededRandom stream(c.options.seed);
        bool horizontal = false; // a new spawner's first rocket before any direction draw
        std::string expected;
        const auto spawn = [&](std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) {
                // Each spawned piece costs one draw, although 0 is the expected result. Leaving it
                // out would shift the direction draws that follow.
                EXPECT_EQ(stream.Range(0, 1), 0);
                expected += horizontal ? 'H' : 'V';
                // Directions alternate from piece to piece, so a single draw settles a whole run:
                // starting horizontal, three pieces give H, V, H.
                horizontal = !horizontal;
            }
        };
        for (const std::size_t count : {firstCombo, secondCombo}) {
            if (c.raysBeforeTheSwapDraw) spawn(2);
            // The swap draws a new starting direction for each combo. Rays that came before it
            // continue the alternation left by the previous combo, which is why the flag lives
            // outside the loop.
            horizontal = stream.Range(0, 2) == 0;
            spawn(c.raysBeforeTheSwapDraw ? count - 2 : count);
        }
        EXPECT_EQ(f.Directions(), expected);
    }
}

TEST(MagicClusterSwapTest, SameSeedReplaysTheSwapTickByTick) {
    const auto play = [] {
        SwapBoard f({.seed = 11});
        f.Put("m", {2, 2}, MatchColors::Red);
        f.Put("h", {2, 1});
        f.Put("h", {3, 2});
        for (Coord at : {Coord(0, 0), Coord(4, 4), Coord(0, 3)})
            f.Put("n", at, MatchColors::Red);
        f.Tap({{2, 2}, {2, 1}, {3, 2}}, {2, 1});
        EXPECT_TRUE(f.Settle());
        std::vector<std::string> trace;
        // An entry joins cell, tick, direction and a final '*' for a ray, so a change in any of
        // them makes the traces differ.
        for (const auto& m : f.made)
            trace.push_back(m.at.ToString() + std::to_string(m.tick) + m.direction +
                            (m.raySource ? "*" : ""));
        return trace;
    };
    const auto first = play();
    EXPECT_EQ(first, play());
    // Two empty traces would be equal too. Counting the two rays proves that the swap really took
    // place.
    EXPECT_EQ(std::count_if(first.begin(), first.end(), [](const std::string& s) { return s.back() == '*'; }),
              2);
}

// The seeker is the piece the propeller's spawner launches: "ps" by default, "PropellerSeeker" in
// the game's own definitions.
TEST(MagicClusterSwapTest, AnyLogicRunsWhileAPropellerSeekerFlies) {
    for (const std::string seekerId : {"ps", "PropellerSeeker"}) {
        SCOPED_TRACE(seekerId);
        SeekerTestSupport::SeekerBoard::Options options;
        options.withCombos = true;
        options.moreDefinitions = [&](BoardTest::DefinitionsBuilder& builder, PieceDefinition& propeller) {
            // The default id needs no change. For the other one the spawner is pointed at the new
            // id, and that id is defined as a seeker.
            if (seekerId == "ps") return;
            propeller.GetComponent<SeekersSpawner>()->seekerPropellerDefinition = seekerId;
            builder.Add(seekerId, 1, 0).AddComponent(std::make_shared<SeekerPropeller>(options.settings));
        };
        SeekerTestSupport::SeekerBoard f(options);
        SeekersLauncher launcher(*f.board);
        IPiece* seeker = f.Put(seekerId, {3, 3});
        IPiece* plain = f.Put("n", {1, 1});
        // Builds a flight state directly, so a seeker can be in flight with no combo and no
        // propeller running.
        const auto flight = [&](IPiece* piece) {
            return std::make_shared<SeekerPropellerMovementState>(
                piece, 0, Coord(3, 3), *f.settings, *f.targets,
                std::make_shared<KorvaneModules::Random::SeededRandom>(1), launcher);
        };
        EXPECT_FALSE(f.combos->HasAnyLogicRunning()) << "no seeker on the board";

        // The same state on a plain "n" must not count, so the check has to look at the kind of
        // piece as well as at its state.
        auto plainFlight = plain->Busyness().SetShared(flight(plain));
        EXPECT_FALSE(f.combos->HasAnyLogicRunning()) << "only seekers count";
        // Cleared so that the true result below can come from the seeker alone.
        plain->Busyness().Clear<SeekerPropellerMovementState>();

        auto seekerFlight = seeker->Busyness().SetShared(flight(seeker));
        EXPECT_TRUE(f.combos->HasAnyLogicRunning())
            << "a seeker on its way, with no combo and no propeller at work";
        seekerFlight->OnSeekerAttack();
        // The state is still attached at this point; the strike alone ends the report.
        EXPECT_FALSE(f.combos->HasAnyLogicRunning()) << "the seeker has struck";
        // The launcher is declared after the board and is destroyed before it, so the flight built
        // on it is taken off while it still exists.
        seeker->Busyness().Clear<SeekerPropellerMovementState>();
    }
}

} // namespace
} // namespace MagicClusterSwapTest
