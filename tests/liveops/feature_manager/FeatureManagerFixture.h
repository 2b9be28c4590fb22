/*
 * Builds a real manager whose collaborators a test can set beforehand and inspect afterwards.
 * Inputs go in through public fields such as the clock's time and the provider's lists; results
 * come back as counters, strings and recorded events. FeatureManagerOverDoubles constructs its
 * manager at once, while FeatureManagerFixture waits for the first Manager() call, so setup done
 * before that call is in place when the manager is constructed. In both, the manager and the
 * deactivated-features repository share one saved state through the same state provider.
 */
#pragma once

// A feature manager over small in-memory doubles: a settable server clock, the saved state, the
// meta-data cache, one data provider, a recording scheduler and requester, and a test feature
// type with its own state, meta data at a chosen version and an upgrade.

#include "core/analytics/IAnalytics.h"
#include "core/fibers/FiberCtrl.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "platform/engine/core/Debug.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace FeatureManagerTesting {

struct TestInstanceState : KorvaneModules::FeatureManager::FeatureInstanceCustomData {
    int Wins = 0;
};
struct TestMetaData : KorvaneModules::FeatureManager::FeatureMetaData {
    int Goal = 0;
};
struct TestTypeState : KorvaneModules::FeatureManager::FeatureTypeCustomData {
    int Seen = 0;
};
// Sits in the namespace of the type, so argument-dependent lookup can find it through
// RecordBuilder<TestInstanceState>. Stored JSON depends on the key "w", not on the member name, so
// renaming Wins is free but changing the key is not.
inline void DescribeJson(KorvaneModules::JSON::RecordBuilder<TestInstanceState>& r) {
    r.Name("FeatureManagerTesting.TestInstanceState")
        .Field("w", &TestInstanceState::Wins)
        .Base<KorvaneModules::FeatureManager::FeatureInstanceCustomData>();
}
// The "goal" key is the one FeatureManagerFixture::List writes into raw meta data, where it puts
// 3.
inline void DescribeJson(KorvaneModules::JSON::RecordBuilder<TestMetaData>& r) {
    r.Name("FeatureManagerTesting.TestMetaData")
        .Field("goal", &TestMetaData::Goal)
        .Base<KorvaneModules::FeatureManager::FeatureMetaData>();
}
inline void DescribeJson(KorvaneModules::JSON::RecordBuilder<TestTypeState>& r) {
    r.Name("FeatureManagerTesting.TestTypeState")
        .Field("s", &TestTypeState::Seen)
        .Base<KorvaneModules::FeatureManager::FeatureTypeCustomData>();
}

// One object is both the type's handler and its notification source. The public fields are read at
// call time, so a test can change version or multiple between two calls.
struct TestHandler
    : KorvaneModules::FeatureManager::IFeatureTypeHandlerOf<TestInstanceState, TestMetaData, TestTypeState>,
      KorvaneModules::FeatureManager::IFeatureNotifications {
    explicit TestHandler(std::string type = "test") : type_(std::move(type)) {}
    std::string FeatureType() const override { return type_; }
    bool AllowMultipleFeatureInstances() const override { return multiple; }
    std::int32_t MetaDataVersion() const override { return version; }
    // Each step adds "v<to>"; a step listed in failAt throws, one in nullAt gives none.
    std::shared_ptr<KorvaneModules::JSON::Hashtable>
    UpgradeMetaData(const KorvaneModules::JSON::Hashtable& metaData, std::int32_t from,
                    std::int32_t to) override {
        // Recorded before the failure checks, so failing steps are listed too: calls from 1 and
        // then from 2, with throwAt at 2, leave {1, 2}.
        upgrades.push_back(from);
        if (throwAt == from) throw std::runtime_error("cannot upgrade");
        if (nullAt == from) return nullptr;
        // Works on a copy, so the caller's table keeps its content. A step from 1 to 2 adds "v2":
        // true, which shows later that it ran.
        auto next = std::make_shared<KorvaneModules::JSON::Hashtable>(metaData);
        (*next)["v" + std::to_string(to)] = true;
        return next;
    }
    std::shared_ptr<KorvaneModules::FeatureManager::DataClasses::FeatureNotificationSettings>
    FeatureNotificationSettings() override {
        return notificationSettings;
    }
    std::string
    GetNotificationText(System::TimeSpan beforeEnd,
                        const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData&) override {
        return "ends in " + beforeEnd.ToString();
    }

    bool multiple = false;
    std::int32_t version = 1;
    // Holds the version a failing step starts from, not the one it leads to. The default -1
    // matches no step from version 0 or above. If nullAt names the same step, the throw wins.
    std::int32_t throwAt = -1;
    std::int32_t nullAt = -1;
    std::vector<std::int32_t> upgrades;
    std::shared_ptr<KorvaneModules::FeatureManager::DataClasses::FeatureNotificationSettings>
        notificationSettings;

private:
    std::string type_;
};

// Both getters read `now`, so server time and stabilized time cannot drift apart here. hasTime is
// separate: clearing it reports a missing server time while the getters still return a number.
struct TestClock final : KorvaneModules::FeatureManager::ITimeSource {
    std::int32_t ServerTime() override { return now; }
    std::int32_t StabilizedServerTime() override { return now; }
    bool HasServerTime() override { return hasTime; }
    void SetServerTime(std::int32_t serverTime) override { now = serverTime; }
    void SyncStabilizedTime() override { ++syncs; }
    std::int32_t now = 1'700'000'000;
    bool hasTime = true;
    int syncs = 0;
};

// Get hands out the one shared state object, so a test sees changes made through it even before
// Save. Save and CleanStateIfInvalid just count their calls; the state is neither written nor
// repaired here.
struct TestStateProvider final : KorvaneModules::FeatureManager::IFeatureManagerStateProvider {
    std::shared_ptr<KorvaneModules::FeatureManager::FeatureManagerPersistableState> Get() override {
        return state;
    }
    void Save() override { ++saves; }
    void CleanStateIfInvalid() override { ++cleans; }
    std::shared_ptr<KorvaneModules::FeatureManager::FeatureManagerPersistableState> state =
        std::make_shared<KorvaneModules::FeatureManager::FeatureManagerPersistableState>();
    int saves = 0;
    int cleans = 0;
};

// Load gives a default T when nothing was saved or after Delete, so Exists is what tells an empty
// store from a saved default. Delete leaves the saves counter as it is.
template <class T> struct MemoryStorage : KorvaneModules::KorvanePrefs::ILocalStorageObject<T> {
    void Save(const T& data) override {
        saved = data;
        ++saves;
    }
    bool Exists() override { return saved.has_value(); }
    T Load() override { return saved.value_or(T()); }
    void Delete() override { saved.reset(); }
    std::optional<T> saved;
    int saves = 0;
};

// The getters point at the member lists, so they are non-null even for empty lists and show later
// edits at once. Editing a list does not raise `updated`; the test has to do that.
struct TestProvider final : KorvaneModules::FeatureManager::IFeatureDataProvider {
    Engine::Signal<>& OnUpdated() override { return updated; }
    const Features* GetAvailableFeatures() const override { return &available; }
    const Features* GetUpcomingFeatures() const override { return &upcoming; }
    const Features* GetUnavailableFeatures() const override { return &unavailable; }
    const Features* GetUnsupportedFeatures() const override { return &unsupported; }
    std::string GetSourceName() const override { return "cloud"; }
    Engine::Signal<> updated;
    Features available, upcoming, unavailable, unsupported;
};

// Keeps a log rather than a live queue: cancelling records the id but leaves `scheduled` alone, so
// GetAllScheduledNotification also returns cancelled entries. Enabling and disabling change
// nothing, and Contains answers false for any id.
struct RecordingScheduler final : KorvaneModules::LocalNotifications::IScheduler {
    Engine::Signal<const KorvaneModules::LocalNotifications::NotificationReceivedEventArgs&>&
    NotificationReceived() override {
        return received;
    }
    void EnableNotifications() override {}
    void DisableNotifications() override {}
    void ScheduleNotification(KorvaneModules::LocalNotifications::Notification notification) override {
        scheduled.push_back(std::move(notification));
    }
    void CancelNotification(const std::string& id) override { cancelled.push_back(id); }
    void CancelAllNotificationsWithGroupId(const std::optional<std::string>&) override {}
    bool AreNotificationsEnabled() override { return true; }
    bool Contains(const std::string&) override { return false; }
    std::vector<KorvaneModules::LocalNotifications::Notification> GetAllScheduledNotification() override {
        return scheduled;
    }
    Engine::Signal<const KorvaneModules::LocalNotifications::NotificationReceivedEventArgs&> received;
    std::vector<KorvaneModules::LocalNotifications::Notification> scheduled;
    std::vector<std::string> cancelled;
};

// Each fetch takes `frames` frames and leaves `answer` in the result box.
struct TestRequester final : KorvaneModules::FeatureManager::ICloudFeaturesRequester {
    Engine::Signal<const KorvaneModules::FeatureManager::SynchronizationData&>& Done() override {
        return done;
    }
    // With frames at 2 this yields twice and fills the box when resumed after the second yield;
    // with 0 it fills it without yielding. `result` is taken by value, so the coroutine holds its
    // own handle to the box while suspended. `answer` is copied at the end, so a test can still
    // change it during the fetch.
    Fibers::Routine Run(KorvaneModules::FeatureManager::IFeatureManager&,
                        KorvaneModules::FeatureManager::SynchronizationResult result) override {
        ++runs;
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        result->value = std::make_shared<KorvaneModules::FeatureManager::SynchronizationData>(answer);
    }
    Engine::Signal<const KorvaneModules::FeatureManager::SynchronizationData&> done;
    KorvaneModules::FeatureManager::SynchronizationData answer;
    int frames = 2;
    int runs = 0;
};

struct AvailabilityReports final : KorvaneModules::FeatureManager::IFeatureAvailabilityModel {
    void UpdateFeatureAvailabilityAndLogAnalyticsEvent(
        const KorvaneModules::FeatureManager::FeatureData& featureData, bool isAvailable,
        bool compatible) override {
        // An unavailable, incompatible feature "a" gives "a:unavailable:incompatible". Compatible
        // features get no suffix, and a missing id leaves the text starting with the colon.
        updates.push_back(featureData.Id.value_or("") + (isAvailable ? ":available" : ":unavailable") +
                          (compatible ? "" : ":incompatible"));
    }
    void EnsureFeatureIsRemoved(const std::string& featureId) override { removed.push_back(featureId); }
    std::vector<std::string> updates, removed;
};

// The real manager over the doubles above, for tests of the code that uses a manager.
struct FeatureManagerOverDoubles {
    // The member initializers below have all run before this body starts, so the doubles exist
    // whatever their order. The provider is registered first, so the registry already lists it
    // when the manager is constructed.
    FeatureManagerOverDoubles() {
        registry->Register(provider);
        manager = std::make_shared<KorvaneModules::FeatureManager::FeatureManager>(
            clock, stateProvider, availability,
            std::make_shared<KorvaneModules::FeatureManager::Analytics::FeatureManagerAnalytics>(
                recorded,
                std::make_shared<
                    KorvaneModules::FeatureManager::Analytics::FeatureReceivedEventLoggingStateHandler>(
                    std::make_shared<MemoryStorage<
                        KorvaneModules::FeatureManager::Analytics::FeatureReceivedEventLoggingState>>())),
            scheduler,
            std::make_shared<KorvaneModules::FeatureManager::PersistedFeaturesMetaDataCache>(
                std::make_shared<MemoryStorage<KorvaneModules::FeatureManager::PersistedFeaturesMetaData>>()),
            std::make_shared<KorvaneModules::FeatureManager::UserSettingsDeactivatedFeaturesRepository>(
                stateProvider),
            registry, requester);
    }
    // Lets go of the manager while the doubles are still alive. The explicit reset keeps that
    // order even if the members are rearranged.
    ~FeatureManagerOverDoubles() { manager.reset(); }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
    std::shared_ptr<TestStateProvider> stateProvider = std::make_shared<TestStateProvider>();
    std::shared_ptr<AvailabilityReports> availability = std::make_shared<AvailabilityReports>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> recorded =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<RecordingScheduler> scheduler = std::make_shared<RecordingScheduler>();
    std::shared_ptr<KorvaneModules::FeatureManager::FeatureDataProviderRegistry> registry =
        std::make_shared<KorvaneModules::FeatureManager::FeatureDataProviderRegistry>();
    std::shared_ptr<TestProvider> provider = std::make_shared<TestProvider>();
    std::shared_ptr<TestRequester> requester = std::make_shared<TestRequester>();
    std::shared_ptr<KorvaneModules::FeatureManager::FeatureManager> manager;
};

class FeatureManagerFixture : public ::testing::Test {
protected:
    // The sink captures `this`, so it must not outlive the fixture. SetSink returns the sink it
    // replaces, which is kept for the destructor.
    FeatureManagerFixture() {
        previousSink_ =
            Engine::Debug::SetSink([this](Engine::LogType, const std::string& m) { console.push_back(m); });
        registry->Register(provider);
    }
    ~FeatureManagerFixture() override {
        // The manager goes while the capturing sink is still installed, so lines logged during its
        // destruction land in console. The earlier sink returns before console itself is
        // destroyed.
        manager.reset();
        Engine::Debug::SetSink(previousSink_);
    }

    // Constructs on the first call and returns the same manager afterwards, so prepare the clock,
    // state and cache before calling it. After manager.reset() the next call builds a new one over
    // the same doubles, with their contents kept, much like a restart.
    KorvaneModules::FeatureManager::FeatureManager& Manager() {
        if (!manager)
            manager = std::make_unique<KorvaneModules::FeatureManager::FeatureManager>(
                clock, stateProvider, availability, analytics, scheduler, cache, deactivated, registry,
                requester);
        return *manager;
    }

    // A listed feature of the handler's type with cached meta data at `metaVersion`.
    KorvaneModules::FeatureManager::Feature List(const std::string& id, std::int64_t start, std::int64_t end,
                                                 std::int32_t metaVersion = 1,
                                                 const std::string& type = "test") {
        // The times are stored as given, without a look at the clock, so an already ended feature
        // is still listed as available.
        auto feature = std::make_shared<KorvaneModules::FeatureManager::FeatureData>();
        feature->Id = id;
        feature->Type = type;
        feature->StartUnixTime = start;
        feature->EndUnixTime = end;
        (*feature->MetaData)["goal"] = 3;
        feature->MetaVersion = metaVersion;
        provider->available.push_back(feature);
        // Comes last because the cache is given the whole feature, so id, version and meta data
        // must be set by now. The provider's `updated` signal is not raised here.
        cache->Set(*feature);
        return feature;
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : recorded->events)
            names.push_back(e->EventName());
        return names;
    }
    int Count(const std::string& name) const {
        const auto names = EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    bool ConsoleHas(const std::string& text) const {
        return std::any_of(console.begin(), console.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
    std::shared_ptr<TestStateProvider> stateProvider = std::make_shared<TestStateProvider>();
    std::shared_ptr<AvailabilityReports> availability = std::make_shared<AvailabilityReports>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> recorded =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    // Members are initialized in declaration order, so `recorded` must stay above this one,
    // cacheStorage above cache, and stateProvider above deactivated. Otherwise a constructor would
    // be given a member that does not exist yet.
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::FeatureManagerAnalytics> analytics =
        std::make_shared<KorvaneModules::FeatureManager::Analytics::FeatureManagerAnalytics>(
            recorded,
            std::make_shared<
                KorvaneModules::FeatureManager::Analytics::FeatureReceivedEventLoggingStateHandler>(
                std::make_shared<MemoryStorage<
                    KorvaneModules::FeatureManager::Analytics::FeatureReceivedEventLoggingState>>()));
    std::shared_ptr<RecordingScheduler> scheduler = std::make_shared<RecordingScheduler>();
    std::shared_ptr<MemoryStorage<KorvaneModules::FeatureManager::PersistedFeaturesMetaData>> cacheStorage =
        std::make_shared<MemoryStorage<KorvaneModules::FeatureManager::PersistedFeaturesMetaData>>();
    std::shared_ptr<KorvaneModules::FeatureManager::PersistedFeaturesMetaDataCache> cache =
        std::make_shared<KorvaneModules::FeatureManager::PersistedFeaturesMetaDataCache>(cacheStorage);
    std::shared_ptr<KorvaneModules::FeatureManager::UserSettingsDeactivatedFeaturesRepository> deactivated =
        std::make_shared<KorvaneModules::FeatureManager::UserSettingsDeactivatedFeaturesRepository>(
            stateProvider);
    std::shared_ptr<KorvaneModules::FeatureManager::FeatureDataProviderRegistry> registry =
        std::make_shared<KorvaneModules::FeatureManager::FeatureDataProviderRegistry>();
    std::shared_ptr<TestProvider> provider = std::make_shared<TestProvider>();
    std::shared_ptr<TestRequester> requester = std::make_shared<TestRequester>();
    // The fixture does not pass this to the manager, so a test can choose its version and failing
    // steps before handing it over.
    std::shared_ptr<TestHandler> handler = std::make_shared<TestHandler>();
    std::vector<std::string> console;
    std::unique_ptr<KorvaneModules::FeatureManager::FeatureManager> manager;

private:
    Engine::Debug::Sink previousSink_;
};

} // namespace FeatureManagerTesting
