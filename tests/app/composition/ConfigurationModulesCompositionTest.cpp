// The composed game decodes every configuration module it registers: the baked module list that
// the configuration reads in place of the attribute scan names them all, so a module added in code
// but not to the list is not silently left at its defaults (the continue offer once was).

#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/configuration/ConfigurationCore.h"
#include "game/level_end_flow/ContinueConfig.h"
#include "game/level_end_flow/ContinueServices.h"
#include "tests/app/composition/ComposedGame.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace ConfigurationModulesCompositionTest {

using namespace KorvaneModules;

class ConfigurationModulesCompositionTest : public ComposedGameTest::ComposedGame {
protected:
    ConfigurationModulesCompositionTest() : ComposedGame("configuration-modules-composition-test") {}

    static std::set<std::string> Keys(const std::vector<Configuration::ConfigurationModule>& modules) {
        std::set<std::string> keys;
        for (const auto& module : modules)
            keys.insert(module.Name + ";" + (module.Type != nullptr ? module.Type->FullName() : "?"));
        return keys;
    }
};

TEST_F(ConfigurationModulesCompositionTest, TheBakedListNamesEveryRegisteredModule) {
    Start();
    const auto* registry = &ReflectionUtilities::TypeRegistry::Default();
    Configuration::CsvConfigurationModuleReader baked(std::make_shared<Configuration::EngineResources>(),
                                                      registry);
    Configuration::ConfigurationTypesCollector scan(
        ReflectionUtilities::RuntimeAssembliesScannerFactory::Create(registry), registry);
    const std::set<std::string> scanned = Keys(scan.Collect());
    ASSERT_FALSE(scanned.empty());
    std::vector<std::string> missing;
    std::ranges::set_difference(scanned, Keys(baked.Read()), std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << "not in the baked list: " << ::testing::PrintToString(missing);
}

TEST_F(ConfigurationModulesCompositionTest, TheContinueOfferReadsTheShippedMovesAndPrices) {
    Start();
    const std::string reason = Client::LevelEndFlow::AskForContinueReasonsConstants::DEFAULT;
    auto rewards = Get<Client::LevelEndFlow::IContinueRewardDataGetter>();
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->GetForReason(reason)->GetMovesToAdd(), 5);
    auto config = Get<Configuration::IConfigurationRepositoryGetter>()
                      ->GetConfig<Client::LevelEndFlow::ContinueConfig>();
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->ContinueCost.size(), 1u);
    EXPECT_EQ(config->ContinueCost[0]->GetCost(0), 900);
    EXPECT_EQ(config->ContinueCost[0]->GetCost(2), 2900);
}

} // namespace ConfigurationModulesCompositionTest
