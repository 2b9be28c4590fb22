/*
 * Checks how a feature type is turned into a theme name through a registry of providers. A
 * registered provider answers for its exact type; for other types the registry returns a default
 * provider that uses the type itself as the theme. Registration refuses a second provider for a
 * type and keeps the first.
 */
#include "liveops/feature_themes/FeatureThemes.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace FeatureThemesTest {

using namespace KorvaneModules::FeatureThemes;

// Reads the theme from the instance's id, as a themed feature would from its meta data.
struct IdThemes final : IFeatureThemeNameProvider {
    explicit IdThemes(std::string type) : type_(std::move(type)) {}
    std::string FeatureType() const override { return type_; }
    // An instance without an id gives the bare prefix and does not throw.
    std::string Get(const FeatureData& featureData) override {
        return "theme-of-" + featureData.Id.value_or("");
    }
    std::string type_;
};

// The id is the same for each type, so a theme made from the id can be told from one made from the
// type.
FeatureData Instance(const std::string& type) {
    FeatureData data;
    data.Id = "i1";
    data.Type = type;
    return data;
}

TEST(FeatureThemes, TypesWithoutAProviderAreTheirOwnTheme) {
    FeatureThemesSystemComposer composer;
    // Both members must be one object seen through two interfaces, or providers registered through
    // one would not be found through the other.
    ASSERT_EQ(composer.registry.get(),
              dynamic_cast<IFeatureThemeNameProviderRegistry*>(composer.registerer.get()));
    const auto provider = composer.registry->Get("LevelRush");
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->FeatureType(), "Default");
    EXPECT_EQ(provider->Get(Instance("LevelRush")), "LevelRush");
}

TEST(FeatureThemes, RegisteredProvidersAnswerTheirExactType) {
    FeatureThemeNameProviderRegistry registry;
    auto seasonPass = std::make_shared<IdThemes>("SeasonPass2");
    registry.Register(seasonPass);
    // The built-in default is not registered, so a type may be called "Default" too.
    auto namedDefault = std::make_shared<IdThemes>("Default");
    EXPECT_NO_THROW(registry.Register(namedDefault));
    // Types differing in case are different types.
    auto lowerCase = std::make_shared<IdThemes>("seasonpass2");
    EXPECT_NO_THROW(registry.Register(lowerCase));

    EXPECT_EQ(registry.Get("SeasonPass2"), seasonPass);
    EXPECT_EQ(registry.Get("seasonpass2"), lowerCase);
    EXPECT_EQ(registry.Get("Default"), namedDefault);
    EXPECT_EQ(registry.Get("SeasonPass2")->Get(Instance("SeasonPass2")), "theme-of-i1");
    // A third spelling matches neither registration and falls back to the default.
    EXPECT_EQ(registry.Get("SEASONPASS2")->FeatureType(), "Default");
}

TEST(FeatureThemes, ASecondProviderForOneTypeFailsItsRegistration) {
    FeatureThemeNameProviderRegistry registry;
    auto first = std::make_shared<IdThemes>("BattleRoyale");
    registry.Register(first);
    try {
        registry.Register(std::make_shared<IdThemes>("BattleRoyale"));
        // Reached only when Register does not throw.
        FAIL() << "a second provider was accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "A provider for feature: BattleRoyale is already registered!)");
    }
    // The failed registration must not have replaced the earlier provider.
    EXPECT_EQ(registry.Get("BattleRoyale"), first);
}

} // namespace FeatureThemesTest
