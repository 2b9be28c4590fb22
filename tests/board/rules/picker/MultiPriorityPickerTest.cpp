/*
 * Checks a picker that sorts states into priority groups and hands out up to a fixed number per
 * call, the lowest group first. States handed out by one call are left out of the next unless they
 * are pinned, so the order of calls matters and later expectations build on earlier picks. Seeded
 * randomness serves where either order is acceptable or a replay is compared, and a fixed fraction
 * where the weights themselves are followed.
 */
#include "board/rules/picker/MultiPriorityPicker.h"

#include "base/random/SeededRandom.h"
#include "board/engine/pieces/PriorityState.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace MultiPriorityPickerTest {

using namespace BoardEngine;
using Picker = MultiPriorityPicker<PriorityState*>;
using States = std::vector<PriorityState*>;

// Every float draw gives the same fraction; counts the draws.
class FixedRandom final : public KorvaneModules::Random::IRandom {
public:
    explicit FixedRandom(float f) : f_(f) {}
    float GetNextFloat() override {
        ++draws;
        return f_;
    }
    // Returns the lower bound, whatever the fraction is, and counts as a draw.
    std::int32_t Range(std::int32_t minValue, std::int32_t) override {
        ++draws;
        return minValue;
    }
    // Goes through GetNextFloat, so it is counted there: with a fraction of 0.25, the range 0 to 2
    // gives 0.5. An empty or reversed range returns its lower bound without a draw.
    float RangeFloat(float minValue, float maxValue) override {
        return minValue >= maxValue ? minValue : minValue + (maxValue - minValue) * GetNextFloat();
    }
    std::int32_t draws = 0;

private:
    float f_;
};

// Owns the states, while the pickers get raw pointers. The pickers are locals of the test bodies
// and so are gone before the fixture frees the states.
class PickerFixture : public ::testing::Test {
protected:
    // The pointer stays valid as more states are made: a growing vector moves the unique_ptrs, not
    // the states they own.
    PriorityState* Make(std::int32_t priority) {
        states.push_back(std::make_unique<PriorityState>());
        states.back()->PriorityNumber = priority;
        return states.back().get();
    }
    std::vector<std::unique_ptr<PriorityState>> states;
};

TEST_F(PickerFixture, PrioritiesAreClampedIntoTheGroupRange) {
    Picker picker(std::make_shared<KorvaneModules::Random::SeededRandom>(1), 1);
    PriorityState* low = Make(-5);
    PriorityState* high = Make(std::numeric_limits<std::int32_t>::max());
    picker.Add(low);
    picker.Add(high);
    // -5 is raised to group 0, and the largest int is lowered by one to 2147483646.
    EXPECT_TRUE(picker.HasGroup(0));
    EXPECT_TRUE(picker.HasGroup(2147483646));
    EXPECT_FALSE(picker.HasGroup(2147483647));
    PriorityState* overridden = Make(1);
    // A priority passed to Add wins over the state's own PriorityNumber, and Remove has to be
    // given the same one to find the group.
    picker.Add(overridden, 9);
    EXPECT_TRUE(picker.HasGroup(9));
    EXPECT_FALSE(picker.HasGroup(1));
    picker.Remove(overridden, 9);
    EXPECT_FALSE(picker.HasGroup(9)) << "removing the last state drops its group";
    EXPECT_EQ(picker.PickPrioritizedStatesGroup(), States{low});
}

TEST_F(PickerFixture, TheLowerGroupIsUsedUpBeforeTheNextContributes) {
    Picker picker(std::make_shared<KorvaneModules::Random::SeededRandom>(4), 3);
    PriorityState* a = Make(0);
    PriorityState* b = Make(0);
    PriorityState* c = Make(3);
    PriorityState* d = Make(3);
    // The groups are added interleaved, so an order by insertion would not pass for an order by
    // priority.
    for (auto* s : {c, a, d, b})
        picker.Add(s);
    const States first = picker.PickPrioritizedStatesGroup();
    // The size is 3: group 0 gives both its states, and group 3 fills the one place left.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_TRUE((first[0] == a && first[1] == b) || (first[0] == b && first[1] == a));
    EXPECT_TRUE(first[2] == c || first[2] == d);
    // Everything but one state of group 3 was just active, so only that one is offered.
    const States second = picker.PickPrioritizedStatesGroup();
    // The set comes back shorter than its size of 3, because states from the previous set are not
    // used to fill it up.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], first[2] == c ? d : c);
}

TEST_F(PickerFixture, OneActiveStateRotatesAndALoneStateSkipsEveryOtherCall) {
    Picker two(std::make_shared<KorvaneModules::Random::SeededRandom>(2), 1);
    PriorityState* a = Make(5);
    PriorityState* b = Make(5);
    two.Add(a);
    two.Add(b);
    // Null differs from every state, so the first pass accepts either one. After that the previous
    // pick is left out, and two states must alternate.
    PriorityState* previous = nullptr;
    for (int i = 0; i < 6; ++i) {
        const States set = two.PickPrioritizedStatesGroup();
        ASSERT_EQ(set.size(), 1u);
        EXPECT_NE(set[0], previous) << i;
        previous = set[0];
    }

    Picker one(std::make_shared<KorvaneModules::Random::SeededRandom>(2), 1);
    one.Add(a);
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 4; ++i)
        sizes.push_back(one.PickPrioritizedStatesGroup().size());
    // Call 1 picks a. Call 2 finds a in the previous set and returns nothing, which leaves that
    // set empty, so call 3 can pick a again.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 0, 1, 0}));
}

TEST_F(PickerFixture, PinnedStatesCountAgainstTheSizeAndAreNeverPickedTwice) {
    Picker picker(std::make_shared<KorvaneModules::Random::SeededRandom>(3), 2);
    PriorityState* a = Make(0);
    PriorityState* b = Make(0);
    PriorityState* c = Make(0);
    for (auto* s : {a, b, c})
        picker.Add(s);
    // Two pinned states fill a picker of size 2, so nothing is drawn from the groups and the given
    // order, c before a, is kept.
    const States pinned{c, a};
    EXPECT_EQ(picker.PickPrioritizedStatesGroup(&pinned), pinned);
    const States one{a};
    // Bound as a reference, not copied, so that the address can be compared below.
    const States& set = picker.PickPrioritizedStatesGroup(&one);
    EXPECT_EQ(set, (States{a, b})) << "c was active, a is pinned: only b is fresh";
    EXPECT_EQ(&set, &picker.PrioritizedStates()) << "callers get the picker's own list";
}

TEST_F(PickerFixture, APickDrawsOnceAndARecreatedGroupStartsWithFreshWeights) {
    // With two weights of 1 the fraction 0.25 gives 0.25 * 2 = 0.5.
    auto random = std::make_shared<FixedRandom>(0.25f);
    Picker picker(random, 1);
    PriorityState* a = Make(0);
    PriorityState* b = Make(0);
    picker.Add(a);
    picker.Add(b);
    // Weights 1 and 1: the draw 0.5 falls in a's range.
    EXPECT_EQ(picker.PickPrioritizedStatesGroup(), States{a});
    EXPECT_EQ(random->draws, 1);
    picker.Remove(a);
    picker.Remove(b);
    EXPECT_FALSE(picker.HasGroup(0));
    picker.Add(a);
    picker.Add(b);
    // Clears the active set; otherwise a would be left out as the previous pick and b would be
    // chosen whatever the weights are.
    picker.OverridePrioritizedComponents({});
    // Kept weights (a at 0) would put the draw in b's range; fresh ones pick a again.
    EXPECT_EQ(picker.PickPrioritizedStatesGroup(), States{a});
}

TEST_F(PickerFixture, AnOverrideReplacesTheActiveSet) {
    Picker picker(std::make_shared<KorvaneModules::Random::SeededRandom>(3), 1);
    PriorityState* a = Make(0);
    PriorityState* b = Make(0);
    picker.Add(a);
    picker.Add(b);
    picker.OverridePrioritizedComponents({b});
    EXPECT_EQ(picker.PrioritizedStates(), States{b});
    EXPECT_EQ(picker.PickPrioritizedStatesGroup(), States{a})
        << "the overridden set counts as the previous one";
}

TEST_F(PickerFixture, ASeedReplaysTheSamePicks) {
    // Each run makes new states, so pointers cannot be compared between runs; positions in the
    // pool can.
    auto run = [this](std::int32_t seed) {
        Picker picker(std::make_shared<KorvaneModules::Random::SeededRandom>(seed), 2);
        std::vector<PriorityState*> pool;
        for (int i = 0; i < 6; ++i) {
            // Puts three states in group 0 and three in group 1.
            pool.push_back(Make(i % 2));
            picker.Add(pool.back());
        }
        std::vector<std::size_t> indices;
        for (int call = 0; call < 8; ++call)
            for (PriorityState* s : picker.PickPrioritizedStatesGroup())
                indices.push_back(
                    static_cast<std::size_t>(std::find(pool.begin(), pool.end(), s) - pool.begin()));
        return indices;
    };
    const auto first = run(17);
    // Eight calls of two picks. At most two of the six states are left out as previous, so at
    // least four remain and no call comes up short.
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(run(17), first);
}

} // namespace MultiPriorityPickerTest
