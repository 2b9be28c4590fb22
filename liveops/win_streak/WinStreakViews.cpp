/*
 * Runs the win streak's screens: the widget with its bar and rewards, the info popup, and the
 * popup that offers to restore a lost streak. Gatherers turn streak state into plain view data,
 * views draw it and raise click events, and controllers act on those events. Both popups take the
 * same path: a displayer asks an instantiator for the view, then runs a controller routine until
 * the view is closed, and the end of that routine destroys the view. A placement listens for level
 * results and decides when the refill popup is due. The composers at the end register the
 * templates and wire these parts together.
 */
#include "liveops/win_streak/WinStreakViews.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/localization/L.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/win_streak/LogCategory.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/mesh_widgets/FillModifier.h"

#include <algorithm>
#include <cmath>

namespace LWS = KorvaneModules::LevelWinStreak;
namespace Streak = KorvaneModules::StreakCore;

namespace Client::WinStreak {

namespace {

using KorvaneModules::KorvaneLogging::Log;
namespace GI = KorvaneModules::GameItems;

// The height a reward widget needs when centred, with a margin: its picture and the count below
// it may reach past its own rectangle.
float RewardReach(Client::Rewards::RewardWidget& widget) {
    constexpr float Margin = 16.0f;
    auto* root = Engine::UI::RectTransform::Of(widget.gameObject());
    // The caller takes 0 as "do not scale".
    if (root == nullptr) return 0.0f;
    float half = std::max(std::abs(root->rect().yMin()), std::abs(root->rect().yMax()));
    Engine::Transform* transform = widget.transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        auto* child = Engine::UI::RectTransform::Of(transform->GetChild(i)->gameObject());
        if (child == nullptr) continue;
        const float at = child->anchoredPosition().y;
        // The larger of the two distances from the root's centre counts, because the widget is
        // centred and needs equal room on both sides. With a root from -100 to 100 and a count at
        // -110 that is 60 high, half becomes 140 and the result 2 * 140 + 16 = 296. Only direct
        // children are measured, and their own scale is not counted.
        half = std::max({half, std::abs(at + child->rect().yMin()), std::abs(at + child->rect().yMax())});
    }
    return 2.0f * half + Margin;
}

// Replaces only the first occurrence. A format without the slot comes back unchanged, so a
// translation that lacks it still shows its text, just without the value.
std::string ReplaceFirst(std::string format, const std::string& slot, const std::string& value) {
    if (const auto at = format.find(slot); at != std::string::npos) format.replace(at, slot.size(), value);
    return format;
}

// An empty reference is passed over, which lets a template leave out any of the pivots.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The template's view implementation, sharing the instance's ownership; none (logged) when the
// template is missing or carries no such view.
template <class T> std::shared_ptr<T> InstantiateView(const char* path) {
    if (!Engine::ObjectTemplates::Contains(path)) {
        Log::Error(LogCategory::Instance(), [path] { return std::string("No template ") + path; });
        return nullptr;
    }
    Engine::GameObject* root = Engine::Object::Instantiate(path);
    if (root == nullptr) return nullptr;
    // The cast lets T be an interface that the component implements. The returned pointer shares
    // the component's count but points at the T part of it. Holding it does not keep the game
    // object in the scene, nor does releasing it remove the object: that is left to
    // DestroyViewObject.
    for (const auto& component : root->components())
        if (auto* found = dynamic_cast<T*>(component.get())) return std::shared_ptr<T>(component, found);
    Log::Error(LogCategory::Instance(),
               [path] { return std::string("The template ") + path + " carries no view"; });
    // The instance already exists at this point and nobody would own it, so it is removed before
    // giving up.
    Engine::Object::Destroy(root);
    return nullptr;
}

void DestroyViewObject(KorvaneModules::ViewFramework::IView& view) {
    // The object may be gone by the time a controller cleans up, so it is destroyed only while
    // still alive.
    if (Engine::GameObject* object = view.ViewGameObject(); Engine::IsAlive(object))
        Engine::Object::Destroy(object);
}

} // namespace

// ---- widget ------------------------------------------------------------------------------------------

WinStreakWidgetViewData WinStreakWidgetViewDataGatherer::Get() {
    // Tier, maximum and length all come from this one snapshot, so the numbers shown together
    // belong together.
    const Streak::StreakState state = levelWinStreak_->GetStreakState();
    const WinStreakDisplayState display = displayState_->Get();
    WinStreakWidgetViewData data;
    data.AvailabilityState = display.AvailabilityState;
    data.UnlockLevel = display.UnlockLevel;
    data.CurrentTier = state.CurrentTier;
    data.MaxTier = state.MaxTier;
    data.StreakLength = state.StreakLength;
    // Tiers count from 1. At tier 2 of 3 the flags become true, true, false; with a maximum of 0
    // the list stays empty.
    for (std::int32_t tier = 1; tier <= state.MaxTier; ++tier)
        data.Tiers.push_back(
            {tier, levelWinStreak_->GetStreakTierRewards(tier).Items, state.CurrentTier >= tier});
    return data;
}

void WinstreakBar::Refresh(std::int32_t currentTier, std::int32_t maxTier) {
    // Without the first condition a streak that has no tiers, 0 of 0, would be shown as full.
    const bool full = maxTier >= 1 && currentTier >= maxTier;
    SetActive(fullPivot, full);
    SetActive(notFullPivot, !full);
    if (progressLabel) progressLabel->SetText(std::to_string(currentTier) + "/" + std::to_string(maxTier));
    // Tier 2 of 5 fills 0.4 of the bar. The separate case for no tiers avoids a division by zero.
    if (barFill)
        barFill->SetFillAmount(maxTier < 1 ? 0.0F
                                           : static_cast<float>(currentTier) / static_cast<float>(maxTier));

    // Dividers stand only between tiers, so 5 tiers need 4. The maximum with 0 comes before the
    // cast: -1 turned into an unsigned size would ask for an endless number of copies.
    const std::size_t required = static_cast<std::size_t>(std::max(0, maxTier - 1));
    // The template itself is the first divider, so copies are made only from the second on. The
    // list is kept between refreshes.
    if (dividers_.empty() && dividerTemplate) dividers_.push_back(dividerTemplate);
    // The list only grows: dividers that a smaller tier count does not need are hidden below and
    // used again later. A missing template or a failed copy ends the loop with fewer dividers.
    while (dividers_.size() < required && dividerTemplate) {
        Engine::GameObject* copy = Engine::Object::Instantiate(*dividerTemplate->gameObject());
        if (copy == nullptr) break;
        // The copy keeps its local placement under the new parent, and with it the template's
        // height and width.
        copy->transform()->SetParent(dividersContainer.get(), false);
        dividers_.emplace_back(Engine::UI::RectTransform::Of(copy));
    }
    // Walks over all dividers and not just the required ones, so that those left from a refresh
    // with more tiers get hidden.
    for (std::size_t i = 0; i < dividers_.size(); ++i) {
        Engine::UI::RectTransform* divider = dividers_[i].get();
        if (divider == nullptr) continue;
        const bool shown = i < required;
        divider->gameObject()->SetActive(shown);
        if (!shown) continue;
        // Centred on the boundary between tier i + 1 and the next.
        const float boundary = static_cast<float>(i + 1) / static_cast<float>(maxTier);
        // With 4 tiers the dividers land at 0.25, 0.5 and 0.75 of the bar. Only the horizontal
        // anchors change; the vertical ones keep the divider as tall as the bar.
        divider->SetAnchorMin({boundary, divider->anchorMin().y});
        divider->SetAnchorMax({boundary, divider->anchorMax().y});
        divider->SetAnchoredPosition({-0.5F * divider->rect().width, divider->anchoredPosition().y});
    }
}

// Copies only the references that the template set. Click listeners, the reward factory, the
// reward widgets and the remembered reward list are left out, since each instance gets its own
// through Awake, injection and refresh. A new template field has to be added here too, or copies
// will lack it.
WinStreakWidget::WinStreakWidget(const WinStreakWidget& other)
    : ComponentLifecycleBroadcaster(other), activePivot(other.activePivot), lockedPivot(other.lockedPivot),
      unavailablePivot(other.unavailablePivot), unlockLabel(other.unlockLabel),
      winstreakBar(other.winstreakBar), totalStreakLabel(other.totalStreakLabel),
      rewardsContainer(other.rewardsContainer), BoosterImages(other.BoosterImages),
      infoButtons(other.infoButtons) {}

// The buttons are wired before the base class does its part, so whatever follows from that finds a
// widget whose clicks already work.
void WinStreakWidget::Awake() {
    for (const auto& button : infoButtons)
        if (button) buttonClicks_.push_back(button->onClick().AddListener([this] { infoClicked_.Raise(); }));
    ComponentLifecycleBroadcaster::Awake();
}

// The reverse of Awake: the base class goes first, while the click listeners are still held.
void WinStreakWidget::OnDestroy() {
    ComponentLifecycleBroadcaster::OnDestroy();
    buttonClicks_.clear();
}

// Exactly one state decides what is written: locked sets the unlock text, disabled stops after the
// pictures, and only available goes on to the bar, the streak count and the rewards. The booster
// pictures lie outside the three pivots and are updated in every state.
void WinStreakWidget::Refresh(const WinStreakWidgetViewData& viewData) {
    using State = Streak::StreakAvailabilityState;
    SetActive(activePivot, viewData.AvailabilityState == State::Available);
    SetActive(lockedPivot, viewData.AvailabilityState == State::Locked);
    SetActive(unavailablePivot, viewData.AvailabilityState == State::Disabled);
    if (viewData.AvailabilityState == State::Locked) {
        // The number goes in after the text is translated, so each language can put it where its
        // sentence needs it.
        if (unlockLabel)
            unlockLabel->SetText(
                ReplaceFirst(L::Get("Unlocks at level {0}"), "{0}", std::to_string(viewData.UnlockLevel)));
        RefreshBoosterImages(viewData.StreakLength);
        return;
    }
    RefreshBoosterImages(viewData.StreakLength);
    if (viewData.AvailabilityState == State::Disabled) return;
    if (winstreakBar) winstreakBar->Refresh(viewData.CurrentTier, viewData.MaxTier);
    if (totalStreakLabel) totalStreakLabel->SetText(std::to_string(viewData.StreakLength));
    PopulateRewards(viewData);
}

// Chosen by streak length, not by tier. With three pictures a streak of 0 shows none, 1 the first,
// 2 the second, and 3 or more the third. The index -1 matches no picture, which also covers a
// widget without pictures.
void WinStreakWidget::RefreshBoosterImages(std::int32_t streakLength) {
    const auto count = static_cast<std::int32_t>(BoosterImages.size());
    const std::int32_t shown = streakLength <= 0 ? -1 : std::min(streakLength - 1, count - 1);
    for (std::int32_t i = 0; i < count; ++i)
        SetActive(BoosterImages[static_cast<std::size_t>(i)], i == shown);
}

void WinStreakWidget::PopulateRewards(const WinStreakWidgetViewData& viewData) {
    std::vector<GI::GameItemAmount> flattened;
    for (const auto& tier : viewData.Tiers)
        flattened.insert(flattened.end(), tier.Rewards.begin(), tier.Rewards.end());
    // The same rewards as last time leave the existing widgets alone. The comparison is made on
    // the flattened list, so a reward that merely moves to a neighbouring tier, with the order
    // unchanged, rebuilds nothing.
    if (flattened == lastPopulatedRewards_) return;
    lastPopulatedRewards_ = flattened;
    // The widgets of the previous list are destroyed before the references to them are dropped;
    // clearing the list alone would leave them standing on the shelf.
    for (const auto& widget : instantiatedRewardWidgets_)
        if (widget) Engine::Object::Destroy(widget->gameObject());
    instantiatedRewardWidgets_.clear();
    if (!rewardWidgetFactory_) return;
    // A reward's count hangs below its picture: each is shrunk so that both stand on the shelf.
    const auto* shelf = Engine::UI::RectTransform::Of(rewardsContainer->gameObject());
    for (const auto& reward : flattened) {
        Client::Rewards::RewardWidget* widget =
            rewardWidgetFactory_->GetConfiguredRewardWidget(reward.Id, reward.Amount);
        // A reward for which the factory has no widget is skipped and the others are still shown.
        if (widget == nullptr) continue;
        widget->transform()->SetParent(rewardsContainer.get(), false);
        const float reach = RewardReach(*widget);
        if (shelf != nullptr && reach > 0.0f) {
            // The template's shelf is 0.4 of 460 high, that is 184, so a reach of 296 gives a
            // scale of about 0.62. The cap at 1 keeps small widgets at their own size.
            const float scale = std::min(1.0f, shelf->rect().height / reach);
            widget->transform()->SetLocalScale({scale, scale, 1.0f});
        }
        // Drawn by the camera of the view the widget sits in.
        GameObjectExtensions::SetLayerRecursively(widget->gameObject(),
                                                  rewardsContainer->gameObject()->layer());
        instantiatedRewardWidgets_.emplace_back(widget);
    }
}

WinStreakWidgetLifecycleHandler::WinStreakWidgetLifecycleHandler(
    std::shared_ptr<IWinStreakWidgetViewDataGatherer> gatherer,
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
    std::shared_ptr<IWinStreakInfoViewDisplayer> infoViewDisplayer)
    : ComponentLifecycleHandler(InitializationTiming::Start), gatherer_(std::move(gatherer)),
      rewardWidgetFactory_(std::move(rewardWidgetFactory)), infoViewDisplayer_(std::move(infoViewDisplayer)) {
}

void WinStreakWidgetLifecycleHandler::InitializeComponent(WinStreakWidget* widget) {
    // Injection has to come before the refresh. The widget remembers a reward list even when it
    // has no factory to build it, so a later refresh with the same rewards would add nothing.
    widget->InjectDependencies(rewardWidgetFactory_);
    // Stored per widget, so several widgets can be alive at once, each with its own subscription.
    // All of them lead to the one info popup of this handler.
    infoClicks_[widget] = widget->InfoClicked().Subscribe([this] { OnInfoClicked(); });
    widget->Refresh(gatherer_->Get());
}

// Ends only this widget's subscription. An info popup that is already open runs on the handler's
// own fiber and stays.
void WinStreakWidgetLifecycleHandler::TeardownComponent(WinStreakWidget* widget) {
    infoClicks_.erase(widget);
}

void WinStreakWidgetLifecycleHandler::OnInfoClicked() {
    // One info view at a time: clicks while it loads or shows are dropped.
    if (infoViewFiber_.IsTerminated()) infoViewFiber_.Start(infoViewDisplayer_->Display());
}

// ---- info view ---------------------------------------------------------------------------------------

void WinStreakInfoView::Awake() {
    if (closeButton) closeClick_ = closeButton->onClick().AddListener([this] { OnCloseButtonClicked(); });
}

std::shared_ptr<IWinStreakInfoView> WinStreakAssetModel::CreateWinStreakInfoView() {
    return InstantiateView<IWinStreakInfoView>(InfoViewPath);
}

Fibers::Routine WinStreakAssetModel::CreateWinStreakInfoViewAsync(ViewResult<IWinStreakInfoView> result) {
    // The template is built into the app: its load is done at the first poll.
    result->value = CreateWinStreakInfoView();
    co_return;
}

Fibers::Routine WinStreakInfoViewInstantiator::InstantiateView(ViewResult<IWinStreakInfoView> result) {
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IWinStreakInfoView>>>();
    // The inner box is filled while this routine waits, so it may be read only after the yield.
    // Shared ownership keeps it alive for as long as either routine needs it.
    co_yield assetModel_->CreateWinStreakInfoViewAsync(box);
    result->value = box->value;
}

// Requires a controller owned by a shared_ptr. The routine receives its own share, which stays in
// the coroutine's frame, so the controller cannot vanish while its view is open.
Fibers::Routine WinStreakInfoViewController::ShowView() {
    return Show(shared_from_this());
}

Fibers::Routine WinStreakInfoViewController::Show(std::shared_ptr<WinStreakInfoViewController> self) {
    WinStreakInfoViewController* c = self.get();
    // Set before the subscription and the showing, so that a close arriving during either is not
    // overwritten and ends the loop at its first check.
    c->isShowing_ = true;
    c->closeClicked_ = c->view_->CloseClicked().Subscribe([c] { c->OnCloseClicked(); });
    c->viewPresenter_->ShowInstantly(c->view_);
    // The cleanup is tied to the fiber's exit. Placed after the loop, it would be skipped whenever
    // the fiber was ended from outside while still waiting there.
    co_yield Fibers::FiberOnExit{[self] { self->TearDown(); }};
    while (c->isShowing_)
        co_yield nullptr;
}

// Hides the view at once but does not destroy it: clearing the flag lets the waiting loop finish,
// and the exit handler then does the cleanup.
void WinStreakInfoViewController::OnCloseClicked() {
    viewPresenter_->HideInstantly(view_);
    isShowing_ = false;
}

void WinStreakInfoViewController::TearDown() {
    // The subscription captures a bare controller pointer, so it is dropped first, before the view
    // that raises the event goes away.
    closeClicked_.Reset();
    DestroyViewObject(*view_);
}

Fibers::Routine WinStreakInfoViewDisplayer::Display() {
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IWinStreakInfoView>>>();
    co_yield instantiator_->InstantiateView(box);
    // Without a view the routine just ends, which leaves the fiber that ran it free for the next
    // click.
    if (!box->value) co_return;
    co_yield controllerFactory_->Create(box->value)->ShowView();
}

// ---- refill view -------------------------------------------------------------------------------------

Streak::StreakContext RefillContext() {
    return {"winStreak", "refill", "levelEnd", ""};
}

// Refill and decline only raise events and leave the decision to the controller, while the close
// button goes through OnCloseButtonClicked. The listeners are kept in one list that belongs to the
// view.
void WinStreakRefillView::Awake() {
    if (refillButton)
        clicks_.push_back(refillButton->onClick().AddListener([this] { refillClicked_.Raise(); }));
    if (declineButton)
        clicks_.push_back(declineButton->onClick().AddListener([this] { declineClicked_.Raise(); }));
    if (closeButton)
        clicks_.push_back(closeButton->onClick().AddListener([this] { OnCloseButtonClicked(); }));
}

void WinStreakRefillView::Refresh(const WinStreakRefillViewData& viewData) {
    // A plain number: no grouping, no currency sign (the template draws the coin).
    if (costLabel) costLabel->SetText(std::to_string(viewData.RefillCost));
}

WinStreakRefillViewData WinStreakRefillViewDataGatherer::Get() {
    const Streak::StreakState state = levelWinStreak_->GetStreakState();
    // The configuration is optional. Without it, or without a price in it, the currency id keeps
    // its default, while the cost is still filled in because it comes from the streak itself.
    const auto config = config_ ? config_->Get() : nullptr;
    WinStreakRefillViewData data;
    data.RefillCost = levelWinStreak_->GetStreakRefillCost();
    if (config && config->RefillPrice) data.RefillCurrencyId = ParseItemId(config->RefillPrice->Id);
    // A refill leads to the top tier, not to the one that was lost: after losing at tier 2 of 5
    // the data holds a lost tier of 2 and a restored tier of 5.
    data.RestoredTier = state.MaxTier;
    data.LostTier = state.LastTier;
    return data;
}

Fibers::Routine WinStreakRefillViewController::ShowView() {
    return Show(shared_from_this());
}

Fibers::Routine WinStreakRefillViewController::Show(std::shared_ptr<WinStreakRefillViewController> self) {
    WinStreakRefillViewController* c = self.get();
    c->isShowing_ = true;
    // Read once, before the view appears. A price that changes while the popup is open is not
    // picked up.
    c->view_->Refresh(c->gatherer_->Get());
    // The lambdas capture the bare pointer because the controller itself holds these
    // subscriptions; capturing the shared one would make it keep itself alive.
    c->viewEvents_.push_back(c->view_->RefillClicked().Subscribe([c] { c->OnRefillClicked(); }));
    c->viewEvents_.push_back(c->view_->DeclineClicked().Subscribe([c] { c->Close(); }));
    c->viewPresenter_->ShowInstantly(c->view_);
    co_yield Fibers::FiberOnExit{[self] { self->TearDown(); }};
    while (c->isShowing_)
        co_yield nullptr;
}

// Only a successful refill closes the popup. After a failure it stays open under the dialog, so
// the player can try again or decline.
void WinStreakRefillViewController::OnRefillClicked() {
    const Streak::StreakRefillResult result = levelWinStreak_->TryRefillStreak(RefillContext());
    if (result == Streak::StreakRefillResult::Succeeded) {
        Close();
        return;
    }
    // A dialog fiber from an earlier failed attempt is ended first, so at most one waits for an
    // answer.
    failureDialogFiber_.Terminate();
    failureDialogFiber_.Start(FailureDialog(result));
}

Fibers::Routine WinStreakRefillViewController::FailureDialog(Streak::StreakRefillResult result) {
    // Any failure other than AlreadyProgressed is reported as a lack of funds. A new result value
    // would get that message too unless it is given a case here.
    const char* message = result == Streak::StreakRefillResult::AlreadyProgressed ? AlreadyProgressedMessage
                                                                                  : LackOfFundsMessage;
    dialog_->ShowView(FailureHeader, message);
    // The dialog only informs: the call needs a box for the answer, but the answer is not read.
    auto box = std::make_shared<
        Fibers::EnumeratorResult<KorvaneModules::SharedViewControllers::BasicDialogResult>>();
    co_yield dialog_->WaitForResultAndClose(box);
}

void WinStreakRefillViewController::Close() {
    // Several paths lead here, and a press may follow a close that has already begun. The check
    // makes sure the view is hidden only once.
    if (!isShowing_) return;
    viewPresenter_->HideInstantly(view_);
    isShowing_ = false;
}

void WinStreakRefillViewController::TearDown() {
    // Lets the cleanup be called again without destroying the view twice.
    if (tornDown_) return;
    tornDown_ = true;
    viewEvents_.clear();
    // The failure dialog runs on a fiber of its own, which would not end together with this view's
    // routine, so it is stopped by hand.
    failureDialogFiber_.Terminate();
    DestroyViewObject(*view_);
}

std::shared_ptr<IWinStreakRefillView> WinStreakRefillAssetModel::CreateWinStreakRefillView() {
    return InstantiateView<IWinStreakRefillView>(RefillViewPath);
}

Fibers::Routine
WinStreakRefillAssetModel::CreateWinStreakRefillViewAsync(ViewResult<IWinStreakRefillView> result) {
    result->value = CreateWinStreakRefillView();
    co_return;
}

Fibers::Routine WinStreakRefillViewInstantiator::InstantiateView(ViewResult<IWinStreakRefillView> result) {
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IWinStreakRefillView>>>();
    // The same hand-over as for the info view: the box is read only after the yielded routine has
    // finished.
    co_yield assetModel_->CreateWinStreakRefillViewAsync(box);
    result->value = box->value;
}

Fibers::Routine WinStreakRefillViewDisplayer::Display() {
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IWinStreakRefillView>>>();
    co_yield instantiator_->InstantiateView(box);
    // When no view could be made the routine ends at once, so whoever waits for the popup goes on
    // without it.
    if (!box->value) co_return;
    co_yield controllerFactory_->Create(box->value)->ShowView();
}

// ---- composers ---------------------------------------------------------------------------------------

ClientLevelWinStreakInfoSystemComposer::ClientLevelWinStreakInfoSystemComposer(
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter) {
    // Has to happen before the displayer is used: with no template under the path, creating a view
    // logs an error and yields nothing.
    RegisterWinStreakTemplates();
    auto controllers = std::make_shared<WinStreakInfoViewControllerFactory>(std::move(viewPresenter));
    auto instantiator =
        std::make_shared<WinStreakInfoViewInstantiator>(std::make_shared<WinStreakAssetModel>());
    // Kept in a field that is registered by name further down; the widget's composer takes a
    // displayer under that same name.
    infoViewDisplayer =
        std::make_shared<WinStreakInfoViewDisplayer>(std::move(instantiator), std::move(controllers));
}

ClientLevelWinStreakWidgetSystemComposer::ClientLevelWinStreakWidgetSystemComposer(
    std::shared_ptr<LWS::ILevelWinStreak> levelWinStreak,
    std::shared_ptr<IWinStreakDisplayStateProvider> displayStateProvider,
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
    std::shared_ptr<IWinStreakInfoViewDisplayer> infoViewDisplayer) {
    RegisterWinStreakTemplates();
    auto gatherer = std::make_shared<WinStreakWidgetViewDataGatherer>(std::move(levelWinStreak),
                                                                      std::move(displayStateProvider));
    // The composer keeps the handler, and with it the click subscriptions and the fiber of the
    // info popup, for as long as it lives itself.
    handler_ = std::make_shared<WinStreakWidgetLifecycleHandler>(
        std::move(gatherer), std::move(rewardWidgetFactory), std::move(infoViewDisplayer));
}

ClientLevelWinStreakRefillSystemComposer::ClientLevelWinStreakRefillSystemComposer(
    std::shared_ptr<LWS::ILevelWinStreak> levelWinStreak,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController>
        basicDialogViewController,
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents) {
    RegisterWinStreakTemplates();
    // A missing factory gives a null configuration, which the refill gatherer accepts.
    auto config = configurationGetterFactory ? configurationGetterFactory->GetConfiguration<WinStreakConfig>()
                                             : nullptr;
    // The streak is copied here and not moved, because the controller factory and the placement
    // below need it as well.
    auto gatherer = std::make_shared<WinStreakRefillViewDataGatherer>(levelWinStreak, std::move(config));
    auto controllers = std::make_shared<WinStreakRefillViewControllerFactory>(
        std::move(viewPresenter), std::move(gatherer), levelWinStreak, std::move(basicDialogViewController));
    auto instantiator =
        std::make_shared<WinStreakRefillViewInstantiator>(std::make_shared<WinStreakRefillAssetModel>());
    refillViewDisplayer =
        std::make_shared<WinStreakRefillViewDisplayer>(std::move(instantiator), std::move(controllers));
    // Both parts are needed to offer the refill after a level: the events tell of the loss and the
    // registry runs the placement. Without either, the displayer can still be used directly.
    if (placementRunnableRegistry && levelSessionEvents) {
        placement_ = std::make_shared<WinStreakRefillPlacement>(levelWinStreak, refillViewDisplayer,
                                                                *levelSessionEvents);
        placementRunnableRegistry->RegisterRunnable(placement_);
    }
}

WinStreakRefillPlacement::WinStreakRefillPlacement(
    std::shared_ptr<LWS::ILevelWinStreak> levelWinStreak,
    std::shared_ptr<IWinStreakRefillViewDisplayer> displayer,
    KorvaneModules::LevelAbstractions::ILevelSessionEvents& levelSessionEvents)
    : levelWinStreak_(std::move(levelWinStreak)), displayer_(std::move(displayer)) {
    // The callback captures this object, so its registration is held in a member and shares the
    // placement's lifetime.
    finalResult_ = levelSessionEvents.AddFinalResult(
        [this](const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>& data) {
            // Each final result overwrites the last one, so a win after a loss withdraws the
            // offer. A result without data does not count as a loss.
            lastSessionLost_ = data && !data->CompletedLevel();
        });
}

// Only answers the question and changes nothing, so it can be asked repeatedly; the flag is
// cleared when the placement runs.
bool WinStreakRefillPlacement::WillRun() {
    if (!lastSessionLost_ || !levelWinStreak_) return false;
    // The loss moved the reached tier into LastTier; a second loss in a row finds it 0.
    const Streak::StreakState state = levelWinStreak_->GetStreakState();
    // A loss at tier 3 leaves a current tier of 0 and a last tier of 3, which qualifies if a
    // refill is allowed. A loss before any tier was reached leaves both at 0, and there is nothing
    // to restore.
    return state.CurrentTier == 0 && state.LastTier > 0 && levelWinStreak_->CanRefillStreak();
}

Fibers::Routine WinStreakRefillPlacement::Run() {
    // Cleared before the popup is shown, so one lost level leads to one offer, whether the player
    // accepts it or declines.
    lastSessionLost_ = false;
    co_yield displayer_->Display();
}

// Registers the displayer interfaces and the three composers by name. In each constructor the
// names stand in the order of the parameter types, one for each, so a change to a constructor has
// to be made here as well.
void RegisterWinStreakViewTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto assembly = registry.Assembly("com.zarozudidado.winstreak");
    assembly.Interface<IWinStreakInfoViewDisplayer>("Client.WinStreak.IWinStreakInfoViewDisplayer");
    assembly.Interface<IWinStreakRefillViewDisplayer>("Client.WinStreak.IWinStreakRefillViewDisplayer");
    assembly
        .Class<ClientLevelWinStreakInfoSystemComposer>(
            "Client.WinStreak.ClientLevelWinStreakInfoSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>>(
            {.Parameters = {"viewPresenter"}})
        .Field("infoViewDisplayer", &ClientLevelWinStreakInfoSystemComposer::infoViewDisplayer);
    // The registered parameter names stand on their own: the second is
    // "streakDisplayStateProvider" here although the C++ parameter is called displayStateProvider,
    // so renaming the C++ one changes nothing for the registry.
    assembly
        .Class<ClientLevelWinStreakWidgetSystemComposer>(
            "Client.WinStreak.ClientLevelWinStreakWidgetSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelWinStreak::ILevelWinStreak>,
                     std::shared_ptr<IWinStreakDisplayStateProvider>,
                     std::shared_ptr<Client::Rewards::IRewardWidgetFactory>,
                     std::shared_ptr<IWinStreakInfoViewDisplayer>>(
            {.Parameters = {"levelWinStreak", "streakDisplayStateProvider", "rewardWidgetFactory",
                            "infoViewDisplayer"}});
    assembly
        .Class<ClientLevelWinStreakRefillSystemComposer>(
            "Client.WinStreak.ClientLevelWinStreakRefillSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelWinStreak::ILevelWinStreak>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<SharedViewControllers::IBasicDialogViewController>,
                     std::shared_ptr<Placements::IPlacementRunnableRegistry>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>>(
            {.Parameters = {"levelWinStreak", "viewPresenter", "configurationGetterFactory",
                            "basicDialogViewController", "placementRunnableRegistry", "levelSessionEvents"}})
        .Field("refillViewDisplayer", &ClientLevelWinStreakRefillSystemComposer::refillViewDisplayer);
}

} // namespace Client::WinStreak
