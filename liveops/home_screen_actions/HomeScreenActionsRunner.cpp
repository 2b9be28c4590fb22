/*
 * Runs a sequence of actions one after another on a fiber that the caller's routine steps once per
 * frame. Actions are registered by id; when boot completes, the orchestrator turns an ordered list
 * of ids into action objects, putting a placeholder where an id has no action. The runner walks
 * that list, publishes the action in progress and raises a signal after each one. The handler owns
 * the fiber, relays the signal and can fast-forward or kill the run. An action registered after
 * boot completes is still stored, but the run list no longer takes it in.
 */
#include "liveops/home_screen_actions/HomeScreenActionsRunner.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/home_screen_actions/LogCategory.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace KorvaneModules::HomeScreenActions {

using Constants = HomeScreenActionsConstants;
using Fibers::Routine;

// The co_return makes this a coroutine, and with nothing yielded it ends as soon as it is stepped,
// so a placeholder takes its turn without doing any work.
Routine DefaultHomeScreenAction::Run() {
    co_return;
}

const std::vector<std::string>& DefaultActionOrder() {
    static const std::vector<std::string> order = {
        Constants::FEATURE_ACTIVATION_ACTION, Constants::REWARD_INJECTION_ACTION,
        Constants::DEFERRED_PURCHASES_ACTION, Constants::PENDING_VISUAL_REWARDS_ACTION,
        Constants::NEW_APP_VERSION_ACTION,    Constants::FEATURE_SIDE_BUTTON_ANIMATIONS_ACTION,
        Constants::VIEW_TUTORIALS_ACTION,     Constants::PLACEMENT_ACTION};
    return order;
}

void HomeScreenActionsRegistry::Register(std::shared_ptr<IHomeScreenAction> action) {
    const std::string id = action->Id();
    // Lookup returns the first match, so a second action with the same id could never be reached;
    // it is refused loudly instead.
    if (IsRegistered(id))
        throw System::InvalidOperationException("An action with ID: " + id + " is already registered!");
    actions_.push_back(std::move(action));
}

std::shared_ptr<IHomeScreenAction> HomeScreenActionsRegistry::GetAction(const std::string& id) const {
    for (const auto& action : actions_)
        if (action->Id() == id) return action;
    // An unknown id gives a new placeholder that carries the id asked for, so the result is never
    // null and the log can still name the absent action.
    return std::make_shared<DefaultHomeScreenAction>(id);
}

bool HomeScreenActionsRegistry::IsRegistered(const std::string& actionId) const {
    return std::any_of(actions_.begin(), actions_.end(),
                       [&](const auto& action) { return action->Id() == actionId; });
}

std::vector<std::string> HomeScreenActionsRegistry::RegisteredActionIds() const {
    std::vector<std::string> ids;
    ids.reserve(actions_.size());
    for (const auto& action : actions_)
        ids.push_back(action->Id());
    return ids;
}

HomeScreenActionsOrchestrator::HomeScreenActionsOrchestrator(
    std::shared_ptr<IHomeScreenActionsRegistry> registry,
    std::shared_ptr<IHomeScreenActionsRegistrationQuerier> querier,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
    std::shared_ptr<HomeScreenActionsList> actionsList)
    : registry_(std::move(registry)), querier_(std::move(querier)),
      lifeCycleEvents_(std::move(lifeCycleEvents)), actionsList_(std::move(actionsList)) {
    // Without life cycle events nothing calls FixActions: the run list stays empty and each run
    // ends at once.
    if (lifeCycleEvents_)
        bootCompleted_ = lifeCycleEvents_->BootCompleted().Subscribe([this] { FixActions(); });
}

void HomeScreenActionsOrchestrator::FixActions() {
    // Boot completion raised a second time would otherwise append the whole list again and run
    // every action twice.
    if (fixed_) return;
    fixed_ = true;
    if (actionsList_ && !actionsList_->actionIds.empty()) {
        // The override is taken as written: its order and any repeated ids are kept, and
        // registered actions it leaves out are not reported.
        for (const std::string& id : actionsList_->actionIds)
            actions_.push_back(registry_->GetAction(id));
        return;
    }
    for (const std::string& id : DefaultActionOrder())
        actions_.push_back(registry_->GetAction(id));
    // This loop reports and does not add: a registered action outside the default order gets an
    // error in the log and stays out of the run.
    for (const std::string& id : querier_->RegisteredActionIds()) {
        if (id == Constants::DEFAULT_ACTION_ID) continue;
        if (std::any_of(actions_.begin(), actions_.end(),
                        [&](const auto& action) { return action->Id() == id; }))
            continue;
        Engine::Debug::LogError("Home screen action '" + id +
                                "' is registered but is not present in the default orchestrator list. Add it "
                                "to HomeScreenActionsOrchestrator.AddDefaultActions, or supply a "
                                "HomeScreenActionsList override that includes it.");
    }
}

Routine HomeScreenActionsRunner::Run() {
    // A copy: the list is fixed, but a run must not depend on that.
    const std::vector<std::shared_ptr<IHomeScreenAction>> actions = orchestrator_->Actions();
    if (actions.empty()) co_return;
    Fibers::Fiber* fiber = nullptr;
    // Hands back the fiber that is running this routine, which the loop needs to notice that the
    // run was killed from inside a signal.
    co_yield Fibers::Fiber::DetectFiber{[&fiber](Fibers::Fiber& running) { fiber = &running; }};
    for (const auto& action : actions) {
        const std::string id = action->Id();
        // Checked just before each action, so earlier actions have already run when this throws;
        // the exception leaves through the handler's Step.
        if (!querier_->IsRegistered(id))
            throw System::InvalidOperationException(
                "There is no home screen action registered with the ID: " + id);
        // Published before the action starts, because the handler judges whether something is
        // running or can be interrupted from this value.
        currentAction_ = action;
        KorvaneLogging::Log::Debug(Logging::LogCategory::Instance(), [&] {
            const auto* placeholder = dynamic_cast<const DefaultHomeScreenAction*>(action.get());
            if (placeholder == nullptr) return "Running the home-screen action " + id;
            return "No home-screen action is registered as " +
                   (placeholder->StandsFor().empty() ? id : placeholder->StandsFor()) + ": skipped";
        });
        co_yield action->Run();
        // Raised for placeholders too: with the default order of eight ids, a full run raises it
        // eight times however many are registered.
        onActionCompleted_.Raise();
        // A listener may have killed the run from here: the next action must not start.
        if (fiber != nullptr && fiber->IsTerminated()) co_return;
    }
    // Lets go of the last action once the run completes. A run that is terminated early does not
    // get here, so the value can outlive it.
    currentAction_ = std::make_shared<DefaultHomeScreenAction>();
}

namespace {

// Casts sideways from one interface of the object to another. A null runner fails too, since
// dynamic_cast of null gives null. The result owns nothing and relies on runner_ to keep the
// object alive.
template <class T> T* RequireView(IHomeScreenActionsRunner* runner) {
    auto* view = dynamic_cast<T*>(runner);
    if (view == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    return view;
}

} // namespace

HomeScreenActionsRunnerHandler::HomeScreenActionsRunnerHandler(
    std::shared_ptr<IHomeScreenActionsRunner> runner)
    : runner_(std::move(runner)), runnerEvents_(RequireView<IHomeScreenActionsRunnerEvents>(runner_.get())),
      currentAction_(RequireView<IHomeScreenCurrentActionQuerier>(runner_.get())) {
    runnerCompleted_ = runnerEvents_->OnActionCompleted().Subscribe([this] { onActionCompleted_.Raise(); });
}

Routine HomeScreenActionsRunnerHandler::Invoke() {
    // One run at a time: a second call during a run returns at once and does not wait for the
    // first.
    if (!fiber_.IsTerminated()) co_return;
    fiber_.Start(runner_->Run());
    // A caller ended mid-run ends the run too: left alone it would keep the handler busy for good.
    co_yield Fibers::Fiber::OnExit{[this] { fiber_.Terminate(); }};
    for (;;) {
        if (fiber_.IsTerminated()) co_return;
        // Interrupt steps the same fiber in a loop of its own; while it does, this routine must
        // not step it as well.
        if (!isForwarding_) {
            try {
                fiber_.Step();
            } catch (...) {
                // The failing run is over: the next return home starts a new one.
                fiber_.Terminate();
                throw;
            }
        }
        co_yield nullptr;
    }
}

bool HomeScreenActionsRunnerHandler::IsAnyActionRunning() const {
    if (fiber_.IsTerminated()) return false;
    const std::shared_ptr<IHomeScreenAction> current = currentAction_->CurrentAction();
    // A live fiber with no current action counts as running, whereas a placeholder does not.
    if (!current) return true;
    return dynamic_cast<const DefaultHomeScreenAction*>(current.get()) == nullptr;
}

bool HomeScreenActionsRunnerHandler::CanInterrupt() const {
    return dynamic_cast<const IFastForwardableHomeScreenAction*>(currentAction_->CurrentAction().get()) !=
           nullptr;
}

// Drives the whole remaining run, not just the current action, within this one call. The step
// limit bounds a run that keeps waiting; whatever is left after it is terminated, so later actions
// may not start.
void HomeScreenActionsRunnerHandler::Interrupt() {
    if (fiber_.IsTerminated()) return;
    // Clears the flag on every way out, including the rethrow below; left set, it would stop
    // Invoke from stepping any later run.
    struct Forwarding {
        bool& flag;
        explicit Forwarding(bool& f) : flag(f) { flag = true; }
        ~Forwarding() { flag = false; }
    } forwarding{isForwarding_};
    try {
        for (std::int32_t steps = 0; steps < Constants::FAST_FORWARD_STEPS_PER_FRAME && fiber_.Step();
             ++steps) {
        }
    } catch (...) {
        fiber_.Terminate();
        throw;
    }
    if (!fiber_.IsTerminated()) fiber_.Terminate();
}

void HomeScreenActionsRunnerHandler::Kill() {
    if (!fiber_.IsTerminated()) fiber_.Terminate();
}

HomeScreenActionsSystemComposer::HomeScreenActionsSystemComposer(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<HomeScreenActionsList> homeScreenActionsList) {
    auto registry = std::make_shared<HomeScreenActionsRegistry>();
    // Registered so that the placeholders in the run list pass the runner's check.
    registry->Register(std::make_shared<DefaultHomeScreenAction>());
    // The same registry is passed twice, once to look actions up and once to list their ids, so
    // both views agree.
    auto orchestrator = std::make_shared<HomeScreenActionsOrchestrator>(
        registry, registry, std::move(applicationLifeCycleEvents), std::move(homeScreenActionsList));
    auto runner = std::make_shared<HomeScreenActionsRunner>(registry, orchestrator);
    auto runnerHandler = std::make_shared<HomeScreenActionsRunnerHandler>(runner);
    homeScreenActionsFacade = std::make_shared<HomeScreenActionsFacade>(registry, runnerHandler);
}

void RegisterHomeScreenActionsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.homescreenactions");
    package.Interface<IHomeScreenActionsFacade>("KorvaneModules.HomeScreenActions.IHomeScreenActionsFacade");
    package.Class<HomeScreenActionsList>("KorvaneModules.HomeScreenActions.HomeScreenActionsList")
        .Constructor<>();
    package
        .Class<HomeScreenActionsSystemComposer>(
            "KorvaneModules.HomeScreenActions.HomeScreenActionsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<HomeScreenActionsList>>(
            {.Parameters = {"applicationLifeCycleEvents", "homeScreenActionsList"}})
        .Field("homeScreenActionsFacade", &HomeScreenActionsSystemComposer::homeScreenActionsFacade);
}

} // namespace KorvaneModules::HomeScreenActions
