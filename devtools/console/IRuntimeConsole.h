#pragma once

#include "base/reflection/Enumerable.h"
#include "core/console/ConsoleCommand.h"

#include <string>
#include <vector>

namespace KorvaneModules::RuntimeConsole {

// The developer console as the rest of the game sees it.
class IRuntimeConsole {
public:
    virtual ~IRuntimeConsole() = default;
    // Takes what CommandCollector::Collect produces.
    virtual void RegisterCommands(ReflectionUtilities::Enumerable<ConsoleCommand> commands) = 0;
    virtual void ExecuteCommand(std::string command, std::vector<std::string> args) = 0;
    virtual std::vector<std::string> GetCommandNames() = 0;
    // Opens the console when closed, closes it when open.
    virtual void Toggle() = 0;
    virtual void Close() = 0;
};

} // namespace KorvaneModules::RuntimeConsole
