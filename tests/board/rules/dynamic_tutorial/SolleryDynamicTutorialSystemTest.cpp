/*
 * Checks how a tutorial hint holds back board input while its routine runs, and how scenario files
 * are loaded from a resource folder. The fixture raises the tutorial system's signal by hand; the
 * glue then runs the registered handler's routine on its own ticks and blocks taps until that
 * routine ends. Board and glue are ticked by separate calls, which lets the tests tell which of
 * them moves a hint forward.
 */
#include "board/rules/dynamic_tutorial/SolleryDynamicTutorialSystem.h"

#include "board/engine/tutorials/DynamicTutorial.h"
#include "board/engine/tutorials/DynamicTutorialScenario.h"
#include "board/engine/tutorials/DynamicTutorialSystem.h"
#include "board/engine/tutorials/DynamicTutorialSystemFactory.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardScenario.h"

#include <gtest/gtest.h>

namespace SolleryDynamicTutorialSystemTest {
namespace {

using namespace BoardTest;
using namespace KorvaneModules::DynamicLevelTutorials;

// One object fills three roles with constant answers, so the tutorial system sees a stable,
// interactable board with ten moves whatever the scenario's real board is doing.
class IdleBoard final : public IDynamicTutorialBoardInput,
                        public IDynamicTutorialBoardStability,
                        public IDynamicTutorialMovesTracker {
public:
    float TimeSinceLastInputInSeconds() const override { return 0; }
    bool IsBoardInteractable() const override { return true; }
    bool IsBoardStable() const override { return true; }
    std::int32_t CurrentMoves() const override { return 10; }
};

// Shows each hint for `steps` steps of its routine.
class CountingHandler final : public IDynamicTutorialHandler {
public:
    explicit CountingHandler(int steps) : steps_(steps) {}
    Fibers::Routine Handle(const DynamicTutorialData&) override {
        ++started;
        for (int i = 0; i < steps_; ++i) {
            // Counted before the yield, so a tick that starts or resumes the routine shows up at
            // once. With 3 steps, ticks one to three each add one here and the fourth leaves the
            // loop.
            ++stepped;
            co_yield nullptr;
        }
        // Reached only when the routine is resumed after its last yield; one that is ended early
        // stays counted in started but not here.
        ++finished;
    }
    int started = 0;
    int stepped = 0;
    int finished = 0;

private:
    int steps_;
};

// Members are built in the order written: tutorials needs the board and parts, and glue needs
// tutorials and the input. Moving glue up would hand it objects not yet built.
struct GlueTest : ::testing::Test {
    BoardScenario s{{"RRG"}, ScenarioOptions{.moves = 10}};
    IdleBoard parts;
    std::shared_ptr<DynamicTutorialSystem> tutorials =
        MockedDynamicTutorialSystemFactory().Create(s.Board(), &parts, &parts, &parts);
    SolleryDynamicTutorialSystem glue{*tutorials, *s.input};

    // Raises the signal directly, so no scenario has to match the pieces on the board.
    void Hint() { tutorials->DynamicTutorialShouldBeShown().Raise(DynamicTutorialData(nullptr, {})); }
    void Tick() {
        s.Tick();
        glue.Tick();
    }
    // Ticks the board alone, never the glue, so asking this question cannot advance a running
    // hint. The 20 ticks give the tap time to be played out.
    bool TapTakesAMove() {
        const std::int32_t before = s.moves->CurrentMoves();
        s.Tap(0, 0);
        for (int i = 0; i < 20; ++i)
            s.Tick();
        return s.moves->CurrentMoves() == before - 1;
    }
};

TEST_F(GlueTest, AHintBeforeAnyHandlerIsDroppedAndNeverBlocks) {
    Hint();
    for (int i = 0; i < 3; ++i) {
        Tick();
        EXPECT_FALSE(glue.IsBlockingInput());
    }
    auto handler = std::make_shared<CountingHandler>(2);
    glue.RegisterDynamicTutorialHandler(handler);
    // A hint kept in a queue would start on this tick, now that a handler exists.
    Tick();
    EXPECT_EQ(handler->started, 0) << "the dropped hint does not come back";
    EXPECT_TRUE(TapTakesAMove());
}

TEST_F(GlueTest, TapsWaitWhileTheHandlerRunsAndItAdvancesOnlyWithTheTick) {
    auto handler = std::make_shared<CountingHandler>(3);
    glue.RegisterDynamicTutorialHandler(handler);
    Hint();
    EXPECT_EQ(handler->stepped, 0) << "nothing runs before the board ticks";
    Tick();
    EXPECT_TRUE(glue.IsBlockingInput());
    EXPECT_EQ(handler->stepped, 1);
    EXPECT_FALSE(TapTakesAMove());
    EXPECT_EQ(handler->stepped, 1) << "the board's own ticks do not step the hint";
    Tick();
    Tick();
    EXPECT_TRUE(glue.IsBlockingInput());
    // The fourth tick: three were used up by the yields, and this one lets the routine run to its
    // end.
    Tick();
    EXPECT_EQ(handler->finished, 1);
    EXPECT_FALSE(glue.IsBlockingInput());
    EXPECT_TRUE(TapTakesAMove());
}

TEST_F(GlueTest, ANewHintEndsTheOneRunningAndBlocksUntilItsOwnEnd) {
    auto handler = std::make_shared<CountingHandler>(2);
    glue.RegisterDynamicTutorialHandler(handler);
    Hint();
    Tick();
    // Arrives while the first routine stands at its first of two yields. The second routine then
    // needs three ticks of its own: two that yield and one that finishes.
    Hint();
    Tick();
    EXPECT_EQ(handler->started, 2);
    EXPECT_EQ(handler->finished, 0) << "the first routine was ended";
    EXPECT_TRUE(glue.IsBlockingInput());
    Tick();
    Tick();
    EXPECT_EQ(handler->finished, 1);
    EXPECT_FALSE(glue.IsBlockingInput());
}

TEST(DynamicTutorialScenariosTestResourcesLoader, ReadsEveryScenarioOfItsFolderAndSkipsBadFiles) {
    TestSupport::ResourceRoot root("tutorial-testing");
    root.Write("DynamicTutorialTesting/a_pairs.json",
               R"({"tutorialId": "pairs", "pieceIds": ["n", "b"], "minimumNeighbouringPiecesRequired": 2,)"
               R"( "tutorialText": "Tap two!", "highlight": 2, "showAfterNoInputForDuration": 4.5,)"
               R"( "requiresPlayerInputOnPieces": true})");
    // An array left unclosed fails to parse. It accounts for the single error expected at the end
    // and must not stop the file that sorts after it from loading.
    root.Write("DynamicTutorialTesting/b_broken.json", "[1, 2");
    root.Write("DynamicTutorialTesting/nested/c_plain.json", R"({"tutorialId": "plain"})");
    root.Write("Elsewhere/d.json", R"({"tutorialId": "elsewhere"})");
    TestSupport::LogCapture log;
    const auto scenarios = BoardEngine::DynamicTutorialScenariosTestResourcesLoader().Load();
    ASSERT_EQ(scenarios.size(), 2u);
    EXPECT_EQ(scenarios[0]->TutorialId(), "pairs");
    EXPECT_EQ(scenarios[0]->PieceIds(), (std::vector<std::string>{"n", "b"}));
    EXPECT_EQ(scenarios[0]->MinimumNeighbouringPiecesRequired(), 2);
    EXPECT_EQ(scenarios[0]->MinimumNeighbouringPieceIdsRequired(), 1)
        << "an absent key keeps the asset default";
    // The file gives the highlight as the number 2, which has to map to this enumerator.
    EXPECT_EQ(scenarios[0]->Highlight(), DynamicTutorialHighlight::HighlightOnlyFoundMatch);
    EXPECT_EQ(scenarios[0]->ShowAfterNoInputForDuration(), 4.5f);
    EXPECT_TRUE(scenarios[0]->RequiresPlayerInputOnPieces());
    EXPECT_EQ(scenarios[1]->TutorialId(), "plain");
    EXPECT_EQ(log.Errors().size(), 1u);
}

} // namespace
} // namespace SolleryDynamicTutorialSystemTest
