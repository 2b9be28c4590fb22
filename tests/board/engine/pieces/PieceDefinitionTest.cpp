#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/rules/power/RocketHead.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/BoardTestHarness.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace PieceDefinitionTest {

namespace {

using namespace BoardEngine;

class IMarker {
public:
    virtual ~IMarker() = default;
};
class MarkerA final : public PieceComponent, public IMarker {};
class MarkerB final : public PieceComponent, public IMarker {};

TEST(PieceDefinitionTest, ComponentsAreFoundByClassBaseAndInterfaceButNeverByPieceComponent) {
    PieceDefinition definition;
    auto health = std::make_shared<Health>();
    definition.AddComponent(health);
    EXPECT_EQ(definition.GetComponent<Health>(), health.get());
    EXPECT_EQ(definition.FindComponentImplementing<IHealth>(), health.get());
    EXPECT_EQ(definition.GetComponent(typeid(PieceComponentOf<HealthState>)), health.get());
    EXPECT_EQ(definition.GetComponent(typeid(Health)), health.get());
    EXPECT_FALSE(definition.HasComponent<PieceComponent>());
    EXPECT_TRUE(definition.HasComponent<IPieceComponent>());
    EXPECT_TRUE(definition.HasComponentForStateType(typeid(HealthState)));
    EXPECT_FALSE(definition.HasComponentForStateType(typeid(IHealthState)));
    EXPECT_FALSE(definition.HasComponentForStateType(typeid(RuntimeState)));
}

TEST(PieceDefinitionTest, LookUpsKeepTemplateOrder) {
    PieceDefinition definition;
    auto a = std::make_shared<MarkerA>();
    auto b = std::make_shared<MarkerB>();
    definition.AddComponent(a);
    definition.AddComponent(b);
    // Filed under the interface as the definition was built, before any look-up asked for it, so
    // the answer does not hang on what boards asked earlier.
    EXPECT_EQ(definition.GetComponent(typeid(IMarker)), a.get());
    EXPECT_EQ(definition.FindComponentImplementing<IMarker>(), a.get());
    EXPECT_EQ(definition.GetComponents<IMarker>(), (std::vector<IMarker*>{a.get(), b.get()}));
    EXPECT_TRUE(definition.GetComponents<Health>().empty());
    EXPECT_EQ(a->PieceDefinition(), &definition);
}

class ILaterMarker {
public:
    virtual ~ILaterMarker() = default;
};
class MarkerC final : public PieceComponent, public IMarker, public ILaterMarker {};

// A definition made while a board plays files its components through the maker's copy of the
// look-up table exactly as through the table itself, and a look-up registered after the copy was
// made is tried too.
TEST(PieceDefinitionTest, AMakersCopyOfTheLookUpsFilesAsTheTableDoes) {
    ComponentClassLookups lookups;
    auto health = std::make_shared<Health>();
    auto a = std::make_shared<MarkerA>();
    auto c = std::make_shared<MarkerC>();
    PieceDefinition built;
    for (const auto& component : std::vector<std::shared_ptr<PieceComponent>>{health, a, c})
        built.AddComponent(component);
    const RocketHead::DummyDefinition first({health, a, c}, lookups);
    const RocketHead::DummyDefinition second({health, a, c}, lookups); // from the copy alone
    PieceDefinition read;                                              // as a database's reader files them
    for (const auto& component : std::vector<std::shared_ptr<PieceComponent>>{health, a, c})
        read.AddComponent(component, lookups);
    for (const IPieceDefinition* made : std::vector<const IPieceDefinition*>{&first, &second, &read}) {
        EXPECT_EQ(made->GetComponent<Health>(), built.GetComponent<Health>());
        EXPECT_EQ(made->FindComponentImplementing<IHealth>(), health.get());
        EXPECT_EQ(made->GetComponents<IMarker>(), built.GetComponents<IMarker>());
        EXPECT_EQ(made->GetComponents<IMarker>(), (std::vector<IMarker*>{a.get(), c.get()}));
        EXPECT_FALSE(made->HasComponent<PieceComponent>());
    }
    // Registered only now: the copy, made before, tries it for the classes it already knows.
    const std::uint32_t later = RegisterComponentLookup(typeid(ILaterMarker), &CastComponentTo<ILaterMarker>);
    const auto under = [later](const ComponentClassLookups::Lookups& list) {
        return std::ranges::any_of(list, [later](const auto& entry) { return entry.first == later; });
    };
    EXPECT_TRUE(under(lookups.Of(*c)));
    EXPECT_FALSE(under(lookups.Of(*a)));
}

TEST(PieceDefinitionTest, ReadableNameFallsBackToTheTemplateName) {
    PieceDefinition definition;
    definition.name = "BoxTemplate";
    EXPECT_EQ(definition.ReadableName(), "BoxTemplate");
    definition.readableName = "Box";
    EXPECT_EQ(definition.ReadableName(), "Box");
}

TEST(PieceDefinitionTest, DatabaseAnswersTheFirstOfSharedIdsAndLogsUnknownOnes) {
    BoardTest::DefinitionsBuilder builder;
    auto& first = builder.Add("Box");
    builder.Add("Box");
    auto database = builder.Build();
    EXPECT_EQ(database->Get("Box"), &first);
    TestSupport::LogCapture log;
    EXPECT_FALSE(database->Contains("box")); // quietly
    EXPECT_FALSE(log.Contains("box"));
    EXPECT_EQ(database->Get("box"), nullptr);
    EXPECT_TRUE(log.Contains("Could not find definition for box"));
    EXPECT_FALSE(database->Contains("box"));
}

// Read definitions are indexed by id; a list changed after that is scanned, so the answer is
// always the first definition of the id in the list as it stands.
TEST(PieceDefinitionTest, DatabaseAnswersAsAScanWhetherIndexedOrChangedSince) {
    BoardTest::DefinitionsBuilder builder;
    auto& box = builder.Add("Box");
    auto& secondBox = builder.Add("Box");
    auto& stone = builder.Add("Stone");
    auto database = builder.Build();
    database->definitions.push_back(nullptr);
    const auto expect = [&](const char* stage,
                            std::vector<std::pair<std::string, const IPieceDefinition*>> cases) {
        SCOPED_TRACE(stage);
        for (const auto& [id, expected] : cases) {
            EXPECT_EQ(database->Get(id), expected) << id;
            EXPECT_TRUE(database->Contains(id)) << id;
        }
    };
    expect("not indexed", {{"Box", &box}, {"Stone", &stone}});
    database->IndexById();
    expect("indexed", {{"Box", &box}, {"Stone", &stone}});
    auto late = std::make_shared<PieceDefinition>();
    late->id = "Late";
    database->definitions.push_back(late);
    expect("one added since", {{"Box", &box}, {"Late", late.get()}});
    database->IndexById();
    box.id = "Renamed"; // in place, after the index was made
    expect("renamed since", {{"Box", &secondBox}, {"Renamed", &box}, {"Late", late.get()}});
    TestSupport::LogCapture log;
    EXPECT_FALSE(database->Contains("box")); // quietly
    EXPECT_FALSE(log.Contains("box"));
    EXPECT_EQ(database->Get("box"), nullptr);
    EXPECT_TRUE(log.Contains("Could not find definition for box"));
}

} // namespace

} // namespace PieceDefinitionTest
