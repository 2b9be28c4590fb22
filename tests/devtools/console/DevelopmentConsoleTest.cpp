// The development build's console over a registry of its own: typed lines run their command with
// parsed arguments or show why not, words complete, the hooks dim and block the game while it is
// open, and the overlay takes F1, typing, Tab, Return, Up and Escape in a headless frame loop.
#include "devtools/console/DevelopmentConsole.h"

#include "base/logging/Log.h"
#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "devtools/console/CommandCollector.h"
#include "devtools/console/ConsoleOverlay.h"
#include "devtools/console/RuntimeConsoleSystemBuilder.h"
#include "devtools/console/TouchConsoleProSystemBuilder.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace DevelopmentConsoleTest {

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::RuntimeConsole;
using namespace KorvaneModules::ReflectionUtilities;
using TouchConsolePro::DevelopmentConsole;
using Strings = std::vector<std::string>;

// Registered without console names, so a parameter of this type cannot be typed in the console.
enum class Language { En, De };
// The gap between 0 and 3 gives the tests a number, 2, that lies in the range but names no value.
enum class Tone { Soft = 0, Loud = 3 };

// The command targets. They are static functions, so what they did is kept in static fields: the
// pace commands change scale, and the other recording ones append to ran. Both fields survive from
// test to test, which is why the fixture resets them.
struct Commands {
    static inline float scale = 1.0f;
    static inline std::vector<std::string> ran;
    static void SetScale(float s) { scale = s; }
    static void Reset() { scale = 1.0f; }
    // Returns a value, so the console prints it after "= " instead of "done"; at the default 1 the
    // answer is False.
    static bool IsFast() { return scale > 1.0f; }
    static void Jump(int level, bool fast) {
        ran.push_back("Jump " + std::to_string(level) + (fast ? " fast" : ""));
    }
    static void Say(std::string text) { ran.push_back("Say " + text); }
    static void Fail() { throw System::InvalidOperationException("The board is not loaded"); }
    static void Open() { ran.push_back("Open"); }
    // Records its call so that a refused argument can be seen to stop the command before it runs.
    static void SetLanguage(Language) { ran.push_back("SetLanguage"); }
    static void SetTone(Tone tone) { ran.push_back("Tone " + std::to_string(static_cast<int>(tone))); }
    static void Pick(std::string mode) { ran.push_back("Pick " + mode); }
    // "fast" is also the start of "faster", which lets completion stop at a shared beginning: from
    // fa to fast, with no blank added.
    static std::vector<std::string> Modes() { return {"fast", "faster", "slow"}; }
    // Its options attribute names a method, Missing, that is not registered.
    static void Broken(std::string) {}
    // What development commands do to answer: a line of the game's log below Info, a line of the
    // engine's log.
    static void Whisper() {
        KorvaneLogging::Log::Debug(KorvaneLogging::NamedLogCategory("LevelAssetDatabase"),
                                   [] { return std::string("Revision number for database main: 7"); });
    }
    // Goes through the engine's log, so the answer has no category in brackets, unlike Whisper's.
    static void Print() { Engine::Debug::Log("Tournament ID: t-1"); }
};

// One object takes both roles and writes to one list, so the order between fading and input can be
// checked.
struct Hooks : TouchConsolePro::ICameraFade, TouchConsolePro::IInput {
    void FadeOut() override { calls.push_back("FadeOut"); }
    void FadeIn() override { calls.push_back("FadeIn"); }
    void EnableInput() override { calls.push_back("EnableInput"); }
    void DisableInput() override { calls.push_back("DisableInput"); }
    Strings calls;
};

ConsoleCommand Command(const char* context, const char* name, const char* description = "",
                       ConsoleCommandOptions options = ConsoleCommandOptions::None) {
    return ConsoleCommand(context, name, description, options);
}

struct DevelopmentConsoleTest : ::testing::Test {
    // Builds the whole registry first and collects the commands last, since the collector reads
    // what is registered at that point. The order of the StaticMethod calls is the order in which
    // commands, and so contexts, are listed later.
    DevelopmentConsoleTest() {
        Commands::scale = 1.0f;
        Commands::ran.clear();
        RegisterRuntimeConsoleTypes(registry);
        registry.Assembly("Brisevale").Enum<Language>("Game.Language");
        // The attribute pairs names with values, and it is what separates Tone from Language when
        // an argument is parsed.
        registry.Assembly("Brisevale")
            .Enum<Tone>("Game.Tone")
            .Attribute(ConsoleEnumNames::Of<Tone>({{"Soft", Tone::Soft}, {"Loud", Tone::Loud}}));
        // Taken before the class is registered because the AutoComplete attributes inside that
        // registration need the type that holds the options method.
        const TypeInfo* declaring = registry.TypeOf<Commands>();
        // The parameter names show up in the console's texts, as in TimeScale Set(timeScale), and
        // the AutoComplete attributes refer to them. Modes carries no command attribute and is
        // marked non-public, so it supplies options without being a command.
        registry.Assembly("Brisevale")
            .Class<Commands>("Game.Commands")
            .Static()
            .StaticMethod("SetScale", &Commands::SetScale,
                          {.Parameters = {"timeScale"},
                           .Attributes = {Attr(Command("TimeScale", "Set", "Sets the pace"))}})
            .StaticMethod("Reset", &Commands::Reset, {.Attributes = {Attr(Command("TimeScale", "Reset"))}})
            .StaticMethod("IsFast", &Commands::IsFast, {.Attributes = {Attr(Command("TimeScale", "IsFast"))}})
            .StaticMethod("Jump", &Commands::Jump,
                          {.Parameters = {"level", "fast"}, .Attributes = {Attr(Command("Level", "Jump"))}})
            .StaticMethod("Say", &Commands::Say,
                          {.Parameters = {"text"}, .Attributes = {Attr(Command("Chat", "Say"))}})
            .StaticMethod("Fail", &Commands::Fail, {.Attributes = {Attr(Command("Board", "Fail"))}})
            .StaticMethod("Open", &Commands::Open,
                          {.Attributes = {Attr(
                               Command("Board", "Open", "", ConsoleCommandOptions::CloseConsoleOnExecute))}})
            .StaticMethod("SetLanguage", &Commands::SetLanguage,
                          {.Parameters = {"languageCode"},
                           .Attributes = {Attr(Command("Localization", "SetLanguage"))}})
            .StaticMethod("SetTone", &Commands::SetTone,
                          {.Parameters = {"tone"}, .Attributes = {Attr(Command("Sound", "Tone"))}})
            .StaticMethod("Pick", &Commands::Pick,
                          {.Parameters = {"mode"},
                           .Attributes = {Attr(Command("Modes", "Pick")),
                                          Attr(AutoCompleteAttribute("mode", declaring, "Modes"))}})
            .StaticMethod("Broken", &Commands::Broken,
                          {.Parameters = {"id"},
                           .Attributes = {Attr(Command("Modes", "Broken")),
                                          Attr(AutoCompleteAttribute("id", declaring, "Missing"))}})
            .StaticMethod("Whisper", &Commands::Whisper, {.Attributes = {Attr(Command("Logs", "Whisper"))}})
            .StaticMethod("Print", &Commands::Print, {.Attributes = {Attr(Command("Logs", "Print"))}})
            .StaticMethod("Modes", &Commands::Modes, {.NonPublic = true});
        console->RegisterCommands(
            CommandCollector(RuntimeAssembliesScannerFactory::Create(&registry), &registry).Collect());
    }

    std::string LastOutput() const {
        const auto output = console->Output();
        return output.empty() ? std::string() : output.back().text;
    }

    TypeRegistry registry;
    // Declared before the console, whose initialiser takes this object twice, as camera fade and
    // as input.
    std::shared_ptr<Hooks> hooks = std::make_shared<Hooks>();
    std::shared_ptr<DevelopmentConsole> console = std::make_shared<DevelopmentConsole>(hooks, hooks);
};

TEST_F(DevelopmentConsoleTest, ATypedLineRunsWithItsArgumentsParsedOrShowsWhyAndRunsNothing) {
    struct Case {
        const char* line;
        const char* ran;   // what the commands recorded, or the scale
        const char* shown; // the console's last line
    };
    // Names match in any case and a dot works like a blank. Chat Say takes the rest of the line,
    // so hello there needs no quotes; quotes keep double blanks. 12.5 is refused for an Int32
    // rather than cut to 12. On a refused argument the command does not run, which leaves scale at
    // 1 and ran empty.
    const Case cases[] = {
        {"TimeScale Set 2", "scale 2", "TimeScale Set(timeScale): done"},
        {"timescale set 0.5", "scale 0.5", "TimeScale Set(timeScale): done"},
        {"TimeScale.Set 3", "scale 3", "TimeScale Set(timeScale): done"},
        {"TimeScale IsFast", "scale 1", "= False"},
        {"Level Jump 12 true", "Jump 12 fast", "Level Jump(level, fast): done"},
        {"Chat Say hello there", "Say hello there", "Chat Say(text): done"},
        {"Chat Say \"two  blanks\"", "Say two  blanks", "Chat Say(text): done"},
        {"TimeScale Set", "scale 1",
         "TimeScale Set failed: TimeScale Set(timeScale) takes 1 argument, 0 given"},
        {"TimeScale Set fast", "scale 1",
         "TimeScale Set fast failed: TimeScale Set(timeScale): \"fast\" is not a Single (timeScale)"},
        {"TimeScale Set inf", "scale 1",
         "TimeScale Set inf failed: TimeScale Set(timeScale): \"inf\" is not a Single (timeScale)"},
        {"Level Jump 12.5 true", "",
         "Level Jump 12.5 true failed: Level Jump(level, fast): \"12.5\" is not a Int32 (level)"},
        {"Level Jump 3 maybe", "",
         "Level Jump 3 maybe failed: Level Jump(level, fast): \"maybe\" is not a Boolean (fast)"},
        {"Nope Nothing", "", "Nope Nothing failed: Unknown command \"Nope Nothing\""},
        {"Localization SetLanguage en", "",
         "Localization SetLanguage en failed: Localization SetLanguage(languageCode): a Language "
         "(languageCode) cannot be typed in the console"},
        {"Board Fail", "", "Board Fail failed: The board is not loaded"},
        // An enum that carries its console names takes a name in any case or a value's number.
        {"Sound Tone loud", "Tone 3", "Sound Tone(tone): done"},
        {"Sound Tone 0", "Tone 0", "Sound Tone(tone): done"},
        {"Sound Tone 2", "", "Sound Tone 2 failed: Sound Tone(tone): \"2\" is not a Tone (tone)"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so a command that did not run cannot pass on the trace of the row
        // before.
        Commands::scale = 1.0f;
        Commands::ran.clear();
        TestSupport::LogCapture log;
        console->Submit(c.line);
        // rfind with position 0 tests for a prefix. Rows that start with "scale " are compared
        // with the current scale, such as scale 0.5; the others with the last recorded call, or
        // with an empty string if there is none.
        const std::string ran = std::string(c.ran).rfind("scale ", 0) == 0
                                    ? "scale " + System::Format("{0}", Commands::scale)
                                    : (Commands::ran.empty() ? std::string() : Commands::ran.back());
        EXPECT_EQ(ran, c.ran) << c.line;
        EXPECT_EQ(LastOutput(), c.shown) << c.line;
        // A failure is logged once, at Error under the console's category.
        const bool failed = std::string(c.shown).find(" failed: ") != std::string::npos;
        // An exact list, so a success must log nothing in this category and a failure must not log
        // twice.
        EXPECT_EQ(log.LinesOf("TouchConsolePro"),
                  failed ? Strings{std::string("TouchConsolePro: ") + c.shown} : Strings{})
            << c.line;
    }
    // Failed lines are kept in the history as well. The rows all differ, so this says nothing
    // about repeated lines.
    EXPECT_EQ(console->History().size(), std::size(cases));
}

TEST_F(DevelopmentConsoleTest, ExecuteCommandRaisesForAnUnknownCommandAndPassesTheCommandsError) {
    // Unlike Submit, this takes the name and the arguments apart and throws instead of printing.
    // An unknown name and an unreadable argument both raise ArgumentException, while the command's
    // own exception comes through with its type.
    console->ExecuteCommand("TimeScale Set", {"4"});
    EXPECT_EQ(Commands::scale, 4.0f);
    EXPECT_THROW(console->ExecuteCommand("TimeScale Nope", {}), System::ArgumentException);
    EXPECT_THROW(console->ExecuteCommand("TimeScale Set", {"x"}), System::ArgumentException);
    EXPECT_THROW(console->ExecuteCommand("Board.Fail", {}), System::InvalidOperationException);
    // Registration order, with Modes absent because it has no command attribute.
    EXPECT_EQ(console->GetCommandNames(),
              (Strings{"TimeScale Set", "TimeScale Reset", "TimeScale IsFast", "Level Jump", "Chat Say",
                       "Board Fail", "Board Open", "Localization SetLanguage", "Sound Tone", "Modes Pick",
                       "Modes Broken", "Logs Whisper", "Logs Print"}));
}

TEST_F(DevelopmentConsoleTest, CompletesTheWordUnderTheEndFromContextsNamesAndParameterOptions) {
    struct Case {
        const char* line;
        Strings candidates;
        const char* completed;
    };
    // A single match is completed and followed by a blank, as ti becomes "TimeScale ". Several
    // matches extend the word to what they share, and with nothing shared or no match the line
    // stays as typed. An int offers no candidates, a bool offers true and false, and the open
    // quote offers none.
    const Case cases[] = {
        {"", {"TimeScale", "Level", "Chat", "Board", "Localization", "Sound", "Modes", "Logs"}, ""},
        {"ti", {"TimeScale"}, "TimeScale "},
        {"TimeScale ", {"Set", "Reset", "IsFast"}, "TimeScale "},
        {"TimeScale r", {"Reset"}, "TimeScale Reset "},
        {"Modes Pick ", {"fast", "faster", "slow"}, "Modes Pick "},
        {"Modes Pick fa", {"fast", "faster"}, "Modes Pick fast"},
        {"Level Jump 3 ", {"true", "false"}, "Level Jump 3 "},
        {"Sound Tone ", {"Soft", "Loud"}, "Sound Tone "},
        {"Level Jump ", {}, "Level Jump "},
        {"Nope ", {}, "Nope "},
        {"Chat Say \"a b", {}, "Chat Say \"a b"},
    };
    for (const Case& c : cases) {
        const auto completion = console->Complete(c.line);
        EXPECT_EQ(completion.candidates, c.candidates) << c.line;
        EXPECT_EQ(completion.line, c.completed) << c.line;
        EXPECT_FALSE(completion.error) << c.line;
    }
}

TEST_F(DevelopmentConsoleTest, AFailingOptionsMethodIsShownAndLoggedWhenAskedForOnly) {
    TestSupport::LogCapture log;
    // With false the error is returned but not logged; the default, used below, logs it once.
    const auto quiet = console->Complete("Modes Broken ", false);
    EXPECT_EQ(quiet.error, std::optional<std::string>("Method Missing not found in type Game.Commands"));
    EXPECT_TRUE(log.Lines().empty());
    const auto asked = console->Complete("Modes Broken ");
    EXPECT_TRUE(asked.candidates.empty());
    EXPECT_EQ(asked.line, "Modes Broken ");
    EXPECT_EQ(log.Errors(), Strings{"Completing id failed: Method Missing not found in type Game.Commands"});
}

TEST_F(DevelopmentConsoleTest, OpeningDimsAndBlocksTheGameAndACommandThatAsksClosesIt) {
    EXPECT_FALSE(console->IsOpen());
    console->Close();
    EXPECT_TRUE(hooks->calls.empty()) << "closing a closed console does nothing";
    console->Toggle();
    EXPECT_TRUE(console->IsOpen());
    // Fade first, then input; closing undoes them in reverse, as the longer list below shows.
    EXPECT_EQ(hooks->calls, (Strings{"FadeOut", "DisableInput"}));
    // Reset has no CloseConsoleOnExecute option, so the console stays open; Board Open carries it.
    EXPECT_TRUE(console->Submit("TimeScale Reset"));
    EXPECT_TRUE(console->IsOpen());
    EXPECT_TRUE(console->Submit("Board Open"));
    EXPECT_FALSE(console->IsOpen());
    EXPECT_EQ(hooks->calls, (Strings{"FadeOut", "DisableInput", "EnableInput", "FadeIn"}));
    console->Toggle();
    console->Toggle();
    EXPECT_FALSE(console->IsOpen());
}

TEST_F(DevelopmentConsoleTest, KeepsTheLastLinesAndTheLogFromInfoUpOnce) {
    for (std::size_t i = 0; i < DevelopmentConsole::MaxOutputLines + 5; ++i)
        console->Print(KorvaneLogging::Level::Info, "line " + std::to_string(i));
    const auto output = console->Output();
    ASSERT_EQ(output.size(), DevelopmentConsole::MaxOutputLines);
    EXPECT_EQ(output.front().text, "line 5");

    TestSupport::LogCapture log;
    TouchConsolePro::ConsoleLogTransport::Attach(console);
    TouchConsolePro::ConsoleLogTransport::Attach(console); // one transport however often
    const KorvaneLogging::NamedLogCategory category("UserSupport");
    KorvaneLogging::Log::Info(category, [] { return std::string("[USS] Message submitted successfully."); });
    // Sent after the Info line: if Debug came through, it would be the last output.
    KorvaneLogging::Log::Debug(category, [] { return std::string("unseen"); });
    EXPECT_EQ(LastOutput(), "[UserSupport] [USS] Message submitted successfully.");
    console->Submit("Board Fail");
    const auto after = console->Output();
    // The typed line is echoed with "> " and the error follows it directly. If the transport also
    // fed the console's own log line back, the echo would not be second from last.
    EXPECT_EQ(after[after.size() - 2].text, "> Board Fail");
    EXPECT_EQ(after.back().text, "Board Fail failed: The board is not loaded")
        << "its own error is not echoed";
    EXPECT_EQ(after.back().level, KorvaneLogging::Level::Error);
}

// Every command answers where it was typed: what it logs, at any level and through either log, or
// that it is done. The log's own level comes back after it.
TEST_F(DevelopmentConsoleTest, ACommandAnswersWithWhatItLogsOrThatItIsDone) {
    TestSupport::LogCapture log(KorvaneLogging::Level::Info);
    TouchConsolePro::ConsoleLogTransport::Attach(console);
    // Whisper logs at Debug, so the console has to let lower levels through while a command runs;
    // this value is compared afterwards to see that the change is undone.
    const auto level = KorvaneLogging::Log::GetLogger().LogLevel();
    struct Case {
        const char* line;
        const char* answer;
    };
    // A logged line takes the place of "done", and so does a returned value. Reset logs and
    // returns nothing, so it gets "done".
    for (const Case& c :
         {Case{"Logs Whisper", "[LevelAssetDatabase] Revision number for database main: 7"},
          Case{"Logs Print", "Tournament ID: t-1"}, Case{"TimeScale Reset", "TimeScale Reset: done"},
          Case{"TimeScale IsFast", "= False"}}) {
        EXPECT_TRUE(console->Submit(c.line)) << c.line;
        EXPECT_EQ(LastOutput(), c.answer) << c.line;
    }
    EXPECT_EQ(KorvaneLogging::Log::GetLogger().LogLevel(), level);
    KorvaneLogging::Log::Debug(KorvaneLogging::NamedLogCategory("LevelAssetDatabase"),
                               [] { return std::string("unseen"); });
    EXPECT_EQ(LastOutput(), "= False") << "a line below Info between commands stays out";
}

// The overlay in a headless frame loop, fed as the window feeds it.
struct ConsoleOverlayTest : DevelopmentConsoleTest {
    ConsoleOverlayTest() { overlay = TouchConsolePro::ConsoleOverlay::Create(console); }
    // The destructor body runs before the members go, so the overlay is destroyed while the player
    // and the console still exist.
    ~ConsoleOverlayTest() override { Engine::Object::DestroyImmediate(overlay->gameObject()); }
    // A key pressed in one frame and released in the next.
    void Press(Engine::KeyCode key) {
        Engine::Input::QueueKey(key, true);
        Frame();
        Engine::Input::QueueKey(key, false);
        Frame();
    }
    void Type(const std::string& text) {
        Engine::Input::QueueText(text);
        Frame();
    }
    void Frame() { player.Step(0.016); }

    Engine::Player player;
    TouchConsolePro::ConsoleOverlay* overlay = nullptr;
};

TEST_F(ConsoleOverlayTest, F1OpensItTypingRunsCompletesRecallsAndEscapeCloses) {
    Frame();
    EXPECT_FALSE(overlay->IsShown());
    Press(Engine::KeyCode::F1);
    ASSERT_TRUE(overlay->IsShown());
    EXPECT_TRUE(console->IsOpen());
    // With an empty line the list has one row for each context; once a context is typed, its
    // commands get a row each, with a description where there is one.
    EXPECT_NE(overlay->CommandListText().find("TimeScale: Set(timeScale) Reset IsFast\n"), std::string::npos);

    Type("ti");
    EXPECT_EQ(overlay->Line(), "ti");
    EXPECT_EQ(overlay->Candidates(), Strings{"TimeScale"});
    Press(Engine::KeyCode::Tab);
    EXPECT_EQ(overlay->Line(), "TimeScale ");
    EXPECT_EQ(overlay->CommandListText(),
              "TimeScale:\n  Set(timeScale) - Sets the pace\n  Reset\n  IsFast\n");
    // Tab left a blank after the context, so this makes the line TimeScale Set 2.
    Type("Set 2");
    Press(Engine::KeyCode::Return);
    EXPECT_EQ(Commands::scale, 2.0f);
    EXPECT_EQ(overlay->Line(), "");
    EXPECT_TRUE(overlay->IsShown()) << "the console stays open for the next line";

    Type("Nope");
    Press(Engine::KeyCode::Return);
    EXPECT_EQ(overlay->OutputTexts().back(), "Nope failed: Unknown command \"Nope\"");
    // History goes from newest to oldest: Up gives Nope, Up again TimeScale Set 2, and Down
    // returns to Nope. The failed line is in it too.
    Press(Engine::KeyCode::UpArrow);
    EXPECT_EQ(overlay->Line(), "Nope");
    Press(Engine::KeyCode::UpArrow);
    EXPECT_EQ(overlay->Line(), "TimeScale Set 2");
    Press(Engine::KeyCode::DownArrow);
    EXPECT_EQ(overlay->Line(), "Nope");

    Press(Engine::KeyCode::Escape);
    EXPECT_FALSE(console->IsOpen());
    EXPECT_FALSE(overlay->IsShown());
    EXPECT_EQ(hooks->calls, (Strings{"FadeOut", "DisableInput", "EnableInput", "FadeIn"}));
    Press(Engine::KeyCode::F1);
    EXPECT_TRUE(overlay->IsShown());
    // Nope was still on the line at Escape, so it must have been cleared in between.
    EXPECT_EQ(overlay->Line(), "") << "opened on an empty line";
    Press(Engine::KeyCode::F1);
    EXPECT_FALSE(overlay->IsShown());
}

} // namespace

} // namespace DevelopmentConsoleTest
