// The day's offers as a player meets them, in the composed game against the development server:
// on the day's first home visit the gift opens by itself and then one of the day's offers (behind the
// gift and the wheel, offers came after the home screen's two popups and never opened); the day's
// three-tier offer is put up beside it whatever the player's lives.
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/offers/Offer.h"
#include "liveops/offers/OffersComposition.h"
#include "liveops/offers/OffersPackage.h"
#include "liveops/offers/canvas/OfferViews.h"
#include "tests/backend/JourneyAgainstBackend.h"
#include "tests/support/journeys/UiTree.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace KorvaneModules;
namespace FM = KorvaneModules::FeatureManager;
using BackendTests::BackendProcess;
using BackendTests::FindShownComponent;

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
        for (const auto& feature : FM::FeatureManager::Instance()->GetAvailableFeatures(offers->offersHandler))
            if (const auto offer = offers->offerFactory->Create(feature->Id.value_or(""));
                offer && offer->GetAnalyticsId() == analyticsId)
                return offer->FeatureInstanceId();
        return {};
    }
    static bool DrawsText(const std::string& wanted) {
        for (const std::string& text : TestSupport::Journeys::DrawnTexts())
            if (text.find(wanted) != std::string::npos) return true;
        return false;
    }
    static bool OfferPopupShown() { return FindShownComponent<OffersForCanvas::OfferView>() != nullptr; }
    // Home, with what opens by itself closed; true when an offer's popup was among it.
    bool HomeMeetsAnOffer() {
        bool met = false;
        for (int i = 0; i < 2400; ++i) {
            Step();
            if (OnTop("MainView")) {
                if (met && HomeAtRest()) break;
                continue;
            }
            Settle();
            if (OnTop("MainView")) continue;
            if (OfferPopupShown()) {
                met = true;
                Visit("the day's offer");
            } else {
                Visit("opened by itself");
            }
            if (IsDrawn("DismissButton"))
                TapView("DismissButton");
            else if (IsDrawn("CloseButton"))
                TapView("CloseButton");
            else
                TapAt({static_cast<float>(Engine::Screen::width()) / 2,
                       static_cast<float>(Engine::Screen::height()) / 2});
        }
        return met;
    }

    TestSupport::TempFolder serverFolder{"daily-offers-backend"};
};

TEST_F(DailyOffersJourney, TheDaysFirstHomeVisitOpensAnOfferAfterTheGift) {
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
    EXPECT_TRUE(HomeMeetsAnOffer()) << "no offer opened on the day's first home visit";
    // The tiered offer is up too, whatever the player's lives: its side button stands in the column.
    const std::string id = OfferId("daily-tiers");
    ASSERT_FALSE(id.empty()) << "the day's three-tier offer is not listed";
    auto offers = GameOffers();
    ASSERT_NE(offers, nullptr);
    auto tiers = offers->offerFactory->Create(id);
    ASSERT_NE(tiers, nullptr);
    EXPECT_TRUE(tiers->IsActivated());
    tiers.reset();
    offers.reset();
    ASSERT_EQ(server.Stop(), std::optional<int>(0));
}

} // namespace
