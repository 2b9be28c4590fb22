/*
 * Holds deep-link screens in a first-in, first-out queue and lets a registered placement show them
 * one per run. The composer makes the queue and gives the same object to the controller, so what
 * is pushed through its public field is what the placement takes.
 */
#include "services/deep_links/DeepLinkPlacements.h"

#include "base/reflection/TypeRegistry.h"

#include <algorithm>

namespace KorvaneModules::DeepLinkingThroughPlacements {

void DeepLinkPlacementQueue::Push(std::shared_ptr<IDeepLinkRunnable> runnable) {
    if (!runnable || runnables_.size() >= MaxQueued) return;
    if (std::find(runnables_.begin(), runnables_.end(), runnable) != runnables_.end()) return;
    runnables_.push_back(std::move(runnable));
}

// front() on an empty vector is undefined, so callers check IsEmpty first, as the controller's Run
// does.
std::shared_ptr<IDeepLinkRunnable> DeepLinkPlacementQueue::Pop() {
    auto first = runnables_.front();
    runnables_.erase(runnables_.begin());
    return first;
}

Fibers::Routine
DeepLinkingPlacementsController::Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) {
    if (deepLinkPlacementQueue_->IsEmpty()) co_return;
    // Popped before it runs, so a later placement does not take it again; the local keeps it alive
    // while its routine runs. breakFlow is set ahead of that routine, and stays untouched when the
    // queue was empty.
    auto runnable = deepLinkPlacementQueue_->Pop();
    breakFlow->value = runnable->ShouldBreak();
    co_yield runnable->Run();
}

Fibers::Routine DeepLinkingPlacement::Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) {
    co_yield deepLinkPlacementsController_->Run(std::move(breakFlow));
}

DeepLinkingThroughPlacementsSystemComposer::DeepLinkingThroughPlacementsSystemComposer(
    std::shared_ptr<Placements::IPlacementRunnableRegistry> placementRunnableRegistry)
    : deepLinkPlacementQueue(std::make_shared<DeepLinkPlacementQueue>()) {
    auto controller = std::make_shared<DeepLinkingPlacementsController>(deepLinkPlacementQueue);
    // Without a registry the queue still takes pushes, but no placement is registered here to
    // empty it.
    if (placementRunnableRegistry)
        placementRunnableRegistry->RegisterRunnable(std::make_shared<DeepLinkingPlacement>(controller));
}

void RegisterDeepLinkingThroughPlacementsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.deeplinkingthroughplacements");
    package.Interface<IDeepLinkPlacementQueue>(
        "KorvaneModules.DeepLinkingThroughPlacements.IDeepLinkPlacementQueue");
    package
        .Class<DeepLinkingThroughPlacementsSystemComposer>(
            "KorvaneModules.DeepLinkingThroughPlacements.DeepLinkingThroughPlacementsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Placements::IPlacementRunnableRegistry>>(
            {.Parameters = {"placementRunnableRegistry"}})
        .Field("deepLinkPlacementQueue", &DeepLinkingThroughPlacementsSystemComposer::deepLinkPlacementQueue);
}

} // namespace KorvaneModules::DeepLinkingThroughPlacements
