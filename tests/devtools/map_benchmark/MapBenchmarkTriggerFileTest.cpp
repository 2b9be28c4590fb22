/*
 * Checks how the trigger file is read and removed. Reading decides whether to run and with which
 * label, and leaves the file where it is; consuming is the separate step that deletes it. Each
 * test works in its own temp folder and captures the log, because silence or a single warning is
 * part of the expected result.
 */
#include "devtools/map_benchmark/MapBenchmarkTriggerFile.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace MapBenchmarkTriggerFileTest {

using Client::Map::MapBenchmarkTriggerFile;

struct TriggerCase {
    const char* name;
    std::string text;
    bool run;
    std::optional<std::string> label;
};

TEST(MapBenchmarkTriggerFile, ReadsALabelOrRefusesAMalformedFile) {
    // Text that does not parse still asks for a run, just without a label, so an empty or cut-off
    // file works. Text that parses but has the wrong shape, such as a list or a numeric label, is
    // refused.
    const TriggerCase cases[] = {
        {"a label", R"({"label": "A/B 1"})", true, std::string("A/B 1")},
        {"an empty file", "", true, std::nullopt},
        {"blank lines", " \n\t", true, std::nullopt},
        {"an object without a label", R"({"other": 1})", true, std::nullopt},
        {"a null label", R"({"label": null})", true, std::nullopt},
        {"text that is no JSON", "label=A", true, std::nullopt},
        {"a cut-off object", R"({"label": "A")", true, std::nullopt},
        {"a list", R"(["A"])", false, std::nullopt},
        {"a label that is a number", R"({"label": 5})", false, std::nullopt},
    };
    for (const auto& c : cases) {
        // Folder and log are new for every case, so neither a file nor a warning carries over to
        // the next.
        TestSupport::TempFolder folder("mapbench");
        const auto path = folder.Write("mapbench_trigger.json", c.text);
        TestSupport::LogCapture log;
        const auto result = MapBenchmarkTriggerFile::TryRead(folder.Path().string());
        EXPECT_EQ(result.run, c.run) << c.name;
        EXPECT_EQ(result.label, c.label) << c.name;
        if (c.run) {
            EXPECT_TRUE(log.Empty()) << c.name;
        } else {
            ASSERT_EQ(log.Warnings().size(), 1u) << c.name;
            EXPECT_TRUE(log.Warnings()[0].starts_with("MAPBENCH could not parse trigger file: ")) << c.name;
            EXPECT_TRUE(std::filesystem::exists(path)) << c.name << ": the file stays to be mended";
        }
    }
}

TEST(MapBenchmarkTriggerFile, NoFileMeansNoRunAndNoLine) {
    TestSupport::TempFolder folder("mapbench");
    TestSupport::LogCapture log;
    EXPECT_FALSE(MapBenchmarkTriggerFile::TryRead(folder.Path().string()).run);
    EXPECT_TRUE(log.Empty());
    // Consuming a file that does not exist is no error and logs nothing.
    MapBenchmarkTriggerFile::Consume(folder.Path().string());
    EXPECT_TRUE(log.Empty());
}

TEST(MapBenchmarkTriggerFile, AnOversizedFileIsRefused) {
    TestSupport::TempFolder folder("mapbench");
    // One byte over the limit. Blank text would otherwise count as a run without a label, so the
    // refusal can come from the size alone.
    folder.Write("mapbench_trigger.json", std::string(MapBenchmarkTriggerFile::MaxFileBytes + 1, ' '));
    TestSupport::LogCapture log;
    EXPECT_FALSE(MapBenchmarkTriggerFile::TryRead(folder.Path().string()).run);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(MapBenchmarkTriggerFile, ConsumingDeletesIt) {
    TestSupport::TempFolder folder("mapbench");
    const auto path = folder.Write("mapbench_trigger.json", "{}");
    // Works without a read before it, since it needs just the folder.
    MapBenchmarkTriggerFile::Consume(folder.Path().string());
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace MapBenchmarkTriggerFileTest
