/*
 * Shows the shared dialog and spinner and builds the objects that hand them out. The system
 * builder makes a factory and an internet helper; the factory creates each controller on first
 * request and returns the same one afterwards. A controller gets its view from the asset model,
 * fills it in, then passes it to the presenter. A dialog stays open until a routine from
 * WaitForResultAndClose has seen the answer and hidden it, while the spinner is closed by a direct
 * call. Views are engine objects that may be destroyed from elsewhere, so the code checks for that
 * where a view is kept over time.
 */
#include "foundation/shared_view_controllers/SharedViewControllers.h"

#include "base/reflection/TypeRegistry.h"
#include "core/assets/TypeQuery.h"
#include "core/localization/L.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::SharedViewControllers {

namespace {

// The component of the new instance's root that implements T, sharing its ownership.
template <class T> std::shared_ptr<T> InstantiateView(const char* path) {
    // Instantiate takes the template's path, and a null result is turned into an exception naming
    // that path, so a missing template fails here and not at the first use of the view.
    Engine::GameObject* instance = Engine::Object::Instantiate(path);
    if (instance == nullptr)
        throw System::InvalidOperationException(std::string("No view template at ") + path);
    T* view = AssetDelivery::TypeQuery::FindImplementationOfTypeOnAsset<T>(instance);
    // T is an interface unrelated to Component, hence the dynamic_cast across to the component
    // that carries the reference count. The returned pointer shares that count but points at the T
    // part.
    return std::shared_ptr<T>(dynamic_cast<Engine::Component*>(view)->shared_from_this(), view);
}

// A held view pointer stays non-null after its engine object is destroyed, so a null test alone
// can't tell whether the view still exists.
bool Exists(const ViewFramework::IView& view) {
    return Engine::IsAlive(view.ViewGameObject());
}

} // namespace

std::shared_ptr<Views::IBasicDialogView> AssetModel::CreateBasicDialogView() {
    return InstantiateView<Views::IBasicDialogView>(BasicDialogViewPath);
}

std::shared_ptr<ISpinnerView> AssetModel::CreateSpinnerView() {
    return InstantiateView<ISpinnerView>(SpinnerViewPath);
}

void BasicDialogViewController::ShowView(const std::string& header, const std::string& message,
                                         const std::optional<std::string>& firstButtonOption,
                                         const std::optional<std::string>& secondButtonOption) {
    // An open dialog is left untouched: the new texts are dropped without an error, and a caller
    // that then waits gets the answer to the dialog already showing.
    if (view_ != nullptr) return;
    view_ = assets_->CreateBasicDialogView();
    // The texts are set before the presenter shows the view, so it never appears unfilled.
    view_->Setup(header, message, firstButtonOption, secondButtonOption);
    viewPresenter_->ShowInstantly(view_);
}

void BasicDialogViewController::ShowView(const std::string& header, const std::string& message,
                                         const std::string& button0) {
    // Only the button text goes through L::Get; header and message must arrive already localized.
    ShowView(header, message, L::Get(button0), std::nullopt);
}

void BasicDialogViewController::ShowView(const std::string& header, const std::string& message) {
    ShowView(header, message, "Okay");
}

Fibers::Routine BasicDialogViewController::WaitForResultAndClose(
    std::shared_ptr<Fibers::EnumeratorResult<BasicDialogResult>> result) {
    // With no dialog open there is nothing to wait for, so the routine ends at once with
    // Undefined.
    if (view_ == nullptr) {
        result->value = BasicDialogResult::Undefined;
        co_return;
    }
    // Several callers may wait on the one shared dialog: each adds its handler to the ones
    // already there, so every waiter gets the answer, and the first to resume closes the view.
    auto answer = std::make_shared<BasicDialogResult>(BasicDialogResult::Undefined);
    // This copy keeps the view alive across the yields and lets the checks below tell whether
    // view_ still refers to the same dialog.
    std::shared_ptr<Views::IBasicDialogView> view = view_;
    // The capture copies the current handler before the setter replaces it. With waiters A then B,
    // the view calls B's handler, which first calls A's. The answer is shared so that a handler
    // can still write to it after its routine has been dropped.
    view->SetOnResultChanged([answer, earlier = view->OnResultChanged()](BasicDialogResult value) {
        if (earlier) earlier(value);
        *answer = value;
    });
    // Undefined doubles as "not answered yet", so a view that reports Undefined keeps the waiters
    // waiting.
    while (*answer == BasicDialogResult::Undefined)
        co_yield nullptr;
    result->value = *answer;
    // The result is stored before this check, so waiters that leave here have it too. They leave
    // when the dialog has already been closed, or replaced by a newer one, or when another waiter
    // is in the middle of hiding it.
    if (view_ != view || closing_ == view) co_return;
    closing_ = view;
    co_yield viewPresenter_->Hide(view);
    // Hiding may span several advances, in which something else may have destroyed the object.
    if (Exists(*view)) Engine::Object::Destroy(view->ViewGameObject());
    if (view_ == view) view_ = nullptr;
    closing_ = nullptr;
}

bool SpinnerViewController::HasView() const {
    // The order matters: the pointer is tested before it is followed, and the object is known to
    // be alive before it is asked about a pending destroy. An object already marked for
    // destruction counts as gone, so a new spinner can be shown at once.
    return view_ != nullptr && Exists(*view_) && !view_->ViewGameObject()->IsDestroyPending();
}

void SpinnerViewController::ShowView(const std::string& message) {
    // A spinner already showing keeps its message; UpdateMessage is the way to change it.
    if (HasView()) return;
    view_ = assets_->CreateSpinnerView();
    view_->StartSpinner();
    view_->UpdateMessage(message);
    viewPresenter_->ShowInstantly(view_);
}

void SpinnerViewController::UpdateMessage(const std::string& message) {
    if (HasView()) view_->UpdateMessage(message);
}

void SpinnerViewController::CloseView() {
    if (!HasView()) return;
    // The presenter lets go of the view while its object still exists; only then is the object
    // destroyed.
    viewPresenter_->HideInstantly(view_);
    Engine::Object::Destroy(view_->ViewGameObject());
    view_ = nullptr;
}

std::shared_ptr<IBasicDialogViewController> SharedViewControllersFactory::CreateBasicDialogViewController() {
    if (basicDialogController_ == nullptr)
        basicDialogController_ = std::make_shared<BasicDialogViewController>(assets_, viewPresenter_);
    return basicDialogController_;
}

std::shared_ptr<ISpinnerViewController> SharedViewControllersFactory::CreateSpinnerViewController() {
    if (spinnerViewController_ == nullptr)
        spinnerViewController_ = std::make_shared<SpinnerViewController>(assets_, viewPresenter_);
    return spinnerViewController_;
}

bool InternetHelper::HasInternet() const {
    return internetConnectionStatus_->IsConnected();
}

Fibers::Routine InternetHelper::ShowNoInternetDialog(std::string header, std::string message,
                                                     std::string buttonText) {
    auto controller = sharedViewControllersFactory_->CreateBasicDialogViewController();
    // All three texts are localized here and go to the four-argument overload, which shows them as
    // given; the three-argument one would localize the button a second time.
    controller->ShowView(L::Get(header), L::Get(message), L::Get(buttonText), std::nullopt);
    // The answer is discarded: the caller only learns that the dialog is over, when this routine
    // ends.
    co_yield controller->WaitForResultAndClose(
        std::make_shared<Fibers::EnumeratorResult<BasicDialogResult>>());
}

SharedViewControllersSystemBuilder::SharedViewControllersSystemBuilder(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus)
    : SharedViewControllersSystemBuilder(std::make_shared<AssetModel>(), std::move(viewPresenter),
                                         std::move(internetConnectionStatus)) {}

SharedViewControllersSystemBuilder::SharedViewControllersSystemBuilder(
    std::shared_ptr<IAssetModel> assets,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus)
    : sharedViewControllersFactory(
          std::make_shared<SharedViewControllersFactory>(std::move(assets), std::move(viewPresenter))),
      internetHelper(std::make_shared<InternetHelper>(std::move(internetConnectionStatus),
                                                      sharedViewControllersFactory)) {}

void RegisterSharedViewControllersTypes(ReflectionUtilities::TypeRegistry& registry) {
    // Only the two-argument constructor is registered, so a builder made through the registry uses
    // AssetModel. The parameter names follow the order of the constructor's types and must change
    // along with them.
    auto package = registry.Assembly("com.zarozudidado.sharedviewcontrollers");
    package.Interface<ISharedViewControllersFactory>(
        "KorvaneModules.SharedViewControllers.ISharedViewControllersFactory");
    package.Interface<IInternetHelper>("KorvaneModules.SharedViewControllers.IInternetHelper");
    package
        .Class<SharedViewControllersSystemBuilder>(
            "KorvaneModules.SharedViewControllers.SharedViewControllersSystemBuilder")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<RuntimeTools::IInternetConnectionStatus>>(
            {.Parameters = {"viewPresenter", "internetConnectionStatus"}})
        .Field("sharedViewControllersFactory",
               &SharedViewControllersSystemBuilder::sharedViewControllersFactory)
        .Field("internetHelper", &SharedViewControllersSystemBuilder::internetHelper);
}

} // namespace KorvaneModules::SharedViewControllers
