#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"

#include <functional>
#include <memory>

namespace KorvaneModules::SharedViewControllers {
class IBasicDialogViewController;
class IInternetHelper;
} // namespace KorvaneModules::SharedViewControllers

namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgressor;
}

namespace Fibers {
class Fiber;
}

namespace Client::SharedViewControllers {
class ICancelableSpinnerViewController;
}

namespace Client::CommandFlows {

// How a run of the flow ended, for callers that must tell a refusal from a result.
enum class CommandFlowOutcome { Done, Offline, Cancelled, TimedOut };

// Real time, not scaled with game time: a paused game must not stop the time-out.
class ICommandFlowClock {
public:
    virtual ~ICommandFlowClock() = default;
    virtual double RealtimeSinceStartup() const = 0;
};

class EngineCommandFlowClock final : public ICommandFlowClock {
public:
    double RealtimeSinceStartup() const override;
};

using Command = std::function<Fibers::Routine()>;

// Runs a command that needs the network under a cancelable spinner. The flow never writes the
// command's own result: on refusal, cancel or time-out it holds what the command left there.
class InternetRequiredCommandFlow {
public:
    static constexpr double CommandTimeoutSeconds = 100;

    InternetRequiredCommandFlow(
        std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internetHelper,
        std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController>
            basicDialogViewController,
        std::shared_ptr<Client::SharedViewControllers::ICancelableSpinnerViewController>
            spinnerViewController,
        std::shared_ptr<ICommandFlowClock> clock)
        : internetHelper_(std::move(internetHelper)),
          basicDialogViewController_(std::move(basicDialogViewController)),
          spinnerViewController_(std::move(spinnerViewController)), clock_(std::move(clock)) {}

    Fibers::Routine Run(Command command,
                        std::shared_ptr<Fibers::EnumeratorResult<CommandFlowOutcome>> outcome);
    void CloseFlow(Fibers::Fiber& commandFiber);

private:
    std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internetHelper_;
    std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController>
        basicDialogViewController_;
    std::shared_ptr<Client::SharedViewControllers::ICancelableSpinnerViewController> spinnerViewController_;
    std::shared_ptr<ICommandFlowClock> clock_;
};

class ICommandFlows {
public:
    virtual ~ICommandFlows() = default;
    // `outcome` may be null when the caller only reads the command's result.
    virtual Fibers::Routine
    RunInternetRequiredCommandFlow(Command command,
                                   std::shared_ptr<Fibers::EnumeratorResult<CommandFlowOutcome>> outcome) = 0;

    // The command fills `result`; the flow only runs it.
    template <class T>
    Fibers::Routine RunInternetRequiredCommandFlow(
        std::function<Fibers::Routine(std::shared_ptr<Fibers::EnumeratorResult<T>>)> command,
        std::shared_ptr<Fibers::EnumeratorResult<T>> result,
        std::shared_ptr<Fibers::EnumeratorResult<CommandFlowOutcome>> outcome = nullptr) {
        return RunInternetRequiredCommandFlow(
            [command = std::move(command), result = std::move(result)] { return command(result); },
            std::move(outcome));
    }
};

class CommandFlows final : public ICommandFlows {
public:
    explicit CommandFlows(std::shared_ptr<InternetRequiredCommandFlow> flow) : flow_(std::move(flow)) {}
    using ICommandFlows::RunInternetRequiredCommandFlow;
    Fibers::Routine RunInternetRequiredCommandFlow(
        Command command, std::shared_ptr<Fibers::EnumeratorResult<CommandFlowOutcome>> outcome) override;

private:
    std::shared_ptr<InternetRequiredCommandFlow> flow_;
};

class CommandFlowsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    CommandFlowsSystemComposer(
        std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internetHelper,
        std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController>
            basicDialogViewController,
        std::shared_ptr<Client::SharedViewControllers::ICancelableSpinnerViewController>
            spinnerViewController);

    std::shared_ptr<ICommandFlows> commandFlows;
};

// Only makes the container build the main levels progressor.
class DefaultCommandHandlersSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit DefaultCommandHandlersSystemComposer(
        std::shared_ptr<
            KorvaneModules::MainLevelsProgression::IMainLevelsProgressor> /*mainLevelsProgressor*/) {}
};

void RegisterCommandFlowsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::CommandFlows
