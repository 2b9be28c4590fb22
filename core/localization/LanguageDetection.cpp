/*
 * Works out which language to use and in which order to try the alternatives. A detector yields
 * one code, from the device, from a forced console value or from an editor preference, and the
 * prioritiser widens it into a list of fallbacks. The engine and system calls sit behind query
 * interfaces, so the device detector's logic depends only on the two objects it is given.
 */
#include "core/localization/LanguageDetection.h"

#include "base/logging/Log.h"
#include "core/localization/LocalizationConstants.h"
#include "core/localization/LogCategory.h"
#include "core/system_info/SystemInfoHelper.h"
#include "platform/android/DesktopDevice.h"
#include "platform/engine/loop/Application.h"
#include "platform/system/Format.h"

#include <algorithm>

namespace KorvaneModules::Localization {

using KorvaneLogging::Log;

bool ApplicationQuery::isPlaying() {
    return Engine::Application::isPlaying();
}

SystemLanguage ApplicationQuery::systemLanguage() {
    return SystemLanguageFromName(Android::DesktopDevice::Current().systemLanguage)
        .value_or(SystemLanguage::Unknown);
}

std::string SystemInfoQuery::GetLocaleCountryCode() {
    return SystemInfoHelperModule::SystemInfoHelper::GetLocaleCountryCode();
}

LanguageDetector::LanguageDetector(std::shared_ptr<IApplicationQuery> applicationQuery,
                                   std::shared_ptr<ISystemInfoQuery> systemInfoQuery)
    : applicationQuery_(std::move(applicationQuery)), systemInfoQuery_(std::move(systemInfoQuery)) {}

LanguageCode LanguageDetector::DetectLanguage() {
    SystemLanguage systemLanguage = applicationQuery_->systemLanguage();
    Log::Info(LogCategory::Instance(), [&] { return "System Language = " + ToString(systemLanguage); });
    LanguageCode baseResult = LanguageCodeParser::ParseSystemLanguage(systemLanguage);
    std::string country = systemInfoQuery_->GetLocaleCountryCode();
    Log::Info(LogCategory::Instance(), [&] { return "Locale = " + country; });
    // Without a country there is no pair to build, so the device language stands alone.
    if (country.empty()) return baseResult;
    // PT with "br" is looked up as "PT_BR" and found. DE with "AT" gives "DE_AT", which is no
    // code, so DE is returned.
    LanguageCode combined =
        LanguageCodeParser::ParseLanguageCodeString(System::Format("{0}_{1}", ToString(baseResult), country));
    return combined != LanguageCode::N ? combined : baseResult;
}

LanguageCode ConsoleCommandLanguageDetector::DetectLanguage() {
    // While a language is forced, the wrapped detector is not asked at all.
    return desiredLanguage != LanguageCode::N ? desiredLanguage : decoratee->DetectLanguage();
}

LanguageCode EditorLanguageDetector::DetectLanguage() {
    // The preference holds the enum's number, not its name, so renumbering LanguageCode changes
    // what a stored value means.
    return static_cast<LanguageCode>(
        EditorPreferencesQuery->GetInt(LocalizationConstants::EDITOR_PREF_KEY_LANGUAGE,
                                       static_cast<int>(LocalizationConstants::DEFAULT_LANGUAGE)));
}

std::vector<LanguageCode> LanguagePrioritiser::CreatePriorityList(LanguageCode desiredLanguageCode) const {
    std::vector<LanguageCode> list;
    // The order is the order of loading attempts. PT_BR gives PT_BR, PT, EN; EN_US gives EN_US,
    // EN; plain EN gives a single entry.
    for (LanguageCode code :
         {desiredLanguageCode, GetNonLocaleLanguageCode(desiredLanguageCode), LanguageCode::EN})
        if (std::find(list.begin(), list.end(), code) == list.end()) list.push_back(code);
    return list;
}

// Cuts the name at its first underscore, so ZH_HANT becomes ZH. A code without an underscore, or
// whose prefix names no code, comes back unchanged.
LanguageCode LanguagePrioritiser::GetNonLocaleLanguageCode(LanguageCode languageCode) const {
    std::string name = ToString(languageCode);
    auto underscore = name.find('_');
    if (underscore == std::string::npos) return languageCode;
    return LanguageCodeFromName(std::string_view(name).substr(0, underscore)).value_or(languageCode);
}

} // namespace KorvaneModules::Localization
