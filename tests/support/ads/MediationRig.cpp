/*
 * Wires the mediation composers to an in-process ad SDK and drives its callbacks step by step from
 * the test. Work passes from the SDK's callbacks through the main thread dispatcher, so each step
 * waits for the first and then drains the second. Fill() chooses how loads end, LoadAd() starts
 * one, and AfterFrame() advances the time that held loads wait.
 */
#include "tests/support/ads/MediationRig.h"

#include "economy/ads/mediation/AdsMediationComposer.h"
#include "economy/ads/mediation/ApplovinMediation.h"
#include "economy/ads/mediation/MediationCore.h"
#include "platform/sdk/ads_mediation/ConsentFormSdk.h"
#include "platform/sdk/ads_mediation/MediationSdk.h"

namespace TestSupport {

namespace Mediation = KorvaneModules::AdsMediation;
namespace Applovin = KorvaneModules::ApplovinMediation;

MediationRig::MediationRig(std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter> presenter)
    : sdk(std::make_shared<Sdk::AdsMediation::MediationSdk>()),
      mainThread_(std::make_shared<Mediation::EngineMainThreadDispatcher>()) {
    auto data = std::make_shared<Applovin::ApplovinData>("test-device");
    data->mediationName = "Applovin";
    // No "AdUnitsConfig": one default unit per format.
    data->adUnitData =
        std::make_shared<Mediation::AdUnitsData>(nullptr, "interstitial-unit", RewardedUnitId, "banner-unit");
    data->initializeSDKAutomatically = false;
    mediation_ = std::make_unique<Mediation::AdsMediationSystemComposer>(
        nullptr,
        std::make_shared<Mediation::UserMessagingPlatform>(
            std::make_shared<Sdk::AdsMediation::ConsentFormSdk>()),
        nullptr, nullptr, data, nullptr, std::move(presenter), nullptr, std::make_shared<AllAdsOn>(), nullptr,
        nullptr, nullptr);
    // Built from the services and registries that mediation_ owns, so mediation_ has to exist
    // first.
    applovin_ = std::make_unique<Applovin::ApplovinSystemComposer>(
        nullptr, data, mediation_->adMediationInitializerService, mediation_->adMediationAdapterRegistry,
        mediation_->adMediationEventsFacadeRegistry, sdk, mainThread_);
    // Automatic initialization is off, so it is started here, once both composers are in place.
    mediation_->adMediationInitializerService->InitializeRegisteredAdMediations();
    Settle(false);
}

MediationRig::~MediationRig() {
    // The SDK's thread stops before the listeners it calls go.
    sdk->WaitForCallbacks();
    mainThread_->Drain();
}

void MediationRig::Fill(bool fills, double delaySeconds) {
    delaySeconds_ = delaySeconds;
    // With a delay of 0 the load is not held and needs no AfterFrame() to finish.
    sdk->SetFill(RewardedUnitId, {.fills = fills, .held = delaySeconds > 0});
}

// Draining before waiting could miss work that a late callback queues. An ad that is playing is
// ended only when play is true, and that sets off new callbacks, hence the second round.
void MediationRig::Settle(bool play) {
    sdk->WaitForCallbacks();
    mainThread_->Drain();
    if (play && sdk->Playing()) {
        ++adsShown_;
        if (watchedToEnd_)
            sdk->FinishPlaying();
        else
            sdk->ClosePlaying();
        sdk->WaitForCallbacks();
        mainThread_->Drain();
    }
}

void MediationRig::AfterFrame(double seconds) {
    if (sdk->HeldLoads() > 0) {
        heldFor_ += seconds;
        // With a delay of 1.0 and frames of 0.4, the sum goes 0.4, 0.8, 1.2, so the third frame
        // releases every held load and restarts the count. Time without a held load is not
        // counted.
        if (heldFor_ >= delaySeconds_) {
            sdk->ReleaseHeldLoads();
            heldFor_ = 0;
        }
    }
    Settle();
}

void MediationRig::LoadAd() {
    // Goes through the adapter, as the game's request would, and not straight to the SDK.
    applovin_->adapter->RequestRewardedVideo(RewardedUnitId);
    Settle(false);
}

bool MediationRig::IsReady() const {
    return sdk->IsRewardedAdReady(RewardedUnitId);
}

std::int32_t MediationRig::LoadsStarted() const {
    return sdk->LoadsStarted();
}

} // namespace TestSupport
