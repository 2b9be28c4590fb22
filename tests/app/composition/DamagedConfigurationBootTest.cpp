// A damaged shipped configuration once stopped the boot: on a fresh data folder the built-in
// defaults left the teams tab without a bundle to name, and a damaged module list left the teams
// module unread. Each case boots the whole game on a damaged copy of the resources: the home screen
// comes up and the log says what was refused.

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "social/teams/TeamRecords.h"
#include "tests/app/composition/ComposedGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace DamagedConfigurationBootTest {

using namespace KorvaneModules;

class DamagedConfigurationBootTest : public ComposedGameTest::ComposedGame {
protected:
    DamagedConfigurationBootTest() : ComposedGame("damaged-configuration-boot-test") {}

    bool TeamsEnabled() {
        auto config =
            Get<Configuration::IConfigurationGetterFactory>()->GetConfiguration<::TeamConfig>()->Get();
        return config != nullptr && config->Enabled;
    }
};

TEST_F(DamagedConfigurationBootTest, TheGameBootsOnTheDefaultsAndSaysWhatItRefused) {
    TestSupport::TempFolder copy("damaged-configuration");
    const std::filesystem::path root = copy.Path() / "res";
    std::filesystem::copy(BRISEVALE_RESOURCE_ROOT, root, std::filesystem::copy_options::recursive);
    resourceRoot = root.string();
    const struct {
        const char* file;
        std::size_t keptBytes;
        const char* line;
        bool teamsFromTheShippedConfiguration;
    } cases[] = {
        {"Configuration/configuration.json", 5000,
         "Embedded configuration Configuration/configuration.json refused: not valid JSON at", false},
        // Cut inside a type name: the modules come from the type scan, the values from the file.
        {"Configurations/BakedConfigurationModules.txt", 1500,
         "Baked configuration module list Configurations/BakedConfigurationModules.txt refused: "
         "Invalid configuration module type: ",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = root / c.file;
        const std::string shipped = TestSupport::ReadFile(file);
        ASSERT_GT(shipped.size(), c.keptBytes);
        TestSupport::WriteFile(file, shipped.substr(0, c.keptBytes));
        // A fresh data folder each time: a stored copy would stand in for the embedded one.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            std::filesystem::remove_all(entry.path());
        Start();
        EXPECT_TRUE(logs->Logged(c.line)) << logs->Text();
        EXPECT_EQ(TeamsEnabled(), c.teamsFromTheShippedConfiguration);
        Stop();
        TestSupport::WriteFile(file, shipped);
    }
}

} // namespace DamagedConfigurationBootTest
