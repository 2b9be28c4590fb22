/*
 * Implements the console commands that change the engine's clock: the length of its fixed step and
 * its time scale. Each setter checks its number first; a refused one logs a warning, returns false
 * and leaves the clock alone. The values live in Engine::Time, so no earlier setting is remembered
 * here. Registration ties each static method to the words typed in the console, so GameBoard
 * TickFPS runs EnableAllEpisodes.
 */
#include "devtools/board_console/BoardConsoleCommands.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "devtools/board_console/LogCategory.h"
#include "platform/engine/loop/Time.h"

#include <cmath>
#include <string>

namespace BoardEngine {
namespace {

void Refuse(std::string message) {
    // The lambda borrows message by reference and moves the text out, so it has to run before
    // Refuse returns, and no more than once.
    KorvaneModules::KorvaneLogging::Log::Warning(Logging::BoardConsoleLogCategory::Instance(),
                                                 [&] { return std::move(message); });
}

} // namespace

bool GameboardCommandHandler::EnableAllEpisodes(float fps) {
    // NaN would slip past the second test, because every ordered comparison with it is false, and
    // infinity would give a step of 0.
    if (!std::isfinite(fps) || fps <= 0) {
        Refuse("GameBoard.TickFPS " + std::to_string(fps) + " refused: the rate must be above 0");
        return false;
    }
    // The engine wants seconds per step, the reciprocal of the rate: 50 ticks a second become
    // 0.02.
    Engine::Time::SetFixedDeltaTime(1.0f / fps);
    Log([fps] { return "The board ticks " + std::to_string(fps) + " times a second"; });
    return true;
}

bool TimeScaleConsoleCommands::SetTimeScale(float timeScale) {
    // Zero is accepted here, unlike for the tick rate: nothing is divided by the scale, and 0
    // simply stops game time.
    if (!std::isfinite(timeScale) || timeScale < 0) {
        Refuse("TimeScale Set " + std::to_string(timeScale) + " refused: the scale must be 0 or above");
        return false;
    }
    Engine::Time::SetTimeScale(timeScale);
    return true;
}

void TimeScaleConsoleCommands::ResetTimeScale() {
    Engine::Time::SetTimeScale(1.0f);
}

void RegisterBoardConsoleCommandTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using KorvaneModules::ReflectionUtilities::Attr;
    using KorvaneModules::RuntimeConsole::ConsoleCommand;
    constexpr auto None = KorvaneModules::RuntimeConsole::ConsoleCommandOptions::None;
    auto assembly = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    assembly.Class<GameboardCommandHandler>("BoardEngine.GameboardCommandHandler")
        .Static()
        .StaticMethod("EnableAllEpisodes", &GameboardCommandHandler::EnableAllEpisodes,
                      {.Parameters = {"fps"},
                       .Attributes = {Attr(ConsoleCommand(
                           "GameBoard", "TickFPS", "Sets how many times a second the board ticks.", None))}});
    assembly.Class<TimeScaleConsoleCommands>("BoardEngine.TimeScaleConsoleCommands")
        .Static()
        .StaticMethod("SetTimeScale", &TimeScaleConsoleCommands::SetTimeScale,
                      {.Parameters = {"timeScale"},
                       .Attributes = {Attr(ConsoleCommand(
                           "TimeScale", "Set",
                           "Sets the time scale, should be 0 or above. 1 is default timescale.", None))}})
        .StaticMethod("ResetTimeScale", &TimeScaleConsoleCommands::ResetTimeScale,
                      {.Attributes = {Attr(ConsoleCommand("TimeScale", "Reset",
                                                          "Reset the timescale to the default.", None))}});
}

} // namespace BoardEngine
