/*
 * Chooses a language, holds its translations and turns source text into translated, formatted
 * text. Loading walks the priority list and takes the first language the loader can supply;
 * lookups then use the store and the formatters of that language. Both bundle updates, direct and
 * asynchronous, end in the same merge step, which adds to the store in use. The language code, the
 * store and the cached formatters belong together, so a change of language also drops the cache.
 */
#include "core/localization/LocalizationRuntime.h"

#include "base/logging/Log.h"
#include "core/localization/LocalizationConstants.h"
#include "core/localization/LogCategory.h"
#include "core/localization/SourceInfoKeyGenerator.h"
#include "platform/engine/storage/TextAsset.h"

namespace KorvaneModules::Localization {

using KorvaneLogging::Log;

namespace {
const LogCategory& Category() {
    return LogCategory::Instance();
}

std::string LanguagesToString(const std::vector<LanguageCode>& codes) {
    std::string text;
    for (LanguageCode code : codes) {
        // An empty text marks the first entry; this works because ToString returns no empty name.
        // The result looks like "PT_BR,PT,EN".
        if (!text.empty()) text += ",";
        text += ToString(code);
    }
    return text;
}
} // namespace

LocalizationRuntime::LocalizationRuntime(std::shared_ptr<ITranslationLoader> translationLoader,
                                         std::shared_ptr<ILanguageDetector> languageDetector,
                                         std::shared_ptr<StringFormatter> stringFormatter,
                                         std::shared_ptr<ILanguageFormatterPicker> languageFormatterPicker,
                                         std::shared_ptr<ILanguageOverrideStorage> persistentStateStorage)
    : translationLoader_(std::move(translationLoader)), languageDetector_(std::move(languageDetector)),
      languageFormatterPicker_(std::move(languageFormatterPicker)),
      persistentStateStorage_(std::move(persistentStateStorage)),
      stringFormatter_(std::move(stringFormatter)) {}

// Asks the detector anew on each call, so a language forced in the console takes effect at the
// next load.
std::vector<LanguageCode> LocalizationRuntime::GetLanguagePriority() {
    LanguageCode detected = languageDetector_->DetectLanguage();
    Log::Info(Category(), [&] { return "System LanguageCode " + ToString(detected); });
    std::vector<LanguageCode> priority = LanguagePrioritiser().CreatePriorityList(detected);
    Log::Info(Category(), [&] { return "Language priorities " + LanguagesToString(priority); });
    return priority;
}

void LocalizationRuntime::LoadBestFittingTranslations() {
    // If PT_BR has no translations but PT does, PT becomes the current language, and later bundle
    // updates look for "PT.json".
    for (LanguageCode code : GetLanguagePriority()) {
        std::shared_ptr<ITranslationStore> loaded;
        if (translationLoader_->TryLoadTranslations(code, loaded)) {
            // The whole store is replaced, so translations merged earlier from bundles go with the
            // old one.
            translationStore_ = std::move(loaded);
            SetCurrentLanguage(code);
            return;
        }
    }
    LoadDefaultLanguageWithoutTranslations();
}

void LocalizationRuntime::SetCurrentLanguage(LanguageCode code) {
    // The cached formatters were picked for the previous language; clearing them makes the next
    // Get pick again.
    currentLanguageFormatters_.reset();
    currentLanguageCode_ = code;
    stringFormatter_->SetCulture(code);
    Log::Info(Category(), [&] { return "Loaded language " + ToString(code); });
}

void LocalizationRuntime::LoadDefaultLanguageWithoutTranslations() {
    // A fresh, empty store also clears out translations of an earlier language, so Get falls back
    // to the source text.
    translationStore_ = std::make_shared<TranslationStore>();
    currentLanguageCode_ = LanguageCode::EN;
    currentLanguageFormatters_.reset();
    Log::Info(Category(), [] { return std::string("No translations loaded; defaulting to EN"); });
}

// The key is built from both text and context. A missing store or translation gives the source
// text, which still runs through the formatters.
std::string LocalizationRuntime::Get(const std::string& sourceText, const std::string& context) {
    std::string key = SourceInfoKeyGenerator::GenerateKey(sourceText, context);
    std::string text = translationStore_ && translationStore_->IsTranslated(currentLanguageCode_, key)
                           ? translationStore_->GetTranslation(currentLanguageCode_, key)
                           : sourceText;
    // Formatters are picked on first use and kept. An empty optional means not picked yet, whereas
    // an empty list is a valid result that is not asked for again.
    if (!currentLanguageFormatters_)
        currentLanguageFormatters_ = languageFormatterPicker_->GetFormattersForLanguage(currentLanguageCode_);
    // Each formatter works on the output of the one before, so their order can change the result.
    for (const auto& formatter : *currentLanguageFormatters_)
        text = formatter->ApplyFormatting(text);
    return text;
}

void LocalizationRuntime::AddFormatter(std::shared_ptr<ILanguageFormatter> formatter) {
    // Without this, a list cached earlier would hide the new formatter until the language changes.
    currentLanguageFormatters_.reset();
    languageFormatterPicker_->AddFormatter(std::move(formatter));
}

void LocalizationRuntime::UpdateTranslations(IAssetBundleReader& reader) {
    Log::Info(Category(), [] { return std::string("Received asset bundle"); });
    std::string assetName = ToString(currentLanguageCode_) + ".json";
    // A bundle without a file for the current language, for example "PT_BR.json", is ignored and
    // its key file is not read.
    if (!reader.Contains(assetName)) return;
    std::optional<std::string> language = reader.GetTextAssetContents(assetName);
    std::optional<std::string> keys = reader.GetTextAssetContents("Keys.json");
    ApplyLoadedTranslationFiles(language, keys);
}

Fibers::Routine
LocalizationRuntime::UpdateTranslationsAsync(std::shared_ptr<IAsyncAssetBundleReader> reader) {
    // shared_from_this needs a runtime already owned by a shared_ptr, otherwise it throws
    // std::bad_weak_ptr.
    return UpdateTranslationsRoutine(shared_from_this(), std::move(reader));
}

// Being static with by-value parameters, the coroutine keeps copies of both pointers in its frame,
// so runtime and reader outlive each suspension.
Fibers::Routine
LocalizationRuntime::UpdateTranslationsRoutine(std::shared_ptr<LocalizationRuntime> self,
                                               std::shared_ptr<IAsyncAssetBundleReader> reader) {
    Log::Info(Category(), [] { return std::string("Received async asset bundle reader"); });
    std::string assetName = ToString(self->currentLanguageCode_) + ".json";
    if (!reader->Contains(assetName)) co_return;
    using Box = Fibers::EnumeratorResult<std::shared_ptr<Engine::TextAsset>>;
    // Each box is shared with the nested routine that is given it, and is read only after both
    // yields have resumed.
    auto languageBox = std::make_shared<Box>();
    auto keysBox = std::make_shared<Box>();
    co_yield reader->GetTextAssetContentsAsync(assetName, languageBox);
    co_yield reader->GetTextAssetContentsAsync("Keys.json", keysBox);
    auto text = [](const std::shared_ptr<Box>& box) -> std::optional<std::string> {
        // A load that left no asset becomes nullopt, which the merge step treats as a missing
        // file.
        if (!box->value) return std::nullopt;
        return box->value->text();
    };
    self->ApplyLoadedTranslationFiles(text(languageBox), text(keysBox));
}

void LocalizationRuntime::ApplyLoadedTranslationFiles(const std::optional<std::string>& languageFileContents,
                                                      const std::optional<std::string>& keyFileContents) {
    // The language file is decoded together with the key file, so one without the other changes
    // nothing.
    if (!languageFileContents || languageFileContents->empty() || !keyFileContents ||
        keyFileContents->empty())
        return;
    std::string language = ToString(currentLanguageCode_);
    Log::Info(Category(), [&] { return "Loaded language from asset bundle: " + language; });
    // Decoding fills a separate store, so a file that fails partway leaves the live one untouched.
    std::shared_ptr<TranslationStore> loaded;
    try {
        loaded = TranslationStoreDeserializer::DeserializeTranslationsWithKeyMap(
            {{language, *languageFileContents}}, *keyFileContents);
    } catch (const TranslationFileException& error) {
        // Bundles are downloaded: a bad file must not cost the translations already in use.
        Log::Error(Category(), [&] {
            return "Skipped the translations of an asset bundle: " + std::string(error.what());
        });
        return;
    }
    // The store is still null when an update arrives before the first load.
    if (!translationStore_) translationStore_ = std::make_shared<TranslationStore>();
    // Merges entry by entry: with a and b in use and a bundle holding b and c, b and c are set and
    // a stays.
    for (const auto& [code, table] : loaded->Languages())
        for (const auto& [key, translation] : table)
            translationStore_->SetTranslation(code, key, translation);
}

} // namespace KorvaneModules::Localization
