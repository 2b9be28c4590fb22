#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>

namespace KorvaneModules::SystemContentLoader {

// The progress the loading bar reads: totals set once per run, counters that announce each change.
class SystemContentLoaderProgress {
public:
    std::int32_t NumTasks = 0;
    std::int32_t TotalTaskWeight = 0;

    std::int32_t NumTasksComplete() const { return numTasksComplete_; }
    void SetNumTasksComplete(std::int32_t value) {
        numTasksComplete_ = value;
        OnProgressChanged.Raise();
    }
    std::int32_t CompletedTaskWeight() const { return completedTaskWeight_; }
    void SetCompletedTaskWeight(std::int32_t value) {
        completedTaskWeight_ = value;
        OnProgressChanged.Raise();
    }

    Engine::Signal<> OnProgressChanged;

private:
    std::int32_t numTasksComplete_ = 0;
    std::int32_t completedTaskWeight_ = 0;
};

} // namespace KorvaneModules::SystemContentLoader
