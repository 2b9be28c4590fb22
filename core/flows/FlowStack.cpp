#include "core/flows/FlowStack.h"

#include <algorithm>
#include <utility>

namespace KorvaneModules::PuzzleGames::GameCore {

using Fibers::Routine;

void FlowStack::Push(std::shared_ptr<IFlow> c) {
    fiberRunner.Run(PushRunAndPop(std::move(c)), false);
}

Routine FlowStack::PushAndWait(std::shared_ptr<IFlow> c) {
    return PushAndWaitRoutine(std::move(c));
}

Routine FlowStack::PushAndWaitRoutine(std::shared_ptr<IFlow> c) {
    auto finished = std::make_shared<bool>(false);
    fiberRunner.Run(PushRunPopAndCallback(std::move(c), [finished] { *finished = true; }), false);
    while (!*finished)
        co_yield nullptr;
}

Routine FlowStack::PushRunAndPop(std::shared_ptr<IFlow> state) {
    stack.push_back(state);
    co_yield ChangeTop(state);
    // The fiber runs the flow's routine with its OnExit as exit handler.
    co_yield std::static_pointer_cast<Fibers::IFiberRunnable>(state);
    if (top == state) {
        co_yield Pop();
    } else {
        // It ended while another flow held the top: leave that flow alone.
        RemoveFirst(state);
    }
}

Routine FlowStack::PushRunPopAndCallback(std::shared_ptr<IFlow> state, std::function<void()> callback) {
    co_yield PushRunAndPop(std::move(state));
    callback();
}

Routine FlowStack::Pop() {
    if (!top) co_return;
    RemoveFirst(top);
    std::shared_ptr<IFlow> newTop = stack.empty() ? nullptr : stack.back();
    co_yield ChangeTop(std::move(newTop));
}

Routine FlowStack::ChangeTop(std::shared_ptr<IFlow> value) {
    co_yield InvokeLeave(top, value);
    std::shared_ptr<IFlow> oldFlow = top;
    top = value;
    changed.Raise(value, oldFlow);
    co_yield InvokeEnter(top, oldFlow);
}

Routine FlowStack::InvokeLeave(std::shared_ptr<IFlow> flow, std::shared_ptr<IFlow> nextFlow) {
    if (auto notified = std::dynamic_pointer_cast<INotifiedFlow>(flow)) {
        notified->Leave(std::move(nextFlow));
    } else if (auto withTransitions = std::dynamic_pointer_cast<IFlowWithTransitions>(flow)) {
        co_yield withTransitions->Leave(std::move(nextFlow));
    }
}

Routine FlowStack::InvokeEnter(std::shared_ptr<IFlow> flow, std::shared_ptr<IFlow> previousFlow) {
    if (auto notified = std::dynamic_pointer_cast<INotifiedFlow>(flow)) {
        notified->Enter(std::move(previousFlow));
    } else if (auto withTransitions = std::dynamic_pointer_cast<IFlowWithTransitions>(flow)) {
        co_yield withTransitions->Enter(std::move(previousFlow));
    }
}

void FlowStack::InvokeLeaveInstantly(const std::shared_ptr<IFlow>& flow) {
    if (auto notified = std::dynamic_pointer_cast<INotifiedFlow>(flow)) {
        notified->Leave(nullptr);
    } else if (auto withTransitions = std::dynamic_pointer_cast<IFlowWithTransitions>(flow)) {
        withTransitions->LeaveInstantly();
    }
}

void FlowStack::TerminateAll() {
    if (top) InvokeLeaveInstantly(top);
    stack.clear();
    top = nullptr;
    fiberRunner.Terminate();
}

void FlowStack::Step() {
    fiberRunner.Step();
}

bool FlowStack::FibersAreDone() const {
    return fiberRunner.IsDone();
}

void FlowStack::RemoveFirst(const std::shared_ptr<IFlow>& flow) {
    auto it = std::find(stack.begin(), stack.end(), flow);
    if (it != stack.end()) stack.erase(it);
}

} // namespace KorvaneModules::PuzzleGames::GameCore
