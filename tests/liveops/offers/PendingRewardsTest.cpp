/*
 * Checks how rewards that a player is owed are worked out, stored and handed over. The first test
 * asks the collector which free tiers of a partly bought offer are still owed, building each offer
 * from a short pattern. The second registers sub-offers with the pending rewards, reads them back
 * for display and then consumes them, watching the stored type data, the number of saves and the
 * shop's calls.
 */
#include "tests/liveops/offers/OffersFixture.h"

#include <gtest/gtest.h>

namespace PendingRewardsTest {

namespace {

using namespace OffersTesting;

// Collect lists an offer, activates it, buys the marked tiers and returns the analytics ids of
// what is owed. An id is the kind and the tier's index, so "P+F F" makes P0, F1 and F2.
class PendingRewardsTest : public OffersFixture {
protected:
    // Tiers from a pattern: P priced, F free; + bought. "S" after a free tier: available from start.
    std::vector<std::string> Collect(const std::string& pattern, bool allFromStart = false) {
        std::vector<std::string> tiers;
        std::vector<int> bought;
        int index = 0;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const char kind = pattern[i];
            // Spaces and the marks '+' and 'S' make no tier, so index counts tiers and not
            // characters.
            if (kind != 'P' && kind != 'F') continue;
            const bool plus = i + 1 < pattern.size() && pattern[i + 1] == '+';
            // The S counts only directly after the letter or its '+'. In "P+P FS" the first P
            // would need it at position 2, but the search finds 5, so only the F is marked.
            const bool fromStart = pattern.find('S', i + 1) == i + 1 + (plus ? 1 : 0);
            const std::string id = std::string(1, kind) + std::to_string(index);
            tiers.push_back(kind == 'P' ? Tier(id, 1, "10", R"([{"Type": "Coin", "Amount": 1}])", fromStart)
                                        : Tier(id, 2, "", R"([{"Type": "Coin", "Amount": 1}])", fromStart));
            if (plus) bought.push_back(index);
            ++index;
        }
        // One test calls Collect many times on the same fixture, so every call needs a new feature
        // id.
        const std::string id = "p" + std::to_string(++count_);
        std::string meta = Meta("Many", tiers);
        // The replaced span is the 19 characters of the analyticsId entry, so the flag takes its
        // place and the JSON stays valid. Meta must contain exactly that text, since replace
        // throws when find returns npos.
        if (allFromStart)
            meta.replace(meta.find(R"("analyticsId": "an")"), 18 + 1, R"("allAvailableFromStart": true)");
        ListOffer(id, meta, clock->now - 10, clock->now + 3600);
        Offers().offerActivation->EnsureOfferIsActivated(Offer(id));
        const auto offer = Offer(id);
        // The buying comes after the activation and goes straight through GiveOffer, in tier
        // order.
        for (int i : bought)
            offer->GiveOffer(*offer->GetOfferAtIndex(i));
        std::vector<std::string> owed;
        for (const auto& subOffer : PendingClaimableOffersCollector(Offers().offerFactory).Collect(id))
            owed.push_back(subOffer->GetAnalyticsId());
        return owed;
    }

private:
    int count_ = 0;
};

TEST_F(PendingRewardsTest, FreeTiersOwedAfterAPaidOne) {
    // The template must be known before the first Collect, and its unlimited count lets patterns
    // of different lengths share it.
    templates->RegisterTemplate(
        std::make_shared<TemplateData>("Many", ITemplateData::UNLIMITED_OFFER_COUNT, false));
    using V = std::vector<std::string>;
    // A bought paid tier makes the free tiers after it owed, up to the next unbought paid one:
    // "P+F P F" yields F1 but not F3. In "P+P F+F" the bought F2 lets F3 count although P1 is
    // unbought. Tiers available from the start are owed wherever they stand, once a paid tier is
    // bought.
    EXPECT_EQ(Collect("P+F F"), (V{"F1", "F2"}));
    EXPECT_EQ(Collect("P F"), V{});
    EXPECT_EQ(Collect("P+F P F"), V{"F1"});
    EXPECT_EQ(Collect("P+P F+F"), V{"F3"});
    EXPECT_EQ(Collect("F+F"), V{}) << "only free tiers bought";
    EXPECT_EQ(Collect("P+P FS"), V{"F2"});
    EXPECT_EQ(Collect("F P+F P F", true), (V{"F0", "F2", "F4"}));
}

TEST_F(PendingRewardsTest, RegisteredOnceShownUnmergedAndGrantedTogether) {
    ListOffer("o",
              Meta("ThreeOffers", {Tier("a", 1, "5", R"([{"Type": "Coin", "Amount": 100}])"),
                                   Tier("b", 2, "", R"([{"Type": "Coin", "Amount": 50}])"),
                                   Tier("c", 2, "", R"([{"Type": "Inventory|Life", "Amount": 1}])")}),
              clock->now - 10, clock->now + 3600);
    auto& pending = *Offers().offerPendingRewardsAggregate->PendingRewards();
    const auto offer = Offer("o");
    const int saves = settings->saves;
    // Repeating a registration neither adds an entry nor saves, hence two entries and two saves
    // for three calls. The key joins the offer id and the analytics id, as in "o-b".
    pending.Register({"o", offer->GetOfferAtIndex(1)});
    pending.Register({"o", offer->GetOfferAtIndex(1)});
    pending.Register({"o", offer->GetOfferAtIndex(0)});
    EXPECT_EQ(TypeData()->PendingRewards->size(), 2u);
    EXPECT_EQ((*TypeData()->PendingRewards)[0].Identifier, "o-b");
    EXPECT_EQ(settings->saves, saves + 2);
    EXPECT_TRUE(pending.HasPendingRewards());
    // Read before Consume empties the list. The two Coin rewards stay separate and follow the
    // order of registration, 50 before 100, not the order of the tiers.
    const auto shown = pending.Get();
    ASSERT_EQ(shown.rewards.size(), 2u);
    EXPECT_EQ(shown.rewards[0].Amount, 50);
    EXPECT_EQ(shown.rewards[1].Amount, 100);

    // Both rewards go to the shop in one call with two items. An id without a domain, such as
    // "Coin", keeps an empty domain name.
    pending.Consume();
    ASSERT_EQ(shop->gives.size(), 1u);
    EXPECT_EQ(shop->gives[0].items.size(), 2u);
    EXPECT_EQ(shop->gives[0].items[0].Id.ItemName(), "Coin");
    EXPECT_EQ(shop->gives[0].items[0].Id.DomainName(), "");
    EXPECT_EQ(shop->gives[0].context.SourceCategory, "Offers");
    EXPECT_EQ(shop->gives[0].context.SourceDetails, "PendingRewards");
    EXPECT_FALSE(pending.HasPendingRewards());

    // Nothing to give: no shop call, still cleared and saved.
    const int before = settings->saves;
    pending.Consume();
    EXPECT_EQ(shop->gives.size(), 1u);
    EXPECT_EQ(settings->saves, before + 1);
    // The domain of a qualified id is kept.
    pending.Register({"o", offer->GetOfferAtIndex(2)});
    // "Inventory|Life" is split at the bar, and the part before it becomes the domain.
    pending.Consume();
    EXPECT_EQ(shop->gives.back().items[0].Id.DomainName(), "Inventory");
}

} // namespace

} // namespace PendingRewardsTest
