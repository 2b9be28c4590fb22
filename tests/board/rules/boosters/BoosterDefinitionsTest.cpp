/*
 * Pins down the timing, targeting and refusals of the game's boosters by running them on a small
 * board with stubbed gravity and spawning. Timed tests build a BoostBoard, drive one booster
 * through RunTimed, then compare the returned RunRecord with the gravity and spawner logs of the
 * same board. RunTimed turns ticks into seconds itself, so the step passed to it has to equal the
 * step the board was built with. Tests of set-up and refusals skip the run and ask the definition
 * from the registry directly. Expected times of the line boosters follow from the numbers given to
 * LineSettings.
 */
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceStateCollection.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterHitLine.h"
#include "board/rules/boosters/BoosterHitSingle.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/rules/pendant/Pendant.h"
#include "core/fibers/Fiber.h"
#include "tests/board/rules/boosters/BoosterFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/BoardTestHarness.h"

#include <cmath>
#include <gtest/gtest.h>

namespace BoosterDefinitionsTest {

using namespace BoardEngine;
using BoosterTestSupport::BoostBoard;

// Fine enough to split the 0.1 s between two cells of a sweep into 10 ticks. The fixture's default
// step of 0.25 s spans two and a half cells at that speed, so single hits could not be told apart.
constexpr float kFineStep = 0.01f;

// What one run did, in seconds of board time from its start.
struct RunRecord {
    // One entry per CellAttacked event in firing order, repeats included. The time is that of the
    // tick it fired in; an attack made by the fiber's first step gets 0, as no tick has passed
    // yet.
    std::vector<std::pair<Coord, float>> attacks;
    // A value of -1 means it was not seen during the run. Zero would not do, because a routine
    // that finishes in its first step has endedAt 0.
    float fallingBackAt = -1.0f;
    float spawningBackAt = -1.0f;
    float endedAt = -1.0f;
    bool ended = false;

    // Drops the times but keeps order and repeats, so comparing with a list also catches a cell
    // hit twice.
    std::vector<Coord> AttackedCoords() const {
        std::vector<Coord> out;
        for (const auto& a : attacks)
            out.push_back(a.first);
        return out;
    }
};

// Runs a booster to its end, and beyond it until falling is on and no spawn blocker is left, since
// both may come back after the routine is over. With a step of 0.25, something seen in the third
// pass of the loop is recorded at 0.75 s. The limit stops a run that does not settle: 1000 ticks
// are 10 s at kFineStep, and `ended` stays false if the routine is still going then.
RunRecord RunTimed(BoostBoard& b, const std::string& id, Coord target, float step,
                   std::int32_t limit = 1000) {
    RunRecord run;
    std::int32_t ticks = 0;
    // Subscribed before the first step so attacks made there are recorded too. The lambda reads
    // `ticks` by reference and so stamps each attack with the current tick.
    Engine::Subscription attacked = b.attacks->CellAttacked().Subscribe([&](const CellAttackInfo& info) {
        run.attacks.emplace_back(info.at, static_cast<float>(ticks) * step);
    });
    Fibers::Fiber fiber(b.boosters->CheckAndRunBooster(id, target), Fibers::FiberBucket::Manual);
    fiber.Step();
    if (fiber.IsTerminated()) {
        run.ended = true;
        run.endedAt = 0.0f;
    }
    // Read after the first step, because the routine may already have stopped falling or spawning
    // in it. Without these flags a booster that leaves falling alone would seem to restore it on
    // the first tick.
    bool fallingWasOff = !b.gravity->falling;
    bool spawningWasBlocked = !b.spawner->blockers.empty();
    while (ticks < limit && (!fiber.IsTerminated() || !b.spawner->blockers.empty() || !b.gravity->falling)) {
        ++ticks;
        b.board->Tick();
        // The fiber steps after the board tick, so whatever it does here sees the board time
        // already advanced and shares its time stamp with the tick.
        if (!fiber.IsTerminated()) fiber.Step();
        const float now = static_cast<float>(ticks) * step;
        if (fiber.IsTerminated() && !run.ended) {
            run.ended = true;
            run.endedAt = now;
        }
        if (!b.gravity->falling) fallingWasOff = true;
        // Only the first return is kept; a later switch off and on leaves the time as it is.
        if (fallingWasOff && b.gravity->falling && run.fallingBackAt < 0.0f) run.fallingBackAt = now;
        if (!b.spawner->blockers.empty()) spawningWasBlocked = true;
        if (spawningWasBlocked && b.spawner->blockers.empty() && run.spawningBackAt < 0.0f)
            run.spawningBackAt = now;
    }
    // One tick follows the last fiber step before the caller inspects the cells. The subscription
    // is still alive, so `ticks` is raised first to give an attack in this tick its right time.
    ++ticks;
    b.board->Tick();
    return run;
}

// Builds a setup holding nothing but booster settings. Columns and rows share the speed, in cells
// per second, while their lead-in times are separate. The clip matters to rows only: the column
// cases below expect a delay of 0.585 s with a clip of 0.
std::shared_ptr<GameBoardSetupRepository> LineSettings(float columnMove, float columnWarm, float rowMove,
                                                       float rowWarm, float clip, std::int32_t speed = 10,
                                                       float rake = 0.5f) {
    auto settings = std::make_shared<BoosterSettings>();
    settings->HitColumnHitSpeed = speed;
    settings->HitRowHitSpeed = speed;
    settings->HitColumnMoveToStartTime = columnMove;
    settings->HitColumnWarmUpTime = columnWarm;
    settings->HitRowMoveToStartTime = rowMove;
    settings->HitRowWarmUpTime = rowWarm;
    settings->LawnMowerAnticipationDuration = clip;
    settings->rakeBlockGravityTime = rake;
    auto setup = std::make_shared<GameBoardSetupRepository>();
    setup->Set(settings);
    return setup;
}

// ---- the contract -----------------------------------------------------------------------------

TEST(BoosterContract, EachDefinitionFillsTheContractWithItsOwnValues) {
    struct Case {
        const char* id;
        const char* name;
        float coolDown;
        bool requiresPosition;
        bool hidesPanel;
    };
    // For the two move boosters, id and name point opposite ways: "Addmove" is called "Moves -"
    // and takes a move, "RemoveMove" is called "Moves +" and gives one. Code that looks them up
    // has to go by the id's effect.
    const auto registry = BoosterRegistry::CreateGameBoosters();
    for (const Case& c : {Case{"BoosterClearColumn", "RakeV", 0.1f, true, true},
                          Case{"BoosterClearRow", "RakeH", 0.1f, true, true},
                          Case{"BoosterClearSingle", "Shovel", 0.1f, true, true},
                          Case{"BoosterLightning", "Lightning", 0.1f, true, true},
                          Case{"BoosterShuffle", "Shuffle", 0.5f, true, false},
                          Case{"Addmove", "Moves -", 0.0f, false, false},
                          Case{"RemoveMove", "Moves +", 0.0f, false, false}}) {
        const IBoosterDefinition* booster = registry->TryGetBooster(c.id);
        ASSERT_NE(booster, nullptr) << c.id;
        EXPECT_EQ(booster->Name(), c.name) << c.id;
        EXPECT_FLOAT_EQ(booster->CoolDownDelay(), c.coolDown) << c.id;
        EXPECT_EQ(booster->RequiresPosition(), c.requiresPosition) << c.id;
        EXPECT_EQ(booster->ShouldHideBoosterPanelWhenRunning(), c.hidesPanel) << c.id;
    }
}

TEST(BoosterContract, BoostersThatHitTheBoardRefuseAHoleOrACoordinateOffTheGrid) {
    BoostBoard b(3, 3);
    b.FillWith("n");
    BoardTest::DisabledSet holes;
    holes.disabled = {Coord(1, 1)};
    b.board->Cells().RegisterDisabledCellPredicate(&holes);
    for (const char* id : {"BoosterClearColumn", "BoosterClearRow", "BoosterClearSingle", "BoosterLightning",
                           "BoosterShuffle"}) {
        // Cell (1, 1) lies on the grid but is disabled, while x = 3 is the first column past it,
        // so the two refusals cover different conditions.
        IBoosterDefinition* booster = b.boosters->Registry().TryGetBooster(id);
        EXPECT_TRUE(booster->CanRunAt(*b.board, Coord(0, 0))) << id;
        EXPECT_FALSE(booster->CanRunAt(*b.board, Coord(1, 1))) << id << " on a hole";
        EXPECT_FALSE(booster->CanRunAt(*b.board, Coord(3, 0))) << id << " off the grid";
    }
}

// ---- moves ------------------------------------------------------------------------------------

TEST(MovesBoosters, TakeAndGiveAMoveUnderTheEmptyContinueTypeAtAnyCoordinate) {
    BoostBoard b(3, 3);
    const std::int32_t before = b.moves->CurrentMoves();
    for (const char* id : {"Addmove", "RemoveMove"})
        EXPECT_TRUE(
            b.boosters->Registry().TryGetBooster(id)->CanRunAt(*b.board, BoosterActivationResult::NoCell()));
    RunTimed(b, "Addmove", BoosterActivationResult::NoCell(), BoostBoard::Step);
    EXPECT_EQ(b.moves->CurrentMoves(), before - 1) << "\"Moves -\" takes a move away";
    // The change is booked under the empty source, not the booster's id. The second run therefore
    // lifts the same entry from -1 back to 0, and the entries of both ids stay at 0.
    EXPECT_EQ(b.moves->GetExtraMovesAddedBySource(""), -1);
    EXPECT_EQ(b.moves->GetExtraMovesAddedBySource("Addmove"), 0);
    RunTimed(b, "RemoveMove", Coord(-5, 99), BoostBoard::Step);
    EXPECT_EQ(b.moves->CurrentMoves(), before);
    EXPECT_EQ(b.moves->GetExtraMovesAddedBySource(""), 0);
    EXPECT_EQ(b.moves->GetExtraMovesAddedBySource("RemoveMove"), 0);
}

TEST(MovesBoosters, TakingAMoveHasNoLowerBound) {
    BoostBoard b(3, 3);
    // Brings the count to exactly 0, so the next move taken has to cross the bound if there is
    // one.
    b.moves->AddMoves(-b.moves->CurrentMoves(), "test");
    ASSERT_EQ(b.moves->CurrentMoves(), 0);
    RunTimed(b, "Addmove", BoosterActivationResult::NoCell(), BoostBoard::Step);
    EXPECT_EQ(b.moves->CurrentMoves(), -1);
}

// ---- shuffle ----------------------------------------------------------------------------------

class Settling final : public SystemNoStart, public IBoardStability {
public:
    // Flipped by the test after the board has started, so the shuffle has to ask for stability at
    // each CanRunAt call instead of remembering an earlier answer.
    bool stable = true;
    bool IsBoardStable() const override { return stable; }
};

TEST(ShuffleBooster, RefusesASettlingBoardAndACoordinateWithoutACell) {
    Settling* stability = nullptr;
    BoostBoard b(3, 3, nullptr, 3, BoostBoard::DefaultSetup(), [&](BoostBoard& f) {
        // Added in the hook so the system is registered under its interface before the board
        // starts. The board shares ownership, and the raw pointer is used only while the board
        // lives.
        stability = f.board->AddSystem(std::make_shared<Settling>());
        f.board->RegisterSystemByInterfaceType<IBoardStability>(stability);
    });
    const IBoosterDefinition* shuffle = b.boosters->Registry().TryGetBooster("BoosterShuffle");
    // The shuffle uses no coordinate, yet it takes only a cell: the automatic coordinate and a
    // place off the grid are refused.
    EXPECT_FALSE(shuffle->CanRunAt(*b.board, BoosterActivationResult::NoCell()));
    EXPECT_FALSE(shuffle->CanRunAt(*b.board, Coord(3, 0)));
    EXPECT_TRUE(shuffle->CanRunAt(*b.board, Coord(2, 2)));
    // The same cell was accepted just before; stability is the only thing that changed, so the
    // refusal must come from it.
    stability->stable = false;
    EXPECT_FALSE(shuffle->CanRunAt(*b.board, Coord(2, 2)));
    EXPECT_FALSE(shuffle->CanRunAt(*b.board, BoosterActivationResult::NoCell()));
}

// ---- line boosters ----------------------------------------------------------------------------

TEST(LineBoosters, SetupClampsTheLeadInAndHoldsGravityOnTheWholeLine) {
    struct Case {
        const char* id;
        float move, warm, clip;
        float expectedDelay, expectedMove, expectedWarm;
    };
    // A lead-in that is too short is filled up by the delay: 1.085 - 0.25 - 0.25 = 0.585 for a
    // column, 1.0 - 0.5 = 0.5 for a row with a clip of 1. A long column lead-in keeps its times
    // and just loses the delay. A long row is cut to the clip, move first and warm-up with what
    // remains: 1.5 and 0.25 become 1.0 and 0, while 0.5 and 0.8 become 0.5 and 0.5.
    for (const Case& c : {
             Case{"BoosterClearColumn", 0.25f, 0.25f, 0.0f, 0.585f, 0.25f, 0.25f},
             Case{"BoosterClearColumn", 1.0f, 0.5f, 0.0f, 0.0f, 1.0f, 0.5f}, // over 1.085 s: no delay
             Case{"BoosterClearRow", 0.25f, 0.25f, 1.0f, 0.5f, 0.25f, 0.25f},
             Case{"BoosterClearRow", 1.5f, 0.25f, 1.0f, 0.0f, 1.0f, 0.0f}, // cut to the clip
             Case{"BoosterClearRow", 0.5f, 0.8f, 1.0f, 0.0f, 0.5f, 0.5f},
         }) {
        const bool row = std::string(c.id) == "BoosterClearRow";
        // Four columns by five rows, so the number of held cells tells a row (4) from a column
        // (5). Both directions get the same times, which lets one case format serve either id.
        BoostBoard b(4, 5, nullptr, 3, LineSettings(c.move, c.warm, c.move, c.warm, c.clip));
        auto* booster = dynamic_cast<BoosterHitLine*>(b.boosters->Registry().TryGetBooster(c.id));
        ASSERT_NE(booster, nullptr);
        booster->Setup(*b.board, Coord(2, 3));
        const BoosterState* state = booster->State();
        ASSERT_NE(state, nullptr);
        const auto& line = row ? state->horizontal : state->vertical;
        ASSERT_NE(line, nullptr) << c.id;
        // Only the line of the booster's own direction is filled; the other pointer stays null and
        // must not be read.
        EXPECT_EQ(row ? state->vertical : state->horizontal, nullptr);
        EXPECT_EQ(state->direction, row ? Coord(1, 0) : Coord(0, -1));
        EXPECT_EQ(line->dir, state->direction);
        EXPECT_NEAR(booster->InitialDelay(), c.expectedDelay, 1e-5f) << c.id << " " << c.move;
        EXPECT_NEAR(line->moveToStartTime, c.expectedMove, 1e-5f) << c.id << " " << c.move;
        EXPECT_NEAR(line->warmUpTime, c.expectedWarm, 1e-5f) << c.id << " " << c.move;
        // The target (2, 3) only selects the line. A row starts at x = 0 and goes right, a column
        // starts at the top row y = 4 and goes down.
        EXPECT_EQ(line->origin, row ? Coord(0, 3) : Coord(2, 4)) << "the sweep starts at the edge";
        EXPECT_EQ(b.gravity->blocks.size(), row ? 4u : 5u);
        // The hold is the 0.5 s from the settings plus the initial delay, so the wait before the
        // sweep does not eat into it. In the first case that is 0.5 + 0.585 = 1.085 s.
        for (const auto& block : b.gravity->blocks) {
            EXPECT_EQ(row ? block.at.y : block.at.x, row ? 3 : 2);
            EXPECT_NEAR(block.seconds, 0.5f + c.expectedDelay, 1e-5f);
        }
    }
}

TEST(LineBoosters, TheFirstHitMeetsTheImpactTimeAndTheSweepMovesAtItsSpeed) {
    struct Case {
        const char* id;
        float move, warm, clip;
        float firstHit;
    };
    // The first hit comes after delay, move and warm-up together. Filling gives 1.085 s for a
    // short column and the clip for a short row; the long column takes 1.0 + 0.5 = 1.5 s, and the
    // row's move of 1.5 s is cut to its clip of 0.8 s.
    for (const Case& c : {Case{"BoosterClearColumn", 0.25f, 0.25f, 0.0f, 1.085f},
                          Case{"BoosterClearColumn", 1.0f, 0.5f, 0.0f, 1.5f},
                          Case{"BoosterClearRow", 0.25f, 0.25f, 1.0f, 1.0f},
                          Case{"BoosterClearRow", 1.5f, 0.0f, 0.8f, 0.8f}}) {
        BoostBoard b(5, 5, nullptr, 3, LineSettings(c.move, c.warm, c.move, c.warm, c.clip), nullptr,
                     kFineStep);
        b.FillWith("n");
        const RunRecord run = RunTimed(b, c.id, Coord(2, 2), kFineStep);
        ASSERT_EQ(run.attacks.size(), 5u) << c.id;
        // The hit may not come early, but may be up to four ticks late, since each phase can only
        // end on a whole tick.
        EXPECT_GE(run.attacks[0].second, c.firstHit - 1e-4f) << c.id << " " << c.move;
        EXPECT_LE(run.attacks[0].second, c.firstHit + 4 * kFineStep) << c.id << " " << c.move;
        for (std::size_t k = 1; k < run.attacks.size(); ++k)
            EXPECT_NEAR(run.attacks[k].second - run.attacks[k - 1].second, 0.1f, 1.5f * kFineStep)
                << c.id << ": 10 cells per second";
    }
}

TEST(LineBoosters, FallingAndSpawningComeBackAfterTwiceTheDelayAndTheHold) {
    // Column: initial delay 1.085 − 0.5 = 0.585 s; hold 0.5 s.
    BoostBoard b(3, 4, nullptr, 3, LineSettings(0.25f, 0.25f, 0.25f, 0.25f, 0.0f), nullptr, kFineStep);
    b.FillWith("n");
    const RunRecord run = RunTimed(b, "BoosterClearColumn", Coord(1, 0), kFineStep);
    // Every call is logged, even one that repeats the current value, so this also proves that
    // falling was switched exactly once each way.
    EXPECT_EQ(b.gravity->fallingSwitches, (std::vector<bool>{false, true}));
    // That is 1.67 s, give or take three ticks.
    EXPECT_NEAR(run.fallingBackAt, 2 * 0.585f + 0.5f, 3 * kFineStep);
    EXPECT_NEAR(run.spawningBackAt, run.fallingBackAt, 1e-6f);
    EXPECT_EQ(b.spawner->registrations, 1);
    // Each swept cell holds what falls into it for 0.3 s from its hit, beside the line's hold.
    for (std::int32_t y = 0; y < 4; ++y)
        EXPECT_EQ(b.gravity->SecondsAt(Coord(1, y)).back(), 0.3f);
}

TEST(LineBoosters, HolesAtTheTopMoveTheStartAndHolesInsideCostAStep) {
    // Declared before the board, so the predicate, registered by address, outlives it.
    BoardTest::DisabledSet holes;
    holes.disabled = {Coord(1, 5), Coord(1, 4), Coord(1, 2)};
    BoostBoard b(
        3, 6, nullptr, 3, LineSettings(0.0f, 0.0f, 0.0f, 0.0f, 0.0f),
        [&](BoostBoard& f) { f.board->Cells().RegisterDisabledCellPredicate(&holes); }, kFineStep);
    b.FillWith("n");
    const RunRecord run = RunTimed(b, "BoosterClearColumn", Coord(1, 0), kFineStep);
    // The two holes at the top are skipped when the start is chosen, so the first hit is at y = 3.
    // The hole at y = 2 gets no attack but still takes its 0.1 s, which makes the gap to y = 1 two
    // steps long.
    EXPECT_EQ(run.AttackedCoords(), (std::vector<Coord>{Coord(1, 3), Coord(1, 1), Coord(1, 0)}));
    ASSERT_EQ(run.attacks.size(), 3u);
    EXPECT_NEAR(run.attacks[1].second - run.attacks[0].second, 0.2f, 1.5f * kFineStep)
        << "the hole costs its step";
    for (const Coord at : {Coord(1, 3), Coord(1, 1), Coord(1, 0)})
        EXPECT_EQ(b.IdAt(at), "");
    EXPECT_EQ(b.IdAt(Coord(0, 3)), "n");
}

TEST(LineBoosters, ASweepStopsAfterTwentyPositionsAndAttacksEmptyCells) {
    // At 50 cells per second a cell takes 0.02 s, two ticks, so the hits stay on separate ticks.
    // The row is 25 cells wide to reach past the limit of 20.
    BoostBoard b(25, 2, nullptr, 3, LineSettings(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 50), nullptr, kFineStep);
    b.FillWith("n");
    // Empties a cell inside the sweep. It must still be attacked, or the count below would be 19.
    b.board->Pieces().Remove(b.At(Coord(3, 1)));
    const RunRecord run = RunTimed(b, "BoosterClearRow", Coord(10, 1), kFineStep);
    ASSERT_EQ(run.attacks.size(), 20u);
    for (std::int32_t x = 0; x < 20; ++x)
        EXPECT_EQ(run.attacks[static_cast<std::size_t>(x)].first, Coord(x, 1));
    for (std::int32_t x = 20; x < 25; ++x)
        EXPECT_EQ(b.IdAt(Coord(x, 1)), "n") << x;
    // The line counts as complete although it stopped five cells short of the edge.
    auto* row = dynamic_cast<BoosterHitLine*>(b.boosters->Registry().TryGetBooster("BoosterClearRow"));
    EXPECT_TRUE(row->State()->horizontal->complete);
}

TEST(LineBoosters, WithoutSettingsOrWithAStandingSpeedTheBoardRefusesThem) {
    {
        // Created before the board so that messages logged while the board is being built are
        // captured as well.
        TestSupport::LogCapture log;
        // A repository with nothing set in it, unlike DefaultSetup, which holds default
        // BoosterSettings.
        BoostBoard b(3, 3, nullptr, 3, std::make_shared<GameBoardSetupRepository>());
        for (const char* id : {"BoosterClearColumn", "BoosterClearRow"})
            EXPECT_FALSE(b.boosters->Registry().TryGetBooster(id)->CanRunAt(*b.board, Coord(1, 1))) << id;
        EXPECT_TRUE(log.Contains("BoosterClearColumn: the board has no BoosterSettings"));
        EXPECT_TRUE(log.Contains("BoosterClearRow: the board has no BoosterSettings"));
    }
    {
        TestSupport::LogCapture log;
        // The settings exist and the times are valid; only the speed of 0, at which a sweep would
        // never reach the next cell, is left to cause the refusal.
        BoostBoard b(3, 3, nullptr, 3, LineSettings(0.1f, 0.1f, 0.1f, 0.1f, 0.5f, 0));
        EXPECT_FALSE(
            b.boosters->Registry().TryGetBooster("BoosterClearRow")->CanRunAt(*b.board, Coord(1, 1)));
        EXPECT_TRUE(log.Contains("hit speed of 0"));
    }
}

// ---- shovel -----------------------------------------------------------------------------------

TEST(Shovel, TargetsTheHittablePieceOfTheHighestLayerAboveTheFloor) {
    struct Case {
        const char* name;
        std::vector<const char*> pieces; // put in this order into cell (1, 1)
        const char* target;              // none: the cell refuses the shovel
        bool shielded = false;
    };
    for (const Case& c :
         {Case{"bubble and floor", {"floor", "c"}, nullptr}, Case{"main and attachment", {"n", "att"}, "att"},
          Case{"main under top", {"n", "top"}, "top"}, Case{"floor and main", {"floor", "n"}, "n"},
          Case{"a shielded cell", {"n", "att"}, nullptr, true}, Case{"empty", {}, nullptr}}) {
        BoostBoard b(3, 3);
        IPiece* last = nullptr;
        for (const char* id : c.pieces)
            last = b.Put(id, Coord(1, 1));
        // The state goes on the piece put down last, here the attachment. It makes the whole cell
        // refuse the shovel; the search does not fall back to the "n" underneath.
        if (c.shielded) last->States().AddState(std::make_shared<BlockBoosterHitSingleState>());
        const ICell* cell = b.board->Cells().Get(Coord(1, 1));
        IPiece* target = BoosterHitSingle::GetTargetPiece(cell);
        if (c.target == nullptr) {
            EXPECT_EQ(target, nullptr) << c.name;
        } else {
            ASSERT_NE(target, nullptr) << c.name;
            EXPECT_EQ(target->Definition().Id(), c.target) << c.name;
        }
        IBoosterDefinition* shovel = b.boosters->Registry().TryGetBooster("BoosterClearSingle");
        // CanRunAt has to agree with GetTargetPiece: a cell without a target is refused before
        // anything starts.
        EXPECT_EQ(shovel->CanRunAt(*b.board, Coord(1, 1)), c.target != nullptr) << c.name;
    }
}

TEST(Shovel, HitsOnce1Point1SecondsAfterTheRunStartsWithTheCellLockedMeanwhile) {
    BoostBoard b(3, 3, nullptr, 3, BoostBoard::DefaultSetup(), nullptr, kFineStep);
    b.FillWith("n");
    IPiece* target = b.At(Coord(1, 1));
    auto* shovel =
        dynamic_cast<BoosterHitSingle*>(b.boosters->Registry().TryGetBooster("BoosterClearSingle"));
    std::int32_t ticks = 0;
    bool lockedMeanwhile = true;
    // Counts ticks on its own, since RunTimed keeps its counter private. The check ends at 1.05 s,
    // shortly before the hit at 1.1 s, and the comparison stands first so that `target` is not
    // dereferenced once the hit has removed the piece.
    Engine::Subscription watch = b.board->OnTicked().Subscribe([&](IGameBoard*) {
        ++ticks;
        if (static_cast<float>(ticks) * kFineStep < 1.05f && !target->IsBusy()) lockedMeanwhile = false;
    });
    const RunRecord run = RunTimed(b, "BoosterClearSingle", Coord(1, 1), kFineStep);
    // Compares addresses only; the piece has left the board by now.
    EXPECT_EQ(shovel->State()->piece, target);
    ASSERT_EQ(run.AttackedCoords(), std::vector<Coord>{Coord(1, 1)});
    EXPECT_NEAR(run.attacks[0].second, 1.1f, 2 * kFineStep);
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_EQ(b.IdAt(Coord(1, 1)), "");
    EXPECT_EQ(b.CountOf("n"), 8);
}

TEST(Shovel, RunOnAHoleEndsWithoutAHit) {
    BoardTest::DisabledSet holes;
    holes.disabled = {Coord(0, 0)};
    BoostBoard b(3, 3, nullptr, 3, BoostBoard::DefaultSetup(),
                 [&](BoostBoard& f) { f.board->Cells().RegisterDisabledCellPredicate(&holes); });
    b.FillWith("n");
    // RunTimed starts the booster without asking CanRunAt, so this shows the routine itself coping
    // with a cell that is not there. Started and Ended still come as a pair, which keeps listeners
    // that wait for the end from hanging.
    const RunRecord run = RunTimed(b, "BoosterClearSingle", Coord(0, 0), BoostBoard::Step);
    EXPECT_TRUE(run.ended);
    EXPECT_TRUE(run.attacks.empty());
    EXPECT_EQ(b.events,
              (std::vector<std::string>{"Started BoosterClearSingle 0,0", "Ended BoosterClearSingle"}));
}

} // namespace BoosterDefinitionsTest
