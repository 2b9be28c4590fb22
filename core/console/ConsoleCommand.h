#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace KorvaneModules::ReflectionUtilities {
class MethodInfo;
}

namespace KorvaneModules::RuntimeConsole {

enum class ConsoleCommandOptions : std::int32_t {
    None = 0,
    // The console closes after the command has run.
    CloseConsoleOnExecute = 1,
};

constexpr ConsoleCommandOptions operator|(ConsoleCommandOptions a, ConsoleCommandOptions b) {
    return static_cast<ConsoleCommandOptions>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(ConsoleCommandOptions options, ConsoleCommandOptions flag) {
    return (static_cast<std::int32_t>(options) & static_cast<std::int32_t>(flag)) != 0;
}

// The marker of a developer-console command, attached to a static method when its package
// registers it:
//   .StaticMethod("Reset", &TimeScaleCommands::Reset,
//                 {.Attributes = {Attr(ConsoleCommand("TimeScale", "Reset", "",
//                 ConsoleCommandOptions::None))}})
// A command is named by (context, name).
class ConsoleCommand {
public:
    ConsoleCommand(std::string commandContext, std::string commandName, std::string commandDescription,
                   ConsoleCommandOptions options)
        : commandContext(std::move(commandContext)), commandName(std::move(commandName)),
          commandDescription(std::move(commandDescription)), options(options) {}

    std::string commandContext;
    std::string commandName;
    std::string commandDescription;
    ConsoleCommandOptions options;
    // Empty in a declaration; the collector sets the method that carries the marker.
    const ReflectionUtilities::MethodInfo* methodInfo = nullptr;
};

// Beside a command's marker: the static method of the same class, taking nothing and returning a
// list of strings, whose values the console offers for one parameter of the command.
class ConsoleParameterSuggestions {
public:
    ConsoleParameterSuggestions(std::string parameterName, std::string methodName)
        : parameterName(std::move(parameterName)), methodName(std::move(methodName)) {}

    std::string parameterName;
    std::string methodName;
};

} // namespace KorvaneModules::RuntimeConsole
