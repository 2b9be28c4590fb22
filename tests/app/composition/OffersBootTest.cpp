// The booted game composes the offers: one package over the game's adapters, its handler known to
// the feature manager, its marker items' consumer known to the shop's delivery, and the bindings
// that put the game's adapters in place of the package defaults.

#include "core/di/DIContainer.h"
#include "economy/items/distribution/GameItemConsumers.h"
#include "liveops/offers/OffersComposition.h"
#include "liveops/offers/canvas/OffersViewAssets.h"
#include "liveops/offers/game/OffersAdapters.h"
#include "tests/app/composition/BootedGame.h"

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

    // The bindings: the game's level, prizes and refresher; no activation refresher of its own and
    // the package's inventory domain.
    const Offers::OffersDependencies& in = offers->package->dependencies;
    EXPECT_EQ(in.currentLevelProvider, adapters->currentLevelProvider);
    EXPECT_EQ(in.prizeAssetProviderRegistry, adapters->prizeAssetProviderRegistryForOffers);
    EXPECT_EQ(in.invalidOffersRefresher, adapters->invalidOffersRefresher);
    EXPECT_EQ(in.metaDataUpgrader, adapters->offerMetaDataUpgrader);
    EXPECT_EQ(in.coinPurchaseFactory, adapters->coinPurchaseFactory);
    EXPECT_NE(dynamic_cast<Offers::NullOffersActivationRefresher*>(in.activationRefresher.get()), nullptr);
    ASSERT_NE(in.inventoryDomainProvider, nullptr);
    EXPECT_NE(dynamic_cast<Offers::DefaultInventoryDomainProvider*>(in.inventoryDomainProvider.get()),
              nullptr);
    EXPECT_TRUE(in.metaDataUpgrader->DoesGameDecideVersion());
    EXPECT_EQ(in.metaDataUpgrader->Version(), 3);

    auto consumers = resolver.Resolve<GameItems::IGameItemConsumerRegistry>();
    ASSERT_NE(consumers, nullptr);
    EXPECT_NE(consumers->TryGetConsumer("offer"), nullptr);
}

} // namespace OffersBootTest
