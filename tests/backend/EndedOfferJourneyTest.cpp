// An offer that ended days ago, in the composed game against the development server: the day's
// "Last chance offer" taken up on its first day, then a start eight days on by the back end's clock
// while the device's stays where it was (as --time-shift moves it). The offer's extra two hours
// are long over by the clock that set its end, so it leaves the home screen's column at that start
// and no popup of it opens.
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/offers/Offer.h"
#include "liveops/offers/OfferActivation.h"
#include "liveops/offers/OffersComposition.h"
#include "liveops/offers/OffersPackage.h"
#include "liveops/offers/canvas/OfferViews.h"
#include "tests/backend/SideButtonColumnJourneyBase.h"
#include "tests/support/journeys/UiTree.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace KorvaneModules;
namespace FM = KorvaneModules::FeatureManager;
using BackendTests::BackendProcess;
using BackendTests::FindShownComponent;

class EndedOfferJourney : public BackendTests::SideButtonColumnJourneyBase {
protected:
    // The game's own offers, taken without owning them: the container owns its products.
    std::shared_ptr<Offers::OffersPackage> GameOffers() {
        const auto composer = Service<Offers::OffersSystemComposer>();
        if (!composer || !composer->package) return nullptr;
        return std::shared_ptr<Offers::OffersPackage>(composer->package.get(), [](Offers::OffersPackage*) {});
    }
    std::vector<std::string> Activated(Offers::OffersPackage& offers) {
        std::vector<std::string> ids;
        for (const auto& instance :
             FM::FeatureManager::Instance()->GetActivatedFeatures(offers.offersHandler))
            ids.push_back(instance->Id());
        return ids;
    }
    static int Count(const std::vector<std::string>& ids, const std::string& id) {
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
    static bool DrawsText(const std::string& wanted) {
        for (const std::string& text : TestSupport::Journeys::DrawnTexts())
            if (text.find(wanted) != std::string::npos) return true;
        return false;
    }

    TestSupport::TempFolder serverFolder{"ended-offer-backend"};
};

TEST_F(EndedOfferJourney, AnOfferThatEndedDaysAgoByTheServersClockLeavesTheColumnAndDoesNotOpen) {
    {
        BackendProcess seeding(serverFolder / "data");
        ASSERT_FALSE(seeding.Url().empty());
        ASSERT_EQ(seeding.Stop(), std::optional<int>(0));
    }
    std::string endedId;
    {
        BackendProcess server(serverFolder / "data", {"--time-shift", "120"});
        ASSERT_FALSE(server.Url().empty());
        PointTheGameAt(server.Url());
        StartAt(7);
        if (HasFatalFailure()) return;
        CloseWhatOpensByItself();
        auto offers = GameOffers();
        ASSERT_NE(offers, nullptr);
        // The day's last-chance offer, taken up beside whatever else the day activated.
        ASSERT_TRUE(StepUntil(
            [&] {
                for (const auto& feature :
                     FM::FeatureManager::Instance()->GetAvailableFeatures(offers->offersHandler)) {
                    const auto offer = offers->offerFactory->Create(feature->Id.value_or(""));
                    if (offer && offer->GetAnalyticsId() == "daily-last-chance") {
                        endedId = offer->FeatureInstanceId();
                        offers->offerActivation->EnsureOfferIsActivated(offer);
                        return true;
                    }
                }
                return false;
            },
            900, "the day's last-chance offer"));
        ASSERT_EQ(Count(Activated(*offers), endedId), 1);
        ASSERT_TRUE(StepUntil([&] { return Count(Column("FeaturesRight"), "Offer") >= 1; }, 600,
                              "the offer in the column"));
        offers.reset();
        ASSERT_EQ(server.Stop(), std::optional<int>(0));
    }

    // Eight days on by the back end's clock (the device's stays where it was) the offer and its
    // last chance are a week over.
    constexpr int kEightDays = 8 * 24 * 3600;
    BackendProcess later(serverFolder / "data", {"--time-shift", std::to_string(kEightDays + 120)});
    ASSERT_FALSE(later.Url().empty());
    PointTheGameAt(later.Url());
    Restart();
    if (HasFatalFailure()) return;
    auto offers = GameOffers();
    ASSERT_NE(offers, nullptr);
    // What opens by itself is closed as a player would; none of it is the ended offer's popup.
    for (int i = 0; i < 1800 && Count(Activated(*offers), endedId) > 0; ++i) {
        Step();
        if (OnTop("MainView")) continue;
        Settle();
        const auto* popup = FindShownComponent<OffersForCanvas::OfferView>();
        EXPECT_FALSE(popup && DrawsText("Ended")) << "the ended offer's popup opened by itself";
        Visit("opened by itself");
        CloseAsAPlayerWould();
    }
    EXPECT_EQ(Count(Activated(*offers), endedId), 0) << "the offer that ended a week ago is still up";
    CloseWhatOpensByItself();
    Settle();
    Visit("home eight days on");
    // Every offer button left in the column is an offer that still runs, its time on it.
    int running = 0;
    for (const std::string& id : Activated(*offers))
        if (const auto offer = std::dynamic_pointer_cast<Offers::IOffer>(offers->offerFactory->Create(id));
            offer && offer->IsLocationSupported(std::string("HomeScreen")) &&
            offer->GetSecondsLeftForFeature() >= 1)
            ++running;
    EXPECT_EQ(Count(Column("FeaturesRight"), "Offer"), std::min(running, 4));
    EXPECT_FALSE(DrawsText("Ended"));
    // Nor does the last-chance popup find it.
    if (const auto ended = offers->offerFactory->Create(endedId))
        EXPECT_FALSE(offers->lastChanceForOffer->IsLastChance(*ended));
}

} // namespace
