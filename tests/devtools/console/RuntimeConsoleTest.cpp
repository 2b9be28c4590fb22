/*
 * Checks the path console commands take: markers on registered static methods are collected from a
 * type registry, handed to a console by a builder, and kept away from it outside development
 * builds. Collection is lazy, so what counts is when a sequence is enumerated, not when it is
 * made. The choice of console is tested both through the dependency container and by calling the
 * builders directly. Registries are local to a test, whereas the logger and the engine's scene
 * objects are shared, so the logger is put back after use and leftover overlays are removed before
 * a test looks for one.
 */
#include "base/build/DevelopmentBuild.h"
#include "base/logging/Log.h"
#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"
#include "core/fullscreen/FullScreenSystem.h"
#include "devtools/console/BaseCommandHandler.h"
#include "devtools/console/CommandCollector.h"
#include "devtools/console/ConsoleOverlay.h"
#include "devtools/console/DevelopmentConsole.h"
#include "devtools/console/NullRuntimeConsole.h"
#include "devtools/console/RuntimeConsoleSystemBuilder.h"
#include "devtools/console/TouchConsoleProSystemBuilder.h"
#include "platform/engine/core/GameObject.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace RuntimeConsoleTest {

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::RuntimeConsole;
using namespace KorvaneModules::ReflectionUtilities;
using Strings = std::vector<std::string>;

// Classes that declare commands the way packages do.
struct TimeScaleCommands {
    // The methods differ in what the collector has to tell apart: a parameter, no marker, two
    // markers, non-public access and an instance method. None is run here, so the bodies are
    // empty.
    static void Set(float) {}
    static void Reset() {}
    static void Hidden() {}
    static void Twice() {}
    static void Unmarked() {}
    void OnInstance() {}
};
// Carries a valid marker on a static method, so its absence from the results comes from the
// assembly it is registered in.
struct TestOnlyCommands {
    static void Run() {}
};
struct GameCommands {
    static void Level(int) {}
};

ConsoleCommand Command(const char* context, const char* name, const char* description = "",
                       ConsoleCommandOptions options = ConsoleCommandOptions::None) {
    return ConsoleCommand(context, name, description, options);
}

struct CommandCollectorTest : ::testing::Test {
    TypeRegistry registry;
    // The collector searches this registry anew for each enumeration, so types added after
    // construction are still seen. registry is declared first because members are initialised in
    // that order and the collector is given its address.
    CommandCollector collector{RuntimeAssembliesScannerFactory::Create(&registry), &registry};

    CommandCollectorTest() { RegisterRuntimeConsoleTypes(registry); }

    // Not called by the constructor: a test decides when the commands appear, which is how it can
    // look at the collector before and after.
    void RegisterCommands() {
        registry.Assembly("com.zarozudidado.timescale")
            .Class<TimeScaleCommands>("KorvaneModules.TimeScale.TimeScaleCommands")
            .StaticMethod("Set", &TimeScaleCommands::Set,
                          {.Parameters = {"timeScale"},
                           .Attributes = {Attr(Command(
                               "TimeScale", "Set",
                               "Sets the time scale, should be 0 or above. 1 is default timescale."))}})
            .StaticMethod("Reset", &TimeScaleCommands::Reset,
                          {.Attributes = {Attr(Command("TimeScale", "Reset"))}})
            .StaticMethod("Hidden", &TimeScaleCommands::Hidden,
                          {.Attributes = {Attr(Command("TimeScale", "Hidden"))}, .NonPublic = true})
            .StaticMethod(
                "Twice", &TimeScaleCommands::Twice,
                {.Attributes = {Attr(Command("A", "One")),
                                Attr(Command("B", "Two", "", ConsoleCommandOptions::CloseConsoleOnExecute))}})
            .StaticMethod("Unmarked", &TimeScaleCommands::Unmarked)
            .Method("OnInstance", &TimeScaleCommands::OnInstance,
                    {.Attributes = {Attr(Command("TimeScale", "OnInstance"))}});
        // A test assembly is not searched.
        registry.Assembly("com.zarozudidado.timescale.tests")
            .Class<TestOnlyCommands>("KorvaneModules.TimeScale.Tests.TestOnlyCommands")
            .StaticMethod("Run", &TestOnlyCommands::Run, {.Attributes = {Attr(Command("Tests", "Run"))}});
    }

    // Starts a new collection on each call and writes a command as "context/name on method", for
    // example "A/One on Twice". A command with no method would read "on nothing" instead of
    // crashing the test.
    Strings Names() {
        Strings names;
        for (const ConsoleCommand& command : collector.Collect()) {
            names.push_back(command.commandContext + "/" + command.commandName + " on " +
                            (command.methodInfo ? command.methodInfo->Name() : std::string("nothing")));
        }
        return names;
    }
};

TEST_F(CommandCollectorTest, YieldsEveryMarkerOfStaticRuntimeMethodsWithItsMethod) {
    EXPECT_TRUE(Names().empty());
    RegisterCommands();
    // Seven markers are declared and five come out: OnInstance is not static and Tests/Run sits in
    // a test assembly. Twice gives two commands with the same method, and the non-public Hidden is
    // included. The order is that of registration.
    EXPECT_EQ(Names(), (Strings{"TimeScale/Set on Set", "TimeScale/Reset on Reset",
                                "TimeScale/Hidden on Hidden", "A/One on Twice", "B/Two on Twice"}));

    const auto commands = collector.Collect().ToVector();
    EXPECT_EQ(commands[0].commandDescription,
              "Sets the time scale, should be 0 or above. 1 is default timescale.");
    EXPECT_EQ(commands[4].options, ConsoleCommandOptions::CloseConsoleOnExecute);
    EXPECT_EQ(commands[0].methodInfo->Parameters().at(0).Name, "timeScale");
    // The declaration itself keeps no method.
    const auto& declared = commands[1].methodInfo->Attributes();
    ASSERT_EQ(declared.size(), 1u);
    // Collecting sets the method on what it yields and must leave the registered marker as it was,
    // otherwise a search would change the registry's attributes as a side effect.
    EXPECT_EQ(declared[0].As<ConsoleCommand>()->methodInfo, nullptr);
}

TEST_F(CommandCollectorTest, EachEnumerationAsksTheScannerAgain) {
    // Taken while the registry holds no commands. The loop below still sees six, the five from
    // RegisterCommands and the one from Brisevale, so the scan runs when the sequence is
    // enumerated.
    const auto commands = collector.Collect();
    RegisterCommands();
    registry.Assembly("Brisevale")
        .Class<GameCommands>("GameCommands")
        .StaticMethod("Level", &GameCommands::Level,
                      {.Attributes = {Attr(Command("MainLevels", "SetMainLevelNumber"))}});
    std::vector<std::string> names;
    for (const ConsoleCommand& command : commands)
        names.push_back(command.commandName);
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(names.back(), "SetMainLevelNumber");
}

TEST_F(CommandCollectorTest, FindsTheFullScreenManagersCommand) {
    FullScreen::RegisterFullScreenTypes(registry);
    const auto commands = collector.Collect().ToVector();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].commandContext, "FullScreenManager");
    EXPECT_EQ(commands[0].commandName, "ChangeToSameScreen");
    EXPECT_TRUE(HasFlag(commands[0].options, ConsoleCommandOptions::CloseConsoleOnExecute));
    EXPECT_EQ(commands[0].methodInfo->DeclaringType()->Name(), "FullScreenConsoleCommands");
}

TEST(NullRuntimeConsoleTest, ListsNothingRunsNothingAndNeverEnumeratesTheCommands) {
    NullRuntimeConsole console;
    bool enumerated = false;
    // The source sets the flag when it is asked for its commands, so a console that merely stores
    // or drops the sequence leaves it false.
    console.RegisterCommands(Enumerable<ConsoleCommand>([&enumerated] {
        enumerated = true;
        return std::vector<ConsoleCommand>{Command("TimeScale", "Reset")};
    }));
    console.ExecuteCommand("TimeScale Reset", {"1"});
    console.Toggle();
    console.Close();
    EXPECT_FALSE(enumerated);
    EXPECT_TRUE(console.GetCommandNames().empty());
}

struct LevelCommandHandler : BaseCommandHandler {
    // The text is handed over as a callable that counts its own runs in built, so the test can
    // tell a skipped message from one that was built and thrown away.
    static void Say(int& built, std::string text) {
        Log([&] {
            ++built;
            return text;
        });
    }
};

struct Lines : KorvaneLogging::ITransport {
    void Log(KorvaneLogging::Level level, std::string_view category, const std::string& message,
             KorvaneLogging::LogContext) override {
        lines.push_back(std::to_string(static_cast<int>(level)) + " " + std::string(category) + " " +
                        message);
    }
    Strings lines;
};

TEST(BaseCommandHandlerTest, LogsAtInfoUnderTheTouchConsoleCategoryAndBuildsTheTextOnlyWhenWritten) {
    int built = 0;
    // The logger is global. A new one without transports replaces it, and the old one is kept to
    // be put back.
    auto previous = KorvaneLogging::Log::SetLogger(std::make_shared<KorvaneLogging::Logger>());
    LevelCommandHandler::Say(built, "unheard"); // no transport: nothing is written
    EXPECT_EQ(built, 0);

    auto lines = std::make_shared<Lines>();
    KorvaneLogging::Log::AddTransport(lines);
    LevelCommandHandler::Say(built, "Goto level number");
    // Restored before the checks, so later tests get the earlier logger back whatever these find.
    KorvaneLogging::Log::SetLogger(previous);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(lines->lines, Strings{std::to_string(static_cast<int>(KorvaneLogging::Level::Info)) +
                                    " TouchConsolePro Goto level number"});
}

struct Fade : TouchConsolePro::ICameraFade {
    void FadeOut() override { throw std::logic_error("not used by the build"); }
    void FadeIn() override { throw std::logic_error("not used by the build"); }
};
struct Input : TouchConsolePro::IInput {
    void EnableInput() override { throw std::logic_error("not used by the build"); }
    void DisableInput() override { throw std::logic_error("not used by the build"); }
};

TEST(ConsoleCompositionTest, TheComposedConsoleIsTheNullOneUnlessTheBuildIsForDevelopment) {
    TypeRegistry registry;
    DI::RegisterDITypes(registry);
    RegisterRuntimeConsoleTypes(registry);
    TouchConsolePro::RegisterTouchConsoleProTypes(registry);
    std::vector<const TypeInfo*> types;
    for (const char* assembly : {"com.zarozudidado.touch-console-pro", "com.zarozudidado.runtime-console"}) {
        const auto& own = registry.Assembly(assembly).Info()->Types();
        types.insert(types.end(), own.begin(), own.end());
    }
    DI::DIContainer container(types, std::nullopt, &registry);
    container.Configuration().ForAll().WhenInjecting<TouchConsolePro::ICameraFade>().UseObject(
        std::make_shared<Fade>());
    container.Configuration().ForAll().WhenInjecting<TouchConsolePro::IInput>().UseObject(
        std::make_shared<Input>());

    auto console = container.Resolver().Resolve<IRuntimeConsole>();
    ASSERT_TRUE(console);
    // Compared with the build flag rather than with a fixed value, so the test holds in both kinds
    // of build: exactly one of the two casts succeeds.
    EXPECT_EQ(std::dynamic_pointer_cast<NullRuntimeConsole>(console) != nullptr,
              !Brisevale::Build::IsDevelopmentBuild());
    EXPECT_EQ(std::dynamic_pointer_cast<TouchConsolePro::DevelopmentConsole>(console) != nullptr,
              Brisevale::Build::IsDevelopmentBuild());
    // The runtime-console entry point is built over that console.
    EXPECT_NO_THROW(container.Resolver().Resolve(registry.TypeOf<RuntimeConsoleSystemBuilder>()));
    // The same pointer as before: building the entry point must not lead to a second console, or
    // commands could be registered with one and looked up in another.
    EXPECT_EQ(container.Resolver().Resolve<IRuntimeConsole>(), console);
}

// Records what the runtime-console builder hands over.
struct RecordingConsole : NullRuntimeConsole {
    // Moves the sequence in without enumerating it, so a test can add commands between the build
    // and the first read.
    void RegisterCommands(Enumerable<ConsoleCommand> collected) override {
        registered = true;
        commands = std::move(collected);
    }
    bool registered = false;
    Enumerable<ConsoleCommand> commands;
};

TEST(ConsoleCompositionTest, OnlyADevelopmentBuildHandsTheConsoleTheCollectedCommandsAndCollectsLazily) {
    for (const bool development : {false, true}) {
        TypeRegistry registry;
        RegisterRuntimeConsoleTypes(registry);
        auto console = std::make_shared<RecordingConsole>();
        // The flag is passed in, so both cases are covered whatever the build. A fresh registry
        // per pass keeps the Brisevale command of the first from showing up in the second.
        RuntimeConsoleSystemBuilder builder(console, development, &registry);
        // Build returns an EmptySystem in both cases; what differs is the call to
        // RegisterCommands, made just for development.
        EXPECT_TRUE(std::dynamic_pointer_cast<RuntimeConsoleSystemBuilder::EmptySystem>(builder.Build()));
        EXPECT_EQ(console->registered, development);
        // Declared after the build, and still found: the console collects when it asks.
        registry.Assembly("Brisevale")
            .Class<GameCommands>("GameCommands")
            .StaticMethod("Level", &GameCommands::Level,
                          {.Attributes = {Attr(Command("MainLevels", "SetMainLevelNumber"))}});
        Strings names;
        for (const ConsoleCommand& command : console->commands)
            names.push_back(command.commandContext + " " + command.commandName + ": " +
                            command.commandDescription);
        // With the package's own command, registered by the build.
        EXPECT_EQ(names,
                  (development ? Strings{"Reflection ExecuteMethod: Executes the specified method. Enter "
                                         "\"null\" for namespace if class has none",
                                         "MainLevels SetMainLevelNumber: "}
                               : Strings{}));
    }
}

TEST(ConsoleCompositionTest, TheTouchConsoleBuilderMakesTheDevelopmentConsoleWithItsOverlayOnlyWhenAsked) {
    // Overlays that earlier compositions left.
    while (auto* left = Engine::GameObject::Find(TouchConsolePro::ConsoleOverlay::ObjectName))
        Engine::Object::DestroyImmediate(left);
    for (const bool development : {false, true}) {
        TouchConsolePro::TouchConsoleProSystemBuilder builder(std::make_shared<Fade>(),
                                                              std::make_shared<Input>(), development);
        auto system = std::dynamic_pointer_cast<TouchConsolePro::TouchConsoleProSystem>(builder.Build());
        ASSERT_TRUE(system);
        auto* overlay = Engine::GameObject::Find(TouchConsolePro::ConsoleOverlay::ObjectName);
        if (development) {
            const auto console =
                std::dynamic_pointer_cast<TouchConsolePro::DevelopmentConsole>(system->runtimeConsole);
            ASSERT_TRUE(console);
            ASSERT_NE(overlay, nullptr);
            // The overlay must point to the very console that the system holds, not to another of
            // the same type.
            EXPECT_EQ(overlay->GetComponent<TouchConsolePro::ConsoleOverlay>()->console, console);
            // Removed by hand, as the object belongs to the shared scene and a later search would
            // find it.
            Engine::Object::DestroyImmediate(overlay);
        } else {
            EXPECT_TRUE(std::dynamic_pointer_cast<NullRuntimeConsole>(system->runtimeConsole));
            EXPECT_EQ(overlay, nullptr);
        }
    }
}

} // namespace

} // namespace RuntimeConsoleTest
