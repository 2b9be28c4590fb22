/*
 * Requests, shows and retires ads, and turns ad unit events into the parameter types the ad
 * interfaces expect. The default providers fetch one unit from the registry on request and keep it
 * in current_; the sequential ones let load events and the selection strategy replace it. A
 * full-screen show copies current_ into its routine and completion callback, plays the ad, resets
 * the unit and ends in the shared consent step. Default providers need a request before a show,
 * while sequential ones need Enable(), since their picks start from its subscriptions.
 */
#include "economy/ads/mediation/MediationProviders.h"

namespace KorvaneModules::AdsMediation {

namespace {

// An ad without an identifier is reported with an empty string, so its callbacks still run.
std::string IdOf(const AdInfo& info) {
    return info.UniqueIdentifier.value_or("");
}

// The callback is moved into the lambda because the lambda outlives this call. The check on each
// event matters: calling an empty std::function throws std::bad_function_call.
AdStarted VideoStarted(std::function<void(const Ads::VideoImpressionParameters&)> started) {
    return [started = std::move(started)](const AdInfo& info) {
        if (started) started(Ads::VideoImpressionParameters{IdOf(info)});
    };
}

AdStarted InterstitialStarted(std::function<void(const Ads::InterstitialImpressionParameters&)> started) {
    return [started = std::move(started)](const AdInfo& info) {
        if (started) started(Ads::InterstitialImpressionParameters{IdOf(info)});
    };
}

// The middle field is sent empty for each ad; only the completed flag and the identifier vary.
Ads::VideoCompletedParameters VideoCompleted(const AdInfo& info, bool completed) {
    return Ads::VideoCompletedParameters{completed, "", IdOf(info)};
}

Ads::InterstitialCompletedParameters InterstitialCompleted(const AdInfo& info, bool completed) {
    return Ads::InterstitialCompletedParameters{completed, false, IdOf(info)};
}

} // namespace

// A missing controller ends the step first, then a form already answered, and only then is
// ShouldShowForm() asked. If one check fails the routine ends without yielding, so show routines
// can yield it unconditionally.
Fibers::Routine MediationProviderBase::ConsentStep() {
    if (form_ && !form_->HasShownFormBefore() && form_->ShouldShowForm()) co_yield form_->ShowForm();
}

// ---- default providers ----

std::optional<Ads::AvailableVideoProviderData>
DefaultRewardedVideoProvider::GetAvailableVideoDataForContext(const Ads::AdGroupContext&) {
    // True only with a non-null current_, which makes the dereference below valid.
    if (!IsVideoAvailable()) return std::nullopt;
    return Ads::AvailableVideoProviderData{IdOf(current_->GetAdInfo())};
}

// May be called repeatedly: a unit that is ready or loading is left alone, so a second call during
// a load sends neither a request nor a requested event. data_, units_ and trigger_ are used
// unchecked and must be set.
void DefaultRewardedVideoProvider::RequestVideo() {
    current_ = units_->GetOrCreateRewardedAdUnit(data_->AdUnitData()->RewardedVideoAdUnit());
    if (!current_ || current_->IsReady() || current_->IsLoading()) return;
    current_->Request();
    trigger_->TriggerRewardedVideoRequested(current_->AdUnitId());
}

Fibers::Routine DefaultRewardedVideoProvider::ShowVideo(
    Ads::AdGroupContext context, std::function<void(const Ads::VideoImpressionParameters&)> videoStarted,
    std::function<void(const Ads::VideoCompletedParameters&)> videoCompleted) {
    // Nothing asked for yet: nothing to play.
    if (!current_) co_return;
    // The routine is suspended while the ad plays, and RequestVideo() may assign current_
    // meanwhile. The copy keeps this unit alive for the callback.
    auto rewarded = current_;
    // Serves both branches below, so an interstitial played in place of the video still reports
    // through videoCompleted.
    AdCompleted completed = [rewarded, videoCompleted](const AdInfo& info, bool done) {
        if (videoCompleted) videoCompleted(VideoCompleted(info, done));
        rewarded->Reset();
    };
    if (swap_ && swap_->IsInterstitialHigherRevenueThan(rewarded)) {
        auto interstitial = units_->GetOrCreateInterstitialAdUnit(data_->AdUnitData()->InterstitialAdUnit());
        if (interstitial) co_yield interstitial->Show(context.value, VideoStarted(videoStarted), completed);
    } else {
        co_yield rewarded->Show(context.value, VideoStarted(videoStarted), completed);
    }
    co_yield ConsentStep();
}

void DefaultInterstitialProvider::RequestInterstitial() {
    current_ = units_->GetOrCreateInterstitialAdUnit(data_->AdUnitData()->InterstitialAdUnit());
    if (!current_ || current_->IsReady() || current_->IsLoading()) return;
    current_->Request();
    trigger_->TriggerInterstitialRequested(current_->AdUnitId());
}

Fibers::Routine DefaultInterstitialProvider::ShowInterstitial(
    std::function<void(const Ads::InterstitialImpressionParameters&)> interstitialStarted,
    std::function<void(const Ads::InterstitialCompletedParameters&)> interstitialCompleted) {
    // Without a unit the routine ends before the consent step, and neither callback runs.
    if (!current_) co_return;
    auto unit = current_;
    co_yield unit->Show(PlacementName(), InterstitialStarted(interstitialStarted),
                        [unit, interstitialCompleted](const AdInfo& info, bool done) {
                            if (interstitialCompleted)
                                interstitialCompleted(InterstitialCompleted(info, done));
                            unit->Reset();
                        });
    co_yield ConsentStep();
}

void DefaultBannerProvider::RequestBanner() {
    current_ = units_->GetOrCreateBannerAdUnit(data_->AdUnitData()->BannerAdUnit());
    if (!current_ || current_->IsReady() || current_->IsLoading()) return;
    current_->Request();
    trigger_->TriggerBannerRequested(current_->AdUnitId());
}

Fibers::Routine
DefaultBannerProvider::ShowBanner(std::function<void(const Ads::BannerParameters&)> bannerImpression) {
    // Show is called, not yielded, so the routine goes straight on to the consent step. That step
    // runs even when there is no banner.
    if (current_)
        current_->Show([bannerImpression](const AdInfo& info) {
            if (bannerImpression) bannerImpression(Ads::BannerParameters{IdOf(info)});
        });
    co_yield ConsentStep();
}

// current_ stays set, unlike in DestroyBanner(), so a later ShowBanner() uses the same unit.
void DefaultBannerProvider::HideBanner(std::function<void(const Ads::BannerParameters&)> bannerHidden) {
    if (!current_) return;
    current_->Hide([bannerHidden](const AdInfo& info) {
        if (bannerHidden) bannerHidden(Ads::BannerParameters{IdOf(info)});
    });
}

void DefaultBannerProvider::DestroyBanner() {
    if (!current_) return;
    current_->Destroy();
    current_.reset();
}

// ---- sequential providers ----

void SequentialInterstitialProvider::Enable() {
    // A second call finds subscriptions_ filled and returns; subscribing twice would pick and
    // count twice per event.
    if (!events_ || !subscriptions_.empty()) return;
    // Each load reruns the selection, so a better unit loaded later takes over. The cast gives
    // null when nothing was picked or the pick has another type, and current_ is then cleared.
    subscriptions_.push_back(events_->Loaded().Subscribe([this](const AdLoadInfo&) {
        current_ = std::dynamic_pointer_cast<IInterstitialAdUnit>(
            strategy_->PickBest(units_->InterstitialAdUnits()));
        if (current_ && !current_->IsStandard() && limiter_) limiter_->IncreaseFillRateCount();
    }));
    // Only the opening of the picked non-standard unit counts down. Once such a unit has loaded
    // and been picked, the limiter is increased by one call and decreased by one when that unit
    // opens; an opening with another AdUnitIdentifier changes nothing.
    subscriptions_.push_back(events_->Opened().Subscribe([this](const AdInfo& info) {
        if (current_ && !current_->IsStandard() && info.AdUnitIdentifier == current_->AdUnitId() && limiter_)
            limiter_->DecreaseFillRateCount();
    }));
}

Fibers::Routine SequentialInterstitialProvider::ShowInterstitial(
    std::function<void(const Ads::InterstitialImpressionParameters&)> interstitialStarted,
    std::function<void(const Ads::InterstitialCompletedParameters&)> interstitialCompleted) {
    if (!current_ || !current_->IsReady()) co_return;
    // Paused only after the ready check: the completion callback resumes the music, and it would
    // not run after the early return.
    if (music_) music_->PauseMusic();
    auto unit = current_;
    co_yield unit->Show(PlacementName(), InterstitialStarted(interstitialStarted),
                        [this, unit, interstitialCompleted](const AdInfo& info, bool done) {
                            if (interstitialCompleted)
                                interstitialCompleted(InterstitialCompleted(info, done));
                            unit->Reset();
                            if (music_) music_->ResumeMusic();
                        });
    co_yield ConsentStep();
}

void SequentialRewardedVideoProvider::Enable() {
    if (!events_ || !subscriptions_.empty()) return;
    subscriptions_.push_back(events_->Loaded().Subscribe([this](const AdLoadInfo&) {
        current_ = std::dynamic_pointer_cast<IRewardedVideoAdUnit>(
            strategy_->PickBest(units_->RewardedVideoAdUnits()));
        if (current_ && !current_->IsStandard() && limiter_) limiter_->IncreaseFillRateCount();
        videoAvailable_.Raise();
    }));
    subscriptions_.push_back(events_->Opened().Subscribe([this](const AdInfo& info) {
        if (current_ && !current_->IsStandard() && info.AdUnitIdentifier == current_->AdUnitId() && limiter_)
            limiter_->DecreaseFillRateCount();
    }));
}

std::optional<Ads::AvailableVideoProviderData>
SequentialRewardedVideoProvider::GetAvailableVideoDataForContext(const Ads::AdGroupContext&) {
    if (!IsVideoAvailable()) return std::nullopt;
    return Ads::AvailableVideoProviderData{IdOf(current_->GetAdInfo())};
}

// Runs in ShowVideo()'s completion callback after the reset, so the strategy judges the played
// unit in its reset state. The signal is raised only when a unit was found.
void SequentialRewardedVideoProvider::RePick() {
    current_ =
        std::dynamic_pointer_cast<IRewardedVideoAdUnit>(strategy_->PickBest(units_->RewardedVideoAdUnits()));
    if (current_) videoAvailable_.Raise();
}

Fibers::Routine SequentialRewardedVideoProvider::ShowVideo(
    Ads::AdGroupContext context, std::function<void(const Ads::VideoImpressionParameters&)> videoStarted,
    std::function<void(const Ads::VideoCompletedParameters&)> videoCompleted) {
    // May be null, which is why later uses check it; the swap below can still supply an
    // interstitial.
    auto rewarded = current_;
    AdCompleted completed = [this, rewarded, videoCompleted](const AdInfo& info, bool done) {
        if (videoCompleted) videoCompleted(VideoCompleted(info, done));
        if (rewarded) rewarded->Reset();
        RePick();
        if (music_) music_->ResumeMusic();
    };
    std::shared_ptr<IInterstitialAdUnit> interstitial;
    if (swap_ && swap_->IsInterstitialHigherRevenueThan(rewarded))
        interstitial = std::dynamic_pointer_cast<IInterstitialAdUnit>(
            strategy_->PickBest(units_->InterstitialAdUnits()));
    // A null interstitial, whether from no swap or no pick, falls back to the rewarded unit. With
    // neither, no ad plays, no callback runs and only the consent step is left.
    if (interstitial)
        co_yield interstitial->Show(context.value, VideoStarted(videoStarted), completed);
    else if (rewarded)
        co_yield rewarded->Show(context.value, VideoStarted(videoStarted), completed);
    co_yield ConsentStep();
}

} // namespace KorvaneModules::AdsMediation
