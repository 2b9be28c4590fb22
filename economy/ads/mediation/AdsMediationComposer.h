/*
 * Declares the composer that owns the ad mediation objects, and the two helpers that delay the
 * choice of ad providers until the SDK has started. The composer's constructor fills its public
 * fields, which is how other systems receive its products. The listener waits for the SDK event
 * and calls the initializer, which acts once and then ignores further calls.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/ads/mediation/MediationProviders.h"

#include <memory>

namespace KorvaneModules::Configuration {
// Declared but not defined, which is enough for a shared_ptr in a signature and keeps the
// configuration headers out of this one.
class IConfigurationGetterFactory;
}
namespace KorvaneModules::Ads {
class IInterstitialPresenter;
class IRewardedVideoPresenter;
class IBannerPresenter;
} // namespace KorvaneModules::Ads

namespace KorvaneModules::AdsMediation {

// Hands the presenters their providers once the SDK reports it started: the waterfalls when the
// configured units are on, one default unit per format otherwise. Banners always use the default.
class AdUnitsInitializer {
public:
    AdUnitsInitializer(std::shared_ptr<Configuration::IConfigGetter<AdUnitsConfig>> config,
                       std::shared_ptr<SequentialAdUnitsInitializer> sequential,
                       std::shared_ptr<Ads::IInterstitialPresenter> interstitials,
                       std::shared_ptr<Ads::IRewardedVideoPresenter> videos,
                       std::shared_ptr<Ads::IBannerPresenter> banners,
                       std::shared_ptr<DefaultInterstitialProvider> defaultInterstitial,
                       std::shared_ptr<DefaultRewardedVideoProvider> defaultVideo,
                       std::shared_ptr<DefaultBannerProvider> defaultBanner,
                       std::shared_ptr<SequentialInterstitialProvider> sequentialInterstitial,
                       std::shared_ptr<SequentialRewardedVideoProvider> sequentialVideo);
    // May be called repeatedly; only the first call does anything.
    void Initialize();
    // Turns true as the first Initialize begins, not when it ends, and does not tell which set of
    // providers was chosen.
    bool HasRun() const { return hasRun_; }

private:
    // Read inside Initialize and not at construction, so the configuration in force when the SDK
    // starts is the one that counts.
    std::shared_ptr<Configuration::IConfigGetter<AdUnitsConfig>> config_;
    std::shared_ptr<SequentialAdUnitsInitializer> sequential_;
    std::shared_ptr<Ads::IInterstitialPresenter> interstitials_;
    std::shared_ptr<Ads::IRewardedVideoPresenter> videos_;
    std::shared_ptr<Ads::IBannerPresenter> banners_;
    // Default and sequential providers are held side by side because the choice between them is
    // made late.
    std::shared_ptr<DefaultInterstitialProvider> defaultInterstitial_;
    std::shared_ptr<DefaultRewardedVideoProvider> defaultVideo_;
    std::shared_ptr<DefaultBannerProvider> defaultBanner_;
    std::shared_ptr<SequentialInterstitialProvider> sequentialInterstitial_;
    std::shared_ptr<SequentialRewardedVideoProvider> sequentialVideo_;
    bool hasRun_ = false;
};

// Ties the SDK's started event to the initializer, so that the initializer itself needs no
// knowledge of events.
class AdUnitsInitializationListener {
public:
    // The facade is needed only to subscribe and is not kept; the initializer is kept because the
    // handler calls it.
    AdUnitsInitializationListener(const std::shared_ptr<IAdMediationEventsFacade>& events,
                                  std::shared_ptr<AdUnitsInitializer> initializer);

private:
    std::shared_ptr<AdUnitsInitializer> initializer_;
    // Declared after initializer_ and therefore destroyed before it, so the pointer that the
    // handler uses outlasts this handle.
    Engine::Subscription initialized_;
};

// The ad mediation package: units, requesters, providers and the consent form, over the services
// it is given.
class AdsMediationSystemComposer final : public SystemComposition::ISystemComposer {
public:
    AdsMediationSystemComposer(
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<IUserMessagingPlatform> consentPlatform,
        std::shared_ptr<IPersonalizedAdsLoadingViewController> loadingView,
        std::shared_ptr<ITrackingStatus> trackingStatus,
        std::shared_ptr<IAdMediationDataGetter> mediationData,
        std::shared_ptr<Ads::IInterstitialPresenter> interstitialPresenter,
        std::shared_ptr<Ads::IRewardedVideoPresenter> rewardedVideoPresenter,
        std::shared_ptr<Ads::IBannerPresenter> bannerPresenter,
        std::shared_ptr<IAdAvailabilityProvider> adAvailability,
        std::shared_ptr<Ads::IMusicControlProvider> musicControl,
        std::shared_ptr<TimeTracking::ITimeTracker> timers,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetters);

    // From here to requestEventsTrigger are the products, each set by the constructor and listed
    // by the same name for reflection.
    std::shared_ptr<IAdMediationInitializerService> adMediationInitializerService;
    std::shared_ptr<IAdMediationAdapterRegistry> adMediationAdapterRegistry;
    // The same object as adMediationEventsFacade, seen through the interface for adding event
    // sources.
    std::shared_ptr<IAdMediationEventsFacadeRegistry> adMediationEventsFacadeRegistry;
    std::shared_ptr<IPersonalizedAdsFormController> personalizedAdsFormController;
    std::shared_ptr<IAdMediationEventsFacade> adMediationEventsFacade;
    std::shared_ptr<IAdUnitsFacade> adUnitsFacade;
    std::shared_ptr<IInterstitialSwapFacade> interstitialSwapFacade;
    std::shared_ptr<IRequestEventsTrigger> requestEventsTrigger;

    // Kept for the run; not products.
    std::shared_ptr<AdsFilledLimiter> rewardedLimiter, interstitialLimiter;
    std::shared_ptr<AdUnitsInitializer> adUnitsInitializer;
    // Its handler points back at the listener itself, so it has to live as long as the SDK event
    // may fire.
    std::shared_ptr<AdUnitsInitializationListener> adUnitsInitializationListener;
};

void RegisterAdsMediationTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AdsMediation
