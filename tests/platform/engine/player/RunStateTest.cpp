#include "platform/engine/player/RunState.h"

#include "platform/engine/player/Player.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace RunStateTest {

namespace {

using Engine::Player;
using Engine::RunState;

struct Noted {
    std::string text;
};

// Counts the destructions of the run's own object, so a test sees that it went with the run.
struct Tracked {
    static inline int destroyed = 0;
    ~Tracked() { ++destroyed; }
    int value = 0;
};

TEST(RunStateTest, WhatOneRunKeptIsGoneWhenItsPlayerEndsAndTheNextRunStartsFresh) {
    {
        Player first;
        RunState::Get<Noted>().text = "first run";
        EXPECT_EQ(RunState::Get<Noted>().text, "first run") << "kept for the rest of the run";
    }
    Player second;
    EXPECT_EQ(RunState::Get<Noted>().text, "") << "the second run starts as a new process does";
}

TEST(RunStateTest, SetUpBeforeThePlayerStartsBelongsToItsRunAndIsDestroyedWithIt) {
    Tracked::destroyed = 0;
    RunState::Get<Tracked>().value = 7;
    {
        Player run;
        EXPECT_EQ(RunState::Get<Tracked>().value, 7) << "a process's set-up comes before its loop";
        EXPECT_EQ(Tracked::destroyed, 0);
    }
    EXPECT_EQ(Tracked::destroyed, 1);
    EXPECT_EQ(RunState::Get<Tracked>().value, 0);
    { Player run; }
    EXPECT_EQ(Tracked::destroyed, 2);
}

// Made once however many threads ask at once; each notes the order the run's states went in.
struct Counted {
    static inline std::atomic<int> made = 0;
    Counted() { ++made; }
};
std::vector<std::string> gone;
struct MadeFirst {
    ~MadeFirst() { gone.push_back("first"); }
};
struct MadeSecond {
    ~MadeSecond() { gone.push_back("second"); }
};

TEST(RunStateTest, ThreadsAskingAtOnceShareOneStateAndARunEndsItsStatesNewestFirst) {
    gone.clear();
    {
        Player run;
        Counted::made = 0;
        std::vector<std::thread> threads;
        std::vector<Counted*> seen(8, nullptr);
        for (std::size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&seen, i] {
                for (int n = 0; n < 1000; ++n)
                    seen[i] = &RunState::Get<Counted>();
            });
        for (auto& thread : threads)
            thread.join();
        EXPECT_EQ(Counted::made, 1);
        for (Counted* state : seen)
            EXPECT_EQ(state, seen.front());
        RunState::Get<MadeFirst>();
        RunState::Get<MadeSecond>();
    }
    // The later state may use the earlier one while it goes.
    EXPECT_EQ(gone, (std::vector<std::string>{"second", "first"}));
}

} // namespace

} // namespace RunStateTest
