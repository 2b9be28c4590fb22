#pragma once

#include "core/fibers/FiberRunner.h"
#include "core/flows/IFlowStack.h"

#include <functional>
#include <memory>
#include <vector>

namespace KorvaneModules::PuzzleGames::GameCore {

// Every pushed flow runs in its own fiber of bucket Update until its routine ends; the flows
// below the top are not paused. Changes of top are not serialised.
class FlowStack : public IFlowStack {
public:
    FlowStack() = default;
    FlowStack(const FlowStack&) = delete;
    FlowStack& operator=(const FlowStack&) = delete;

    ChangedEvent& Changed() override { return changed_; }
    std::shared_ptr<IFlow> Top() const override { return top_; }
    void Push(std::shared_ptr<IFlow> c) override;
    Fibers::Routine PushAndWait(std::shared_ptr<IFlow> c) override;
    const std::vector<std::shared_ptr<IFlow>>& TraverseStack() const override { return stack_; }
    void TerminateAll() override;

    // One more step of every flow fiber now, recycling the ended ones.
    void Step();
    bool FibersAreDone() const;

private:
    Fibers::Routine PushRunAndPop(std::shared_ptr<IFlow> state);
    Fibers::Routine PushRunPopAndCallback(std::shared_ptr<IFlow> state, std::function<void()> callback);
    Fibers::Routine PushAndWaitRoutine(std::shared_ptr<IFlow> c);
    Fibers::Routine Pop();
    Fibers::Routine ChangeTop(std::shared_ptr<IFlow> value);
    static Fibers::Routine InvokeLeave(std::shared_ptr<IFlow> flow, std::shared_ptr<IFlow> nextFlow);
    static Fibers::Routine InvokeEnter(std::shared_ptr<IFlow> flow, std::shared_ptr<IFlow> previousFlow);
    static void InvokeLeaveInstantly(const std::shared_ptr<IFlow>& flow);
    void RemoveFirst(const std::shared_ptr<IFlow>& flow);

    std::vector<std::shared_ptr<IFlow>> stack_;
    ChangedEvent changed_;
    std::shared_ptr<IFlow> top_;
    // Last: its fibers hold routines of this stack and go first.
    Fibers::FiberRunner fiberRunner_{Fibers::FiberBucket::Update};
};

} // namespace KorvaneModules::PuzzleGames::GameCore
