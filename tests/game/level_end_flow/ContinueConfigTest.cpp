/*
 * Exercises how the price and reward of continuing a failed level are looked up and how the price
 * climbs. A shared retriever reads the current configuration, the cost and reward getters pick an
 * entry by reason, and the cost entry turns an index into a price. That index comes from a count
 * driven by session events, which must be raised in play order: attempt started, then continues. A
 * last test runs the view data gatherer on mocks.
 */
#include "game/level_end_flow/ContinueConfig.h"

#include "game/level_end_flow/ContinueFlow.h"
#include "game/level_end_flow/ContinueServices.h"
#include "game/level_end_flow/LevelEndFlowMocks.h"
#include "levels/abstractions/LevelSession.h"
#include "tests/support/economy/EconomyWorld.h"

#include <gtest/gtest.h>
#include <limits>

namespace ContinueConfigTest {

using namespace Client::LevelEndFlow;

// The position in the list is the continue index, so {900, 1900} charges 900 for the first
// continue and 1900 for the second.
std::shared_ptr<TieredOutOfMovesContinueCostData> Tiers(std::vector<std::int32_t> prices) {
    auto cost = std::make_shared<TieredOutOfMovesContinueCostData>();
    for (std::int32_t price : prices)
        cost->CostTiers.push_back({price});
    return cost;
}

TEST(ContinueConfig, TheLadderIsClampedAtBothEndsAndEmptyIsFree) {
    struct Case {
        std::vector<std::int32_t> prices;
        std::int32_t index;
        std::int32_t cost;
    };
    // Indexes below zero use the first tier and those past the end use the last: with three tiers,
    // 7 becomes 2 and costs 2900. The largest int guards against arithmetic on the index that
    // would overflow. An empty ladder has no tier to clamp to and costs 0.
    const Case cases[] = {
        {{900, 1900, 2900}, 0, 900},
        {{900, 1900, 2900}, 1, 1900},
        {{900, 1900, 2900}, 2, 2900},
        {{900, 1900, 2900}, 3, 2900},
        {{900, 1900, 2900}, 7, 2900},
        {{900, 1900, 2900}, -1, 900},
        {{900, 1900, 2900}, std::numeric_limits<std::int32_t>::max(), 2900},
        {{500}, 0, 500},
        {{500}, 4, 500},
        {{}, 0, 0},
        {{}, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tiers(c.prices)->GetCost(c.index), c.cost)
            << c.prices.size() << " tiers, index " << c.index;
}

class ContinueLookupTest : public ::testing::Test {
protected:
    // Replaces the whole configuration; the getters below hold the retriever and not a config, so
    // their next lookup sees the new one.
    void Use(std::shared_ptr<ContinueConfig> config) { configuration->Set(std::move(config)); }

    // Each of these members is built from an earlier one, so configuration, retriever and the two
    // getters must stay in this order.
    std::shared_ptr<TestSupport::FakeConfiguration> configuration =
        std::make_shared<TestSupport::FakeConfiguration>();
    std::shared_ptr<ContinueConfigRetriever> retriever =
        std::make_shared<ContinueConfigRetriever>(configuration, nullptr);
    ContinueCostDataGetter costs{retriever};
    ContinueRewardDataGetter rewards{retriever};
};

TEST_F(ContinueLookupTest, EmptyOrUnmatchedConfigurationsRaiseTheirFixedMessages) {
    // Turns a lookup into its error text so that the wording can be compared. Another exception
    // type is not caught and fails the test, and a lookup that succeeds gives "no error".
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const System::InvalidOperationException& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const std::string reason = AskForContinueReasonsConstants::DEFAULT;
    // Use has not been called yet, so these two lookups run with no continue data set, which has a
    // different message from a reason that finds no match.
    EXPECT_EQ(message([&] { costs.GetForReason(reason); }),
              "No Continue Cost data has been set in configuration.");
    EXPECT_EQ(message([&] { rewards.GetForReason(reason); }),
              "No Continue Reward data has been set in configuration.");

    auto config = std::make_shared<ContinueConfig>();
    config->ContinueCost.push_back(nullptr); // an entry of an unknown "_type_"
    config->ContinueCost.push_back(Tiers({100}));
    config->ContinueReward.push_back(std::make_shared<DefaultOutOfMovesContinueRewardData>());
    Use(config);
    EXPECT_EQ(costs.GetForReason(reason)->GetCost(0), 100) << "entries of no variant are passed over";
    // The reason is matched exactly, case included.
    EXPECT_EQ(message([&] { costs.GetForReason("you ran out of moves!"); }),
              "Couldn't find Continue Cost data for you ran out of moves!");
    // The missing exclamation mark is enough to make the reason a different one.
    EXPECT_EQ(message([&] { rewards.GetForReason("You ran out of moves"); }),
              "Couldn't find Continue Reward data for You ran out of moves");
}

TEST_F(ContinueLookupTest, TheFirstEntryWinsAndAnUpdateAppliesToTheNextLookup) {
    auto config = std::make_shared<ContinueConfig>();
    // Both ladders fit the same reason. Index 1 tells them apart: the first gives 200, while the
    // second would clamp to 999.
    config->ContinueCost = {Tiers({100, 200}), Tiers({999})};
    auto reward = std::make_shared<DefaultOutOfMovesContinueRewardData>();
    auto second = std::make_shared<DefaultOutOfMovesContinueRewardData>();
    // Differs from the default of 5, so the reward check below shows which entry was chosen.
    second->MovesToAdd = 9;
    config->ContinueReward = {reward, second};
    Use(config);
    const std::string reason = AskForContinueReasonsConstants::DEFAULT;
    EXPECT_EQ(costs.GetForReason(reason)->GetCost(1), 200);
    EXPECT_EQ(rewards.GetForReason(reason)->GetMovesToAdd(), 5) << "the default moves";

    // Copying the config keeps the rewards and lets the costs be replaced without altering the
    // object already in use. Index 1 is then past the end of the single tier and clamps to 50.
    auto updated = std::make_shared<ContinueConfig>(*config);
    updated->ContinueCost = {Tiers({50})};
    Use(updated);
    EXPECT_EQ(costs.GetForReason(reason)->GetCost(1), 50);
}

TEST_F(ContinueLookupTest, ThePriceIndexIsTheContinuesOfTheCurrentAttempt) {
    auto config = std::make_shared<ContinueConfig>();
    config->ContinueCost = {Tiers({900, 1900, 2900})};
    Use(config);
    auto events = std::make_shared<KorvaneModules::LevelAbstractions::LevelSessionEvents>();
    auto count = std::make_shared<ContinueCountState>(events);
    auto reason = std::make_shared<AskForContinueReasonState>();
    // The retriever joins three parts: the count gives the index, the reason selects the entry,
    // and the getter reads the configuration. The test keeps count and reason so it can change
    // them from outside.
    ContinueCostRetriever price(count, reason, std::make_shared<ContinueCostDataGetter>(retriever));

    events->InvokeAttemptStarted(nullptr);
    // The first price is taken before any continue, at count 0. Four continues then move the count
    // to 4, and the counts 2, 3 and 4 all give the last tier, 2900.
    std::vector<std::int32_t> prices{price.GetContinueCost()};
    for (int i = 0; i < 4; ++i) {
        events->InvokeContinue(nullptr);
        prices.push_back(price.GetContinueCost());
    }
    EXPECT_EQ(prices, (std::vector<std::int32_t>{900, 1900, 2900, 2900, 2900}));
    EXPECT_EQ(count->GetContinueCount(), 4);
    events->InvokeAttemptStarted(nullptr); // a retry
    EXPECT_EQ(count->GetContinueCount(), 0);
    EXPECT_EQ(price.GetContinueCost(), 900);

    // The ladder in use does not match this reason, so the price lookup throws instead of falling
    // back to another entry. Clear brings the default reason back.
    reason->SetReason("Another reason");
    EXPECT_THROW(price.GetContinueCost(), System::InvalidOperationException);
    reason->Clear();
    EXPECT_EQ(reason->GetReason(), "You ran out of moves!");
}

} // namespace ContinueConfigTest

namespace ContinueConfigTest {

TEST(ContinuePreview, TheMocksFillTheViewsWithFixedData) {
    auto reason = std::make_shared<AskForContinueReasonState>();
    ContinueViewDataGatherer gatherer(
        std::make_shared<ContinueCostRetriever>(std::make_shared<ContinueCountReaderMock>(), reason,
                                                std::make_shared<ContinueCostDataGetterMock>()),
        std::make_shared<ContinueRewardDataGetterMock>(), reason, std::make_shared<ShopMock>());
    // The reason is set after the gatherer is built, and Get still reports it because both hold
    // the same state object. The mocked cost lookup also accepts this made-up reason, where the
    // configured one above would throw.
    reason->SetReason("Any reason");
    const ContinueViewData data = gatherer.Get();
    EXPECT_EQ(data.CoinBalance, 1000);
    EXPECT_EQ(data.ContinueCost, 100);
    EXPECT_EQ(data.MovesToAdd, 5);
    EXPECT_EQ(data.ContinueReason, "Any reason");
}

} // namespace ContinueConfigTest
