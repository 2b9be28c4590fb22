/*
 * Checks the exact texts by which an offer's configuration is reported as invalid, where an empty
 * text means valid. The tests build metadata, list it as a new offer and read back its validation
 * info, which joins the findings of several validators with " , ". Checks of tiers come first,
 * then those of template and prize, then assets and prerequisites. The settings of the substitute
 * services are changed between calls to bring out one message at a time. A last test covers the
 * questions asked about reward lists.
 */
#include "tests/liveops/offers/OffersFixture.h"

#include <gtest/gtest.h>

namespace OfferValidationTest {

namespace {

using namespace OffersTesting;

class OfferValidationTest : public OffersFixture {
protected:
    // Lists the metadata under a fresh id (v1, v2 and so on) each time, so one case never reads
    // another's offer. Earlier offers stay listed, which matters to checks that look at more than
    // one offer.
    std::string Validate(const std::string& metaData) {
        ListOffer("v" + std::to_string(++count_), metaData, clock->now - 10, clock->now + 3600);
        return Offer("v" + std::to_string(count_))->GetValidationInfo();
    }

private:
    int count_ = 0;
};

// The cases run from one fault per tier to several. A coin price of 0 is accepted and only a
// negative one is refused, while a reward amount must be above zero.
TEST_F(OfferValidationTest, SubOfferTextsInTheirOrder) {
    const std::string noRewards = "[]";
    struct Case {
        std::string tier;
        std::string text;
    };
    // The tier's id is part of the text, so an empty id leaves two spaces before the equals sign
    // in the second row. That row also fixes the order: rewards before the missing id.
    const std::vector<Case> cases = {
        {Tier("ok", 1, "0"), ""},
        {Tier("", 1, "100", noRewards), "SubOffer #0  = No rewards , No AnalyticId defined for offer"},
        {Tier("neg", 1, "-1"), "SubOffer #0 neg = Coin price should not be negative"},
        {Tier("twice", 2, "", R"([{"Type": "Coin", "Amount": 1}, {"Type": "Coin", "Amount": 2}])"),
         "SubOffer #0 twice = Only one entry pr reward type is allowed"},
        {Tier("zero", 2, "", R"([{"Type": "Coin", "Amount": 0}])"),
         "SubOffer #0 zero = Amount should be greater than zero"},
        {Tier("unknown", 0, "no_such_pack"), "SubOffer #0 unknown = Invalid iapIdentifier"},
        {Tier("noprice", 0, ""), "SubOffer #0 noprice = Price is null"},
        {Tier("known", 0, "gems_big"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Validate(Meta("OneOffer", {c.tier})), c.text) << c.tier;
    // Three equal ids give two messages: the first use is accepted and each repeat is reported.
    EXPECT_EQ(Validate(Meta("ThreeOffers", {Tier("same", 2), Tier("same", 2), Tier("same", 2)})),
              "Duplicated AnalyticId=(same) , Duplicated AnalyticId=(same)");
}

// Each message needs the earlier checks to pass, so the pool and the prize service are set up step
// by step. Those settings stay in force for the rest of the test.
TEST_F(OfferValidationTest, TemplateAndFinalPrizeTexts) {
    EXPECT_EQ(Validate(Meta("FourOffers", {Tier("a", 2)})), "Not supported template=(FourOffers)");
    EXPECT_EQ(Validate(Meta("ThreeOffers", {Tier("a", 2), Tier("b", 2)})),
              "Wrong number of offers configured. Expected=(3); Configured=(2)");
    // Puts a list of pool entries into the template part of the metadata.
    const auto prize = [](const std::string& pool) {
        return R"("template": {"prize": {"finalPrizes": [)" + pool + "]}}";
    };
    EXPECT_EQ(Validate(Meta("OneOfferPlusPrize", {Tier("a", 2)})),
              "No prize configured for template with final prize. Template=(OneOfferPlusPrize)");
    // With a limit of one showing, a, b and c are all used up by the counts below, which leaves
    // the pool without a prize.
    offersConfig->MaxPrizeShownCount = 1;
    // "gone" and "far" are known too, so their later failures come from being unlocked or lacking
    // an asset and not from being unknown.
    prizes->known = {"a", "b", "c", "gone", "far"};
    TypeData()->PrizesShown = std::vector<PrizeShown>{{"a", 1}, {"b", 1}, {"c", 1}};
    EXPECT_EQ(Validate(Meta("OneOfferPlusPrize", {Tier("a", 2)},
                            prize(R"({"identifier": "a"}, {"identifier": "b"}, {"identifier": "c"})"))),
              "No prize available in pool for template. Template=(OneOfferPlusPrize)");
    prizes->unlocked = {"gone"};
    EXPECT_EQ(Validate(Meta("OneOfferPlusPrize", {Tier("a", 2)}, prize(R"({"identifier": "gone"})"))),
              "Final prize is already unlocked. Prize=(gone)");
    prizes->missingAssets = {"far"};
    EXPECT_EQ(Validate(Meta("OneOfferPlusPrize", {Tier("a", 2)}, prize(R"({"identifier": "far"})"))),
              "No prize asset far available");
}

// Makes five checks fail at once to show that they are all reported and in which order. The
// dependencies are then put right one by one and the text shrinks to nothing.
TEST_F(OfferValidationTest, ValidatorsAreJoinedInRegistrationOrder) {
    assets->available = false;
    urlCache->sizes.clear();
    // This offer is never validated itself. It is listed only so that its unresolved image affects
    // the others.
    ListOffer("pictured",
              OneCoinTier(R"("template": {"noPrize": {"textureURL": "https://cdn.example/bg.png"}})"),
              clock->now - 10, clock->now + 3600);
    EXPECT_EQ(Validate(Meta("ThreeOffers", {Tier("", 1, "-5")})),
              "SubOffer #0  = Coin price should not be negative , No AnalyticId defined for offer , "
              "Wrong number of offers configured. Expected=(3); Configured=(1) , Assets not downloaded , "
              "Prerequisites Not Resolved");
    // One offer's missing image holds back every offer; once cached, both pass.
    assets->available = true;
    EXPECT_EQ(Validate(OneCoinTier()), "Prerequisites Not Resolved");
    prerequisites->resolved.insert("https://cdn.example/bg.png");
    EXPECT_EQ(Validate(OneCoinTier()), "");
    // The three validations above share one prerequisite provider; they don't add one per call.
    EXPECT_EQ(prerequisites->providers.size(), 1u);
}

TEST_F(OfferValidationTest, RewardInformation) {
    auto& info = *Offers().rewardInformationProvider;
    const std::vector<OfferReward> rewards = {
        {std::string("Coin"), 5}, {std::string("BoosterBomb"), 1}, {std::string("Life"), 2}};
    EXPECT_TRUE(info.AnyCoinItem(rewards));
    EXPECT_TRUE(info.AnyBoosterItems(rewards));
    EXPECT_FALSE(info.AnyBoosterItems({rewards[2]}));
    // Counts entries, not amounts: the bomb (1) and the life (2) make 2, where a sum would give 3.
    EXPECT_EQ(info.GetAmountOfNonCoinsItems(rewards), 2);
    // Even an item type that nothing else mentions counts as supported.
    EXPECT_TRUE(info.IsItemSupported({std::string("Anything|At.All"), 1}));
    EXPECT_FALSE(info.AnyFeatureSpecificItem(rewards));
}

} // namespace

} // namespace OfferValidationTest
