/*
 * Shows a popup while a back-end operation runs and keeps it open with the error texts if the
 * operation fails. The composer registers the popup's template, loads it and hands it to the
 * controller, which makes a new copy for each operation. The view switches between a busy and an
 * error state, and its close signal ends the controller's wait. The copy is hidden first and
 * destroyed afterwards.
 */
#include "liveops/tournaments/operations/TournamentOperations.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::TournamentOperations {

namespace CVP = KorvaneModules::CanvasViewPresentation;

// Turns a click into the Close signal that ShowAndWait listens to. The listener holds a bare
// pointer to the view, so its subscription is kept in closeClicked_ and let go in OnDestroy.
void TournamentOperationView::Awake() {
    if (closeButton) closeClicked_ = closeButton->onClick().AddListener([this] { InvokeClose(); });
}

// Puts a new copy into the busy state. The operation must not be null when there is a title label,
// as its title is read at once. Each part is tested before use, so a template may leave some out.
void TournamentOperationView::Initialize(std::shared_ptr<ITournamentOperation> operation) {
    operation_ = std::move(operation);
    if (title) title->SetText(operation_->Title());
    if (loadingPivot) loadingPivot->SetActive(true);
    if (successPivot) successPivot->SetActive(false);
    if (errorPivot) errorPivot->SetActive(false);
    // The player can't dismiss a running operation: the button is hidden until ShowError brings it
    // back.
    if (closeButtonPivot) closeButtonPivot->SetActive(false);
}

// Needs an earlier Initialize, which stores the operation that the texts come from.
void TournamentOperationView::ShowError() {
    if (loadingPivot) loadingPivot->SetActive(false);
    // Both texts are read after Run has ended, so the operation can build them from the failure it
    // met.
    if (errorMessage) errorMessage->SetText(operation_->ErrorMessage());
    if (errorDetails) errorDetails->SetText(operation_->ErrorDetails());
    if (errorPivot) errorPivot->SetActive(true);
    if (closeButtonPivot) closeButtonPivot->SetActive(true);
}

Fibers::Routine
TournamentOperationViewController::ShowAndWait(std::shared_ptr<ITournamentOperation> operation) {
    // No template, or a copy without the view component, leaves created null and leads to the run
    // without a popup.
    Engine::GameObject* instance = viewTemplate_ ? Engine::Object::Instantiate(*viewTemplate_) : nullptr;
    auto* created = instance ? instance->GetComponent<TournamentOperationView>() : nullptr;
    // Without a view the operation still runs: the caller reads its result.
    if (created == nullptr) {
        co_yield operation->Run();
        co_return;
    }
    std::shared_ptr<TournamentOperationView> view = CVP::CanvasView::Shared(created);
    // Done before Show, so the popup appears with its title and in the busy state, not with the
    // template's blank label.
    view->Initialize(operation);
    co_yield viewPresenter_->Show(view);
    // Starts once Show has finished, and HadError below has a meaning only after this step. A
    // success skips the whole error block and goes on to Hide.
    co_yield operation->Run();
    if (operation->HadError()) {
        view->ShowError();
        // The handler owns a share of the flag, so the flag lives as long as either the handler or
        // this coroutine needs it.
        auto closed = std::make_shared<bool>(false);
        Engine::Subscription close = view->Close().Subscribe([closed] { *closed = true; });
        // Gives control back to the fiber runner between checks, so waiting for the player doesn't
        // block the game.
        while (!*closed)
            co_yield nullptr;
    }
    co_yield viewPresenter_->Hide(view);
    // Hide can span several steps, and the object may have been destroyed meanwhile, so it is
    // checked before Destroy.
    if (Engine::IsAlive(view->gameObject())) Engine::Object::Destroy(view->gameObject());
}

TournamentOperationsSystemComposer::TournamentOperationsSystemComposer(
    std::shared_ptr<CVP::IViewPresenter> viewPresenter) {
    // Must come before Load, which looks the template up by the path registered here.
    RegisterTournamentOperationViewTemplate();
    operationViewController = std::make_shared<TournamentOperationViewController>(
        std::move(viewPresenter), Engine::ObjectTemplates::Load(TournamentOperationViewPath));
}

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Placeholder art: a dimmed backdrop, a panel with the title, a spinner bar while busy, the error
// texts and a close button on failure. Sizes are in the canvas's reference resolution.
void BuildTournamentOperationView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<TournamentOperationView>();
    view->SetOnTop(true);
    Backdrop(root, Color(0.02f, 0.03f, 0.08f, 0.8f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 700});
    Panel(*frame, Color(0.16f, 0.22f, 0.42f));
    view->title =
        Label(*Child(*frame, "Title", {0.05f, 0.72f}, {0.95f, 0.95f}), "Text", "", 72, Color(1, 0.93f, 0.6f));
    // This box spans 0.4 to 0.55 in height and the error box 0.25 to 0.7, so they would cover each
    // other; ShowError hides this one before it shows the other.
    Engine::GameObject* loading = Child(*frame, "Loading", {0.2f, 0.4f}, {0.8f, 0.55f});
    Panel(*loading, Color(0.3f, 0.6f, 0.95f));
    Label(*loading, "Text", "...", 72, Color(1, 1, 1));
    view->loadingPivot = loading;
    Engine::GameObject* success = Child(*frame, "Success", {0.1f, 0.3f}, {0.9f, 0.6f});
    Label(*success, "Text", "", 56, Color(0.6f, 1, 0.6f));
    success->SetActive(false);
    view->successPivot = success;
    Engine::GameObject* error = Child(*frame, "Error", {0.05f, 0.25f}, {0.95f, 0.7f});
    Panel(*error, Color(0.45f, 0.12f, 0.14f));
    view->errorMessage = Label(*Child(*error, "Message", {0.05f, 0.5f}, {0.95f, 0.95f}), "Text", "", 56,
                               Color(1, 0.85f, 0.8f));
    view->errorDetails =
        Label(*Child(*error, "Details", {0.05f, 0.05f}, {0.95f, 0.45f}), "Text", "", 40, Color(1, 1, 1));
    // Inactive in the template already, as are the success box and the close button, so a copy
    // starts out busy even before Initialize runs.
    error->SetActive(false);
    view->errorPivot = error;
    const ButtonParts close =
        Button(*frame, "CloseButton", {360, 130}, {0, 0}, 0.12f, Color(0.8f, 0.33f, 0.2f), "Close");
    close.pivot->SetActive(false);
    view->closeButtonPivot = close.pivot;
    view->closeButton = close.button;
}

} // namespace

// Runs for each composer that is made; RegisterIfAbsent keeps the template already stored under
// the path.
void RegisterTournamentOperationViewTemplate() {
    Engine::ComponentTypes::Register<TournamentOperationView>("TournamentOperationView");
    Engine::ObjectTemplates::RegisterIfAbsent(TournamentOperationViewPath, &BuildTournamentOperationView);
}

// Exposes the composer with its one dependency, the view presenter, and its product, the
// controller interface. The concrete controller isn't listed, because the composer creates it
// itself.
void RegisterTournamentOperationsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("TournamentOperations");
    assembly.Interface<ITournamentOperationViewController>(
        "Client.TournamentOperations.ITournamentOperationViewController");
    assembly
        .Class<TournamentOperationsSystemComposer>(
            "Client.TournamentOperations.TournamentOperationsSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CVP::IViewPresenter>>({.Parameters = {"viewPresenter"}})
        .Field("operationViewController", &TournamentOperationsSystemComposer::operationViewController);
}

} // namespace Client::TournamentOperations
