#include "platform/engine/player/RunState.h"

#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>
#include <string>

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

} // namespace

} // namespace RunStateTest
