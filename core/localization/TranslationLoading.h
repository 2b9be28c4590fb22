#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "core/localization/TranslationStore.h"
#include "platform/system/Exceptions.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class TextAsset;
}
namespace KorvaneModules::AssetDelivery {
class IAssetBundle;
class IManualAssetBundle;
class IManualAssetBundlesHandler;
} // namespace KorvaneModules::AssetDelivery
namespace KorvaneModules::Analytics {
class IAnalytics;
}

namespace KorvaneModules::Localization {

class ILocalizationRuntime;

// A translation file that is not of the expected form: not JSON, not an array (or object) of
// texts, or a language file shorter than its key list.
class TranslationFileException : public System::FormatException {
public:
    explicit TranslationFileException(const std::string& message) : System::FormatException(message) {}
};

// Language name ("PT_BR") to the text of its file, in order.
using SerializedLanguages = std::vector<std::pair<std::string, std::string>>;

class TranslationStoreDeserializer {
public:
    // Key list (a JSON array of keys) plus per-language arrays of translations, by position.
    static std::shared_ptr<TranslationStore>
    DeserializeTranslationsWithKeyMap(const SerializedLanguages& serializedLanguagesByCode,
                                      const std::string& serialisedKeyMap);
    static void
    DeserializeTranslationsWithKeyMapToExistingStore(const SerializedLanguages& serializedLanguagesByCode,
                                                     const std::string& serialisedKeyMap,
                                                     ITranslationStore& translationStore);
    // Per language a JSON object of key to translation.
    static std::shared_ptr<TranslationStore>
    DeserializeTranslations(const SerializedLanguages& serializedLanguagesByCode);
    static void DeserializeTranslationsToExistingStore(const SerializedLanguages& serializedLanguagesByCode,
                                                       ITranslationStore& translationStore);
};

class IResourcesLoader {
public:
    virtual ~IResourcesLoader() = default;
    // The empty text when there is none.
    virtual std::string LoadTextAssetContents(const std::string& fileName) = 0;
};

// The built-in text assets, at the root of the resources.
class ResourceLoader : public IResourcesLoader {
public:
    std::string LoadTextAssetContents(const std::string& resourcePath) override;
};

class ITranslationLoader {
public:
    virtual ~ITranslationLoader() = default;
    // False (and no store) when the language's file or the key list is missing or empty; a file
    // of the wrong form raises TranslationFileException.
    virtual bool TryLoadTranslations(LanguageCode languageCode,
                                     std::shared_ptr<ITranslationStore>& translationStore) = 0;
};

class TranslationLoader : public ITranslationLoader {
public:
    explicit TranslationLoader(std::shared_ptr<IResourcesLoader> resourcesLoader)
        : resourcesLoader(std::move(resourcesLoader)) {}
    bool TryLoadTranslations(LanguageCode languageCode,
                             std::shared_ptr<ITranslationStore>& translationStore) override;

    std::shared_ptr<IResourcesLoader> resourcesLoader;
};

class IAssetBundleReader {
public:
    virtual ~IAssetBundleReader() = default;
    virtual bool Contains(const std::string& assetName) = 0;
    // None when the bundle holds no such text asset.
    virtual std::optional<std::string> GetTextAssetContents(const std::string& assetName) = 0;
};

class AssetBundleReader : public IAssetBundleReader {
public:
    explicit AssetBundleReader(std::shared_ptr<AssetDelivery::IAssetBundle> assetBundle)
        : assetBundle(std::move(assetBundle)) {}
    bool Contains(const std::string& assetName) override;
    std::optional<std::string> GetTextAssetContents(const std::string& assetName) override;

    std::shared_ptr<AssetDelivery::IAssetBundle> assetBundle;
};

class IAsyncAssetBundleReader {
public:
    virtual ~IAsyncAssetBundleReader() = default;
    virtual bool Contains(const std::string& assetName) = 0;
    virtual Fibers::Routine GetTextAssetContentsAsync(
        std::string assetName,
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::TextAsset>>> result) = 0;
};

class AsyncAssetBundleReader : public IAsyncAssetBundleReader {
public:
    explicit AsyncAssetBundleReader(std::shared_ptr<AssetDelivery::IAssetBundle> assetBundle)
        : assetBundle(std::move(assetBundle)) {}
    bool Contains(const std::string& assetName) override;
    Fibers::Routine GetTextAssetContentsAsync(
        std::string assetName,
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::TextAsset>>> result) override;

    std::shared_ptr<AssetDelivery::IAssetBundle> assetBundle;
};

class IAssetBundleVerifier {
public:
    virtual ~IAssetBundleVerifier() = default;
    virtual bool
    IsAssetBundleValid(const std::shared_ptr<AssetDelivery::IManualAssetBundle>& manualAssetBundle) = 0;
};

// Rejects a bundle that did not load, reporting "LocalizationMissingAssetBundle".
class AssetBundleVerifierWithClientErrorEvent : public IAssetBundleVerifier {
public:
    explicit AssetBundleVerifierWithClientErrorEvent(std::shared_ptr<Analytics::IAnalytics> analytics)
        : analytics(std::move(analytics)) {}
    bool
    IsAssetBundleValid(const std::shared_ptr<AssetDelivery::IManualAssetBundle>& manualAssetBundle) override;

    std::shared_ptr<Analytics::IAnalytics> analytics;
};

class AssetBundleVerifierWithException : public IAssetBundleVerifier {
public:
    bool
    IsAssetBundleValid(const std::shared_ptr<AssetDelivery::IManualAssetBundle>& manualAssetBundle) override;
};

// Applies the downloadable translations bundle when it arrives, or at once when it is cached.
class AssetBundleHandler {
public:
    AssetBundleHandler(std::shared_ptr<AssetDelivery::IManualAssetBundlesHandler> manualAssetBundlesHandler,
                       std::shared_ptr<ILocalizationRuntime> runtime,
                       std::shared_ptr<IAssetBundleVerifier> assetBundleVerifier);
    void Initialize();
    void ApplyDownloadedBundle();

private:
    std::shared_ptr<AssetDelivery::IManualAssetBundlesHandler> manualAssetBundlesHandler_;
    std::shared_ptr<ILocalizationRuntime> runtime_;
    std::shared_ptr<IAssetBundleVerifier> assetBundleVerifier_;
};

} // namespace KorvaneModules::Localization
