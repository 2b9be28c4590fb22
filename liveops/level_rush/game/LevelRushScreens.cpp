/*
 * Runs the Level Rush event's client screens: the side button, intro, info and progress screens,
 * reward claims and the widget that warns of a lost attempt. A tap or main placement flow picks
 * the intro or progress controller, whose fiber builds a view from the asset model, shows it,
 * waits, hides it and destroys it. The progress controller turns view events into claims on the
 * shared rewards object; TierClaimed and RefreshFeatureButton then make the side button gather
 * fresh data. Gatherers snapshot the models, and views compare snapshots with what they last
 * showed to decide what to animate. Dependencies must be injected before a view's first Refresh.
 */
#include "liveops/level_rush/game/LevelRushScreens.h"

#include "base/logging/Log.h"
#include "core/fibers/FiberHelper.h"
#include "core/localization/L.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "liveops/feature_buttons/FeatureButtonNotifications.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/level_rush/LogCategory.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/InstantiateComponent.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/canvas_elements/CanvasElements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace FM = KorvaneModules::FeatureManager;
namespace FMA = KorvaneModules::FeatureManager::Analytics;
namespace GI = KorvaneModules::GameItems;
namespace LR = KorvaneModules::LevelRush;
namespace PF = FeaturesCommon::ProgressionFeature;

namespace Client::LevelRush {

using KorvaneModules::KorvaneLogging::Log;
using KorvaneModules::ViewFramework::IView;

namespace {

// Gives the presenter an IView pointer that shares ownership with the engine component behind it,
// through shared_ptr's aliasing constructor. A second, independent shared_ptr made from the raw
// view would delete the object twice. A null view, or one that is not a component, yields nullptr.
template <class TView> std::shared_ptr<IView> SharedView(TView* view) {
    auto* component = dynamic_cast<Engine::Component*>(view);
    if (component == nullptr) return nullptr;
    return std::shared_ptr<IView>(component->shared_from_this(), view);
}

// Accepts null and objects the engine has already destroyed, so callers can clean up after a wait
// during which the view may have gone.
void DestroyObject(Engine::GameObject* object) {
    if (object != nullptr && Engine::IsAlive(object)) Engine::Object::Destroy(object);
}

// Two decimals keep the recorded bar steps short and stable: a fill of one third becomes "0.33".
std::string FormatFill(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

float Fraction(ViewProgress progress) {
    const std::int32_t required = progress.SuccessesRequiredThisTier();
    // Once every tier is won there is no tier to fill: the bar shows full, never 0 over 0.
    if (required <= 0) return 1.0f;
    // Both counts are cast before dividing, since integer division would give 0 for each
    // unfinished tier. Two successes of three give about 0.67; the clamp keeps an overshoot such
    // as 4 of 3 at 1.
    return std::clamp(static_cast<float>(progress.SuccessThisTier()) / static_cast<float>(required), 0.0f,
                      1.0f);
}

} // namespace

// ---- assets -------------------------------------------------------------------------------------------

LevelRushFeatureButton* LevelRushAssetModelBase::CreateLevelRushFeatureButton() {
    return Engine::InstantiateComponent<LevelRushFeatureButton>(GetAsset(FeatureButtonAsset));
}
// The asynchronous form delivers the component through result. It names the same asset as the
// synchronous form above, and the two have to change together; the pairs below follow the same
// pattern.
Fibers::Routine
LevelRushAssetModelBase::CreateLevelRushFeatureButtonAsync(ResultOf<LevelRushFeatureButton> result) {
    return InstantiateComponentAsync(FeatureButtonAsset, std::move(result));
}
PF::IProgressionFeatureInfoView* LevelRushAssetModelBase::CreateLevelRushInfoView() {
    // The extra true argument is repeated in the asynchronous form, and in both intro view forms,
    // so keep all four in step.
    return Engine::InstantiateComponent<PF::IProgressionFeatureInfoView>(GetAsset(InfoViewAsset), true);
}
Fibers::Routine
LevelRushAssetModelBase::CreateLevelRushInfoViewAsync(ResultOf<PF::IProgressionFeatureInfoView> result) {
    return InstantiateComponentAsync(InfoViewAsset, std::move(result), true);
}
LevelRushConsequenceWidget* LevelRushAssetModelBase::CreateLevelRushConsequence() {
    return Engine::InstantiateComponent<LevelRushConsequenceWidget>(GetAsset(ConsequenceAsset));
}
Fibers::Routine
LevelRushAssetModelBase::CreateLevelRushConsequenceAsync(ResultOf<LevelRushConsequenceWidget> result) {
    return InstantiateComponentAsync(ConsequenceAsset, std::move(result));
}
PF::IProgressionFeatureIntroView* LevelRushAssetModelBase::CreateLevelRushIntroView() {
    return Engine::InstantiateComponent<PF::IProgressionFeatureIntroView>(GetAsset(IntroViewAsset), true);
}
Fibers::Routine
LevelRushAssetModelBase::CreateLevelRushIntroViewAsync(ResultOf<PF::IProgressionFeatureIntroView> result) {
    return InstantiateComponentAsync(IntroViewAsset, std::move(result), true);
}
// Returns a plain GameObject instead of a typed component, because LevelRushConsequence hands it
// straight on and sets nothing on it.
Engine::GameObject* LevelRushAssetModelBase::CreateLevelRushProgressConsequence() {
    return Engine::InstantiateOrNull(GetAsset(ProgressConsequenceAsset));
}
Fibers::Routine
LevelRushAssetModelBase::CreateLevelRushProgressConsequenceAsync(ResultOf<Engine::GameObject> result) {
    return InstantiateComponentAsync(ProgressConsequenceAsset, std::move(result));
}
LevelRushProgressView* LevelRushAssetModelBase::CreateLevelRushProgressView() {
    return Engine::InstantiateComponent<LevelRushProgressView>(GetAsset(ProgressViewAsset));
}
Fibers::Routine
LevelRushAssetModelBase::CreateLevelRushProgressViewAsync(ResultOf<LevelRushProgressView> result) {
    return InstantiateComponentAsync(ProgressViewAsset, std::move(result));
}

// ---- reward flows -------------------------------------------------------------------------------------

KorvaneModules::Items::ItemContext LevelRushItemContext() {
    KorvaneModules::Items::ItemContext context;
    context.SourceCategory = ItemSourceCategory;
    context.AnalyticsTag = ItemAnalyticsTag;
    return context;
}

// Plays one tier's claim. The package is taken by value because a coroutine outlives the call that
// creates it: a reference could dangle by the time the wait ends.
Fibers::Routine LevelRushRewardFlow::Run(GI::GameItemsPackage gameItemsPackage,
                                         Engine::Transform* iconsAnchor) {
    // The tier view starts its chest animation just before raising the claim, so this pause lets
    // the chest open before the items are presented.
    co_yield Fibers::FiberHelper::Wait(ChestOpenSeconds);
    // Granting comes before the factory check: without a factory the presentation is skipped, but
    // the items are still given.
    items_->Give(gameItemsPackage.Items, LevelRushItemContext());
    if (!rewardFlowFactory_) co_return;
    // The chest's items are presented as a reward, as the claim of every tier at once is: floating
    // away from the button alone, they went by unseen.
    (void)iconsAnchor;
    auto data = std::make_shared<const KorvaneModules::RewardGiver::RewardFlowData>(
        gameItemsPackage.Items, L::Get(ClaimAllTitle), /*shouldDarkenBackground=*/false,
        /*requireClick=*/false);
    if (auto flow = rewardFlowFactory_->CreateFlow(std::move(data))) co_yield flow->Run();
}

// Claim-all opens no single chest, so there is no opening pause. As in the single claim, items are
// given first and the presentation is optional.
Fibers::Routine LevelRushClaimAllRewardFlow::Run(GI::GameItemsPackage rewards) {
    items_->Give(rewards.Items, LevelRushItemContext());
    if (!rewardFlowFactory_) co_return;
    auto data = std::make_shared<const KorvaneModules::RewardGiver::RewardFlowData>(
        rewards.Items, L::Get(ClaimAllTitle), /*shouldDarkenBackground=*/false, /*requireClick=*/false);
    if (auto flow = rewardFlowFactory_->CreateFlow(std::move(data))) co_yield flow->Run();
}

// ---- info and intro -----------------------------------------------------------------------------------

Fibers::Routine LevelRushInfoViewController::Run() {
    auto model = assets_ ? assets_->GetAssetModel() : nullptr;
    PF::IProgressionFeatureInfoView* view = model ? model->CreateLevelRushInfoView() : nullptr;
    // Covers missing assets, a missing model and a failed instantiation alike: the flow ends with
    // nothing shown.
    if (view == nullptr) co_return;
    // The same shared pointer goes to Show and Hide, so the presenter is asked to hide the very
    // view it showed, and the component stays owned across the waits between them.
    std::shared_ptr<IView> shared = SharedView(view);
    co_yield viewPresenter_->Show(shared);
    co_yield view->Run();
    co_yield viewPresenter_->Hide(shared);
    DestroyObject(view->ViewGameObject());
}

void LevelRushInfoButtonLifecycleHandler::InitializeComponent(LevelRushInfoButton* button) {
    // The subscription is stored per button, so initializing the same button again replaces its
    // entry instead of adding a second handler. TeardownComponent drops it when the button goes.
    presses_[button] = button->Pressed().Subscribe([this] {
        // A press while the info screen is still running is ignored, so two copies cannot be
        // opened from this handler.
        if (!fiber_.IsTerminated() || !infoViewController_) return;
        fiber_.Start(Fibers::Fiber::FiberRunnableToEnumerator(infoViewController_));
    });
}

void LevelRushInfoButtonLifecycleHandler::TeardownComponent(LevelRushInfoButton* button) {
    presses_.erase(button);
}

Fibers::Routine LevelRushIntroViewController::Run() {
    // Marked as seen before the view is made. Even if creation fails, the next tap on the feature
    // button goes to the progress screen instead of trying the intro again.
    progressionFeaturesModel_->SetIntroViewHasBeenSeen(FeatureId, true);
    auto model = assets_ ? assets_->GetAssetModel() : nullptr;
    PF::IProgressionFeatureIntroView* view = model ? model->CreateLevelRushIntroView() : nullptr;
    if (view != nullptr) {
        std::shared_ptr<IView> shared = SharedView(view);
        viewPresenter_->ShowInstantly(shared);
        co_yield view->Run();
        // The click has to be read here, while the view still exists; it is acted on after the
        // view has been hidden and destroyed.
        const bool clicked = view->IntroButtonClicked();
        co_yield viewPresenter_->Hide(shared);
        DestroyObject(view->ViewGameObject());
        // The progress screen runs inside this flow, so the button refresh below waits until that
        // screen has closed. Dismissing the intro without the click skips straight to the refresh.
        if (clicked && progressViewController_)
            co_yield Fibers::Fiber::FiberRunnableToEnumerator(progressViewController_);
    }
    buttonEvents_->RefreshFeatureButton(FeatureId);
}

// ---- progress screen ----------------------------------------------------------------------------------

LevelRushProgressViewData LevelRushProgressViewDataGatherer::Get() {
    LevelRushProgressViewData data;
    // Claim-all is offered from two unclaimed tiers upward; a single one is claimed from its own
    // tier.
    data.ShowClaimAll = rewards_->GetUnclaimedCount() > 1;
    data.MainViewShown = viewState_->CurrentProgress().MainViewShown();
    data.Tiers = tiers_;
    data.ViewState = viewState_;
    return data;
}

// Copies just the references set up on the template. Listeners, tier views, marker positions and
// the initialized flag start fresh, so a copy lays itself out and subscribes for itself.
LevelRushProgressView::LevelRushProgressView(const LevelRushProgressView& other)
    : CanvasView(other), characterController(other.characterController), progressBar(other.progressBar),
      trunk(other.trunk), scrollRect(other.scrollRect), autoScroll(other.autoScroll),
      claimAllPivot(other.claimAllPivot), closeButton(other.closeButton), infoButton(other.infoButton),
      claimAllButton(other.claimAllButton) {}

// The listeners capture this, so their subscriptions are kept in controls_ and dropped in
// OnDestroy. Each control is optional.
void LevelRushProgressView::Awake() {
    if (closeButton) controls_.push_back(closeButton->onClick().AddListener([this] { InvokeClose(); }));
    if (infoButton) controls_.push_back(infoButton->onClick().AddListener([this] { InvokeOpenInfoView(); }));
    if (claimAllButton)
        controls_.push_back(claimAllButton->onClick().AddListener([this] { InvokeClaimAllPressed(); }));
}

// Must run before the first Refresh: Layout passes the icon factory to every tier and builds the
// animation controller only if rewards_ is set. Layout runs once, so dependencies arriving later
// would not reach the tiers.
void LevelRushProgressView::InjectDependencies(
    std::shared_ptr<ILevelRushRewardIconFactory> rewardIconFactory,
    std::shared_ptr<LR::ILevelRushRewards> rewards,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics) {
    rewardIconFactory_ = std::move(rewardIconFactory);
    rewards_ = std::move(rewards);
    analytics_ = std::move(analytics);
    Engine::Transform* content =
        scrollRect && scrollRect->content() != nullptr ? scrollRect->content()->transform() : nullptr;
    if (characterController) characterController->InjectDependencies(content, analytics_);
}

// The first call builds the whole layout; later calls update just the main-view flag and the
// claim-all button. Changed tier data passed in later is therefore not laid out again.
void LevelRushProgressView::Refresh(const LevelRushProgressViewData& data) {
    mainViewShown_ = data.MainViewShown;
    if (!isInitialized_) {
        Layout(data);
        isInitialized_ = true;
    }
    if (claimAllPivot) claimAllPivot->SetActive(data.ShowClaimAll);
}

// Binds tier data to the template's tier views, measures where the rewards ended up, then sizes
// the scroll content, bar and trunk to match. The order matters: positions must be final before
// markers are computed, and markers complete before the bar, character and scroller receive them.
void LevelRushProgressView::Layout(const LevelRushProgressViewData& data) {
    const std::vector<LR::LevelRushTier> tiers =
        data.Tiers ? data.Tiers->Tiers() : std::vector<LR::LevelRushTier>();
    // Tier views, the template's extra ones hidden.
    tierVisuals_.clear();
    tierClaims_.clear();
    // Views are paired with tiers by the order in which the children are returned. Hidden children
    // are requested too, because a view inactive in the template may be needed here.
    for (LevelRushTier* tier : gameObject()->GetComponentsInChildren<LevelRushTier>(true)) {
        const std::size_t index = tierVisuals_.size();
        tierVisuals_.emplace_back(tier);
        tier->gameObject()->SetActive(index < tiers.size());
        // The handler keeps an engine reference and not a raw pointer, since the tier is looked up
        // again at press time.
        Engine::Ref<LevelRushTier> held(tier);
        tierClaims_.push_back(
            tier->ClaimPressed().Subscribe([this, held](const ViewReward& reward, Engine::Transform* anchor) {
                // Starts the chest animation without waiting for it; the claim is raised in the
                // same call. Update steps this fiber.
                if (LevelRushTier* pressed = held.get()) claimFiber_->Run(pressed->PlayOpenAnimation());
                claimReward_.Raise(reward, anchor);
            }));
        tier->InjectDependencies(rewardIconFactory_);
    }
    const std::vector<ViewReward> rewards =
        data.ViewState ? data.ViewState->CurrentRewards() : std::vector<ViewReward>();
    // The smaller count bounds every index below. With five tiers and four views, four are shown
    // and the fifth has no view or marker.
    const std::size_t shown = std::min(tiers.size(), tierVisuals_.size());
    for (std::size_t i = 0; i < shown; ++i) {
        LevelRushTierData tierData;
        tierData.VisualSettings = tiers[i].VisualSettings;
        // A tier with no matching reward keeps an empty Reward, which also leaves IsOpen false on
        // the next line.
        if (i < rewards.size()) tierData.Reward = rewards[i];
        tierData.IsOpen = tierData.Reward && tierData.Reward->Availability == ViewReward::ClaimState::Claimed;
        tierVisuals_[i]->Refresh(tierData);
    }

    // One marker per stage: each tier's levels spread evenly up to its reward's height.
    stageMarkerPositions_.clear();
    // Without a bar or a shown tier there is nothing to measure, so sizing, markers and the
    // animation controller are all skipped. UpdateProgress then does nothing.
    if (!progressBar || shown == 0) return;
    // The positions below are read in world space: lay the canvas out first, else they are the
    // template's until the next frame.
    if (auto* canvas = GetComponentInParent<Engine::UI::Canvas>()) canvas->UpdateRoot();
    const Engine::Vector3 barAt = progressBar->transform()->position();
    // The first marker is the bar's own position, standing for no levels completed. Tiers of 2 and
    // 3 levels therefore give 1 + 2 + 3 = 6 markers, and the index of a marker equals the levels
    // completed.
    stageMarkerPositions_.push_back({barAt.x, barAt.y});
    for (std::size_t i = 0; i < shown; ++i) {
        // Copied, not referenced: push_back below may reallocate the vector, and back() changes
        // with each marker added, while every step of this tier must start from the same point.
        const Engine::Vector2 p = stageMarkerPositions_.back();
        const Engine::Vector2 target{barAt.x, tierVisuals_[i]->RewardTransform()->position().y};
        // A tier with zero or negative levels adds no markers, and the division below is never
        // reached for it. The next tier then starts from the same last marker.
        const std::int32_t n = std::max(0, tiers[i].NumberOfLevelsToComplete);
        for (std::int32_t k = 1; k <= n; ++k) {
            // For a tier of 2 levels running from height 100 to 300, k = 1 gives 200 and k = 2
            // gives 300, so the last marker sits level with the reward.
            const float f = static_cast<float>(k) / static_cast<float>(n);
            stageMarkerPositions_.push_back({p.x + f * (target.x - p.x), p.y + f * (target.y - p.y)});
        }
    }

    // The content reaches past the last tier; the bar and trunk end at it.
    Engine::Transform* last = tierVisuals_[shown - 1]->RewardTransform();
    // With a single tier there is no earlier reward, so the gap is measured from the bar's
    // position.
    Engine::Transform* beforeLast =
        shown > 1 ? tierVisuals_[shown - 2]->RewardTransform() : progressBar->transform();
    const float lastY = last->position().y;
    // Half of the last gap, used for the trunk alone: rewards at 700 and 900 make the trunk run
    // 100 world units past the last one.
    const float extension = 0.5f * std::abs(lastY - beforeLast->position().y);
    // The distances are in world space but the sizes are set in local units, so they are divided
    // by the scale: 600 world units at scale 0.5 need a size of 1200. A zero scale is replaced by
    // 1 to avoid dividing by zero.
    const float scale = transform()->localScale().y != 0 ? transform()->localScale().y : 1.0f;
    if (scrollRect && scrollRect->content() != nullptr)
        scrollRect->content()->SetSizeWithCurrentAnchors(
            Engine::UI::RectTransform::Axis::Vertical,
            std::abs((scrollRect->transform()->position().y - lastY) / scale) + 1000.0f);
    if (auto* barRect = Engine::UI::RectTransform::Of(progressBar->gameObject()))
        barRect->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical,
                                           std::abs((barAt.y - lastY) / scale));
    // The trunk is converted with its own accumulated world scale, not with the view's local scale
    // used for the content and bar.
    if (trunk) {
        const float trunkScale =
            trunk->transform()->lossyScale().y != 0 ? trunk->transform()->lossyScale().y : 1.0f;
        trunk->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical,
                                         (std::abs(trunk->transform()->position().y - lastY) + extension) /
                                             trunkScale);
    }

    // Bar, character and auto-scroll receive the same marker list, which keeps a given stage at
    // the same height in all three.
    progressBar->Refresh({stageMarkerPositions_});
    if (characterController) characterController->Refresh({stageMarkerPositions_});
    if (autoScroll) autoScroll->Refresh({stageMarkerPositions_});

    // Created last because it takes the finished markers. Without view state or rewards the screen
    // still shows, but progress is not animated.
    if (data.ViewState && rewards_) {
        animationController_ =
            std::make_unique<LevelRushAnimationController>(data.ViewState, rewards_, stageMarkerPositions_);
        animationController_->Initialize(*gameObject());
    }
}

// Depends on the flag set by Refresh, so Refresh has to come first. The scroll plays while the
// main view has not been recorded as shown; later openings skip it.
Fibers::Routine LevelRushProgressView::PlayOpenAnimation() {
    if (mainViewShown_ || !autoScroll) co_return;
    co_yield autoScroll->ScrollFromTopToBottom();
}

void LevelRushProgressView::UpdateProgress() {
    if (animationController_) animationController_->Animate();
}

// Called by the controller before hiding and again from OnDestroy. Resetting the animation
// controller makes the second call skip Stop and turns a late UpdateProgress into a no-op.
void LevelRushProgressView::Shutdown() {
    if (animationController_) animationController_->Stop();
    animationController_.reset();
    claimFiber_->Terminate();
}

void LevelRushProgressView::Update() {
    // The chest animation advances here, so it progresses as the view itself is updated.
    claimFiber_->Step();
}

// Listeners go first, so no press can start new work on the claim fiber once Shutdown has
// terminated it.
void LevelRushProgressView::OnDestroy() {
    controls_.clear();
    tierClaims_.clear();
    Shutdown();
}

// Owns the progress screen from creation to destruction. It stays in its wait loop until the
// player closes the screen and any reward presentation has ended, then saves that the screen was
// shown and settles whether the event is over.
Fibers::Routine LevelRushProgressViewController::Run() {
    isRunning_ = true;
    // Shared with the event handlers, which lower it to end the wait loop. Shared ownership keeps
    // the flag valid for a handler even if this coroutine's frame is gone.
    auto waitingForClose = std::make_shared<bool>(true);
    auto model = c_.assets ? c_.assets->GetAssetModel() : nullptr;
    LevelRushProgressView* view = model ? model->CreateLevelRushProgressView() : nullptr;
    if (view == nullptr) {
        isRunning_ = false;
        Log::Error(KorvaneModules::LevelRush::LogCategory::Instance(),
                   [] { return std::string("The level rush progress view could not be made"); });
        co_return;
    }
    // The member reference is tested after each wait further down, because the engine may destroy
    // the view while this fiber is suspended.
    view_ = view;
    view->InjectDependencies(c_.rewardIconFactory, c_.rewards, c_.analytics);
    std::vector<Engine::Subscription> viewEvents;
    viewEvents.push_back(view->Dismiss().Subscribe([waitingForClose] { *waitingForClose = false; }));
    viewEvents.push_back(view->OpenInfoView().Subscribe([this] { OnOpenInfoView(); }));
    viewEvents.push_back(view->ClaimReward().Subscribe(
        [this](const ViewReward& reward, Engine::Transform* anchor) { OnClaimReward(reward, anchor); }));
    // Claim-all also closes the screen. The reward fiber is started before the flag is lowered, so
    // the loop still waits for the presentation.
    viewEvents.push_back(view->ClaimOutstandingRewards().Subscribe([this, waitingForClose] {
        OnClaimOutstandingRewards();
        *waitingForClose = false;
    }));

    std::shared_ptr<IView> shared = SharedView(view);
    // Shown before the first Refresh, because that Refresh measures world positions and should
    // measure the view where it is displayed.
    c_.viewPresenter->ShowInstantly(shared);
    viewShown_.Raise();
    view->Refresh(c_.dataGatherer->Get());
    co_yield view->PlayOpenAnimation();
    co_yield Fibers::FiberHelper::Wait(PauseBeforeProgressSeconds);

    // These refreshes keep the claim-all button in step: with two tiers unclaimed, claiming one
    // lowers the count to 1 and the button is hidden.
    std::vector<Engine::Subscription> featureEvents;
    featureEvents.push_back(c_.activator->FeatureActivated().Subscribe(
        [this](const FM::ActivatedFeatureInstanceData*) { RefreshView(); }));
    featureEvents.push_back(c_.activator->FeatureDeactivated().Subscribe(
        [this](const FM::ActivatedFeatureInstanceData*) { RefreshView(); }));
    featureEvents.push_back(c_.rewards->TierClaimed().Subscribe([this](std::int32_t) { RefreshView(); }));
    if (view_) view->UpdateProgress();

    // The reward fiber runs in the update bucket: the engine steps it, this only waits.
    while (view_ && (*waitingForClose || !rewardFiber_->IsDone()))
        co_yield nullptr;

    // Set at the end of the run, so the opening scroll above still saw the earlier value. From
    // here on, the scroll is skipped and the intro tap no longer opens this screen from the main
    // placement.
    c_.progressionModel->SetMainViewShown(true);
    isRunning_ = false;
    // Dropped before the hide is awaited, so a press during the closing animation can no longer
    // start a claim.
    viewEvents.clear();
    featureEvents.clear();
    if (LevelRushProgressView* open = view_.get()) {
        open->Shutdown();
        co_yield c_.viewPresenter->Hide(shared);
        DestroyObject(open->gameObject());
    }
    view_ = nullptr;
    // Runs after the screen is gone, and before the button refresh, so the button reads the state
    // left by a possible deactivation.
    DeactivateIfFinished();
    c_.buttonEvents->RefreshFeatureButton(FeatureId);
}

// Stops the two child fibers, since they run apart from Run and would not end with it. Clearing
// the flag makes RefreshView ignore later events.
void LevelRushProgressViewController::OnExit() {
    rewardFiber_->Terminate();
    infoFiber_->Terminate();
    isRunning_ = false;
}

void LevelRushProgressViewController::RefreshView() {
    if (!isRunning_) return;
    if (LevelRushProgressView* view = view_.get()) view->Refresh(c_.dataGatherer->Get());
}

void LevelRushProgressViewController::OnOpenInfoView() {
    // One info screen at a time: taps are ignored until the running one has ended.
    if (!infoFiber_->IsTerminated() || !c_.infoViewController) return;
    infoFiber_->Start(Fibers::Fiber::FiberRunnableToEnumerator(c_.infoViewController));
}

// A press on a locked or already claimed tier ends here without effect. For a claimable one the
// claim is recorded first, then the view state, then the reward presentation starts.
void LevelRushProgressViewController::OnClaimReward(const ViewReward& reward, Engine::Transform* anchor) {
    if (reward.Availability != ViewReward::ClaimState::Claimable) return;
    // Saved by the package before anything is granted: a restart never pays a tier twice.
    if (!c_.rewards->ClaimRewardsForTier(reward.TierIndex)) return;
    // Brings the previous progress up to the current one, so the main placement flow does not
    // count this tier as newly won and open the screen again.
    c_.viewState->OverwritePreviousWithCurrent();
    rewardFiber_->Run(c_.rewardFlow->Run(reward.Items, anchor));
}

// Claims every tier that has rewards and presents them as one package. Each tier's items are read
// before its claim and added only when the claim succeeds, so a refused tier contributes nothing.
void LevelRushProgressViewController::OnClaimOutstandingRewards() {
    std::vector<GI::GameItemAmount> summed;
    for (std::int32_t t = 0; t < c_.rewards->TierCount(); ++t) {
        if (!c_.rewards->HasRewardsForTier(t)) continue;
        const GI::GameItemsPackage items = c_.rewards->GetRewardsForTier(t);
        if (!c_.rewards->ClaimRewardsForTier(t)) continue;
        for (const GI::GameItemAmount& item : items.Items) {
            // Amounts of the same item are merged: 50 of an item from one tier and 30 from another
            // become a single entry of 80. Order follows first appearance.
            auto same = std::find_if(summed.begin(), summed.end(), [&item](const GI::GameItemAmount& known) {
                return known.Id == item.Id;
            });
            if (same != summed.end())
                same->Amount += item.Amount;
            else
                summed.push_back(item);
        }
    }
    // With nothing claimed, no reward flow starts and the caller simply closes the screen.
    if (summed.empty()) return;
    GI::GameItemsPackage package;
    package.Items = std::move(summed);
    rewardFiber_->Run(c_.claimAllRewardFlow->Run(std::move(package)));
}

// Unclaimed rewards keep the event active even after it expires. Otherwise it ends when all
// rewards are won or time has run out: expired with two of four tiers won and both claimed calls
// TryDeactivate(false).
void LevelRushProgressViewController::DeactivateIfFinished() {
    if (c_.rewards->HasUnclaimed()) return;
    const bool allWon = c_.rewards->HasWonAllRewards();
    if (!allWon && !c_.activator->HasExpired()) return;
    c_.activator->TryDeactivate(allWon);
    // Held weakly, so the side buttons may already be gone; the refresh is then skipped.
    if (auto refresher = c_.sideButtonsRefresher.lock()) refresher->RefreshActiveContainers();
}

// Turns screen openings and tier claims into analytics notifications. The handlers read notifier_
// and activator_ when an event arrives, which is why these are stored while controller and rewards
// are used just to subscribe. A null notifier is tolerated.
LevelRushProgressViewInteractionAnalytics::LevelRushProgressViewInteractionAnalytics(
    ILevelRushProgressViewController& controller, std::shared_ptr<FMA::IFeatureInteractionNotifier> notifier,
    std::shared_ptr<LR::ILevelRushActivator> activator, std::shared_ptr<LR::ILevelRushRewards> rewards)
    : notifier_(std::move(notifier)), activator_(std::move(activator)) {
    shown_ = controller.ViewShown().Subscribe([this] {
        if (notifier_) notifier_->NotifyFeatureInteracted({activator_->FeatureInstanceId()});
    });
    claimed_ = rewards->TierClaimed().Subscribe([this](std::int32_t tierIndex) {
        if (!notifier_) return;
        FMA::FeatureMilestoneReachedData data;
        data.FeatureInstanceId = activator_->FeatureInstanceId();
        data.MilestoneType = "tier";
        // Sent as the index delivered by TierClaimed, with no offset added.
        data.Milestone = tierIndex;
        data.Completed = true;
        data.Iteration = 0;
        notifier_->NotifyFeatureMilestoneReached(data);
    });
}

// ---- side button --------------------------------------------------------------------------------------

LevelRushFeatureButtonData LevelRushFeatureButtonDataGatherer::Get() {
    LevelRushFeatureButtonData data;
    data.Progress = ViewProgress(*progression_);
    // Expiry alone is not enough: with everything claimed the button has no reason to ask for
    // attention.
    data.IsExpiredWithUnclaimed = activator_->HasExpired() && rewards_->HasUnclaimed();
    data.UnclaimedCount = rewards_->GetUnclaimedCount();
    data.HasIntroViewBeenSeen = progressionFeaturesModel_->HasIntroViewBeenSeen(FeatureId);
    return data;
}

// Copies the template's references but not the last shown progress. A fresh copy therefore sets
// its bar directly on the first Refresh instead of animating to it.
LevelRushFeatureButton::LevelRushFeatureButton(const LevelRushFeatureButton& other)
    : ProgressionFeatureButton(other), radialProgressBar(other.radialProgressBar),
      notification(other.notification), lockedPivot(other.lockedPivot),
      flyingTokensAnimator(other.flyingTokensAnimator), buttonBounceAnimator(other.buttonBounceAnimator),
      button(other.button) {}

void LevelRushFeatureButton::Awake() {
    if (button) click_ = button->onClick().AddListener([this] { InvokeButtonPressed(); });
}

void LevelRushFeatureButton::OnDestroy() {
    click_.Reset();
    animationFiber_->Terminate();
}

void LevelRushFeatureButton::ShowRewardBadge(std::int32_t count) {
    // played_ logs each visual step in order, and logs it even when the matching component is
    // absent.
    played_.push_back("badge:" + std::to_string(count));
    if (notification) notification->ShowRewardBadge(count);
}

// Shows a snapshot. Unchanged or first-time progress is drawn at once, while changed progress is
// handed to an animation. Either way AnimationCompleted is raised in the end, which PlayAnimations
// relies on to stop waiting.
void LevelRushFeatureButton::Refresh(const LevelRushFeatureButtonData& data) {
    latestData_ = data;
    if (lockedPivot) lockedPivot->SetActive(false);
    ViewProgress progress = data.Progress;
    // Unclaimed rewards of an ended event take precedence. The other attention case is a run not
    // yet begun, with all attempts left at stage 0, and there the badge depends on whether the
    // intro has been seen.
    if (data.IsExpiredWithUnclaimed) {
        if (notification) notification->ShowAttentionBadge("!", true);
    } else if (progress.AttemptsRemaining() == progress.AttemptsAllowed() && progress.CurrentStage() == 0) {
        if (notification) notification->ShowAttentionBadge("!", !data.HasIntroViewBeenSeen);
    }
    // Returning here leaves bar, count badge and previousProgress_ to the animation; setting them
    // now would jump to the end before it plays.
    if (previousProgress_ && !(*previousProgress_ == data.Progress)) {
        AnimateProgress(data.Progress);
        return;
    }
    if (radialProgressBar)
        radialProgressBar->SetProgress(static_cast<float>(progress.SuccessThisTier()),
                                       static_cast<float>(progress.SuccessesRequiredThisTier()));
    // Skipped after expiry so that the count does not replace the "!" set above.
    if (!data.IsExpiredWithUnclaimed && notification) notification->ShowRewardBadge(data.UnclaimedCount);
    previousProgress_ = data.Progress;
    // Raised inside this call, so a listener has to subscribe before calling Refresh or it misses
    // the event.
    animationCompleted_.Raise();
}

void LevelRushFeatureButton::SetPreviewState(bool isPreviewButton, std::int32_t unlockAtLevel) {
    ProgressionFeatureButton::SetPreviewState(isPreviewButton, unlockAtLevel);
    // Done after the base call, so a preview button ends up without badges.
    if (isPreviewButton && notification) notification->HideNotifications();
}

void LevelRushFeatureButton::AnimateProgress(ViewProgress next) {
    // A newer refresh cuts the running animation short; its exit still records its target.
    if (!animationFiber_->IsTerminated()) animationFiber_->Terminate();
    // Read after the termination above, because the exit handler has just stored the old target.
    // If an animation from 1 to 2 successes is cut by a refresh to 3, the new one runs from 2 to
    // 3.
    const ViewProgress previous = previousProgress_.value_or(next);
    animationFiber_->Start(Animation(previous, next));
}

Fibers::Routine LevelRushFeatureButton::Bar(float to) {
    // Starts from the fill now on screen, not from the previous progress, so a bar interrupted
    // halfway continues without a jump.
    const float from = radialProgressBar ? radialProgressBar->CurrentFill() : 0.0f;
    played_.push_back("bar:" + FormatFill(from) + "->" + FormatFill(to));
    if (!radialProgressBar) co_return;
    std::vector<Fibers::Routine> group;
    group.push_back(radialProgressBar->AnimateProgress(from, to));
    co_yield Fibers::FiberHelper::RunParallel(std::move(group));
}

// Chooses the steps by comparing two snapshots: successes lost in the same tier, an attempt lost,
// a win, or some other change. The tests run in that order and the first two end the animation.
Fibers::Routine LevelRushFeatureButton::Animation(ViewProgress previous, ViewProgress next) {
    Engine::Ref<LevelRushFeatureButton> self(this);
    // Registered before any step, so each way out, including the early returns and a termination,
    // records the target and raises completion. The reference is checked because the button may be
    // destroyed by then.
    co_yield Fibers::Fiber::OnExit{[self, next] {
        if (LevelRushFeatureButton* held = self.get()) {
            held->previousProgress_ = next;
            held->animationCompleted_.Raise();
        }
    }};
    // The tier must match, since entering a new tier also lowers the count: going from 2 successes
    // in tier 0 to 0 in tier 1 is a win. Tested before the attempts, so a failure that costs both
    // still drains the bar.
    if (next.SuccessThisTier() < previous.SuccessThisTier() &&
        next.CurrentTierIndex() == previous.CurrentTierIndex()) {
        co_yield Bar(Fraction(next));
        co_return;
    }
    if (next.AttemptsRemaining() < previous.AttemptsRemaining()) co_return;
    // A higher tier counts as a win even though its success count may have restarted at 0.
    const bool won = next.SuccessThisTier() > previous.SuccessThisTier() ||
                     next.CurrentTierIndex() > previous.CurrentTierIndex();
    if (won) {
        played_.push_back("tokens");
        if (flyingTokensAnimator) co_yield flyingTokensAnimator->AnimateTokens(LevelRewardsAmount);
        played_.push_back("bounce");
        if (buttonBounceAnimator) co_yield buttonBounceAnimator->Animate();
        // The bar first fills for the finished tier, then the badge appears, then the bar empties
        // for the next tier. The true fill of the new tier is drawn by the next Refresh with
        // unchanged progress.
        if (previous.CurrentTierIndex() < next.CurrentTierIndex()) {
            co_yield Bar(1.0f);
            // Refresh stored latestData_ before starting this animation, so the badge shows the
            // count from that refresh.
            ShowRewardBadge(latestData_.UnclaimedCount);
            played_.push_back("empty");
            if (radialProgressBar) radialProgressBar->SetProgress(0, 1);
            co_return;
        }
    }
    // Reached by wins inside a tier and by changes that are neither a win nor a loss, such as
    // regained attempts.
    co_yield Bar(Fraction(next));
}

LevelRushFeatureButtonController::LevelRushFeatureButtonController(
    std::shared_ptr<LR::ILevelRushActivator> activator, std::shared_ptr<LR::ILevelRushRewards> rewards,
    std::shared_ptr<PF::IProgressionFeatureButtonEvents> buttonEvents,
    std::shared_ptr<ILevelRushFeatureButtonDataGatherer> dataGatherer)
    : activator_(std::move(activator)), rewards_(std::move(rewards)), buttonEvents_(std::move(buttonEvents)),
      dataGatherer_(std::move(dataGatherer)) {
    UpdateStates();
}

// Null when no instance exists or when it is of another type; callers check for it.
LevelRushFeatureButton* LevelRushFeatureButtonController::Button() const {
    return dynamic_cast<LevelRushFeatureButton*>(ButtonInstance());
}

void LevelRushFeatureButtonController::UpdateStates() {
    LevelRushFeatureButton* button = Button();
    // While the event is inactive the button is left as it is; nothing here gathers data or hides
    // it.
    if (button == nullptr || !activator_->IsActive()) return;
    button->Refresh(dataGatherer_->Get());
    button->gameObject()->SetActive(activator_->IsActive());
}

void LevelRushFeatureButtonController::OnButtonInstanceCreated() {
    // Cleared first so that a recreated button does not react twice to each event.
    subscriptions_.clear();
    subscriptions_.push_back(activator_->FeatureWillActivate().Subscribe([] {}));
    subscriptions_.push_back(activator_->FeatureActivated().Subscribe(
        [this](const FM::ActivatedFeatureInstanceData*) { UpdateStates(); }));
    subscriptions_.push_back(activator_->FeatureDeactivated().Subscribe(
        [this](const FM::ActivatedFeatureInstanceData*) { UpdateStates(); }));
    // The refresh event is shared between features, so ids other than this one are ignored.
    if (buttonEvents_)
        subscriptions_.push_back(buttonEvents_->Refresh().Subscribe([this](const std::string& featureId) {
            if (featureId == FeatureId) UpdateStates();
        }));
    subscriptions_.push_back(rewards_->TierClaimed().Subscribe([this](std::int32_t) { UpdateStates(); }));
    // Events report later changes; this call draws the state that already exists.
    UpdateStates();
}

void LevelRushFeatureButtonController::OnButtonInstanceDestroyed() {
    subscriptions_.clear();
}

// Runs the base animations, then refreshes the button and waits until it reports completion. The
// active check comes after the base call because the event may have ended during it.
Fibers::Routine LevelRushFeatureButtonController::PlayAnimations() {
    co_yield ProgressionFeatureButtonController::PlayAnimations();
    if (!activator_->IsActive()) co_return;
    LevelRushFeatureButton* button = Button();
    if (button == nullptr) co_return;
    Engine::Ref<LevelRushFeatureButton> held(button);
    auto finished = std::make_shared<bool>(false);
    // Must precede the Refresh below: with unchanged progress that call raises completion
    // immediately, and a later subscription would leave the loop waiting.
    Engine::Subscription completed = button->AnimationCompleted().Subscribe([finished] { *finished = true; });
    button->Refresh(dataGatherer_->Get());
    // Also ends if the button is destroyed, in which case completion might not arrive.
    while (!*finished && held)
        co_yield nullptr;
    completed.Reset();
    // Progress now equals what the animation recorded, so this draws directly. After a tier change
    // it replaces the emptied bar with the new tier's real fill and updates the badge.
    UpdateStates();
}

// ---- consequence and cheats ---------------------------------------------------------------------------

bool LevelRushConsequence::IsRelevant() {
    return assets_ && assets_->AreAssetsAvailable() && availabilityChecker_->IsAvailable();
}

Engine::GameObject* LevelRushConsequence::GetConsequenceWidget() {
    auto model = assets_ ? assets_->GetAssetModel() : nullptr;
    if (!model) return nullptr;
    const std::int32_t attempts = progression_->AttemptsRemaining();
    // With one attempt or none left, the progress widget is shown instead of a countdown. With 3
    // left, the countdown widget goes from 3 to 2.
    if (attempts <= 1) return model->CreateLevelRushProgressConsequence();
    LevelRushConsequenceWidget* widget = model->CreateLevelRushConsequence();
    if (widget == nullptr) return nullptr;
    widget->From = attempts;
    widget->To = attempts - 1;
    return widget->gameObject();
}

// The side buttons animate over the next frames, as after a level; a second command restarts them.
void LevelRushClientCheats::PlayAnimations() {
    if (!animations_) return;
    if (!fiber_.IsTerminated()) fiber_.Terminate();
    fiber_.Start(animations_->Run());
}

void LevelRushClientCheats::AddSuccess() {
    // The model changes before the animations start, so the button gathers the new progress and
    // has a difference to animate.
    progressionModel_->LevelSucceeded();
    PlayAnimations();
}

void LevelRushClientCheats::AddFailure() {
    progressionModel_->LevelFailed();
    PlayAnimations();
}

void LevelRushClientCommands::Inject(std::shared_ptr<LevelRushClientCheats> injected) {
    // Kept as a weak reference: the commands do not extend the cheats' lifetime and do nothing
    // once they are gone.
    cheats = injected;
}

void LevelRushClientCommands::AddLevelSuccess() {
    if (auto held = cheats.lock()) held->AddSuccess();
}

void LevelRushClientCommands::AddLevelFailure() {
    if (auto held = cheats.lock()) held->AddFailure();
}

// ---- client -------------------------------------------------------------------------------------------

PF::IProgressionFeatureIntroView* LevelRushProgressionFeatureAssets::CreateIntroView() {
    // The model can be absent while assets are not loaded, and callers then receive null. The same
    // holds for the two creators below.
    auto model = assets_->GetAssetModel();
    return model ? model->CreateLevelRushIntroView() : nullptr;
}

PF::IProgressionFeatureInfoView* LevelRushProgressionFeatureAssets::CreateInfoView() {
    auto model = assets_->GetAssetModel();
    return model ? model->CreateLevelRushInfoView() : nullptr;
}

PF::ProgressionFeatureButton* LevelRushProgressionFeatureAssets::CreateFeatureButton() {
    auto model = assets_->GetAssetModel();
    return model ? model->CreateLevelRushFeatureButton() : nullptr;
}

Fibers::Routine LevelRushProgressionFeatureClient::FeatureButtonFlow() {
    // An ended rush has nothing left to start: its button opens the claim, never "Let's go".
    if (progressionFeaturesModel_->HasIntroViewBeenSeen(FeatureId) || activator_->HasExpired())
        co_yield Fibers::Fiber::FiberRunnableToEnumerator(progressViewController_);
    else
        co_yield Fibers::Fiber::FiberRunnableToEnumerator(introViewController_);
}

// Decides whether the progress screen opens by itself. One of three reasons is enough: the intro
// button was tapped but the screen has not been completed yet, a tier was won since the last
// recorded progress, or the event ended with rewards waiting.
Fibers::Routine
LevelRushProgressionFeatureClient::FeatureMainPlacementFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>>) {
    const bool introTapped = !progressionModel_->MainViewShown() &&
                             progressionFeaturesModel_->HasIntroButtonBeenClicked(FeatureId);
    // With previous progress at tier 0 and current at tier 1, an unclaimed reward opens the
    // screen. Claiming a tier there brings the previous progress level, so the same win does not
    // open it again.
    const bool tierWon =
        progressionModel_->CurrentTierIndex() > viewState_->PreviousProgress().CurrentTierIndex() &&
        rewards_->HasUnclaimed();
    const bool ended =
        activator_->HasExpired() && rewards_->HasUnclaimed() && !viewState_->HasShownEndedView();
    if (!introTapped && !tierWon && !ended) co_return;
    co_yield Fibers::Fiber::FiberRunnableToEnumerator(progressViewController_);
    // Marked after the screen has closed, so a flow stopped midway leaves it unmarked and the
    // ended view can still be shown next time.
    if (ended) viewState_->MarkEndedViewShown();
}

} // namespace Client::LevelRush
