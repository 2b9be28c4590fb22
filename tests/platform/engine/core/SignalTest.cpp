#include "platform/engine/core/Signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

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
        signal->Subscribe([&] { ++calls; }).Detach();
        signal->Raise();
    }
    survivor.Reset(); // the signal is gone: nothing to unsubscribe from, no crash
    EXPECT_EQ(calls, 2);
}

TEST(SignalTest, HandlerMayDestroyTheSignalItIsRaisedFrom) {
    auto signal = std::make_unique<Signal<>>();
    int after = 0;
    auto first = signal->Subscribe([&] { signal.reset(); });
    auto second = signal->Subscribe([&] { ++after; });
    signal->Raise();
    EXPECT_EQ(after, 0); // its signal died: the rest of the list is not called
}

} // namespace
