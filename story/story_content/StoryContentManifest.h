#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "core/json/Record.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>

namespace KorvaneModules::AssetDelivery {
class IAssetBundle;
}
namespace KorvaneModules::StreamingMode {
class IAssetBundleLoader;
}

namespace Client::Story {

template <class T> class IDatabaseGetter {
public:
    virtual ~IDatabaseGetter() = default;
    // The database preloaded from the story content; null when the content has none.
    virtual std::shared_ptr<const T> Get() = 0;
};

// The story's databases. Getters may be made before the preload (making one registers its type
// for preloading); they answer once it has run. Getters keep their manifest alive: it is always
// held by a shared pointer.
class IStoryContentManifestFacade : public std::enable_shared_from_this<IStoryContentManifestFacade> {
public:
    virtual ~IStoryContentManifestFacade() = default;
    // Switches to a newer manifest when one is pending, then preloads the registered databases.
    virtual Fibers::Routine PreloadDatabases() = 0;
    virtual bool HasPendingSourceChange() { return false; }
    virtual Fibers::Routine ApplyPendingSourceChange() { return PreloadDatabases(); }
    Engine::Signal<>& NewManifestDownloaded() { return newManifestDownloaded_; }
    // No text in the running game.
    virtual std::optional<std::string> GetStreamingModeWarningMessage() { return std::nullopt; }

    // `assetPath` only names the database in an editor.
    template <class T>
    std::shared_ptr<IDatabaseGetter<T>> CreateDatabaseGetter(const std::string& assetPath) {
        (void)assetPath;
        RegisterDatabaseForPreloading(typeid(T));
        class Getter final : public IDatabaseGetter<T> {
        public:
            explicit Getter(std::shared_ptr<IStoryContentManifestFacade> manifest)
                : manifest_(std::move(manifest)) {}
            std::shared_ptr<const T> Get() override {
                return std::static_pointer_cast<const T>(manifest_->GetDatabase(typeid(T)));
            }

        private:
            std::shared_ptr<IStoryContentManifestFacade> manifest_;
        };
        return std::make_shared<Getter>(shared_from_this());
    }
    // The database itself, loaded when it is not yet.
    template <class T>
    Fibers::Routine LoadDatabase(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<const T>>> result) {
        RegisterDatabaseForPreloading(typeid(T));
        if (!GetDatabase(typeid(T))) co_yield PreloadDatabases();
        result->value = std::static_pointer_cast<const T>(GetDatabase(typeid(T)));
    }

protected:
    virtual void RegisterDatabaseForPreloading(std::type_index /*type*/) {}
    virtual std::shared_ptr<const void> GetDatabase(std::type_index type) = 0;

private:
    Engine::Signal<> newManifestDownloaded_;
};

// Databases held in memory, ready once preloaded: for tests and tools.
class InMemoryStoryContentManifest final : public IStoryContentManifestFacade {
public:
    template <class T> void Add(std::shared_ptr<const T> database) {
        databases_[typeid(T)] = std::move(database);
    }
    Fibers::Routine PreloadDatabases() override;
    bool IsPreloaded() const { return preloaded_; }

protected:
    std::shared_ptr<const void> GetDatabase(std::type_index type) override;

private:
    std::map<std::type_index, std::shared_ptr<const void>> databases_;
    bool preloaded_ = false;
};

enum class ManifestSourceType { Embedded = 0, Downloaded = 1 };

struct ManifestSource {
    ManifestSourceType Type = ManifestSourceType::Embedded;
    std::string Filename;
    std::string Url;
};

using BundleResult =
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<KorvaneModules::AssetDelivery::IAssetBundle>>>;

// One source of the manifest bundle.
class IBundleLoader {
public:
    virtual ~IBundleLoader() = default;
    // Leaves the box empty when the bundle cannot be read.
    virtual Fibers::Routine LoadBundle(BundleResult result) = 0;
    virtual ManifestSource GetSource() const = 0;
    virtual std::shared_ptr<KorvaneModules::AssetDelivery::IAssetBundle> LoadBundleSynchronousLegacy() = 0;
    // Whether the source has a bundle to offer now.
    virtual bool IsAvailable() const { return true; }
};

// The shipped manifest bundle among the streaming assets. Only the asynchronous load exists.
class AssetBundleProviderBundleLoader final : public IBundleLoader {
public:
    AssetBundleProviderBundleLoader(std::shared_ptr<KorvaneModules::StreamingMode::IAssetBundleLoader> loader,
                                    std::string filename)
        : loader_(std::move(loader)), filename_(std::move(filename)) {}
    Fibers::Routine LoadBundle(BundleResult result) override;
    ManifestSource GetSource() const override { return {ManifestSourceType::Embedded, filename_, {}}; }
    // Raises the platform's not-supported error.
    std::shared_ptr<KorvaneModules::AssetDelivery::IAssetBundle> LoadBundleSynchronousLegacy() override;

private:
    std::shared_ptr<KorvaneModules::StreamingMode::IAssetBundleLoader> loader_;
    std::string filename_;
};

// A newer manifest bundle that a download put into the app's downloaded-content folder.
class DownloadedBundleLoader final : public IBundleLoader {
public:
    DownloadedBundleLoader(std::string filePath, std::string url)
        : filePath_(std::move(filePath)), url_(std::move(url)) {}
    Fibers::Routine LoadBundle(BundleResult result) override;
    ManifestSource GetSource() const override;
    std::shared_ptr<KorvaneModules::AssetDelivery::IAssetBundle> LoadBundleSynchronousLegacy() override;
    bool IsAvailable() const override;

private:
    std::string filePath_;
    std::string url_;
};

// The story content manifest: the databases of the best available manifest bundle, each decoded
// from its JSON text by the decoder added for its type. A downloaded bundle that cannot be read,
// or holds a database that does not decode, is refused with a logged error and the embedded one
// stays in use. Databases the game still builds in code are added as built-in.
class StoryContentManifestFacade final : public IStoryContentManifestFacade {
public:
    using Decoder = std::function<std::shared_ptr<const void>(const std::string& json, std::string& error)>;

    StoryContentManifestFacade(std::shared_ptr<IBundleLoader> embedded,
                               std::shared_ptr<IBundleLoader> downloaded);

    template <class T>
    void AddDecoder(std::string assetName,
                    std::function<std::shared_ptr<T>(const std::string&, std::string&)> decode) {
        decoders_[typeid(T)] = {std::move(assetName), [decode](const std::string& json, std::string& error) {
                                    return std::static_pointer_cast<const void>(decode(json, error));
                                }};
    }
    template <class T> void AddBuiltIn(std::shared_ptr<const T> database) {
        builtIn_[typeid(T)] = std::move(database);
    }

    Fibers::Routine PreloadDatabases() override;
    bool HasPendingSourceChange() override;
    Fibers::Routine ApplyPendingSourceChange() override { return PreloadDatabases(); }
    const ManifestSource& GetCurrentSource() const { return currentSource_; }
    bool IsRegisteredForPreloading(std::type_index type) const { return registered_.contains(type); }
    // Called when a download has put a newer manifest in place.
    void OnNewManifestDownloaded() { NewManifestDownloaded().Raise(); }

protected:
    void RegisterDatabaseForPreloading(std::type_index type) override { registered_.insert(type); }
    std::shared_ptr<const void> GetDatabase(std::type_index type) override;

private:
    struct Entry {
        std::string assetName;
        Decoder decode;
    };
    using Databases = std::map<std::type_index, std::shared_ptr<const void>>;
    Fibers::Routine Load(std::shared_ptr<IBundleLoader> loader, std::shared_ptr<Databases> into,
                         std::shared_ptr<Fibers::EnumeratorResult<bool>> ok);

    std::shared_ptr<IBundleLoader> embedded_, downloaded_;
    ManifestSource currentSource_;
    bool loadedOnce_ = false;
    std::map<std::type_index, Entry> decoders_;
    Databases builtIn_;
    std::shared_ptr<Databases> loaded_ = std::make_shared<Databases>();
    std::set<std::type_index> registered_;
};

// Where the shipped manifest bundle lies and what a downloaded one is called; read from the app's
// resources ("StoryContentManifestSettings").
struct StoryContentManifestSettings {
    std::string buildServerProjectName;
    std::string contentManifestName;
    std::string bundleSubfolder;
    std::string bundleFilename;
    const std::string& BuildServerProjectName() const { return buildServerProjectName; }
    const std::string& ContentManifestName() const { return contentManifestName; }
    const std::string& BundleFilename() const { return bundleFilename; }
    std::string BundleRelativePath() const { return bundleSubfolder + "/" + bundleFilename; }
    std::string BundleBuildPath() const { return "Assets/StreamingAssets/" + BundleRelativePath(); }
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<StoryContentManifestSettings>& r);

class StoryContentManifestSettingsProvider {
public:
    static constexpr const char* ResourcePath = "StoryContentManifestSettings";
    // Loaded on first use; a missing or unreadable asset reads as empty settings, logged.
    const StoryContentManifestSettings& Settings();

private:
    std::optional<StoryContentManifestSettings> settings_;
};

class IContentManifestSourceInfo {
public:
    virtual ~IContentManifestSourceInfo() = default;
    virtual ManifestSource GetCurrentSource() = 0;
    virtual std::string GetManifestSourceDescription() = 0;
};

class ContentManifestSourceInfo final : public IContentManifestSourceInfo {
public:
    explicit ContentManifestSourceInfo(std::shared_ptr<StoryContentManifestFacade> manifest)
        : manifest_(std::move(manifest)) {}
    ManifestSource GetCurrentSource() override { return manifest_->GetCurrentSource(); }
    // The translated "Embedded", a downloaded file's name, or the last segment of its URL.
    std::string GetManifestSourceDescription() override;
    static std::string Describe(const ManifestSource& source);

private:
    std::shared_ptr<StoryContentManifestFacade> manifest_;
};

// The manifest over the shipped bundle and the downloaded-content folder, with the story's
// databases as its decoded ones.
class StoryContentManifestSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    StoryContentManifestSystemComposer();

    std::shared_ptr<IStoryContentManifestFacade> facade;
    std::shared_ptr<IContentManifestSourceInfo> sourceInfo;
    std::shared_ptr<StoryContentManifestFacade> manifest;
};

// Adds the story's three databases' decoders to the manifest.
void AddStoryDatabaseDecoders(StoryContentManifestFacade& manifest);
void RegisterStoryContentTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Story
