/*
 * Checks the JSON forms and the defaults of the tournament bot, leaderboard, end-of-content
 * tournament and tiered tournament records. The first test sends full documents through decode and
 * encode; the others decode partial ones and look at what the constructors left in place. Much of
 * it turns on three different inputs: a missing key, an explicit null and a key spelled in another
 * case. The last test fixes the 32-bit range of the join stamp.
 */
#include "liveops/eoc_tournament/EocTournamentConfig.h"
#include "liveops/tournament_bots/TournamentBotsRecords.h"
#include "liveops/tournaments/TournamentConfigRecords.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace TournamentsAndBotsCodecsTest {

namespace {

using namespace KorvaneModules::TournamentBots;
using KorvaneModules::EocTournament::EocTournamentConfig;
using KorvaneModules::Leaderboard::LeaderboardConfig;
using KorvaneModules::TieredTournament::TieredTournamentConfig;
using KorvaneModules::TieredTournament::TieredTournamentTierConfig;

class TournamentsAndBotsCodecsTest : public CodecsTest::CodecsFixture {};

TEST_F(TournamentsAndBotsCodecsTest, GoldenFormsRoundTrip) {
    ExpectRoundTrip<TournamentBotConfiguration>(R"({"sbl": 3600, "bm": [
        {"id": "fast", "sm": {"id": {"min": 60, "max": 120}, "spd": {"min": 1, "max": 3}, "tbs": {"min": 300, "max": 900},
         "sl": {"min": 120, "max": 600}, "spps": {"min": 1, "max": 4}, "mtbsp": {"min": 30, "max": 60},
         "pobsp": {"min": 10, "max": 40}}},
        {"id": "idle"}]})");
    // The second bot has a null "ps" and no id, name or model id. The null must come back as null
    // and the missing keys must stay missing. The empty list of "LevelClimb" must likewise not
    // turn into null.
    ExpectRoundTrip<TournamentBotsPersistableState>(R"({"fbd": {"EocTournament": {"b": [
        {"id": "bot-1", "nm": "Ada", "ps": [{"ts": 10, "sc": 50}, {"ts": 40, "sc": 30}], "bmi": "fast", "s": 7},
        {"ps": null, "s": 0}], "jts": 1700000000}, "LevelClimb": {"b": [], "jts": 0}}})");
    ExpectRoundTrip<EocTournamentConfig>(R"({"Is feature enabled": true, "Times to show info view": 2,
        "RankingTiers": [{"MinimumRank": 1, "MaximumRank": 3}, {"MinimumRank": 4, "MaximumRank": 50}]})");
    ExpectRoundTrip<TieredTournamentConfig>(
        R"({"TournamentRequestCachingSettings": {"CachingEnabled": true, "CacheDuration": 30}})");
    ExpectRoundTrip<LeaderboardConfig>(R"({"isActive": false, "maxEntriesToShow": 20})");
}

TEST_F(TournamentsAndBotsCodecsTest, ScoringModelRangesStartAtZeroAndNeverNone) {
    // "id" is the one range given here; the six others must come from the constructor as objects
    // holding 0 to 0.
    const auto delayOnly = Decode<TournamentBotScoringModel>(R"({"id": {"min": 60, "max": 120}})");
    EXPECT_EQ(delayOnly->InitialDelay->MinValue, 60);
    EXPECT_EQ(delayOnly->InitialDelay->MaxValue, 120);
    for (const auto& range : {delayOnly->SessionsPerScoringBlock, delayOnly->TimeBetweenSessions,
                              delayOnly->SessionLength, delayOnly->ScorePointsPerSession,
                              delayOnly->TimeBetweenScorePoints, delayOnly->PointsObtainedInScorePoint}) {
        // Stops the test on null, since the next lines read through the pointer.
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->MinValue, 0);
        EXPECT_EQ(range->MaxValue, 0);
    }
    TournamentBotScoringModel noSession;
    // A null range is left out when written, and a missing key brings back the constructor's
    // range. Null therefore does not survive a round trip: it goes out as no "sl" at all and
    // returns as 0 to 0. An explicit "sl": null, as decoded below, does give a null pointer.
    noSession.SessionLength = nullptr;
    const auto encoded = Encode(noSession);
    EXPECT_EQ(encoded.AsObject()->Find("sl"), nullptr);
    ASSERT_NE(Decode<TournamentBotScoringModel>(JsonText::Write(encoded))->SessionLength, nullptr);
    EXPECT_EQ(Decode<TournamentBotScoringModel>(R"({"sl": null})")->SessionLength, nullptr);
    // Keys are matched by exact case, so "Min" and "MAX" are ignored and both bounds stay 0
    // instead of becoming 2 and 5.
    const auto capitals = Decode<MinMaxModel>(R"({"Min": 2, "MAX": 5, "InitialDelay": 1})");
    EXPECT_EQ(capitals->MinValue, 0);
    EXPECT_EQ(capitals->MaxValue, 0);
}

TEST_F(TournamentsAndBotsCodecsTest, ConstructorDefaultsOfTheModules) {
    struct Case {
        const char* json;
        bool active;
        int entries;
    };
    // "IsActive" with a capital is not the key, so the second case still yields the default true;
    // "isActive" in the third one takes effect. The entry limit stays 100 throughout, as no case
    // sets it.
    for (const Case& c : {Case{"{}", true, 100}, Case{R"({"IsActive": false})", true, 100},
                          Case{R"({"isActive": false})", false, 100}}) {
        const auto leaderboard = Decode<LeaderboardConfig>(c.json);
        EXPECT_EQ(leaderboard->IsActive, c.active) << c.json;
        EXPECT_EQ(leaderboard->MaxEntriesToShow, c.entries) << c.json;
    }
    // The real keys are phrases with spaces, such as "Is feature enabled", so these names built
    // like the C++ members leave the defaults untouched.
    const auto eoc = Decode<EocTournamentConfig>(R"({"Enabled": true, "TimesToShowInfoView": 3})");
    EXPECT_FALSE(eoc->Enabled);
    EXPECT_EQ(eoc->TimesToShowInfoView, 0);
    EXPECT_TRUE(eoc->RankingTiers.has_value() && eoc->RankingTiers->empty());
    // Having no tier list differs from having an empty one: the default is an empty list, and a
    // reset optional is written as null.
    EocTournamentConfig noTiers;
    noTiers.RankingTiers.reset();
    ExpectEncodes(noTiers,
                  R"({"Is feature enabled": false, "Times to show info view": 0, "RankingTiers": null})");

    // Unlike the bot models and the other modules' caching, the tiered tournament's caching is fresh.
    const auto tiered = Decode<TieredTournamentConfig>("{}");
    ASSERT_NE(tiered->TournamentRequestCachingSettings, nullptr);
    EXPECT_FALSE(tiered->TournamentRequestCachingSettings->CachingEnabled);
    // Null in the JSON replaces the object made by the constructor, so readers of these settings
    // can meet a null pointer.
    EXPECT_EQ(Decode<TieredTournamentConfig>(R"({"TournamentRequestCachingSettings": null})")
                  ->TournamentRequestCachingSettings,
              nullptr);
    EXPECT_FALSE(Decode<TournamentBotConfiguration>("{}")->BotModels.has_value());
    EXPECT_EQ(
        Decode<TournamentBotConfiguration>(R"({"SBL": 10, "ScoringBlockLength": 10})")->ScoringBlockLength,
        0);
    // The two defaults differ: the bot models start without a value and are written as null, while
    // the bots data per feature starts as an empty map.
    ExpectEncodes(TournamentBotConfiguration(), R"({"sbl": 0, "bm": null})");
    ExpectEncodes(TournamentBotsPersistableState(), R"({"fbd": {}})");
    EXPECT_FALSE(Decode<TournamentBotsPersistableState>(R"({"fbd": null})")->FeaturesBotsData.has_value());
    // Giving just the lower rank leaves the upper one at 0, so a decoded tier can have a maximum
    // below its minimum.
    EXPECT_EQ(Decode<TieredTournamentTierConfig>(R"({"MinimumRank": 2})")->MaximumRank, 0);
    EXPECT_EQ(Decode<TournamentBotModel>(R"({"id": "m"})")->ScoringModel, nullptr);
}

// Second stamps of 32 bits keep their JSON form; their users compute in 64 bits.
TEST_F(TournamentsAndBotsCodecsTest, JoinStampsStayThirtyTwoBit) {
    // 2147483647 is the largest signed 32-bit value. One more must throw, because wrapping round
    // would give a negative join time.
    EXPECT_EQ(Decode<TournamentBotsFeatureData>(R"({"jts": 2147483647})")->JoinTimeStamp, 2147483647);
    EXPECT_ANY_THROW(Decode<TournamentBotsFeatureData>(R"({"jts": 2147483648})"));
}

} // namespace

} // namespace TournamentsAndBotsCodecsTest
