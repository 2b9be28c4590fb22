/*
 * Supplies feature assets during authoring, either from project paths or from locally built
 * bundles. For each feature the factory builds a bundled and an unbundled source and joins them
 * behind one object that also receives the local bundle switch. Both sources share one identifier
 * provider, and asset groups turn its identifier into a path. Feature definitions and themings
 * must be loaded before they are searched, which their users here do on first use. Unknown groups,
 * paths and models throw, while a local bundle that has not been built is logged and refused.
 */
#include "services/view_assets/AuthoringAssets.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Exceptions.h"
#include "services/view_assets/LogCategory.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace KorvaneModules::ViewAssetBundles {

namespace {

// The function-local static is built on first use, so a registration made during the static
// initialisation of another source file still finds a live map.
std::map<std::string, EditorAssetModels::Constructor>& Models() {
    static std::map<std::string, EditorAssetModels::Constructor> models;
    return models;
}

// Carries the resource text through the loader unparsed. GetSetup does the parsing, where the
// resource path is at hand for the error message.
struct SetupFile {
    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<SetupFile> FromResource(Engine::ResourceFile file) {
        return std::make_shared<SetupFile>(SetupFile{std::move(file.data)});
    }
    std::string text;
};

} // namespace

std::vector<std::string> AssetBundleSetup::GetWhitelistedPaths() const {
    // The setup's own asset folder comes first, even when it is empty, followed by the extra paths
    // in their listed order.
    std::vector<std::string> paths{pathToAssets};
    paths.insert(paths.end(), whitelistedPathsForAssetBundleReferences.begin(),
                 whitelistedPathsForAssetBundleReferences.end());
    return paths;
}

// Only ids are compared, and the first of several groups with the same id wins. A miss throws, so
// callers use the result without a null check.
std::shared_ptr<IAssetGroup> AssetGroupRepository::Get(const AssetIdentifier& assetIdentifier) const {
    for (const auto& group : groups_)
        if (group->GetAssetIdentifier().Id() == assetIdentifier.Id()) return group;
    throw System::Exception("No Asset Group found for Asset Identifier '" + assetIdentifier.Id() + "'.");
}

std::string AssetGroupPathRetriever::Get(const AssetIdentifier& assetIdentifier) const {
    // An unknown identifier has already thrown inside Get, so a null setup here means that the
    // group exists but has none.
    const auto setup = repository_->Get(assetIdentifier)->GetAssetBundleSetup();
    if (!setup || setup->PathToAssets().empty())
        throw System::Exception("Asset group '" + assetIdentifier.Id() +
                                "' does not have a valid path to assets.");
    return setup->PathToAssets();
}

std::shared_ptr<IFeatureAssetsDefinition>
EditorFeatureAssetsDefinitionRepository::GetForFeature(const std::string& featureName) const {
    for (const auto& definition : definitions_)
        if (definition->GetFeatureName() == featureName) return definition;
    // A dummy stands in for an unknown feature, so callers can go straight on to GetAssetGroups
    // without a null check.
    return std::make_shared<DummyFeatureAssetsDefinition>();
}

void EditorFeatureAssetIdentifiersRepository::EnsureLoaded() {
    if (loaded_) return;
    definitions_->Load();
    // Set only after Load returns, so a load that throws is tried again on the next request.
    loaded_ = true;
}

std::vector<AssetIdentifier>
EditorFeatureAssetIdentifiersRepository::GetAssetIdentifiersForFeature(const std::string& featureName) {
    EnsureLoaded();
    std::vector<AssetIdentifier> identifiers;
    for (const auto& group : definitions_->GetForFeature(featureName)->GetAssetGroups())
        identifiers.push_back(group->GetAssetIdentifier());
    return identifiers;
}

std::vector<AssetIdentifier> EditorFeatureAssetIdentifiersRepository::GetAllAssetIdentifiers() {
    EnsureLoaded();
    std::vector<AssetIdentifier> identifiers;
    // Goes definition by definition and keeps duplicates, so a group held by two definitions
    // contributes its identifier twice.
    for (const auto& definition : definitions_->GetAll())
        for (const auto& group : definition->GetAssetGroups())
            identifiers.push_back(group->GetAssetIdentifier());
    return identifiers;
}

void EditorFeatureThemingRepository::Load() {
    // Replaces the whole list, so another call refreshes the themings from the source.
    themings_ = source_();
    loaded_ = true;
}

std::shared_ptr<IEditorFeatureTheming>
EditorFeatureThemingRepository::Get(const std::string& featureName) const {
    for (const auto& theming : themings_)
        if (theming->GetFeatureName() == featureName) return theming;
    throw System::Exception("No Editor Feature Theming found for Feature Name '" + featureName + "'.");
}

std::string EditorThemeNameRetriever::Get() const {
    const std::string feature = featureName_->Get();
    // Searches the full list itself, because the repository's Get throws for an unknown feature,
    // while here a feature without theming is an ordinary case with an empty name.
    for (const auto& theming : repository_->GetAll())
        if (theming->GetFeatureName() == feature) return theming->GetActiveThemeName();
    return {};
}

// No theming and an empty theme name both decline, which lets a composite move on to its next
// provider.
bool EditorFeatureThemingAssetIdentifierProvider::CanProvide() {
    if (!repository_->IsLoaded()) repository_->Load();
    return !retriever_.Get().empty();
}

AssetIdentifier EditorFeatureThemingAssetIdentifierProvider::Get() {
    if (!repository_->IsLoaded()) repository_->Load();
    // The active theme name itself serves as the asset identifier. CanProvide should come first,
    // since an empty name is not rejected here.
    return AssetIdentifier(retriever_.Get());
}

std::shared_ptr<IAssetIdentifierProvider> EditorAssetIdentifierProviderFactory::CreateCompositeProvider(
    std::shared_ptr<IFeatureIdentification> featureIdentification,
    std::shared_ptr<IAssetIdentifierProvider> defaultAssetIdentifierProvider) {
    auto featureName = std::make_shared<FeatureNameFromProperty>(std::move(featureIdentification));
    // The order sets the priority: active theme, then the feature's proposal, then the fallback.
    // The proposal goes in directly, without the repository lookup that
    // DefaultAssetIdentifierProviderFactory wraps around it.
    return std::make_shared<CompositeAssetIdentifierProvider>(
        std::vector<std::shared_ptr<IAssetIdentifierProvider>>{
            std::make_shared<EditorFeatureThemingAssetIdentifierProvider>(featureName,
                                                                          featureThemingRepository_),
            std::move(defaultAssetIdentifierProvider),
            std::make_shared<FallbackAssetIdentifierProvider>(featureName, fallbackAssetIdRepository_)});
}

std::string LocalAssetBundleProvider::LocalBundlePath(const AssetIdentifier& assetIdentifier) const {
    std::string id = groups_->Get(assetIdentifier)->GetAssetIdentifier().Id();
    // The file name is in lower case whatever the id looks like: "MainMenu" ends in
    // "/mainmenu.assetbundle". Taking unsigned char keeps tolower defined for bytes above 127.
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::string(ProjectPaths::LOCAL_VIEW_ASSET_BUNDLES_PATH) + "/" + id + ".assetbundle";
}

// Asks about the file on every call, whether or not the bundle is already cached. An identifier
// without a group throws from the path lookup and does not return false.
bool LocalAssetBundleProvider::CanGetBundle(const AssetIdentifier& assetIdentifier) {
    if (files_->DoesAssetFileExist(LocalBundlePath(assetIdentifier))) return true;
    KorvaneLogging::Log::Error(ViewAssetBundlesLogCategory::Instance(), [&] {
        return "You are trying to access the local bundle for '" + assetIdentifier.Id() +
               "', but it seems it has not been built. Please go to Asset Groups Overview and either disable "
               "local "
               "bundles for this identifier, or use the same window to make a local build.";
    });
    return false;
}

std::shared_ptr<AssetModels::IViewAssetBundle>
LocalAssetBundleProvider::Get(const AssetIdentifier& assetIdentifier) {
    // Keyed by the id as given, not in lower case. Later callers share the bundle object opened
    // first, even if the file has been rebuilt since.
    if (const auto it = cachedBundles_.find(assetIdentifier.Id()); it != cachedBundles_.end())
        return it->second;
    auto bundle = open_(LocalBundlePath(assetIdentifier));
    cachedBundles_[assetIdentifier.Id()] = bundle;
    return bundle;
}

std::shared_ptr<AssetModels::IViewAssetBundle>
LocalAssetBundleProvider::OpenBundleFile(const std::string& path) {
    const auto bundle = Engine::AssetBundle::LoadFromFile(path);
    return bundle ? AssetModels::ViewAssetBundle::FromEngineBundle(*bundle) : nullptr;
}

bool LocalBundleUsage::IsUsingLocalBundle(const AssetIdentifier& assetIdentifier) {
    const auto& ids = settings_->GetLocalBundleIdentifiers();
    // The match is exact, so an id that differs only in case does not count as enabled.
    return std::find(ids.begin(), ids.end(), assetIdentifier.Id()) != ids.end();
}

void LocalBundleUsage::EnableUseOfLocalBundles(const AssetIdentifier& assetIdentifier) {
    // Must be a reference: the list is edited in place inside the settings, and a copy would leave
    // SaveChanges nothing new to store.
    auto& ids = settings_->GetLocalBundleIdentifiers();
    if (std::find(ids.begin(), ids.end(), assetIdentifier.Id()) != ids.end()) return;
    ids.push_back(assetIdentifier.Id());
    settings_->SaveChanges();
}

void LocalBundleUsage::DisableUseOfLocalBundles(const AssetIdentifier& assetIdentifier) {
    auto& ids = settings_->GetLocalBundleIdentifiers();
    const auto it = std::find(ids.begin(), ids.end(), assetIdentifier.Id());
    if (it == ids.end()) return;
    // One removal is enough for ids added by EnableUseOfLocalBundles, which never adds an id
    // twice.
    ids.erase(it);
    settings_->SaveChanges();
}

std::shared_ptr<AssetBundleSetup> AssetBundleSetupProvider::GetSetup() {
    const auto file = Engine::Resources::Load<SetupFile>(resourcePath_);
    // A missing resource returns null without a log entry here, whereas content that is not a JSON
    // object is logged below.
    if (!file) return nullptr;
    const auto doc = JSON::JsonText::Read(file->text);
    const JSON::Hashtable* root = doc ? doc->AsObject() : nullptr;
    if (root == nullptr) {
        KorvaneLogging::Log::Error(ViewAssetBundlesLogCategory::Instance(),
                                   [&] { return resourcePath_ + " is not an asset bundle setup"; });
        return nullptr;
    }
    auto setup = std::make_shared<AssetBundleSetup>();
    // Absent or wrongly typed text fields become empty and do not fail the setup; the unpack flag
    // keeps its declared default. The lambda reads through root, so doc must stay alive until the
    // last field is read.
    auto text = [root](std::string_view key) {
        const JSON::Value* value = root->Find(key);
        return value != nullptr && value->AsString() != nullptr ? *value->AsString() : std::string();
    };
    setup->pathToAssets = text("pathToAssets");
    setup->assetBundleVersion = text("assetBundleVersion");
    if (const JSON::Value* unpack = root->Find("unpackPrefabInBuilds");
        unpack != nullptr && unpack->As<bool>() != nullptr)
        setup->unpackPrefabInBuilds = *unpack->As<bool>();
    if (const JSON::Value* paths = root->Find("whitelistedPathsForAssetBundleReferences")) {
        if (const JSON::ArrayList* list = paths->AsArray())
            for (const JSON::Value& path : *list)
                if (const std::string* value = path.AsString())
                    setup->whitelistedPathsForAssetBundleReferences.push_back(*value);
    }
    return setup;
}

void EditorAssetModels::Register(const std::string& name, Constructor constructor) {
    // Registering a name again replaces the earlier constructor.
    Models()[name] = std::move(constructor);
}

const EditorAssetModels::Constructor* EditorAssetModels::Find(const std::string& name) {
    const auto it = Models().find(name);
    // The pointer leads into the map. Registering other names leaves it valid, but registering the
    // same name changes what it points to.
    return it == Models().end() ? nullptr : &it->second;
}

bool UnbundledFeatureAssets::AreAssetsAvailable() {
    const auto unavailable = unavailableBundlesProvider_->UnavailableBundles();
    // An id counts as available when it is absent from the unavailable list; no file is checked.
    return std::find(unavailable.begin(), unavailable.end(), provider_->Get().Id()) == unavailable.end();
}

std::shared_ptr<void> UnbundledFeatureAssets::GetAssetModel() {
    // Resolved before the model lookup, so a missing group or path is reported ahead of a missing
    // model.
    const std::string path = pathRetriever_->Get(provider_->Get());
    // Editor models are registered under a suffixed name: "ShopAssets" is looked up as
    // "ShopAssetsEditor". The constructor runs on each call, as nothing is cached here.
    const std::string name = implementationName_ + "Editor";
    const auto* construct = EditorAssetModels::Find(name);
    if (construct == nullptr) throw System::Exception("Failed to create asset model of type '" + name + "'.");
    return (*construct)(path);
}

std::shared_ptr<IFeatureAssets<void>>
EditorFeatureAssetsFactory::CreateErased(std::shared_ptr<IAssetIdentifierProvider> provider,
                                         AssetModelType modelType) {
    auto cache = std::make_shared<AssetModelCache<void>>();
    // The registry and the bundled source must receive the same cache, so this comes before the
    // move below empties the pointer.
    clearerRegistry_->Register(cache);
    auto localBundles = std::make_shared<LocalAssetBundleProvider>(groups_, files_);
    auto bundled = std::make_shared<BundledFeatureAssets>(
        provider, std::move(localBundles), std::move(cache), ViewAssetLinkerFactory::Build(),
        unavailableBundlesProvider_, std::move(modelType.construct));
    auto unbundled = std::make_shared<UnbundledFeatureAssets>(
        provider, pathRetriever_, unavailableBundlesProvider_, std::move(modelType.implementationName));
    // The provider is copied into both sources and moved only here, at its last use, so all three
    // objects ask the same one.
    return std::make_shared<DynamicSourceFeatureAssets>(std::move(bundled), std::move(unbundled),
                                                        localBundleUsage_, std::move(provider));
}

} // namespace KorvaneModules::ViewAssetBundles
