/*
 * Turns the adapter's calls and the mediation events into the state of single ad units, and builds
 * those units. A full-screen unit marks itself as loading, asks the adapter for an ad and learns
 * the outcome from events that it filters by id. Its Show is a fiber that waits on playing_, which
 * the closed and open-error events clear, with a time limit in case neither comes. The banner has
 * no such fiber: it switches on and off directly and retries failed loads itself. The factory
 * supplies adapter, events and tracker, and units still work in a reduced way when some of these
 * are null.
 */
#include "economy/ads/mediation/AdUnits.h"

#include "base/logging/Log.h"
#include "economy/ads/LogCategory.h"
#include "foundation/timers/TimeTracker.h"
#include "platform/engine/loop/Time.h"

namespace KorvaneModules::AdsMediation {

using KorvaneLogging::Log;

AdUnitDTO::AdUnitDTO(std::string adUnitId, std::int32_t orderIndex)
    : AdUnitID(std::move(adUnitId)), OrderIndex(orderIndex) {}

// A missing ID becomes an empty string and raises no error here. Delay is not set, as it belongs
// to standard units.
AdUnitDTO::AdUnitDTO(const AdUnitConfigData& data, std::int32_t orderIndex)
    : Name(data.Name), AdUnitID(data.ID.value_or("")), Timeout(data.Timeout),
      FailedToLoadDelays(data.FailedToLoadDelays), NoFillCooldown(data.NoFillCooldown),
      OrderIndex(orderIndex) {}

// Sets Delay and the standard flag, and leaves the time-out, the failure delays and the no-fill
// cooldown at their defaults.
AdUnitDTO::AdUnitDTO(const StandardAdUnitIdData& data, std::int32_t orderIndex)
    : Name(data.Name), AdUnitID(data.ID.value_or("")), Delay(data.Delay), IsStandard(true),
      OrderIndex(orderIndex) {}

// A null adapter is replaced by an empty one, so the units can call adapter_ without testing it.
// The tracker may stay null and is tested at each use.
FullScreenAdUnit::FullScreenAdUnit(const AdUnitDTO& dto, std::shared_ptr<IAdMediationAdapter> adapter,
                                   std::shared_ptr<IAdTimeTracker> tracker)
    : name_(dto.Name.value_or("")), adUnitId_(dto.AdUnitID), timeout_(dto.Timeout), delay_(dto.Delay),
      orderIndex_(dto.OrderIndex), isStandard_(dto.IsStandard),
      adapter_(adapter ? std::move(adapter) : std::make_shared<EmptyAdMediationAdapter>()),
      tracker_(std::move(tracker)) {}

// Unlike a load error, a load is accepted even when this unit is not loading. Only the AdInfo part
// of the event is kept. The state is updated before the tracker is told, so code that the tracker
// calls already finds the load finished.
void FullScreenAdUnit::OnLoaded(const AdLoadInfo& info) {
    adInfo_ = static_cast<const AdInfo&>(info);
    isLoading_ = false;
    if (tracker_) tracker_->NotifyLoadSucceeded();
}

void FullScreenAdUnit::OnLoadError(const ErrorInfo& /*error*/) {
    // Any load error is a no-fill; one that comes when nothing is loading is stale.
    if (!isLoading_) return;
    // Cleared before the tracker is told, so one request counts as one failure at most: if two
    // errors follow a single Request, the second stops at the test above.
    isLoading_ = false;
    if (tracker_) tracker_->NotifyLoadFailed();
}

RewardedVideoAdUnit::RewardedVideoAdUnit(const AdUnitDTO& dto, std::shared_ptr<IAdMediationAdapter> adapter,
                                         std::shared_ptr<IAdMediationRewardedVideoEvents> events,
                                         std::shared_ptr<IAdTimeTracker> tracker)
    : FullScreenAdUnit(dto, std::move(adapter), std::move(tracker)), events_(std::move(events)) {
    // Without events the unit can still request and show, but it never hears the outcome:
    // isLoading_ stays true after a Request, and a show ends only at the time limit. The handlers
    // below capture this, so their subscriptions must not outlive the unit.
    if (!events_) return;
    subscriptions_.push_back(events_->Loaded().Subscribe([this](const AdLoadInfo& info) {
        if (!IsMine(info.AdUnitIdentifier)) return;
        OnLoaded(info);
        // Raised last, when the ad info is already stored, and only if the adapter confirms that
        // the video can play.
        if (adapter_->IsVideoReady(adUnitId_)) videoAvailable_.Raise();
    }));
    subscriptions_.push_back(events_->Closed().Subscribe([this](const AdInfo& info) {
        if (!IsMine(info.AdUnitIdentifier)) return;
        adInfo_ = info;
        playing_ = false;
    }));
    subscriptions_.push_back(events_->LoadError().Subscribe([this](const ErrorInfo& error) {
        if (IsMine(error.AdUnitIdentifier)) OnLoadError(error);
    }));
    subscriptions_.push_back(events_->OpenError().Subscribe([this](const ErrorInfo&, const AdInfo& info) {
        if (!IsMine(info.AdUnitIdentifier)) return;
        adInfo_ = info;
        // Takes back an earlier Opened, so a show that fails to open is reported as not shown.
        shown_ = false;
        playing_ = false;
    }));
    subscriptions_.push_back(events_->Opened().Subscribe([this](const AdInfo& info) {
        if (!IsMine(info.AdUnitIdentifier)) return;
        adInfo_ = info;
        shown_ = true;
    }));
    subscriptions_.push_back(events_->Rewarded().Subscribe([this](const AdInfo& info) {
        if (!IsMine(info.AdUnitIdentifier)) return;
        adInfo_ = info;
        // Only a reward heard while this unit plays counts; a late one belongs to no show.
        if (playing_) rewarded_ = true;
    }));
}

void RewardedVideoAdUnit::Request() {
    // Set before the adapter call: if the adapter reports an error from inside that call,
    // OnLoadError would otherwise drop it as stale, and the flag would then stay true.
    isLoading_ = true;
    adapter_->RequestRewardedVideo(adUnitId_);
}

// Leaves isLoading_ alone, because a load in progress does not belong to the show that is ending.
void RewardedVideoAdUnit::Reset() {
    adInfo_.reset();
    shown_ = false;
    playing_ = false;
    rewarded_ = false;
}

// The placement and the callbacks are taken by value since they must survive the yields.
// Completion reports true only for Opened plus Rewarded: opened and closed without a reward gives
// false, and so does a reward without Opened.
Fibers::Routine RewardedVideoAdUnit::Show(std::optional<std::string> placementName, AdStarted videoStarted,
                                          AdCompleted videoCompleted) {
    // Set before the adapter is called, so a reward raised during that call counts, and a Closed
    // raised there ends the wait before it begins.
    playing_ = true;
    rewarded_ = false;
    // Registered ahead of the first exit, so that the not-ready path is cleaned up too. Leaving
    // the reset to the exit also keeps the ad info and flags readable for the completion callback.
    co_yield Fibers::FiberOnExit{[this] { Reset(); }};
    // On this path neither callback runs, so a caller has to watch the fiber's end and not only
    // the completion.
    if (!adapter_->IsVideoReady(adUnitId_)) co_return;
    if (videoStarted) videoStarted(GetAdInfo());
    adapter_->ShowRewardedVideo(adUnitId_, placementName);
    const double startedAt = Engine::Time::realtimeSinceStartupAsDouble();
    while (playing_) {
        if (Engine::Time::realtimeSinceStartupAsDouble() - startedAt > MaxShowSeconds) {
            Log::Warning(AdsMediationLogCategory::Instance(),
                         [&] { return "[AdUnit:" + name_ + "] show never closed → completed as not shown"; });
            // The flags are cleared one by one instead of through Reset, which would also drop the
            // ad info that the callback below passes on.
            shown_ = false;
            rewarded_ = false;
            playing_ = false;
            break;
        }
        co_yield nullptr;
    }
    // Opened only means shown: the reward is what completes a rewarded video.
    if (videoCompleted) videoCompleted(GetAdInfo(), shown_ && rewarded_);
}

InterstitialAdUnit::InterstitialAdUnit(const AdUnitDTO& dto, std::shared_ptr<IAdMediationAdapter> adapter,
                                       std::shared_ptr<IAdMediationInterstitialEvents> events,
                                       std::shared_ptr<IAdTimeTracker> tracker)
    : FullScreenAdUnit(dto, std::move(adapter), std::move(tracker)), events_(std::move(events)) {
    if (!events_) return;
    subscriptions_.push_back(events_->Loaded().Subscribe([this](const AdLoadInfo& info) {
        if (IsMine(info.AdUnitIdentifier)) OnLoaded(info);
    }));
    subscriptions_.push_back(events_->Closed().Subscribe([this](const AdInfo& info) {
        if (!IsMine(info.AdUnitIdentifier)) return;
        adInfo_ = info;
        playing_ = false;
    }));
    subscriptions_.push_back(events_->LoadError().Subscribe([this](const ErrorInfo& error) {
        if (IsMine(error.AdUnitIdentifier)) OnLoadError(error);
    }));
    subscriptions_.push_back(events_->OpenError().Subscribe([this](const ErrorInfo&, const AdInfo& info) {
        if (!IsMine(info.AdUnitIdentifier)) return;
        adInfo_ = info;
        shown_ = false;
        playing_ = false;
    }));
    subscriptions_.push_back(events_->Opened().Subscribe([this](const AdInfo& info) {
        if (!IsMine(info.AdUnitIdentifier)) return;
        adInfo_ = info;
        shown_ = true;
    }));
}

void InterstitialAdUnit::Request() {
    isLoading_ = true;
    adapter_->RequestInterstitial(adUnitId_);
}

void InterstitialAdUnit::Reset() {
    adInfo_.reset();
    shown_ = false;
    playing_ = false;
}

// Does not ask the adapter whether an ad is ready, so started runs in every case. With no reward
// involved, having been opened is enough to complete as shown.
Fibers::Routine InterstitialAdUnit::Show(std::optional<std::string> placementName, AdStarted started,
                                         AdCompleted completed) {
    playing_ = true;
    if (started) started(GetAdInfo());
    // A missing and an empty placement both reach the adapter as an empty string, whereas the
    // rewarded show passes its placement on unchanged.
    adapter_->ShowInterstitial(adUnitId_,
                               placementName && !placementName->empty() ? placementName : std::string());
    const double startedAt = Engine::Time::realtimeSinceStartupAsDouble();
    while (playing_) {
        if (Engine::Time::realtimeSinceStartupAsDouble() - startedAt > MaxShowSeconds) {
            Log::Warning(AdsMediationLogCategory::Instance(),
                         [&] { return "[AdUnit:" + name_ + "] show never closed → completed as not shown"; });
            Reset();
            break;
        }
        co_yield nullptr;
    }
    if (completed) completed(GetAdInfo(), shown_);
}

BannerAdUnit::BannerAdUnit(std::string adUnitId, std::shared_ptr<IAdMediationAdapter> adapter,
                           std::shared_ptr<IAdMediationBannerEvents> events,
                           std::shared_ptr<IAdMediationDataGetter> data)
    : adUnitId_(std::move(adUnitId)),
      adapter_(adapter ? std::move(adapter) : std::make_shared<EmptyAdMediationAdapter>()),
      data_(std::move(data)) {
    if (!events) return;
    // The game has one banner unit: its events are not filtered by id.
    subscriptions_.push_back(events->Loaded().Subscribe([this](const AdLoadInfo& info) {
        adInfo_ = static_cast<const AdInfo&>(info);
        isLoading_ = false;
        isReadyToShow_ = true;
        revenue_ = info.Revenue;
        Log::Info(Ads::LogCategory::Instance(), [] { return "Banner loaded!"; });
    }));
    subscriptions_.push_back(events->LoadError().Subscribe([this](const ErrorInfo& error) {
        Log::Info(Ads::LogCategory::Instance(), [&] {
            return "Failed loading banner. Error: " + std::to_string(error.Code) + " " +
                   error.Message.value_or("");
        });
        isLoading_ = false;
        // With 3 attempts allowed and retries_ at 0, the first three errors each request again and
        // the fourth gives the banner up for the session. Without data the limit is 0, so the
        // first error does. The limit is read at each error, not stored.
        if (retries_ < (data_ ? data_->BannerRetryAttempts() : 0)) {
            // Counted before the new request, so an adapter that fails inside the call cannot
            // recurse past the limit.
            ++retries_;
            Request();
        } else {
            canShowThisSession_ = false;
        }
    }));
}

void BannerAdUnit::Request() {
    isLoading_ = true;
    adapter_->CreateBanner(adUnitId_);
    // Hidden right after creation so that the banner stays off the screen until Show asks for it.
    adapter_->HideBanner(adUnitId_);
    isActive_ = false;
    Log::Info(Ads::LogCategory::Instance(), [] { return "Banner created."; });
}

void BannerAdUnit::Show(std::function<void(const AdInfo&)> displayed) {
    // A call that comes too early, or while the banner is up, does nothing, and displayed is not
    // called.
    if (!isReadyToShow_ || isActive_) return;
    isActive_ = true;
    adapter_->ShowBanner(adUnitId_);
    if (displayed) displayed(GetAdInfo());
    Log::Info(Ads::LogCategory::Instance(), [] { return "Banner displayed!"; });
}

// Runs in full even if the banner is not showing. Readiness is kept, so a later Show needs no new
// load.
void BannerAdUnit::Hide(std::function<void(const AdInfo&)> hidden) {
    isActive_ = false;
    adapter_->HideBanner(adUnitId_);
    if (hidden) hidden(GetAdInfo());
    Log::Info(Ads::LogCategory::Instance(), [] { return "Banner hidden..."; });
}

void BannerAdUnit::Destroy() {
    // Dropped first, so events raised while the banner is destroyed no longer reach this unit.
    // Later loads go unheard as well, so isReadyToShow_ stays false and Show does nothing.
    subscriptions_.clear();
    isReadyToShow_ = false;
    isActive_ = false;
    adapter_->DestroyBanner(adUnitId_);
}

AdUnitFactory::AdUnitFactory(std::shared_ptr<IAdMediationEventsFacade> events,
                             std::shared_ptr<IAdMediationAdapterRegistry> adapters,
                             std::shared_ptr<IAdMediationDataGetter> data,
                             std::shared_ptr<TimeTracking::ITimeTracker> timers,
                             std::shared_ptr<NoFillCountDailyResetter> resetter)
    : events_(std::move(events)), adapters_(std::move(adapters)), data_(std::move(data)),
      timers_(std::move(timers)), resetter_(std::move(resetter)) {}

// Makes a new tracker per call and shares it with the resetter, if there is one, so that the daily
// reset can reach it.
std::shared_ptr<IAdTimeTracker> AdUnitFactory::Tracker(const AdUnitDTO& dto) {
    auto tracker = std::make_shared<AdTimeTracker>(timers_, dto.Name.value_or(""), dto.FailedToLoadDelays,
                                                   dto.NoFillCooldown);
    if (resetter_) resetter_->Register(tracker);
    return tracker;
}

std::shared_ptr<IRewardedVideoAdUnit> AdUnitFactory::CreateRewarded(const AdUnitDTO& dto) {
    auto tracker = Tracker(dto);
    // The adapter is fetched once, at creation: the unit keeps this one even if the registry
    // returns another later.
    return std::make_shared<RewardedVideoAdUnit>(dto, adapters_ ? adapters_->Get() : nullptr,
                                                 events_ ? events_->RewardedVideoEvents() : nullptr, tracker);
}

std::shared_ptr<IInterstitialAdUnit> AdUnitFactory::CreateInterstitial(const AdUnitDTO& dto) {
    auto tracker = Tracker(dto);
    return std::make_shared<InterstitialAdUnit>(dto, adapters_ ? adapters_->Get() : nullptr,
                                                events_ ? events_->InterstitialEvents() : nullptr, tracker);
}

std::shared_ptr<IBannerAdUnit> AdUnitFactory::CreateBanner(const std::string& adUnitId) {
    // Banners get no tracker; their retry limit comes from data_ instead.
    return std::make_shared<BannerAdUnit>(adUnitId, adapters_ ? adapters_->Get() : nullptr,
                                          events_ ? events_->BannerEvents() : nullptr, data_);
}

} // namespace KorvaneModules::AdsMediation
