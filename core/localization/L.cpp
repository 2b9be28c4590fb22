/*
 * Forwards the static calls of L to the runtime held in the engine context. Without a runtime,
 * texts and the language code either fall back or throw, as the replaceable check decides.
 * Formatting has no such fallback and needs the runtime to be set first.
 */
#include "core/localization/L.h"

#include "core/localization/ILocalizationRuntime.h"
#include "core/localization/LanguageCodeParser.h"
#include "core/localization/LocalizationRuntime.h"
#include "core/system_info/SystemInfoHelper.h"
#include "platform/system/Context.h"

using namespace KorvaneModules::Localization;
using KorvaneModules::SystemInfoHelperModule::Environment;
using KorvaneModules::SystemInfoHelperModule::SystemInfoHelper;

namespace {

bool DefaultCheck() {
    // Asked first, so the editor goes without a runtime whatever the environment or cheat mode.
    if (SystemInfoHelper::IsEditor()) return false;
    if (SystemInfoHelper::GetEnvironment() == Environment::Production) return SystemInfoHelper::IsCheatMode();
    return true;
}

// The run's translations, in the engine context: a game that a restart (or the next test)
// replaced no longer answers for the texts of the new run.
struct LocalizationState {
    std::shared_ptr<ILocalizationRuntime> runtime;
    std::function<bool()> check = DefaultCheck;
};

LocalizationState& Translations() {
    return System::Context::Get<LocalizationState>();
}

std::shared_ptr<ILocalizationRuntime>& RuntimeSlot() {
    return Translations().runtime;
}

std::function<bool()>& Check() {
    return Translations().check;
}

// True means RuntimeSlot may be dereferenced; false means the caller must use its fallback. The
// check is consulted only when the runtime is missing, and its true becomes an exception.
bool HasRuntimeOrMayGoWithout() {
    if (RuntimeSlot()) return true;
    if (Check()()) throw LocalizationRuntimeNotInitializedException();
    return false;
}

StringFormatter& Formatter() {
    // Throws without asking the check, so formatting fails even where L::Get would return its
    // source text.
    if (!RuntimeSlot()) throw LocalizationRuntimeNotInitializedException();
    return RuntimeSlot()->GetStringFormatter();
}

} // namespace

// Setting null brings back the state without a runtime.
void L::SetRuntime(std::shared_ptr<ILocalizationRuntime> runtime) {
    RuntimeSlot() = std::move(runtime);
}
const std::shared_ptr<ILocalizationRuntime>& L::Runtime() {
    // A reference to the slot itself, so it shows a runtime set later; copy the pointer to hold on
    // to the present one.
    return RuntimeSlot();
}

LanguageCode L::CurrentLanguageCode() {
    return HasRuntimeOrMayGoWithout() ? RuntimeSlot()->CurrentLanguageCode() : LanguageCode::EN;
}

std::string L::Get(const std::string& sourceText, const std::string& context) {
    // Without a runtime the source text itself is shown and the context is ignored.
    return HasRuntimeOrMayGoWithout() ? RuntimeSlot()->Get(sourceText, context) : sourceText;
}

void L::SetLocalizationFormatOptions(StringFormattingOptions options) {
    Formatter().ApplyFormatOptions(options);
}

LanguageCode L::LanguageCodeFromName(const std::string& languageName) {
    return LanguageCodeParser::ParseLanguageNameString(languageName);
}

std::string L::FormatNumber(std::int32_t number) {
    return Formatter().FormatNumberAsIntegerWithThousandSeparators(number);
}

std::string L::FormatNumber(std::int64_t number) {
    // The formatter is handed a double, which is exact up to 2^53; 9007199254740993 arrives as
    // 9007199254740992.
    return Formatter().FormatNumberAsIntegerWithThousandSeparators(static_cast<double>(number));
}

std::string L::FormatDateTimeAsShortData(System::DateTime date) {
    return Formatter().FormatDateTimeAsShortDate(date);
}

std::string L::FormatSecondsAsColumnSeparated(std::int32_t totalSeconds, const std::string& timesUpString,
                                              TimeFormatOptions options) {
    return Formatter().FormatSecondsAsColumnSeparated(totalSeconds, timesUpString, options);
}

std::string L::FormatSecondsAsColumnSeparated(std::int32_t totalSeconds, const std::string& timesUpString,
                                              bool isDaysFormattingAllowed) {
    return FormatSecondsAsColumnSeparated(
        totalSeconds, timesUpString,
        isDaysFormattingAllowed ? TimeFormatOptions::None : TimeFormatOptions::DisallowDaysFormatting);
}

void L::SetInitializationCheck(std::function<bool()> check) {
    // An empty function restores the default, since calling an empty std::function would throw
    // std::bad_function_call.
    Check() = check ? std::move(check) : DefaultCheck;
}
