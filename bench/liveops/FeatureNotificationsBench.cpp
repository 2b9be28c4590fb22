// One feature-notification pass, as a pause schedules it: 50 feature types with an instance
// about to end and one just started, through the real policy, texts and fire-time reserver,
// onto a scheduler that keeps nothing.
#include "bench/support/AllocationCounter.h"
#include "liveops/local_notifications/FeatureNotifications.h"
#include "services/platform/local_notifications/FeatureRequirements.h"
#include "services/platform/local_notifications/IScheduler.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KorvaneModules::LocalNotifications;

// Settings, Schedule and the texts all loop to this count and build the same "feature-N" names; a
// mismatch would leave instances without settings or texts.
constexpr int kFeatures = 50;
// In Unix seconds. The clock and the schedule both return it, so a pass sees one fixed present
// however long the benchmark runs.
constexpr std::int64_t kNow = 1'700'000'000;

class Clock final : public KorvaneModules::RuntimeTools::IKorvaneDateTime {
public:
    System::DateTime UtcNow() const override { return System::DateTime::FromUnixTimeSeconds(kNow); }
};

// Turns on all four events by default and adds two specific entries for each feature, 100 in all,
// so settings lookups have a list of realistic length to go through.
class Settings final : public ILocalNotificationsForFeaturesConfigProvider {
public:
    Settings() {
        auto& general = *config->GeneralSettings;
        general.Enabled = true;
        general.Delay = 10;
        auto& d = *general.Defaults;
        d.AboutToStartEnabled = d.StartedEnabled = d.AboutToEndEnabled = d.EndedEnabled = true;
        std::vector<LocalNotificationsForFeaturesSpecificFeatureSettings> specific;
        for (int i = 0; i < kFeatures; ++i) {
            specific.push_back({"feature-" + std::to_string(i), FeatureEvent::AboutToEnd, 60});
            specific.push_back({"feature-" + std::to_string(i), FeatureEvent::Started, 0});
        }
        config->FeatureSpecificSettings = std::move(specific);
    }
    std::shared_ptr<const LocalNotificationsForFeaturesConfig> Config() override { return config; }
    // The initialiser runs before the constructor body, which is why the body can dereference
    // config straight away.
    std::shared_ptr<LocalNotificationsForFeaturesConfig> config =
        std::make_shared<LocalNotificationsForFeaturesConfig>();
};

// Plays both the data provider and its cache. The instances are laid out in the constructor, so
// Build has nothing left to do and a pass pays only for the lookups.
class Schedule final : public ILocalNotificationsFeatureManagerDataProvider,
                       public ILocalNotificationsFeatureManagerDataCache {
public:
    Schedule() {
        // Ends repeat every 25 features: 0 and 25 both end at kNow + 7200, while 24 ends at kNow +
        // 93600, 26 hours ahead. Starts repeat every 5: feature 0 is at kNow + 600 and feature 4
        // at kNow + 840, so ten features share each start second and compete for the same fire
        // time.
        for (int i = 0; i < kFeatures; ++i) {
            const std::string type = "feature-" + std::to_string(i);
            // Ends spread over two days, so that some fall in quiet hours and some share seconds.
            instances[{type, FeatureEvent::AboutToEnd}] = {
                {"end" + std::to_string(i), kNow + 7200 + (i % 25) * 3600}};
            instances[{type, FeatureEvent::Started}] = {
                {"start" + std::to_string(i), kNow + 600 + (i % 5) * 60}};
        }
    }
    void Build() override {}
    std::vector<FeatureNotificationInstance> GetInstancesForEvent(const std::string& type,
                                                                  FeatureEvent event) override {
        // Returns a copy, or an empty list for an unknown pair. AboutToStart and Ended have no
        // entries, so those two events are enabled yet find no instances.
        auto it = instances.find({type, event});
        return it == instances.end() ? std::vector<FeatureNotificationInstance>{} : it->second;
    }
    std::int64_t GetCurrentTime() override { return kNow; }
    bool DoesFeatureTypeHandlerExist(const std::string&) override { return true; }
    std::map<std::pair<std::string, FeatureEvent>, std::vector<FeatureNotificationInstance>> instances;
};

class Themes final : public ILocalNotificationFeatureThemeResolver {
public:
    std::string GetThemeName(const std::string&) override { return "Spring Bloom"; }
};

// Counts what it is given and reports that nothing is scheduled, so no pass meets notifications
// left by an earlier one. Notifications read as enabled, so that state gives no reason to hold a
// pass back.
class Sink final : public IScheduler {
public:
    Engine::Signal<const NotificationReceivedEventArgs&>& NotificationReceived() override { return received; }
    void EnableNotifications() override {}
    void DisableNotifications() override {}
    void ScheduleNotification(Notification) override { ++scheduled; }
    void CancelNotification(const std::string&) override {}
    void CancelAllNotificationsWithGroupId(const std::optional<std::string>&) override {}
    bool AreNotificationsEnabled() override { return true; }
    bool Contains(const std::string&) override { return false; }
    std::vector<Notification> GetAllScheduledNotification() override { return {}; }
    Engine::Signal<const NotificationReceivedEventArgs&> received;
    // Runs on over all passes and is divided by the iterations at the end.
    std::int64_t scheduled = 0;
};

void BM_FeatureNotificationPassOver50Features(benchmark::State& state) {
    auto config = std::make_shared<Settings>();
    auto clock = std::make_shared<Clock>();
    auto record = std::make_shared<LocalNotificationsForFeaturesPersistableState>();
    auto converter = std::make_shared<PlayerLocalTimeConverter>();
    // The getter hands out the record below, which the loop can therefore clear from outside; the
    // save callback does nothing, so no storage cost is measured.
    auto daily = std::make_shared<LocalNotificationsForFeaturesPersistableStateHandler>(
        [&] { return record; }, [] {}, converter, clock);
    auto policy = std::make_shared<LocalNotificationSchedulingPolicy>(
        config, daily, std::make_shared<QuietHoursChecker>(config, converter));
    // Builds two texts for each feature, one with eventType 1 for the beginning and one with
    // eventType 2 for the end. The placeholder is spelled with different case and spacing in the
    // two, so both spellings go through the real text code.
    std::string texts = R"({"commonNotifications": [], "featureNotifications": [)";
    for (int i = 0; i < kFeatures; ++i) {
        const std::string type = "feature-" + std::to_string(i);
        // The comma goes in front of every pair but the first, so the array has no trailing comma
        // and stays valid JSON.
        texts += (i ? "," : "") + std::string(R"({"featureType": ")") + type +
                 R"(", "eventType": 1, "title": "{Feature Theme} has begun", "body": "Jump in now"},)" +
                 R"({"featureType": ")" + type +
                 R"(", "eventType": 2, "title": "{ feature theme } ends soon", "body": "One hour left"})";
    }
    texts += "]}";
    auto database = LocalNotificationsDatabase::Read(texts);
    auto sink = std::make_shared<Sink>();
    auto factory = std::make_shared<LocalNotificationSchedulerFactory>(
        policy, daily, sink,
        std::make_shared<LocalNotificationDataGetter>(database, std::make_shared<Themes>()));
    auto schedule = std::make_shared<Schedule>();
    // One reserver serves all four event schedulers and the runner, so fire times are reserved
    // across events and not for each event apart.
    auto reserver = std::make_shared<NotificationScheduleTimeReserver>(config);
    auto requirements = std::make_shared<LocalNotificationsFeatureRequirementRegistry>();
    auto registry = std::make_shared<LocalNotificationsForFeaturesEventSchedulerRegistry>();
    for (FeatureEvent event :
         {FeatureEvent::AboutToStart, FeatureEvent::Started, FeatureEvent::AboutToEnd, FeatureEvent::Ended})
        registry->Register(std::make_shared<LocalNotificationsForFeaturesEventScheduler>(
            event, schedule, config, factory, reserver, requirements));
    // The schedule is passed twice, once as provider and once as cache.
    LocalNotificationsForFeaturesRunner runner(schedule, schedule, config, registry, reserver);

    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state) {
        // Forgets the dates the last pass recorded. Without this, later passes would start with a
        // filled record and no longer measure the same work as the first.
        record->ScheduledDateByNotificationId->clear();
        runner.ScheduleAll();
    }
    state.counters["allocs_per_pass"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(state.iterations()));
    // The schedule offers 100 instances a pass, 50 ends and 50 starts, so this counter shows how
    // many notifications reached the sink against that number.
    state.counters["scheduled_per_pass"] =
        benchmark::Counter(static_cast<double>(sink->scheduled) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FeatureNotificationPassOver50Features)->Unit(benchmark::kMicrosecond);

} // namespace
