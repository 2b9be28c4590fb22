/*
 * Plays the part of an ad SDK: loads and shows are settled from fill scripts, and the results
 * reach listeners on one worker thread. A public call changes state under mutex_ and posts a
 * closure; Run takes the closures in order, and Deliver passes each event to the listeners
 * registered at that moment. The queue and the listener table have locks of their own. Callbacks
 * run without mutex_ or queueMutex_ held, so they can call back into the SDK to load or show the
 * next ad.
 */
#include "platform/sdk/ads_mediation/MediationSdk.h"

#include <utility>

namespace Sdk::AdsMediation {

struct SdkListener::Entry {
    SdkCallbacks callbacks;
    // Stops calls to an entry that was dropped but is still in the copy a delivery is walking.
    bool live = true;
};

// Recursive: a callback may drop its own listener, or another, on the SDK's thread.
struct SdkListener::Table {
    std::recursive_mutex mutex;
    std::vector<std::shared_ptr<Entry>> entries;
};

SdkListener& SdkListener::operator=(SdkListener&& other) noexcept {
    if (this != &other) {
        // The listener held so far is unregistered first; otherwise its entry would stay in the
        // table with no handle left to drop it.
        Reset();
        table_ = std::move(other.table_);
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void SdkListener::Reset() {
    // Both members are emptied before the check, so a second Reset does nothing. The table is held
    // weakly: once the SDK has gone, lock() gives null and there is nothing to unregister.
    std::shared_ptr<Entry> entry = std::move(entry_);
    std::shared_ptr<Table> table = std::exchange(table_, {}).lock();
    if (!entry || !table) return;
    // Deliveries hold this mutex while callbacks run, so a Reset from another thread waits for
    // them, and no callback of this entry runs after it returns.
    std::lock_guard lock(table->mutex);
    entry->live = false;
    std::erase(table->entries, entry);
}

// The thread may enter Run before this constructor ends, so the members Run uses must be declared
// ahead of worker_.
MediationSdk::MediationSdk()
    : listeners_(std::make_shared<SdkListener::Table>()), worker_([this] { Run(); }) {}

SdkListener MediationSdk::Listen(SdkCallbacks callbacks) {
    SdkListener listener;
    listener.entry_ = std::make_shared<SdkListener::Entry>(SdkListener::Entry{std::move(callbacks)});
    listener.table_ = listeners_;
    // Listeners are looked up at delivery, not when an event is posted, so a new one also receives
    // events still waiting in the queue.
    std::lock_guard lock(listeners_->mutex);
    listeners_->entries.push_back(listener.entry_);
    return listener;
}

// One template serves the different events: `list` selects which callbacks of an entry to call.
// The live flag is read again before each one, so an entry dropped by its first callback does not
// get its second.
template <class List, class... Args>
void MediationSdk::Deliver(List SdkCallbacks::*list, const Args&... args) {
    std::lock_guard lock(listeners_->mutex);
    // A copy: a callback may listen or drop a listener while the list is walked.
    const auto entries = listeners_->entries;
    for (const auto& entry : entries)
        for (const auto& callback : entry->callbacks.*list)
            if (entry->live && callback) callback(args...);
}

void MediationSdk::SetBeforeDeliveryForTests(std::function<void()> hook) {
    std::lock_guard lock(queueMutex_);
    beforeDelivery_ = std::move(hook);
}

MediationSdk::~MediationSdk() {
    {
        std::lock_guard lock(queueMutex_);
        // Set under the queue's mutex so that the worker cannot miss it between testing its
        // condition and going to sleep. The join then waits until the remaining queue is
        // delivered, so the SDK must not be destroyed from a callback.
        stopping_ = true;
    }
    queueChanged_.notify_all();
    worker_.join();
}

void MediationSdk::Run() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
        queueChanged_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Reached with an empty queue only when stopping. Calls still queued at that point are run
        // first, one per round.
        if (queue_.empty()) return;
        std::function<void()> call = std::move(queue_.front());
        queue_.pop_front();
        // Marks the time when the call has left the queue but is not finished. Without it
        // WaitForCallbacks could see an empty queue and return while a callback is still running.
        busy_ = true;
        // Copied under the lock, as the hook may be replaced while the lock is released for the
        // call.
        std::function<void()> before = beforeDelivery_;
        lock.unlock();
        if (before) before();
        call();
        lock.lock();
        busy_ = false;
        queueChanged_.notify_all();
    }
}

// Often called with mutex_ held, and a callback that calls the SDK holds the table's mutex as
// well. The lock order is therefore table, mutex_, queueMutex_; taking mutex_ while holding
// queueMutex_ could deadlock.
void MediationSdk::Post(std::function<void()> call) {
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(call));
    }
    // The worker and WaitForCallbacks wait on the same condition variable for different things, so
    // waking just one thread could wake the wrong one.
    queueChanged_.notify_all();
}

// Must not be called from a callback: busy_ stays true until that callback returns, so the wait
// would never end.
void MediationSdk::WaitForCallbacks() {
    std::unique_lock lock(queueMutex_);
    queueChanged_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void MediationSdk::InitializeSdk() {
    {
        std::lock_guard lock(mutex_);
        // A repeated call posts nothing, so the initialized event is sent once.
        if (initialized_) return;
        initialized_ = true;
    }
    Post([this] { Deliver(&SdkCallbacks::initialized, SdkConfiguration{true}); });
}

bool MediationSdk::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void MediationSdk::SetDefaultFill(UnitFillScript script) {
    std::lock_guard lock(mutex_);
    defaultFill_ = script;
}

void MediationSdk::SetFill(const std::string& adUnitId, UnitFillScript script) {
    std::lock_guard lock(mutex_);
    fills_[adUnitId] = script;
}

// Takes no lock, so the caller must hold mutex_. A unit without a script of its own gets the
// default one.
UnitFillScript MediationSdk::ScriptFor(const std::string& adUnitId) const {
    auto found = fills_.find(adUnitId);
    return found == fills_.end() ? defaultFill_ : found->second;
}

SdkAdInfo MediationSdk::AdFor(const std::string& adUnitId, const std::string& format, double revenue) const {
    SdkAdInfo ad;
    ad.adUnitId = adUnitId;
    ad.format = format;
    ad.revenue = revenue;
    ad.revenuePrecision = "estimated";
    // The counter is read, not raised. Settling a filled load raises it just before, say from 4 to
    // 5, which gives "creative-5"; a failed show repeats the latest number.
    ad.creativeId = "creative-" + std::to_string(creativeCounter_);
    ad.networkName = "Placeholder";
    ad.dspName = "";
    ad.latencyMillis = 0;
    return ad;
}

std::int32_t MediationSdk::LoadsStarted() const {
    std::lock_guard lock(mutex_);
    return loadsStarted_;
}

void MediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    ++loadsStarted_;
    const UnitFillScript script = ScriptFor(adUnitId);
    if (script.held) {
        // The script is stored with the load, so a later SetFill does not change how this load
        // ends.
        held_.push_back({AdKind::Rewarded, adUnitId, script});
        return;
    }
    SettleRewarded(adUnitId, script);
}

// Runs under the mutex_ its caller already holds, for a direct load as well as a released one.
void MediationSdk::SettleRewarded(const std::string& adUnitId, const UnitFillScript& script) {
    if (!script.fills) {
        Post([this, adUnitId] {
            Deliver(&SdkCallbacks::rewardedLoadFailed, adUnitId, SdkError{204, "No Fill", 0, ""});
        });
        return;
    }
    ++creativeCounter_;
    SdkAdInfo ad = AdFor(adUnitId, "REWARDED", script.revenue);
    // Recorded before the event is posted, so a loaded callback can show the ad straight away. A
    // second load of the same unit replaces the ad that was ready.
    readyRewarded_[adUnitId] = ad;
    Post([this, adUnitId, ad] { Deliver(&SdkCallbacks::rewardedLoaded, adUnitId, ad); });
}

bool MediationSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    return readyRewarded_.contains(adUnitId);
}

void MediationSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    std::lock_guard lock(mutex_);
    auto found = readyRewarded_.find(adUnitId);
    // One ad plays at a time, whatever its kind. A show refused because another ad is playing
    // leaves the ready ad in place for later.
    if (found == readyRewarded_.end() || playing_) {
        SdkAdInfo ad = AdFor(adUnitId, "REWARDED", 0);
        Post([this, adUnitId, ad] {
            Deliver(&SdkCallbacks::rewardedDisplayFailed, adUnitId, SdkError{-23, "Ad not ready", 0, ""}, ad);
        });
        return;
    }
    SdkAdInfo ad = found->second;
    ad.placement = placement;
    // Showing uses the ad up, so the unit needs a new load before its next show. The ad was copied
    // out first because erasing invalidates the iterator.
    readyRewarded_.erase(found);
    playing_ = PlayingAd{AdKind::Rewarded, ad};
    // Both events go in one closure, so no other queued event comes between display and revenue.
    Post([this, adUnitId, ad] {
        Deliver(&SdkCallbacks::rewardedDisplayed, adUnitId, ad);
        Deliver(&SdkCallbacks::rewardedRevenuePaid, adUnitId, ad);
    });
}

void MediationSdk::LoadInterstitial(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    ++loadsStarted_;
    const UnitFillScript script = ScriptFor(adUnitId);
    if (script.held) {
        // Held loads of both kinds share one list, so they are released in the order they were
        // requested.
        held_.push_back({AdKind::Interstitial, adUnitId, script});
        return;
    }
    SettleInterstitial(adUnitId, script);
}

void MediationSdk::SettleInterstitial(const std::string& adUnitId, const UnitFillScript& script) {
    if (!script.fills) {
        Post([this, adUnitId] {
            Deliver(&SdkCallbacks::interstitialLoadFailed, adUnitId, SdkError{204, "No Fill", 0, ""});
        });
        return;
    }
    ++creativeCounter_;
    SdkAdInfo ad = AdFor(adUnitId, "INTER", script.revenue);
    readyInterstitials_[adUnitId] = ad;
    Post([this, adUnitId, ad] { Deliver(&SdkCallbacks::interstitialLoaded, adUnitId, ad); });
}

bool MediationSdk::IsInterstitialReady(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    return readyInterstitials_.contains(adUnitId);
}

void MediationSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    std::lock_guard lock(mutex_);
    auto found = readyInterstitials_.find(adUnitId);
    // The same playing_ slot guards both kinds, so a rewarded ad on screen also blocks an
    // interstitial.
    if (found == readyInterstitials_.end() || playing_) {
        SdkAdInfo ad = AdFor(adUnitId, "INTER", 0);
        Post([this, adUnitId, ad] {
            Deliver(&SdkCallbacks::interstitialDisplayFailed, adUnitId, SdkError{-23, "Ad not ready", 0, ""},
                    ad);
        });
        return;
    }
    SdkAdInfo ad = found->second;
    ad.placement = placement;
    readyInterstitials_.erase(found);
    playing_ = PlayingAd{AdKind::Interstitial, ad};
    Post([this, adUnitId, ad] {
        Deliver(&SdkCallbacks::interstitialDisplayed, adUnitId, ad);
        Deliver(&SdkCallbacks::interstitialRevenuePaid, adUnitId, ad);
    });
}

std::optional<MediationSdk::PlayingAd> MediationSdk::Playing() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

void MediationSdk::FinishPlaying() {
    std::lock_guard lock(mutex_);
    if (!playing_) return;
    // The slot is emptied before the event is posted, so a hidden callback can show the next ad at
    // once.
    const PlayingAd ad = *std::exchange(playing_, std::nullopt);
    Post([this, ad] {
        if (ad.kind == AdKind::Rewarded) {
            // The reward comes before the hidden event, so a listener knows the result by the time
            // the ad closes.
            Deliver(&SdkCallbacks::rewardedReceivedReward, ad.ad.adUnitId, std::string("coins"), 1, ad.ad);
            Deliver(&SdkCallbacks::rewardedHidden, ad.ad.adUnitId, ad.ad);
        } else {
            Deliver(&SdkCallbacks::interstitialHidden, ad.ad.adUnitId, ad.ad);
        }
    });
}

// Ends the ad early: a rewarded ad sends its hidden event without the reward that FinishPlaying
// would send first.
void MediationSdk::ClosePlaying() {
    std::lock_guard lock(mutex_);
    if (!playing_) return;
    const PlayingAd ad = *std::exchange(playing_, std::nullopt);
    Post([this, ad] {
        if (ad.kind == AdKind::Rewarded)
            Deliver(&SdkCallbacks::rewardedHidden, ad.ad.adUnitId, ad.ad);
        else
            Deliver(&SdkCallbacks::interstitialHidden, ad.ad.adUnitId, ad.ad);
    });
}

std::int32_t MediationSdk::HeldLoads() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::int32_t>(held_.size());
}

void MediationSdk::ReleaseHeldLoads() {
    std::lock_guard lock(mutex_);
    // Takes the whole list out and leaves held_ empty. The loads go straight to settling with
    // their stored scripts, where the held flag is not tested again.
    for (const HeldLoad& load : std::exchange(held_, {})) {
        if (load.kind == AdKind::Rewarded)
            SettleRewarded(load.adUnitId, load.script);
        else
            SettleInterstitial(load.adUnitId, load.script);
    }
}

// Queues an event of the caller's choice behind those already posted, without touching the ready
// or playing ads. The function runs once for each live listener.
void MediationSdk::RaiseLate(std::function<void(SdkCallbacks&)> call) {
    Post([this, call = std::move(call)] {
        std::lock_guard lock(listeners_->mutex);
        const auto entries = listeners_->entries;
        for (const auto& entry : entries)
            if (entry->live) call(entry->callbacks);
    });
}

void MediationSdk::CreateBanner(const std::string& adUnitId) {
    {
        std::lock_guard lock(mutex_);
        // A unit that already has a banner keeps its shown or hidden state. The lock ends with
        // this block because LoadBanner takes it itself.
        bannersShown_.try_emplace(adUnitId, false);
    }
    LoadBanner(adUnitId);
}

// Settles at once even when the script is marked held, and records no ready ad; a banner's
// visibility is tracked apart from its loads.
void MediationSdk::LoadBanner(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    ++loadsStarted_;
    const UnitFillScript script = ScriptFor(adUnitId);
    if (!script.fills) {
        Post([this, adUnitId] {
            Deliver(&SdkCallbacks::bannerLoadFailed, adUnitId, SdkError{204, "No Fill", 0, ""});
        });
        return;
    }
    ++creativeCounter_;
    SdkAdInfo ad = AdFor(adUnitId, "BANNER", script.revenue);
    Post([this, adUnitId, ad] { Deliver(&SdkCallbacks::bannerLoaded, adUnitId, ad); });
}

void MediationSdk::ShowBanner(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    // Adds the unit if it is not there yet, so showing before CreateBanner works: creating it
    // afterwards keeps the true stored here.
    bannersShown_[adUnitId] = true;
}

void MediationSdk::HideBanner(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    bannersShown_[adUnitId] = false;
}

void MediationSdk::DestroyBanner(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    bannersShown_.erase(adUnitId);
}

bool MediationSdk::IsBannerShown(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    // Looked up with find, as a query must not add the unit; one that was never created or was
    // destroyed reads as not shown.
    auto found = bannersShown_.find(adUnitId);
    return found != bannersShown_.end() && found->second;
}

} // namespace Sdk::AdsMediation
