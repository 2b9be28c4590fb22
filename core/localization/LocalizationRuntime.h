/*
 * Declares the runtime that answers text lookups for one current language, and the exception for
 * using localization before it is built. Its collaborators are passed in and shared, while the
 * current code, the store and the formatter cache are its own changing state. Loading sets that
 * state, lookups read it and bundle updates extend it.
 */
#pragma once

#include "core/localization/ILocalizationRuntime.h"
#include "core/localization/LanguageDetection.h"
#include "core/localization/LanguageOverridePersistentState.h"
#include "core/localization/StringFormatting.h"
#include "core/localization/TranslationLoading.h"
#include "platform/system/Exceptions.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Localization {

// Derives from NullReferenceException, so handlers for that type catch it as well.
class LocalizationRuntimeNotInitializedException : public System::NullReferenceException {
public:
    LocalizationRuntimeNotInitializedException()
        : System::NullReferenceException(
              "LocalizationRuntime is null! Did you call LocalizationSystemBuilder.Build during boot?") {}
};

// The translations in use for the detected language, and the formatting that goes with it.
// Held by shared_ptr: the asynchronous update keeps its runtime alive while it runs.
class LocalizationRuntime : public ILocalizationRuntime,
                            public std::enable_shared_from_this<LocalizationRuntime> {
public:
    // Loads nothing. Until LoadBestFittingTranslations runs, the language is EN and, barring an
    // update, the store is null, so Get works from the source text.
    LocalizationRuntime(std::shared_ptr<ITranslationLoader> translationLoader,
                        std::shared_ptr<ILanguageDetector> languageDetector,
                        std::shared_ptr<StringFormatter> stringFormatter,
                        std::shared_ptr<ILanguageFormatterPicker> languageFormatterPicker,
                        std::shared_ptr<ILanguageOverrideStorage> persistentStateStorage);

    LanguageCode CurrentLanguageCode() const override { return currentLanguageCode_; }
    // Dereferences without a check, so the constructor must be given a formatter.
    StringFormatter& GetStringFormatter() override { return *stringFormatter_; }
    void UpdateTranslations(IAssetBundleReader& reader) override;
    Fibers::Routine UpdateTranslationsAsync(std::shared_ptr<IAsyncAssetBundleReader> reader) override;
    std::string Get(const std::string& sourceText, const std::string& context) override;
    void LoadBestFittingTranslations() override;
    void AddFormatter(std::shared_ptr<ILanguageFormatter> formatter) override;

    // Refers to the member itself, which a reload points at a new store; copy the pointer to hold
    // on to the present one.
    const std::shared_ptr<ITranslationStore>& TranslationStoreInUse() const { return translationStore_; }
    // The runtime only carries this storage for others; none of its own methods reads or writes
    // it.
    const std::shared_ptr<ILanguageOverrideStorage>& PersistentStateStorage() const {
        return persistentStateStorage_;
    }

private:
    std::vector<LanguageCode> GetLanguagePriority();
    void SetCurrentLanguage(LanguageCode code);
    void LoadDefaultLanguageWithoutTranslations();
    void ApplyLoadedTranslationFiles(const std::optional<std::string>& languageFileContents,
                                     const std::optional<std::string>& keyFileContents);
    static Fibers::Routine UpdateTranslationsRoutine(std::shared_ptr<LocalizationRuntime> self,
                                                     std::shared_ptr<IAsyncAssetBundleReader> reader);

    std::shared_ptr<ITranslationStore> translationStore_;
    std::shared_ptr<ITranslationLoader> translationLoader_;
    std::shared_ptr<ILanguageDetector> languageDetector_;
    std::shared_ptr<ILanguageFormatterPicker> languageFormatterPicker_;
    std::shared_ptr<ILanguageOverrideStorage> persistentStateStorage_;
    // Valid only for currentLanguageCode_; code that changes the language or adds a formatter must
    // reset it.
    std::optional<std::vector<std::shared_ptr<ILanguageFormatter>>> currentLanguageFormatters_;
    // After a load this is the language whose translations were found, which can differ from the
    // detected one.
    LanguageCode currentLanguageCode_ = LanguageCode::EN;
    std::shared_ptr<StringFormatter> stringFormatter_;
};

} // namespace KorvaneModules::Localization
