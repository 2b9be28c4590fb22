/*
 * Declares the contracts between placements and the code that runs them. A runnable implements one
 * of the two Run interfaces and is registered under its id. The runner gets runnables by location,
 * asks the validator before each one and counts the views that IPlacementEvents signals. Outcomes
 * come back through shared boxes, because the return value of a run is the routine itself.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Placements {

// Has no Run of its own: to be run, a class must also implement one of the two interfaces derived
// from this one.
class IPlacementRunnable {
public:
    virtual ~IPlacementRunnable() = default;
    virtual std::string ID() const = 0;
    // Answers the runner's WillAny queries. A run does not ask it, so a runnable that returns
    // false here is still started.
    virtual bool WillRun() = 0;
};

// Virtual inheritance gives a class that implements both Run interfaces a single
// IPlacementRunnable base.
class IPlacementRunnableNoBreak : public virtual IPlacementRunnable {
public:
    virtual Fibers::Routine Run() = 0;
};

class IPlacementRunnableCanBreak : public virtual IPlacementRunnable {
public:
    // Sets the box to true when the rest of the placement must not run.
    virtual Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

// Marker: may run at the default location although no location lists it.
class IPlacementRunnableAllowUnconfigured {
public:
    virtual ~IPlacementRunnableAllowUnconfigured() = default;
};

using RunnableList = std::vector<std::shared_ptr<IPlacementRunnable>>;

class IPlacementRunnableRegistry {
public:
    virtual ~IPlacementRunnableRegistry() = default;
    virtual void RegisterRunnable(std::shared_ptr<IPlacementRunnable> runnable) = 0;
    virtual RunnableList GetAllRunnables(const std::string& placementLocation) = 0;
    virtual RunnableList GetPriorityRunnables(const std::string& placementLocation) = 0;
};

class IPlacementRunner {
public:
    virtual ~IPlacementRunner() = default;
    virtual std::string RunningPlacementId() const = 0;
    // Both boxes are outputs, to be read once the routine has ended.
    virtual Fibers::Routine
    RunPriorityOnly(std::string placementLocation,
                    std::shared_ptr<Fibers::EnumeratorResult<bool>> wasFlowBroken,
                    std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>> shownViewCount) = 0;
    virtual Fibers::Routine
    RunAll(std::string placementLocation, std::shared_ptr<Fibers::EnumeratorResult<bool>> wasFlowBroken,
           std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>> shownViewCount) = 0;
    virtual bool WillAnyPriorityRun(const std::string& placementLocation) = 0;
    virtual bool WillAnyRun(const std::string& placementLocation) = 0;
};

class IPlacementRunnerEvents {
public:
    virtual ~IPlacementRunnerEvents() = default;
    virtual Engine::Signal<>& Ended() = 0;
};

class IPlacementViewCounter {
public:
    virtual ~IPlacementViewCounter() = default;
    virtual std::int32_t GetViewShownCount() = 0;
    virtual void ResetViewShownCount() = 0;
    virtual void IncrementViewShownCount() = 0;
};

// Supplied by the game: whether the screen allows placements now, and every shown view.
class IPlacementContextValidator {
public:
    virtual ~IPlacementContextValidator() = default;
    // False ends the whole run, not only `next`.
    virtual bool CanRunPlacement(std::shared_ptr<IPlacementRunnable> next) = 0;
};

class IPlacementEvents {
public:
    virtual ~IPlacementEvents() = default;
    virtual Engine::Signal<>& ViewDidShow() = 0;
};

} // namespace KorvaneModules::Placements
