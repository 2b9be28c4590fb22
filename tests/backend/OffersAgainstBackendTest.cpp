// The offers over the booted game's feature manager against the development server's executable:
// its scheduled offers are fetched, the three-tier one activates first (its store tiers are the
// game's store products), and an offer's state is there again after the game restarts on its data
// folder.

#include "boot/prerequisites/IPrerequisites.h"
#include "core/analytics/IAnalytics.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/items/lives/ILives.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_manager/FeatureDataProviders.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/last_chance_sale/LastChance.h"
#include "liveops/offers/OfferActivation.h"
#include "liveops/offers/OffersComposition.h"
#include "liveops/offers/OffersPackage.h"
#include "liveops/offers/canvas/OffersViewAssets.h"
#include "services/user_settings/IUserSettings.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/ComposedGameAgainstBackend.h"
#include "tests/support/DevelopmentBuildOnly.h"
#include "tests/support/economy/EconomyWorld.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace OffersAgainstBackendTest {

namespace {

using namespace KorvaneModules;
namespace FM = KorvaneModules::FeatureManager;
using BackendTests::BackendProcess;

class OffersAgainstBackendTest : public BackendTests::ComposedGameAgainstBackend {
protected:
    OffersAgainstBackendTest() : ComposedGameAgainstBackend("offers-against-backend") {}

    // The game's own offers, taken without owning them: the container owns its products.
    std::shared_ptr<Offers::OffersPackage> GameOffers() {
        const auto composer = Get<Offers::OffersSystemComposer>();
        EXPECT_NE(composer, nullptr);
        return composer ? Unowned(composer->package) : nullptr;
    }
    template <class T> static std::shared_ptr<T> Unowned(const std::shared_ptr<T>& product) {
        return std::shared_ptr<T>(product.get(), [](T*) {});
    }
    void TwoRuns(const std::function<void(Offers::IOffer&)>& second);
    std::vector<std::string> ActivatedOffers(Offers::OffersPackage& offers) {
        std::vector<std::string> names;
        for (const auto& instance :
             FM::FeatureManager::Instance()->GetActivatedFeatures(offers.offersHandler))
            names.push_back(instance->Id());
        return names;
    }

    TestSupport::TempFolder serverFolder{"offers-backend-data"};
};

// Two runs against the server; `second` looks at the first run's offer in the second run.
void OffersAgainstBackendTest::TwoRuns(const std::function<void(Offers::IOffer&)>& second) {
    // A first start seeds the schedule; the offers begin within a minute, so the server comes back
    // on its data with its clock two minutes on.
    auto server = std::make_unique<BackendProcess>(serverFolder / "data");
    ASSERT_FALSE(server->Url().empty()) << "the server did not start";
    const int port = server->Port();
    ASSERT_EQ(server->Stop(), std::optional<int>(0));
    server = std::make_unique<BackendProcess>(
        serverFolder / "data",
        std::vector<std::string>{"--port", std::to_string(port), "--time-shift", "120"});
    ASSERT_EQ(server->Port(), port);
    PointTheGameAt(server->Url());
    Start();
    if (HasFatalFailure()) return;

    // The game composed the offers while booting: its handler named the meta-data version in the
    // boot's request. The embedded module asks for level 2; the player gets there first.
    auto offers = GameOffers();
    ASSERT_NE(offers, nullptr);
    Get<MainLevelsProgression::IMainLevelsProgressor>()->SetLevelNumber(3);
    // Two lives short of full, so that the three-tier offer's two lives fit: an offer is not put
    // up for lives a player could not take.
    auto lives = Get<Lives::ILives>();
    ASSERT_NE(lives, nullptr);
    lives->ConsumeOneLife(nullptr);
    lives->ConsumeOneLife(nullptr);
    lives.reset(); // held no longer than needed: the run's services end with the run
    ASSERT_EQ(UpdateFeatureLists(*FM::FeatureManager::Instance()), std::nullopt);
    // The embedded module is the game's.
    const auto config =
        offers->dependencies.configurationGetterFactory->GetConfiguration<Offers::OffersConfig>()->Get();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GlobalCooldown, 1800);
    EXPECT_EQ(config->MinimumLevel, 2);

    EXPECT_EQ(FM::FeatureManager::Instance()->GetAvailableFeatures(offers->offersHandler).size(), 4u)
        << "the day's four offers";
    // Boot completion found no offer for a level-1 player; the new feature data at level 3
    // activates one, the day's first by priority: the three-tier offer, whose store tier and
    // buy-all name products of the game's store.
    auto activated = ActivatedOffers(*offers);
    ASSERT_EQ(activated.size(), 1u);
    {
        const auto tiers =
            std::dynamic_pointer_cast<Offers::IOffer>(offers->offerFactory->Create(activated[0]));
        ASSERT_NE(tiers, nullptr);
        EXPECT_EQ(tiers->GetAnalyticsId(), "daily-tiers");
        EXPECT_EQ(tiers->GetValidationInfo(), "");
        ASSERT_EQ(tiers->GetOffers().size(), 3u);
        const auto product = offers->dependencies.products->GetProductFromIdentifier(
            tiers->GetOfferAtIndex(2)->GetFullIAPIdentifier());
        ASSERT_NE(product, nullptr) << tiers->GetOfferAtIndex(2)->GetFullIAPIdentifier();
    }
    // The next activation takes the coin offer beside it.
    offers->compositeActivator->Activate();
    const std::string tiersId = activated[0];
    activated = ActivatedOffers(*offers);
    ASSERT_EQ(activated.size(), 2u);
    const std::string coinOfferId = activated[0] == tiersId ? activated[1] : activated[0];
    std::int32_t shownAt = 0;
    {
        // Offers hold the game's manager: this one goes before the game stops.
        const auto offer =
            std::dynamic_pointer_cast<Offers::IOffer>(offers->offerFactory->Create(coinOfferId));
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->GetAnalyticsId(), "daily-coins");
        EXPECT_EQ(offer->GetOfferAtIndex(0)->GetType(), Offers::OfferTypeEnum::Coins);
        // Shown on the home screen (popup, side button, shop) and, with its lives, when out of lives.
        EXPECT_TRUE(offer->IsLocationSupported(std::string("HomeScreen")));
        EXPECT_TRUE(offer->IsLocationSupported(std::string("OutOfLives")));
        EXPECT_FALSE(offer->IsLocationSupported(std::string("OutOfMoves")));
        offer->SetLastShowingTimeStamp();
        shownAt = offer->GetLastShowingTimeStamp();
        EXPECT_GT(shownAt, 0);
    }
    Step();

    // A new run on the same folder: the instance and its state come back from the save data, and
    // its version-1 meta data is brought up to version 3.
    offers.reset();
    Stop();
    ASSERT_EQ(FM::FeatureManager::Instance(), nullptr) << "nothing keeps the first run's manager";
    Start();
    if (HasFatalFailure()) return;
    offers = GameOffers();
    ASSERT_NE(offers, nullptr);
    // The first run's offers are still there (the new boot may activate the next one beside them).
    const auto stillThere = ActivatedOffers(*offers);
    for (const std::string& id : activated)
        EXPECT_NE(std::find(stillThere.begin(), stillThere.end(), id), stillThere.end()) << id;
    {
        const auto again =
            std::dynamic_pointer_cast<Offers::IOffer>(offers->offerFactory->Create(coinOfferId));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetLastShowingTimeStamp(), shownAt);
        second(*again);
    }

    offers.reset();
    Stop();
    ASSERT_EQ(server->Stop(), std::optional<int>(0));
}

TEST_F(OffersAgainstBackendTest, AScheduledOfferActivatesAndItsStateSurvivesARestart) {
    // The day's first offer names products only the test store sells.
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    TwoRuns([](Offers::IOffer& offer) { EXPECT_EQ(offer.GetAnalyticsId(), "daily-coins"); });
}

// The handler registers while the game boots and upgrades the stored version-1 meta data then;
// the boot's feature list brings the server's version 1 back into the cache afterwards.
TEST_F(OffersAgainstBackendTest, AStoredVersionOneOfferIsUpgradedAfterARestart) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    TwoRuns([](Offers::IOffer& offer) {
        EXPECT_EQ(offer.GetOfferAtIndex(0)->GetRewards().front().ItemId, "Inventory|Life");
    });
}

} // namespace

} // namespace OffersAgainstBackendTest
