/*
 * Carries a level pause from the tap on the pause button to the player's answer. The button side
 * shares one IPauseRequest flag with the flow runner, which reports a PauseFlowOutcome through a
 * result holder its caller passes in. The view side is a chain: the displayer holds an
 * instantiator that gets a view from the asset model and a factory that wraps that view in a
 * controller. Choices cross from the controller to the runner through one PauseViewEvents object,
 * seen by each through a different interface. The composer at the end holds the shared request,
 * events, runner and button handler.
 */
#pragma once

#include "board/rules/element_support/ClientInputBlocking.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "game/level_flow/PauseView.h"
#include "ui/simple_views/DefaultViewController.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace Client::LevelFlow {

// Asking, reading and clearing are separate calls: reading the request leaves it standing, so
// whoever acts on it must also consume it or the next check will see the same pause again.
class IPauseRequest {
public:
    virtual ~IPauseRequest() = default;
    virtual bool IsPauseRequested() const = 0;
    virtual void RequestPause() = 0;
    virtual void ConsumePauseRequest() = 0;
};

// A flag rather than a counter: two RequestPause calls before one ConsumePauseRequest make a
// single pause, and consuming when nothing was asked changes nothing.
class PauseRequest final : public IPauseRequest {
public:
    bool IsPauseRequested() const override { return isPauseRequested_; }
    void RequestPause() override { isPauseRequested_ = true; }
    void ConsumePauseRequest() override { isPauseRequested_ = false; }

private:
    bool isPauseRequested_ = false;
};

// Resume is zero, so a value-initialised outcome reads as "go on playing" and ending the level
// takes an explicit value.
enum class PauseFlowOutcome : std::int32_t {
    Resume = 0,
    QuitLevel = 1,
    CheatCompleteLevel = 2,
    CheatFailLevel = 3
};

struct PauseFlowResults {
    PauseFlowOutcome Outcome = PauseFlowOutcome::Resume;
};

// The listening half of the events. The signals come back by reference, so subscribers attach to
// the object's own signals and not to copies.
class IPauseViewEvents {
public:
    virtual ~IPauseViewEvents() = default;
    virtual Engine::Signal<>& QuitLevelRequested() = 0;
    virtual Engine::Signal<>& CheatCompleteLevelRequested() = 0;
    virtual Engine::Signal<>& CheatFailLevelRequested() = 0;
};

// The raising half. A holder of this interface can announce a choice but gets no signal to
// subscribe to.
class IPauseViewEventsNotifier {
public:
    virtual ~IPauseViewEventsNotifier() = default;
    virtual void InvokeQuitLevelRequested() = 0;
    virtual void InvokeCheatCompleteLevelRequested() = 0;
    virtual void InvokeCheatFailLevelRequested() = 0;
};

// Both halves live in one object because each Invoke method raises the very signal its matching
// getter returns. The controller and the runner must therefore be given the same instance: with
// two instances, a quit raised on one would not reach a listener on the other.
class PauseViewEvents final : public IPauseViewEvents, public IPauseViewEventsNotifier {
public:
    Engine::Signal<>& QuitLevelRequested() override { return quitLevelRequested_; }
    Engine::Signal<>& CheatCompleteLevelRequested() override { return cheatCompleteLevelRequested_; }
    Engine::Signal<>& CheatFailLevelRequested() override { return cheatFailLevelRequested_; }
    void InvokeQuitLevelRequested() override { quitLevelRequested_.Raise(); }
    void InvokeCheatCompleteLevelRequested() override { cheatCompleteLevelRequested_.Raise(); }
    void InvokeCheatFailLevelRequested() override { cheatFailLevelRequested_.Raise(); }

private:
    Engine::Signal<> quitLevelRequested_;
    Engine::Signal<> cheatCompleteLevelRequested_;
    Engine::Signal<> cheatFailLevelRequested_;
};

using PauseViewResult = Fibers::EnumeratorResult<std::shared_ptr<IPauseView>>;

// Offers the view in two ways: returned at once, or delivered into a shared holder by a routine
// that can run over several frames. The holder is shared so that it stays alive while either the
// caller or the suspended routine still needs it.
class IPauseAssetModel {
public:
    virtual ~IPauseAssetModel() = default;
    virtual std::shared_ptr<IPauseView> CreatePauseView() = 0;
    virtual Fibers::Routine CreatePauseViewAsync(std::shared_ptr<PauseViewResult> result) = 0;
};

class PauseAssetModel final : public IPauseAssetModel {
public:
    // Registration happens on construction, so it precedes any request for a view made through
    // this model.
    PauseAssetModel() { RegisterPauseViewTemplate(); }
    std::shared_ptr<IPauseView> CreatePauseView() override;
    Fibers::Routine CreatePauseViewAsync(std::shared_ptr<PauseViewResult> result) override;
};

class PauseViewInstantiator final {
public:
    explicit PauseViewInstantiator(std::shared_ptr<IPauseAssetModel> assetModel)
        : assetModel_(std::move(assetModel)) {}
    Fibers::Routine InstantiateView(std::shared_ptr<PauseViewResult> result);

private:
    std::shared_ptr<IPauseAssetModel> assetModel_;
};

// PauseViewData has no fields, so there is nothing to collect and a blank value is a complete
// answer.
class PauseViewDataGatherer final : public SimpleViews::IViewDataGatherer<PauseViewData> {
public:
    PauseViewData Get() override { return {}; }
};

// Turns the view's taps into the flow's events; the view is torn down once per showing.
class PauseViewController final : public SimpleViews::ISimpleViewController {
public:
    // The inner controller has the same interface as this class, so code that holds an
    // ISimpleViewController can use the wrapped or the wrapping one alike.
    PauseViewController(std::shared_ptr<IPauseView> view,
                        std::shared_ptr<SimpleViews::ISimpleViewController> inner,
                        std::shared_ptr<IPauseViewEventsNotifier> events)
        : view_(std::move(view)), inner_(std::move(inner)), events_(std::move(events)) {}

    Fibers::Routine ShowView() override;
    void CloseView() override;

private:
    std::shared_ptr<IPauseView> view_;
    std::shared_ptr<SimpleViews::ISimpleViewController> inner_;
    std::shared_ptr<IPauseViewEventsNotifier> events_;
    bool isViewTornDown_ = false;
};

// Keeps what stays the same between showings, the presenter and the notifier; the view is the part
// that changes and so comes in with each Create call.
class PauseViewControllerFactory final {
public:
    PauseViewControllerFactory(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IPauseViewEventsNotifier> events)
        : viewPresenter_(std::move(viewPresenter)), events_(std::move(events)) {}
    std::shared_ptr<SimpleViews::ISimpleViewController> Create(std::shared_ptr<IPauseView> view);

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IPauseViewEventsNotifier> events_;
};

// Display hands back just a routine and no value, so the player's choice has to travel by the
// events object instead.
class PauseViewDisplayer final {
public:
    PauseViewDisplayer(std::shared_ptr<PauseViewInstantiator> instantiator,
                       std::shared_ptr<PauseViewControllerFactory> controllerFactory)
        : instantiator_(std::move(instantiator)), controllerFactory_(std::move(controllerFactory)) {}
    Fibers::Routine Display();

private:
    std::shared_ptr<PauseViewInstantiator> instantiator_;
    std::shared_ptr<PauseViewControllerFactory> controllerFactory_;
};

class IPauseFlowRunner {
public:
    virtual ~IPauseFlowRunner() = default;
    virtual Fibers::Routine
    RunPauseFlow(std::shared_ptr<Fibers::EnumeratorResult<PauseFlowResults>> result) = 0;
};

// Blocks board taps, shows the pause menu and answers what the player chose.
class PauseFlowRunner final : public IPauseFlowRunner {
public:
    // Takes the listening half of the events, so through this pointer the runner can subscribe to
    // a choice but not raise one.
    PauseFlowRunner(std::shared_ptr<IPauseRequest> pauseRequest,
                    std::shared_ptr<IPauseViewEvents> pauseViewEvents,
                    std::shared_ptr<PauseViewDisplayer> pauseViewDisplayer,
                    std::shared_ptr<BoardEngine::IGameBoardClientInputBlockerGate> inputBlocker)
        : pauseRequest_(std::move(pauseRequest)), pauseViewEvents_(std::move(pauseViewEvents)),
          pauseViewDisplayer_(std::move(pauseViewDisplayer)), inputBlocker_(std::move(inputBlocker)) {}

    Fibers::Routine RunPauseFlow(std::shared_ptr<Fibers::EnumeratorResult<PauseFlowResults>> result) override;

private:
    std::shared_ptr<IPauseRequest> pauseRequest_;
    std::shared_ptr<IPauseViewEvents> pauseViewEvents_;
    std::shared_ptr<PauseViewDisplayer> pauseViewDisplayer_;
    std::shared_ptr<BoardEngine::IGameBoardClientInputBlockerGate> inputBlocker_;
    // Belongs to the runner, not to a single run: it keeps its last value until something writes
    // it again, and overlapping runs would share it.
    PauseFlowOutcome outcome_ = PauseFlowOutcome::Resume;
};

class PauseButtonController final {
public:
    // The same pointer is stored twice, as a Ref for use and as a bare address for comparison.
    PauseButtonController(std::shared_ptr<IPauseRequest> pauseRequest, PauseButton* pauseButton)
        : pauseRequest_(std::move(pauseRequest)), pauseButton_(pauseButton), identity_(pauseButton) {}
    // Constructing a controller hooks nothing, since clicked_ starts out empty; hooking is a
    // separate step.
    void Initialize();
    void TearDown();
    // Compared only, never followed: the button may be on its way out.
    const PauseButton* Button() const { return identity_; }

private:
    std::shared_ptr<IPauseRequest> pauseRequest_;
    Engine::Ref<PauseButton> pauseButton_;
    const PauseButton* identity_;
    Engine::Subscription clicked_;
};

class PauseButtonControllerFactory final {
public:
    explicit PauseButtonControllerFactory(std::shared_ptr<IPauseRequest> pauseRequest)
        : pauseRequest_(std::move(pauseRequest)) {}
    // Every controller made here shares the factory's request, so whichever button is tapped, the
    // same flag is meant. The caller gets it uninitialised.
    std::shared_ptr<PauseButtonController> Create(PauseButton* button) {
        return std::make_shared<PauseButtonController>(pauseRequest_, button);
    }

private:
    std::shared_ptr<IPauseRequest> pauseRequest_;
};

// Hooks the most recently created pause button to the pause request.
class PauseButtonLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<PauseButton> {
public:
    explicit PauseButtonLifecycleHandler(std::shared_ptr<PauseButtonControllerFactory> controllerFactory)
        : ComponentLifecycleHandler(InitializationTiming::Creation),
          controllerFactory_(std::move(controllerFactory)) {}

    void InitializeComponent(PauseButton* button) override;
    void TeardownComponent(PauseButton* button) override;

private:
    std::shared_ptr<PauseButtonControllerFactory> controllerFactory_;
    // One slot for all buttons. If button B is created before button A is torn down, the slot can
    // already belong to B when A goes; the address from Button() tells the two cases apart.
    std::shared_ptr<PauseButtonController> controller_;
};

class PauseLevelFlowSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    PauseLevelFlowSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<BoardEngine::IGameBoardClientInputBlockerGate> inputBlocker);

    const std::shared_ptr<PauseRequest>& Request() const { return pauseRequest_; }
    const std::shared_ptr<PauseFlowRunner>& Runner() const { return pauseFlowRunner_; }
    const std::shared_ptr<PauseViewEvents>& Events() const { return pauseViewEvents_; }

    // These two public pointers are interface-typed and differ from the private concrete ones just
    // by the missing trailing underscore, so take care which one an edit touches.
    std::shared_ptr<IPauseRequest> pauseRequest;
    std::shared_ptr<IPauseFlowRunner> pauseFlowRunner;

private:
    std::shared_ptr<PauseRequest> pauseRequest_;
    std::shared_ptr<PauseViewEvents> pauseViewEvents_;
    std::shared_ptr<PauseFlowRunner> pauseFlowRunner_;
    std::shared_ptr<PauseButtonLifecycleHandler> buttonLifecycleHandler_;
};

} // namespace Client::LevelFlow
