#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/ads/mediation/MediationCore.h"
#include "economy/ads/mediation/MediationEvents.h"
#include "platform/engine/core/Signal.h"
#include "platform/sdk/ads_mediation/MediationSdk.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}

// The mediation SDK plugged into the mediation core: the adapter the ad units call, its start-up
// and the translation of the SDK's callbacks into the core's events.
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace KorvaneModules::ApplovinMediation {

namespace Logging {
class ApplovinLogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    ApplovinLogCategory() : NamedLogCategory("Applovin Mediation") {}
    static const ApplovinLogCategory& Instance() {
        static const ApplovinLogCategory instance;
        return instance;
    }
};
} // namespace Logging

// The package's set-up, filled by the game's composer.
class ApplovinData final : public AdsMediation::IAdMediationDataGetter {
public:
    explicit ApplovinData(std::string userId) : userId_(std::move(userId)) {}

    std::string UserID() const override { return userId_; }
    std::string MediationName() const override { return mediationName; }
    std::shared_ptr<AdsMediation::IAdUnitsData> AdUnitData() const override { return adUnitData; }
    std::int32_t InterstitialAdPriority() const override { return interstitialAdPriority; }
    std::int32_t RewardedVideoAdPriority() const override { return rewardedVideoAdPriority; }
    std::int32_t BannerAdPriority() const override { return bannerAdPriority; }
    std::int32_t BannerRetryAttempts() const override { return bannerRetryAttempts; }
    std::string InterstitialPlacementName() const override { return interstitialPlacementName; }

    std::string mediationName;
    std::shared_ptr<AdsMediation::IAdUnitsData> adUnitData;
    std::string interstitialPlacementName = "Default";
    std::int32_t interstitialAdPriority = 0;
    std::int32_t rewardedVideoAdPriority = 0;
    std::int32_t bannerAdPriority = 0;
    std::int32_t bannerRetryAttempts = 0;
    bool muteAds = false;
    bool initializeSDKAutomatically = true;

private:
    std::string userId_;
};

// Passes each call on to the SDK; loads and readiness wait for the SDK to have started (until
// then a load is dropped and nothing is ready), shows and banner views never wait.
class ApplovinAdMediationAdapter final : public AdsMediation::IAdMediationAdapter {
public:
    explicit ApplovinAdMediationAdapter(std::shared_ptr<Sdk::AdsMediation::MediationSdk> sdk)
        : sdk_(std::move(sdk)) {}

    std::string MediationName() const override { return "Applovin"; }
    bool IsVideoReady(const std::string& adUnitId) override;
    void RequestRewardedVideo(const std::string& adUnitId) override;
    void ShowRewardedVideo(const std::string& adUnitId, const std::optional<std::string>& placement) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    void RequestInterstitial(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId, const std::optional<std::string>& placement) override;
    void CreateBanner(const std::string& adUnitId) override;
    void LoadBanner(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    void ShowMediationDebugger() override;
    void ShowCreativeDebugger() override;

private:
    bool Started() const;
    std::shared_ptr<Sdk::AdsMediation::MediationSdk> sdk_;
};

class ApplovinInitializationHandler final : public AdsMediation::IAdMediationInitializer {
public:
    ApplovinInitializationHandler(std::shared_ptr<ApplovinData> data,
                                  std::shared_ptr<Sdk::AdsMediation::MediationSdk> sdk)
        : data_(std::move(data)), sdk_(std::move(sdk)) {}
    bool IsInitialized() const override { return isInitialized_; }
    // Starts the SDK once; it reports the end of its start-up later, as an event.
    void Initialize() override;

private:
    std::shared_ptr<ApplovinData> data_;
    std::shared_ptr<Sdk::AdsMediation::MediationSdk> sdk_;
    bool isInitialized_ = false;
};

class InitializeOnBootCompletedCommand {
public:
    InitializeOnBootCompletedCommand(
        std::shared_ptr<ApplovinData> data,
        const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& lifeCycle,
        std::shared_ptr<AdsMediation::IAdMediationInitializer> initializer);

private:
    std::shared_ptr<ApplovinData> data_;
    std::shared_ptr<AdsMediation::IAdMediationInitializer> initializer_;
    Engine::Subscription bootCompleted_;
};

// The payloads of the core's events, from the SDK's descriptions.
class EventDataTranslation {
public:
    static constexpr const char* MEDIATION_NAME = "ApplovinMAX";
    enum class AdFormat { RewardedVideo = 0, Interstitial = 1, Banner = 2 };

    static AdsMediation::AdInfo TranslateAdInfo(const Sdk::AdsMediation::SdkAdInfo& ad);
    static AdsMediation::AdLoadInfo TranslateAdLoadInfo(const Sdk::AdsMediation::SdkAdInfo& ad);
    static AdsMediation::AdInfo TranslateImpressionData(const Sdk::AdsMediation::SdkAdInfo& ad,
                                                        AdFormat format);
    static AdsMediation::ErrorInfo TranslateErrorInfo(const std::string& adUnitId,
                                                      const Sdk::AdsMediation::SdkError& error);
    static AdsMediation::SDKInfo
    TranslateSDKConfiguration(const Sdk::AdsMediation::SdkConfiguration& configuration);
};

// Each translator subscribes to its format's SDK callbacks at construction and hands every
// callback to its dispatcher: the main-thread one raises the event during a later frame, the
// immediate one at once on the SDK's thread.
//
// A translator can go before the SDK (the facade's registry and the SDK are let go in any order at
// the end of a run): its link takes its callbacks back from the SDK's thread, waiting for one in
// progress, and what it left in the dispatcher's queue does nothing once it is gone.
class TranslatorLink {
public:
    explicit TranslatorLink(std::shared_ptr<AdsMediation::IEngineMainThreadDispatcher> dispatcher)
        : dispatcher_(std::move(dispatcher)) {}

    void Listen(Sdk::AdsMediation::MediationSdk& sdk, Sdk::AdsMediation::SdkCallbacks callbacks) {
        listener_ = sdk.Listen(std::move(callbacks));
    }
    template <class F, class... Args> void Queue(F action, Args... args) {
        dispatcher_->QueueOnMainThread(
            [life = std::weak_ptr<const bool>(life_), action = std::move(action)](const Args&... a) {
                if (life.lock()) action(a...);
            },
            std::move(args)...);
    }

private:
    std::shared_ptr<AdsMediation::IEngineMainThreadDispatcher> dispatcher_;
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
    // Last: let go first, before what its callbacks use.
    Sdk::AdsMediation::SdkListener listener_;
};

class ApplovinSDKEvents final : public AdsMediation::SdkEventSet {
public:
    ApplovinSDKEvents(Sdk::AdsMediation::MediationSdk& sdk,
                      std::shared_ptr<AdsMediation::IEngineMainThreadDispatcher> dispatcher);

private:
    TranslatorLink link_;
};

class ApplovinInterstitialEvents final : public AdsMediation::InterstitialEventSet {
public:
    ApplovinInterstitialEvents(Sdk::AdsMediation::MediationSdk& sdk,
                               std::shared_ptr<AdsMediation::IEngineMainThreadDispatcher> dispatcher);

private:
    TranslatorLink link_;
};

class ApplovinRewardedVideoEvents final : public AdsMediation::RewardedVideoEventSet {
public:
    ApplovinRewardedVideoEvents(Sdk::AdsMediation::MediationSdk& sdk,
                                std::shared_ptr<AdsMediation::IEngineMainThreadDispatcher> dispatcher);

private:
    TranslatorLink link_;
};

// A banner's every load, refreshes included, is also its impression: `Loaded`, then `Displayed`.
class ApplovinBannerEvents final : public AdsMediation::BannerEventSet {
public:
    ApplovinBannerEvents(Sdk::AdsMediation::MediationSdk& sdk,
                         std::shared_ptr<AdsMediation::IEngineMainThreadDispatcher> dispatcher);

private:
    TranslatorLink link_;
};

class ApplovinRevenueEvents final : public AdsMediation::RevenueEventSet {
public:
    ApplovinRevenueEvents(Sdk::AdsMediation::MediationSdk& sdk,
                          std::shared_ptr<AdsMediation::IEngineMainThreadDispatcher> dispatcher);

private:
    TranslatorLink link_;
};

// Hands the adapter, the initializer and the events facade to the mediation core's registries.
class ApplovinSystemComposer final : public SystemComposition::ISystemComposer {
public:
    ApplovinSystemComposer(std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
                           std::shared_ptr<ApplovinData> data,
                           std::shared_ptr<AdsMediation::IAdMediationInitializerService> initializers,
                           std::shared_ptr<AdsMediation::IAdMediationAdapterRegistry> adapters,
                           std::shared_ptr<AdsMediation::IAdMediationEventsFacadeRegistry> events,
                           std::shared_ptr<Sdk::AdsMediation::MediationSdk> sdk,
                           std::shared_ptr<AdsMediation::IEngineMainThreadDispatcher> mainThread);
    // The game's: its own SDK stand-in, callbacks drained by the engine's dispatcher, its ads shown
    // as a placeholder on the view presenter. In a development build the setting DEV_ADS_FILL
    // (BRISEVALE_DEV_ADS_FILL in the environment; any value but empty or "0") makes every ad unit fill.
    ApplovinSystemComposer(std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
                           std::shared_ptr<ApplovinData> data,
                           std::shared_ptr<AdsMediation::IAdMediationInitializerService> initializers,
                           std::shared_ptr<AdsMediation::IAdMediationAdapterRegistry> adapters,
                           std::shared_ptr<AdsMediation::IAdMediationEventsFacadeRegistry> events,
                           std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter);
    static bool DevelopmentAdsFill();

    // Kept for the run; not products. The SDK is declared last so that its thread has stopped
    // before the translators it calls go.
    std::shared_ptr<ApplovinInitializationHandler> initializer;
    std::shared_ptr<InitializeOnBootCompletedCommand> bootCommand;
    std::shared_ptr<ApplovinAdMediationAdapter> adapter;
    std::shared_ptr<AdsMediation::AdMediationEventsFacade> eventsFacade;
    std::shared_ptr<Sdk::AdsMediation::MediationSdk> sdk;
};

void RegisterApplovinTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::ApplovinMediation
