/*
 * Runs the screen on which a player watches the ads of one sequence back to back, and leaves by
 * claiming or by completing the last ad. The view turns button clicks into signals; the
 * controller's main routine listens to them and starts a second routine for an accepted watch
 * click. That second routine waits for a loaded ad, shows it, then refreshes the view or ends the
 * run. The two routines meet in `claim_`, which ends the main loop, and in `watchAdFiber_`, which
 * blocks further clicks while it runs.
 */
#include "economy/ads/rewarded/RewardedVideoAdsSequenceView.h"

#include "core/localization/L.h"
#include "economy/ads/RewardedVideoAds.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>

namespace KorvaneModules::RewardedVideoAdsViews {

std::vector<Ads::RewardedVideoReward>
RewardedVideoRewardGetter::GetRewards(const RewardedVideoAds::IAdRewards* adRewards) {
    std::vector<Ads::RewardedVideoReward> rewards;
    if (adRewards == nullptr) return rewards;
    // The domain is dropped and the order kept: 50 of the "Ads" item "Coin" becomes {"Coin", 50}.
    for (const GameItems::GameItemAmount& reward : adRewards->PossibleRewards())
        rewards.push_back({reward.Id.ItemName(), reward.Amount});
    return rewards;
}

bool BaseRewardedVideoVideoAdsSequenceView::SupportsContext(const std::string& context) const {
    return std::find(supportedAdContext.begin(), supportedAdContext.end(), context) !=
           supportedAdContext.end();
}

void BaseRewardedVideoVideoAdsSequenceView::VisualizeWaitingForAd() {
    if (Engine::GameObject* pivot = waitingForAdPivot.get()) pivot->SetActive(true);
    // Set even without a pivot: the click handlers depend on the flag, while the pivot is only its
    // visible part.
    waitingForAd_ = true;
}

void BaseRewardedVideoVideoAdsSequenceView::StopWaitingForAd() {
    if (Engine::GameObject* pivot = waitingForAdPivot.get()) pivot->SetActive(false);
    waitingForAd_ = false;
}

void BaseRewardedVideoVideoAdsSequenceView::WatchAdClickRegistered() {
    if (canWatchAds_ && !waitingForAd_) watchAd_.Raise();
}

void BaseRewardedVideoVideoAdsSequenceView::ClaimClickRegistered() {
    // `canWatchAds_` is not asked here, so a player can still claim after watching has been
    // disabled.
    if (!waitingForAd_) claim_.Raise();
}

RewardedVideoAdsSequenceViewController::RewardedVideoAdsSequenceViewController(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<RewardedVideoAdsSequenceViewDatabaseGetter> databaseGetter,
    std::shared_ptr<Ads::IAdsAnalyticsFacade> analytics,
    std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> sharedViews,
    std::shared_ptr<IRewardedVideoRewardGetter> rewardGetter)
    : viewPresenter_(std::move(viewPresenter)), databaseGetter_(std::move(databaseGetter)),
      analytics_(std::move(analytics)), sharedViews_(std::move(sharedViews)),
      rewardGetter_(std::move(rewardGetter)) {}

// Reports the rewards of the ad that comes next, so it runs when the view opens and again after a
// completed video that leaves more to watch. A missing sequence or reward getter is still logged,
// with an empty reward list.
void RewardedVideoAdsSequenceViewController::LogPlacementDisplayed(IRewardedVideoAdsController& controller) {
    if (!analytics_) return;
    std::shared_ptr<IRewardedVideoAdsSequence> sequence = controller.GetAdsSequence();
    std::shared_ptr<RewardedVideoAds::IAdRewards> next = sequence ? sequence->GetRewardsForNextAd() : nullptr;
    analytics_->LogVideoPlacementDisplayed(Ads::RewardedVideoParameters(
        Ads::AdGroupContext{controller.GetAdsContext()},
        rewardGetter_ ? rewardGetter_->GetRewards(next.get()) : std::vector<Ads::RewardedVideoReward>(), ""));
}

bool RewardedVideoAdsSequenceViewController::CanWatchAd(IRewardedVideoAdsController& controller) const {
    if (claim_ || !watchAdFiber_.IsTerminated()) return false;
    std::shared_ptr<IRewardedVideoAdsSequence> sequence = controller.GetAdsSequence();
    return sequence && !sequence->CompletedSequence();
}

Fibers::Routine
RewardedVideoAdsSequenceViewController::Run(std::shared_ptr<IRewardedVideoAdsController> controller) {
    auto created = std::make_shared<Fibers::EnumeratorResult<BaseRewardedVideoVideoAdsSequenceView*>>();
    std::shared_ptr<RewardedVideoAdsSequenceViewDatabase> database =
        databaseGetter_ ? databaseGetter_->Get() : nullptr;
    if (database)
        co_yield database->TryCreateInstance<BaseRewardedVideoVideoAdsSequenceView>(
            controller->GetAdsContext(), created);
    if (created->value == nullptr) co_return;
    // Shares ownership with the component itself and only changes the pointer to the interface, so
    // no second, competing owner is made.
    std::shared_ptr<IRewardedVideoAdsSequenceView> view(created->value->shared_from_this(), created->value);

    // Requested before the view is shown, so that loading can go on while the view opens.
    controller->PrepareAdForContext();
    co_yield viewPresenter_->Show(view);
    LogPlacementDisplayed(*controller);
    if (std::shared_ptr<IRewardedVideoAdsSequence> sequence = controller->GetAdsSequence())
        view->InitializeVisualsForSequence(*sequence);
    // The flag outlives a run, so one left by an earlier claim must be cleared before the loop
    // below reads it.
    claim_ = false;
    Engine::Subscription claimed = view->Claim().Subscribe([this] {
        if (watchAdFiber_.IsTerminated()) claim_ = true;
    });
    Engine::Subscription watch = view->WatchAd().Subscribe([this, controller, view] {
        // Checked before the log and the start, so a rejected click is neither reported nor able
        // to replace the running routine.
        if (!CanWatchAd(*controller)) return;
        if (analytics_) analytics_->LogRewardedVideoButtonClicked(controller->GetAdsContext());
        watchAdFiber_.Start(WatchAd(controller, view));
    });
    // The view is made for this run alone: however the run ends (a claim, the last video, or its
    // owner going away), the view goes with it rather than staying in the scene unseen.
    auto hidden = std::make_shared<bool>(false);
    co_yield Fibers::FiberOnExit{[this, view, hidden] {
        watchAdFiber_.Terminate();
        // The flag turns true only once `Hide` has finished, so a run stopped halfway through it
        // still hides the view here.
        if (!*hidden) viewPresenter_->HideInstantly(view);
        Engine::Object::Destroy(view->ViewGameObject());
    }};
    while (!claim_)
        co_yield nullptr;
    watchAdFiber_.Terminate();
    co_yield viewPresenter_->Hide(view);
    *hidden = true;
}

Fibers::Routine
RewardedVideoAdsSequenceViewController::WatchAd(std::shared_ptr<IRewardedVideoAdsController> controller,
                                                std::shared_ptr<IRewardedVideoAdsSequenceView> view) {
    // Kept across the waits below, so completion is judged on the sequence the click was made for.
    std::shared_ptr<IRewardedVideoAdsSequence> sequence = controller->GetAdsSequence();
    if (!sequence || sequence->CompletedSequence() || claim_) co_return;
    auto ready = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield WaitForCachedAds(controller, view, ready);
    if (!ready->value) {
        if (!sharedViews_) co_return;
        std::shared_ptr<SharedViewControllers::IBasicDialogViewController> dialog =
            sharedViews_->CreateBasicDialogViewController();
        dialog->ShowView(L::Get("Something went wrong"), L::Get("Please try again later"));
        auto closed = std::make_shared<Fibers::EnumeratorResult<SharedViewControllers::BasicDialogResult>>();
        // Waiting here keeps this routine alive, and with it the block on further watch clicks and
        // claims.
        co_yield dialog->WaitForResultAndClose(closed);
        co_return;
    }
    auto result = std::make_shared<Fibers::EnumeratorResult<RewardedVideoAds::ShowAdResult>>();
    co_yield controller->ShowRewardedAd(result, nullptr);
    // `claim_` stays false, so the view remains open and the player may try again.
    if (!result->value.Completed) co_return;
    // With three ads left, the first two completed videos end in this branch and the third goes on
    // to set `claim_`.
    if (!sequence->CompletedSequence()) {
        LogPlacementDisplayed(*controller);
        co_yield view->UpdateVisualsForSequence(sequence);
        co_return;
    }
    claim_ = true;
}

// Puts into `result` whether to go on to the ad step. A cached ad gives true at once, and no ad
// with no loading gives false at once. Otherwise loading gets up to `TIMEOUT_FETCH_ADS` seconds,
// after which the early false stands.
Fibers::Routine RewardedVideoAdsSequenceViewController::WaitForCachedAds(
    std::shared_ptr<IRewardedVideoAdsController> controller,
    std::shared_ptr<IRewardedVideoAdsSequenceView> view,
    std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    if (controller->HasAdToShow()) {
        result->value = true;
        co_return;
    }
    result->value = false;
    if (!controller->IsPreparingAd()) {
        view->StopWaitingForAd();
        co_return;
    }
    // Each return below undoes this, because the view drops both kinds of click while it is
    // waiting.
    view->VisualizeWaitingForAd();
    float timer = TIMEOUT_FETCH_ADS;
    while (true) {
        // Loading that ends without an ad goes on too: the ad step then shows nothing.
        if (controller->HasAdToShow() || !controller->IsPreparingAd()) {
            result->value = true;
            view->StopWaitingForAd();
            co_return;
        }
        co_yield nullptr;
        // Counts frame time, not frames: at 0.05 seconds a frame, the 5 seconds last about 100
        // frames.
        timer -= Engine::Time::deltaTime();
        if (timer <= 0) {
            view->StopWaitingForAd();
            co_return;
        }
    }
}

} // namespace KorvaneModules::RewardedVideoAdsViews
