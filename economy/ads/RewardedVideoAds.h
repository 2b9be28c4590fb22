#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "economy/ads/ActiveAdConfiguration.h"
#include "economy/ads/AdConfiguration.h"
#include "economy/ads/AdProviders.h"
#include "economy/ads/BannerPresenter.h"
#include "economy/ads/InterstitialPresenter.h"
#include "economy/ads/RewardedVideoPresenter.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
class IConfigurationRepository;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration
namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace Korvane {
class IUserSettings;
class IUserSettingsGetterFactory;
} // namespace Korvane
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::InventoryItems {
class IInventoryItems;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

// What the rest of the game uses of the ads subsystem: the rewarded-video presenter over the
// mediation, the ad configuration's placements, ad analytics and the player's level.
namespace KorvaneModules::Ads {

class IPayingUserProvider;
class IPayingUserUpdater;

// The main level the player is at.
class IGameProgressionProvider {
public:
    virtual ~IGameProgressionProvider() = default;
    // Raised whenever the progression changes; a provider that never changes never raises it.
    virtual Engine::Signal<>& OnGameProgressionChanged() { return progressionChanged_; }
    virtual std::int32_t Get() = 0;

protected:
    Engine::Signal<> progressionChanged_;
};

// The main level number; changes whenever the main levels' progression does.
class GameProgressionProvider final : public IGameProgressionProvider {
public:
    explicit GameProgressionProvider(
        std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression);
    std::int32_t Get() override;

private:
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class IAdConfigurationProvider {
public:
    virtual ~IAdConfigurationProvider() = default;
    // The placement the active rewarded-video rule names for the context, or null.
    virtual std::shared_ptr<const Configuration::RewardedVideoContextConfiguration>
    GetRewardedVideoPlacementConfig(const std::string& context) = 0;
    virtual Engine::Signal<>& OnConfigurationChanged() = 0;
    // The interstitial configuration of the last listed rule the player meets, or null.
    virtual std::shared_ptr<const Configuration::InterstitialConfiguration> GetActiveInterstitialConfig() {
        return nullptr;
    }
    virtual std::shared_ptr<const Configuration::BannerConfiguration> GetBannerConfig() { return nullptr; }
    virtual std::shared_ptr<const AdsConfigData> GetAdsConfigData() { return nullptr; }
};

// The presenters' face of the active configuration: each format's entry chosen at the last
// resolve, and the rewarded-video placements the active rule names.
class AdConfigurationProvider final : public IAdConfigurationProvider {
public:
    explicit AdConfigurationProvider(std::shared_ptr<IActiveAdConfiguration> active);

    std::shared_ptr<const Configuration::RewardedVideoContextConfiguration>
    GetRewardedVideoPlacementConfig(const std::string& context) override;
    Engine::Signal<>& OnConfigurationChanged() override { return changed_; }
    std::shared_ptr<const Configuration::InterstitialConfiguration> GetActiveInterstitialConfig() override;
    std::shared_ptr<const Configuration::BannerConfiguration> GetBannerConfig() override;
    std::shared_ptr<const AdsConfigData> GetAdsConfigData() override;

private:
    std::shared_ptr<IActiveAdConfiguration> active_;
    Engine::Signal<> changed_;
    Engine::Subscription activeChanged_;
};

class IAdsAnalyticsFacade {
public:
    virtual ~IAdsAnalyticsFacade() = default;
    virtual void LogVideoPlacementDisplayed(const RewardedVideoParameters& parameters) = 0;
    virtual void LogRewardedVideoButtonClicked(const std::string& location) = 0;
    // An interstitial could be shown at the location.
    virtual void LogAdConditionsMetToDisplay(const std::string& location) { (void)location; }
};

// The ads subsystem's services; the mediation package hands the presenters their providers once
// the SDK has started. The game answers who pays and what level the player is on.
class AdsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    AdsSystemComposer(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<IGameProgressionProvider> gameProgressionProvider,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<IPayingUserProvider> payingUserProvider,
        std::shared_ptr<IMusicControlProvider> musicControl = nullptr,
        std::shared_ptr<IBannerViewProvider> bannerView = nullptr,
        std::shared_ptr<Analytics::IInstallTime> installTime = nullptr,
        std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory = nullptr,
        std::shared_ptr<TimeTracking::ITimeTracker> timeTracker = nullptr,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle = nullptr);

    std::shared_ptr<IRewardedVideoPresenter> rewardedVideoPresenter;
    std::shared_ptr<IInterstitialPresenter> interstitialPresenter;
    std::shared_ptr<IBannerPresenter> bannerPresenter;
    // The same presenters again, as their event sets.
    std::shared_ptr<IRewardedVideoEvents> rewardedVideoEvents;
    std::shared_ptr<IInterstitialEvents> interstitialEvents;
    std::shared_ptr<IBannerEvents> bannerEvents;
    std::shared_ptr<IBannerRequirements> bannerRequirements;
    std::shared_ptr<IAdConfigurationProvider> adConfigurationProvider;

private:
    // Not products: they live with the composer, which the container keeps for the run.
    std::shared_ptr<IActiveAdConfiguration> activeAdConfiguration_;
    std::shared_ptr<IInstallTimeRequirementUpdate> installTimeUpdate_;
    std::shared_ptr<IRequirementNeedsResolveEvent> resolveEvent_;
    std::shared_ptr<RewardedVideoForegroundCloseListener> foregroundCloseListener_;
};

void RegisterRewardedVideoAdsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Ads
