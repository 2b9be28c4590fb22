/*
 * Runs the board's console commands and checks their effect on the engine clock, both by reading
 * the clock and by counting the fixed steps of a headless player. The clock values are static, so
 * a test sets or measures what it compares against. Two further tests register command types in a
 * registry of their own and read back what the collector finds, and the last also follows a level
 * number to the injected progressor.
 */
#include "devtools/board_console/BoardConsoleCommands.h"

#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "devtools/board_console/DefaultLevelCommandHandler.h"
#include "devtools/console/CommandCollector.h"
#include "devtools/console/RuntimeConsoleSystemBuilder.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace BoardConsoleCommandsTest {
namespace {

using namespace BoardEngine;

// Fixed steps in one second of wall time, in frames of a tenth of a second.
int FixedStepsInASecond() {
    Engine::Player player;
    int steps = 0;
    auto hook = player.AddHook(Engine::FramePoint::FixedStep, [&] { ++steps; });
    player.Run(10, 0.1);
    return steps;
}

struct BoardConsoleTest : ::testing::Test {};

TEST_F(BoardConsoleTest, TickFpsSetsHowOftenTheBoardTicksAndRefusesRatesThatMakeNoStep) {
    EXPECT_TRUE(GameboardCommandHandler::EnableAllEpisodes(30));
    // 30 ticks a second become a step of 1/30 s, about 0.033.
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 1.0f / 30);
    // A new player starts from a clean clock, so the step is set again inside it.
    {
        Engine::Player player;
        GameboardCommandHandler::EnableAllEpisodes(30);
        int steps = 0;
        auto hook = player.AddHook(Engine::FramePoint::FixedStep, [&] { ++steps; });
        player.Run(10, 0.1);
        EXPECT_NEAR(steps, 30, 1); // the step is a float: 1/30 s rounds
    }
    GameboardCommandHandler::EnableAllEpisodes(30);
    // Each value breaks 1 / rate in its own way: 0 divides by zero, -5 gives -0.2 s, infinity
    // gives 0, and NaN slips past a plain rate <= 0 test because its comparisons are false.
    for (float refused :
         {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(refused);
        TestSupport::LogCapture log;
        EXPECT_FALSE(GameboardCommandHandler::EnableAllEpisodes(refused));
        EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 1.0f / 30);
        EXPECT_TRUE(log.Contains("GameBoard.TickFPS"));
    }
}

TEST_F(BoardConsoleTest, TimeScaleSetsThePaceOfGameTimeResetRestoresItAndNegativeValuesAreRefused) {
    // Measured rather than written down, so the test does not depend on the default step. The
    // division below rounds down: 50 steps would give 25, and so would 51.
    const int normal = FixedStepsInASecond();
    {
        Engine::Player player;
        EXPECT_TRUE(TimeScaleConsoleCommands::SetTimeScale(0.5f));
        int steps = 0;
        auto hook = player.AddHook(Engine::FramePoint::FixedStep, [&] { ++steps; });
        player.Run(10, 0.1);
        EXPECT_EQ(steps, normal / 2);
        TimeScaleConsoleCommands::ResetTimeScale();
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    }
    // Zero is accepted, unlike for the tick rate, and becomes the value that the refused calls
    // must leave in place.
    EXPECT_TRUE(TimeScaleConsoleCommands::SetTimeScale(0));
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    for (float refused : {-0.5f, std::numeric_limits<float>::quiet_NaN()}) {
        TestSupport::LogCapture log;
        EXPECT_FALSE(TimeScaleConsoleCommands::SetTimeScale(refused));
        EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(log.Contains("TimeScale Set"));
    }
}

TEST_F(BoardConsoleTest, TheConsoleFindsTheThreeCommands) {
    using namespace KorvaneModules;
    ReflectionUtilities::TypeRegistry registry;
    RuntimeConsole::RegisterRuntimeConsoleTypes(registry);
    RegisterBoardConsoleCommandTypes(registry);
    // The collector takes the registry by pointer, so the registry is declared first and outlives
    // it.
    RuntimeConsole::CommandCollector collector(
        ReflectionUtilities::RuntimeAssembliesScannerFactory::Create(&registry), &registry);
    std::vector<std::string> found;
    for (const RuntimeConsole::ConsoleCommand& command : collector.Collect())
        found.push_back(command.commandContext + " " + command.commandName + ": " +
                        command.commandDescription);
    // The vectors compare in order, so the commands must also come out in this sequence.
    EXPECT_EQ(found, (std::vector<std::string>{
                         "GameBoard TickFPS: Sets how many times a second the board ticks.",
                         "TimeScale Set: Sets the time scale, should be 0 or above. 1 is default timescale.",
                         "TimeScale Reset: Reset the timescale to the default."}));
}

// Records the level numbers it is given. Its ProgressToNextLevel does nothing, so a command that
// took that way would leave the list empty.
struct Progressor : KorvaneModules::MainLevelsProgression::IMainLevelsProgressor {
    void ProgressToNextLevel() override {}
    void SetLevelNumber(std::int32_t levelNumber) override { numbers.push_back(levelNumber); }
    std::vector<std::int32_t> numbers;
};

TEST(DefaultLevelCommandTest, LevelSetsTheMainLevelThroughTheGivenProgressorAndWithoutOneChangesNothing) {
    using namespace KorvaneModules;
    ReflectionUtilities::TypeRegistry registry;
    RuntimeConsole::RegisterRuntimeConsoleTypes(registry);
    RegisterDefaultLevelCommandTypes(registry);
    RuntimeConsole::CommandCollector collector(
        ReflectionUtilities::RuntimeAssembliesScannerFactory::Create(&registry), &registry);
    std::vector<std::string> found;
    for (const RuntimeConsole::ConsoleCommand& command : collector.Collect())
        found.push_back(command.commandContext + " " + command.commandName + ": " +
                        command.commandDescription);
    EXPECT_EQ(found, std::vector<std::string>{"Level GoToLevel: Goto level number"});

    {
        TestSupport::LogCapture log;
        // Relies on no progressor being set yet; ElementsAre with one matcher demands exactly one
        // Info message.
        DefaultLevelCommandHandler::GoToLevel(12);
        EXPECT_THAT(log.Messages(TestSupport::LogCapture::Level::Info),
                    ::testing::ElementsAre(::testing::HasSubstr("no main-levels progressor")));
    }
    auto progressor = std::make_shared<Progressor>();
    DefaultLevelCommandHandler::InjectDependencies(progressor);
    DefaultLevelCommandHandler::GoToLevel(12);
    // The progressor is handed over through a static call and could outlast this test, so it is
    // cleared again.
    DefaultLevelCommandHandler::InjectDependencies(nullptr);
    // One 12, not two: the call made before the injection is not replayed.
    EXPECT_EQ(progressor->numbers, std::vector<std::int32_t>{12});
}

} // namespace
} // namespace BoardConsoleCommandsTest
