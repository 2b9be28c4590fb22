#pragma once

#include "base/reflection/Forward.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"
#include "liveops/feature_assets/FeatureAssetsPrerequisites.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/FeatureAssets.h"

#include <memory>
#include <string>
#include <vector>

// A feature's views come from the bundle its theme names: the theme of the active instance when
// the bundle is one the feature lists, else the feature's fallback bundle. The theme of every
// available or active instance is also a download prerequisite, so its bundle arrives before it
// is needed.
namespace FeaturesCommon::ProgressionFeature {

// The theme of the feature's active instance.
class IThemedFeatureNameRetriever {
public:
    virtual ~IThemedFeatureNameRetriever() = default;
    virtual bool CanUseTheme() = 0;
    virtual std::string GetThemeName() = 0;
};

// The theme of given meta data.
template <class TMetaData> class IThemedFeatureMetadataNameRetriever {
public:
    virtual ~IThemedFeatureMetadataNameRetriever() = default;
    virtual bool CanUseMetaDataTheme(const TMetaData& metaData) = 0;
    virtual std::string GetMetaDataThemeName(const TMetaData& metaData) = 0;
};

// Keeps the theme name between feature-list updates. An empty name is asked again each time.
class ThemedFeatureNameCache final : public IThemedFeatureNameRetriever {
public:
    explicit ThemedFeatureNameCache(std::shared_ptr<IThemedFeatureNameRetriever> retriever)
        : retriever_(std::move(retriever)) {}
    bool CanUseTheme() override { return retriever_->CanUseTheme(); }
    std::string GetThemeName() override;
    void ClearCache() { cachedName_.clear(); }

private:
    std::shared_ptr<IThemedFeatureNameRetriever> retriever_;
    std::string cachedName_;
};

// The theme's bundle, while the feature can use a theme and names one.
class ThemedFeatureIdentifierProvider final
    : public KorvaneModules::ViewAssetBundles::IAssetIdentifierProvider {
public:
    explicit ThemedFeatureIdentifierProvider(std::shared_ptr<ThemedFeatureNameCache> cache)
        : cache_(std::move(cache)) {}
    bool HasValidTheme() { return !cache_->GetThemeName().empty(); }
    bool CanProvide() override { return cache_->CanUseTheme() && HasValidTheme(); }
    KorvaneModules::ViewAssetBundles::AssetIdentifier Get() override {
        return KorvaneModules::ViewAssetBundles::AssetIdentifier(cache_->GetThemeName());
    }

private:
    std::shared_ptr<ThemedFeatureNameCache> cache_;
};

// The bundle of a theme, as a download prerequisite. An empty name (a server's mistake) needs
// nothing and is logged: the prerequisite would refuse it and end the whole resolution.
KorvaneModules::Prerequisites::PrerequisiteList ThemeBundlePrerequisites(const std::string& themeName);

// Each instance whose theme the feature uses needs that theme's bundle.
template <class TMetaData>
class ThemedFeatureMetaDataPrerequisites final
    : public KorvaneModules::FeatureManager::IFeatureMetaDataPrerequisites<TMetaData> {
public:
    explicit ThemedFeatureMetaDataPrerequisites(
        std::shared_ptr<IThemedFeatureMetadataNameRetriever<TMetaData>> retriever)
        : retriever_(std::move(retriever)) {}

    KorvaneModules::Prerequisites::PrerequisiteList Get(const TMetaData& metaData) override {
        if (!retriever_->CanUseMetaDataTheme(metaData)) return {};
        return ThemeBundlePrerequisites(retriever_->GetMetaDataThemeName(metaData));
    }

private:
    std::shared_ptr<IThemedFeatureMetadataNameRetriever<TMetaData>> retriever_;
};

class IThemedFeatureAssetsGenerator {
public:
    virtual ~IThemedFeatureAssetsGenerator() = default;

    // The feature's assets over its themed bundle; registers the theme prerequisites of the
    // handler's instances and empties the theme cache at every feature-list update.
    template <class TInterface, class TImplementation, class TMetaData>
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<TInterface>> SetupFeatureAssets(
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureIdentification> featureIdentification,
        std::shared_ptr<IThemedFeatureNameRetriever> themedFeatureNameRetriever,
        std::shared_ptr<IThemedFeatureMetadataNameRetriever<TMetaData>> themedFeatureNameMetaDataRetriever,
        const KorvaneModules::FeatureManager::FeatureHandler& featureTypeHandler) {
        auto cache = std::make_shared<ThemedFeatureNameCache>(std::move(themedFeatureNameRetriever));
        auto identifierProvider = Facade().CreateCompositeAssetIdentifierProvider(
            std::move(featureIdentification), std::make_shared<ThemedFeatureIdentifierProvider>(cache));
        auto featureAssets =
            Facade().template CreateFeatureAssets<TInterface, TImplementation>(identifierProvider);
        RegisterPrerequisitesProvider(ProviderFactory().template Create<TMetaData>(
            featureTypeHandler, std::make_shared<ThemedFeatureMetaDataPrerequisites<TMetaData>>(
                                    std::move(themedFeatureNameMetaDataRetriever))));
        ClearOnFeatureListUpdates(cache);
        return featureAssets;
    }

protected:
    virtual KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade& Facade() = 0;
    virtual KorvaneModules::FeatureManager::IFeatureMetaDataPrerequisitesProviderFactory&
    ProviderFactory() = 0;
    virtual void RegisterPrerequisitesProvider(
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisitesProvider> provider) = 0;
    virtual void ClearOnFeatureListUpdates(std::shared_ptr<ThemedFeatureNameCache> cache) = 0;
};

class ThemedFeatureAssetsGenerator final : public IThemedFeatureAssetsGenerator {
public:
    ThemedFeatureAssetsGenerator(
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade> viewAssetBundlesFacade,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureMetaDataPrerequisitesProviderFactory>
            prerequisitesProviderFactory)
        : prerequisites_(std::move(prerequisites)), featureManager_(std::move(featureManager)),
          viewAssetBundlesFacade_(std::move(viewAssetBundlesFacade)),
          prerequisitesProviderFactory_(std::move(prerequisitesProviderFactory)) {}

protected:
    KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade& Facade() override {
        return *viewAssetBundlesFacade_;
    }
    KorvaneModules::FeatureManager::IFeatureMetaDataPrerequisitesProviderFactory& ProviderFactory() override {
        return *prerequisitesProviderFactory_;
    }
    void RegisterPrerequisitesProvider(
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisitesProvider> provider) override {
        prerequisites_->RegisterProvider(std::move(provider));
    }
    void ClearOnFeatureListUpdates(std::shared_ptr<ThemedFeatureNameCache> cache) override;

private:
    std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites_;
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade> viewAssetBundlesFacade_;
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureMetaDataPrerequisitesProviderFactory>
        prerequisitesProviderFactory_;
    std::vector<Engine::Subscription> cacheClearing_;
};

class ThemedFeatureAssetsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    ThemedFeatureAssetsSystemComposer(
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade> viewAssetBundlesFacade,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureMetaDataPrerequisitesProviderFactory>
            prerequisitesProviderFactory)
        : themedFeatureAssetsGenerator(std::make_shared<ThemedFeatureAssetsGenerator>(
              std::move(prerequisites), std::move(featureManager), std::move(viewAssetBundlesFacade),
              std::move(prerequisitesProviderFactory))) {}

    std::shared_ptr<IThemedFeatureAssetsGenerator> themedFeatureAssetsGenerator;
};

// A feature module's say over its theme, for its meta-data type.
template <class TMetaData> class IThemeNameRetriever {
public:
    virtual ~IThemeNameRetriever() = default;
    virtual bool CanUseTheme(const TMetaData& metaData) = 0;
    virtual std::string GetThemeName(const TMetaData& metaData) = 0;
};

// For modules without themes: always the fallback bundle.
template <class TMetaData> class NoThemeNameRetriever final : public IThemeNameRetriever<TMetaData> {
public:
    bool CanUseTheme(const TMetaData&) override { return false; }
    std::string GetThemeName(const TMetaData&) override { return std::string(); }
};

// The active instance's meta data, or none when there is no active instance or its meta data
// cannot be read.
std::shared_ptr<void> ActiveInstanceMetaData(KorvaneModules::FeatureManager::IFeatureManager& featureManager,
                                             const KorvaneModules::FeatureManager::FeatureHandler& handler,
                                             const KorvaneModules::JSON::TypeDescriptor& type);

template <class TMetaData>
class ProgressionFeatureThemeNameRetriever final : public IThemedFeatureNameRetriever,
                                                   public IThemedFeatureMetadataNameRetriever<TMetaData> {
public:
    ProgressionFeatureThemeNameRetriever(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        KorvaneModules::FeatureManager::FeatureHandler handler,
        std::shared_ptr<IThemeNameRetriever<TMetaData>> retriever)
        : featureManager_(std::move(featureManager)), handler_(std::move(handler)),
          retriever_(std::move(retriever)) {}

    bool CanUseTheme() override {
        if (dynamic_cast<NoThemeNameRetriever<TMetaData>*>(retriever_.get()) != nullptr) return false;
        const auto metaData = ActiveMetaData();
        return metaData != nullptr && retriever_->CanUseTheme(*metaData);
    }
    std::string GetThemeName() override {
        const auto metaData = ActiveMetaData();
        return metaData != nullptr ? retriever_->GetThemeName(*metaData) : std::string();
    }
    bool CanUseMetaDataTheme(const TMetaData& metaData) override { return retriever_->CanUseTheme(metaData); }
    std::string GetMetaDataThemeName(const TMetaData& metaData) override {
        return retriever_->GetThemeName(metaData);
    }

private:
    std::shared_ptr<TMetaData> ActiveMetaData() {
        return std::static_pointer_cast<TMetaData>(
            ActiveInstanceMetaData(*featureManager_, handler_, KorvaneModules::JSON::TypeOf<TMetaData>()));
    }

    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    KorvaneModules::FeatureManager::FeatureHandler handler_;
    std::shared_ptr<IThemeNameRetriever<TMetaData>> retriever_;
};

// How a progression feature module gets its themed assets, in one call.
class IProgressionFeatureAssetsFactory {
public:
    virtual ~IProgressionFeatureAssetsFactory() = default;

    // themeNameRetriever may be null: the feature then always uses its fallback bundle.
    template <class TAssetModelInterface, class TAssetModelImplementation, class TFeatureMetaData>
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<TAssetModelInterface>>
    CreateFeatureAssets(
        const KorvaneModules::FeatureManager::FeatureHandler& featureTypeHandler,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureIdentification> featureIdentification,
        std::shared_ptr<IThemeNameRetriever<TFeatureMetaData>> themeNameRetriever) {
        if (themeNameRetriever == nullptr)
            themeNameRetriever = std::make_shared<NoThemeNameRetriever<TFeatureMetaData>>();
        auto retriever = std::make_shared<ProgressionFeatureThemeNameRetriever<TFeatureMetaData>>(
            FeatureManager(), featureTypeHandler, std::move(themeNameRetriever));
        return Generator()
            .template SetupFeatureAssets<TAssetModelInterface, TAssetModelImplementation, TFeatureMetaData>(
                std::move(featureIdentification), retriever, retriever, featureTypeHandler);
    }

protected:
    virtual std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> FeatureManager() = 0;
    virtual IThemedFeatureAssetsGenerator& Generator() = 0;
};

class ProgressionFeatureAssetsFactory final : public IProgressionFeatureAssetsFactory {
public:
    ProgressionFeatureAssetsFactory(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<IThemedFeatureAssetsGenerator> generator)
        : featureManager_(std::move(featureManager)), generator_(std::move(generator)) {}

protected:
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> FeatureManager() override {
        return featureManager_;
    }
    IThemedFeatureAssetsGenerator& Generator() override { return *generator_; }

private:
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<IThemedFeatureAssetsGenerator> generator_;
};

class IProgressionFeatureIntroView;
class IProgressionFeatureInfoView;
class ProgressionFeatureButton;

// What the progression framework asks of a feature module's assets; each view or button is a new
// instance that the caller owns.
class IProgressionFeatureAssets {
public:
    virtual ~IProgressionFeatureAssets() = default;
    virtual bool AreAssetsAvailable() = 0;
    // Null when the bundle holds none.
    virtual IProgressionFeatureIntroView* CreateIntroView() = 0;
    // Null when the feature has no info view.
    virtual IProgressionFeatureInfoView* CreateInfoView() = 0;
    virtual ProgressionFeatureButton* CreateFeatureButton() = 0;
};

void RegisterThemedFeatureAssetsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace FeaturesCommon::ProgressionFeature
