/*
 * Runs a network command as a manually stepped fiber under a cancelable spinner and reports how
 * the run ended. Run refuses when offline; otherwise it steps the command once per pass until it
 * finishes, the player cancels or the time limit passes. CloseFlow stops the command and closes
 * the spinner. CommandFlows is the interface's thin front to that flow, and the composer wires it
 * to the engine's clock.
 */
#include "game/command_flows/CommandFlows.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/Fiber.h"
#include "core/localization/L.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/loop/Time.h"
#include "ui/shared_views/SharedViews.h"

#include <optional>

namespace Client::CommandFlows {

using Fibers::Routine;
using KorvaneModules::SharedViewControllers::BasicDialogResult;

double EngineCommandFlowClock::RealtimeSinceStartup() const {
    return Engine::Time::realtimeSinceStartupAsDouble();
}

Routine
InternetRequiredCommandFlow::Run(Command command,
                                 std::shared_ptr<Fibers::EnumeratorResult<CommandFlowOutcome>> outcome) {
    // Capturing by reference holds across the yields, because a coroutine keeps its parameters in
    // its own frame. A null outcome makes this a no-op.
    auto report = [&outcome](CommandFlowOutcome value) {
        if (outcome) outcome->value = value;
    };
    // The outcome is set before the dialog is shown, and the command is never even created.
    if (!internetHelper_->HasInternet()) {
        report(CommandFlowOutcome::Offline);
        co_yield internetHelper_->ShowNoInternetDialog(
            "No internet connection", "Please check your internet connection and try again.", "OK");
        co_return;
    }
    // The command is stepped only from here, and goes with this routine however it ends.
    auto commandFiber = std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    // Registered before the spinner opens, so each later way out closes it. The handler shares
    // ownership of the fiber but holds a plain this, so the flow object must outlive the run.
    co_yield Fibers::FiberOnExit{[this, commandFiber] { CloseFlow(*commandFiber); }};
    spinnerViewController_->ShowView(L::Get("Please wait"));
    commandFiber->Start(command());
    // The clock starts after the command has been created and handed to its fiber.
    const double start = clock_->RealtimeSinceStartup();
    while (true) {
        // Stepping comes before the other checks, so a command that finishes in the same pass as a
        // cancel or the time limit counts as Done. One that never yields is Done without waiting a
        // pass.
        if (!commandFiber->Step()) {
            report(CommandFlowOutcome::Done);
            co_return;
        }
        if (spinnerViewController_->WasCanceled()) {
            report(CommandFlowOutcome::Cancelled);
            co_return;
        }
        // With a start at 20 seconds, the loop goes on at 119.9 and breaks at 120. The limit is
        // checked only between steps, so it can't interrupt a step that is still running.
        if (clock_->RealtimeSinceStartup() - start >= CommandTimeoutSeconds) break;
        // Hands control back until the next resume; without it the loop would spin and block its
        // caller.
        co_yield nullptr;
    }
    report(CommandFlowOutcome::TimedOut);
    // The command and spinner must be gone before the dialog opens, not when it closes. The exit
    // handler calls CloseFlow again later, so both calls inside it have to bear repeating.
    CloseFlow(*commandFiber);
    basicDialogViewController_->ShowView(L::Get("Lost connection"),
                                         L::Get("Something went wrong! Please try again later."),
                                         L::Get("OK"), std::nullopt);
    // The result object is made just for this call and dropped, as the player's answer changes
    // nothing.
    co_yield basicDialogViewController_->WaitForResultAndClose(
        std::make_shared<Fibers::EnumeratorResult<BasicDialogResult>>());
}

void InternetRequiredCommandFlow::CloseFlow(Fibers::Fiber& commandFiber) {
    commandFiber.Terminate();
    spinnerViewController_->CloseView();
}

// Yields the inner routine, so this one ends only after the flow has ended, including any dialog
// it shows.
Routine CommandFlows::RunInternetRequiredCommandFlow(
    Command command, std::shared_ptr<Fibers::EnumeratorResult<CommandFlowOutcome>> outcome) {
    co_yield flow_->Run(std::move(command), std::move(outcome));
}

CommandFlowsSystemComposer::CommandFlowsSystemComposer(
    std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internetHelper,
    std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController>
        basicDialogViewController,
    std::shared_ptr<Client::SharedViewControllers::ICancelableSpinnerViewController> spinnerViewController)
    : commandFlows(std::make_shared<CommandFlows>(std::make_shared<InternetRequiredCommandFlow>(
          std::move(internetHelper), std::move(basicDialogViewController), std::move(spinnerViewController),
          std::make_shared<EngineCommandFlowClock>()))) {}

// DefaultCommandHandlersSystemComposer is listed without a field because it publishes nothing; its
// constructor parameter is the whole point.
void RegisterCommandFlowsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<ICommandFlows>("Client.CommandFlows.ICommandFlows");
    package.Class<CommandFlowsSystemComposer>("Client.CommandFlows.CommandFlowsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper>,
                     std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController>,
                     std::shared_ptr<Client::SharedViewControllers::ICancelableSpinnerViewController>>(
            {.Parameters = {"internetHelper", "basicDialogViewController", "spinnerViewController"}})
        .Field("commandFlows", &CommandFlowsSystemComposer::commandFlows);
    package
        .Class<DefaultCommandHandlersSystemComposer>(
            "Client.CommandFlows.DefaultCommandHandlersSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<MainLevelsProgression::IMainLevelsProgressor>>(
            {.Parameters = {"mainLevelsProgressor"}});
}

} // namespace Client::CommandFlows
