#pragma once

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "boot/placements/Placements.h"
#include "boot/placements/RuvavizedoZuraConfig.h"
#include "platform/system/OrderedMap.h"
#include "core/analytics/IAnalytics.h"

#include <memory>
#include <string>

namespace KorvaneModules::Placements {

using RuvavizedoZuraConfigGetter = std::shared_ptr<Configuration::IConfigGetter<RuvavizedoZuraConfig>>;

class PlacementRunnableRegistry : public IPlacementRunnableRegistry {
public:
    explicit PlacementRunnableRegistry(RuvavizedoZuraConfigGetter configGetter) : configGetter(std::move(configGetter)) {}
    // "An IPlacementRunnable with ID {0} is already registered" for a second runnable of one id.
    void RegisterRunnable(std::shared_ptr<IPlacementRunnable> runnable) override;
    RunnableList GetAllRunnables(const std::string& placementLocation) override;
    RunnableList GetPriorityRunnables(const std::string& placementLocation) override;

private:
    const PlacementLocationConfig* GetPlacementConfig(const RuvavizedoZuraConfig* config, const std::string& location) const;
    RunnableList ResolveRunnables(const PlacementLocationConfig& location, bool includeNormal) const;
    void AppendUnconfiguredRunnables(const RuvavizedoZuraConfig& config, RunnableList& runnables) const;

    RuvavizedoZuraConfigGetter configGetter;
    System::OrderedMap<std::string, std::shared_ptr<IPlacementRunnable>> registeredPlacementRunnables;
};

class PlacementViewCounter : public IPlacementViewCounter {
public:
    std::int32_t GetViewShownCount() override { return viewShownCount; }
    void ResetViewShownCount() override { viewShownCount = 0; }
    void IncrementViewShownCount() override { ++viewShownCount; }

private:
    std::int32_t viewShownCount = 0;
};

class PlacementRunnerEvents : public IPlacementRunnerEvents {
public:
    Engine::Signal<>& Ended() override { return ended; }
    void InvokeEnded() {
        if (ended.Count() > 0) ended.Raise();
    }

private:
    Engine::Signal<> ended;
};

class PlacementRunnerLogic {
public:
    explicit PlacementRunnerLogic(std::shared_ptr<IPlacementEvents> placementEvents) : placementEvents(std::move(placementEvents)) {}
    static bool CanHandleRunnableAsAny(const IPlacementRunnable& runnable);
    // Runs the runnable to its end, counting every view shown meanwhile.
    Fibers::Routine RunAsAny(std::shared_ptr<IPlacementRunnable> runnable, std::shared_ptr<Fibers::EnumeratorResult<bool>> result,
                             std::shared_ptr<IPlacementViewCounter> viewCounter);

private:
    std::shared_ptr<IPlacementEvents> placementEvents;
};

class PlacementRunner : public IPlacementRunner {
public:
    PlacementRunner(std::shared_ptr<IPlacementRunnableRegistry> registry, RuvavizedoZuraConfigGetter configGetter,
                    std::shared_ptr<Analytics::IAnalytics> analytics,
                    std::shared_ptr<IPlacementContextValidator> placementContextValidator,
                    std::shared_ptr<PlacementRunnerLogic> logic, std::shared_ptr<PlacementRunnerEvents> placementRunnerEvents);

    std::string RunningPlacementId() const override { return runningPlacementId; }
    Fibers::Routine RunPriorityOnly(std::string placementLocation, std::shared_ptr<Fibers::EnumeratorResult<bool>> wasFlowBroken,
                                    std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>> shownViewCount) override;
    Fibers::Routine RunAll(std::string placementLocation, std::shared_ptr<Fibers::EnumeratorResult<bool>> wasFlowBroken,
                           std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>> shownViewCount) override;
    bool WillAnyPriorityRun(const std::string& placementLocation) override;
    bool WillAnyRun(const std::string& placementLocation) override;

private:
    Fibers::Routine Run(std::string placementLocation, bool priorityOnly, std::shared_ptr<Fibers::EnumeratorResult<bool>> wasFlowBroken,
                        std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>> shownViewCount);
    Fibers::Routine TryRun(std::shared_ptr<IPlacementRunnable> runnable, std::shared_ptr<Fibers::EnumeratorResult<bool>> result);
    std::int32_t GetPlacementViewLimit(const std::string& placementLocation);

    std::shared_ptr<IPlacementRunnableRegistry> registry;
    RuvavizedoZuraConfigGetter configGetter;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<IPlacementContextValidator> placementContextValidator;
    std::shared_ptr<PlacementRunnerLogic> logic;
    std::shared_ptr<PlacementRunnerEvents> placementRunnerEvents;
    std::shared_ptr<PlacementViewCounter> viewCounter = std::make_shared<PlacementViewCounter>();
    std::string runningPlacementId;
};

} // namespace KorvaneModules::Placements
