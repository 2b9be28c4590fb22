#include "board/rules/power/MagicConsoleCommands.h"

#include "base/reflection/TypeRegistry.h"
#include "board/engine/recorder/SuperMagicEvent.h"
#include "board/rules/power/MagicSystems.h"
#include "core/console/ConsoleCommand.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace {

using namespace KorvaneModules;
using BoardEngine::ConsoleCommands::MagicConsoleCommands;

class AlwaysOnEvent final : public BoardEngine::ISuperMagicEvent {
public:
    bool IsActive() const override { return true; }
};

// Runs each test with the override unset and leaves it so.
class MagicConsole : public ::testing::Test {
protected:
    MagicConsole() { MagicConsoleCommands::SetUseDefaultMagicFlask(); }
    ~MagicConsole() override { MagicConsoleCommands::SetUseDefaultMagicFlask(); }

    // The declared commands of the group, by name, with their methods.
    std::map<std::string, const ReflectionUtilities::MethodInfo*> Commands() {
        BoardEngine::ConsoleCommands::RegisterMagicConsoleCommandTypes(registry_);
        std::map<std::string, const ReflectionUtilities::MethodInfo*> commands;
        const auto* type = registry_.FindByFullName("BoardEngine.ConsoleCommands.MagicConsoleCommands");
        if (type == nullptr) return commands;
        for (const auto* method : type->GetMethods(ReflectionUtilities::AllMembers))
            for (const auto& attribute : method->Attributes())
                if (const auto* command = attribute.As<RuntimeConsole::ConsoleCommand>()) {
                    EXPECT_EQ(command->commandContext, "Magic");
                    EXPECT_EQ(command->options, RuntimeConsole::ConsoleCommandOptions::None);
                    EXPECT_TRUE(method->IsStatic());
                    EXPECT_TRUE(method->Parameters().empty());
                    descriptions_[command->commandName] = command->commandDescription;
                    commands[command->commandName] = method;
                }
        return commands;
    }

    ReflectionUtilities::TypeRegistry registry_;
    std::map<std::string, std::string> descriptions_;
};

TEST_F(MagicConsole, DeclaresTheThreeFlaskCommandsWithTheirDescriptions) {
    const auto commands = Commands();
    EXPECT_EQ(descriptions_, (std::map<std::string, std::string>{
                                 {"UseSuperMagicFlask", "Use super magic flask"},
                                 {"UseNormalMagicFlask", "Use normal magic flask"},
                                 {"UseDefaultMagicFlask", "Use default magic flask"},
                             }));
}

struct FlaskCase {
    const char* command;
    std::optional<bool> override;
    bool activeWhenTheEventIsOff;
    bool activeWhenTheEventIsOn;
};

// Each command run from the console, and what a board built after it reads of the event.
const FlaskCase kFlaskCases[] = {
    {"UseSuperMagicFlask", true, true, true},
    {"UseNormalMagicFlask", false, false, false},
    {"UseDefaultMagicFlask", std::nullopt, false, true},
};

TEST_F(MagicConsole, EachCommandSetsTheOverrideTheSuperMagicEventSystemConsults) {
    const auto commands = Commands();
    for (const FlaskCase& c : kFlaskCases) {
        SCOPED_TRACE(c.command);
        // Start from the opposite choice so the command has something to change.
        if (c.override == true)
            MagicConsoleCommands::SetUseNormalMagicFlask();
        else
            MagicConsoleCommands::SetUseSuperMagicFlask();
        const auto it = commands.find(c.command);
        ASSERT_NE(it, commands.end());
        it->second->Invoke({}, {});
        EXPECT_EQ(MagicConsoleCommands::UseSuperMagicFlask(), c.override);
        EXPECT_EQ(
            BoardEngine::SuperMagicEventSystem(BoardEngine::MockSuperMagicEvent{}).IsSuperMagicEventActive(),
            c.activeWhenTheEventIsOff);
        EXPECT_EQ(BoardEngine::SuperMagicEventSystem(AlwaysOnEvent{}).IsSuperMagicEventActive(),
                  c.activeWhenTheEventIsOn);
        EXPECT_EQ(BoardEngine::SuperMagicEventSystem(false).IsSuperMagicEventActive(),
                  c.activeWhenTheEventIsOff);
    }
}

} // namespace
