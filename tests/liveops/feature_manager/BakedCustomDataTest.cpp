/*
 * Decodes feature records whose custom data is polymorphic and checks which class the decoder
 * creates. The class is found either from the type name stored with the record or, where there is
 * none, from the feature type name. The fixture installs the codec registry as override encoders
 * for the time of a test, and every decode here depends on that.
 */
#include "core/json/JsonSerializer.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "liveops/level_climb/LevelClimbFeatureRecords.h"
#include "liveops/level_rush/LevelRushFeatureRecords.h"
#include "liveops/season_pass/SeasonPassRecords.h"
#include "liveops/template_features/TemplateFeatureRecords.h"
#include "social/team_collection/TeamCollectionRecords.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <typeindex>

namespace BakedCustomDataTest {

namespace {

using namespace KorvaneModules::FeatureManager::DataClasses;

class BakedCustomDataTest : public CodecsTest::CodecsFixture {
protected:
    BakedCustomDataTest() { JsonSerializer::RegisterOverrideEncoders(registry); }
    // The encoders are set through a static call and so outlast the fixture. They are taken out
    // here, before the base fixture is torn down, so that later tests do not use this registry.
    ~BakedCustomDataTest() override { JsonSerializer::RegisterOverrideEncoders(nullptr); }
};

// The stored type names of the new feature records resolve to them, for instances and feature types.
TEST_F(BakedCustomDataTest, StoredTypeNamesResolveToTheFeaturesRecords) {
    // The flag picks the record that carries the data: an activated instance or a feature type,
    // which use different keys.
    struct Case {
        const char* typeName;
        std::type_index type;
        bool instance;
    };
    const Case cases[] = {
        {"KorvaneModules.LevelRush.LevelRushInstanceCustomData",
         typeid(KorvaneModules::LevelRush::LevelRushInstanceCustomData), true},
        {"KorvaneModules.LevelRush.LevelRushTypeCustomData",
         typeid(KorvaneModules::LevelRush::LevelRushTypeCustomData), false},
        {"KorvaneModules.LevelClimb.LevelClimbFeatureInstanceData",
         typeid(KorvaneModules::LevelClimb::LevelClimbFeatureInstanceData), true},
        {"Client.SeasonPass2.Feature.SeasonPassInstanceCustomData",
         typeid(Client::SeasonPass2::Feature::SeasonPassInstanceCustomData), true},
        {"Client.SeasonPass2.Feature.SeasonPassTypeCustomData",
         typeid(Client::SeasonPass2::Feature::SeasonPassTypeCustomData), false},
        {"Client.TeamCollectionClient.TeamCollectionFeatureInstanceCustomData",
         typeid(Client::TeamCollectionClient::TeamCollectionFeatureInstanceCustomData), true},
        {"Client.TeamCollectionClient.TeamCollectionFeatureTypeCustomData",
         typeid(Client::TeamCollectionClient::TeamCollectionFeatureTypeCustomData), false},
        {"Client.TemplateMiniGameFeature.TemplateMiniGameFeatureInstanceCustomData",
         typeid(Client::TemplateMiniGameFeature::TemplateMiniGameFeatureInstanceCustomData), true},
        {"Client.TemplateProgressionFeature.TemplateProgressionFeatureTypeCustomData",
         typeid(Client::TemplateProgressionFeature::TemplateProgressionFeatureTypeCustomData), false},
    };
    for (const Case& c : cases) {
        if (c.instance) {
            // Gives, for example, {"ficd": {"sv": 4}, "cdt":
            // "KorvaneModules.LevelRush.LevelRushInstanceCustomData"}. The payload stands before
            // the name of its class, so the decoder cannot rely on knowing the class when it
            // reaches the data.
            const auto activated = Decode<ActivatedFeatureInstanceData>(
                std::string(R"({"ficd": {"sv": 4}, "cdt": ")") + c.typeName + R"("})");
            ASSERT_NE(activated->CustomData, nullptr) << c.typeName;
            // Applied to a reference to a polymorphic object, typeid gives the class that was
            // really created; the pointer itself would give just the declared base.
            const FeatureInstanceCustomData& data = *activated->CustomData;
            EXPECT_EQ(std::type_index(typeid(data)), c.type) << c.typeName;
            // The version shows that the payload was read into the object, and not merely that an
            // object of the right class was made.
            EXPECT_EQ(data.SerializedVersion, 4) << c.typeName;
        } else {
            // Feature types keep their payload under "fhpsb" but name the class under the same
            // "cdt" key.
            const auto type = Decode<FeatureTypeData>(std::string(R"({"fhpsb": {"sv": 4}, "cdt": ")") +
                                                      c.typeName + R"("})");
            ASSERT_NE(type->FeatureTypeCustomData, nullptr) << c.typeName;
            const FeatureTypeCustomData& data = *type->FeatureTypeCustomData;
            EXPECT_EQ(std::type_index(typeid(data)), c.type) << c.typeName;
            EXPECT_EQ(data.SerializedVersion, 4) << c.typeName;
        }
    }
}

TEST_F(BakedCustomDataTest, TheFeatureTypeNameGivesTheRecords) {
    // There is no "cdt" here, so the class has to follow from "ftn". A field of the derived class,
    // "st", shows that it was decoded as that class.
    const auto type = Decode<FeatureTypeData>(R"({"fhpsb": {"st": true, "sv": 1}, "ftn": "season-pass-2"})");
    const auto pass = std::dynamic_pointer_cast<Client::SeasonPass2::Feature::SeasonPassTypeCustomData>(
        type->FeatureTypeCustomData);
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(pass->HasSeenTutorial);

    // An instance has its feature type name deeper down, under "fiad", "afd", "type", and again
    // after the payload.
    const auto activated = Decode<ActivatedFeatureInstanceData>(
        R"({"ficd": {"ar": 2, "tc": [1]}, "fiad": {"afd": {"type": "level-rush-2"}}})");
    const auto rush = std::dynamic_pointer_cast<KorvaneModules::LevelRush::LevelRushInstanceCustomData>(
        activated->CustomData);
    // The cast gives null for another class, and the lines below dereference the result, so the
    // test has to stop here.
    ASSERT_NE(rush, nullptr);
    EXPECT_EQ(rush->AttemptsRemaining, 2);
    EXPECT_EQ(rush->TiersClaimed, std::vector<std::int32_t>{1});
}

} // namespace

} // namespace BakedCustomDataTest
