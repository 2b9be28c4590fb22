/*
 * Pins the JSON forms of the persisted ads state: the short keys, the way days are written, and
 * what missing, null or mistyped values turn into. The tests decode literal JSON, inspect the
 * records and compare the encoded result as parsed JSON. The fixture fixes the process time zone
 * around each test, because reading a day with a zone depends on it.
 */
#include "economy/ads/AdsPersistableState.h"
#include "platform/system/Exceptions.h"
#include "services/client_targeting_for_ads/AdsTargetingRecords.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace AdStateCodecsTest {

namespace {

using namespace KorvaneModules::ClientTargetingForAds;
using KorvaneModules::Ads::AdsPersistableState;

// Days are stored in UTC; a text with a zone designator reads in the local zone, pinned here to
// UTC-5.
class AdStateCodecsTest : public CodecsTest::CodecsFixture {
protected:
    void SetUp() override {
        // Copied into a string at once, since the pointer from getenv may not survive the setenv
        // below.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // POSIX zone texts count hours west of Greenwich as positive, so "EST5" is UTC-5. It names
        // no summer zone, so the offset is the same all year.
        setenv("TZ", "EST5", 1);
        tzset();
    }
    void TearDown() override {
        // No saved text means the variable was not set, so it is removed, not set to some value.
        // The final tzset makes the C library pick up the restored zone.
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(AdStateCodecsTest, GoldenFormsRoundTrip) {
    ExpectRoundTrip<AdsPersistableState>(R"({"pit": "2025-03-01 08:15:00"})");
    ExpectRoundTrip<AdsTargetingParametersPersistableState>(R"({"e": [
        {"day": "03/01/2025 00:00:00", "adsWatchedThisDay": 3}, {"day": "03/02/2025 00:00:00", "adsWatchedThisDay": 0}],
        "llaw": 57, "av": {"mav": 12.5, "lav": 4.25, "laac": 8}})");
    // An explicit null list comes back as null, whereas a missing one decodes to an empty list.
    ExpectRoundTrip<AdsTargetingParametersPersistableState>(
        R"({"e": null, "llaw": 0, "av": {"mav": -1, "lav": -1, "laac": 0}})");
}

TEST_F(AdStateCodecsTest, EmptyObjectsGiveTheConstructorsValues) {
    const auto state = Decode<AdsTargetingParametersPersistableState>("{}");
    EXPECT_TRUE(state->Entries->empty());
    EXPECT_EQ(state->LevelForLastAdWatched, 0);
    ASSERT_NE(state->AdValueData, nullptr);
    EXPECT_EQ(state->AdValueData->MaxAdValue, -1.0f);
    EXPECT_EQ(state->AdValueData->LifetimeAverageAdValue, -1.0f);
    EXPECT_EQ(state->AdValueData->LifetimeAverageAdCount, 0);
    EXPECT_EQ(Reparsed(Encode(*state)),
              Parse(R"({"e": [], "llaw": 0, "av": {"mav": -1, "lav": -1, "laac": 0}})"));

    const auto ads = Decode<AdsPersistableState>("{}");
    EXPECT_EQ(ads->PersistedInstallTime, std::nullopt);
    EXPECT_EQ(Reparsed(Encode(*ads)), Parse("{}"));
    const auto entry = Decode<AdsEntry>("{}");
    EXPECT_EQ(entry->Day.Ticks(), 0);
    EXPECT_EQ(entry->AdsWatchedThisDay, 0);
}

// Unlike the null list "e", a null "av" is dropped on encoding. Decoding that output again would
// therefore give the constructor's record, not null.
TEST_F(AdStateCodecsTest, NullAdValuesStayNullAndAreLeftOut) {
    const auto state = Decode<AdsTargetingParametersPersistableState>(R"({"av": null})");
    EXPECT_EQ(state->AdValueData, nullptr);
    EXPECT_EQ(Reparsed(Encode(*state)), Parse(R"({"e": [], "llaw": 0})"));
}

TEST_F(AdStateCodecsTest, ValuesReadByTheirOwnKinds) {
    // A whole number is accepted for a float, but a numeric text is not converted.
    EXPECT_EQ(Decode<AdValueData>(R"({"mav": 2})")->MaxAdValue, 2.0f);
    EXPECT_THROW(Decode<AdValueData>(R"({"mav": "2"})"), System::InvalidCastException);
    EXPECT_THROW(Decode<AdsTargetingParametersPersistableState>(R"({"llaw": null})"),
                 System::NullReferenceException);
    EXPECT_THROW(Decode<AdsTargetingParametersPersistableState>(R"({"e": [{"day": "someday"}]})"),
                 System::FormatException);
    // The install time is the ads module's to parse: any value keeps its text.
    EXPECT_EQ(Decode<AdsPersistableState>(R"({"pit": 20250301})")->PersistedInstallTime, "20250301");
}

TEST_F(AdStateCodecsTest, DaysWithAZoneReadInTheLocalZone) {
    const auto entry = Decode<AdsEntry>(R"({"day": "2025-03-01T03:00:00Z", "adsWatchedThisDay": 1})");
    // 03:00 UTC on 1 March less five hours is 22:00 on 28 February, so both day and hour shift.
    // The text without a zone below is taken as it stands.
    EXPECT_EQ(entry->Day.Day(), 28);
    EXPECT_EQ(entry->Day.Hour(), 22);
    const auto plain = Decode<AdsEntry>(R"({"day": "03/01/2025 03:00:00"})");
    EXPECT_EQ(plain->Day, System::DateTime(2025, 3, 1, 3, 0, 0));
}

} // namespace

} // namespace AdStateCodecsTest
