/*
 * Exercises hook lists by invoking them in a hand-stepped fiber and comparing recorded calls and
 * step counts. InvokeAll returns one routine that runs the registered hooks one after another,
 * each to its end before the next starts. The tests cover edits during an invocation, duplicates,
 * hooks without a routine, exceptions, termination and the breakable list, whose hooks share a
 * flag that ends the round early.
 */
#include "core/hooks/HookList.h"

#include "core/fibers/Fiber.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace HookListTest {

using namespace KorvaneModules::PuzzleGames::GameCore;
using Fibers::Fiber;
using Fibers::FiberBucket;
using Fibers::Routine;

namespace {

using Events = std::shared_ptr<std::vector<std::string>>;

// A service with hook methods, as the full-screen manager's users have.
struct Listener {
    Events ev;
    std::string name;
    // The list that Run edits while it is being invoked, with the hooks from toRemove and toAdd.
    HookList<int>* list = nullptr;
    std::vector<Hook<int>> toRemove;
    std::vector<Hook<int>> toAdd;

    Routine OnHook(int parameter) { return Run(ev, name + ":" + std::to_string(parameter), this); }

    // Static, so everything the coroutine needs is passed in explicitly; `ev` and `text` live in
    // its frame across the yield. The Listener is only pointed to and must outlive the routine.
    static Routine Run(Events ev, std::string text, Listener* self) {
        ev->push_back(text + " called");
        // The edits happen after "called" and before the yield, so the list changes while its
        // invocation is still under way.
        for (auto& h : self->toRemove)
            self->list->Unregister(h);
        for (auto& h : self->toAdd)
            self->list->Register(h);
        // Costs each listener one extra step and separates "called" from "ended", so overlapping
        // hooks would show in the order of events.
        co_yield nullptr;
        ev->push_back(text + " ended");
    }
};

// Steps a Manual fiber on `routine` to its end; returns the number of steps.
int RunToEnd(Routine routine) {
    Fiber fiber(FiberBucket::Manual);
    fiber.Start(std::move(routine));
    int steps = 0;
    while (fiber.Step())
        ++steps;
    // The loop counts only the steps that returned true; the extra one is the final step that
    // returned false.
    return steps + 1;
}

struct HookListTest : ::testing::Test {
    Events ev = std::make_shared<std::vector<std::string>>();
    HookList<int> hooks;
    // Each listener points to `hooks`, which is declared above and so already exists.
    Listener a{ev, "A", &hooks, {}, {}}, b{ev, "B", &hooks, {}, {}}, c{ev, "C", &hooks, {}, {}},
        d{ev, "D", &hooks, {}, {}};
    Hook<int> A{&a, &Listener::OnHook}, B{&b, &Listener::OnHook}, C{&c, &Listener::OnHook},
        D{&d, &Listener::OnHook};
};

TEST_F(HookListTest, RunsEachHookToItsEndInOrder) {
    hooks.Register(A);
    hooks.Register(B);
    hooks.Register(C);
    // Three hooks that yield once each give three suspended steps, and the fourth step finishes
    // the last hook.
    EXPECT_EQ(RunToEnd(hooks.InvokeAll(5)), 4);
    EXPECT_EQ(*ev, (std::vector<std::string>{"A:5 called", "A:5 ended", "B:5 called", "B:5 ended",
                                             "C:5 called", "C:5 ended"}));
}

TEST_F(HookListTest, ChangesDuringAnInvocationCountFromTheNext) {
    hooks.Register(A);
    hooks.Register(B);
    hooks.Register(C);
    // While B runs, C is removed and D added. This round still goes A, B, C, which makes six
    // events; the next one goes A, B, D.
    b.toRemove = {C};
    b.toAdd = {D};
    RunToEnd(hooks.InvokeAll(1));
    EXPECT_EQ((*ev)[4], "C:1 called"); // still called this time
    EXPECT_EQ(ev->size(), 6u);
    ev->clear();
    // Without clearing these, B would edit the list again in the second round.
    b.toRemove.clear();
    b.toAdd.clear();
    RunToEnd(hooks.InvokeAll(2));
    EXPECT_EQ(*ev, (std::vector<std::string>{"A:2 called", "A:2 ended", "B:2 called", "B:2 ended",
                                             "D:2 called", "D:2 ended"}));
}

TEST_F(HookListTest, DuplicatesAndRemoval) {
    hooks.Register(A);
    hooks.Register(A);
    hooks.Register(B);
    RunToEnd(hooks.InvokeAll(0));
    EXPECT_EQ(std::count(ev->begin(), ev->end(), std::string("A:0 called")), 2);
    // Takes out one of the two equal entries, so the size goes from 3 to 2.
    hooks.Unregister(A);
    EXPECT_EQ(hooks.list.size(), 2u);
    hooks.Unregister(C); // not registered: nothing happens
    // A newly built hook with the same object and method equals A and removes its remaining entry.
    hooks.Unregister(Hook<int>{&a, &Listener::OnHook});
    ASSERT_EQ(hooks.list.size(), 1u);
    EXPECT_TRUE(hooks.list[0] == B);
    EXPECT_FALSE(A == B); // same function, other object
}

Routine NoRoutine() {
    // A default Routine with no coroutine behind it.
    return Routine();
}

TEST(HookListForms, EmptyListEndsAtOnceAndAHookWithoutRoutineCostsAStep) {
    HookList<> none;
    EXPECT_EQ(RunToEnd(none.InvokeAll()), 1);
    none.Register(&NoRoutine);
    // The empty list needed one step; the hook without a routine adds one more, as if it had
    // yielded once.
    EXPECT_EQ(RunToEnd(none.InvokeAll()), 2);
    none.Unregister(&NoRoutine);
    EXPECT_TRUE(none.list.empty());

    auto seen = std::make_shared<std::string>();
    HookList<std::string, int> two;
    int key = 0;
    two.Register(Hook<std::string, int>(&key, [seen](std::string s, int n) {
        *seen = s + std::to_string(n);
        return Routine();
    }));
    RunToEnd(two.InvokeAll("x", 3));
    EXPECT_EQ(*seen, "x3");
}

Routine Failing(int) {
    // There is no co_ keyword here, so this is an ordinary function and throws during the hook
    // call, before a routine exists.
    throw std::runtime_error("hook failed");
}

TEST(HookListForms, FailureStopsTheInvocation) {
    HookList<int> hooks;
    auto later = std::make_shared<bool>(false);
    int key = 0;
    hooks.Register(&Failing);
    hooks.Register(Hook<int>(&key, [later](int) {
        *later = true;
        return Routine();
    }));
    Fiber fiber(FiberBucket::Manual);
    fiber.Start(hooks.InvokeAll(1));
    EXPECT_THROW(fiber.Step(), std::runtime_error);
    EXPECT_FALSE(*later);
}

Routine Breaker(Events ev, std::string name, bool setBreak, BreakOut breakOut) {
    ev->push_back(name);
    co_yield nullptr;
    // The flag is set after the yield, so the list has to look at it once the hook has ended, not
    // right after calling it.
    if (setBreak) breakOut->value = true;
}

TEST(BreakableHookListTest, AHookStopsTheRest) {
    struct Case {
        bool preset;
        std::vector<bool> sets;
        std::vector<std::string> called;
    };
    const std::vector<Case> cases = {
        {false, {false, true, false}, {"h0", "h1"}},
        {true, {false, false, false}, {"h0"}}, // already set: the first hook still runs
        {false, {false, false, false}, {"h0", "h1", "h2"}},
    };
    for (const auto& c : cases) {
        auto ev = std::make_shared<std::vector<std::string>>();
        BreakableHookList<int> hooks;
        // Sized up front so each hook gets a distinct address as its key, and none of them moves
        // while hooks refer to it.
        std::vector<int> keys(c.sets.size());
        for (std::size_t i = 0; i < c.sets.size(); ++i) {
            const bool set = c.sets[i];
            const std::string name = "h" + std::to_string(i);
            hooks.Register(Hook<int, BreakOut>(
                &keys[i], [ev, name, set](int, BreakOut b) { return Breaker(ev, name, set, b); }));
        }
        // One flag object is shared by the invocation and every hook, which is how a hook's
        // decision reaches the list.
        auto breakOut = std::make_shared<Fibers::EnumeratorResult<bool>>();
        breakOut->value = c.preset;
        RunToEnd(hooks.InvokeAll(0, breakOut));
        EXPECT_EQ(*ev, c.called);
    }
    BreakableHookList<int> list;
    int key = 0;
    list.Register(Hook<int, BreakOut>(&key, [](int, BreakOut) { return Routine(); }));
    // The function is null here, yet the entry is removed: for hooks built from a key and a
    // callable, the key decides equality.
    list.UnRegister(Hook<int, BreakOut>(&key, nullptr));
    EXPECT_TRUE(list.list.empty());
}

TEST(HookListForms, TerminatingTheInvokingFiberStopsTheCurrentHook) {
    auto ev = std::make_shared<std::vector<std::string>>();
    HookList<int> hooks;
    Listener a{ev, "A", &hooks, {}, {}}, b{ev, "B", &hooks, {}, {}};
    hooks.Register(Hook<int>(&a, &Listener::OnHook));
    hooks.Register(Hook<int>(&b, &Listener::OnHook));
    Fiber fiber(FiberBucket::Manual);
    fiber.Start(hooks.InvokeAll(9));
    fiber.Step();
    // A is suspended at its yield. Ending the fiber there means "A:9 ended" is never recorded and
    // B is never called.
    fiber.Terminate();
    EXPECT_EQ(*ev, (std::vector<std::string>{"A:9 called"}));
}

} // namespace

} // namespace HookListTest
