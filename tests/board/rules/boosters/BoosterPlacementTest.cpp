/*
 * Tests how a booster is placed: choosing a cell by touch, refusing or cancelling, running, and
 * handing the input back. The Placement fixture runs TryPlaceAndRunBooster as a manually stepped
 * fiber, and each Frame moves the player loop, that fiber and the board on by one step. The
 * outcome arrives in `box`, while `log` collects the placed, ended and used events in one list so
 * that their order can be checked. StepBoosters stand in for real ones, so no booster effect
 * disturbs the result.
 */
#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterUtility.h"
#include "board/rules/boosters/IGameBoardSpaceTransformation.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/player/Player.h"
#include "tests/board/rules/boosters/BoosterFixture.h"

#include <gtest/gtest.h>

namespace BoosterPlacementTest {

using namespace BoardEngine;
using BoosterTestSupport::BoostBoard;
using BoosterTestSupport::StepBooster;
using Code = BoosterActivationResult::ResultCode;

// Ten pixels a cell.
class TenPixelCells final : public IGameBoardSpaceTransformation {
public:
    // The cast cuts off the fraction: (15, 25) gives cell (1, 2). It rounds towards zero, so a
    // press at -5 also lands in cell 0.
    Coord ScreenPosToCoord(Engine::Vector2 p) const override {
        return Coord(static_cast<std::int32_t>(p.x / 10), static_cast<std::int32_t>(p.y / 10));
    }
    Engine::Vector2 ScreenPosToBoardPos(Engine::Vector2 p) const override { return p / 10.0f; }
    Engine::Vector2 BoardPosToScreenPos(Engine::Vector2 p) const override { return p * 10.0f; }
    Engine::Vector2 WorldPosToBoardPos(Engine::Vector2 p) const override { return p; }
    Engine::Vector2 BoardPosToWorldPos(Engine::Vector2 p) const override { return p; }
};

class Placement : public ::testing::Test {
protected:
    Placement() {
        // Makes (0, 0) the one cell that "Pos" refuses, which tests reach with a press at (5, 5).
        positioned->refuse = [](Coord at) { return at == Coord(0, 0); };
        cooled->coolDown = 0.1f;
        placed = utility.OnBoosterPlaced().Subscribe(
            [this](const std::string& id, Coord at) { log.push_back("Placed " + id + Text(at)); });
        used = utility.OnBoosterUsed().Subscribe(
            [this](const std::string& id, Coord at) { log.push_back("Used " + id + Text(at)); });
        ended = b.boosters->BoosterEvents().OnBoosterEnded().Subscribe(
            [this](IBoosterDefinition* d) { log.push_back("Ended " + d->Id()); });
    }

    static std::string Text(Coord at) { return " " + std::to_string(at.x) + "," + std::to_string(at.y); }
    // Takes the first step at once, so an attempt that needs no waiting is already decided when
    // this returns.
    void Start(const std::string& id, bool handleInput) {
        fiber = std::make_unique<Fibers::Fiber>(utility.TryPlaceAndRunBooster(id, handleInput, box),
                                                Fibers::FiberBucket::Manual);
        fiber->Step();
    }
    // One frame: the press (if any) shows in this frame only, then the routine and the board step.
    void Frame(std::optional<Engine::Vector2> press = std::nullopt) {
        // The touch is queued before the player steps, so the routine sees it in this frame. The
        // release is queued at the end and is taken in by the next frame's step.
        if (press) Engine::Input::QueueTouchDown(0, *press);
        player.Step(0.05);
        if (!fiber->IsTerminated()) fiber->Step();
        b.board->Tick();
        if (press) Engine::Input::QueueTouchUp(0, *press);
    }
    bool Done() const { return fiber->IsTerminated(); }

    Engine::Player player;
    std::shared_ptr<StepBooster> instant = std::make_shared<StepBooster>("Instant", 0);
    std::shared_ptr<StepBooster> positioned = std::make_shared<StepBooster>("Pos", 2, true);
    std::shared_ptr<StepBooster> cooled = std::make_shared<StepBooster>("Cooled", 1);
    // Member order matters from here on: the table needs the boosters, the board takes the table's
    // address, and the utility refers to the board and its booster system.
    BoosterRegistryTable table{{instant, positioned, cooled}};
    BoostBoard b{4, 4, &table};
    BoosterUtility utility{*b.board, std::make_shared<TenPixelCells>(), *b.boosters};
    BoosterResultBox box = std::make_shared<Fibers::EnumeratorResult<BoosterActivationResult>>();
    std::unique_ptr<Fibers::Fiber> fiber;
    std::vector<std::string> log;
    // Declared last and so destroyed first, before the log their callbacks write to.
    Engine::Subscription placed, used, ended;
};

TEST_F(Placement, WithoutInputABoosterNeedingACellIsTriedAtNoCellAtOnce) {
    positioned->refuse = nullptr;
    Start("Pos", false);
    EXPECT_EQ(box->value.resultCode, Code::Success);
    // NoCell is the largest 32-bit x with the smallest y, which no grid contains. The booster runs
    // there even though it asks for a position.
    EXPECT_EQ(box->value.activationPoint, Coord(2147483647, -2147483648));
    EXPECT_EQ(positioned->runs, std::vector<Coord>{BoosterActivationResult::NoCell()});
    EXPECT_TRUE(b.input->IsBoardInteractable()) << "input is left alone";
}

TEST_F(Placement, APressPicksTheCellAndTheBoosterRunsThere) {
    Start("Pos", true);
    // Input is closed to normal play while the attempt waits for its press.
    EXPECT_FALSE(b.input->IsBoardInteractable());
    Frame();
    Frame();
    EXPECT_FALSE(Done()) << "no press yet";
    EXPECT_TRUE(positioned->runs.empty());
    Frame(Engine::Vector2(15, 25));
    // The result is filled in as soon as the booster starts; its two steps are still to come, and
    // the loop below runs them out.
    EXPECT_EQ(box->value.resultCode, Code::Success);
    EXPECT_EQ(box->value.activationPoint, Coord(1, 2));
    EXPECT_EQ(positioned->runs, std::vector<Coord>{Coord(1, 2)});
    for (std::int32_t i = 0; i < 10 && !Done(); ++i)
        Frame();
    ASSERT_TRUE(Done());
    EXPECT_EQ(log, (std::vector<std::string>{"Placed Pos 1,2", "Ended Pos", "Used Pos 1,2"}));
    EXPECT_TRUE(b.input->IsBoardInteractable());
}

TEST_F(Placement, APressOutsideTheWhiteListIsIgnored) {
    // Leaves (3, 3) as the only allowed cell, so the press on (1, 2) neither runs the booster nor
    // ends the attempt.
    b.input->SetInputWhiteList(std::make_shared<const std::vector<Coord>>(std::vector<Coord>{Coord(3, 3)}));
    Start("Pos", true);
    Frame(Engine::Vector2(15, 25));
    // A frame without a press lets the queued release through, so the next press counts as a new
    // touch.
    Frame();
    EXPECT_FALSE(Done());
    EXPECT_TRUE(positioned->runs.empty());
    Frame(Engine::Vector2(35, 35));
    EXPECT_EQ(positioned->runs, std::vector<Coord>{Coord(3, 3)});
}

TEST_F(Placement, APressOnACellTheBoosterRefusesEndsAsInvalidLocation) {
    Start("Pos", true);
    // Unlike a press outside the white list, a refused cell ends the attempt, and the result names
    // the cell.
    Frame(Engine::Vector2(5, 5));
    EXPECT_TRUE(Done());
    EXPECT_EQ(box->value.resultCode, Code::InvalidLocation);
    EXPECT_EQ(box->value.activationPoint, Coord(0, 0));
    EXPECT_TRUE(positioned->runs.empty());
    EXPECT_TRUE(log.empty()) << "neither placed nor used";
    EXPECT_TRUE(b.input->IsBoardInteractable());
}

TEST_F(Placement, AttemptsTheLevelCannotTakeAreCancelled) {
    struct Case {
        const char* name;
        std::string id;
        std::function<void(BoostBoard&)> before;
    };
    const std::vector<Case> cases = {
        {"unknown id", "Nope", [](BoostBoard&) {}},
        {"goals complete", "Instant", [](BoostBoard& board) { board.goalsFlag.complete = true; }},
        {"no move left", "Instant",
         [](BoostBoard& board) { board.moves->AddMoves(-board.moves->CurrentMoves(), "test"); }},
    };
    // All cases share one board, so each pass undoes its change at the end: the flag is cleared
    // and moves are added again. The name is compared as a std::string because two const char
    // pointers would compare by address.
    for (const Case& c : cases) {
        c.before(b);
        Start(c.id, true);
        EXPECT_TRUE(Done()) << c.name;
        EXPECT_EQ(box->value.resultCode, Code::Cancelled) << c.name;
        EXPECT_TRUE(instant->runs.empty()) << c.name;
        EXPECT_TRUE(log.empty()) << c.name;
        // Input is handed back; without moves the board stays closed anyway.
        EXPECT_EQ(b.input->IsBoardInteractable(), c.name != std::string("no move left")) << c.name;
        b.goalsFlag.complete = false;
        b.moves->AddMoves(5, "test");
    }
}

TEST_F(Placement, TheLastGoalCompletingWhileWaitingCancelsAtTheNextStep) {
    Start("Pos", true);
    Frame();
    EXPECT_FALSE(Done());
    // Set between frames without a press, so the waiting routine has to check the goals itself at
    // every step.
    b.goalsFlag.complete = true;
    Frame();
    EXPECT_TRUE(Done());
    EXPECT_EQ(box->value.resultCode, Code::Cancelled);
    EXPECT_TRUE(positioned->runs.empty());
    EXPECT_TRUE(b.input->IsBoardInteractable());
}

TEST_F(Placement, UsedFollowsTheEndAndTheCoolDownFollowsUsed) {
    Start("Cooled", false);
    // Stops in the frame that logs "Used", so the check after it catches the routine while only
    // the cool-down is left.
    for (std::int32_t i = 0; i < 5 && log.size() < 3; ++i)
        Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Placed Cooled 2147483647,-2147483648", "Ended Cooled",
                                             "Used Cooled 2147483647,-2147483648"}));
    EXPECT_FALSE(Done()) << "0.1 s of cool-down is still running";
    for (std::int32_t i = 0; i < 10 && !Done(); ++i)
        Frame();
    EXPECT_TRUE(Done());
}

TEST_F(Placement, InputComesBackWhenTheAttemptIsDroppedWhileWaiting) {
    Start("Pos", true);
    Frame();
    EXPECT_FALSE(b.input->IsBoardInteractable());
    // Ends the routine in the middle of its wait. Its remaining lines do not run, so the input has
    // to be released by the teardown of the routine itself.
    fiber->Terminate();
    EXPECT_TRUE(b.input->IsBoardInteractable());
}

TEST_F(Placement, TheUtilityListsTheRegistry) {
    // The list keeps the order of the table, and an unknown id gives null instead of an error.
    EXPECT_EQ(utility.AllBoosterTypes(), (std::vector<std::string>{"Instant", "Pos", "Cooled"}));
    EXPECT_EQ(utility.TryGetBooster("Pos"), positioned.get());
    EXPECT_EQ(utility.TryGetBooster("Nope"), nullptr);
}

} // namespace BoosterPlacementTest
