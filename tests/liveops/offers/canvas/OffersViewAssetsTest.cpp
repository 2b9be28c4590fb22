#include "liveops/offers/canvas/OffersViewAssets.h"

#include "services/assets/AutomaticAssetBundlePrerequisite.h"

#include <gtest/gtest.h>

namespace OffersViewAssetsTest {

namespace {

using namespace KorvaneModules::OffersForCanvas;
using KorvaneModules::Offers::OfferSelectorOptions;
using KorvaneModules::Offers::OfferTemplate;
using KorvaneModules::Offers::TemplateData;

struct Downloaded final : KorvaneModules::ViewAssetBundles::IFeatureAssetsAvailability {
    bool AreAssetsAvailable() override { return available; }
    bool available = false;
};

TEST(OffersViewAssetsTest, TheBundleIsNamedAndRequiredByItsTheme) {
    EXPECT_EQ(OffersAssetsThemeNameProvider::GetTheme(), "OffersDefault");
    EXPECT_EQ(OffersFeatureIdentification().FeatureId(), "Offers");
    EXPECT_STREQ(OffersViewAssets::ASSET_PATH_ROOT, "Default/Offers/");
    OffersAssetsIdentifierProvider identifiers;
    ASSERT_TRUE(identifiers.CanProvide());
    EXPECT_EQ(identifiers.Get().Id(), "OffersDefault");
    EXPECT_TRUE(identifiers.Get().Tags().empty());
    const auto prerequisites = OffersAssetsPrerequisitesProvider().GetAllPrerequisites();
    ASSERT_EQ(prerequisites.size(), 1u);
    EXPECT_NE(dynamic_cast<KorvaneModules::AssetDelivery::AutomaticAssetBundlePrerequisite*>(
                  prerequisites[0].get()),
              nullptr);
    EXPECT_EQ(prerequisites[0]->GetIdentifier(), "OffersDefault");

    auto downloaded = std::make_shared<Downloaded>();
    OffersViewAssets assets(downloaded);
    EXPECT_FALSE(assets.AreAssetsAvailable());
    downloaded->available = true;
    EXPECT_TRUE(assets.AreAssetsAvailable());
    EXPECT_FALSE(OffersViewAssets(nullptr).AreAssetsAvailable());
}

TEST(OffersViewAssetsTest, TheShippedTemplatesAndTheirReplacement) {
    const auto templates = OffersViewsTemplates::WithShippedTemplates();
    EXPECT_TRUE(templates->IsTemplateSupported(OfferTemplate{"OneOffer"}));
    EXPECT_EQ(templates->GetOffersCountInTemplate(OfferTemplate{"ThreeOffers"}), 3);
    EXPECT_FALSE(templates->DoesTemplateHaveFinalPrize(OfferTemplate{"ThreeOffers"}));
    // Names are exact.
    EXPECT_FALSE(templates->IsTemplateSupported(OfferTemplate{"oneoffer"}));
    EXPECT_EQ(templates->GetOffersCountInTemplate(OfferTemplate{"TwoOffers"}), 0);
    EXPECT_FALSE(templates->DoesTemplateHaveFinalPrize(OfferTemplate{"TwoOffers"}));
    EXPECT_EQ(templates->GetDataForTemplate("TwoOffers"), nullptr);
    templates->RegisterTemplate(std::make_shared<TemplateData>("OneOffer", 2, true));
    EXPECT_EQ(templates->GetOffersCountInTemplate(OfferTemplate{"OneOffer"}), 2);
    EXPECT_TRUE(templates->DoesTemplateHaveFinalPrize(OfferTemplate{"OneOffer"}));
    EXPECT_EQ(static_cast<int>(OfferSelectorOptions::All), 7);
}

} // namespace

} // namespace OffersViewAssetsTest
