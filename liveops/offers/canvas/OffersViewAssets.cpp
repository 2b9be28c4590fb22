/*
 * Names the asset bundle the offer views need and keeps a lookup from template name to template
 * data, through which callers learn whether a template is supported, how many offers it holds and
 * whether it has a final prize.
 */
#include "liveops/offers/canvas/OffersViewAssets.h"

#include "services/assets/AutomaticAssetBundlePrerequisite.h"

namespace KorvaneModules::OffersForCanvas {

Prerequisites::PrerequisiteList OffersAssetsPrerequisitesProvider::GetAllPrerequisites() {
    return {std::make_shared<AssetDelivery::AutomaticAssetBundlePrerequisite>(
        AssetDelivery::AssetIdentifier(OffersAssetsThemeNameProvider::DEFAULT_THEME_NAME))};
}

void OffersViewsTemplates::RegisterTemplate(std::shared_ptr<Offers::ITemplateData> data) {
    if (!data) return;
    // A later template with the same name replaces the earlier one. The key is read before the
    // assignment empties the pointer.
    templatesByName_[data->GetTemplateName()] = std::move(data);
}

bool OffersViewsTemplates::IsTemplateSupported(const Offers::OfferTemplate& offerTemplate) {
    return templatesByName_.contains(offerTemplate.value);
}

bool OffersViewsTemplates::DoesTemplateHaveFinalPrize(const Offers::OfferTemplate& offerTemplate) {
    const auto data = GetDataForTemplate(offerTemplate.value);
    return data && data->GetHasFinalPrize();
}

std::int32_t OffersViewsTemplates::GetOffersCountInTemplate(const Offers::OfferTemplate& offerTemplate) {
    const auto data = GetDataForTemplate(offerTemplate.value);
    // An unknown template counts 0 offers, just as it reports no final prize, so callers need not
    // test for support first.
    return data ? data->GetOffersCount() : 0;
}

std::shared_ptr<Offers::ITemplateData>
OffersViewsTemplates::GetDataForTemplate(const std::string& templateName) {
    const auto it = templatesByName_.find(templateName);
    return it == templatesByName_.end() ? nullptr : it->second;
}

// Each call builds a separate registry, holding the one-offer and three-offer templates.
std::shared_ptr<OffersViewsTemplates> OffersViewsTemplates::WithShippedTemplates() {
    auto templates = std::make_shared<OffersViewsTemplates>();
    templates->RegisterTemplate(std::make_shared<OneOfferViewTemplateData>());
    templates->RegisterTemplate(std::make_shared<ThreeOffersViewTemplateData>());
    return templates;
}

} // namespace KorvaneModules::OffersForCanvas
