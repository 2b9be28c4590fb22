#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Sdk::AdsMediation {

// What the SDK says about one ad.
struct SdkAdInfo {
    std::string adUnitId;
    std::string format;
    double revenue = 0;
    std::string revenuePrecision;
    std::string creativeId;
    std::string networkName;
    std::string placement;
    std::string dspName;
    std::int64_t latencyMillis = 0;
};

struct SdkError {
    std::int32_t code = 0;
    std::string message;
    std::int32_t mediatedNetworkErrorCode = 0;
    std::string mediatedNetworkErrorMessage;
};

struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
};

// How loads of one ad unit id end: filled with a revenue, or no fill.
struct UnitFillScript {
    bool fills = false;
    double revenue = 0.01;
    // A held load (rewarded or interstitial) stays loading until `ReleaseHeldLoads`: a slow network.
    bool held = false;
};

// The callbacks of the SDK, one list per callback; each list is called in subscription order.
struct SdkCallbacks {
    std::vector<std::function<void(SdkConfiguration)>> initialized;
    std::vector<std::function<void(std::string, SdkAdInfo)>> interstitialClicked, interstitialHidden,
        interstitialDisplayed, interstitialLoaded, interstitialRevenuePaid;
    std::vector<std::function<void(std::string, SdkError)>> interstitialLoadFailed;
    std::vector<std::function<void(std::string, SdkError, SdkAdInfo)>> interstitialDisplayFailed;
    std::vector<std::function<void(std::string, SdkAdInfo)>> rewardedClicked, rewardedLoaded, rewardedHidden,
        rewardedDisplayed, rewardedRevenuePaid;
    std::vector<std::function<void(std::string, SdkError)>> rewardedLoadFailed;
    std::vector<std::function<void(std::string, SdkError, SdkAdInfo)>> rewardedDisplayFailed;
    std::vector<std::function<void(std::string, std::string, std::int32_t, SdkAdInfo)>>
        rewardedReceivedReward;
    std::vector<std::function<void(std::string, SdkAdInfo)>> bannerLoaded, bannerClicked, bannerCollapsed,
        bannerExpanded, bannerRevenuePaid;
    std::vector<std::function<void(std::string, SdkError)>> bannerLoadFailed;
};

class MediationSdk;

// One subscriber's callbacks on the SDK, held for as long as the subscriber lives. Resetting or
// destroying it waits for a delivery in progress on the SDK's thread, so once it is gone no
// callback of its runs again; it may outlive the SDK.
class SdkListener {
public:
    SdkListener() = default;
    SdkListener(SdkListener&& other) noexcept = default;
    SdkListener& operator=(SdkListener&& other) noexcept;
    SdkListener(const SdkListener&) = delete;
    SdkListener& operator=(const SdkListener&) = delete;
    ~SdkListener() { Reset(); }
    void Reset();

    struct Entry;
    struct Table;

private:
    friend class MediationSdk;
    std::weak_ptr<Table> table_;
    std::shared_ptr<Entry> entry_;
};

// The ad mediation SDK on this desktop: nothing reaches a network. Loads fill as scripted per ad
// unit id (never by default), a shown full-screen ad plays until the player (or a test) closes it
// or watches it to the end, and every callback is delivered on the SDK's own thread, in order.
class MediationSdk {
public:
    enum class AdKind { Rewarded, Interstitial };
    struct PlayingAd {
        AdKind kind = AdKind::Rewarded;
        SdkAdInfo ad;
    };

    MediationSdk();
    ~MediationSdk();
    MediationSdk(const MediationSdk&) = delete;
    MediationSdk& operator=(const MediationSdk&) = delete;

    // Subscribers are called in the order they listened; what listens after Initialize misses
    // the callbacks already delivered.
    [[nodiscard]] SdkListener Listen(SdkCallbacks callbacks);

    void SetHasUserConsent(bool consent) { hasConsent_ = consent; }
    void SetDoNotSell(bool doNotSell) { doNotSell_ = doNotSell; }
    void SetUserId(std::string userId) { userId_ = std::move(userId); }
    void SetMuted(bool muted) { muted_ = muted; }
    void SetInvokeEventsOnMainThread(bool onMainThread) { eventsOnMainThread_ = onMainThread; }
    void InitializeSdk();
    bool IsInitialized() const;
    bool HasUserConsent() const { return hasConsent_; }
    bool IsMuted() const { return muted_; }
    const std::string& UserId() const { return userId_; }

    // Scripts: an id without its own script uses the default one.
    void SetDefaultFill(UnitFillScript script);
    void SetFill(const std::string& adUnitId, UnitFillScript script);

    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement);
    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement);

    void CreateBanner(const std::string& adUnitId);
    void LoadBanner(const std::string& adUnitId);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);
    bool IsBannerShown(const std::string& adUnitId) const;

    void ShowMediationDebugger() { ++debuggerOpens_; }
    void ShowCreativeDebugger() { ++debuggerOpens_; }
    std::int32_t DebuggerOpens() const { return debuggerOpens_; }

    // The full-screen ad on screen, if any.
    std::optional<PlayingAd> Playing() const;
    // The player watched it to the end: a rewarded ad grants its reward, then it closes.
    void FinishPlaying();
    // The player closed it early: no reward.
    void ClosePlaying();

    // Ends every held load as its script says, oldest first.
    void ReleaseHeldLoads();
    std::int32_t HeldLoads() const;

    // Raises a callback out of turn, as a real SDK may do late or twice (for tests).
    void RaiseLate(std::function<void(SdkCallbacks&)> call);

    // Blocks until every callback queued so far has been delivered.
    void WaitForCallbacks();

    // Runs on the SDK's thread before each delivery: a test holds it there to stand for a slow
    // device.
    void SetBeforeDeliveryForTests(std::function<void()> hook);

    std::int32_t LoadsStarted() const;

private:
    void Post(std::function<void()> call);
    // Calls `list` of every live listener, on the SDK's thread.
    template <class List, class... Args> void Deliver(List SdkCallbacks::*list, const Args&... args);
    void Run();
    UnitFillScript ScriptFor(const std::string& adUnitId) const;
    // Both under the lock.
    void SettleRewarded(const std::string& adUnitId, const UnitFillScript& script);
    void SettleInterstitial(const std::string& adUnitId, const UnitFillScript& script);
    struct HeldLoad {
        AdKind kind;
        std::string adUnitId;
        UnitFillScript script;
    };
    SdkAdInfo AdFor(const std::string& adUnitId, const std::string& format, double revenue) const;

    std::shared_ptr<SdkListener::Table> listeners_;
    std::function<void()> beforeDelivery_;
    bool hasConsent_ = false, doNotSell_ = false, muted_ = false, eventsOnMainThread_ = true;
    std::string userId_;
    std::int32_t debuggerOpens_ = 0;

    mutable std::mutex mutex_;
    bool initialized_ = false;
    UnitFillScript defaultFill_;
    std::map<std::string, UnitFillScript> fills_;
    std::map<std::string, SdkAdInfo> readyRewarded_, readyInterstitials_;
    std::map<std::string, bool> bannersShown_;
    std::optional<PlayingAd> playing_;
    std::vector<HeldLoad> held_;
    std::int32_t loadsStarted_ = 0;
    std::int32_t creativeCounter_ = 0;

    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace Sdk::AdsMediation
