/*
 * Implements the manager's interfaces with plain structs that live in memory and do next to no
 * work. A bench steers them through their public fields: the time, the state object and the list
 * of available features. Pointers and references they return lead to their own members, so each
 * struct must outlive whatever uses it, and nothing here locks.
 */
#pragma once

// The feature manager's surroundings for benches: a fixed server clock, an in-memory state, storage
// that keeps nothing and a provider whose lists the bench fills. Shared so every bench measures the
// manager over the same stand-ins.

#include "liveops/feature_manager/FeatureManager.h"

#include <memory>
#include <string>

namespace BenchSupport::FeatureManagerFakes {

// Both times come from the same field, so they never differ and syncing has nothing to do. Time
// stands still until SetServerTime is called or now is assigned.
struct Clock final : KorvaneModules::FeatureManager::ITimeSource {
    std::int32_t ServerTime() override { return now; }
    std::int32_t StabilizedServerTime() override { return now; }
    bool HasServerTime() override { return true; }
    void SetServerTime(std::int32_t serverTime) override { now = serverTime; }
    void SyncStabilizedTime() override {}
    std::int32_t now = 1'700'000'000;
};

// Hands out the same state object on each call, so changes made through it are seen by the next
// Get even though Save does nothing.
struct StateProvider final : KorvaneModules::FeatureManager::IFeatureManagerStateProvider {
    std::shared_ptr<KorvaneModules::FeatureManager::FeatureManagerPersistableState> Get() override {
        return state;
    }
    void Save() override {}
    void CleanStateIfInvalid() override {}
    std::shared_ptr<KorvaneModules::FeatureManager::FeatureManagerPersistableState> state =
        std::make_shared<KorvaneModules::FeatureManager::FeatureManagerPersistableState>();
};

// Behaves as on a first start: nothing exists, Load gives a default value, and what was saved
// cannot be read back.
struct Storage final : KorvaneModules::KorvanePrefs::ILocalStorageObject<
                           KorvaneModules::FeatureManager::PersistedFeaturesMetaData> {
    void Save(const KorvaneModules::FeatureManager::PersistedFeaturesMetaData&) override {}
    bool Exists() override { return false; }
    KorvaneModules::FeatureManager::PersistedFeaturesMetaData Load() override { return {}; }
    void Delete() override {}
};

// Follows the same rule as Storage for the received-event state, so no run sees events recorded by
// an earlier one.
struct ReceivedStorage final
    : KorvaneModules::KorvanePrefs::ILocalStorageObject<
          KorvaneModules::FeatureManager::Analytics::FeatureReceivedEventLoggingState> {
    void Save(const KorvaneModules::FeatureManager::Analytics::FeatureReceivedEventLoggingState&) override {}
    bool Exists() override { return false; }
    KorvaneModules::FeatureManager::Analytics::FeatureReceivedEventLoggingState Load() override { return {}; }
    void Delete() override {}
};

// The list pointers are never null and stay the same; only the contents change. Filling available
// does not raise the signal, so a bench that wants listeners told must fire updated itself.
struct Provider final : KorvaneModules::FeatureManager::IFeatureDataProvider {
    Engine::Signal<>& OnUpdated() override { return updated; }
    const Features* GetAvailableFeatures() const override { return &available; }
    const Features* GetUpcomingFeatures() const override { return &none; }
    const Features* GetUnavailableFeatures() const override { return &none; }
    const Features* GetUnsupportedFeatures() const override { return &none; }
    std::string GetSourceName() const override { return "cloud"; }
    Engine::Signal<> updated;
    // Three getters return none, so it has to stay empty: a feature put there would show up as
    // upcoming, unavailable and unsupported at once.
    Features available, none;
};

// Drops both calls, so no availability is tracked and no event follows from them.
struct Availability final : KorvaneModules::FeatureManager::IFeatureAvailabilityModel {
    void UpdateFeatureAvailabilityAndLogAnalyticsEvent(const KorvaneModules::FeatureManager::FeatureData&,
                                                       bool, bool) override {}
    void EnsureFeatureIsRemoved(const std::string&) override {}
};

// Discards the event, but whatever the caller spends on building it is still part of the
// measurement.
struct Analytics final : KorvaneModules::Analytics::IAnalytics {
    void LogEvent(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent>) override {}
};

} // namespace BenchSupport::FeatureManagerFakes
