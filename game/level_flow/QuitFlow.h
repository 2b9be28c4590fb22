/*
 * Declares the quit question from the outside in: a flow runner that callers use, a displayer that
 * makes one view and one controller per showing, and the view with its presentation. Two
 * interfaces let the consequences be supplied from elsewhere. The answer travels through a
 * QuitViewResult that the controller writes and the runner reads once the display is over. The
 * displayer and the runner must therefore be constructed with the same result object.
 */
#pragma once

#include "board/rules/element_support/ClientInputBlocking.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/simple_views/SimpleViews.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace Client::LevelEndFlow {

// Both the registration and the instantiation of the view use this key.
inline constexpr const char* QuitViewPath = "RaviZezu/QuitView";

// The consequences of one quit view showing: gathered once, shown in the view's display, reported
// once as shown and once as dismissed.
class IQuitConsequenceShowing {
public:
    virtual ~IQuitConsequenceShowing() = default;
    // Called by the presentation before the view is shown, and left out when the view has no
    // display.
    virtual void Populate(Engine::Transform& display) = 0;
    virtual void ReportShown() = 0;
    // Follows the hiding of the view whichever button was pressed, so it does not tell whether the
    // player quit.
    virtual void ReportDismissed() = 0;
};

// What the quit flow asks of the level-end consequences; the consequences package serves it.
class IQuitConsequences {
public:
    virtual ~IQuitConsequences() = default;
    // False when the configuration lets no consequence be shown: the quit then needs no question.
    virtual bool ShouldShowInteractiveConsequences() = 0;
    // The controller calls this at the start of each ShowView, so every showing works on an object
    // of its own.
    virtual std::shared_ptr<IQuitConsequenceShowing> GatherForShowing() = 0;
};

// Holds the answer of the latest showing. When the question is skipped this stays untouched: the
// runner writes true straight into the caller's box instead.
struct QuitViewResult {
    bool QuitConfirmed = false;
};

// Empty because the simple-view interfaces need a data type while the view's changing content
// arrives through Populate.
struct QuitViewData {};

class QuitViewDataGatherer final : public SimpleViews::IViewDataGatherer<QuitViewData> {
public:
    QuitViewData Get() override { return {}; }
};

class IQuitView : public SimpleViews::ISimpleView<QuitViewData> {
public:
    virtual Engine::Signal<>& QuitClicked() = 0;
    // May be null when the template sets no display, so callers have to check it.
    virtual Engine::Transform* Consequences() const = 0;
};

// The references below are filled in by the template builder; Awake reads the buttons to attach
// the click listeners.
class QuitView final : public KorvaneModules::CanvasViewPresentation::CanvasView, public IQuitView {
public:
    QuitView() = default;

    // Template settings.
    Engine::Ref<Engine::UI::Button> quitButton;
    Engine::Ref<Engine::UI::Button> dismissButton;
    Engine::Ref<Engine::Transform> consequencesDisplay;

    Engine::Signal<>& QuitClicked() override { return quitClicked_; }
    Engine::Signal<>& CloseViewTriggered() override { return closeViewTriggered_; }
    Engine::Transform* Consequences() const override { return consequencesDisplay.get(); }
    // Nothing to do, since QuitViewData carries no fields.
    void Refresh(QuitViewData /*data*/) override {}

protected:
    // Runs the base class's Awake first, then forwards each button's clicks to the matching
    // signal.
    void Awake() override;

private:
    Engine::Signal<> quitClicked_;
    Engine::Signal<> closeViewTriggered_;
    // Slot 0 belongs to the quit button and slot 1 to the dismiss button. The listeners capture
    // the view, so their subscriptions are kept with it.
    Engine::Subscription buttonClicks_[2];
};

class QuitViewAssetModel final {
public:
    QuitViewAssetModel();
    // The box is written only after one yielded frame, so the caller has to wait for the routine
    // to finish before reading it.
    Fibers::Routine
    CreateQuitViewAsync(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IQuitView>>> result);
};

// Shows and hides at once, reporting the showing's consequences each time.
class QuitViewPresentation final : public SimpleViews::ISimpleViewPresentation {
public:
    // Show and Hide receive the view as a plain IView. The typed view is stored as well because
    // Consequences is declared on IQuitView.
    QuitViewPresentation(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IQuitView> view, std::shared_ptr<IQuitConsequenceShowing> consequences)
        : viewPresenter_(std::move(viewPresenter)), view_(std::move(view)),
          consequences_(std::move(consequences)) {}

    Fibers::Routine Show(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;
    Fibers::Routine Hide(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IQuitView> view_;
    std::shared_ptr<IQuitConsequenceShowing> consequences_;
};

// Wraps the default simple-view controller and adds the recording of the answer. It subscribes
// before the inner controller shows the view, so no click is missed.
class QuitViewController final : public SimpleViews::ISimpleViewController {
public:
    QuitViewController(std::shared_ptr<IQuitView> view,
                       std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
                       std::shared_ptr<IQuitConsequences> consequences,
                       std::shared_ptr<QuitViewResult> result)
        : view_(std::move(view)), viewPresenter_(std::move(viewPresenter)),
          consequences_(std::move(consequences)), result_(std::move(result)) {}

    Fibers::Routine ShowView() override;
    void CloseView() override;

private:
    std::shared_ptr<IQuitView> view_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IQuitConsequences> consequences_;
    std::shared_ptr<QuitViewResult> result_;
    // Null until ShowView runs. It is a member so that CloseView and the quit handler can reach it
    // while the view is open.
    std::shared_ptr<SimpleViews::ISimpleViewController> inner_;
};

class QuitViewDisplayer final {
public:
    QuitViewDisplayer(std::shared_ptr<QuitViewAssetModel> assetModel,
                      std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
                      std::shared_ptr<IQuitConsequences> consequences, std::shared_ptr<QuitViewResult> result)
        : assetModel_(std::move(assetModel)), viewPresenter_(std::move(viewPresenter)),
          consequences_(std::move(consequences)), result_(std::move(result)) {}
    // Returns no answer itself; once it has finished, the answer is in the QuitViewResult.
    Fibers::Routine Display();

private:
    std::shared_ptr<QuitViewAssetModel> assetModel_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IQuitConsequences> consequences_;
    std::shared_ptr<QuitViewResult> result_;
};

class IQuitFlowRunner {
public:
    virtual ~IQuitFlowRunner() = default;
    // The box is filled as the last step, so it holds the answer only after the routine has
    // finished.
    virtual Fibers::Routine RunQuitFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> quitConfirmed) = 0;
};

// Asks whether the player really quits, showing what quitting costs.
class QuitFlowRunner final : public IQuitFlowRunner {
public:
    QuitFlowRunner(std::shared_ptr<QuitViewDisplayer> displayer,
                   std::shared_ptr<IQuitConsequences> consequences, std::shared_ptr<QuitViewResult> result,
                   std::shared_ptr<BoardEngine::IGameBoardClientInputBlockerGate> inputBlocker)
        : displayer_(std::move(displayer)), consequences_(std::move(consequences)),
          result_(std::move(result)), inputBlocker_(std::move(inputBlocker)) {}

    Fibers::Routine RunQuitFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> quitConfirmed) override;

private:
    std::shared_ptr<QuitViewDisplayer> displayer_;
    std::shared_ptr<IQuitConsequences> consequences_;
    // The same object the displayer's controllers write to; with a separate one the runner would
    // read an answer that was never set.
    std::shared_ptr<QuitViewResult> result_;
    std::shared_ptr<BoardEngine::IGameBoardClientInputBlockerGate> inputBlocker_;
};

// The placeholder template, unless a template of its path exists already.
void RegisterQuitViewTemplate();

} // namespace Client::LevelEndFlow
