/*
 * Checks that the offers' views can be found and made by their bundle paths, that the bundle is
 * named and required under its theme, and that the template list answers for known, unknown and
 * replaced names. Templates are registered first, then the asset model looks the views up and the
 * engine instantiates them by the same paths. The bundle checks follow one identifier from the
 * theme through the identifier provider to the prerequisite. Nothing is downloaded: whether the
 * assets are there is a switch the test sets.
 */
#include "liveops/offers/canvas/OffersViewAssets.h"

#include "liveops/offers/canvas/OfferPlacements.h"
#include "liveops/offers/canvas/OfferViews.h"
#include "liveops/offers/canvas/OffersSideButton.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"

#include <gtest/gtest.h>

namespace OffersViewAssetsTest {

namespace {

using namespace KorvaneModules::OffersForCanvas;
using KorvaneModules::Offers::OfferSelectorOptions;
using KorvaneModules::Offers::OfferTemplate;
using KorvaneModules::Offers::TemplateData;

// Availability is a plain flag that starts as false, so a test can have the assets arrive between
// two questions.
struct Downloaded final : KorvaneModules::ViewAssetBundles::IFeatureAssetsAvailability {
    bool AreAssetsAvailable() override { return available; }
    bool available = false;
};

// The views are reached at their paths in the offers bundle, and their instances keep the names
// the game finds them by: the asset's name without its extension.
TEST(OffersViewAssetsTest, EveryViewIsFoundAtItsBundlePathAndNamedAfterItsAsset) {
    // The three calls together register the views looked up below, so they have to come before the
    // model is asked.
    RegisterOfferViewTemplates();
    RegisterOffersSideButtonTemplate();
    RegisterPendingRewardsViewTemplate();
    AssetModel model;
    EXPECT_NE(model.GetOfferViewOneOffer(), nullptr);
    EXPECT_NE(model.GetOfferViewThreeOffers(), nullptr);
    EXPECT_NE(model.GetOfferRewardItem(), nullptr);
    EXPECT_NE(model.GetOfferRewardItemRibbon(), nullptr);
    EXPECT_NE(model.GetOfferWidget(), nullptr);
    EXPECT_NE(model.GetPendingRewardsView(), nullptr);
    EXPECT_NE(model.GetOffersSideButton(), nullptr);
    const std::pair<std::string, const char*> cases[] = {
        {AssetModel::OfferViewOneOfferPath, "OfferViewOneOffer(Clone)"},
        {AssetModel::OfferViewThreeOffersPath, "OfferViewThreeOffers(Clone)"},
        {AssetModel::OfferRewardItemPath, "OfferRewardItem(Clone)"},
        {AssetModel::OfferRewardItemRibbonPath, "OfferRewardItemRibbon(Clone)"},
        {AssetModel::OfferWidgetPath, "OfferWidget(Clone)"},
        {AssetModel::PendingRewardsViewPath, "PendingRewardsView(Clone)"},
        {AssetModel::OffersSideButtonPath, "OffersSideButton(Clone)"},
    };
    for (const auto& [path, name] : cases) {
        SCOPED_TRACE(path);
        // With a start position of 0, rfind can match only at the beginning, so this checks the
        // prefix without searching the rest of the path.
        EXPECT_EQ(path.rfind("Default/Offers/", 0), 0u);
        // Seven is the length of ".prefab".
        EXPECT_EQ(path.substr(path.size() - 7), ".prefab");
        Engine::GameObject* made = Engine::Object::Instantiate(path);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name(), name);
        // Each instance is destroyed at once, so none is left in the scene for the next path.
        Engine::Object::DestroyImmediate(made);
    }
    // The location goes into the path twice, as the folder and inside the file name, with the size
    // at the end.
    EXPECT_EQ(AssetModel::OfferCardPath("OutOfLives", OfferInGameCardSize::Large),
              "Default/Offers/InGame/OutOfLives/OfferCardOutOfLivesLarge.prefab");
    EXPECT_EQ(AssetModel::OfferCardPath("OutOfMoves", OfferInGameCardSize::Small),
              "Default/Offers/InGame/OutOfMoves/OfferCardOutOfMovesSmall.prefab");
}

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
    // The cast checks the kind of prerequisite, since the identifier alone would not tell it from
    // another kind.
    EXPECT_NE(dynamic_cast<KorvaneModules::AssetDelivery::AutomaticAssetBundlePrerequisite*>(
                  prerequisites[0].get()),
              nullptr);
    EXPECT_EQ(prerequisites[0]->GetIdentifier(), "OffersDefault");

    auto downloaded = std::make_shared<Downloaded>();
    OffersViewAssets assets(downloaded);
    EXPECT_FALSE(assets.AreAssetsAvailable());
    // The same object changes its answer, so the availability is asked for each time and not
    // remembered from the first call.
    downloaded->available = true;
    EXPECT_TRUE(assets.AreAssetsAvailable());
    // Without an availability service the assets count as not available.
    EXPECT_FALSE(OffersViewAssets(nullptr).AreAssetsAvailable());
}

TEST(OffersViewAssetsTest, TheShippedTemplatesAndTheirReplacement) {
    const auto templates = OffersViewsTemplates::WithShippedTemplates();
    EXPECT_TRUE(templates->IsTemplateSupported(OfferTemplate{"OneOffer"}));
    EXPECT_EQ(templates->GetOffersCountInTemplate(OfferTemplate{"ThreeOffers"}), 3);
    EXPECT_FALSE(templates->DoesTemplateHaveFinalPrize(OfferTemplate{"ThreeOffers"}));
    // Names are exact.
    EXPECT_FALSE(templates->IsTemplateSupported(OfferTemplate{"oneoffer"}));
    // An unknown template is no error: it has no offers, no final prize and no data, so callers
    // can ask without checking first.
    EXPECT_EQ(templates->GetOffersCountInTemplate(OfferTemplate{"TwoOffers"}), 0);
    EXPECT_FALSE(templates->DoesTemplateHaveFinalPrize(OfferTemplate{"TwoOffers"}));
    EXPECT_EQ(templates->GetDataForTemplate("TwoOffers"), nullptr);
    // Registering a name that is already there replaces its data: both the count and the final
    // prize now come from the new record.
    templates->RegisterTemplate(std::make_shared<TemplateData>("OneOffer", 2, true));
    EXPECT_EQ(templates->GetOffersCountInTemplate(OfferTemplate{"OneOffer"}), 2);
    EXPECT_TRUE(templates->DoesTemplateHaveFinalPrize(OfferTemplate{"OneOffer"}));
    EXPECT_EQ(static_cast<int>(OfferSelectorOptions::All), 7);
}

} // namespace

} // namespace OffersViewAssetsTest
