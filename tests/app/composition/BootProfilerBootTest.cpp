// The boot report was never sent: the live profiler the game composed answered "off" for every
// device. On a device the configuration samples, one boot sends one "bootProfiler" event with the
// boot's durations; on the shipped configuration, which samples none, it sends none.

#include "tests/app/composition/ComposedGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace BootProfilerBootTest {

class BootProfilerBootTest : public ComposedGameTest::ComposedGame {
protected:
    BootProfilerBootTest() : ComposedGame("boot-profiler-boot-test") {}

    int BootReports() const {
        int reports = 0;
        for (const auto& line : logs->LinesOf("Analytics"))
            if (line.find("Event bootProfiler ") != std::string::npos) ++reports;
        return reports;
    }
};

TEST_F(BootProfilerBootTest, ASampledDeviceReportsItsBootOnce) {
    Start();
    EXPECT_EQ(BootReports(), 0) << logs->Text();
    Stop();

    TestSupport::TempFolder copy("boot-profiler-resources");
    const std::filesystem::path root = copy.Path() / "res";
    std::filesystem::copy(BRISEVALE_RESOURCE_ROOT, root, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = root / "Configuration/configuration.json";
    std::string text = TestSupport::ReadFile(file);
    const std::size_t open = text.find('{');
    ASSERT_NE(open, std::string::npos);
    text.insert(open + 1, R"("LiveProfilerConfig": {"Enabled": true, "EnabledForEveryNthDevice": 1},)");
    TestSupport::WriteFile(file, text);
    resourceRoot = root.string();
    // A fresh data folder: the stored copy would stand in for the resources' one.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        std::filesystem::remove_all(entry.path());
    Start();
    ASSERT_EQ(BootReports(), 1) << logs->Text();
    for (const auto& line : logs->LinesOf("Analytics")) {
        if (line.find("Event bootProfiler ") == std::string::npos) continue;
        for (const char* parameter :
             {"ReadyToPlayMs=", "ReadyToPlayMinusNetworkMs=", "DIResolverMs=", "LoadAssetsMs=", "BlobJson="})
            EXPECT_NE(line.find(parameter), std::string::npos) << parameter << " in " << line;
    }
}

} // namespace BootProfilerBootTest
