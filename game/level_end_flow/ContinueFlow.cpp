/*
 * Runs the offer to continue a level after the player runs out of moves. The runner sets the
 * reason, checks that reward and price can be found, shows the out-of-moves view and, if nothing
 * was bought and there are consequences to show, the continue view. Each displayer creates a view,
 * wraps it in a controller and waits until the controller's ShowView ends. Purchases reach the
 * runner through the continue events, not as a return value from the views. The reason state is
 * shared: the data gatherer reads it while the views are up, so it must be set before they are
 * shown.
 */
#include "game/level_end_flow/ContinueFlow.h"

#include "base/logging/Log.h"
#include "core/localization/L.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_end_flow/ContinueServices.h"
#include "game/level_end_flow/LogCategory.h"
#include "liveops/consequences/Consequences.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "ui/simple_views/SimpleViewPresentations.h"
#include "ui/view_templates/ViewInstantiation.h"

#include <exception>

namespace Client::LevelEndFlow {

using Client::SimpleViews::DefaultViewController;
using Client::SimpleViews::ISimpleViewController;
using Fibers::Routine;
using KorvaneModules::KorvaneLogging::Log;

namespace {

// A button that is not assigned gives an empty subscription, so a view without it still works.
Engine::Subscription Listen(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> action) {
    Engine::UI::Button* target = button.get();
    return target != nullptr ? target->onClick().AddListener(std::move(action)) : Engine::Subscription();
}

// Does nothing when the label is not assigned, so a template may leave labels out.
void SetText(const Engine::Ref<Engine::UI::Text>& label, std::string text) {
    if (Engine::UI::Text* target = label.get()) target->SetText(std::move(text));
}

void SetText(const Engine::Ref<Engine::UI::RichTextLabel>& label, std::string text) {
    if (Engine::UI::RichTextLabel* target = label.get()) target->SetText(std::move(text));
}

std::string ContinueCostText(std::int32_t cost) {
    return System::Format(L::Get(ContinueCostFormat), cost);
}

void DestroyView(const std::shared_ptr<KorvaneModules::ViewFramework::IView>& view) {
    // Copes with a missing view and with one whose game object has already been destroyed.
    if (!view) return;
    if (Engine::GameObject* object = view->ViewGameObject(); Engine::IsAlive(object))
        Engine::Object::Destroy(object);
}

} // namespace

// ---- views -------------------------------------------------------------------------------------

void OutOfMovesView::Awake() {
    CanvasView::Awake();
    // The view only passes clicks on as signals; the controller decides what they do. Keeping the
    // subscription in a member ties the listener, which captures this, to the view.
    buttonClicks_[0] = Listen(continueButton, [this] { continueClicked_.Raise(); });
    buttonClicks_[1] = Listen(quitButton, [this] { quitClicked_.Raise(); });
}

void OutOfMovesView::Refresh(ContinueViewData data) {
    SetText(continueCost, ContinueCostText(data.ContinueCost));
    SetText(infoLabel, System::Format(L::Get(MovesInfoFormat), data.MovesToAdd));
    // Shows the bare number with a sign: 5 moves appear as "+5".
    SetText(movesCountLabel, "+" + std::to_string(data.MovesToAdd));
    movesToAdd_ = data.MovesToAdd;
}

void ContinueView::Awake() {
    CanvasView::Awake();
    buttonClicks_[0] = Listen(continueButton, [this] { continueClicked_.Raise(); });
    buttonClicks_[1] = Listen(closeButton, [this] { closeViewTriggered_.Raise(); });
}

void ContinueView::Refresh(ContinueViewData data) {
    // The reason is shown to the player word for word, and the same string selects the reward
    // entry.
    SetText(continueReason, data.ContinueReason);
    SetText(continueCost, ContinueCostText(data.ContinueCost));
}

std::shared_ptr<IContinueView> AssetModel::CreateContinueView() {
    // Comes first so that the path used on the next line is known when the view is created.
    RegisterContinueViewTemplates();
    return ViewTemplates::InstantiateView<IContinueView>(ContinueViewPath);
}

Routine AssetModel::CreateContinueViewAsync(ViewResult<IContinueView> result) {
    // Templates are built in code: the load is done with the next frame.
    co_yield nullptr;
    result->value = CreateContinueView();
}

std::shared_ptr<IOutOfMovesView> AssetModel::CreateOutOfMovesView() {
    RegisterContinueViewTemplates();
    return ViewTemplates::InstantiateView<IOutOfMovesView>(OutOfMovesViewPath);
}

Routine AssetModel::CreateOutOfMovesViewAsync(ViewResult<IOutOfMovesView> result) {
    co_yield nullptr;
    result->value = CreateOutOfMovesView();
}

ContinueViewData ContinueViewDataGatherer::Get() {
    // Static, so the id is built once, on the first call.
    static const KorvaneModules::GameItems::GameItemId coin(
        KorvaneModules::InventoryItems::InventoryGameItems::DOMAIN, "Coin");
    ContinueViewData data;
    // Read from the shared state, so this works only while a reason is set. The reward below is
    // looked up by this same string.
    data.ContinueReason = reasonState_->GetReason();
    data.ContinueCost = costRetriever_->GetContinueCost();
    data.MovesToAdd = rewardDataGetter_->GetForReason(data.ContinueReason)->GetMovesToAdd();
    // Without a shop the balance is reported as 0 and the offer can still be shown.
    data.CoinBalance = shop_ ? shop_->GetAmount(coin) : 0;
    return data;
}

// ---- out of moves ------------------------------------------------------------------------------

Routine OutOfMovesViewInstantiator::InstantiateView(ViewResult<IOutOfMovesView> result) {
    // The inner routine writes to a holder of its own, and the caller's result is set only once
    // that routine has finished.
    auto own = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IOutOfMovesView>>>();
    co_yield assetModel_->CreateOutOfMovesViewAsync(own);
    result->value = own->value;
}

Routine GameAwareOutOfMovesViewInstantiator::InstantiateView(ViewResult<IOutOfMovesView> result) {
    std::shared_ptr<IOutOfMovesViewInstantiator> gameInstantiator =
        playFlowAssets_ ? playFlowAssets_->OutOfMovesViewInstantiator() : nullptr;
    // The game's own view is tried first. If there is no such instantiator, or it finishes without
    // a view, the fallback below runs.
    if (gameInstantiator) {
        // A separate holder lets an empty answer be noticed here without touching the caller's
        // result.
        auto own = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IOutOfMovesView>>>();
        co_yield gameInstantiator->InstantiateView(own);
        if (own->value) {
            result->value = own->value;
            co_return;
        }
    }
    co_yield fallback_->InstantiateView(result);
}

Routine OutOfMovesViewController::ShowView() {
    // Both subscriptions are made before the view is shown, so no click or purchase is missed.
    continueClicked_ = view_->ContinueClicked().Subscribe([this] { HandleContinueClicked(); });
    // Closes the view on any reported continue purchase, not just one started by this view's
    // button.
    continuePurchased_ = continueEvents_->SubscribeContinuePurchased([this] { CloseView(); });
    // Also when the enclosing fiber is terminated.
    co_yield Fibers::Fiber::OnExit{[this] { TearDown(); }};
    // Waits here while the view is open; the exit handler must be in place before this line.
    co_yield inner_->ShowView();
}

void OutOfMovesViewController::HandleContinueClicked() {
    // A click is ignored while a purchase is still running, so tapping twice cannot start two
    // purchases.
    if (purchaseFiber_.IsTerminated()) purchaseFiber_.Start(PurchaseAndClose());
}

Routine OutOfMovesViewController::PurchaseAndClose() {
    auto result = std::make_shared<Fibers::EnumeratorResult<PurchaseContinueResult>>();
    co_yield purchaser_->Purchase(result, view_);
    // After a failed purchase the view stays open, and the player can try again or quit.
    if (result->value.Success) CloseView();
}

void OutOfMovesViewController::TearDown() {
    // Stops a purchase still in progress first, so it cannot go on to close the view after the
    // controller is finished with it.
    purchaseFiber_.Terminate();
    continueClicked_.Reset();
    continuePurchased_.Reset();
}

OutOfMovesViewControllerFactory::OutOfMovesViewControllerFactory(
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<IContinuePurchaserFactory> purchaserFactory,
    std::shared_ptr<IContinueViewDataGatherer> dataGatherer, std::shared_ptr<IContinueEvents> continueEvents)
    : presentation_(
          std::make_shared<Client::SimpleViews::InstantSimpleViewPresentation>(std::move(viewPresenter))),
      purchaserFactory_(std::move(purchaserFactory)), dataGatherer_(std::move(dataGatherer)),
      continueEvents_(std::move(continueEvents)) {}

std::shared_ptr<ISimpleViewController>
OutOfMovesViewControllerFactory::Create(std::shared_ptr<IOutOfMovesView> view) {
    // Built in a statement of its own, because the next one moves from view. Both controllers
    // share that view, and each call to Create gets a new purchaser.
    auto inner =
        std::make_shared<DefaultViewController<ContinueViewData>>(view, presentation_, dataGatherer_);
    return std::make_shared<OutOfMovesViewController>(std::move(view), std::move(inner),
                                                      purchaserFactory_->Create(), continueEvents_);
}

Routine OutOfMovesViewDisplayer::Display() {
    auto view = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IOutOfMovesView>>>();
    co_yield instantiator_->InstantiateView(view);
    // Held in the coroutine for the whole wait: the click handlers capture the controller's this
    // pointer, so it must outlive ShowView.
    std::shared_ptr<ISimpleViewController> controller = controllerFactory_->Create(view->value);
    co_yield controller->ShowView();
}

// ---- continue view -----------------------------------------------------------------------------

Routine ContinueViewInstantiator::InstantiateView(ViewResult<IContinueView> result) {
    auto own = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IContinueView>>>();
    co_yield assetModel_->CreateContinueViewAsync(own);
    result->value = own->value;
}

Routine ContinueViewPresentation::Show(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) {
    // Filled before the view is shown, so it never appears with its consequences still missing. A
    // view without a consequences display is shown and reported all the same.
    if (IConsequencesDisplay* display = view_->Consequences()) populator_->Populate(*display, consequences_);
    viewPresenter_->ShowInstantly(std::move(view));
    reporter_->ReportShown(consequences_);
    co_return;
}

Routine ContinueViewPresentation::Hide(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) {
    // Mirrors Show: hide first, then report the same list of consequences as dismissed.
    viewPresenter_->HideInstantly(std::move(view));
    reporter_->ReportDismissed(consequences_);
    co_return;
}

Routine ContinueViewController::ShowView() {
    LevelEndConsequences consequences = consequencesProvider_->GetConsequences();
    // With nothing to lose there is no view to show, yet the empty list is still reported as
    // shown. The view was created before this controller, so it has to be destroyed here. Nothing
    // has been subscribed yet, so no teardown is needed.
    if (consequences.empty()) {
        reporter_->ReportShown(consequences);
        DestroyView(view_);
        co_return;
    }
    // The list is moved into the presentation, so filling the view, reporting it shown and
    // reporting it dismissed all use the one read at the start.
    auto presentation = std::make_shared<ContinueViewPresentation>(
        viewPresenter_, view_, std::move(consequences), populator_, reporter_);
    // Created here and not in the constructor, because the presentation needs the consequences
    // first.
    inner_ = std::make_shared<DefaultViewController<ContinueViewData>>(view_, std::move(presentation),
                                                                       dataGatherer_);
    continueClicked_ = view_->ContinueClicked().Subscribe([this] { HandleContinueClicked(); });
    co_yield Fibers::Fiber::OnExit{[this] { TearDown(); }};
    co_yield inner_->ShowView();
}

void ContinueViewController::HandleContinueClicked() {
    // One purchase at a time, as in the out-of-moves controller.
    if (purchaseFiber_.IsTerminated()) purchaseFiber_.Start(PurchaseAndClose());
}

Routine ContinueViewController::PurchaseAndClose() {
    auto result = std::make_shared<Fibers::EnumeratorResult<PurchaseContinueResult>>();
    co_yield purchaser_->Purchase(result, view_);
    // Only a successful purchase closes the view; otherwise the offer stays up.
    if (result->value.Success) CloseView();
}

void ContinueViewController::TearDown() {
    continueClicked_.Reset();
    purchaseFiber_.Terminate();
    // Lets go of the inner controller, which ShowView creates again on its next run.
    inner_.reset();
}

std::shared_ptr<ISimpleViewController>
ContinueViewControllerFactory::Create(std::shared_ptr<IContinueView> view) {
    // Only the view is moved; the services are copied, so the factory can create further
    // controllers.
    return std::make_shared<ContinueViewController>(std::move(view), viewPresenter_,
                                                    purchaserFactory_->Create(), dataGatherer_,
                                                    consequencesProvider_, populator_, reporter_);
}

Routine ContinueViewDisplayer::Display() {
    auto view = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IContinueView>>>();
    co_yield instantiator_->InstantiateView(view);
    // Kept in a local for the whole wait, for the same reason as in the out-of-moves displayer.
    std::shared_ptr<ISimpleViewController> controller = controllerFactory_->Create(view->value);
    co_yield controller->ShowView();
}

// ---- the flow ----------------------------------------------------------------------------------

bool ContinueFlowRunner::IsConfigured(const std::string& reason) {
    // A trial run of the lookups that the views will need: the results are dropped, and only an
    // exception counts as "not configured". This turns a bad configuration into a declined
    // continue before any view is created.
    try {
        rewardDataGetter_->GetForReason(reason);
        // The price is checked only if there is a retriever. The call takes no reason, and Run has
        // already set the shared one by now.
        if (costRetriever_) costRetriever_->GetContinueCost();
        return true;
    } catch (const std::exception& error) {
        Log::Error(LogCategory::Instance(),
                   [&] { return std::string("Continue declined: ") + error.what(); });
        return false;
    }
}

void ContinueFlowRunner::Finish(const ContinueFlowData& data) {
    // Dropped first, so a purchase reported from here on cannot change the outcome.
    continuePurchased_.Reset();
    reasonState_->Clear();
    try {
        // The moves are filled in even when nothing was bought; ShouldContinue is what decides.
        // With a reward of 5 moves, a purchase gives 5 and true, and quitting gives 5 and false.
        data.Results->value.MovesToAdd =
            rewardDataGetter_->GetForReason(data.AskForContinueReason)->GetMovesToAdd();
        // Set after the lookup, so a lookup that throws never leaves a result that says to
        // continue.
        data.Results->value.ShouldContinue = wasContinuePurchased_;
    } catch (const std::exception& error) {
        // The configuration went away during the run: nothing to add, so the level ends.
        Log::Error(LogCategory::Instance(),
                   [&] { return std::string("Continue declined: ") + error.what(); });
        data.Results->value = ContinueResults{};
    }
}

Routine ContinueFlowRunner::Run(ContinueFlowData data) {
    // Set before the configuration check and before any view, since both work from it.
    reasonState_->SetReason(data.AskForContinueReason);
    // The runner keeps this flag between runs, so a purchase from an earlier run must be cleared.
    wasContinuePurchased_ = false;
    if (!IsConfigured(data.AskForContinueReason)) {
        // This early way out comes before the exit handler is registered, so it has to clear the
        // reason itself.
        reasonState_->Clear();
        data.Results->value = ContinueResults{};
        co_return;
    }
    // Subscribed before the first view opens and kept through the second, so a purchase made in
    // either one counts.
    continuePurchased_ =
        continueEvents_->SubscribeContinuePurchased([this] { wasContinuePurchased_ = true; });
    // A run cut short leaves no subscription and the default reason behind.
    co_yield Fibers::Fiber::OnExit{[this] {
        continuePurchased_.Reset();
        reasonState_->Clear();
    }};
    co_yield outOfMovesViewDisplayer_->Display();
    // The second offer appears only if the first brought no purchase and the consequence state,
    // when there is one, asks for it. Without that state the run ends after the first view.
    if (!wasContinuePurchased_ && consequenceState_ && consequenceState_->ShouldShowInteractiveConsequences())
        co_yield continueViewDisplayer_->Display();
    // Reached only when the views have run to their end; a terminated run gets the cleanup above
    // but writes no results.
    Finish(data);
}

} // namespace Client::LevelEndFlow
