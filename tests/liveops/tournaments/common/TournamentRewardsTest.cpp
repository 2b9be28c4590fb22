// League tiers, rank rewards, the eligibility latch and the claimers, over records made here.
#include "liveops/tournaments/common/TournamentRewards.h"

#include "liveops/tournaments/common/TournamentCommonSystemComposer.h"
#include "liveops/tournaments/common/TournamentLeagueOutcome.h"
#include "liveops/tournaments/common/TournamentLeagueTiers.h"
#include "liveops/tournaments/common/TournamentRewardClaims.h"
#include "liveops/tournaments/common/TournamentRewardEligibility.h"
#include "liveops/tournaments/common/TournamentRewardRecords.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>

namespace TournamentRewardsTest {

namespace {

using namespace KorvaneModules::TournamentCommon;
namespace FM = KorvaneModules::FeatureManager;
namespace Purchasing = KorvaneModules::Purchasing;
using KorvaneModules::TournamentCloud::PresentResponseResult;

TournamentReward Reward(const std::string& id, std::int32_t amount) {
    return {id, amount};
}
// Both ends are inclusive: a range of 1 to 2 pays rank 2 as well.
TournamentRankReward Range(std::int32_t min, std::int32_t max, RewardList rewards) {
    return {min, max, rewards};
}
// Lower ranks are better, so promotion covers the ranks up to its threshold and demotion those
// from its threshold on. With 10 and 41, rank 10 goes up, 11 to 40 stay and 41 goes down.
TournamentLeagueTierConfig Tier(std::int32_t promote, std::int32_t demote, RankRewardList ranges = {}) {
    return {std::nullopt, promote, demote, ranges};
}

// One set of overrides serves both the configuration's and the meta data's interface. An unset
// list gives a null pointer and an empty one gives a pointer to no entries; the code under test
// meets both.
struct TiersRecord final : ITournamentWithLeagueTiersConfig, ITournamentWithLeagueTiersMetaData {
    const TierList* Tiers() const override { return tiers ? &*tiers : nullptr; }
    const RewardList* DefaultRewards() const override { return defaults ? &*defaults : nullptr; }
    std::optional<TierList> tiers;
    std::optional<RewardList> defaults;
};

// Used as configuration and as meta data alike. As in TiersRecord, an unset list reads as null and
// stays distinct from an empty one.
struct RankRecord final : ITournamentWithRankRewards {
    const RankRewardList* RankRewards() const override { return ranges ? &*ranges : nullptr; }
    void SetRankRewards(std::optional<RankRewardList> value) override { ranges = std::move(value); }
    const RewardList* DefaultRewards() const override { return defaults ? &*defaults : nullptr; }
    void SetDefaultRewards(std::optional<RewardList> value) override { defaults = std::move(value); }
    std::optional<RankRewardList> ranges;
    std::optional<RewardList> defaults;
};

template <class T> struct Getter final : KorvaneModules::Configuration::IConfigGetter<T> {
    std::shared_ptr<T> Get() override { return value; }
    std::shared_ptr<T> value;
};

// The tests assign tier directly to set a starting point, which leaves sets untouched. What sets
// holds was therefore written by the code under test through SetTier, in order.
struct StoredTier final : ITierPersistedState {
    std::int32_t GetTier() override { return tier; }
    void SetTier(std::int32_t value) override { sets.push_back(tier = value); }
    std::int32_t tier = 0;
    std::vector<std::int32_t> sets;
};

// Gives null until a test supplies a record, so the configuration stands alone by default.
struct MetaProvider final : ITournamentLeagueTiersMetaDataProvider {
    std::shared_ptr<const ITournamentWithLeagueTiersMetaData> GetMetaData() override { return metaData; }
    std::shared_ptr<TiersRecord> metaData;
};

// A leaderboard that answers only the player's rank.
struct RankOnly final : ITournamentLeaderboard {
    explicit RankOnly(std::int32_t rank) : rank(rank) {}
    LeaderboardEntries& Entries() override { return entries; }
    void CalculateRanks() override {}
    void SortByScore() override {}
    // Ranks count from one and indexes from zero.
    std::int32_t GetUserIndex() const override { return rank - 1; }
    std::int32_t GetUserRank() const override { return rank; }
    std::int32_t GetUserScore() const override { return 0; }
    std::shared_ptr<TournamentLeaderboardEntry> GetEntryForType(EntryType) const override { return nullptr; }
    std::int32_t GetTotalScore() const override { return 0; }
    std::shared_ptr<ITournamentLeaderboard> Clone() const override {
        return std::make_shared<RankOnly>(rank);
    }
    std::int32_t rank;
    LeaderboardEntries entries;
};

// Getter and event source in one object, so that listeners and readers share the same current
// board.
struct Leaderboards final : ITournamentLeaderboardGetter, ILeaderboardUpdatedEvents {
    std::shared_ptr<ITournamentLeaderboard> Get() override { return current; }
    Engine::Signal<>& LeaderboardUpdated() override { return updated; }
    void Show(std::optional<std::int32_t> rank) {
        // The board is replaced before the signal is raised, so a listener that calls Get sees the
        // new one. An empty rank stands for having no leaderboard at all.
        current = rank ? std::make_shared<RankOnly>(*rank) : nullptr;
        updated.Raise();
    }
    std::shared_ptr<ITournamentLeaderboard> current;
    Engine::Signal<> updated;
};

class LeagueTiersTest : public ::testing::Test {
protected:
    // Tier 0 pays 300 for ranks 1 to 3, tier 1 pays 900 for rank 1 only, and tier 2 lists no
    // ranges. Other ranks fall to the default of 10. The configuration shares the record, so later
    // edits to it reach the tiers.
    LeagueTiersTest() {
        config->value = record;
        record->tiers = TierList{Tier(10, 41, {Range(1, 3, {Reward("Currency|Coins", 300)})}),
                                 Tier(10, 41, {Range(1, 1, {Reward("Currency|Coins", 900)})}), Tier(10, 41)};
        record->defaults = RewardList{Reward("Currency|Coins", 10)};
    }
    std::shared_ptr<TiersRecord> record = std::make_shared<TiersRecord>();
    std::shared_ptr<Getter<ITournamentWithLeagueTiersConfig>> config =
        std::make_shared<Getter<ITournamentWithLeagueTiersConfig>>();
    std::shared_ptr<StoredTier> stored = std::make_shared<StoredTier>();
    std::shared_ptr<MetaProvider> meta = std::make_shared<MetaProvider>();
    // Declared last because members are initialised in declaration order and this one takes the
    // three above it. The constructor's body fills in the configuration only afterwards, so the
    // tiers must read it when asked, not while being built.
    TournamentLeagueTiers tiers{config, stored, meta};
};

TEST_F(LeagueTiersTest, SegmentsOfEachTierPromoteFirstAndNeverPastTheEnds) {
    struct Case {
        std::int32_t tier, rank;
        LeagueSegment expected;
    };
    // The bottom tier has nowhere to fall, so rank 50 stays there, and the top tier has nowhere to
    // rise, so rank 1 stays. Stored tiers outside the list are clamped first: 7 behaves as 2 and
    // -3 as 0. Rank -1 promotes because the threshold is only an upper limit.
    const Case cases[] = {
        {0, 10, LeagueSegment::Promoted}, {0, 11, LeagueSegment::Remain},   {0, 41, LeagueSegment::Remain},
        {0, 50, LeagueSegment::Remain},   {0, -1, LeagueSegment::Promoted}, {1, 41, LeagueSegment::Demoted},
        {1, 40, LeagueSegment::Remain},   {1, 1, LeagueSegment::Promoted},  {2, 1, LeagueSegment::Remain},
        {2, 41, LeagueSegment::Demoted},  {7, 50, LeagueSegment::Demoted},  {-3, 1, LeagueSegment::Promoted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tier " + std::to_string(c.tier) + " rank " + std::to_string(c.rank));
        stored->tier = c.tier;
        EXPECT_EQ(tiers.GetSegmentForRank(c.rank), c.expected);
    }
    // A rank meeting both thresholds promotes.
    record->tiers = TierList{Tier(10, 41), Tier(20, 5), Tier(10, 41)};
    // Here promotion reaches down to rank 20 and demotion starts at 5, so rank 7 satisfies both.
    // The order of the two checks decides the result.
    stored->tier = 1;
    EXPECT_EQ(tiers.GetSegmentForRank(7), LeagueSegment::Promoted);
}

// Reading clamps the stored value without writing it back. Only a promotion or a demotion stores a
// tier.
TEST_F(LeagueTiersTest, TheStoredTierIsClampedAndMovesOneStepAtTheEnd) {
    stored->tier = 9;
    EXPECT_EQ(tiers.CurrentTier(), 2);
    EXPECT_EQ(tiers.NumberOfTiers(), 3);
    stored->tier = -4;
    EXPECT_EQ(tiers.CurrentTier(), 0);
    // The stored -4 counts as tier 0, and rank 3 promotes from there, so 1 is stored. Adding the
    // step to the raw value would have stored -3.
    tiers.ResolveTier(3);
    stored->tier = 1;
    // From tier 1, rank 20 lies between the thresholds and stores nothing, while rank 45 demotes
    // to 0. That is why sets ends with two entries for three calls.
    tiers.ResolveTier(20);
    tiers.ResolveTier(45);
    EXPECT_EQ(stored->sets, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(tiers.GetCurrentTierConfig()->ThresholdForPromotion, 10);
}

TEST_F(LeagueTiersTest, RewardsOfARankAndWhichDefaultsStand) {
    stored->tier = 1;
    // Tier 1 lists rank 1 alone, so rank 2 is already outside its ranges and falls to the
    // defaults.
    EXPECT_EQ(tiers.GetRewardsForTierRank(1).at(0).Amount, 900);
    EXPECT_EQ(tiers.GetRewardsForTierRank(2).at(0).Amount, 10) << "the configuration's defaults";

    // The meta data's tiers stand only when it lists some.
    meta->metaData = std::make_shared<TiersRecord>();
    meta->metaData->tiers = TierList();
    // An empty list in the meta data counts as not given, and the configuration's three tiers
    // remain.
    EXPECT_EQ(tiers.NumberOfTiers(), 3);
    meta->metaData->tiers = TierList{Tier(5, 30, {Range(1, 2, {Reward("Currency|Gems", 4)})}), Tier(5, 30)};
    stored->tier = 0;
    EXPECT_EQ(tiers.NumberOfTiers(), 2);
    // Rank 2 of tier 0 would earn coins under the configuration. The meta data's list replaces the
    // tiers whole; the two are not merged.
    EXPECT_EQ(tiers.GetRewardsForTierRank(2).at(0).Id, "Currency|Gems");

    // A present but empty default list of the meta data pays nothing here...
    meta->metaData->defaults = RewardList();
    EXPECT_TRUE(tiers.GetRewardsForTierRank(9).empty());
    // ...while rewards built from the same records keep the configuration's.
    auto rewards = TournamentRewards::CreateFromConfigWithTier(0, *config->value, meta->metaData.get());
    // Rank 9 is outside the range of 1 to 2, so a default must answer. This factory takes an empty
    // default list as not given, unlike GetRewardsForTierRank above.
    EXPECT_EQ(rewards->GetRankRewards(9).at(0).Amount, 10);
    EXPECT_EQ(rewards->GetRankRewards(1).at(0).Id, "Currency|Gems");
    // The tier index is clamped into the list in force.
    EXPECT_EQ(TournamentRewards::CreateFromConfigWithTier(-5, *config->value, nullptr)
                  ->GetRankRewards(1)
                  .at(0)
                  .Amount,
              300);
    // Index 8 is clamped to 2, the last tier. Without ranges there is no rank to report, and the
    // answer is 0.
    EXPECT_EQ(
        TournamentRewards::CreateFromConfigWithTier(8, *config->value, nullptr)->GetMaximumRankToGetReward(),
        0)
        << "the top tier lists no ranges";
}

TEST_F(LeagueTiersTest, AnEmptyTierListIsLoggedAndNeverIndexed) {
    TestSupport::LogCapture log;
    record->tiers = TierList();
    // A stored tier above zero makes the clamp matter: limiting it to the last index of an empty
    // list would give -1, and using it as it stands would read past the end.
    stored->tier = 2;
    EXPECT_EQ(tiers.CurrentTier(), 0);
    EXPECT_EQ(tiers.NumberOfTiers(), 0);
    EXPECT_EQ(tiers.GetSegmentForRank(1), LeagueSegment::Remain);
    EXPECT_FALSE(tiers.GetCurrentTierConfig().has_value());
    tiers.ResolveTier(1);
    // Resolving without tiers must leave the stored tier alone, so a configuration that arrives
    // empty does not cost the player a league.
    EXPECT_TRUE(stored->sets.empty());
    // The defaults do not depend on a tier, so they are paid even when there is none.
    EXPECT_EQ(tiers.GetRewardsForTierRank(1).at(0).Amount, 10);
    // Now the list is absent instead of empty, so Tiers returns null. The factory must accept
    // both.
    record->tiers.reset();
    EXPECT_EQ(
        TournamentRewards::CreateFromConfigWithTier(0, *config->value, nullptr)->GetMaximumRankToGetReward(),
        0);
    // Pins how many errors the whole sequence logs. A new log line, or one more tier lookup inside
    // a method called above, changes the count.
    EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 5);
    EXPECT_TRUE(log.Logged("no league tiers"));
}

TEST(TournamentRewardsTest, RangesAreSortedAndTheLowerStartWinsAnOverlap) {
    // Given out of order on purpose. Sorted by first rank they become 1 to 1, 5 to 15 and 11 to
    // 20, and the indexes below refer to that order.
    TournamentRewards rewards({Range(11, 20, {Reward("A|b", 2)}), Range(1, 1, {Reward("A|b", 9)}),
                               Range(5, 15, {Reward("A|b", 5)})},
                              {Reward("A|b", 1)});
    EXPECT_EQ(rewards.Ranges().at(0).MinimumRank, 1);
    // Rank 12 lies in both 5 to 15 and 11 to 20. The search stops at the first match in sorted
    // order, so it pays 5 and reports index 1.
    EXPECT_EQ(rewards.GetRankRewards(12).at(0).Amount, 5);
    EXPECT_EQ(rewards.GetRankRewardIndex(12), 1);
    // Rank 18 is past the end of the earlier range, so the later one pays although the two
    // overlap.
    EXPECT_EQ(rewards.GetRankRewards(18).at(0).Amount, 2);
    EXPECT_EQ(rewards.GetRankRewards(3).at(0).Amount, 1) << "default";
    // The largest 32-bit value stands for no range. Since better ranges have lower indexes, it
    // compares as worse than the listed ones, which -1 would not.
    EXPECT_EQ(rewards.GetRankRewardIndex(3), 2147483647);
    EXPECT_EQ(rewards.GetRankRewardIndex(-1), 2147483647);
    EXPECT_EQ(rewards.GetMaximumRankToGetReward(), 20);
    EXPECT_EQ(TournamentRewards({}, {}).GetMaximumRankToGetReward(), 0);
    // The maximum must come from the ranges themselves. A search starting at 0 would answer 0
    // here, which is reserved for having no ranges.
    EXPECT_EQ(TournamentRewards({Range(-9, -5, {})}, {}).GetMaximumRankToGetReward(), -5);
}

TEST(TournamentRewardsTest, TheMetaDataReplacesOnlyListsItGivesWithEntries) {
    RankRecord config, meta;
    config.ranges = RankRewardList{Range(1, 3, {Reward("A|b", 3)})};
    config.defaults = RewardList{Reward("A|b", 1)};
    // Ranges and defaults are decided separately: the empty ranges leave the configuration's 3 in
    // force, while the filled defaults replace 1 with 7.
    meta.ranges = RankRewardList();
    meta.defaults = RewardList{Reward("A|b", 7)};
    auto rewards = TournamentRewards::CreateFromConfigWithRankRewards(config, &meta);
    EXPECT_EQ(rewards->GetRankRewards(2).at(0).Amount, 3);
    EXPECT_EQ(rewards->GetRankRewards(9).at(0).Amount, 7);
    meta.ranges = RankRewardList{Range(1, 1, {Reward("A|b", 50)})};
    // The opposite mix. The meta data's range covers rank 1 only, and rank 2, which the
    // configuration's own range would pay 3, now gets the default of 1. The configuration's ranges
    // do not fill the gaps.
    meta.defaults.reset();
    rewards = TournamentRewards::CreateFromConfigWithRankRewards(config, &meta);
    EXPECT_EQ(rewards->GetRankRewards(1).at(0).Amount, 50);
    EXPECT_EQ(rewards->GetRankRewards(2).at(0).Amount, 1);
    EXPECT_EQ(
        TournamentRewards::CreateFromConfigWithRankRewards(config, nullptr)->GetMaximumRankToGetReward(), 3);
}

// An activation that reports an instance while `active`, over one custom-data record.
struct ActiveFlag final : FM::IFeatureActivation {
    std::string FeatureID() override { return active ? "f1" : ""; }
    void ActivateFeature() override {}
    void ActivateLocalFeature() override {}
    void DeactivateFeature() override {}
    bool ShouldActivateFeature() override { return false; }
    bool ShouldActivateLocalFeature(std::int32_t) override { return false; }
    bool ShouldDeactivateFeature() override { return false; }
    bool HasActiveFeature() override { return active; }
    std::int32_t GetSecondsLeft() override { return active ? 100 : -1; }
    bool FeatureEnabled() override { return true; }
    Engine::Signal<const FM::ActivatedFeatureInstanceData*>& FeatureActivated() override { return on; }
    Engine::Signal<const FM::ActivatedFeatureInstanceData*>& FeatureDeactivated() override { return off; }
    bool active = true;
    // Returned so that listeners can subscribe, but not raised in these tests; changing active
    // alone announces nothing.
    Engine::Signal<const FM::ActivatedFeatureInstanceData*> on, off;
};

// Hands out its record whether or not the activation reports an instance. Eligibility therefore
// has to ask the activation and cannot rely on a null record.
struct CustomData final : ITournamentFeatureInstanceCustomDataGetter {
    std::shared_ptr<TournamentFeatureInstanceCustomData> Get() override { return data; }
    std::shared_ptr<TournamentFeatureInstanceCustomData> data =
        std::make_shared<TournamentFeatureInstanceCustomData>();
};

struct CountingSettings final : TestSupport::UserSettingsStub {
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return nullptr; }
    void SaveLocalSettings() override { ++saves; }
    int saves = 0;
};

TEST(TournamentRewardEligibilityTest, APayingRankLatchesEligibilityForTheInstance) {
    auto settings = std::make_shared<CountingSettings>();
    auto activation = std::make_shared<ActiveFlag>();
    auto custom = std::make_shared<CustomData>();
    Leaderboards boards;
    // The board lives on the stack and is also passed by reference as the event source, so the
    // shared pointer must not delete it.
    auto getter = std::shared_ptr<ITournamentLeaderboardGetter>(&boards, [](auto*) {});
    auto rankRewards =
        std::make_shared<TournamentRewards>(RankRewardList{Range(1, 3, {Reward("A|b", 1)})}, RewardList());
    // Listens for leaderboard updates from its construction on: each Show below makes it check the
    // rank without a further call. The ranges pay ranks 1 to 3 and the defaults are empty, so
    // other ranks earn nothing.
    TournamentRewardEligibility eligibility(
        settings, activation, custom, std::make_shared<TournamentRewardGetter>(getter, rankRewards), boards);

    // An update without a leaderboard must pass without harm, and rank 8 is outside the paying
    // range.
    boards.Show(std::nullopt);
    boards.Show(8);
    EXPECT_FALSE(eligibility.GetWasEligibleForReward());
    // The first paying rank sets the flag in the instance's record and saves it.
    boards.Show(2);
    EXPECT_TRUE(custom->data->WasEligibleForReward);
    EXPECT_EQ(settings->saves, 1);
    boards.Show(9);
    boards.Show(1);
    EXPECT_TRUE(eligibility.GetWasEligibleForReward()) << "falling out of the paying ranks keeps it";
    EXPECT_EQ(settings->saves, 1) << "latched once";

    // The flag in the record is still true at this point, yet the answer is false because no
    // instance is active.
    activation->active = false;
    EXPECT_FALSE(eligibility.GetWasEligibleForReward());
    custom->data->WasEligibleForReward = false;
    // Cleared by hand first, so that a write would show. The setter checks for an instance before
    // it touches the record.
    eligibility.SetEligibleForReward();
    EXPECT_FALSE(custom->data->WasEligibleForReward) << "no instance, nothing set";

    // With defaults that pay, every rank pays.
    activation->active = true;
    // No update follows, so the check is called directly, with rank 1 from the last Show. There
    // are no ranges, and the stored flag is still false, so the paying default accounts for the
    // answer.
    TournamentRewardEligibility withDefaults(
        settings, activation, custom,
        std::make_shared<TournamentRewardGetter>(
            getter, std::make_shared<TournamentRewards>(RankRewardList(), RewardList{Reward("A|b", 1)})),
        boards);
    EXPECT_TRUE(withDefaults.CheckIfEligibleForReward());
}

struct RecordingShop final : Purchasing::IShop {
    // Notes each item as one line of id, amount and source category, so that a single comparison
    // covers what was given, in which order and on whose account.
    Purchasing::TransactionResult Give(const std::vector<KorvaneModules::GameItems::GameItemAmount>& items,
                                       const Purchasing::Context& context) override {
        // The id is turned back into text, the form in which the rewards are configured. This also
        // shows that it survived the parsing on the way to the shop.
        for (const auto& item : items)
            given.push_back(KorvaneModules::GameItems::GameItemIdSerializer::Serialize(item.Id) + " x" +
                            std::to_string(item.Amount) + " " + context.SourceCategory);
        return {};
    }
    Purchasing::TransactionResult Spend(const KorvaneModules::GameItems::GameItemAmount&,
                                        const Purchasing::Context&) override {
        return {};
    }
    std::int32_t GetAmount(const KorvaneModules::GameItems::GameItemId&) override { return 0; }
    Fibers::Routine
    Purchase(std::shared_ptr<const KorvaneModules::Purchasing::Purchase>, Purchasing::Context,
             std::shared_ptr<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>>) override {
        // The keyword makes this a coroutine that ends at once. The result object is left
        // untouched, so a caller waiting on it would find nothing.
        co_return;
    }
    std::vector<std::string> given;
};

// Two different item types, so that both the order and the separate amounts can be checked.
struct Participation final : IConfigWithParticipationRewards {
    const RewardList* ParticipationRewards() const override { return &rewards; }
    RewardList rewards{Reward("Currency|Coins", 25), Reward("Booster|Hammer", 1)};
};

TEST(TournamentParticipationRewardsTest, TheRewardsAreGivenInOrderThenMarkedSavedAndAnnounced) {
    auto shop = std::make_shared<RecordingShop>();
    auto settings = std::make_shared<CountingSettings>();
    auto custom = std::make_shared<CustomData>();
    auto config = std::make_shared<Getter<IConfigWithParticipationRewards>>();
    config->value = std::make_shared<Participation>();
    TournamentParticipationRewardsClaimer claimer(
        shop, settings, custom, std::make_shared<TournamentParticipationRewardsGetter>(config));
    int announced = 0;
    auto subscription = claimer.ParticipationRewardClaimed().Subscribe([&] { ++announced; });
    EXPECT_FALSE(claimer.HasClaimedParticipationRewards());
    // The caller's context must reach the shop unchanged: its category ends both lines recorded
    // there.
    Purchasing::Context context;
    context.SourceCategory = "tournament";
    claimer.ClaimParticipationRewards(context);
    EXPECT_EQ(shop->given,
              (std::vector<std::string>{"Currency|Coins x25 tournament", "Booster|Hammer x1 tournament"}));
    EXPECT_TRUE(claimer.HasClaimedParticipationRewards());
    // One save covers the whole claim, although two rewards were given.
    EXPECT_EQ(settings->saves, 1);
    EXPECT_EQ(announced, 1);

    // A fresh record has not been claimed. The claimer reaches it through the getter, so it needs
    // no rebuilding when the record is replaced.
    custom->data = std::make_shared<TournamentFeatureInstanceCustomData>();
    // Marking does the second half of a claim: it sets the flag and announces, but does not go to
    // the shop. The announcements rise to 2 while the items given stay at 2.
    claimer.SetParticipationRewardAsClaimed();
    EXPECT_EQ(shop->given.size(), 2u) << "marked without giving";
    EXPECT_TRUE(custom->data->HasClaimedParticipationRewards);
    EXPECT_EQ(announced, 2);
}

// Counts claims without guarding against repeats, so the guard tested below has to be in the
// claimer.
struct Progression final : ITournamentProgression {
    void ClaimTournamentReward() override {
        ++claims;
        claimed = true;
    }
    bool HasClaimedTournamentReward() override { return claimed; }
    int claims = 0;
    bool claimed = false;
};

TEST(RewardClaimerTest, TheDefaultClaimsOnceAndTheCheatsFlagHoldsTheRewardOpen) {
    Progression progression;
    RewardClaimerDefault defaults;
    // The first call finds the reward unclaimed and claims it; the second sees the claimed state
    // and leaves the progression alone.
    defaults.ClaimReward(progression);
    defaults.ClaimReward(progression);
    EXPECT_EQ(progression.claims, 1);

    Progression open;
    RewardClaimerCheats cheats;
    // With the flag set, ClaimReward does not touch the progression, so the reward stays unclaimed
    // and can be collected again.
    cheats.ForceAllowRewards = true;
    cheats.ClaimReward(open);
    EXPECT_EQ(open.claims, 0);
    // Without the flag this claimer follows the default's rule: two calls, one claim.
    cheats.ForceAllowRewards = false;
    cheats.ClaimReward(open);
    cheats.ClaimReward(open);
    EXPECT_EQ(open.claims, 1);

    // Every build hands out the default claimer.
    TournamentCommonSystemComposer composer;
    ASSERT_NE(composer.rewardValidator, nullptr);
    // The cast gives null unless the composed object is a RewardClaimerDefault, so this checks the
    // concrete type behind the interface.
    EXPECT_NE(std::dynamic_pointer_cast<RewardClaimerDefault>(composer.rewardClaimer), nullptr);
}

TEST(RewardValidatorTest, OnlyPresentedAndPreviouslyPresentedAreValid) {
    RewardValidator validator;
    // The accepted pair is 1 and 2. The loop also tries their neighbours 0 and 3 and two negative
    // values, so a check written as "not zero" or "at least 1" would fail.
    for (int value : {-2, -1, 0, 1, 2, 3})
        EXPECT_EQ(validator.IsValidResponseResult(static_cast<PresentResponseResult>(value)),
                  value == 1 || value == 2)
            << value;
}

// Carries no data, because the repository is tested by the identity of its records alone.
struct RankData final : ITournamentCommonRewardData {};

TEST(RewardDataRepositoryTest, RecordsKeepTheirOrderAndAreHeldOnce) {
    RewardDataRepositoryFactory factory;
    auto repository = factory.CreateRewardDataRepository();
    // Each call makes a new repository, so records registered in one do not turn up in another.
    EXPECT_NE(repository, factory.CreateRewardDataRepository());
    auto a = std::make_shared<RankData>(), b = std::make_shared<RankData>();
    // Registered as b, a, b. The result is b, a: the repeat is ignored and does not move b to the
    // end. Records are compared by pointer, so two separate but equal ones would both be kept.
    repository->Register(b);
    repository->Register(a);
    repository->Register(b);
    EXPECT_EQ(repository->Get(), (std::vector<std::shared_ptr<ITournamentCommonRewardData>>{b, a}));
}

TEST_F(LeagueTiersTest, TheOutcomeShowsTheSegmentAndTheTierAfterTheMove) {
    Leaderboards boards;
    // The board and the fixture's tiers are owned elsewhere, so both shared pointers get a deleter
    // that does nothing.
    auto getter = std::shared_ptr<ITournamentLeaderboardGetter>(&boards, [](auto*) {});
    auto shared = std::shared_ptr<ITournamentLeagueTiers>(&tiers, [](auto*) {});
    stored->tier = 1;
    boards.Show(4);
    TournamentTierResolver resolver(getter, shared);
    // The gatherer and the resolver share the same tiers and leaderboard, so a move made by one is
    // visible to the other.
    LeagueTierOutcomeViewDataGatherer gatherer(shared, nullptr, getter);
    // Rank 4 is within tier 1's promotion threshold of 10. The segment is worked out from the tier
    // stored at the time of the call, so a view that wants to show the promotion must gather it
    // before the tier is resolved.
    EXPECT_EQ(gatherer.GetData().Segment, LeagueSegment::Promoted);
    resolver.ResolveTier();
    // The same rank 4 is now judged in tier 2, the top one, where there is no promotion left.
    const LeagueTierOutcomeViewData after = gatherer.GetData();
    EXPECT_EQ(after.NewTier, 2);
    EXPECT_EQ(after.Segment, LeagueSegment::Remain) << "the top tier does not promote";
    // Without a leaderboard there is no rank to judge, so the second call stores nothing and sets
    // keeps its single entry from the promotion.
    boards.Show(std::nullopt);
    resolver.ResolveTier();
    EXPECT_EQ(stored->sets, std::vector<std::int32_t>{2});
}

} // namespace

} // namespace TournamentRewardsTest
