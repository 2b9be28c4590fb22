/*
 * Lets the in-app store tests run fibers on simulated time and build configured products. Frames
 * moves one test fiber, the pooled fibers and a fake clock on together, so long waits cost only
 * steps. It changes the current fiber environment while it lives and puts the earlier one back
 * when destroyed.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "platform/system/Clock.h"

#include <memory>
#include <string>

namespace InAppStoreTests {

// Steps a test's fiber and the fiber pool frame by frame, the clock 100 ms on per frame.
struct Frames {
    explicit Frames(std::shared_ptr<System::FakeClock> clock) : clock(std::move(clock)) {
        // Must agree with the 100 ms that Step adds to the clock, or waits counted by frame time
        // and by clock would drift apart.
        Fibers::FiberEnvironment::Current().deltaTime = [] { return 0.1f; };
    }
    ~Frames() { Fibers::FiberEnvironment::Current() = saved; }

    void Start(Fibers::Routine routine) { fiber.Start(std::move(routine)); }
    // The pool and the clock go on even after the test's fiber has ended.
    void Step() {
        if (!fiber.IsTerminated()) fiber.Step();
        // The Update bucket (recovery's wait) and then the pool, as a frame does.
        Fibers::FiberCtrl::ForceUpdate();
        clock->Advance(System::TimeSpan::FromMilliseconds(100));
    }
    // Steps until the fiber ends; false when it still runs after `limit` frames.
    bool RunToEnd(int limit = 2000) {
        for (int i = 0; i < limit && !fiber.IsTerminated(); ++i)
            Step();
        return fiber.IsTerminated();
    }
    // The condition is tested before each step, so one that already holds costs no frame.
    template <class Done> bool StepUntil(Done done, int limit = 2000) {
        for (int i = 0; i < limit && !done(); ++i)
            Step();
        return done();
    }
    // Rounds up to whole frames: 0.25 seconds takes three steps.
    void StepFor(double seconds) {
        const auto due = clock->UtcNow().AddSeconds(seconds);
        while (clock->UtcNow() < due)
            Step();
    }

    // This initializer runs before the constructor body sets deltaTime, so it holds the unchanged
    // environment.
    Fibers::FiberEnvironment saved = Fibers::FiberEnvironment::Current();
    std::shared_ptr<System::FakeClock> clock;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

inline KorvaneModules::InAppPurchase::Data::InAppProductKorvaneInfo Info(std::string id, double price = 0.99,
                                                                         int amount = 100) {
    KorvaneModules::InAppPurchase::Data::InAppProductKorvaneInfo info;
    info.Identifier = std::move(id);
    // Reads the stored identifier because id has just been moved from.
    info.Title = "Title " + *info.Identifier;
    info.FormattedPrice = "0.99 configured";
    info.Price = price;
    info.Amount = amount;
    return info;
}

inline KorvaneModules::InAppPurchase::Config::IAPConfig
Configured(std::vector<KorvaneModules::InAppPurchase::Data::InAppProductKorvaneInfo> infos) {
    KorvaneModules::InAppPurchase::Config::IAPConfig config;
    config.InAppProducts = std::move(infos);
    return config;
}

inline std::string Full(const std::string& id) {
    return KorvaneModules::InAppPurchase::Data::InAppProductKorvaneInfo::IdentifierPrefix() + id;
}

} // namespace InAppStoreTests
