/*
 * Fills and drives the dialog and spinner views and puts controllers in front of them. The two
 * wrappers stay the same object for their users while each ShowView gets a new controller from the
 * factory; once it is closed, a shared null object takes its place. The cancelable spinner
 * controller instead creates, shows and destroys its view itself. The composer registers the view
 * templates and then builds all three.
 */
#include "ui/shared_views/SharedViews.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Exceptions.h"

namespace Client::SharedViewControllers {

using namespace KorvaneModules;
using Fibers::EnumeratorResult;
using Fibers::Routine;

namespace {

// An absent label and an empty one both mean that the button isn't wanted.
bool IsEmpty(const std::optional<std::string>& option) {
    return !option.has_value() || option->empty();
}

// A label that is unset or gone is skipped, so a template may leave it out.
void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* target = label.get()) target->SetText(text);
}

void Deactivate(const Engine::Ref<Engine::GameObject>& pivot) {
    if (Engine::GameObject* target = pivot.get()) target->SetActive(false);
}

void CenterHorizontally(const Engine::Ref<Engine::GameObject>& pivot) {
    Engine::GameObject* target = pivot.get();
    if (target == nullptr) return;
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(target);
    // Only x changes: the first button moves from -260 to 0 and keeps its height in the frame.
    rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y});
}

} // namespace

void BasicDialogView::SetOnResultChanged(std::function<void(BasicDialogResult)> handler) {
    // An empty handler becomes one that does nothing, so the click listeners can call it without a
    // check.
    onResultChanged_ = handler ? std::move(handler) : [](BasicDialogResult) {};
}

// Call it once per view. Each call adds another pair of click listeners, so a second one would
// report a click twice, and it doesn't reactivate a button that was hidden before.
void BasicDialogView::Setup(const std::string& header, const std::string& message,
                            const std::optional<std::string>& firstButtonOption,
                            const std::optional<std::string>& secondButtonOption) {
    SetText(titleLabel, header);
    SetText(messageLabel, message);
    // The handler is read at the click: the dialog controller sets its own after Setup.
    if (Engine::UI::Button* button = firstButton.get())
        clickListeners_.push_back(button->onClick().AddListener(
            [this] { onResultChanged_(BasicDialogResult::FirstButtonClicked); }));
    if (Engine::UI::Button* button = secondButton.get())
        clickListeners_.push_back(button->onClick().AddListener(
            [this] { onResultChanged_(BasicDialogResult::SecondButtonClicked); }));

    // A lone button is centred but keeps its identity: with no first label and "OK" as the second,
    // the click still reports SecondButtonClicked. The labels are dereferenced only in branches
    // where IsEmpty has shown that they hold a value.
    const bool noFirst = IsEmpty(firstButtonOption);
    const bool noSecond = IsEmpty(secondButtonOption);
    if (noFirst && noSecond) {
        Deactivate(firstButtonPivot);
        Deactivate(secondButtonPivot);
    } else if (noFirst) {
        Deactivate(firstButtonPivot);
        SetText(secondButtonLabel, *secondButtonOption);
        CenterHorizontally(secondButtonPivot);
    } else if (noSecond) {
        SetText(firstButtonLabel, *firstButtonOption);
        CenterHorizontally(firstButtonPivot);
        Deactivate(secondButtonPivot);
    } else {
        SetText(firstButtonLabel, *firstButtonOption);
        SetText(secondButtonLabel, *secondButtonOption);
    }
}

void SpinnerView::Awake() {
    CanvasView::Awake();
    if (Engine::UI::Button* button = cancelButton.get())
        cancelButtonClick_ = button->onClick().AddListener([this] { OnCancelButtonClicked(); });
}

void SpinnerView::Update() {
    // The view steps its own fiber, so the delay before the cancel button moves on only while
    // Update runs.
    if (!cancelButtonDelayFiber_.IsTerminated()) cancelButtonDelayFiber_.Step();
}

void SpinnerView::OnDestroy() {
    // Ends a delay still in progress, so it can't go on to touch the cancel button of a destroyed
    // view.
    cancelButtonDelayFiber_.Terminate();
    cancelButtonClick_.Reset();
}

void SpinnerView::StartSpinner() {
    if (Engine::GameObject* graphic = spinner.get()) graphic->SetActive(true);
}

void SpinnerView::UpdateMessage(const std::string& message) {
    SetText(loadingLabel, message);
}

// Ignored when there is no pivot, when the button is already visible or while the delay is
// running, so repeated calls don't restart the wait.
void SpinnerView::EnableCancelOption() {
    Engine::GameObject* pivot = cancelButtonPivot.get();
    if (pivot == nullptr || pivot->activeSelf() || !cancelButtonDelayFiber_.IsTerminated()) return;
    cancelButtonDelayFiber_.Start(ShowCancelButtonAfterDelay());
}

Routine SpinnerView::ShowCancelButtonAfterDelay() {
    // Real time: a paused game still lets the player give up.
    co_yield Fibers::FiberHelper::WaitForRealtime(cancelButtonDisplayDelay);
    // The pivot is looked up again because it may have been destroyed during the wait.
    if (Engine::GameObject* pivot = cancelButtonPivot.get()) pivot->SetActive(true);
}

// A non-null view_ isn't enough: its object may have been destroyed elsewhere, for instance with
// its scene. Such a view counts as absent, which lets ShowView create a new one.
bool CancelableSpinnerViewController::HasView() const {
    if (view_ == nullptr) return false;
    Engine::GameObject* viewObject = view_->ViewGameObject();
    return Engine::IsAlive(viewObject) && !viewObject->IsDestroyPending();
}

// While a view is up, a further call is ignored together with its message; use UpdateMessage to
// change the text.
void CancelableSpinnerViewController::ShowView(const std::string& message) {
    if (HasView()) return;
    wasCanceled_ = false;
    std::shared_ptr<ISpinnerView> created = assets_->CreateSpinnerView();
    auto view = std::dynamic_pointer_cast<ICancelableSpinnerView>(created);
    if (view == nullptr) {
        // Destroys the object just created, which would otherwise stay behind with no owner. view_
        // is assigned only after this check, so a failure leaves it as it was.
        if (created != nullptr) Engine::Object::Destroy(created->ViewGameObject());
        throw System::InvalidCastException(
            "The spinner view template's view is not an ICancelableSpinnerView");
    }
    view_ = std::move(view);
    // A cancel only sets the flag. The view stays up until the caller reads the flag and calls
    // CloseView.
    cancelClicked_ = view_->CancelClicked().Subscribe([this] { wasCanceled_ = true; });
    // The view is made ready before it is presented, so its first frame already has the spinner
    // and the message. The cancel button follows after its delay.
    view_->StartSpinner();
    view_->UpdateMessage(message);
    view_->EnableCancelOption();
    viewPresenter_->ShowInstantly(view_);
}

void CancelableSpinnerViewController::UpdateMessage(const std::string& message) {
    if (HasView()) view_->UpdateMessage(message);
}

// The presenter hides the view while its object still exists, and only then is it destroyed.
// wasCanceled_ is kept, so the caller can still read it after closing, until the next ShowView
// resets it.
void CancelableSpinnerViewController::CloseView() {
    if (!HasView()) return;
    cancelClicked_.Reset();
    viewPresenter_->HideInstantly(view_);
    Engine::Object::Destroy(view_->ViewGameObject());
    view_ = nullptr;
}

Routine BasicDialogViewControllerWrapper::NullBasicDialogViewController::WaitForResultAndClose(
    std::shared_ptr<EnumeratorResult<BasicDialogResult>> /*result*/) {
    // Finishes at once and doesn't write the result, so the caller's holder keeps what it had.
    co_return;
}

// One instance shared by all the wrappers, created on first use.
const std::shared_ptr<IBasicDialogViewController>& BasicDialogViewControllerWrapper::NullObject() {
    static const std::shared_ptr<IBasicDialogViewController> instance =
        std::make_shared<NullBasicDialogViewController>();
    return instance;
}

void BasicDialogViewControllerWrapper::ShowView(const std::string& header, const std::string& message,
                                                const std::optional<std::string>& firstButtonOption,
                                                const std::optional<std::string>& secondButtonOption) {
    // instance_ is set before the call, so a later WaitForResultAndClose reaches the controller
    // that shows this dialog.
    instance_ = sharedViewControllersFactory_->CreateBasicDialogViewController();
    instance_->ShowView(header, message, firstButtonOption, secondButtonOption);
}

void BasicDialogViewControllerWrapper::ShowView(const std::string& header, const std::string& message,
                                                const std::string& button0) {
    instance_ = sharedViewControllersFactory_->CreateBasicDialogViewController();
    instance_->ShowView(header, message, button0);
}

void BasicDialogViewControllerWrapper::ShowView(const std::string& header, const std::string& message) {
    instance_ = sharedViewControllersFactory_->CreateBasicDialogViewController();
    instance_->ShowView(header, message);
}

Routine BasicDialogViewControllerWrapper::WaitForResultAndClose(
    std::shared_ptr<EnumeratorResult<BasicDialogResult>> result) {
    // The local copy keeps the controller alive across the suspension, even if instance_ is given
    // another one meanwhile.
    std::shared_ptr<IBasicDialogViewController> instance = instance_;
    co_yield instance->WaitForResultAndClose(std::move(result));
    instance_ = NullObject();
}

const std::shared_ptr<ISpinnerViewController>& SpinnerViewControllerWrapper::NullObject() {
    static const std::shared_ptr<ISpinnerViewController> instance =
        std::make_shared<NullSpinnerViewController>();
    return instance;
}

void SpinnerViewControllerWrapper::ShowView(const std::string& message) {
    instance_ = sharedViewControllersFactory_->CreateSpinnerViewController();
    instance_->ShowView(message);
}

// Goes to the current controller, which after CloseView is the null object.
void SpinnerViewControllerWrapper::UpdateMessage(const std::string& message) {
    instance_->UpdateMessage(message);
}

void SpinnerViewControllerWrapper::CloseView() {
    instance_->CloseView();
    // Drops the wrapper's hold on the finished controller; a second CloseView goes to the null
    // object.
    instance_ = NullObject();
}

SharedViewsSystemComposer::SharedViewsSystemComposer(
    std::shared_ptr<ISharedViewControllersFactory> sharedViewControllersFactory,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter) {
    // Comes first so that the templates are in place before a controller can ask for a view.
    RegisterSharedViewTemplates();
    basicDialogViewController =
        std::make_shared<BasicDialogViewControllerWrapper>(sharedViewControllersFactory);
    spinnerViewController = std::make_shared<SpinnerViewControllerWrapper>(sharedViewControllersFactory);
    // The factory is copied into both wrappers, while the presenter is needed only here and can be
    // moved.
    cancelableSpinnerViewController = std::make_shared<CancelableSpinnerViewController>(
        std::make_shared<KorvaneModules::SharedViewControllers::AssetModel>(), std::move(viewPresenter));
}

// Types are registered under explicit string names, so renaming a C++ type or member doesn't
// change the name used for lookup.
void RegisterSharedViewsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.sharedviewcontrollers");
    package.Interface<IBasicDialogViewController>(
        "KorvaneModules.SharedViewControllers.IBasicDialogViewController");
    package.Interface<ISpinnerViewController>("KorvaneModules.SharedViewControllers.ISpinnerViewController");
    package.Interface<KorvaneModules::SharedViewControllers::Views::IBasicDialogView>(
        "KorvaneModules.SharedViewControllers.Views.IBasicDialogView");
    package.Interface<ISpinnerView>("KorvaneModules.SharedViewControllers.ISpinnerView");
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<ICancelableSpinnerViewController>(
        "Client.SharedViewControllers.ICancelableSpinnerViewController");
    game.Interface<ICancelableSpinnerView>("Client.SharedViewControllers.ICancelableSpinnerView");
    // The parameter names are listed in the order of the constructor's arguments; keep both lists
    // in step when a dependency is added.
    game.Class<SharedViewsSystemComposer>("Client.SharedViewControllers.SharedViewsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ISharedViewControllersFactory>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>>(
            {.Parameters = {"sharedViewControllersFactory", "viewPresenter"}})
        .Field("basicDialogViewController", &SharedViewsSystemComposer::basicDialogViewController)
        .Field("spinnerViewController", &SharedViewsSystemComposer::spinnerViewController)
        .Field("cancelableSpinnerViewController",
               &SharedViewsSystemComposer::cancelableSpinnerViewController);
}

} // namespace Client::SharedViewControllers
