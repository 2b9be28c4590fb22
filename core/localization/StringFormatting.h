/*
 * Declares the formatting side of localization: the timer flags, the culture data, the pluggable
 * language formatters and the class that produces the texts. Language formatters are collected in
 * a registry, and a picker filters that registry by language on each request. The string formatter
 * is independent of both and works from its own culture and options.
 */
#pragma once

#include "core/localization/LanguageCode.h"
#include "platform/system/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The values are separate bits, so they can be combined. The three styles with values 8, 16 and 32
// choose a whole layout, while 1, 2 and 4 adjust the default one.
enum class TimeFormatOptions : std::int32_t {
    None = 0,
    DisallowDaysFormatting = 1,
    HideHoursIfZero = 2,
    DetailedDaysFormatting = 4,
    DetailedHoursFormatting = 8,
    FullHoursAndMinutesFromSeconds = 16,
    UnifiedTimerFormatting = 32,
    // Equals 1 + 2: it sets DisallowDaysFormatting and HideHoursIfZero and leaves the higher flags
    // clear.
    All = 3,
};
// A scoped enum has no built-in bitwise operators, hence the casts through its underlying type.
constexpr TimeFormatOptions operator|(TimeFormatOptions a, TimeFormatOptions b) {
    return static_cast<TimeFormatOptions>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

namespace KorvaneModules::Localization {

struct StringFormattingOptions {
    // When empty, the culture's own group separator is kept.
    std::optional<char> ThousandSeparatorOverride;
};

// The number and date conventions of one culture, as far as the game formats them. The table of
// cultures is the game's own: the process locale is never read.
struct CultureInfo {
    std::string Name;
    std::string NumberGroupSeparator;
    // Short-date pattern in d/dd/M/MM/yyyy letters.
    std::string ShortDatePattern;

    // A culture of the game's table; unknown names give "en-US".
    static CultureInfo Get(const std::string& name);
};

class ILanguageFormatter {
public:
    virtual ~ILanguageFormatter() = default;
    virtual bool DoesApplyToLanguage(LanguageCode languageCode) = 0;
    virtual std::string ApplyFormatting(const std::string& text) = 0;
};

class ILanguageFormatterRegistry {
public:
    virtual ~ILanguageFormatterRegistry() = default;
    virtual void Register(std::shared_ptr<ILanguageFormatter> formatter) = 0;
    // Returns a reference, not a copy; in LanguageFormatterRegistry it is the live list, so
    // registering while looping over it can invalidate the loop.
    virtual const std::vector<std::shared_ptr<ILanguageFormatter>>& Formatters() const = 0;
};

class LanguageFormatterRegistry : public ILanguageFormatterRegistry {
public:
    void Register(std::shared_ptr<ILanguageFormatter> formatter) override {
        // Duplicates are not filtered: a formatter registered twice is also picked twice.
        formatters_.push_back(std::move(formatter));
    }
    const std::vector<std::shared_ptr<ILanguageFormatter>>& Formatters() const override {
        return formatters_;
    }

private:
    std::vector<std::shared_ptr<ILanguageFormatter>> formatters_;
};

class ILanguageFormatterPicker {
public:
    virtual ~ILanguageFormatterPicker() = default;
    virtual void AddFormatter(std::shared_ptr<ILanguageFormatter> formatter) = 0;
    virtual std::vector<std::shared_ptr<ILanguageFormatter>>
    GetFormattersForLanguage(LanguageCode languageCode) = 0;
};

class LanguageFormatterPicker : public ILanguageFormatterPicker {
public:
    explicit LanguageFormatterPicker(std::shared_ptr<ILanguageFormatterRegistry> registry)
        : registry(std::move(registry)) {}
    void AddFormatter(std::shared_ptr<ILanguageFormatter> formatter) override {
        // Goes straight into the shared registry, so the formatter becomes visible to every other
        // holder of that registry.
        registry->Register(std::move(formatter));
    }
    std::vector<std::shared_ptr<ILanguageFormatter>>
    GetFormattersForLanguage(LanguageCode languageCode) override;

    std::shared_ptr<ILanguageFormatterRegistry> registry;
};

// Numbers, dates and countdown timers for the current language. Unit words of the timer texts
// are source texts translated through L.Get.
class StringFormatter {
public:
    StringFormatter();

    // Already includes any separator override. Assigning this field directly bypasses that step,
    // which SetCulture performs.
    CultureInfo Culture;
    StringFormattingOptions FormatOptions;

    // Gives a culture name such as "da-DK" for DA, and "en-US" for a code that is not in the
    // table.
    static std::string GetCultureInfoForLanguageCode(LanguageCode languageCode);

    void SetCulture(LanguageCode languageCode);
    void SetCulture(CultureInfo culture);
    void ApplyFormatOptions(StringFormattingOptions formatOptions);

    std::string FormatNumberAsIntegerWithThousandSeparators(std::int32_t value) const;
    std::string FormatNumberAsIntegerWithThousandSeparators(double value) const;
    std::string FormatDateTimeAsShortDate(System::DateTime date) const;
    // timesUpString is returned unchanged when less than one second is left.
    std::string FormatSecondsAsColumnSeparated(std::int32_t totalSeconds, const std::string& timesUpString,
                                               TimeFormatOptions options) const;

    static bool IsFlagSet(TimeFormatOptions options, TimeFormatOptions flag);
    static std::string FormatDetailedHours(std::int32_t totalSeconds);
    static std::string FormatHoursAndSecondsAsFullString(std::int32_t totalSeconds);
    static std::string FormatUnifiedTimer(std::int32_t totalSeconds);
    // Here hours is the total including the days, whereas GetHours expects minutes already reduced
    // to below 60.
    static std::string GetDays(std::int32_t days, std::int32_t hours);
    static std::string GetHours(std::int32_t hours, std::int32_t minutes);
};

} // namespace KorvaneModules::Localization
