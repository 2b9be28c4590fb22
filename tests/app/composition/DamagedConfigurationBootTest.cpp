// A damaged shipped configuration once stopped the boot: on a fresh data folder the built-in
// defaults left the teams tab without a bundle to name, and a damaged module list left the teams
// module unread. Later it booted, but on the records' built-in defaults: unlimited lives, no stars
// for a won level, so no story task could be paid. Each case boots the whole game on a damaged copy
// of the resources: the home screen comes up on the shipped economy and the log says what was
// refused.

#include "economy/inventory_items/InventoryItemsRecords.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/level_rewards/LevelRewardsConfig.h"
#include "social/teams/TeamRecords.h"
#include "tests/app/composition/ComposedGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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
    // The most lives the inventory holds; none without an entry.
    std::optional<std::int32_t> LivesCap() {
        auto config = Get<Configuration::IConfigurationGetterFactory>()
                          ->GetConfiguration<InventoryItems::InventoryItemsConfig>()
                          ->Get();
        if (config == nullptr || !config->ItemLimits) return std::nullopt;
        for (const auto& limit : *config->ItemLimits)
            if (limit.Item == "Life") return limit.AmountLimit;
        return std::nullopt;
    }
    // What an easy level pays, by item.
    std::map<std::string, std::int32_t> EasyLevelRewards() {
        auto config = Get<Configuration::IConfigurationGetterFactory>()
                          ->GetConfiguration<Client::LevelRewards::LevelRewardsConfig>()
                          ->Get();
        std::map<std::string, std::int32_t> amounts;
        if (config == nullptr) return amounts;
        for (const auto& item :
             config->GetRewardsForLevelDifficulty(Client::MapElementsVisuals::MapLevelDifficulty::Normal))
            amounts[item.Id.value_or("")] += item.Amount;
        return amounts;
    }
};

TEST_F(DamagedConfigurationBootTest, TheGameBootsOnTheShippedEconomyAndSaysWhatItRefused) {
    TestSupport::TempFolder copy("damaged-configuration");
    const std::filesystem::path root = copy.Path() / "res";
    std::filesystem::copy(BRISEVALE_RESOURCE_ROOT, root, std::filesystem::copy_options::recursive);
    resourceRoot = root.string();
    const struct {
        const char* file;
        std::size_t keptBytes;
        const char* line;
        bool teamsEnabled;
    } cases[] = {
        {"Configuration/configuration.json", 5000,
         "Embedded configuration Configuration/configuration.json refused: not valid JSON at", true},
        // Cut inside a type name (a few letters past the first ";" from here on: the build writes
        // the list, so its bytes move with the modules): the modules come from the type scan, the
        // values from the file.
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
        std::size_t kept = c.keptBytes;
        if (std::string_view(c.file).ends_with(".txt")) {
            kept = shipped.find(';', kept) + 4;
            ASSERT_LT(kept, shipped.find('\n', kept));
        }
        TestSupport::WriteFile(file, shipped.substr(0, kept));
        // A fresh data folder each time: a stored copy would stand in for the embedded one.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            std::filesystem::remove_all(entry.path());
        Start();
        EXPECT_TRUE(logs->Logged(c.line)) << logs->Text();
        EXPECT_EQ(TeamsEnabled(), c.teamsEnabled);
        EXPECT_EQ(LivesCap(), 5);
        const std::map<std::string, std::int32_t> easyLevel{{"Inventory|Coin", 10}, {"Inventory|Star", 1}};
        EXPECT_EQ(EasyLevelRewards(), easyLevel);
        Stop();
        TestSupport::WriteFile(file, shipped);
    }
}

} // namespace DamagedConfigurationBootTest
