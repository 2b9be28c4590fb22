/*
 * Reads translations from built-in text assets or a downloaded bundle and passes them on to a
 * store or the runtime. Built-in files take the path from resource loader to deserializer to a new
 * store. A downloaded bundle is fetched from the manual handler, checked by a verifier, wrapped in
 * a reader and given to the runtime, then unloaded. Malformed files raise an exception, while
 * missing ones are reported through return values.
 */
#include "core/localization/TranslationLoading.h"

#include "base/logging/Log.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/assets/ManualAssetBundles.h"
#include "core/fibers/StackTrace.h"
#include "core/json/JsonText.h"
#include "core/localization/ILocalizationRuntime.h"
#include "core/localization/LanguageCodeParser.h"
#include "core/localization/LocalizationConstants.h"
#include "core/localization/LogCategory.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <source_location>
#include <string_view>

namespace KorvaneModules::Localization {

namespace fs = std::filesystem;
using JSON::JsonText;
using JSON::Value;

namespace {

// A JSON array of texts; null elements read as no text.
std::vector<std::string> ReadTextList(const std::string& text, const char* what) {
    std::optional<Value> value = JsonText::Read(text);
    // The array pointer refers into value, which must stay alive until the loop is done.
    // Unreadable JSON and JSON of another kind both end in the same exception.
    const JSON::ArrayList* array = value ? value->AsArray() : nullptr;
    if (array == nullptr) throw TranslationFileException(std::string(what) + " is not a JSON array of texts");
    std::vector<std::string> list;
    list.reserve(array->size());
    for (const Value& element : *array) {
        if (const std::string* s = element.AsString()) {
            list.push_back(*s);
        } else if (element.IsNull()) {
            // An empty text keeps the place of a null element; skipping it would shift the later
            // entries onto the wrong keys.
            list.emplace_back();
        } else {
            throw TranslationFileException(std::string(what) + " holds a value that is not a text");
        }
    }
    return list;
}

// Pairs keys and translations by position: keys ["A", "B"] with texts ["x", "y", "z"] store A = x
// and B = y, and the surplus "z" is ignored.
void Fill(const SerializedLanguages& languages, const std::string& keyMap, ITranslationStore& store) {
    // Parsed once and before any language, so a malformed key list fails before the store is
    // touched.
    std::vector<std::string> keys = ReadTextList(keyMap, "The key list");
    for (const auto& [name, text] : languages) {
        LanguageCode language = LanguageCodeParser::ParseLanguageCodeString(name);
        std::vector<std::string> translations = ReadTextList(text, "The language file");
        // Checked before the first write of this language, because the loop below indexes
        // translations by key position. Languages earlier in the list have already been stored
        // when this throws.
        if (translations.size() < keys.size())
            throw TranslationFileException("The language file " + name + " has " +
                                           std::to_string(translations.size()) + " entries for " +
                                           std::to_string(keys.size()) + " keys");
        for (std::size_t i = 0; i < keys.size(); ++i)
            store.SetTranslation(language, keys[i], translations[i]);
    }
}

// Each table carries its own keys, so no key list or matching order is needed. Entries are written
// as they are read, so an exception part of the way through leaves the earlier ones in the store.
void FillFromTables(const SerializedLanguages& languages, ITranslationStore& store) {
    for (const auto& [name, text] : languages) {
        LanguageCode language = LanguageCodeParser::ParseLanguageCodeString(name);
        std::optional<Value> value = JsonText::Read(text);
        const JSON::Hashtable* table = value ? value->AsObject() : nullptr;
        if (table == nullptr)
            throw TranslationFileException("The translation table " + name + " is not a JSON object");
        for (const auto& [key, translation] : *table) {
            if (const std::string* s = translation.AsString()) {
                store.SetTranslation(language, key, *s);
            } else if (translation.IsNull()) {
                store.SetTranslation(language, key, "");
            } else {
                throw TranslationFileException("The translation table " + name +
                                               " holds a value that is not a text");
            }
        }
    }
}

void ApplyBundle(AssetDelivery::IManualAssetBundlesHandler& handler, ILocalizationRuntime& runtime,
                 IAssetBundleVerifier& verifier) {
    auto manualBundle = handler.GetAssetBundle(LocalizationConstants::ASSET_BUNDLE_ID);
    // Both verifiers here refuse a null bundle and one without an engine bundle, and the
    // dereferences below depend on that.
    if (!verifier.IsAssetBundleValid(manualBundle)) return;
    auto engineBundle = manualBundle->EngineBundle();
    AssetBundleReader reader(engineBundle);
    // The reader is a local object over the same engine bundle, so the runtime may use it only
    // during this call. Unloading has to come afterwards, since the texts are loaded from the
    // bundle on request.
    runtime.UpdateTranslations(reader);
    engineBundle->Unload(true);
}

// A name of letters, digits and underscores below the resource root ("EN_US", "Keys").
bool IsPlainName(const std::string& name) {
    // Dots and slashes fail the test, so a path never counts as a plain name. The unsigned char
    // parameter matters: std::isalnum is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; });
}

bool HasTextAsset(const std::string& name) {
    const fs::path& root = Engine::Resources::Root();
    if (root.empty()) return true; // the resources report a missing root themselves
    // The name carries no extension, so each one that text assets may have is tried until a file
    // is found.
    return std::any_of(std::begin(Engine::TextAsset::Extensions), std::end(Engine::TextAsset::Extensions),
                       [&](std::string_view ext) {
                           std::error_code error;
                           // The overload with an error code does not throw on a file system
                           // error; such a file counts as absent.
                           return fs::exists(root / (name + std::string(ext)), error);
                       });
}

} // namespace

std::shared_ptr<TranslationStore> TranslationStoreDeserializer::DeserializeTranslationsWithKeyMap(
    const SerializedLanguages& serializedLanguagesByCode, const std::string& serialisedKeyMap) {
    auto store = std::make_shared<TranslationStore>();
    // The store is new, so if this throws, the half-filled store is discarded and the caller gets
    // nothing.
    Fill(serializedLanguagesByCode, serialisedKeyMap, *store);
    return store;
}

void TranslationStoreDeserializer::DeserializeTranslationsWithKeyMapToExistingStore(
    const SerializedLanguages& serializedLanguagesByCode, const std::string& serialisedKeyMap,
    ITranslationStore& translationStore) {
    // Writes directly into the caller's store: existing translations for other keys are not
    // touched here, and a failure does not undo what was already written.
    Fill(serializedLanguagesByCode, serialisedKeyMap, translationStore);
}

std::shared_ptr<TranslationStore>
TranslationStoreDeserializer::DeserializeTranslations(const SerializedLanguages& serializedLanguagesByCode) {
    auto store = std::make_shared<TranslationStore>();
    FillFromTables(serializedLanguagesByCode, *store);
    return store;
}

void TranslationStoreDeserializer::DeserializeTranslationsToExistingStore(
    const SerializedLanguages& serializedLanguagesByCode, ITranslationStore& translationStore) {
    FillFromTables(serializedLanguagesByCode, translationStore);
}

std::string ResourceLoader::LoadTextAssetContents(const std::string& resourcePath) {
    // The loader tries one language after another, so a language the game has no file for is an
    // expected miss, not a warning. Anything but a plain name inside the root goes to the
    // resources' own checks.
    if (IsPlainName(resourcePath) && !HasTextAsset(resourcePath)) {
        KorvaneLogging::Log::Debug(LogCategory::Instance(),
                                   [&] { return "No built-in translation file \"" + resourcePath + "\""; });
        return "";
    }
    auto asset = Engine::Resources::Load<Engine::TextAsset>(resourcePath);
    // A missing asset and an empty one look the same to the caller, and TryLoadTranslations treats
    // both as not found.
    return asset ? asset->text() : "";
}

bool TranslationLoader::TryLoadTranslations(LanguageCode languageCode,
                                            std::shared_ptr<ITranslationStore>& translationStore) {
    // Cleared first, so a caller that passes in an old store cannot mistake it for the result when
    // loading fails or throws.
    translationStore.reset();
    std::string name = ToString(languageCode);
    std::string languageText = resourcesLoader->LoadTextAssetContents(name);
    // The language file is tested before the key list is loaded, so a language without a file
    // costs only one lookup.
    if (languageText.empty()) return false;
    std::string keys = resourcesLoader->LoadTextAssetContents(LocalizationConstants::FILENAME_KEYS);
    if (keys.empty()) return false;
    // The name serves twice, as the resource name and as the language name that the deserializer
    // parses back, so ToString and the parser must agree on its spelling.
    translationStore =
        TranslationStoreDeserializer::DeserializeTranslationsWithKeyMap({{name, languageText}}, keys);
    return true;
}

bool AssetBundleReader::Contains(const std::string& assetName) {
    return assetBundle->Contains(assetName);
}

std::optional<std::string> AssetBundleReader::GetTextAssetContents(const std::string& assetName) {
    auto asset = assetBundle->LoadTextAsset(assetName);
    // Unlike the resource loader, this keeps a missing asset (no value) apart from an asset with
    // empty text.
    if (!asset) return std::nullopt;
    return asset->text();
}

bool AsyncAssetBundleReader::Contains(const std::string& assetName) {
    return assetBundle->Contains(assetName);
}

// The parameters are taken by value because a coroutine can run on after the caller's own
// variables are gone.
Fibers::Routine AsyncAssetBundleReader::GetTextAssetContentsAsync(
    std::string assetName,
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::TextAsset>>> result) {
    auto request = assetBundle->LoadAssetAsync(assetName);
    // Hands the pending request to whatever drives the routine. The result is filled in only after
    // the routine is resumed, so it must not be read before then.
    co_yield std::shared_ptr<Engine::AsyncOperation>(request);
    result->value = request->asset();
}

bool AssetBundleVerifierWithClientErrorEvent::IsAssetBundleValid(
    const std::shared_ptr<AssetDelivery::IManualAssetBundle>& manualAssetBundle) {
    // A null bundle is refused quietly; only a bundle object whose engine bundle is missing is
    // reported as an error.
    if (!manualAssetBundle) return false;
    if (manualAssetBundle->EngineBundle()) return true;
    const auto& info = manualAssetBundle->GetAssetBundleInfo();
    analytics->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
        "LocalizationMissingAssetBundle",
        Fibers::StackTrace::Capture(std::source_location::current()).ToString(), nullptr, info.Url,
        info.Filename, info.UpdatedAt, info.ExternalId, std::string(), std::string()));
    return false;
}

bool AssetBundleVerifierWithException::IsAssetBundleValid(
    const std::shared_ptr<AssetDelivery::IManualAssetBundle>& manualAssetBundle) {
    // Null still returns false here; the exception is kept for a bundle object that has no engine
    // bundle.
    if (!manualAssetBundle) return false;
    if (manualAssetBundle->EngineBundle()) return true;
    const auto& info = manualAssetBundle->GetAssetBundleInfo();
    throw System::Exception("Manual Asset Bundle contained null Engine Asset Bundle. Bundle Info:\nURL: " +
                            info.Url + "\nFilename: " + info.Filename + "\nUpdated At: " + info.UpdatedAt +
                            "\nExternal ID: " + info.ExternalId);
}

AssetBundleHandler::AssetBundleHandler(
    std::shared_ptr<AssetDelivery::IManualAssetBundlesHandler> manualAssetBundlesHandler,
    std::shared_ptr<ILocalizationRuntime> runtime, std::shared_ptr<IAssetBundleVerifier> assetBundleVerifier)
    : manualAssetBundlesHandler_(std::move(manualAssetBundlesHandler)), runtime_(std::move(runtime)),
      assetBundleVerifier_(std::move(assetBundleVerifier)) {
    // The manual handler keeps the callback for the run: it must not keep itself alive through it.
    std::weak_ptr<AssetDelivery::IManualAssetBundlesHandler> handler = this->manualAssetBundlesHandler_;
    // Covers bundles that arrive after construction. The callback owns the runtime and the
    // verifier but not this object, so it keeps working after this object is destroyed, and it
    // does nothing once the manual handler itself is gone.
    this->manualAssetBundlesHandler_->RegisterForAutomaticDownload(
        LocalizationConstants::ASSET_BUNDLE_ID,
        [handler, runtime = this->runtime_, verifier = this->assetBundleVerifier_](const std::string&) {
            if (auto live = handler.lock()) ApplyBundle(*live, *runtime, *verifier);
        });
}

void AssetBundleHandler::Initialize() {
    // Call this after construction to pick up a bundle that is already cached; the constructor
    // only registers the callback. Without a cached bundle nothing is applied yet.
    if (manualAssetBundlesHandler_->GetCachedAssetBundleInfo(LocalizationConstants::ASSET_BUNDLE_ID))
        ApplyDownloadedBundle();
}

void AssetBundleHandler::ApplyDownloadedBundle() {
    // Does not look at the cache first: if the handler returns no bundle, the verifier refuses it
    // and the translations stay as they are.
    ApplyBundle(*manualAssetBundlesHandler_, *runtime_, *assetBundleVerifier_);
}

} // namespace KorvaneModules::Localization
