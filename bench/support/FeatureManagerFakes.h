#pragma once

// The feature manager's surroundings for benches: a fixed server clock, an in-memory state, storage
// that keeps nothing and a provider whose lists the bench fills. Shared so every bench measures the
// manager over the same stand-ins.

#include "liveops/feature_manager/FeatureManager.h"

#include <memory>
#include <string>

namespace BenchSupport::FeatureManagerFakes {

namespace FM = KorvaneModules::FeatureManager;

struct Clock final : FM::ITimeSource {
    std::int32_t ServerTime() override { return now; }
    std::int32_t StabilizedServerTime() override { return now; }
    bool HasServerTime() override { return true; }
    void SetServerTime(std::int32_t serverTime) override { now = serverTime; }
    void SyncStabilizedTime() override {}
    std::int32_t now = 1'700'000'000;
};

struct StateProvider final : FM::IFeatureManagerStateProvider {
    std::shared_ptr<FM::FeatureManagerPersistableState> Get() override { return state; }
    void Save() override {}
    void CleanStateIfInvalid() override {}
    std::shared_ptr<FM::FeatureManagerPersistableState> state =
        std::make_shared<FM::FeatureManagerPersistableState>();
};

struct Storage final : KorvaneModules::KorvanePrefs::ILocalStorageObject<FM::PersistedFeaturesMetaData> {
    void Save(const FM::PersistedFeaturesMetaData&) override {}
    bool Exists() override { return false; }
    FM::PersistedFeaturesMetaData Load() override { return {}; }
    void Delete() override {}
};

struct ReceivedStorage final
    : KorvaneModules::KorvanePrefs::ILocalStorageObject<FM::Analytics::FeatureReceivedEventLoggingState> {
    void Save(const FM::Analytics::FeatureReceivedEventLoggingState&) override {}
    bool Exists() override { return false; }
    FM::Analytics::FeatureReceivedEventLoggingState Load() override { return {}; }
    void Delete() override {}
};

struct Provider final : FM::IFeatureDataProvider {
    Engine::Signal<>& OnUpdated() override { return updated; }
    const Features* GetAvailableFeatures() const override { return &available; }
    const Features* GetUpcomingFeatures() const override { return &none; }
    const Features* GetUnavailableFeatures() const override { return &none; }
    const Features* GetUnsupportedFeatures() const override { return &none; }
    std::string GetSourceName() const override { return "cloud"; }
    Engine::Signal<> updated;
    Features available, none;
};

struct Availability final : FM::IFeatureAvailabilityModel {
    void UpdateFeatureAvailabilityAndLogAnalyticsEvent(const FM::FeatureData&, bool, bool) override {}
    void EnsureFeatureIsRemoved(const std::string&) override {}
};

struct Analytics final : KorvaneModules::Analytics::IAnalytics {
    void LogEvent(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent>) override {}
};

} // namespace BenchSupport::FeatureManagerFakes
