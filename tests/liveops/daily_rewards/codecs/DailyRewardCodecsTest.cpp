/*
 * Checks how the daily reward and spin wheel records are turned into JSON and back, using the
 * round-trip, encode and decode helpers of the shared codec fixture. Fixed texts pin the key names
 * and date format, since saved states and configs depend on them. Other cases separate three
 * inputs that are easily confused: a missing key, which leaves the default, an explicit null, and
 * an empty object or list. Calendar dictionaries are flattened into plain pairs, so that both
 * states can be compared with the same expected values.
 */
#include "liveops/daily_rewards/DailyRewardsRecords.h"
#include "liveops/daily_spin_wheel/DailySpinWheelRecords.h"
#include "platform/system/Exceptions.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace DailyRewardCodecsTest {

namespace {

using namespace Client::DailyRewards;
using namespace Client::DailySpinWheel;

class DailyRewardCodecsTest : public CodecsTest::CodecsFixture {};

// Each calendar by key, in order: its day, or none for a null entry.
using Calendars = std::vector<std::pair<std::string, std::optional<int>>>;
// Keeps a null entry apart from a calendar on day 0: {"a": {"drcd": 0}, "b": null} becomes ("a",
// 0) and ("b", nullopt). The pairs follow the dictionary's own order, which the expected lists
// must match.
Calendars CalendarsOf(const KorvaneModules::DailyRewardCommon::DailyRewardDataByKey& data) {
    Calendars calendars;
    for (const auto& [key, entry] : data)
        calendars.emplace_back(key, entry ? std::optional<int>(entry->CurrentDay) : std::nullopt);
    return calendars;
}

// Besides filled records, the texts include a reward without an id, a day with an empty item list,
// an empty dictionary and the default date, so these forms must survive the trip too.
TEST_F(DailyRewardCodecsTest, GoldenFormsRoundTrip) {
    ExpectRoundTrip<DailyRewardConfig>(
        R"({"Enabled": true, "LevelRequired": 12, "DailyRewardsList": {"Rewards": [
        {"Day": 1, "Items": [{"id": "Inventory|Coins", "amount": 50}, {"amount": 0}]}, {"Day": 2, "Items": []}]}})");
    ExpectRoundTrip<DailyRewardPersistableState>(
        R"({"drdt": {"main": {"drcd": 3}, "event": {"drcd": 0}}, "drlli": "12/31/2024 23:59:59"})");
    ExpectRoundTrip<DailySpinWheelConfig>(R"({"Enabled": true, "LevelRequired": 8, "Rewards": [
        {"reward": {"id": "Inventory|Coins", "amount": 100}, "weight": 2.5}, {"reward": {"amount": 0}, "weight": 1}],
        "SpinsPerDay": 3, "HideFeatureIfNoSpinsAvailable": true})");
    ExpectRoundTrip<DailySpinWheelPersistableState>(R"({"dsdt": {}, "dslli": "03/04/2025 10:00:00", "dssu": 2,
        "dssld": "03/04/2025 10:05:00", "dsmve": true, "dsasld": "01/01/0001 00:00:00"})");
}

TEST_F(DailyRewardCodecsTest, FreshRecordsAndEmptyObjects) {
    ExpectEncodes(DailyRewardPersistableState(), R"({"drdt": {}, "drlli": "01/01/0001 00:00:00"})");
    ExpectEncodes(DailySpinWheelPersistableState(), R"({"dsdt": {}, "dslli": "01/01/0001 00:00:00", "dssu": 0,
        "dssld": "01/01/0001 00:00:00", "dsmve": false, "dsasld": "01/01/0001 00:00:00"})");
    // Nothing is given, so the defaults show: one spin per day and a list that is present but
    // empty. The explicit null two checks further down clears the list instead.
    const auto wheel = Decode<DailySpinWheelConfig>("{}");
    EXPECT_EQ(wheel->SpinsPerDay, 1);
    ASSERT_TRUE(wheel->Rewards.has_value());
    EXPECT_TRUE(wheel->Rewards->empty());
    EXPECT_FALSE(Decode<DailySpinWheelConfig>(R"({"Rewards": null})")->Rewards.has_value());
    const auto entry = Decode<DailySpinWheelRewardEntry>("{}");
    EXPECT_EQ(entry->Weight, 1.0F);
    ASSERT_NE(entry->Reward, nullptr);
    const auto config = Decode<DailyRewardConfig>("{}");
    ASSERT_NE(config->DailyRewardsList, nullptr);
    EXPECT_TRUE(config->DailyRewardsList->Rewards->empty());
}

// Dates are written month first, so 12/31/2024 is the last day of December. A null or unreadable
// date throws, whereas a missing one leaves the default date in place.
TEST_F(DailyRewardCodecsTest, DatesWeightsAndTheDaysItemsKey) {
    const auto state = Decode<DailyRewardPersistableState>(R"({"drlli": "12/31/2024 23:59:59"})");
    EXPECT_EQ(state->LastLoggedIn, System::DateTime(2024, 12, 31, 23, 59, 59));
    EXPECT_ANY_THROW(Decode<DailyRewardPersistableState>(R"({"drlli": null})"));
    EXPECT_ANY_THROW(Decode<DailyRewardPersistableState>(R"({"drlli": "not a date"})"));

    EXPECT_EQ(Decode<DailySpinWheelRewardEntry>(R"({"weight": 2})")->Weight, 2.0F);
    // JSON has no form for NaN, so the weight is written as 0. The null reward is left out
    // altogether instead of being written as null.
    DailySpinWheelRewardEntry nan;
    nan.Weight = std::numeric_limits<float>::quiet_NaN();
    nan.Reward = nullptr;
    ExpectEncodes(nan, R"({"weight": 0})");

    // The member is called Rewards but its key is "Items". A list under "Rewards" is ignored
    // without an error and the day stays empty.
    EXPECT_TRUE(Decode<DailyRewards>(R"({"Rewards": [{"amount": 1}]})")->Rewards->empty());
    EXPECT_EQ(Decode<DailyRewards>(R"({"Items": [{"amount": 1}]})")->Rewards->size(), 1U);
    const auto calendars =
        Decode<DailyRewardPersistableState>(R"({"drdt": {"a": {"drcd": 2}, "b": {"drcd": 5}}})");
    ASSERT_EQ(calendars->Data->size(), 2U);
    ASSERT_NE(calendars->Data->at("b"), nullptr);
    EXPECT_EQ(calendars->Data->at("b")->CurrentDay, 5);
}

// Both states keep their calendars in the same dictionary: a null calendar is read as null and
// written back as null, beside filled ones, and an empty dictionary stays empty.
TEST_F(DailyRewardCodecsTest, CalendarEntriesKeepTheirNullEmptyAndFilledForms) {
    struct Case {
        const char* calendars;
        Calendars read;
    };
    // A null entry alone, no entries, and a mix in which day 0 stands beside a null, so that
    // neither can pass for the other.
    const Case cases[] = {
        {R"({"b": null})", {{"b", std::nullopt}}},
        {"{}", {}},
        {R"({"a": {"drcd": 2}, "b": null, "c": {"drcd": 0}})", {{"a", 2}, {"b", std::nullopt}, {"c", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calendars);
        // The same calendar text is placed in both records, under "drdt" here and "dsdt" below, so
        // one expected list serves both.
        const std::string daily =
            std::string(R"({"drdt": )") + c.calendars + R"(, "drlli": "12/31/2024 23:59:59"})";
        const std::string wheel =
            std::string(R"({"dsdt": )") + c.calendars +
            R"(, "dslli": "03/04/2025 10:00:00", "dssu": 1, "dssld": "03/04/2025 10:05:00",
                                     "dsmve": false, "dsasld": "01/01/0001 00:00:00"})";
        ExpectRoundTrip<DailyRewardPersistableState>(daily);
        ExpectRoundTrip<DailySpinWheelPersistableState>(wheel);
        const auto dailyState = Decode<DailyRewardPersistableState>(daily);
        const auto wheelState = Decode<DailySpinWheelPersistableState>(wheel);
        // The dictionaries are optional, so their presence is asserted before they are
        // dereferenced.
        ASSERT_TRUE(dailyState->Data.has_value() && wheelState->Data.has_value());
        EXPECT_EQ(CalendarsOf(*dailyState->Data), c.read);
        EXPECT_EQ(CalendarsOf(*wheelState->Data), c.read);
    }

    // A calendar with no keys is a fresh one, not null; a null dictionary stays null.
    const auto fresh = Decode<DailyRewardPersistableState>(R"({"drdt": {"a": {}}})");
    // The missing day reads as 0 and is then written out in full, so {"a": {}} comes back as {"a":
    // {"drcd": 0}}; such a text does not round-trip unchanged.
    EXPECT_EQ(CalendarsOf(*fresh->Data), (Calendars{{"a", 0}}));
    ExpectEncodes(*fresh, R"({"drdt": {"a": {"drcd": 0}}, "drlli": "01/01/0001 00:00:00"})");
    ExpectRoundTrip<DailyRewardPersistableState>(R"({"drdt": null, "drlli": "01/01/0001 00:00:00"})");
    EXPECT_FALSE(Decode<DailyRewardPersistableState>(R"({"drdt": null})")->Data.has_value());
}

} // namespace

} // namespace DailyRewardCodecsTest
