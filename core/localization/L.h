#pragma once

#include "core/localization/LanguageCode.h"
#include "core/localization/StringFormatting.h"
#include "platform/system/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::Localization {
class ILocalizationRuntime;
}

// The facade every shown text passes through: L::Get("Play") is the text in the player's language.
class L {
public:
    static void SetRuntime(std::shared_ptr<KorvaneModules::Localization::ILocalizationRuntime> runtime);
    static const std::shared_ptr<KorvaneModules::Localization::ILocalizationRuntime>& Runtime();

    static KorvaneModules::Localization::LanguageCode CurrentLanguageCode();
    static std::string Get(const std::string& sourceText, const std::string& context);
    static std::string Get(const std::string& sourceText) { return Get(sourceText, ""); }
    static std::string _(const std::string& sourceText) { return Get(sourceText); }

    static void SetLocalizationFormatOptions(KorvaneModules::Localization::StringFormattingOptions options);
    static KorvaneModules::Localization::LanguageCode LanguageCodeFromName(const std::string& languageName);
    static std::string FormatNumber(std::int32_t number);
    static std::string FormatNumber(std::int64_t number);
    static std::string FormatDateTimeAsShortData(System::DateTime date);
    static std::string FormatSecondsAsColumnSeparated(std::int32_t totalSeconds,
                                                      const std::string& timesUpString,
                                                      TimeFormatOptions options);
    static std::string FormatSecondsAsColumnSeparated(std::int32_t totalSeconds,
                                                      const std::string& timesUpString,
                                                      bool isDaysFormattingAllowed);

    // Whether a missing runtime is an error: never in the editor; in a Production build only with
    // cheat mode; otherwise always. Replaceable so tests can take either road.
    static void SetInitializationCheck(std::function<bool()> check);
};
