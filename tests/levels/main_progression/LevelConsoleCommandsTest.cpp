/*
 * Checks the console commands for level databases and main progression, first as declared in a
 * type registry and then as they behave when run. The command classes are called without an
 * instance and get what they work on through InjectDependencies, so a test injects before calling
 * and passes null pointers at the end to leave nothing behind for later tests. Effects are read
 * from the progression's index or from the captured info log.
 */
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "levels/abstractions/LevelAbstractionsSystem.h"
#include "levels/asset_databases/LevelAssetDatabaseConsoleTypes.h"
#include "levels/asset_databases/LevelDatabaseBundles.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "levels/main_progression/MainLevelsProgressionConsoleTypes.h"
#include "platform/system/Exceptions.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace LevelConsoleCommandsTest {
using namespace KorvaneModules;
using ReflectionUtilities::TypeRegistry;

// "method=context/name:description" for every console marker of the type.
std::vector<std::string> Declared(const TypeRegistry& registry, const std::string& fullName) {
    std::vector<std::string> declared;
    const auto* type = registry.FindByFullName(fullName);
    // An unregistered type gives an empty list, so the caller's comparison fails with a readable
    // difference instead of a null dereference.
    if (type == nullptr) return declared;
    // Entries follow the order in which the registry returns the methods, and the callers compare
    // whole vectors, so the order of declaration matters as well as the text.
    for (const auto* method : type->GetMethods(ReflectionUtilities::AllMembers)) {
        // Commands are invoked without an object, so a method that needs an instance could not be
        // run.
        EXPECT_TRUE(method->IsStatic()) << method->Name();
        // As gives null for an attribute of another kind, which is skipped. A method carrying two
        // markers would yield two entries.
        for (const auto& attribute : method->Attributes())
            if (const auto* command = attribute.As<RuntimeConsole::ConsoleCommand>())
                declared.push_back(method->Name() + "=" + command->commandContext + "/" +
                                   command->commandName + ":" + command->commandDescription);
    }
    return declared;
}

TEST(LevelConsoleCommandsTest, BothGroupsDeclareTheirCommandsWithTheirDescriptions) {
    TypeRegistry registry;
    LevelAssetDatabases::RegisterLevelAssetDatabaseConsoleTypes(registry);
    MainLevelsProgression::RegisterMainLevelsProgressionConsoleTypes(registry);
    EXPECT_EQ(Declared(registry, "KorvaneModules.LevelAssetDatabases.LevelAssetDatabaseConsoleCommands"),
              (std::vector<std::string>{
                  "ShowRevisionNumber=LevelAssetDatabase/ShowRevisionNumber:Show the revision number for the "
                  "correspondent level database id.",
                  "ShowRevisionNumberForMainDatabase=LevelAssetDatabase/"
                  "ShowRevisionNumberForMainDatabase:Show the revision number for main level "
                  "database.",
                  "HasDatabaseInCache=LevelAssetDatabase/HasDatabaseInCache:Show whether or not the database "
                  "is present in the cache.",
              }));
    EXPECT_EQ(Declared(registry, "KorvaneModules.MainLevelsProgression.MainLevelsProgressionCommandHandler"),
              (std::vector<std::string>{
                  "SetMainLevelNumber=MainLevels/SetMainLevelNumber:Goto main level number",
                  "PrintAvailableLevels=MainLevels/PrintAvailableLevels:Print the number of available levels",
              }));
}

// Ten levels, so the valid indices are 0 to 9. The progression needs just the count here, hence
// the null proxy.
class TenLevels : public LevelAbstractions::ILevelDatabase {
public:
    std::string Id() const override { return "main"; }
    std::int32_t NumAvailableLevels() const override { return 10; }
    std::shared_ptr<LevelAbstractions::ILevelProxy> GetProxy(std::int32_t) override { return nullptr; }
};

// Keeps the state in memory and returns it by reference, so the progression's writes land in it
// directly. Saving does nothing.
class Store : public MainLevelsProgression::IMainLevelsProgressionSettings {
public:
    MainLevelsProgression::MainLevelsProgressionState& GetSettings() override { return state; }
    void SaveLocalSettings() override {}
    MainLevelsProgression::MainLevelsProgressionState state;
};

TEST(LevelConsoleCommandsTest, TheDeclaredSetLevelCommandMovesTheInjectedProgression) {
    LevelAbstractions::LevelAbstractionsSystem abstractions;
    abstractions.levelDatabaseRegistry->Register(std::make_shared<TenLevels>());
    auto store = std::make_shared<Store>();
    MainLevelsProgression::MainLevelsProgressionSystem system(
        MainLevelsProgression::MainLevelsDatabaseId("main"), abstractions.levelDatabaseGetter, store);
    // The commands are static and reach the progression through these pointers, so this has to
    // come before the Invoke calls.
    MainLevelsProgression::MainLevelsProgressionCommandHandler::InjectDependencies(
        system.mainLevelsProgression, system.mainLevelsProgressor);

    TypeRegistry registry;
    MainLevelsProgression::RegisterMainLevelsProgressionConsoleTypes(registry);
    const auto* type =
        registry.FindByFullName("KorvaneModules.MainLevelsProgression.MainLevelsProgressionCommandHandler");
    ASSERT_NE(type, nullptr);
    // Stays null if no method has the name, and the assertion after the loop then stops the test
    // before the pointer is used.
    const ReflectionUtilities::MethodInfo* setLevel = nullptr;
    for (const auto* method : type->GetMethods(ReflectionUtilities::AllMembers))
        if (method->Name() == "SetMainLevelNumber") setLevel = method;
    ASSERT_NE(setLevel, nullptr);
    // The empty first argument stands for the missing instance of a static method. Level numbers
    // count from 1 and are clamped, so 999 becomes level 10, which is index 9.
    setLevel->Invoke({}, {registry.ToObject<std::int32_t>(999)});
    EXPECT_EQ(system.mainLevelsProgression->CurrentLevelIndex(), 9);
    // Within range the index is one less than the number: 4 gives 3.
    setLevel->Invoke({}, {registry.ToObject<std::int32_t>(4)});
    EXPECT_EQ(system.mainLevelsProgression->CurrentLevelIndex(), 3);
    // The system ends with this test, so the static pointers to its parts are cleared.
    MainLevelsProgression::MainLevelsProgressionCommandHandler::InjectDependencies(nullptr, nullptr);
}

// Reports revision 42 even when it is not loaded. A command that skipped the IsLoaded check would
// therefore print the number and fail the second case below.
class RevisionDatabase final : public LevelAssetDatabases::ILevelAssetDatabase {
public:
    explicit RevisionDatabase(bool loaded) : loaded_(loaded) {}
    std::string Id() const override { return "main"; }
    std::int32_t NumAvailable() const override { return 0; }
    std::int32_t GetRevision() const override { return 42; }
    std::string GetAssetBundleName() const override { return ""; }
    bool IsLoaded() const override { return loaded_; }
    std::shared_ptr<LevelAssetDatabases::ILevelAssetProxy> Get(std::int32_t, const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<LevelAssetDatabases::LevelAssetDatabaseMetaData> MetaData() const override {
        return nullptr;
    }

private:
    bool loaded_;
};

// Knows "main" only, as the game's getter does; any other id throws as the game's does.
class MainOnly final : public LevelAssetDatabases::ILevelAssetDatabaseGetter {
public:
    explicit MainOnly(bool loaded) : database_(std::make_shared<RevisionDatabase>(loaded)) {}
    std::shared_ptr<LevelAssetDatabases::ILevelAssetDatabase> Get(const std::string& id) override {
        if (id != "main") throw System::KeyNotFoundException("No level database found with id: " + id);
        return database_;
    }

private:
    std::shared_ptr<RevisionDatabase> database_;
};

// The console shows info and above, so every answer is at least info.
TEST(LevelConsoleCommandsTest, TheRevisionCommandsAnswerWithTheNumberOrSayThereIsNoDatabase) {
    using Commands = LevelAssetDatabases::LevelAssetDatabaseConsoleCommands;
    using Level = TestSupport::LogCapture::Level;
    struct Case {
        std::shared_ptr<LevelAssetDatabases::ILevelAssetDatabaseGetter> getter;
        std::string id, answer;
    };
    // The rows cover a loaded database, one that is not loaded, a getter that throws for an
    // unknown id, and no getter. The last three must end in the same kind of message, with no
    // exception leaving the command.
    const Case cases[] = {
        {std::make_shared<MainOnly>(true), "main", "Revision number for database main: 42"},
        {std::make_shared<MainOnly>(false), "main", "No main level database loaded"},
        {std::make_shared<MainOnly>(true), "extra", "No extra level database loaded"},
        {nullptr, "main", "No main level database loaded"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the messages of earlier cases out of the comparison.
        TestSupport::LogCapture log(Level::Info);
        Commands::InjectDependencies(c.getter, nullptr);
        // The main database has a command of its own without an argument, so only the "extra" row
        // goes through the one that takes an id.
        if (c.id == "main")
            Commands::ShowRevisionNumberForMainDatabase();
        else
            Commands::ShowRevisionNumber(c.id);
        EXPECT_EQ(log.Messages(Level::Info), (std::vector<std::string>{c.answer})) << c.id;
    }
    TestSupport::LogCapture log(Level::Info);
    // The second dependency was null in each injection above, so the command has nothing to look
    // in and must say so instead of failing.
    Commands::HasDatabaseInCache("main");
    EXPECT_EQ(log.Messages(Level::Info), (std::vector<std::string>{"No level database bundles loaded"}));
    Commands::InjectDependencies(nullptr, nullptr);
}

} // namespace LevelConsoleCommandsTest
