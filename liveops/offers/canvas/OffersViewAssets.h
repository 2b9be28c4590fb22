#pragma once

#include "boot/prerequisites/IPrerequisites.h"
#include "liveops/offers/OfferInterfaces.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/FeatureAssets.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The offers' themed view bundle: how it is named and required, whether it is on the device, and
// the registry of popup templates.
namespace KorvaneModules::OffersForCanvas {

class OffersAssetsThemeNameProvider {
public:
    static constexpr const char* DEFAULT_THEME_NAME = "OffersDefault";
    static std::string GetTheme() { return DEFAULT_THEME_NAME; }
};

class OffersAssetsIdentifierProvider final : public ViewAssetBundles::IAssetIdentifierProvider {
public:
    std::string GetThemeName() const { return OffersAssetsThemeNameProvider::GetTheme(); }
    bool CanProvide() override { return !GetThemeName().empty(); }
    AssetDelivery::AssetIdentifier Get() override { return AssetDelivery::AssetIdentifier(GetThemeName()); }
};

class OffersFeatureIdentification final : public ViewAssetBundles::IFeatureIdentification {
public:
    static constexpr const char* FEATURE_ID = "Offers";
    std::string FeatureId() const override { return FEATURE_ID; }
};

class IOffersAssetsPrerequisitesProvider : public Prerequisites::IPrerequisitesProvider {};

// The default bundle must be on the device before any offer view can show.
class OffersAssetsPrerequisitesProvider final : public IOffersAssetsPrerequisitesProvider {
public:
    Prerequisites::PrerequisiteList GetAllPrerequisites() override;
};

// The availability half of the offers' view assets; the views' accessors join it with the popup.
class OffersViewAssets final : public Offers::IOffersAssetsAvailability {
public:
    static constexpr const char* ASSET_PATH_ROOT = "Default/Offers/";

    explicit OffersViewAssets(std::shared_ptr<ViewAssetBundles::IFeatureAssetsAvailability> assets)
        : assets_(std::move(assets)) {}
    bool AreAssetsAvailable() override { return assets_ && assets_->AreAssetsAvailable(); }

private:
    std::shared_ptr<ViewAssetBundles::IFeatureAssetsAvailability> assets_;
};

class IViewTemplateData : public Offers::ITemplateData {};

class OneOfferViewTemplateData final : public IViewTemplateData {
public:
    static constexpr const char* TEMPLATE_NAME = "OneOffer";
    static constexpr std::int32_t OFFERS_COUNT = 1;
    bool GetHasFinalPrize() const override { return false; }
    std::int32_t GetOffersCount() const override { return OFFERS_COUNT; }
    std::string GetTemplateName() const override { return TEMPLATE_NAME; }
};

class ThreeOffersViewTemplateData final : public IViewTemplateData {
public:
    static constexpr const char* TEMPLATE_NAME = "ThreeOffers";
    static constexpr std::int32_t OFFERS_COUNT = 3;
    bool GetHasFinalPrize() const override { return false; }
    std::int32_t GetOffersCount() const override { return OFFERS_COUNT; }
    std::string GetTemplateName() const override { return TEMPLATE_NAME; }
};

class IOffersViewsTemplates : public Offers::IOffersTemplates {};

class OffersViewsTemplates final : public IOffersViewsTemplates {
public:
    // Replaces an earlier template of the same name.
    void RegisterTemplate(std::shared_ptr<Offers::ITemplateData> data);

    bool IsTemplateSupported(const Offers::OfferTemplate& offerTemplate) override;
    bool DoesTemplateHaveFinalPrize(const Offers::OfferTemplate& offerTemplate) override;
    // 0 for a template that is not registered.
    std::int32_t GetOffersCountInTemplate(const Offers::OfferTemplate& offerTemplate) override;
    std::shared_ptr<Offers::ITemplateData> GetDataForTemplate(const std::string& templateName) override;

    // The two templates this build draws.
    static std::shared_ptr<OffersViewsTemplates> WithShippedTemplates();

private:
    std::map<std::string, std::shared_ptr<Offers::ITemplateData>> templatesByName_;
};

// The placeholder art of "Default/Offers/" is built into the game, so it is always on the device.
class BuiltInOffersAssets final : public Offers::IOffersAssetsAvailability {
public:
    bool AreAssetsAvailable() override { return true; }
};

} // namespace KorvaneModules::OffersForCanvas
