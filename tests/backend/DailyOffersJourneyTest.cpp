// The day's offers as a player meets them, in the composed game against the development server:
// the day's three-tier offer is put up for a player without room for its coin tier's lives, whose
// other tiers can be had, and stands in the home screen's column.
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/offers/Offer.h"
#include "liveops/offers/OffersComposition.h"
#include "liveops/offers/OffersPackage.h"
#include "tests/backend/JourneyAgainstBackend.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace KorvaneModules;
namespace FM = KorvaneModules::FeatureManager;
using BackendTests::BackendProcess;

class DailyOffersJourney : public BackendTests::JourneyAgainstBackend {
protected:
    // The game's own offers, taken without owning them: the container owns its products.
    std::shared_ptr<Offers::OffersPackage> GameOffers() {
        const auto composer = Service<Offers::OffersSystemComposer>();
        if (!composer || !composer->package) return nullptr;
        return std::shared_ptr<Offers::OffersPackage>(composer->package.get(), [](Offers::OffersPackage*) {});
    }
    // The feature instance of the day's offer with that analytics id, listed or activated.
    std::string OfferId(const std::string& analyticsId) {
        auto offers = GameOffers();
        if (!offers || !FM::FeatureManager::Instance()) return {};
        for (const auto& feature :
             FM::FeatureManager::Instance()->GetAvailableFeatures(offers->offersHandler))
            if (const auto offer = offers->offerFactory->Create(feature->Id.value_or(""));
                offer && offer->GetAnalyticsId() == analyticsId)
                return offer->FeatureInstanceId();
        return {};
    }
    TestSupport::TempFolder serverFolder{"daily-offers-backend"};
};

TEST_F(DailyOffersJourney, TheTieredOfferIsPutUpForAPlayerWithoutRoomForOneTiersLives) {
    {
        BackendProcess seeding(serverFolder / "data");
        ASSERT_FALSE(seeding.Url().empty());
        ASSERT_EQ(seeding.Stop(), std::optional<int>(0));
    }
    BackendProcess server(serverFolder / "data", {"--time-shift", "120"});
    ASSERT_FALSE(server.Url().empty());
    PointTheGameAt(server.Url());
    StartAt(7);
    if (HasFatalFailure()) return;
    // Four of five lives: the coin tier's two would not fit, the gift and the store pack would.
    ASSERT_GE(Lives(), 4);
    CloseWhatOpensByItself();
    const std::string id = OfferId("daily-tiers");
    ASSERT_FALSE(id.empty()) << "the day's three-tier offer is not listed";
    auto offers = GameOffers();
    ASSERT_NE(offers, nullptr);
    auto tiers = offers->offerFactory->Create(id);
    ASSERT_NE(tiers, nullptr);
    EXPECT_TRUE(StepUntil([&] { return tiers->IsActivated(); }, 900, "the tiered offer put up"));
    tiers.reset();
    offers.reset();
    ASSERT_EQ(server.Stop(), std::optional<int>(0));
}

} // namespace
