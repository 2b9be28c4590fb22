/*
 * Holds the plumbing shared by the ad mediation code: a queue that moves work to the main thread,
 * composites that put several SDK adapters and event sources behind one interface, ad unit lookup
 * from configuration, and throttling of requests after failed loads. Other threads may queue
 * actions, which a scene object runs once a frame. Events flow from each registered facade into
 * the composite's own events through stored subscriptions. For throttling, each AdTimeTracker
 * counts its failures and starts timers, while the daily resetter clears all registered trackers
 * at UTC midnight.
 */
#include "economy/ads/mediation/MediationCore.h"

#include "base/logging/Log.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/timers/TimeTracker.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/system/DateTime.h"

#include <algorithm>
#include <cctype>

namespace KorvaneModules::AdsMediation {

using KorvaneLogging::Log;

namespace {

// Drains the process's dispatcher once a frame.
class MainThreadDispatcherDrainer final : public Engine::ScriptBehaviour {
public:
    // Weak, so the scene object does not keep the dispatcher alive; once its owners let go, Update
    // does nothing.
    std::weak_ptr<EngineMainThreadDispatcher> dispatcher;

protected:
    void Update() override {
        if (auto locked = dispatcher.lock()) locked->Drain();
    }
};

// True only if at least one character is not whitespace, so a missing id, "" and "  " all fail.
// The unsigned char parameter matters: isspace is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
bool HasText(const std::optional<std::string>& id) {
    return id && std::any_of(id->begin(), id->end(), [](unsigned char c) { return !std::isspace(c); });
}

} // namespace

// The returned pointer is the only lasting owner, so the caller must keep it for queued actions to
// be run. The holder survives scene loads, so draining continues across them.
std::shared_ptr<EngineMainThreadDispatcher> EngineMainThreadDispatcher::CreateDrainedEachFrame() {
    auto dispatcher = std::make_shared<EngineMainThreadDispatcher>();
    Engine::GameObject* holder = Engine::GameObject::Create("[EngineMainThreadDispatcher]");
    Engine::Object::DontDestroyOnLoad(holder);
    holder->AddComponent<MainThreadDispatcherDrainer>()->dispatcher = dispatcher;
    return dispatcher;
}

// Can be called from any thread, as the mutex guards the queue. Empty functions are dropped here
// because calling one in Drain would throw.
void EngineMainThreadDispatcher::QueueOnMainThread(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

// Runs actions in the order they were queued until the queue is empty. An action queued by another
// action therefore runs in the same drain, so an action must not requeue itself without end.
void EngineMainThreadDispatcher::Drain() {
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            action = std::move(queue_.front());
            queue_.pop_front();
        }
        // Called after the lock is released: the mutex is not recursive, so an action that queues
        // another would otherwise deadlock.
        action();
    }
}

// Only a snapshot, since other threads may queue more as soon as the lock is released.
std::size_t EngineMainThreadDispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void AdMediationAdapterComposite::Register(const std::shared_ptr<IAdMediationAdapter>& adapter) {
    if (!adapter) return;
    // The first adapter under a name stays: try_emplace leaves an existing entry alone, and a
    // rejected duplicate cannot become active either. The first one added is active until
    // SetActive picks another.
    auto [at, added] = adapters_.try_emplace(adapter->MediationName(), adapter);
    if (added && !active_) active_ = adapter;
}

// Matches by mediation name and activates the registered instance, not necessarily the one passed
// in. A name that was never registered leaves the current choice in place.
void AdMediationAdapterComposite::SetActive(const std::shared_ptr<IAdMediationAdapter>& adapter) {
    if (!adapter) return;
    auto found = adapters_.find(adapter->MediationName());
    if (found != adapters_.end()) active_ = found->second;
}

// Does not return null: with nothing active, callers get a fresh empty adapter and need no check
// of their own.
std::shared_ptr<IAdMediationAdapter> AdMediationAdapterComposite::Get() {
    return active_ ? active_ : std::make_shared<EmptyAdMediationAdapter>();
}

// Can be called repeatedly, since initializers that already report themselves initialized are
// skipped.
void AdMediationInitializerService::InitializeRegisteredAdMediations() {
    for (const auto& initializer : initializers_)
        if (initializer && !initializer->IsInitialized()) initializer->Initialize();
}

namespace {

// Re-raises each event of one source on the composite's event. The target is captured by
// reference, so it must outlive the subscription stored in the vector.
template <class... Args>
void Forward(std::vector<Engine::Subscription>& keep, MediationEvent<Args...>& from,
             MediationEvent<Args...>& to) {
    keep.push_back(from.Subscribe([&to](const Args&... args) { to.Raise(args...); }));
}

void AddSdk(std::vector<Engine::Subscription>& keep, const std::shared_ptr<IAdMediationSDKEvents>& source,
            IAdMediationSDKEvents& to) {
    if (source) Forward(keep, source->SDKInitialized(), to.SDKInitialized());
}

// A facade may lack a whole group of events; a null source simply adds no forwarders, here and in
// the helpers around it.
void AddInterstitial(std::vector<Engine::Subscription>& keep,
                     const std::shared_ptr<IAdMediationInterstitialEvents>& s,
                     IAdMediationInterstitialEvents& to) {
    if (!s) return;
    Forward(keep, s->Clicked(), to.Clicked());
    Forward(keep, s->Closed(), to.Closed());
    Forward(keep, s->Opened(), to.Opened());
    Forward(keep, s->Loaded(), to.Loaded());
    Forward(keep, s->OpenError(), to.OpenError());
    Forward(keep, s->LoadError(), to.LoadError());
}

void AddRewarded(std::vector<Engine::Subscription>& keep,
                 const std::shared_ptr<IAdMediationRewardedVideoEvents>& s,
                 IAdMediationRewardedVideoEvents& to) {
    if (!s) return;
    Forward(keep, s->Rewarded(), to.Rewarded());
    Forward(keep, s->Clicked(), to.Clicked());
    Forward(keep, s->Closed(), to.Closed());
    Forward(keep, s->Opened(), to.Opened());
    Forward(keep, s->Loaded(), to.Loaded());
    Forward(keep, s->OpenError(), to.OpenError());
    Forward(keep, s->LoadError(), to.LoadError());
}

void AddBanner(std::vector<Engine::Subscription>& keep, const std::shared_ptr<IAdMediationBannerEvents>& s,
               IAdMediationBannerEvents& to) {
    if (!s) return;
    Forward(keep, s->Clicked(), to.Clicked());
    Forward(keep, s->Hidden(), to.Hidden());
    Forward(keep, s->Displayed(), to.Displayed());
    Forward(keep, s->Loaded(), to.Loaded());
    Forward(keep, s->LoadError(), to.LoadError());
}

} // namespace

// Main-thread events and those raised off the main thread are forwarded to separate targets, so
// listeners keep the threading they chose. Register a facade only once, as a second call would
// subscribe again and deliver its events twice.
void AdMediationEventsFacadeComposite::Register(const std::shared_ptr<IAdMediationEventsFacade>& facade) {
    if (!facade) return;
    // Keeps the facade, and with it the source of the forwarded events, alive as long as the
    // composite.
    sources_.push_back(facade);
    AddSdk(forwarders_, facade->SDKEvents(), *sdk_);
    AddSdk(forwarders_, facade->SDKNotInMainThreadSDKEvents(), *sdkNotInMainThread_);
    AddInterstitial(forwarders_, facade->InterstitialEvents(), *interstitial_);
    AddInterstitial(forwarders_, facade->InterstitialNotInMainThreadEvents(), *interstitialNotInMainThread_);
    AddRewarded(forwarders_, facade->RewardedVideoEvents(), *rewarded_);
    AddRewarded(forwarders_, facade->RewardedVideoNotInMainThreadEvents(), *rewardedNotInMainThread_);
    AddBanner(forwarders_, facade->BannerEvents(), *banner_);
    AddBanner(forwarders_, facade->BannerNotInMainThreadEvents(), *bannerNotInMainThread_);
    if (auto revenue = facade->RevenueEvents())
        Forward(forwarders_, revenue->ImpressionRevenue(), revenue_->ImpressionRevenue());
}

AdUnitsData::AdUnitsData(std::shared_ptr<Configuration::IConfigGetter<AdUnitsConfig>> config,
                         std::string interstitialId, std::string rewardedVideoId, std::string bannerId)
    : config_(std::move(config)), interstitialId_(std::move(interstitialId)),
      rewardedVideoId_(std::move(rewardedVideoId)), bannerId_(std::move(bannerId)) {}

// Asks for the configuration on every call instead of caching it, so a replaced configuration is
// seen at once. Null at any step means no section, which the callers pass on as null or turn into
// a default.
std::shared_ptr<PlatformAdUnits> AdUnitsData::Section() {
    std::shared_ptr<AdUnitsConfig> config = config_ ? config_->Get() : nullptr;
    return config ? config->AndroidAdUnits : nullptr;
}

std::shared_ptr<AdUnitsFormatConfigData> AdUnitsData::RewardedVideoAdUnitData() {
    auto section = Section();
    return section ? section->RewardedVideoAdUnits : nullptr;
}

std::shared_ptr<AdUnitsFormatConfigData> AdUnitsData::InterstitialAdUnitData() {
    auto section = Section();
    return section ? section->InterstitialAdUnits : nullptr;
}

// The default applies only when the configuration has no data for the format; a configured value
// is returned as it is, without a range check.
std::int32_t AdUnitsData::MaxInterstitialsCached() {
    auto data = InterstitialAdUnitData();
    return data ? data->MaxCachedAds : DefaultMaxCachedAds;
}

std::int32_t AdUnitsData::MaxRewardedVideosCached() {
    auto data = RewardedVideoAdUnitData();
    return data ? data->MaxCachedAds : DefaultMaxCachedAds;
}

bool AdUnitConfigValidator::IsAdUnitValid(const AdUnitConfigData* unit) {
    return unit && HasText(unit->ID);
}

bool AdUnitConfigValidator::IsStandardAdUnitValid(const StandardAdUnitIdData* unit) {
    return unit && HasText(unit->ID);
}

AdTimeTracker::AdTimeTracker(std::shared_ptr<TimeTracking::ITimeTracker> timers, std::string name,
                             std::optional<std::vector<std::int32_t>> failedToLoadDelays,
                             std::int32_t noFillCooldown)
    : timers_(std::move(timers)), name_(std::move(name)), delays_(std::move(failedToLoadDelays)),
      noFillCooldown_(noFillCooldown) {}

// Refuses while an ad is ready or loading, while this unit's timer runs, or once the failures
// outnumber the delays. With two delays, the third failure exhausts them. With no delays
// configured, failures are never counted and only the first two conditions and the timer matter.
bool AdTimeTracker::IsAllowedToRequest(bool isReady, bool isLoading) {
    const bool exhausted =
        delays_ && !delays_->empty() && noFillCount_ > static_cast<std::int32_t>(delays_->size());
    if (isReady || isLoading || exhausted) return false;
    return !(timers_ && timers_->HasTimer(TimerName()));
}

// Each failure uses the next delay, and the one after the last starts the cooldown. With delays
// {10, 30} and a cooldown of 300, three failures, each after the previous timer has ended, wait
// 10, 30 and then 300 seconds.
void AdTimeTracker::NotifyLoadFailed() {
    if (!delays_ || delays_->empty() || !timers_) return;
    ++noFillCount_;
    // A failure while the timer runs counts without extending it.
    if (timers_->HasTimer(TimerName())) return;
    const auto delayCount = static_cast<std::int32_t>(delays_->size());
    if (noFillCount_ > delayCount) {
        // No timer is started here, yet IsAllowedToRequest still refuses because the count exceeds
        // the delays, until ResetNoFillCount clears it.
        if (noFillCooldown_ < 1) {
            Log::Debug(AdsMediationLogCategory::Instance(), [&] {
                return "[AdUnit:" + name_ + "] failed #" + std::to_string(noFillCount_) +
                       " → no cooldown configured, blocked until daily reset";
            });
            return;
        }
        isCoolingDown_ = true;
        timers_->AddTimer(TimerName(), noFillCooldown_);
        Log::Debug(AdsMediationLogCategory::Instance(), [&] {
            return "[AdUnit:" + name_ + "] failed #" + std::to_string(noFillCount_) + " → cooldown " +
                   std::to_string(noFillCooldown_) + "s";
        });
    } else {
        // The count was raised above, so the first failure has count 1 and takes index 0.
        const std::int32_t delay = (*delays_)[static_cast<std::size_t>(noFillCount_ - 1)];
        timers_->AddTimer(TimerName(), delay);
        Log::Debug(AdsMediationLogCategory::Instance(), [&] {
            return "[AdUnit:" + name_ + "] failed #" + std::to_string(noFillCount_) + " → delay " +
                   std::to_string(delay) + "s";
        });
    }
    // Subscribes only if no handler is pending. The tracker receives every timer's expiry, so the
    // handler filters by its own name.
    if (!expired_) {
        expired_ = timers_->SubscribeTimerExpired([this](const std::shared_ptr<TimeTracking::ITimer>& timer) {
            if (!timer || timer->GetIdentifier() != TimerName()) return;
            if (isCoolingDown_) {
                isCoolingDown_ = false;
                noFillCount_ = 0;
                Log::Debug(AdsMediationLogCategory::Instance(),
                           [&] { return "[AdUnit:" + name_ + "] cooldown expired → reset"; });
            }
            // A delay's end keeps the count: the next failure moves on to the next delay.
            expired_.Reset();
        });
    }
}

// Also removes a running timer, so requests are allowed again at once instead of after the rest of
// the delay.
void AdTimeTracker::ResetNoFillCount() {
    noFillCount_ = 0;
    isCoolingDown_ = false;
    if (!timers_) return;
    if (auto timer = timers_->GetTimer(TimerName())) timers_->RemoveTimer(timer);
}

NoFillCountDailyResetter::NoFillCountDailyResetter(std::shared_ptr<TimeTracking::ITimeTracker> timers)
    : timers_(std::move(timers)) {
    if (!timers_) return;
    expired_ = timers_->SubscribeTimerExpired([this](const std::shared_ptr<TimeTracking::ITimer>& timer) {
        if (!timer || timer->GetIdentifier() != TIMER_KEY) return;
        for (const auto& tracker : trackers_)
            tracker->ResetNoFillCount();
        Log::Debug(AdsMediationLogCategory::Instance(),
                   [] { return "[AdUnit:*] daily reset → all counts cleared"; });
        // Starts the timer again for the following midnight, which is what makes the reset repeat
        // every day.
        timers_->AddTimer(TIMER_KEY, SecondsUntilNextMidnight());
    });
}

// The first registration starts the daily timer; later ones only join the list. Trackers must not
// be null, as the reset calls each without a check, and they stay alive as long as the resetter.
void NoFillCountDailyResetter::Register(std::shared_ptr<IAdTimeTracker> tracker) {
    trackers_.push_back(std::move(tracker));
    if (isStarted_) return;
    isStarted_ = true;
    if (timers_) timers_->AddTimer(TIMER_KEY, SecondsUntilNextMidnight());
}

// Uses UTC, not the player's local day, and drops fractions of a second: at 18:00:00 UTC the
// result is 21600.
std::int32_t NoFillCountDailyResetter::SecondsUntilNextMidnight() {
    const System::DateTime now = System::DateTime::UtcNow();
    return static_cast<std::int32_t>((now.Date().AddDays(1) - now).TotalSeconds());
}

} // namespace KorvaneModules::AdsMediation
