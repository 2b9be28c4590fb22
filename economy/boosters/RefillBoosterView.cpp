/*
 * Shows the refill dialog for one booster and reports whether it was purchased or cancelled. The
 * displayer obtains a view and gives it to a new controller, which fills it, listens to its clicks
 * and waits in a coroutine until a purchase or a cancel closes it. A confirm click starts a second
 * fiber for the purchase, and both buttons are ignored while that runs. The controller destroys
 * the view at the end and keeps its first result, so each showing needs a fresh pair.
 */
#include "economy/boosters/RefillBoosterView.h"

#include "base/logging/Log.h"
#include "economy/boosters/LogCategory.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"

namespace KorvaneModules::Boosters {

namespace {

using KorvaneLogging::Log;

// The component of the root that is a refill view, sharing its ownership; null when none is.
std::shared_ptr<IRefillBoosterView> RefillViewOf(Engine::GameObject& root) {
    // The cast crosses from the component to the interface. The aliasing constructor then points
    // at the interface while still counting references on the component. The first match wins.
    for (const auto& component : root.components()) {
        if (auto* view = dynamic_cast<IRefillBoosterView*>(component.get()))
            return std::shared_ptr<IRefillBoosterView>(component, view);
    }
    return nullptr;
}

} // namespace

std::shared_ptr<IRefillBoosterView> AssetModel::CreateRefillBoosterView() {
    if (!Engine::ObjectTemplates::Contains(RefillBoosterViewPath)) {
        Log::Error(Logging::LogCategory::Instance(), [] {
            return std::string("No template ") + RefillBoosterViewPath + " for the refill view";
        });
        return nullptr;
    }
    Engine::GameObject* instance = Engine::Object::Instantiate(RefillBoosterViewPath);
    if (instance == nullptr) return nullptr;
    auto view = RefillViewOf(*instance);
    if (!view) {
        Log::Error(Logging::LogCategory::Instance(), [] {
            return std::string("The template ") + RefillBoosterViewPath + " carries no refill booster view";
        });
        // The instance already exists at this point, so without this call a template that has no
        // view would leave a stray object behind.
        Engine::Object::Destroy(instance);
    }
    return view;
}

Fibers::Routine AssetModel::CreateRefillBoosterViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IRefillBoosterView>>> result) {
    // Templates are built in place: the load is done on its first poll.
    result->value = CreateRefillBoosterView();
    // Nothing is awaited, but this keyword is what makes the function a coroutine and gives it a
    // Routine to return.
    co_return;
}

RefillBoosterViewController::RefillBoosterViewController(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<IRefillBoosterView> view, std::shared_ptr<IRefillBoosterViewDataGatherer> dataGatherer,
    std::shared_ptr<IBoosterPurchaser> boosterPurchaser)
    : viewPresenter_(std::move(viewPresenter)), view_(std::move(view)),
      dataGatherer_(std::move(dataGatherer)), boosterPurchaser_(std::move(boosterPurchaser)) {}

// Stops a purchase still in progress, so its fiber does not outlive the controller.
RefillBoosterViewController::~RefillBoosterViewController() {
    purchaseFiber_.Terminate();
}

Fibers::Routine RefillBoosterViewController::ShowView(
    std::shared_ptr<IBooster> booster,
    std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) {
    // Show is handed a shared pointer to the controller, so its coroutine keeps the controller
    // alive while the dialog is open. This requires that a shared_ptr already owns the controller.
    return Show(shared_from_this(), std::move(booster), std::move(result));
}

Fibers::Routine
RefillBoosterViewController::Show(std::shared_ptr<RefillBoosterViewController> self,
                                  std::shared_ptr<IBooster> booster,
                                  std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) {
    self->currentBooster_ = booster;
    self->isViewShowing_ = true;
    self->view_->Refresh(self->dataGatherer_->Gather(booster));
    // The handlers capture a plain pointer. A shared one would make the controller own itself
    // through the view's subscriptions, and it would never be freed while they last.
    RefillBoosterViewController* controller = self.get();
    self->onConfirm_ =
        self->view_->ConfirmClicked().Subscribe([controller] { controller->OnConfirmClicked(); });
    self->onCancel_ = self->view_->CancelClicked().Subscribe([controller] { controller->OnCancelClicked(); });
    self->viewPresenter_->ShowInstantly(self->view_);

    // Checks the flag each time the routine is resumed, until SetResultAndClose clears it.
    while (self->isViewShowing_)
        co_yield nullptr;

    // Clicks are cut off first, then the purchase is stopped, and only then is the view destroyed,
    // so neither can reach a view that is gone.
    self->onConfirm_.Reset();
    self->onCancel_.Reset();
    self->purchaseFiber_.Terminate();
    self->view_->TearDown();
    Engine::Object::Destroy(self->view_->ViewGameObject());
    result->value = self->hasResult_ ? self->finalResult_ : BoosterPurchaseResult::Cancelled;
}

// Takes a weak pointer because the controller owns the fiber that runs this. A strong one would
// form a cycle and keep both alive.
Fibers::Routine
RefillBoosterViewController::PurchaseRoutine(std::weak_ptr<RefillBoosterViewController> weak) {
    auto self = weak.lock();
    if (!self) co_return;
    auto purchased = std::make_shared<Fibers::EnumeratorResult<BoosterPurchaseResult>>();
    auto* source = dynamic_cast<Engine::Component*>(self->view_.get());
    Fibers::Routine purchase = self->boosterPurchaser_->Purchase(self->currentBooster_, purchased, source);
    // Drops the strong reference before the wait, so a slow purchase does not hold the controller.
    // It is locked again afterwards and may be gone by then.
    self.reset();
    co_yield std::move(purchase);
    self = weak.lock();
    // Any other outcome leaves the dialog open, and the player can try again or cancel.
    if (self && purchased->value == BoosterPurchaseResult::Purchased)
        self->SetResultAndClose(BoosterPurchaseResult::Purchased);
}

void RefillBoosterViewController::OnConfirmClicked() {
    if (IsPurchasing()) return;
    purchaseFiber_.Start(PurchaseRoutine(weak_from_this()));
}

void RefillBoosterViewController::OnCancelClicked() {
    // Cancelling is blocked during a purchase, so the dialog cannot report Cancelled for one that
    // then goes through.
    if (IsPurchasing()) return;
    SetResultAndClose(BoosterPurchaseResult::Cancelled);
}

void RefillBoosterViewController::SetResultAndClose(BoosterPurchaseResult result) {
    // The first result stands; a later call hides the view again but cannot change the outcome.
    if (!hasResult_) {
        hasResult_ = true;
        finalResult_ = result;
    }
    viewPresenter_->HideInstantly(view_);
    isViewShowing_ = false;
}

Fibers::Routine
RefillBoosterViewDisplayer::Display(std::shared_ptr<IBooster> booster,
                                    std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) {
    // Preset so that a view that could not be created reads as a cancelled refill.
    result->value = BoosterPurchaseResult::Cancelled;
    auto instantiated = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IRefillBoosterView>>>();
    co_yield instantiator_->InstantiateView(instantiated);
    if (!instantiated->value) co_return;
    auto controller = controllerFactory_->Create(instantiated->value);
    co_yield controller->ShowView(std::move(booster), result);
}

} // namespace KorvaneModules::Boosters

namespace KorvaneModules::Boosters::GameCore {

// Copies the references to the parts but not the listeners or click events. The listeners capture
// `this`, so the copy starts without any and connects its own in Refresh.
GameCoreRefillBoosterView::GameCoreRefillBoosterView(const GameCoreRefillBoosterView& other)
    : CanvasView(other), cancelButton(other.cancelButton), purchaseButton(other.purchaseButton),
      iconImage(other.iconImage), priceLabel(other.priceLabel), quantityLabel(other.quantityLabel),
      titleLabel(other.titleLabel), descriptionLabel(other.descriptionLabel), layoutRoot(other.layoutRoot) {}

// Connects the buttons as well as filling in the texts, so clicks are raised only after it has
// run. Parts that are not set are skipped.
void GameCoreRefillBoosterView::Refresh(const RefillBoosterViewData& data) {
    if (auto* button = cancelButton.get())
        cancelListener_ = button->onClick().AddListener([this] { cancelClicked_.Raise(); });
    if (auto* button = purchaseButton.get())
        purchaseListener_ = button->onClick().AddListener([this] { confirmClicked_.Raise(); });
    if (auto* image = iconImage.get()) image->SetSprite(data.icon);
    // Without a booster the buttons and the icon are already set, while the texts and the layout
    // stay as they were.
    if (!data.booster) return;
    if (auto* label = priceLabel.get())
        label->SetText(System::Format(PriceFormat, data.booster->GetCoinPrice()));
    if (auto* label = quantityLabel.get())
        label->SetText(System::Format(QuantityFormat, data.booster->GetGrantAmountOnPurchase()));
    if (auto* label = titleLabel.get()) label->SetText(data.booster->DisplayName());
    if (auto* label = descriptionLabel.get()) {
        label->SetText(data.booster->Description());
        // The panel fits the text in this frame, not the next.
        label->ForceMeshUpdate();
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(
            Engine::UI::RectTransform::Of(label->gameObject()));
    }
    // Comes after the description's own rebuild, so the outer layout works with the final size of
    // the text.
    if (auto* root = layoutRoot.get()) Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}

// The listeners capture `this`, so Show calls this before it destroys the view's object.
void GameCoreRefillBoosterView::TearDown() {
    cancelListener_.Reset();
    purchaseListener_.Reset();
}

} // namespace KorvaneModules::Boosters::GameCore
