/*
 * Covers the level data that assets carry as JSON, the level database, the entity loader read from
 * resources, and the boot configuration. A level's features are records stored under their JSON
 * type id, so the small record classes here are described with an id or, on purpose, without one.
 * The tests follow that id from the text to the decoded record and to lookup by C++ type. Broken
 * or missing input should give defaults, null or false, except where an exception is expected.
 */
#include "game/world/SimpleEntityLoader.h"
#include "game/world_toolkit/BaseLevelAsset.h"
#include "game/world_toolkit/GameplayBootConfig.h"
#include "game/world_toolkit/LevelData.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Exceptions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace WorldToolkitTest {

using namespace KorvaneModules::GameWorldToolkit;
namespace JSON = KorvaneModules::JSON;

class Spawns final : public LevelFeatureData {
public:
    int count = 0;
};
// The type id "spawns" serves twice: it is the "_type_" value in the text and the key the record
// is stored under.
void DescribeJson(JSON::RecordBuilder<Spawns>& r) {
    r.Name("WorldToolkitTest.Spawns").JsonType("spawns").Field("c", &Spawns::count).Base<LevelFeatureData>();
}

class Waves final : public LevelFeatureData {
public:
    int waves = 0;
};
void DescribeJson(JSON::RecordBuilder<Waves>& r) {
    r.Name("WorldToolkitTest.Waves").JsonType("waves").Field("w", &Waves::waves).Base<LevelFeatureData>();
}

// Described without a JsonType, so it has no id to be stored or looked up by.
class Untagged final : public LevelFeatureData {};
void DescribeJson(JSON::RecordBuilder<Untagged>& r) {
    r.Name("WorldToolkitTest.Untagged").Base<LevelFeatureData>();
}

TEST(WorldToolkitTest, LevelAssetsDecodeTheirFeaturesByTypeId) {
    // Decoding chooses the record class by its type id, so the classes are registered before any
    // text is read.
    JSON::JsonTypes::Register<Spawns>();
    JSON::JsonTypes::Register<Waves>();
    BaseLevelAsset empty("Empty");
    EXPECT_TRUE(empty.GetLevelData()->LevelSubDatas.empty());
    EXPECT_EQ(empty.GetLevelData()->Seed, -1);

    BaseLevelAsset level("One");
    // "sd" holds the features by type id and "s" is the seed; within the feature, "c" is the name
    // given to count.
    level.levelDataJSON = R"({"sd": {"spawns": {"_type_": "spawns", "c": 3}}, "s": 42})";
    const auto data = level.GetLevelData();
    EXPECT_EQ(data->Seed, 42);
    ASSERT_NE(data->GetData<Spawns>(), nullptr);
    EXPECT_EQ(data->GetData<Spawns>()->count, 3);
    EXPECT_TRUE(data->HasData<Spawns>());
    EXPECT_FALSE(data->HasData<Waves>());

    // Loaded again by the engine: the next access decodes the new text.
    level.levelDataJSON = R"({"s": 7})";
    level.OnAfterDeserialize();
    EXPECT_EQ(level.GetLevelData()->Seed, 7);

    TestSupport::LogCapture log;
    BaseLevelAsset broken("Broken");
    broken.levelDataJSON = "{not json";
    // Text that does not parse still gives usable data with the default seed, and the problem
    // shows only in the log.
    EXPECT_EQ(broken.GetLevelData()->Seed, -1);
    EXPECT_FALSE(log.Errors().empty());
}

TEST(WorldToolkitTest, FeatureRecordsAreKeptOnePerTypeAndNeedTheirId) {
    LevelData data;
    auto first = std::make_shared<Spawns>();
    auto second = std::make_shared<Spawns>();
    second->count = 9;
    data.SetData(first);
    data.SetData(second);
    EXPECT_EQ(data.GetData<Spawns>(), second);
    // Written straight into the map, past SetData, to put a Spawns under the id that belongs to
    // Waves.
    data.LevelSubDatas.insert_or_assign("waves", std::make_shared<Spawns>());
    EXPECT_EQ(data.GetData<Waves>(), nullptr); // another type under the id
    data.RemoveData<Spawns>();
    EXPECT_FALSE(data.HasData<Spawns>());
    try {
        (void)data.GetData<Untagged>();
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "WorldToolkitTest.Untagged needs the JsonTypeAttribute attribute");
    }
    try {
        // Storing fails as reading does, but with a message of its own, so the two are checked
        // separately.
        data.SetData(std::make_shared<Untagged>());
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "No valid jsonTypeId for WorldToolkitTest.Untagged");
    }
    // The id comes back as an optional: a type without one gives an empty result here, not an
    // exception.
    EXPECT_EQ(*LevelSerialization::Get<Waves>(), "waves");
    EXPECT_FALSE(LevelSerialization::Get<Untagged>().has_value());
}

TEST(WorldToolkitTest, DatabasesAnswerInRangeOnly) {
    SimpleLevelDatabase database;
    // Two entries, so indexes 0 and 1 are in range, and the second holds no level.
    database.levels = {std::make_shared<BaseLevelAsset>("A"), nullptr};
    std::shared_ptr<BaseLevelAsset> level;
    EXPECT_TRUE(database.TryGet(0, level));
    EXPECT_EQ(level->Name(), "A");
    // One below the first index, and the size itself, which is the first index past the end.
    for (int bad : {-1, 2})
        EXPECT_FALSE(database.TryGet(bad, level)) << bad;
    EXPECT_FALSE(database.TryGet(1, level)); // an empty entry
    // Get throws where TryGet returns false.
    EXPECT_THROW(database.Get(2), System::ArgumentOutOfRangeException);
}

TEST(WorldToolkitTest, TheEntityLoaderComesFromTheResources) {
    TestSupport::TempFolder folder;
    folder.Write("Worlds/Loader.json", R"({"templates": [{"id": "crate", "path": "World/Crate"}]})");
    folder.Write("Worlds/Bad.json", "[1, 2");
    // The root is shared by the whole process, so the old one is kept to be put back for later
    // tests.
    const auto previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(folder.Path());
    // The path is relative to the root and leaves out the .json extension.
    ResourcesEntityLoaderProvider provider("Worlds/Loader");
    auto loader = provider.GetEntityLoader();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->HasId("crate"));
    EXPECT_NE(provider.GetEntityLoader(), loader); // read again on every call
    TestSupport::LogCapture log;
    // A file that does not parse and a file that does not exist both give null.
    EXPECT_EQ(ResourcesEntityLoaderProvider("Worlds/Bad").GetEntityLoader(), nullptr);
    EXPECT_EQ(ResourcesEntityLoaderProvider("Worlds/None").GetEntityLoader(), nullptr);
    Engine::Resources::SetRoot(previous);

    // The builder's id and its type name are separate strings, passed by position among optional
    // parts that may be null. Nothing here asks the provider for a loader, so its path need not
    // exist.
    const GameplayBootConfig config("arena", "Views/Game",
                                    std::make_shared<ResourcesEntityLoaderProvider>("x"), nullptr,
                                    "ArenaBuilder", nullptr, nullptr);
    EXPECT_EQ(config.WorldBuilderId, "arena");
    EXPECT_EQ(config.WorldBuilderTypeName, "ArenaBuilder");
}

} // namespace WorldToolkitTest
