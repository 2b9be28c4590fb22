// "Reflection" "ExecuteMethod" over a registry of its own: which type and method it finds, how it
// runs them, and the messages it raises and logs.
#include "devtools/console/ReflectionCommands.h"

#include "base/reflection/TypeRegistry.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace ReflectionCommandsTest {

namespace {

using namespace KorvaneModules::RuntimeConsole;
using namespace KorvaneModules::ReflectionUtilities;
using Level = KorvaneModules::KorvaneLogging::Level;

namespace Tools {
// One method per outcome: an int result, no result, a string result, an overloaded name and a
// required parameter. The bodies are trivial because the tests look at the raised error and the
// log, not at side effects.
struct Cleaner {
    static int Zero() { return 0; }
    static void Nothing() {}
    static std::string Named() { return "cleaned"; }
    static void Twice(int) {}
    static void Twice() {}
    static void Takes(int) {}
};
// Registered below under the name "Cleaner", not "Other", so two registered types share a simple
// name and differ in namespace.
struct Other {
    static void Nothing() {}
};
// An instance method: each run is on a new object.
struct Counter {
    Counter() { ++made; }
    int Made() const { return made; }
    // Static, so the count outlives a registry and a test. FindsOneTypeAndOneMethodOrSaysWhy also
    // makes a Counter, which is why a test that compares numbers sets it to 0 first.
    static int made;
};
int Counter::made = 0;
// Registered with its int constructor alone, so no object can be made to call Run on, and the
// command has to stop with an error before it.
struct Held {
    explicit Held(int) {}
    void Run() {}
};
} // namespace Tools

struct ReflectionCommandsTest : ::testing::Test {
    ReflectionCommandsTest() {
        auto game = registry.Assembly("Brisevale");
        game.Class<Tools::Cleaner>("Game.Tools.Cleaner")
            .Static()
            .StaticMethod("Zero", &Tools::Cleaner::Zero)
            .StaticMethod("Nothing", &Tools::Cleaner::Nothing)
            .StaticMethod("Named", &Tools::Cleaner::Named, {.NonPublic = true})
            .StaticMethod("Twice", static_cast<void (*)(int)>(&Tools::Cleaner::Twice))
            .StaticMethod("Twice", static_cast<void (*)()>(&Tools::Cleaner::Twice))
            .StaticMethod("Takes", &Tools::Cleaner::Takes);
        // The same simple name in no namespace, in a package of its own.
        registry.Assembly("com.zarozudidado.tools")
            .Class<Tools::Other>("Cleaner")
            .StaticMethod("Nothing", &Tools::Other::Nothing);
        game.Class<Tools::Counter>("Counter").Constructor<>().Method("Made", &Tools::Counter::Made);
        game.Class<Tools::Held>("Game.Tools.Held").Constructor<int>().Method("Run", &Tools::Held::Run);
    }

    // The error raised, or nothing.
    std::optional<std::string> Run(const std::string& ns, const std::string& type,
                                   const std::string& method) {
        // Failure arrives as an exception. Turning its text into a value lets the tests compare
        // success and failure in the same way, with nullopt for a run that went through.
        try {
            ReflectionCommands::ExecuteMethodIn(&registry, ns, type, method);
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::nullopt;
    }

    TypeRegistry registry;
};

TEST_F(ReflectionCommandsTest, FindsOneTypeAndOneMethodOrSaysWhy) {
    struct Case {
        const char* ns;
        const char* type;
        const char* method;
        const char* error;
    };
    // An empty namespace and "null" are different searches. "" with "Cleaner" finds just the type
    // that has no namespace, whereas "null" sets no limit: it finds the single Counter, but with
    // "Cleaner" it meets both Cleaner and Game.Tools.Cleaner and reports more than one.
    const Case cases[] = {
        {"Game.Tools", "Cleaner", "Nothing", nullptr},
        {"", "Cleaner", "Nothing", nullptr}, // the one without a namespace
        {"null", "Counter", "Made", nullptr},
        {"null", "Cleaner", "Nothing", "Found more than one matching type"},
        {"game.tools", "Cleaner", "Nothing", "Found no matching types"}, // ordinal
        {"Game.Tools", "Sweeper", "Nothing", "Found no matching types"},
        {"Game.Tools", "Cleaner", "Missing", "Found no matching method"},
        {"Game.Tools", "Cleaner", "Twice", "Found ore than one matching method"},
        {"Game.Tools", "Cleaner", "Takes", "Method takes parameters, this is not supported"},
        {"Game.Tools", "Held", "Run", "Found no parameterless constructor for method's declaring type"},
    };
    for (const Case& c : cases) {
        const auto error = Run(c.ns, c.type, c.method);
        // The null check has to come first, as a std::string can't be made from a null pointer.
        if (c.error == nullptr) {
            EXPECT_EQ(error, std::nullopt) << c.ns << " " << c.type << " " << c.method;
        } else {
            EXPECT_EQ(error, std::optional<std::string>(c.error)) << c.ns << " " << c.type << " " << c.method;
        }
    }
}

TEST_F(ReflectionCommandsTest, LogsTheResultAtDebugAndNoResultAtInfo) {
    TestSupport::LogCapture log;
    ASSERT_EQ(Run("Game.Tools", "Cleaner", "Zero"), std::nullopt);
    // Named was registered as non-public, so this run also shows that such methods are found.
    ASSERT_EQ(Run("Game.Tools", "Cleaner", "Named"), std::nullopt);
    ASSERT_EQ(Run("Game.Tools", "Cleaner", "Nothing"), std::nullopt);
    // An assertion, not an expectation: with fewer than three lines the indexing below would run
    // past the end.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.LinesOf("Reflection"),
              (std::vector<std::string>{"Reflection: Result: 0", "Reflection: Result: cleaned",
                                        "Reflection: No result"}));
    EXPECT_EQ(log.Lines()[0].level, Level::Debug);
    EXPECT_EQ(log.Lines()[2].level, Level::Info);
}

TEST_F(ReflectionCommandsTest, AnInstanceMethodRunsOnAFreshObjectEachTime) {
    TestSupport::LogCapture log;
    Tools::Counter::made = 0;
    ASSERT_EQ(Run("", "Counter", "Made"), std::nullopt);
    ASSERT_EQ(Run("", "Counter", "Made"), std::nullopt);
    // Made returns the running count of constructions, so 1 then 2 means that a second object was
    // built; a reused one would log 1 twice.
    EXPECT_EQ(log.LinesOf("Reflection"),
              (std::vector<std::string>{"Reflection: Result: 1", "Reflection: Result: 2"}));
}

} // namespace

} // namespace ReflectionCommandsTest
