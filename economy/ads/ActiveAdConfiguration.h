#pragma once

#include "economy/ads/AdConfiguration.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace System {
class IClock;
}
namespace KorvaneModules::Configuration {
class IConfigurationRepository;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration
namespace KorvaneModules::Analytics {
class IInstallTime;
}
namespace KorvaneModules::TimeTracking {
class ITimeTracker;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace Korvane {
class IUserSettings;
template <class T> class IUserSettingsGetter;
} // namespace Korvane

// Which "AdConfig" entry of each format is in force. The choice is made again only when something
// the rules read changes (a configuration update, the player's level, an install-time threshold
// passing, boot completion), so nothing is active before the boot completes.
namespace KorvaneModules::Ads {

class IGameProgressionProvider;
struct AdsPersistableState;

struct UnlockData {
    std::int32_t LevelToUnlockInterstitials = 0;
    std::int32_t LevelToUnlockRewardedVideos = 0;
    std::int32_t LevelToUnlockBanners = 0;
};

struct ActiveConfigurationData {
    std::optional<std::string> ConfigName;
    std::optional<std::string> RewardedVideosRuleId;
    std::optional<std::string> InterstitialsRuleId;
    std::optional<std::string> BannersRuleId;
};

struct AdsConfigData {
    Ads::UnlockData UnlockData;
    Ads::ActiveConfigurationData ActiveConfigurationData;
};

// Seconds since the ads package's own install time, which the synchronised settings keep.
class IInstallTimeForAds {
public:
    virtual ~IInstallTimeForAds() = default;
    virtual std::int32_t GetSecondsSinceFirstInstall() = 0;
};

class InstallTimeForAds final : public IInstallTimeForAds {
public:
    InstallTimeForAds(std::shared_ptr<Analytics::IInstallTime> installTime,
                      std::shared_ptr<Korvane::IUserSettingsGetter<AdsPersistableState>> settings,
                      std::shared_ptr<Korvane::IUserSettings> userSettings,
                      std::shared_ptr<const System::IClock> clock = nullptr);
    // Stamps the install time once per player, from the device's own count.
    void Initialize();
    std::int32_t GetSecondsSinceFirstInstall() override;

private:
    std::shared_ptr<Analytics::IInstallTime> installTime_;
    std::shared_ptr<Korvane::IUserSettingsGetter<AdsPersistableState>> settings_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<const System::IClock> clock_;
};

class IRequirementsConfigurationResolver {
public:
    virtual ~IRequirementsConfigurationResolver() = default;
    virtual void UpdateData() = 0;
    virtual bool MeetsRequirement(const Configuration::RequirementsConfiguration& requirements) = 0;
};

// Answers from the values cached at the last UpdateData (-1 before the first).
class RequirementsConfigurationResolver final : public IRequirementsConfigurationResolver {
public:
    RequirementsConfigurationResolver(std::shared_ptr<IInstallTimeForAds> installTime,
                                      std::shared_ptr<IGameProgressionProvider> progression)
        : installTime_(std::move(installTime)), progression_(std::move(progression)) {}
    void UpdateData() override;
    bool MeetsRequirement(const Configuration::RequirementsConfiguration& requirements) override;

private:
    std::shared_ptr<IInstallTimeForAds> installTime_;
    std::shared_ptr<IGameProgressionProvider> progression_;
    std::int64_t cachedInstallTime_ = -1;
    std::int64_t cachedGameProgression_ = -1;
};

class IInstallTimeRequirementUpdate {
public:
    virtual ~IInstallTimeRequirementUpdate() = default;
    virtual Engine::Signal<>& RequirementWithInstallTimeNeedsUpdate() = 0;
};

// A persistent timer that fires one second after an install-time threshold still ahead is passed.
// It is set for the last such rule in list order, not the nearest: a nearer threshold waits for it
// (or for any other trigger).
class InstallTimeRequirementUpdate final : public IInstallTimeRequirementUpdate {
public:
    static constexpr const char* TIMER_KEY = "InstallTimeRequirementUpdate";

    InstallTimeRequirementUpdate(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<Configuration::AdConfiguration>> config,
        std::shared_ptr<IInstallTimeForAds> installTime,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> repository,
        std::shared_ptr<TimeTracking::ITimeTracker> timeTracker);
    Engine::Signal<>& RequirementWithInstallTimeNeedsUpdate() override { return needsUpdate_; }

private:
    void Schedule();
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<Configuration::AdConfiguration>> config_;
    std::shared_ptr<IInstallTimeForAds> installTime_;
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker_;
    Engine::Signal<> needsUpdate_;
    Engine::Subscription updated_, expired_;
};

class IRequirementNeedsResolveEvent {
public:
    virtual ~IRequirementNeedsResolveEvent() = default;
    virtual Engine::Signal<>& OnRequirementsNeedsResolve() = 0;
};

// Every trigger of a new choice, as one event.
class RequirementNeedsResolveEvent final : public IRequirementNeedsResolveEvent {
public:
    RequirementNeedsResolveEvent(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> repository,
        std::shared_ptr<IGameProgressionProvider> progression,
        std::shared_ptr<IInstallTimeRequirementUpdate> installTimeUpdate,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle);
    Engine::Signal<>& OnRequirementsNeedsResolve() override { return needsResolve_; }

private:
    Engine::Signal<> needsResolve_;
    Engine::Subscription configuration_, progression_, installTime_, boot_;
};

class IActiveAdConfiguration {
public:
    virtual ~IActiveAdConfiguration() = default;
    virtual Engine::Signal<>& ActiveConfigChanged() = 0;
    virtual std::optional<std::string> ActiveConfigName() = 0;
    virtual std::shared_ptr<const Configuration::InterstitialConfiguration>
    ActiveInterstitialConfiguration() = 0;
    virtual std::shared_ptr<const Configuration::BannerConfiguration> ActiveBannerConfiguration() = 0;
    virtual std::shared_ptr<const Configuration::RewardedVideoRuleMatch>
    ActiveRewardedVideoConfiguration() = 0;
    // Reads the module as it stands now, not as it stood at the last choice.
    virtual std::shared_ptr<const Configuration::RewardedVideoContextConfiguration>
    GetRewardedVideoContextConfigurationForName(const std::string& name) = 0;
    virtual std::shared_ptr<const AdsConfigData> GetAdsConfigData() = 0;
};

class ActiveAdConfiguration final : public IActiveAdConfiguration {
public:
    ActiveAdConfiguration(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<Configuration::AdConfiguration>> config,
        std::shared_ptr<IRequirementsConfigurationResolver> resolver,
        std::shared_ptr<IRequirementNeedsResolveEvent> resolveEvent);

    Engine::Signal<>& ActiveConfigChanged() override { return changed_; }
    std::optional<std::string> ActiveConfigName() override { return name_; }
    std::shared_ptr<const Configuration::InterstitialConfiguration>
    ActiveInterstitialConfiguration() override {
        return interstitial_;
    }
    std::shared_ptr<const Configuration::BannerConfiguration> ActiveBannerConfiguration() override {
        return banner_;
    }
    std::shared_ptr<const Configuration::RewardedVideoRuleMatch> ActiveRewardedVideoConfiguration() override {
        return rewardedVideo_;
    }
    std::shared_ptr<const Configuration::RewardedVideoContextConfiguration>
    GetRewardedVideoContextConfigurationForName(const std::string& name) override;
    std::shared_ptr<const AdsConfigData> GetAdsConfigData() override { return data_; }

    void Resolve();

private:
    bool IsRuleMet(const Configuration::AdConfiguration& config, const std::optional<std::string>& ruleId);
    template <class T>
    std::shared_ptr<const T> LastMet(const std::shared_ptr<Configuration::AdConfiguration>& config,
                                     const std::optional<std::vector<T>>& list);

    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<Configuration::AdConfiguration>> config_;
    std::shared_ptr<IRequirementsConfigurationResolver> resolver_;
    Engine::Signal<> changed_;
    Engine::Subscription resolve_;
    std::optional<std::string> name_;
    std::shared_ptr<const Configuration::InterstitialConfiguration> interstitial_;
    std::shared_ptr<const Configuration::BannerConfiguration> banner_;
    std::shared_ptr<const Configuration::RewardedVideoRuleMatch> rewardedVideo_;
    std::shared_ptr<const AdsConfigData> data_;
};

// The smallest level any entry of each format asks for; 2147483647 for a format without one.
AdsConfigData ComputeAdsConfigData(const Configuration::AdConfiguration& config,
                                   const ActiveConfigurationData& active);

// "Ads" / "ShowConfiguration" in the developer console.
class ConfigurationConsoleCommands {
public:
    // Held weakly: the console must not keep a finished run's objects alive.
    static void InjectDependencies(const std::shared_ptr<IActiveAdConfiguration>& active);
    static void ShowConfiguration();
    // The two lines ShowConfiguration logs.
    static std::string ConfigurationNameLine(IActiveAdConfiguration& active);
    static std::string ConfigurationDetailsLine(IActiveAdConfiguration& active);
};

} // namespace KorvaneModules::Ads
