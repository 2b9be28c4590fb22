#pragma once

#include "core/fibers/Routine.h"

#include <functional>
#include <memory>

namespace KorvaneModules::RuntimeTools {

// Hands blocking work to a worker thread while a fiber waits for it without blocking the main
// thread. The action must not touch engine objects; it hands its result back through what it
// captures, read after the routine ends.
class IThreadEnumerator {
public:
    virtual ~IThreadEnumerator() = default;
    virtual Fibers::Routine Run(std::function<void()> code) = 0;
};

// The work is queued on the first advance; each later advance checks once whether it is done and
// yields while it is not. A failure of the work is raised from the advance that sees it done, as
// the same exception object. Dropping the routine does not stop the work.
class ThreadEnumerator final : public IThreadEnumerator {
public:
    Fibers::Routine Run(std::function<void()> code) override;
};

// Runs the action during the first advance, on the advancing thread.
class ThreadEnumeratorMainThread final : public IThreadEnumerator {
public:
    Fibers::Routine Run(std::function<void()> code) override;
};

// Ends the workers before the process does: work queued and not begun is dropped, work under way
// is waited for, and work handed over afterwards runs on the caller. Called while the game still
// stands, so no work runs on into the statics and objects the process frees as it ends.
void StopWorkers();

class IThreadEnumeratorFactory {
public:
    virtual ~IThreadEnumeratorFactory() = default;
    virtual std::shared_ptr<IThreadEnumerator> CreateThreadEnumerator() = 0;
};

class ThreadEnumeratorFactory final : public IThreadEnumeratorFactory {
public:
    std::shared_ptr<IThreadEnumerator> CreateThreadEnumerator() override {
        return std::make_shared<ThreadEnumerator>();
    }
};

} // namespace KorvaneModules::RuntimeTools
