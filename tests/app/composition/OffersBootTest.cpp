// The booted game composes the offers: one package over the game's adapters, its handler known to
// the feature manager, its marker items' consumer known to the shop's delivery, and the bindings
// that put the game's adapters in place of the package defaults.

#include "app/composition/DeferredPurchasesComposition.h"
#include "base/build/DevelopmentBuild.h"
#include "boot/placements/Placements.h"
#include "core/di/DIContainer.h"
#include "economy/game_items/GameItemConsumers.h"
#include "economy/in_app_purchase/Products.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/offers/OfferPopupController.h"
#include "liveops/offers/OffersComposition.h"
#include "liveops/offers/OffersDeepLinking.h"
#include "liveops/offers/canvas/OffersForCanvasComposition.h"
#include "liveops/offers/canvas/OffersInGameAndShop.h"
#include "liveops/offers/game/OffersAdapters.h"
#include "platform/engine/loop/Application.h"
#include "services/deep_links/DeepLinking.h"
#include "tests/app/composition/BootedGame.h"
#include "tests/app/composition/ComposedGame.h"

#include <gtest/gtest.h>

namespace OffersBootTest {

using namespace KorvaneModules;

class OffersBootTest : public BootedGameTesting::BootedGameTest {
protected:
    OffersBootTest() : BootedGameTest("offers-boot-test") {}
};

TEST_F(OffersBootTest, TheOffersRunOverTheGamesAdapters) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    auto offers = resolver.Resolve<Offers::OffersSystemComposer>();
    auto adapters = resolver.Resolve<Client::Offers::OffersAdaptersClientSystemComposer>();
    ASSERT_NE(offers, nullptr);
    ASSERT_NE(adapters, nullptr);
    EXPECT_NE(resolver.Resolve<Client::Offers::OffersClientSystemComposer>(), nullptr);
    EXPECT_NE(resolver.Resolve<OffersForCanvas::OffersForCanvasSystemComposer>(), nullptr);
    ASSERT_NE(offers->offersHandler, nullptr);
    EXPECT_EQ(offers->offersHandler->FeatureType(), "offer");
    EXPECT_NE(offers->offerPurchaser, nullptr);
    EXPECT_EQ(resolver.Resolve<Offers::IOfferPurchaser>(), offers->offerPurchaser);

    // The bindings: the game's level, prizes, refresher and store products; no activation refresher of its
    // own and the package's inventory domain.
    const Offers::OffersDependencies& in = offers->package->dependencies;
    EXPECT_EQ(in.currentLevelProvider, adapters->currentLevelProvider);
    EXPECT_EQ(in.prizeAssetProviderRegistry, adapters->prizeAssetProviderRegistryForOffers);
    EXPECT_EQ(in.invalidOffersRefresher, adapters->invalidOffersRefresher);
    EXPECT_EQ(in.metaDataUpgrader, adapters->offerMetaDataUpgrader);
    EXPECT_EQ(in.coinPurchaseFactory, adapters->coinPurchaseFactory);
    // One sprite provider serves the offer cards and the shop's deferred-purchase view.
    auto deferred = resolver.Resolve<DeferredPurchases::DeferredPurchasesSystemComposer>();
    ASSERT_NE(deferred, nullptr);
    ASSERT_NE(deferred->SpriteProvider(), nullptr);
    EXPECT_EQ(deferred->SpriteProvider(), adapters->deferredRewardSpriteProvider);
    EXPECT_EQ(
        dynamic_cast<Client::Offers::InventoryRewardSpriteProvider*>(deferred->SpriteProvider().get()),
        dynamic_cast<Client::Offers::InventoryRewardSpriteProvider*>(adapters->rewardSpriteProvider.get()));
    // Store tiers are validated against the game's own store products.
    ASSERT_NE(in.products, nullptr);
    EXPECT_EQ(in.products, resolver.Resolve<InAppPurchase::IProducts>());
    EXPECT_NE(dynamic_cast<Offers::NullOffersActivationRefresher*>(in.activationRefresher.get()), nullptr);
    ASSERT_NE(in.inventoryDomainProvider, nullptr);
    EXPECT_NE(dynamic_cast<Offers::DefaultInventoryDomainProvider*>(in.inventoryDomainProvider.get()),
              nullptr);
    EXPECT_TRUE(in.metaDataUpgrader->DoesGameDecideVersion());
    EXPECT_EQ(in.metaDataUpgrader->Version(), 3);
    // A development build writes the offers' lines (why an offer is invalid); a release discards them.
    EXPECT_EQ(dynamic_cast<Offers::OffersLoggerForBuildsWithCheats*>(offers->package->offersLogger.get()) !=
                  nullptr,
              Brisevale::Build::IsDevelopmentBuild());

    auto consumers = resolver.Resolve<GameItems::IGameItemConsumerRegistry>();
    ASSERT_NE(consumers, nullptr);
    EXPECT_NE(consumers->TryGetConsumer("offer"), nullptr);
}

// The canvas side: the root composes the templates, the popup's factory with the placements, the
// in-game and shop controllers and the side buttons; the "offer" deep links are handled.
TEST_F(OffersBootTest, ThePopupFactoryPlacementsControllersAndDeepLinksAreComposed) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    ASSERT_NE(resolver.Resolve<OffersForCanvas::OffersForCanvasSystemComposer>(), nullptr);
    auto flow = resolver.Resolve<OffersForCanvas::OffersForCanvasFlowSystemComposer>();
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(flow->offerControllerFactory, nullptr);
    EXPECT_EQ(resolver.Resolve<Offers::IOfferControllerFactory>(), flow->offerControllerFactory);
    EXPECT_NE(resolver.Resolve<OffersForCanvas::IOfferInGameController>(), nullptr);
    EXPECT_NE(resolver.Resolve<OffersForCanvas::IOfferInGameFlowRunner>(), nullptr);
    auto shop = resolver.Resolve<OffersForCanvas::IOfferShopController>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->FlowRunner(), resolver.Resolve<OffersForCanvas::IOfferShopFlowRunner>());
    auto sideButtons = resolver.Resolve<OffersForCanvas::OffersForCanvasSideButtonSystemComposer>();
    ASSERT_NE(sideButtons, nullptr);
    EXPECT_NE(sideButtons->Handler(), nullptr);
    // The package's templates are the canvas templates, one object.
    auto offers = resolver.Resolve<Offers::OffersSystemComposer>();
    auto templates = resolver.Resolve<OffersForCanvas::OffersForCanvasTemplatesSystemComposer>();
    ASSERT_NE(templates, nullptr);
    EXPECT_EQ(offers->package->dependencies.templates, templates->offersTemplates);

    auto placements = resolver.Resolve<Placements::IPlacementRunnableRegistry>();
    ASSERT_NE(placements, nullptr);
    std::vector<std::string> home;
    for (const auto& runnable : placements->GetAllRunnables("HomeScreen"))
        if (runnable->ID().rfind("Offers", 0) == 0) home.push_back(runnable->ID());
    EXPECT_EQ(home, (std::vector<std::string>{"OffersPendingRewards", "Offers"}));
    bool lastChance = false;
    for (const auto& runnable : placements->GetAllRunnables("PostLevel"))
        lastChance = lastChance || runnable->ID() == "OffersLastChance";
    EXPECT_TRUE(lastChance);

    EXPECT_NE(resolver.Resolve<Offers::OffersDeepLinkingSystemComposer>(), nullptr);
    auto links = std::dynamic_pointer_cast<DeepLinks::DeepLinkHandlersRegistry>(
        resolver.Resolve<DeepLinks::IDeepLinkHandlersRegistry>());
    ASSERT_NE(links, nullptr);
    EXPECT_TRUE(links->DoesHandlerExist("offer"));
}

} // namespace OffersBootTest

namespace OffersRestartTest {

// A run started by an offer link ends whole, and the next boot in the same process starts clean.
class OffersRestartTest : public ComposedGameTest::ComposedGame {
protected:
    OffersRestartTest() : ComposedGame("offers-restart-test") {}
};

TEST_F(OffersRestartTest, ARunStartedByAnOfferLinkLetsItsFeatureManagerGo) {
    commandLine = {"brisevale", "--deep-link", "korvanebrisevale://offer?offerId=nothing-listed"};
    StartAtLevel(3);
    if (HasFatalFailure()) return;
    Step(90);
    Stop();
    EXPECT_EQ(KorvaneModules::FeatureManager::FeatureManager::Instance(), nullptr);
    commandLine.clear();
    Start();
    if (HasFatalFailure()) return;
    Step(30);
    Stop();
    EXPECT_EQ(KorvaneModules::FeatureManager::FeatureManager::Instance(), nullptr);
}

} // namespace OffersRestartTest
