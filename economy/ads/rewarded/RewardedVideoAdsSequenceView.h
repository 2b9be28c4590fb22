/*
 * Declares the view, the controller and the factory behind the ad sequence screen. A view offers a
 * watch and a claim signal, and the controller's `Run` drives the rest: it gets a view for the
 * context, shows it and stays active until the player claims or the sequence is completed. Rewards
 * reach analytics through a separate getter that reduces them to name and amount. The factory
 * keeps the collaborators and gives each caller a new controller, so the state of a run is not
 * shared between controllers.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/ads/rewarded/RewardedVideoAdsControllers.h"
#include "economy/ads/rewarded/TemplateDatabase.h"
#include "foundation/view_framework/IView.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::SharedViewControllers {
class ISharedViewControllersFactory;
}

// The full-screen view where a placement's remaining ads are watched one after another.
namespace KorvaneModules::RewardedVideoAdsViews {

using RewardedVideoAds::IRewardedVideoAdsController;
using RewardedVideoAds::IRewardedVideoAdsSequence;

class IRewardedVideoRewardGetter {
public:
    virtual ~IRewardedVideoRewardGetter() = default;
    // `adRewards` may be null, as when there is no next ad; the implementation below then gives an
    // empty list.
    virtual std::vector<Ads::RewardedVideoReward>
    GetRewards(const RewardedVideoAds::IAdRewards* adRewards) = 0;
};

// Analytics name rewards by their item alone ("Coin").
class RewardedVideoRewardGetter final : public IRewardedVideoRewardGetter {
public:
    std::vector<Ads::RewardedVideoReward> GetRewards(const RewardedVideoAds::IAdRewards* adRewards) override;
};

// What the controller needs from a view. The signals are only requests: the controller decides
// whether to act on them.
class IRewardedVideoAdsSequenceView : public virtual ViewFramework::IView {
public:
    virtual Engine::Signal<>& WatchAd() = 0;
    virtual Engine::Signal<>& Claim() = 0;
    virtual bool SupportsContext(const std::string& context) const = 0;
    // Called once per run, after the view is shown, and only if the controller has a sequence.
    virtual void InitializeVisualsForSequence(IRewardedVideoAdsSequence& sequence) = 0;
    // Run after a completed video that leaves more to watch. Watching and claiming stay blocked
    // until it finishes.
    virtual Fibers::Routine UpdateVisualsForSequence(std::shared_ptr<IRewardedVideoAdsSequence> sequence) = 0;
    virtual void DisableWatchingAds() = 0;
    virtual void VisualizeWaitingForAd() = 0;
    virtual void StopWaitingForAd() = 0;
};

// The base of the sequence view templates.
class BaseRewardedVideoVideoAdsSequenceView : public Engine::ScriptBehaviour,
                                              public IRewardedVideoAdsSequenceView {
public:
    // Template settings.
    std::vector<std::string> supportedAdContext;
    // Optional: without it the waiting state still blocks clicks, but nothing is switched on or
    // off.
    Engine::Ref<Engine::GameObject> waitingForAdPivot;

    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
    Engine::Signal<>& WatchAd() override { return watchAd_; }
    Engine::Signal<>& Claim() override { return claim_; }
    bool SupportsContext(const std::string& context) const override;
    // Works one way: no method of this class turns watching on again.
    void DisableWatchingAds() override { canWatchAds_ = false; }
    void VisualizeWaitingForAd() override;
    void StopWaitingForAd() override;

    // Bound to the buttons.
    void WatchAdClickRegistered();
    void ClaimClickRegistered();

    bool IsWaitingForAd() const { return waitingForAd_; }

private:
    Engine::Signal<> watchAd_, claim_;
    // Blocks both signals while true, whereas `canWatchAds_` blocks only watching.
    bool waitingForAd_ = false;
    bool canWatchAds_ = true;
};

using RewardedVideoAdsSequenceViewDatabase =
    RewardedVideoAds::TemplateDatabase<BaseRewardedVideoVideoAdsSequenceView>;
using RewardedVideoAdsSequenceViewDatabaseGetter =
    RewardedVideoAds::TemplateDatabaseGetter<BaseRewardedVideoVideoAdsSequenceView>;
inline constexpr const char* RewardedAdsSequenceViewDatabasePath =
    "RewardedAds/RewardedAdsSequenceViewDatabase";

class IRewardedVideoAdsSequenceViewController {
public:
    virtual ~IRewardedVideoAdsSequenceViewController() = default;
    // The controller must not be null. If no view can be made for its context, the routine ends
    // without loading or logging.
    virtual Fibers::Routine Run(std::shared_ptr<IRewardedVideoAdsController> rewardedVideoAdsController) = 0;
};

// Runs one sequence at a time, because the claim flag and the watch fiber belong to the object and
// not to a run. The routine and its exit action use the object through `this`, so it has to
// outlive them.
class RewardedVideoAdsSequenceViewController final : public IRewardedVideoAdsSequenceViewController {
public:
    // In seconds, counted afresh for each watch click that finds an ad still loading.
    static constexpr float TIMEOUT_FETCH_ADS = 5.0f;

    // `viewPresenter` is required. The others may be null: no database getter means no view, no
    // analytics means no logs, no shared views means no error dialog, and no reward getter means
    // empty reward lists.
    RewardedVideoAdsSequenceViewController(
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<RewardedVideoAdsSequenceViewDatabaseGetter> databaseGetter,
        std::shared_ptr<Ads::IAdsAnalyticsFacade> analytics,
        std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> sharedViews,
        std::shared_ptr<IRewardedVideoRewardGetter> rewardGetter);
    Fibers::Routine Run(std::shared_ptr<IRewardedVideoAdsController> rewardedVideoAdsController) override;

private:
    // True only when nothing was claimed, no watch routine is running and the sequence has ads
    // left.
    bool CanWatchAd(IRewardedVideoAdsController& controller) const;
    Fibers::Routine WatchAd(std::shared_ptr<IRewardedVideoAdsController> controller,
                            std::shared_ptr<IRewardedVideoAdsSequenceView> view);
    // Answers through `result`, which the caller reads after the wait, since the routine itself
    // returns no value.
    Fibers::Routine WaitForCachedAds(std::shared_ptr<IRewardedVideoAdsController> controller,
                                     std::shared_ptr<IRewardedVideoAdsSequenceView> view,
                                     std::shared_ptr<Fibers::EnumeratorResult<bool>> result);
    void LogPlacementDisplayed(IRewardedVideoAdsController& controller);

    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<RewardedVideoAdsSequenceViewDatabaseGetter> databaseGetter_;
    std::shared_ptr<Ads::IAdsAnalyticsFacade> analytics_;
    std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> sharedViews_;
    std::shared_ptr<IRewardedVideoRewardGetter> rewardGetter_;
    // `Run` stops it before hiding the view. Declared after the collaborators, it is destroyed
    // before them, while what its routine uses still exists.
    Fibers::Fiber watchAdFiber_{Fibers::FiberBucket::Update};
    // Set by the claim button or by the last completed video; either one ends the loop in `Run`.
    bool claim_ = false;
};

class IRewardedVideoAdsSequenceViewControllerFactory {
public:
    virtual ~IRewardedVideoAdsSequenceViewControllerFactory() = default;
    virtual std::shared_ptr<IRewardedVideoAdsSequenceViewController> Create() = 0;
};

class RewardedVideoAdsSequenceViewControllerFactory final
    : public IRewardedVideoAdsSequenceViewControllerFactory {
public:
    RewardedVideoAdsSequenceViewControllerFactory(
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<RewardedVideoAdsSequenceViewDatabaseGetter> databaseGetter,
        std::shared_ptr<Ads::IAdsAnalyticsFacade> analytics,
        std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> sharedViews,
        std::shared_ptr<IRewardedVideoRewardGetter> rewardGetter)
        : viewPresenter_(std::move(viewPresenter)), databaseGetter_(std::move(databaseGetter)),
          analytics_(std::move(analytics)), sharedViews_(std::move(sharedViews)),
          rewardGetter_(std::move(rewardGetter)) {}
    std::shared_ptr<IRewardedVideoAdsSequenceViewController> Create() override {
        // The pointers are copied, not moved, so the factory can be used again.
        return std::make_shared<RewardedVideoAdsSequenceViewController>(
            viewPresenter_, databaseGetter_, analytics_, sharedViews_, rewardGetter_);
    }

private:
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<RewardedVideoAdsSequenceViewDatabaseGetter> databaseGetter_;
    std::shared_ptr<Ads::IAdsAnalyticsFacade> analytics_;
    std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> sharedViews_;
    std::shared_ptr<IRewardedVideoRewardGetter> rewardGetter_;
};

} // namespace KorvaneModules::RewardedVideoAdsViews
