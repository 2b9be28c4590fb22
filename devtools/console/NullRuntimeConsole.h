#pragma once

#include "devtools/console/IRuntimeConsole.h"

namespace KorvaneModules::RuntimeConsole {

// The console the game composes: it lists nothing, runs nothing and never opens.
class NullRuntimeConsole : public IRuntimeConsole {
public:
    // The commands are not even enumerated.
    void RegisterCommands(ReflectionUtilities::Enumerable<ConsoleCommand>) override {}
    void ExecuteCommand(std::string, std::vector<std::string>) override {}
    std::vector<std::string> GetCommandNames() override { return {}; }
    void Toggle() override {}
    void Close() override {}
};

} // namespace KorvaneModules::RuntimeConsole
