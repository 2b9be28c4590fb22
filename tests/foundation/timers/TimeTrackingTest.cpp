#include "core/fibers/FiberCtrl.h"
#include "foundation/timers/TimeTrackingSystem.h"
#include "platform/system/TimeSpan.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace TimeTrackingTest {

namespace {

using namespace KorvaneModules::TimeTracking;
using KorvaneModules::KorvaneLogging::Level;
using System::DateTime;
using System::DateTimeKind;
using System::TimeSpan;

class MemoryString : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override {
        text = data;
        exists = true;
        ++saves;
    }
    std::string Load() override { return exists ? text : std::string(); }
    bool Exists() override { return exists; }
    void Delete() override {
        exists = false;
        text.clear();
    }
    std::string text;
    bool exists = false;
    int saves = 0;
};

const DateTime kStart(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
constexpr UnixSeconds kStartUnix = 1704067200;

class TimeTrackingTest : public ::testing::Test {
protected:
    void TearDown() override { system.reset(); }

    void Compose() { system = TimeTrackingSystem::Compose({clock, timers, legacy}); }
    void Advance(int seconds) {
        clock->Advance(TimeSpan::FromSeconds(seconds));
        Fibers::FiberCtrl::ForceUpdate();
    }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& t : system->repository->GetAll())
            ids.push_back(t->GetIdentifier());
        return ids;
    }
    Engine::Subscription Record() {
        return system->TimeTracker->SubscribeTimerExpired(
            [this](std::shared_ptr<ITimer> t) { expired.push_back(t->GetIdentifier()); });
    }

    std::shared_ptr<System::FakeClock> clock = std::make_shared<System::FakeClock>(kStart);
    std::shared_ptr<MemoryString> timers = std::make_shared<MemoryString>();
    std::shared_ptr<MemoryString> legacy = std::make_shared<MemoryString>();
    std::shared_ptr<TimeTrackingSystem> system;
    std::vector<std::string> expired;
};

TEST_F(TimeTrackingTest, TimeLeftStaysBetweenZeroAndTheDuration) {
    struct Case {
        std::int64_t startOffset; // start relative to now
        std::int32_t duration;
        std::int64_t passed, left;
        bool expired;
    };
    const Case cases[] = {
        {0, 60, 0, 60, false},   {-10, 60, 10, 50, false}, {-60, 60, 60, 0, true},
        {-59, 60, 59, 1, false}, {-90, 60, 90, 0, true},   {3600, 60, 0, 60, false}, // clock set back
        {0, 0, 0, 0, true},      {0, -5, 0, 0, true},
    };
    auto time = std::make_shared<Time>(clock);
    for (const auto& c : cases) {
        auto data = std::make_shared<TimerData>();
        data->StartTimeStamp = kStartUnix + c.startOffset;
        data->Duration = c.duration;
        Timer timer(data, time);
        EXPECT_EQ(timer.GetTimePassedInSeconds(), c.passed) << c.startOffset << "/" << c.duration;
        EXPECT_EQ(timer.GetTimeLeftInSeconds(), c.left) << c.startOffset << "/" << c.duration;
        EXPECT_EQ(timer.HasExpired(), c.expired) << c.startOffset << "/" << c.duration;
    }
    EXPECT_EQ(time->GetNow(), kStartUnix);
    // 64-bit seconds: past 2038 and before 1970 (truncated toward zero).
    EXPECT_EQ(time->DateTimeToUnixTimestamp(DateTime(2100, 1, 1, 0, 0, 0, DateTimeKind::Utc)), 4102444800);
    EXPECT_EQ(time->DateTimeToUnixTimestamp(
                  DateTime(1969, 12, 31, 23, 59, 59, DateTimeKind::Utc).AddTicks(5'000'000)),
              0);
}

TEST_F(TimeTrackingTest, AddTimerReplacesSavesAndSurvivesARestart) {
    Compose();
    auto subscription = Record();
    system->TimeTracker->AddTimer("ads", 60);
    auto first = system->TimeTracker->GetTimer("ads");
    clock->Advance(TimeSpan::FromSeconds(10));
    system->TimeTracker->AddTimer("ads", 120);
    EXPECT_NE(system->TimeTracker->GetTimer("ads"), first);
    EXPECT_EQ(system->TimeTracker->GetTimer("ads")->GetTimeLeftInSeconds(), 120);
    EXPECT_TRUE(expired.empty()) << "a replaced timer raises no expiry";
    EXPECT_EQ(timers->text, "{\"timers\":[{\"id\":\"ads\",\"ts\":1704067210,\"du\":120}]}");
    EXPECT_FALSE(system->TimeTracker->HasTimer("ADS"));

    system.reset();
    TestSupport::RestartEngine();
    clock->Advance(TimeSpan::FromSeconds(20));
    Compose();
    ASSERT_TRUE(system->TimeTracker->HasTimer("ads"));
    EXPECT_EQ(system->TimeTracker->GetTimer("ads")->GetTimeLeftInSeconds(), 100);

    const int saves = timers->saves;
    auto absent = std::make_shared<Timer>("ghost", std::make_shared<Time>(clock));
    system->TimeTracker->RemoveTimer(absent);
    EXPECT_EQ(timers->saves, saves + 1) << "removing an unknown timer still saves";
    system->TimeTracker->RemoveTimer(system->TimeTracker->GetTimer("ads"));
    EXPECT_FALSE(system->TimeTracker->HasTimer("ads"));
}

TEST_F(TimeTrackingTest, ChecksStartAtBootCompletionAndRunOncePerSecond) {
    Compose();
    auto subscription = Record();
    system->TimeTracker->AddTimer("zero", 0);
    system->TimeTracker->AddTimer("later", 5);
    Advance(10);
    EXPECT_TRUE(expired.empty()) << "no checks before boot completion";

    system->OnBootCompleted();
    Fibers::FiberCtrl::ForceUpdate();
    EXPECT_TRUE(expired.empty()) << "the first check waits for the next second";

    const int saves = timers->saves;
    Advance(1);
    EXPECT_THAT(expired, ::testing::ElementsAre("zero", "later"));
    EXPECT_TRUE(Ids().empty());
    EXPECT_EQ(timers->saves, saves + 1) << "one save for the whole check";
}

TEST_F(TimeTrackingTest, BothEventsComeBeforeRemovalAndAHandlerMayReAddTheTimer) {
    Compose();
    std::vector<std::size_t> storeSizes;
    auto subscription = system->TimeTracker->SubscribeTimerExpired([&](std::shared_ptr<ITimer> t) {
        storeSizes.push_back(system->repository->GetAll().size());
        if (t->GetIdentifier() == "a") system->TimeTracker->AddTimer("a", 300);
    });
    system->TimeTracker->AddTimer("a", 1);
    system->TimeTracker->AddTimer("b", 1);
    system->OnBootCompleted();
    Advance(2);
    EXPECT_THAT(storeSizes, ::testing::ElementsAre(2u, 2u));
    EXPECT_THAT(Ids(), ::testing::ElementsAre("a"));
    EXPECT_EQ(system->TimeTracker->GetTimer("a")->GetDuration(), 300);
}

TEST_F(TimeTrackingTest, AThrowingHandlerStopsNeitherThisCheckNorLaterOnes) {
    TestSupport::LogCapture logs;
    Compose();
    auto thrower = system->TimeTracker->SubscribeTimerExpired([](std::shared_ptr<ITimer> t) {
        if (t->GetIdentifier() == "bad") throw std::runtime_error("boom");
    });
    auto subscription = Record();
    system->TimeTracker->AddTimer("bad", 1);
    system->TimeTracker->AddTimer("good", 1);
    system->OnBootCompleted();
    Advance(2);
    EXPECT_THAT(expired, ::testing::ElementsAre("good"));
    EXPECT_TRUE(Ids().empty()) << "the failing timer does not fire again every second";
    EXPECT_THAT(logs.Messages(Level::Error),
                ::testing::ElementsAre("TimerExpired handler failed for bad: boom"));

    system->TimeTracker->AddTimer("next", 1);
    Advance(2);
    EXPECT_THAT(expired, ::testing::ElementsAre("good", "next"));
}

TEST_F(TimeTrackingTest, TimerThatRanOutWhileClosedExpiresAfterTheNextBoot) {
    timers->Save("{\"timers\":[{\"id\":\"life\",\"ts\":" + std::to_string(kStartUnix - 600) +
                 ",\"du\":60},{\"id\":\"dup\",\"ts\":" + std::to_string(kStartUnix) +
                 ",\"du\":1000},{\"id\":\"dup\",\"ts\":2,\"du\":5}]}");
    Compose();
    auto subscription = Record();
    EXPECT_EQ(system->TimeTracker->GetTimer("dup")->GetDuration(), 1000)
        << "duplicates load; the first is found";
    system->OnBootCompleted();
    Advance(1);
    EXPECT_THAT(expired, ::testing::ElementsAre("life", "dup"));
    EXPECT_EQ(timers->text,
              "{\"timers\":[{\"id\":\"dup\",\"ts\":" + std::to_string(kStartUnix) + ",\"du\":1000}]}");
}

TEST_F(TimeTrackingTest, ClockSetBackRestartsTheCountdownAtTheNextCalibration) {
    Compose();
    system->TimeTracker->AddTimer("cool", 600);
    clock->Advance(TimeSpan::FromHours(-1));
    auto timer = system->TimeTracker->GetTimer("cool");
    EXPECT_EQ(timer->GetTimeLeftInSeconds(), 600);

    system->OnApplicationWillEnterForeground();
    EXPECT_EQ(timer->GetTimeStarted(), kStartUnix - 3600);
    clock->Advance(TimeSpan::FromSeconds(100));
    EXPECT_EQ(timer->GetTimeLeftInSeconds(), 500);
    EXPECT_NE(timers->text.find("\"ts\":" + std::to_string(kStartUnix - 3600)), std::string::npos);

    const int saves = timers->saves;
    system->OnApplicationWillEnterForeground();
    EXPECT_EQ(timers->saves, saves) << "nothing changed, nothing saved";
}

TEST_F(TimeTrackingTest, OldTimersAreImportedOnceAndExistingOnesWin) {
    timers->Save("{\"timers\":[{\"id\":\"kept\",\"ts\":" + std::to_string(kStartUnix) + ",\"du\":30}]}");
    legacy->Save(
        "{\"timeStamps\":{\"kept\":{\"ts\":\"2023-12-31 23:00:00\",\"du\":99,\"do\":false,\"sp\":1.5},"
        "\"old\":{\"ts\":\"2023-12-31 23:59:00\",\"du\":120,\"do\":true,\"sp\":0},"
        "\"junk\":{\"ts\":\"yesterday\",\"du\":5}}}");
    Compose();
    EXPECT_THAT(Ids(), ::testing::ElementsAre("kept", "old"));
    EXPECT_EQ(system->TimeTracker->GetTimer("kept")->GetDuration(), 30);
    EXPECT_EQ(system->TimeTracker->GetTimer("old")->GetTimeLeftInSeconds(), 60);
    EXPECT_EQ(legacy->text, "{\"timeStamps\":{}}");
}

TEST_F(TimeTrackingTest, MalformedDocumentsFallBackToEmptyWithoutCrashing) {
    TestSupport::LogCapture logs;
    legacy->Save("[1,2");
    timers->Save("{\"timers\":\"not a list\"}");
    Compose();
    EXPECT_TRUE(Ids().empty());
    EXPECT_THAT(logs.Messages(Level::Error), ::testing::Contains("Persisted timers' JSON was malformatted"));
    EXPECT_EQ(legacy->text, "{\"timeStamps\":{}}");
    system->TimeTracker->AddTimer("fresh", 5);
    EXPECT_TRUE(system->TimeTracker->HasTimer("fresh"));
}

} // namespace

} // namespace TimeTrackingTest
