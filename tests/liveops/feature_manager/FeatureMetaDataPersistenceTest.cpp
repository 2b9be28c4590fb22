/*
 * Tests how feature meta data is kept on the device: a cache that reaches storage only on Save, a
 * pass that fills and prunes it when the feature lists change, a pass that restores missing
 * entries of local instances, a memo of decoded tables, and a stepwise version upgrade. The two
 * passes are tested alike: a real cache sits on in-memory storage, fakes supply the lists or
 * instances, and raising a signal drives the work. The test then reads the cache and the number of
 * saves. Decoding and upgrading need no storage and are driven by lambdas that count or record
 * their calls.
 */
#include "liveops/feature_manager/FeatureMetaDataPersistence.h"

#include "core/json/JsonSerializer.h"
#include "liveops/feature_manager/FeatureManagerStateProvider.h"
#include "tests/liveops/feature_manager/TestFeatureType.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace FeatureMetaDataPersistenceTest {

namespace {

using namespace KorvaneModules::FeatureManager;
using namespace FeatureStateTest;
using DataClasses::ActivatedFeatureInstanceData;
using DataClasses::FeatureData;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// Keeps the encoded JSON text, not the object, so a save and a reload go through the real
// serializer and a test can compare the exact stored form.
class MemoryStorage final
    : public KorvaneModules::KorvanePrefs::ILocalStorageObject<PersistedFeaturesMetaData> {
public:
    void Save(const PersistedFeaturesMetaData& data) override {
        text = JsonSerializer::Encode(data);
        ++saves;
    }
    // Empty text means nothing is stored, so a deleted object and one never saved look the same.
    bool Exists() override { return !text.empty(); }
    PersistedFeaturesMetaData Load() override {
        // Empty text and a decode that gives null both end in default data, so a caller gets a
        // usable object either way.
        auto decoded = text.empty() ? nullptr : JsonSerializer::Decode<PersistedFeaturesMetaData>(text);
        return decoded ? *decoded : PersistedFeaturesMetaData();
    }
    void Delete() override { text.clear(); }

    std::string text;
    // Lets a test tell a pass that wrote from one that found nothing to change.
    int saves = 0;
};

// The level is there to tell tables apart by content: Meta(7) is {"level":7} and differs from
// Meta(1).
Hashtable Meta(int level) {
    Hashtable table;
    table.Set("level", Value(level));
    return table;
}

// Builds a new record and a new table on each call. Two calls with the same arguments are
// therefore equal in content but not the same object, which the decode test relies on.
std::shared_ptr<FeatureData> Feature(const std::string& id, int level = 1, int version = 1) {
    auto feature = std::make_shared<FeatureData>();
    feature->Id = id;
    feature->Type = kTestType;
    feature->MetaData = std::make_shared<Hashtable>(Meta(level));
    feature->MetaVersion = version;
    return feature;
}

// The activation carries its own feature copy at level 1, version 1, activated at 100. Tests use
// other levels in the lists and the cache, so an expected value shows which source it came from.
ActivatedFeatureInstanceData Activated(const std::string& id) {
    ActivatedFeatureInstanceData instance;
    instance.FeatureTypeName = kTestType;
    instance.FeatureInstanceActivationData =
        std::make_shared<DataClasses::FeatureInstanceActivationData>(Feature(id), 100);
    instance.CustomData = std::make_shared<TestInstanceState>();
    return instance;
}

TEST(PersistedFeaturesMetaDataCacheTest, EntriesLiveInMemoryUntilSaved) {
    auto storage = std::make_shared<MemoryStorage>();
    PersistedFeaturesMetaDataCache cache(storage);
    // A cache over storage that holds nothing starts empty instead of failing.
    EXPECT_TRUE(cache.GetAllIds().empty());
    cache.Set(*Feature("a", 1, 1));
    cache.Set("a", Meta(7), 2); // replaces both fields
    cache.Set(*Feature("b"));
    // Removing an id that has no entry is allowed and changes nothing.
    cache.Remove("missing");
    ASSERT_NE(cache.Get("a"), nullptr);
    EXPECT_EQ(cache.Get("a")->MetaData, Meta(7));
    EXPECT_EQ(cache.Get("a")->MetaDataVersion, 2);
    EXPECT_EQ(cache.Get("missing"), nullptr);
    // Three sets and a removal have run by now, and none of them wrote to storage.
    EXPECT_EQ(storage->saves, 0);

    // Removed before the save, so "b" never reaches the stored text.
    cache.Remove("b");
    cache.Save();
    EXPECT_EQ(storage->text, R"({"featuresMetaData":{"a":{"metaData":{"level":7},"metaDataVersion":2}}})");
    // A second cache over the same storage plays the part of a restart: what it knows can only
    // come from the saved text.
    PersistedFeaturesMetaDataCache reloaded(storage);
    EXPECT_EQ(reloaded.GetAllIds(), std::vector<std::string>{"a"});
    EXPECT_TRUE(reloaded.Exists("a"));
}

class FakeLists final : public ICloudFeatures {
public:
    std::vector<std::shared_ptr<FeatureData>> GetAllCloudAvailableFeatures() override { return available; }
    std::vector<std::shared_ptr<FeatureData>> GetAllCloudUnavailableFeatures() override {
        return unavailable;
    }
    std::vector<std::shared_ptr<FeatureData>> available, unavailable;
};

class FakeStateProvider final : public IFeatureManagerStateProvider {
public:
    std::shared_ptr<FeatureManagerPersistableState> Get() override { return state; }
    // Nothing to write: the test edits the shared state object directly, and Get hands out that
    // same object.
    void Save() override {}
    void CleanStateIfInvalid() override {}
    std::shared_ptr<FeatureManagerPersistableState> state =
        std::make_shared<FeatureManagerPersistableState>();
};

TEST(FeatureMetaDataUpdatingTest, EachListUpdateKeepsWhatAvailableAndActivatedInstancesNeed) {
    auto storage = std::make_shared<MemoryStorage>();
    auto cache = std::make_shared<PersistedFeaturesMetaDataCache>(storage);
    auto lists = std::make_shared<FakeLists>();
    auto provider = std::make_shared<FakeStateProvider>();
    Engine::Signal<> listUpdated;
    // Construction is all the setup the pass needs; afterwards raising listUpdated runs it.
    FeatureMetaDataUpdating updating(listUpdated, lists, provider, cache,
                                     std::make_shared<FeatureMetaDataPruning>(cache));

    // "gone" is in no list and has no activated instance, so the update must drop it.
    // "kept-activated" is in no list either, but an activated instance still needs its entry.
    cache->Set("gone", Meta(0), 1);
    cache->Set("kept-activated", Meta(0), 1);
    auto typeData =
        std::make_shared<DataClasses::FeatureTypeData>(std::make_shared<TestTypeState>(), kTestType);
    // The state holds typeData by shared pointer, so instances added here or cleared later are
    // seen by the updating object without another insert.
    typeData->ActivatedFeatureInstanceDatas->push_back(
        std::make_shared<ActivatedFeatureInstanceData>(Activated("kept-activated")));
    typeData->ActivatedFeatureInstanceDatas->push_back(
        std::make_shared<ActivatedFeatureInstanceData>(Activated("u-activated")));
    provider->state->FeatureTypeDatas->insert_or_assign(kTestType, typeData);
    lists->available = {Feature("a", 3)};
    // Both features are unavailable, but only "u-activated" has an activated instance. Its new
    // table (level 4, version 2) is taken over, while "u-idle" gets no entry.
    lists->unavailable = {Feature("u-activated", 4, 2), Feature("u-idle")};

    listUpdated.Raise();
    std::vector<std::string> ids = cache->GetAllIds();
    // Sorted first so that the comparison does not depend on the order in which the cache returns
    // its ids.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "kept-activated", "u-activated"}));
    EXPECT_EQ(cache->Get("u-activated")->MetaData, Meta(4));
    EXPECT_EQ(cache->Get("u-activated")->MetaDataVersion, 2);
    // The pass added two entries and removed one, yet wrote to storage once.
    EXPECT_EQ(storage->saves, 1);

    // Once the instance has left the saved state, its entry goes with the next update.
    typeData->ActivatedFeatureInstanceDatas->clear();
    listUpdated.Raise();
    // "u-activated" goes too, although it is still in the unavailable list: being listed there
    // does not keep an entry without an activated instance.
    EXPECT_EQ(cache->GetAllIds(), std::vector<std::string>{"a"});
}

// Starts with one handler of the test type, which is the type of the instances made by Activated,
// so a handler is found until the test clears the list.
class FakeInstances final : public IRegisteredFeatureInstances {
public:
    std::vector<std::shared_ptr<IFeatureTypeHandler>> GetAllFeatureHandlers() override { return handlers; }
    std::vector<std::shared_ptr<ActivatedFeatureInstanceData>> GetAllActivatedFeaturesUnfiltered() override {
        return instances;
    }
    std::vector<std::shared_ptr<IFeatureTypeHandler>> handlers{std::make_shared<TestHandler>()};
    std::vector<std::shared_ptr<ActivatedFeatureInstanceData>> instances;
};

TEST(LocalFeatureMetaDataUpdatingTest, LocalInstancesFromAnotherDeviceGetTheirMetaDataBack) {
    auto storage = std::make_shared<MemoryStorage>();
    auto cache = std::make_shared<PersistedFeaturesMetaDataCache>(storage);
    auto instances = std::make_shared<FakeInstances>();
    Engine::Signal<> bootCompleted, settingsSynced;
    // The three instances differ only in their ids, so the id is what decides whether one counts
    // as local.
    instances->instances = {std::make_shared<ActivatedFeatureInstanceData>(Activated("local-1")),
                            std::make_shared<ActivatedFeatureInstanceData>(Activated("local-2")),
                            std::make_shared<ActivatedFeatureInstanceData>(Activated("cloud-1"))};
    // An entry that already exists must survive the pass; level 9 would be lost if it were
    // rebuilt.
    cache->Set("local-2", Meta(9), 1);
    // The callback supplies the version for a handler's type; the 3 comes back as the version of
    // the rebuilt entry.
    LocalFeatureMetaDataUpdating updating(instances, cache, bootCompleted, settingsSynced,
                                          [](const IFeatureTypeHandler&) { return 3; });

    bootCompleted.Raise();
    ASSERT_NE(cache->Get("local-1"), nullptr);
    // The rebuilt table is just the local flag. The level 1 table inside the activation is not
    // copied into the cache.
    Hashtable local;
    local.Set("isLocal", Value(true));
    EXPECT_EQ(cache->Get("local-1")->MetaData, local);
    EXPECT_EQ(cache->Get("local-1")->MetaDataVersion, 3);
    EXPECT_EQ(cache->Get("local-2")->MetaData, Meta(9));
    // An instance that is not local stays without an entry, even though it has none in the cache.
    EXPECT_FALSE(cache->Exists("cloud-1"));
    EXPECT_EQ(storage->saves, 1);

    settingsSynced.Raise(); // nothing missing: no save
    EXPECT_EQ(storage->saves, 1);

    // "local-3" has no entry, so the pass has to build one and needs a handler for its type. With
    // the handlers gone it throws instead of storing an entry without a proper version.
    instances->instances.push_back(std::make_shared<ActivatedFeatureInstanceData>(Activated("local-3")));
    instances->handlers.clear();
    EXPECT_THROW(updating.EnsureMetaDataExistForAllLocalFeatures(), System::NotSupportedException);
}

TEST(DecodedFeatureMetaDataTest, ADecodeIsKeptForItsTableNotForTheRecordsAddress) {
    int decodes = 0;
    DecodedFeatureMetaData decoded(
        [&](const FeatureData& feature, const KorvaneModules::JSON::TypeDescriptor&) {
            // Counted before the throw, so failed decodes show up in the total as well.
            ++decodes;
            if (feature.MetaData->Find("broken")) throw std::runtime_error("not a meta data table");
            return std::static_pointer_cast<void>(std::make_shared<Hashtable>(*feature.MetaData));
        });
    const auto& type = KorvaneModules::JSON::TypeOf<DataClasses::FeatureMetaData>();

    auto first = Feature("a", 1);
    const auto one = decoded.Get(*first, type);
    EXPECT_EQ(decoded.Get(*first, type), one);
    // The list is replaced: a new record with the same table reuses the decode, a changed table or
    // version decodes again, even if the new record sits where the old one was.
    first.reset();
    // The temporary feature has a table object of its own with equal content, so the match is on
    // content and not on the table's pointer.
    EXPECT_EQ(decoded.Get(*Feature("a", 1), type), one);
    EXPECT_EQ(decodes, 1);
    const auto changed = decoded.Get(*Feature("a", 2), type);
    EXPECT_NE(changed, one);
    EXPECT_EQ(*std::static_pointer_cast<Hashtable>(changed), Meta(2));
    // Same table as the call before but version 5, which is enough for a new decode: one for level
    // 1, one for level 2, one for this.
    decoded.Get(*Feature("a", 2, 5), type);
    EXPECT_EQ(decodes, 3);

    // Meta data that does not decode leaves only that instance without meta data, and is tried
    // again at the next request.
    auto broken = Feature("b");
    broken->MetaData->Set("broken", Value(true));
    EXPECT_EQ(decoded.Get(*broken, type), nullptr);
    EXPECT_EQ(decoded.Get(*broken, type), nullptr);
    // Three earlier decodes plus two failed ones: a failure is not remembered as a result.
    EXPECT_EQ(decodes, 5);
    // One instance's failure does not stop the decode of another.
    EXPECT_NE(decoded.Get(*Feature("c"), type), nullptr);

    decoded.Clear();
    EXPECT_EQ(decoded.Size(), 0u);
}

TEST(FeatureMetaDataUpgradeTest, UpgradesStepByStepAndNeverLoops) {
    using Result = FeatureMetaDataUpgrade::Result;
    // Each step adds a key named after the version it reaches. Finding both "v2" and "v3" at the
    // end proves that the second step worked on the result of the first.
    auto byOne = [](const PersistedFeatureMetaData& from) {
        PersistedFeatureMetaData next = from;
        next.MetaData.Set("v" + std::to_string(from.MetaDataVersion + 1), Value(true));
        next.MetaDataVersion = from.MetaDataVersion + 1;
        return std::optional<PersistedFeatureMetaData>(next);
    };
    PersistedFeatureMetaData entry{Hashtable(), 1};
    std::vector<int> steps;
    // The entry is upgraded in place and the observer sees it after each step, so going from 1 to
    // 3 reports 2 and then 3.
    EXPECT_EQ(
        FeatureMetaDataUpgrade::Upgrade(
            entry, 3, byOne, [&](const PersistedFeatureMetaData& e) { steps.push_back(e.MetaDataVersion); }),
        Result::Upgraded);
    EXPECT_EQ(steps, (std::vector<int>{2, 3}));
    EXPECT_EQ(entry.MetaDataVersion, 3);
    EXPECT_TRUE(entry.MetaData.Find("v2") && entry.MetaData.Find("v3"));
    EXPECT_EQ(FeatureMetaDataUpgrade::Upgrade(entry, 3, byOne), Result::UpToDate);

    // A step that does not raise the version, gives nothing or throws fails once, leaving the entry.
    int calls = 0;
    // Gives back its input, so the version stays at 1. A loop that only waited for the target
    // version would never end.
    const FeatureMetaDataUpgrade::Step stuck = [&](const PersistedFeatureMetaData& from) {
        ++calls;
        return std::optional<PersistedFeatureMetaData>(from);
    };
    const FeatureMetaDataUpgrade::Step none = [](const PersistedFeatureMetaData&) {
        return std::optional<PersistedFeatureMetaData>();
    };
    const FeatureMetaDataUpgrade::Step throws =
        [](const PersistedFeatureMetaData&) -> std::optional<PersistedFeatureMetaData> {
        throw std::runtime_error("bad meta data");
    };
    for (const auto* step : {&stuck, &none, &throws}) {
        // A fresh entry for each failing step, so that one step cannot hide damage done by
        // another.
        PersistedFeatureMetaData old{Meta(1), 1};
        EXPECT_EQ(FeatureMetaDataUpgrade::Upgrade(old, 1'000'000, *step), Result::Failed);
        EXPECT_EQ(old.MetaDataVersion, 1);
        EXPECT_EQ(old.MetaData, Meta(1));
    }
    // Only the stuck step counts its calls. One call means it was given up at once, not repeated
    // towards the target of 1'000'000.
    EXPECT_EQ(calls, 1);
}

} // namespace

} // namespace FeatureMetaDataPersistenceTest
