/*
 * Checks how replacement ids for pieces travel from providers to a board. Providers list
 * overrides, a registry joins their lists in registration order, and the overriding system built
 * for a board takes a snapshot that later changes do not reach. Console commands and a testing
 * list feed two of the providers. Both keep their state in statics, so each test that touches them
 * must put them back to empty or the next one sees its leftovers.
 */
#include "board/rules/visual_overriding/VisualPieceOverriding.h"

#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/GameboardSession.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/rules/difficulty/DifficultyServices.h"
#include "core/console/ConsoleCommand.h"
#include "core/json/JsonText.h"
#include "devtools/console/CommandCollector.h"
#include "devtools/console/RuntimeConsoleSystemBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace VisualPieceOverridingTest {
namespace {

using namespace BoardEngine;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keeps order and duplicates, so expectations written as pairs also check the sequence in which
// overrides are listed.
Pairs AsPairs(const std::vector<VisualPieceIdOverride>& overrides) {
    Pairs pairs;
    for (const auto& entry : overrides)
        pairs.emplace_back(entry.PieceId, entry.OverrideId);
    return pairs;
}

// A provider with an unchanging list, for tests that need a source besides the console and the
// static testing list.
class FixedOverrides final : public IVisualPieceOverrideProvider {
public:
    explicit FixedOverrides(std::vector<VisualPieceIdOverride> overrides)
        : overrides_(std::move(overrides)) {}
    std::vector<VisualPieceIdOverride> GetAllOverrides() const override { return overrides_; }

private:
    std::vector<VisualPieceIdOverride> overrides_;
};

// Folds the result and the out parameter into one string. "none" means no override was found.
// "untouched" would mean the system reported success without writing the id, so that mistake
// cannot pass for a real value.
std::string OverrideOf(const IVisualPieceOverridingSystem& system, const std::string& pieceId) {
    std::string overrideId = "untouched";
    return system.TryGetOverride(pieceId, overrideId) ? overrideId : "none";
}

TEST(VisualPieceOverrideConsoleCommandsProvider, KeepsOneEntryPerPieceAndClearsOnlyWhatIsThere) {
    VisualPieceOverrideConsoleCommandsProvider provider;
    provider.SetOverride("n", "winter");
    provider.SetOverride("b", "gold");
    // Setting n again replaces its entry, and the new one goes to the end: n, b, n leaves b first
    // and n last.
    provider.SetOverride("n", "summer");
    EXPECT_EQ(AsPairs(provider.GetAllOverrides()), (Pairs{{"b", "gold"}, {"n", "summer"}}));
    // h was never set, so clearing it must leave the list as it was.
    provider.ClearOverride("h");
    EXPECT_EQ(AsPairs(provider.GetAllOverrides()), (Pairs{{"b", "gold"}, {"n", "summer"}}));
    provider.ClearOverride("b");
    EXPECT_EQ(AsPairs(provider.GetAllOverrides()), (Pairs{{"n", "summer"}}));
}

TEST(VisualPieceOverridingSystem, TheLaterProviderWinsAndTheBoardKeepsItsSnapshot) {
    VisualPieceOverriderProviderRegistry registry;
    // Registration order decides precedence: the fixed list goes in first, so the console provider
    // registered after it wins for the same piece.
    registry.Register(
        std::make_shared<FixedOverrides>(std::vector<VisualPieceIdOverride>{{"n", "winter"}, {"b", "gold"}}));
    auto console = std::make_shared<VisualPieceOverrideConsoleCommandsProvider>();
    registry.Register(console);
    // Set after the provider was registered and still listed below, so the registry asks its
    // providers on each call instead of copying their lists at registration.
    console->SetOverride("n", "summer");
    // The registry only joins the lists, and n appears twice. Choosing between the two is left to
    // the overriding system.
    EXPECT_EQ(AsPairs(registry.GetAllOverrides()), (Pairs{{"n", "winter"}, {"b", "gold"}, {"n", "summer"}}));

    const VisualPieceOverridingSystem board(registry);
    EXPECT_EQ(OverrideOf(board, "n"), "summer");
    EXPECT_EQ(OverrideOf(board, "b"), "gold");
    EXPECT_EQ(OverrideOf(board, "h"), "none"); // the default view

    console->ClearOverride("n");
    EXPECT_EQ(OverrideOf(board, "n"), "summer") << "a change waits for the next board";
    // A system built now no longer finds the console's entry for n, so the fixed provider's
    // "winter" shows through again.
    EXPECT_EQ(OverrideOf(VisualPieceOverridingSystem(registry), "n"), "winter");
}

TEST(VisualPieceOverridingTesting, TheStaticListKeepsOneEntryPerPieceAndReachesBoardsThroughItsProvider) {
    VisualPieceOverridingTesting::SetOverride("c", "blue");
    VisualPieceOverridingTesting::SetOverride("c", "green");
    std::string overrideId;
    EXPECT_TRUE(VisualPieceOverridingTesting::TryGetOverride("c", overrideId));
    EXPECT_EQ(overrideId, "green");
    EXPECT_TRUE(VisualPieceOverridingTesting::HasOverride("c"));
    EXPECT_EQ(OverrideOf(VisualPieceOverridingSystem(VisualPieceOverrideTestingProvider()), "c"), "green");
    // The second removal finds nothing and must be harmless. Removing c also matters for other
    // tests, because the list is static and outlives this one.
    VisualPieceOverridingTesting::RemoveOverride("c");
    VisualPieceOverridingTesting::RemoveOverride("c");
    EXPECT_FALSE(VisualPieceOverridingTesting::HasOverride("c"));
    EXPECT_FALSE(VisualPieceOverridingTesting::TryGetOverride("c", overrideId));
    // The failed lookup cleared the variable, which still held "green" from the successful one.
    // Callers cannot count on their old value surviving a miss.
    EXPECT_TRUE(overrideId.empty());
    EXPECT_TRUE(VisualPieceOverridingTesting::GetAllOverrides().empty());
}

// Supplies piece ids through IterateDefinitions alone. Get and Contains always report a miss, so
// code tested against this class must gather its ids by iterating.
class Definitions final : public IPieceDefinitionDatabase {
public:
    explicit Definitions(std::vector<std::string> ids) {
        for (auto& id : ids) {
            auto definition = std::make_shared<PieceDefinition>();
            definition->id = std::move(id);
            definitions_.push_back(std::move(definition));
        }
    }
    const IPieceDefinition* Get(const std::string&) const override { return nullptr; }
    // The pointers belong to definitions_ and stay valid only while this database lives.
    std::vector<const IPieceDefinition*> IterateDefinitions() const override {
        std::vector<const IPieceDefinition*> all;
        for (const auto& definition : definitions_)
            all.push_back(definition.get());
        return all;
    }
    bool Contains(const std::string&) const override { return false; }

private:
    std::vector<std::shared_ptr<PieceDefinition>> definitions_;
};

struct ConsoleCommandsTest : ::testing::Test {
    // The injected provider and database are static. GoogleTest runs TearDown even after a failed
    // ASSERT has left the test body early, so nothing injected here reaches a later test.
    void TearDown() override { VisualPieceOverridingConsoleCommands::InjectDependencies(nullptr, nullptr); }
};

TEST_F(ConsoleCommandsTest, CommandsReachTheInjectedProviderAndSuggestTheDatabasesIds) {
    VisualPieceOverridingConsoleCommands::InjectDependencies(nullptr, nullptr);
    VisualPieceOverridingConsoleCommands::SetOverride("n", "winter"); // logged, nothing to change
    // Without a database the suggestions are an empty list rather than an error.
    EXPECT_TRUE(VisualPieceOverridingConsoleCommands::GetPieceIds().empty());

    auto provider = std::make_shared<VisualPieceOverrideConsoleCommandsProvider>();
    VisualPieceOverridingConsoleCommands::InjectDependencies(
        provider, std::make_shared<Definitions>(std::vector<std::string>{"n", "b", "on"}));
    VisualPieceOverridingConsoleCommands::SetOverride("n", "winter");
    VisualPieceOverridingConsoleCommands::SetOverride("b", "gold");
    VisualPieceOverridingConsoleCommands::ClearOverride("b");
    EXPECT_EQ(AsPairs(provider->GetAllOverrides()), (Pairs{{"n", "winter"}}));
    // The ids come back in the order the database iterates them, not sorted.
    EXPECT_EQ(VisualPieceOverridingConsoleCommands::GetPieceIds(),
              (std::vector<std::string>{"n", "b", "on"}));
}

// The run hands the console the definitions its boards read, and the composer's provider stays.
TEST_F(ConsoleCommandsTest, TheRunsBoardAccessGivesTheSuggestionsItsOwnPieceIds) {
    TestSupport::ResourceRoot root("overriding-access", {"GameBoard/PieceDefinitions.json"});
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    VisualPieceOverridingSystemComposer composer;
    GameboardAccess access{GameboardSessionCollaborators{}};
    // Replaces only the database. The provider set up by the composer has to remain, which the
    // SetOverride further down confirms.
    VisualPieceOverridingConsoleCommands::InjectPieceDefinitionDatabase(access.PieceDefinitionDatabase());
    // The file is read a second time, independently of the board's loader, so the expected ids do
    // not come from the code under test.
    auto shipped =
        KorvaneModules::JSON::JsonText::Read(root.Folder().Read("GameBoard/PieceDefinitions.json"));
    ASSERT_TRUE(shipped && shipped->AsObject() != nullptr);
    std::vector<std::string> ids;
    for (const auto& definition : *shipped->AsObject()->Find("definitions")->AsArray())
        ids.push_back(*definition.AsObject()->Find("id")->AsString());
    // Guards the comparison below: two empty or cut-short lists would also be equal.
    ASSERT_GT(ids.size(), 50u);
    EXPECT_EQ(VisualPieceOverridingConsoleCommands::GetPieceIds(), ids);
    VisualPieceOverridingConsoleCommands::SetOverride("Crate", "winter");
    EXPECT_EQ(AsPairs(composer.visualPieceOverrideProvider->GetAllOverrides()), (Pairs{{"Crate", "winter"}}));
    VisualPieceOverridingConsoleCommands::ClearOverride("Crate");
}

TEST_F(ConsoleCommandsTest, TheConsoleFindsBothCommandsWithThePieceIdSuggestions) {
    using namespace KorvaneModules;
    // A local registry keeps the collector to the types registered here, so the exact list of
    // commands can be compared at the end.
    ReflectionUtilities::TypeRegistry registry;
    RuntimeConsole::RegisterRuntimeConsoleTypes(registry);
    RegisterVisualPieceOverridingConsoleTypes(registry);
    // Must happen before the attributes are examined, because GetOptions reads its suggestions
    // from the injected database.
    VisualPieceOverridingConsoleCommands::InjectDependencies(
        std::make_shared<VisualPieceOverrideConsoleCommandsProvider>(),
        std::make_shared<Definitions>(std::vector<std::string>{"n", "b"}));
    RuntimeConsole::CommandCollector collector(
        ReflectionUtilities::RuntimeAssembliesScannerFactory::Create(&registry), &registry);
    std::vector<std::string> found;
    for (const RuntimeConsole::ConsoleCommand& command : collector.Collect()) {
        found.push_back(command.commandContext + " " + command.commandName + ": " +
                        command.commandDescription);
        // Becomes true only if the command has an autocomplete attribute that is bound to pieceId
        // and returns the injected ids. Attributes of other kinds give null from As and are passed
        // over.
        bool suggests = false;
        for (const auto& attribute : command.methodInfo->Attributes())
            if (const auto* s = attribute.As<RuntimeConsole::AutoCompleteAttribute>())
                suggests =
                    s->parameterName == "pieceId" && s->GetOptions() == std::vector<std::string>{"n", "b"};
        EXPECT_TRUE(suggests) << command.commandName;
    }
    EXPECT_EQ(
        found,
        (std::vector<std::string>{
            "VisualPieceOverriding SetOverride: Sets a visual piece override for a given piece ID.",
            "VisualPieceOverriding ClearOverride: Clears a visual piece override for a given piece ID."}));
    VisualPieceOverridingConsoleCommands::InjectDependencies(nullptr, nullptr);
}

TEST(VisualPieceOverridingComposer, OffersOneRegistryWithTheConsoleAndTestingListsRegistered) {
    VisualPieceOverridingSystemComposer composer;
    // The registry is offered under two members that must be the same object. The cast brings the
    // first pointer to the provider interface so that the two addresses can be compared.
    EXPECT_EQ(
        dynamic_cast<IVisualPieceOverrideProvider*>(composer.visualPieceOverriderProviderRegistry.get()),
        composer.visualPieceOverrideProvider.get());
    EXPECT_TRUE(composer.visualPieceOverrideProvider->GetAllOverrides().empty())
        << "boards start without overrides";
    // No provider is injected in this test, so the command can only reach the one that the
    // composer installed.
    VisualPieceOverridingConsoleCommands::SetOverride("n", "winter");
    VisualPieceOverridingTesting::SetOverride("b", "gold");
    // Console entries come before testing entries, so for the same piece a board would take the
    // testing one.
    EXPECT_EQ(AsPairs(composer.visualPieceOverrideProvider->GetAllOverrides()),
              (Pairs{{"n", "winter"}, {"b", "gold"}}));
    VisualPieceOverridingTesting::RemoveOverride("b");
    // This is a plain TEST without the fixture's TearDown, so it has to clear both statics itself.
    VisualPieceOverridingConsoleCommands::InjectDependencies(nullptr, nullptr);
}

TEST(VisualPieceOverridingOnTheBoard, TheAssembledBoardSnapshotsTheProvidersOverrides) {
    TestSupport::ResourceRoot root("overriding-board", {"GameBoard/PieceDefinitions.json"});
    BoardCollaborators collaborators;
    collaborators.gameboardConfig = std::make_shared<GameboardConfig>();
    collaborators.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
    // Handed to the factory as a collaborator, which makes this a check of the board's assembly
    // and not just of the overriding system.
    collaborators.visualPieceOverrideProvider =
        std::make_shared<FixedOverrides>(std::vector<VisualPieceIdOverride>{{"n", "winter"}});
    BoardParams params;
    auto board = RuntimeGameBoardFactory::CreateEngine(1, &params, typeid(LevelAsset), collaborators);
    const auto* overriding = board->GetSystemFromInterfaceType<IVisualPieceOverridingSystem>();
    ASSERT_NE(overriding, nullptr);
    EXPECT_EQ(OverrideOf(*overriding, "n"), "winter");

    // Without a provider the board must still have the system, and it then answers that there is
    // no override.
    collaborators.visualPieceOverrideProvider.reset();
    auto bare = RuntimeGameBoardFactory::CreateEngine(1, &params, typeid(LevelAsset), collaborators);
    EXPECT_EQ(OverrideOf(*bare->GetSystemFromInterfaceType<IVisualPieceOverridingSystem>(), "n"), "none");
}

} // namespace
} // namespace VisualPieceOverridingTest
