/*
 * Checks how stats and level progress are read from a profile's public JSON data and how the
 * player's own are written. Most tests turn a short JSON text into a ProfileData and query it
 * through ProfileDataExtensions, where an unusable value comes back as 0, as an empty optional or
 * as no entry, depending on the call. The last test runs the other way: a composer connects a
 * provider to a stats model and a fixed progression, and the JSON it produces is compared and read
 * back.
 */
#include "social/profiles/ProfilePublicData.h"

#include "core/json/JsonText.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/system/Exceptions.h"
#include "services/profile/ProfileData.h"
#include "social/user_stats/UserStatsModel.h"
#include "tests/social/user_stats/MemoryUserSettings.h"

#include <gtest/gtest.h>
#include <limits>

namespace ProfilePublicDataTest {

using namespace Client::Profiles;
using Client::UserStats::UserStat;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
using KorvaneModules::ProfileSynchronization::ProfileData;

// The text must hold a JSON object at its top level, because the result of AsObject is
// dereferenced without a check.
ProfileData WithPublicData(const std::string& json) {
    ProfileData profile;
    profile.PublicData = *JsonText::Read(json)->AsObject();
    return profile;
}

TEST(ProfilePublicData, LegacyKeyReadOnlyByGetStatOrDefault) {
    // The streak is stored only under "19", not under "wsc", the key that the creator test below
    // expects in published data. GetStatOrDefault falls back to the old key and gives 4, while the
    // other two calls look for the current key alone.
    const ProfileData profile = WithPublicData(R"({"userStats": {"19": 4}})");
    EXPECT_EQ(ProfileDataExtensions::GetStatOrDefault(profile, UserStat::WinStreakCurrent), 4);
    EXPECT_FALSE(ProfileDataExtensions::TryGetStat(profile, UserStat::WinStreakCurrent));
    EXPECT_FALSE(ProfileDataExtensions::HasStat(profile, UserStat::WinStreakCurrent));
}

TEST(ProfilePublicData, FloatingStatReadByGetStatButSkippedByTryAndAll) {
    // One table with three kinds of value: 2.5 is rounded to 2 by GetStatOrDefault but refused by
    // TryGetStat, the integer 2 passes everywhere, and the string "7" is left out of GetAllStats.
    // That leaves "l" as its single entry.
    const ProfileData profile = WithPublicData(R"({"userStats": {"w": 2.5, "l": 2, "x": "7"}})");
    EXPECT_EQ(ProfileDataExtensions::GetStatOrDefault(profile, UserStat::Wins), 2);
    EXPECT_FALSE(ProfileDataExtensions::TryGetStat(profile, UserStat::Wins));
    EXPECT_EQ(ProfileDataExtensions::TryGetStat(profile, UserStat::Losses), 2);
    const StatsTable all = ProfileDataExtensions::GetAllStats(profile);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.at("l"), 2);
}

// Other players' data is outside input: whatever does not fit a 64-bit integer counts as missing.
TEST(ProfilePublicData, HostileNumbersCountAsMissing) {
    struct Case {
        Value value;
        // What GetStatOrDefault must return, with 0 standing for a missing stat.
        std::int64_t expected;
    };
    const double huge = 1e300;
    // 9.3e18 is finite but just past the 64-bit limit of about 9.22e18, so it tests the range
    // check apart from infinity. The largest integer must come back exact, which a detour through
    // double would spoil. 2.5 gives 2 and 3.5 gives 4, so halves go to the even neighbour.
    const std::vector<Case> cases = {
        {Value(std::numeric_limits<double>::quiet_NaN()), 0},
        {Value(std::numeric_limits<double>::infinity()), 0},
        {Value(-std::numeric_limits<double>::infinity()), 0},
        {Value(huge), 0},
        {Value(9.3e18), 0},
        {Value(-9.3e18), 0},
        {Value(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int64_t>::max()},
        {Value(2.5), 2},
        {Value(3.5), 4},
        {Value(true), 0},
        {Value(), 0},
    };
    for (const Case& c : cases) {
        ProfileData profile;
        Hashtable stats;
        // The same value is placed under a stat and under the progress, so each case runs through
        // both readers.
        stats.Set("w", c.value);
        profile.PublicData = Hashtable{{"userStats", Value(stats)},
                                       {"userProgression", Value(Hashtable{{"progress", c.value}})}};
        EXPECT_EQ(ProfileDataExtensions::GetStatOrDefault(profile, UserStat::Wins), c.expected)
            << c.value.KindName();
        const std::int64_t progress = ProfileDataExtensions::GetProgress(profile);
        // Progress may refuse a value that a stat accepts, so 0 is allowed here as well, but no
        // third result.
        EXPECT_TRUE(progress == 0 || progress == c.expected);
    }
    // 1e12 fits easily into 64 bits and still reads as 0, so fitting is not enough for progress.
    EXPECT_EQ(
        ProfileDataExtensions::GetProgress(WithPublicData(R"({"userProgression": {"progress": 1e12}})")), 0);
}

TEST(ProfilePublicData, ProgressNeedsAProgressionTable) {
    EXPECT_EQ(ProfileDataExtensions::GetProgress(WithPublicData("{}")), 0);
    EXPECT_EQ(ProfileDataExtensions::GetProgress(WithPublicData(R"({"userProgression": 5})")), 0);
    EXPECT_EQ(ProfileDataExtensions::GetProgress(WithPublicData(R"({"userProgression": {}})")), 0);
    EXPECT_EQ(ProfileDataExtensions::GetProgress(WithPublicData(R"({"userProgression": {"progress": 12}})")),
              12);
    // Here no public data was assigned at all, unlike the empty object in the first check.
    EXPECT_EQ(ProfileDataExtensions::GetProgress(ProfileData()), 0);
}

TEST(ProfilePublicData, WithoutStatsTableThereAreNoStats) {
    // The table is absent, an array and a string in turn; none of them may be taken for a stats
    // table.
    for (const char* json : {"{}", R"({"userStats": [1, 2]})", R"({"userStats": "w"})"}) {
        const ProfileData profile = WithPublicData(json);
        EXPECT_EQ(ProfileDataExtensions::GetStatOrDefault(profile, UserStat::Wins), 0);
        EXPECT_FALSE(ProfileDataExtensions::TryGetStat(profile, UserStat::Wins));
        EXPECT_FALSE(ProfileDataExtensions::HasStat(profile, UserStat::Wins));
        EXPECT_TRUE(ProfileDataExtensions::GetAllStats(profile).empty());
    }
    // A null table is a caller's error and throws, unlike a table that merely lacks the stat.
    EXPECT_THROW(PublicDataStatsHelper::ExtractUserStats(nullptr), System::ArgumentNullException);
    // A key outside the stat map has no legacy key to fall back to.
    const ProfileData other = WithPublicData(R"({"userStats": {"q": 1}})");
    EXPECT_EQ(PublicDataStatsHelper::GetStat(&*other.PublicData, "q"), 1);
    EXPECT_EQ(PublicDataStatsHelper::GetStat(&*other.PublicData, "r"), 0);
}

// Index and number differ on purpose, 11 against 12, so the published progress shows which of the
// two was used.
class FixedProgression final : public KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
public:
    std::function<void()>& ProgressionChanged() override { return changed_; }
    std::int32_t CurrentLevelIndex() override { return 11; }
    std::int32_t CurrentLevelNumber() override { return 12; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 100; }

private:
    // Starts as an empty lambda, since calling an empty std::function would throw.
    std::function<void()> changed_ = [] {};
};

TEST(ProfilePublicData, CreatorPublishesProgressAndStats) {
    auto settings = std::make_shared<ProfileTests::MemoryUserSettings>();
    auto model = std::make_shared<Client::UserStats::UserStatsModel>(
        std::make_shared<Korvane::UserSettingsGetter<Client::UserStats::UserStatsPersistableState>>(settings),
        settings);
    model->SetStat(UserStat::Wins, 5);
    model->SetStat(UserStat::WinStreakCurrent, 2);
    auto provider = std::make_shared<KorvaneModules::ProfileSynchronization::PublicDataProvider>();
    // Has to come before RecreateData, as nothing else in the test connects the provider to the
    // progression and the stats.
    ProfileClientSystemComposer composer(provider, std::make_shared<FixedProgression>(), model);
    provider->RecreateData();
    EXPECT_EQ(JsonText::Write(Value(provider->GetCachedData())),
              R"({"userProgression":{"progress":12},"userStats":{"w":5,"wsc":2}})");
    ProfileData own;
    own.PublicData = provider->GetCachedData();
    EXPECT_EQ(ProfileDataExtensions::GetProgress(own), 12);
    EXPECT_EQ(ProfileDataExtensions::TryGetStat(own, UserStat::Wins), 5);
}

} // namespace ProfilePublicDataTest
