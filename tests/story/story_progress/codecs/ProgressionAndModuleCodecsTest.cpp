/*
 * Pins the JSON forms of feature configuration, daily reward, story position, analytics event and
 * tournament bot records, so that existing text keeps its meaning. One test takes sample texts
 * through decoding and back; the others look at single rules: what an empty object becomes, which
 * values are refused and with which exception, and where null, empty and absent differ. Encoded
 * results are compared with expected JSON through the helpers of the shared codec fixture, which
 * also supplies the registry.
 */
#include "liveops/daily_reward_common/DailyRewardData.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "liveops/progression_features/ProgressionFeatureRecords.h"
#include "liveops/tournament_bots/TournamentBotsRecords.h"
#include "platform/system/Exceptions.h"
#include "services/analytics_module/RuntimeEventDefinition.h"
#include "story/story_progress/StoryRecords.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace FeaturesCommon::ProgressionFeature;
using namespace KorvaneModules::KorvaneAnalyticsModule;
using namespace KorvaneModules::TournamentBots;
using KorvaneModules::DailyRewardCommon::DailyRewardData;
using KorvaneModules::Story::ChapterState;
using StringDictionary = System::OrderedMap<std::string, std::optional<std::string>>;

class ProgressionAndModuleCodecsTest : public CodecsTest::CodecsFixture {};

TEST_F(ProgressionAndModuleCodecsTest, GoldenFormsRoundTrip) {
    // The second entry has no Id and must come back without one: an unset Id is left out, not
    // written as null.
    ExpectRoundTrip<ProgressionFeaturesConfig>(R"({"Features": [
        {"Id": "LevelRush", "Enabled": true, "UnlocksAtLevel": 20, "PreviewAtLevel": 15,
         "IntroViewBehaviour": 4, "InfoViewBehaviour": 6},
        {"Enabled": false, "UnlocksAtLevel": 0, "PreviewAtLevel": -1, "IntroViewBehaviour": 2,
         "InfoViewBehaviour": 0}]})");
    // A null dictionary is kept apart from an empty one, so `infoSeen` must still be null after
    // the round trip.
    ExpectRoundTrip<ProgressionFeaturesPersistableState>(
        R"({"introSeen": {"LevelRush": true}, "introClicked": {"TeamCollection": false}, "infoSeen": null})");
    ExpectRoundTrip<DailyRewardData>(R"({"drcd": 4})");
    ExpectRoundTrip<KorvaneModules::Story::StoryState::Stories>(
        R"({"s1": {"i": 2, "ti": 5}, "s2": {"i": 0, "ti": 0}})");
    ExpectRoundTrip<EventDefinitions>(R"({"level_start": {"eventName": "level_start", "hash": "9f2c",
        "unregisteredDeviceEvent": true,
        "parameters": [{"encodedName": "l", "parameterName": "level", "parameterType": "System.Int32",
                        "required": true}, {"required": false}],
        "globalStateParams": [{"encodedName": "c", "parameterName": "coins"}, {}]}})");
    // The second bot has a null score list and no id, name or avatar; the null is written back
    // while the other fields stay absent.
    ExpectRoundTrip<FeaturesBotsData>(R"({"LevelClimb": {"b": [
        {"id": "bot-1", "nm": "Ada", "av": {"_id": "a7"}, "ps": [{"ts": 10, "sc": 50}, {"ts": 40, "sc": 30}],
         "bmi": "fast", "s": 1234},
        {"ps": null, "s": 0}], "jts": 1700000000}})");
    ExpectRoundTrip<System::OrderedMap<std::string, bool>>(R"({"a": true, "b": false})");
}

// A story whose position was saved as null is read as null and written back as null, beside
// filled ones; an empty dictionary stays empty.
TEST_F(ProgressionAndModuleCodecsTest, StoryPositionsKeepTheirNullEmptyAndFilledForms) {
    using Positions = std::vector<std::pair<std::string, std::optional<std::pair<int, int>>>>;
    struct Case {
        const char* stories;
        Positions read; // each story's chapter and task, none for a null entry
    };
    const Case cases[] = {
        {R"({"Main": null})", {{"Main", std::nullopt}}},
        {"{}", {}},
        {R"({"Main": {"i": 2, "ti": 5}, "Side": null, "Third": {"i": 0, "ti": 0}})",
         {{"Main", std::pair(2, 5)}, {"Side", std::nullopt}, {"Third", std::pair(0, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stories);
        const std::string text = std::string(R"({"sci": )") + c.stories + "}";
        ExpectRoundTrip<KorvaneModules::Story::StoryState>(text);
        const auto state = Decode<KorvaneModules::Story::StoryState>(text);
        ASSERT_TRUE(state->StoriesState.has_value());
        // Collected in dictionary order into a list, so the comparison also fails if the stories
        // change their order.
        Positions read;
        for (const auto& [id, chapter] : *state->StoriesState)
            read.emplace_back(id, chapter
                                      ? std::optional(std::pair(chapter->ChapterIndex, chapter->TaskIndex))
                                      : std::nullopt);
        EXPECT_EQ(read, c.read);
    }
    // Unlike null, an empty object is a real position with both numbers at 0, and it is written
    // back in full.
    ExpectEncodes(*Decode<KorvaneModules::Story::StoryState>(R"({"sci": {"Main": {}}})"),
                  R"({"sci": {"Main": {"i": 0, "ti": 0}}})");
    ExpectRoundTrip<KorvaneModules::Story::StoryState>(R"({"sci": null})");
}

// An absent key leaves the value the constructor set, which need not be zero: the preview level is
// -1 and the intro behaviour is PlacementFirstTime, while the unlock level is 0.
TEST_F(ProgressionAndModuleCodecsTest, EmptyObjectsGiveTheConstructorsValues) {
    const auto entry = Decode<ProgressionFeatureConfigEntry>("{}");
    EXPECT_EQ(entry->Id, std::nullopt);
    EXPECT_FALSE(entry->FeatureEnabled);
    EXPECT_EQ(entry->UnlocksAtLevel, 0);
    EXPECT_EQ(entry->PreviewAtLevel, -1);
    EXPECT_EQ(entry->IntroViewBehaviour, AutoShowViewBehaviour::PlacementFirstTime);
    EXPECT_EQ(entry->InfoViewBehaviour, AutoShowViewBehaviour::Never);
    const auto bots = Decode<TournamentBotsFeatureData>("{}");
    // The list exists although its key is absent; an explicit null gives no list at all, as a
    // later test checks for the projected scores.
    ASSERT_TRUE(bots->Bots.has_value());
    EXPECT_TRUE(bots->Bots->empty());
    EXPECT_EQ(bots->JoinTimeStamp, 0);
    const auto definition = Decode<RuntimeEventDefinition>("{}");
    EXPECT_TRUE(definition->Parameters.has_value() && definition->Parameters->empty());
    EXPECT_TRUE(definition->GlobalStateParams.has_value() && definition->GlobalStateParams->empty());
    EXPECT_FALSE(definition->UnregisteredDeviceEvent);
    const auto bot = Decode<TournamentBotPersistentData>("{}");
    EXPECT_TRUE(bot->ProjectedScores.has_value() && bot->ProjectedScores->empty());
    EXPECT_EQ(bot->Avatar, nullptr);
    // Calls the decoder directly with a default Value: it gives a null pointer and not a position
    // at (0, 0), which is how null story entries survive.
    EXPECT_EQ(registry->Decoders().at(typeid(ChapterState))(Value()), nullptr);
}

// A behaviour can be given as a member name, a number or a number in quotes, as long as it matches
// an existing member. 4 and "FeatureButtonAlways" give the same one; 7, an unknown name and null
// make the whole entry fail instead of falling back to the default.
TEST_F(ProgressionAndModuleCodecsTest, BehavioursReadNamesAndMembersOnly) {
    struct Case {
        const char* json;
        std::optional<AutoShowViewBehaviour> intro; // none: the entry fails
    };
    const Case cases[] = {
        {R"({"IntroViewBehaviour": "FeatureButtonAlways"})", AutoShowViewBehaviour::FeatureButtonAlways},
        {R"({"IntroViewBehaviour": 4})", AutoShowViewBehaviour::FeatureButtonAlways},
        {R"({"IntroViewBehaviour": "6"})", AutoShowViewBehaviour::FeatureButtonFirstTimePerFeatureInstance},
        {R"({"IntroViewBehaviour": 7})", std::nullopt},
        {R"({"IntroViewBehaviour": "Sometimes"})", std::nullopt},
        {R"({"IntroViewBehaviour": null})", std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.intro) {
            EXPECT_EQ(Decode<ProgressionFeatureConfigEntry>(c.json)->IntroViewBehaviour, *c.intro) << c.json;
        } else {
            EXPECT_THROW(Decode<ProgressionFeatureConfigEntry>(c.json), System::NullReferenceException)
                << c.json;
        }
    }
    // The failure of one entry is the configuration's.
    EXPECT_THROW(Decode<ProgressionFeaturesConfig>(R"({"Features": [{}, {"InfoViewBehaviour": 9}]})"),
                 System::NullReferenceException);
}

TEST_F(ProgressionAndModuleCodecsTest, EntryWritesEnabledUnderItsKeyAndBehavioursAsNumbers) {
    ProgressionFeatureConfigEntry entry;
    entry.FeatureEnabled = true;
    entry.IntroViewBehaviour = AutoShowViewBehaviour::FeatureButtonFirstTime;
    // The unset Id is absent here, while the info behaviour appears as 0 although it was not
    // touched: default numbers are written, an unset name is not.
    EXPECT_EQ(Reparsed(Encode(entry)), Parse(R"({"Enabled": true, "UnlocksAtLevel": 0, "PreviewAtLevel": -1,
        "IntroViewBehaviour": 5, "InfoViewBehaviour": 0})"));
}

TEST_F(ProgressionAndModuleCodecsTest, FlagDictionariesAreWrittenEvenWhenEmptyAndRefuseNonBooleans) {
    ProgressionFeaturesPersistableState state;
    // Just one of the three dictionaries gets an entry, so the other two show what an untouched
    // one writes.
    state.HasIntroViewBeenSeen->try_emplace("LevelRush", true);
    EXPECT_EQ(Reparsed(Encode(state)),
              Parse(R"({"introSeen": {"LevelRush": true}, "introClicked": {}, "infoSeen": {}})"));
    // A null flag and a value of the wrong kind fail in different ways: null gives
    // NullReferenceException, while the number 1 and a list in place of the dictionary give
    // InvalidCastException.
    EXPECT_THROW(Decode<ProgressionFeaturesPersistableState>(R"({"introSeen": {"LevelRush": null}})"),
                 System::NullReferenceException);
    EXPECT_THROW(Decode<ProgressionFeaturesPersistableState>(R"({"infoSeen": {"LevelRush": 1}})"),
                 System::InvalidCastException);
    EXPECT_THROW(Decode<ProgressionFeaturesPersistableState>(R"({"infoSeen": []})"),
                 System::InvalidCastException);
}

TEST_F(ProgressionAndModuleCodecsTest, StringDictionaryKeepsNullValues) {
    const auto dictionary = Decode<StringDictionary>(R"({"a": "x", "b": null, "c": 3})");
    ASSERT_EQ(dictionary->size(), 3u);
    EXPECT_EQ(dictionary->at("a"), "x");
    EXPECT_EQ(dictionary->at("b"), std::nullopt);
    // The number 3 becomes the text "3" and is written back in quotes, so a round trip keeps the
    // key but changes the value's type.
    EXPECT_EQ(dictionary->at("c"), "3");
    EXPECT_EQ(Reparsed(Encode(*dictionary)), Parse(R"({"a": "x", "b": null, "c": "3"})"));
}

TEST_F(ProgressionAndModuleCodecsTest, ParameterTypeGoesThroughItsAccessorInThirdPlace) {
    const auto parameter =
        Decode<ParameterInfo>(R"({"parameterType": "System.String", "encodedName": "n", "required": true})");
    EXPECT_EQ(parameter->ParameterType(), "System.String");
    const Value encoded = Encode(*parameter);
    // The keys are gathered in written order. The input puts parameterType first, yet it comes out
    // after encodedName, so the order is the record's and not the input's; the unset parameterName
    // is left out.
    std::vector<std::string> keys;
    for (const auto& [key, value] : *encoded.AsObject())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"encodedName", "parameterType", "required"}));
    const auto untyped = Decode<ParameterInfo>(R"({"required": false})");
    EXPECT_EQ(untyped->ParameterType(), std::nullopt);
    EXPECT_FALSE(Encode(*untyped).AsObject()->ContainsKey("parameterType"));
    // Asking twice for the same type and name must give equal answers.
    EXPECT_EQ(registry->GetPropertyInfo(typeid(ParameterInfo), "ParameterTypeString"),
              registry->GetPropertyInfo(typeid(ParameterInfo), "ParameterTypeString"));
}

TEST_F(ProgressionAndModuleCodecsTest, NullBotListsAreWrittenAsNull) {
    TournamentBotPersistentData bot;
    // A new bot has an empty list; reset makes it null, and that must be written as null, since
    // reading null back gives no list instead of an empty one.
    bot.ProjectedScores.reset();
    EXPECT_EQ(Reparsed(Encode(bot)), Parse(R"({"ps": null, "s": 0})"));
    EXPECT_FALSE(Decode<TournamentBotPersistentData>(R"({"ps": null})")->ProjectedScores.has_value());
    TournamentBotsFeatureData data;
    data.Bots.reset();
    // Find has to succeed here: the key must be present with a null value, not absent.
    EXPECT_TRUE(Encode(data).AsObject()->Find("b")->IsNull());
}

TEST_F(ProgressionAndModuleCodecsTest, FeatureTypeDataLeavesOutNullNamesAndWritesNullInstanceLists) {
    using KorvaneModules::FeatureManager::DataClasses::FeatureTypeData;
    // Two rules meet in one record: the unset type name is left out, while the unset instance list
    // is written as null.
    EXPECT_EQ(Reparsed(Encode(FeatureTypeData{})), Parse(R"({"afid": null})"));
    const auto decoded = Decode<FeatureTypeData>(R"({"afid": [], "ftn": null})");
    EXPECT_EQ(decoded->FeatureTypeName, std::nullopt);
    EXPECT_EQ(decoded->FeatureTypeCustomData, nullptr); // no type resolves: nothing to rebuild
    EXPECT_THROW(Decode<FeatureTypeData>(R"({"afid": 5})"), System::InvalidCastException);
}

} // namespace
