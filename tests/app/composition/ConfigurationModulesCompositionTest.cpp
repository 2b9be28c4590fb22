// The composed game decodes every configuration module it registers: the baked module list that
// the configuration reads in place of the attribute scan names them all, so a module added in code
// but not to the list is not silently left at its defaults (the continue offer once was, and the
// daily gift too: its module sat in an assembly the attribute scan does not look into, so the list is
// held against every assembly of the registry).

#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/configuration/ConfigurationCore.h"
#include "game/level_end_flow/ContinueConfig.h"
#include "game/level_end_flow/ContinueServices.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialsRecords.h"
#include "story/view_tutorials/ViewTutorialsRecords.h"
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
    // Every module of every assembly: the attribute scan looks only into the game's and the
    // packages' assemblies, while a feature may register its module in one of its own.
    static std::vector<Configuration::ConfigurationModule>
    EveryRegisteredModule(const ReflectionUtilities::TypeRegistry& registry) {
        auto& types = const_cast<ReflectionUtilities::TypeRegistry&>(registry);
        const ReflectionUtilities::TypeInfo* attribute = types.TypeOf<Korvane::ConfigProviderAttribute>();
        std::vector<Configuration::ConfigurationModule> modules;
        for (const auto* assembly : registry.Assemblies())
            for (const auto* type : assembly->Types())
                for (const auto& a : type->GetAttributes())
                    if (a.AttributeType == attribute)
                        if (const auto* provider = a.As<Korvane::ConfigProviderAttribute>())
                            modules.push_back(Configuration::MakeConfigurationModule(provider->Name, type));
        return modules;
    }
};

TEST_F(ConfigurationModulesCompositionTest, TheBakedListNamesEveryRegisteredModule) {
    Start();
    const auto* registry = &ReflectionUtilities::TypeRegistry::Default();
    Configuration::CsvConfigurationModuleReader baked(std::make_shared<Configuration::EngineResources>(),
                                                      registry);
    const std::set<std::string> listed = Keys(baked.Read());
    Configuration::ConfigurationTypesCollector scan(
        ReflectionUtilities::RuntimeAssembliesScannerFactory::Create(registry), registry);
    const std::set<std::string> scanned = Keys(scan.Collect());
    const std::set<std::string> registered = Keys(EveryRegisteredModule(*registry));
    ASSERT_FALSE(scanned.empty());
    EXPECT_TRUE(std::ranges::includes(registered, scanned)) << "the walk over every assembly missed one";
    EXPECT_TRUE(registered.contains("DailyRewardConfig;Client.DailyRewards.DailyRewardConfig"));
    std::vector<std::string> missing;
    std::ranges::set_difference(registered, listed, std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << "not in the baked list: " << ::testing::PrintToString(missing);
    // The scan stands in for a damaged list: it must find every module the list names.
    std::vector<std::string> unscanned;
    std::ranges::set_difference(listed, scanned, std::back_inserter(unscanned));
    EXPECT_TRUE(unscanned.empty()) << "not found by the scan: " << ::testing::PrintToString(unscanned);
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

// Both tutorial modules come from the shipped configuration: a module left out of it reads as none
// (and its users fall back to their defaults without saying so).
TEST_F(ConfigurationModulesCompositionTest, TheTutorialModulesAreReadFromTheShippedConfiguration) {
    Start();
    auto factory = Get<Configuration::IConfigurationGetterFactory>();
    auto cards =
        factory->GetConfiguration<Client::SimplifiedGameboardTutorials::SimplifiedGameboardTutorialsConfig>()
            ->Get();
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(cards->Enabled);
    EXPECT_EQ(cards->TutorialShowCap, 1) << "a card is shown once, not again on each retry";
    auto views = factory->GetConfiguration<ViewTutorials::ViewTutorialsConfiguration>()->Get();
    ASSERT_NE(views, nullptr);
    ASSERT_TRUE(views->BlacklistedTutorials.has_value());
    EXPECT_TRUE(views->BlacklistedTutorials->empty());
}

} // namespace ConfigurationModulesCompositionTest
