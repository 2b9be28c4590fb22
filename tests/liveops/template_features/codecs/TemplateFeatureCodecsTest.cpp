/*
 * Checks the JSON form of the records that the plain, mini game and progression templates save or
 * read from configuration. The first test sends golden texts through ExpectRoundTrip; the second
 * decodes sparse or foreign objects to fix the defaults and the key names. Decode, ExpectEncodes
 * and ExpectRoundTrip come from the shared fixture, and the tests keep no state between them.
 */
#include "liveops/template_features/TemplateFeatureRecords.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>

namespace TemplateFeatureCodecsTest {

namespace {

class TemplateFeatureCodecsTest : public CodecsTest::CodecsFixture {};

TEST_F(TemplateFeatureCodecsTest, GoldenFormsRoundTrip) {
    // The second reward has no Id, so a missing Id must stay missing and not come back as null or
    // an empty text.
    ExpectRoundTrip<Client::TemplateFeature::TemplateFeatureMetaData>(
        R"({"EndRewards": [{"Id": "Inventory|Coins", "Amount": 30}, {"Amount": 1}]})");
    // EndRewards can be filled, null or an empty list, and each form has to survive; folding null
    // into [] would change the saved text.
    ExpectRoundTrip<Client::TemplateMiniGameFeature::TemplateMiniGameFeatureMetaData>(
        R"({"EndRewards": null})");
    ExpectRoundTrip<Client::TemplateProgressionFeature::TemplateProgressionFeatureMetaData>(
        R"({"EndRewards": []})");
    ExpectRoundTrip<Client::TemplateFeature::TemplateFeatureInstanceCustomData>(
        R"({"LevelsWon": 3, "RewardsClaimed": true, "IntroSeen": false, "sv": 1})");
    ExpectRoundTrip<Client::TemplateMiniGameFeature::TemplateMiniGameFeatureInstanceCustomData>(
        R"({"Energy": 7, "RewardsClaimed": false, "IntroSeen": true, "sv": 2})");
    ExpectRoundTrip<Client::TemplateProgressionFeature::TemplateProgressionFeatureInstanceCustomData>(
        R"({"LevelsWon": 9, "RewardsClaimed": true, "sv": 1})");
    ExpectRoundTrip<Client::TemplateMiniGameFeature::TemplateMiniGameFeatureTypeCustomData>(R"({"sv": 3})");
}

TEST_F(TemplateFeatureCodecsTest, DefaultsAndTheKeysEachTemplateShares) {
    EXPECT_FALSE(Decode<Client::TemplateFeature::TemplateFeatureMetaData>("{}")->EndRewards.has_value());
    EXPECT_EQ(Decode<Client::TemplateFeature::TemplateFeatureTypeCustomData>("{}")->SerializedVersion, 1);
    const auto plain = Decode<Client::TemplateFeature::TemplateFeatureInstanceCustomData>("{}");
    EXPECT_EQ(plain->SerializedVersion, 1);
    EXPECT_EQ(plain->LevelsWon, 0);

    // A plain template's state read by the progression template keeps only the keys they share.
    const auto progression =
        Decode<Client::TemplateProgressionFeature::TemplateProgressionFeatureInstanceCustomData>(
            R"({"LevelsWon": 3, "RewardsClaimed": true, "IntroSeen": true, "sv": 1})");
    ExpectEncodes(*progression, R"({"LevelsWon": 3, "RewardsClaimed": true, "sv": 1})");
    // The version's key is "sv". The member's long name counts as an unknown key, so the 4 is
    // ignored and the default 1 stays.
    EXPECT_EQ(
        Decode<Client::TemplateFeature::TemplateFeatureInstanceCustomData>(R"({"SerializedVersion": 4})")
            ->SerializedVersion,
        1);
    ExpectEncodes(Client::TemplateMiniGameFeature::TemplateMiniGameFeatureRewardItem(), R"({"Amount": 0})");
}

} // namespace

} // namespace TemplateFeatureCodecsTest
