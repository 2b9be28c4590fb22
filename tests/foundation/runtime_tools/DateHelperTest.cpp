/*
 * Exercises day and hour numbering, Unix time conversion, date parsing, relative wording, event
 * time limits and the stopwatch. Tests that depend on the current time first set the fixture's
 * fake clock, through SetLocalNow for local readings or SetUtcNow for UTC ones, and then call the
 * static helpers, which read it. The fake is installed as the process clock, so it is shared state
 * that has to be put back after each test.
 */
#include "foundation/runtime_tools/DateHelper.h"

#include "platform/system/Clock.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TimeSpan.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace DateHelperTest {

using KorvaneModules::RuntimeTools::PrettyDate;
using System::DateTime;
using System::DateTimeKind;
using System::TimeSpan;

namespace {

// Pins "now" for the test and restores the process clock afterwards.
class DateHelperTest : public ::testing::Test {
protected:
    void SetUp() override { System::Clock::SetProcess(clock_); }
    void TearDown() override { System::Clock::SetProcess(nullptr); }
    // SpecifyKind labels the reading as local without shifting its digits, so a test can state the
    // local hour it expects without knowing the machine's time zone.
    void SetLocalNow(DateTime local) { clock_->SetUtcNow(DateTime::SpecifyKind(local, DateTimeKind::Local)); }
    void SetUtcNow(DateTime utc) { clock_->SetUtcNow(DateTime::SpecifyKind(utc, DateTimeKind::Utc)); }

    std::shared_ptr<System::FakeClock> clock_ = std::make_shared<System::FakeClock>();
};

} // namespace

TEST_F(DateHelperTest, DayAndHourNumbersCountFromTheLocalReference) {
    SetLocalNow(DateTime(2014, 1, 1, 23, 0, 0));
    // Day 0 is 1 January 2014 and lasts until local midnight: 23:00 still gives 0, and one second
    // into 2 January gives 1. Day 10 is therefore 11 January.
    EXPECT_EQ(DateHelper::GetDayID(), 0);
    EXPECT_EQ(DateHelper::GetHourID(), 23);
    SetLocalNow(DateTime(2014, 1, 2, 0, 0, 1));
    EXPECT_EQ(DateHelper::GetDayID(), 1);
    EXPECT_EQ(DateHelper::DateTimeFromDayId(10), DateTime(2014, 1, 11));
    EXPECT_EQ(DateHelper::GetLocalTimeFromDayID(10).Kind(), DateTimeKind::Local);
    // Noon on 31 December is half a day before the reference. -0.5 becomes 0, so that afternoon
    // shares its number with 1 January.
    EXPECT_EQ(DateHelper::GetDayIDFromDate(DateTime(2013, 12, 31, 12, 0, 0)), 0); // truncated toward zero

    const DateTime a(2020, 5, 2, 12, 0, 0);
    const DateTime b(2020, 5, 1, 0, 0, 0);
    // The first date is a day and a half later than the second. With false the count is signed,
    // and negative when the first date is the later one; with true the sign is dropped. The extra
    // half day is not counted either way.
    EXPECT_EQ(DateHelper::DifferenceInDays(a, b, false), -1);
    EXPECT_EQ(DateHelper::DifferenceInDays(a, b, true), 1);
}

TEST_F(DateHelperTest, UnixConversions) {
    EXPECT_EQ(DateHelper::GetDateTimeFromUnixTimestamp(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateHelper::GetDateTimeFromUnixTimestamp(0).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateHelper::GetUnixTimestampFromDateTime(DateTime(1970, 1, 2, 0, 0, 0, DateTimeKind::Utc)),
              86400.0);
    // A local time is converted to UTC before counting. The expected value is computed through
    // ToUniversalTime, so the check holds in whatever zone the tests run.
    EXPECT_EQ(DateHelper::GetUnixTimestampFromDateTime(DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Local)),
              DateHelper::GetUnixTimestampFromDateTime(
                  DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Local).ToUniversalTime()));
    // 1.999 seconds gives 1: the fraction is cut off, not rounded. ToUtcEpoch below keeps its
    // fraction, so the two are not interchangeable.
    EXPECT_EQ(DateHelper::GetUnixTimestampFromDateTime(
                  DateTime(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc).AddMilliseconds(999)),
              1.0);

    const DateTime local(2000, 1, 1, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(DateTimeExtensions::ToUtcEpoch(local), 946684800.0); // the wall-clock reading, kind ignored
    EXPECT_EQ(DateTimeExtensions::ToUtcEpoch(DateTime(1970, 1, 1).AddMilliseconds(1500)), 1.5);
    EXPECT_EQ(DateTimeExtensions::ToDateTimeFromEpoch(86400), DateTime(1970, 1, 2));
    EXPECT_EQ(DateTimeExtensions::ToDateTimeFromEpochInt(-86400).Kind(), DateTimeKind::Utc);
    // 2147483647 is the largest signed 32-bit value, so this is the last second the integer form
    // can express.
    EXPECT_EQ(DateTimeExtensions::ToDateTimeFromEpochInt(2147483647), DateTime(2038, 1, 19, 3, 14, 7));
}

TEST_F(DateHelperTest, StringParsing) {
    EXPECT_EQ(DateHelper::GetDateTimeFromString("2024-03-05", "yyyy-MM-dd"), DateTime(2024, 3, 5));
    // Unreadable text gives MinValue here, while ParseDateTimeCultureSafe throws FormatException.
    // Callers of this form have to check for MinValue themselves.
    EXPECT_EQ(DateHelper::GetDateTimeFromString("junk", "yyyy-MM-dd"), DateTime::MinValue);

    EXPECT_EQ(DateHelper::ParseDateTimeCultureSafe("2024-03-05 07:08:09", "yyyy-MM-dd HH:mm:ss"),
              DateTime(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(DateHelper::ParseDateTimeCultureSafe("2024/03/05 07.08.09.123", "yyyy-MM-dd HH:mm:ss"),
              DateTime(2024, 3, 5, 7, 8, 9)); // any separator; trailing milliseconds dropped
    EXPECT_EQ(DateHelper::ParseDateTimeCultureSafe("20240305", "yyyyMMdd"), DateTime(2024, 3, 5));
    // Month 13 has the right shape but is out of range, and it fails just like the empty text
    // does.
    EXPECT_THROW(DateHelper::ParseDateTimeCultureSafe("2024-13-05 07:08:09", "yyyy-MM-dd HH:mm:ss"),
                 System::FormatException);
    EXPECT_THROW(DateHelper::ParseDateTimeCultureSafe("", "yyyy-MM-dd"), System::FormatException);
}

// A negative secondsAgo lies in the future, and an empty text means that no wording is offered for
// that distance.
struct PrettyCase {
    std::int64_t secondsAgo;
    std::optional<std::string> text;
};

TEST_F(DateHelperTest, PrettyDateWording) {
    const DateTime now(2024, 6, 15, 12, 0, 0);
    SetLocalNow(now);
    // The rows sit on the borders between units. Hours round down, so 86399 seconds is 23 hours,
    // but weeks round up: 29 / 7 is about 4.1 and gives 5, and 7 days gives exactly 1, with the
    // plural word kept. At 31 days there is no text. Five minutes ahead still reads as just now,
    // while a full day ahead gives nothing.
    const PrettyCase cases[] = {
        {59, "just now"},
        {61, "1 minute ago"},
        {30 * 60, "30 minutes ago"},
        {3600, "1 hour ago"},
        {2 * 3600, "2 hours ago"},
        {86399, "23 hours ago"},
        {86400, "yesterday"},
        {2 * 86400, "2 days ago"},
        {7 * 86400, "1 weeks ago"},
        {29 * 86400, "5 weeks ago"},
        {30 * 86400, "5 weeks ago"},
        {31 * 86400, std::nullopt},
        {-5 * 60, "just now"},
        {-86400, std::nullopt},
    };
    for (const auto& c : cases) {
        // AddSeconds moves forward, so the age is negated to reach a moment before the pinned now.
        EXPECT_EQ(PrettyDate::GetPrettyDate(now.AddSeconds(static_cast<double>(-c.secondsAgo))), c.text)
            << c.secondsAgo;
    }
}

TEST_F(DateHelperTest, JoinWindowAndSecondsLeft) {
    SetUtcNow(DateTime(2024, 3, 5, 0, 0, 0));
    // The window opens at midnight UTC of the given day and lasts 60 seconds, and its first
    // instant already counts as open.
    EXPECT_TRUE(JoinableEventHelper::JoinWindowOpen(60, "2024-03-05"));
    SetUtcNow(DateTime(2024, 3, 5, 0, 1, 0));
    EXPECT_TRUE(JoinableEventHelper::JoinWindowOpen(60, "2024-03-05")); // inclusive end
    SetUtcNow(DateTime(2024, 3, 5, 0, 1, 1));
    EXPECT_FALSE(JoinableEventHelper::JoinWindowOpen(60, "2024-03-05"));
    SetUtcNow(DateTime(2024, 3, 4, 23, 59, 59));
    EXPECT_FALSE(JoinableEventHelper::JoinWindowOpen(60, "2024-03-05"));
    // A date that cannot be parsed reads as a closed window and does not throw.
    EXPECT_FALSE(JoinableEventHelper::JoinWindowOpen(60, "not a date"));

    // The event ends one day after its start; the player's run began 12 h in and may last 24 h.
    const DateTime runStart(2024, 3, 5, 12, 0, 0);
    SetUtcNow(DateTime(2024, 3, 5, 13, 0, 0));
    // The run alone would last until 12:00 on 6 March, but the event ends at 00:00 that day. The
    // earlier end wins, which at 13:00 leaves 11 hours.
    EXPECT_EQ(JoinableEventHelper::SecondsLeft(runStart, 86400, 86400, "2024-03-05"), 11 * 3600);
    // A run that ends before the event counts down its own time.
    EXPECT_EQ(JoinableEventHelper::SecondsLeft(runStart, 86400, 3 * 3600, "2024-03-05"), 2 * 3600);
    SetUtcNow(DateTime(2024, 3, 6, 1, 0, 0));
    // One hour past the event's end the result is -3600. It is not clamped to zero, so callers
    // have to expect negative values.
    EXPECT_EQ(JoinableEventHelper::SecondsLeft(runStart, 86400, 86400, "2024-03-05"), -3600);
}

TEST_F(DateHelperTest, StopWatchAndClock) {
    // The capture has to exist before the watch is ended, or the line it logs would be missed.
    TestSupport::LogCapture capture;
    const auto watch = KorvaneStopWatch::StartNew("load");
    const auto copy = watch;
    // Ending a copy logs under the name given to the original. Starting and copying add no lines
    // of their own, which is why exactly one is expected.
    copy.End();
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].category, "RuntimeTools");
    EXPECT_EQ(capture.Lines()[0].level, KorvaneModules::KorvaneLogging::Level::Info);
    // The elapsed number changes from run to run, so the pattern accepts digits of any length.
    EXPECT_THAT(capture.Lines()[0].message, ::testing::MatchesRegex("StopWatch: load [0-9]+"));

    SetUtcNow(DateTime(2030, 1, 1, 0, 0, 0));
    EXPECT_EQ(KorvaneModules::RuntimeTools::KorvaneDateTime().UtcNow(), DateTime(2030, 1, 1));
}

} // namespace DateHelperTest
