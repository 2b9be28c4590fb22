/*
 * Fixes the JSON form of the story, progression, tutorial and notification records, so that the
 * key names and defaults in saved data cannot change unnoticed. Sample texts are decoded and
 * encoded again, defaults are compared with their expected JSON, and decoded values are read back
 * from the members. The last test covers null, wrongly cased keys and unknown enum values, where
 * the records differ from one another.
 */
#include "board/engine/tutorials/PersistedDynamicTutorialState.h"
#include "game/games_hub/GamesHubRecords.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/local_notifications/FeatureNotificationSettings.h"
#include "platform/system/Exceptions.h"
#include "story/map/MapState.h"
#include "story/story_progress/StoryRecords.h"
#include "story/view_tutorials/ViewTutorialsRecords.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace StoryAndProgressCodecsTest {

namespace {

using namespace KorvaneModules::LocalNotifications;
using namespace KorvaneModules::Story;
using namespace KorvaneModules::ViewTutorials;
using KorvaneModules::DynamicLevelTutorials::PersistedDynamicTutorialState;
using KorvaneModules::GamesHub::GamesHubSelectedGameState;
using KorvaneModules::GamesHub::Progression::MultiGameMainProgressionState;
using KorvaneModules::MainLevelsProgression::MainLevelsProgressionState;
using KorvaneModules::Map::MapState;
using Settings = LocalNotificationsForFeaturesSpecificFeatureSettings;

class StoryAndProgressCodecsTest : public CodecsTest::CodecsFixture {
protected:
    // Encoding the record's defaults, then decoding {} and encoding again, both give `expected`.
    template <class T> void ExpectDefaults(std::string_view expected) {
        EXPECT_EQ(Reparsed(Encode(T{})), Parse(expected)) << expected;
        EXPECT_EQ(Reparsed(Encode(*Decode<T>("{}"))), Parse(expected)) << expected;
    }
};

TEST_F(StoryAndProgressCodecsTest, GoldenFormsRoundTrip) {
    // The middle entry has no "f", and the second chapter below has no "id". A missing name has to
    // stay missing and not turn into null or an empty string, while zero numbers are still
    // written.
    ExpectRoundTrip<std::vector<Settings>>(
        R"([{"f": "LevelRush", "e": 2, "m": 30}, {"e": 0, "m": 0}, {"f": "TeamCollection", "e": 3, "m": 5}])");
    ExpectRoundTrip<std::vector<StoryEndOfContentChapterData>>(R"([{"id": "s1", "eocc": 12}, {"eocc": 0}])");
    ExpectRoundTrip<GamesHubSelectedGameState>(R"({"id": "blast"})");
    ExpectRoundTrip<MultiGameMainProgressionState>(R"({"idx": {"a": 3, "b": 0}})");
    ExpectRoundTrip<MainLevelsProgressionState>(R"({"mli": 41})");
    ExpectRoundTrip<MapState>(R"({"vm": ["harbour", "castle"]})");
    ExpectRoundTrip<Config>(R"({"eoccps": [{"id": "s1", "eocc": 12}]})");
    ExpectRoundTrip<StoryState>(R"({"sci": {"s1": {"i": 2, "ti": 5}}})");
    ExpectRoundTrip<TutorialPersistableState>(R"({"completedTutorials": ["shop", "map"]})");
    ExpectRoundTrip<ViewTutorialsConfiguration>(R"({"BlacklistedTutorials": ["teams"]})");
    ExpectRoundTrip<PersistedDynamicTutorialState>(R"({"pti": ["rocket_hint"]})");
}

TEST_F(StoryAndProgressCodecsTest, DefaultsWriteTheirSingleKey) {
    // The default id is an empty string and is written as such. An unset id is a different state
    // and leaves the key out, as the null test shows.
    ExpectDefaults<GamesHubSelectedGameState>(R"({"id": ""})");
    ExpectDefaults<MultiGameMainProgressionState>(R"({"idx": {}})");
    ExpectDefaults<MainLevelsProgressionState>(R"({"mli": 0})");
    ExpectDefaults<MapState>(R"({"vm": []})");
    ExpectDefaults<Config>(R"({"eoccps": []})");
    ExpectDefaults<StoryState>(R"({"sci": {}})");
    ExpectDefaults<TutorialPersistableState>(R"({"completedTutorials": []})");
    ExpectDefaults<ViewTutorialsConfiguration>(R"({"BlacklistedTutorials": []})");
    ExpectDefaults<PersistedDynamicTutorialState>(R"({"pti": []})");
    // Settings writes two keys, and its unset "f" is left out. The chapter record below leaves out
    // its "id" in the same way.
    ExpectDefaults<Settings>(R"({"e": 0, "m": 0})");
    ExpectDefaults<StoryEndOfContentChapterData>(R"({"eocc": 0})");
}

TEST_F(StoryAndProgressCodecsTest, DecodedValuesLandInTheirMembers) {
    const auto entry = Decode<Settings>(R"({"f": "x", "e": 2, "m": 30})");
    EXPECT_EQ(entry->FeatureType, "x");
    EXPECT_EQ(entry->Event, FeatureEvent::AboutToEnd);
    EXPECT_EQ(entry->Minutes, 30);
    // The event can be given by name as well as by number; in the line above, 2 stands for
    // AboutToEnd.
    EXPECT_EQ(Decode<Settings>(R"({"e": "Ended"})")->Event, FeatureEvent::Ended);
    EXPECT_EQ(Decode<StoryEndOfContentChapterData>(R"({"id": "s1", "eocc": 12})")->EndOfContentChapter, 12);
    // The keys are given as b before a, and each index must still be found under its own game.
    const auto progression = Decode<MultiGameMainProgressionState>(R"({"idx": {"b": 0, "a": 3}})");
    EXPECT_EQ(progression->LevelIndexByGameId->at("a"), 3);
    EXPECT_EQ(progression->LevelIndexByGameId->at("b"), 0);
    const auto story = Decode<StoryState>(R"({"sci": {"s1": {"i": 2, "ti": 5}}})");
    // An assertion and not an expectation, because the next lines dereference this pointer.
    ASSERT_NE(story->StoriesState->at("s1"), nullptr);
    EXPECT_EQ(story->StoriesState->at("s1")->ChapterIndex, 2);
    EXPECT_EQ(story->StoriesState->at("s1")->TaskIndex, 5);
}

TEST_F(StoryAndProgressCodecsTest, NullAndCaseAndUnknownEvents) {
    // An explicit null empties the optional, whereas a missing key keeps the default empty list.
    EXPECT_FALSE(Decode<Config>(R"({"eoccps": null})")->EndOfContentChaptersPerStory.has_value());
    // An unset map is written as a null value under its key, so Find must return an entry here.
    // The selected game id below is instead dropped from the output.
    EXPECT_TRUE(Encode(StoryState{std::nullopt}).AsObject()->Find("sci")->IsNull());
    // JSON null for the whole list decodes to a null pointer, and [] to an empty vector, so
    // callers have to tell the two apart.
    EXPECT_EQ(Decode<std::vector<Settings>>("null"), nullptr);
    EXPECT_TRUE(Decode<std::vector<Settings>>("[]")->empty());

    GamesHubSelectedGameState unselected;
    unselected.SelectedGameId.reset();
    EXPECT_EQ(Reparsed(Encode(unselected)), Parse("{}"));
    // An unset id does not survive a round trip: it is written as {}, and reading {} gives the
    // default empty string.
    EXPECT_EQ(Decode<GamesHubSelectedGameState>("{}")->SelectedGameId, "");

    // Key matching is case-sensitive. This record expects "completedTutorials" with a small c, so
    // the capitalised key is ignored and the list keeps its empty default. The blacklist below is
    // the reverse case, since its key starts with a capital B.
    EXPECT_TRUE(
        Decode<TutorialPersistableState>(R"({"CompletedTutorials": ["a"]})")->CompletedTutorials->empty());
    EXPECT_TRUE(Decode<ViewTutorialsConfiguration>(R"({"blacklistedTutorials": ["a"]})")
                    ->BlacklistedTutorials->empty());

    // An unknown event, whether a number such as 4 or a name such as "Soon", throws and does not
    // fall back to a default.
    EXPECT_THROW(Decode<Settings>(R"({"e": 4})"), System::NullReferenceException);
    EXPECT_THROW(Decode<Settings>(R"({"e": "Soon"})"), System::NullReferenceException);
    // One bad entry fails the whole list: the valid first element is not returned on its own.
    EXPECT_THROW(Decode<std::vector<Settings>>(R"([{"e": 1}, {"e": 9}])"), System::NullReferenceException);
}

} // namespace

} // namespace StoryAndProgressCodecsTest
