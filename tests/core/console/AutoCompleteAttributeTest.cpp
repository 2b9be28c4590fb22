// A command parameter's completions: a fixed list as given, or a static method of a registered
// type looked up only when the options are asked for.
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace AutoCompleteAttributeTest {

namespace {

using namespace KorvaneModules::RuntimeConsole;
using namespace KorvaneModules::ReflectionUtilities;
using Strings = std::vector<std::string>;

// One usable source of options and three that each break one rule: GetWithLevel takes a parameter,
// GetCount returns no list of strings, and GetOwnIds needs an instance. The repeated "Crate" shows
// that duplicates are kept.
struct PieceCommands {
    static std::vector<std::string> GetPieceIds() { return {"Crate", "Jar", "Crate"}; }
    static std::vector<std::string> GetWithLevel(int) { return {}; }
    static int GetCount() { return 3; }
    std::vector<std::string> GetOwnIds() { return {"mine"}; }
};

struct AutoCompleteAttributeTest : ::testing::Test {
    AutoCompleteAttributeTest() {
        // Lookup goes by these registered names, and the error texts quote the registered type
        // name, so a change here must be matched in the expected messages. NonPublic makes
        // GetPieceIds private to the registry only; in C++ it is public.
        registry.Assembly("Brisevale")
            .Class<PieceCommands>("BoardEngine.PieceCommands")
            .StaticMethod("GetPieceIds", &PieceCommands::GetPieceIds, {.NonPublic = true})
            .StaticMethod("GetWithLevel", &PieceCommands::GetWithLevel)
            .StaticMethod("GetCount", &PieceCommands::GetCount)
            .Method("GetOwnIds", &PieceCommands::GetOwnIds);
    }
    TypeRegistry registry;
};

TEST_F(AutoCompleteAttributeTest, AFixedListIsOfferedAsGivenAndAMethodsListInItsOrder) {
    // "b" before "a" would come back swapped if the list were sorted.
    EXPECT_EQ(AutoCompleteAttribute("mode", Strings{"b", "a"}).GetOptions(), (Strings{"b", "a"}));
    const AutoCompleteAttribute fromMethod("pieceId", registry.TypeOf<PieceCommands>(), "GetPieceIds");
    EXPECT_EQ(fromMethod.parameterName, "pieceId");
    EXPECT_EQ(fromMethod.GetOptions(), (Strings{"Crate", "Jar", "Crate"}))
        << "a private static method counts";
}

TEST_F(AutoCompleteAttributeTest, AWrongMethodIsAnErrorWhenTheOptionsAreAskedForNotBefore) {
    struct Case {
        const char* method;
        const char* message;
    };
    // An instance method gives the same text as an absent one, because only static methods are
    // looked up.
    const Case cases[] = {
        {"Missing", "Method Missing not found in type BoardEngine.PieceCommands"},
        {"GetOwnIds", "Method GetOwnIds not found in type BoardEngine.PieceCommands"}, // not static
        {"GetCount", "Method GetCount in type BoardEngine.PieceCommands does not return IEnumerable<string>"},
        {"GetWithLevel", "Method GetWithLevel in type BoardEngine.PieceCommands must have no parameters"},
    };
    for (const Case& c : cases) {
        // The optional lets the attribute be built inside the no-throw check and still be alive
        // for GetOptions below.
        std::optional<AutoCompleteAttribute> attribute;
        ASSERT_NO_THROW(attribute.emplace("pieceId", registry.TypeOf<PieceCommands>(), c.method)) << c.method;
        try {
            attribute->GetOptions();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.method << " gave options";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

} // namespace

} // namespace AutoCompleteAttributeTest
