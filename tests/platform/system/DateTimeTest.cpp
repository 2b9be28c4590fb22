/*
 * Holds DateTime, TimeSpan and the clocks to fixed answers for calendar fields, arithmetic, Unix
 * time, text and zone conversion. DateTime equality looks at ticks and not at kind, so the kind is
 * checked on its own or through a text form that shows it. Tests of local time run in a fixture
 * that swaps the TZ variable and puts it back; the plain tests stick to results that the machine's
 * zone does not change. The last test replaces the process clock, shared state that it has to give
 * back before it ends.
 */
#include "platform/system/DateTime.h"

#include "platform/system/Clock.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "platform/system/TimeSpan.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace DateTimeTest {

namespace {

using System::DateTime;
using System::DateTimeKind;
using System::DateTimeStyles;
using System::DayOfWeek;
using System::TimeSpan;

// Local time in these tests is a fixed POSIX zone (UTC+1, daylight time UTC+2 from the last
// Sunday of March to the last Sunday of October), set for the test and restored after.
class DateTimeLocalZone : public ::testing::Test {
protected:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may stop being valid once the environment changes.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // POSIX counts offsets westward, so the minus in CET-1 puts the zone one hour east of UTC.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // The C library reads TZ again here; without the call, conversions could go on using the
        // zone it had cached.
        tzset();
    }
    void TearDown() override {
        // An empty TZ and an absent one can mean different zones, so a variable that was not there
        // is removed instead of being set to "".
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        // Restoring the variable is not enough on its own: the cached zone has to follow, or later
        // tests in the process could still see the fixture's zone.
        tzset();
    }

private:
    // No value means TZ was not set at all; an empty string means it was set but empty.
    std::optional<std::string> saved_;
};

TEST(DateTime, CalendarComponents) {
    const DateTime d(2024, 2, 29, 13, 45, 30, 123);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 123);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    // January's 31 days plus 29 give 60, so the count starts at 1 and not at 0.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 45, 30, 123));
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    // Ties the constant to the calendar arithmetic, so a slip in either one shows.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // A millisecond is 10,000 ticks, so .999 plus 9,999 ticks is the last tick before year 10000.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999), DateTime::MaxValue);
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);

    // Century years are leap only when 400 divides them: 2000 is, 1900 is not, although 4 divides
    // both.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);

    // Fields out of range are refused and not carried over: 29 February 2023 does not become 1
    // March, and hour 24 does not become the next day. The single-argument form takes a tick
    // count, which may not be negative.
    EXPECT_THROW(DateTime(2023, 2, 29), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 13, 1), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(-1), System::ArgumentOutOfRangeException);
}

TEST(DateTime, ArithmeticAcrossMonthEndsAndLeapDays) {
    struct Case {
        DateTime actual, expected;
    };
    // Adding months or years keeps the day where it exists and otherwise falls back to the month's
    // last day: 31 January plus one month is 29 February in 2024 but 28 February in 2023. Going
    // back 13 months from January 2024 crosses two year starts and lands in December 2022.
    // Fractions count too: half a day is 12 hours, and 1.5 ms is 15,000 ticks.
    const Case cases[] = {
        {DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29)},
        {DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31).AddMonths(-1), DateTime(2024, 2, 29)},
        {DateTime(2024, 12, 15).AddMonths(1), DateTime(2025, 1, 15)},
        {DateTime(2024, 1, 15).AddMonths(-13), DateTime(2022, 12, 15)},
        {DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28)},
        {DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29)},
        {DateTime(2023, 12, 31, 23, 0, 0).AddHours(1), DateTime(2024, 1, 1)},
        {DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29)},
        {DateTime(2024, 3, 1).AddDays(-1), DateTime(2024, 2, 29)},
        {DateTime(2024, 1, 1).AddDays(0.5), DateTime(2024, 1, 1, 12, 0, 0)},
        {DateTime(2024, 1, 1).AddMilliseconds(1.5), DateTime(2024, 1, 1).AddTicks(15000)},
        {DateTime(2024, 1, 1).AddSeconds(-1), DateTime(2023, 12, 31, 23, 59, 59)},
        {DateTime(2024, 1, 1) + TimeSpan::FromMinutes(90), DateTime(2024, 1, 1, 1, 30, 0)},
        {DateTime(2024, 1, 1) - TimeSpan(1, 0, 0, 0), DateTime(2023, 12, 31)},
    };
    // The "o" text shows all seven fraction digits and the kind, so a result that changed kind
    // would fail here although == would accept it.
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.ToString("o"), c.expected.ToString("o"));

    // The same two calendar dates lie 29 days apart in a leap year and 28 in a common one.
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan(29, 0, 0, 0));
    EXPECT_EQ(DateTime(2023, 3, 1) - DateTime(2023, 2, 1), TimeSpan(28, 0, 0, 0));
    // Arithmetic carries the kind along; a result that fell back to Unspecified would be converted
    // differently later.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddDays(1).Kind(), DateTimeKind::Utc);
    // Leaving the range at either end throws and does not wrap or clamp. December 9999 plus a
    // month would need year 10000.
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue.AddDays(-1), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), System::ArgumentOutOfRangeException);
    // 1e300 does not fit a 64-bit integer, and C++ leaves such a conversion undefined, so the
    // range has to be judged while the value is still a double.
    EXPECT_THROW(DateTime::MinValue.AddDays(1e300), System::ArgumentOutOfRangeException);
}

TEST(DateTime, ComparisonIgnoresKind) {
    const DateTime utc(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc);
    const DateTime local(2024, 5, 1, 12, 0, 0, DateTimeKind::Local);
    // Both hold the same clock reading and so the same ticks; that they name different instants in
    // most zones plays no part in ==.
    EXPECT_EQ(utc, local);
    EXPECT_LT(utc, utc.AddTicks(1));
    EXPECT_GT(DateTime::MaxValue, utc);
    // SpecifyKind only changes the label. The daylight-change test below relies on this to mark a
    // reading as local without shifting it.
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Local).Kind(), DateTimeKind::Local);
}

TEST(DateTime, UnixTime) {
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1700000000).ToString("o"), "2023-11-14T22:13:20.0000000Z");
    // The remainder below a whole second has to survive: 1700000000123 ms is 1700000000 s and 123
    // ms.
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1700000000123).Millisecond(), 123);
    EXPECT_EQ(DateTime(2023, 11, 14, 22, 13, 20, DateTimeKind::Utc).ToUnixTimeSeconds(), 1700000000);
    // Half a second before the epoch rounds down to -1, not towards zero, so seconds before 1970
    // stay in order. In milliseconds the same instant is exactly -500.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeSeconds(), -1);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeMilliseconds(), -500);
    // This is the first second of year 10000, one past the last that DateTime can hold.
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(253402300800), System::ArgumentOutOfRangeException);
}

TEST(DateTime, TextForms) {
    // Month, day, hour, minute and second are all single digits and the milliseconds need a
    // leading zero, so missing or unwanted padding shows in the text.
    const DateTime d(2024, 3, 5, 7, 8, 9, 12, DateTimeKind::Utc);
    struct Case {
        const char* format;
        const char* expected;
    };
    // A single letter on its own names a standard form, while longer patterns are read field by
    // field. In the last case the backslash makes y plain text, and % makes the lone d the day
    // number instead of the short date. In "o" the 12 ms are 120,000 ticks, hence .0120000; F
    // would drop trailing zeros, but 012 has none.
    const Case cases[] = {
        {"o", "2024-03-05T07:08:09.0120000Z"},
        {"s", "2024-03-05T07:08:09"},
        {"u", "2024-03-05 07:08:09Z"},
        {"d", "03/05/2024"},
        {"D", "Tuesday, 05 March 2024"},
        {"G", "03/05/2024 07:08:09"},
        {"R", "Tue, 05 Mar 2024 07:08:09 GMT"},
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 07:08:09"},
        {"yyyy-MM-dd (HH.mm.ss)", "2024-03-05 (07.08.09)"},
        {"yyyyMMdd_HHmmss", "20240305_070809"},
        {"MM/yyyy", "03/2024"},
        {"dddd, dd MMMM yyyy", "Tuesday, 05 March 2024"},
        {"ddd MMM d H:m:s", "Tue Mar 5 7:8:9"},
        {"h:mm tt", "7:08 AM"},
        {"yy y", "24 24"},
        {"fff FFF ffffff", "012 012 012000"},
        {"ss.FFF", "09.012"},
        {"'GMT'zzz K", "GMT+00:00 Z"},
        {"\\y%d", "y5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(d.ToString(), "03/05/2024 07:08:09");
    // With no fraction to show, FFF writes nothing and takes the point before it away as well,
    // leaving "00" and not "00.".
    EXPECT_EQ(DateTime(2024, 3, 5).ToString("ss.FFF"), "00");
    // On the 12-hour clock both hour 12 and hour 0 read 12, so only the AM/PM mark tells noon from
    // midnight.
    EXPECT_EQ(DateTime(2024, 3, 5, 12, 0, 0).ToString("hh tt"), "12 PM");
    EXPECT_EQ(DateTime(2024, 3, 5, 0, 0, 0).ToString("hh t"), "12 A");
    // An Unspecified value gets neither Z nor an offset, which lets the reader of the text restore
    // the same kind.
    EXPECT_EQ(DateTime(2024, 3, 5).ToString("o"), "2024-03-05T00:00:00.0000000");
    // A lone unknown letter and a quote left open are errors in the pattern itself, and ToString
    // reports them by throwing.
    EXPECT_THROW((void)d.ToString("Q"), System::FormatException);
    EXPECT_THROW((void)d.ToString("'open"), System::FormatException);
    EXPECT_EQ(System::Format("{0:yyyy-MM-dd} {1}", d, d), "2024-03-05 03/05/2024 07:08:09");
    // Composite formatting keeps the item as written where ToString alone would throw.
    EXPECT_EQ(System::Format("{0:Q}", d), "{0:Q}");
}

TEST(DateTime, ParseExactReadsWhatToStringWrites) {
    const DateTime d(2024, 3, 5, 17, 8, 9, 12, DateTimeKind::Utc);
    // Each pattern carries the milliseconds, as the 12 ms in d would otherwise be lost and the
    // comparison fail. Hour 17 makes the h and tt pattern prove that 5 PM is turned back into 17.
    for (const char* format :
         {"yyyy-MM-dd HH:mm:ss.fff", "yyyyMMdd_HHmmss.fff", "dddd, dd MMMM yyyy HH:mm:ss.fff",
          "MM/dd/yyyy h:mm:ss.fff tt", "ddd MMM d HH:mm:ss.fff yyyy"}) {
        const auto parsed = DateTime::ParseExact(d.ToString(format), format);
        ASSERT_TRUE(parsed.has_value()) << format;
        EXPECT_EQ(*parsed, d) << format;
        // None of these patterns has a zone field, so the UTC label of d is lost on the way; the
        // equality above still holds because it ignores kind.
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified);
    }
    // Unlike the patterns above, "o" writes the zone mark, so the kind comes back along with the
    // ticks.
    const auto roundTrip = DateTime::ParseExact(d.ToString("o"), "o");
    ASSERT_TRUE(roundTrip.has_value());
    EXPECT_EQ(roundTrip->Ticks(), d.Ticks());
    EXPECT_EQ(roundTrip->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::ParseExact("2024-03-05T17:08:09.0000000", "o")->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::ParseExact("Tue, 05 Mar 2024 17:08:09 GMT", "R")->Kind(), DateTimeKind::Utc);
    // A date field that the pattern leaves out starts at its first value, here day 1.
    EXPECT_EQ(DateTime::ParseExact("03/2024", "MM/yyyy"), DateTime(2024, 3, 1));
    // Day and month names match without regard to case.
    EXPECT_EQ(DateTime::ParseExact("tuesday, 05 MARCH 2024", "dddd, dd MMMM yyyy"), DateTime(2024, 3, 5));
    // Two-digit years split between 49 and 50: 49 is read as 2049 and 50 as 1950.
    EXPECT_EQ(DateTime::ParseExact("05/03/49", "dd/MM/yy"), DateTime(2049, 3, 5));
    EXPECT_EQ(DateTime::ParseExact("05/03/50", "dd/MM/yy"), DateTime(1950, 3, 5));
}

TEST(DateTime, ParseExactReportsFailure) {
    // Failure is an empty result for bad text and bad patterns alike, so the last two cases do not
    // throw as ToString does. A weekday that contradicts the date fails too, and h stops at 12, so
    // 13 PM is refused.
    const std::pair<const char*, const char*> cases[] = {
        {"2023-02-29", "yyyy-MM-dd"}, // no such day
        {"2024-13-01", "yyyy-MM-dd"},
        {"2024-1-01", "yyyy-MM-dd"},        // MM wants two digits
        {"2024-01-01 ", "yyyy-MM-dd"},      // trailing text
        {"2024-01-01", "yyyy-MM-dd HH:mm"}, // missing text
        {"24:00", "HH:mm"},
        {"Monday, 05 March 2024", "dddd, dd MMMM yyyy"}, // it was a Tuesday
        {"13 PM", "h tt"},
        {"Mrz 5", "MMM d"},
        {"12:00", "HH:mm:ss.fffffffff"},
        {"", "yyyy"},
        {"2024", "'open"},
        {"2024", "Q"},
    };
    for (const auto& [text, format] : cases)
        EXPECT_FALSE(DateTime::ParseExact(text, format).has_value()) << text << " / " << format;
}

TEST(DateTime, TryParseReadsTheInvariantGeneralForms) {
    const DateTime d(2024, 3, 5, 17, 8, 9);
    EXPECT_EQ(DateTime::TryParse(d.ToString()), d);
    // Slashed dates put the month first, so 3/5 is 5 March; 5 PM becomes hour 17.
    EXPECT_EQ(DateTime::TryParse("3/5/2024 5:08:09 PM"), d);
    // Spaces around the text are ignored here, whereas ParseExact refuses a trailing one.
    EXPECT_EQ(DateTime::TryParse(" 2024-03-05 17:08:09 "), d);
    EXPECT_EQ(DateTime::TryParse("2024-03-05"), DateTime(2024, 3, 5));
    EXPECT_EQ(DateTime::TryParse("3/5/2024"), DateTime(2024, 3, 5));
    // The flag keeps the reading in UTC. This test runs without the fixed zone, so a conversion to
    // local time would make the answer depend on the machine.
    const auto utc = DateTime::TryParse("2024-03-05T17:08:09.5Z", DateTimeStyles::AdjustToUniversal);
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(utc->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(*utc, d.AddMilliseconds(500));
    EXPECT_FALSE(DateTime::TryParse("yesterday").has_value());
    // The shape is right but February has no 30th day, so the calendar check has to reject it.
    EXPECT_FALSE(DateTime::TryParse("02/30/2024 00:00:00").has_value());
}

TEST_F(DateTimeLocalZone, ConversionsBetweenKinds) {
    // The same noon in UTC is 13:00 in January at +1 and 14:00 in July at +2, so one fixed offset
    // could not satisfy both.
    const DateTime winterUtc(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc);
    const DateTime summerUtc(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(winterUtc.ToLocalTime(), DateTime(2024, 1, 15, 13, 0, 0));
    EXPECT_EQ(winterUtc.ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(summerUtc.ToLocalTime(), DateTime(2024, 7, 15, 14, 0, 0));
    EXPECT_EQ(summerUtc.ToLocalTime().ToUniversalTime(), summerUtc);
    EXPECT_EQ(summerUtc.ToUniversalTime(), summerUtc);
    // Unspecified counts as local going to UTC and as UTC going to local.
    EXPECT_EQ(DateTime(2024, 1, 15, 13, 0, 0).ToUniversalTime(), winterUtc);
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0).ToLocalTime(), DateTime(2024, 1, 15, 13, 0, 0));
    // A local value is taken to UTC before the seconds are counted: 14:00 in July is 12:00 UTC.
    EXPECT_EQ(DateTime(2024, 7, 15, 14, 0, 0, DateTimeKind::Local).ToUnixTimeSeconds(),
              summerUtc.ToUnixTimeSeconds());

    EXPECT_EQ(summerUtc.ToLocalTime().ToString("o"), "2024-07-15T14:00:00.0000000+02:00");
    // The "R" text claims GMT, so a local 14:00 has to be converted to 12:00 before it is written,
    // while "o" above keeps the local reading and adds its offset.
    EXPECT_EQ(summerUtc.ToLocalTime().ToString("R"), "Mon, 15 Jul 2024 12:00:00 GMT");
    EXPECT_EQ(winterUtc.ToLocalTime().ToString("zzz zz z"), "+01:00 +01 +1");

    // A zone in the text converts to local time unless told to adjust to UTC.
    const char* text = "Mon Jul 15 09:00:00 GMT-03:00 2024";
    // The quotes keep GMT as plain text, since M is a month field; zzz then reads -03:00. So 09:00
    // is 12:00 UTC, which is 14:00 in the fixture's zone.
    const char* pattern = "ddd MMM d HH:mm:ss 'GMT'zzz yyyy";
    const auto local = DateTime::ParseExact(text, pattern);
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->Kind(), DateTimeKind::Local);
    EXPECT_EQ(*local, DateTime(2024, 7, 15, 14, 0, 0));
    const auto universal = DateTime::ParseExact(text, pattern, DateTimeStyles::AdjustToUniversal);
    ASSERT_TRUE(universal.has_value());
    EXPECT_EQ(universal->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(*universal, summerUtc);
    // With no zone in the text, AssumeLocal supplies the meaning and AdjustToUniversal then
    // converts: 14:00 less two hours is noon UTC.
    EXPECT_EQ(DateTime::ParseExact("2024-07-15 14:00", "yyyy-MM-dd HH:mm",
                                   DateTimeStyles::AssumeLocal | DateTimeStyles::AdjustToUniversal),
              summerUtc);
}

// Skipped and repeated readings take standard time on both sides of UTC: the zone's sign must
// not decide which offset applies.
TEST_F(DateTimeLocalZone, ReadingsAChangeSkipsOrRepeatsTakeStandardTime) {
    constexpr const char* kCentral = "CET-1CEST,M3.5.0,M10.5.0/3";
    // In POSIX form the positive 5 lies west of UTC, which gives the offset the opposite sign to
    // the Central zone.
    constexpr const char* kEastern = "EST5EDT,M3.2.0,M11.1.0";
    // In the Central gap 02:30 does not exist; at standard time (+1) it is 01:30 UTC, the same
    // instant as the valid 03:30 at +2. In the overlap 02:30 happens twice, and +1 picks 01:30 UTC
    // over 00:30. East of the Atlantic or west, the rule is the same: the Eastern overlap at 01:30
    // takes -5 and gives 06:30 UTC, not 05:30.
    struct Case {
        const char* zone;
        DateTime local, utc;
    } cases[] = {
        {kCentral, DateTime(2024, 3, 31, 1, 30, 0), DateTime(2024, 3, 31, 0, 30, 0)},   // before the gap
        {kCentral, DateTime(2024, 3, 31, 2, 30, 0), DateTime(2024, 3, 31, 1, 30, 0)},   // in it
        {kCentral, DateTime(2024, 3, 31, 3, 30, 0), DateTime(2024, 3, 31, 1, 30, 0)},   // after it
        {kCentral, DateTime(2024, 10, 27, 2, 30, 0), DateTime(2024, 10, 27, 1, 30, 0)}, // overlap
        {kEastern, DateTime(2024, 3, 10, 1, 30, 0), DateTime(2024, 3, 10, 6, 30, 0)},   // before the gap
        {kEastern, DateTime(2024, 3, 10, 2, 30, 0), DateTime(2024, 3, 10, 7, 30, 0)},   // in it
        {kEastern, DateTime(2024, 3, 10, 3, 30, 0), DateTime(2024, 3, 10, 7, 30, 0)},   // after it
        {kEastern, DateTime(2024, 11, 3, 1, 30, 0), DateTime(2024, 11, 3, 6, 30, 0)},   // overlap
    };
    for (const auto& c : cases) {
        // Changing TZ here does not disturb the clean-up, as SetUp saved the outer value before
        // the body ran.
        setenv("TZ", c.zone, 1);
        tzset();
        // The "s" text has no zone mark, so the UTC result can be compared with an expected value
        // of Unspecified kind.
        EXPECT_EQ(DateTime::SpecifyKind(c.local, DateTimeKind::Local).ToUniversalTime().ToString("s"),
                  c.utc.ToString("s"))
            << c.zone << " " << c.local.ToString("s");
    }
}

TEST(TimeSpan, PropertiesAndArithmetic) {
    const TimeSpan t(1, 2, 3, 4, 5);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 5);
    // 86,400 + 7,200 + 180 + 4 seconds and 5 ms make 93,784.005.
    EXPECT_DOUBLE_EQ(t.TotalSeconds(), 93784.005);
    // Three arguments start at hours, while the five above start at days; 36 hours are one and a
    // half days.
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    // Components of a negative span are cut towards zero and each carries the sign, so minus one
    // day and a bit has Days -1, not -2.
    EXPECT_EQ((-t).Days(), -1);
    EXPECT_EQ((-t).Milliseconds(), -5);
    EXPECT_EQ((-t).Duration(), t);
    EXPECT_EQ(TimeSpan::FromSeconds(1.5) * 2.0, TimeSpan::FromSeconds(3));
    EXPECT_EQ(TimeSpan::FromHours(1) / 4.0, TimeSpan::FromMinutes(15));
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(1).Divide(TimeSpan::FromMinutes(20)), 3.0);
    // 0.00019 ms is 1.9 ticks, and rounding would give 2.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00019).Ticks(), 1); // truncated to whole ticks
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(24, 0, 0));
    EXPECT_LT(TimeSpan::FromSeconds(59), TimeSpan::FromMinutes(1));
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), System::OverflowException);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), System::OverflowException);
    // The negative side of a 64-bit count reaches one further than the positive, so the smallest
    // span has no positive counterpart.
    EXPECT_THROW(-TimeSpan::MinValue, System::OverflowException);
    // A factory reports a span that is too long as overflow, but NaN is no length at all and
    // counts as a bad argument. The constructor below reports excess as an argument out of range
    // instead.
    EXPECT_THROW(TimeSpan::FromDays(1e20), System::OverflowException);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), System::ArgumentException);
    EXPECT_THROW(TimeSpan(200000000, 0, 0, 0), System::ArgumentOutOfRangeException);
}

TEST(TimeSpan, Text) {
    // Days appear only when there are some, and the fraction is either absent or a full seven
    // digits. MinValue is the hard case: its magnitude ends in 808, one tick more than a positive
    // span can hold, so it cannot simply be negated before printing or after parsing.
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan::Zero, "00:00:00"},
        {TimeSpan(1, 2, 3), "01:02:03"},
        {TimeSpan(3, 4, 5, 6, 0), "3.04:05:06"},
        {TimeSpan::FromMilliseconds(1.5), "00:00:00.0015000"},
        {TimeSpan(-1), "-00:00:00.0000001"},
        {-TimeSpan(1, 0, 0, 1, 0), "-1.00:00:01"},
        {TimeSpan::MaxValue, "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue, "-10675199.02:48:05.4775808"},
    };
    for (const auto& [span, text] : cases) {
        EXPECT_EQ(span.ToString(), text);
        EXPECT_EQ(TimeSpan::TryParse(text), span) << text;
    }
    // A number alone is read as days, while two parts are hours and minutes.
    EXPECT_EQ(TimeSpan::TryParse("2"), TimeSpan(2, 0, 0, 0));
    EXPECT_EQ(TimeSpan::TryParse("-0"), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan::TryParse("1:30"), TimeSpan(1, 30, 0));
    // Minutes need two digits and stay below 60, hours stay below 24, and a fraction has at most
    // seven digits. The last two values each lie one tick outside the range; ...808 is allowed
    // only with a minus.
    for (const char* bad :
         {"", "1:60", "24:00:00", "1:2", "abc", "1.2.3", "00:00:00.12345678", "99999999.00:00:00",
          "10675199.23:59:59", "10675199.02:48:05.4775808", "-10675199.02:48:05.4775809"})
        EXPECT_FALSE(TimeSpan::TryParse(bad).has_value()) << bad;
    EXPECT_EQ(System::Format("{0}", TimeSpan(0, 1, 2)), "00:01:02");
}

TEST(Clock, FakeClockAndTheProcessClock) {
    auto fake = std::make_shared<System::FakeClock>(DateTime(2024, 6, 1, 8, 0, 0, DateTimeKind::Utc));
    fake->Advance(TimeSpan::FromMinutes(5));
    EXPECT_EQ(fake->UtcNow(), DateTime(2024, 6, 1, 8, 5, 0));
    EXPECT_EQ(fake->UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(fake->Now().Kind(), DateTimeKind::Local);
    // The given value has no kind, yet UtcNow still has to report Utc.
    fake->SetUtcNow(DateTime(2025, 1, 1));
    EXPECT_EQ(fake->UtcNow().Kind(), DateTimeKind::Utc);

    // DateTime::UtcNow reads the process clock, so the fake now answers for the whole process.
    System::Clock::SetProcess(fake);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 1, 1));
    // Null brings the real clock back. EXPECT checks do not stop the test, so this line is reached
    // even when the one above fails, and later tests do not inherit 2025.
    System::Clock::SetProcess(nullptr);
    const DateTime real = DateTime::UtcNow();
    EXPECT_EQ(real.Kind(), DateTimeKind::Utc);
    EXPECT_GT(real.Year(), 2020);
}

} // namespace

} // namespace DateTimeTest
