/*
 * Checks how the Level Rush records are written to JSON, read back and brought up from older table
 * versions. The first tests go through the codecs alone: golden texts, defaults, nulls and the
 * tagged visual settings inside a tier. The upgrade test works on a raw JSON table first, step by
 * step in place, and then feeds the result to the codec, so the upgrader's output and the form the
 * codec reads have to agree. Expected values are whole JSON texts, which makes an added or missing
 * key as visible as a wrong value.
 */
#include "core/json/JsonException.h"
#include "liveops/level_rush/LevelRushFeatureRecords.h"
#include "liveops/level_rush/LevelRushGameRecords.h"
#include "liveops/level_rush/LevelRushMetaDataUpgrader.h"
#include "platform/system/Exceptions.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace LevelRushCodecsTest {

namespace {

using namespace KorvaneModules::LevelRush;

class LevelRushCodecsTest : public CodecsTest::CodecsFixture {};

// The config uses false and 60, and the meta data "Candy" and 2, where a fresh record has true,
// 39, "Default" and 3. A key lost on the way would be filled with its default and so show up. The
// two tiers carry different type tags, and the second has neither label nor rewards.
TEST_F(LevelRushCodecsTest, GoldenFormsRoundTrip) {
    ExpectRoundTrip<LevelRushMetaData>(R"({"tg": "Candy", "apt": 2, "Tiers": [
        {"_type_": "LevelRushTier", "label": "first", "vs": {"_type_": "LevelRushDefaultTierVisualSettings", "cs": 2},
         "numberOfLevels": 3, "rewardsPackage": {"reward": [{"Type": "Inventory|Coins", "Amount": 20}]}},
        {"_type_": "LevelRushTier", "vs": {"_type_": "LevelRushClientTierVisualSettings", "cv": 3}, "numberOfLevels": 5}]})");
    ExpectRoundTrip<LevelRushConfig>(R"({"FeatureEnabled": false, "UnlocksAtLevel": 60})");
    ExpectRoundTrip<LevelRushInstanceCustomData>(
        R"({"ar": 2, "ct": 3, "stt": 1, "tc": [0, 2, 1], "mvs": true, "sv": 1})");
    ExpectRoundTrip<LevelRushTypeCustomData>(R"({"sv": 1})");
}

TEST_F(LevelRushCodecsTest, ConstructorsAndEmptyObjects) {
    ExpectEncodes(LevelRushMetaData(), R"({"tg": "Default", "apt": 3, "Tiers": []})");
    // Decoding an empty object has to give the same record as the constructor, since an absent key
    // keeps the constructor's value.
    ExpectEncodes(*Decode<LevelRushMetaData>("{}"), R"({"tg": "Default", "apt": 3, "Tiers": []})");
    LevelRushMetaData nulls;
    // The two empty members are written differently: an unset theme drops its key, while an unset
    // tier list is written as null.
    nulls.Theme.reset();
    nulls.Tiers.reset();
    ExpectEncodes(nulls, R"({"apt": 3, "Tiers": null})");
    ExpectEncodes(LevelRushInstanceCustomData(),
                  R"({"ar": 0, "ct": 0, "stt": 0, "tc": [], "mvs": false, "sv": 1})");
    ExpectEncodes(LevelRushTypeCustomData(), R"({"sv": 1})");
    // Defaults apply key by key: giving only the flag leaves the level at 39, and giving nothing
    // leaves the flag true.
    const auto config = Decode<LevelRushConfig>(R"({"FeatureEnabled": false})");
    EXPECT_FALSE(config->FeatureEnabled);
    EXPECT_EQ(config->UnlocksAtLevel, 39);
    EXPECT_TRUE(Decode<LevelRushConfig>("{}")->FeatureEnabled);
    // An explicit null differs from an absent key. It unsets the list, where the constructor would
    // leave it present and empty.
    EXPECT_FALSE(Decode<LevelRushInstanceCustomData>(R"({"tc": null})")->TiersClaimed.has_value());
    // The stored version wins over the constructor's 1, and the absent counters still start at 0.
    const auto versioned = Decode<LevelRushInstanceCustomData>(R"({"sv": 2})");
    EXPECT_EQ(versioned->SerializedVersion, 2);
    EXPECT_EQ(versioned->SuccessCurrentTier, 0);
    // The key is "reward", as in the golden form. "rewards" is ignored as unknown, and the list
    // stays present but empty.
    EXPECT_TRUE(Decode<LevelRushRewardsPackage>(R"({"rewards": [{"Amount": 1}]})")->Rewards->empty());
}

TEST_F(LevelRushCodecsTest, TierVisualSettings) {
    // Wraps the settings in a one-tier table, so they are read through the tier's base-class
    // member and the type tag picks the concrete class.
    const auto read = [this](const char* vs) {
        return Decode<LevelRushMetaData>(std::string(R"({"Tiers": [{"vs": )") + vs + "}]}");
    };
    const auto purple = std::dynamic_pointer_cast<LevelRushDefaultTierVisualSettings>(
        (*read(R"({"_type_": "LevelRushDefaultTierVisualSettings", "cs": 2})")->Tiers)[0].VisualSettings);
    ASSERT_NE(purple, nullptr);
    EXPECT_EQ(purple->ChestSkin, LevelRushRewardChestSkin::Purple);
    // A missing tag, a tag in other letter case and a plain null each leave the tier without
    // settings instead of failing the read. Tags therefore match by exact case.
    for (const char* unknown :
         {R"({"cs": 2})", R"({"_type_": "levelrushdefaulttiervisualsettings", "cs": 2})", "null"})
        EXPECT_EQ((*read(unknown)->Tiers)[0].VisualSettings, nullptr) << unknown;
    // The skin may be given by name or by number, and 1.0 counts as 1. No tag is needed here
    // because the concrete type is named in the call.
    for (const char* golden : {R"({"cs": "Golden"})", R"({"cs": 1})", R"({"cs": 1.0})"})
        EXPECT_EQ(Decode<LevelRushDefaultTierVisualSettings>(golden)->ChestSkin,
                  LevelRushRewardChestSkin::Golden)
            << golden;
    // An undefined skin fails the whole meta data.
    for (const char* bad : {R"({"_type_": "LevelRushDefaultTierVisualSettings", "cs": 5})",
                            R"({"_type_": "LevelRushDefaultTierVisualSettings", "cs": "Silver"})",
                            R"({"_type_": "LevelRushDefaultTierVisualSettings", "cs": null})"})
        EXPECT_THROW(read(bad), System::NullReferenceException) << bad;
    // A tag that is not a string is an error, unlike a string that names no known type, which only
    // yields null settings.
    EXPECT_ANY_THROW(read(R"({"_type_": 4})"));

    // Known to this test alone, so the encoder has no tag to write for it and must throw rather
    // than emit settings that could not be read back as the same type.
    struct Derived final : LevelRushTierVisualSettings {};
    LevelRushMetaData meta;
    meta.Tiers->emplace_back().VisualSettings = std::make_shared<Derived>();
    EXPECT_THROW(Encode(meta), KorvaneModules::JSON::JsonException);
}

TEST_F(LevelRushCodecsTest, UpgradeStepsFromThreeAndFive) {
    // The first tier has one complete reward, one without an id and the bare number 7; the second
    // has neither skin nor rewards. The upgrade gives the nameless reward an empty type, drops the
    // 7, and fills the second tier with skin 0 and an empty reward list.
    Value table = Parse(R"({"apt": 3, "Tiers": [
        {"numberOfLevels": 4, "cs": 1, "rewards": {"items": [{"id": "Inventory|Coins", "amount": 5}, {"amount": 2}, 7]}},
        {"numberOfLevels": 2}]})");
    // Each call covers one version and edits the table in place, so the steps must run in
    // ascending order, each on the result of the one before.
    for (int version = 1; version < LevelRushMetaData::MetaDataVersion; ++version)
        LevelRushMetaDataUpgrader::Upgrade(*table.AsObject(), version, version + 1);
    EXPECT_TRUE(CodecsTest::SameJson(Reparsed(table), Parse(R"({"apt": 3, "Tiers": [
        {"numberOfLevels": 4, "cs": 1, "rewards": {"items": [{"id": "Inventory|Coins", "amount": 5}, {"amount": 2}, 7]},
         "vs": {"_type_": "LevelRushDefaultTierVisualSettings", "cs": 1},
         "rewardsPackage": {"reward": [{"Type": "Inventory|Coins", "Amount": 5}, {"Type": "", "Amount": 2}]}},
        {"numberOfLevels": 2, "vs": {"_type_": "LevelRushDefaultTierVisualSettings", "cs": 0},
         "rewardsPackage": {"reward": []}}]})")))
        << JsonText::Write(table);
    // The old "cs", "rewards" and similar keys are still in the table at this point, and the codec
    // has to read past them to the new ones.
    const auto meta = Decode<LevelRushMetaData>(JsonText::Write(table));
    ASSERT_EQ(meta->Tiers->size(), 2U);
    const auto& first = (*meta->Tiers)[0];
    EXPECT_EQ(std::dynamic_pointer_cast<LevelRushDefaultTierVisualSettings>(first.VisualSettings)->ChestSkin,
              LevelRushRewardChestSkin::Golden);
    ASSERT_EQ(first.RewardsPackage->Rewards->size(), 2U);
    EXPECT_EQ((*first.RewardsPackage->Rewards)[0].ItemId, "Inventory|Coins");

    // Here the tiers are an object, a null, a list without objects, or absent. Both steps must
    // leave such a table as it was; as the upgrade works in place, the comparison is with a second
    // parse of the same text.
    for (const char* hostile :
         {R"({"Tiers": {"a": 1}})", R"({"Tiers": null})", R"({"Tiers": [3, "x"]})", "{}"}) {
        Value unchanged = Parse(hostile);
        LevelRushMetaDataUpgrader::Upgrade(*unchanged.AsObject(), 3, 4);
        LevelRushMetaDataUpgrader::Upgrade(*unchanged.AsObject(), 5, 6);
        EXPECT_TRUE(CodecsTest::SameJson(unchanged, Parse(hostile))) << hostile;
    }
}

} // namespace

} // namespace LevelRushCodecsTest
