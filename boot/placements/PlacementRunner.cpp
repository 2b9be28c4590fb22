/*
 * Works out which placements belong to a location and runs them one after another. The registry
 * matches configured ids with registered runnables, priority entries first. The runner walks that
 * list, asks the context validator before each runnable and leaves the execution to
 * PlacementRunnerLogic. A run stops early when the view limit is reached, the validator refuses or
 * a runnable breaks the flow. Runner and logic share one view counter, which is reset at the start
 * of a run and raised by the ViewDidShow signal.
 */
#include "boot/placements/PlacementRunner.h"

#include "base/logging/Log.h"
#include "boot/placements/PlacementsLogCategory.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/StackTrace.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"

#include <set>

namespace KorvaneModules::Placements {

namespace {

using KorvaneLogging::Log;

// Lets callers loop over a list that may be absent. The empty list is static because a reference
// to it leaves the function.
const std::vector<PlacementRunnableData>&
Entries(const std::optional<std::vector<PlacementRunnableData>>& list) {
    static const std::vector<PlacementRunnableData> empty;
    return list ? *list : empty;
}

const std::vector<PlacementLocationConfig>& Locations(const RuvavizedoZuraConfig& config) {
    static const std::vector<PlacementLocationConfig> empty;
    return config.PlacementLocations ? *config.PlacementLocations : empty;
}

// The first entry with this id wins, and an entry without an id does not match. The result points
// into the config, so the caller must keep the config alive while using it.
const PlacementLocationConfig* FindLocation(const RuvavizedoZuraConfig* config, const std::string& location) {
    if (config == nullptr) return nullptr;
    for (const auto& entry : Locations(*config))
        if (entry.PlacementLocationId == location) return &entry;
    return nullptr;
}

// The default location is the first one in the config: with A and B listed in that order, only A
// is the default.
bool IsDefaultLocation(const RuvavizedoZuraConfig* config, const std::string& location) {
    return config != nullptr && !Locations(*config).empty() &&
           Locations(*config).front().PlacementLocationId == location;
}

} // namespace

// The id is read once, here, and stays the key. On a duplicate the exception leaves the earlier
// runnable in place.
void PlacementRunnableRegistry::RegisterRunnable(std::shared_ptr<IPlacementRunnable> runnable) {
    std::string id = runnable->ID();
    if (registeredPlacementRunnables_.contains(id))
        throw System::ArgumentException(
            System::Format("An IPlacementRunnable with ID {0} is already registered", id));
    registeredPlacementRunnables_.try_emplace(id, std::move(runnable));
}

// FindLocation with an error log for a missing config or location.
const PlacementLocationConfig*
PlacementRunnableRegistry::GetPlacementConfig(const RuvavizedoZuraConfig* config,
                                              const std::string& location) const {
    if (config == nullptr) {
        Log::Error(PlacementsLogCategory::Instance(),
                   [] { return std::string("Could not locate config for placements"); });
        return nullptr;
    }
    const PlacementLocationConfig* found = FindLocation(config, location);
    if (found == nullptr)
        Log::Error(PlacementsLogCategory::Instance(),
                   [location] { return "Could not locate placement config: " + location; });
    return found;
}

// Keeps the order of the config. Entries that are disabled, have no id or name an unregistered
// runnable are skipped without a log. Priority [A, B disabled] and normal [C, A] give A, C, A when
// all are registered: duplicates stay.
RunnableList PlacementRunnableRegistry::ResolveRunnables(const PlacementLocationConfig& location,
                                                         bool includeNormal) const {
    RunnableList runnables;
    auto append = [&](const std::vector<PlacementRunnableData>& entries) {
        for (const auto& entry : entries) {
            if (!entry.Enabled || !entry.ID) continue;
            auto it = registeredPlacementRunnables_.find(*entry.ID);
            if (it != registeredPlacementRunnables_.end()) runnables.push_back(it->second);
        }
    };
    append(Entries(location.PriorityRunnables));
    if (includeNormal) append(Entries(location.NormalRunnables));
    return runnables;
}

void PlacementRunnableRegistry::AppendUnconfiguredRunnables(const RuvavizedoZuraConfig& config,
                                                            RunnableList& runnables) const {
    // Ids are gathered from all locations and include disabled entries. Otherwise a runnable
    // switched off in the config would come back here as an unconfigured one.
    std::set<std::string> configured;
    for (const auto& location : Locations(config)) {
        for (const auto& entry : Entries(location.PriorityRunnables))
            if (entry.ID) configured.insert(*entry.ID);
        for (const auto& entry : Entries(location.NormalRunnables))
            if (entry.ID) configured.insert(*entry.ID);
    }
    for (const auto& [id, runnable] : registeredPlacementRunnables_) {
        // The marker does not derive from IPlacementRunnable, so the dynamic_cast goes sideways
        // through the real object; null means the class lacks the marker.
        if (configured.contains(id) ||
            dynamic_cast<IPlacementRunnableAllowUnconfigured*>(runnable.get()) == nullptr)
            continue;
        std::string runnableId = id;
        Log::Warning(PlacementsLogCategory::Instance(), [runnableId] {
            return "[RuvavizedoZura] Running unconfigured placement '" + runnableId +
                   "'. Add it to the RuvavizedoZura config before release.";
        });
        runnables.push_back(runnable);
    }
}

RunnableList PlacementRunnableRegistry::GetAllRunnables(const std::string& placementLocation) {
    // Keep the config in a local: `location` points into it until the lists are resolved.
    auto config = configGetter_->Get();
    const PlacementLocationConfig* location = GetPlacementConfig(config.get(), placementLocation);
    if (location == nullptr) return {};
    RunnableList runnables = ResolveRunnables(*location, true);
    // Added last, so unconfigured runnables run after the configured ones.
    if (IsDefaultLocation(config.get(), placementLocation)) AppendUnconfiguredRunnables(*config, runnables);
    return runnables;
}

// Leaves out unconfigured runnables, even at the default location.
RunnableList PlacementRunnableRegistry::GetPriorityRunnables(const std::string& placementLocation) {
    auto config = configGetter_->Get();
    const PlacementLocationConfig* location = GetPlacementConfig(config.get(), placementLocation);
    if (location == nullptr) return {};
    return ResolveRunnables(*location, false);
}

// Must accept the same interfaces as the branches of RunAsAny. A new kind of runnable has to be
// added in both places.
bool PlacementRunnerLogic::CanHandleRunnableAsAny(const IPlacementRunnable& runnable) {
    return dynamic_cast<const IPlacementRunnableNoBreak*>(&runnable) != nullptr ||
           dynamic_cast<const IPlacementRunnableCanBreak*>(&runnable) != nullptr;
}

Fibers::Routine PlacementRunnerLogic::RunAsAny(std::shared_ptr<IPlacementRunnable> runnable,
                                               std::shared_ptr<Fibers::EnumeratorResult<bool>> result,
                                               std::shared_ptr<IPlacementViewCounter> viewCounter) {
    // Subscribed before the runnable starts, so a view shown in its first step counts too. The
    // callback shares ownership of the counter.
    Engine::Subscription counting =
        placementEvents_->ViewDidShow().Subscribe([viewCounter] { viewCounter->IncrementViewShownCount(); });
    // A class with both interfaces takes this branch, so it gets no result box and cannot break
    // the flow.
    if (auto* noBreak = dynamic_cast<IPlacementRunnableNoBreak*>(runnable.get())) {
        co_yield noBreak->Run();
    } else if (auto* canBreak = dynamic_cast<IPlacementRunnableCanBreak*>(runnable.get())) {
        co_yield canBreak->Run(result);
    }
    counting.Reset();
}

PlacementRunner::PlacementRunner(std::shared_ptr<IPlacementRunnableRegistry> registry,
                                 RuvavizedoZuraConfigGetter configGetter,
                                 std::shared_ptr<Analytics::IAnalytics> analytics,
                                 std::shared_ptr<IPlacementContextValidator> placementContextValidator,
                                 std::shared_ptr<PlacementRunnerLogic> logic,
                                 std::shared_ptr<PlacementRunnerEvents> placementRunnerEvents)
    : registry_(std::move(registry)), configGetter_(std::move(configGetter)),
      analytics_(std::move(analytics)), placementContextValidator_(std::move(placementContextValidator)),
      logic_(std::move(logic)), placementRunnerEvents_(std::move(placementRunnerEvents)) {}

// Returns 0 for an unknown location, which Run treats as no limit. It uses the silent
// FindLocation, as PlacementRunnableRegistry logs the missing location in the same run.
std::int32_t PlacementRunner::GetPlacementViewLimit(const std::string& placementLocation) {
    auto config = configGetter_->Get();
    const PlacementLocationConfig* location = FindLocation(config.get(), placementLocation);
    return location == nullptr ? 0 : location->ViewLimit;
}

// A runnable without a usable Run method is reported to analytics and the log, and the routine
// then ends with `result` untouched.
Fibers::Routine PlacementRunner::TryRun(std::shared_ptr<IPlacementRunnable> runnable,
                                        std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    if (!PlacementRunnerLogic::CanHandleRunnableAsAny(*runnable)) {
        std::string id = runnable->ID();
        analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
            "PlacementRunnableTypeMismatch",
            Fibers::StackTrace::Capture(std::source_location::current()).ToString(), nullptr, id));
        Engine::Debug::LogError(System::Format("Runnable {0} cannot be run as any", id));
        co_return;
    }
    co_yield logic_->RunAsAny(runnable, result, viewCounter_);
}

// Writes wasFlowBroken only to set it to true, and shownViewCount only after a runnable has ended.
// With an empty list both boxes keep the values the caller gave them.
Fibers::Routine PlacementRunner::Run(std::string placementLocation, bool priorityOnly,
                                     std::shared_ptr<Fibers::EnumeratorResult<bool>> wasFlowBroken,
                                     std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>> shownViewCount) {
    auto events = placementRunnerEvents_;
    // Registered ahead of every co_return, so that Ended covers early stops as well. The callback
    // owns the events object and does not need the runner.
    co_yield Fibers::Fiber::OnExit{[events] { events->InvokeEnded(); }};
    RunnableList runnables = priorityOnly ? registry_->GetPriorityRunnables(placementLocation)
                                          : registry_->GetAllRunnables(placementLocation);
    const std::int32_t viewLimit = GetPlacementViewLimit(placementLocation);
    // The limit applies per run; without the reset, views from an earlier run would use it up.
    viewCounter_->ResetViewShownCount();
    std::string previousId;
    for (const auto& runnable : runnables) {
        // Tested only between runnables: with a limit of 2, a runnable that shows 3 views still
        // finishes, and the next one does not start. This stop does not count as a broken flow.
        if (viewLimit > 0 && viewCounter_->GetViewShownCount() >= viewLimit) co_return;
        // A refusal drops all remaining runnables, not just this one, and is reported to the
        // caller as a broken flow.
        if (!placementContextValidator_->CanRunPlacement(runnable)) {
            Engine::Debug::LogError("Placement " + runnable->ID() +
                                    " blocked by invalid context,  PreviousRunnable:" + previousId);
            wasFlowBroken->value = true;
            co_return;
        }
        // A new box for each runnable, so that one runnable's answer cannot carry over to the
        // next.
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        runningPlacementId_ = runnable->ID();
        co_yield TryRun(runnable, result);
        runningPlacementId_.clear();
        // Stored before the break test, so the count includes the views of the runnable that broke
        // the flow.
        shownViewCount->value = viewCounter_->GetViewShownCount();
        if (result->value) {
            wasFlowBroken->value = true;
            co_return;
        }
        previousId = runnable->ID();
    }
}

Fibers::Routine
PlacementRunner::RunAll(std::string placementLocation,
                        std::shared_ptr<Fibers::EnumeratorResult<bool>> wasFlowBroken,
                        std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>> shownViewCount) {
    return Run(std::move(placementLocation), false, std::move(wasFlowBroken), std::move(shownViewCount));
}

Fibers::Routine
PlacementRunner::RunPriorityOnly(std::string placementLocation,
                                 std::shared_ptr<Fibers::EnumeratorResult<bool>> wasFlowBroken,
                                 std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>> shownViewCount) {
    return Run(std::move(placementLocation), true, std::move(wasFlowBroken), std::move(shownViewCount));
}

// Asks in run order and stops at the first yes. The view limit and the context validator are not
// consulted, so true is no promise that a run will start anything.
bool PlacementRunner::WillAnyRun(const std::string& placementLocation) {
    for (const auto& runnable : registry_->GetAllRunnables(placementLocation))
        if (runnable->WillRun()) return true;
    return false;
}

bool PlacementRunner::WillAnyPriorityRun(const std::string& placementLocation) {
    for (const auto& runnable : registry_->GetPriorityRunnables(placementLocation))
        if (runnable->WillRun()) return true;
    return false;
}

} // namespace KorvaneModules::Placements
