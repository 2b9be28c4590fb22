/*
 * Turns numbers, dates and remaining seconds into display text. A language code is mapped to a
 * culture name, the name to a row of separators and date patterns, and the formatter keeps its own
 * copy of that row. Number and date methods read this copy, while the timer methods take their
 * unit words from the translations at the time of the call. A process-wide current culture,
 * guarded by a mutex, supplies the starting value of each new formatter.
 */
#include "core/localization/StringFormatting.h"

#include "core/localization/CurrentCulture.h"
#include "core/localization/L.h"
#include "platform/system/Format.h"
#include "platform/system/NumberText.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace KorvaneModules::Localization {

namespace {

// One row of the culture table. The separator is a string because the no-break space takes two
// bytes in UTF-8. The array size below must match its number of rows: a larger size would leave
// rows with a null name, which the lookups would then compare against.
struct CultureEntry {
    const char* name;
    const char* groupSeparator;
    const char* shortDatePattern;
};

// The cultures the game formats in. Separators are the cultures' own: a no-break space (U+00A0)
// where a culture groups with a space.
constexpr std::array<CultureEntry, 13> kCultures = {{
    {"en-US", ",", "M/d/yyyy"},
    {"en-GB", ",", "dd/MM/yyyy"},
    {"pt-BR", ".", "dd/MM/yyyy"},
    {"da-DK", ".", "dd.MM.yyyy"},
    {"de-DE", ".", "dd.MM.yyyy"},
    {"es-ES", ".", "dd/MM/yyyy"},
    {"fr-FR", "\xC2\xA0", "dd/MM/yyyy"},
    {"it-IT", ".", "dd/MM/yyyy"},
    {"nb-NO", "\xC2\xA0", "dd.MM.yyyy"},
    {"pl-PL", "\xC2\xA0", "dd.MM.yyyy"},
    {"sv-SE", "\xC2\xA0", "yyyy-MM-dd"},
    {"tr-TR", ".", "dd.MM.yyyy"},
    {"nl-NL", ".", "d-M-yyyy"},
}};

struct LocaleEntry {
    LanguageCode code;
    const char* culture;
};

// Each culture named here must also be in kCultures, or CultureInfo::Get silently falls back to
// "en-US". EN and EN_US share one culture, which is why there are 14 rows for 13 cultures.
constexpr std::array<LocaleEntry, 14> kLocales = {{
    {LanguageCode::PT_BR, "pt-BR"},
    {LanguageCode::EN_GB, "en-GB"},
    {LanguageCode::EN_US, "en-US"},
    {LanguageCode::DA, "da-DK"},
    {LanguageCode::DE, "de-DE"},
    {LanguageCode::EN, "en-US"},
    {LanguageCode::ES, "es-ES"},
    {LanguageCode::FR, "fr-FR"},
    {LanguageCode::IT, "it-IT"},
    {LanguageCode::NO, "nb-NO"},
    {LanguageCode::PL, "pl-PL"},
    {LanguageCode::SV, "sv-SE"},
    {LanguageCode::TR, "tr-TR"},
    {LanguageCode::NL, "nl-NL"},
}};

// The invariant "N0" text with the culture's group separator in place of the comma.
std::string Regroup(const std::string& invariant, const std::string& separator) {
    std::string out;
    // A two-byte separator adds one byte for each comma it replaces; the spare 8 bytes avoid a
    // second allocation for ordinary numbers.
    out.reserve(invariant.size() + 8);
    for (char c : invariant) {
        if (c == ',') {
            out += separator;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The width is a minimum: Padded(7, 2) gives "07", while a longer value such as Padded(2024, 2)
// stays "2024".
std::string Padded(int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

// The whole source text is what gets looked up, including the leading space in " days", so editing
// such a literal asks for a different translation.
std::string Tr(const char* sourceText) {
    return ::L::Get(sourceText);
}

} // namespace

CultureInfo CultureInfo::Get(const std::string& name) {
    for (const CultureEntry& entry : kCultures)
        if (name == entry.name) return {entry.name, entry.groupSeparator, entry.shortDatePattern};
    // This recursion ends after one step because "en-US" is in the table; removing that row would
    // make it endless.
    return Get("en-US");
}

CultureInfo InvariantCulture() {
    return {"", ",", "MM/dd/yyyy"};
}

CultureInfo CultureFromLocaleName(const std::string& locale) {
    // "ll_CC.codeset@modifier": the language and country, written as the culture names are.
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    // For example, "de_DE.UTF-8@euro" is cut to "de_DE" and becomes "de-DE", which is in the
    // table. A name such as "C" matches no row and gets the invariant culture, not the "en-US"
    // that CultureInfo::Get would return.
    std::replace(name.begin(), name.end(), '_', '-');
    for (const CultureEntry& entry : kCultures)
        if (name == entry.name) return CultureInfo::Get(entry.name);
    return InvariantCulture();
}

namespace {

// Function-local statics are created on first use, so the mutex and the slot also work when called
// while other static objects are being initialised.
std::mutex& CurrentCultureMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<CultureInfo>& CurrentCultureSlot() {
    static std::optional<CultureInfo> current;
    return current;
}

std::string EnvironmentLocale() {
    // The first variable that is set and not empty wins, so LC_ALL overrides LC_NUMERIC, which
    // overrides LANG.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

} // namespace

CultureInfo CurrentCulture() {
    std::lock_guard lock(CurrentCultureMutex());
    auto& current = CurrentCultureSlot();
    // The environment is read only while the slot is empty. After the first call, or after
    // SetCurrentCulture, later changes to the variables have no effect.
    if (!current) current = CultureFromLocaleName(EnvironmentLocale());
    // Returned by value, so the caller's copy needs no lock.
    return *current;
}

void SetCurrentCulture(CultureInfo culture) {
    std::lock_guard lock(CurrentCultureMutex());
    CurrentCultureSlot() = std::move(culture);
}

// Takes a snapshot: a later SetCurrentCulture does not alter formatters that already exist.
StringFormatter::StringFormatter() : Culture(CurrentCulture()) {}

std::string StringFormatter::GetCultureInfoForLanguageCode(LanguageCode languageCode) {
    for (const LocaleEntry& entry : kLocales)
        if (entry.code == languageCode) return entry.culture;
    return "en-US";
}

void StringFormatter::SetCulture(LanguageCode languageCode) {
    // The culture is replaced first and the stored options are applied again after it, because the
    // new row brings its own separator and would otherwise drop an override.
    Culture = CultureInfo::Get(GetCultureInfoForLanguageCode(languageCode));
    ApplyFormatOptions(FormatOptions);
}

void StringFormatter::SetCulture(CultureInfo culture) {
    Culture = std::move(culture);
    ApplyFormatOptions(FormatOptions);
}

void StringFormatter::ApplyFormatOptions(StringFormattingOptions formatOptions) {
    FormatOptions = formatOptions;
    CultureInfo copy = Culture;
    // The override is a single char, so it can only be a one-byte separator; the two-byte no-break
    // space comes from the culture table alone.
    if (FormatOptions.ThousandSeparatorOverride)
        copy.NumberGroupSeparator = std::string(1, *FormatOptions.ThousandSeparatorOverride);
    Culture = std::move(copy);
}

std::string StringFormatter::FormatNumberAsIntegerWithThousandSeparators(std::int32_t value) const {
    // Formats with commas first and swaps them afterwards: 1234567 becomes "1,234,567", then
    // "1.234.567" for de-DE. If formatting yields nothing, the plain digits are used and Regroup
    // finds no comma to replace.
    return Regroup(System::NumberText::Format(std::int64_t{value}, "N0", 32).value_or(std::to_string(value)),
                   Culture.NumberGroupSeparator);
}

std::string StringFormatter::FormatNumberAsIntegerWithThousandSeparators(double value) const {
    return Regroup(System::NumberText::Format(value, "N0").value_or(System::NumberText::ToString(value)),
                   Culture.NumberGroupSeparator);
}

std::string StringFormatter::FormatDateTimeAsShortDate(System::DateTime date) const {
    const std::string& pattern = Culture.ShortDatePattern;
    std::string out;
    // Reads the pattern as runs of equal characters, where the run length is the minimum number of
    // digits. For 5 March 2024, "d-M-yyyy" gives "5-3-2024" and "dd.MM.yyyy" gives "05.03.2024".
    // Other characters are copied as they are.
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == 'd') {
            out += Padded(date.Day(), static_cast<int>(run));
        } else if (c == 'M') {
            out += Padded(date.Month(), static_cast<int>(run));
        } else if (c == 'y') {
            out += Padded(date.Year(), static_cast<int>(run));
        } else {
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

bool StringFormatter::IsFlagSet(TimeFormatOptions options, TimeFormatOptions flag) {
    auto bits = static_cast<std::int32_t>(flag);
    // The whole flag must be present, so a combined value needs all its bits. None has no bits and
    // therefore counts as set for any options.
    return (static_cast<std::int32_t>(options) & bits) == bits;
}

std::string StringFormatter::FormatSecondsAsColumnSeparated(std::int32_t totalSeconds,
                                                            const std::string& timesUpString,
                                                            TimeFormatOptions options) const {
    // Zero and negative times end here whatever the options are, so the branches below work with
    // at least one second.
    if (totalSeconds < 1) return timesUpString;
    // These three styles are tested in this order and each returns at once, so the first one set
    // wins and the day and hour flags further down are then ignored.
    if (IsFlagSet(options, TimeFormatOptions::DetailedHoursFormatting))
        return FormatDetailedHours(totalSeconds);
    if (IsFlagSet(options, TimeFormatOptions::FullHoursAndMinutesFromSeconds))
        return FormatHoursAndSecondsAsFullString(totalSeconds);
    if (IsFlagSet(options, TimeFormatOptions::UnifiedTimerFormatting))
        return FormatUnifiedTimer(totalSeconds);
    int hours = totalSeconds / 3600;
    int days = totalSeconds / 86400;
    if (!IsFlagSet(options, TimeFormatOptions::DisallowDaysFormatting)) {
        if (IsFlagSet(options, TimeFormatOptions::DetailedDaysFormatting)) {
            if (totalSeconds >= 86400) {
                // The hours left over after whole days: 100000 seconds are 27 hours and 1 day, so
                // the rest is 3 and the source-language text is "1d 3h".
                int rest = hours % 24;
                if (rest != 0) return std::to_string(days) + Tr("d") + " " + std::to_string(rest) + Tr("h");
                return std::to_string(days) + Tr("d");
            }
        } else if (totalSeconds >= 172800) {
            return std::to_string(days) + Tr(" days");
        } else if (totalSeconds >= 86400) {
            return Tr("1 day");
        }
    }
    int rest = totalSeconds % 3600;
    // With the flag, 75 seconds read "01:15" instead of "00:01:15". From 3600 seconds on the hours
    // are shown in any case.
    if (totalSeconds <= 3599 && IsFlagSet(options, TimeFormatOptions::HideHoursIfZero))
        return System::Format("{0:D2}:{1:D2}", rest / 60, rest % 60);
    // The hours are not reduced to a day, so with days disallowed 100000 seconds read "27:46:40".
    return System::Format("{0:D2}:{1:D2}:{2:D2}", hours, rest / 60, rest % 60);
}

std::string StringFormatter::FormatDetailedHours(std::int32_t totalSeconds) {
    int hours = totalSeconds / 3600;
    int minutes = totalSeconds % 3600 / 60;
    std::string text;
    if (totalSeconds >= 3600) text = std::to_string(hours) + Tr("h");
    // Same as having no whole minute: 7200 seconds give "2h" and 5400 give "1h30m". Below 60
    // seconds neither part is written and the text is empty.
    if (totalSeconds % 3600 < 60) return text;
    return text + std::to_string(minutes) + Tr("m");
}

std::string StringFormatter::FormatHoursAndSecondsAsFullString(std::int32_t totalSeconds) {
    int hours = totalSeconds / 3600;
    int minutes = totalSeconds % 3600 / 60;
    std::string text;
    // Singular and plural are separate source texts, so each is translated on its own. 5460
    // seconds give "1 hour and 31 minutes" in the source language; leftover seconds are dropped.
    if (hours != 0) text = std::to_string(hours) + " " + (hours < 2 ? Tr("hour") : Tr("hours"));
    if (minutes == 0) return text;
    if (hours != 0) text += " " + Tr("and") + " ";
    return text + std::to_string(minutes) + " " + (minutes < 2 ? Tr("minute") : Tr("minutes"));
}

std::string StringFormatter::FormatUnifiedTimer(std::int32_t totalSeconds) {
    int days = totalSeconds / 86400;
    // The limits run from largest to smallest, and each test relies on the ones before it. From
    // three days only whole days are shown, 200000 seconds give "2d 7h", 5400 give "1h 30m", and
    // anything under an hour is minutes and seconds.
    if (totalSeconds >= 259200) return std::to_string(days) + Tr(" days");
    if (totalSeconds >= 86400) return GetDays(days, totalSeconds / 3600);
    if (totalSeconds >= 3600) return GetHours(totalSeconds / 3600, totalSeconds % 3600 / 60);
    return System::Format("{0:D2}:{1:D2}", totalSeconds / 60, totalSeconds % 60);
}

std::string StringFormatter::GetDays(std::int32_t days, std::int32_t hours) {
    // Expects the total hours, not the remainder: 2 days and 55 hours leave 55 - 48 = 7.
    int rest = hours - days * 24;
    if (rest < 1) return std::to_string(days) + Tr("d");
    return std::to_string(days) + Tr("d") + " " + std::to_string(rest) + Tr("h");
}

std::string StringFormatter::GetHours(std::int32_t hours, std::int32_t minutes) {
    if (minutes < 1) return std::to_string(hours) + Tr("h");
    return std::to_string(hours) + Tr("h") + " " + std::to_string(minutes) + Tr("m");
}

std::vector<std::shared_ptr<ILanguageFormatter>>
LanguageFormatterPicker::GetFormattersForLanguage(LanguageCode languageCode) {
    std::vector<std::shared_ptr<ILanguageFormatter>> picked;
    // Several formatters may apply to one language; they are returned in registration order, and
    // the list is empty when none applies.
    for (const auto& formatter : registry->Formatters())
        if (formatter->DoesApplyToLanguage(languageCode)) picked.push_back(formatter);
    return picked;
}

} // namespace KorvaneModules::Localization
