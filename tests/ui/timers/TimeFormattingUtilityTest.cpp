/*
 * Checks the three short text forms of a duration, given as whole seconds or as a TimeSpan, along
 * with their handling of fractions, negative values and translated unit letters. The formatter is
 * static and takes its letters from the global localization runtime, so the fixture puts a
 * controllable one in place for each test.
 */
#include "ui/timers/TimeFormattingUtility.h"

#include "tests/ui/support/FixedTranslations.h"

#include <gtest/gtest.h>

namespace TimeFormattingUtilityTest {

namespace {

using Code::GameUI::TimeFormattingUtility;
using System::TimeSpan;

class TimeFormattingUtilityTest : public ::testing::Test {
protected:
    // Starts without translations, so the unit letters come through unchanged. The earlier runtime
    // returns when the fixture is destroyed.
    UiWidgetTests::ScopedTranslations language;
};

struct Row {
    int seconds;
    const char* shorthand;
    const char* noZeroValues;
    const char* significant;
};

TEST_F(TimeFormattingUtilityTest, TheThreeFormsOfWholeSeconds) {
    // No form writes more than two units. The first keeps zero minutes ("0m 59s") but drops zero
    // hours after days. The second skips zeros, so 3601 gives "1h 1s", yet it writes no seconds
    // beside minutes: 61 gives "1m". The third starts at the largest non-zero unit and keeps a
    // zero in the next: 86400 gives "1d 0h".
    const Row rows[] = {
        {0, "0m 0s", "0s", "0s"},           {59, "0m 59s", "59s", "59s"},
        {61, "1m 1s", "1m", "1m 1s"},       {3600, "1h 0m", "1h", "1h 0m"},
        {3601, "1h 0m", "1h 1s", "1h 0m"},  {3661, "1h 1m", "1h 1m", "1h 1m"},
        {86400, "1d", "1d", "1d 0h"},       {86405, "1d", "1d 5s", "1d 0h"},
        {90061, "1d 1h", "1d 1h", "1d 1h"}, {3 * 86400 + 7 * 3600 + 120, "3d 7h", "3d 7h", "3d 7h"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TimeFormattingUtility::GetShorthandTime(row.seconds), row.shorthand) << row.seconds;
        EXPECT_EQ(TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(row.seconds), row.noZeroValues)
            << row.seconds;
        EXPECT_EQ(TimeFormattingUtility::GetSignificantShorthandTime(row.seconds), row.significant)
            << row.seconds;
        const TimeSpan duration = TimeSpan::FromSeconds(row.seconds);
        EXPECT_EQ(TimeFormattingUtility::GetShorthandTime(duration), row.shorthand) << row.seconds;
    }
}

TEST_F(TimeFormattingUtilityTest, FractionsAreDroppedNotRounded) {
    EXPECT_EQ(TimeFormattingUtility::GetSignificantShorthandTime(TimeSpan::FromSeconds(59.9)), "59s");
    EXPECT_EQ(TimeFormattingUtility::GetShorthandTime(TimeSpan::FromSeconds(61.99)), "1m 1s");
    EXPECT_EQ(TimeFormattingUtility::GetSignificantShorthandTime(TimeSpan::FromSeconds(0.7)), "0s");
    // Differs from a whole 0, which this form writes as "0s".
    EXPECT_EQ(TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(TimeSpan::FromSeconds(0.7)), "")
        << "between 0 and 1 second nothing is left to write";
}

TEST_F(TimeFormattingUtilityTest, NegativeDurationsReadAsZeroSeconds) {
    // The values reach past a minute, an hour and a day, so no unit may leak through with a minus
    // sign.
    for (int seconds : {-1, -59, -3600, -90061}) {
        EXPECT_EQ(TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(seconds), "0s") << seconds;
        EXPECT_EQ(TimeFormattingUtility::GetSignificantShorthandTime(seconds), "0s") << seconds;
    }
}

TEST_F(TimeFormattingUtilityTest, UnitLettersAreTranslated) {
    language.runtime->translations = {{"d", "T"}, {"h", "Std"}, {"m", "Min"}, {"s", "Sek"}};
    EXPECT_EQ(TimeFormattingUtility::GetShorthandTime(90061), "1T 1Std");
    EXPECT_EQ(TimeFormattingUtility::GetShorthandTime(61), "1Min 1Sek");
    // The zero text also goes through the translated letter.
    EXPECT_EQ(TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(0), "0Sek");
}

} // namespace

} // namespace TimeFormattingUtilityTest
