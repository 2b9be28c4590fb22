/*
 * Maps the engine's device languages and free text to language codes, with N as the answer when
 * nothing fits. One table, indexed by SystemLanguage, gives both the name and the code of a device
 * language. Text holding a code is uppercased and looked up among the code names, while text
 * holding a language name goes through the SystemLanguage value first.
 */
#include "core/localization/LanguageCodeParser.h"

#include <array>
#include <utility>

namespace KorvaneModules::Localization {

namespace {
// One row per SystemLanguage value; the value itself is not stored but is the row's position.
struct SystemLanguageEntry {
    std::string_view name;
    LanguageCode code;
};
// In SystemLanguage order.
constexpr std::array<SystemLanguageEntry, 44> kSystemLanguages = {
    {{"Afrikaans", LanguageCode::AF},
     {"Arabic", LanguageCode::AR},
     {"Basque", LanguageCode::EU},
     {"Belarusian", LanguageCode::BE},
     {"Bulgarian", LanguageCode::BG},
     {"Catalan", LanguageCode::CA},
     {"Chinese", LanguageCode::ZH},
     {"Czech", LanguageCode::CS},
     {"Danish", LanguageCode::DA},
     {"Dutch", LanguageCode::NL},
     {"English", LanguageCode::EN},
     {"Estonian", LanguageCode::ET},
     {"Faroese", LanguageCode::FO},
     {"Finnish", LanguageCode::FI},
     {"French", LanguageCode::FR},
     {"German", LanguageCode::DE},
     {"Greek", LanguageCode::EL},
     {"Hebrew", LanguageCode::HE},
     {"Hungarian", LanguageCode::HU},
     {"Icelandic", LanguageCode::IS},
     {"Indonesian", LanguageCode::ID},
     {"Italian", LanguageCode::IT},
     {"Japanese", LanguageCode::JA},
     {"Korean", LanguageCode::KO},
     {"Latvian", LanguageCode::LV},
     {"Lithuanian", LanguageCode::LT},
     {"Norwegian", LanguageCode::NO},
     {"Polish", LanguageCode::PL},
     {"Portuguese", LanguageCode::PT},
     {"Romanian", LanguageCode::RO},
     {"Russian", LanguageCode::RU},
     {"SerboCroatian", LanguageCode::SH},
     {"Slovak", LanguageCode::SK},
     {"Slovenian", LanguageCode::SL},
     {"Spanish", LanguageCode::ES},
     {"Swedish", LanguageCode::SV},
     {"Thai", LanguageCode::TH},
     {"Turkish", LanguageCode::TR},
     {"Ukrainian", LanguageCode::UK},
     {"Vietnamese", LanguageCode::VI},
     {"ChineseSimplified", LanguageCode::ZH_HANS},
     {"ChineseTraditional", LanguageCode::ZH_HANT},
     {"Hindi", LanguageCode::N},
     {"Unknown", LanguageCode::N}}};

// Changes only ASCII a to z and so does not depend on the process locale; other bytes pass through
// as they are. "pt_br" becomes "PT_BR".
std::string UpperInvariant(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}
} // namespace

std::string ToString(SystemLanguage language) {
    // The unsigned cast turns a negative value into a huge index, so the single upper bound covers
    // both ends.
    auto index = static_cast<std::size_t>(language);
    return index < kSystemLanguages.size() ? std::string(kSystemLanguages[index].name)
                                           : std::to_string(index);
}

std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    // The row found is cast straight to the enum, which holds only while the table keeps the
    // enum's order.
    for (std::size_t i = 0; i < kSystemLanguages.size(); ++i)
        if (kSystemLanguages[i].name == name) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

LanguageCode LanguageCodeParser::ParseLanguageCodeString(std::string_view code) {
    // A well-formed pair that has no code, such as "DE_AT", also ends as N; LanguageDetector
    // relies on that to fall back to the bare language.
    return LanguageCodeFromName(UpperInvariant(code)).value_or(LanguageCode::N);
}

LanguageCode LanguageCodeParser::ParseLanguageNameString(std::string_view languageName) {
    // "German" becomes SystemLanguage 15, and row 15 holds DE.
    auto language = SystemLanguageFromName(languageName);
    return language ? ParseSystemLanguage(*language) : LanguageCode::N;
}

LanguageCode LanguageCodeParser::ParseSystemLanguage(SystemLanguage systemLanguage) {
    auto index = static_cast<std::size_t>(systemLanguage);
    return index < kSystemLanguages.size() ? kSystemLanguages[index].code : LanguageCode::N;
}

} // namespace KorvaneModules::Localization
