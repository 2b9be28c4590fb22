/*
 * Declares the game's side of ad mediation: calls go out through an adapter, and results come back
 * through the event sets of MediationEvents.h. A registry hands out the active adapter, a service
 * gathers the initializers, and a dispatcher carries work to the main thread. Whether another ad
 * may be requested is split between two independent gates: a time tracker, told of failed and
 * successful loads, and a limiter that counts filled ads. Neither type refers to the other, so a
 * caller that wants both limits has to ask both.
 */
#pragma once

#include "base/logging/ILogCategory.h"
#include "economy/ads/mediation/MediationEvents.h"
#include "services/ads_mediation/AdsMediationConfig.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace KorvaneModules::Configuration {
template <class T> class IConfigGetter;
}
namespace KorvaneModules::TimeTracking {
class ITimeTracker;
}

namespace KorvaneModules::AdsMediation {

class AdsMediationLogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    AdsMediationLogCategory() : NamedLogCategory("Ads Mediation") {}
    // The function-local static is built on the first call, and the language makes that safe when
    // several threads call at once.
    static const AdsMediationLogCategory& Instance() {
        static const AdsMediationLogCategory instance;
        return instance;
    }
};

// Moves a call to where the dispatcher runs it.
class IEngineMainThreadDispatcher {
public:
    virtual ~IEngineMainThreadDispatcher() = default;
    virtual void QueueOnMainThread(std::function<void()> action) = 0;
    // Arguments are taken by value and moved into the closure, so the call may run after the
    // caller's locals are gone. Pointers and references inside them must still outlive the wait.
    // The closure is `mutable` because the stored copies are passed as non-const lvalues, and
    // std::function needs it to be copyable, which rules out move-only arguments.
    template <class F, class... Args> void QueueOnMainThread(F&& action, Args... args) {
        // Wrapping in std::function<void()> picks the virtual overload, since a non-template wins
        // over a template on an equal match; passing the bare lambda would select this template
        // again and recurse.
        QueueOnMainThread(std::function<void()>(
            [action = std::forward<F>(action), ... args = std::move(args)]() mutable { action(args...); }));
    }
};

// Queues from any thread; `Drain` runs on the main thread once a frame, oldest first, including
// what is queued while it drains.
class EngineMainThreadDispatcher final : public IEngineMainThreadDispatcher {
public:
    using IEngineMainThreadDispatcher::QueueOnMainThread;
    // A dispatcher with a scene object that drains it every frame, one per run of the game: what
    // an earlier run queued goes with that run's dispatcher, never into the next run's frames.
    static std::shared_ptr<EngineMainThreadDispatcher> CreateDrainedEachFrame();

    void QueueOnMainThread(std::function<void()> action) override;
    void Drain();
    std::size_t Pending() const;

private:
    // `mutable` lets const methods such as `Pending` take the lock.
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

// Runs each action at once on the calling thread, before the queueing call returns. An action that
// queues another therefore runs it nested inside itself, not after it as a real queue would.
class DummyMainThreadDispatcher final : public IEngineMainThreadDispatcher {
public:
    using IEngineMainThreadDispatcher::QueueOnMainThread;
    // Declaring this override would hide the template overload, which the using-declaration above
    // keeps visible. An empty function is skipped, because calling it would throw
    // std::bad_function_call.
    void QueueOnMainThread(std::function<void()> action) override {
        if (action) action();
    }
};

// Requests and shows return nothing, so a caller learns the outcome from the events or by asking
// the readiness methods, not from the call itself.
class IAdMediationAdapter {
public:
    virtual ~IAdMediationAdapter() = default;
    virtual std::string MediationName() const = 0;
    virtual bool IsVideoReady(const std::string& adUnitId) = 0;
    virtual void RequestRewardedVideo(const std::string& adUnitId) = 0;
    // The placement is optional: std::nullopt means none was given, which differs from an empty
    // name.
    virtual void ShowRewardedVideo(const std::string& adUnitId,
                                   const std::optional<std::string>& placement) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void RequestInterstitial(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId,
                                  const std::optional<std::string>& placement) = 0;
    // A banner has separate create, load, show, hide and destroy steps, all keyed by ad unit id,
    // and unlike the full-screen formats it has no readiness query.
    virtual void CreateBanner(const std::string& adUnitId) = 0;
    virtual void LoadBanner(const std::string& adUnitId) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual void ShowCreativeDebugger() = 0;
};

// A null object: callers can use it without a null check. It is never ready and drops each request
// without raising an event, so code that waits for a load or an error after a request gets
// neither.
class EmptyAdMediationAdapter final : public IAdMediationAdapter {
public:
    std::string MediationName() const override { return "Empty Mediation Adapter"; }
    bool IsVideoReady(const std::string&) override { return false; }
    void RequestRewardedVideo(const std::string&) override {}
    void ShowRewardedVideo(const std::string&, const std::optional<std::string>&) override {}
    bool IsInterstitialReady(const std::string&) override { return false; }
    void RequestInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&, const std::optional<std::string>&) override {}
    void CreateBanner(const std::string&) override {}
    void LoadBanner(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void DestroyBanner(const std::string&) override {}
    void ShowMediationDebugger() override {}
    void ShowCreativeDebugger() override {}
};

class IAdMediationAdapterRegistry {
public:
    virtual ~IAdMediationAdapterRegistry() = default;
    virtual void Register(const std::shared_ptr<IAdMediationAdapter>& adapter) = 0;
    virtual void SetActive(const std::shared_ptr<IAdMediationAdapter>& adapter) = 0;
    virtual std::shared_ptr<IAdMediationAdapter> Get() = 0;
};

class AdMediationAdapterComposite final : public IAdMediationAdapterRegistry {
public:
    void Register(const std::shared_ptr<IAdMediationAdapter>& adapter) override;
    void SetActive(const std::shared_ptr<IAdMediationAdapter>& adapter) override;
    std::shared_ptr<IAdMediationAdapter> Get() override;

private:
    // A map holds one adapter per key, so two adapters cannot be stored under the same string.
    std::map<std::string, std::shared_ptr<IAdMediationAdapter>> adapters_;
    // Null at construction; there is no default adapter here.
    std::shared_ptr<IAdMediationAdapter> active_;
};

class IAdMediationInitializer {
public:
    virtual ~IAdMediationInitializer() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
};

class IAdMediationInitializerService {
public:
    virtual ~IAdMediationInitializerService() = default;
    virtual void Register(const std::shared_ptr<IAdMediationInitializer>& initializer) = 0;
    virtual void InitializeRegisteredAdMediations() = 0;
};

class AdMediationInitializerService final : public IAdMediationInitializerService {
public:
    // Only stores the initializer; nothing is started at this point. Duplicates and null pointers
    // are not filtered out, so the caller decides what enters the list.
    void Register(const std::shared_ptr<IAdMediationInitializer>& initializer) override {
        initializers_.push_back(initializer);
    }
    void InitializeRegisteredAdMediations() override;

private:
    // Kept in registration order, and shared ownership keeps the initializers alive as long as the
    // service.
    std::vector<std::shared_ptr<IAdMediationInitializer>> initializers_;
};

class IAdUnitsData {
public:
    virtual ~IAdUnitsData() = default;
    virtual std::shared_ptr<AdUnitsFormatConfigData> RewardedVideoAdUnitData() = 0;
    virtual std::shared_ptr<AdUnitsFormatConfigData> InterstitialAdUnitData() = 0;
    virtual std::string RewardedVideoAdUnit() = 0;
    virtual std::string InterstitialAdUnit() = 0;
    virtual std::string BannerAdUnit() = 0;
    virtual std::int32_t MaxInterstitialsCached() = 0;
    virtual std::int32_t MaxRewardedVideosCached() = 0;
};

// The configured units over the "AdUnitsConfig" record as it stands now; only the Android
// section is read.
class AdUnitsData final : public IAdUnitsData {
public:
    static constexpr std::int32_t DefaultMaxCachedAds = 1;

    AdUnitsData(std::shared_ptr<Configuration::IConfigGetter<AdUnitsConfig>> config,
                std::string interstitialId, std::string rewardedVideoId, std::string bannerId);

    std::shared_ptr<AdUnitsFormatConfigData> RewardedVideoAdUnitData() override;
    std::shared_ptr<AdUnitsFormatConfigData> InterstitialAdUnitData() override;
    // The three ids are the strings held since construction, so unlike the section data they do
    // not follow later changes of the config record.
    std::string RewardedVideoAdUnit() override { return rewardedVideoId_; }
    std::string InterstitialAdUnit() override { return interstitialId_; }
    std::string BannerAdUnit() override { return bannerId_; }
    std::int32_t MaxInterstitialsCached() override;
    std::int32_t MaxRewardedVideosCached() override;

private:
    std::shared_ptr<PlatformAdUnits> Section();
    std::shared_ptr<Configuration::IConfigGetter<AdUnitsConfig>> config_;
    std::string interstitialId_, rewardedVideoId_, bannerId_;
};

class AdUnitConfigValidator {
public:
    // Tests presence only: a section that exists but has nothing in it passes. The units inside
    // have their own checks below.
    static bool IsValid(const std::shared_ptr<AdUnitsFormatConfigData>& section) {
        return section != nullptr;
    }
    // Takes a plain pointer, so the validator neither owns nor extends the life of the unit.
    static bool IsAdUnitValid(const AdUnitConfigData* unit);
    static bool IsStandardAdUnitValid(const StandardAdUnitIdData* unit);
};

class IAdMediationDataGetter {
public:
    virtual ~IAdMediationDataGetter() = default;
    virtual std::string UserID() const = 0;
    virtual std::string MediationName() const = 0;
    virtual std::shared_ptr<IAdUnitsData> AdUnitData() const = 0;
    virtual std::int32_t InterstitialAdPriority() const = 0;
    virtual std::int32_t RewardedVideoAdPriority() const = 0;
    virtual std::int32_t BannerAdPriority() const = 0;
    virtual std::int32_t BannerRetryAttempts() const = 0;
    virtual std::string InterstitialPlacementName() const = 0;
};

// ---- no-fill delays, cool-downs and the cache limit ----

class IAdTimeTracker {
public:
    virtual ~IAdTimeTracker() = default;
    virtual bool IsAllowedToRequest(bool isReady, bool isLoading) = 0;
    virtual void NotifyLoadFailed() = 0;
    virtual void NotifyLoadSucceeded() = 0;
    virtual void ResetNoFillCount() = 0;
};

// Failure k of n configured delays waits delays[k-1]; failure n+1 starts the cool-down (or, with
// none, blocks until the daily reset). The timer "AdUnit." + name persists; the count does not.
class AdTimeTracker final : public IAdTimeTracker {
public:
    static constexpr const char* PREFIX = "AdUnit.";

    // As an example, delays {10, 30} with a cool-down of 600 give a wait of 10 after the first
    // failure and 30 after the second, and the third starts the cool-down of 600.
    AdTimeTracker(std::shared_ptr<TimeTracking::ITimeTracker> timers, std::string name,
                  std::optional<std::vector<std::int32_t>> failedToLoadDelays, std::int32_t noFillCooldown);

    bool IsAllowedToRequest(bool isReady, bool isLoading) override;
    void NotifyLoadFailed() override;
    // A successful load takes the same path as an outside reset, so a change to `ResetNoFillCount`
    // affects both.
    void NotifyLoadSucceeded() override { ResetNoFillCount(); }
    void ResetNoFillCount() override;

    std::int32_t NoFillCount() const { return noFillCount_; }
    bool IsCoolingDown() const { return isCoolingDown_; }
    // The name is the only part that varies: "Video" gives "AdUnit.Video". Two trackers with the
    // same name would share one timer key, so names must be unique per tracker.
    std::string TimerName() const { return PREFIX + name_; }

private:
    std::shared_ptr<TimeTracking::ITimeTracker> timers_;
    std::string name_;
    std::optional<std::vector<std::int32_t>> delays_;
    std::int32_t noFillCooldown_ = 0;
    std::int32_t noFillCount_ = 0;
    bool isCoolingDown_ = false;
    // Declared last, so it is destroyed before the fields above it.
    Engine::Subscription expired_;
};

class NoFillCountDailyResetter {
public:
    static constexpr const char* TIMER_KEY = "NoFillDailyReset";

    explicit NoFillCountDailyResetter(std::shared_ptr<TimeTracking::ITimeTracker> timers);
    void Register(std::shared_ptr<IAdTimeTracker> tracker);
    static std::int32_t SecondsUntilNextMidnight();
    bool IsStarted() const { return isStarted_; }

private:
    std::shared_ptr<TimeTracking::ITimeTracker> timers_;
    // Strong pointers: a registered tracker lives at least as long as the resetter holds it.
    std::vector<std::shared_ptr<IAdTimeTracker>> trackers_;
    bool isStarted_ = false;
    Engine::Subscription expired_;
};

class IAdsFilledLimiter {
public:
    virtual ~IAdsFilledLimiter() = default;
    virtual bool CanRequestAnother() = 0;
    virtual void IncreaseFillRateCount() = 0;
    virtual void DecreaseFillRateCount() = 0;
};

// With a maximum of 2, two increases bring the count to 2 and 2 < 2 refuses a third request; one
// decrease brings it to 1 and allows requests again.
class AdsFilledLimiter final : public IAdsFilledLimiter {
public:
    // A negative maximum becomes 0, and 0 < 0 is false, so no request is ever allowed.
    explicit AdsFilledLimiter(std::int32_t maximum) : maximum_(maximum < 0 ? 0 : maximum) {}
    bool CanRequestAnother() override { return current_ < maximum_; }
    // Does not check the maximum, so callers must ask `CanRequestAnother` first. Three increases
    // over a maximum of 2 need two decreases before it allows a request again.
    void IncreaseFillRateCount() override { ++current_; }
    void DecreaseFillRateCount() override {
        // Stops at zero, so an unmatched decrease cannot go negative and grant extra requests
        // later.
        if (current_ > 0) --current_;
    }
    std::int32_t Current() const { return current_; }

private:
    std::int32_t maximum_;
    std::int32_t current_ = 0;
};

} // namespace KorvaneModules::AdsMediation
