/*
 * Declares what is needed to run a back-end call behind a popup. A caller implements
 * ITournamentOperation and passes it to ShowAndWait, whose routine ends after the call has run
 * and, on failure, after the player has closed the error. The outcome stays in the operation
 * itself, so the caller reads it there and not from the controller. The composer ties the
 * controller to a view presenter and to the template.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <string>

namespace KorvaneModules::CanvasViewPresentation {
// Declared only, since this header holds the presenter by shared pointer and needs no definition
// of it.
class IViewPresenter;
}

namespace Client::TournamentOperations {

// The template is registered and loaded under this same key; different strings would leave the
// controller without a template.
inline constexpr const char* TournamentOperationViewPath = "TournamentOperations/TournamentOperationView";

// A call to the back end that the player waits for; read HadError once Run has ended.
class ITournamentOperation {
public:
    virtual ~ITournamentOperation() = default;
    virtual std::string Title() = 0;
    virtual std::string SuccessMessage() = 0;
    // The view asks for this text and for the details only after a failed run.
    virtual std::string ErrorMessage() = 0;
    virtual std::string ErrorDetails() = 0;
    virtual bool HadError() = 0;
    // Run to its end by ShowAndWait with or without a popup, so an implementation must not count
    // on a view being there.
    virtual Fibers::Routine Run() = 0;
};

class ITournamentOperationViewController {
public:
    virtual ~ITournamentOperationViewController() = default;
    // Busy while the operation runs; on failure its error stays until the player closes it.
    virtual Fibers::Routine ShowAndWait(std::shared_ptr<ITournamentOperation> tournamentOperation) = 0;
};

// One copy serves one operation: Initialize sets it up, and ShowError is the one later change of
// state.
class TournamentOperationView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    TournamentOperationView() = default;
    // Copies the parts set by the template but not the operation, the signal or the click
    // subscription. A copy starts with empty ones, so its listeners are its own and not those of
    // the template.
    TournamentOperationView(const TournamentOperationView& other)
        : CanvasView(other), title(other.title), errorMessage(other.errorMessage),
          errorDetails(other.errorDetails), loadingPivot(other.loadingPivot),
          successPivot(other.successPivot), errorPivot(other.errorPivot),
          closeButtonPivot(other.closeButtonPivot), closeButton(other.closeButton) {}

    // Template settings.
    Engine::Ref<Engine::UI::Text> title;
    Engine::Ref<Engine::UI::Text> errorMessage;
    Engine::Ref<Engine::UI::Text> errorDetails;
    Engine::Ref<Engine::GameObject> loadingPivot;
    Engine::Ref<Engine::GameObject> successPivot;
    Engine::Ref<Engine::GameObject> errorPivot;
    Engine::Ref<Engine::GameObject> closeButtonPivot;
    Engine::Ref<Engine::UI::Button> closeButton;

    // Raised by InvokeClose; ShowAndWait subscribes to it once the error is showing.
    Engine::Signal<>& Close() { return close_; }
    void Initialize(std::shared_ptr<ITournamentOperation> operation);
    void ShowError();
    // Bound to the close button.
    void InvokeClose() { close_.Raise(); }

protected:
    void Awake() override;
    // Ends the click subscription, whose listener would otherwise point to a destroyed view.
    void OnDestroy() override { closeClicked_.Reset(); }

private:
    // Shared with the controller and the caller; null until Initialize.
    std::shared_ptr<ITournamentOperation> operation_;
    Engine::Signal<> close_;
    Engine::Subscription closeClicked_;
};

// Keeps no state of a running operation in its fields: view, flag and subscription live in the
// coroutine. The coroutine reads these fields after it resumes, so the controller must outlive it.
class TournamentOperationViewController final : public ITournamentOperationViewController {
public:
    TournamentOperationViewController(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        Engine::GameObject* viewTemplate)
        : viewPresenter_(std::move(viewPresenter)), viewTemplate_(viewTemplate) {}
    Fibers::Routine ShowAndWait(std::shared_ptr<ITournamentOperation> tournamentOperation) override;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    // May be empty, in which case operations run without a popup.
    Engine::Ref<Engine::GameObject> viewTemplate_;
};

// Does its wiring in the constructor, so the controller is ready as soon as the composer exists.
class TournamentOperationsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit TournamentOperationsSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter);

    // The composer's product, typed as the interface so that users don't depend on the concrete
    // controller.
    std::shared_ptr<ITournamentOperationViewController> operationViewController;
};

// Registers the view's template with the app's template table (once).
void RegisterTournamentOperationViewTemplate();
void RegisterTournamentOperationsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::TournamentOperations
