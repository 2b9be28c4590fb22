/*
 * Builds what the season pass shows and passes the player's taps back as events. Free functions
 * work out plain display data from the rule objects, and the widgets copy it onto engine parts,
 * most of which may be unset. Controllers redraw their widgets when points or purchases arrive. A
 * claim tap travels from card to stage row to main view as a reward identifier, and its result
 * comes back through UpdateVisuals, where the card compares old and new state to pick an
 * animation. Pop-up views are run by routines that wait for a dismissal, then hide and destroy the
 * view.
 */
#include "liveops/season_pass/SeasonPassScreens.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "core/localization/L.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/rewards/PresentsRewardPackage.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/season_pass/SeasonPassLevelPoints.h"
#include "liveops/season_pass/SeasonPassRules.h"
#include "liveops/season_pass/SeasonPassStages.h"
#include "liveops/season_pass/SeasonPassStatus.h"
#include "liveops/season_pass/SeasonPassVault.h"
#include "liveops/template_features/TemplateFeatureShared.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "services/view_assets/AssetLoader.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>

namespace GI = KorvaneModules::GameItems;
namespace PF = FeaturesCommon::ProgressionFeature;
namespace SP = KorvaneModules::SeasonPass2;

namespace Client::SeasonPass2 {

namespace TF = Client::TemplateFeatures;

namespace {

// An unset part is skipped, so a prefab can leave out visuals it does not need.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <class T> void SetActive(const Engine::Ref<T>& component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

} // namespace

// ---- Reward cards --------------------------------------------------------------------------------

bool HasRewards(const SP::ISeasonPassRewardState& state) {
    return !state.ItemsPackage().Items.empty();
}

// An empty package cannot be claimed even when unlocked, so a card without rewards gets no claim
// button.
bool CanClaim(const SP::ISeasonPassRewardState& state) {
    return !state.IsClaimed() && !state.IsLocked() && HasRewards(state);
}

// The order of the tests decides: an empty reward is Empty whatever its flags, and one both
// claimed and locked looks Claimed.
RewardCardLook LookOf(const SP::ISeasonPassRewardState& state) {
    if (!HasRewards(state)) return RewardCardLook::Empty;
    if (state.IsClaimed()) return RewardCardLook::Claimed;
    if (state.IsLocked()) return RewardCardLook::Locked;
    return RewardCardLook::Claimable;
}

std::string CardTooltipText(const SP::ISeasonPassRewardState& state, bool passPurchased,
                            const SeasonPassTooltipTexts& texts) {
    // Stays empty for a reward that is neither claimed nor locked, and UpdateTooltip then hides
    // the text.
    std::string text;
    if (state.IsClaimed()) text = texts.alreadyClaimedRewardText;
    // Runs after the claimed test and replaces its text, so locked wins here. Tier 1 without the
    // pass asks the player to activate it; a locked tier 0, or tier 1 with the pass bought, gets
    // the general locked text.
    if (state.IsLocked())
        text = !passPurchased && state.Identifier().Tier == 1 ? texts.activatePassRewardText
                                                              : texts.lockedRewardText;
    return text;
}

void SeasonPassCardTooltip::UpdateTooltip(const SP::ISeasonPassRewardState& state) {
    const std::string text =
        CardTooltipText(state, purchaser_ && purchaser_->HasPurchasedSeasonPass(), texts);
    if (tooltipText) {
        tooltipText->gameObject()->SetActive(!text.empty());
        tooltipText->SetText(text);
    }
    Engine::GameObject* group = layoutGroup.get();
    if (!group) return;
    const auto& items = state.ItemsPackage().Items;
    // A single item is already visible on the card, so the list appears from two items on.
    group->SetActive(items.size() >= 2);
    if (items.size() < 2) return;
    // The loop ends when no child is left, so each child must be gone at once. A delayed destroy
    // would leave the count unchanged and the loop would never finish.
    while (group->transform()->childCount() > 0)
        Engine::Object::DestroyImmediate(group->transform()->GetChild(0)->gameObject());
    if (!rewardWidgetFactory_) return;
    for (const GI::GameItemAmount& item : items) {
        // An item without a widget is left out of the list.
        Client::Rewards::RewardWidget* widget =
            rewardWidgetFactory_->GetConfiguredRewardWidget(item.Id, item.Amount);
        if (widget == nullptr) continue;
        widget->transform()->SetParent(group->transform(), false);
        ::GameObjectExtensions::SetLayerRecursively(widget->gameObject(), group->layer());
    }
}

void SeasonPassCardTooltip::Toggle() {
    if (tooltipWidget) tooltipWidget->SetActive(!tooltipWidget->activeSelf());
}

bool SeasonPassCardTooltip::IsOpen() const {
    return tooltipWidget && tooltipWidget->activeSelf();
}

// Gives 0 while the list is hidden, even if widgets from an earlier reward are still below it.
std::size_t SeasonPassCardTooltip::ListedItems() const {
    Engine::GameObject* group = layoutGroup.get();
    return group && group->activeSelf() ? static_cast<std::size_t>(group->transform()->childCount()) : 0;
}

namespace {
// Takes its arguments by value because a coroutine runs on after its caller has returned; a
// reference to the caller's item list could dangle by then.
Fibers::Routine FloatAway(std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> factory,
                          Engine::Transform* from, std::vector<GI::GameItemAmount> items) {
    if (items.empty()) co_return;
    auto flow = factory->CreateFloatAwayFlow(std::move(items), from, 1.0f);
    if (flow) co_yield flow->Run();
}
} // namespace

SeasonPassRewardCard::ClaimFlow SeasonPassCardClaimRewardFlow(
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory) {
    // With no factory the card gets an empty flow, and AnimateClaim leaves that part out.
    if (!rewardFlowFactory) return nullptr;
    // Not a coroutine itself: the routine owns copies of what it needs.
    return [rewardFlowFactory](Engine::Transform* from, const GI::GameItemsPackage& package) {
        return FloatAway(rewardFlowFactory, from, package.Items);
    };
}

void SeasonPassRewardCard::Awake() {
    ComponentLifecycleBroadcaster::Awake();
    // The callbacks capture this, so their subscriptions are kept in listeners_ and dropped in
    // OnDestroy, before the card goes away.
    if (claimButtonPivot)
        listeners_.push_back(claimButtonPivot->onClick().AddListener([this] { ClaimReward(); }));
    if (cardButton) listeners_.push_back(cardButton->onClick().AddListener([this] { ShowTooltip(); }));
}

void SeasonPassRewardCard::OnDestroy() {
    // The claim animation uses the card's members, so it is stopped before they are cleared.
    animation_.Terminate();
    listeners_.clear();
    state_.reset();
    previous_.reset();
    ComponentLifecycleBroadcaster::OnDestroy();
}

// The first call sets each part outright. Later calls act only on a change: unclaimed to claimed
// plays the animation, locked to unlocked swaps the lock for the claim button, and anything else
// leaves these parts as they are. A null state is ignored.
void SeasonPassRewardCard::UpdateVisuals(std::shared_ptr<SP::ISeasonPassRewardState> state) {
    if (!state) return;
    // previous_ stays null on the first call and after that always holds the state from the call
    // before, which is what the branches below compare against.
    if (state_) previous_ = state_;
    state_ = std::move(state);
    if (cardTooltip) cardTooltip->UpdateTooltip(*state_);
    if (HasRewards(*state_) && rewardPackageWidget) {
        // The widget gets its own copy of the package, independent of the state object.
        auto package = std::make_shared<Client::Rewards::PresentsRewardPackage>();
        package->GameItemsPackage = std::make_shared<GI::GameItemsPackage>(state_->ItemsPackage());
        rewardPackageWidget->SetRewardPackage(std::move(package));
    }
    if (!previous_) {
        SetActive(claimButtonPivot, CanClaim(*state_));
        SetActive(claimedVisuals, state_->IsClaimed());
        SetActive(darkOverlay, state_->IsClaimed());
        SetActive(lockVisuals, state_->IsLocked());
        SetActive(defaultVisuals, !HasRewards(*state_));
        SetActive(rewardPackageWidget, HasRewards(*state_));
    } else if (!previous_->IsClaimed() && state_->IsClaimed()) {
        // A claim arriving while one animates changes nothing on screen.
        if (animation_.IsTerminated()) {
            animation_.Start(AnimateClaim());
            // The first step sets the parts up now: the claim button stops taking taps at once.
            animation_.Step();
        }
    } else if (previous_->IsLocked() && !state_->IsLocked()) {
        SetActive(lockVisuals, state_->IsLocked());
        // Asked anew and not simply switched on, because an unlocked reward may have an empty
        // package.
        SetActive(claimButtonPivot, CanClaim(*state_));
    }
}

// Only reports the tap. The card does not mark itself claimed; it changes when its owner sends a
// new state to UpdateVisuals.
void SeasonPassRewardCard::ClaimReward() {
    if (state_) pressed_.Raise(state_->Identifier());
}

// With two or more items a tap opens or closes the tooltip that lists them. With one item or none
// the whole card acts as the claim button.
void SeasonPassRewardCard::ShowTooltip() {
    if (state_ && state_->ItemsPackage().Items.size() > 1 && cardTooltip)
        cardTooltip->Toggle();
    else
        ClaimReward();
}

// Collects a part for each visual that exists, runs them side by side, then tidies the button.
// Code before the first co_yield runs in the first Step, which is why UpdateVisuals steps once by
// hand.
Fibers::Routine SeasonPassRewardCard::AnimateClaim() {
    const float duration = animationDuration;
    std::vector<Fibers::Routine> parts;
    if (claimFlow_) {
        // Without a pivot of its own the reward flies off from the card itself.
        Engine::Transform* from = rewardAnimationPivot ? rewardAnimationPivot.get() : transform();
        parts.push_back(claimFlow_(from, state_->ItemsPackage()));
    }
    Engine::Vector3 buttonScale(1, 1, 1);
    if (Engine::UI::Button* button = claimButtonPivot.get()) {
        button->SetInteractable(false);
        Engine::Ref<Engine::Transform> transform = button->transform();
        // Read before shrinking, so the button can get its own size back at the end.
        buttonScale = transform->localScale();
        parts.push_back(FiberAnimation::ScaleTransform(transform, buttonScale, Engine::Vector3(0, 0, 0),
                                                       animationCurve, duration));
    }
    if (Engine::UI::Image* overlay = darkOverlay.get()) {
        // The overlay's own colour is the end of the fade. With an alpha of 0.6, half-way through
        // the curve it is drawn at 0.3. The clamp keeps a curve that overshoots from going past
        // it.
        const Engine::Color claimed = overlay->color();
        overlay->gameObject()->SetActive(true);
        Engine::Ref<Engine::UI::Image> ref = overlay;
        parts.push_back(FiberAnimation::Animate(
            duration, animationCurve,
            [ref, claimed](float v) {
                // The reference is tested at each update because the overlay may be destroyed
                // while the fade runs.
                if (!ref) return;
                Engine::Color color = claimed;
                color.a = std::clamp(v, 0.0f, 1.0f) * claimed.a;
                ref->SetColor(color);
            },
            true));
    }
    if (Engine::GameObject* check = claimedVisuals.get()) {
        Engine::Ref<Engine::Transform> transform = check->transform();
        // The real size has to be saved before the mark is set to zero two lines below, since it
        // is the target of the growth.
        const Engine::Vector3 scale = transform->localScale();
        check->SetActive(true);
        transform->SetLocalScale(Engine::Vector3(0, 0, 0));
        // The lambda captures nothing and takes all it needs as parameters. The closure is a
        // temporary that dies after this call, so captures would dangle, while parameters are
        // copied into the coroutine's frame.
        parts.push_back([](Engine::Ref<Engine::Transform> t, Engine::Vector3 s, float d,
                           FiberAnimation::Curve curve) -> Fibers::Routine {
            // Handed over before the growth starts, so the exit action that restores the full size
            // is in place from the beginning.
            co_yield Fibers::Fiber::OnExit{[t, s] {
                if (t) t->SetLocalScale(s);
            }};
            co_yield FiberAnimation::ScaleTransform(t, Engine::Vector3(0, 0, 0), s, std::move(curve), d);
        }(transform, scale, duration, animationCurve));
    }
    co_yield Fibers::FiberHelper::RunParallel(std::move(parts));
    // Shrunk to nothing, the button's label still drew as a dot of text on the claimed card: the
    // card ends as one shown claimed from the start, without its button.
    if (Engine::UI::Button* button = claimButtonPivot.get()) {
        // Hidden first, then scaled back, so the full-size button is not seen again while a later
        // reuse finds it at its normal size.
        button->gameObject()->SetActive(false);
        button->transform()->SetLocalScale(buttonScale);
    }
}

// ---- Progress and vault widgets ----------------------------------------------------------------

SeasonPassProgressDisplay ProgressDisplay(const SeasonPassProgressBarData& data,
                                          const std::string& completedText) {
    SeasonPassProgressDisplay shown;
    // The controller sets NextStage equal to CurrentStage when no further stage exists. Vault
    // progress takes priority, because there the bar still has something to count.
    const bool lastStage = data.NextStage == data.CurrentStage && !data.ShowVaultProgress;
    if (lastStage) {
        shown.barText = completedText;
        shown.fill = 1;
        // On the last stage the label is one past its number: with both stages at 4 it reads "5".
        // In the other branch NextStage is already the coming stage and is shown as it is.
        shown.nextStageText = std::to_string(data.NextStage + 1);
    } else {
        shown.barText = System::Format("{0} / {1}", std::to_string(data.CurrentStagePoints),
                                       std::to_string(data.RequiredPointsForNextStage));
        // Nothing to fill towards reads as empty rather than a division by zero.
        shown.fill = data.RequiredPointsForNextStage > 0
                         ? static_cast<float>(data.CurrentStagePoints) /
                               static_cast<float>(data.RequiredPointsForNextStage)
                         : 0.0f;
        shown.nextStageText = std::to_string(data.NextStage);
    }
    shown.showVault = data.ShowVaultProgress;
    shown.showNormal = !data.ShowVaultProgress;
    return shown;
}

void SeasonPassProgressWidget::UpdateVisuals(const SeasonPassProgressBarData& data) {
    const SeasonPassProgressDisplay shown = ProgressDisplay(data, completedText);
    if (barText) barText->SetText(shown.barText);
    if (progressBar) progressBar->SetFillAmount(shown.fill);
    if (nextStageText) {
        nextStageText->SetText(shown.nextStageText);
        // The stage number belongs to the normal look and is hidden while the bar counts towards
        // the vault.
        nextStageText->gameObject()->SetActive(shown.showNormal);
    }
    SetActive(vaultVisualsPivot, shown.showVault);
    SetActive(normalVisualsPivot, shown.showNormal);
}

// Subscribes first and then draws once, so the widget shows the present state without waiting for
// an event.
void SeasonPassProgressWidgetController::Initialize() {
    subscriptions_.push_back(events_->FeatureActivated().Subscribe([this] { Update(); }));
    subscriptions_.push_back(points_->PointsAdded().Subscribe([this] { Update(); }));
    Update();
}

void SeasonPassProgressWidgetController::Update() {
    // With no season or no current stage the widget keeps what it last showed.
    if (!active_->HasActiveFeature() || widget_ == nullptr) return;
    const auto current = stages_->GetCurrentStageSetup();
    if (!current) return;
    SeasonPassProgressBarData data;
    // Fills just the base part of the data with the points; the stage numbers are added after it.
    static_cast<SP::SeasonPassProgress&>(data) = progress_->GetCurrentProgress();
    data.CurrentStage = current->StageNumber;
    const auto next = stages_->GetStageSetup(current->StageNumber + 1);
    // Repeating the current number is how ProgressDisplay learns that there is no next stage.
    data.NextStage = next ? next->StageNumber : current->StageNumber;
    widget_->UpdateVisuals(data);
}

void SeasonPassVaultWidget::UpdateVisuals(const SeasonPassVaultWidgetData& data) {
    // At least 1, so the division below is defined. The text uses the same value, so a capacity of
    // 0 reads "0 / 1".
    const std::int32_t capacity = std::max(data.Capacity, 1);
    if (progressBar)
        progressBar->SetFillAmount(static_cast<float>(data.FillAmount) / static_cast<float>(capacity));
    // A visual is shown only if all three flags match, so each entry stands for one exact
    // combination. An entry wanting reached, active and not full goes dark as soon as the vault
    // fills.
    for (const SeasonPassVaultPivots& pivot : pivots)
        SetActive(pivot.visualsPivot, data.IsReached == pivot.showWhenReached &&
                                          data.IsActive == pivot.showWhenActive &&
                                          data.IsFull == pivot.showWhenFull);
    if (barText)
        barText->SetText(
            System::Format("{0} / {1}", std::to_string(data.FillAmount), std::to_string(capacity)));
}

void SeasonPassVaultWidgetController::Initialize() {
    subscriptions_.push_back(points_->PointsAdded().Subscribe([this] { Update(); }));
    // Buying the pass can change the vault's look without any new points, so both events redraw
    // it.
    subscriptions_.push_back(purchaser_->SeasonPassPurchased().Subscribe([this] { Update(); }));
    Update();
}

void SeasonPassVaultWidgetController::Update() {
    // Without a vault in the client configuration there is nothing to show.
    if (widget_ == nullptr || vault_->Capacity() <= 0) return;
    SeasonPassVaultWidgetData data;
    data.Capacity = vault_->Capacity();
    // Both are needed: the vault is switched on in the setup and the player may claim from it.
    data.IsActive = vault_->IsEnabled() && vault_->CanClaim();
    data.IsReached = vault_->IsReached();
    data.IsFull = vault_->IsFull();
    data.FillAmount = vault_->GetVaultFillAmount();
    data.CurrentStageProgress = vault_->GetCurrentStageProgress();
    widget_->UpdateVisuals(data);
}

// Gives each widget a controller of its own, kept under the widget's address until teardown. The
// controller is initialized before it is stored, so it draws at once.
void SeasonPassProgressWidgetLifecycleHandler::InitializeComponent(SeasonPassProgressWidget* widget) {
    auto controller = factory_(widget);
    controller->Initialize();
    controllers_[widget] = std::move(controller);
}

void SeasonPassProgressWidgetLifecycleHandler::TeardownComponent(SeasonPassProgressWidget* widget) {
    auto found = controllers_.find(widget);
    if (found == controllers_.end()) return;
    // Teardown runs while the controller still exists; erasing the entry then releases it. A
    // widget that was never initialized is ignored.
    found->second->Teardown();
    controllers_.erase(found);
}

// Same pairing of widget and controller as for the progress widget above.
void SeasonPassVaultWidgetLifecycleHandler::InitializeComponent(SeasonPassVaultWidget* widget) {
    auto controller = factory_(widget);
    controller->Initialize();
    controllers_[widget] = std::move(controller);
}

void SeasonPassVaultWidgetLifecycleHandler::TeardownComponent(SeasonPassVaultWidget* widget) {
    auto found = controllers_.find(widget);
    if (found == controllers_.end()) return;
    found->second->Teardown();
    controllers_.erase(found);
}

// ---- Main screen ---------------------------------------------------------------------------------

SeasonPassStageData StageRowData(const SeasonPassMainViewData& data, std::size_t row) {
    // Describes one row relative to the current stage. With current stage 2, rows 0 to 2 are
    // unlocked and full, row 3 is locked with the lock icon and the partial progress, and row 4 is
    // locked and empty.
    SeasonPassStageData stage;
    // Not range-checked: row must be below the number of reward rows.
    const auto& states = data.SeasonPassRewardStates[row];
    // Index 0 is the free reward and index 1 the premium one. A missing entry becomes null, and
    // the row then leaves that card alone.
    stage.FreeReward = states.empty() ? nullptr : states[0];
    stage.PremiumReward = states.size() < 2 ? nullptr : states[1];
    // Compared as signed 64-bit numbers: the current stage can be -1, which makes row 0 the next
    // one, and adding 1 to it cannot overflow.
    const auto i = static_cast<std::int64_t>(row);
    const std::int64_t c = data.CurrentStage;
    stage.StageNumber = static_cast<std::int32_t>(row);
    stage.IsLocked = i > c;
    stage.ShowLock = i == c + 1;
    stage.Progress = i <= c ? 1.0f : i == c + 1 ? data.CurrentStageProgress : 0.0f;
    return stage;
}

// Converts a stage into a scroll position where 1 is the top and 0 the bottom. With rows of 100,
// content of 1000 and a viewport of 400 there are 600 to scroll, so stage 3 gives 1 - 300 / 600 =
// 0.5, and stage 8 is clamped to 0.
float StageScrollPosition(std::int32_t stage, float stageHeight, float contentHeight, float viewportHeight) {
    const float scrollable = contentHeight - viewportHeight;
    // Content that fits in the viewport stays at the top. Written as a negated test so that a NaN
    // ends up here too.
    if (!(scrollable > 0)) return 1;
    const float top = static_cast<float>(std::max(stage, 0)) * stageHeight;
    return 1 - std::clamp(top / scrollable, 0.0f, 1.0f);
}

// Goes through the rows from the first stage up, so the lowest match wins. The fallback is
// returned when no reward is both unlocked and unclaimed.
std::int32_t FirstClaimableStage(const SeasonPassMainViewData& data, std::int32_t fallback) {
    for (std::size_t row = 0; row < data.SeasonPassRewardStates.size(); ++row)
        for (const auto& reward : data.SeasonPassRewardStates[row])
            if (reward && !reward->IsClaimed() && !reward->IsLocked()) return static_cast<std::int32_t>(row);
    return fallback;
}

SeasonPassMainViewData BuildMainViewData(SP::ISeasonPassRewardModel& model,
                                         SP::SeasonPassStageResolver& stages,
                                         SP::SeasonPassProgressResolver& progress, SP::SeasonPassVault& vault,
                                         SP::SeasonPassStatusChecker& status) {
    // Has to come first, so that the reward states copied below reflect the latest progress.
    model.RefreshState();
    SeasonPassMainViewData data;
    const auto current = stages.GetCurrentStageSetup();
    // With -1 for no current stage, StageRowData treats all rows as locked and row 0 as the next
    // to reach.
    data.CurrentStage = current ? current->StageNumber : -1;
    const SP::SeasonPassProgress bar = progress.GetCurrentProgress();
    // Past the last stage this is never shown: no row follows the current one.
    data.CurrentStageProgress =
        bar.RequiredPointsForNextStage > 0
            ? static_cast<float>(bar.CurrentStagePoints) / static_cast<float>(bar.RequiredPointsForNextStage)
            : 0.0f;
    data.SeasonPassRewardStates = model.SeasonPassRewardStates();
    data.ShowVault = vault.IsEnabled();
    data.CanBuy = status.CanShowPass();
    return data;
}

void SeasonPassStage::UpdateVisuals(const SeasonPassStageData& data) {
    // Drops the subscriptions of the last update. Without this, each refresh would add another and
    // one tap would be reported several times.
    cards_.clear();
    for (auto [card, state] :
         {std::pair{freeCard.get(), data.FreeReward}, {premiumCard.get(), data.PremiumReward}}) {
        if (!card || !state) continue;
        card->gameObject()->SetActive(true);
        // The card gets a copy, so the state it remembers for its comparison is an object separate
        // from the model's.
        card->UpdateVisuals(state->Clone());
        cards_.push_back(card->OnClaimButtonPressed().Subscribe(
            [this](const SP::SeasonPassRewardIdentifier& id) { pressed_.Raise(id); }));
    }
    // Stage 0 shows its own indicator in place of a number, locked or not.
    const bool first = data.StageNumber == 0;
    SetActive(firstStageIndicator, first);
    SetActive(unlockedStageNumber, !first && !data.IsLocked);
    SetActive(lockedStageNumber, !first && data.IsLocked);
    for (const auto& label : {unlockedStageNumberText, lockedStageNumberText})
        if (label) label->SetText(std::to_string(data.StageNumber));
    if (progressBar) progressBar->SetFillAmount(data.Progress);
    SetActive(stageLock, data.ShowLock);
}

void SeasonPassShowPurchasesButton::Awake() {
    ComponentLifecycleBroadcaster::Awake();
    if (button) click_ = button->onClick().AddListener([this] { OnButtonPressed(); });
}

void SeasonPassShowPurchasesButton::OnDestroy() {
    ComponentLifecycleBroadcaster::OnDestroy();
    click_.Reset();
}

void SeasonPassShowPurchasesButton::UpdateVisuals(const SeasonPassShowPurchasesButtonData& data) {
    // Kept for the tap handler, which raises the event only while the pass can still be bought.
    cachedData_ = data;
    SetActive(canBuyPivot, data.CanBuySeasonPass);
    SetActive(alreadyBoughtPivot, !data.CanBuySeasonPass);
}

void SeasonPassShowPurchasesButton::OnButtonPressed() {
    if (cachedData_.CanBuySeasonPass) pressed_.Raise();
}

void SeasonPassShowPurchasesButtonController::Initialize() {
    // A purchase refreshes each button that exists at that moment, so all of them change to bought
    // together.
    purchased_ = purchaser_->SeasonPassPurchased().Subscribe([this] {
        for (auto* button : instantiatedButtons_)
            UpdateButton(*button);
    });
}

void SeasonPassShowPurchasesButtonController::Teardown() {
    purchased_.Reset();
}

void SeasonPassShowPurchasesButtonController::UpdateButton(SeasonPassShowPurchasesButton& button) {
    button.UpdateVisuals({!purchaser_->HasPurchasedSeasonPass()});
}

// The look is set right away, because the purchase event refreshes only buttons already in the
// list.
void SeasonPassShowPurchasesButtonController::InitializeComponent(SeasonPassShowPurchasesButton* button) {
    UpdateButton(*button);
    pressed_[button] = button->ButtonPressed().Subscribe([this] { OnButtonPressed(); });
    instantiatedButtons_.push_back(button);
}

// Must undo both steps of InitializeComponent: a pointer left in the list would be used at the
// next purchase after the button is gone.
void SeasonPassShowPurchasesButtonController::TeardownComponent(SeasonPassShowPurchasesButton* button) {
    pressed_.erase(button);
    std::erase(instantiatedButtons_, button);
}

void SeasonPassShowPurchasesButtonController::OnButtonPressed() {
    // While one purchase view is running, further taps do nothing, so two views cannot be opened
    // at once.
    if (!showViewFiber_.IsTerminated() || !purchaseViewControllers_) return;
    auto controller = purchaseViewControllers_();
    if (!controller) return;
    // The routine holds its controller until the showing ends.
    showViewFiber_.Start([](std::shared_ptr<ISeasonPassPurchaseViewController> held) -> Fibers::Routine {
        co_yield held->ShowView();
    }(std::move(controller)));
}

// Allows the content to be pulled a little past both ends: a clampValue of 0.1 gives a range from
// -0.1 to 1.1.
void ClampHorizontalScrollRect::Start() {
    clampRange = {-clampValue, 1 + clampValue};
    auto* scroll = scrollRect.get();
    if (scroll == nullptr) return;
    changed_ = scroll->onValueChanged().AddListener([this](Engine::Vector2 value) {
        auto* held = scrollRect.get();
        // A value inside the range is left alone. This also ends the chain when the corrected
        // position reports a change itself.
        if (held == nullptr || (value.x >= clampRange.x && value.x <= clampRange.y)) return;
        held->SetHorizontalNormalizedPosition(
            std::clamp(held->horizontalNormalizedPosition(), clampRange.x, clampRange.y));
    });
}

void SeasonPassMainView::Awake() {
    if (closeButton) listeners_.push_back(closeButton->onClick().AddListener([this] { OnDismissPressed(); }));
}

void SeasonPassMainView::OnDestroy() {
    rowSubscriptions_.clear();
    listeners_.clear();
}

// Subscriptions go before the rows they listen to. Used at the start of each rebuild as well as
// for closing.
void SeasonPassMainView::Teardown() {
    rowSubscriptions_.clear();
    for (const auto& row : rows_)
        if (row) Engine::Object::DestroyImmediate(row->gameObject());
    rows_.clear();
}

// Throws away all rows and lays out new ones from top to bottom, with the vault below them if it
// is shown. Returns with no rows when the content object or the row source is missing.
void SeasonPassMainView::Rebuild(const SeasonPassMainViewData& data) {
    Teardown();
    ++rebuilds_;
    Engine::GameObject* content = layoutGroup.get();
    if (!content || !stagesPool_) return;
    const std::size_t count = data.SeasonPassRewardStates.size();
    for (std::size_t i = 0; i < count; ++i) {
        SeasonPassStage* row = stagesPool_();
        // If the row source gives nothing, the table ends there, and the height below counts the
        // rows that were made.
        if (!row) break;
        row->transform()->SetParent(content->transform(), false);
        // Each row is centred in its slot: with a height of 200, row 0 sits at -100 and row 1 at
        // -300.
        ViewTemplates::Place(*row->gameObject(), {0, 1}, {1, 1}, {0, stageHeight},
                             {0, -(static_cast<float>(i) + 0.5f) * stageHeight});
        rowSubscriptions_.push_back(row->RewardClaimPressed().Subscribe(
            [this](const SP::SeasonPassRewardIdentifier& id) { pressed_.Raise(id); }));
        rows_.emplace_back(row);
    }
    float height = static_cast<float>(rows_.size()) * stageHeight;
    if (SeasonPassVaultWidget* vault = vaultWidget.get()) {
        vault->gameObject()->SetActive(data.ShowVault);
        if (data.ShowVault) {
            vault->transform()->SetAsLastSibling();
            // Takes the slot after the last row. With three rows of 200 it sits at -700 and the
            // content grows from 600 to 800.
            ViewTemplates::Place(*vault->gameObject(), {0, 1}, {1, 1}, {0, stageHeight},
                                 {0, -height - 0.5f * stageHeight});
            height += stageHeight;
        }
    }
    // This height is what ScrollPositionOf later measures against the viewport, so it must include
    // the vault's slot.
    if (auto* rect = Engine::UI::RectTransform::Of(content)) rect->SetSizeDelta({0, height});
}

void SeasonPassMainView::UpdateVisuals(const SeasonPassMainViewData& data) {
    // Rows are rebuilt only when their number changes. Keeping them matters: the cards remember
    // their last state, and that is what lets a new claim animate.
    if (rows_.size() != data.SeasonPassRewardStates.size()) Rebuild(data);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (SeasonPassStage* row = rows_[i].get()) row->UpdateVisuals(StageRowData(data, i));
}

void SeasonPassMainView::SnapToStage(std::int32_t stageNumber) {
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(ScrollPositionOf(stageNumber));
}

// The row whole at the top of the viewport: a position by row count alone left the row a player
// came for half under the header.
float SeasonPassMainView::ScrollPositionOf(std::int32_t stageNumber) const {
    Engine::UI::ScrollRect* scroll = scrollRect.get();
    Engine::UI::RectTransform* content = scroll != nullptr ? scroll->content() : nullptr;
    Engine::UI::RectTransform* viewport = scroll != nullptr ? scroll->viewport() : nullptr;
    // Without content or viewport there is nothing to measure, and 1 means the top.
    if (content == nullptr || viewport == nullptr) return 1.0f;
    viewport->SyncUp();
    return StageScrollPosition(stageNumber, stageHeight, content->rect().height, viewport->rect().height);
}

float SeasonPassMainView::ScrollPosition() const {
    return scrollRect ? scrollRect->verticalNormalizedPosition() : 1.0f;
}

// The time grows with the distance, so the speed stays the same: going from 1 to 0.25 takes three
// quarters of fullScrollTime.
Fibers::Routine SeasonPassMainView::ScrollToStage(std::int32_t stageNumber) {
    if (!scrollRect) co_return;
    const float from = scrollRect->verticalNormalizedPosition();
    const float to = ScrollPositionOf(stageNumber);
    // The routine's callback holds its own reference and tests it, as the scroll rect may be
    // destroyed during the scroll.
    Engine::Ref<Engine::UI::ScrollRect> scroll = scrollRect;
    co_yield FiberAnimation::Animate(
        fullScrollTime * std::abs(to - from), std::nullopt,
        [scroll, from, to](float v) {
            if (scroll) scroll->SetVerticalNormalizedPosition(from + std::clamp(v, 0.0f, 1.0f) * (to - from));
        },
        true);
}

// ---- Reminder ------------------------------------------------------------------------------------

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassReminderState>& r) {
    r.Name("Client.SeasonPass2.SeasonPassReminderState")
        .Field("remindedAt", &SeasonPassReminderState::RemindedAt);
}

namespace {

// Times are the device clock's readings, kept as date-time ticks.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

} // namespace

// Puts the storage together: one JSON record kept in a signed string of the player preferences
// under the reminder's own domain and key.
std::shared_ptr<SeasonPassReminderStorage> SeasonPassReminderStorage::Signed() {
    return std::make_shared<SeasonPassReminderStorage>(
        std::make_shared<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<SeasonPassReminderState>>(
            std::make_shared<KorvaneModules::KorvanePrefs::PlayerPrefsSignedString>(ReminderStorageDomain,
                                                                                    ReminderStorageKey)));
}

std::chrono::system_clock::time_point SeasonPassReminderStorage::GetLastRemindedTime() {
    const std::int64_t ticks = store_->Load().RemindedAt.Ticks();
    // No stored time gives 0 ticks. The earliest time point then stands for "never", so the
    // cool-down test passes.
    if (ticks <= 0) return std::chrono::system_clock::time_point::min();
    // Date-time ticks count from a much earlier start than the Unix epoch, so the offset is taken
    // off here and added back when saving. One tick is a ten-millionth of a second.
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            Ticks(ticks - System::DateTime::UnixEpochTicks)));
}

void SeasonPassReminderStorage::SetRemindedAt(std::chrono::system_clock::time_point time) {
    const std::int64_t ticks =
        std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count() + System::DateTime::UnixEpochTicks;
    SeasonPassReminderState state;
    // Clamped to what a date-time can hold, so an extreme device clock still gives a valid value.
    state.RemindedAt = System::DateTime(std::clamp<std::int64_t>(ticks, 0, System::DateTime::MaxTicks),
                                        System::DateTimeKind::Local);
    store_->Save(state);
}

// Lists what buying the pass would open up now: locked rewards with items, on stages already
// reached. With current stage 3, a locked reward on stage 2 is listed and one on stage 4 is not.
SeasonPassReminderViewData ChooseReminderRewards(SP::ISeasonPassRewardModel& model,
                                                 SP::SeasonPassStageResolver& stages) {
    model.RefreshState();
    SeasonPassReminderViewData data;
    const auto current = stages.GetCurrentStageSetup();
    // With no current stage the list stays empty, and ShowView then shows nothing.
    if (!current) return data;
    for (const auto& row : model.SeasonPassRewardStates())
        for (const auto& state : row)
            if (state && state->IsLocked() && state->Identifier().Stage <= current->StageNumber &&
                HasRewards(*state))
                data.UnlockableRewards.push_back(state);
    return data;
}

void SeasonPassReminderView::Awake() {
    if (closeButton) listeners_.push_back(closeButton->onClick().AddListener([this] { InvokeDismissed(); }));
}

void SeasonPassReminderView::UpdateVisuals(const SeasonPassReminderViewData& data) {
    Engine::GameObject* grid = gridLayout.get();
    ISeasonPassAssetModel* model = assets_ ? assets_->Model() : nullptr;
    if (!grid || !model) return;
    // Three cards to a row, top to bottom.
    constexpr int Columns = 3;
    // Rounds up, so 7 rewards need (7 + 2) / 3 = 3 rows.
    const int rows =
        std::max<int>(1, (static_cast<int>(data.UnlockableRewards.size()) + Columns - 1) / Columns);
    for (std::size_t i = 0; i < data.UnlockableRewards.size(); ++i) {
        SeasonPassRewardCard* card = model->CreateSeasonPassRewardPremiumCard();
        if (!card) continue;
        const int column = static_cast<int>(i) % Columns;
        const int row = static_cast<int>(i) / Columns;
        card->transform()->SetParent(grid->transform(), false);
        // Places the card by fractions of the grid, with row 0 at the top. Of 7 rewards, number 4
        // lands in column 1, row 1: the middle third both ways. A single row is sized as if there
        // were two, so its cards fill the upper half and are not stretched to full height.
        ViewTemplates::Place(*card->gameObject(),
                             {column / float(Columns), 1 - (row + 1) / float(std::max(rows, 2))},
                             {(column + 1) / float(Columns), 1 - row / float(std::max(rows, 2))}, {-16, -16});
        card->UpdateVisuals(data.UnlockableRewards[i]->Clone());
    }
}

std::size_t SeasonPassReminderView::CardCount() const {
    return gridLayout ? static_cast<std::size_t>(gridLayout->transform()->childCount()) : 0;
}

// Chooses the rewards, shows the view and then waits, one co_yield at a time, until the player
// dismisses it or buys the pass. With no rewards, no assets or no view it ends without showing
// anything.
Fibers::Routine
SeasonPassReminderViewController::ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> /*breakFlow*/) {
    const SeasonPassReminderViewData data = ChooseReminderRewards(*model_, *stages_);
    if (data.UnlockableRewards.empty()) co_return;
    ISeasonPassAssetModel* model = assets_ ? assets_->Model() : nullptr;
    SeasonPassReminderView* created = model ? model->CreateSeasonPassReminderView() : nullptr;
    if (!created) co_return;
    // Shares ownership with the object's existing pointer but has the derived type, so no second
    // owner count is created for the same object.
    std::shared_ptr<SeasonPassReminderView> view(created->shared_from_this(), created);
    view->Initialize(assets_);
    Engine::Subscription onDismiss = view->Dismiss().Subscribe([this] { closeView_ = true; });
    view->UpdateVisuals(data);
    viewPresenter_->ShowInstantly(view);
    Engine::Subscription onPurchase =
        purchaser_->SeasonPassPurchased().Subscribe([this] { closeView_ = true; });
    while (!closeView_)
        co_yield nullptr;
    // Both callbacks capture this, so they are released before the view is hidden and neither can
    // fire during the closing.
    onDismiss.Reset();
    onPurchase.Reset();
    co_yield viewPresenter_->Hide(view);
    // The view may already have been destroyed during the hiding, for example with its scene.
    if (Engine::IsAlive(view->gameObject())) Engine::Object::Destroy(view->gameObject());
}

bool SeasonPassReminderPlacement::WillRun() {
    return reminder_->ShouldShowReminder() && assets_ && assets_->AreAssetsAvailable();
}

Fibers::Routine SeasonPassReminderPlacement::Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) {
    // Asked again because the season, the purchase or the assets may have changed since the
    // placement was picked. Ending here leaves the cool-down untouched.
    if (!WillRun()) co_return;
    auto controller = factory_();
    co_yield controller->ShowView(std::move(breakFlow));
    // Also when nothing was listed: the cool-down starts either way.
    reminder_->SetAsReminded();
}

// ---- Purchased and end views ---------------------------------------------------------------------

void SeasonPassClosableView::Awake() {
    if (closeButton) listeners_.push_back(closeButton->onClick().AddListener([this] { InvokeDismiss(); }));
}

void SeasonPassPurchasedView::UpdateVisuals(std::int32_t maxLivesAmount) {
    if (heartCounter) heartCounter->SetText(System::Format(heartFormat, std::to_string(maxLivesAmount)));
    if (textDescription)
        textDescription->SetText(System::Format(descriptionFormat, std::to_string(maxLivesAmount)));
}

void SeasonPassEndView::ShowRewards(const std::vector<KorvaneModules::GameItems::GameItemAmount>& items) {
    std::string lines;
    for (const auto& item : items) {
        // Amounts below 1 are left out. If nothing remains, the text says only that the season has
        // ended and does not announce rewards.
        if (item.Amount < 1) continue;
        if (!lines.empty()) lines += "\n";
        lines += Client::InventoryItems::ItemAmountText(item);
    }
    if (textDescription)
        textDescription->SetText(lines.empty() ? L::Get("The season has ended.")
                                               : L::Get("The season has ended. Here are the rewards you "
                                                        "reached and did not collect!"));
    if (rewardsList) rewardsList->SetText(lines);
}

// Shows the view at once, waits for its dismissal, then hides and destroys it. A null view ends
// the routine immediately.
Fibers::Routine
ShowPurchasedView(std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
                  SeasonPassPurchasedView* created, std::int32_t maxLives) {
    if (!created) co_return;
    std::shared_ptr<SeasonPassPurchasedView> view(created->shared_from_this(), created);
    view->UpdateVisuals(maxLives);
    // A shared flag, so the callback and the routine each keep it alive on their own.
    auto showing = std::make_shared<bool>(true);
    Engine::Subscription onDismiss = view->Dismiss().Subscribe([showing] { *showing = false; });
    presenter->ShowInstantly(view);
    while (*showing)
        co_yield nullptr;
    onDismiss.Reset();
    presenter->HideInstantly(view);
    if (Engine::IsAlive(view->gameObject())) Engine::Object::Destroy(view->gameObject());
}

Fibers::Routine ShowEndView(std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
                            SeasonPassEndView* created) {
    if (!created) co_return;
    std::shared_ptr<SeasonPassEndView> view(created->shared_from_this(), created);
    auto closed = std::make_shared<bool>(false);
    // Subscribed before the show routine runs, so a dismissal during the opening is not lost: the
    // waiting loop then ends at once.
    Engine::Subscription onDismiss = view->Dismiss().Subscribe([closed] { *closed = true; });
    view->gameObject()->SetActive(true);
    // Unlike the purchased view, this one waits for the presenter's show and hide routines to
    // finish.
    co_yield presenter->Show(view);
    while (!*closed)
        co_yield nullptr;
    onDismiss.Reset();
    co_yield presenter->Hide(view);
    if (Engine::IsAlive(view->gameObject())) Engine::Object::Destroy(view->gameObject());
}

// ---- The side button's fill --------------------------------------------------------------------

std::vector<FillStep> FillSteps(std::int32_t stagesUnlocked, float from, float to, float duration) {
    // Without a new stage the bar moves straight to its new value. Otherwise it fills up, runs
    // through the stages in between and ends in the last one. With 2 stages, from 0.4 to 0.3 in
    // 1.2 seconds, the steps are 0.4 to 1, 0 to 1 and 0 to 0.3, each 0.6 seconds long.
    if (stagesUnlocked == 0) return {{from, to, duration}};
    std::vector<FillStep> steps{{from, 1, duration * 0.5f}};
    // Covers only the stages between the first and the last, so with one stage unlocked the loop
    // adds nothing.
    for (std::int32_t i = 1; i < stagesUnlocked; ++i)
        steps.push_back({0, 1, duration / static_cast<float>(stagesUnlocked)});
    steps.push_back({0, to, duration * 0.5f});
    return steps;
}

// ---- Assets ----------------------------------------------------------------------------------------

ISeasonPassAssetModel* SeasonPassProgressionFeatureAssets::Model() {
    // Null is a normal answer here: callers test for it and create nothing until the assets are
    // available.
    if (!assets_ || !assets_->AreAssetsAvailable()) return nullptr;
    // Kept in a member so that the raw pointer returned stays valid after this call; the next call
    // may replace it.
    model_ = assets_->GetAssetModel();
    return model_.get();
}

// Loads the prefab at the path and returns a new instance of it as the wanted component.
template <class T> T* SeasonPassAssetModelBase::Create(const char* subPath) {
    return TF::Instantiate<T>(GetAsset(subPath));
}

template <class T>
Fibers::Routine SeasonPassAssetModelBase::CreateAsync(const char* subPath, AssetResult<T> result) {
    // Shared with the loading routine, which writes the prefab into it; it is read after the
    // co_yield has finished.
    auto loaded = std::make_shared<Fibers::EnumeratorResult<Engine::GameObject*>>();
    co_yield GetAssetAsync(subPath, loaded);
    result->value = TF::Instantiate<T>(loaded->value);
}

// Writes a direct and an asynchronous creator for each view from one line, so both use the same
// asset path. A new view needs a line in the list below and matching declarations in the class.
#define SEASON_PASS_CREATE(Type, Name, SubPath)                                                              \
    Type* SeasonPassAssetModelBase::Name() {                                                                 \
        return Create<Type>(SubPath);                                                                        \
    }                                                                                                        \
    Fibers::Routine SeasonPassAssetModelBase::Name##Async(AssetResult<Type> result) {                        \
        return CreateAsync<Type>(SubPath, std::move(result));                                                \
    }
SEASON_PASS_CREATE(PF::ProgressionFeatureButton, CreateSeasonPassFeatureButton, ButtonAsset)
SEASON_PASS_CREATE(SeasonPassEndView, CreateSeasonPassEndView, EndViewAsset)
SEASON_PASS_CREATE(PF::ProgressionFeatureInfoView, CreateSeasonPassInfoView, InfoViewAsset)
SEASON_PASS_CREATE(PF::ProgressionFeatureIntroView, CreateSeasonPassIntroView, IntroViewAsset)
SEASON_PASS_CREATE(SeasonPassMainView, CreateSeasonPassMainView, MainViewAsset)
SEASON_PASS_CREATE(SeasonPassPurchaseView, CreateSeasonPassPurchaseView, PurchaseViewAsset)
SEASON_PASS_CREATE(SeasonPassPurchasedView, CreateSeasonPassPurchasedView, PurchasedViewAsset)
SEASON_PASS_CREATE(SeasonPassReminderView, CreateSeasonPassReminderView, ReminderViewAsset)
SEASON_PASS_CREATE(Engine::UI::RectTransform, CreateSeasonPassGameItem, GameItemAsset)
SEASON_PASS_CREATE(SeasonPassRewardCard, CreateSeasonPassRewardFreeCard, FreeCardAsset)
SEASON_PASS_CREATE(SeasonPassRewardCard, CreateSeasonPassRewardPremiumCard, PremiumCardAsset)
#undef SEASON_PASS_CREATE

SeasonPassStage* SeasonPassAssetModelBase::GetSeasonPassRewardStage() {
    // Unlike the creators above, this returns the loaded prefab's component and not a new
    // instance, so changing it would affect each row copied later. A missing prefab or component
    // throws and names the asset.
    Engine::GameObject* stage = GetAsset(StageAsset);
    // The template itself: its users copy it.
    SeasonPassStage* found = stage ? stage->GetComponent<SeasonPassStage>() : nullptr;
    if (found == nullptr)
        throw System::InvalidOperationException(
            std::string("Null object loaded from asset bundle : ") +
            KorvaneModules::AssetModels::AssetLoader::AssetName(StageAsset));
    return found;
}

Fibers::Routine SeasonPassAssetModelBase::GetSeasonPassRewardStageAsync(AssetResult<SeasonPassStage> result) {
    auto loaded = std::make_shared<Fibers::EnumeratorResult<Engine::GameObject*>>();
    co_yield GetAssetAsync(StageAsset, loaded);
    SeasonPassStage* found = loaded->value ? loaded->value->GetComponent<SeasonPassStage>() : nullptr;
    // Same check as the direct version: the result is written only when a stage was found.
    if (found == nullptr)
        throw System::InvalidOperationException(
            std::string("Null object loaded from asset bundle : ") +
            KorvaneModules::AssetModels::AssetLoader::AssetName(StageAsset));
    result->value = found;
}

// Null while the assets are not available, but a loaded model that lacks the stage throws.
SeasonPassStage* SeasonPassProgressionFeatureAssets::GetSeasonPassStage() {
    ISeasonPassAssetModel* model = Model();
    return model ? model->GetSeasonPassRewardStage() : nullptr;
}
Engine::UI::RectTransform* SeasonPassProgressionFeatureAssets::CreateSeasonPassGameItem() {
    ISeasonPassAssetModel* model = Model();
    return model ? model->CreateSeasonPassGameItem() : nullptr;
}

// The concrete view is returned as the interface that the shared progression code works with.
PF::IProgressionFeatureIntroView* SeasonPassProgressionFeatureAssets::CreateIntroView() {
    ISeasonPassAssetModel* model = Model();
    return model ? model->CreateSeasonPassIntroView() : nullptr;
}
PF::IProgressionFeatureInfoView* SeasonPassProgressionFeatureAssets::CreateInfoView() {
    ISeasonPassAssetModel* model = Model();
    return model ? model->CreateSeasonPassInfoView() : nullptr;
}

} // namespace Client::SeasonPass2
