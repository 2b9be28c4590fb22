/*
 * Checks that a player's item balance is reported at most once per UTC day, whichever of boot, a
 * return to the foreground or midnight triggers it. A sender takes the balances from a provider,
 * checks the stored day and sends the serialized items as one analytics event; the scheduler runs
 * that sender on each trigger. The clock and the prefs are shared by the objects the fixture
 * makes, so a day recorded by one sender is seen by the next. Midnight waits run on fibers, so a
 * test moves the clock first and then runs frames.
 */
#include "economy/shop/GameItemsBalance.h"

#include "core/fibers/FiberCtrl.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/core/Signal.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace GameItemsBalanceTest {

namespace {

using namespace KorvaneModules::Purchasing;
using System::DateTime;
using System::DateTimeKind;

class MemoryPrefs final : public IPlayerPrefs {
public:
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        // A missing key gives the caller's default, while an empty map shows that no day was ever
        // recorded.
        auto found = values.find(key);
        return found == values.end() ? defaultValue : found->second;
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    std::map<std::string, std::string> values;
};

class FixedBalance final : public IGameItemsBalanceProvider {
public:
    std::vector<GameItemBalance> balances;
    std::vector<GameItemBalance> GetGameItemsBalance() override { return balances; }
};

// Owns both signals itself, so a test can raise the foreground one directly and boot through
// BootWasCompleted, with no application running.
class Life final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override { boot.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground;
    Engine::Signal<> boot;
};

TEST(GameItemsBalanceSerializerTest, WritesTheExactArray) {
    JsonGameItemsBalanceSerializer serializer;
    const std::vector<GameItemBalance> none;
    const std::vector<GameItemBalance> two = {{"Inventory", "Coin", 120}, {"", "Star", -1}};
    // A null list and an empty one both serialize to an empty array, so neither needs a check by
    // the caller.
    EXPECT_EQ(serializer.Serialize(nullptr), "[]");
    EXPECT_EQ(serializer.Serialize(&none), "[]");
    EXPECT_EQ(serializer.Serialize(&two),
              "[{\"d\":\"Inventory\",\"i\":\"Coin\",\"a\":120},{\"d\":\"\",\"i\":\"Star\",\"a\":-1}]");
}

class GameItemsBalanceTest : public ::testing::Test {
protected:
    GameItemsBalanceTest() {
        // One minute before midnight UTC, so that sixty seconds of clock time cross into 6 March.
        clock->SetUtcNow(DateTime(2024, 3, 5, 23, 59, 0, DateTimeKind::Utc));
        provider->balances = {{"Inventory", "Coin", 120}};
    }
    // The event scheduler goes before the midnight scheduler it was built on, and both go while
    // the clock and the signals are still alive.
    ~GameItemsBalanceTest() override {
        scheduler.reset();
        midnight.reset();
    }
    // Each call builds a new validation service and storage over the same prefs, so the only
    // memory two senders share is what was written there.
    std::shared_ptr<SendGameItemsBalanceEvent> NewSender() {
        return std::make_shared<SendGameItemsBalanceEvent>(
            provider,
            std::make_shared<DailyValidationService>(clock,
                                                     std::make_shared<PlayerPrefsFirstSessionStorage>(prefs)),
            analytics, std::make_shared<JsonGameItemsBalanceSerializer>());
    }
    std::size_t Sent() const { return analytics->events.size(); }
    // Moving the fake clock resumes nothing by itself; a waiting fiber notices the new time when a
    // frame is forced.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Fibers::FiberCtrl::ForceUpdate();
    }

    std::shared_ptr<System::FakeClock> clock = std::make_shared<System::FakeClock>();
    std::shared_ptr<MemoryPrefs> prefs = std::make_shared<MemoryPrefs>();
    std::shared_ptr<FixedBalance> provider = std::make_shared<FixedBalance>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<Life> life = std::make_shared<Life>();
    std::shared_ptr<MidnightScheduler> midnight;
    std::unique_ptr<GameItemsBalanceEventScheduler> scheduler;
};

TEST_F(GameItemsBalanceTest, NoItemsSendNothingAndKeepTheDay) {
    provider->balances.clear();
    auto sender = NewSender();
    // The day is recorded only when something is sent. Had this empty run used it up, the second
    // Execute below would send nothing.
    sender->Execute();
    EXPECT_EQ(Sent(), 0U);
    EXPECT_TRUE(prefs->values.empty()) << "the day stays available";
    provider->balances = {{"Inventory", "Coin", 120}};
    sender->Execute();
    ASSERT_EQ(Sent(), 1U);
    const auto& event = dynamic_cast<const GameItemBalanceEvent&>(*analytics->events[0]);
    EXPECT_EQ(event.GameItems, "[{\"d\":\"Inventory\",\"i\":\"Coin\",\"a\":120}]");
    EXPECT_EQ(prefs->values.at(PlayerPrefsFirstSessionStorage::Key), "03/05/2024 23:59:00");
}

TEST_F(GameItemsBalanceTest, OncePerUtcDayAcrossMidnightAndARestart) {
    // The clock goes from 23:59:00 to 23:59:59, where nothing new is sent, then to 00:00:00 on the
    // 6th for the second event and to the 7th for the third.
    midnight = std::make_shared<MidnightScheduler>(clock);
    scheduler = std::make_unique<GameItemsBalanceEventScheduler>(life, midnight, NewSender());
    life->BootWasCompleted();
    life->foreground.Raise();
    EXPECT_EQ(Sent(), 1U) << "boot and a return to the foreground on the same day";
    EXPECT_EQ(midnight->DelayUntilMidnight(), System::TimeSpan::FromSeconds(60));

    clock->Advance(System::TimeSpan::FromSeconds(59));
    Frames(3);
    EXPECT_EQ(Sent(), 1U) << "a moment before midnight";
    clock->Advance(System::TimeSpan::FromSeconds(1));
    Frames(1);
    EXPECT_EQ(Sent(), 2U) << "the midnight event sends the next day's";
    // A jump of a whole day lands exactly on the next midnight, so this passes only if the timer
    // was armed again after firing.
    clock->Advance(System::TimeSpan::FromHours(24));
    Frames(2);
    EXPECT_EQ(Sent(), 3U) << "the next timer was armed by the last";

    // A restart on the same day: a new storage over the same prefs reads the day back.
    scheduler.reset();
    midnight.reset();
    NewSender()->Execute();
    EXPECT_EQ(Sent(), 3U);
}

TEST_F(GameItemsBalanceTest, AnUnreadableStoredDateLetsTheDayThrough) {
    // Text that does not parse counts as no stored day, so damaged prefs cannot block reporting
    // for good.
    prefs->values[PlayerPrefsFirstSessionStorage::Key] = "not a date";
    NewSender()->Execute();
    EXPECT_EQ(Sent(), 1U);
}

// A scheduler whose owner is dropped late (a static holding the game at exit) outlives the fibers'
// per-thread state; dropping it then must touch none of that state. A thread's own thread-locals
// stand for the process's: the holder, made before the fibers' state, is destroyed after it.
TEST_F(GameItemsBalanceTest, ASchedulerDroppedAfterItsThreadsFibersIsHarmless) {
    int fired = 0;
    std::thread([this, &fired] {
        struct Holder {
            std::shared_ptr<MidnightScheduler> scheduler;
        };
        // Thread-locals are destroyed in the reverse order of their construction, so the holder
        // has to be constructed before the first ScheduleAtMidnight call touches the fibers.
        thread_local Holder holder;
        holder.scheduler = std::make_shared<MidnightScheduler>(clock);
        // Rescheduling ends the first wait, so the fibers' state has been used on this thread.
        holder.scheduler->ScheduleAtMidnight([&fired] { ++fired; });
        holder.scheduler->ScheduleAtMidnight([&fired] { ++fired; });
    }).join();
    // The join has already run the thread's destructors, so the scheduler is gone by now and
    // neither callback has fired.
    EXPECT_EQ(fired, 0);
    // The waits the thread left behind end unfired once their scheduler is gone.
    clock->Advance(System::TimeSpan::FromMinutes(2));
    // The clock is now past midnight, when a live wait would fire, and the frames give the
    // leftovers a chance to end and leave the running pool.
    Frames(2);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Fibers::FiberCtrl::Pool().running.size, 0);
}

TEST_F(GameItemsBalanceTest, ADisposedSchedulerRefusesToSchedule) {
    MidnightScheduler scheduler(clock);
    scheduler.Dispose();
    // A second Dispose is allowed and does nothing more; only scheduling afterwards throws.
    scheduler.Dispose();
    EXPECT_THROW(scheduler.ScheduleAtMidnight([] {}), System::ObjectDisposedException);
}

} // namespace

} // namespace GameItemsBalanceTest
