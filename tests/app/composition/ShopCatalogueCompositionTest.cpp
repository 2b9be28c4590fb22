// The shop catalogue over the game's embedded "Shop" module and the composed store.

#include "ComposedGame.h"
#include "app/composition/ShopGameSide.h"
#include "economy/game_items/GameItemConsumers.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/in_app_purchase/StoreAvailability.h"
#include "economy/purchase_tracking/PurchaseTracking.h"
#include "economy/shop/ShopClientRecords.h"
#include "economy/shop/game/ShopAvailability.h"
#include "economy/shop/game/ShopCatalogue.h"
#include "economy/shop/game/ShopClientAssets.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "services/cloud/request/CloudConfiguration.h"
#include "services/external_analytics_progression_events/ClientProgressionEvents.h"
#include "tests/support/DevelopmentBuildOnly.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace ShopCatalogueCompositionTest {

using namespace ComposedGameTest;
using namespace Client::ShopClient;
using namespace KorvaneModules;

// Keeps the validator's complaints so that a test can assert there were none and print the first
// one. The tests that use it build their own validator and catalogue over the running game's
// configuration, instead of asking the container for the composed shop, because that lets them
// pass in this recorder and choose which of the validator's other two inputs, bundle names and
// item check, is the real one.
struct RecordedProblems final : IShopConfigProblemReporter {
    void ReportProblem(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

// Plays both the name database and its retriever: Get hands out the object itself through
// shared_from_this. It must therefore be owned by a shared_ptr, as make_shared does below; on a
// plain local, Get would throw std::bad_weak_ptr.
struct NoNames final : IShopBundleNameDatabase,
                       IShopBundleNameDatabaseRetriever,
                       std::enable_shared_from_this<NoNames> {
    // Each id is its own name and the lookup succeeds for whatever it is asked, so a missing
    // bundle name cannot add a problem to a test that is about the items.
    bool TryGetName(const std::string& id, std::string& name) const override {
        name = id;
        return true;
    }
    std::vector<std::string> IterateIds() const override { return {}; }
    std::shared_ptr<const IShopBundleNameDatabase> Get() override { return shared_from_this(); }
};

class ShopCatalogueInTheGameTest : public ComposedGame {
protected:
    ShopCatalogueInTheGameTest() : ComposedGame("shop-catalogue-in-the-game-test") {}
};

TEST_F(ShopCatalogueInTheGameTest, TheEmbeddedShopIsValidAndSellsOnceTheStoreHasPricedIt) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAtLevel(6);
    auto configuration = Get<Configuration::IConfigurationManager>();
    ASSERT_NE(configuration, nullptr);
    auto distributor = Get<GameItems::IGameItemsDistributor>();
    ASSERT_NE(distributor, nullptr);
    auto problems = std::make_shared<RecordedProblems>();
    // The item check is the real one here: an id from the shop's configuration passes if the
    // game's distributor can hand out one of that item. The lambda holds its own reference to the
    // distributor, so it stays usable as long as the validator does.
    auto validator = std::make_shared<ShopCatalogueValidator>(
        problems, std::make_shared<NoNames>(), [distributor](const std::string& id) {
            return distributor->CanHandle(
                GameItems::GameItemAmount(GameItems::GameItemIdSerializer::Deserialize(id), 1));
        });
    auto catalogue = std::make_shared<ShopCatalogue>(
        std::make_shared<Configuration::ConfigGetter<Client::Shop::ShopConfig>>(configuration), configuration,
        validator, std::make_shared<ShopPurchaseFactory>());
    // Fatal on a wrong size, because the checks below index bundles 1 and 2.
    ASSERT_EQ(catalogue->GetBundles().size(), 3u);
    ASSERT_EQ(catalogue->GetCoinPacks().size(), 3u);
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems->messages.empty()) << problems->messages.front();
    EXPECT_EQ(catalogue->GetBundles()[1]->Tag, ShopEntryTag::Popular);
    EXPECT_EQ(catalogue->GetBundles()[2]->Tag, ShopEntryTag::BestValue);

    // The tracker starts from a new tracking state made here, not from the composed game's, so
    // purchases recorded by the game play no part in whether the entries are available.
    auto conditions = std::make_shared<ShopEntryPurchaseLimitConditionChecker>();
    auto tracker = std::make_shared<ShopEntryPurchaseTracker>(
        std::make_shared<ShopEntryPurchaseTrackingState>(), nullptr);
    ShopContentChecker content(catalogue, std::make_shared<ShopEntryAvailability>(tracker, conditions),
                               Get<InAppPurchase::IProducts>());
    // Prices reach the products while the game runs, so the check is polled frame by frame, for at
    // most 120 frames, and the loop ends early once the content is ready.
    for (int i = 0; i < 120 && !content.IsContentReady(); ++i)
        Step();
    EXPECT_TRUE(content.IsContentReady()) << "the development build's stand-in prices every entry";
}

// The shop's card and the store's sheet name a bundle alike: the player pays for the thing the card
// named.
TEST_F(ShopCatalogueInTheGameTest, EachBundleCardCarriesTheNameTheStoreSheetShows) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAtLevel(6);
    auto configuration = Get<Configuration::IConfigurationManager>();
    ASSERT_NE(configuration, nullptr);
    RegisterShopClientTemplates();
    auto problems = std::make_shared<RecordedProblems>();
    // The reverse of the test above: the names come from the shop's own assets, while the item
    // check accepts any id, so that this test turns on names alone.
    auto validator = std::make_shared<ShopCatalogueValidator>(
        problems, std::make_shared<ShopBundleNameDatabaseRetriever>(std::make_shared<ShopClientAssets>()),
        [](const std::string&) { return true; });
    ShopCatalogue catalogue(
        std::make_shared<Configuration::ConfigGetter<Client::Shop::ShopConfig>>(configuration), configuration,
        validator, std::make_shared<ShopPurchaseFactory>());
    const auto bundles = catalogue.GetBundles();
    ASSERT_EQ(bundles.size(), 3u);
    // Both sides come from the same configuration object: the catalogue reads the shop's part of
    // it, and this reads the store's product definitions. The local keeps the configuration alive
    // for the reference to its product list taken below.
    const auto store = Configuration::ConfigGetter<InAppPurchase::Config::IAPConfig>(configuration).Get();
    ASSERT_TRUE(store && store->InAppProducts);
    const auto& defined = *store->InAppProducts;
    for (const auto& bundle : bundles) {
        const std::string iap = bundle->Entry->Purchase()->IapIdentifier.value_or("");
        // Bundle and product are joined by the store identifier. The result is checked fatally
        // before it is used, since an identifier with no product gives the end iterator, which
        // must not be dereferenced.
        const auto it = std::ranges::find_if(defined, [&](const auto& p) { return p.Identifier == iap; });
        ASSERT_NE(it, defined.end()) << iap;
        EXPECT_EQ(bundle->Name, it->Title.value_or("")) << iap;
    }
}

// The composed shop reads the game's items and the store's prices (it is ready to open once the
// store has priced the catalogue), and holds nothing that keeps a stopped run's feature manager.
TEST_F(ShopCatalogueInTheGameTest, TheComposedShopIsReadyAndLetsAStoppedRunGo) {
    StartAtLevel(6);
    auto shop = Get<ShopSystemComposer>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->OpenGate()->IsShopReady()) << "the store's prices do not reach the shop";
    // The test's own reference has to go before Stop; otherwise the test itself, and not the shop,
    // could be what keeps the run's objects alive.
    shop.reset();
    Stop();
    EXPECT_EQ(FeatureManager::FeatureManager::Instance(), nullptr)
        << "the shop kept the run's feature manager";
}

// The game's two progression adapters are composed: the partners hear of completed levels, and
// purchase tracking records at the main levels' number; the store says it can sell in this build.
TEST_F(ShopCatalogueInTheGameTest, TheProgressionAdaptersAndTheStoresAvailabilityAreComposed) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAtLevel(6);
    EXPECT_NE(Get<ExternalAnalyticsProgressionEvents::IClientProgressionEvents>(), nullptr);
    auto progression = Get<PurchaseTracking::IGameProgressionProvider>();
    ASSERT_NE(progression, nullptr);
    // Equal to the level the game was started at, which ties the adapter to the main progression
    // and not to a counter of its own.
    EXPECT_EQ(progression->Get(), 6);
    auto store = Get<InAppPurchase::IStoreAvailability>();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsStoreAvailable()) << "a development build has the store stand-in";
}

// Purchase tracking is composed while the game starts; its targeting parameters, with one revenue
// window per configured level count, go with the cloud requests from then on.
TEST_F(ShopCatalogueInTheGameTest, PurchaseTrackingGivesItsTargetingParametersToTheCloudRequests) {
    StartAtLevel(6);
    auto targeting = Get<KorvaneCloud::RequestManagement::ITargetingParametersHandler>();
    ASSERT_NE(targeting, nullptr);
    auto composer = Get<PurchaseTracking::PurchaseTrackingSystemComposer>();
    ASSERT_NE(composer, nullptr);
    // Compares identity, not content: the container must give out the very querier the composer
    // holds, or the two could answer from different state.
    EXPECT_EQ(Get<PurchaseTracking::PurchaseTrackingMaxTransactionQuerier>(),
              composer->purchaseTrackingMaxTransactionQuerier);
    const JSON::Hashtable parameters = targeting->GetTargetingParameters();
    // The last two keys are the revenue windows, for 10 and for 50 completed levels; a change to
    // the configured counts changes these names too.
    for (const char* key :
         {"highestTransactionUserSyncedDevices", "highestTransactionOneDevice", "secondsSinceLastTransaction",
          "highestTransactionUserSyncedDevicesLast30Days", "levelsCompletedSinceLastTransaction",
          "totalRevenue", "totalRevenueForLast10CompletedLevels", "totalRevenueForLast50CompletedLevels"})
        EXPECT_TRUE(parameters.ContainsKey(key)) << key;
    // The key check in the loop does not stop the test, so the pointer is checked fatally before
    // the next line dereferences it.
    ASSERT_NE(parameters.Find("levelsCompletedSinceLastTransaction"), nullptr);
    // The value is -1 and not 0, because 0 could also be a player who paid and has completed no
    // level since.
    EXPECT_EQ(*parameters.Find("levelsCompletedSinceLastTransaction"), JSON::Value(-1))
        << "a player who never paid";
    // The composer is let go before the stop, for the same reason as the shop above. The targeting
    // handler is still held at this point, so the check below also shows that holding it does not
    // keep the feature manager.
    composer.reset();
    Stop();
    EXPECT_EQ(FeatureManager::FeatureManager::Instance(), nullptr) << "purchase tracking kept the run's game";
}

} // namespace ShopCatalogueCompositionTest
