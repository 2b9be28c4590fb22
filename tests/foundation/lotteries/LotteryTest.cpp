/*
 * The tests pin down how a weighted lottery picks, removes, copies and rescales its tickets. A
 * scripted random source supplies the draws, so each pick can be worked out by hand: the draw r
 * times the total weight gives a threshold, and the first ticket whose running sum reaches it
 * wins. Tickets are named t0, t1 and so on in the order they are added, because that order decides
 * the result. The last check uses a Lottery without a script.
 */
#include "foundation/lotteries/SeededLottery.h"

#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace LotteryTest {

namespace {

using KorvaneModules::RuntimeTools::Random::SeededLottery;

// Answers a script of values and counts the draws.
class ScriptedRandom : public KorvaneModules::Random::IRandom {
public:
    // Once the script is used up, the last value is repeated, or 0 if there never was one. Each
    // call counts as a draw either way.
    float GetNextFloat() override {
        ++draws;
        if (values.empty()) return next;
        next = values.front();
        values.pop_front();
        return next;
    }
    std::int32_t Range(std::int32_t minValue, std::int32_t) override { return minValue; }
    float RangeFloat(float minValue, float) override { return minValue; }
    std::deque<float> values;
    float next = 0;
    int draws = 0;
};

// Equality compares both fields, so Contains and Remove tell 5 coins from 7. The default value has
// an empty id and amount 0, which is what an empty lottery answers.
struct Amount {
    std::string id;
    int amount = 0;
    bool operator==(const Amount&) const = default;
};

class LotteryTest : public ::testing::Test {
protected:
    SeededLottery<std::string> Make(std::initializer_list<float> weights) {
        SeededLottery<std::string> lottery(random);
        int i = 0;
        for (float w : weights)
            lottery.Add(w, "t" + std::to_string(i++));
        return lottery;
    }
    // Replaces whatever is left of the script with one draw. Passing false keeps the picked
    // ticket, so the same lottery can be asked again.
    std::string PickWith(SeededLottery<std::string>& lottery, float r) {
        random->values = {r};
        return lottery.PickRandomItem(false);
    }
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
};

// For weights 1 and 3, r = 0.26 gives a threshold of 1.04, past the first sum of 1, so t1 wins.
// For 2, 3 and 0 with r = 1 the threshold is 5, already reached by t1.
TEST_F(LotteryTest, PickRuleByRunningSumWithLessOrEqual) {
    struct Case {
        std::initializer_list<float> weights;
        float r;
        std::string picked;
    };
    const Case cases[] = {
        {{0, 0, 5}, 0.0f, "t0"}, // r = 0 picks the first ticket, weight 0 included
        {{0, 0, 5}, 0.5f, "t2"},
        {{1, 1}, 0.5f, "t0"},    // threshold 1.0 equals the first running sum
        {{0, 0, 0}, 0.7f, "t0"}, // all zero: the first, whatever r
        {{2, 3, 0}, 1.0f, "t1"}, // r = 1 never reaches a trailing zero-weight ticket
        {{1, 3}, 0.26f, "t1"},
        {{-1, 2}, 0.0f, "t1"}, // negative weights count as they are: threshold 0 > -1
    };
    for (const auto& c : cases) {
        auto lottery = Make(c.weights);
        EXPECT_EQ(PickWith(lottery, c.r), c.picked) << "r=" << c.r;
    }
}

TEST_F(LotteryTest, EmptyLotteryStillDrawsAndAnswersTheDefault) {
    SeededLottery<Amount> lottery(random);
    EXPECT_EQ(lottery.PickRandomItem(true), Amount{});
    EXPECT_EQ(random->draws, 1);

    auto one = Make({4});
    // Passing true takes the picked ticket out, so the count falls to 0 and the next pick answers
    // the default. All three picks draw, including the two on empty lotteries.
    EXPECT_EQ(one.PickRandomItem(true), "t0");
    EXPECT_EQ(one.Count(), 0);
    EXPECT_EQ(one.PickRandomItem(true), "");
    EXPECT_EQ(random->draws, 3);
}

TEST_F(LotteryTest, RemoveTakesOnlyTheFirstEqualTicketAndMatchesWholeValues) {
    SeededLottery<Amount> lottery(random);
    lottery.Add(1, {"coins", 5});
    lottery.Add(1, {"coins", 5});
    lottery.Add(1, {"coins", 7});
    EXPECT_FALSE(lottery.Contains({"coins", 6}));
    // Removing a value that has no ticket changes nothing. Of two equal tickets only one goes, so
    // the other is still found below.
    lottery.Remove({"coins", 6});
    EXPECT_EQ(lottery.Count(), 3);
    lottery.Remove({"coins", 5});
    EXPECT_EQ(lottery.Count(), 2);
    EXPECT_TRUE(lottery.Contains({"coins", 5}));
    EXPECT_TRUE(lottery.Contains({"coins", 7}));
}

TEST_F(LotteryTest, CopiesKeepWeightsAndOrderButNeverTheModifier) {
    auto source = Make({0, 5});
    // With this modifier both tickets would weigh 1 and r = 0.1 would pick t0. Getting t1 from the
    // copy proves that the modifier stayed behind.
    source.ChanceModifier = [](const std::string&, float) { return 1.0f; };
    SeededLottery<std::string> copy(random, source);
    // Without the source's modifier the zero-weight ticket is skipped for r > 0.
    EXPECT_EQ(PickWith(copy, 0.1f), "t1");

    auto target = Make({9, 9, 9});
    int calls = 0;
    target.ChanceModifier = [&](const std::string&, float w) {
        ++calls;
        return w;
    };
    // The copy replaces the three old tickets rather than adding to them, hence a count of 2.
    target.CopyFromOther(source);
    EXPECT_EQ(target.Count(), 2);
    EXPECT_EQ(PickWith(target, 0.1f), "t1");
    EXPECT_GT(calls, 0) << "its own modifier stays";

    const std::vector<std::string> items = {"a", "a", "b"};
    // Each element becomes a ticket of weight 1 and duplicates stay separate. For r = 0.67 the
    // threshold is 2.01, just past the two a tickets.
    SeededLottery<std::string> fromCollection(random, items);
    EXPECT_EQ(fromCollection.Count(), 3);
    EXPECT_EQ(PickWith(fromCollection, 0.34f), "a"); // weights 1, 1, 1: threshold 1.02 > 1
    EXPECT_EQ(PickWith(fromCollection, 0.67f), "b");
}

TEST_F(LotteryTest, ModifierRescalesAtEveryReadWithoutChangingStoredWeights) {
    auto lottery = Make({1, 3});
    // Doubling both weights keeps their ratio. The total is 8, so 0.24 gives 1.92, within t0's 2,
    // and 0.26 gives 2.08, past it.
    lottery.ChanceModifier = [](const std::string&, float w) { return w * 2; };
    EXPECT_EQ(PickWith(lottery, 0.24f), "t0");
    EXPECT_EQ(PickWith(lottery, 0.26f), "t1");

    lottery.ChanceModifier = [](const std::string& item, float w) { return item == "t0" ? 0.0f : w; };
    EXPECT_EQ(PickWith(lottery, 0.0f), "t0") << "only the r = 0 case reaches a zeroed ticket";
    EXPECT_EQ(PickWith(lottery, 0.01f), "t1");

    // Clearing the modifier brings back weights 1 and 3, which shows that the stored values were
    // never rewritten.
    lottery.ChanceModifier = nullptr;
    EXPECT_EQ(PickWith(lottery, 0.24f), "t0");
}

TEST_F(LotteryTest, ModifierAnsweringLessOnTheSecondPassLeavesThePickEmpty) {
    auto lottery = Make({1, 1});
    int call = 0;
    // The first two calls add up the total of 2, and r = 1 makes that the threshold. The second
    // pass then reads only zeros, so no ticket reaches it and the default is returned.
    lottery.ChanceModifier = [&](const std::string&, float w) { return ++call <= 2 ? w : 0.0f; };
    EXPECT_EQ(PickWith(lottery, 1.0f), "");
    EXPECT_EQ(lottery.Count(), 2);
}

TEST_F(LotteryTest, SameScriptSameSequenceAndWeightsAreFollowed) {
    std::map<std::string, int> counts;
    auto lottery = Make({1, 3});
    for (int i = 0; i < 100; ++i) {
        // The draws run evenly from 0 to 1. The threshold 4 * i / 99 stays within t0's weight of 1
        // for i from 0 to 24, which gives 25 picks and leaves 75 for t1.
        random->values.push_back(static_cast<float>(i) / 99.0f);
        counts[lottery.PickRandomItem(false)]++;
    }
    EXPECT_EQ(counts["t0"], 25);
    EXPECT_EQ(counts["t1"], 75);

    // No random source is passed in here. With a single ticket of weight 1, any draw from 0 to 1
    // picks it.
    Lottery<int> global;
    global.Add(1, 42);
    EXPECT_EQ(global.PickRandomItem(false), 42);
}

} // namespace

} // namespace LotteryTest
