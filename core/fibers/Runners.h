#pragma once

#include "core/fibers/Routine.h"

#include <functional>
#include <memory>

namespace Engine {
class AsyncOperation;
}

namespace KorvaneModules::FibersModule::Runners {

// A routine that ends once an engine operation reports done, polled once per step.
class IRunner {
public:
    virtual ~IRunner() = default;
    virtual Fibers::Routine Loop() = 0;
};

class AsyncOperationRunner : public IRunner {
public:
    explicit AsyncOperationRunner(std::shared_ptr<Engine::AsyncOperation> async) : async(std::move(async)) {}
    Fibers::Routine Loop() override;
    std::shared_ptr<Engine::AsyncOperation> async;
};

// The web-request and legacy-download runners poll their object's done flag; the object is kept
// alive by the runner's routine.
class EngineWebRequestRunner : public IRunner {
public:
    explicit EngineWebRequestRunner(std::shared_ptr<void> request, std::function<bool()> isDone)
        : request(std::move(request)), isDone_(std::move(isDone)) {}
    Fibers::Routine Loop() override;
    std::shared_ptr<void> request;

private:
    std::function<bool()> isDone_;
};

class WWWRunner : public IRunner {
public:
    explicit WWWRunner(std::shared_ptr<void> www, std::function<bool()> isDone)
        : www(std::move(www)), isDone_(std::move(isDone)) {}
    Fibers::Routine Loop() override;
    std::shared_ptr<void> www;

private:
    std::function<bool()> isDone_;
};

} // namespace KorvaneModules::FibersModule::Runners
