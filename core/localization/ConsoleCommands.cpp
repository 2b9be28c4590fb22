#include "core/localization/ConsoleCommands.h"

#include "core/localization/LanguageDetection.h"
#include "core/localization/LocalizationRuntime.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::Localization {

namespace {
template <class T> T& Required(const std::shared_ptr<T>& dependency, const char* setter) {
    if (!dependency)
        throw System::NullReferenceException(
            std::string("Localization console commands: call ConsoleCommands::") + setter + " first");
    return *dependency;
}
} // namespace

void ConsoleCommands::SetLocalizationRuntime(std::shared_ptr<LocalizationRuntime> runtime) {
    localizationRuntime = std::move(runtime);
}
void ConsoleCommands::SetLanguageDetector(std::shared_ptr<ConsoleCommandLanguageDetector> detector) {
    consoleCommandLanguageDetector = std::move(detector);
}
void ConsoleCommands::SetPersistantState(std::shared_ptr<ILanguageOverrideStorage> storage) {
    persistentStateStorage = std::move(storage);
}

void ConsoleCommands::LogCurrentLanguage() {
    Engine::Debug::Log(
        "[Localization] Current language: " +
        ToString(Required(localizationRuntime, "SetLocalizationRuntime").CurrentLanguageCode()));
}

void ConsoleCommands::SetLanguage(LanguageCode languageCode) {
    SetOverrideLanguage(true, languageCode);
    Reload(languageCode);
}

void ConsoleCommands::ClearLanguage() {
    SetOverrideLanguage(false, LanguageCode::N);
    Reload(LanguageCode::N);
}

void ConsoleCommands::SetDebugLanguage() {
    SetOverrideLanguage(true, LanguageCode::DEBUG);
    Reload(LanguageCode::DEBUG);
}

void ConsoleCommands::SetOverrideLanguage(bool shouldOverride, LanguageCode languageCode) {
    LanguageOverridePersistentState state;
    state.UseOverrideLanguage = shouldOverride;
    state.OverrideLanguageCode = static_cast<std::int32_t>(languageCode);
    Required(persistentStateStorage, "SetPersistantState").Save(state);
}

void ConsoleCommands::Reload(LanguageCode desiredLanguage) {
    Required(consoleCommandLanguageDetector, "SetLanguageDetector").SetDesiredLanguage(desiredLanguage);
    Required(localizationRuntime, "SetLocalizationRuntime").LoadBestFittingTranslations();
}

} // namespace KorvaneModules::Localization
