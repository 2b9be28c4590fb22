/*
 * Tests the feature clock: a server time that counts on from the last timestamp with the help of a
 * device timer, a stabilized time that takes a later timestamp only at its sync point, and the
 * formulas giving the seconds to a feature's start, end, window close and duration end. The
 * fixture puts a real time service over a fake tracker and an integer in memory; a test sets a
 * server time, moves the tracker's clock and reads the outcome. The formulas are also called
 * directly with a given now. Throughout, sums that leave the 32-bit range must stop at its limit
 * and not wrap.
 */
#include "liveops/feature_manager/FeatureTime.h"

#include "foundation/timers/TimeTracker.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace FeatureTimeTest {

namespace {

using namespace KorvaneModules::FeatureManager;
using DataClasses::ActivatedFeatureInstanceData;
using DataClasses::FeatureData;
using DataClasses::FeatureInstanceActivationData;
using KorvaneModules::TimeTracking::ITimer;
using KorvaneModules::TimeTracking::TimerData;

// The cap of the 32-bit results, and also the duration of timers that are not meant to run out.
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMaxLong = std::numeric_limits<std::int64_t>::max();

// Timers over a device clock the test moves.
class FakeTimeTracker final : public KorvaneModules::TimeTracking::ITimeTracker {
public:
    // Refers to the tracker's clock instead of copying it, so moving that clock moves all timers
    // at once. A timer must not be used after its tracker is gone.
    struct FakeTimer final : ITimer {
        FakeTimer(std::string id, const std::int64_t& now) : id_(std::move(id)), now_(now), start_(now) {}
        std::string GetIdentifier() const override { return id_; }
        std::shared_ptr<TimerData> GetData() const override { return nullptr; }
        void Start(std::int32_t duration) override {
            start_ = now_;
            duration_ = duration;
        }
        KorvaneModules::TimeTracking::UnixSeconds GetTimeStarted() const override {
            return static_cast<KorvaneModules::TimeTracking::UnixSeconds>(start_);
        }
        std::int64_t GetTimePassedInSeconds() const override {
            // A clock set back to before the start counts as no time passed, never as a negative
            // amount.
            return std::max<std::int64_t>(0, now_ - start_);
        }
        // Falls below 0 once more time than the duration has passed.
        std::int64_t GetTimeLeftInSeconds() const override { return duration_ - GetTimePassedInSeconds(); }
        std::int32_t GetDuration() const override { return duration_; }
        bool HasExpired() const override { return false; }

        std::string id_;
        const std::int64_t& now_;
        std::int64_t start_;
        std::int32_t duration_ = 0;
    };

    // Expiry is not simulated: the handler is dropped and the subscription is empty.
    Engine::Subscription SubscribeTimerExpired(KorvaneModules::TimeTracking::TimerExpiredHandler) override {
        return {};
    }
    bool HasTimer(const std::string& id) const override { return timers.count(id) != 0; }
    std::shared_ptr<ITimer> GetTimer(const std::string& id) const override {
        const auto found = timers.find(id);
        return found == timers.end() ? nullptr : found->second;
    }
    // Adding under an id already in use replaces the timer, so its count starts again from now.
    // The add is still counted, which lets a test tell one start from several.
    void AddTimer(const std::string& id, std::int32_t duration) override {
        auto timer = std::make_shared<FakeTimer>(id, now);
        timer->Start(duration);
        timers[id] = timer;
        ++added[id];
    }
    void RemoveTimer(const std::shared_ptr<ITimer>& timer) override { timers.erase(timer->GetIdentifier()); }

    // An arbitrary starting point: timers use only differences from it, so it need not resemble
    // server time.
    std::int64_t now = 1000;
    std::map<std::string, std::shared_ptr<FakeTimer>> timers;
    std::map<std::string, int> added;
};

// The value starts at 0, which the services under test treat as no timestamp stored.
struct MemoryInt final : ILocalInt {
    std::int32_t Get() override { return value; }
    void Set(std::int32_t v) override {
        value = v;
        ++sets;
    }
    std::int32_t value = 0;
    int sets = 0;
};

// Members are built in the order they are declared, so the tracker and the store must stay above
// the service that takes them.
class FeatureTimeTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeTimeTracker> tracker = std::make_shared<FakeTimeTracker>();
    std::shared_ptr<MemoryInt> store = std::make_shared<MemoryInt>();
    std::shared_ptr<ServerTimeService> time = std::make_shared<ServerTimeService>(tracker, store);
};

TEST_F(FeatureTimeTest, ServerTimeCountsOnFromTheLastTimestamp) {
    EXPECT_FALSE(time->HasServerTime());
    EXPECT_EQ(time->ServerTime(), 0);

    time->SetServerTime(1'700'000'000);
    tracker->now += 30;
    EXPECT_TRUE(time->HasServerTime());
    EXPECT_EQ(time->ServerTime(), 1'700'000'030);
    // The store keeps the timestamp as received; the 30 seconds come from the timer alone.
    EXPECT_EQ(store->value, 1'700'000'000);
    // The first timestamp of a run anchors the stabilized time.
    EXPECT_EQ(time->StabilizedServerTime(), 1'700'000'030);

    // A later timestamp moves the live time at once; the stabilized one waits for its sync point.
    time->SetServerTime(1'700'005'000);
    tracker->now += 10;
    EXPECT_EQ(time->ServerTime(), 1'700'005'010);
    // The old anchor goes on counting: 1'700'000'000 plus 30 and 10 seconds, with no trace of the
    // newer timestamp.
    EXPECT_EQ(time->StabilizedServerTime(), 1'700'000'040);
    time->SyncStabilizedTime();
    EXPECT_EQ(time->StabilizedServerTime(), 1'700'005'010);

    // A fresh service over the same store and timers (a restart) reads the same clock.
    ServerTimeService restarted(tracker, store);
    // The timestamp 1'700'005'000 comes from the store and the 10 seconds from the timer still
    // running in the tracker.
    EXPECT_EQ(restarted.ServerTime(), 1'700'005'010);
}

TEST_F(FeatureTimeTest, ServerTimeNearTheTopOfThe32BitRangeDoesNotWrap) {
    // The sum would pass the 32-bit limit by 95 seconds, so both clocks have to stop at the limit.
    time->SetServerTime(kMaxInt - 5);
    tracker->now += 100;
    EXPECT_EQ(time->ServerTime(), kMaxInt);
    EXPECT_EQ(time->StabilizedServerTime(), kMaxInt);
}

TEST_F(FeatureTimeTest, OlderVersionsTimerKeysAreStillRead) {
    // Sets up what an older version would have left: a stored timestamp and two timers under the
    // legacy keys.
    store->value = 5000;
    tracker->AddTimer(ServerTimeService::LEGACY_TIME_STAMP_KEY, kMaxInt);
    tracker->AddTimer(ServerTimeService::LEGACY_STABILIZED_TIME_STAMP_KEY, kMaxInt);
    tracker->now += 20;
    // The stored 5000 plus the 20 seconds counted by the legacy timer.
    EXPECT_EQ(time->ServerTime(), 5020);
    EXPECT_EQ(time->StabilizedTimePassed(), 20);
    // Once the new timer exists it wins over the legacy one.
    time->SetServerTime(9000);
    tracker->now += 1;
    // The legacy timer stands at 21 seconds by now, so reading it would give 9021.
    EXPECT_EQ(time->ServerTime(), 9001);
    EXPECT_EQ(tracker->added.count(ServerTimeService::LEGACY_TIME_STAMP_KEY), 1u);
    // The new key was added once, by SetServerTime; the reads before it did not create a timer.
    EXPECT_EQ(tracker->added[ServerTimeService::TIME_STAMP_KEY], 1);
}

TEST_F(FeatureTimeTest, ALegacyTimestampMovesToThePrimaryStoreOnFirstRead) {
    auto primary = std::make_shared<MemoryInt>();
    auto legacy = std::make_shared<MemoryInt>();
    legacy->value = 1'600'000'000;
    MigratingLocalInt migrating(primary, legacy);
    EXPECT_EQ(migrating.Get(), 1'600'000'000);
    // The read itself copied the value, so later reads no longer depend on the legacy store.
    EXPECT_EQ(primary->value, 1'600'000'000);
    migrating.Set(1'650'000'000);
    EXPECT_EQ(legacy->value, 1'600'000'000); // never written back
    // The legacy store still holds the older value, but a value in the primary store wins.
    EXPECT_EQ(migrating.Get(), 1'650'000'000);

    MigratingLocalInt empty(std::make_shared<MemoryInt>(), std::make_shared<MemoryInt>());
    // With nothing in either store the result is 0, the same as for a plain empty store.
    EXPECT_EQ(empty.Get(), 0);
}

ActivatedFeatureInstanceData Activated(FeatureData feature, std::int32_t activatedAt) {
    ActivatedFeatureInstanceData instance;
    instance.FeatureInstanceActivationData =
        std::make_shared<FeatureInstanceActivationData>(std::make_shared<FeatureData>(feature), activatedAt);
    return instance;
}

// An end of 0 means the feature is endless, and a maximum duration of 0 means it has no limit.
FeatureData Feature(std::int64_t start, std::int64_t end, std::int32_t maxDuration,
                    std::int32_t minDuration) {
    FeatureData feature;
    feature.Id = "f";
    feature.StartUnixTime = start;
    feature.EndUnixTime = end;
    feature.MaxDuration = maxDuration;
    feature.MinDuration = minDuration;
    return feature;
}

// Each formula at a given now; the corrected end of an endless feature is the largest 64-bit value,
// and no sum may wrap on the way.
TEST(FeatureTimeFormulasTest, EveryFormulaAtTheEdges) {
    constexpr std::int32_t T = 1'700'000'000;
    // One row holds the inputs followed by the five expected results, in seconds from now.
    struct Case {
        const char* name;
        FeatureData feature;
        std::int32_t activatedAt;
        std::int32_t now;
        // Negative once the feature has started. A start of 5'000'000'000 is 3'300'000'000 seconds
        // away from T, too many for 32 bits, so that row expects the cap.
        std::int32_t toStart;
        // The one 64-bit result, so an endless feature gives the largest value less now, without a
        // cap.
        std::int64_t toEnd;
        // The window closes the minimum duration before the end: with 1000 seconds to the end and
        // a minimum of 300, 700 are left.
        std::int32_t toWindowClose;
        // Becomes negative when now lies before the activation, as in the row with the clock 5
        // seconds behind.
        std::int32_t passed;
        // The earlier of the feature's end and activation plus maximum duration decides: 100
        // seconds into a 3600 second limit leaves 3500, but a feature ending in 600 leaves 600. It
        // does not go below 0, unlike the time to the end.
        std::int32_t toDurationEnd;
    };
    const Case cases[] = {
        {"duration longer than the feature", Feature(T - 10, T + 600, 3600, 0), T, T, -10, 600, 600, 0, 600},
        {"duration shorter than the feature", Feature(T, T + 6000, 3600, 0), T, T + 100, -100, 5900, 5900,
         100, 3500},
        {"endless, no maximum duration", Feature(T, 0, 0, 0), T, T + 50, -50, kMaxLong - (T + 50), kMaxInt,
         50, kMaxInt - 50},
        {"minimum duration shortens the window", Feature(T, T + 1000, 0, 300), T, T, 0, 1000, 700, 0, 1000},
        {"negative minimum counts as 0", Feature(T, T + 1000, 0, -300), T, T, 0, 1000, 1000, 0, 1000},
        {"ended feature", Feature(T - 100, T - 10, 3600, 0), T - 100, T, -100, -10, -10, 100, 0},
        {"clock went backwards", Feature(T, 0, 0, 0), T + 5, T, 0, kMaxLong - T, kMaxInt, -5, kMaxInt},
        {"start beyond 32 bits", Feature(5'000'000'000, 0, 0, 0), T, T, kMaxInt, kMaxLong - T, kMaxInt, 0,
         kMaxInt},
        {"activation long ago", Feature(0, 0, 0, 0), std::numeric_limits<std::int32_t>::min(), kMaxInt,
         -kMaxInt, kMaxLong - kMaxInt, kMaxInt, kMaxInt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ActivatedFeatureInstanceData instance = Activated(c.feature, c.activatedAt);
        EXPECT_EQ(FeatureTimeService::TimeLeftToStart(c.feature, c.now), c.toStart);
        EXPECT_EQ(FeatureTimeService::TimeLeftToEnd(c.feature, c.now), c.toEnd);
        EXPECT_EQ(FeatureTimeService::TimeLeftToActivationWindowClose(c.feature, c.now), c.toWindowClose);
        EXPECT_EQ(FeatureTimeService::TimePassedSinceActivation(instance, c.now), c.passed);
        EXPECT_EQ(FeatureTimeService::TimeLeftToDurationEnd(instance, c.now), c.toDurationEnd);
    }
}

// The stabilized forms read the stabilized clock, and cap the time to the end at max int.
TEST_F(FeatureTimeTest, StabilizedFormsReadTheStabilizedClock) {
    constexpr std::int32_t T = 1'700'000'000;
    time->SetServerTime(T);
    time->SetServerTime(T + 500); // live clock moves, the stabilized one stays at T
    FeatureTimeService features(time);
    // The end is 500 seconds from the live clock and 1000 from the stabilized one. The minimum
    // duration of 100 takes the window down to 400 and 900.
    const FeatureData feature = Feature(T - 100, T + 1000, 3600, 100);
    const ActivatedFeatureInstanceData instance = Activated(feature, T - 100);

    EXPECT_EQ(features.GetTimeLeftToFeatureEnd(feature), 500);
    EXPECT_EQ(features.GetStabilizedTimeLeftToFeatureEnd(feature), 1000);
    EXPECT_EQ(features.GetTimeLeftToFeatureActivationWindowClose(feature), 400);
    EXPECT_EQ(features.GetStabilizedTimeLeftToFeatureActivationWindowClose(feature), 900);
    EXPECT_EQ(features.GetTimePassedSinceFeatureActivation(instance), 600);
    EXPECT_EQ(features.GetStabilizedTimePassedSinceFeatureActivation(instance), 100);
    // The maximum duration would run to T + 3500, past the feature's end at T + 1000, so the end
    // decides.
    EXPECT_EQ(features.GetTimeLeftToFeatureDurationEnd(instance), 500);
    EXPECT_EQ(features.GetStabilizedTimeLeftToFeatureDurationEnd(instance), 1000);
    EXPECT_EQ(features.GetTimeLeftToFeatureStart(feature), -600);

    // The time to the end of an endless feature does not fit 32 bits, so this form gives the cap.
    EXPECT_EQ(features.GetStabilizedTimeLeftToFeatureEnd(Feature(T, 0, 0, 0)), kMaxInt);
}

TEST(IntegerClampTest, ClampIntSafe) {
    EXPECT_EQ(IntegerClamp::ClampIntSafe(5, 0, 3), 3);
    EXPECT_EQ(IntegerClamp::ClampIntSafe(-1, 0, 3), 0);
    EXPECT_EQ(IntegerClamp::ClampIntSafe(2, 0, 3), 2);
    // The upper bound may be a 64-bit value while the value and the result stay within 32 bits.
    EXPECT_EQ(IntegerClamp::ClampIntSafe(kMaxInt, 0, kMaxLong), kMaxInt);
}

} // namespace

} // namespace FeatureTimeTest
