#pragma once

#include "core/localization/LanguageCode.h"
#include "core/localization/LanguageOverridePersistentState.h"

#include <memory>

namespace KorvaneModules::Localization {

class ConsoleCommandLanguageDetector;
class LocalizationRuntime;

// The language commands of the developer console. Whoever composes the console sets the runtime,
// the console detector standing in front of the runtime's detector, and the override storage
// before any command runs; they belong to the engine context, as the run that composed them.
class ConsoleCommands {
public:
    static void SetLocalizationRuntime(std::shared_ptr<LocalizationRuntime> runtime);
    static void SetLanguageDetector(std::shared_ptr<ConsoleCommandLanguageDetector> detector);
    static void SetPersistantState(std::shared_ptr<ILanguageOverrideStorage> storage);

    static void LogCurrentLanguage();
    static void SetLanguage(LanguageCode languageCode);
    static void ClearLanguage();
    static void SetDebugLanguage();

private:
    static void SetOverrideLanguage(bool shouldOverride, LanguageCode languageCode);
    static void Reload(LanguageCode desiredLanguage);
};

} // namespace KorvaneModules::Localization
