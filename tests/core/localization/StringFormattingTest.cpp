/*
 * Checks how seconds, numbers and dates become text, and how formatters are picked for a language.
 * A formatter takes the process's current culture when it is built, and SetCulture later replaces
 * it with the one for a language code. A thousand separator override is laid over whichever
 * culture is active. Timer texts depend on option flags instead, which can be combined and have an
 * order of precedence.
 */
#include "core/localization/CurrentCulture.h"
#include "core/localization/L.h"

#include <gtest/gtest.h>

namespace StringFormattingTest {

using namespace KorvaneModules::Localization;

namespace {

// No runtime is set: L::Get passes the unit words through unchanged.
TEST(StringFormatterTest, TimerTexts) {
    StringFormatter f;
    using enum TimeFormatOptions;
    struct Case {
        int seconds;
        TimeFormatOptions options;
        const char* text;
    };
    // Zero and negative times give the caller's text. Leftover units are cut, not rounded: 259199
    // is one second short of three days and shows "2d 23h", and 150 seconds are "2 minutes". Where
    // flags meet, DetailedHoursFormatting beats the other two (5400 gives "1h30m", without the
    // space of the unified form), and FullHoursAndMinutesFromSeconds beats UnifiedTimerFormatting
    // (3660 gives "1 hour and 1 minute"). The two hour-and-minute forms give an empty text below
    // one minute.
    const Case cases[] = {
        {0, None, "Time's up"},
        {-5, None, "Time's up"},
        {59, None, "00:00:59"},
        {3600, None, "01:00:00"},
        {90000, None, "1 day"},
        {172800, None, "2 days"},
        {59, HideHoursIfZero, "00:59"},
        {3599, HideHoursIfZero, "59:59"},
        {3600, HideHoursIfZero, "01:00:00"},
        {90000, DisallowDaysFormatting, "25:00:00"},
        {90000, DetailedDaysFormatting, "1d 1h"},
        {86400, DetailedDaysFormatting, "1d"},
        {3600, DetailedDaysFormatting, "01:00:00"},
        {5400, DetailedHoursFormatting | UnifiedTimerFormatting | FullHoursAndMinutesFromSeconds, "1h30m"},
        {1800, DetailedHoursFormatting, "30m"},
        {30, DetailedHoursFormatting, ""},
        {3660, FullHoursAndMinutesFromSeconds | UnifiedTimerFormatting, "1 hour and 1 minute"},
        {7200, FullHoursAndMinutesFromSeconds, "2 hours"},
        {150, FullHoursAndMinutesFromSeconds, "2 minutes"},
        {30, FullHoursAndMinutesFromSeconds, ""},
        {259200, UnifiedTimerFormatting, "3 days"},
        {259199, UnifiedTimerFormatting, "2d 23h"},
        {86400, UnifiedTimerFormatting, "1d"},
        {5400, UnifiedTimerFormatting, "1h 30m"},
        {3600, UnifiedTimerFormatting, "1h"},
        {125, UnifiedTimerFormatting, "02:05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.FormatSecondsAsColumnSeparated(c.seconds, "Time's up", c.options), c.text)
            << c.seconds << " " << static_cast<int>(c.options);
    // The second argument is the set being asked for, and each of its bits must be present in the
    // first; sharing just some of them is not enough.
    EXPECT_TRUE(StringFormatter::IsFlagSet(All, DisallowDaysFormatting | HideHoursIfZero));
    EXPECT_FALSE(StringFormatter::IsFlagSet(HideHoursIfZero, All));
}

TEST(StringFormatterTest, NumbersAndDatesFollowTheCultureAndTheOverride) {
    StringFormatter f;
    struct Case {
        LanguageCode code;
        const char* number;
        const char* date;
    };
    // Swedish groups digits with a no-break space, the bytes C2 A0 in UTF-8. Its literal is cut
    // after each \xA0 because a hex escape takes in all hex digits that follow and would swallow
    // the 234.
    const Case cases[] = {
        {LanguageCode::EN, "1,234,567", "3/7/2024"},
        {LanguageCode::JA, "1,234,567", "3/7/2024"},
        {LanguageCode::DE, "1.234.567", "07.03.2024"},
        {LanguageCode::EN_GB, "1,234,567", "07/03/2024"},
        {LanguageCode::SV,
         "1\xC2\xA0"
         "234\xC2\xA0"
         "567",
         "2024-03-07"},
        {LanguageCode::NL, "1.234.567", "7-3-2024"},
    };
    System::DateTime date(2024, 3, 7);
    for (const Case& c : cases) {
        f.SetCulture(c.code);
        EXPECT_EQ(f.FormatNumberAsIntegerWithThousandSeparators(1234567), c.number) << ToString(c.code);
        EXPECT_EQ(f.FormatDateTimeAsShortDate(date), c.date) << ToString(c.code);
    }
    // NO has a culture under another language tag, nb-NO. JA has none of its own and falls back to
    // en-US, which is why its row above equals that of EN.
    EXPECT_EQ(StringFormatter::GetCultureInfoForLanguageCode(LanguageCode::NO), "nb-NO");
    EXPECT_EQ(StringFormatter::GetCultureInfoForLanguageCode(LanguageCode::JA), "en-US");

    // The override survives language changes.
    f.ApplyFormatOptions({.ThousandSeparatorOverride = ' '});
    for (LanguageCode code : {LanguageCode::EN, LanguageCode::DE, LanguageCode::FR, LanguageCode::PT_BR}) {
        f.SetCulture(code);
        EXPECT_EQ(f.FormatNumberAsIntegerWithThousandSeparators(1234567), "1 234 567") << ToString(code);
    }
    // The sign is not counted as a digit of the group, 9876543210 exceeds 32 bits and must not be
    // narrowed on the way, and a number below 1000 gets no separator.
    EXPECT_EQ(f.FormatNumberAsIntegerWithThousandSeparators(-1234), "-1 234");
    EXPECT_EQ(f.FormatNumberAsIntegerWithThousandSeparators(9876543210.0), "9 876 543 210");
    EXPECT_EQ(f.FormatNumberAsIntegerWithThousandSeparators(999), "999");
}

// The formatter starts in the process's current culture, which is the environment's locale until
// something sets it; a locale the table lacks counts as the invariant culture.
TEST(StringFormatterTest, StartsInTheCurrentCulture) {
    // The current culture is shared by the whole process, so it is kept here and put back at the
    // end; otherwise formatters built in later tests would start in the wrong one.
    const CultureInfo before = CurrentCulture();
    const System::DateTime date(2024, 3, 7);

    SetCurrentCulture(CultureInfo::Get("de-DE"));
    StringFormatter german;
    EXPECT_EQ(german.Culture.Name, "de-DE");
    EXPECT_EQ(german.FormatNumberAsIntegerWithThousandSeparators(1234567), "1.234.567");
    EXPECT_EQ(german.FormatDateTimeAsShortDate(date), "07.03.2024");

    // The culture has to be set before the formatter is built, since the formatter picks it up at
    // construction. The invariant culture is recognised by its empty name.
    SetCurrentCulture(InvariantCulture());
    StringFormatter invariant;
    EXPECT_EQ(invariant.Culture.Name, "");
    EXPECT_EQ(invariant.FormatNumberAsIntegerWithThousandSeparators(1234567), "1,234,567");
    EXPECT_EQ(invariant.FormatDateTimeAsShortDate(date), "03/07/2024");
    invariant.ApplyFormatOptions({.ThousandSeparatorOverride = ' '});
    EXPECT_EQ(invariant.FormatNumberAsIntegerWithThousandSeparators(1234567), "1 234 567");
    EXPECT_EQ(CurrentCulture().NumberGroupSeparator, ",") << "the current culture itself is not changed";
    SetCurrentCulture(before);

    // The encoding after the dot and the modifier after the @ are dropped, and the underscore
    // becomes a hyphen: "en_US.UTF-8@euro" is looked up as "en-US". C, POSIX, an empty name, a
    // language without a country and a locale outside the table all end in the invariant culture.
    const std::pair<const char*, const char*> locales[] = {
        {"de_DE.UTF-8", "de-DE"},
        {"nb_NO", "nb-NO"},
        {"en_US.UTF-8@euro", "en-US"},
        {"sv_SE.utf8", "sv-SE"},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"ja_JP.UTF-8", ""},
        {"de", ""},
    };
    for (const auto& [locale, culture] : locales)
        EXPECT_EQ(CultureFromLocaleName(locale).Name, culture) << locale;
}

// Applies to exactly one language and returns the text as it came, so the tests see the picking
// alone.
struct OnlyFor : ILanguageFormatter {
    LanguageCode code;
    explicit OnlyFor(LanguageCode c) : code(c) {}
    bool DoesApplyToLanguage(LanguageCode c) override { return c == code; }
    std::string ApplyFormatting(const std::string& text) override { return text; }
};

TEST(LanguageFormatterPickerTest, PicksInRegistrationOrderAndKeepsDuplicates) {
    auto registry = std::make_shared<LanguageFormatterRegistry>();
    LanguageFormatterPicker picker(registry);
    auto de = std::make_shared<OnlyFor>(LanguageCode::DE);
    auto fr = std::make_shared<OnlyFor>(LanguageCode::FR);
    picker.AddFormatter(de);
    picker.AddFormatter(fr);
    picker.AddFormatter(de);
    auto picked = picker.GetFormattersForLanguage(LanguageCode::DE);
    // The German formatter was added twice and comes back twice, with the French one between them
    // left out. The size is asserted first because the next line reads element 0.
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0], de);
    EXPECT_TRUE(picker.GetFormattersForLanguage(LanguageCode::EN).empty());
}

} // namespace

} // namespace StringFormattingTest
