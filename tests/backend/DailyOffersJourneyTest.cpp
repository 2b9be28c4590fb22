// The day's offers as a player meets them, in the composed game against the development server:
// a player with every life and some coins comes home, and the day's three-tier offer (a free gift,
// a coin pack with lives, a store pack) opens by itself; its link opens it again once it was closed.
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/offers/Offer.h"
#include "liveops/offers/OffersComposition.h"
#include "liveops/offers/OffersPackage.h"
#include "liveops/offers/canvas/OfferViews.h"
#include "platform/engine/loop/Application.h"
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
    static bool ThreeTierPopupShown() {
        return FindShownComponent<OffersForCanvas::OfferView>() != nullptr && DrawsText("Mega Pack");
    }
    // Home, with what opens by itself closed; true when the three-tier popup was among it.
    bool HomeMeetsTheThreeTierOffer() {
        bool met = false;
        for (int i = 0; i < 2400; ++i) {
            Step();
            if (OnTop("MainView")) {
                if (met && HomeAtRest()) break;
                continue;
            }
            Settle();
            if (OnTop("MainView")) continue;
            if (ThreeTierPopupShown()) {
                met = true;
                Visit("the day's three-tier offer");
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

TEST_F(DailyOffersJourney, AFullLivedPlayerMeetsTheThreeTierOfferAndItsLinkOpensIt) {
    {
        BackendProcess seeding(serverFolder / "data");
        ASSERT_FALSE(seeding.Url().empty());
        ASSERT_EQ(seeding.Stop(), std::optional<int>(0));
    }
    BackendProcess server(serverFolder / "data", {"--time-shift", "120"});
    ASSERT_FALSE(server.Url().empty());
    PointTheGameAt(server.Url());
    // Every life there: the coin pack's two lives have no room today, the offer shows all the same.
    StartAt(7);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(HomeMeetsTheThreeTierOffer()) << "the three-tier offer did not open on the home screen";

    const std::string id = OfferId("daily-tiers");
    ASSERT_FALSE(id.empty()) << "the day's three-tier offer is not listed";
    ASSERT_TRUE(OnTop("MainView"));
    Engine::Application::ActivateDeepLink("korvanebrisevale://offer?offerId=" + id);
    EXPECT_TRUE(StepUntil(ThreeTierPopupShown, 900, "the three-tier offer opened by its link"));
    Visit("opened by its link");
    if (IsDrawn("DismissButton")) TapView("DismissButton");
    EXPECT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 300, "home again"));
    ASSERT_EQ(server.Stop(), std::optional<int>(0));
}

} // namespace
