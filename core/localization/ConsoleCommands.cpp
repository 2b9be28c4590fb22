/*
 * Carries out the console's language commands on three collaborators kept in the engine context:
 * the override storage, the console detector and the runtime. A command that changes the language
 * first saves the override, then hands the wish to the detector and has the runtime load
 * translations again. The setters have to run before the commands that use their objects.
 */
#include "core/localization/ConsoleCommands.h"

#include "core/localization/LanguageDetection.h"
#include "core/localization/LocalizationRuntime.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Context.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::Localization {

namespace {
struct LanguageCommandsState {
    std::shared_ptr<ConsoleCommandLanguageDetector> detector;
    std::shared_ptr<LocalizationRuntime> runtime;
    std::shared_ptr<ILanguageOverrideStorage> storage;
};

LanguageCommandsState& LanguageCommands() {
    return System::Context::Get<LanguageCommandsState>();
}

// Turns a dependency that was not set into an exception naming the setter to call, instead of a
// null dereference.
template <class T> T& Required(const std::shared_ptr<T>& dependency, const char* setter) {
    if (!dependency)
        throw System::NullReferenceException(
            std::string("Localization console commands: call ConsoleCommands::") + setter + " first");
    return *dependency;
}
} // namespace

void ConsoleCommands::SetLocalizationRuntime(std::shared_ptr<LocalizationRuntime> runtime) {
    LanguageCommands().runtime = std::move(runtime);
}
void ConsoleCommands::SetLanguageDetector(std::shared_ptr<ConsoleCommandLanguageDetector> detector) {
    LanguageCommands().detector = std::move(detector);
}
void ConsoleCommands::SetPersistantState(std::shared_ptr<ILanguageOverrideStorage> storage) {
    LanguageCommands().storage = std::move(storage);
}

void ConsoleCommands::LogCurrentLanguage() {
    Engine::Debug::Log(
        "[Localization] Current language: " +
        ToString(Required(LanguageCommands().runtime, "SetLocalizationRuntime").CurrentLanguageCode()));
}

void ConsoleCommands::SetLanguage(LanguageCode languageCode) {
    // Saving comes first, so without a storage the command throws before the detector or the
    // runtime is touched.
    SetOverrideLanguage(true, languageCode);
    Reload(languageCode);
}

void ConsoleCommands::ClearLanguage() {
    // The false flag marks the override as off; the code is still saved beside it.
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
    // Saved as a plain number, so renumbering LanguageCode would change the meaning of states
    // already saved.
    state.OverrideLanguageCode = static_cast<std::int32_t>(languageCode);
    Required(LanguageCommands().storage, "SetPersistantState").Save(state);
}

void ConsoleCommands::Reload(LanguageCode desiredLanguage) {
    // The detector must know the wish before the runtime loads, or the load would go by the
    // previous one.
    Required(LanguageCommands().detector, "SetLanguageDetector").SetDesiredLanguage(desiredLanguage);
    Required(LanguageCommands().runtime, "SetLocalizationRuntime").LoadBestFittingTranslations();
}

} // namespace KorvaneModules::Localization
