#pragma once

#include "services/assets/AssetIdentifier.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
struct ResourceFile;
}

namespace KorvaneModules::ViewAssetBundles {

using AssetDelivery::AssetIdentifier;

struct ProjectPaths {
    static constexpr std::string_view FEATURE_ASSETS_ROOT_PATH = "Assets/[FeatureAssets]";
    static constexpr std::string_view LOCAL_VIEW_ASSET_BUNDLES_PATH =
        "Assets/[FeatureAssets]/LocalAssetBundles/ViewAssetBundles";
    static constexpr std::string_view LOCAL_BUNDLE_SETTINGS_PATH =
        "Assets/[FeatureAssets]/LocalAssetBundles/LocalBundleSettings.asset";
    static constexpr std::string_view FEATURE_ASSET_IDENTIFIERS_MAP_NAME = "FeatureAssetIdentifiersMap";
    static constexpr std::string_view FEATURE_ASSET_IDENTIFIERS_MAP_PATH =
        "Assets/[FeatureAssets]/Resources/FeatureAssetIdentifiersMap.asset";
};

// What a feature states about itself.
class IFeatureIdentification {
public:
    virtual ~IFeatureIdentification() = default;
    virtual std::string FeatureId() const = 0;
};

class IFeatureName {
public:
    virtual ~IFeatureName() = default;
    virtual std::string Get() const = 0;
};

// Reads the feature's id afresh on every call.
class FeatureNameFromProperty final : public IFeatureName {
public:
    explicit FeatureNameFromProperty(std::shared_ptr<IFeatureIdentification> featureIdentification)
        : featureIdentification_(std::move(featureIdentification)) {}
    std::string Get() const override { return featureIdentification_->FeatureId(); }

private:
    std::shared_ptr<IFeatureIdentification> featureIdentification_;
};

// Names the bundle a feature's views come from. Asked again on every use, never cached.
class IAssetIdentifierProvider {
public:
    virtual ~IAssetIdentifierProvider() = default;
    virtual bool CanProvide() = 0;
    virtual AssetIdentifier Get() = 0;
};

class IFeatureAssetIdentifiersRepository {
public:
    virtual ~IFeatureAssetIdentifiersRepository() = default;
    virtual std::vector<AssetIdentifier> GetAssetIdentifiersForFeature(const std::string& featureName) = 0;
    virtual std::vector<AssetIdentifier> GetAllAssetIdentifiers() = 0;
};

class IFallbackAssetIdRepository {
public:
    virtual ~IFallbackAssetIdRepository() = default;
    // Empty for none.
    virtual std::string GetFallbackIdForFeature(const std::string& featureName) = 0;
};

class IAssetIdentifierProviderFactory {
public:
    virtual ~IAssetIdentifierProviderFactory() = default;
    virtual std::shared_ptr<IAssetIdentifierProvider>
    CreateCompositeProvider(std::shared_ptr<IFeatureIdentification> featureIdentification,
                            std::shared_ptr<IAssetIdentifierProvider> defaultAssetIdentifierProvider) = 0;
};

class CompositeAssetIdentifierProvider final : public IAssetIdentifierProvider {
public:
    explicit CompositeAssetIdentifierProvider(
        std::vector<std::shared_ptr<IAssetIdentifierProvider>> providers)
        : providers_(std::move(providers)) {}
    bool CanProvide() override;
    // The first member that can provide; raises when none can.
    AssetIdentifier Get() override;

private:
    std::vector<std::shared_ptr<IAssetIdentifierProvider>> providers_;
};

// Accepts the decoratee's identifier only when the repository lists its id for the feature.
class AssetIdentifierProviderWithRepositoryLookup final : public IAssetIdentifierProvider {
public:
    AssetIdentifierProviderWithRepositoryLookup(
        std::shared_ptr<IAssetIdentifierProvider> decoratee,
        std::shared_ptr<IFeatureAssetIdentifiersRepository> repository,
        std::shared_ptr<IFeatureName> featureName)
        : decoratee_(std::move(decoratee)), repository_(std::move(repository)),
          featureName_(std::move(featureName)) {}
    bool CanProvide() override;
    AssetIdentifier Get() override { return decoratee_->Get(); }

private:
    std::shared_ptr<IAssetIdentifierProvider> decoratee_;
    std::shared_ptr<IFeatureAssetIdentifiersRepository> repository_;
    std::shared_ptr<IFeatureName> featureName_;
};

class FallbackAssetIdentifierProvider final : public IAssetIdentifierProvider {
public:
    FallbackAssetIdentifierProvider(std::shared_ptr<IFeatureName> featureName,
                                    std::shared_ptr<IFallbackAssetIdRepository> fallbackAssetIdRepository)
        : featureName_(std::move(featureName)),
          fallbackAssetIdRepository_(std::move(fallbackAssetIdRepository)) {}
    bool CanProvide() override;
    AssetIdentifier Get() override;

private:
    std::shared_ptr<IFeatureName> featureName_;
    std::shared_ptr<IFallbackAssetIdRepository> fallbackAssetIdRepository_;
};

// For features with one fixed bundle: the first identifier listed for the feature.
class SingleAssetIdentifierProvider final : public IAssetIdentifierProvider {
public:
    SingleAssetIdentifierProvider(std::shared_ptr<IFeatureAssetIdentifiersRepository> repository,
                                  std::shared_ptr<IFeatureName> featureName)
        : repository_(std::move(repository)), featureName_(std::move(featureName)) {}
    bool CanProvide() override { return true; }
    AssetIdentifier Get() override;

private:
    std::shared_ptr<IFeatureAssetIdentifiersRepository> repository_;
    std::shared_ptr<IFeatureName> featureName_;
};

class DefaultAssetIdentifierProviderFactory final : public IAssetIdentifierProviderFactory {
public:
    DefaultAssetIdentifierProviderFactory(
        std::shared_ptr<IFallbackAssetIdRepository> fallbackAssetIdRepository,
        std::shared_ptr<IFeatureAssetIdentifiersRepository> repository)
        : fallbackAssetIdRepository_(std::move(fallbackAssetIdRepository)),
          repository_(std::move(repository)) {}
    // The feature's proposal when the repository lists it, else the feature's fallback.
    std::shared_ptr<IAssetIdentifierProvider> CreateCompositeProvider(
        std::shared_ptr<IFeatureIdentification> featureIdentification,
        std::shared_ptr<IAssetIdentifierProvider> defaultAssetIdentifierProvider) override;

private:
    std::shared_ptr<IFallbackAssetIdRepository> fallbackAssetIdRepository_;
    std::shared_ptr<IFeatureAssetIdentifiersRepository> repository_;
};

struct StorageData {
    std::string featureName;
    std::vector<std::string> ids;
};

// The identifiers the build declares per feature. A data asset: {"map": [{"featureName", "ids"}]}.
class FeatureAssetIdentifiersMap final {
public:
    std::vector<StorageData> map;

    // Every entry of the feature contributes, in order; each identifier has no tags.
    std::vector<AssetIdentifier> GetAssetIdentifiers(const std::string& featureName) const;
    std::vector<AssetIdentifier> GetAllAssetIdentifiers() const;

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    // Null (logged) for text that is not such a map.
    static std::shared_ptr<FeatureAssetIdentifiersMap> FromResource(Engine::ResourceFile file);
};

// The map from the app's resources, loaded on first use and tried again while it is missing
// (each missing attempt logs an error and answers empty lists).
class ResourcesFeatureAssetIdentifiersRepository final : public IFeatureAssetIdentifiersRepository {
public:
    std::vector<AssetIdentifier> GetAssetIdentifiersForFeature(const std::string& featureName) override;
    std::vector<AssetIdentifier> GetAllAssetIdentifiers() override;

private:
    const FeatureAssetIdentifiersMap* Map();

    std::shared_ptr<FeatureAssetIdentifiersMap> map_;
};

class IFeatureAssetIdentifiersRepositoryInstantiator {
public:
    virtual ~IFeatureAssetIdentifiersRepositoryInstantiator() = default;
    virtual std::shared_ptr<IFeatureAssetIdentifiersRepository> CreateFeatureAssetIdentifiersRepository() = 0;
};

class FeatureAssetIdentifiersRepositoryInstantiator final
    : public IFeatureAssetIdentifiersRepositoryInstantiator {
public:
    std::shared_ptr<IFeatureAssetIdentifiersRepository> CreateFeatureAssetIdentifiersRepository() override {
        return std::make_shared<ResourcesFeatureAssetIdentifiersRepository>();
    }
};

struct FeatureFallbackId {
    std::string FeatureName;
    std::string FallbackId;
};

// The fallback bundle id per feature. A data asset: {"featureFallbackIds": [{"FeatureName",
// "FallbackId"}]}.
class FallbackAssetIdScriptableObject final {
public:
    std::vector<FeatureFallbackId> featureFallbackIds;

    // The first entry's id; empty when the feature has none.
    std::string GetFallbackIdForFeature(const std::string& featureName) const;
    void SetFallbackIdForFeature(const std::string& featureName, const std::string& fallbackId) {
        SetOrAddFallbackIdForFeature(featureName, fallbackId);
    }
    void SetOrAddFallbackIdForFeature(const std::string& featureName, const std::string& fallbackId);

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<FallbackAssetIdScriptableObject> FromResource(Engine::ResourceFile file);
};

class IFallbackAssetIdScriptableObjectLoader {
public:
    virtual ~IFallbackAssetIdScriptableObjectLoader() = default;
    virtual std::shared_ptr<FallbackAssetIdScriptableObject> Load() = 0;
};

// "FallbackAssetIds" from the app's resources, held once found; each failed attempt logs.
class FallbackAssetIdScriptableObjectLoader final : public IFallbackAssetIdScriptableObjectLoader {
public:
    std::shared_ptr<FallbackAssetIdScriptableObject> Load() override;

private:
    std::shared_ptr<FallbackAssetIdScriptableObject> asset_;
};

class ScriptableObjectFallbackAssetIdRepository final : public IFallbackAssetIdRepository {
public:
    explicit ScriptableObjectFallbackAssetIdRepository(
        std::shared_ptr<IFallbackAssetIdScriptableObjectLoader> loader)
        : loader_(std::move(loader)) {}
    std::string GetFallbackIdForFeature(const std::string& featureName) override;

private:
    std::shared_ptr<IFallbackAssetIdScriptableObjectLoader> loader_;
};

// Authoring tools write fallback ids through this; the running game never does.
class FallbackAssetIdPersister final {
public:
    explicit FallbackAssetIdPersister(std::shared_ptr<IFallbackAssetIdScriptableObjectLoader> loader)
        : loader_(std::move(loader)) {}
    void SetFallbackIdForFeature(const std::string& featureName, const std::string& fallbackId);

private:
    std::shared_ptr<IFallbackAssetIdScriptableObjectLoader> loader_;
};

struct StaticAssetIdentifiersAccess {
    static std::vector<std::string> GetAssetIdentifiersForFeature(const IFeatureIdentification&) {
        return {};
    }
};

} // namespace KorvaneModules::ViewAssetBundles
