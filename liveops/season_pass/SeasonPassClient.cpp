/*
 * Builds and runs the client side of the season pass, from data sources and rules to screens. The
 * composer wires the services in dependency order and starts the listeners last. Screens run as
 * fibers: the main flow and the purchase controller show a view, yield until a flag closes it, and
 * redraw when a signal arrives. The feature button keeps a baseline of points and stage so that
 * later gains can be animated. Once a season has ended with rewards left, the end flow takes the
 * place of the main screen, pays out and deactivates the feature.
 */
#include "liveops/season_pass/SeasonPassClient.h"

#include "base/build/DevelopmentBuild.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "economy/purchasing/PurchasePriceFormatter.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "liveops/feature_buttons/FeatureButtonNotifications.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/progression_features/ProgressionFeatureRegistry.h"
#include "liveops/season_pass/SeasonPassAnalytics.h"
#include "liveops/season_pass/SeasonPassFeature.h"
#include "liveops/season_pass/SeasonPassLevelPoints.h"
#include "liveops/season_pass/SeasonPassPurchase.h"
#include "liveops/season_pass/SeasonPassReminder.h"
#include "liveops/season_pass/SeasonPassRules.h"
#include "liveops/season_pass/SeasonPassScreens.h"
#include "liveops/season_pass/SeasonPassStages.h"
#include "liveops/season_pass/SeasonPassStatus.h"
#include "liveops/season_pass/SeasonPassVault.h"
#include "liveops/template_features/TemplateFeatureShared.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>

namespace FM = KorvaneModules::FeatureManager;
namespace PF = FeaturesCommon::ProgressionFeature;
namespace SP = KorvaneModules::SeasonPass2;

namespace Client::SeasonPass2 {

namespace GI = KorvaneModules::GameItems;
namespace TF = Client::TemplateFeatures;

// ---- Views -----------------------------------------------------------------------------------------

bool SeasonPassPurchaseViewData::AnyAvailable() const {
    // An empty list gives false, which hides the buy button just as a list of unavailable passes
    // does.
    return std::ranges::any_of(PurchasablePasses, [](const auto& pass) { return pass.IsAvailable; });
}

void SeasonPassBuyButton::Awake() {
    if (button) click_ = button->onClick().AddListener([this] { InvokePressed(); });
}

void SeasonPassBuyButton::UpdateVisuals(const SeasonPassPurchasablePass& pass) {
    // Kept for the click handler, so a press sends the purchase of the pass last drawn on this
    // button.
    cachedData_ = pass;
    if (auto* extras = extrasText.get()) {
        // The extras label is shown from one unlocked stage upwards; with zero it is hidden and
        // its old text is left alone.
        extras->gameObject()->SetActive(pass.UnlockedStages >= 1);
        if (pass.UnlockedStages >= 1)
            extras->SetText(System::Format(extrasFormat, std::to_string(pass.UnlockedStages)));
    }
    for (auto& label : priceText)
        if (label) label->SetText(pass.FormattedPrice);
}

void SeasonPassBuyButton::InvokePressed() {
    // A press raises nothing while the cached pass has no purchase, as before the first
    // UpdateVisuals.
    if (cachedData_.Purchase) pressed_.Raise(cachedData_.Purchase);
}

void SeasonPassPurchaseView::Awake() {
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { InvokeDismiss(); });
}

// Both callbacks capture this view, so their subscriptions are released when it is destroyed.
void SeasonPassPurchaseView::OnDestroy() {
    close_.Reset();
    buttonPressed_.Reset();
}

void SeasonPassPurchaseView::UpdateVisuals(const SeasonPassPurchaseViewData& data) {
    if (statusText) statusText->SetText(data.statusText);
    if (perksText) perksText->SetText(data.perksText);
    auto* button = seasonPassButton.get();
    // A view built without a buy button still gets its texts, but has nothing to sell.
    if (button == nullptr) return;
    for (const auto& pass : data.PurchasablePasses) {
        // There is one button for the whole list, so with several available passes the last one is
        // drawn and sold: available, unavailable, available ends on the third.
        if (!pass.IsAvailable) continue;
        button->UpdateVisuals(pass);
        // Assigned rather than added to a list, so that repeated redraws leave one subscription
        // and a single press raises BuyPressed once.
        buttonPressed_ =
            button->Pressed().Subscribe([this](PurchasePtr purchase) { buyPressed_.Raise(purchase); });
    }
    // Nothing to sell: the status says why, and there is no button to press.
    button->gameObject()->SetActive(data.AnyAvailable());
}

void SeasonPassFeatureButton::Awake() {
    if (button) click_ = button->onClick().AddListener([this] { InvokeButtonPressed(); });
}

// Gives the filled share of the current stage: 30 of 120 points gives 0.25. A requirement of zero
// or less counts as full, which also avoids dividing by zero. The casts keep integer division from
// cutting 30 / 120 down to 0.
float ButtonFill(const SP::SeasonPassProgress& progress) {
    return progress.RequiredPointsForNextStage > 0
               ? static_cast<float>(progress.CurrentStagePoints) /
                     static_cast<float>(progress.RequiredPointsForNextStage)
               : 1.0f;
}

void SeasonPassFeatureButton::Show(std::int32_t shownStage, const SP::SeasonPassProgress& progress) {
    if (stageText) stageText->SetText(std::to_string(shownStage));
    if (radialBar) radialBar->SetFillAmount(ButtonFill(progress));
}

void SeasonPassFeatureButton::UpdateVisuals(const SeasonPassFeatureButtonData& data) {
    if (auto* badges = notifications.get()) {
        if (data.ClaimableRewards < 1)
            badges->HideNotifications();
        else
            badges->ShowRewardBadge(data.ClaimableRewards);
    }
    Show(data.ShownStage, data.Progress);
}

// The data is taken by value because the fiber reads it again after yielding, when a caller's
// object could be gone. Tokens and bounce run one after the other, then the bar fills.
Fibers::Routine SeasonPassFeatureButton::AnimateProgress(SeasonPassFeatureButtonAnimationData data) {
    // Skips only the token flight and the bounce; the bar below still moves to its new fill when
    // no points were given.
    if (data.PointsGiven != 0) {
        if (tokensAnimator) co_yield tokensAnimator->AnimateTokens(data.PointsGiven);
        if (bounceAnimator) co_yield bounceAnimator->Animate();
    }
    if (!radialBar) co_return;
    // The callback holds its own reference and tests it on each call, since the button can be
    // destroyed in the middle of the animation.
    Engine::Ref<Engine::UI::Image> bar = radialBar;
    // The steps start from the fill now on screen and end at the new progress. Each is awaited
    // before the next begins, so the passes of the bar for several unlocked stages do not overlap.
    for (const FillStep& step : FillSteps(data.StagesUnlocked, bar->fillAmount(),
                                          ButtonFill(data.NewProgress), fillAnimationDuration))
        co_yield FiberAnimation::Animate(
            step.duration, Engine::AnimationCurve::EaseInOut(0, 0, 1, 1),
            [bar, step](float t) {
                // Linear between the ends of the step: from 0.2 to 1.0 at t = 0.5 gives 0.6. The
                // clamp keeps a t beyond 1 from overshooting the end.
                if (bar) bar->SetFillAmount(step.from + std::clamp(t, 0.0f, 1.0f) * (step.to - step.from));
            },
            false);
}

// ---- Assets ----------------------------------------------------------------------------------------

PF::ProgressionFeatureButton* SeasonPassProgressionFeatureAssets::CreateFeatureButton() {
    // The model is fetched on each call, not cached, and is null without assets. The null result
    // is passed on, here and in the two methods below, so callers must test what they get.
    auto model = assets_ ? assets_->GetAssetModel() : nullptr;
    return model ? model->CreateSeasonPassFeatureButton() : nullptr;
}
SeasonPassMainView* SeasonPassProgressionFeatureAssets::CreateMainView() {
    auto model = assets_ ? assets_->GetAssetModel() : nullptr;
    return model ? model->CreateSeasonPassMainView() : nullptr;
}
SeasonPassPurchaseView* SeasonPassProgressionFeatureAssets::CreatePurchaseView() {
    auto model = assets_ ? assets_->GetAssetModel() : nullptr;
    return model ? model->CreateSeasonPassPurchaseView() : nullptr;
}

// ---- Flows -----------------------------------------------------------------------------------------

SeasonPassMainViewData SeasonPassMainFlow::MainViewData() {
    return BuildMainViewData(*s_.model, *s_.stages, *s_.progress, *s_.vault, *s_.status);
}

void SeasonPassMainFlow::UpdateView() {
    // view_ is set only while Run has a screen up, so signals that arrive at other times draw
    // nothing.
    if (view_) view_->UpdateVisuals(MainViewData());
}

// Handles a press on any reward card: it claims what can be claimed and asks for the premium popup
// when the tier is locked. This is a plain callback that cannot yield, so it just raises a flag,
// and the loop in Run opens the popup.
void SeasonPassMainFlow::PressReward(const SP::SeasonPassRewardIdentifier& identifier) {
    // Refreshed first, so that the state fetched next reflects the current points, purchase and
    // claims.
    s_.model->RefreshState();
    auto state = s_.model->GetRewardState(identifier);
    showPremiumPopup_ = s_.tiers->IsTierLocked(identifier.Tier);
    // The claimer leaves locked, empty and claimed rewards alone.
    if (state) s_.claimer->ClaimReward(*state, {});
    // Redraws even when nothing was claimed; a successful claim also redraws through the
    // RewardClaimed signal.
    UpdateView();
}

// Collects the passes that can be built, and a status text that explains the result. It is called
// again after a refused purchase, so it reads all state afresh.
SeasonPassPurchaseViewData SeasonPassPurchaseViewController::PurchaseViewData() {
    SeasonPassPurchaseViewData data;
    const std::int32_t lives = s_.maxLivesAfterPurchase ? s_.maxLivesAfterPurchase() : 0;
    data.perksText =
        "All premium rewards, and up to " + std::to_string(lives) + " lives while the season lasts";
    const bool bought = s_.purchaser->HasPurchasedSeasonPass();
    // Our margin and the store's presence come on top of the offer's own stage and tier rules.
    const bool canStart = !bought && s_.purchaser->IsPurchaseOpen() && Brisevale::Build::IsDevelopmentBuild();
    const std::int32_t stage = s_.stages->CurrentStageNumber();
    // Tracks whether the stage and tier rules offer any pass, apart from whether a purchase can
    // start. That lets the status tell an expired offer from a build that has no store.
    bool offered = false;
    for (const auto& setup : s_.setups->GetPurchaseSetups()) {
        SeasonPassPurchasablePass pass;
        try {
            // A setup whose purchase cannot be created is left out of the list and does not count
            // as offered, because the exception leaves this pass of the loop before both steps.
            pass.Purchase = s_.purchases->CreatePurchase(setup.PurchaseIdentifier);
        } catch (const System::InvalidOperationException&) {
            continue; // it would deliver nothing
        }
        pass.FormattedPrice = s_.priceFormatter ? s_.priceFormatter->GetFormattedPrice(*pass.Purchase) : "";
        pass.UnlockedStages = setup.StagesProgressed;
        const bool isOffered = SP::IsPurchaseOffered(setup, stage, *s_.tiers);
        offered = offered || isOffered;
        // Both conditions are needed. An offered pass in a build without a store is listed with
        // IsAvailable false, and the text below becomes the one about the store.
        pass.IsAvailable = isOffered && canStart;
        data.PurchasablePasses.push_back(std::move(pass));
    }
    // The order decides which reason wins: owning the pass comes before a closed offer, and a
    // closed offer before the missing store.
    if (bought)
        data.statusText = "Premium pass unlocked!";
    else if (!offered || !s_.purchaser->IsPurchaseOpen())
        data.statusText = "This offer is over";
    else if (!Brisevale::Build::IsDevelopmentBuild())
        data.statusText = "No store in this build";
    else
        data.statusText = "Unlock the premium rewards!";
    return data;
}

// Ends the view for a dismissal or a purchase alike. Clearing the flag before hiding makes a
// nested call return at once, and it is also what ends the loop in ShowView.
void SeasonPassPurchaseViewController::CloseView() {
    if (!isViewOpen_) return;
    isViewOpen_ = false;
    s_.viewPresenter->HideInstantly(view_);
    if (Engine::IsAlive(view_->gameObject())) Engine::Object::Destroy(view_->gameObject());
}

// Shows the offer and stays suspended until CloseView clears the flag. After a successful purchase
// it goes on to the purchased view before it finishes, so a caller that yields on it waits for
// both. The controller must stay alive throughout, as the callbacks capture it.
Fibers::Routine SeasonPassPurchaseViewController::ShowView() {
    SeasonPassPurchaseView* created = s_.assets ? s_.assets->CreatePurchaseView() : nullptr;
    if (created == nullptr) co_return;
    // The aliasing constructor shares the ownership that the component already has and only
    // changes the pointer type, so no second owner is created for the object.
    view_ = std::shared_ptr<SeasonPassPurchaseView>(created->shared_from_this(), created);
    view_->UpdateVisuals(PurchaseViewData());
    std::vector<Engine::Subscription> subscriptions;
    subscriptions.push_back(view_->Dismiss().Subscribe([this] { CloseView(); }));
    subscriptions.push_back(
        view_->BuyPressed().Subscribe([this](SeasonPassPurchaseView::PurchasePtr purchase) {
            // The purchaser runs the store on its own and reports a success through SeasonPassPurchased.
            if (!s_.purchaser->PurchaseSeasonPass(std::move(purchase), {}) && isViewOpen_)
                view_->UpdateVisuals(PurchaseViewData()); // refused: too late now, and it says so
        }));
    subscriptions.push_back(s_.purchaser->SeasonPassPurchased().Subscribe([this] {
        // A purchase reported after the view was closed does not bring up the purchased view from
        // here.
        if (!isViewOpen_) return;
        // Marks the closing as the result of a purchase; a plain dismissal goes through the same
        // CloseView but leaves this false.
        shouldShowPurchasedView_ = true;
        CloseView();
    }));
    s_.viewPresenter->ShowInstantly(view_);
    isViewOpen_ = true;
    while (isViewOpen_)
        co_yield nullptr;
    if (shouldShowPurchasedView_) {
        co_yield ShowPurchasedView();
        // Reset so that showing the offer again with this controller and dismissing it does not
        // replay the purchased view.
        shouldShowPurchasedView_ = false;
    }
    subscriptions.clear();
}

// Shows the purchased view and then a main screen made by mainFlows_. That flow is a new object
// with its own view_, so the guard in Run does not stop it while the first screen is still up.
// Without an asset model, neither of the two is shown.
Fibers::Routine SeasonPassPurchaseViewController::ShowPurchasedView() {
    ISeasonPassAssetModel* model = s_.assets ? s_.assets->Model() : nullptr;
    if (!model) co_return;
    // The inventory's maximum after the purchase, not a fixed count.
    co_yield Client::SeasonPass2::ShowPurchasedView(s_.viewPresenter, model->CreateSeasonPassPurchasedView(),
                                                    s_.maxLivesAfterPurchase ? s_.maxLivesAfterPurchase()
                                                                             : 0);
    // The bought season opens over the screen the purchase started from.
    if (auto flow = mainFlows_ ? mainFlows_() : nullptr) co_yield flow->Run();
}

std::shared_ptr<ISeasonPassPurchaseViewController>
CreateSeasonPassPurchaseViewController(const SeasonPassMainFlow::Services& services) {
    // The services are copied into the factory, which can therefore build a main flow after the
    // caller's own services are gone.
    return std::make_shared<SeasonPassPurchaseViewController>(
        services, [services] { return std::make_shared<SeasonPassMainFlow>(services); });
}

// Runs the main screen from creation to destruction. Signals redraw it while it is up, and the
// loop ends when Dismissed clears open_. An inactive or invalid season, or a view that cannot be
// created, ends the fiber before anything is shown.
Fibers::Routine SeasonPassMainFlow::Run() {
    // A view_ that is still set means this flow already has a screen up, so a second Run returns
    // without opening another.
    if (view_ || !s_.status->IsActiveAndValid()) co_return;
    SeasonPassMainView* created = s_.assets->CreateMainView();
    if (created == nullptr) co_return;
    std::shared_ptr<SeasonPassMainView> view(created->shared_from_this(), created);
    view_ = created;
    // Repeats the reset at the end of Run for a fiber that stops earlier. A view_ left set would
    // make later runs return at the first check.
    co_yield Fibers::Fiber::OnExit{[this] {
        open_ = false;
        view_ = nullptr;
    }};
    // Gives the view a way to create its stage rows as copies of the template. It is handed over
    // before UpdateView draws the data for the first time.
    view->InjectDependencies([assets = s_.assets]() -> SeasonPassStage* {
        SeasonPassStage* stage = assets->GetSeasonPassStage();
        return stage ? TF::Instantiate<SeasonPassStage>(stage->gameObject()) : nullptr;
    });
    UpdateView();
    std::vector<Engine::Subscription> subscriptions;
    subscriptions.push_back(view->Dismissed().Subscribe([this] { open_ = false; }));
    subscriptions.push_back(view->RewardClaimPressed().Subscribe(
        [this](const SP::SeasonPassRewardIdentifier& id) { PressReward(id); }));
    // Stage events are optional; without them the screen still follows purchases and claims.
    if (s_.stageEvents)
        subscriptions.push_back(s_.stageEvents->StageUnlocked().Subscribe([this] { UpdateView(); }));
    subscriptions.push_back(s_.purchaser->SeasonPassPurchased().Subscribe([this] { UpdateView(); }));
    subscriptions.push_back(s_.claimer->RewardClaimed().Subscribe(
        [this](const SP::SeasonPassRewardIdentifier&) { UpdateView(); }));
    // Opened on the first reward to take, whole under the header; on the current stage when none.
    view->SnapToStage(FirstClaimableStage(MainViewData(), s_.stages->CurrentStageNumber()));
    co_yield s_.viewPresenter->Show(view);
    open_ = true;
    while (open_) {
        // Polled here because the popup has to be awaited, which needs a fiber. The controller is
        // a local of this loop, so it lives until its ShowView is done.
        if (showPremiumPopup_) {
            auto controller = CreateSeasonPassPurchaseViewController(s_);
            co_yield controller->ShowView();
            // Cleared after the popup, not before, so a request raised while the popup was open
            // does not open a second one.
            showPremiumPopup_ = false;
        }
        // Tested again because the screen may have been dismissed while the popup was up; the loop
        // then ends without waiting another frame.
        if (open_) co_yield nullptr;
    }
    co_yield s_.viewPresenter->Hide(view);
    // Dropped before the view is destroyed, so no signal can redraw it in between.
    subscriptions.clear();
    if (Engine::IsAlive(view->gameObject())) Engine::Object::Destroy(view->gameObject());
    view_ = nullptr;
}

Fibers::Routine SeasonPassProgressionFeatureClient::FeatureButtonFlow() {
    // An ended season with rewards left goes to the end flow and never to the main screen, even
    // when no end flow is set; in that case the press does nothing.
    if (rules_->IsEndedWithRewards()) {
        if (endFlow_) co_yield endFlow_();
        co_return;
    }
    co_yield mainFlow_->Run();
}

Fibers::Routine SeasonPassProgressionFeatureClient::FeatureMainPlacementFlow(
    std::shared_ptr<Fibers::EnumeratorResult<bool>>) {
    // The placement exists for the end of a season, so during a running one it finishes without
    // showing anything.
    if (!rules_->IsEndedWithRewards() || !endFlow_) co_return;
    co_yield endFlow_();
}

// Gives null when there is no button yet or it is of another type; callers test for that.
SeasonPassFeatureButton* SeasonPassFeatureButtonController::Button() {
    return dynamic_cast<SeasonPassFeatureButton*>(ButtonInstance());
}

SeasonPassFeatureButtonData SeasonPassFeatureButtonController::GetPayload() {
    s_.model->RefreshState();
    SeasonPassFeatureButtonData data;
    data.ClaimableRewards = static_cast<std::int32_t>(s_.model->GetClaimableRewards().size());
    data.Progress = s_.progress->GetCurrentProgress();
    // Stages count from zero inside and from one on screen: current stage 0 is shown as 1.
    data.ShownStage = s_.stages->CurrentStageNumber() + 1;
    return data;
}

// Measures what was gained since UpdateVisuals last stored its baseline. With a baseline of 100
// points at stage 2, and now 130 points at stage 4, it gives 30 points and 2 stages.
SeasonPassFeatureButtonAnimationData SeasonPassFeatureButtonController::GetAnimationPayload() {
    s_.model->RefreshState();
    SeasonPassFeatureButtonAnimationData data;
    data.PointsGiven = s_.points->GetPoints() - latestPoints_;
    data.StagesUnlocked = s_.stages->CurrentStageNumber() - latestStage_;
    data.ClaimableRewards = static_cast<std::int32_t>(s_.model->GetClaimableRewards().size());
    data.NewProgress = s_.progress->GetCurrentProgress();
    return data;
}

// Draws the current state and makes it the new baseline, which means any gain not yet animated is
// given up. The baseline moves even without a button, but not while the feature or its assets are
// unavailable.
void SeasonPassFeatureButtonController::UpdateVisuals() {
    if (!s_.status->HasFeatureAndAssetsAreAvailable()) return;
    SeasonPassFeatureButton* button = Button();
    const SeasonPassFeatureButtonData data = GetPayload();
    if (button) {
        button->gameObject()->SetActive(true);
        button->UpdateVisuals(data);
    }
    // The baseline of the next animation: points earned before the button existed never animate.
    latestStage_ = s_.stages->CurrentStageNumber();
    latestPoints_ = s_.points->GetPoints();
    waitingToUpdate_ = false;
}

void SeasonPassFeatureButtonController::OnButtonInstanceCreated() {
    ProgressionFeatureButtonController::OnButtonInstanceCreated();
    // Drawing before subscribing sets the baseline first, so the PointsAdded handler concerns
    // gains made after this point.
    UpdateVisuals();
    // The button can be created again, and old subscriptions would then update it twice per
    // signal.
    subscriptions_.clear();
    subscriptions_.push_back(s_.events->FeatureActivated().Subscribe([this] { UpdateVisuals(); }));
    subscriptions_.push_back(s_.events->FeatureDeactivated().Subscribe([this] { UpdateVisuals(); }));
    subscriptions_.push_back(s_.claimer->RewardClaimed().Subscribe(
        [this](const SP::SeasonPassRewardIdentifier&) { UpdateVisuals(); }));
    subscriptions_.push_back(s_.purchaser->SeasonPassPurchased().Subscribe([this] { UpdateVisuals(); }));
    // Points wait for the home screen's animation step.
    subscriptions_.push_back(s_.points->PointsAdded().Subscribe([this] { waitingToUpdate_ = true; }));
}

Fibers::Routine SeasonPassFeatureButtonController::PlayAnimations() {
    // Redraws on any exit, including an animation cut short, so the button ends on the true state
    // and the baseline catches up.
    co_yield Fibers::Fiber::OnExit{[this] { UpdateVisuals(); }};
    co_yield ProgressionFeatureButtonController::PlayAnimations();
    if (!s_.status->IsActiveAndValid()) {
        // Cleared by hand, because UpdateVisuals returns before clearing it when the feature is
        // not available.
        waitingToUpdate_ = false;
        co_return;
    }
    // Taken after the base animations have run, so points that arrived in the meantime are
    // included.
    const SeasonPassFeatureButtonAnimationData data = GetAnimationPayload();
    if (data.PointsGiven == 0) co_return;
    if (SeasonPassFeatureButton* button = Button()) co_yield button->AnimateProgress(data);
    UpdateVisuals();
}

// ---- The end of a season ---------------------------------------------------------------------------

// The end view first; then, while the season pass is active, each grant is a reward flow, the claims
// recorded before the first starts; then the feature ends and the side buttons are refreshed.
Fibers::Routine RunSeasonPassEndFlow(SeasonPassEndFlowServices s) {
    if (ISeasonPassAssetModel* model = s.assets ? s.assets->Model() : nullptr; model && s.presenter) {
        SeasonPassEndView* view = model->CreateSeasonPassEndView();
        if (view) {
            // Kept inactive while it is filled in, so the card is not visible before ShowEndView
            // presents it.
            view->gameObject()->SetActive(false);
            // The card names what the flow pays after it, and promises nothing it will not pay.
            auto shown = s.activator ? s.activator() : nullptr;
            // Lists rewards only under the condition that also guards the payout below; otherwise
            // the list is empty.
            view->ShowRewards(shown && shown->IsActive() && s.end ? s.end->Due()
                                                                  : std::vector<GI::GameItemAmount>());
        }
        co_yield ShowEndView(s.presenter, view);
    }
    // Looked up again, because the feature can be deactivated while the end view is on screen.
    auto activator = s.activator ? s.activator() : nullptr;
    if (!activator || !activator->IsActive()) co_return;
    // The list is shared with the callback that SeasonPassEndOfSeason was given, so leftovers of
    // an earlier payout would be handed out again.
    s.grants->clear();
    s.end->PayOut();
    // PayOut has filled the shared list by now. The loop yields for the length of each reward
    // flow, so it walks a copy that later changes to the list cannot disturb.
    const std::vector<SeasonPassEndGrant> due = *s.grants;
    for (const SeasonPassEndGrant& grant : due)
        if (s.rewardGiver)
            co_yield s.rewardGiver->Give(std::make_shared<const KorvaneModules::RewardGiver::RewardFlowData>(
                                             grant.items, grant.title, true, true),
                                         grant.context);
    // Comes after the last reward flow; two grants mean two flows, one after the other, and then
    // the deactivation.
    activator->Deactivate();
    if (auto sideButtons = s.sideButtons.lock()) sideButtons->RefreshActiveContainers();
}

// ---- Composition -----------------------------------------------------------------------------------

SeasonPassFeature::SeasonPassFeature(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationIn,
    std::shared_ptr<FM::IFeatureManager> featureManagerIn,
    std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> interactionAnalytics,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<Korvane::IUserSettings> userSettings)
    : configuration(std::move(configurationIn)), featureManager(std::move(featureManagerIn)) {
    // Weak: the feature manager holds the handler, and the configuration reaches the manager.
    std::weak_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> config = configuration;
    // The configuration is looked up on each call and may be null, both when the getter factory is
    // gone and when there is no value.
    handler = std::make_shared<SP::SeasonPassFeatureHandler>(
        [config]() -> std::shared_ptr<SP::SeasonPassConfig> {
            auto held = config.lock();
            return held ? held->GetConfiguration<SP::SeasonPassConfig>()->Get() : nullptr;
        },
        std::move(interactionAnalytics));
    // The analytics pointer is copied here because the persistence further down takes the last use
    // by move. The members are used from here on, as the constructor arguments behind them have
    // been moved from.
    data = std::make_shared<SP::SeasonPassActiveDataRetriever>(featureManager, handler, analytics);
    active = std::make_shared<SP::SeasonPassActiveFeatureQuerier>(featureManager, handler, handler, data);
    featureId = std::make_shared<SP::SeasonPassFeatureIdRetriever>(featureManager, handler);
    events = std::make_shared<SP::SeasonPassFeatureEvents>(featureManager, SP::FeatureType);
    persistence = std::make_shared<SP::SeasonPassPersistence>(
        featureManager, handler, std::move(userSettings), data, std::move(analytics));
}

std::shared_ptr<Client::SeasonPass2::SeasonPassClientConfig> SeasonPassFeature::ClientConfig() const {
    auto config = configuration
                      ? configuration->GetConfiguration<Client::SeasonPass2::SeasonPassClientConfig>()->Get()
                      : nullptr;
    // Falls back to default settings, so the result is never null and callers can dereference it
    // directly.
    return config ? config : std::make_shared<Client::SeasonPass2::SeasonPassClientConfig>();
}

SeasonPassRules::SeasonPassRules(const SeasonPassFeature& feature,
                                 std::shared_ptr<SP::SeasonPassRewardItemsGiver> giver,
                                 std::shared_ptr<KorvaneModules::Purchasing::IShop> shop,
                                 std::shared_ptr<GI::IGameItemConsumerRegistry> consumers,
                                 std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analyticsService) {
    // Built in dependency order: points and setups feed the stages, stages feed the locks, and
    // locks feed the reward model. Moving a line up would hand a null pointer to a later object.
    points = std::make_shared<SP::SeasonPassPointsStorage>(feature.persistence);
    setups = std::make_shared<SP::SeasonPassSetupRetriever>(feature.data);
    stages = std::make_shared<SP::SeasonPassStageResolver>(points, setups);
    tiers = std::make_shared<SP::SeasonPassLockedTierStorage>(feature.persistence);
    locks = std::make_shared<SP::SeasonPassRewardLockQuerier>(stages, feature.persistence);
    model = std::make_shared<SP::SeasonPassRewardModel>(setups, locks, feature.persistence);
    claimer = std::make_shared<SP::SeasonPassRewardClaimer>(feature.persistence, giver);
    purchaser = std::make_shared<SP::SeasonPassPurchaser>(std::move(shop), feature.persistence, stages,
                                                          feature.featureId, feature.active);
    purchases = std::make_shared<SP::SeasonPassPurchaseFactory>(setups, stages);
    extra = std::make_shared<SP::SeasonPassExtraRewards>();
    unclaimed = std::make_shared<SP::SeasonPassUnclaimedRewards>(feature.persistence, model, extra);
    // Without an items giver no filter for known items is installed.
    if (giver)
        unclaimed->SetKnownItem([giver](const GI::GameItemAmount& item) { return giver->IsKnown(item); });
    consumer = std::make_shared<SP::SeasonPassGameItemConsumer>(points, tiers, feature.active, purchaser,
                                                                analyticsService);
    // A consumer already registered under this feature's id stays in place, and this one is then
    // not registered.
    if (consumers && !consumers->TryGetConsumer(SP::FeatureId)) consumers->Register(consumer);
    analytics = std::make_shared<SP::SeasonPassAnalytics>(analyticsService, feature.featureId, purchaser,
                                                          points, stages);
    stageEvents = std::make_shared<SP::SeasonPassStageEvents>(points, stages);
    analyticsSender =
        std::make_shared<SP::SeasonPassAnalyticsSender>(analytics, purchaser, stageEvents, points, claimer);
    initializers = std::make_shared<SP::SeasonPassFeatureInitializer>(feature.events, feature.active);
    // Listeners start in this order, so the stage events are running before the sender that
    // subscribes to them.
    initializers->RegisterInitializer(stageEvents);
    initializers->RegisterInitializer(analyticsSender);
}

SeasonPassClientIntegrationSystem::SeasonPassClientIntegrationSystem(
    std::shared_ptr<KorvaneModules::Items::IItems> items,
    std::shared_ptr<GI::IGameItemsDistributor> distributor, std::shared_ptr<SeasonPassFeature> feature)
    : rewardItemsGiver(std::make_shared<SP::SeasonPassRewardItemsGiver>(
          std::move(items), feature ? feature->featureId : nullptr,
          [distributor](const GI::GameItemAmount& item) {
              // With no distributor every item counts as one that can be handled.
              return !distributor || distributor->CanHandle(item);
          })) {}

SeasonPassClientSystemComposer::SeasonPassClientSystemComposer(
    std::shared_ptr<SeasonPassFeature> feature, std::shared_ptr<SeasonPassRules> rules,
    std::shared_ptr<PF::IProgressionFeatureFactory> progressionFeatureFactory,
    std::shared_ptr<PF::IProgressionFeatureAssetsFactory> featureAssetsFactory,
    std::shared_ptr<GI::IGameItemsDistributor> distributor,
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<KorvaneModules::InventoryItems::IMaxItemAdjusterRegistry> maxItemAdjusterRegistry,
    std::shared_ptr<KorvaneModules::Items::IItems> items,
    std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::Purchasing::IPurchasePriceFormatter> priceFormatter,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRegistry,
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> sideButtons,
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory,
    std::shared_ptr<KorvaneModules::FeatureThemes::IFeatureThemeNameProviderRegisterer> themeNames,
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory) {
    // Comes first, so that the templates are registered before any asset or view of the season is
    // created.
    RegisterSeasonPassTemplates();
    // 1-2: identification, theme and the view assets.
    auto themeRetriever = std::make_shared<SeasonPassThemeNameRetriever>();
    if (themeNames) themeNames->Register(themeRetriever);
    auto assets = std::make_shared<SeasonPassProgressionFeatureAssets>(
        featureAssetsFactory
            ? featureAssetsFactory
                  ->CreateFeatureAssets<ISeasonPassAssetModel, SeasonPassAssetModel, SP::SeasonPassMetaData>(
                      feature->handler, std::make_shared<SeasonPassFeatureIdentification>(), themeRetriever)
            : nullptr);
    // 3-4: the vault and the buyer's lives.
    std::weak_ptr<SeasonPassFeature> weakFeature = feature;
    vault_ = std::make_shared<SP::SeasonPassVault>(
        rules->points,
        [weakFeature]() -> std::shared_ptr<Client::SeasonPass2::SeasonPassVaultSetup> {
            // The setup is read from the configuration on each call. The weak reference keeps the
            // vault from holding the feature alive, and gives null once it is gone.
            auto held = weakFeature.lock();
            return held ? held->ClientConfig()->SeasonPassVaultSetup : nullptr;
        },
        feature->data, rules->setups, rules->purchaser);
    auto extraLives = [weakFeature]() -> std::int32_t {
        auto held = weakFeature.lock();
        // The 3 applies after the feature object is gone; while it lives, the configured or
        // default setting is used.
        return held ? held->ClientConfig()->ExtraMaxLives : 3;
    };
    if (maxItemAdjusterRegistry)
        maxItemAdjusterRegistry->Register(
            std::make_shared<SP::SeasonPassMaxLivesAdjuster>(feature->active, rules->purchaser, extraLives));
    if (items && inventoryItems)
        livesFiller_ = std::make_shared<SP::SeasonPassLivesFiller>(items, inventoryItems, *rules->purchaser);
    // 5: screen services.
    auto progress = std::make_shared<SP::SeasonPassProgressResolver>(rules->stages, rules->points, vault_);
    auto status = std::make_shared<SP::SeasonPassStatusChecker>(
        feature->active, rules->purchaser, [assets] { return assets->AreAssetsAvailable(); });
    // Filled by position, so the entries must keep the order of the fields in Services.
    SeasonPassMainFlow::Services services{
        assets,
        viewPresenter,
        rules->model,
        rules->stages,
        progress,
        vault_,
        status,
        rules->claimer,
        rules->purchaser,
        rules->purchases,
        rules->setups,
        rules->tiers,
        priceFormatter,
        [inventoryItems, extraLives, purchaser = rules->purchaser] {
            // Gives the maximum that holds after a purchase, whether or not it has been made. With
            // a maximum of 5 and 3 extra lives, a player without the pass sees 8; an owner's
            // maximum is used as it stands, so the extra is not counted twice.
            const std::int32_t max = inventoryItems ? inventoryItems->GetMaxAllowedAmount("Life") : 0;
            return purchaser->HasPurchasedSeasonPass() ? max : max + extraLives();
        },
        rules->stageEvents};
    // 6: the show-purchases buttons, then points for won levels.
    showPurchasesButtons_ = std::make_shared<SeasonPassShowPurchasesButtonController>(
        [services] { return CreateSeasonPassPurchaseViewController(services); }, rules->purchaser);
    rules->initializers->RegisterInitializer(showPurchasesButtons_);
    // Moved here because this is the last use; the show-purchases factory above has already taken
    // its copy.
    mainFlow_ = std::make_shared<SeasonPassMainFlow>(std::move(services));
    if (distributor && levelSessionEvents)
        rules->initializers->RegisterInitializer(std::make_shared<SP::SeasonPassFeatureLevelPointsGiver>(
            distributor, levelSessionEvents, feature->active, rules->model, vault_));
    // 7: the vault's share of the end-of-season hand-out.
    auto clientClaimer =
        std::make_shared<SP::SeasonPassClientRewardClaimer>(feature->persistence, rules->model);
    auto vaultRewards =
        std::make_shared<SP::SeasonPassVaultExtraRewards>(vault_, clientClaimer, feature->active);
    // The unclaimed rewards were built around this same collection, so registering here is enough
    // to add the vault's share to them.
    rules->extra->RegisterExtraRewards(vaultRewards);
    // 9-11: the end flow, the client, the button and the progression feature.
    auto grants = std::make_shared<std::vector<SeasonPassEndGrant>>();
    auto end = std::make_shared<SP::SeasonPassEndOfSeason>(
        rules->unclaimed, clientClaimer, vaultRewards, feature->persistence,
        [grants](const std::string& title, const std::vector<GI::GameItemAmount>& given,
                 const KorvaneModules::Items::ItemContext& context) {
            grants->push_back({title, given, context});
        },
        nullptr);
    // An empty box for now: the client's end flow needs the activator, but the activator comes
    // from a feature that is created with that client. It is filled once the feature exists. The
    // weak pointer avoids a cycle through feature, client and end flow.
    auto activator = std::make_shared<std::weak_ptr<PF::IProgressionFeatureActivator>>();
    auto progressionRules = std::make_shared<SP::SeasonPassProgressionRules>(
        feature->active, rules->unclaimed, rules->setups, feature->persistence);
    SeasonPassEndFlowServices endFlow{
        end,    grants,        rewardGiver, [activator] { return activator->lock(); },
        assets, viewPresenter, sideButtons};
    client_ = std::make_shared<SeasonPassProgressionFeatureClient>(
        mainFlow_, progressionRules, [endFlow] { return RunSeasonPassEndFlow(endFlow); });
    buttonController_ =
        std::make_shared<SeasonPassFeatureButtonController>(SeasonPassFeatureButtonController::Services{
            rules->points, status, feature->events, progress, rules->stages, rules->model, rules->claimer,
            rules->purchaser});
    // Without this factory the activator box stays empty, and the end flow stops before it pays
    // anything out.
    if (progressionFeatureFactory) {
        progressionFeature_ = progressionFeatureFactory->CreateFeature<SP::SeasonPassMetaData>(
            SP::FeatureId, feature->handler, assets, client_, buttonController_, nullptr);
        *activator = progressionFeature_->ProgressionFeatureActivator;
    }
    // 12-13: the reminder and its placement; the cards, tooltips and widgets of the views.
    auto reminder = std::make_shared<SP::SeasonPassReminder>(
        rules->purchaser, feature->active,
        [weakFeature]() -> std::shared_ptr<Client::SeasonPass2::SeasonPassReminderSetup> {
            // A configuration without reminder settings has reminders off.
            auto held = weakFeature.lock();
            return held ? held->ClientConfig()->SeasonPassReminderSetup : nullptr;
        },
        SeasonPassReminderStorage::Signed(), rules->stages, nullptr);
    // Takes a factory, not a controller, so a new view controller can be made for each showing.
    reminderPlacement_ = std::make_shared<SeasonPassReminderPlacement>(
        reminder,
        [viewPresenter, assets, stages = rules->stages, model = rules->model, purchaser = rules->purchaser] {
            return std::make_shared<SeasonPassReminderViewController>(viewPresenter, assets, stages, model,
                                                                      purchaser);
        },
        assets);
    if (placementRegistry) placementRegistry->RegisterRunnable(reminderPlacement_);
    cardHandler_ = std::make_shared<SeasonPassRewardCardLifecycleHandler>(
        SeasonPassCardClaimRewardFlow(rewardFlowFactory));
    tooltipHandler_ =
        std::make_shared<SeasonPassCardTooltipLifecycleController>(rewardWidgetFactory, rules->purchaser);
    if (rewardWidgetFactory)
        packageWidgetHandler_ = std::make_shared<Client::Rewards::RewardPackageWidgetController>(
            rewardWidgetFactory, std::make_shared<Client::Rewards::RewardPackageIconProvider>());
    progressWidgetHandler_ = std::make_shared<SeasonPassProgressWidgetLifecycleHandler>(
        [stages = rules->stages, points = rules->points, events = feature->events, active = feature->active,
         progress](SeasonPassProgressWidget* widget) {
            // Each widget gets its own controller, built from shared services that the factory
            // holds by copy.
            return std::make_unique<SeasonPassProgressWidgetController>(stages, points, events, active,
                                                                        progress, widget);
        });
    vaultWidgetHandler_ = std::make_shared<SeasonPassVaultWidgetLifecycleHandler>(
        [vault = vault_, points = rules->points,
         purchaser = rules->purchaser](SeasonPassVaultWidget* widget) {
            return std::make_unique<SeasonPassVaultWidgetController>(widget, vault, points, purchaser);
        });
    // 14-15: the remaining listeners, then the initializers.
    rules->initializers->RegisterInitializer(std::make_shared<SP::SeasonPassVaultAnalytics>(
        analytics, feature->featureId, vault_, rules->points, rules->purchaser));
    rules->initializers->RegisterInitializer(std::make_shared<SP::SeasonPassInteractionAnalytics>(
        feature->handler, feature->featureId, rules->claimer, rules->stageEvents));
    // Runs after the last registration, so a season that is already active starts the complete set
    // of listeners at once.
    rules->initializers->Initialize();
}

} // namespace Client::SeasonPass2
