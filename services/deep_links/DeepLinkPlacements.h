#pragma once

#include "base/reflection/Forward.h"
#include "boot/placements/Placements.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"

#include <memory>
#include <vector>

namespace KorvaneModules::DeepLinkingThroughPlacements {

// A deep link's screen, run at the next placement that lists "DeepLink".
class IDeepLinkRunnable {
public:
    virtual ~IDeepLinkRunnable() = default;
    // Whether the placement stops after this runnable.
    virtual bool ShouldBreak() = 0;
    virtual Fibers::Routine Run() = 0;
};

class IDeepLinkPlacementQueue {
public:
    virtual ~IDeepLinkPlacementQueue() = default;
    // Appends unless that same object is queued already.
    virtual void Push(std::shared_ptr<IDeepLinkRunnable> runnable) = 0;
    // The oldest; only when not empty.
    virtual std::shared_ptr<IDeepLinkRunnable> Pop() = 0;
    virtual bool IsEmpty() = 0;
};

class DeepLinkPlacementQueue final : public IDeepLinkPlacementQueue {
public:
    // Our own bound, not the queue's rule: links are outside input, and a flood of them must not
    // pile up screens for the placements to show, so at most this many wait and later pushes are
    // dropped.
    static constexpr std::size_t MaxQueued = 16;
    void Push(std::shared_ptr<IDeepLinkRunnable> runnable) override;
    std::shared_ptr<IDeepLinkRunnable> Pop() override;
    bool IsEmpty() override { return runnables_.empty(); }

private:
    std::vector<std::shared_ptr<IDeepLinkRunnable>> runnables_;
};

class IDeepLinkingPlacementsController {
public:
    virtual ~IDeepLinkingPlacementsController() = default;
    virtual Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) = 0;
};

// One placement run takes at most one queued runnable.
class DeepLinkingPlacementsController final : public IDeepLinkingPlacementsController {
public:
    explicit DeepLinkingPlacementsController(std::shared_ptr<IDeepLinkPlacementQueue> queue)
        : deepLinkPlacementQueue_(std::move(queue)) {}
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override;

private:
    std::shared_ptr<IDeepLinkPlacementQueue> deepLinkPlacementQueue_;
};

class DeepLinkingPlacement final : public Placements::IPlacementRunnableCanBreak {
public:
    explicit DeepLinkingPlacement(std::shared_ptr<IDeepLinkingPlacementsController> controller)
        : deepLinkPlacementsController_(std::move(controller)) {}
    std::string ID() const override { return "DeepLink"; }
    bool WillRun() override { return true; }
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override;

private:
    std::shared_ptr<IDeepLinkingPlacementsController> deepLinkPlacementsController_;
};

class DeepLinkingThroughPlacementsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit DeepLinkingThroughPlacementsSystemComposer(
        std::shared_ptr<Placements::IPlacementRunnableRegistry> placementRunnableRegistry);
    std::shared_ptr<IDeepLinkPlacementQueue> deepLinkPlacementQueue;
};

void RegisterDeepLinkingThroughPlacementsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::DeepLinkingThroughPlacements
