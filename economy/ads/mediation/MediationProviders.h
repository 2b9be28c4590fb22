/*
 * Declares the ad providers that stand between the ads interfaces and the mediation's ad units, in
 * two families. Each provider offers one unit through current_, and its availability and loading
 * answers are read from that unit at the time of the call. Default providers take the unit from
 * the registry in their request method; sequential ones hand requests to an orchestrator and
 * choose among the units as loads arrive. The shared base is inherited privately, so it cannot be
 * reached through a provider from outside. Shows are coroutines that use the provider's members,
 * so the provider must stay alive until they end.
 */
#pragma once

#include "economy/ads/AdProviders.h"
#include "economy/ads/mediation/AdUnitRegistry.h"
#include "economy/ads/mediation/PersonalizedAds.h"

// The providers the mediation hands the presenters: one default unit per format, or the
// waterfalls with the best loaded unit on offer.
namespace KorvaneModules::AdsMediation {

// Asked before a request or a show (the game says whether a format is on at all).
class IAdAvailabilityProvider {
public:
    virtual ~IAdAvailabilityProvider() = default;
    virtual bool AreRewardedVideosEnabled() = 0;
    virtual bool AreInterstitialsEnabled() = 0;
    virtual bool AreBannersEnabled() = 0;
};

// What every provider shares: the display name, the consent step after a show.
class MediationProviderBase {
protected:
    // Each of the three may be null as far as the queries go: names become empty, configured
    // priorities fall to 0, formats count as disabled and the consent step does nothing. The
    // default providers' request methods are stricter and need data_.
    MediationProviderBase(std::shared_ptr<IAdMediationDataGetter> data,
                          std::shared_ptr<IAdAvailabilityProvider> availability,
                          std::shared_ptr<IPersonalizedAdsFormController> form)
        : data_(std::move(data)), availability_(std::move(availability)), form_(std::move(form)) {}

    std::string DisplayName() const { return data_ ? data_->MediationName() : std::string(); }
    // Passed as the placement when an interstitial provider shows its unit. Rewarded shows pass
    // the value of their ad group context instead, even when an interstitial takes the video's
    // place.
    std::string PlacementName() const { return data_ ? data_->InterstitialPlacementName() : std::string(); }
    // Yielded last by the show routines. After a full-screen ad this puts the consent form behind
    // the ad in order, so the two are not started together.
    Fibers::Routine ConsentStep();

    std::shared_ptr<IAdMediationDataGetter> data_;
    std::shared_ptr<IAdAvailabilityProvider> availability_;
    std::shared_ptr<IPersonalizedAdsFormController> form_;
};

// RequestVideo() has to come before ShowVideo(): until then current_ is null, both state queries
// answer false and a show ends at once. After a request the answers follow the unit, and the
// completion callback resets it.
class DefaultRewardedVideoProvider final : public Ads::IRewardedVideoProvider, private MediationProviderBase {
public:
    DefaultRewardedVideoProvider(std::shared_ptr<IAdMediationDataGetter> data,
                                 std::shared_ptr<IAdAvailabilityProvider> availability,
                                 std::shared_ptr<IPersonalizedAdsFormController> form,
                                 std::shared_ptr<IRequestEventsTrigger> trigger,
                                 std::shared_ptr<IAdUnitProvider> units,
                                 std::shared_ptr<IInterstitialSwapFacade> swap)
        : MediationProviderBase(std::move(data), std::move(availability), std::move(form)),
          trigger_(std::move(trigger)), units_(std::move(units)), swap_(std::move(swap)) {}

    Engine::Signal<>& OnVideoAvailable() override { return videoAvailable_; }
    std::optional<Ads::AvailableVideoProviderData>
    GetAvailableVideoDataForContext(const Ads::AdGroupContext&) override;
    // The context is ignored here and in the other context queries: one unit serves all ad groups,
    // so the answer is the same for each.
    bool IsVideoAvailableForContext(const Ads::AdGroupContext&) override { return IsVideoAvailable(); }
    bool IsVideoAvailable() override { return current_ && current_->IsReady(); }
    bool IsPreparingVideoForContext(const Ads::AdGroupContext&) override { return IsPreparingVideo(); }
    bool IsPreparingVideo() override { return current_ && current_->IsLoading(); }
    void RequestVideo() override;
    // Read from the data at each call, so a changed setting takes effect without rebuilding the
    // provider; 0 is the fallback without data.
    std::int32_t Priority() override { return data_ ? data_->RewardedVideoAdPriority() : 0; }
    std::string AdProviderDisplayName() override { return DisplayName(); }
    // A missing availability provider counts as switched off. The request and show methods do not
    // ask this themselves, so the caller has to do so first.
    bool AreVideosEnabled() override { return availability_ && availability_->AreRewardedVideosEnabled(); }
    // The context and callbacks are taken by value because a coroutine copies such parameters into
    // its frame. Reference parameters could dangle once the routine is suspended.
    Fibers::Routine
    ShowVideo(Ads::AdGroupContext context,
              std::function<void(const Ads::VideoImpressionParameters&)> videoStarted,
              std::function<void(const Ads::VideoCompletedParameters&)> videoCompleted) override;

private:
    std::shared_ptr<IRequestEventsTrigger> trigger_;
    std::shared_ptr<IAdUnitProvider> units_;
    // Optional: without it the rewarded unit is the one shown. When it rates the interstitial
    // higher, that unit is fetched at show time, not in RequestVideo().
    std::shared_ptr<IInterstitialSwapFacade> swap_;
    // Null until the first RequestVideo(); each later one assigns whatever the registry returns.
    std::shared_ptr<IRewardedVideoAdUnit> current_;
    Engine::Signal<> videoAvailable_;
};

// Follows the same request, show and reset cycle as the default video provider, but without a
// swap. The unit stays in current_ after a show, and RequestInterstitial() asks it to load again
// only if it is neither ready nor loading.
class DefaultInterstitialProvider final : public Ads::IInterstitialProvider, private MediationProviderBase {
public:
    DefaultInterstitialProvider(std::shared_ptr<IAdMediationDataGetter> data,
                                std::shared_ptr<IAdAvailabilityProvider> availability,
                                std::shared_ptr<IPersonalizedAdsFormController> form,
                                std::shared_ptr<IRequestEventsTrigger> trigger,
                                std::shared_ptr<IAdUnitProvider> units)
        : MediationProviderBase(std::move(data), std::move(availability), std::move(form)),
          trigger_(std::move(trigger)), units_(std::move(units)) {}

    bool IsInterstitialAvailable() override { return current_ && current_->IsReady(); }
    bool IsRequestingInterstitial() override { return current_ && current_->IsLoading(); }
    void RequestInterstitial() override;
    std::int32_t Priority() override { return data_ ? data_->InterstitialAdPriority() : 0; }
    std::string AdProviderDisplayName() override { return DisplayName(); }
    bool AreInterstitialsEnabled() override {
        return availability_ && availability_->AreInterstitialsEnabled();
    }
    // With no unit requested, neither callback is called. A caller that waits for
    // interstitialCompleted should therefore check IsInterstitialAvailable() first.
    Fibers::Routine ShowInterstitial(
        std::function<void(const Ads::InterstitialImpressionParameters&)> interstitialStarted,
        std::function<void(const Ads::InterstitialCompletedParameters&)> interstitialCompleted) override;

private:
    std::shared_ptr<IRequestEventsTrigger> trigger_;
    std::shared_ptr<IAdUnitProvider> units_;
    std::shared_ptr<IInterstitialAdUnit> current_;
};

// A banner has a lasting state, unlike the full-screen formats: it can be shown, hidden with its
// unit kept, or destroyed with its unit dropped. Hiding or destroying without a unit does nothing,
// and bannerHidden is then not called.
class DefaultBannerProvider final : public Ads::IBannerProvider, private MediationProviderBase {
public:
    DefaultBannerProvider(std::shared_ptr<IAdMediationDataGetter> data,
                          std::shared_ptr<IAdAvailabilityProvider> availability,
                          std::shared_ptr<IPersonalizedAdsFormController> form,
                          std::shared_ptr<IRequestEventsTrigger> trigger,
                          std::shared_ptr<IAdUnitProvider> units)
        : MediationProviderBase(std::move(data), std::move(availability), std::move(form)),
          trigger_(std::move(trigger)), units_(std::move(units)) {}

    std::string AdProviderDisplayName() override { return DisplayName(); }
    bool AreBannersEnabled() override { return availability_ && availability_->AreBannersEnabled(); }
    bool IsBannerActive() override { return current_ && current_->IsActive(); }
    std::int32_t Priority() override { return data_ ? data_->BannerAdPriority() : 0; }
    bool IsBannerAvailable() override { return current_ && current_->IsReady(); }
    void RequestBanner() override;
    Fibers::Routine ShowBanner(std::function<void(const Ads::BannerParameters&)> bannerImpression) override;
    void HideBanner(std::function<void(const Ads::BannerParameters&)> bannerHidden) override;
    // Afterwards the active and available queries answer false until RequestBanner() has fetched a
    // unit again.
    void DestroyBanner() override;

private:
    std::shared_ptr<IRequestEventsTrigger> trigger_;
    std::shared_ptr<IAdUnitProvider> units_;
    std::shared_ptr<IBannerAdUnit> current_;
};

// Enable() must run before an ad can be offered, as current_ is assigned only in its Loaded
// handler. The handlers capture this, so the provider must not be destroyed while they can still
// be called.
class SequentialInterstitialProvider final : public Ads::IInterstitialProvider,
                                             private MediationProviderBase {
public:
    // events, music and limiter may be null: without events no unit is ever picked, and without
    // the other two their calls are skipped. units, orchestrator and strategy are used unchecked
    // and must be set.
    SequentialInterstitialProvider(std::shared_ptr<IAdMediationDataGetter> data,
                                   std::shared_ptr<IAdAvailabilityProvider> availability,
                                   std::shared_ptr<IAdMediationInterstitialEvents> events,
                                   std::shared_ptr<IPersonalizedAdsFormController> form,
                                   std::shared_ptr<Ads::IMusicControlProvider> music,
                                   std::shared_ptr<IAdsFilledLimiter> limiter,
                                   std::shared_ptr<ISequentialAdUnitsData> units,
                                   std::shared_ptr<IAdUnitRequestOrchestrator> orchestrator,
                                   std::shared_ptr<IAdUnitSelectionStrategy> strategy)
        : MediationProviderBase(std::move(data), std::move(availability), std::move(form)),
          events_(std::move(events)), music_(std::move(music)), limiter_(std::move(limiter)),
          units_(std::move(units)), orchestrator_(std::move(orchestrator)), strategy_(std::move(strategy)) {}

    void Enable();
    bool IsInterstitialAvailable() override { return current_ && current_->IsReady(); }
    bool IsRequestingInterstitial() override { return current_ && current_->IsLoading(); }
    // Does not touch current_ itself; the pick changes when a Loaded event comes in.
    void RequestInterstitial() override { orchestrator_->RequestInterstitialAdUnits(); }
    // Fixed, where the default interstitial provider reads its priority from the data.
    std::int32_t Priority() override { return 2; }
    std::string AdProviderDisplayName() override { return DisplayName(); }
    bool AreInterstitialsEnabled() override {
        return availability_ && availability_->AreInterstitialsEnabled();
    }
    Fibers::Routine ShowInterstitial(
        std::function<void(const Ads::InterstitialImpressionParameters&)> interstitialStarted,
        std::function<void(const Ads::InterstitialCompletedParameters&)> interstitialCompleted) override;

private:
    std::shared_ptr<IAdMediationInterstitialEvents> events_;
    std::shared_ptr<Ads::IMusicControlProvider> music_;
    std::shared_ptr<IAdsFilledLimiter> limiter_;
    std::shared_ptr<ISequentialAdUnitsData> units_;
    std::shared_ptr<IAdUnitRequestOrchestrator> orchestrator_;
    std::shared_ptr<IAdUnitSelectionStrategy> strategy_;
    // Result of the latest pick, or null if there was none. ShowInterstitial() still checks
    // IsReady(), since the unit may have changed state after it was picked.
    std::shared_ptr<IInterstitialAdUnit> current_;
    // Declared last and so destroyed first, while the members used by the handlers still exist. It
    // also tells Enable() whether it has already subscribed.
    std::vector<Engine::Subscription> subscriptions_;
};

// Adds two things to the scheme of the sequential interstitial provider: the pick is redone after
// each completed show, and an interstitial may stand in for the video when the swap facade rates
// it higher. Listeners get video events in both cases.
class SequentialRewardedVideoProvider final : public Ads::IRewardedVideoProvider,
                                              private MediationProviderBase {
public:
    SequentialRewardedVideoProvider(std::shared_ptr<IAdMediationDataGetter> data,
                                    std::shared_ptr<IAdAvailabilityProvider> availability,
                                    std::shared_ptr<IAdMediationRewardedVideoEvents> events,
                                    std::shared_ptr<IPersonalizedAdsFormController> form,
                                    std::shared_ptr<Ads::IMusicControlProvider> music,
                                    std::shared_ptr<IAdsFilledLimiter> limiter,
                                    std::shared_ptr<IInterstitialSwapFacade> swap,
                                    std::shared_ptr<ISequentialAdUnitsData> units,
                                    std::shared_ptr<IAdUnitRequestOrchestrator> orchestrator,
                                    std::shared_ptr<IAdUnitSelectionStrategy> strategy)
        : MediationProviderBase(std::move(data), std::move(availability), std::move(form)),
          events_(std::move(events)), music_(std::move(music)), limiter_(std::move(limiter)),
          swap_(std::move(swap)), units_(std::move(units)), orchestrator_(std::move(orchestrator)),
          strategy_(std::move(strategy)) {}

    void Enable();
    // The signal carries no data, so a listener still has to ask IsVideoAvailable(), which also
    // requires the picked unit to be ready.
    Engine::Signal<>& OnVideoAvailable() override { return videoAvailable_; }
    std::optional<Ads::AvailableVideoProviderData>
    GetAvailableVideoDataForContext(const Ads::AdGroupContext&) override;
    bool IsVideoAvailableForContext(const Ads::AdGroupContext&) override { return IsVideoAvailable(); }
    bool IsVideoAvailable() override { return current_ && current_->IsReady(); }
    bool IsPreparingVideoForContext(const Ads::AdGroupContext&) override { return IsPreparingVideo(); }
    bool IsPreparingVideo() override { return current_ && current_->IsLoading(); }
    void RequestVideo() override { orchestrator_->RequestRewardedVideoAdUnits(); }
    std::int32_t Priority() override { return 2; }
    std::string AdProviderDisplayName() override { return DisplayName(); }
    bool AreVideosEnabled() override { return availability_ && availability_->AreRewardedVideosEnabled(); }
    // Unlike the default provider's version, this one still runs the consent step when there is no
    // unit to play.
    Fibers::Routine
    ShowVideo(Ads::AdGroupContext context,
              std::function<void(const Ads::VideoImpressionParameters&)> videoStarted,
              std::function<void(const Ads::VideoCompletedParameters&)> videoCompleted) override;

private:
    void RePick();

    std::shared_ptr<IAdMediationRewardedVideoEvents> events_;
    std::shared_ptr<Ads::IMusicControlProvider> music_;
    std::shared_ptr<IAdsFilledLimiter> limiter_;
    std::shared_ptr<IInterstitialSwapFacade> swap_;
    std::shared_ptr<ISequentialAdUnitsData> units_;
    std::shared_ptr<IAdUnitRequestOrchestrator> orchestrator_;
    std::shared_ptr<IAdUnitSelectionStrategy> strategy_;
    // Reassigned by the Loaded handler and by RePick(), so ShowVideo() holds its own copy across
    // the show.
    std::shared_ptr<IRewardedVideoAdUnit> current_;
    Engine::Signal<> videoAvailable_;
    // Keep this the last member, for the same destruction order as in the interstitial provider.
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace KorvaneModules::AdsMediation
