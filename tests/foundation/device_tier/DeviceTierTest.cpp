/*
 * The tests check how a device gets its performance tier: from the player's stored choice, then
 * the Passmark tables, then a model-to-tier table, then a default. The fixture composes the system
 * from in-memory fakes for storage, files and analytics, so each source can be set before
 * Compose() and inspected after it. Calling Compose() again with the same fakes stands for the
 * next start of the game. A separate test runs EngineFileReader on real files.
 */
#include "foundation/device_tier/DeviceTier.h"

#include "core/json/JsonSerializer.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace DeviceTierTest {

namespace {

using namespace KorvaneModules::TieredPerformance;
using Config::PassmarkDatabaseConfiguration;
using Config::TieredPerformanceConfig;
using KorvaneModules::KorvaneLogging::Level;
using TierType = Tier::TierType;

// Keeps the player's choice in memory. Load() answers an empty string when nothing is saved, so
// Exists() is what tells an absent entry from a saved empty one.
class MemoryString : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override { text = data, exists = true; }
    std::string Load() override { return exists ? text : std::string(); }
    bool Exists() override { return exists; }
    void Delete() override { text.clear(), exists = false; }
    std::string text;
    bool exists = false;
};

// A name without an entry answers nullopt, which is how a test sets up a missing table.
class FakeReader : public IFileReader {
public:
    std::optional<std::string> ReadFileContent(const std::string& fileName) override {
        reads.push_back(fileName);
        auto it = files.find(fileName);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::map<std::string, std::string> files;
    std::vector<std::string> reads;
};

// Events are built with DeviceTierSelectedEvent::From, so the tests also cover the text it makes
// of the tier, mapping and thresholds. Errors are kept as "file: message" in the order they
// arrive.
class RecordingReporter : public IAnalyticsReporter {
public:
    void ReportDeviceTierSelected(const Tier& tier, const std::string& rawModel) override {
        selected.push_back(DeviceTierSelectedEvent::From(tier, rawModel));
    }
    void ReportDatabaseError(const std::string& fileName, const std::exception& failure) override {
        errors.push_back(fileName + ": " + failure.what());
    }
    std::vector<DeviceTierSelectedEvent> selected;
    std::vector<std::string> errors;
};

PassmarkDatabaseConfiguration Table(std::string file, int lo = 5500, int hi = 9000) {
    PassmarkDatabaseConfiguration c;
    c.file = std::move(file);
    c.thresholdLowToNormal = lo;
    c.thresholdNormalToHigh = hi;
    return c;
}

class DeviceTierTest : public ::testing::Test {
protected:
    // The lambdas capture the fixture and read config and model when called, so both must be set
    // before the system asks for them. The storage, reader and reporter are shared by all systems
    // composed in one test, and quitting only raises a counter.
    std::shared_ptr<IDeviceTier>
    Compose(Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android) {
        TieredPerformanceSystem::Sources sources;
        sources.getConfig = [this] { return config; };
        sources.getRawModel = [this] { return model; };
        sources.analytics = reporter;
        sources.persistedTier = stored;
        sources.fileReader = reader;
        sources.platform = platform;
        sources.quit = [this] { ++quits; };
        return TieredPerformanceSystem::Compose(sources)->DeviceTier;
    }

    TieredPerformanceConfig config;
    std::string model = "SM-A105F";
    std::shared_ptr<FakeReader> reader = std::make_shared<FakeReader>();
    std::shared_ptr<RecordingReporter> reporter = std::make_shared<RecordingReporter>();
    std::shared_ptr<MemoryString> stored = std::make_shared<MemoryString>();
    int quits = 0;
};

// A score at or above the upper threshold is High, one at or below the lower is Low, and anything
// between is Normal. With 5500 and 9000, 5500 is Low, 5501 Normal and 9000 High. A threshold of 0
// disables its rule: 99999 with 0 and 0 stays Normal, and 100 with 5500 and 0 is still Low.
TEST_F(DeviceTierTest, ScoreThresholdsAreInclusiveAndZeroSwitchesARuleOff) {
    struct Case {
        int score, lo, hi;
        TierType tier;
    };
    const Case cases[] = {
        {9000, 5500, 9000, TierType::High},   {5500, 5500, 9000, TierType::Low},
        {5501, 5500, 9000, TierType::Normal}, {8999, 5500, 9000, TierType::Normal},
        {1, 0, 0, TierType::Normal},          {99999, 0, 0, TierType::Normal},
        {100, 5500, 0, TierType::Low},
    };
    for (const auto& c : cases) {
        // The added .9 proves that truncation comes before the comparison: 5500.9 becomes 5500 and
        // is Low, where the untruncated score would be Normal.
        reader->files["t"] = "{\"" + model + "\": " + std::to_string(c.score) + ".9}";
        config.Android = {Table("t", c.lo, c.hi)};
        // A tier is decided once per composed system, so each case needs a new one.
        const Tier tier = Compose()->GetTier();
        EXPECT_EQ(tier.CurrentTier, c.tier) << c.score << " " << c.lo << " " << c.hi;
        EXPECT_EQ(tier.MappingInfo, DeviceToTierMappingInfo::PassmarkMapping);
        EXPECT_EQ(tier.Passmark, c.score) << "scores are truncated toward zero";
    }
}

TEST_F(DeviceTierTest, FirstTableThatKnowsTheModelAnswersWithItsOwnThresholds) {
    reader->files["a"] = "{\"other\": 100}";
    reader->files["b"] = "{\"SM-A105F\": 7000}";
    // Table b's own limits matter here: 7000 is above its 6500 and gives High, while the default
    // limits of 5500 and 9000 would give Normal.
    config.Android = {Table("a"), Table("b", 6000, 6500)};
    const Tier tier = Compose()->GetTier();
    EXPECT_EQ(tier.CurrentTier, TierType::High);
    EXPECT_EQ(tier.DatabaseName, "b");
    ASSERT_EQ(reporter->selected.size(), 1u);
    const auto& event = reporter->selected[0];
    EXPECT_EQ(event.Tier, "High");
    EXPECT_EQ(event.RawModel, "SM-A105F");
    EXPECT_EQ(event.Passmark, 7000);
    EXPECT_EQ(event.MappingInfo, "PassmarkMapping");
    EXPECT_EQ(event.Threshold, "6000, 6500");
}

TEST_F(DeviceTierTest, ZeroScoreInTheFirstTableStopsTheSearchAndFallsToTheModelTable) {
    TestSupport::LogCapture logs;
    reader->files["a"] = "{\"SM-A105F\": 0}";
    // This score would also lead to High, so the tier alone cannot show which source answered. The
    // mapping and database name checked below do.
    reader->files["b"] = "{\"SM-A105F\": 9500}";
    reader->files["RawModelToTier"] = "{\"SM-A105F\": \"HIGH\"}";
    config.Android = {Table("a"), Table("b")};
    const Tier tier = Compose()->GetTier();
    EXPECT_EQ(tier.CurrentTier, TierType::High);
    EXPECT_EQ(tier.MappingInfo, DeviceToTierMappingInfo::FallbackMapping);
    EXPECT_EQ(tier.DatabaseName, "Fallback");
    // The 0 found in the first table stays in the result, although the tier came from the model
    // table.
    EXPECT_EQ(tier.Passmark, 0);
    EXPECT_THAT(logs.Messages(Level::Info), ::testing::Contains("RawModel not found :SM-A105F"));
}

TEST_F(DeviceTierTest, UnknownModelWordFallsToTheConfiguredDefaultThenTheBuiltInOne) {
    reader->files["RawModelToTier"] = "{\"SM-A105F\": \"Normal\", \"x\": 3}";
    // The table entry and this default both say Normal. NoMapping below shows that the tier came
    // from the default and not from the table.
    config.DefaultTierAndroid = TierType::Normal;
    Tier tier = Compose()->GetTier();
    EXPECT_EQ(tier.CurrentTier, TierType::Normal);
    EXPECT_EQ(tier.MappingInfo, DeviceToTierMappingInfo::NoMapping);
    // No Passmark table is configured, and the score is then -1 rather than the 0 of a model
    // listed with a zero score.
    EXPECT_EQ(tier.Passmark, -1);

    // Not Android: the configured default does not apply.
    tier = Compose(Engine::RuntimePlatform::LinuxPlayer)->GetTier();
    EXPECT_EQ(tier.CurrentTier, TierType::Low);
    EXPECT_EQ(tier.DatabaseName, "None");
    // Without a table there are no limits to report, and both are written as 0.
    EXPECT_EQ(reporter->selected.back().Threshold, "0, 0");
    EXPECT_EQ(reporter->selected.back().MappingInfo, "NoMapping");
}

// Each faulty table adds one error, in configured order, and the search goes on. The last table
// holds 6000, between 5500 and 9000, hence Normal. A missing and a blank file share one message,
// and a valid JSON list is reported like broken JSON, while a dictionary with text values has a
// message of its own.
TEST_F(DeviceTierTest, FaultyTablesAreReportedAndEmptyWhileOthersStillAnswer) {
    reader->files["blank"] = " \n\t";
    reader->files["broken"] = "{\"a\": ";
    reader->files["list"] = "[1, 2]";
    reader->files["texts"] = "{\"a\": \"fast\"}";
    reader->files["good"] = "{\"SM-A105F\": 6000}";
    config.Android = {Table("missing"), Table("blank"), Table("broken"),
                      Table("list"),    Table("texts"), Table("good")};
    EXPECT_EQ(Compose()->GetTier().CurrentTier, TierType::Normal);
    EXPECT_THAT(
        reporter->errors,
        ::testing::ElementsAre(
            "missing: Database empty or contains only whitespace: 'missing'. Ensure the JSON file exists in "
            "Resources and is properly formatted.",
            "blank: Database empty or contains only whitespace: 'blank'. Ensure the JSON file exists in "
            "Resources and is properly formatted.",
            "broken: Failed to parse JSON from 'broken. Ensure the file contains valid JSON in dictionary "
            "format.",
            "list: Failed to parse JSON from 'list. Ensure the file contains valid JSON in dictionary "
            "format.",
            "texts: Invalid JSON format in 'texts'. Expected dictionary format like {{\"deviceId\": "
            "passmarkValue}}, but got incompatible structure."));
}

TEST_F(DeviceTierTest, PlayerChoiceWinsAndIsChangedOnlyThroughAQuit) {
    // The stored number 3 stands for High. The table's score of 10 would give Low, so High can
    // come only from the choice.
    stored->Save("{\"Tier\":3}");
    reader->files["t"] = "{\"SM-A105F\": 10}";
    config.Android = {Table("t")};
    auto deviceTier = Compose();
    int changed = 0;
    auto subscription = deviceTier->SubscribeTierChanged([&](const Tier&) { ++changed; });
    const Tier tier = deviceTier->GetTier();
    EXPECT_EQ(tier.CurrentTier, TierType::High);
    EXPECT_EQ(tier.MappingInfo, DeviceToTierMappingInfo::UserMapping);
    EXPECT_EQ(reporter->selected.back().DatabaseName, "UserSelected");
    // The second call returns the decided tier without raising the change or reporting the
    // selection again.
    deviceTier->GetTier();
    EXPECT_EQ(changed, 1) << "decided once per run";
    EXPECT_EQ(reporter->selected.size(), 1u);

    // Choosing the tier already in use does nothing: no quit and no new event.
    deviceTier->SetTierAndQuit(TierType::High);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(reporter->selected.size(), 1u);

    // A different tier is stored as 1 and reported, then the quit is requested. The running system
    // keeps High, so the tier does not change in mid-session.
    deviceTier->SetTierAndQuit(TierType::Low);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(stored->text, "{\"Tier\":1}");
    EXPECT_EQ(reporter->selected.back().Tier, "Low");
    EXPECT_EQ(deviceTier->GetTier().CurrentTier, TierType::High) << "takes effect at the next start";

    // Storing 0 means no choice. The next composed system therefore rates the model again, and the
    // score of 10 gives Low.
    deviceTier->UseDefaultTierAndQuit();
    EXPECT_EQ(quits, 2);
    EXPECT_EQ(stored->text, "{\"Tier\":0}");
    EXPECT_EQ(Compose()->GetTier().CurrentTier, TierType::Low);
}

// A tier may be written as its name or its number, so "High" and 2 (Normal) both decode. Fields
// left out keep their defaults: the upper threshold is 9000 and the file is nullopt.
TEST_F(DeviceTierTest, ConfigurationReadsTierNamesOrNumbers) {
    auto decoded = JsonSerializer::Decode<TieredPerformanceConfig>(
        "{\"passmarkDatabaseConfigurationAndroid\":[{\"file\":\"Passmarks/"
        "android\"},{\"thresholdLowToNormal\":1}],"
        "\"defaultTierAndroid\":\"High\",\"defaultTierIOS\":2}");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Android.size(), 2u);
    EXPECT_EQ(decoded->Android[0].file, "Passmarks/android");
    EXPECT_EQ(decoded->Android[0].thresholdNormalToHigh, 9000);
    EXPECT_EQ(decoded->Android[1].file, std::nullopt);
    EXPECT_EQ(decoded->DefaultTierAndroid, TierType::High);
    EXPECT_EQ(decoded->DefaultTierIOS, TierType::Normal);
    EXPECT_EQ(decoded->GetAll().size(), 2u);
}

TEST(EngineFileReaderTest, ReadsResourcesAndRefusesNamesThatLeaveTheRoot) {
    const TestSupport::TempFolder base("tier-reader");
    base.Write("res/Passmarks/android.json", "{\"m\": 1}");
    // This file lies just beside the resource root, so "../outside" points at something that
    // exists. A nullopt then shows that the name was refused, not that the file was absent.
    base.Write("outside.json", "{}");
    // The root is shared by the whole process, so it is put back at the end. The checks use
    // EXPECT, which lets a failing test still reach that line.
    const auto previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(base / "res");

    EngineFileReader reader;
    // Names are given without the .json extension, relative to the root.
    EXPECT_EQ(reader.ReadFileContent("Passmarks/android"), "{\"m\": 1}");
    for (const std::string name :
         {"../outside", "/etc/passwd", "Passmarks/../../outside", "a\\b", "", "./x", "C:x"})
        EXPECT_EQ(reader.ReadFileContent(name), std::nullopt) << name;
    // A well-formed name with no file behind it gives the same nullopt as a refused one.
    EXPECT_EQ(reader.ReadFileContent("Passmarks/none"), std::nullopt);
    Engine::Resources::SetRoot(previous);
}

} // namespace

} // namespace DeviceTierTest
