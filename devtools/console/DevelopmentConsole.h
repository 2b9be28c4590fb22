#pragma once

#include "base/logging/ITransport.h"
#include "devtools/console/IRuntimeConsole.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::TouchConsolePro {

class ICameraFade;
class IInput;

// The development build's console: it keeps the collected commands, runs a typed line, completes
// it and keeps what it printed. The overlay (ConsoleOverlay) shows it; a release build composes the
// null console instead.
class DevelopmentConsole final : public RuntimeConsole::IRuntimeConsole {
public:
    static constexpr std::size_t MaxOutputLines = 200;

    struct OutputLine {
        KorvaneLogging::Level level;
        std::string text;
    };
    struct Group {
        std::string context;
        std::vector<RuntimeConsole::ConsoleCommand> commands;
    };
    // The candidates for the word under the end of the line, and the line with that word
    // completed as far as the candidates agree (a lone candidate is followed by a blank).
    struct Completion {
        std::vector<std::string> candidates;
        std::string line;
        // Asking a parameter's options can fail: the error is shown, the line stays.
        std::optional<std::string> error;
    };

    DevelopmentConsole(std::shared_ptr<ICameraFade> cameraFade, std::shared_ptr<IInput> input);

    // Kept and enumerated again whenever the console opens, so commands registered after the
    // console was built are found.
    void RegisterCommands(ReflectionUtilities::Enumerable<RuntimeConsole::ConsoleCommand> commands) override;
    // `command` is "Context Name" (or "Context.Name"); the arguments are parsed by the method's
    // parameter types. An unknown command or an argument that does not parse raises an argument
    // error and runs nothing; an error of the command itself passes to the caller.
    void ExecuteCommand(std::string command, std::vector<std::string> args) override;
    // "Context Name" of every command, in collection order.
    std::vector<std::string> GetCommandNames() override;
    // Opening dims the game and blocks its input; closing gives both back.
    void Toggle() override;
    void Close() override;
    bool IsOpen() const { return isOpen_; }

    // The front end's run of a typed line: every failure is caught, logged at Error and shown;
    // true when the command ran. Closes the console after a command that asks for it.
    bool Submit(const std::string& line);
    // A failure to ask the options is also logged, unless `reportErrors` is off (the overlay asks
    // every frame to show the candidates).
    Completion Complete(const std::string& line, bool reportErrors = true);
    // The commands grouped by context, contexts in the order they were first seen.
    std::vector<Group> CommandsByContext();
    // "Set(timeScale)" or "Reset".
    static std::string Signature(const RuntimeConsole::ConsoleCommand& command);

    void Print(KorvaneLogging::Level level, std::string text);
    // Printed and written to the log under "TouchConsolePro"; the log's copy is not printed again.
    void Report(KorvaneLogging::Level level, std::string text);
    bool IsReporting() const { return reporting_; }
    // A typed command is running: what it logs, at any level, is printed as its answer.
    bool IsRunningCommand() const { return runningCommand_; }
    // A copy: log lines may be printed from another thread.
    std::vector<OutputLine> Output() const;
    // The lines submitted, oldest first (for recalling them).
    const std::vector<std::string>& History() const { return history_; }

    // Words of a typed line: blanks separate them, double quotes keep blanks inside one.
    static std::vector<std::string> SplitLine(const std::string& line);

private:
    const RuntimeConsole::ConsoleCommand* Find(const std::string& context, const std::string& name);
    const std::vector<RuntimeConsole::ConsoleCommand>& Commands();
    void Run(const RuntimeConsole::ConsoleCommand& command, std::vector<std::string> args);

    std::shared_ptr<ICameraFade> cameraFade_;
    std::shared_ptr<IInput> input_;
    ReflectionUtilities::Enumerable<RuntimeConsole::ConsoleCommand> source_;
    std::optional<std::vector<RuntimeConsole::ConsoleCommand>> commands_;
    mutable std::mutex outputMutex_;
    std::deque<OutputLine> output_;
    std::vector<std::string> history_;
    bool isOpen_ = false;
    std::atomic<bool> reporting_ = false;
    std::atomic<bool> runningCommand_ = false;
    // Lines printed so far, to tell a command that said nothing.
    std::atomic<std::size_t> printed_ = 0;
};

// Copies every log line from Info up (every line while a typed command runs) into the console's
// output, so what a command logs is seen where it was typed. One transport per logger; it follows the console
// attached last, held weakly.
class ConsoleLogTransport final : public KorvaneLogging::ITransport {
public:
    static void Attach(const std::shared_ptr<DevelopmentConsole>& console);
    void Log(KorvaneLogging::Level level, std::string_view category, const std::string& message,
             KorvaneLogging::LogContext context) override;
};

} // namespace KorvaneModules::TouchConsolePro
