/*
 * Assembles the localization system at startup and describes its types for reflection. Build
 * creates the loader, detector, formatters and storage, joins them in a runtime, loads the
 * translations and only then passes the runtime on. A separate builder wires the handler that
 * feeds asset bundles to a runtime. The registration step gives types, constructor parameters and
 * console commands the names they are looked up by.
 */
#include "core/localization/LocalizationSystem.h"

#include "base/build/DevelopmentBuild.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "core/instantiator/InstantiatorBase.h"
#include "core/localization/ConsoleCommands.h"
#include "core/localization/L.h"
#include "core/localization/LanguageDetection.h"
#include "core/localization/LocalizationRuntime.h"

namespace KorvaneModules::Localization {

std::shared_ptr<Foundation::ISystem> LocalizationSystemBuilder::Build() {
    auto translationLoader = std::make_shared<TranslationLoader>(std::make_shared<ResourceLoader>());
    auto languageDetector = std::make_shared<LanguageDetector>(std::make_shared<ApplicationQuery>(),
                                                               std::make_shared<SystemInfoQuery>());
    // The picker and the returned system share this one registry, so both work with the same set
    // of formatters.
    auto registry = std::make_shared<LanguageFormatterRegistry>();
    auto picker = std::make_shared<LanguageFormatterPicker>(registry);
    auto formatter = std::make_shared<StringFormatter>();
    // Applied before the runtime gets the formatter, so the options are in place when the first
    // load sets the culture.
    formatter->ApplyFormatOptions(formattingOptions);
    auto storage = std::make_shared<LanguageOverrideStorage>();
    // A development build lets the console force a language.
    std::shared_ptr<ILanguageDetector> detector = languageDetector;
    // Keeps the concrete type that ConsoleCommands needs, and stays null outside a development
    // build, which is what the check further down tests.
    std::shared_ptr<ConsoleCommandLanguageDetector> consoleDetector;
    // The chained assignment makes both pointers share one object, so a language set through the
    // console detector is the one the runtime detects.
    if (Brisevale::Build::IsDevelopmentBuild())
        detector = consoleDetector = std::make_shared<ConsoleCommandLanguageDetector>(languageDetector);
    auto runtime =
        std::make_shared<LocalizationRuntime>(translationLoader, detector, formatter, picker, storage);
    // The commands get the very runtime, detector and storage built above; a second instance of
    // the detector here would leave the runtime's language unaffected.
    if (consoleDetector) {
        ConsoleCommands::SetLocalizationRuntime(runtime);
        ConsoleCommands::SetLanguageDetector(consoleDetector);
        ConsoleCommands::SetPersistantState(storage);
    }
    // Loading comes before the runtime is handed on, so its receivers get one with its language
    // and store already set.
    runtime->LoadBestFittingTranslations();
    L::SetRuntime(runtime);
    // The lambda captures nothing, so it does not itself keep this runtime alive.
    InstantiatorBase::SetLocalization([](const std::string& text) { return L::Get(text); });
    return std::make_shared<LocalizationSystem>(runtime, registry);
}

// The analytics object goes to the verifier alone, while the handler takes over the pointers to
// the bundle source and the runtime.
std::shared_ptr<AssetBundleHandler> LocalizationSystemBuilder::BuildAssetBundleHandler(
    std::shared_ptr<ILocalizationRuntime> runtime,
    std::shared_ptr<AssetDelivery::IManualAssetBundlesHandler> manualAssetBundlesHandler,
    std::shared_ptr<Analytics::IAnalytics> analytics) {
    auto verifier = std::make_shared<AssetBundleVerifierWithClientErrorEvent>(std::move(analytics));
    auto handler = std::make_shared<AssetBundleHandler>(std::move(manualAssetBundlesHandler),
                                                        std::move(runtime), verifier);
    // Done here so that callers receive a handler already initialized.
    handler->Initialize();
    return handler;
}

// The names are plain strings, separate from the C++ identifiers: renaming a class or field leaves
// its registered name as it was, and lookups by name depend on that string.
void RegisterLocalizationTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.localization");
    assembly.Interface<ILocalizationRuntime>("KorvaneModules.Localization.ILocalizationRuntime");
    assembly.Interface<ILanguageFormatterRegistry>("KorvaneModules.Localization.ILanguageFormatterRegistry");
    assembly.Struct<StringFormattingOptions>("KorvaneModules.Localization.StringFormattingOptions");
    assembly.Class<LocalizationSystem>("KorvaneModules.Localization.LocalizationSystem")
        .Implements<Foundation::ISystem>()
        .Field("localizationRuntime", &LocalizationSystem::localizationRuntime)
        .Field("languageFormatterRegistry", &LocalizationSystem::languageFormatterRegistry);
    assembly.Class<LocalizationSystemBuilder>("KorvaneModules.Localization.LocalizationSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<StringFormattingOptions>({.Parameters = {"formattingOptions"}});

    using ReflectionUtilities::Attr;
    using RuntimeConsole::ConsoleCommand;
    constexpr auto None = RuntimeConsole::ConsoleCommandOptions::None;
    // Pairs each code's text with its value, so the names match what ToString prints.
    std::vector<std::pair<std::string, LanguageCode>> languages;
    // Runs from N to DEBUG inclusive and expects no gaps. DEBUG must stay the last value, as a
    // code placed after it would be left out.
    for (auto code = static_cast<std::int32_t>(LanguageCode::N);
         code <= static_cast<std::int32_t>(LanguageCode::DEBUG); ++code)
        languages.emplace_back(ToString(static_cast<LanguageCode>(code)), static_cast<LanguageCode>(code));
    assembly.Enum<LanguageCode>("KorvaneModules.Localization.LanguageCode")
        .Attribute(RuntimeConsole::ConsoleEnumNames::Of(std::move(languages)));
    // Method name and command name are set apart from each other: the method ClearLanguage, for
    // one, is the console command ResetLanguage. SetLanguage is the one command here that declares
    // a parameter.
    assembly.Class<ConsoleCommands>("KorvaneModules.Localization.ConsoleCommands")
        .Static()
        .StaticMethod("LogCurrentLanguage", &ConsoleCommands::LogCurrentLanguage,
                      {.Attributes = {Attr(ConsoleCommand("Localization", "LogCurrentLanguage",
                                                          "Logs the currently loaded language code", None))}})
        .StaticMethod("SetLanguage", &ConsoleCommands::SetLanguage,
                      {.Parameters = {"languageCode"},
                       .Attributes = {Attr(
                           ConsoleCommand("Localization", "SetLanguage", "Change the language", None))}})
        .StaticMethod("ClearLanguage", &ConsoleCommands::ClearLanguage,
                      {.Attributes = {Attr(ConsoleCommand("Localization", "ResetLanguage",
                                                          "Revert to the system language", None))}})
        .StaticMethod(
            "SetDebugLanguage", &ConsoleCommands::SetDebugLanguage,
            {.Attributes = {Attr(ConsoleCommand("Localization", "SetDebugLanguage",
                                                "Change the language to the debug language", None))}});
}

} // namespace KorvaneModules::Localization
