/*
 * Raises signals whose handlers write to a local log or counter, then checks who was called, in
 * what order, and how many handlers remain. A handler stays in the list as long as its
 * Subscription lives, so the tests keep subscriptions in variables or vectors and end them by
 * Reset, by scope or by a move. Much of the rest changes the list while a raise is running:
 * handlers subscribe, cancel, raise again, throw or destroy the signal itself. A table of cases
 * pins the order rules, and others let the signal or its list end early or on another thread.
 */
#include "platform/engine/core/Signal.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace SignalTest {

namespace {

using Engine::Signal;
using Engine::Subscription;
using testing::ElementsAre;

TEST(SignalTest, SubscriptionOwnsTheHandler) {
    Signal<int> signal;
    std::vector<int> seen;
    {
        Subscription sub = signal.Subscribe([&](int v) { seen.push_back(v); });
        signal.Raise(1);
        // sub is left empty by the move, and moved ends with this block. The handler therefore
        // hears 2 but not the 3 raised outside.
        Subscription moved = std::move(sub); // moving keeps it
        signal.Raise(2);
    }
    signal.Raise(3);
    EXPECT_THAT(seen, ElementsAre(1, 2));
    EXPECT_EQ(signal.Count(), 0u);
}

TEST(SignalTest, SubscribingDuringARaiseTakesEffectNextTime) {
    Signal<> signal;
    int late = 0;
    std::vector<Subscription> subs;
    subs.push_back(signal.Subscribe([&] {
        // The size test lets the handler subscribe once; without it every raise would add another.
        // The new handler misses the raise that added it, so late is 0 after the first raise and 1
        // after the second.
        if (subs.size() == 1) subs.push_back(signal.Subscribe([&] { ++late; }));
    }));
    signal.Raise();
    EXPECT_EQ(late, 0);
    signal.Raise();
    EXPECT_EQ(late, 1);
}

TEST(SignalTest, SubscriptionMayOutliveTheSignalAndDetachKeepsTheHandler) {
    Subscription survivor;
    int calls = 0;
    {
        auto signal = std::make_unique<Signal<>>();
        survivor = signal->Subscribe([&] { ++calls; });
        // The Subscription here is a temporary that would cancel at the end of the statement.
        // Detach gives up that hold, so the raise below reaches both handlers and calls becomes 2.
        signal->Subscribe([&] { ++calls; }).Detach();
        signal->Raise();
    }
    survivor.Reset(); // the signal is gone: nothing to unsubscribe from, no crash
    EXPECT_EQ(calls, 2);
}

TEST(SignalTest, HandlerMayDestroyTheSignalItIsRaisedFrom) {
    auto signal = std::make_unique<Signal<>>();
    int after = 0;
    // The raise is still on the stack when its signal goes, so it has to notice this after the
    // handler returns and stop before the second one. Both subscriptions then end after their
    // signal.
    auto first = signal->Subscribe([&] { signal.reset(); });
    auto second = signal->Subscribe([&] { ++after; });
    signal->Raise();
    EXPECT_EQ(after, 0); // its signal died: the rest of the list is not called
}

// The cancel lets go of a handler that owns the signal's owner: the list goes with it, while
// the cancel that freed it is still on the stack (nothing holds the list while it cancels). A
// second subscription of the gone list then cancels nothing. Under AddressSanitizer a touch of the
// list after the handler went is reported.
TEST(SignalTest, ACancelMayFreeTheListThatCancels) {
    struct Owner {
        Signal<> signal;
    };
    auto owner = std::make_shared<Owner>();
    // Watches the owner without keeping it alive.
    const std::weak_ptr<Owner> watch = owner;
    int calls = 0;
    // Makes a ring: the owner holds the signal, whose handler holds the owner. It stays alive
    // until this subscription is cancelled.
    Subscription keeper = owner->signal.Subscribe([held = owner] { (void)held; });
    Subscription other = owner->signal.Subscribe([&] { ++calls; });
    owner->signal.Raise();
    owner.reset();
    ASSERT_FALSE(watch.expired()); // only the handler holds it
    // Dropping the handler drops the last share of the owner, and with it the signal, while this
    // Reset is still running.
    keeper.Reset();
    EXPECT_TRUE(watch.expired());
    // This subscription was never cancelled, but its list has gone, so Reset has only itself to
    // empty.
    other.Reset();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(other);
}

// A signal's list comes from the block pool, whose free lists are per thread: a list made on one
// thread may be raised, outlived and let go on others.
TEST(SignalTest, AListMadeOnOneThreadGoesOnAnother) {
    auto signal = std::make_unique<Signal<int>>();
    std::vector<int> seen;
    std::vector<Subscription> subs;
    for (int i = 0; i < 20; ++i) // past the first block the entries grow into
        subs.push_back(signal->Subscribe([&seen, i](int v) { seen.push_back(v + i); }));
    // Joining at once means one thread at a time touches the signal, the subscriptions and seen,
    // so none of them needs a lock.
    std::thread([&] {
        signal->Raise(100);
        // Erasing moves the last ten subscriptions onto the first ten, which cancels the handlers
        // 0 to 9. The raise of 200 then reaches 10 to 19 and adds 210 to 219.
        subs.erase(subs.begin(), subs.begin() + 10);
        signal->Raise(200);
        signal.reset(); // the list outlives it: ten subscriptions still point at it
    }).join();
    std::thread([&] { subs.clear(); }).join(); // the last of them lets the list go
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i)
        expected.push_back(100 + i);
    for (int i = 10; i < 20; ++i)
        expected.push_back(200 + i);
    EXPECT_EQ(seen, expected);
}

TEST(SignalTest, HandlerMayDestroyTheSignalInANestedRaise) {
    auto signal = std::make_unique<Signal<int>>();
    std::vector<std::string> log;
    auto first = signal->Subscribe([&](int depth) {
        log.push_back("a" + std::to_string(depth));
        if (depth == 0) {
            // The signal dies inside this call, so nothing after it in the handler may use signal.
            // The outer raise must also see the loss once the handler returns, or "b0" would
            // follow.
            signal->Raise(1);
            log.push_back("outer goes on");
        } else {
            // Ends the signal with two raises on the stack. The inner one stops before "b1".
            signal.reset();
        }
    });
    auto second = signal->Subscribe([&](int depth) { log.push_back("b" + std::to_string(depth)); });
    signal->Raise(0);
    EXPECT_THAT(log, ElementsAre("a0", "a1", "outer goes on"));
    first.Reset(); // the list is gone: a no-op
}

} // namespace

namespace {

// Each case drives a signal and logs which handlers ran; the log pins the order and who is called
// in which raise. "|" marks the end of a raise.
struct ListCase {
    const char* name;
    // Gets an empty signal, subscription list and log. What it leaves in the subscription list is
    // still live when the count is taken.
    std::function<void(Signal<>&, std::vector<Subscription>&, std::vector<std::string>&)> run;
    std::vector<std::string> expected;
    // Handlers still subscribed after run returns, whether or not they ever ran.
    std::size_t countAfter;
};

// The handler keeps a reference to the log and its own copy of the text, so the log must outlive
// the raises.
auto Logs(std::vector<std::string>& log, std::string what) {
    return [&log, what] { log.push_back(what); };
}

void RaiseAndMark(Signal<>& signal, std::vector<std::string>& log) {
    signal.Raise();
    log.push_back("|");
}

// The table is run case by case below. Handlers that must act a single time share a flag through a
// shared_ptr, and std::exchange reads and clears it in one step.
TEST(SignalTest, HandlersJoinAndLeaveTheListAsBefore) {
    const std::vector<ListCase> cases = {
        {"order, then subscription",
         [](auto& signal, auto& subs, auto& log) {
             subs.push_back(signal.Subscribe(Logs(log, "a0")));
             // A lower order runs earlier, and equal orders keep the sequence of subscribing: b-1
             // passes a0, while d0 stays behind it.
             subs.push_back(signal.Subscribe(Logs(log, "b-1"), -1));
             subs.push_back(signal.Subscribe(Logs(log, "c1"), 1));
             subs.push_back(signal.Subscribe(Logs(log, "d0")));
             RaiseAndMark(signal, log);
         },
         {"b-1", "a0", "d0", "c1", "|"},
         4},
        {"one subscribed in a raise runs from the next, in its order",
         [](auto& signal, auto& subs, auto& log) {
             // Leaves room for the subscription the handler adds, so the vector does not move its
             // elements in the middle of a raise.
             subs.reserve(8);
             auto once = std::make_shared<bool>(true);
             subs.push_back(signal.Subscribe([&, once] {
                 log.push_back("a");
                 if (std::exchange(*once, false)) subs.push_back(signal.Subscribe(Logs(log, "early"), -1));
             }));
             subs.push_back(signal.Subscribe(Logs(log, "b")));
             RaiseAndMark(signal, log);
             RaiseAndMark(signal, log);
         },
         {"a", "b", "|", "early", "a", "b", "|"},
         3},
        {"a raise nested in the one that subscribed calls the new one",
         [](auto& signal, auto& subs, auto& log) {
             subs.reserve(8);
             auto once = std::make_shared<bool>(true);
             subs.push_back(signal.Subscribe([&, once] {
                 log.push_back("a");
                 if (!std::exchange(*once, false)) return;
                 subs.push_back(signal.Subscribe(Logs(log, "late"), 1));
                 subs.push_back(signal.Subscribe(Logs(log, "first"), -1));
                 // The nested raise starts with all four in the list: first, a (which returns
                 // early now), b, late. The outer raise began with a and b alone, so after "nested
                 // end" it calls b and skips the two newcomers.
                 signal.Raise();
                 log.push_back("nested end");
             }));
             subs.push_back(signal.Subscribe(Logs(log, "b"), 1));
             RaiseAndMark(signal, log);
         },
         {"a", "first", "a", "b", "late", "nested end", "b", "|"},
         4},
        {"one cancelled in a raise is not called later in it",
         [](auto& signal, auto& subs, auto& log) {
             subs.reserve(8);
             subs.push_back(signal.Subscribe([&] {
                 log.push_back("a");
                 subs[1].Reset();
                 subs[0].Reset(); // itself, while it runs
                 // Still uses the handler's captures after it cancelled itself, so the running
                 // handler has to stay in memory until it returns. The count is already 1, for
                 // "c".
                 log.push_back(std::to_string(signal.Count()));
             }));
             subs.push_back(signal.Subscribe(Logs(log, "b")));
             subs.push_back(signal.Subscribe(Logs(log, "c")));
             RaiseAndMark(signal, log);
             RaiseAndMark(signal, log);
         },
         {"a", "1", "c", "|", "c", "|"},
         1},
        {"one subscribed and cancelled in the same raise never runs",
         [](auto& signal, auto& subs, auto& log) {
             subs.reserve(8);
             auto once = std::make_shared<bool>(true);
             subs.push_back(signal.Subscribe([&, once] {
                 if (!std::exchange(*once, false)) return;
                 subs.push_back(signal.Subscribe(Logs(log, "never")));
                 // Cancelled before any raise could reach it, so neither this raise nor the next
                 // calls it and the count stays 2.
                 subs.back().Reset();
             }));
             subs.push_back(signal.Subscribe(Logs(log, "b")));
             RaiseAndMark(signal, log);
             RaiseAndMark(signal, log);
         },
         {"b", "|", "b", "|"},
         2},
        {"cancelling twice, and moving onto a live subscription cancels it",
         [](auto& signal, auto& subs, auto& log) {
             subs.push_back(signal.Subscribe(Logs(log, "a")));
             subs.push_back(signal.Subscribe(Logs(log, "b")));
             subs.push_back(signal.Subscribe(Logs(log, "c")));
             subs[0].Reset();
             subs[0].Reset();
             EXPECT_FALSE(subs[0]);
             subs[1] = std::move(subs[2]); // "b" goes, "c" stays
             EXPECT_FALSE(subs[2]);
             subs[2].Reset();
             RaiseAndMark(signal, log);
         },
         {"c", "|"},
         1},
        {"many cancelled between raises, across orders, and new ones among them",
         [](auto& signal, auto& subs, auto& log) {
             subs.reserve(32);
             // The order i % 3 - 1 cycles through -1, 0 and 1: 0, 3, 6, 9 get -1, then 1, 4, 7, 10
             // get 0, and 2, 5, 8, 11 get 1.
             for (int i = 0; i < 12; ++i)
                 subs.push_back(signal.Subscribe(Logs(log, std::to_string(i)), i % 3 - 1));
             for (int i : {0, 4, 8, 1, 10, 7, 3, 9}) // more gone than stay: the list closes up
                 subs[static_cast<std::size_t>(i)].Reset();
             subs.push_back(signal.Subscribe(Logs(log, "n0"), 0));
             subs.push_back(signal.Subscribe(Logs(log, "n-1"), -1));
             // Leaves 6 and n-1 at order -1, n0 at 0, and 5 and 11 at 1, which is the order of the
             // first raise. Later 11 goes too and four remain.
             subs[2].Reset();
             RaiseAndMark(signal, log);
             subs[11].Reset();
             RaiseAndMark(signal, log);
         },
         {"6", "n-1", "n0", "5", "11", "|", "6", "n-1", "n0", "5", "|"},
         4},
        {"what a cancelled handler held may cancel another",
         [](auto& signal, auto& subs, auto& log) {
             // The struct below keeps a pointer to subs[1], so the vector must not reallocate as
             // more are added.
             subs.reserve(8);
             struct CancelsOnRelease {
                 Subscription* other;
                 ~CancelsOnRelease() { other->Reset(); }
             };
             subs.push_back(signal.Subscribe(Logs(log, "a")));
             subs.push_back(signal.Subscribe(Logs(log, "b")));
             std::shared_ptr<CancelsOnRelease> held(new CancelsOnRelease{&subs[1]});
             subs.push_back(signal.Subscribe([&log, held] { log.push_back("c"); }));
             // The handler of "c" now holds the last share, so cancelling it runs the destructor,
             // which cancels "b" while the cancel of "c" is still under way.
             held.reset();
             subs.push_back(signal.Subscribe(Logs(log, "d")));
             subs[2].Reset();
             RaiseAndMark(signal, log);
         },
         {"a", "d", "|"},
         2},
        {"a long list, changed while it runs",
         [](auto& signal, auto& subs, auto& log) {
             // Room for 12 + 40 + 1 = 53 subscriptions, so the vector stays put while the signal's
             // own list has to grow during the raise.
             subs.reserve(64);
             for (int i = 0; i < 12; ++i) {
                 subs.push_back(signal.Subscribe([&, i] {
                     log.push_back(std::to_string(i));
                     if (i == 2) subs[5].Reset();
                     // In the first raise the log holds 0, 1, 2, 3 at this point, so its size is
                     // 4. By the second raise it is longer and nothing more is added.
                     if (i == 3 && log.size() == 4) { // the first raise only
                         for (int k = 0; k < 40; ++k)
                             subs.push_back(signal.Subscribe([] {}));
                         subs.push_back(signal.Subscribe(Logs(log, "new"), -1));
                     }
                     // Reads i from the running handler after 41 others joined, which fails if
                     // growing the list moved or freed that handler.
                     if (i == 3) log.push_back("i=" + std::to_string(i)); // its own capture, after all that
                 }));
             }
             RaiseAndMark(signal, log);
             // Destroys the 41 added subscriptions, which cancels them before they can run. Eleven
             // of the first twelve remain, as 2 cancelled 5.
             subs.resize(12);
             RaiseAndMark(signal, log);
         },
         {"0", "1", "2", "3", "i=3", "4", "6", "7", "8", "9", "10", "11", "|",
          "0", "1", "2", "3", "i=3", "4", "6", "7", "8", "9", "10", "11", "|"},
         11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Signal<> signal;
        // Declared after the signal, so what is left in it cancels while the signal still exists.
        std::vector<Subscription> subs;
        std::vector<std::string> log;
        c.run(signal, subs, log);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(signal.Count(), c.countAfter);
    }
}

TEST(SignalTest, AHandlerThatThrowsLeavesTheListWhole) {
    Signal<int> signal;
    std::vector<int> seen;
    std::vector<Subscription> subs;
    subs.reserve(4);
    subs.push_back(signal.Subscribe([&](int v) {
        seen.push_back(v);
        if (v == 1) {
            subs.push_back(signal.Subscribe([&](int w) { seen.push_back(10 * w); }));
            // The raise is left by the exception with one removal and one addition made during it.
            // Both must still take effect: the second handler never logs -1 or -2, and the new one
            // logs 20 in the next raise.
            subs[1].Reset(); // the second handler leaves as the new one joins
            throw std::runtime_error("handler failed");
        }
    }));
    subs.push_back(signal.Subscribe([&](int v) { seen.push_back(-v); }));
    EXPECT_THROW(signal.Raise(1), std::runtime_error);
    signal.Raise(2);
    EXPECT_THAT(seen, ElementsAre(1, 2, 20));
    EXPECT_EQ(signal.Count(), 2u);
}

TEST(SignalTest, ACancelFunctionRunsOnceAndNotAfterDetach) {
    int cancels = 0;
    {
        // A Subscription can also be built straight from a cancel function, with no signal behind
        // it.
        Subscription sub([&] { ++cancels; });
        EXPECT_TRUE(sub);
        Subscription moved = std::move(sub);
        // The cancel function went along with the move, so resetting the empty source must not run
        // it.
        sub.Reset();
        EXPECT_EQ(cancels, 0);
        moved.Reset();
        moved.Reset();
        EXPECT_EQ(cancels, 1);
        Subscription detached([&] { ++cancels; });
        // Lets go of the cancel function without running it, so the end of the block leaves
        // cancels at 1.
        detached.Detach();
        EXPECT_FALSE(detached);
    }
    EXPECT_EQ(cancels, 1);
}

} // namespace

} // namespace SignalTest
