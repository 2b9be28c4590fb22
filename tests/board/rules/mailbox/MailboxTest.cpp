#include "board/rules/mailbox/Mailbox.h"

#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace MailboxTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

std::int32_t GoalLeft(const ElementBoard& b) {
    return b.board->GetSystem<GoalsTracker>()->CollectGoals().front()->GoalAmountLeft();
}

// Two mailboxes, a goal of three: every hit counts, and the hit that completes the goal takes
// both mailboxes down on the next tick, each after its own delay.
TEST(MailboxSystem, EveryHitCountsAndTheGoalTakesEveryMailboxDown) {
    ElementBoard b({"MM"}, {{'M', {"Mailbox"}}}, R"([{"id":"Mailbox","pg":3}])");
    ASSERT_TRUE(b.Ready());
    b.HitPiece(b.At(0, 0));
    b.HitPiece(b.At(1, 0));
    EXPECT_EQ(GoalLeft(b), 1);
    b.Ticks(10);
    EXPECT_EQ(b.Count("Mailbox"), 2);
    b.HitPiece(b.At(0, 0));
    EXPECT_EQ(GoalLeft(b), 0);
    b.Ticks(1);
    EXPECT_TRUE(b.At(0, 0)->IsDying());
    EXPECT_TRUE(b.At(1, 0)->IsDying());
    b.Ticks(20);
    EXPECT_EQ(b.Count("Mailbox"), 2) << "lingering for the 0.5 s delay";
    b.Ticks(10);
    EXPECT_EQ(b.Count("Mailbox"), 0);
    EXPECT_EQ(GoalLeft(b), 0) << "a death adds nothing to the hits";
}

TEST(MailboxSystem, ALevelWithoutAMailboxGoalNeverKillsMailboxes) {
    ElementBoard b({"Mn"}, {{'M', {"Mailbox"}}, {'n', {"n"}}});
    ASSERT_TRUE(b.Ready());
    b.HitPiece(b.At(0, 0));
    b.Ticks(60);
    EXPECT_EQ(b.IdAt(0, 0), "Mailbox");
    EXPECT_FALSE(b.At(0, 0)->IsDying());
    EXPECT_EQ(b.board->GetSystem<MailboxSystem>()->MailboxId(), "Mailbox");
}

} // namespace
} // namespace MailboxTest
