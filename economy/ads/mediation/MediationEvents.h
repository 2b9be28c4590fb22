/*
 * Carries ad callbacks from a mediation package to the game as typed records sent through
 * multicast events. Events are grouped into sets by ad format, and a facade bundles the sets of
 * one package. The composite is a facade too: it forwards what registered facades raise into its
 * own sets, so subscribers need not know which package is the source. Events keep no history, so a
 * handler sees only what is raised after it subscribed.
 */
#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The records and event sets through which a mediation package reports the SDK's callbacks.
namespace KorvaneModules::AdsMediation {

// The virtual destructor has two effects on use: the record is no aggregate, so it is filled field
// by field, and it gets no implicit move, so moving one copies its strings.
struct AdInfo {
    virtual ~AdInfo() = default;
    // In these records an unset optional means the value was not supplied, which stays distinct
    // from an empty string.
    std::optional<std::string> MediationName;
    std::optional<std::string> AdFormat;
    // Not optional, so a reader cannot tell an unreported revenue from a true 0; the same holds
    // for `Ecpm`.
    double Revenue = 0;
    std::optional<std::string> RevenuePrecision;
    std::optional<std::string> UniqueIdentifier;
    std::optional<std::string> AdUnitIdentifier;
    std::optional<std::string> NetworkName;
    std::optional<std::string> CreativeId;
    double Ecpm = 0;
    std::optional<std::string> Placement;
    std::optional<std::string> Country;
    std::optional<std::string> DspName;
    std::optional<std::string> InstanceId;
    std::optional<std::string> InstanceName;
    std::optional<std::string> Ab;
    std::optional<std::string> SegmentName;
    std::optional<std::string> SubNetworkName;
};

// Passing this to a MediationEvent<AdInfo> compiles, but handlers are called with an AdInfo by
// value, so the load fields are sliced off. The Loaded events are therefore typed with AdLoadInfo.
struct AdLoadInfo : AdInfo {
    double LoadTimeMs = 0;
    // Separate from the inherited `Ecpm` and optional, so here absent and 0 can be told apart.
    std::optional<double> LoadEcpm;
    std::optional<std::string> LifecycleId;
    std::optional<std::string> Instances;
};

struct AdRequestInfo {
    std::optional<std::string> MediationName;
    std::optional<std::string> AdFormat;
    std::optional<std::string> AdUnitIdentifier;
};

struct ErrorInfo {
    std::optional<std::string> AdUnitIdentifier;
    std::optional<std::string> MediationName;
    std::int32_t Code = 0;
    std::optional<std::string> Message;
    // The network's own error stands beside `Code` and is optional, so "no network code" is not
    // confused with code 0.
    std::optional<std::int32_t> MediatedNetworkErrorCode;
    std::optional<std::string> MediatedNetworkErrorMessage;
};

struct SDKInfo {
    std::optional<std::string> MediationName;
    bool IsInitialized = false;
};

// A multicast event that may be subscribed to and raised from any thread: a raise calls the
// handlers of one snapshot of the list, taken under the lock.
template <class... Args> class MediationEvent {
public:
    // Keep the returned Subscription, as it holds the only means of removing the handler.
    // Subscribing the same function twice makes two entries, each called on a raise and each
    // removed by its own subscription.
    [[nodiscard]] Engine::Subscription Subscribe(std::function<void(Args...)> handler) {
        // std::function objects cannot be compared with each other, so each handler sits in a
        // shared entry whose address serves as its identity for removal.
        auto entry = std::make_shared<Entry>(Entry{std::move(handler)});
        {
            std::lock_guard lock(state_->mutex);
            state_->entries.push_back(entry);
        }
        // A weak reference lets a subscription outlive the event: once the state is gone,
        // unsubscribing does nothing. A strong one would keep the whole handler list alive.
        std::weak_ptr<State> weak = state_;
        // The closure also holds the entry, so erasing it from the list does not destroy the
        // handler while the mutex is locked.
        return Engine::Subscription([weak, entry] {
            if (auto state = weak.lock()) {
                // The lock is declared inside the scope of `state`, so the mutex is released
                // before the last reference to its owner can go.
                std::lock_guard lock(state->mutex);
                std::erase(state->entries, entry);
            }
        });
    }
    // Handlers run one after another on the raising thread, in order of subscription, each with
    // its own copy of the arguments. An exception from one leaves the later ones uncalled.
    void Raise(const Args&... args) const {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(state_->mutex);
            // If A and B are subscribed and A adds C while running, this raise still calls only A
            // and B; C is first called on the next one. Likewise, a handler removed after this
            // copy is still called by this raise, so what it captures must stay valid that long.
            snapshot = state_->entries;
        }
        // The mutex is already released here. It is not recursive, so a handler that subscribes,
        // unsubscribes or raises the same event would otherwise lock it twice.
        for (const auto& entry : snapshot)
            entry->handler(args...);
    }

private:
    struct Entry {
        std::function<void(Args...)> handler;
    };
    struct State {
        std::mutex mutex;
        std::vector<std::shared_ptr<Entry>> entries;
    };
    // Copies of an event share this state, so a handler added through one copy is also called when
    // another is raised. The shared pointer is also what gives subscriptions something to watch
    // weakly.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The set interfaces return non-const references to live events, so the same accessor serves both
// to subscribe and to raise. A reference is valid only while its set exists.
class IAdMediationSDKEvents {
public:
    virtual ~IAdMediationSDKEvents() = default;
    virtual MediationEvent<SDKInfo>& SDKInitialized() = 0;
};

class IAdMediationInterstitialEvents {
public:
    virtual ~IAdMediationInterstitialEvents() = default;
    virtual MediationEvent<AdInfo>& Clicked() = 0;
    virtual MediationEvent<AdInfo>& Closed() = 0;
    virtual MediationEvent<AdInfo>& Opened() = 0;
    virtual MediationEvent<AdLoadInfo>& Loaded() = 0;
    // A failed show passes both the error and the ad concerned, while `LoadError` has only the
    // error, whose `AdUnitIdentifier` can name the unit.
    virtual MediationEvent<ErrorInfo, AdInfo>& OpenError() = 0;
    virtual MediationEvent<ErrorInfo>& LoadError() = 0;
};

class IAdMediationRewardedVideoEvents {
public:
    virtual ~IAdMediationRewardedVideoEvents() = default;
    // The reward is an event of its own, so code that grants it should listen here and not infer
    // it from `Closed`.
    virtual MediationEvent<AdInfo>& Rewarded() = 0;
    virtual MediationEvent<AdInfo>& Clicked() = 0;
    virtual MediationEvent<AdInfo>& Closed() = 0;
    virtual MediationEvent<AdInfo>& Opened() = 0;
    virtual MediationEvent<AdLoadInfo>& Loaded() = 0;
    virtual MediationEvent<ErrorInfo, AdInfo>& OpenError() = 0;
    virtual MediationEvent<ErrorInfo>& LoadError() = 0;
};

// Banners are reported as displayed and hidden in place of opened and closed, and there is no
// event for a failed show.
class IAdMediationBannerEvents {
public:
    virtual ~IAdMediationBannerEvents() = default;
    virtual MediationEvent<AdInfo>& Clicked() = 0;
    virtual MediationEvent<AdInfo>& Hidden() = 0;
    virtual MediationEvent<AdInfo>& Displayed() = 0;
    virtual MediationEvent<AdLoadInfo>& Loaded() = 0;
    virtual MediationEvent<ErrorInfo>& LoadError() = 0;
};

class IAdMediationRevenueEvents {
public:
    virtual ~IAdMediationRevenueEvents() = default;
    virtual MediationEvent<AdInfo>& ImpressionRevenue() = 0;
};

// Plain holders of the events, for translators and composites alike.
class SdkEventSet : public IAdMediationSDKEvents {
public:
    MediationEvent<SDKInfo>& SDKInitialized() override { return sdkInitialized_; }

private:
    MediationEvent<SDKInfo> sdkInitialized_;
};

// The events are held by value, so the returned references last as long as the set, and handlers
// can subscribe as soon as it is built.
class InterstitialEventSet : public IAdMediationInterstitialEvents {
public:
    MediationEvent<AdInfo>& Clicked() override { return clicked_; }
    MediationEvent<AdInfo>& Closed() override { return closed_; }
    MediationEvent<AdInfo>& Opened() override { return opened_; }
    MediationEvent<AdLoadInfo>& Loaded() override { return loaded_; }
    MediationEvent<ErrorInfo, AdInfo>& OpenError() override { return openError_; }
    MediationEvent<ErrorInfo>& LoadError() override { return loadError_; }

private:
    MediationEvent<AdInfo> clicked_, closed_, opened_;
    MediationEvent<AdLoadInfo> loaded_;
    MediationEvent<ErrorInfo, AdInfo> openError_;
    MediationEvent<ErrorInfo> loadError_;
};

class RewardedVideoEventSet : public IAdMediationRewardedVideoEvents {
public:
    MediationEvent<AdInfo>& Rewarded() override { return rewarded_; }
    MediationEvent<AdInfo>& Clicked() override { return clicked_; }
    MediationEvent<AdInfo>& Closed() override { return closed_; }
    MediationEvent<AdInfo>& Opened() override { return opened_; }
    MediationEvent<AdLoadInfo>& Loaded() override { return loaded_; }
    MediationEvent<ErrorInfo, AdInfo>& OpenError() override { return openError_; }
    MediationEvent<ErrorInfo>& LoadError() override { return loadError_; }

private:
    MediationEvent<AdInfo> rewarded_, clicked_, closed_, opened_;
    MediationEvent<AdLoadInfo> loaded_;
    MediationEvent<ErrorInfo, AdInfo> openError_;
    MediationEvent<ErrorInfo> loadError_;
};

class BannerEventSet : public IAdMediationBannerEvents {
public:
    MediationEvent<AdInfo>& Clicked() override { return clicked_; }
    MediationEvent<AdInfo>& Hidden() override { return hidden_; }
    MediationEvent<AdInfo>& Displayed() override { return displayed_; }
    MediationEvent<AdLoadInfo>& Loaded() override { return loaded_; }
    MediationEvent<ErrorInfo>& LoadError() override { return loadError_; }

private:
    MediationEvent<AdInfo> clicked_, hidden_, displayed_;
    MediationEvent<AdLoadInfo> loaded_;
    MediationEvent<ErrorInfo> loadError_;
};

class RevenueEventSet : public IAdMediationRevenueEvents {
public:
    MediationEvent<AdInfo>& ImpressionRevenue() override { return impressionRevenue_; }

private:
    MediationEvent<AdInfo> impressionRevenue_;
};

// SDK, interstitial, rewarded and banner events each come as a pair, a "NotInMainThread" set and a
// plain one; revenue has a single set, which makes 2 × 4 + 1 = 9. A handler must be subscribed to
// the set whose thread suits it.
class IAdMediationEventsFacade {
public:
    virtual ~IAdMediationEventsFacade() = default;
    virtual std::shared_ptr<IAdMediationSDKEvents> SDKNotInMainThreadSDKEvents() = 0;
    virtual std::shared_ptr<IAdMediationSDKEvents> SDKEvents() = 0;
    virtual std::shared_ptr<IAdMediationInterstitialEvents> InterstitialNotInMainThreadEvents() = 0;
    virtual std::shared_ptr<IAdMediationInterstitialEvents> InterstitialEvents() = 0;
    virtual std::shared_ptr<IAdMediationRewardedVideoEvents> RewardedVideoNotInMainThreadEvents() = 0;
    virtual std::shared_ptr<IAdMediationRewardedVideoEvents> RewardedVideoEvents() = 0;
    virtual std::shared_ptr<IAdMediationBannerEvents> BannerNotInMainThreadEvents() = 0;
    virtual std::shared_ptr<IAdMediationBannerEvents> BannerEvents() = 0;
    virtual std::shared_ptr<IAdMediationRevenueEvents> RevenueEvents() = 0;
};

// The nine sets a mediation package fills.
class AdMediationEventsFacade final : public IAdMediationEventsFacade {
public:
    // These pointers start out null and the getters return them as they are, so the package has to
    // fill them before it hands the facade to code that uses the sets. They have interface types,
    // so any implementation of a set fits.
    std::shared_ptr<IAdMediationSDKEvents> sdkNotInMainThread, sdk;
    std::shared_ptr<IAdMediationInterstitialEvents> interstitialNotInMainThread, interstitial;
    std::shared_ptr<IAdMediationRewardedVideoEvents> rewardedNotInMainThread, rewarded;
    std::shared_ptr<IAdMediationBannerEvents> bannerNotInMainThread, banner;
    std::shared_ptr<IAdMediationRevenueEvents> revenue;

    std::shared_ptr<IAdMediationSDKEvents> SDKNotInMainThreadSDKEvents() override {
        return sdkNotInMainThread;
    }
    std::shared_ptr<IAdMediationSDKEvents> SDKEvents() override { return sdk; }
    std::shared_ptr<IAdMediationInterstitialEvents> InterstitialNotInMainThreadEvents() override {
        return interstitialNotInMainThread;
    }
    std::shared_ptr<IAdMediationInterstitialEvents> InterstitialEvents() override { return interstitial; }
    std::shared_ptr<IAdMediationRewardedVideoEvents> RewardedVideoNotInMainThreadEvents() override {
        return rewardedNotInMainThread;
    }
    std::shared_ptr<IAdMediationRewardedVideoEvents> RewardedVideoEvents() override { return rewarded; }
    std::shared_ptr<IAdMediationBannerEvents> BannerNotInMainThreadEvents() override {
        return bannerNotInMainThread;
    }
    std::shared_ptr<IAdMediationBannerEvents> BannerEvents() override { return banner; }
    std::shared_ptr<IAdMediationRevenueEvents> RevenueEvents() override { return revenue; }
};

// Kept apart from the facade interface, so code that adds a source need not see the events, and
// subscribers cannot add sources.
class IAdMediationEventsFacadeRegistry {
public:
    virtual ~IAdMediationEventsFacadeRegistry() = default;
    virtual void Register(const std::shared_ptr<IAdMediationEventsFacade>& facade) = 0;
};

// What every subscriber in the game listens to: each registered facade's sets feed the composite
// set of the same name, on the thread the source raised on. Sources are never removed.
class AdMediationEventsFacadeComposite final : public IAdMediationEventsFacade,
                                               public IAdMediationEventsFacadeRegistry {
public:
    // Sources can be added after subscribers have taken their sets, because those sets belong to
    // the composite and not to the source. What a source raised before it was registered is not
    // replayed.
    void Register(const std::shared_ptr<IAdMediationEventsFacade>& facade) override;

    std::shared_ptr<IAdMediationSDKEvents> SDKNotInMainThreadSDKEvents() override {
        return sdkNotInMainThread_;
    }
    std::shared_ptr<IAdMediationSDKEvents> SDKEvents() override { return sdk_; }
    std::shared_ptr<IAdMediationInterstitialEvents> InterstitialNotInMainThreadEvents() override {
        return interstitialNotInMainThread_;
    }
    std::shared_ptr<IAdMediationInterstitialEvents> InterstitialEvents() override { return interstitial_; }
    std::shared_ptr<IAdMediationRewardedVideoEvents> RewardedVideoNotInMainThreadEvents() override {
        return rewardedNotInMainThread_;
    }
    std::shared_ptr<IAdMediationRewardedVideoEvents> RewardedVideoEvents() override { return rewarded_; }
    std::shared_ptr<IAdMediationBannerEvents> BannerNotInMainThreadEvents() override {
        return bannerNotInMainThread_;
    }
    std::shared_ptr<IAdMediationBannerEvents> BannerEvents() override { return banner_; }
    std::shared_ptr<IAdMediationRevenueEvents> RevenueEvents() override { return revenue_; }

private:
    // The composite's sets are created with the object, so its getters return usable sets even
    // before a first source is registered.
    std::shared_ptr<SdkEventSet> sdkNotInMainThread_ = std::make_shared<SdkEventSet>(),
                                 sdk_ = std::make_shared<SdkEventSet>();
    std::shared_ptr<InterstitialEventSet> interstitialNotInMainThread_ =
                                              std::make_shared<InterstitialEventSet>(),
                                          interstitial_ = std::make_shared<InterstitialEventSet>();
    std::shared_ptr<RewardedVideoEventSet> rewardedNotInMainThread_ =
                                               std::make_shared<RewardedVideoEventSet>(),
                                           rewarded_ = std::make_shared<RewardedVideoEventSet>();
    std::shared_ptr<BannerEventSet> bannerNotInMainThread_ = std::make_shared<BannerEventSet>(),
                                    banner_ = std::make_shared<BannerEventSet>();
    std::shared_ptr<RevenueEventSet> revenue_ = std::make_shared<RevenueEventSet>();
    // Holds the subscriptions to the sources' events. Being declared after the sets, they are
    // destroyed before the composite drops its references to the sets they feed.
    std::vector<Engine::Subscription> forwarders_;
    // Strong references keep each source alive with the composite. They are released before
    // `forwarders_`, which is harmless: if that destroys an event, its subscriptions find the
    // state gone and do nothing.
    std::vector<std::shared_ptr<IAdMediationEventsFacade>> sources_;
};

} // namespace KorvaneModules::AdsMediation
