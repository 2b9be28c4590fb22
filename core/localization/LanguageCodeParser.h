#pragma once

#include "core/localization/LanguageCode.h"

#include <optional>
#include <string>
#include <string_view>

namespace KorvaneModules::Localization {

// The device languages the engine reports.
enum class SystemLanguage : std::int32_t {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown
};

std::string ToString(SystemLanguage language);
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);

class LanguageCodeParser {
public:
    // The code named by the text in any letter case; N for anything else (numbers included).
    static LanguageCode ParseLanguageCodeString(std::string_view code);
    // The code of a system-language name, matched exactly; N for anything else.
    static LanguageCode ParseLanguageNameString(std::string_view languageName);
    static LanguageCode ParseSystemLanguage(SystemLanguage systemLanguage);
};

} // namespace KorvaneModules::Localization
