#pragma once

// The game's ad stack under a rewarded-video presenter, as composed in the game: the mediation
// package and the SDK's adapter over the desktop SDK stand-in, with the SDK's callbacks moved to
// the test's thread once a frame. The player of the stand-in's ads is scripted: a playing ad is
// watched to the end (or closed) at the next frame.

#include "economy/ads/mediation/MediationProviders.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Sdk::AdsMediation {
class MediationSdk;
}
namespace KorvaneModules::Ads {
class IRewardedVideoPresenter;
}
namespace KorvaneModules::AdsMediation {
class AdsMediationSystemComposer;
class EngineMainThreadDispatcher;
} // namespace KorvaneModules::AdsMediation
namespace KorvaneModules::ApplovinMediation {
class ApplovinSystemComposer;
}

namespace TestSupport {

class AllAdsOn final : public KorvaneModules::AdsMediation::IAdAvailabilityProvider {
public:
    bool AreRewardedVideosEnabled() override { return true; }
    bool AreInterstitialsEnabled() override { return true; }
    bool AreBannersEnabled() override { return true; }
};

class MediationRig {
public:
    static constexpr const char* RewardedUnitId = "rewarded-unit";

    // Composes the stack and starts the SDK: the presenter has its provider when this returns.
    explicit MediationRig(std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter> presenter);
    ~MediationRig();

    // Rewarded loads fill from now on (or stop filling); a late fill comes `delaySeconds` of
    // frames after its load started.
    void Fill(bool fills = true, double delaySeconds = 0);
    // A load that ends after a delay without an ad.
    void FailAfter(double delaySeconds) { Fill(false, delaySeconds); }
    void SetWatchedToEnd(bool watched) { watchedToEnd_ = watched; }

    // Whatever the SDK said so far, delivered as the frame's drain would; the scripted player
    // finishes or closes a playing ad first when `play` is set.
    void Settle(bool play = true);
    // Call after each frame of `seconds`.
    void AfterFrame(double seconds);

    // Asks the SDK for a video, as the provider does.
    void LoadAd();
    bool IsReady() const;
    std::int32_t LoadsStarted() const;
    std::int32_t AdsShown() const { return adsShown_; }

    std::shared_ptr<Sdk::AdsMediation::MediationSdk> sdk;

private:
    std::shared_ptr<KorvaneModules::AdsMediation::EngineMainThreadDispatcher> mainThread_;
    std::unique_ptr<KorvaneModules::AdsMediation::AdsMediationSystemComposer> mediation_;
    std::unique_ptr<KorvaneModules::ApplovinMediation::ApplovinSystemComposer> applovin_;
    bool watchedToEnd_ = true;
    double delaySeconds_ = 0;
    double heldFor_ = 0;
    std::int32_t adsShown_ = 0;
};

} // namespace TestSupport
