/*
 * Checks the name a report file gets from its label and timestamp, and what writing one leaves on
 * disk and on the console. The name tests call the writer's static functions directly. The file
 * tests build a small report, let the writer take its target folder from a fake environment that
 * points at a temp folder, then parse the file back and compare the console lines.
 */
#include "devtools/map_benchmark/MapBenchmarkReportWriter.h"

#include "core/json/JsonText.h"
#include "tests/devtools/map_benchmark/MapBenchmarkFakes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace MapBenchmarkReportWriterTest {

using Client::Map::MapBenchmarkReport;
using Client::Map::MapBenchmarkReportWriter;

TEST(MapBenchmarkFileName, KeepsLettersDigitsHyphensAndUnderscores) {
    // A character that is not kept becomes one underscore, so "../x" turns into "___x" and, after
    // the prefix's own underscore, shows four in a row. Letters outside ASCII are kept. An empty
    // label gets the same name as an absent one.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::string("A/B 1"), "mapbench_A_B_1_20261229_170102.json"},
        {std::string("release 2.1/b"), "mapbench_release_2_1_b_20261229_170102.json"},
        {std::string("é-ß_9"), "mapbench_é-ß_9_20261229_170102.json"},
        {std::string("../x"), "mapbench____x_20261229_170102.json"},
        {std::string(""), "mapbench_unlabeled_20261229_170102.json"},
        {std::nullopt, "mapbench_unlabeled_20261229_170102.json"},
    };
    for (const auto& [label, name] : cases)
        EXPECT_EQ(MapBenchmarkReportWriter::FileName(label, "20261229_170102"), name)
            << label.value_or("<none>");
}

TEST(MapBenchmarkFileName, CapsALongLabel) {
    // The cut to 64 belongs to FileName, not to Sanitize: 300 letters go in, and the prefix and
    // timestamp are added around the 64 that remain.
    const std::string name = MapBenchmarkReportWriter::FileName(std::string(300, 'a'), "20261229_170102");
    EXPECT_EQ(name, "mapbench_" + std::string(64, 'a') + "_20261229_170102.json");
    // Sanitizing alone keeps the length: one unit in, one unit out.
    EXPECT_EQ(MapBenchmarkReportWriter::Sanitize(std::string(300, '/')), std::string(300, '_'));
}

class MapBenchmarkReportFile : public ::testing::Test {
protected:
    MapBenchmarkReportFile() { clock.folder = folder.Path().string(); }

    static MapBenchmarkReport Report() {
        MapBenchmarkReport report;
        report.Meta.MapId = "M001";
        report.Meta.VariantLabel = "v/2";
        report.Meta.Timestamp = "20261229_170102";
        // Two of three props loaded become coverage=2/3 in the closing console line.
        report.Integrity.AllBundlesOnDisk = true;
        report.Integrity.TotalProps = 3;
        report.Integrity.LoadedProps = 2;
        report.Integrity.UncoveredPropIds = {"tree"};
        Client::Map::MapBenchmarkPhaseReport phase;
        phase.Phase = "baseline";
        phase.TotalOperations = 4;
        // The five values differ so that a mixed-up field would show: the third is the p95 that
        // the console prints as memP95Kb=3.
        phase.MemoryPercentilesKb = Client::Map::MapBenchmarkPercentiles{1, 2, 3, 4, 5};
        phase.SteadyFramePercentilesMs = Client::Map::MapBenchmarkPercentiles{};
        report.Phases.push_back(phase);
        return report;
    }

    TestSupport::TempFolder folder{"mapbench"};
    MapBenchmarkFakes::SteppedEnvironment clock;
};

TEST_F(MapBenchmarkReportFile, IsWrittenAsJsonInTheDataFolderReplacingAnOlderOne) {
    const auto expected = folder / "mapbench_v_2_20261229_170102.json";
    // The file is parsed as an object further down, so any of this text left in place would fail
    // the test.
    TestSupport::WriteFile(expected, "old");
    TestSupport::LogCapture log;
    MapBenchmarkReportWriter writer(clock.environment);

    const std::string path = writer.Write(Report());

    EXPECT_EQ(path, expected.string());
    const auto value = KorvaneModules::JSON::JsonText::Read(TestSupport::ReadFile(expected));
    ASSERT_TRUE(value && value->AsObject());
    const auto& root = *value->AsObject();
    ASSERT_TRUE(root.Find("meta") && root.Find("integrity") && root.Find("phases"));
    EXPECT_EQ(*root.Find("meta")->AsObject()->Find("mapId")->AsString(), "M001");
    EXPECT_EQ(*root.Find("meta")->AsObject()->Find("variantLabel")->AsString(), "v/2");
    const auto& integrity = *root.Find("integrity")->AsObject();
    EXPECT_EQ(integrity.Find("uncoveredPropIds")->AsArray()->size(), 1u);
    const auto& phase = *(*root.Find("phases")->AsArray())[0].AsObject();
    EXPECT_EQ(*phase.Find("phase")->AsString(), "baseline");
    EXPECT_NE(phase.Find("steadyFramePercentilesMs")->AsObject()->Find("p95"), nullptr);
    // No temporary sibling may stay behind once the report is in place.
    EXPECT_FALSE(std::filesystem::exists(expected.string() + ".tmp"));

    const auto lines = log.ConsoleMessages();
    ASSERT_EQ(lines.size(), 2u);
    // A phase without steady frames still shows its (zero) steady percentiles.
    EXPECT_EQ(lines[0], "MAPBENCH phase=baseline ops=4 loadMs=0 localMs=0 dlMs=0 memPeakKb=0 memP95Kb=3 "
                        "memDeltaKb=0 fps=0 steadyOverBudget=0% p95Ms=0 p99Ms=0 maxMs=0 loadOverBudget=0% "
                        "settleTimeouts=0 contaminated=false");
    // The console shows the label as given, v/2; the sanitized v_2 appears just in the path.
    EXPECT_EQ(lines[1], "MAPBENCH done variant=v/2 bundlesOnDisk=true coverage=2/3 report=" + path);
}

TEST_F(MapBenchmarkReportFile, AFolderThatCannotBeWrittenRaises) {
    // Neither folder exists, and the writer is expected to raise rather than create them. The
    // controller relies on that exception to log the failure.
    clock.folder = (folder / "missing" / "deeper").string();
    MapBenchmarkReportWriter writer(clock.environment);
    EXPECT_THROW(writer.Write(Report()), System::IOException);
}

} // namespace MapBenchmarkReportWriterTest
