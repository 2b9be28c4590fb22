// The saved run's cloud merge and the scheduled data's upgrade.
#include "liveops/battle_royale/game/BattleRoyaleFeatureState.h"

#include "core/json/JsonText.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace BattleRoyaleFeatureStateTest {

namespace {

using Client::BattleRoyale::Feature::BattleRoyaleInstanceCustomData;
using Client::BattleRoyale::Feature::BattleRoyaleMetaData;
using Client::BattleRoyale::Feature::BattleRoyaleMetaDataChecker;
using Client::BattleRoyale::Feature::MergeBattleRoyaleInstanceStates;
using Client::BattleRoyale::Feature::UpgradeBattleRoyaleMetaData;
using KorvaneModules::BattleRoyale::BattleRoyaleProgressionState;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using State = BattleRoyaleProgressionState;

// Each copy carries its own marks (players, map, claim) so the test sees which one was taken whole.
BattleRoyaleInstanceCustomData SavedRun(State state, std::int32_t attempt, std::int32_t progress,
                                        std::int64_t cooldownEnd, std::int32_t mark) {
    // The mark makes every marked field differ between the two copies. With the marks used below,
    // 11 gives 11 players, the map {11, 10} and a claimed reward, while 20 gives 20 players, {20,
    // 19} and an unclaimed one.
    BattleRoyaleInstanceCustomData run;
    run.ProgressionState = state;
    run.CurrentAttempt = attempt;
    run.Progress = progress;
    run.CooldownEndUnixTime = cooldownEnd;
    run.NumberOfPlayersInCurrentRun = mark;
    run.PlayerAmountToProgressMap = std::vector<std::int32_t>{mark, mark - 1};
    run.RewardClaimed = mark % 2 == 1;
    // Set on both copies so that the merge has to clear it. Were it false here, the last check of
    // the merge loop would pass even if the flag were simply copied.
    run.ReadyToClaimReward = true;
    return run;
}

// The rows walk down the order of precedence: a completed run, then the later attempt, then the
// further progress, then the state, then the later cool-down. When nothing tells the copies apart
// the cloud wins, but of two completed runs the local one does.
TEST(BattleRoyaleMergeTest, TakesTheWinningCopyWholeAndNeverCarriesAReadyClaim) {
    struct Case {
        const char* name;
        BattleRoyaleInstanceCustomData local, cloud;
        bool localWins;
    };
    // In the three completed rows the losing copy has the higher attempt, for example attempt 1
    // completed against attempt 4 in progress. A merge that compared attempts before completion
    // would therefore fail them.
    const std::vector<Case> cases = {
        {"completed here beats a later attempt in the cloud", SavedRun(State::Completed, 1, 5, 0, 11),
         SavedRun(State::InProgress, 4, 2, 0, 20), true},
        {"completed in the cloud beats progress here", SavedRun(State::InProgress, 3, 6, 0, 11),
         SavedRun(State::Completed, 1, 7, 0, 20), false},
        {"both completed: this device's", SavedRun(State::Completed, 1, 7, 0, 11),
         SavedRun(State::Completed, 2, 7, 0, 20), true},
        {"the later attempt", SavedRun(State::Ready, 3, 0, 0, 11), SavedRun(State::InProgress, 2, 6, 0, 20),
         true},
        {"the later attempt in the cloud", SavedRun(State::InProgress, 1, 6, 0, 11),
         SavedRun(State::Ready, 2, 0, 0, 20), false},
        {"same attempt: further progress", SavedRun(State::InProgress, 2, 4, 0, 11),
         SavedRun(State::InProgress, 2, 3, 0, 20), true},
        {"same attempt: a started run beats a ready one", SavedRun(State::Ready, 2, 0, 0, 11),
         SavedRun(State::InProgress, 2, 0, 0, 20), false},
        {"same progress, both failed: the later cool-down", SavedRun(State::Failed, 2, 3, 900, 11),
         SavedRun(State::Failed, 2, 3, 800, 20), true},
        {"same progress, both failed, same cool-down: the cloud", SavedRun(State::Failed, 2, 3, 900, 11),
         SavedRun(State::Failed, 2, 3, 900, 20), false},
        {"same progress, failed only here: here", SavedRun(State::Failed, 2, 3, 0, 11),
         SavedRun(State::InProgress, 2, 3, 0, 20), true},
        {"same progress, failed only in the cloud: the cloud", SavedRun(State::InProgress, 2, 3, 0, 11),
         SavedRun(State::Failed, 2, 3, 0, 20), false},
        {"identical ready runs: the cloud", SavedRun(State::Ready, 0, 0, 0, 11),
         SavedRun(State::Ready, 0, 0, 0, 20), false},
    };
    for (const Case& c : cases) {
        // A new target for each row, so no field left from the row before can make a check pass.
        BattleRoyaleInstanceCustomData target;
        MergeBattleRoyaleInstanceStates(target, c.local, c.cloud);
        // The expected values come from the input record itself. Comparing field by field shows
        // that the copy was taken whole, not mixed from the better parts of both.
        const BattleRoyaleInstanceCustomData& winner = c.localWins ? c.local : c.cloud;
        EXPECT_EQ(target.ProgressionState, winner.ProgressionState) << c.name;
        EXPECT_EQ(target.CurrentAttempt, winner.CurrentAttempt) << c.name;
        EXPECT_EQ(target.Progress, winner.Progress) << c.name;
        EXPECT_EQ(target.NumberOfPlayersInCurrentRun, winner.NumberOfPlayersInCurrentRun) << c.name;
        EXPECT_EQ(target.RewardClaimed, winner.RewardClaimed) << c.name;
        EXPECT_EQ(target.PlayerAmountToProgressMap, winner.PlayerAmountToProgressMap) << c.name;
        EXPECT_EQ(target.CooldownEndUnixTime, winner.CooldownEndUnixTime) << c.name;
        EXPECT_FALSE(target.ReadyToClaimReward) << c.name << ": a ready claim is made again, never carried";
    }
}

TEST(BattleRoyaleMergeTest, AMissingPlayerMapReadsAsAnEmptyOne) {
    // Attempt 3 beats attempt 1, so the local copy wins and it is its absent map that reaches the
    // target.
    BattleRoyaleInstanceCustomData local = SavedRun(State::InProgress, 3, 2, 0, 11);
    local.PlayerAmountToProgressMap.reset();
    BattleRoyaleInstanceCustomData target;
    MergeBattleRoyaleInstanceStates(target, local, SavedRun(State::Ready, 1, 0, 0, 20));
    // An absent value is not equal to an empty list, so this holds only if the merge puts a real,
    // empty map in the target.
    EXPECT_EQ(target.PlayerAmountToProgressMap, std::vector<std::int32_t>());
}

Hashtable Meta(const char* json) {
    // The parsed value is a temporary, so the table is copied out of it before the statement ends.
    // The text must hold a JSON object, as the result is dereferenced unchecked.
    return *JsonText::Read(json)->AsObject();
}

// Each row upgrades by a single version step. Only the step from 1 to 2 touches anything, and only
// ids found where the expected shape, an object holding a list of objects, is met.
TEST(BattleRoyaleUpgradeTest, FromVersionOneRewardIdsGainTheirDomainAndOtherShapesStay) {
    struct Case {
        const char* name;
        std::int32_t from;
        const char* before;
        const char* after;
    };
    // The first row puts the kinds of entry in one list: "Coin" becomes "Inventory|Coin", while an
    // id that already has a domain, an empty id, a missing id and the bare number 7 come through
    // as they were.
    const std::vector<Case> cases = {
        {"bare ids qualified, qualified and empty ones kept", 1,
         R"({"rewards": {"items": [{"id": "Coin", "amount": 5}, {"id": "Inventory|Life", "amount": 1},
             {"id": "", "amount": 2}, {"amount": 3}, 7]}, "startingNumberOfPlayers": 50})",
         R"({"rewards": {"items": [{"id": "Inventory|Coin", "amount": 5}, {"id": "Inventory|Life", "amount": 1},
             {"id": "", "amount": 2}, {"amount": 3}, 7]}, "startingNumberOfPlayers": 50})"},
        {"from version two nothing changes", 2, R"({"rewards": {"items": [{"id": "Coin", "amount": 5}]}})",
         R"({"rewards": {"items": [{"id": "Coin", "amount": 5}]}})"},
        {"rewards not an object", 1, R"({"rewards": [{"id": "Coin"}]})", R"({"rewards": [{"id": "Coin"}]})"},
        {"items not a list", 1, R"({"rewards": {"items": {"id": "Coin"}}})",
         R"({"rewards": {"items": {"id": "Coin"}}})"},
        {"no rewards", 1, R"({"progressRequiredForCompletion": 7})",
         R"({"progressRequiredForCompletion": 7})"},
    };
    for (const Case& c : cases) {
        Hashtable meta = Meta(c.before);
        Hashtable& returned = UpgradeBattleRoyaleMetaData(meta, c.from, c.from + 1);
        // Comparing addresses shows that the upgrade edits the table it is given and returns that
        // same one. A caller that must keep the old table has to pass a copy.
        EXPECT_EQ(&returned, &meta) << c.name << ": the same table";
        // Both sides are parsed tables, so spacing and line breaks in the JSON text do not count.
        EXPECT_EQ(meta, Meta(c.after)) << c.name;
    }
}

BattleRoyaleMetaData Scheduled() {
    // A record the checker accepts. Each faulty case spoils one thing in it, so a refusal can only
    // come from that one change.
    BattleRoyaleMetaData meta;
    meta.StartingNumberOfPlayers = 50;
    meta.ProgressRequiredForCompletion = 7;
    meta.CooldownTimeDuration = 600;
    // Rewards is used without being set first, which relies on a default record already holding a
    // package.
    meta.Rewards->Items.push_back({std::string("Inventory|Coin"), 5000});
    return meta;
}

TEST(BattleRoyaleMetaDataCheckTest, DataARunCannotBePlayedFromIsNoneAndReportedOncePerInstance) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; one with a
        // capture would not convert.
        void (*spoil)(BattleRoyaleMetaData&);
    };
    const std::vector<Case> faulty = {
        {"no rewards", [](BattleRoyaleMetaData& m) { m.Rewards->Items.clear(); }},
        {"no rewards package", [](BattleRoyaleMetaData& m) { m.Rewards.reset(); }},
        {"a reward without amount", [](BattleRoyaleMetaData& m) { m.Rewards->Items.front().Amount = 0; }},
        {"negative progress", [](BattleRoyaleMetaData& m) { m.ProgressRequiredForCompletion = -1; }},
        {"negative cool-down", [](BattleRoyaleMetaData& m) { m.CooldownTimeDuration = -5; }},
        {"a field of one", [](BattleRoyaleMetaData& m) { m.StartingNumberOfPlayers = 1; }},
    };
    for (const Case& c : faulty) {
        // The log and the checker are new for each case. The checker remembers which instances it
        // has reported, so a shared one would stay silent about "br-1" after the first case.
        TestSupport::LogCapture log;
        BattleRoyaleMetaDataChecker checker;
        BattleRoyaleMetaData meta = Scheduled();
        c.spoil(meta);
        EXPECT_FALSE(checker.IsUsable("br-1", meta)) << c.name;
        // The second call must refuse again but add no line, which is why the count below is still
        // one.
        EXPECT_FALSE(checker.IsUsable("br-1", meta)) << c.name;
        EXPECT_EQ(log.LinesOf("BattleRoyale").size(), 1u) << c.name << ": reported once, not on every read";
        // The same faulty data under another id is reported afresh, so the memory goes by instance
        // and not by content.
        EXPECT_FALSE(checker.IsUsable("br-2", meta)) << c.name;
        EXPECT_EQ(log.LinesOf("BattleRoyale").size(), 2u) << c.name << ": another instance is reported again";
    }
    TestSupport::LogCapture log;
    BattleRoyaleMetaDataChecker checker;
    EXPECT_TRUE(checker.IsUsable("br-1", Scheduled()));
    BattleRoyaleMetaData noCooldown = Scheduled();
    // Zero is the edge of the cool-down rule: -5 is refused above, 0 is accepted. The empty log
    // shows that usable data leaves no line at all.
    noCooldown.CooldownTimeDuration = 0;
    EXPECT_TRUE(checker.IsUsable("br-1", noCooldown)) << "a run without cool-down is fine";
    EXPECT_TRUE(log.LinesOf("BattleRoyale").empty());
}

} // namespace

} // namespace BattleRoyaleFeatureStateTest
