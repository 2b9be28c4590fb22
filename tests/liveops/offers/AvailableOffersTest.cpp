/*
 * Checks how the list of valid offers is kept and when it is judged again. Offers are listed
 * through the fixture, then the feature list, refresh and store events are raised by hand, and the
 * tests look at object identity, list size and the number of "invalid" log lines. An offer that is
 * not yet valid is examined again on these events, while one already accepted keeps its place.
 */
#include "tests/liveops/offers/OffersFixture.h"

#include <gtest/gtest.h>

namespace AvailableOffersTest {

namespace {

using namespace OffersTesting;

class AvailableOffersTest : public OffersFixture {
protected:
    // The logger's lines are never cleared, so the count is cumulative and each expectation
    // includes the reports before it.
    std::size_t InvalidReports() const {
        return static_cast<std::size_t>(
            std::count_if(logger->lines.begin(), logger->lines.end(), [](const auto& l) {
                return l.find("Invalid offer detected") != std::string::npos;
            }));
    }
};

TEST_F(AvailableOffersTest, TheCacheKeepsItsObjectsUntilEventsChangeIt) {
    ListOffer("a", OneCoinTier(), clock->now - 10, clock->now + 3600);
    auto& available = *Offers().availableOffers;
    const auto first = available.GetValidOffers();
    ASSERT_EQ(first.size(), 1u);
    // Compares the objects themselves: a second call must hand back the same one, not an equal
    // copy.
    EXPECT_EQ(available.GetValidOffers().front(), first.front());
    // Listing all builds new objects, an activated open offer twice.
    Offers().offerActivation->EnsureOfferIsActivated(first.front());
    EXPECT_EQ(available.GetAllOffers().size(), 2u);
    EXPECT_EQ(available.GetValidOffers().front(), first.front());
    Offers().offerActivation->DeactivateOffer("a", DeactivationReason::Expiration);
    EXPECT_TRUE(available.GetValidOffers().empty());
}

TEST_F(AvailableOffersTest, AnInvalidOfferIsReportedEachTimeItIsListed) {
    // The offer has one tier and no usable "FourOffers" template yet. Registering that template
    // with a count of 1 makes it valid further down.
    ListOffer("bad", Meta("FourOffers", {Tier("x", 2)}), clock->now - 10, clock->now + 3600);
    auto& available = *Offers().availableOffers;
    EXPECT_TRUE(available.GetValidOffers().empty());
    EXPECT_TRUE(available.GetValidOffers().empty());
    EXPECT_EQ(InvalidReports(), 2u);
    Manager().OnFeatureListUpdated().Raise();
    EXPECT_EQ(InvalidReports(), 3u);
    refresher->refresh.Raise();
    EXPECT_EQ(InvalidReports(), 4u);
    // Once valid, it moves over and is never checked again.
    templates->RegisterTemplate(std::make_shared<TemplateData>("FourOffers", 1, false));
    refresher->refresh.Raise();
    EXPECT_EQ(available.GetValidOffers().size(), 1u);
    // A count of 4 no longer fits the single tier, so a new check would reject the offer and raise
    // the report count above 4.
    templates->RegisterTemplate(std::make_shared<TemplateData>("FourOffers", 4, false));
    Manager().OnFeatureListUpdated().Raise();
    EXPECT_EQ(available.GetValidOffers().size(), 1u);
    EXPECT_EQ(InvalidReports(), 4u);
}

TEST_F(AvailableOffersTest, AStoreOfferIsJudgedOnceTheStoreHasAnswered) {
    store->ready = false;
    ListOffer("pack", Meta("OneOffer", {Tier("pack", 0, "late_pack")}), clock->now - 10, clock->now + 3600);
    auto& available = *Offers().availableOffers;
    EXPECT_TRUE(available.GetValidOffers().empty());
    EXPECT_EQ(InvalidReports(), 0u) << "an unanswered store is no reason to call the offer invalid";
    // The product must be known and the store ready before the event is raised, because the
    // waiting offer is judged during the raise.
    store->Know("late_pack");
    store->ready = true;
    store->updated.Raise();
    EXPECT_EQ(available.GetValidOffers().size(), 1u);
    EXPECT_EQ(InvalidReports(), 0u);

    // A product the answered store does not know is reported when the store answers.
    store->ready = false;
    ListOffer("ghost", Meta("OneOffer", {Tier("ghost", 0, "no_such_pack")}), clock->now - 10,
              clock->now + 3600);
    Manager().OnFeatureListUpdated().Raise();
    EXPECT_EQ(InvalidReports(), 0u);
    store->ready = true;
    store->updated.Raise();
    EXPECT_EQ(InvalidReports(), 1u);
}

} // namespace

} // namespace AvailableOffersTest
