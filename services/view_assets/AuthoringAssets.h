#pragma once

#include "services/view_assets/FeatureAssets.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The authoring environment's sources of feature views: asset groups read from the project's
// folders, bundles built on the workstation, themes picked by hand. The running game composes
// none of it; an authoring mode injects the project's assets through the loaders below.
namespace KorvaneModules::ViewAssetBundles {

enum class AutomaticAssetBundleMode { Default, Local };

class IAssetBundleSetup {
public:
    virtual ~IAssetBundleSetup() = default;
    virtual const std::string& PathToAssets() const = 0;
    virtual std::string GetAssetBundleVersion() const = 0;
    // The assets' folder first, then the whitelisted paths in order.
    virtual std::vector<std::string> GetWhitelistedPaths() const = 0;
    virtual bool ShouldUnpackPrefabInBuilds() const = 0;
};

class AssetBundleSetup final : public IAssetBundleSetup {
public:
    std::string pathToAssets;
    std::string assetBundleVersion;
    bool unpackPrefabInBuilds = true;
    std::vector<std::string> whitelistedPathsForAssetBundleReferences;

    const std::string& PathToAssets() const override { return pathToAssets; }
    std::string GetAssetBundleVersion() const override { return assetBundleVersion; }
    std::vector<std::string> GetWhitelistedPaths() const override;
    bool ShouldUnpackPrefabInBuilds() const override { return unpackPrefabInBuilds; }
};

class IAssetGroup {
public:
    virtual ~IAssetGroup() = default;
    virtual AssetIdentifier GetAssetIdentifier() const = 0;
    virtual std::shared_ptr<AssetBundleSetup> GetAssetBundleSetup() const = 0;
    virtual AutomaticAssetBundleMode Mode() const = 0;
};

// One theme of one feature: its identifier's id is the theme and the bundle's name.
class AssetGroupScriptableObject final : public IAssetGroup {
public:
    AssetIdentifier assetIdentifier{""};
    std::shared_ptr<AssetBundleSetup> assetBundleSetup;
    AutomaticAssetBundleMode automaticAssetBundleMode = AutomaticAssetBundleMode::Default;

    AssetIdentifier GetAssetIdentifier() const override { return assetIdentifier; }
    std::shared_ptr<AssetBundleSetup> GetAssetBundleSetup() const override { return assetBundleSetup; }
    AutomaticAssetBundleMode Mode() const override { return automaticAssetBundleMode; }
};

class IFeatureAssetsDefinition {
public:
    virtual ~IFeatureAssetsDefinition() = default;
    virtual std::string GetFeatureName() const = 0;
    virtual std::vector<std::shared_ptr<IAssetGroup>> GetAssetGroups() const = 0;
};

class FeatureAssetsDefinition final : public IFeatureAssetsDefinition {
public:
    std::string featureName;
    std::vector<std::shared_ptr<IAssetGroup>> assetGroups;
    std::string GetFeatureName() const override { return featureName; }
    std::vector<std::shared_ptr<IAssetGroup>> GetAssetGroups() const override { return assetGroups; }
};

class DummyFeatureAssetsDefinition final : public IFeatureAssetsDefinition {
public:
    std::string GetFeatureName() const override { return {}; }
    std::vector<std::shared_ptr<IAssetGroup>> GetAssetGroups() const override { return {}; }
};

class IEditorFeatureTheming {
public:
    virtual ~IEditorFeatureTheming() = default;
    virtual std::string GetFeatureName() const = 0;
    virtual std::string GetActiveThemeName() const = 0;
};

class EditorFeatureThemingScriptableObject final : public IEditorFeatureTheming {
public:
    std::string featureName;
    std::shared_ptr<IAssetGroup> activeAssetGroup;

    std::string GetFeatureName() const override { return featureName; }
    // The active group's id; empty without one.
    std::string GetActiveThemeName() const override {
        return activeAssetGroup ? activeAssetGroup->GetAssetIdentifier().Id() : std::string();
    }
    void ActivateAssetGroup(std::shared_ptr<IAssetGroup> group) {
        if (group) activeAssetGroup = std::move(group);
    }
    void DeactivateTheming() { activeAssetGroup.reset(); }
};

class ILocalBundleSettings {
public:
    virtual ~ILocalBundleSettings() = default;
    // The settings' own list: changing it changes the settings.
    virtual std::vector<std::string>& GetLocalBundleIdentifiers() = 0;
    virtual void SaveChanges() = 0;
};

class LocalBundleSettings final : public ILocalBundleSettings {
public:
    std::vector<std::string> localBundles;
    std::function<void()> save;
    std::vector<std::string>& GetLocalBundleIdentifiers() override { return localBundles; }
    void SaveChanges() override {
        if (save) save();
    }
};

// The running game's settings: a new empty list on every call, nothing saved.
class DummyLocalBundleSettings final : public ILocalBundleSettings {
public:
    std::vector<std::string>& GetLocalBundleIdentifiers() override {
        scratch_.clear();
        return scratch_;
    }
    void SaveChanges() override {}

private:
    std::vector<std::string> scratch_;
};

struct LocalBundleSettingsLoader {
    static std::shared_ptr<ILocalBundleSettings> Load() {
        return std::make_shared<DummyLocalBundleSettings>();
    }
};

// Feeds the hash of baked assets; changed when the client pipeline changes.
struct AssetBakingConfiguration {
    static constexpr std::string_view Path =
        "Assets/[Settings]/ViewAssetBundles/Editor/AssetBakingConfiguration.asset";
    std::string bakingVersion;
    const std::string& BakingVersion() const { return bakingVersion; }
};

struct FeatureNameAttribute {
    explicit FeatureNameAttribute(std::string featureName) : FeatureName(std::move(featureName)) {}
    const std::string FeatureName;
};

// The project's data assets of one kind; the running game has none.
template <class T> using EditorAssetSource = std::function<std::vector<std::shared_ptr<T>>()>;
struct EditorAssetLoader {
    template <class T> static std::vector<std::shared_ptr<T>> LoadAssets() { return {}; }
};

class AssetGroupRepository final {
public:
    explicit AssetGroupRepository(
        EditorAssetSource<IAssetGroup> source = &EditorAssetLoader::LoadAssets<IAssetGroup>)
        : source_(std::move(source)) {}
    void Load() { groups_ = source_(); }
    const std::vector<std::shared_ptr<IAssetGroup>>& GetAll() const { return groups_; }
    // The first group of that id; raises without one.
    std::shared_ptr<IAssetGroup> Get(const AssetIdentifier& assetIdentifier) const;

private:
    EditorAssetSource<IAssetGroup> source_;
    std::vector<std::shared_ptr<IAssetGroup>> groups_;
};

class AssetGroupPathRetriever final {
public:
    explicit AssetGroupPathRetriever(std::shared_ptr<AssetGroupRepository> repository)
        : repository_(std::move(repository)) {}
    std::string Get(const AssetIdentifier& assetIdentifier) const;

private:
    std::shared_ptr<AssetGroupRepository> repository_;
};

class EditorFeatureAssetsDefinitionRepository final {
public:
    explicit EditorFeatureAssetsDefinitionRepository(
        EditorAssetSource<IFeatureAssetsDefinition> source =
            &EditorAssetLoader::LoadAssets<IFeatureAssetsDefinition>)
        : source_(std::move(source)) {}
    void Load() { definitions_ = source_(); }
    const std::vector<std::shared_ptr<IFeatureAssetsDefinition>>& GetAll() const { return definitions_; }
    std::shared_ptr<IFeatureAssetsDefinition> GetForFeature(const std::string& featureName) const;

private:
    EditorAssetSource<IFeatureAssetsDefinition> source_;
    std::vector<std::shared_ptr<IFeatureAssetsDefinition>> definitions_;
};

class EditorFeatureAssetIdentifiersRepository final : public IFeatureAssetIdentifiersRepository {
public:
    explicit EditorFeatureAssetIdentifiersRepository(
        std::shared_ptr<EditorFeatureAssetsDefinitionRepository> definitions)
        : definitions_(std::move(definitions)) {}
    std::vector<AssetIdentifier> GetAssetIdentifiersForFeature(const std::string& featureName) override;
    std::vector<AssetIdentifier> GetAllAssetIdentifiers() override;

private:
    void EnsureLoaded();
    std::shared_ptr<EditorFeatureAssetsDefinitionRepository> definitions_;
    bool loaded_ = false;
};

class EditorFeatureThemingRepository final {
public:
    explicit EditorFeatureThemingRepository(EditorAssetSource<IEditorFeatureTheming> source =
                                                &EditorAssetLoader::LoadAssets<IEditorFeatureTheming>)
        : source_(std::move(source)) {}
    bool IsLoaded() const { return loaded_; }
    void Load();
    const std::vector<std::shared_ptr<IEditorFeatureTheming>>& GetAll() const { return themings_; }
    std::shared_ptr<IEditorFeatureTheming> Get(const std::string& featureName) const;

private:
    EditorAssetSource<IEditorFeatureTheming> source_;
    std::vector<std::shared_ptr<IEditorFeatureTheming>> themings_;
    bool loaded_ = false;
};

class EditorThemeNameRetriever final {
public:
    EditorThemeNameRetriever(std::shared_ptr<IFeatureName> featureName,
                             std::shared_ptr<EditorFeatureThemingRepository> repository)
        : featureName_(std::move(featureName)), repository_(std::move(repository)) {}
    // The active theme of the feature's first theming; empty when none.
    std::string Get() const;

private:
    std::shared_ptr<IFeatureName> featureName_;
    std::shared_ptr<EditorFeatureThemingRepository> repository_;
};

class EditorFeatureThemingAssetIdentifierProvider final : public IAssetIdentifierProvider {
public:
    EditorFeatureThemingAssetIdentifierProvider(std::shared_ptr<IFeatureName> featureName,
                                                std::shared_ptr<EditorFeatureThemingRepository> repository)
        : repository_(repository), retriever_(std::move(featureName), std::move(repository)) {}
    bool CanProvide() override;
    AssetIdentifier Get() override;

private:
    std::shared_ptr<EditorFeatureThemingRepository> repository_;
    EditorThemeNameRetriever retriever_;
};

// A hand-picked theme first, then the feature's proposal as it stands, then the fallback.
class EditorAssetIdentifierProviderFactory final : public IAssetIdentifierProviderFactory {
public:
    EditorAssetIdentifierProviderFactory(
        std::shared_ptr<IFallbackAssetIdRepository> fallbackAssetIdRepository,
        std::shared_ptr<EditorFeatureThemingRepository> featureThemingRepository)
        : fallbackAssetIdRepository_(std::move(fallbackAssetIdRepository)),
          featureThemingRepository_(std::move(featureThemingRepository)) {}
    std::shared_ptr<IAssetIdentifierProvider> CreateCompositeProvider(
        std::shared_ptr<IFeatureIdentification> featureIdentification,
        std::shared_ptr<IAssetIdentifierProvider> defaultAssetIdentifierProvider) override;

private:
    std::shared_ptr<IFallbackAssetIdRepository> fallbackAssetIdRepository_;
    std::shared_ptr<EditorFeatureThemingRepository> featureThemingRepository_;
};

class IFileExistenceQuerier {
public:
    virtual ~IFileExistenceQuerier() = default;
    virtual bool DoesAssetFileExist(const std::string& assetFilePath) = 0;
};

// Bundles built on the workstation, one file per asset group.
class LocalAssetBundleProvider final : public IAssetBundleProvider {
public:
    using BundleOpener =
        std::function<std::shared_ptr<AssetModels::IViewAssetBundle>(const std::string& path)>;

    LocalAssetBundleProvider(std::shared_ptr<AssetGroupRepository> groups,
                             std::shared_ptr<IFileExistenceQuerier> files,
                             BundleOpener open = &OpenBundleFile)
        : groups_(std::move(groups)), files_(std::move(files)), open_(std::move(open)) {}

    // "Assets/[FeatureAssets]/LocalAssetBundles/ViewAssetBundles/" + the group's id in lower case.
    std::string LocalBundlePath(const AssetIdentifier& assetIdentifier) const;
    bool CanGetBundle(const AssetIdentifier& assetIdentifier) override;
    std::shared_ptr<AssetModels::IViewAssetBundle> Get(const AssetIdentifier& assetIdentifier) override;

    static std::shared_ptr<AssetModels::IViewAssetBundle> OpenBundleFile(const std::string& path);

private:
    std::shared_ptr<AssetGroupRepository> groups_;
    std::shared_ptr<IFileExistenceQuerier> files_;
    BundleOpener open_;
    std::map<std::string, std::shared_ptr<AssetModels::IViewAssetBundle>> cachedBundles_;
};

class ILocalBundleUsage {
public:
    virtual ~ILocalBundleUsage() = default;
    virtual bool IsUsingLocalBundle(const AssetIdentifier& assetIdentifier) = 0;
    virtual void EnableUseOfLocalBundles(const AssetIdentifier& assetIdentifier) = 0;
    virtual void DisableUseOfLocalBundles(const AssetIdentifier& assetIdentifier) = 0;
};

class LocalBundleUsage final : public ILocalBundleUsage {
public:
    explicit LocalBundleUsage(
        std::shared_ptr<ILocalBundleSettings> settings = LocalBundleSettingsLoader::Load())
        : settings_(std::move(settings)) {}
    bool IsUsingLocalBundle(const AssetIdentifier& assetIdentifier) override;
    void EnableUseOfLocalBundles(const AssetIdentifier& assetIdentifier) override;
    void DisableUseOfLocalBundles(const AssetIdentifier& assetIdentifier) override;

private:
    std::shared_ptr<ILocalBundleSettings> settings_;
};

class IAssetBundleSetupProvider {
public:
    virtual ~IAssetBundleSetupProvider() = default;
    virtual std::shared_ptr<AssetBundleSetup> GetSetup() = 0;
};

class PreloadedAssetBundleSetupProvider final : public IAssetBundleSetupProvider {
public:
    explicit PreloadedAssetBundleSetupProvider(std::shared_ptr<AssetBundleSetup> setup)
        : setup_(std::move(setup)) {}
    std::shared_ptr<AssetBundleSetup> GetSetup() override { return setup_; }

private:
    std::shared_ptr<AssetBundleSetup> setup_;
};

// Loads the setup from the app's resources at every call: {"pathToAssets", "assetBundleVersion",
// "unpackPrefabInBuilds", "whitelistedPathsForAssetBundleReferences"}. Null when it is missing.
class AssetBundleSetupProvider final : public IAssetBundleSetupProvider {
public:
    explicit AssetBundleSetupProvider(std::string resourcePath) : resourcePath_(std::move(resourcePath)) {}
    std::shared_ptr<AssetBundleSetup> GetSetup() override;

private:
    std::string resourcePath_;
};

// Authoring models by the name of the runtime class they stand for, built from the group's path.
class EditorAssetModels {
public:
    using Constructor = std::function<std::shared_ptr<void>(const std::string& pathToAssets)>;
    // `name` is the runtime class's dotted name followed by "Editor".
    static void Register(const std::string& name, Constructor constructor);
    static const Constructor* Find(const std::string& name);
};

// Reads the group's folder directly: a new model on every call, nothing cached.
class UnbundledFeatureAssets final : public IFeatureAssets<void> {
public:
    UnbundledFeatureAssets(
        std::shared_ptr<IAssetIdentifierProvider> provider,
        std::shared_ptr<AssetGroupPathRetriever> pathRetriever,
        std::shared_ptr<IViewAssetBundlesUnavailableBundlesProvider> unavailableBundlesProvider,
        std::string implementationName)
        : provider_(std::move(provider)), pathRetriever_(std::move(pathRetriever)),
          unavailableBundlesProvider_(std::move(unavailableBundlesProvider)),
          implementationName_(std::move(implementationName)) {}
    bool AreAssetsAvailable() override;
    std::shared_ptr<void> GetAssetModel() override;

private:
    std::shared_ptr<IAssetIdentifierProvider> provider_;
    std::shared_ptr<AssetGroupPathRetriever> pathRetriever_;
    std::shared_ptr<IViewAssetBundlesUnavailableBundlesProvider> unavailableBundlesProvider_;
    std::string implementationName_;
};

// Asks on every call whether the identifier's local bundle is in use.
class DynamicSourceFeatureAssets final : public IFeatureAssets<void> {
public:
    DynamicSourceFeatureAssets(std::shared_ptr<IFeatureAssets<void>> bundled,
                               std::shared_ptr<IFeatureAssets<void>> unbundled,
                               std::shared_ptr<ILocalBundleUsage> localBundleUsage,
                               std::shared_ptr<IAssetIdentifierProvider> provider)
        : bundled_(std::move(bundled)), unbundled_(std::move(unbundled)),
          localBundleUsage_(std::move(localBundleUsage)), provider_(std::move(provider)) {}
    bool AreAssetsAvailable() override { return Source().AreAssetsAvailable(); }
    std::shared_ptr<void> GetAssetModel() override { return Source().GetAssetModel(); }

private:
    IFeatureAssets<void>& Source() {
        return localBundleUsage_->IsUsingLocalBundle(provider_->Get()) ? *bundled_ : *unbundled_;
    }
    std::shared_ptr<IFeatureAssets<void>> bundled_, unbundled_;
    std::shared_ptr<ILocalBundleUsage> localBundleUsage_;
    std::shared_ptr<IAssetIdentifierProvider> provider_;
};

class EditorFeatureAssetsFactory final : public IFeatureAssetsFactory {
public:
    EditorFeatureAssetsFactory(
        std::shared_ptr<AssetGroupPathRetriever> pathRetriever, std::shared_ptr<AssetGroupRepository> groups,
        std::shared_ptr<ILocalBundleUsage> localBundleUsage, std::shared_ptr<IFileExistenceQuerier> files,
        std::shared_ptr<IAssetModelCacheClearerRegistry> clearerRegistry,
        std::shared_ptr<IViewAssetBundlesUnavailableBundlesProvider> unavailableBundlesProvider)
        : pathRetriever_(std::move(pathRetriever)), groups_(std::move(groups)),
          localBundleUsage_(std::move(localBundleUsage)), files_(std::move(files)),
          clearerRegistry_(std::move(clearerRegistry)),
          unavailableBundlesProvider_(std::move(unavailableBundlesProvider)) {}

    std::shared_ptr<IFeatureAssets<void>> CreateErased(std::shared_ptr<IAssetIdentifierProvider> provider,
                                                       AssetModelType modelType) override;

private:
    std::shared_ptr<AssetGroupPathRetriever> pathRetriever_;
    std::shared_ptr<AssetGroupRepository> groups_;
    std::shared_ptr<ILocalBundleUsage> localBundleUsage_;
    std::shared_ptr<IFileExistenceQuerier> files_;
    std::shared_ptr<IAssetModelCacheClearerRegistry> clearerRegistry_;
    std::shared_ptr<IViewAssetBundlesUnavailableBundlesProvider> unavailableBundlesProvider_;
};

} // namespace KorvaneModules::ViewAssetBundles
