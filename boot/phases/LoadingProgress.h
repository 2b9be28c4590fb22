/*
 * Declares the boot's progress trackers and the interfaces of the view that presents them. A
 * tracker reports points against its own maximum, and the collection divides the summed points by
 * the summed maxima. Both concrete trackers keep a single change handler and call it with
 * themselves as the argument. The view controller is created from the shared collection, so
 * trackers added later are visible to it too.
 */
#pragma once

#include "boot/content/SystemContentLoaderProgress.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::BootFramework {

// One source of progress. CalculateProgress and MaxProgress use the same unit, which lets a
// collection add them up across trackers.
class ILoadingProgressTracker {
public:
    virtual ~ILoadingProgressTracker() = default;
    virtual std::int32_t CalculateProgress() = 0;
    virtual std::int32_t MaxProgress() const = 0;
    virtual std::string ProgressText() const = 0;
    virtual const std::function<void(ILoadingProgressTracker&)>& ProgressChanged() const = 0;
    // Replaces the earlier handler: there is one slot, not a list of listeners.
    virtual void SetProgressChanged(std::function<void(ILoadingProgressTracker&)> handler) = 0;
};

class ILoadingProgressTrackers {
public:
    virtual ~ILoadingProgressTrackers() = default;
    // A fraction from 0 to 1 over all trackers, weighted by their maximum.
    virtual float CalculateProgressPercent() = 0;
    virtual void AddTracker(std::shared_ptr<ILoadingProgressTracker> tracker) = 0;
    virtual void RemoveTracker(const std::shared_ptr<ILoadingProgressTracker>& tracker) = 0;
    // A reference to the live list: adding or removing a tracker during a loop over it can
    // invalidate the iterators.
    virtual const std::vector<std::shared_ptr<ILoadingProgressTracker>>& IterateTrackers() const = 0;
};

class IBootViewController {
public:
    virtual ~IBootViewController() = default;
    virtual Fibers::Routine ShowBootView() = 0;
    virtual Fibers::Routine WaitForAnimations() = 0;
    virtual Fibers::Routine HideBootView() = 0;
};

class IBootViewControllerFactory {
public:
    virtual ~IBootViewControllerFactory() = default;
    virtual std::shared_ptr<IBootViewController>
    CreateBootViewController(std::shared_ptr<ILoadingProgressTrackers> progressTrackers) = 0;
};

class LoadingProgressTrackers : public ILoadingProgressTrackers {
public:
    float CalculateProgressPercent() override;
    // Does not look for duplicates: a tracker added twice counts twice in both sums and needs two
    // removals.
    void AddTracker(std::shared_ptr<ILoadingProgressTracker> tracker) override {
        progressTrackers_.push_back(std::move(tracker));
    }
    // Removes the first entry that points to the same object; an unknown tracker is ignored.
    void RemoveTracker(const std::shared_ptr<ILoadingProgressTracker>& tracker) override;
    const std::vector<std::shared_ptr<ILoadingProgressTracker>>& IterateTrackers() const override {
        return progressTrackers_;
    }

private:
    std::vector<std::shared_ptr<ILoadingProgressTracker>> progressTrackers_;
};

// A count of equal tasks.
class SimpleLoadingProgressTracker : public ILoadingProgressTracker {
public:
    // `weight` is what all tasks are worth together, not the points per task.
    SimpleLoadingProgressTracker(std::int32_t numTasks, std::int32_t weight)
        : numTasks_(numTasks), weight_(weight) {}

    std::int32_t CalculateProgress() override;
    std::int32_t MaxProgress() const override { return weight_; }
    std::string ProgressText() const override { return progressText_; }
    void SetProgressText(std::string text) { progressText_ = std::move(text); }
    const std::function<void(ILoadingProgressTracker&)>& ProgressChanged() const override {
        return progressChanged_;
    }
    void SetProgressChanged(std::function<void(ILoadingProgressTracker&)> handler) override {
        progressChanged_ = std::move(handler);
    }

    std::int32_t NumTasksCompleted() const { return rawProgress_; }
    // Clamped to 0..numTasks; announces every set, also an unchanged one.
    void SetNumTasksCompleted(std::int32_t value);

private:
    std::int32_t rawProgress_ = 0;
    std::int32_t numTasks_;
    std::int32_t weight_;
    std::string progressText_;
    // Empty until a handler is set, so SetNumTasksCompleted tests it before the call.
    std::function<void(ILoadingProgressTracker&)> progressChanged_;
};

// Follows the content loader's weighted progress.
class SystemContentLoaderProgressTracker : public ILoadingProgressTracker {
public:
    SystemContentLoaderProgressTracker(
        std::shared_ptr<SystemContentLoader::SystemContentLoaderProgress> contentLoaderProgress,
        std::int32_t weight);

    std::int32_t CalculateProgress() override;
    std::int32_t MaxProgress() const override { return weight_; }
    std::string ProgressText() const override { return {}; }
    const std::function<void(ILoadingProgressTracker&)>& ProgressChanged() const override {
        return progressChanged_;
    }
    void SetProgressChanged(std::function<void(ILoadingProgressTracker&)> handler) override {
        // An empty handler becomes a no-op, because the subscription calls progressChanged_
        // without a test and an empty std::function would throw.
        progressChanged_ = handler ? std::move(handler) : [](ILoadingProgressTracker&) {};
    }

private:
    std::shared_ptr<SystemContentLoader::SystemContentLoaderProgress> contentLoaderProgress_;
    std::int32_t weight_ = 1;
    // Starts as a no-op, so a change that arrives before SetProgressChanged does nothing.
    std::function<void(ILoadingProgressTracker&)> progressChanged_ = [](ILoadingProgressTracker&) {};
    // Declared last, so it is destroyed before the handler that its callback calls.
    Engine::Subscription onProgressChanged_;
};

} // namespace KorvaneModules::BootFramework
