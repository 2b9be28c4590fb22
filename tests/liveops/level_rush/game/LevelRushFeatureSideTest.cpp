/*
 * Covers the parts of Level Rush that sit between stored state and the views: the feature handler,
 * theme names, availability, the snapshot of the progress last shown, and the attempt charged for
 * an unfinished level. Hand-written doubles replace the activator, progression, ladder, rewards
 * and models; their public members are changed by the tests between calls, so code that reads live
 * values reacts and code that keeps a snapshot does not. Settings are held in memory and outlive
 * the tested objects, which lets a test build a new object on old state as a restart would.
 */
#include "liveops/level_rush/game/LevelRushFeatureSide.h"

#include "core/json/JsonText.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "levels/abstractions/LevelSession.h"
#include "services/user_settings/UserSettingsGetters.h"
#include "tests/social/user_stats/MemoryUserSettings.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace FM = KorvaneModules::FeatureManager;
namespace FMA = KorvaneModules::FeatureManager::Analytics;
namespace GI = KorvaneModules::GameItems;
namespace LR = KorvaneModules::LevelRush;

namespace LevelRushFeatureSideTest {

using namespace Client::LevelRush;
namespace JSON = KorvaneModules::JSON;

// ---- doubles ------------------------------------------------------------------------------------------

struct Progression final : LR::ILevelRushProgression {
    // The values are independent of each other: raising the tier does not move the stage, so a
    // test sets each one its check depends on.
    std::int32_t attempts = 3, allowed = 3, tier = 0, wins = 0, required = 3, stage = 0;
    bool shown = false;
    std::int32_t AttemptsRemaining() override { return attempts; }
    std::int32_t AttemptsAllowed() override { return allowed; }
    std::int32_t CurrentTierIndex() override { return tier; }
    std::int32_t SuccessThisTier() override { return wins; }
    std::int32_t SuccessesRequiredThisTier() override { return required; }
    std::int32_t CurrentStage() override { return stage; }
    bool MainViewShown() override { return shown; }
    void SetMainViewShown(bool value) override { shown = value; }
};

struct Activator final : LR::ILevelRushActivator {
    std::string id = "lr-1";
    bool active = true, expired = false;
    // Nothing here raises these signals by itself. Changing the id or the active flag stays silent
    // until a test raises the signal it wants heard.
    Engine::Signal<> willActivate;
    Engine::Signal<const FM::ActivatedFeatureInstanceData*> activated, deactivated;
    Engine::Signal<>& FeatureWillActivate() override { return willActivate; }
    Engine::Signal<const FM::ActivatedFeatureInstanceData*>& FeatureActivated() override { return activated; }
    Engine::Signal<const FM::ActivatedFeatureInstanceData*>& FeatureDeactivated() override {
        return deactivated;
    }
    std::shared_ptr<FM::IFeatureActivation> FeatureActivation() override { return nullptr; }
    std::string FeatureInstanceId() override { return id; }
    bool IsActive() override { return active; }
    bool HasExpired() override { return expired; }
    bool IsScheduled() override { return true; }
    bool TryActivate() override { return true; }
    bool ShouldActivate() override { return false; }
    bool TryDeactivate(bool force) override {
        deactivations.push_back(force);
        return true;
    }
    bool ShouldDeactivate() override { return false; }
    std::vector<bool> deactivations;
};

struct Ladder final : LR::ILevelRushTiers {
    std::vector<LR::LevelRushTier> tiers;
    // One tier per entry, holding only its level count; the rest keeps the defaults. The list
    // stays open to changes afterwards.
    explicit Ladder(std::vector<std::int32_t> levels) {
        for (std::int32_t n : levels) {
            LR::LevelRushTier tier;
            tier.NumberOfLevelsToComplete = n;
            tiers.push_back(tier);
        }
    }
    std::vector<LR::LevelRushTier> Tiers() override { return tiers; }
};

struct Rewards final : LR::ILevelRushRewards {
    // Has to be set before the reward queries are called, as they read the current tier through it
    // without a check.
    std::shared_ptr<Progression> progression;
    // Zero until a test sets it, and with zero tiers HasWonAllRewards is true from the start,
    // because 0 >= 0.
    std::int32_t count = 0;
    std::vector<std::int32_t> claimed;
    Engine::Signal<std::int32_t> tierClaimed;
    Engine::Signal<std::int32_t>& TierClaimed() override { return tierClaimed; }
    std::int32_t TierCount() override { return count; }
    // A tier has rewards to give once the progression has moved past it and until it is claimed.
    // With the current tier at 2, tiers 0 and 1 qualify and tier 2, still being played, does not.
    bool HasRewardsForTier(std::int32_t t) override {
        return t < progression->tier && std::find(claimed.begin(), claimed.end(), t) == claimed.end();
    }
    GI::GameItemsPackage GetRewardsForTier(std::int32_t t) override {
        GI::GameItemsPackage package;
        // The amount grows with the tier, 10 for tier 0 and 30 for tier 2, so packages of
        // different tiers can be told apart.
        GI::GameItemId coin;
        coin.SetSerializedId(std::string("Inventory|Coin"));
        package.Items.emplace_back(coin, 10 * (t + 1));
        return package;
    }
    // Pays a tier once: a second call finds it in the list and returns false without a signal. The
    // tier is recorded before the signal goes out, so a listener that asks again already sees it
    // as claimed.
    bool ClaimRewardsForTier(std::int32_t t) override {
        if (!HasRewardsForTier(t)) return false;
        claimed.push_back(t);
        tierClaimed.Raise(t);
        return true;
    }
    bool HasUnclaimed() override { return GetUnclaimedCount() > 0; }
    // Goes by the tier reached and not by what was claimed, so it can be true while rewards are
    // still waiting.
    bool HasWonAllRewards() override { return progression->tier >= count; }
    std::int32_t GetUnclaimedCount() override {
        std::int32_t n = 0;
        for (std::int32_t t = 0; t < count; ++t)
            n += HasRewardsForTier(t) ? 1 : 0;
        return n;
    }
    GI::GameItemsPackage GetUnclaimed() override { return {}; }
    void ClaimAll() override {}
};

// ---- feature type -------------------------------------------------------------------------------------

struct Interactions final : FMA::IFeatureInteractionAnalytics {
    // Calls are kept as text in the order they arrive, so one comparison checks kind, instance,
    // milestone and order.
    std::vector<std::string> log;
    void LogFeatureInteracted(const FMA::FeatureInteractedData& d) override {
        log.push_back("interacted " + d.FeatureInstanceId);
    }
    void LogFeatureMilestoneReached(const FMA::FeatureMilestoneReachedData& d) override {
        log.push_back("milestone " + d.FeatureInstanceId + " " + std::to_string(d.Milestone));
    }
};

// Without an argument the handler gets no analytics sink, which suffices for tests that never
// forward an interaction.
LevelRushFeatureHandler Handler(std::shared_ptr<Interactions> interactions = nullptr) {
    return LevelRushFeatureHandler(std::move(interactions), std::make_shared<LevelRushMetaDataUpgrader>());
}

TEST(LevelRushFeatureHandler, NamesTheTypeVersionSixOneInstanceAndForwardsInteractions) {
    auto interactions = std::make_shared<Interactions>();
    LevelRushFeatureHandler handler = Handler(interactions);
    // Type and version are written out as literals, so changing either one in the handler fails
    // here instead of passing unnoticed.
    EXPECT_EQ(handler.FeatureType(), "level-rush-2");
    EXPECT_EQ(handler.MetaDataVersion(), 6);
    EXPECT_FALSE(handler.AllowMultipleFeatureInstances());
    auto fresh = handler.NewFeatureInstanceCustomData(FM::FeatureData());
    // A new instance must have a list that is present and empty, which is not the same as the
    // unset list a stored null gives.
    ASSERT_TRUE(fresh->TiersClaimed.has_value());
    EXPECT_TRUE(fresh->TiersClaimed->empty());
    handler.NotifyFeatureInteracted({"lr-1"});
    FMA::FeatureMilestoneReachedData milestone;
    milestone.FeatureInstanceId = "lr-1";
    milestone.Milestone = 2;
    handler.NotifyFeatureMilestoneReached(milestone);
    EXPECT_EQ(interactions->log, (std::vector<std::string>{"interacted lr-1", "milestone lr-1 2"}));
}

TEST(LevelRushFeatureHandler, TheCopyFurtherAlongTheLadderWinsAndATieKeepsTheLocalOne) {
    struct Case {
        const char* name;
        std::int32_t localTier, localWins, cloudTier, cloudWins;
        bool cloudWins_;
    };
    // Tiers are compared first, and wins only when the tiers are equal. Tier 3 with 0 wins beats
    // tier 2 with 1, while 4 wins at tier 2 do not beat tier 3. The cloud copy has to be strictly
    // ahead to be taken.
    const Case cases[] = {
        {"cloud at a higher tier with fewer wins: the tier decides (the deviation)", 2, 1, 3, 0, true},
        {"same tier, cloud won more", 2, 1, 2, 2, true},
        {"same tier and wins: local", 2, 1, 2, 1, false},
        {"cloud behind on the tier though it won more", 3, 0, 2, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto local = std::make_shared<LR::LevelRushInstanceCustomData>();
        local->CurrentTierIndex = c.localTier;
        local->SuccessCurrentTier = c.localWins;
        // Attempts, claimed tiers and the shown flag play no part in the comparison but differ
        // between the copies. The winner is taken as a whole, so a merge that mixed the two or
        // joined the claimed lists would be caught below.
        local->AttemptsRemaining = 1;
        local->TiersClaimed = std::vector<std::int32_t>{0};
        auto cloud = std::make_shared<LR::LevelRushInstanceCustomData>();
        cloud->CurrentTierIndex = c.cloudTier;
        cloud->SuccessCurrentTier = c.cloudWins;
        cloud->AttemptsRemaining = 3;
        cloud->TiersClaimed = std::vector<std::int32_t>{0, 1};
        cloud->MainViewShown = true;
        auto merged = std::make_shared<LR::LevelRushInstanceCustomData>();
        merged->SerializedVersion = 7;
        LevelRushFeatureHandler handler = Handler();
        handler.MergeFeatureInstanceStates(merged, local, cloud);
        const auto& winner = c.cloudWins_ ? cloud : local;
        EXPECT_EQ(merged->CurrentTierIndex, winner->CurrentTierIndex);
        EXPECT_EQ(merged->SuccessCurrentTier, winner->SuccessCurrentTier);
        EXPECT_EQ(merged->AttemptsRemaining, winner->AttemptsRemaining);
        EXPECT_EQ(merged->TiersClaimed, winner->TiersClaimed);
        EXPECT_EQ(merged->MainViewShown, winner->MainViewShown);
        EXPECT_EQ(merged->SerializedVersion, 7) << "the version field is not the merge's";
    }
}

// Returns a copy, because the parsed value is a temporary that ends with the statement. The text
// must hold a JSON object, as the result of AsObject is dereferenced at once.
JSON::Hashtable Parse(const std::string& text) {
    return *JSON::JsonText::Read(text)->AsObject();
}

TEST(LevelRushFeatureHandler, StoredMetaDataIsUpgradedStepByStepToVersionSix) {
    LevelRushFeatureHandler handler = Handler();
    // Three kinds of entry in one list: a tier without rewards, a string that is no tier, and a
    // tier whose reward items are partly incomplete.
    JSON::Hashtable meta = Parse(R"({"apt": 3, "Tiers": [
        {"cs": 2, "numberOfLevels": 3},
        "not a tier",
        {"cs": 2, "rewards": {"items": [{"id": "Inventory|Coin", "amount": 100}, {"amount": 5}, 7]}}]})");
    std::shared_ptr<JSON::Hashtable> upgraded;
    // Runs 3 to 4, 4 to 5 and 5 to 6. Each result is copied back into the table, since the next
    // step expects the form the previous one left.
    for (std::int32_t v = 3; v < handler.MetaDataVersion(); ++v) {
        upgraded = handler.UpgradeMetaData(meta, v, v + 1);
        ASSERT_NE(upgraded, nullptr);
        meta = *upgraded;
    }
    // A reference into the table, which therefore must not be assigned again until the last check
    // has run.
    const JSON::ArrayList& tiers = *meta.Find("Tiers")->AsArray();
    // The expected text is parsed and written by the same writer as the actual value, so spacing
    // in the literal has no effect on the comparison.
    EXPECT_EQ(JSON::JsonText::Write(*tiers[0].AsObject()->Find("vs")),
              JSON::JsonText::Write(
                  *JSON::JsonText::Read(R"({"_type_": "LevelRushDefaultTierVisualSettings", "cs": 2})")));
    EXPECT_NE(tiers[0].AsObject()->Find("cs"), nullptr) << "the old key stays";
    // A tier that never had rewards still gets a package, with an empty list in it.
    EXPECT_EQ(JSON::JsonText::Write(*tiers[0].AsObject()->Find("rewardsPackage")),
              JSON::JsonText::Write(*JSON::JsonText::Read(R"({"reward": []})")));
    // The string is passed through and keeps its place, so the tier after it is still found at
    // index 2.
    EXPECT_EQ(JSON::JsonText::Write(tiers[1]), "\"not a tier\"");
    EXPECT_EQ(JSON::JsonText::Write(*tiers[2].AsObject()->Find("rewardsPackage")),
              JSON::JsonText::Write(*JSON::JsonText::Read(
                  R"({"reward": [{"Type": "Inventory|Coin", "Amount": 100}, {"Type": "", "Amount": 5}]})")));
    // Meta data without a ladder upgrades to itself.
    EXPECT_EQ(JSON::JsonText::Write(*handler.UpgradeMetaData(Parse(R"({"apt": 2})"), 3, 4)), R"({"apt":2})");
}

TEST(LevelRushThemeNameRetriever, BlankThemesAreTheDefaultAndOthersFollowThePrefix) {
    LevelRushThemeNameRetriever retriever(nullptr);
    struct Case {
        std::optional<std::string> theme;
        const char* expected;
    };
    // Unset, empty and all-space themes count as blank. A theme with any other character is
    // appended as it stands: " Spring" keeps its leading space and is not trimmed.
    const Case cases[] = {{std::nullopt, "LevelRushDefault"},
                          {std::string(""), "LevelRushDefault"},
                          {std::string("  "), "LevelRushDefault"},
                          {std::string("Spring"), "LevelRushSpring"},
                          {std::string(" Spring"), "LevelRush Spring"}};
    for (const Case& c : cases) {
        LR::LevelRushMetaData meta;
        meta.Theme = c.theme;
        EXPECT_EQ(retriever.GetThemeName(meta), c.expected) << c.theme.value_or("<null>");
    }
    EXPECT_EQ(retriever.FeatureType(), "level-rush-2");
    // The display name does not depend on the feature data, so an empty record gives it too.
    EXPECT_EQ(retriever.Get(FM::FeatureData()), "Level Rush");
}

TEST(LevelRushAvailabilityChecker, NeitherAnInactiveRushNorOneWithEveryTierWonIsAvailable) {
    auto activator = std::make_shared<Activator>();
    auto progression = std::make_shared<Progression>();
    auto rewards = std::make_shared<Rewards>();
    rewards->progression = progression;
    rewards->count = 2;
    LevelRushAvailabilityChecker checker(activator, progression, rewards);
    EXPECT_TRUE(checker.IsAvailable());
    activator->active = false;
    EXPECT_FALSE(checker.IsAvailable());
    // Switched back on before the tier changes, so the last check can fail for one reason only.
    activator->active = true;
    // Two tiers exist, with indexes 0 and 1, so a current tier of 2 means the ladder is finished.
    // Being complete closes the rush even though the activator still reports it active and no
    // reward was claimed.
    progression->tier = 2;
    EXPECT_TRUE(checker.IsComplete());
    EXPECT_FALSE(checker.IsAvailable());
}

// ---- progression state ---------------------------------------------------------------------------------

TEST(PersistentProgression, AnUpdateForAnotherInstanceDropsTheEndedMarkAndMergesKeepOneInstance) {
    Progression progression;
    progression.attempts = 2;
    progression.tier = 1;
    progression.stage = 4;
    PersistentProgression snapshot;
    snapshot.FeatureInstanceId = "old";
    snapshot.EndedViewShown = true;
    // Takes over the id together with the live values. The ended mark belonged to "old", so
    // keeping it would suppress the ended view of a rush that never showed it.
    snapshot.Update("new", progression);
    EXPECT_EQ(snapshot.FeatureInstanceId, "new");
    EXPECT_FALSE(snapshot.EndedViewShown);
    EXPECT_EQ(snapshot.CurrentStage, 4);
    snapshot.EndedViewShown = true;
    snapshot.Update("new", progression);
    EXPECT_TRUE(snapshot.EndedViewShown) << "the same instance keeps it";

    // For one instance the copy further along is kept: stage 9 from the last save beats stage 5,
    // although the other copy is the newer one.
    PersistentProgression last;
    last.FeatureInstanceId = "new";
    last.CurrentStage = 9;
    PersistentProgression newest = last;
    newest.CurrentStage = 5;
    PersistentProgression kept;
    kept.MergeFromOther(&newest, &last);
    EXPECT_EQ(kept.CurrentStage, 9);
    // Stages of different rushes cannot be compared, so nothing is merged and the target keeps its
    // default stage 0, neither 5 nor 9. A missing newest copy has the same effect.
    newest.FeatureInstanceId = "other";
    PersistentProgression untouched;
    untouched.MergeFromOther(&newest, &last);
    EXPECT_EQ(untouched.CurrentStage, 0);
    untouched.MergeFromOther(nullptr, &last);
    EXPECT_EQ(untouched.CurrentStage, 0);
}

class ProgressViewStateTest : public ::testing::Test {
protected:
    // The member initializers below have all run before this body, which only links them. The
    // record placed in the settings is the very object the tests hold, so whatever the state
    // writes there can be read through it directly.
    ProgressViewStateTest() {
        rewards->progression = progression;
        rewards->count = 3;
        settings->states[typeid(PersistentProgression)] = stored;
    }
    // Builds a new view state over the same settings on each call, so a test first prepares the
    // stored record and then calls this, as a start of the game would find it.
    std::unique_ptr<ProgressViewState> Make() {
        return std::make_unique<ProgressViewState>(
            settings, activator, progression,
            std::make_shared<Korvane::UserSettingsGetter<PersistentProgression>>(settings), rewards, tiers);
    }

    std::shared_ptr<ProfileTests::MemoryUserSettings> settings =
        std::make_shared<ProfileTests::MemoryUserSettings>();
    std::shared_ptr<PersistentProgression> stored = std::make_shared<PersistentProgression>();
    std::shared_ptr<Activator> activator = std::make_shared<Activator>();
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<Rewards> rewards = std::make_shared<Rewards>();
    // Levels of 3, 5 and 2 make a ladder of ten stages, with the tiers completing at stages 3, 8
    // and 10.
    std::shared_ptr<Ladder> tiers = std::make_shared<Ladder>(std::vector<std::int32_t>{3, 5, 2});
};

TEST_F(ProgressViewStateTest, WithoutASnapshotOfThisInstanceThePreviousIsTheCurrent) {
    progression->stage = 2;
    progression->wins = 2;
    // An empty id and a foreign id are treated alike. The stored stage 7 says nothing about this
    // rush, and using it would animate a fall from 7 to 2 that never happened.
    for (const char* id : {"", "another"}) {
        stored->FeatureInstanceId = id;
        stored->CurrentStage = 7;
        auto state = Make();
        EXPECT_EQ(state->PreviousProgress(), state->CurrentProgress()) << "id \"" << id << "\"";
        EXPECT_EQ(state->PreviousRewards().size(), 3u);
    }
}

TEST_F(ProgressViewStateTest, TierRewardsAreLockedFromTheCurrentTierAndCountTheirCompletingStage) {
    // Tier 0 is passed and claimed, tier 1 passed and unclaimed, tier 2 still being played, which
    // gives one reward in each of the three states.
    progression->tier = 2;
    rewards->claimed = {0};
    auto state = Make();
    const std::vector<ViewReward> now = state->CurrentRewards();
    ASSERT_EQ(now.size(), 3u);
    using S = ViewReward::ClaimState;
    EXPECT_EQ((std::vector<S>{now[0].Availability, now[1].Availability, now[2].Availability}),
              (std::vector<S>{S::Claimed, S::Claimable, S::Locked}));
    EXPECT_EQ(
        (std::vector<std::int32_t>{now[0].CumulativeSuccessesToUnlock, now[1].CumulativeSuccessesToUnlock,
                                   now[2].CumulativeSuccessesToUnlock}),
        (std::vector<std::int32_t>{3, 8, 10}))
        << "the last tier completes at the last stage";
    // This is the tier's own level count, 5, and not the running total of 8 checked above.
    EXPECT_EQ(now[1].SuccessesForCompletion, 5);
    EXPECT_EQ(now[2].TierIndex, 2);
    // One past the last index: the whole ladder is won, so no tier may remain locked.
    progression->tier = 3;
    for (const ViewReward& reward : state->CurrentRewards())
        EXPECT_NE(reward.Availability, S::Locked);
}

TEST_F(ProgressViewStateTest, HugeTiersAreSummedWithoutWrappingRound) {
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    // Two tiers of the largest 32-bit value would overflow when added, which for signed integers
    // is undefined. The running total is held at that value, and the third tier's 2 levels leave
    // it there.
    tiers->tiers[0].NumberOfLevelsToComplete = big;
    tiers->tiers[1].NumberOfLevelsToComplete = big;
    auto state = Make();
    const std::vector<ViewReward> now = state->CurrentRewards();
    EXPECT_EQ(now[1].CumulativeSuccessesToUnlock, big) << "held at the largest stage, never negative";
    EXPECT_EQ(now[2].CumulativeSuccessesToUnlock, big);
}

TEST_F(ProgressViewStateTest, ASnapshotThatIsNoStateOfTheLadderAnimatesFromTheCurrentState) {
    struct Case {
        const char* name;
        std::int32_t tier, stage, attempts;
        bool kept;
    };
    // The ladder has three tiers and ten stages, so stage 11 is the first impossible one. Each
    // rejected case breaks a single value of the plausible one, and the live progression stays at
    // stage 0, which tells a rejected snapshot from a kept stage 4.
    const Case cases[] = {{"plausible", 1, 4, 2, true},
                          {"negative attempts", 1, 4, -3, false},
                          {"tier past the end", 9, 4, 2, false},
                          {"stage past the last", 1, 11, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stored->FeatureInstanceId = "lr-1";
        stored->CurrentTierIndex = c.tier;
        stored->CurrentStage = c.stage;
        stored->AttemptsRemaining = c.attempts;
        // Started before the state is built, so an error is counted whether it is logged during
        // construction or at the first read.
        TestSupport::LogCapture log;
        auto state = Make();
        const ViewProgress previous = state->PreviousProgress();
        EXPECT_EQ(previous.currentStage, c.kept ? c.stage : state->CurrentProgress().currentStage);
        // The error must appear exactly when the snapshot is refused, and a plausible one has to
        // stay silent.
        EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error) == 0, c.kept);
    }
}

TEST_F(ProgressViewStateTest, OverwritingSavesTheCurrentAndTheEndedMarkIsPerInstance) {
    progression->stage = 5;
    progression->tier = 1;
    auto state = Make();
    // The record in the settings is changed and saved in the same call, so a restart right
    // afterwards would already start from stage 5.
    state->OverwritePreviousWithCurrent();
    EXPECT_EQ(settings->saves, 1);
    EXPECT_EQ(stored->FeatureInstanceId, "lr-1");
    EXPECT_EQ(state->PreviousProgress().currentStage, 5);
    progression->stage = 6;
    EXPECT_EQ(state->PreviousProgress().currentStage, 5) << "the snapshot, not the live progression";

    EXPECT_FALSE(state->HasShownEndedView());
    // A new instance while the stored record still belongs to "lr-1". Updating to another id drops
    // the ended mark, so marking has to bring the record to "lr-2" first and set the mark after
    // that, with a single save for both.
    activator->id = "lr-2";
    state->MarkEndedViewShown();
    EXPECT_EQ(settings->saves, 2);
    EXPECT_TRUE(state->HasShownEndedView());
    EXPECT_EQ(stored->CurrentStage, 6) << "stored with the current progression in one save";
    state->OverwritePreviousWithCurrent();
    EXPECT_TRUE(state->HasShownEndedView()) << "a later update of the same instance keeps it";

    // After deactivation the previous progress follows the live one, 8, instead of the snapshot.
    // The stored record itself is not erased and still holds stage 6.
    activator->deactivated.Raise(nullptr);
    progression->stage = 8;
    EXPECT_EQ(state->PreviousProgress().currentStage, 8) << "dropped on deactivation though still stored";
    EXPECT_EQ(stored->CurrentStage, 6);
}

// Counts the failures it is told of and reports a fixed, unfinished rush otherwise, so the count
// is the only thing the attempt test can change.
struct Failures final : LR::ILevelRushProgressionModel {
    std::int32_t AttemptsRemaining() override { return 3; }
    std::int32_t AttemptsAllowed() override { return 3; }
    std::int32_t CurrentTierIndex() override { return 0; }
    std::int32_t SuccessThisTier() override { return 0; }
    std::int32_t SuccessesRequiredThisTier() override { return 3; }
    std::int32_t CurrentStage() override { return 0; }
    bool MainViewShown() override { return false; }
    void SetMainViewShown(bool) override {}
    void LevelSucceeded() override {}
    void LevelFailed() override { ++failed; }
    int failed = 0;
};

struct LifeCycle final : KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return booted; }
    // Stands in for the end of booting: a test calls it, and whoever subscribed to the boot signal
    // is notified at once.
    void BootWasCompleted() override { booted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, booted;
};

// A level the app never finished costs the rush it counted for an attempt at the next start, as
// quitting it would; a level that ended, a rush that is over or another rush lose nothing.
TEST(LevelRushUnfinishedLevelAttempt, AKilledLevelCostsItsRushAnAttemptAtTheNextStartOnce) {
    auto settings = std::make_shared<ProfileTests::MemoryUserSettings>();
    // Lives outside the runs below and plays the part of the saved file, the one thing that passes
    // from one run to the next.
    auto stored = std::make_shared<LevelRushAttemptState>();
    settings->states[typeid(LevelRushAttemptState)] = stored;
    auto activator = std::make_shared<Activator>();
    auto model = std::make_shared<Failures>();
    // An empty pointer is enough, as the test relies on the events being raised and not on what
    // the session holds.
    const auto data = std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>();
    // One run of the game: its events and its start, as a new process has them.
    const auto run =
        [&](const std::function<void(KorvaneModules::LevelAbstractions::LevelSessionEvents&)>& play) {
            // Declared ahead of the attempt object, so both sources of events outlive it when the
            // run ends and locals are destroyed in reverse order.
            KorvaneModules::LevelAbstractions::LevelSessionEvents events;
            LifeCycle lifeCycle;
            LevelRushUnfinishedLevelAttempt attempt(
                events, lifeCycle,
                std::make_shared<Korvane::UserSettingsGetter<LevelRushAttemptState>>(settings), settings,
                activator, model);
            // Boot is reported before anything is played, so what an earlier run left open is
            // settled first and a level started in this run is not mistaken for it.
            lifeCycle.BootWasCompleted();
            play(events);
        };
    // Used alone as a run, this starts a level and ends without a final result, which is how a
    // killed game looks to the code.
    const auto start = [&](auto& events) { events.InvokeAttemptStarted(data); };

    run([&](auto& events) {
        start(events);
        events.InvokeFinalResult(data);
    });
    // A run that only boots. With the level properly ended, nothing is open and no attempt may be
    // taken.
    run([](auto&) {});
    EXPECT_EQ(model->failed, 0) << "an ended level is the final result's to count";

    run(start);
    // The id is stored when the level starts, because a killed process gets no later chance to do
    // so.
    EXPECT_EQ(stored->FeatureInstanceId, std::optional<std::string>("lr-1"));
    run([](auto&) {});
    EXPECT_EQ(model->failed, 1);
    // The record is cleared when the failure is counted; otherwise each later start would take
    // another attempt for the same level.
    EXPECT_FALSE(stored->FeatureInstanceId);
    run([](auto&) {});
    EXPECT_EQ(model->failed, 1) << "told once";

    struct Case {
        const char* name;
        bool activeAtStart, expiredAtBoot;
        std::string instanceAtBoot;
    };
    // None of these may add to the one failure counted above. In the first case the rush is
    // inactive when the level starts and active again at the next boot, so the state at the start
    // decides. The other two are recorded and then refused at boot, for expiry and for a changed
    // id.
    for (const Case& c : {Case{"no rush when the level started", false, false, "lr-1"},
                          Case{"the rush ran out meanwhile", true, true, "lr-1"},
                          Case{"another rush by the next start", true, false, "lr-2"}}) {
        SCOPED_TRACE(c.name);
        activator->id = "lr-1";
        activator->active = c.activeAtStart;
        activator->expired = false;
        // This run also boots first, with nothing open, since the previous case has cleared the
        // record.
        run(start);
        activator->active = true;
        activator->expired = c.expiredAtBoot;
        activator->id = c.instanceAtBoot;
        run([](auto&) {});
        EXPECT_EQ(model->failed, 1);
        // The record goes even when no attempt is charged, so a refused one cannot be counted at
        // some later start.
        EXPECT_FALSE(stored->FeatureInstanceId);
    }
}

} // namespace LevelRushFeatureSideTest
