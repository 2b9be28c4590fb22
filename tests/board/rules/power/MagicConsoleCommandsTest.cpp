/*
 * Finds the magic console commands through reflection, invokes them and checks their effect on the
 * flask choice behind the console. The fixture injects its own choice, and Commands registers the
 * command types in a private registry and returns the methods by name. The tests then read the
 * choice back and pass it to a SuperMagicEventSystem, once with an inactive event and once with an
 * active one, to see which of the two decides.
 */
#include "board/rules/power/MagicConsoleCommands.h"

#include "base/reflection/TypeRegistry.h"
#include "board/engine/recorder/SuperMagicEvent.h"
#include "board/rules/power/MagicSystems.h"
#include "core/console/ConsoleCommand.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace MagicConsoleCommandsTest {

namespace {

using namespace KorvaneModules;
using BoardEngine::ConsoleCommands::MagicConsoleCommands;

class AlwaysOnEvent final : public BoardEngine::ISuperMagicEvent {
public:
    bool IsActive() const override { return true; }
};

// Runs each test with a choice of its own behind the console, and leaves the console without one.
class MagicConsole : public ::testing::Test {
protected:
    // InjectDependencies is static, so a choice left in place would reach whatever test runs next;
    // the destructor therefore injects null.
    MagicConsole() { MagicConsoleCommands::InjectDependencies(choice_); }
    ~MagicConsole() override { MagicConsoleCommands::InjectDependencies(nullptr); }

    // The declared commands of the group, by name, with their methods.
    std::map<std::string, const ReflectionUtilities::MethodInfo*> Commands() {
        BoardEngine::ConsoleCommands::RegisterMagicConsoleCommandTypes(registry_);
        std::map<std::string, const ReflectionUtilities::MethodInfo*> commands;
        const auto* type = registry_.FindByFullName("BoardEngine.ConsoleCommands.MagicConsoleCommands");
        // A type that was not registered gives an empty map, which makes the callers fail on a
        // missing command instead of on a null pointer here.
        if (type == nullptr) return commands;
        for (const auto* method : type->GetMethods(ReflectionUtilities::AllMembers))
            for (const auto& attribute : method->Attributes())
                if (const auto* command = attribute.As<RuntimeConsole::ConsoleCommand>()) {
                    EXPECT_EQ(command->commandContext, "Magic");
                    EXPECT_EQ(command->options, RuntimeConsole::ConsoleCommandOptions::None);
                    EXPECT_TRUE(method->IsStatic());
                    // Static and without parameters is what allows the tests to call Invoke with
                    // two empty arguments.
                    EXPECT_TRUE(method->Parameters().empty());
                    descriptions_[command->commandName] = command->commandDescription;
                    // The method pointers come from registry_, so the map must not be used after
                    // the fixture is gone.
                    commands[command->commandName] = method;
                }
        return commands;
    }

    std::shared_ptr<BoardEngine::MagicFlaskChoice> choice_ =
        std::make_shared<BoardEngine::MagicFlaskChoice>();
    ReflectionUtilities::TypeRegistry registry_;
    std::map<std::string, std::string> descriptions_;
};

TEST_F(MagicConsole, DeclaresTheThreeFlaskCommandsWithTheirDescriptions) {
    // Called for its side effect of filling descriptions_. The whole map is compared below, so an
    // additional command fails the test just as a missing one does.
    const auto commands = Commands();
    EXPECT_EQ(descriptions_, (std::map<std::string, std::string>{
                                 {"UseSuperMagicFlask", "Use super magic flask"},
                                 {"UseNormalMagicFlask", "Use normal magic flask"},
                                 {"UseDefaultMagicFlask", "Use default magic flask"},
                             }));
}

struct FlaskCase {
    const char* command;
    // Three states: true forces the super flask, false forces the normal one, and empty leaves the
    // decision to the event.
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

TEST_F(MagicConsole, EachCommandSetsTheChoiceTheSuperMagicEventSystemIsGiven) {
    const auto commands = Commands();
    // An empty optional does not equal true, so the default case starts from the super flask, as
    // the normal case does.
    for (const FlaskCase& c : kFlaskCases) {
        SCOPED_TRACE(c.command);
        // Start from the opposite choice so the command has something to change.
        if (c.override == true)
            choice_->SetUseNormalMagicFlask();
        else
            choice_->SetUseSuperMagicFlask();
        const auto it = commands.find(c.command);
        ASSERT_NE(it, commands.end());
        it->second->Invoke({}, {});
        // Compares optionals, so for the default command the choice has to be empty again; false
        // would not match.
        EXPECT_EQ(choice_->UseSuperMagicFlask(), c.override);
        const std::optional<bool> forced = choice_->UseSuperMagicFlask();
        // A forced value beats the event in both directions: true is active even with the inactive
        // event, and false stays inactive even with AlwaysOnEvent.
        EXPECT_EQ(BoardEngine::SuperMagicEventSystem(BoardEngine::InactiveSuperMagicEvent{}, forced)
                      .IsSuperMagicEventActive(),
                  c.activeWhenTheEventIsOff);
        EXPECT_EQ(BoardEngine::SuperMagicEventSystem(AlwaysOnEvent{}, forced).IsSuperMagicEventActive(),
                  c.activeWhenTheEventIsOn);
    }
}

// A choice the console was not given is no one's business: a command changes only its own.
TEST_F(MagicConsole, CommandsChangeOnlyTheChoiceTheConsoleWasGiven) {
    const auto commands = Commands();
    BoardEngine::MagicFlaskChoice other;
    commands.at("UseSuperMagicFlask")->Invoke({}, {});
    EXPECT_EQ(choice_->UseSuperMagicFlask(), true);
    EXPECT_EQ(other.UseSuperMagicFlask(), std::nullopt);
    EXPECT_EQ(BoardEngine::SuperMagicEventSystem(AlwaysOnEvent{}).IsSuperMagicEventActive(), true)
        << "a system given no forced flask reads the event alone";
    EXPECT_EQ(
        BoardEngine::SuperMagicEventSystem(BoardEngine::InactiveSuperMagicEvent{}).IsSuperMagicEventActive(),
        false);

    MagicConsoleCommands::InjectDependencies(nullptr);
    commands.at("UseNormalMagicFlask")->Invoke({}, {});
    // The normal command would have turned this to false had it still reached the earlier choice.
    EXPECT_EQ(choice_->UseSuperMagicFlask(), true) << "without a choice the commands change nothing";
}

} // namespace

} // namespace MagicConsoleCommandsTest
