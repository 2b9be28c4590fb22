// The bots' time lines, their saved state and merge, the facade over a scripted server clock, the
// configuration check and the identities.
#include "liveops/tournament_bots/TournamentBots.h"

#include "base/random/SeededRandom.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/random_names/IRandomNamesProvider.h"
#include "liveops/tournament_bots/TournamentBotIdentityProvider.h"
#include "services/profile/ProfileAvatars.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>
#include <set>

namespace TournamentBotsTest {

namespace {

using namespace KorvaneModules::TournamentBots;
using TestSupport::LogCapture;

// Each call makes a new object, so a test can swap one range of a model without touching another
// model.
std::shared_ptr<MinMaxModel> R(std::int32_t min, std::int32_t max) {
    return std::make_shared<MinMaxModel>(MinMaxModel{min, max});
}

// Every range has equal ends, so the draws have one possible result and the seed does not matter.
// That lets the tests below state exact times; a test that needs another shape replaces single
// ranges on its own copy.
std::shared_ptr<TournamentBotScoringModel> Fixed() {
    auto m = std::make_shared<TournamentBotScoringModel>();
    m->InitialDelay = R(10, 10);
    m->SessionsPerScoringBlock = R(1, 1);
    m->TimeBetweenSessions = R(0, 0);
    m->SessionLength = R(50, 50);
    m->ScorePointsPerSession = R(2, 2);
    m->TimeBetweenScorePoints = R(20, 20);
    m->PointsObtainedInScorePoint = R(5, 5);
    return m;
}

// Turns the entries into pairs, which compare with == and print readably when a test fails.
std::vector<std::pair<int, int>> Line(const std::vector<TournamentBotScoreEntry>& entries) {
    std::vector<std::pair<int, int>> line;
    for (const auto& e : entries)
        line.emplace_back(e.TimeStamp, e.Score);
    return line;
}

TEST(TournamentBotScoresTest, TheWorkedTimeLine) {
    TournamentBotScoresGenerator generator;
    // The arguments are the model, the block length 100, the total 150 and the seed 7. The first
    // block scores at 10 and, 20 later, at 30; the second block repeats this 100 later, at 110 and
    // 130. Each entry holds the 5 points gained at that moment, not a running total.
    EXPECT_EQ(Line(generator.GenerateScores({Fixed(), 100, 150, 7})),
              (std::vector<std::pair<int, int>>{{10, 5}, {30, 5}, {110, 5}, {130, 5}}));
}

TEST(TournamentBotScoresTest, EdgesOfTheTimeLine) {
    TournamentBotScoresGenerator generator;
    auto none = Fixed();
    none->SessionsPerScoringBlock = R(0, 0);
    EXPECT_TRUE(generator.GenerateScores({none, 100, 1000, 1}).empty()) << "no sessions";
    auto late = Fixed();
    late->InitialDelay = R(200, 200);
    EXPECT_TRUE(generator.GenerateScores({late, 100, 150, 1}).empty()) << "the delay is past the end";
    auto longSession = Fixed();
    // One more than the block length of 100, the smallest session that no longer fits. The total
    // of 1000 leaves plenty of room, so the empty result comes from the block alone.
    longSession->SessionLength = R(101, 101);
    EXPECT_TRUE(generator.GenerateScores({longSession, 100, 1000, 1}).empty()) << "longer than its block";
    // Total 86400 with blocks of 3600 runs 25 blocks: one point per block.
    auto hourly = Fixed();
    hourly->InitialDelay = R(0, 0);
    hourly->ScorePointsPerSession = R(1, 1);
    // With no delay and one point per session the entries fall at 0, 3600, 7200 and so on up to
    // 82800, which makes 24. The next would fall at 86400, which equals the total and is dropped.
    EXPECT_EQ(generator.GenerateScores({hourly, 3600, 86400, 1}).size(), 24u)
        << "the 25th block starts at the end: no entry at or after the total";
    // One second more puts the entry at 86400 inside the total, so the end is exclusive.
    EXPECT_EQ(generator.GenerateScores({hourly, 3600, 86401, 1}).size(), 25u);
    auto drawn = Fixed();
    // This is the one range with a real choice, so equal lines from two runs show that the draws
    // depend on the seed 42 and not on the state of the generator, which both runs share.
    drawn->PointsObtainedInScorePoint = R(1, 100);
    EXPECT_EQ(Line(generator.GenerateScores({drawn, 100, 500, 42})),
              Line(generator.GenerateScores({drawn, 100, 500, 42})))
        << "the seed decides";
}

TEST(TournamentBotScoresTest, DrawsAtTheEdgesOfThirtyTwoBits) {
    KorvaneModules::Random::SeededRandom random(3);
    // A minimum one above the maximum is still accepted and gives the minimum. A gap of two, as in
    // the next check, throws.
    EXPECT_EQ(MinMaxRandom::GetRandom({5, 4}, random), 5) << "MinValue = MaxValue + 1";
    EXPECT_THROW(MinMaxRandom::GetRandom({6, 4}, random), System::ArgumentException);
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    // Adding one to this maximum would not fit in 32 bits, so the width of the range has to be
    // worked out in a wider type.
    EXPECT_EQ(MinMaxRandom::GetRandom({top, top}, random), top);
    // The whole 32-bit range is wider than one draw: no overflow on the way (the sanitizers check).
    EXPECT_NO_THROW(MinMaxRandom::GetRandom({std::numeric_limits<std::int32_t>::min(), top}, random));
    // The accepted gap of one also holds at the top of the type, where it gives the minimum again.
    EXPECT_EQ(MinMaxRandom::GetRandom({top, top - 1}, random), top);
}

// ---- the saved state ----------------------------------------------------------------------------

TournamentBotPersistentData Bot(std::string id, std::vector<TournamentBotScoreEntry> line) {
    TournamentBotPersistentData bot;
    bot.Id = std::move(id);
    bot.ProjectedScores = std::move(line);
    return bot;
}

// The state keeps a bot list and a join time for each feature name. Initializing replaces both,
// clearing empties the list but keeps the time, and merging decides feature by feature which
// side's pair to keep.
TEST(TournamentBotsStateTest, InitializeClearAndMergeByJoinTime) {
    TournamentBotsPersistableState state;
    state.InitializeBotsForFeature("A", {Bot("a1", {})}, 1000);
    // The second call for the same feature replaces the first: two bots remain, not three, and the
    // join time moves from 1000 to 1100.
    state.InitializeBotsForFeature("A", {Bot("a2", {}), Bot("a3", {})}, 1100);
    ASSERT_NE(state.GetBotsForFeature("A"), nullptr);
    EXPECT_EQ(state.GetBotsForFeature("A")->size(), 2u);
    EXPECT_EQ(state.GetJoinTimeStampForFeature("A"), 1100);
    state.ClearBotsFromFeature("A");
    ASSERT_NE(state.GetBotsForFeature("A"), nullptr) << "cleared, not removed";
    EXPECT_TRUE(state.GetBotsForFeature("A")->empty());
    EXPECT_EQ(state.GetJoinTimeStampForFeature("A"), 1100);
    // A feature that was never initialized gives a null list, unlike a cleared one, and a join
    // time of 0. Callers therefore need a null check before they read the list.
    EXPECT_EQ(state.GetBotsForFeature("B"), nullptr);
    EXPECT_EQ(state.GetJoinTimeStampForFeature("B"), 0);

    TournamentBotsPersistableState mine, theirs;
    mine.InitializeBotsForFeature("A", {Bot("mine", {})}, 1000);
    mine.InitializeBotsForFeature("OnlyMine", {Bot("m", {})}, 5);
    theirs.InitializeBotsForFeature("A", {Bot("theirs", {})}, 2000);
    theirs.InitializeBotsForFeature("OnlyTheirs", {Bot("t", {})}, 5);
    // Either argument may be null. Here only the first is given: feature A is on both sides with
    // 1000 against 2000, while the other two features are on one side each and must both survive.
    mine.MergeFromOther(&theirs, nullptr);
    EXPECT_EQ(mine.GetBotsForFeature("A")->at(0).Id, "theirs") << "the later join wins";
    EXPECT_NE(mine.GetBotsForFeature("OnlyMine"), nullptr);
    EXPECT_NE(mine.GetBotsForFeature("OnlyTheirs"), nullptr);
    TournamentBotsPersistableState same;
    // The join time 2000 is the one that A took over in the merge above, so this is a tie, and the
    // bot's id shows which copy was kept.
    same.InitializeBotsForFeature("A", {Bot("same", {})}, 2000);
    mine.MergeFromOther(nullptr, &same);
    EXPECT_EQ(mine.GetBotsForFeature("A")->at(0).Id, "theirs") << "equal join times keep this copy";
    // With nothing to merge from, the state stays as it is.
    mine.MergeFromOther(nullptr, nullptr);
    EXPECT_EQ(mine.GetBotsForFeature("A")->at(0).Id, "theirs");
}

// Hands out one shared state object, so what the persistence writes is visible to the test and to
// later reads. Other types get null. Saving only counts, which lets a test tell how often the
// state was written.
class Settings final : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        return type == typeid(TournamentBotsPersistableState) ? state : nullptr;
    }
    void SaveLocalSettings() override { ++saves; }
    std::shared_ptr<TournamentBotsPersistableState> state =
        std::make_shared<TournamentBotsPersistableState>();
    int saves = 0;
};

class ServerClock final : public IServerTimeGetter {
public:
    std::int32_t Get() override { return now; }
    // Tests set this field directly to move time forward or back; nothing advances it by itself.
    std::int32_t now = 1'700'000'000;
};

class Repository final : public KorvaneModules::Configuration::IConfigurationRepositoryGetter {
public:
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        return type == typeid(TournamentBotConfiguration) ? config : nullptr;
    }
    // Public so that the fixture and the tests can edit the configuration in place after the
    // provider has been built around it.
    std::shared_ptr<TournamentBotConfiguration> config = std::make_shared<TournamentBotConfiguration>();
};

class Configs final : public KorvaneModules::Configuration::IConfigurationGetterFactory {
public:
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepositoryGetter>
    GetRepositoryGetter() override {
        return repository;
    }
    std::shared_ptr<Repository> repository = std::make_shared<Repository>();
};

class Identities final : public ITournamentBotIdentityProvider {
public:
    // The running number makes the names predictable: the first bot made is "Bot 1". The missing
    // avatar is a valid result for this interface's users here.
    BotIdentity CreateRandom() override { return {"Bot " + std::to_string(++made), nullptr}; }
    int made = 0;
};

// Wires the real bot classes to the stubs above. The members are initialized in the order of their
// declaration, and each uses pointers declared before it, so bots has to stay last. The
// constructor's body runs after that and fills the configuration object which the parts already
// reach through configs.
struct TournamentBotsFacadeTest : ::testing::Test {
    TournamentBotsFacadeTest() {
        TournamentBotModel model;
        model.Id = "fixed";
        model.ScoringModel = Fixed();
        configs->repository->config->ScoringBlockLength = 100;
        // This model comes first in the list; the configuration test adds its own models behind it
        // and relies on that order.
        configs->repository->config->BotModels = std::vector<TournamentBotModel>{model};
    }
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<ServerClock> clock = std::make_shared<ServerClock>();
    std::shared_ptr<Configs> configs = std::make_shared<Configs>();
    std::shared_ptr<TournamentBotsConfigProvider> config =
        std::make_shared<TournamentBotsConfigProvider>(configs, nullptr, nullptr);
    std::shared_ptr<TournamentBotsPersistence> persistence =
        std::make_shared<TournamentBotsPersistence>(settings, clock);
    std::shared_ptr<TournamentBotFactoryProvider> factories =
        std::make_shared<TournamentBotFactoryProvider>(std::make_shared<Identities>(), config);
    TournamentBots bots{config, std::make_shared<TournamentBotsInitializer>(factories, persistence),
                        persistence, std::make_shared<BotScoreRetriever>(persistence, clock)};
};

TEST_F(TournamentBotsFacadeTest, BotsAreMadeSavedAndScoredOverTheServerClock) {
    bots.InitializeBotsForFeature("LevelClimb", {BotDistribution{std::string("fixed"), 2}}, 150);
    const BotList* made = bots.GetBotsForFeature("LevelClimb");
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->size(), 2u);
    // An id is made of the bot's index within its feature and the id of its model.
    EXPECT_EQ((*made)[0].Id, "bot_0_fixed");
    EXPECT_EQ((*made)[1].Id, "bot_1_fixed");
    EXPECT_EQ((*made)[0].Name, "Bot 1");
    // One save covers the whole list, not one for each bot.
    EXPECT_EQ(settings->saves, 1);
    EXPECT_EQ(bots.GetJoinTimeStampForFeature("LevelClimb"), clock->now);
    bots.InitializeBotsForFeature("EocTournament", {BotDistribution{std::string("fixed"), 1}}, 150);
    EXPECT_EQ(bots.GetBotsForFeature("EocTournament")->at(0).Id, "bot_0_fixed") << "a counter per feature";

    struct Case {
        int elapsed, score;
    };
    // The loop overwrites the clock, so the join time is kept here both as the base of each case
    // and for the last check.
    const std::int32_t joined = clock->now;
    // The score is the sum of the entries whose time has come. At 9 nothing has, at 10 the first 5
    // counts, at 109 two entries give 10, at 110 the third gives 15 and at 130 the last gives 20.
    // A clock before the join gives 0, and a late one stays at 20.
    for (const Case& c :
         std::vector<Case>{{-5, 0}, {9, 0}, {10, 5}, {109, 10}, {110, 15}, {130, 20}, {10000, 20}}) {
        clock->now = joined + c.elapsed;
        EXPECT_EQ(bots.GetBotScore("LevelClimb", "bot_1_fixed"), c.score) << c.elapsed << " s after the join";
    }
    // An unknown bot and an unknown feature both score 0 instead of failing.
    EXPECT_EQ(bots.GetBotScore("LevelClimb", "bot_9_fixed"), 0);
    EXPECT_EQ(bots.GetBotScore("Unknown", "bot_0_fixed"), 0);

    // Clearing goes through the facade here, and as in the state itself the join time outlives the
    // bots.
    bots.ClearBots("LevelClimb");
    ASSERT_NE(bots.GetBotsForFeature("LevelClimb"), nullptr);
    EXPECT_TRUE(bots.GetBotsForFeature("LevelClimb")->empty());
    EXPECT_EQ(bots.GetJoinTimeStampForFeature("LevelClimb"), joined);
}

TEST_F(TournamentBotsFacadeTest, ABotThatCannotBeMadeKeepsTheSavedBots) {
    bots.InitializeBotsForFeature("LevelClimb", {BotDistribution{std::string("fixed"), 1}}, 150);
    // The capture starts after the valid first call, so the message looked for comes from the
    // second one.
    LogCapture capture;
    bots.InitializeBotsForFeature(
        "LevelClimb", {BotDistribution{std::string("fixed"), 1}, BotDistribution{std::string("nope"), 1}},
        150);
    EXPECT_TRUE(capture.Contains("The configuration has no tournament bot model \"nope\""));
    ASSERT_EQ(bots.GetBotsForFeature("LevelClimb")->size(), 1u);
    EXPECT_EQ(bots.GetBotsForFeature("LevelClimb")->at(0).Id, "bot_0_fixed");
}

TEST_F(TournamentBotsFacadeTest, TheConfigurationIsCheckedWhenRead) {
    TournamentBotModel broken;
    broken.Id = "broken";
    broken.ScoringModel = Fixed();
    // The minimum 60 lies far above the maximum 10, so no length can be drawn and the model has to
    // go.
    broken.ScoringModel->SessionLength = R(60, 10);
    TournamentBotModel edge;
    edge.Id = "edge";
    edge.ScoringModel = Fixed();
    // A minimum one above the maximum is what MinMaxRandom::GetRandom still accepts, so the check
    // must let it pass too. The two rules have to agree, or a checked model could throw while
    // scores are drawn.
    edge.ScoringModel->SessionLength = R(11, 10);
    configs->repository->config->BotModels->push_back(broken);
    configs->repository->config->BotModels->push_back(edge);
    LogCapture capture;
    auto checked = config->GetConfig();
    std::vector<std::string> ids;
    for (const auto& model : *checked->BotModels)
        ids.push_back(*model.Id);
    // The good models keep their order around the removed one.
    EXPECT_EQ(ids, (std::vector<std::string>{"fixed", "edge"}));
    EXPECT_TRUE(capture.Contains("The tournament bot model \"broken\" is left out: its range \"sl\""));
    // The provider filters a copy. Erasing from the shared list would change the configuration for
    // its other readers.
    EXPECT_EQ(configs->repository->config->BotModels->size(), 3u) << "the configuration itself is kept";
}

// ---- identities ---------------------------------------------------------------------------------

class Names final : public KorvaneModules::RandomNames::IRandomNamesProvider {
public:
    // A name no check expects, so a provider that used this method instead of the distinct names
    // would fail the test.
    std::string GetRandomName(const std::string&) override { return "x"; }
    std::vector<std::string> GetRandomDistinctNames(std::int32_t count, std::int32_t) override {
        ++refills;
        std::vector<std::string> names;
        // A name tells which refill it came from and its place in it: "n2-0" is the first name of
        // the second refill.
        for (int i = 0; i < count; ++i)
            names.push_back("n" + std::to_string(refills) + "-" + std::to_string(i));
        return names;
    }
    int refills = 0;
};

class Sprite final : public KorvaneModules::ProfileAvatars::IAvatarSprite {
public:
    explicit Sprite(std::string id) : id_(std::move(id)) {}
    std::string Id() const override { return id_; }

private:
    std::string id_;
};

class Avatars final : public KorvaneModules::ProfileAvatars::IProfileAvatars {
public:
    const KorvaneModules::ProfileAvatars::AvatarSpriteList& GetAllAvatarSprites() override { return sprites; }
    const KorvaneModules::ProfileAvatars::AvatarFrameList& GetAllAvatarFrames() override { return frames; }
    // Four pictures, so that the first four calls can use each one exactly once.
    KorvaneModules::ProfileAvatars::AvatarSpriteList sprites{
        std::make_shared<Sprite>("a"), std::make_shared<Sprite>("b"), std::make_shared<Sprite>("c"),
        std::make_shared<Sprite>("d")};
    KorvaneModules::ProfileAvatars::AvatarFrameList frames;
};

// Eleven calls are one more than a batch of ten names, so the last call forces the second refill.
// With four pictures the same calls also go past the end of the avatar list.
TEST(TournamentBotIdentityTest, TenNamesARefillAndAvatarsWithoutRepetition) {
    auto names = std::make_shared<Names>();
    Client::TournamentBots::TournamentBotIdentityProvider provider(std::make_shared<Avatars>(), names);
    std::vector<std::string> given;
    std::set<std::string> firstRound;
    for (int i = 0; i < 11; ++i) {
        BotIdentity identity = provider.CreateRandom();
        given.push_back(identity.name);
        ASSERT_NE(identity.avatar, nullptr);
        EXPECT_EQ(identity.avatar->Type, "game");
        // Only the first four are collected, because after them the pictures have to repeat. A set
        // is used since the order in which they are handed out is not fixed.
        if (i < 4) firstRound.insert(*identity.avatar->Id);
    }
    EXPECT_EQ(names->refills, 2);
    EXPECT_EQ(given[0], "n1-0");
    EXPECT_EQ(given[9], "n1-9");
    EXPECT_EQ(given[10], "n2-0");
    EXPECT_EQ(firstRound, (std::set<std::string>{"a", "b", "c", "d"})) << "four calls, four pictures";
}

TEST(TournamentBotIdentityTest, NothingToHandOut) {
    auto avatars = std::make_shared<Avatars>();
    avatars->sprites.clear();
    // Both sources fail in their own way: the avatar list is empty and the name provider is null.
    // The caller still gets an identity, with an empty name and Avatar::Null() as its picture.
    Client::TournamentBots::TournamentBotIdentityProvider provider(avatars, nullptr);
    BotIdentity identity = provider.CreateRandom();
    EXPECT_EQ(identity.name, "");
    EXPECT_EQ(identity.avatar, KorvaneModules::ProfileSynchronization::Avatar::Null());
}

} // namespace

} // namespace TournamentBotsTest
