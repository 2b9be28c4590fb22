// Tournament goals over a goal list, a stored claim index and a score of the test's own: the order
// of the goals, unlocking, claiming and the goals visual's one showing.
#include "liveops/tournaments/goals/TournamentGoals.h"

#include "core/fibers/Fiber.h"

#include <climits>
#include <gtest/gtest.h>

namespace TournamentGoalsTest {

namespace {

using namespace KorvaneModules::TournamentCommon;
namespace Analytics = KorvaneModules::Analytics;
using KorvaneModules::TournamentCloud::TournamentRequestError;

// Each goal carries a single reward whose id serves as a label. Without a tag the label is the
// amount as text, so Goal(50) carries "50"; a tag such as "a" tells apart goals with equal
// amounts.
TournamentGoals Goal(std::int32_t amount, const std::string& tag = "") {
    return TournamentGoals{amount,
                           RewardList{TournamentReward{tag.empty() ? std::to_string(amount) : tag, 1}}};
}

// Turns a goal list into labels, so a test can compare the whole order in one expectation. Every
// goal needs at least one reward, because at(0) throws on an empty list; a reward without an id
// shows as "?".
std::vector<std::string> Tags(const GoalList& goals) {
    std::vector<std::string> tags;
    for (const auto& goal : goals)
        tags.push_back(goal.Rewards.at(0).Id.value_or("?"));
    return tags;
}

class Config final : public ITournamentGoalsConfig {
public:
    // Hands out the member itself, so a test may replace the list after the fixture is built and
    // the next read sees the new one.
    const GoalList& Goals() const override { return goals; }
    GoalList goals;
};
class ConfigGetter final : public KorvaneModules::Configuration::IConfigGetter<ITournamentGoalsConfig> {
public:
    std::shared_ptr<ITournamentGoalsConfig> Get() override { return config; }
    std::shared_ptr<Config> config = std::make_shared<Config>();
};
class MetaData final : public ITournamentGoalsMetaData {
public:
    std::shared_ptr<GoalList> Goals() override { return goals; }
    // Null until a test sets it, which leaves the instance without goals of its own; the goals
    // then come from the configuration.
    std::shared_ptr<GoalList> goals;
};
class MetaDataProvider final : public IGoalsMetaDataProvider {
public:
    std::shared_ptr<ITournamentGoalsMetaData> GetMetaData() override { return metaData; }
    std::shared_ptr<MetaData> metaData = std::make_shared<MetaData>();
};
class Persisted final : public IGoalsPersistedState, public ITournamentGoalLastShownProgressInfo {
public:
    std::int32_t GetHighestClaimedGoalRewardIndex() override { return claimed; }
    void SetHighestClaimedGoalRewardIndex(std::int32_t value) override { claimed = value; }
    std::int32_t LastShownGoalProgress() override { return lastShown; }
    void SetLastShownGoalProgress(std::int32_t value) override { lastShown = value; }
    // Copies the shared score as it stands at the moment of the call. The pointer has to be set
    // beforehand, which the fixture's constructor does.
    void SaveLastShownProgress() override { lastShown = *score; }
    // The claim index counts positions in the sorted goals, and -1 means that none is claimed yet.
    std::int32_t claimed = -1, lastShown = 0;
    std::shared_ptr<std::int32_t> score;
};

// Holds the same score object as the fixture and the persisted state, so a test that writes *score
// changes what all of them report.
class Leaderboard final : public ITournamentLeaderboard {
public:
    explicit Leaderboard(std::shared_ptr<std::int32_t> score) : score(std::move(score)) {}
    LeaderboardEntries& Entries() override { return entries; }
    void CalculateRanks() override {}
    void SortByScore() override {}
    std::int32_t GetUserIndex() const override { return 0; }
    std::int32_t GetUserRank() const override { return 1; }
    std::int32_t GetUserScore() const override { return *score; }
    std::shared_ptr<TournamentLeaderboardEntry> GetEntryForType(EntryType) const override { return nullptr; }
    std::int32_t GetTotalScore() const override { return *score; }
    std::shared_ptr<ITournamentLeaderboard> Clone() const override { return nullptr; }
    std::shared_ptr<std::int32_t> score;
    LeaderboardEntries entries;
};
class LeaderboardGetter final : public ITournamentLeaderboardGetter {
public:
    std::shared_ptr<ITournamentLeaderboard> Get() override { return leaderboard; }
    std::shared_ptr<ITournamentLeaderboard> leaderboard;
};

// Keeps the index and count that the claimer passed in, so that Registry can print them later.
struct GoalRecord final : ITournamentCommonRewardData {
    std::int32_t index, count;
    RewardList rewards;
    GoalRecord(std::int32_t i, std::int32_t c, RewardList r) : index(i), count(c), rewards(std::move(r)) {}
};
class RecordFactory final : public IRewardDataFactory {
public:
    // Only goal rewards get a record. A null from this method or the next would fail the check in
    // Registry::Register, since a dynamic_cast of null gives null.
    std::shared_ptr<ITournamentCommonRewardData> CreateRankRewardData(const ITournamentFeatureTypeIdGetter&,
                                                                      std::int32_t, const RewardList&,
                                                                      const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<ITournamentCommonRewardData> CreateOtherRewardData(const ITournamentFeatureTypeIdGetter&,
                                                                       const RewardList&,
                                                                       const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<ITournamentCommonRewardData>
    CreateGoalRewardData(const ITournamentFeatureTypeIdGetter&, const RewardList& rewards,
                         const std::string& tag, std::int32_t index, std::int32_t count) override {
        tags.push_back(tag);
        return std::make_shared<GoalRecord>(index, count, rewards);
    }
    std::vector<std::string> tags;
};
class Registry final : public IRewardDataRegistry {
public:
    void Register(std::shared_ptr<ITournamentCommonRewardData> data) override {
        auto* record = dynamic_cast<GoalRecord*>(data.get());
        // A failed ASSERT leaves only this method, not the test that called it; it does mark the
        // test as failed, and it keeps the null record from being read below.
        ASSERT_NE(record, nullptr);
        // Written as index/count and label: the second of three goals, worth 100, becomes "1/3
        // 100".
        registered.push_back(std::to_string(record->index) + "/" + std::to_string(record->count) + " " +
                             record->rewards.at(0).Id.value_or("?"));
    }
    std::vector<std::string> registered;
};
class TypeId final : public ITournamentFeatureTypeIdGetter {
public:
    std::string FeatureTypeID() const override { return "league"; }
};

class Visual final : public IGoalsVisual {
public:
    Engine::Signal<std::int32_t>& TooltipShown() override { return tooltip; }
    void Initialize() override { ++initialized; }
    // Records its data once, then yields on each step for as long as held is true. With held false
    // it finishes without yielding. The data comes by value, so the coroutine has its own copy.
    Fibers::Routine Run(GoalsVisualData data) override {
        shown.push_back(data);
        while (held)
            co_yield nullptr;
    }
    Engine::Signal<std::int32_t> tooltip;
    std::vector<GoalsVisualData> shown;
    int initialized = 0;
    bool held = false;
};
class Tooltips final : public ITournamentGoalsTooltipListener {
public:
    void TooltipShown(std::int32_t index) override { heard.push_back(index); }
    std::vector<std::int32_t> heard;
};

// GoogleTest builds a new fixture for every test, so scores, claims and recorded calls never carry
// over. The members are initialised in the order they are declared, and later ones take earlier
// ones as arguments, so that order has to stay.
class TournamentGoalsTest : public ::testing::Test {
protected:
    TournamentGoalsTest() {
        persisted->score = score;
        leaderboards->leaderboard = std::make_shared<Leaderboard>(score);
        // Listed out of order, so a sorted result cannot come from the listing alone. Sorted,
        // index 0 is 50, index 1 is 100 and index 2 is 200; the tests below count on these
        // positions.
        config->config->goals = {Goal(100), Goal(50), Goal(200)};
    }

    std::shared_ptr<std::int32_t> score = std::make_shared<std::int32_t>(0);
    std::shared_ptr<ConfigGetter> config = std::make_shared<ConfigGetter>();
    std::shared_ptr<MetaDataProvider> meta = std::make_shared<MetaDataProvider>();
    std::shared_ptr<Persisted> persisted = std::make_shared<Persisted>();
    std::shared_ptr<LeaderboardGetter> leaderboards = std::make_shared<LeaderboardGetter>();
    std::shared_ptr<TournamentGoalGetter> goals = std::make_shared<TournamentGoalGetter>(meta, config);
    std::shared_ptr<TournamentGoalProgression> progression =
        std::make_shared<TournamentGoalProgression>(goals, persisted);
    std::shared_ptr<TournamentGoalCurrentScoreGetter> scoreGetter =
        std::make_shared<TournamentGoalCurrentScoreGetter>(leaderboards);
    std::shared_ptr<RecordFactory> factory = std::make_shared<RecordFactory>();
    std::shared_ptr<Analytics::RecordingAnalytics> analytics =
        std::make_shared<Analytics::RecordingAnalytics>();
    // The marker and the progression share one persisted state, so what a pass marks as claimed is
    // what the next pass starts from. The claim test expects "goalsTag" to reach the reward
    // factory too.
    std::shared_ptr<TournamentGoalRewardClaimer> claimer = std::make_shared<TournamentGoalRewardClaimer>(
        std::make_shared<TournamentGoalRewardClaimedMarker>(persisted), progression, scoreGetter,
        std::make_shared<TournamentGoalRewardGetter>(goals), goals, factory,
        std::make_shared<TournamentGoalAnalytics>("goalsTag", analytics, nullptr, nullptr, nullptr),
        std::make_shared<TypeId>());
};

TEST_F(TournamentGoalsTest, GoalsGoLowestFirstAndAScoreUnlocksTheHighestItReaches) {
    EXPECT_EQ(Tags(*goals->Get()), (std::vector<std::string>{"50", "100", "200"}));
    const struct {
        std::int32_t score, unlocked;
    } cases[] = {{49, -1}, {50, 0}, {150, 1}, {199, 1}, {200, 2}, {INT_MAX, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(progression->GetHighestUnlockedGoalIndex(c.score), c.unlocked) << c.score;
    EXPECT_EQ(TournamentGoalMaxAmountGetter(goals).Get(), 200);
    // The valid indexes are 0 to 2. One step past either end must give an empty reward list.
    EXPECT_TRUE(TournamentGoalRewardGetter(goals).Get(3).empty());
    EXPECT_TRUE(TournamentGoalRewardGetter(goals).Get(-1).empty());
}

TEST_F(TournamentGoalsTest, OrderComparesAmountsWithoutOverflowAndKeepsEqualAmountsAsListed) {
    // A difference of these amounts overflows a 32-bit number and would turn their order around.
    config->config->goals = {Goal(2'000'000'000, "high"), Goal(5, "a"), Goal(-2'000'000'000, "low"),
                             Goal(5, "b"), Goal(5, "c")};
    EXPECT_EQ(Tags(*goals->Get()), (std::vector<std::string>{"low", "a", "b", "c", "high"}));
}

TEST_F(TournamentGoalsTest, TheInstancesOwnGoalsWinAndWithoutEitherSourceThereAreNone) {
    meta->metaData->goals = std::make_shared<GoalList>(GoalList{Goal(30), Goal(10)});
    const auto own = goals->Get();
    // Compares the pointers, not the contents.
    EXPECT_EQ(own, meta->metaData->goals) << "the instance's list itself, sorted in place";
    EXPECT_EQ(Tags(*meta->metaData->goals), (std::vector<std::string>{"10", "30"}));
    // This also empties the list that own points to, as both are the same object.
    meta->metaData->goals->clear();
    EXPECT_EQ(Tags(*goals->Get()), (std::vector<std::string>{"50", "100", "200"}))
        << "empty: the configuration's";
    EXPECT_EQ(config->config->goals.front().Amount, 100) << "the configuration's list is copied, not sorted";

    // The configuration still lists three goals here, yet none are expected: missing metadata is
    // not treated like metadata with an empty list, which falls back to the configuration.
    meta->metaData = nullptr;
    EXPECT_TRUE(goals->Get()->empty());
    EXPECT_EQ(progression->GetHighestUnlockedGoalIndex(1000), -1);
    // With no goals at all, everything counts as claimed.
    EXPECT_TRUE(progression->AreAllGoalsClaimed());
    EXPECT_EQ(TournamentGoalMaxAmountGetter(goals).Get(), 0);
}

TEST_F(TournamentGoalsTest, AClaimPassRegistersEachNewlyReachedGoalOnceInOrder) {
    // The goal of 50 at index 0 is already claimed, and 250 unlocks up to index 2, so the pass has
    // indexes 1 and 2 left.
    persisted->claimed = 0;
    *score = 250;
    Registry registry;
    claimer->ClaimGoalRewards(registry);
    EXPECT_EQ(registry.registered, (std::vector<std::string>{"1/3 100", "2/3 200"}));
    EXPECT_EQ(factory->tags, (std::vector<std::string>{"goalsTag", "goalsTag"}));
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0]->EventName(), "tournamentGoalObtained");
    EXPECT_EQ(persisted->claimed, 2);
    EXPECT_TRUE(progression->AreAllGoalsClaimed());

    claimer->ClaimGoalRewards(registry);
    EXPECT_EQ(registry.registered.size(), 2u) << "nothing new to claim";
    // A second marker over the same persisted state, given an index below the stored 2.
    TournamentGoalRewardClaimedMarker(persisted).MarkAsClaimed(1);
    EXPECT_EQ(persisted->claimed, 2) << "the claim index never goes down";
}

// Supplies the score, the joined state and the refresh itself, leaving the counting to the base
// class. Its score is a separate number from the fixture's shared one.
class ProgressInfo final : public TournamentGoalsProgressInfo {
public:
    ProgressInfo(std::shared_ptr<ITournamentLeaderboardGetter> leaderboards,
                 std::shared_ptr<TournamentGoalProgression> progression)
        : TournamentGoalsProgressInfo(std::move(leaderboards), std::move(progression)) {}
    std::int32_t GetScore() override { return score; }
    bool HasJoinedTournamentImpl() override { return joined; }
    Fibers::Routine UpdateLeaderboardImpl() override {
        ++refreshes;
        // Held by default, so the first refresh is still unfinished when a test asks for another.
        while (held)
            co_yield nullptr;
    }
    std::int32_t score = 0;
    bool joined = true, held = true;
    int refreshes = 0;
};

TEST_F(TournamentGoalsTest, GoalsToClaimCountOnlyForAJoinedPlayerWithAScore) {
    // A score of 0 does reach a goal of 0, so the count of 0 below must come from the check on the
    // score and not from the unlocked index.
    config->config->goals = {Goal(0), Goal(50), Goal(100)};
    ProgressInfo info(leaderboards, progression);
    EXPECT_EQ(info.GetNumberOfGoalsToClaim(), 0) << "a score of 0 claims nothing, not even a goal of 0";
    info.score = 120;
    // The score of 120 unlocks index 2 and the claim index is -1, so 2 - (-1) = 3 goals wait. With
    // index 1 claimed, 2 - 1 = 1 is left.
    EXPECT_EQ(info.GetNumberOfGoalsToClaim(), 3);
    persisted->claimed = 1;
    EXPECT_EQ(info.GetNumberOfGoalsToClaim(), 1);
    info.joined = false;
    EXPECT_EQ(info.GetNumberOfGoalsToClaim(), 0);

    info.UpdateLeaderboard();
    info.UpdateLeaderboard();
    EXPECT_EQ(info.refreshes, 1) << "a refresh under way takes no second one";
}

TEST_F(TournamentGoalsTest, TheVisualShowsWhatWasReachedThenTheGoalsAreClaimed) {
    auto visual = std::make_shared<Visual>();
    auto tooltips = std::make_shared<Tooltips>();
    auto registry = std::make_shared<Registry>();
    auto gatherer = std::make_shared<GoalsVisualDataGatherer>(
        scoreGetter, progression, std::make_shared<TournamentGoalMaxAmountGetter>(goals), goals, nullptr,
        persisted);
    GoalsVisualControllerFactory controllers(tooltips, persisted, claimer, gatherer);
    // Different old and new values, so a mix-up would show. A score of 120 reaches 50 and 100 but
    // not 200.
    persisted->lastShown = 40;
    *score = 120;

    auto failed = controllers.CreateGoalsVisualController(registry);
    failed->Initialize(visual);
    // The test drives this fiber itself through Step, and the loop runs it to its end.
    Fibers::Fiber first(failed->Run(TournamentRequestError::UnknownError), Fibers::FiberBucket::Manual);
    while (first.Step()) {
    }
    EXPECT_TRUE(visual->shown.empty()) << "a failed request shows nothing";
    EXPECT_TRUE(registry->registered.empty());

    auto controller = controllers.CreateGoalsVisualController(registry);
    controller->Initialize(visual);
    // Both controllers were given the same visual, so the count includes the one whose request
    // failed.
    EXPECT_EQ(visual->initialized, 2);
    // Has to be set before the first step; otherwise the visual would finish at once and the claim
    // could follow before the checks below.
    visual->held = true;
    Fibers::Fiber showing(controller->Run(TournamentRequestError::NoError), Fibers::FiberBucket::Manual);
    showing.Step();
    ASSERT_EQ(visual->shown.size(), 1u);
    // A reference into the vector, valid only while no further showing is added.
    const GoalsVisualData& data = visual->shown[0];
    EXPECT_EQ(data.oldScore, 40);
    EXPECT_EQ(data.newScore, 120);
    EXPECT_EQ(data.highestClaimedGoalIndex, -1) << "gathered before the claim";
    EXPECT_EQ(data.highestUnlockedIndex, 1);
    EXPECT_EQ(data.goalMaxAmount, 200);
    EXPECT_FALSE(data.areAllGoalsClaimed);
    visual->tooltip.Raise(1);
    EXPECT_EQ(tooltips->heard, std::vector<std::int32_t>{1});
    EXPECT_TRUE(registry->registered.empty()) << "nothing is claimed while the visual runs";

    // Lets the visual's loop end on its next step, after which the controller goes on to save the
    // shown score and claim.
    visual->held = false;
    while (showing.Step()) {
    }
    EXPECT_EQ(persisted->lastShown, 120);
    EXPECT_EQ(registry->registered, (std::vector<std::string>{"0/3 50", "1/3 100"}));
    visual->tooltip.Raise(2);
    EXPECT_EQ(tooltips->heard.size(), 1u) << "the listener hears the visual only while it runs";
}

} // namespace

} // namespace TournamentGoalsTest
