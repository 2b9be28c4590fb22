/*
 * Checks how reward rules become unlocked item amounts, how a sequence walks its rules, and which
 * conditions decide whether a placement is offered. The reward tests build rules directly and
 * unlock them, passing selection data where the rule needs a choice. The availability tests place
 * rule data in a fake configuration, adjust its limits, and ask the service for a sequence, where
 * null means no offer. The fake random source counts its draws, which lets those tests prove that
 * an earlier check ended the decision.
 */
#include "economy/ads/rewarded/AdRewards.h"

#include "base/random/EngineRandomState.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "platform/system/Exceptions.h"
#include "tests/economy/ads/rewarded/RewardedAdsTestSupport.h"

#include <gtest/gtest.h>

namespace AdRewardsTest {

namespace {

using namespace RewardedAdsTestSupport;

// Builds expected values in the "Ads" category, the one unlocked rewards carry; the id prints as
// "Ads|Coin".
GameItemAmount Ads(const std::string& item, std::int32_t amount) {
    return {GameItemId("Ads", item), amount};
}

// A simple rule with an empty list still counts as one term, while one without a list has length
// 0. The random rule differs: an empty list gives 0 there.
TEST(AdRewardsTest, RuleLengthsFollowTheirLists) {
    SimplePlacementRewards noList;
    EXPECT_EQ(noList.SequenceLength(), 0);
    EXPECT_EQ(Simple({})->SequenceLength(), 1);
    RandomRewardPlacementRewards emptyRandom;
    emptyRandom.Rewards.emplace();
    EXPECT_EQ(emptyRandom.SequenceLength(), 0);
    SelectedRewardPlacementRewards selected;
    selected.Rewards = std::vector<AdRewardData>{Reward("Coin", 1)};
    EXPECT_EQ(selected.SequenceLength(), 1);
    ConsecutivePlacementRewards noTerms;
    EXPECT_EQ(noTerms.SequenceLength(), 0);
    // Length counts terms and not rewards, so three simple rules with nothing to give still make
    // 3.
    EXPECT_EQ(Consecutive({Simple({}), Simple({}), Simple({})})->SequenceLength(), 3);
}

TEST(AdRewardsTest, SimpleRuleUnlocksEverythingAsAdsItems) {
    AdRewards rewards(Simple({Reward("Coin", 20), Reward("Life", 1)}));
    EXPECT_FALSE(rewards.DidUnlockRewards());
    rewards.UnlockReward(nullptr);
    ASSERT_TRUE(rewards.DidUnlockRewards());
    EXPECT_EQ(*rewards.UnlockedRewards(), (GameItemAmounts{Ads("Coin", 20), Ads("Life", 1)}));
    EXPECT_EQ((*rewards.UnlockedRewards())[0].Id.ToString(), "Ads|Coin");
    rewards.ClearUnlockedRewards();
    EXPECT_FALSE(rewards.DidUnlockRewards());

    // Having unlocked an empty list is different from not having unlocked: DidUnlockRewards turns
    // true although there is nothing to hand out.
    AdRewards empty(Simple({}));
    empty.UnlockReward(nullptr);
    EXPECT_TRUE(empty.DidUnlockRewards());
    EXPECT_TRUE(empty.UnlockedRewards()->empty());
}

TEST(AdRewardsTest, RandomRuleDrawsByWeightFromTheGlobalSource) {
    auto rule = std::make_shared<RandomRewardPlacementRewards>();
    rule->Rewards = std::vector<WeightedAdRewardData>{{"Coin", 10, 3}, {"Life", 1, 1}};
    AdRewards rewards(rule);
    // A fixed seed for the engine's global random state makes the 4000 draws repeatable from run
    // to run.
    Random::InitEngineRandomState(49);
    int coins = 0;
    for (int i = 0; i < 4000; ++i) {
        rewards.UnlockReward(nullptr);
        // The size stays 1 through the loop because a new unlock replaces the previous result
        // instead of adding to it.
        ASSERT_EQ(rewards.UnlockedRewards()->size(), 1u);
        if ((*rewards.UnlockedRewards())[0] == Ads("Coin", 10)) ++coins;
    }
    // Weights 3 and 1 give Coin a share of 3/4. With 4000 draws the standard error is about 0.007,
    // so a tolerance of 0.03 leaves more than four of them.
    EXPECT_NEAR(coins / 4000.0, 0.75, 0.03);

    AdRewards nothing(std::make_shared<RandomRewardPlacementRewards>());
    nothing.UnlockReward(nullptr);
    EXPECT_TRUE(nothing.UnlockedRewards()->empty());

    // With all weights zero there is no share to draw by, and the first entry is expected on each
    // of the 20 tries.
    auto zero = std::make_shared<RandomRewardPlacementRewards>();
    zero->Rewards = std::vector<WeightedAdRewardData>{{"Coin", 1, 0}, {"Life", 2, 0}};
    AdRewards first(zero);
    for (int i = 0; i < 20; ++i) {
        first.UnlockReward(nullptr);
        EXPECT_EQ(*first.UnlockedRewards(), GameItemAmounts{Ads("Coin", 1)});
    }
}

TEST(AdRewardsTest, SelectedRuleUnlocksOnlyTheChosenOption) {
    auto rule = std::make_shared<SelectedRewardPlacementRewards>();
    rule->Rewards = std::vector<AdRewardData>{Reward("Coin", 5), Reward("Life", 1)};
    AdRewards rewards(rule);
    // This rule needs a choice: with null selection data it unlocks nothing, whereas the simple
    // rule ignores the argument.
    rewards.UnlockReward(nullptr);
    EXPECT_FALSE(rewards.DidUnlockRewards());
    // Two options have indices 0 and 1, so 2 is the first one past the end. It is refused without
    // an exception and leaves the rewards locked.
    SelectedRewardPlacementRewards::SelectionData outOfRange(2);
    rewards.UnlockReward(&outOfRange);
    EXPECT_FALSE(rewards.DidUnlockRewards());
    SelectedRewardPlacementRewards::SelectionData second(1);
    rewards.UnlockReward(&second);
    EXPECT_EQ(*rewards.UnlockedRewards(), GameItemAmounts{Ads("Life", 1)});
    // Possible rewards list both options, whichever was chosen.
    EXPECT_EQ(rewards.PossibleRewards(), (GameItemAmounts{Ads("Coin", 5), Ads("Life", 1)}));
}

TEST(AdRewardsTest, ConsecutiveSequenceWalksItsTermsAndKeepsWhatTheyUnlocked) {
    RewardedVideoAdsSequence sequence(
        Consecutive({Simple({Reward("Coin", 1)}), Simple({Reward("Coin", 2)}), Simple({Reward("Life", 1)})}));
    EXPECT_EQ(sequence.SequenceLength(), 3);
    // Terms are numbered from 1, not 0.
    EXPECT_EQ(sequence.CurrentSequenceTerm(), 1);
    auto first = sequence.GetRewardsForNextAd();
    // Asking again without stepping returns the same object, so rewards unlocked through one
    // pointer are visible through the other.
    EXPECT_EQ(first, sequence.GetRewardsForNextAd());
    first->UnlockReward(nullptr);
    sequence.StepToNextTerm();
    auto second = sequence.GetRewardsForNextAd();
    EXPECT_EQ(second->PossibleRewards(), GameItemAmounts{Ads("Coin", 2)});
    sequence.StepToNextTerm();
    // The previous step moved from term 2 to term 3; this one moves past the end, after which the
    // sequence is complete and hands out null.
    sequence.StepToNextTerm();
    EXPECT_TRUE(sequence.CompletedSequence());
    EXPECT_EQ(sequence.GetRewardsForNextAd(), nullptr);

    auto all = sequence.GetRewardsForAllTerms();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(all[1], second);
    // Stepping does not unlock. Only the first term was unlocked before moving on, so Coin 1 is
    // collected and the amounts of terms two and three are absent.
    EXPECT_EQ(CollectUnlockedRewards(sequence), GameItemAmounts{Ads("Coin", 1)});

    RewardedVideoAdsSequence empty(std::make_shared<SimplePlacementRewards>());
    EXPECT_TRUE(empty.CompletedSequence());
}

// ---- availability ---------------------------------------------------------------------------

class AvailabilityTest : public ::testing::Test {
protected:
    // Replaces whatever was placed under the context and returns the same data object the
    // configuration holds, so limits set on the result take effect on the next query.
    std::shared_ptr<RewardedVideoAdsContextSequencesData> Offer(const std::string& context = "Aftermath") {
        auto data = Sequences(Simple({Reward("Coin", 10)}));
        world.configuration->Place(context, data);
        return data;
    }
    // Asking can have a side effect: with a chance below 100 the query takes a draw from the
    // random source.
    bool Offers(const std::string& context = "Aftermath") {
        return world.availability->GetAvailableRewardedAdsSequence(context) != nullptr;
    }
    AdsWorld world;
};

TEST_F(AvailabilityTest, PlacementMustBeActiveWithARuleOfLength) {
    EXPECT_FALSE(Offers());
    Offer();
    EXPECT_TRUE(Offers());
    world.configuration->placements["Aftermath"]->IsActive = false;
    EXPECT_FALSE(Offers());
    world.configuration->Place("Aftermath", Sequences(nullptr));
    EXPECT_FALSE(Offers());
    world.configuration->Place("Aftermath", Sequences(std::make_shared<SimplePlacementRewards>()));
    EXPECT_FALSE(Offers());
    // Covers the successful offer as well: with its chance left at the default, a placement is
    // offered without a draw.
    EXPECT_EQ(world.random->draws, 0);
}

TEST_F(AvailabilityTest, AttemptsBeforeShowing) {
    Offer()->RequiredAttemptsBeforeShowing = 2;
    world.attempts->attempts = 1;
    EXPECT_FALSE(Offers());
    // The threshold is inclusive: with 2 required, 1 attempt is too few and 2 is enough.
    world.attempts->attempts = 2;
    EXPECT_TRUE(Offers());
}

TEST_F(AvailabilityTest, PresentationsPerAttemptCountUnderTheSessionId) {
    Offer()->TimesAllowedPerLevelAttempt = 1;
    world.session->sessionId = "s1";
    EXPECT_TRUE(Offers());
    world.events->InvokeAdPresented("Aftermath");
    EXPECT_FALSE(Offers());
    EXPECT_TRUE(Offers("Other") == false);
    // Counts are kept per session id, so a new id starts from zero and the limit of 1 is open
    // again, while the presentation stays recorded under "s1".
    world.session->sessionId = "s2";
    EXPECT_TRUE(Offers());
    EXPECT_EQ(world.counts->SessionPresentationCount("Aftermath", "s1"), 1);
    EXPECT_EQ(world.counts->SessionPresentationCount("Aftermath", ""), 0);
}

TEST_F(AvailabilityTest, ChanceIsDrawnOnlyBelowAHundred) {
    struct Case {
        std::int32_t chance;
        std::int32_t draw;
        bool offers;
        int draws;
    };
    // The offer stands when the draw is strictly below the chance: 29 < 30 passes, 30 < 30 does
    // not. From 100 upwards no draw is taken, so a draw of 99 has no influence. A chance of 0
    // still costs one draw and then fails, since 0 < 0 is false.
    for (const Case& c : {Case{100, 99, true, 0}, Case{150, 99, true, 0}, Case{0, 0, false, 1},
                          Case{30, 29, true, 1}, Case{30, 30, false, 1}, Case{99, 98, true, 1}}) {
        world.random->draws = 0;
        world.random->next = c.draw;
        Offer()->RandomChanceToShow = c.chance;
        EXPECT_EQ(Offers(), c.offers) << c.chance << " drawing " << c.draw;
        EXPECT_EQ(world.random->draws, c.draws) << c.chance;
    }
}

TEST_F(AvailabilityTest, FailingRequirementGivesADummyBeforeAnyCheck) {
    class Never final : public IRewardedVideoAdsSessionRequirement {
    public:
        bool MeetsRequirements(const std::string& context, const IRewardedVideoAdsSessionReader&) override {
            return context != "Aftermath";
        }
    };
    // A chance of 50 would force a draw in the availability check, so the zero draws below prove
    // that the requirement was consulted first.
    Offer()->RandomChanceToShow = 50;
    auto never = std::make_shared<Never>();
    world.requirements->Register(never);
    auto controller = world.factory->Create("Aftermath");
    // The dummy is a usable controller, not null: its context is empty and its sequence already
    // completed, so callers can query it without a special case.
    EXPECT_EQ(controller->GetAdsContext(), "");
    EXPECT_TRUE(controller->GetAdsSequence()->CompletedSequence());
    EXPECT_EQ(world.random->draws, 0);
    try {
        world.requirements->Register(never);
        FAIL() << "registered twice";
    } catch (const System::Exception& error) {
        // The message ends in the requirement's class name, so renaming the local class changes
        // the expected text.
        EXPECT_STREQ(error.what(), "Already registered requirementNever");
    }
}

TEST_F(AvailabilityTest, ContextStringsAndTheFirstAdFollowConfigurationChanges) {
    auto adConfig = std::make_shared<Ads::Configuration::AdConfiguration>();
    class Getter final : public Configuration::IConfigGetter<Ads::Configuration::AdConfiguration> {
    public:
        explicit Getter(std::shared_ptr<Ads::Configuration::AdConfiguration> c) : config(std::move(c)) {}
        std::shared_ptr<Ads::Configuration::AdConfiguration> Get() override { return config; }
        std::shared_ptr<Ads::Configuration::AdConfiguration> config;
    };
    // "LevelStart" is listed twice on purpose of the check: the result must hold it once, in order
    // of first appearance.
    for (const char* context : {"LevelStart", "Aftermath", "LevelStart"}) {
        RewardedVideoContextConfiguration placement;
        placement.RewardedVideoContext = context;
        adConfig->RewardedVideoContextConfiguration->push_back(placement);
    }
    auto strings = std::make_shared<RewardedVideoRewardedVideoAdsContextStrings>(
        std::make_shared<Getter>(adConfig), world.configuration);
    auto availability = std::make_shared<AvailableRewardedVideoAdsService>(
        world.configuration, world.counts, world.session, world.attempts, strings, world.random);
    // Built before the change signal is raised, because it reacts to that signal: one load has
    // started afterwards.
    CacheInitialRewardedVideoAd cache(world.presenter, world.configuration, availability);
    // The configuration already has entries, but the strings are gathered when the change signal
    // arrives, not on construction.
    EXPECT_TRUE(strings->GetContextStrings().empty());

    // Custom data of another kind still counts as an offered placement for the first ad.
    class OtherData final : public Ads::Configuration::RewardedVideoContextConfigurationCustomData {};
    world.configuration->Place("Aftermath", std::make_shared<OtherData>());
    world.configuration->changed.Raise();
    EXPECT_EQ(strings->GetContextStrings(), (std::vector<std::string>{"LevelStart", "Aftermath"}));
    EXPECT_EQ(world.mediation->LoadsStarted(), 1);
    // The two questions differ: the placement triggered a first load, yet it yields no sequence
    // because its custom data is not of the sequence kind.
    EXPECT_EQ(availability->GetAvailableRewardedAdsSequence("Aftermath"), nullptr);

    world.configuration->placements["Aftermath"]->IsActive = false;
    world.configuration->changed.Raise();
    EXPECT_FALSE(availability->HasAvailableSequenceForAnyContext());
}

} // namespace

} // namespace AdRewardsTest
