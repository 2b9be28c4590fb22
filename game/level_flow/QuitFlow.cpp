/*
 * Asks the player to confirm leaving a level and returns the answer as a bool. The runner blocks
 * board input and starts the displayer, which instantiates the view and drives it through a
 * controller. The view turns clicks into signals, the controller records them in the shared
 * result, and the presentation shows the view and reports its consequences. If no consequence can
 * be shown, the flow confirms at once without opening a view.
 */
#include "game/level_flow/QuitFlow.h"

#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/simple_views/DefaultViewController.h"
#include "ui/view_templates/TemplateBuilding.h"
#include "ui/view_templates/ViewInstantiation.h"

namespace Client::LevelEndFlow {

using Fibers::Routine;
using KorvaneModules::ViewFramework::IView;

void QuitView::Awake() {
    CanvasView::Awake();
    // A template may leave out either button; its slot in buttonClicks_ then stays empty.
    if (Engine::UI::Button* quit = quitButton.get())
        buttonClicks_[0] = quit->onClick().AddListener([this] { quitClicked_.Raise(); });
    if (Engine::UI::Button* dismiss = dismissButton.get())
        buttonClicks_[1] = dismiss->onClick().AddListener([this] { closeViewTriggered_.Raise(); });
}

QuitViewAssetModel::QuitViewAssetModel() {
    // Registering in the constructor makes sure the path is known before a view is instantiated
    // from it.
    RegisterQuitViewTemplate();
}

Routine QuitViewAssetModel::CreateQuitViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IQuitView>>> result) {
    // Templates are built in code: the load is done with the next frame.
    co_yield nullptr;
    result->value = ViewTemplates::InstantiateView<IQuitView>(QuitViewPath);
}

Routine QuitViewPresentation::Show(std::shared_ptr<IView> view) {
    // The display is filled before the view appears. A view without a display skips this step, but
    // the showing is still reported.
    if (Engine::Transform* display = view_->Consequences()) consequences_->Populate(*display);
    viewPresenter_->ShowInstantly(std::move(view));
    consequences_->ReportShown();
    co_return;
}

Routine QuitViewPresentation::Hide(std::shared_ptr<IView> view) {
    viewPresenter_->HideInstantly(std::move(view));
    consequences_->ReportDismissed();
    co_return;
}

Routine QuitViewController::ShowView() {
    // The result object outlives this controller, so an answer from an earlier showing has to be
    // cleared.
    result_->QuitConfirmed = false;
    auto presentation =
        std::make_shared<QuitViewPresentation>(viewPresenter_, view_, consequences_->GatherForShowing());
    inner_ = std::make_shared<SimpleViews::DefaultViewController<QuitViewData>>(
        view_, std::move(presentation), std::make_shared<QuitViewDataGatherer>());
    // The handlers capture this controller and are reset as soon as the showing ends. Quit records
    // its answer before closing the view; the dismiss handler only records false and closes
    // nothing itself.
    Engine::Subscription handlers[] = {
        view_->QuitClicked().Subscribe([this] {
            result_->QuitConfirmed = true;
            inner_->CloseView();
        }),
        view_->CloseViewTriggered().Subscribe([this] { result_->QuitConfirmed = false; })};
    co_yield inner_->ShowView();
    for (Engine::Subscription& handler : handlers)
        handler.Reset();
}

void QuitViewController::CloseView() {
    // Does nothing until ShowView has created the inner controller.
    if (inner_) inner_->CloseView();
}

Routine QuitViewDisplayer::Display() {
    auto own = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IQuitView>>>();
    co_yield assetModel_->CreateQuitViewAsync(own);
    // The controller lives in this routine's frame, which lasts until ShowView has finished, so
    // its handlers never outlive it.
    QuitViewController controller(own->value, viewPresenter_, consequences_, result_);
    co_yield controller.ShowView();
}

Routine QuitFlowRunner::RunQuitFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> quitConfirmed) {
    if (!consequences_->ShouldShowInteractiveConsequences()) {
        quitConfirmed->value = true;
        co_return;
    }
    std::shared_ptr<BoardEngine::IInputBlockLease> lease = inputBlocker_->Acquire();
    // The closure keeps its own reference to the lease, so releasing it does not depend on
    // reaching the Dispose below.
    co_yield Fibers::Fiber::OnExit{[lease] { lease->Dispose(); }};
    co_yield displayer_->Display();
    lease->Dispose();
    quitConfirmed->value = result_->QuitConfirmed;
}

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildQuitView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<QuitView>();
    Backdrop(root, Color(0.08f, 0.08f, 0.14f, 0.75f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1000});
    Panel(*frame, Color(0.93f, 0.9f, 0.84f));
    Label(*Child(*frame, "Header", {0, 0.82f}, {1, 1}), "Title", "Quit Level?", 80, Color(0.3f, 0.2f, 0.15f));
    // The frame is 1000 units square, so this area is 900 by 500, spanning heights 300 to 800. The
    // header starts at 820 above it.
    view->consequencesDisplay = Child(*frame, "Consequences", {0.05f, 0.3f}, {0.95f, 0.8f})->transform();
    view->quitButton =
        Button(*frame, "QuitButton", {600, 160}, {0, 0}, 0.15f, Color(0.8f, 0.3f, 0.25f), "Quit").button;
    view->dismissButton =
        Button(*frame, "DismissButton", {140, 140}, {420, 0}, 0.91f, Color(0.55f, 0.55f, 0.6f), "X").button;
}

} // namespace

void RegisterQuitViewTemplate() {
    if (!Engine::ObjectTemplates::Contains(QuitViewPath))
        Engine::ObjectTemplates::Register(QuitViewPath, &BuildQuitView);
}

} // namespace Client::LevelEndFlow
