#pragma once

#include "base/reflection/Forward.h"
#include "economy/ads/mediation/MediationEvents.h"

#include <memory>
#include <optional>
#include <string>

// Developer-console commands that drive the mediation adapter directly, past units, providers,
// presenters, limits and analytics ("AdsMediation"). The mediation composer builds each class once;
// the commands hold its services weakly, since they outlive the container that made them.
namespace KorvaneModules::AdsMediation {

class IAdMediationAdapterRegistry;
class IAdMediationDataGetter;
class IAdMediationInitializerService;

// "AdMediation" / "InitializeAdMediations": starts the registered mediation SDKs that have not
// started yet, over the service the mediation composer hands it.
class InitializeMediationsConsoleCommand {
public:
    static void InjectDependencies(const std::shared_ptr<IAdMediationInitializerService>& service);
    static void InitializeAdMediations();

private:
    // Not owned: the command outlives the container that made the service.
    static std::weak_ptr<IAdMediationInitializerService>& Service();
};

class AdMediationConsoleCommands {
public:
    AdMediationConsoleCommands(std::shared_ptr<IAdMediationAdapterRegistry> adapters,
                               std::shared_ptr<IAdMediationEventsFacade> events);
    static void LaunchMediationDebugger();
    static void LaunchCreativeDebugger();

private:
    struct State {
        std::weak_ptr<IAdMediationAdapterRegistry> adapters;
        bool initialized = false;
        Engine::Subscription sdkInitialized;
    };
    static State& Static();
};

class AdMediationInterstitialConsoleCommands {
public:
    AdMediationInterstitialConsoleCommands(std::shared_ptr<IAdMediationDataGetter> data,
                                           std::shared_ptr<IAdMediationEventsFacade> events,
                                           std::shared_ptr<IAdMediationAdapterRegistry> adapters);
    static void RequestInterstitial();
    static void IsInterstitialReady();
    static void ShowInterstitial();
    static void ShowLastShownInterstitialInfo();

private:
    struct State {
        std::weak_ptr<IAdMediationAdapterRegistry> adapters;
        std::string adUnitId;
        std::optional<AdInfo> lastShown;
        Engine::Subscription closed;
    };
    static State& Static();
};

class AdMediationRewardedVideoCommands {
public:
    AdMediationRewardedVideoCommands(std::shared_ptr<IAdMediationDataGetter> data,
                                     std::shared_ptr<IAdMediationEventsFacade> events,
                                     std::shared_ptr<IAdMediationAdapterRegistry> adapters);
    static void RequestRewardedVideo();
    static void IsRewardedVideoReady();
    static void ShowRewardedVideo();
    static void ShowRewardedVideoWithPlacement(std::string placement);
    static void ShowLastShownRewardedVideoInfo();

private:
    struct State {
        std::weak_ptr<IAdMediationAdapterRegistry> adapters;
        std::string adUnitId;
        std::optional<AdInfo> lastShown;
        Engine::Subscription closed;
    };
    static State& Static();
};

// The commands above, "AdMediation" / "InitializeAdMediations" and "AdMediation" /
// "ToggleHasConsentedBefore", for the console.
void RegisterAdsMediationConsoleTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AdsMediation
