/*
 * Holds the working parts of the placement system: the registry of runnables, the view counter,
 * the end-of-run signal and the runner that joins them. Runnables must be registered before a
 * location is asked for, since ids without a runnable are skipped. The registry gets the config
 * anew for each request, so a changed config applies from the next one. The runner keeps one
 * counter and one running id for all its runs, so they can describe only one run at a time.
 */
#pragma once

#include "boot/placements/Placements.h"
#include "boot/placements/RuvavizedoZuraConfig.h"
#include "core/analytics/IAnalytics.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "platform/system/OrderedMap.h"

#include <memory>
#include <string>

namespace KorvaneModules::Placements {

using RuvavizedoZuraConfigGetter = std::shared_ptr<Configuration::IConfigGetter<RuvavizedoZuraConfig>>;

// For configured runnables the order in the config decides, not the order of registration.
class PlacementRunnableRegistry : public IPlacementRunnableRegistry {
public:
    explicit PlacementRunnableRegistry(RuvavizedoZuraConfigGetter configGetter)
        : configGetter_(std::move(configGetter)) {}
    // "An IPlacementRunnable with ID {0} is already registered" for a second runnable of one id.
    void RegisterRunnable(std::shared_ptr<IPlacementRunnable> runnable) override;
    // Empty when the location is not configured. Otherwise priority runnables come first, then
    // normal ones, then, at the default location, the unconfigured ones that carry the marker.
    RunnableList GetAllRunnables(const std::string& placementLocation) override;
    RunnableList GetPriorityRunnables(const std::string& placementLocation) override;

private:
    // Null when nothing matches; otherwise a pointer into `config`, valid no longer than the
    // config itself.
    const PlacementLocationConfig* GetPlacementConfig(const RuvavizedoZuraConfig* config,
                                                      const std::string& location) const;
    RunnableList ResolveRunnables(const PlacementLocationConfig& location, bool includeNormal) const;
    void AppendUnconfiguredRunnables(const RuvavizedoZuraConfig& config, RunnableList& runnables) const;

    RuvavizedoZuraConfigGetter configGetter_;
    // Its iteration order is also the order in which unconfigured runnables are appended.
    System::OrderedMap<std::string, std::shared_ptr<IPlacementRunnable>> registeredPlacementRunnables_;
};

// A plain integer without locking, so counting and reading belong on one thread.
class PlacementViewCounter : public IPlacementViewCounter {
public:
    std::int32_t GetViewShownCount() override { return viewShownCount_; }
    void ResetViewShownCount() override { viewShownCount_ = 0; }
    void IncrementViewShownCount() override { ++viewShownCount_; }

private:
    std::int32_t viewShownCount_ = 0;
};

class PlacementRunnerEvents : public IPlacementRunnerEvents {
public:
    Engine::Signal<>& Ended() override { return ended_; }
    // Called by the exit callback of PlacementRunner::Run. It is not part of
    // IPlacementRunnerEvents, which is why the runner holds the concrete type.
    void InvokeEnded() {
        if (ended_.Count() > 0) ended_.Raise();
    }

private:
    Engine::Signal<> ended_;
};

class PlacementRunnerLogic {
public:
    explicit PlacementRunnerLogic(std::shared_ptr<IPlacementEvents> placementEvents)
        : placementEvents_(std::move(placementEvents)) {}
    // Check this before RunAsAny, which runs nothing and reports nothing for a runnable that fails
    // the test.
    static bool CanHandleRunnableAsAny(const IPlacementRunnable& runnable);
    // Runs the runnable to its end, counting every view shown meanwhile.
    Fibers::Routine RunAsAny(std::shared_ptr<IPlacementRunnable> runnable,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>> result,
                             std::shared_ptr<IPlacementViewCounter> viewCounter);

private:
    std::shared_ptr<IPlacementEvents> placementEvents_;
};

class PlacementRunner : public IPlacementRunner {
public:
    PlacementRunner(std::shared_ptr<IPlacementRunnableRegistry> registry,
                    RuvavizedoZuraConfigGetter configGetter, std::shared_ptr<Analytics::IAnalytics> analytics,
                    std::shared_ptr<IPlacementContextValidator> placementContextValidator,
                    std::shared_ptr<PlacementRunnerLogic> logic,
                    std::shared_ptr<PlacementRunnerEvents> placementRunnerEvents);

    // Set just before a runnable starts and cleared when it returns, so it is empty between two
    // runnables.
    std::string RunningPlacementId() const override { return runningPlacementId_; }
    Fibers::Routine
    RunPriorityOnly(std::string placementLocation,
                    std::shared_ptr<Fibers::EnumeratorResult<bool>> wasFlowBroken,
                    std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>> shownViewCount) override;
    Fibers::Routine RunAll(std::string placementLocation,
                           std::shared_ptr<Fibers::EnumeratorResult<bool>> wasFlowBroken,
                           std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>> shownViewCount) override;
    bool WillAnyPriorityRun(const std::string& placementLocation) override;
    bool WillAnyRun(const std::string& placementLocation) override;

private:
    // The common body of RunAll and RunPriorityOnly. The arguments are taken by value because the
    // routine goes on after the call that created it has returned.
    Fibers::Routine Run(std::string placementLocation, bool priorityOnly,
                        std::shared_ptr<Fibers::EnumeratorResult<bool>> wasFlowBroken,
                        std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>> shownViewCount);
    Fibers::Routine TryRun(std::shared_ptr<IPlacementRunnable> runnable,
                           std::shared_ptr<Fibers::EnumeratorResult<bool>> result);
    std::int32_t GetPlacementViewLimit(const std::string& placementLocation);

    std::shared_ptr<IPlacementRunnableRegistry> registry_;
    RuvavizedoZuraConfigGetter configGetter_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<IPlacementContextValidator> placementContextValidator_;
    std::shared_ptr<PlacementRunnerLogic> logic_;
    std::shared_ptr<PlacementRunnerEvents> placementRunnerEvents_;
    // Shared, because the subscription made in RunAsAny holds the counter as well.
    std::shared_ptr<PlacementViewCounter> viewCounter_ = std::make_shared<PlacementViewCounter>();
    std::string runningPlacementId_;
};

} // namespace KorvaneModules::Placements
