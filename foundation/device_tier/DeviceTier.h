#pragma once

#include "core/di/SystemComposition.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "foundation/device_tier/Passmarks.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/loop/Application.h"

#include <functional>
#include <memory>
#include <optional>

namespace KorvaneModules::TieredPerformance {

// The player's choice, ("TieredPerformance", "PersistedTier"); None means no choice.
struct PersistableTier {
    Tier::TierType Tier = Tier::TierType::None;
};
void DescribeJson(JSON::RecordBuilder<PersistableTier>& r);

class IPersistableTierCache {
public:
    virtual ~IPersistableTierCache() = default;
    virtual Tier::TierType GetTier() const = 0;
    virtual void SetTier(Tier::TierType tier) = 0;
};

class PersistableTierCache final : public IPersistableTierCache {
public:
    // Loads the stored choice at once; anything unreadable is no choice.
    explicit PersistableTierCache(
        std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableTier>> storage);
    Tier::TierType GetTier() const override { return tier_; }
    // Written only when it differs from the stored value.
    void SetTier(Tier::TierType tier) override;

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableTier>> storage_;
    Tier::TierType tier_ = Tier::TierType::None;
};

class IConfiguredDefaultTier {
public:
    virtual ~IConfiguredDefaultTier() = default;
    virtual std::optional<Tier> GetConfiguredDefaultTier() = 0;
};

// Reads the configuration in force at the moment of asking.
class ConfiguredDefaultTier final : public IConfiguredDefaultTier {
public:
    ConfiguredDefaultTier(std::function<Config::TieredPerformanceConfig()> getConfig,
                          Engine::RuntimePlatform platform)
        : getConfig_(std::move(getConfig)), platform_(platform) {}
    std::optional<Tier> GetConfiguredDefaultTier() override;

private:
    std::function<Config::TieredPerformanceConfig()> getConfig_;
    Engine::RuntimePlatform platform_;
};

// The six values of the "deviceTierSelected" event.
struct DeviceTierSelectedEvent {
    std::string Tier;
    std::string RawModel;
    std::int32_t Passmark = 0;
    std::string MappingInfo;
    std::string DatabaseName;
    std::string Threshold;
    static DeviceTierSelectedEvent From(const KorvaneModules::TieredPerformance::Tier& tier,
                                        const std::string& rawModel);
};

class IDeviceTier {
public:
    virtual ~IDeviceTier() = default;
    [[nodiscard]] virtual Engine::Subscription
    SubscribeTierChanged(std::function<void(const Tier&)> handler) = 0;
    virtual Tier GetTier() = 0;
    virtual void SetTierAndQuit(Tier::TierType tier) = 0;
    virtual void UseDefaultTierAndQuit() = 0;
};

// Decides the tier once per run, on the first request: the player's choice, else the score
// tables, the model table, the configured default and the built-in default, in that order.
class DeviceTier final : public IDeviceTier {
public:
    struct Dependencies {
        std::function<std::string()> getRawModel;
        std::shared_ptr<IPassmarkTierSelector> passmarkSelector;
        std::shared_ptr<IFallbackTierSelector> fallbackSelector;
        std::shared_ptr<IAnalyticsReporter> analytics;
        std::shared_ptr<IPersistableTierCache> persistedTier;
        std::shared_ptr<IConfiguredDefaultTier> configuredDefault;
        bool isEditor = false;
        std::function<void()> quit;
    };
    explicit DeviceTier(Dependencies dependencies);

    Engine::Subscription SubscribeTierChanged(std::function<void(const Tier&)> handler) override {
        return TierChanged.Subscribe(std::move(handler));
    }
    Tier GetTier() override;
    void SetTierAndQuit(Tier::TierType tier) override;
    void UseDefaultTierAndQuit() override { SetTierAndQuit(Tier::TierType::None); }

    Engine::Signal<const Tier&> TierChanged;

private:
    Tier DecideDefaultTier(const std::string& rawModel);

    Dependencies d_;
    std::optional<Tier> tier_;
};

class TieredPerformanceSystem final : public Foundation::ISystem {
public:
    struct Sources {
        std::function<Config::TieredPerformanceConfig()> getConfig;
        std::function<std::string()> getRawModel;
        std::shared_ptr<IAnalyticsReporter> analytics;
        std::shared_ptr<KorvanePrefs::ILocalStorageString> persistedTier; // signed
        std::shared_ptr<IFileReader> fileReader;
        Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android;
        bool isEditor = false;
        std::function<void()> quit;
    };
    // The composition in its fixed order: score tables (read now), model table, stored choice,
    // configured default, then the service.
    static std::shared_ptr<TieredPerformanceSystem> Compose(Sources sources);

    std::shared_ptr<IDeviceTier> DeviceTier;
};

} // namespace KorvaneModules::TieredPerformance
