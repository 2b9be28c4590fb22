/*
 * Plays whole flows against the doubles and compares the journal with the expected order of
 * events, down to the destruction of session and game view. The fixture gives session and views
 * one journal; Play loads the scripts, wraps the flow in a manual fiber and steps it in turn with
 * the engine. The tests on early termination step a fiber of their own, so that they can stop it
 * at a chosen point. Two more tests cover the factory's announcements and the goals console
 * command.
 */
#include "devtools/level_testing/RaviZezu.h"

#include "devtools/level_testing/RaviZezuEvents.h"
#include "platform/engine/player/Player.h"
#include "tests/devtools/level_testing/LevelTestingDoubles.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace RaviZezuTest {

namespace {

using namespace BoardEngineLevelTesting;
using namespace LevelTestingDoubles;
using ::testing::ElementsAre;

class RaviZezuTest : public ::testing::Test {
protected:
    // Declared first, so the engine exists before the other members are made and goes down after
    // them.
    Engine::Player player;
    Journal journal = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Session> session = std::make_shared<Session>(journal);
    std::shared_ptr<ScriptedViewAssets> views = std::make_shared<ScriptedViewAssets>(journal);

    // Runs the flow to its end, one engine frame per step; the frames it took.
    int Play(bool skipTutorials, std::deque<BoardState> outcomes, std::deque<std::int32_t> moves) {
        // Assignment replaces whatever an earlier Play left in the scripts. The session's
        // movesLeft and the attempt's results aren't reset, so they add up when one test plays
        // several times.
        session->attempt.outcomes = std::move(outcomes);
        views->moves = std::move(moves);
        RaviZezu flow(session, views, nullptr, skipTutorials);
        Fibers::Fiber fiber(flow.Run(), Fibers::FiberBucket::Manual);
        int frames = 0;
        // The cap of 100 frames keeps a flow that doesn't end from hanging the test.
        while (!fiber.IsTerminated() && frames < 100) {
            // The engine goes first, so that its time has moved on by a sixtieth of a second when
            // the flow resumes.
            player.Step(1.0 / 60.0);
            fiber.Step();
            ++frames;
        }
        // One more engine frame after the flow is over, to let the engine deal with the objects
        // its views passed to Destroy before another Play begins.
        player.Step(1.0 / 60.0);
        return frames;
    }
};

TEST_F(RaviZezuTest, ALostAttemptContinuedWithFiveMovesRunsAgainWithTheSameResultBox) {
    Play(true, {BoardState::OutOfMoves, BoardState::CompletedGoals}, {5});
    // The attempt is set back to Running before the moves are added, and input returns after that.
    // The script holds one moves value, so the second message asks for none and the won flow goes
    // straight to its cleanup.
    EXPECT_THAT(*journal, ElementsAre("game view init", "attempt", "input off", "message OutOfMoves lost",
                                      "end attempt Running", "add 5 test", "input on", "message destroyed",
                                      "attempt", "input off", "message CompletedGoals won",
                                      "message destroyed", "session destroyed", "game view destroyed"));
    // Fatal on a wrong count, because the next check indexes both entries.
    ASSERT_EQ(session->attempt.results.size(), 2u);
    EXPECT_EQ(session->attempt.results[0], session->attempt.results[1]);
    EXPECT_EQ(session->movesLeft, 5);
}

TEST_F(RaviZezuTest, EachEndingOfTheFlow) {
    struct Case {
        const char* name;
        BoardState outcome;
        std::int32_t moves;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"lost and only dismissed: the flow ends",
         BoardState::OutOfMoves,
         0,
         {"game view init", "attempt", "input off", "message OutOfMoves lost", "message destroyed",
          "session destroyed", "game view destroyed"}},
        {"won with moves asked for: they are added, yet the flow ends",
         BoardState::CompletedGoals,
         5,
         {"game view init", "attempt", "input off", "message CompletedGoals won", "end attempt Running",
          "add 5 test", "input on", "message destroyed", "session destroyed", "game view destroyed"}},
        {"failed",
         BoardState::Failed,
         0,
         {"game view init", "attempt", "input off", "message Failed lost", "message destroyed",
          "session destroyed", "game view destroyed"}},
    };
    for (const Case& c : cases) {
        // The cases share the fixture's journal, so entries of the case before would otherwise
        // count towards this one.
        journal->clear();
        Play(true, {c.outcome}, {c.moves});
        EXPECT_EQ(*journal, c.expected) << c.name;
    }
}

TEST_F(RaviZezuTest, TheTutorialPlaysWithTheViewsVisualsAndTheAttemptStartsATenthOfASecondLater) {
    // Both plays use the same outcome and no moves, so the difference in frames comes from the
    // tutorial part. The tutorial double takes no frame itself, which leaves the wait after it.
    const int withTutorial = Play(false, {BoardState::CompletedGoals}, {});
    EXPECT_THAT(std::vector<std::string>(journal->begin(), journal->begin() + 3),
                ElementsAre("game view init", "tutorial with visuals", "attempt"));
    journal->clear();
    const int skipped = Play(true, {BoardState::CompletedGoals}, {});
    EXPECT_THAT(std::vector<std::string>(journal->begin(), journal->begin() + 2),
                ElementsAre("game view init", "attempt"));
    // 0.1 s is six frames of a sixtieth.
    EXPECT_GE(withTutorial - skipped, 6);
    // The seventh frame allows for the wait ending just after a frame boundary.
    EXPECT_LE(withTutorial - skipped, 7);
}

TEST_F(RaviZezuTest, TerminatingTheFlowMidAttemptCleansUpAsAnEndingDoes) {
    session->attempt.outcomes = {BoardState::OutOfMoves};
    RaviZezu flow(session, views, nullptr, true);
    Fibers::Fiber fiber(flow.Run(), Fibers::FiberBucket::Manual);
    // Runs the flow up to the yield inside the attempt.
    fiber.Step();
    fiber.Step(); // the attempt ends and the message view shows
    ASSERT_EQ(journal->back(), "message OutOfMoves lost");
    // The flow is stopped while its message is still up, so the last three entries must come from
    // its cleanup and not from running on to the end.
    fiber.Terminate();
    EXPECT_THAT(std::vector<std::string>(journal->end() - 3, journal->end()),
                ElementsAre("message destroyed", "session destroyed", "game view destroyed"));
}

TEST_F(RaviZezuTest, AViewDestroyedElsewhereIsNotDestroyedAgain) {
    session->attempt.outcomes = {BoardState::OutOfMoves};
    RaviZezu flow(session, views, nullptr, true);
    Fibers::Fiber fiber(flow.Run(), Fibers::FiberBucket::Manual);
    fiber.Step();
    // No engine frame is stepped in this test, so the object has to go at once. This also bypasses
    // DestroyView, so a "game view destroyed" entry could come only from the flow's cleanup, and
    // the last entry shows that it didn't.
    Engine::Object::DestroyImmediate(Engine::GameObject::Find("GameView"));
    fiber.Terminate();
    EXPECT_EQ(journal->back(), "session destroyed");
}

TEST(RaviZezuFactoryTest, EachFlowIsAnnouncedBeforeItIsHandedOutAndTheLastIsCurrent) {
    RaviZezuFactorySystemComposer composer;
    std::vector<IRaviZezu*> announced;
    // The handle is kept in a variable so that the subscription lasts through both Create calls.
    auto subscription = composer.RaviZezuEvents->RaviZezuCreated().Subscribe(
        [&](IRaviZezu* flow) { announced.push_back(flow); });
    EXPECT_EQ(composer.RaviZezuFactory->CurrentFlow(), nullptr);
    auto journal = std::make_shared<std::vector<std::string>>();
    auto views = std::make_shared<ScriptedViewAssets>(journal);
    const auto first =
        composer.RaviZezuFactory->Create(std::make_shared<Session>(journal), views, nullptr, false);
    const auto second =
        composer.RaviZezuFactory->Create(std::make_shared<Session>(journal), views, nullptr, true);
    EXPECT_THAT(announced, ElementsAre(first.get(), second.get()));
    EXPECT_EQ(composer.RaviZezuFactory->CurrentFlow(), second);
    EXPECT_TRUE(journal->empty()) << "making a flow runs nothing, and the first is left alone";
}

TEST(GameboardGoalsConsoleCommandsTest, WithoutAFlowOnlyTheHeadingIsLogged) {
    TestSupport::LogCapture log;
    // A null events argument is enough, as no flow is created through this factory.
    GameboardGoalsConsoleCommands::InjectDependencies(std::make_shared<RaviZezuFactory>(nullptr));
    GameboardGoalsConsoleCommands::PrintInfo();
    // Takes the factory away again before the check, so the commands don't keep it beyond this
    // test.
    GameboardGoalsConsoleCommands::InjectDependencies(nullptr);
    EXPECT_THAT(log.ConsoleMessages(), ElementsAre("Goals info:"));
}

} // namespace

} // namespace RaviZezuTest
