/*
 * Wraps each ad unit id in an object that can be loaded and shown, in rewarded, interstitial and
 * banner forms. The rewarded and interstitial units keep their settings, load flag and last ad
 * info in a common base, but ask the mediation adapter whether an ad is ready. The banner unit
 * keeps its own flags and answers from them alone. A factory builds the units, giving full screen
 * ones a tracker that can refuse requests. Callers work through the interfaces, so a unit's state
 * is read through its getters.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "economy/ads/mediation/MediationCore.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::AdsMediation {

// The settings a full screen unit is built from. Banners are created from an id alone and use none
// of this. Left at its defaults, a record has order 0, zero timings and is not standard.
struct AdUnitDTO {
    AdUnitDTO() = default;
    AdUnitDTO(std::string adUnitId, std::int32_t orderIndex);
    AdUnitDTO(const AdUnitConfigData& data, std::int32_t orderIndex);
    AdUnitDTO(const StandardAdUnitIdData& data, std::int32_t orderIndex);

    // Optional here, while the unit's own name_ is a plain string, so absence has to be settled
    // when the unit is built.
    std::optional<std::string> Name;
    std::string AdUnitID;
    std::int32_t Timeout = 0;
    // An absent list and an empty list are different values here, so code that reads it has to
    // handle both.
    std::optional<std::vector<std::int32_t>> FailedToLoadDelays;
    std::int32_t NoFillCooldown = 0;
    std::int32_t Delay = 0;
    bool IsStandard = false;
    std::int32_t OrderIndex = 0;
};

class IAdUnit {
public:
    virtual ~IAdUnit() = default;
    virtual std::string Name() const = 0;
    virtual std::string AdUnitId() const = 0;
    virtual double Revenue() const = 0;
    virtual bool IsLoading() const = 0;
    virtual bool IsReady() = 0;
    virtual std::int32_t OrderIndex() const = 0;
    virtual std::int32_t Timeout() const = 0;
    virtual std::int32_t Delay() const = 0;
    virtual bool IsStandard() const = 0;
    // Returns nothing, so the outcome is seen afterwards through IsLoading, IsReady and the ad
    // info.
    virtual void Request() = 0;
    virtual AdInfo GetAdInfo() const = 0;
    virtual bool IsAllowedToRequest() = 0;
    virtual void Reset() = 0;
};

using AdStarted = std::function<void(const AdInfo&)>;
using AdCompleted = std::function<void(const AdInfo&, bool)>;

// The virtual base matters: RewardedVideoAdUnit inherits IAdUnit both from here and from
// FullScreenAdUnit. With one shared base, the getters overridden in FullScreenAdUnit also satisfy
// this interface. Without it there would be two IAdUnit parts, and this one would stay abstract.
class IRewardedVideoAdUnit : public virtual IAdUnit {
public:
    virtual Engine::Signal<>& OnVideoAvailable() = 0;
    virtual void ForceShow(const std::optional<std::string>& placementName) = 0;
    // Takes its arguments by value so that the routine can own them for as long as it runs, past
    // the end of the caller's expression.
    virtual Fibers::Routine Show(std::optional<std::string> placementName, AdStarted videoStarted,
                                 AdCompleted videoCompleted) = 0;
};

class IInterstitialAdUnit : public virtual IAdUnit {
public:
    virtual void ForceShow(const std::optional<std::string>& placementName) = 0;
    virtual Fibers::Routine Show(std::optional<std::string> placementName, AdStarted started,
                                 AdCompleted completed) = 0;
};

// Banners take no placement and have no routine to wait on: Show and Hide return at once and
// report through a callback.
class IBannerAdUnit : public virtual IAdUnit {
public:
    virtual bool IsActive() const = 0;
    virtual bool CanShowBannersThisSession() const = 0;
    virtual void Show(std::function<void(const AdInfo&)> displayed) = 0;
    virtual void Hide(std::function<void(const AdInfo&)> hidden) = 0;
    virtual void Destroy() = 0;
};

// What rewarded and interstitial units share: the unit's own id filter, loads, no-fill tracking.
class FullScreenAdUnit : public virtual IAdUnit {
public:
    std::string Name() const override { return name_; }
    std::string AdUnitId() const override { return adUnitId_; }
    // A unit with no ad info counts as worth 0, so it cannot outrank one with a positive revenue.
    double Revenue() const override { return adInfo_ ? adInfo_->Revenue : 0; }
    bool IsLoading() const override { return isLoading_; }
    std::int32_t OrderIndex() const override { return orderIndex_; }
    std::int32_t Timeout() const override { return timeout_; }
    std::int32_t Delay() const override { return delay_; }
    bool IsStandard() const override { return isStandard_; }
    // Returns a default AdInfo when none is held, so a caller cannot tell from the result alone
    // that there was no ad.
    AdInfo GetAdInfo() const override { return adInfo_ ? *adInfo_ : AdInfo(); }
    bool IsAllowedToRequest() override {
        // A unit without a tracker is never held back. With one, the decision also depends on the
        // current state; IsReady is virtual here, so it reaches the adapter through the derived
        // class.
        return !tracker_ || tracker_->IsAllowedToRequest(IsReady(), IsLoading());
    }

    // A show that outlasts this much real time is taken as lost: it completes as not shown.
    static constexpr double MaxShowSeconds = 600;

protected:
    FullScreenAdUnit(const AdUnitDTO& dto, std::shared_ptr<IAdMediationAdapter> adapter,
                     std::shared_ptr<IAdTimeTracker> tracker);
    // An absent id matches no unit, so an event that carries none is taken as somebody else's.
    bool IsMine(const std::optional<std::string>& id) const { return id && *id == adUnitId_; }
    void OnLoaded(const AdLoadInfo& info);
    void OnLoadError(const ErrorInfo& error);

    std::string name_, adUnitId_;
    std::int32_t timeout_ = 0, delay_ = 0, orderIndex_ = 0;
    bool isStandard_ = false;
    bool isLoading_ = false;
    // Empty means no ad is known; Revenue and GetAdInfo then fall back to 0 and a blank record.
    std::optional<AdInfo> adInfo_;
    bool shown_ = false;
    bool playing_ = false;
    std::shared_ptr<IAdMediationAdapter> adapter_;
    std::shared_ptr<IAdTimeTracker> tracker_;
    std::vector<Engine::Subscription> subscriptions_;
};

class RewardedVideoAdUnit final : public FullScreenAdUnit, public IRewardedVideoAdUnit {
public:
    RewardedVideoAdUnit(const AdUnitDTO& dto, std::shared_ptr<IAdMediationAdapter> adapter,
                        std::shared_ptr<IAdMediationRewardedVideoEvents> events,
                        std::shared_ptr<IAdTimeTracker> tracker);

    // Asked from the adapter on each call and not cached, so two calls in a row may differ without
    // any change in this object.
    bool IsReady() override { return adapter_->IsVideoReady(adUnitId_); }
    void Request() override;
    void Reset() override;
    Engine::Signal<>& OnVideoAvailable() override { return videoAvailable_; }
    // Goes straight to the adapter: no readiness check, no callbacks, and playing_ is not touched,
    // so IsPlaying does not reflect a show started this way.
    void ForceShow(const std::optional<std::string>& placementName) override {
        adapter_->ShowRewardedVideo(adUnitId_, placementName);
    }
    Fibers::Routine Show(std::optional<std::string> placementName, AdStarted videoStarted,
                         AdCompleted videoCompleted) override;

    bool IsPlaying() const { return playing_; }

private:
    bool rewarded_ = false;
    Engine::Signal<> videoAvailable_;
    std::shared_ptr<IAdMediationRewardedVideoEvents> events_;
};

class InterstitialAdUnit final : public FullScreenAdUnit, public IInterstitialAdUnit {
public:
    InterstitialAdUnit(const AdUnitDTO& dto, std::shared_ptr<IAdMediationAdapter> adapter,
                       std::shared_ptr<IAdMediationInterstitialEvents> events,
                       std::shared_ptr<IAdTimeTracker> tracker);

    bool IsReady() override { return adapter_->IsInterstitialReady(adUnitId_); }
    void Request() override;
    void Reset() override;
    // As with the rewarded unit, this skips the routine and leaves playing_ alone.
    void ForceShow(const std::optional<std::string>& placementName) override {
        adapter_->ShowInterstitial(adUnitId_, placementName);
    }
    Fibers::Routine Show(std::optional<std::string> placementName, AdStarted started,
                         AdCompleted completed) override;

    bool IsPlaying() const { return playing_; }

private:
    std::shared_ptr<IAdMediationInterstitialEvents> events_;
};

// Implements IAdUnit by itself instead of through FullScreenAdUnit. It has no place in a sequence,
// so order, timeout and delay are fixed at 0.
class BannerAdUnit final : public IBannerAdUnit {
public:
    BannerAdUnit(std::string adUnitId, std::shared_ptr<IAdMediationAdapter> adapter,
                 std::shared_ptr<IAdMediationBannerEvents> events,
                 std::shared_ptr<IAdMediationDataGetter> data);

    std::string Name() const override { return adUnitId_; }
    std::string AdUnitId() const override { return adUnitId_; }
    double Revenue() const override { return revenue_; }
    bool IsLoading() const override { return isLoading_; }
    // All three flags must agree. Once canShowThisSession_ is false the banner is not ready, even
    // with a loaded ad.
    bool IsReady() override { return !isLoading_ && isReadyToShow_ && canShowThisSession_; }
    std::int32_t OrderIndex() const override { return 0; }
    std::int32_t Timeout() const override { return 0; }
    std::int32_t Delay() const override { return 0; }
    bool IsStandard() const override { return false; }
    void Request() override;
    AdInfo GetAdInfo() const override { return adInfo_ ? *adInfo_ : AdInfo(); }
    // Banners have no tracker, so nothing here limits how often they are requested.
    bool IsAllowedToRequest() override { return true; }
    // Keeps all state; a banner is taken down through Hide or Destroy instead.
    void Reset() override {}
    bool IsActive() const override { return isActive_; }
    bool CanShowBannersThisSession() const override { return canShowThisSession_; }
    void Show(std::function<void(const AdInfo&)> displayed) override;
    void Hide(std::function<void(const AdInfo&)> hidden) override;
    void Destroy() override;
    // Not part of IBannerAdUnit, so it can be called only on the concrete type. The placement is
    // ignored and isActive_ stays as it was.
    void ForceShow(const std::optional<std::string>&) { adapter_->ShowBanner(adUnitId_); }

private:
    std::string adUnitId_;
    double revenue_ = 0;
    bool isLoading_ = false, isReadyToShow_ = false, isActive_ = false, canShowThisSession_ = true;
    std::int32_t retries_ = 0;
    std::optional<AdInfo> adInfo_;
    std::shared_ptr<IAdMediationAdapter> adapter_;
    std::shared_ptr<IAdMediationDataGetter> data_;
    std::vector<Engine::Subscription> subscriptions_;
};

class IAdUnitFactory {
public:
    virtual ~IAdUnitFactory() = default;
    virtual std::shared_ptr<IRewardedVideoAdUnit> CreateRewarded(const AdUnitDTO& dto) = 0;
    virtual std::shared_ptr<IInterstitialAdUnit> CreateInterstitial(const AdUnitDTO& dto) = 0;
    virtual std::shared_ptr<IBannerAdUnit> CreateBanner(const std::string& adUnitId) = 0;
};

class AdUnitFactory final : public IAdUnitFactory {
public:
    AdUnitFactory(std::shared_ptr<IAdMediationEventsFacade> events,
                  std::shared_ptr<IAdMediationAdapterRegistry> adapters,
                  std::shared_ptr<IAdMediationDataGetter> data,
                  std::shared_ptr<TimeTracking::ITimeTracker> timers,
                  std::shared_ptr<NoFillCountDailyResetter> resetter);

    std::shared_ptr<IRewardedVideoAdUnit> CreateRewarded(const AdUnitDTO& dto) override;
    std::shared_ptr<IInterstitialAdUnit> CreateInterstitial(const AdUnitDTO& dto) override;
    std::shared_ptr<IBannerAdUnit> CreateBanner(const std::string& adUnitId) override;

private:
    // A unit accepts a null tracker and reads it as having no limit.
    std::shared_ptr<IAdTimeTracker> Tracker(const AdUnitDTO& dto);
    std::shared_ptr<IAdMediationEventsFacade> events_;
    std::shared_ptr<IAdMediationAdapterRegistry> adapters_;
    std::shared_ptr<IAdMediationDataGetter> data_;
    std::shared_ptr<TimeTracking::ITimeTracker> timers_;
    std::shared_ptr<NoFillCountDailyResetter> resetter_;
};

} // namespace KorvaneModules::AdsMediation
